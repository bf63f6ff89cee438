/*
 * Builds the text blocks of a field report from one FieldReportInput and sets them out in two
 * orders: a print script with its fonts, and a list of writes for a text file. WriteFieldReport is
 * the entry for the current field: it checks the slot, reads the field into a copy, then hands the
 * finished script or list to the printer or the disk. The block functions only read their input
 * and share no state, so they can be called in any order. The harvested variant runs through the
 * same blocks and branches inside them.
 */
#include "reports/field_report.h"

#include "core/calendar.h"
#include "core/context.h"
#include "reports/report_format.h"

namespace pelvane {
namespace {

constexpr const char* kCrLf = "\r\n";

// The rows carry their own CR LF, so a whole block can go out as a single line or write.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l;
    return s;
}

bool isHay(const FieldReportInput& in) {
    return in.field.kind == FieldKind::Hay;
}
bool isHarvested(const FieldReportInput& in) {
    return in.variant == ReportVariant::Harvested;
}

// A layer value of mm per m, shown in inches per foot or as it is.
double layerValue(std::int16_t mmPerM, bool english) {
    // Metres to feet, then millimetres to inches: 100 mm/m is 30.48 mm per foot, which is 1.2
    // in/ft.
    return english ? mmPerM * 0.3048 / 25.4 : double(mmPerM);
}

// A layer outside the stored list reads as 0, so the loops may run to the header's last layer even
// when the list is shorter.
std::int16_t layerAt(const std::vector<std::int16_t>& values, int k) {
    return k >= 0 && std::size_t(k) < values.size() ? values[std::size_t(k)] : 0;
}

enum class Layers { Capacity, Content };

// Sets out one list of layers in one of three ways: by stored thickness (variable layers), in feet
// or metres (harvested), or in inches or millimetres. The variable form is tested first, so it
// also serves a harvested field.
std::vector<std::string> soilLines(const FieldReportInput& in, Layers which) {
    const ReportHeader h = reportHeader(in.field);
    const bool english = in.englishUnits;
    const auto& values = which == Layers::Capacity ? in.field.soil.Capacity : in.field.soil.Content;
    std::vector<std::string> lines;
    // The content layer decides for both lists: when it is below 0, the capacity list is empty
    // too.
    if (h.lastContentLayer < 0) return lines;
    if (in.field.variableLayers) {
        // The running depth in inches or millimetres. Each layer after the first starts 0.01 below
        // the one above it: with a first layer of 0.3 m, the bottom is 300 mm and the next top
        // 300.01.
        double bottom = 0;
        for (int k = 0; k <= h.lastCapacityLayer; ++k) {
            const double top = k == 0 ? 0 : bottom + 0.01;
            // Thicknesses are read for the first six layers only. A later layer adds 0, so its
            // bottom stays at the depth already reached.
            const float thickness = k < 6 ? in.field.soil.LayerThickness[std::size_t(k)] : 0.0f;
            bottom += thickness * (english ? 39.37 : 1000);
            std::string line = formatMask(top, "0.0") + " to " + formatMask(bottom, "0.0") + "\t";
            const std::int16_t v = layerAt(values, k);
            if (english)
                line += "inches:  " + formatMask(layerValue(v, true), "0.00") + "in/ft";
            else
                line += "mm:  " + formatMask(double(v), "0.0") + (which == Layers::Capacity ? "mm/m" : "");
            lines.push_back(line + kCrLf);
        }
        return lines;
    }
    // With fixed layers each list ends at its own last layer, unlike the variable form, where both
    // run to the last capacity layer.
    const int last = which == Layers::Capacity ? h.lastCapacityLayer : h.lastContentLayer;
    const double interval = h.capacityInterval;
    if (isHarvested(in)) {
        // Feet or metres, one mask for both lists and both crop kinds.
        const double perUnit = english ? 0.3048 : 1;
        // Layer k spans k to k + 1 intervals: with an interval of 0.3048 m, layer 1 in English
        // units reads 1.0 to 2.0 ft.
        for (int k = 0; k <= last; ++k) {
            std::string line = formatMask(k * interval / perUnit, "0.0") + " to " +
                               formatMask((k + 1) * interval / perUnit, "0.0");
            line += english ? "ft (in/ft):  " : "m (mm/m):  ";
            line += formatMask(layerValue(layerAt(values, k), english), english ? "0.00" : "0.0");
            lines.push_back(line + kCrLf);
        }
        return lines;
    }
    // The number of decimals depends on crop kind, list and units. Ordinary crops use one mask for
    // both lists, while hay has a separate mask for content.
    const char* mask = "0.00";
    if (isHay(in))
        mask = which == Layers::Content ? (english ? "00.0" : "00") : (english ? "0.00" : "000");
    else if (!english)
        mask = "0.0";
    for (int k = 0; k <= last; ++k) {
        // From metres to whole inches or millimetres: an interval of 0.3048 m gives layers of 12
        // inches, so layer 1 runs from 12 to 24.
        const double unit = english ? 12 / 0.3048 : 1000;
        std::string line =
            formatMask(k * interval * unit, "000") + " to " + formatMask((k + 1) * interval * unit, "000");
        line += english ? " in.  (in/ft):  " : " mm.  (mm/m):  ";
        line += formatMask(layerValue(layerAt(values, k), english), mask);
        lines.push_back(line + kCrLf);
    }
    return lines;
}

// A plain text with its zero before the point: an interval of 0.3 m reads "0.3", not ".3".
std::string withLeadingZero(std::string text) {
    if (!text.empty() && text.front() == '.') return "0" + text;
    // The text from its second character on starts at the point, so "-.5" becomes "-0" followed by
    // ".5".
    if (text.rfind("-.", 0) == 0) return "-0" + text.substr(1);
    return text;
}

// Inches keep two decimals, whereas millimetres are rounded to a whole number before they are
// written.
std::string waterTotal(double mm, bool english) {
    if (english) return formatMask(report::inchesOf(mm), "00.00") + " in";
    return signedText(report::roundWhole(mm)) + " mm";
}

}  // namespace

