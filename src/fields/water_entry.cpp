#include "fields/water_entry.h"

#include <algorithm>
#include <cmath>

#include "core/context.h"
#include "core/field_file.h"
#include "core/numeric.h"
#include "core/state.h"
#include "engine/update_field.h"
#include "fields/field_line.h"

namespace pelvane {
namespace {

// Day numbers below this one (11-01-98 and before, 0 included) stand for a missing date.
constexpr DayNumber kFirstRealDay = 730001;

const FieldSummary* currentSummary(const ProgramState& st) {
    if (st.CurrentField < 1 || st.CurrentField > kFieldSlots) return nullptr;
    return &st.FieldSummaries[st.CurrentField];
}

DayNumber perSlot(const std::array<DayNumber, kFieldSlots + 1>& days, const ProgramState& st) {
    return st.CurrentField >= 1 && st.CurrentField <= kFieldSlots ? days[st.CurrentField] : 0;
}

std::string futureText(const ProgramState& st) {
    return "Use a Date before " + FormatDayShort(st.Today + 1);
}

int twoDigits(std::string_view line, std::size_t at) {
    return at < line.size() ? toInt32(leadingNumber(line.substr(at, 2))) : 0;
}

}  // namespace

ListEdit editDatedList(std::vector<EventRecord>& list, DayNumber day, std::optional<std::int16_t> value) {
    auto at = std::find_if(list.begin(), list.end(), [day](const EventRecord& e) { return e.Day == day; });
    if (!value) {
        if (at == list.end()) return ListEdit::NoMatchingDate;
        list.erase(at);
        return ListEdit::Changed;
    }
    if (at != list.end()) {
        if (at->Value == *value) return ListEdit::Unchanged;
        at->Value = *value;
        return ListEdit::Changed;
    }
    auto later = std::find_if(list.begin(), list.end(), [day](const EventRecord& e) { return e.Day > day; });
    list.insert(later, EventRecord{day, *value});
    return ListEdit::Changed;
}

// --- Irrigation and rainfall ----------------------------------------------------------------------

WaterAmount waterAmountEntry(std::string_view text, bool englishUnits, WaterKind kind) {
    WaterAmount a;
    const std::optional<double> typed = readNumber(text);
    if (!typed) {
        a.refusal = kind == WaterKind::Irrigation
                        ? Refusal{"Please enter a value for your irrigation amount", "Missing Data!"}
                        : Refusal{"Please enter a value for your rainfall amount", ""};
        return a;
    }
    const Refusal bad{"Please enter a value greater than 0.  Use Delete button if deleting values",
                      "Bad Data!"};
    if (!(*typed > 0)) {
        a.refusal = bad;
        return a;
    }
    a.mm = static_cast<float>(englishUnits ? inchesToMm(*typed) : *typed);
    // No day's water comes near a metre; a larger figure is a slip of the keyboard. A figure so small
    // that it is no amount at all in 32 bits is refused as 0 is.
    if (!(a.mm > 0) || !(double(a.mm) <= kMaxWaterEntryMm)) a.refusal = bad;
    return a;
}

std::int16_t wholeMillimetres(float mm) {
    return toInt16(double(mm));
}

std::optional<Refusal> waterDateRefusal(const ProgramState& st, DayNumber day) {
    const DayNumber reset = perSlot(st.DepletionResetDays, st);
    if (reset > 0 && day <= reset)
        return Refusal{
            "Irrigation dates prior to updated 'Depletion Date' are not allowed.  Reset 'Depletion' "
            "if you want to add water.",
            "Pelvane Warning"};
    const DayNumber driedOut = perSlot(st.DriedOutDay, st);
    if (driedOut > 0 && day >= driedOut)
        return Refusal{"Your field dried out (99% water depletion) on " + FormatDayShort(driedOut) +
                           ".  Irrigation must be prior to that date.",
                       "Depletion Warning"};
    const DayNumber start = currentStartDay(st);
    if (day == 0 || day <= start)
        return Refusal{"Use a Date after " + FormatDayShort(start) +
                           ".  Dates on or prior to planting date are not permitted.",
                       "Invalid Water Date"};
    if (day > st.Today) return Refusal{futureText(st) + ".  Dates into the future are not permitted.", ""};
    return std::nullopt;
}

float listTotalMm(const std::vector<EventRecord>& list) {
    float total = 0;
    for (const EventRecord& e : list) total = static_cast<float>(double(total) + e.Value);
    return total;
}

std::string waterTotalText(float totalMm, bool englishUnits) {
    if (englishUnits) return formatMask(double(totalMm) / kMmPerInch, "0.0") + " inches";
    return formatMask(double(totalMm), "0.0") + " mm";
}

std::string waterListLine(const EventRecord& e, bool englishUnits) {
    const std::string amount = englishUnits ? formatMask(e.Value / kMmPerInch, "0.0") + " inches"
                                            : formatMask(double(e.Value), "0.0") + " mm";
    return FormatDayShort(e.Day) + "   ...   " + amount;
}

std::string waterDeleteQuestion(WaterKind kind, const std::string& dateText) {
    return (kind == WaterKind::Irrigation ? "Are you sure you wish to delete irrigation on: "
                                          : "Are you sure you wish to delete rainfall data on: ") +
           dateText + "?";
}

WaterPrediction waterPrediction(const ProgramState& st) {
    WaterPrediction p;
    const FieldSummary* s = currentSummary(st);
    if (!s) return p;
    const int amount = s->IrrigationAmount;
    if (amount == -1) {
        if (st.IsHayField)
            p.date = "Cut field on " + FormatDayShort(s->NextCutDay);
        else
            p.date = s->NextIrrigationDay < kFirstRealDay
                         ? "Harvest as soon as possible!"
                         : "Harvest on " + FormatDayShort(s->NextIrrigationDay) + "!";
        p.amount = "Not required!";
    } else if (amount == -2) {
        p.date = "No Irrigation Required!";
        p.amount = "0";
    } else if (amount < 1) {
        p.date = "No Data Yet!";
        p.amount = "Unknown!";
    } else {
        if (s->NextIrrigationDay > st.Today) {
            p.date = FormatDayShort(s->NextIrrigationDay);
            p.colour = WaterPrediction::Colour::Green;
        } else {
            const DayNumber exceeded = perSlot(st.MadExceededDay, st);
            p.date = exceeded >= kFirstRealDay ? "Exceeded MAD: " + FormatDayShort(exceeded) + ". WATER!"
                                               : "Exceeded MAD!  WATER!";
            p.colour = WaterPrediction::Colour::Red;
        }
        // Hundredths of an inch, rounded halves to even, on these two screens.
        p.amount =
            st.EnglishUnits ? signedText(mmToInchesHalfEven(amount)) + " inches" : signedText(amount) + " mm";
    }
    return p;
}

std::array<std::string, 3> waterStatusPanels(const ProgramState& st) {
    auto panels = fieldStatusPanels(st);
    // This screen's first panel ends with the ID itself.
    if (!panels[0].empty() && panels[0].back() == ' ') panels[0].pop_back();
    return panels;
}

// --- Cutting dates ---------------------------------------------------------------------------------

CutNumber cutNumberEntry(std::string_view text) {
    CutNumber c;
    const std::optional<double> typed = readNumber(text);
    if (!typed) {
        c.refusal = Refusal{"Please enter a number value for your cut number", "Input Error"};
        return c;
    }
    if (std::isfinite(*typed) && Fix(*typed) != *typed) {
        c.refusal = Refusal{"Please enter a whole number for your cut number", "Input Error"};
        return c;
    }
    // The cut number is stored in 16 bits.
    if (!(*typed >= 1) || !(*typed <= 32767)) {
        c.refusal = Refusal{"Please enter a positive whole number for your cut number", "Input Error"};
        return c;
    }
    c.number = toInt16(*typed);
    return c;
}

std::optional<Refusal> cutDateRefusal(const ProgramState& st, DayNumber day) {
    const DayNumber onset = st.CurrentHayHeader.GrowthOnsetDay;
    if (day == 0 || day <= onset)
        return Refusal{
            "Use a Date after " + FormatDayShort(onset) + ".  Only data after growth onset can be used.", ""};
    if (day > st.Today) return Refusal{futureText(st) + ".  Can't count on future weather or work...", ""};
    return std::nullopt;
}

std::string cutListLine(const EventRecord& e) {
    return FormatDayShort(e.Day) + "   ..........   #" + signedText(e.Value);
}

std::string cutDeleteQuestion(const std::string& dateText) {
    return "Are you sure you wish to delete the CUTTING on: " + dateText + "?";
}

CutPrediction cutPrediction(const ProgramState& st) {
    CutPrediction p;
    const FieldSummary* s = currentSummary(st);
    if (!s) return p;
    p.cutDate = s->NextCutDay != 0 ? FormatDayShort(s->NextCutDay) : "No Data Yet!";
    const int amount = s->IrrigationAmount;
    p.irrigationAmount = "0";
    if (amount == -1) {
        p.irrigationDate = "Harvest Soon!";
    } else if (amount == -2) {
        p.irrigationDate = "Not Required";
    } else if (amount < 1) {
        p.irrigationDate = "No Data Yet!";
    } else {
        p.irrigationDate = FormatDayShort(s->NextIrrigationDay);
        p.irrigationAmount =
            st.EnglishUnits ? plainText(mmToInchesHalfEven(amount)) + " inches" : signedText(amount) + " mm";
    }
    return p;
}

std::string cutsFieldLine(const ProgramState& st) {
    const FieldSummary* s = currentSummary(st);
    const std::string crop = s ? s->CropName.trimmed() : std::string();
    const std::string id = s ? s->FieldId.trimmed() : std::string();
    return "Field=" + crop + ".   ID=" + id + ".    QElmo Location: " + st.StationName + ".    Pelvane " +
           st.VersionText;
}

// --- Both screens ----------------------------------------------------------------------------------

LineDay dayOfListLine(std::string_view line) {
    const int month = twoDigits(line, 0);
    const int day = twoDigits(line, 3);
    const int yy = twoDigits(line, 6);
    const int year = yy < 50 ? 2000 + yy : 1900 + yy;
    return {MakeDayNumber(month, day, year),
            signedText(month) + "-" + plainText(day) + "-" + plainText(year)};
}

bool SaveEntryLists(Context& ctx, const FieldLists& edited) {
    auto& st = ctx.state;
    auto file = OpenFieldFile(ctx, st.CurrentField);
    if (!file) return false;
    if (!WriteEntryLists(ctx, *file, st.IsHayField ? FieldKind::Hay : FieldKind::Ordinary, edited)) {
        file->discard();
        return false;
    }
    if (!file->close()) return false;
    UpdateField(ctx);
    return true;
}

}  // namespace pelvane
