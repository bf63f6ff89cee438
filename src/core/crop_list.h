#pragma once
// The crop list "crop.dat": a text file of comma/line-end separated items. First the number of crops N
// (at most 200), then per crop its name and its parameters: 19 items for a hay crop (the name begins
// with "@"), 13 for an ordinary crop. The program only reads it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/field_records.h"

namespace pelvane {

struct Context;

inline constexpr int kMaxCrops = 200;

// One entry of the crop drop-down: the crop's name (UTF-8) and its crop index, from 1.
struct CropListEntry {
    std::string name;
    std::int16_t index = 0;
};

// What is wrong with a crop list text, if anything.
enum class CropFileFault { None, TooManyCrops, Bad };

// The names of every crop of a crop list text, checked in full: the file must hold every parameter item
// of its N crops, each a number in range. Items after the N-th crop are ignored.
struct CropFileScan {
    CropFileFault fault = CropFileFault::None;
    std::vector<std::string> names;  // crop i at index i - 1
};
CropFileScan scanCropFile(std::string_view text);

// Reads the crops of a crop list text up to crop index into the header of each crop's kind, as the
// file's order leaves them (so the header of the chosen crop's kind holds the chosen crop's parameters)
// and gives the chosen crop's name. Bad when the text ends early, an item is no number in range or the
// index is outside 1..N.
CropFileFault readCropParameters(std::string_view text, int index, FieldHeader& ordinary, HayFieldHeader& hay,
                                 std::string& name);

// Fills CropNames (index 1..N) from "crop.dat" and gives the drop-down entries. A missing or bad file, or
// one of more than 200 crops, shows its fatal message and gives nothing.
std::optional<std::vector<CropListEntry>> LoadCropList(Context& ctx);

// Leaves the parameters of crop index in CurrentFieldHeader or CurrentHayHeader, the name (cut to 13
// characters) in that header's CropName and in FieldSummaries(CurrentField).CropName, and sets
// IsHayField. A "crop.dat" that went missing or bad since the list was loaded ends the program as
// LoadCropList does; false then.
bool LoadCropParameters(Context& ctx, std::int16_t index);

}  // namespace pelvane