// The sign of IrrigationAmount picks the first line: above 0 it is an amount in mm with its date,
// below 0 it is a code, and 0 means nothing is predicted. Hay adds two lines. The last of these
// has no CR LF of its own, so the callers supply the break after the block.
std::string predictionsText(const FieldReportInput& in) {
    const FieldSummary& s = in.summary;
    std::string text = std::string(" PREDICTIONS:") + kCrLf;
    const int amount = s.IrrigationAmount;
    if (amount > 0) {
        text += " Next Irrigation Date & Amnt:\t" + FormatDayShort(s.NextIrrigationDay) + ", ";
        text +=
            in.englishUnits ? signedText(report::inchesOf(amount)) + " inches." : signedText(amount) + " mm.";
    } else if (amount < 0) {
        text += "\t Harvest as soon as possible!";
    } else {
        text += "\t No Data Yet!";
    }
    text += kCrLf;
    if (isHay(in)) {
        const auto& cuts = in.field.lists.CutList.entries;
        // Once a cutting is stored, regrowth is counted from the last one and GrowthOnsetDay no
        // longer shows. The test for an empty list must come first, as back() needs an entry.
        const DayNumber onset = cuts.empty() ? in.field.hay.GrowthOnsetDay : cuts.back().Day;
        text += std::string(" Growth Onset Date:      \t") + FormatDayShort(onset) + kCrLf;
        // A day of 0 or below stands for no prediction.
        const DayNumber next = in.field.hay.NextCutDay;
        text += std::string(" Next Predicted Cutting: \t") + (next > 0 ? FormatDayShort(next) : "Need data!");
    }
    return text;
}

std::vector<std::string> capacityLines(const FieldReportInput& in) {
    return soilLines(in, Layers::Capacity);
}
std::vector<std::string> contentLines(const FieldReportInput& in) {
    return soilLines(in, Layers::Content);
}

