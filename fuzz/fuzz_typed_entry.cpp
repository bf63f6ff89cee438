// What a person types, through every routine that reads it: nothing may crash, and a value a routine
// accepts lies inside the range it states.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/calendar.h"
#include "core/numeric.h"
#include "fields/new_field.h"
#include "fields/soil_layers.h"
#include "fields/water_entry.h"
#include "fuzz_support.h"
#include "weather/download.h"

using namespace pelvane;

namespace {

void require(bool holds) {
    if (!holds) std::abort();
}

// An accepted percentage box holds a number from 1 to 100.
void percentBox(std::string_view text, std::optional<BoxMessage> refusal) {
    if (refusal) return;
    auto v = readNumber(text);
    require(v && *v >= 1 && *v <= 100);
}

void dateEntry(std::string_view typed) {
    std::string text(typed);
    bool ok = false;
    DayNumber day = ParseDateEntry(fuzz::fuzzContext().messages, text, ok);
    if (!ok) {
        require(day == 0 && text == typed);
        return;
    }
    // An accepted date is a day of years 1 to 9999, rewritten as MM-DD-YYYY, and reads again as itself.
    require(day >= MakeDayNumber(1, 1, 1) && day <= MakeDayNumber(12, 31, 9999));
    require(text == FormatDayLong(day));
    std::string again = text;
    bool ok2 = false;
    require(ParseDateEntry(fuzz::fuzzContext().messages, again, ok2) == day && ok2);
}

void numbers(std::string_view text) {
    if (auto v = readNumber(text)) require(std::isfinite(*v));
    require(std::isfinite(leadingNumber(text)));
}

void waterAndCuts(std::string_view text, bool english) {
    for (WaterKind kind : {WaterKind::Rain, WaterKind::Irrigation}) {
        WaterAmount a = waterAmountEntry(text, english, kind);
        if (!a.refusal) require(std::isfinite(a.mm) && a.mm > 0 && a.mm <= kMaxWaterEntryMm);
    }
    CutNumber c = cutNumberEntry(text);
    if (!c.refusal) require(c.number >= 1);
}

void newField(std::string_view text, bool english) {
    percentBox(text, checkPercentBox(text));
    percentBox(text, checkDryingDays(text));
    if (!checkHayRootDepth(text, english)) {
        auto v = readNumber(text);
        require(v && (english ? *v >= 1 && *v <= 100 : *v >= 25.4 && *v <= 2540));
    }
    constexpr float kCropDefault = 1.2f;
    NewRootDepth r = newMaxRootDepth(text, english, kCropDefault);
    if (r.outcome == NewRootDepth::Outcome::Take)
        require(r.metres > 0 && r.metres <= kCropDefault);
    else
        require(r.metres == kCropDefault);
}

void soilLayers(std::string_view text, bool english, std::uint8_t shape) {
    const std::int16_t maxRoot = english ? 48 : 1200;
    const std::int16_t sumSoil = static_cast<std::int16_t>(shape % 2 ? maxRoot / 2 : 0);
    const float stored = shape % 4 >= 2 ? 6 : 0;
    ThicknessCheck t = checkThickness(text, stored, sumSoil, maxRoot);
    if (t.text) require(readNumber(*t.text).has_value());
    if (!t.refusal) {
        require(t.text && readNumber(*t.text).value() > 0);
        // A row that reaches below the rooting depth is cut to the depth the other rows leave.
        if (t.belowMaxRoot) require(t.finalSoil >= 0 && t.finalSoil + sumSoil - stored <= maxRoot);
    }
    if (!checkCapacityTyping(text, english) && !text.empty()) require(readNumber(text).has_value());
    if (!checkContentTyping(text) && !text.empty()) require(readNumber(text).has_value());
    const double lo = minInterval(1.2f, english), hi = maxInterval(english);
    if (!checkInterval(text, lo, hi)) {
        auto v = readNumber(text);
        require(v && *v > lo && *v <= hi);
    }
}

void networkHost(std::string_view text) {
    auto base = downloadUrlBaseFor(text);
    require(base.has_value() == isNetworkHost(text));
    if (!base) return;
    require(isDownloadUrlBase(*base));
    // The host part can never bring in user information, a path, a query or a fragment.
    std::string_view host =
        std::string_view(*base).substr(7, base->size() - 7 - std::string_view(kDownloadPath).size());
    require(base->rfind("http://", 0) == 0 && base->ends_with(kDownloadPath));
    for (char c : host)
        require(c != '/' && c != '?' && c != '#' && c != '@' && c != '\\' && c > ' ' && c < 0x7F);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t options = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool english = options & 1;
    dateEntry(text);
    numbers(text);
    waterAndCuts(text, english);
    newField(text, english);
    soilLayers(text, english, options >> 1);
    networkHost(text);
    return 0;
}
