// libFuzzer target: a downloaded reply as the download window saves it and the import reads it.
//
// The first four bytes choose the range (year 1999..2014, so both layouts, its start day, its length
// up to beyond the year's end) and whether the import may move to the next year; the rest is the reply.
// The same reply serves as the next year's copy.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/calendar.h"
#include "weather/download.h"
#include "weather/network_import.h"

namespace {

std::vector<std::array<float, 7>> table() {
    std::vector<std::array<float, 7>> t(9, std::array<float, 7>{});
    const float c0[] = {20, 8, 80, 30, 150, 2, 500, 4};
    for (int k = 1; k <= 8; ++k) {
        t[k][0] = c0[k - 1];
        t[k][1] = 0.5f * static_cast<float>(k);
    }
    return t;
}

void check(const pelvane::NetworkImportInput& in, const std::string& copy) {
    using namespace pelvane;
    NetworkImportPlan plan = planNetworkImport(in, [&](int) { return std::optional<std::string>(copy); });
    if (plan.check != ImportCheck::Passed) {
        if (!plan.writes.empty() || plan.check == ImportCheck::MissingCopy) __builtin_trap();
        return;
    }
    // Every day of the range exactly once, in order, and nothing outside it.
    const std::size_t days = in.fillStartDay <= in.fillEndDay ? in.fillEndDay - in.fillStartDay + 1 : 0;
    if (plan.writes.size() != days) __builtin_trap();
    std::size_t imported = 0;
    for (std::size_t k = 0; k < plan.writes.size(); ++k) {
        const PlannedWrite& w = plan.writes[k];
        if (w.day != in.fillStartDay + static_cast<DayNumber>(k)) __builtin_trap();
        int doy = 0, year = 0;
        DayToDayOfYear(w.day, doy, year);
        if (w.record.DayOfYear != doy) __builtin_trap();
        const std::string tag = w.record.Source.trimmed();
        if (tag != "qelmo" && tag != "default") __builtin_trap();
        for (int v = 1; v <= 8; ++v)
            if (!std::isfinite(w.record.value(v))) __builtin_trap();
        if (tag == "qelmo") {
            // The network's missing mark never reaches a file.
            for (float x : {w.record.MaxTemp, w.record.MinTemp, w.record.MaxHumidity, w.record.MinHumidity})
                if (x == 999.0f) __builtin_trap();
            if (imported >= plan.imported.size() || !(plan.imported[imported].weather == w.record))
                __builtin_trap();
            ++imported;
        }
    }
    if (imported != plan.imported.size()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    pelvane::NetworkImportInput in;
    in.stationNumber = "06";
    in.coefficients = table();
    const int year = 1999 + (data[0] & 0x0f);
    const int startDay = 1 + data[1] % 366;
    const int length = data[2] % 400;
    in.rollOver = (data[3] & 1) != 0;
    in.elevation = static_cast<std::int16_t>((data[3] >> 1) * 100);
    in.fillStartDay = pelvane::DayOfYearToDay(startDay, year);
    in.fillEndDay = in.fillStartDay + length - 1;

    std::string reply(reinterpret_cast<const char*>(data) + 4, size - 4);
    check(in, reply);
    pelvane::RawFileBuilder raw;
    raw.add(reply);
    check(in, std::string(raw.bytes().begin(), raw.bytes().end()));
    return 0;
}