// Lists each thickness for variable layers, or a single line with the interval for fixed ones.
// That interval is the content interval, given in feet or metres for a harvested field and in
// inches or millimetres otherwise.
std::vector<std::string> layerList(const FieldReportInput& in) {
    const ReportHeader h = reportHeader(in.field);
    std::vector<std::string> lines;
    if (in.field.variableLayers) {
        lines.push_back(" Soil Layers");
        for (int k = 0; k <= h.lastContentLayer && k < 6; ++k) {
            const float t = in.field.soil.LayerThickness[std::size_t(k)];
            lines.push_back(" Layer " + plainText(k + 1) + ":   " +
                            (in.englishUnits ? formatMask(t * 39.37, "0.00") + " inches"
                                             : formatMask(t * 1000.0, "0.00") + " millimeters"));
        }
    } else if (isHarvested(in)) {
        lines.push_back(" Fixed depth soil layers: interval = " +
                        (in.englishUnits ? formatMask(h.contentInterval / 0.3048, "00.00") + " feet"
                                         : withLeadingZero(plainText(h.contentInterval)) + " meters"));
    } else {
        // The metric product is narrowed to float before it becomes plain text, so digits beyond
        // float precision do not reach the page.
        lines.push_back(" Fixed depth soil layers: interval = " +
                        (in.englishUnits
                             ? formatMask(h.contentInterval / 0.3048 * 12, "00.00") + " inches"
                             : plainText(static_cast<float>(h.contentInterval * 1000.0)) + " millimeters"));
    }
    return lines;
}

std::string irrigationTotalText(const FieldReportInput& in) {
    return waterTotal(in.field.totalIrrigationMm, in.englishUnits);
}
std::string rainTotalText(const FieldReportInput& in) {
    return waterTotal(in.field.totalRainMm, in.englishUnits);
}
std::string leachingTotalText(const FieldReportInput& in) {
    // Drainage predicted for the last updated day and later is not counted; a harvested field's backup
    // counts all it holds.
    std::int64_t leached = 0;
    // The sum is kept in 64 bits, so a long list cannot overflow it. The harvested test comes
    // first because the summary of such a field carries no LastUpdateDay to compare with. For
    // other fields an entry dated on LastUpdateDay itself is left out.
    for (const EventRecord& e : in.field.lists.LeachingList.entries)
        if (isHarvested(in) || e.Day < in.summary.LastUpdateDay) leached += e.Value;
    if (in.englishUnits) return formatMask(report::inchesOf(double(leached)), "00.00") + " in";
    return signedText(leached) + " mm";
}

namespace {

std::string plantedDay(const FieldReportInput& in) {
    return FormatDayShort(reportHeader(in.field).startDay);
}
std::string madText(const FieldReportInput& in) {
    return " Management Allowed Deficiency (MAD):  " + signedText(in.summary.Mad) + "%";
}
// Efficiency is stored as a fraction: 0.85 shows as 85%.
std::string efficiencyText(const FieldReportInput& in) {
    return " Irrigation Efficiency:  " +
           signedText(static_cast<float>(reportHeader(in.field).efficiency * 100.0)) + "%";
}

}  // namespace

// The operations are in page order, and a font applies to the lines after it. A text that ends in
// kCrLf leaves an extra blank line below itself.
PrintScript fieldReportScript(const FieldReportInput& in) {
    const FieldKind kind = in.field.kind;
    PrintScript p;
    auto line = [&p](std::string text = {}) { p.push_back(PrintOp::line(std::move(text))); };
    const bool harvested = isHarvested(in);
    p.push_back(PrintOp::font(harvested ? "Times Roman" : "Arial", 12));
    line();
    line();
    if (harvested) {
        line(" HISTORY/DELETED FIELD DATA");
        line(" Today is: " + in.dateText + kCrLf);
    } else {
        line(" FIELD DATA as of " + in.dateText + kCrLf);
    }
    line(" FIELD ID:        \t" + in.summary.FieldId.text());
    line(" CROP Name:       \t" + in.summary.CropName.text());
    line((isHay(in) ? " CROP Planted On: \t" : " CROP Planted On:  \t") + plantedDay(in));
    line(madText(in));
    line(efficiencyText(in));
    line();
    // A harvested field's summary has no irrigation amount or date, so the block would only claim
    // that there is no data yet.
    if (!harvested) {
        line(predictionsText(in));
        line();
    }
    line(" Total Irrigation: \t" + irrigationTotalText(in));
    line(" Total Rainfall:   \t" + rainTotalText(in));
    line(" Total Leaching:   \t" + leachingTotalText(in));
    line();
    for (std::string& l : layerList(in)) line(std::move(l));
    line();
    line(" Soil Water Capacity");
    line(joined(capacityLines(in)));
    line(" Initial Soil Water Content");
    line(joined(contentLines(in)));
    line();
    // The table needs a fixed-width font, because its columns are aligned by character position.
    p.push_back(PrintOp::font("Courier New", 9));
    line(std::string(" FIELD HISTORY") + kCrLf);
    line(historyHeadLine(kind, in.variant));
    line(historyUnitLine(kind, in.englishUnits, in.variant));
    line(historyDashLine(kind, in.variant));
    line(joined(historyRows(in.field, in.englishUnits, in.variant)));
    line();
    return p;
}

