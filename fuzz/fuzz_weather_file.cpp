// A weather year of arbitrary bytes through the weather file reader, the last-day search and the weather
// check: nothing may crash, only whole records are read, every record reads as its bytes, and no day
// found lies outside its year.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "core/calendar.h"
#include "core/weather_check.h"
#include "core/weather_files.h"
#include "fuzz_support.h"

using namespace pelvane;

namespace {

// A data folder of our own with the distributed station file in it, made once per process.
const std::filesystem::path& folder() {
    static const fuzz::ScratchFolder dir("pelvane-fuzz-weather-");
    [[maybe_unused]] static const bool seeded = std::filesystem::copy_file(
        std::filesystem::path(PELVANE_SOURCE_DATA_DIR) / "weathdef.dat", dir.path() / "weathdef.dat");
    return dir.path();
}

void writeFile(const std::filesystem::path& p, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Context& ctx = fuzz::fuzzContext();
    auto& st = ctx.state;
    st.DataFolder = folder().string() + "/";
    st.StationNumber = "06";
    constexpr int kYear = 2006;  // the fuzz clock's year
    const std::string name = weatherFileName(st.StationNumber, kYear);
    writeFile(folder() / name, data, size);

    {
        auto file = WeatherFile::open(ctx.folder(), name);
        if (!file) return 0;
        const std::int64_t count = file->recordCount();
        if (count != static_cast<std::int64_t>(size / WeatherRecord::kSize)) std::abort();
        for (std::int64_t n = 0; n <= count + 1; ++n) {
            auto rec = file->read(n);
            if (!rec) std::abort();
            const bool stored = n >= 1 && n <= count;
            WeatherRecord expected = stored
                                         ? WeatherRecord::decode(std::span(
                                               data + (n - 1) * WeatherRecord::kSize, WeatherRecord::kSize))
                                         : WeatherRecord{};
            if (rec->encode() != expected.encode()) std::abort();
        }
    }

    const DayNumber first = MakeDayNumber(1, 1, kYear), last = MakeDayNumber(12, 31, kYear);
    DayNumber lastDay = -1;
    Status found = FindLastWeatherDay(ctx, name, lastDay, kYear);
    if (found && size >= WeatherRecord::kSize && (lastDay < first || lastDay > last)) std::abort();
    if (found && size < WeatherRecord::kSize && lastDay != 0) std::abort();
    if (!found && lastDay != 0) std::abort();

    // The check over the same year: either it gives up, or the last weather day is in the year or the
    // day before it.
    st.Today = MakeDayNumber(7, 15, kYear);
    st.WeatherUpdateFailed = false;
    st.DialogCancelled = false;
    CheckWeatherCurrent(ctx, kYear);
    const bool gaveUp = st.WeatherUpdateFailed && st.DialogCancelled;
    if (!gaveUp && (st.LastWeatherDay < first - 1 || st.LastWeatherDay > last)) std::abort();
    return 0;
}
