#include "reports/history_table.h"

#include <cmath>

#include "core/calendar.h"
#include "engine/crop_models.h"
#include "engine/soil_water.h"
#include "reports/report_format.h"

namespace pelvane {
namespace {

using report::roundTo;

constexpr const char* kOrdinaryHead =
    "Date      Day  Avail  Depl   GDD   GDD    ETR   ETR    Kc    Kd    Etc    Etc   Rootd  Irr  Rain";
constexpr const char* kHayHead =
    "Date      Day  Avail  Depl   GDD    GDD    ETR   ETR    Kc    Kd    Etc    Etc    Irr   Rain Cut";
constexpr const char* kOrdinaryEnglish =
    "         (DAP)  (in)  (%)    (F)   Cumm   (in)  Cumm               (in)   Cumm   (ft)  (in) (in)";
constexpr const char* kOrdinaryMetric =
    "         (DAP)  (mm)  (%)    (C)   Cumm   (mm)  Cumm               (mm)   Cumm   (m)   (mm) (mm)";
constexpr const char* kHayEnglish =
    "         (DAP)  (in)  (%)    (F)    Cumm   (in)  Cumm               (in)   Cumm   (in)  (in) No.";
constexpr const char* kHayMetric =
    "         (DAP)  (mm)  (%)    (C)    Cumm   (mm)  Cumm               (mm)   Cumm   (mm)  (mm) No.";
// The harvested report's hay table, with the days since wetting ("PIr") before the water columns.
constexpr const char* kHarvestedHayHead =
    "Date      Day  Avail  Depl   GDD    GDD    ETR   ETR    Kc    Kd    Etc   Etc    Day   Irr  Rain  Cut";
constexpr const char* kHarvestedHayEnglish =
    "         (DAP)  (in)  (%)    (F)    Cumm   (in)  Cumm               (in)  Cumm   PIr   (in) (in)  No.";
constexpr const char* kHarvestedHayMetric =
    "         (DAP)  (mm)  (%)    (C)    Cumm   (mm)  Cumm               (mm)  Cumm   PIr   (mm) (mm)  No.";

bool harvestedHay(FieldKind kind, ReportVariant variant) {
    return kind == FieldKind::Hay && variant == ReportVariant::Harvested;
}

// A value rounded to n decimals, then laid out by the mask.
std::string rounded(double x, int decimals, const char* mask) {
    return formatMask(static_cast<float>(roundTo(x, decimals)), mask);
}

// The depletion column: a full root zone (a depletion that lays out below zero) is "FULL"; a root zone
// without capacity has no depletion, and shows dashes across the mask.
std::string depletionText(float soilWater, float taw, const char* mask) {
    if (!(taw > 0)) return std::string(std::char_traits<char>::length(mask), '-');
    const float depletion = static_cast<float>((1 - double(soilWater) / taw) * 100);
    std::string text = formatMask(depletion, mask);
    if (readNumber(text).value_or(0) < 0) return "FULL";
    return text;
}

std::string amountText(const EventRecord* e, bool english, const char* mask) {
    if (!e) return formatMask(0.0, mask);
    return english ? formatMask(e->Value / 25.4, mask) : formatMask(double(e->Value), mask);
}

const EventRecord* entryOn(const std::vector<EventRecord>& list, DayNumber day) {
    for (const EventRecord& e : list)
        if (e.Day == day) return &e;
    return nullptr;
}

}  // namespace

std::string historyHeadLine(FieldKind kind, ReportVariant variant) {
    if (harvestedHay(kind, variant)) return std::string(" ") + kHarvestedHayHead;
    return std::string(" ") + (kind == FieldKind::Hay ? kHayHead : kOrdinaryHead);
}

std::string historyUnitLine(FieldKind kind, bool english, ReportVariant variant) {
    if (harvestedHay(kind, variant))
        return std::string(" ") + (english ? kHarvestedHayEnglish : kHarvestedHayMetric);
    if (kind == FieldKind::Hay) return std::string(" ") + (english ? kHayEnglish : kHayMetric);
    return std::string(" ") + (english ? kOrdinaryEnglish : kOrdinaryMetric);
}

std::string historyDashLine(FieldKind kind, ReportVariant variant) {
    if (harvestedHay(kind, variant)) return " " + std::string(101, '-');
    return " " + std::string(kind == FieldKind::Hay ? 99 : 96, '-');
}

std::string historyRow(FieldKind kind, bool english, const HistoryRowValues& v, ReportVariant variant) {
    const bool hay = kind == FieldKind::Hay;
    const bool harvested = variant == ReportVariant::Harvested;
    const bool harvestedHayRow = hay && harvested;
    const double in = english ? 1 / 25.4 : 1;  // mm to the display unit
    // The ET columns: the decimals follow the unit; the harvested report lays out the metric values by
    // the English masks too (and its hay table the daily English ETR by three decimals).
    const int dailyDecimals = english ? 3 : 2, cumulativeDecimals = english ? 2 : 1;
    const char* dailyMask = harvested || english ? "0.000" : "00.00";
    const char* cumulativeMask = harvested || english ? "00.00" : "000.0";
    const char* etrMask = hay && english && !harvested ? "0.00" : dailyMask;

    std::string row = " " + FormatDayShort(v.day) + "  ";
    row += formatMask(static_cast<std::int64_t>(v.index), "000") + "  ";
    row += english ? rounded(v.soilWater / 25.4, 2, "00.00") : rounded(v.soilWater, 1, "00.00");
    row += hay ? "   " : " ";
    row += depletionText(v.soilWater, v.taw, hay && !harvested ? "000 " : " 000") + "  ";
    if (hay && v.gddRestarted)
        row +=
            english ? formatMask(static_cast<float>(v.cumGdd * 1.8), "000.0") : rounded(v.cumGdd, 2, "000.0");
    else
        row += english ? rounded(v.gdd * 1.8, 2, "000.0") : rounded(v.gdd, 2, "000.0");
    row += "  ";
    row += english ? rounded(v.cumGdd * 1.8, 1, "0000") : rounded(v.cumGdd, 1, "0000");
    row += hay ? "  " : "   ";
    std::string etr = rounded(v.etr * in, dailyDecimals, etrMask);
    std::string cumEtr = rounded(v.cumEtr * in, cumulativeDecimals, cumulativeMask);
    // A daily reference ET of ten or more does not fit the harvested hay table's columns; Etc still
    // uses the true value.
    if (harvestedHayRow && readNumber(etr).value_or(0) > 9.99) {
        etr = " Err ";
        cumEtr = "Error";
    }
    row += etr + "  " + cumEtr + "  ";
    row += hay ? formatMask(v.kc, "0.00") : rounded(v.kc, 2, "0.00");
    row += "  " + formatMask(v.kd, "0.00") + "  ";
    row += rounded(v.etc * in, dailyDecimals, dailyMask) + "  ";
    row += rounded(v.cumEtc * in, cumulativeDecimals, cumulativeMask) + "  ";
    if (!hay)
        row += (english ? rounded(v.rootDepth * 3.281, 2, "0.00") : rounded(v.rootDepth, 3, "00.00")) + "  ";
    if (harvestedHayRow) row += formatMask(v.daysSinceWetting, "00") + "   ";
    row += amountText(v.irrigation, english, "00.0") + "  ";
    row += amountText(v.rain, english, "0.0");
    if (hay)
        row += "   " + (v.cut ? formatMask(static_cast<std::int64_t>(v.cut->Value), "0") : std::string("0"));
    return row + "\r\n";
}

std::vector<HistoryRowValues> historyRowValues(const FieldCopy& f) {
    const bool hay = f.kind == FieldKind::Hay;
    const ReportHeader h = reportHeader(f);
    std::vector<HistoryRowValues> values;
    values.reserve(f.days.size());
    float cumEtc = 0;
    for (std::size_t i = 0; i < f.days.size(); ++i) {
        const DailyRecord& r = f.days[i];
        HistoryRowValues v;
        v.day = h.startDay + static_cast<DayNumber>(i);
        v.index = static_cast<long>(i);
        v.soilWater = r.SoilWater;
        const float rootDepth = hay ? f.hay.RootDepth : r.RootDepthOrKc;
        v.taw = WaterInDepthRange(f.variableLayers, 0, rootDepth, h.capacityInterval, f.soil.Capacity,
                                  f.soil.LayerThickness);
        const float gPrev = i == 0 ? 0 : f.days[i - 1].CumGdd;
        const float ePrev = i == 0 ? 0 : f.days[i - 1].CumEto;
        v.cumGdd = r.CumGdd;
        v.gdd = static_cast<float>(double(r.CumGdd) - gPrev);
        v.gddRestarted = i == 0 || r.CumGdd < gPrev;
        v.cumEtr = r.CumEto;
        v.etr = static_cast<float>(double(r.CumEto) - ePrev);
        v.kc = hay ? r.RootDepthOrKc : CropCoefficient(f.header, r.CumGdd);
        // No capacity, no water the crop can draw on.
        if (v.taw > 0) {
            const double wet = double(r.SoilWater) / v.taw * 100 + 1;
            v.kd = wet > 0 ? MinSingle(1, static_cast<float>(std::log(wet) / std::log(101.0))) : 0.0f;
        }
        v.etc = static_cast<float>(double(v.kc) * v.etr * v.kd);
        cumEtc = static_cast<float>(double(cumEtc) + v.etc);
        v.cumEtc = cumEtc;
        v.rootDepth = r.RootDepthOrKc;
        v.daysSinceWetting = r.DaysSinceWetting;
        if (f.totalIrrigationMm > 0) v.irrigation = entryOn(f.lists.IrrigationList.entries, v.day);
        if (f.totalRainMm > 0) v.rain = entryOn(f.lists.RainList.entries, v.day);
        if (hay) v.cut = entryOn(f.lists.CutList.entries, v.day);
        values.push_back(v);
    }
    return values;
}

std::vector<std::string> historyRows(const FieldCopy& f, bool english, ReportVariant variant) {
    std::vector<std::string> rows;
    rows.reserve(f.days.size());
    for (const HistoryRowValues& v : historyRowValues(f))
        rows.push_back(historyRow(f.kind, english, v, variant));
    return rows;
}

}  // namespace pelvane