// Differs from the printed script: predictions follow the soil blocks, and the layer list and the
// unit line of the history are absent. The variant is not passed to the history functions, so this
// list suits a current field only. Entries with their own kCrLf are followed by a blank line in
// the file.
std::vector<std::string> fieldReportFile(const FieldReportInput& in) {
    const FieldKind kind = in.field.kind;
    return {
        " FIELD DATA as of " + in.dateText + kCrLf,
        " FIELD ID:  " + in.summary.FieldId.text(),
        " CROP Name:  " + in.summary.CropName.text(),
        " CROP Planted On:  " + plantedDay(in) + kCrLf,
        madText(in),
        efficiencyText(in) + kCrLf,
        " Total Irrigation:  \t" + irrigationTotalText(in),
        " Total Rainfall:  \t" + rainTotalText(in),
        " Total Leaching:  \t" + leachingTotalText(in) + kCrLf,
        std::string(" Soil Water Capacity") + kCrLf,
        joined(capacityLines(in)),
        std::string(" Initial Soil Water Content") + kCrLf,
        joined(contentLines(in)) + kCrLf,
        predictionsText(in) + kCrLf,
        " FIELD HISTORY",
        historyHeadLine(kind),
        historyDashLine(kind),
        joined(historyRows(in.field, in.englishUnits)),
    };
}

// Month and day are written without leading zeros.
std::string reportDateText(Context& ctx) {
    const CalendarDate d = ctx.clock.systemDate();
    return std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year);
}

void WriteFieldReport(Context& ctx, std::string_view kind) {
    auto& st = ctx.state;
    if (kind == "disk") {
        // The options are asked for before anything is read, so a cancelled dialog ends the
        // command with no file opened.
        ctx.screens.showModal("frmReportOptions");
        if (st.DialogCancelled) return;
    }
    const int slot = st.CurrentField;
    if (slot < 1 || slot > st.FieldCount || slot > kFieldSlots) return;  // the menu asks for a field first
    const FieldSummary& summary = st.FieldSummaries[std::size_t(slot)];
    // A crop name that starts with "@" marks hay. The kind must be known before the read, since it
    // is passed to the reader.
    const FieldKind fieldKind = summary.CropName.bytes[0] == '@' ? FieldKind::Hay : FieldKind::Ordinary;
    // From the start day (a day before it reads from there); a missing or damaged file has been
    // reported by the reader, and the report stops.
    auto field = readFieldCopy(ctx, slot, fieldKind, 0);
    if (!field) return;
    // The input holds references to the copy and the status record, so both must outlive every use
    // of it below.
    const FieldReportInput in{*field, summary, st.EnglishUnits, reportDateText(ctx)};
    if (kind == "printer") {
        printReport(ctx, "Field Report " + summary.FieldId.trimmed(), fieldReportScript(in),
                    "Field Histroy Report was sent to your default printer");
    } else if (kind == "disk") {
        saveReport(ctx, "Field.txt", fieldReportFile(in), "Your Field Report was saved to: ");
    } else {
        ctx.messages.show("Error - No choice to save or print report. Contact QTS.", "Error");
    }
}

}  // namespace pelvane
