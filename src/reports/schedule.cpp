#include "reports/schedule.h"

#include <algorithm>
#include <numeric>

#include "core/calendar.h"
#include "core/context.h"
#include "engine/soil_water.h"
#include "reports/field_report.h"
#include "reports/report_format.h"

namespace pelvane {
namespace {

constexpr const char* kCrLf = "\r\n";

bool isHayCrop(const FieldSummary& s) {
    return s.CropName.bytes[0] == '@';
}

std::string printedAmount(double mm, bool english) {
    return english ? formatMask(report::inchesOf(mm), "00.00") + " in." : formatMask(mm, "000.00") + " mm";
}

}  // namespace

std::int32_t scheduleKey(const FieldSummary& s) {
    if (s.IrrigationAmount > 0) return s.NextIrrigationDay;
    if (s.IrrigationAmount == -1) return 999999;
    if (s.IrrigationAmount == -2) return 888888;
    return 777777;
}

std::string scheduleBlock(const ScheduleField& f, bool english) {
    const FieldSummary& s = *f.summary;
    std::string b =
        std::string("\t") + kCrLf + "  " + s.FieldId.text() + "\t" + s.CropName.text() + "\t      ";
    b += FormatDayShort(f.labelDay) + ":";
    // A root zone without capacity has no depletion to show.
    b += f.depletion ? signedText(*f.depletion) : std::string(" --");
    b += "%\t";
    if (f.lastIrrigation)
        b += "\t" + FormatDayShort(f.lastIrrigation->Day) + ": " +
             (english ? formatMask(f.lastIrrigation->Value / 25.4, "00.00") + " in."
                      : formatMask(double(f.lastIrrigation->Value), "000.00") + " mm");
    else
        b += "\t\t\t";
    b += "\t";
    if (s.IrrigationAmount > 0)
        b += FormatDayShort(s.NextIrrigationDay) + ": " + printedAmount(s.IrrigationAmount, english);
    else if (s.IrrigationAmount == -1)
        b += "Harvest Now!";
    else if (s.IrrigationAmount == -2)
        b += "Not Required";
    else
        b += "No Data Yet!";
    if (isHayCrop(s))
        b += std::string(kCrLf) +
             "  \t\tNext cut: " + (s.NextCutDay < 1 ? "Need data!" : FormatDayShort(s.NextCutDay));
    return b + kCrLf;
}

std::string scheduleBody(const std::vector<ScheduleField>& fields, bool english) {
    std::vector<std::size_t> order(fields.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return scheduleKey(*fields[a].summary) < scheduleKey(*fields[b].summary);
    });
    std::string body;
    for (std::size_t i : order) body += scheduleBlock(fields[i], english);
    return body;
}

PrintScript scheduleScript(const std::vector<ScheduleField>& fields, bool english,
                           const std::string& dateText) {
    const std::string title = std::string(kCrLf) + "    IRRIGATION PREDICTIONS as of " + dateText + kCrLf +
                              "    - Also includes cutting predictions for hay" + kCrLf + kCrLf;
    const std::string head = "  FIELD ID     \tCROP NAME\t      LAST WEATHER/DEPL. \tLAST IRR.\t\tNEXT IRR.";
    return {
        PrintOp::font("Rockwell", 12),
        PrintOp::line(),
        PrintOp::line(),
        PrintOp::line(title),
        PrintOp::font("Courier New", 9),
        PrintOp::line(head),
        PrintOp::line("  " + std::string(104, '=')),
        PrintOp::line(scheduleBody(fields, english)),
        PrintOp::line(),
    };
}

std::vector<std::string> scheduleFile(const std::vector<FieldSummary>& summaries, bool english,
                                      const std::string& dateText) {
    std::string rows;
    for (const FieldSummary& s : summaries) {
        rows += "      " + s.FieldId.text() + "\t\t" + s.CropName.text() + "\t";
        if (s.IrrigationAmount > 0)
            rows += FormatDayShort(s.NextIrrigationDay) + "\t" +
                    (english ? signedText(report::inchesOf(s.IrrigationAmount)) + " inches"
                             : signedText(s.IrrigationAmount) + " mm");
        else if (s.IrrigationAmount == -1)
            rows += "Harvest Soon!";
        else if (s.IrrigationAmount == -2)
            rows += "Not Required";
        else
            rows += "No Data Yet!";
        rows += kCrLf;
    }
    const std::string title =
        std::string(kCrLf) + "   IRRIGATION PREDICTIONS as of " + dateText + kCrLf + kCrLf;
    return {title + kCrLf, "   FIELD ID\t\tCROP NAME      IRRIGATE ON      AMOUNT",
            "   " + std::string(47, '='), rows};
}

ScheduleField scheduleField(Context& ctx, int slot) {
    const auto& st = ctx.state;
    const FieldSummary& s = st.FieldSummaries[std::size_t(slot)];
    ScheduleField f;
    f.summary = &s;
    // Up to date through today: today's record; otherwise the record after the last updated day,
    // labelled with that day.
    DayNumber readDay = st.Today;
    f.labelDay = st.Today;
    if (st.Today > s.LastUpdateDay) {
        f.labelDay = s.LastUpdateDay;
        readDay = s.LastUpdateDay + 1;
    }
    const FieldKind kind = isHayCrop(s) ? FieldKind::Hay : FieldKind::Ordinary;
    auto field = readFieldCopy(ctx, slot, kind, readDay);
    if (!field || field->days.empty()) {
        // Shown from its stored status.
        f.stored = true;
        f.depletion = s.Depletion;
        return f;
    }
    const ReportHeader h = reportHeader(*field);
    const DailyRecord& r = field->days.front();
    const float rootDepth = kind == FieldKind::Hay ? field->hay.RootDepth : r.RootDepthOrKc;
    const float taw = WaterInDepthRange(field->variableLayers, 0, rootDepth, h.capacityInterval,
                                        field->soil.Capacity, field->soil.LayerThickness);
    if (taw > 0) f.depletion = toInt32((1 - double(r.SoilWater) / taw) * 100);
    if (field->totalIrrigationMm > 0 && !field->lists.IrrigationList.entries.empty())
        f.lastIrrigation = field->lists.IrrigationList.entries.back();
    return f;
}

void PrintSchedule(Context& ctx) {
    const auto& st = ctx.state;
    std::vector<ScheduleField> fields;
    for (int slot = 1; slot <= st.FieldCount && slot <= kFieldSlots; ++slot)
        fields.push_back(scheduleField(ctx, slot));
    printReport(ctx, "Irrigation Schedule", scheduleScript(fields, st.EnglishUnits, reportDateText(ctx)),
                "Irrigation & Cutting Predictions Report was sent to your default printer");
}

void SaveSchedule(Context& ctx) {
    auto& st = ctx.state;
    ctx.screens.showModal("frmReportOptions");
    if (st.DialogCancelled) return;
    std::vector<FieldSummary> summaries;
    for (int slot = 1; slot <= st.FieldCount && slot <= kFieldSlots; ++slot)
        summaries.push_back(st.FieldSummaries[std::size_t(slot)]);
    saveReport(ctx, "Predict.txt", scheduleFile(summaries, st.EnglishUnits, reportDateText(ctx)),
               "Your Irrigation Schedule was saved to: ");
}

}  // namespace pelvane
