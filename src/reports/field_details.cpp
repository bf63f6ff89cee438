#include "reports/field_details.h"

#include <algorithm>
#include <cmath>

#include "core/calendar.h"
#include "core/numeric.h"
#include "engine/crop_models.h"
#include "engine/soil_water.h"
#include "reports/report_format.h"

namespace pelvane {
namespace {

using report::inchesOf;
using report::roundWhole;

bool isHay(const FieldDetailsInput& in) {
    return in.field.kind == FieldKind::Hay;
}

// Water in the window's units: hundredths of an inch, or whole millimetres.
std::string waterText(double mm, bool english) {
    if (english) return formatMask(inchesOf(mm), "0.00") + " in";
    return signedText(roundWhole(mm)) + " mm";
}

std::vector<std::string> eventRows(const std::vector<EventRecord>& list, float total, bool english,
                                   const char* separator) {
    std::vector<std::string> rows;
    if (!(total > 0)) return rows;
    const std::size_t first = list.size() > 10 ? list.size() - 10 : 0;
    for (std::size_t i = first; i < list.size(); ++i) {
        const EventRecord& e = list[i];
        rows.push_back(FormatDayShort(e.Day) + separator +
                       (english ? formatMask(e.Value / 25.4, "0.0") + " in"
                                : formatMask(double(e.Value), "0.0") + " mm"));
    }
    return rows;
}

std::string contentText(std::int16_t mmPerM, bool english, bool withMetricUnit) {
    if (english) return formatMask(mmPerM * 0.3048 / 25.4, "0.00") + "in/ft";
    return formatMask(double(mmPerM), "0.0") + (withMetricUnit ? "mm/m" : "");
}

std::vector<std::string> layerLabels(const FieldDetailsInput& in) {
    const FieldCopy& f = in.field;
    const ConstSharedHeader h = sharedHeaderOf(f);
    const bool english = in.englishUnits;
    std::vector<std::string> labels;
    const int last = std::min<int>(h.LastContentLayer, 9);
    double bottom = 0;
    // The fixed layer interval to the hundredth of a foot or of a metre.
    const double feet = roundWhole(h.CapacityInterval * 100 / 0.3048) / 100;
    const double metres = roundWhole(h.CapacityInterval * 100.0) / 100;
    for (int i = 0; i <= last; ++i) {
        const std::int16_t content =
            std::size_t(i) < f.soil.Content.size() ? f.soil.Content[std::size_t(i)] : 0;
        double top = 0;
        std::string unit, value;
        if (f.variableLayers) {
            top = i == 0 ? 0 : bottom + 0.01;
            const float thickness = i < 6 ? f.soil.LayerThickness[std::size_t(i)] : 0.0f;
            bottom += thickness * (english ? 39.37 : 1000);
            unit = english ? " in:  " : " mm:  ";
            value = contentText(content, english, false);
        } else {
            top = english ? feet * i * 12 : metres * i * 1000;
            bottom = english ? feet * (i + 1) * 12 : metres * (i + 1) * 1000;
            unit = english ? (isHay(in) ? " in: " : " in:  ") : (isHay(in) ? " mm: " : " mm:  ");
            value = contentText(content, english, true);
        }
        labels.push_back(formatMask(top, "00") + " to " + formatMask(bottom, "00") + unit + value);
    }
    return labels;
}

void predict(const FieldDetailsInput& in, FieldDetailsTexts& t) {
    const FieldSummary& s = in.summary;
    const int a = s.IrrigationAmount;
    if (a == -1) {
        t.irrigationAmount = "Not required!";
        if (isHay(in))
            t.irrigationDate =
                s.NextCutDay >= 1 ? "Cut field on " + FormatDayShort(s.NextCutDay) : "Need data!";
        else if (s.NextIrrigationDay < kFirstRealDay)
            t.irrigationDate = "Harvest as soon as possible!";
        else
            t.irrigationDate = "Harvest on " + FormatDayShort(s.NextIrrigationDay) + "!";
    } else if (a == -2) {
        t.irrigationDate = "No Irrigation Required!";
        t.irrigationAmount = "0";
    } else if (a < 1) {
        t.irrigationDate = "No Data Yet!";
        t.irrigationAmount = "Unknown!";
    } else {
        t.irrigationAmount = irrigationAmountText(a, in.englishUnits);
        if (s.NextIrrigationDay > in.today) {
            t.irrigationDate = FormatDayShort(s.NextIrrigationDay);
            t.colour = FieldSummaryTexts::Colour::Green;
        } else {
            t.irrigationDate = in.madExceededDay < kFirstRealDay
                                   ? "Exceeded MAD!  WATER!"
                                   : "Exceeded MAD: " + FormatDayShort(in.madExceededDay) + ". WATER!";
            t.colour = FieldSummaryTexts::Colour::Red;
        }
    }
}

}  // namespace

int detailsDayIndex(const FieldDetailsInput& in) {
    const FieldSummary& s = in.summary;
    const std::int64_t start = sharedHeaderOf(in.field).StartDay;
    std::int64_t k = in.today - start;
    if (s.LastUpdateDay < in.today - 1) k = s.LastUpdateDay - start + (isHay(in) ? 1 : 0);
    const std::int64_t upper = std::int64_t(in.field.days.size()) - 1;
    // A working date before the start shows the start day.
    return int(std::clamp<std::int64_t>(k, 0, std::max<std::int64_t>(upper, 0)));
}

FieldDetailsTexts fieldDetailsTexts(const FieldDetailsInput& in) {
    const FieldCopy& f = in.field;
    const FieldSummary& s = in.summary;
    const ConstSharedHeader h = sharedHeaderOf(f);
    const bool english = in.englishUnits;
    FieldDetailsTexts t;

    const DailyRecord day = f.days.empty() ? DailyRecord{} : f.days[std::size_t(detailsDayIndex(in))];
    const float kc =
        isHay(in) ? f32(toInt16(day.RootDepthOrKc * 100.0) / 100.0) : CropCoefficient(f.header, day.CumGdd);
    const float rootDepth = isHay(in) ? f.hay.RootDepth : day.RootDepthOrKc;
    const float taw = WaterInDepthRange(f.variableLayers, 0, rootDepth, h.CapacityInterval, f.soil.Capacity,
                                        f.soil.LayerThickness);
    const float sw = day.SoilWater;
    if (taw > 0) {
        const double wet = double(sw) / taw * 100 + 1;
        const float kd = wet > 0 ? MinSingle(1, f32(std::log(wet) / std::log(101.0))) : 0.0f;
        t.kd = formatMask(kd, "0.00");
        t.depletionValue = std::max<std::int16_t>(toInt16((1 - double(sw) / taw) * 100), 0);
        t.depletion = formatMask(int(*t.depletionValue), "0.0") + "%";
    } else {
        // No capacity over the root depth: neither a share of it nor a dryness coefficient.
        t.kd = "----";
        t.depletion = "---%";
    }
    std::int64_t leached = 0;
    for (const EventRecord& e : f.lists.LeachingList.entries)
        if (e.Day < s.LastUpdateDay) leached += e.Value;

    t.weather = FormatDayShort(in.lastWeatherDay);
    t.historyDate = FormatDayShort(s.LastUpdateDay < in.today - 1 ? s.LastUpdateDay : in.today);
    t.efficiency = signedText(std::int64_t(toInt32(h.Efficiency * 100.0))) + "%";
    if (isHay(in) && s.NextCutDay > 0) t.hayCut = FormatDayShort(s.NextCutDay);
    t.kc = formatMask(kc, "0.00");
    t.mad = signedText(std::int64_t(s.Mad)) + "%";
    const double deficit = double(taw) - sw;
    if (english)
        t.deficit = deficit >= 0 ? formatMask(inchesOf(deficit), "0.00") + " in" : "None";
    else
        t.deficit = signedText(roundWhole(deficit * 10) / 10) + " mm";
    t.rain = waterText(f.totalRainMm, english);
    t.irrigation = waterText(f.totalIrrigationMm, english);
    t.leaching = english ? waterText(double(leached), true) : signedText(leached) + " mm";
    t.gdd = english ? signedText(roundWhole(day.CumGdd * 1.8)) + " (F)"
                    : signedText(roundWhole(day.CumGdd)) + " (C)";
    t.rootDepth = english ? formatMask(roundWhole(rootDepth * 100 / 0.3048) / 100, "0.00") + " ft"
                          : signedText(roundWhole(rootDepth * 100.0) / 100) + " m";

    predict(in, t);
    t.layers = layerLabels(in);
    t.rainRows = eventRows(f.lists.RainList.entries, f.totalRainMm, english, "     ");
    t.irrigationRows = eventRows(f.lists.IrrigationList.entries, f.totalIrrigationMm, english, "    ");
    return t;
}

}  // namespace pelvane
