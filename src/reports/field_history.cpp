#include "reports/field_history.h"

#include "core/calendar.h"
#include "core/numeric.h"
#include "reports/field_summary.h"
#include "reports/report_format.h"

namespace pelvane {
namespace {

constexpr const char* kCrLf = "\r\n";

std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

// x rounded to a whole number (halves to even), divided by divisor and laid out by the mask. The whole
// number is not held to 16 bits: a long season's cumulative counts widen their text.
std::string roundedOver(double x, double divisor, const char* mask) {
    return formatMask(report::roundWhole(x) / divisor, mask);
}

// A column whose value divides by the root zone's capacity, when there is none: dashes across the mask.
std::string noValue(const char* mask) {
    return std::string(std::char_traits<char>::length(mask), '-');
}

float depletionOf(const HistoryRowValues& v) {
    return f32((1 - double(v.soilWater) / v.taw) * 100);
}

std::string amountText(const EventRecord* e, bool english) {
    if (!e) return "00.0";
    return english ? formatMask(e->Value / 25.4, "00.0") : formatMask(double(e->Value), "00.0");
}

// The columns both kinds lay out alike.
std::string etrText(const HistoryRowValues& v, bool english) {
    return english ? roundedOver(v.etr * 1000 / 25.4, 1000, "0.00") : roundedOver(v.etr * 100.0, 100, "00.0");
}
std::string kdText(const HistoryRowValues& v) {
    return v.taw > 0 ? formatMask(v.kd, "0.00") : noValue("0.00");
}
std::string metricEtcText(const HistoryRowValues& v) {
    return roundedOver(v.etc * 100.0, 100, "00.0");
}
std::string metricCumEtcText(const HistoryRowValues& v) {
    return roundedOver(v.cumEtc * 10.0, 10, "000.0");
}
// The day's degree-days as the ordinary window shows them.
std::string gddText(const HistoryRowValues& v, bool english) {
    return english ? roundedOver(v.gdd * 100 * 1.8, 100, "00.0") : roundedOver(v.gdd * 100.0, 100, "00.0");
}

std::string ordinaryRow(bool english, const HistoryRowValues& v) {
    std::string awc = english ? roundedOver(v.soilWater * 100 / 25.4, 100, "0.00")
                              : roundedOver(v.soilWater * 10.0, 100, "00.00");
    awc += blanks(awc.size() == 4 ? 9 : awc.size() == 5 ? 7 : 0);
    std::string depl = noValue("00");
    if (v.taw > 0) {
        depl = formatMask(depletionOf(v), "00");
        if (readNumber(depl).value_or(0) <= 0) depl = "FULL";
    }
    depl += blanks(depl.size() == 2 ? 8 : depl.size() == 3 ? 6 : depl.size() == 4 ? 3 : 0);

    std::string row = FormatDayShort(v.day) + blanks(6);
    row += formatMask(static_cast<std::int64_t>(v.index), "000") + blanks(6);
    row += awc + depl;
    row += gddText(v, english) + blanks(6);
    row += english ? roundedOver(v.cumGdd * 10 * 1.8, 10, "00") : roundedOver(v.cumGdd * 10.0, 10, "000");
    row += "\t" + blanks(1);
    row += etrText(v, english) + blanks(8);
    row += (english ? roundedOver(v.cumEtr * 100 / 25.4, 100, "00.0")
                    : roundedOver(v.cumEtr * 10.0, 10, "000.0")) +
           blanks(7);
    row += roundedOver(v.kc * 100.0, 100, "0.00") + blanks(6);
    row += kdText(v) + blanks(7);
    row += (english ? roundedOver(v.etc * 1000 / 25.4, 1000, "0.000") : metricEtcText(v)) + blanks(6);
    row += (english ? roundedOver(v.cumEtc * 100 / 25.4, 100, "00.0") : metricCumEtcText(v)) + blanks(9);
    row += (english ? roundedOver(v.rootDepth * 100 * 3.281, 100, "00.0")
                    : roundedOver(v.rootDepth * 1000.0, 1000, "00.0")) +
           blanks(7);
    row += amountText(v.irrigation, english) + blanks(5);
    row += amountText(v.rain, english);
    return row + kCrLf;
}

std::string hayRow(bool english, const HistoryRowValues& v) {
    std::string day = formatMask(static_cast<std::int64_t>(v.index), "000");
    if (v.index < 100) day = " " + day;
    std::string depl = noValue("00.00");
    if (v.taw > 0) {
        depl = formatMask(depletionOf(v), "00.00");
        const double shown = readNumber(depl).value_or(0);
        if (shown < 0)
            depl = "FULL ";
        else if (shown > 99.99)
            depl = "100.0";
    }
    // On the first day, and on a cutting day where the count starts again, the count itself is the day's.
    double gddValue = 0;
    std::string gdd;
    if (v.gddRestarted) {
        gddValue = english ? v.cumGdd * 1.8 : report::roundWhole(v.cumGdd * 100.0) / 100;
    } else {
        gddValue =
            english ? report::roundWhole(v.gdd * 100 * 1.8) / 100 : report::roundWhole(v.gdd * 100.0) / 100;
    }
    gdd = formatMask(gddValue, "00.0");
    if (readNumber(gdd).value_or(0) > 99.9) gdd = formatMask(gddValue, "000");

    std::string row = FormatDayShort(v.day) + blanks(4);
    row += day + blanks(6);
    row += (english ? roundedOver(v.soilWater * 100 / 25.4, 100, "00.00")
                    : roundedOver(v.soilWater * 10.0, 10, "00.00")) +
           blanks(6);
    row += depl + blanks(3);
    row += gdd + blanks(6);
    row += english ? roundedOver(v.cumGdd * 10 * 1.8, 10, "000") : roundedOver(v.cumGdd * 10.0, 10, "000");
    row += "\t" + blanks(2);
    row += etrText(v, english) + blanks(6);
    row += (english ? roundedOver(v.cumEtr * 100 / 25.4, 100, "000.00")
                    : roundedOver(v.cumEtr * 10.0, 10, "000.00")) +
           blanks(7);
    row += formatMask(v.kc, "0.00") + blanks(6);
    row += kdText(v) + blanks(5);
    row += (english ? roundedOver(v.etc * 1000 / 25.4, 1000, "0.00") : metricEtcText(v)) + blanks(6);
    row += (english ? roundedOver(v.cumEtc * 100 / 25.4, 100, "00.00") : metricCumEtcText(v)) + blanks(9);
    row += amountText(v.irrigation, english) + blanks(6);
    row += amountText(v.rain, english) + blanks(12);
    row += v.cut ? formatMask(static_cast<std::int64_t>(v.cut->Value), "0") : std::string("0");
    return row + kCrLf;
}

}  // namespace

std::string historyWaitText() {
    std::string text;
    for (int i = 0; i < 6; ++i) text += std::string(" ") + kCrLf;
    for (const char* line : {"Please be patient...", "Loading & formatting Field Data", "Thank you!"})
        text += blanks(19) + line + kCrLf;
    return text;
}

std::string historyScreenRow(FieldKind kind, bool english, const HistoryRowValues& v) {
    return kind == FieldKind::Hay ? hayRow(english, v) : ordinaryRow(english, v);
}

std::string historyScreenTable(const FieldCopy& field, bool english) {
    std::string table;
    for (const HistoryRowValues& v : historyRowValues(field))
        table += historyScreenRow(field.kind, english, v);
    return table;
}

std::vector<HistoryHeading> historyHeadings(FieldKind kind, bool english) {
    if (kind == FieldKind::Hay) {
        return {{0, 420, "Date"},
                {1, 1200, "Day"},
                {2, 1800, "Avail. Cap."},
                {3, 2520, "Depl.     %"},
                {4, 3180, english ? "GDD    (F)" : "GDD    (C)"},
                {5, 3840, "Cum. GDD"},
                {6, 4560, english ? "ETR    (in)" : "ETR    (mm)"},
                {7, 5280, "Cum. ETR"},
                {8, 6060, "kc"},
                {9, 6720, "kd"},
                {10, 7320, english ? "ETC    (in)" : "ETC    (mm)"},
                {11, 7980, "Cum. ETC"},
                {13, 8760, english ? "Irrig.   (in)" : "Irrig.   (mm)"},
                {14, 9360, "Rain- fall"},
                {15, 10140, "Cut No."}};
    }
    return {{0, 420, "Date"},
            {1, 1200, "DAP"},
            {2, 1800, english ? "AWC   (in)" : "AWC   (cm)"},
            {3, 2520, "Depl.     %"},
            {4, 3180, english ? "GDD    (F)" : "GDD    (C)"},
            {5, 3840, "Cum. GDD"},
            {6, 4560, english ? "ETR    (in)" : "ETR    (mm)"},
            {7, 5280, "Cum. ETR"},
            {8, 6060, "kc"},
            {9, 6720, "kd"},
            {10, 7320, english ? "ETC    (in)" : "ETC    (mm)"},
            {11, 7980, "Cum. ETC"},
            {12, 8760, english ? "Root   (ft)" : "Root   (m)"},
            {13, 9420, english ? "Irrig.  (in)" : "Irrig.  (mm)"},
            {14, 10020, english ? "Rain   (in)" : "Rain   (mm)"}};
}

HistoryBoxes historyBoxes(const FieldCopy& field, const FieldSummary& s, bool english) {
    HistoryBoxes b;
    b.id = s.FieldId.text();
    b.crop = s.CropName.text();
    if (field.kind == FieldKind::Hay) {
        const auto& cuts = field.lists.CutList.entries;
        b.startDate = FormatDayShort(cuts.empty() ? sharedHeaderOf(field).StartDay : cuts.back().Day);
        b.cutDate = s.NextCutDay >= 1 ? FormatDayShort(s.NextCutDay) : "Need data!";
    } else {
        b.startDate = FormatDayShort(sharedHeaderOf(field).StartDay);
    }
    const int amount = s.IrrigationAmount;
    b.irrigationAmount = "0";
    if (amount >= 1) {
        b.irrigationDate = FormatDayShort(s.NextIrrigationDay);
        b.irrigationAmount = irrigationAmountText(amount, english);
    } else if (amount == -1) {
        b.irrigationDate = "Harvest Soon!";
    } else if (amount == -2) {
        b.irrigationDate = "Not Required";
    } else {
        b.irrigationDate = "No Data Yet!";
    }
    return b;
}

}  // namespace pelvane
