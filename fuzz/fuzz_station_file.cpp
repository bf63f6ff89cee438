// libFuzzer target: "weathdef.dat" as the station list and the block search read it.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/station_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto names = pelvane::parseStationNames(text);
    if (names.ok() && names->size() > 100) __builtin_trap();  // the station number has two digits
    for (std::string_view block : {"", "DESNARO", "TOLBEC VALLEY", "LORDA"}) {
        auto found = pelvane::findCoefficientBlock(text, block);
        if (found)
            for (const auto& row : *found)
                for (float c : row)
                    if (!std::isfinite(c)) __builtin_trap();
    }
    return 0;
}
