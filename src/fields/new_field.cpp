#include "fields/new_field.h"

#include "core/numeric.h"
#include "core/state.h"
#include "fields/entry_text.h"

namespace pelvane {
namespace {

constexpr const char* kInputError = "Input Error";

bool inRange(std::string_view text, double low, double high) {
    auto v = readNumber(text);
    return v && *v >= low && *v <= high;
}

}  // namespace

std::string depthText(float metres, bool englishUnits) {
    if (englishUnits) return formatMask(double(metres) / kMPerFoot * 12, "00.0");
    return formatMask(static_cast<float>(double(metres) * 1000), "000");
}

std::string depthSuffix(bool englishUnits) {
    return englishUnits ? " in." : " mm.";
}

std::string depthUnitLabel(bool englishUnits) {
    return englishUnits ? "(in inches)" : "(in millimeters)";
}

float typedDepthToMetres(double typed, bool englishUnits) {
    return static_cast<float>(englishUnits ? typed / 12 * kMPerFoot : typed / 1000);
}

std::optional<BoxMessage> checkPercentBox(std::string_view text) {
    if (inRange(text, 1, 100)) return std::nullopt;
    return BoxMessage{"Please enter a value between 1 and 100!", kInputError};
}

std::optional<BoxMessage> checkDryingDays(std::string_view text) {
    if (!isNumber(text)) return BoxMessage{"Please enter a positive integer", kInputError};
    if (!inRange(text, 1, 100))
        return BoxMessage{"Please enter a positive integer between 1 and 100", kInputError};
    return std::nullopt;
}

std::optional<BoxMessage> checkHayRootDepth(std::string_view text, bool englishUnits) {
    // One physical range in both unit systems: 1 to 100 inches.
    const double low = englishUnits ? 1 : kMmPerInch, high = englishUnits ? 100 : 100 * kMmPerInch;
    if (inRange(text, low, high)) return std::nullopt;
    return BoxMessage{"Please enter a positive value", kInputError};
}

bool isOfflineFieldStation(int position) {
    return position == 18 || position == 19 || position == 26;
}

bool fieldIdInUse(const ProgramState& st, std::string_view typed) {
    const std::string wanted = upperLatin1(trimBlanks(typed));
    for (int slot = 1; slot < st.CurrentField && slot <= kFieldSlots; ++slot)
        if (upperLatin1(st.FieldSummaries[slot].FieldId.trimmed()) == wanted) return true;
    return false;
}

bool looksLikeDate(std::string_view text) {
    std::string t = trimBlanks(text);
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    char separator = 0;
    for (char c : t) {
        if (c >= '0' && c <= '9') {
            if (digits[part] == 4) return false;
            parts[part] = parts[part] * 10 + (c - '0');
            ++digits[part];
        } else if (c == '/' || c == '-' || c == '.') {
            if (separator != 0 && c != separator) return false;
            separator = c;
            if (digits[part] == 0 || ++part > 2) return false;
        } else {
            return false;
        }
    }
    if (part != 2 || digits[0] > 2 || digits[1] > 2 || (digits[2] != 2 && digits[2] != 4)) return false;
    const int month = parts[0], day = parts[1];
    const int year = digits[2] == 2 ? 2000 + parts[2] : parts[2];
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int inMonth = kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    return day <= inMonth;
}

NewRootDepth newMaxRootDepth(std::string_view typed, bool englishUnits, float cropDefault) {
    NewRootDepth r;
    r.metres = cropDefault;
    auto v = readNumber(typed);
    if (!v || *v <= 0) return r;
    const float metres = typedDepthToMetres(*v, englishUnits);
    // A depth too small to be held in 32 bits is no depth: the default stays, as for 0.
    if (!(metres > 0)) return r;
    if (metres > cropDefault) {
        r.outcome = NewRootDepth::Outcome::TooDeep;
        return r;
    }
    r.outcome = NewRootDepth::Outcome::Take;
    r.metres = metres;
    return r;
}

void fillOrdinaryHeader(FieldHeader& h, const NewFieldEntries& e) {
    h.PlantingDay = e.startDay;
    h.StationNumber = codec::FixedText<2>::of(e.stationNumber);
    h.FieldId = codec::FixedText<10>::of(e.fieldId);
    h.Efficiency = static_cast<float>(leadingNumber(e.efficiency) / 100);
    h.Mad = toInt16(leadingNumber(e.mad));
}

void fillHayHeader(HayFieldHeader& h, const NewFieldEntries& e, bool englishUnits) {
    h.GrowthOnsetDay = e.startDay;
    h.StationNumber = codec::FixedText<2>::of(e.stationNumber);
    h.FieldId = codec::FixedText<10>::of(e.fieldId);
    h.Efficiency = static_cast<float>(leadingNumber(e.efficiency) / 100);
    h.Mad = toInt16(leadingNumber(e.mad));
    h.CriticalMad = toInt16(leadingNumber(e.criticalMad));
    h.RootDepth = typedDepthToMetres(leadingNumber(e.rootDepth), englishUnits);
    h.FieldDryingDays = toInt16(leadingNumber(e.dryingDays));
}

}  // namespace pelvane
