#pragma once
// "weathdef.dat": the station list at its head, then the default-weather blocks of the regions.

#include <string>
#include <vector>

#include "platform/result.h"

namespace pelvane {

struct Context;

inline constexpr const char* kStationFile = "weathdef.dat";

// The station names of the head of "weathdef.dat", station k at index k (index 0 empty).
Result<std::vector<std::string>> ReadStationNames(Context& ctx);

}  // namespace pelvane
