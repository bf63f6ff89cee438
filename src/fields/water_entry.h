#pragma once
// The rules of the two entry screens, irrigation and rainfall (frmAddWater) and hay cutting dates
// (frmCuts): the edit of a dated list, the tests of a typed date and amount, the list lines and season
// totals, the day of a picked list line, and the prediction texts.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.h"
#include "core/field_records.h"

namespace pelvane {

struct Context;
struct FieldLists;

struct ProgramState;

// A message that refuses an entry: its text and title (empty: the program's default title).
struct Refusal {
    std::string text;
    std::string title;
    friend bool operator==(const Refusal&, const Refusal&) = default;
};

inline constexpr const char* kNoMatchingDate = "No matching date found";
inline constexpr const char* kNoMatchingDateTitle = "Try again...";
inline constexpr const char* kDeleteTitle = "DELETE Confirmation";

// What an edit of a dated list did.
enum class ListEdit { Changed, Unchanged, NoMatchingDate };

// The one edit of the entry lists (sorted by day, one entry a day). No value removes the entry of day
// (NoMatchingDate when there is none); a value replaces the value of the entry of day (Unchanged when
// it already holds it) or goes in as a new entry in day order.
ListEdit editDatedList(std::vector<EventRecord>& list, DayNumber day, std::optional<std::int16_t> value);

// --- Irrigation and rainfall ----------------------------------------------------------------------

// The largest amount an entry may carry, mm (39.4 inches is just above it).
inline constexpr double kMaxWaterEntryMm = 1000;

enum class WaterKind { Rain, Irrigation };

// A typed amount: mm as a 32-bit value (inches x 25.4 when englishUnits), or the refusal of the text.
struct WaterAmount {
    float mm = 0;
    std::optional<Refusal> refusal;
};
WaterAmount waterAmountEntry(std::string_view text, bool englishUnits, WaterKind kind);

// The amount stored for an entry: whole millimetres, halves to the even neighbour (2.5 gives 2).
std::int16_t wholeMillimetres(float mm);

// The date test of a rain or irrigation day of the current field: on or before its depletion-reset
// day, on or after its dried-out day, not after its start day (0 included), or after Today.
std::optional<Refusal> waterDateRefusal(const ProgramState& st, DayNumber day);

// The sum of the values of a list, mm, in 32 bits.
float listTotalMm(const std::vector<EventRecord>& list);
// A season total: "1.0 inches" (mm / 25.4 with one decimal) or "25.0 mm".
std::string waterTotalText(float totalMm, bool englishUnits);
// "MM-DD-YY   ...   " and the amount with one decimal and its unit: "07-04-06   ...   1.0 inches".
std::string waterListLine(const EventRecord& e, bool englishUnits);

// The question before a delete.
std::string waterDeleteQuestion(WaterKind kind, const std::string& dateText);

// The prediction panel of the irrigation and rainfall screen, from the current field's status.
struct WaterPrediction {
    std::string date, amount;
    // The panel turns green while the irrigation lies ahead, red when it is due; else it keeps its fill.
    enum class Colour { Unchanged, Green, Red } colour = Colour::Unchanged;
};
WaterPrediction waterPrediction(const ProgramState& st);

// The status-bar panels of the irrigation and rainfall screen: "Field=" crop "  ID=" id, " Planted: "
// start day, " QElmo: " station " ".
std::array<std::string, 3> waterStatusPanels(const ProgramState& st);

// --- Cutting dates ---------------------------------------------------------------------------------

// A typed cut number: a number, whole, at least 1 and within 16 bits, or the refusal of the text.
struct CutNumber {
    std::int16_t number = 0;
    std::optional<Refusal> refusal;
};
CutNumber cutNumberEntry(std::string_view text);

// The date test of a cutting day: not after the growth onset (0 included), or after Today.
std::optional<Refusal> cutDateRefusal(const ProgramState& st, DayNumber day);

// "MM-DD-YY   ..........   #" and the signed text of the cut number: "06-10-06   ..........   # 2".
std::string cutListLine(const EventRecord& e);

std::string cutDeleteQuestion(const std::string& dateText);

// The three prediction boxes of the cutting-dates screen.
struct CutPrediction {
    std::string cutDate, irrigationDate, irrigationAmount;
};
CutPrediction cutPrediction(const ProgramState& st);

// The caption of the cutting-dates screen: the field line without the planting date.
std::string cutsFieldLine(const ProgramState& st);

// --- Both screens ----------------------------------------------------------------------------------

// The day of a list line that begins "MM-DD-YY" (years below 50 in the 2000s), and the date as the
// delete question names it: month, day and four-digit year without leading zeros, the month in the
// signed text form (" 7-4-2006").
struct LineDay {
    DayNumber day = 0;
    std::string dateText;
};
LineDay dayOfListLine(std::string_view line);

// Stores the lists an entry window edited (those handed over in `edited`; the others and everything
// else in the field file stay as stored), commits the file and re-runs the season. False when nothing
// was stored (the message has been shown).
bool SaveEntryLists(Context& ctx, const FieldLists& edited);

}  // namespace pelvane
