#pragma once
// The rules of the new-field form: the depths it shows, the checks of its boxes, the station pick, the
// field-ID test and the header members its OK fills.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/calendar.h"
#include "core/field_records.h"

namespace pelvane {

struct ProgramState;

// A message box that refuses an entry.
struct BoxMessage {
    std::string text;
    std::string title;
    friend bool operator==(const BoxMessage&, const BoxMessage&) = default;
};

// A depth in m as the form shows it: inches with "00.0" or millimetres (as a 32-bit real) with "000".
std::string depthText(float metres, bool englishUnits);
// " in." or " mm.", and "(in inches)" or "(in millimeters)".
std::string depthSuffix(bool englishUnits);
std::string depthUnitLabel(bool englishUnits);
// A typed depth in the unit shown, in m as a 32-bit real: inches / 12 x 0.3048, or millimetres / 1000.
float typedDepthToMetres(double typed, bool englishUnits);

// The checks when the focus leaves a box; nothing when the text is accepted.
// Efficiency, MAD and critical MAD: a number from 1 to 100.
std::optional<BoxMessage> checkPercentBox(std::string_view text);
// Field drying time: a number from 1 to 100 (days).
std::optional<BoxMessage> checkDryingDays(std::string_view text);
// Hay rooting depth: 1 to 100 inches, the same depth in millimetres (25.4 to 2540) in metric units.
std::optional<BoxMessage> checkHayRootDepth(std::string_view text, bool englishUnits);

// The new-field form's list marks positions 18, 19 and 26 (counted from 1) as off-line stations (the
// weather screen has a list of its own).
bool isOfflineFieldStation(int position);

// Is the typed ID, trimmed and in upper case, the ID of one of the slots 1 .. CurrentField - 1?
bool fieldIdInUse(const ProgramState& st, std::string_view typed);

// Does the text read as a date (month, day and year, by "/", "-" or "."; two- or four-digit year) of
// the calendar? The date box's status-bar check; OK validates the date in full.
bool looksLikeDate(std::string_view text);

// The new maximum rooting depth of an ordinary crop.
struct NewRootDepth {
    enum class Outcome { KeepDefault, Take, TooDeep } outcome = Outcome::KeepDefault;
    float metres = 0;  // the depth to store (the default when kept)
};
NewRootDepth newMaxRootDepth(std::string_view typed, bool englishUnits, float cropDefault);
inline constexpr const char* kTooDeepMessage =
    "New value must be less than the default maximum rooting depth.";

// What the form's OK takes from its boxes (texts as typed).
struct NewFieldEntries {
    DayNumber startDay = 0;
    std::string stationNumber;  // two characters
    std::string fieldId;        // as typed
    std::string efficiency, mad, criticalMad, rootDepth, dryingDays;
};
// Fills the members OK sets; every other member stays as it is.
void fillOrdinaryHeader(FieldHeader& h, const NewFieldEntries& e);
void fillHayHeader(HayFieldHeader& h, const NewFieldEntries& e, bool englishUnits);

}  // namespace pelvane
