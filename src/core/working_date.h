#pragma once
// The working date of the configuration screen: which texts are taken for a date, their check, and the
// change of Today and of the program's clock (never the host's).

#include <optional>
#include <string>
#include <string_view>

#include "core/calendar.h"

namespace pelvane {

struct Context;

// Texts the configuration screen takes for a date at all: three groups of digits separated by "/",
// "-" or ".", with blanks allowed around the whole. Whether the date exists is ParseDateEntry's check.
bool isDateText(std::string_view text);

// What the screen says after a refused date.
inline constexpr const char* kDateRefusedMessage = "Please enter date like: mm/dd/yyyy";
inline constexpr const char* kDateRefusedTitle = "Date not accepted!";

// Date OK: a text that is a date and passes ParseDateEntry becomes Today and the clock's date, and its
// day is returned. Otherwise ParseDateEntry's message (when it ran) and the refusal have been shown and
// nothing changed.
std::optional<DayNumber> AcceptWorkingDate(Context& ctx, std::string_view text);

// "New Date set to 12-25-06.  (Julian Value =  732976)."
std::string workingDateSetMessage(DayNumber today);

}  // namespace pelvane
