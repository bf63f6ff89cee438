// "crop.dat" on arbitrary text: nothing may crash, and every crop of a file the list accepts must give
// its parameters (the parameter reader relies on the list having checked the whole file).

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/crop_list.h"

using namespace pelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CropFileScan scan = scanCropFile(text);
    FieldHeader ordinary;
    HayFieldHeader hay;
    std::string name;
    const int n = int(scan.names.size());
    for (int index : {0, 1, n / 2, n, n + 1}) {
        CropFileFault fault = readCropParameters(text, index, ordinary, hay, name);
        if (scan.fault == CropFileFault::None && index >= 1 && index <= n &&
            (fault != CropFileFault::None || name != scan.names[index - 1]))
            std::abort();
    }
    return 0;
}
