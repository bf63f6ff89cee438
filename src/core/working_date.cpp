#include "core/working_date.h"

#include <cctype>

#include "core/context.h"
#include "core/numeric.h"

namespace pelvane {

bool isDateText(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    int groups = 0;
    std::size_t i = 0;
    while (true) {
        std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        if (i == start) return false;
        ++groups;
        if (i == text.size()) return groups == 3;
        if (groups == 3) return false;
        char c = text[i];
        if (c != '/' && c != '-' && c != '.') return false;
        ++i;
    }
}

std::optional<DayNumber> AcceptWorkingDate(Context& ctx, std::string_view text) {
    auto refuse = [&]() -> std::optional<DayNumber> {
        ctx.messages.show(kDateRefusedMessage, kDateRefusedTitle, Buttons::Ok, Icon::Exclamation);
        return std::nullopt;
    };
    if (!isDateText(text)) return refuse();
    std::string entry(text);
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!entry.empty() && blank(entry.front())) entry.erase(entry.begin());
    while (!entry.empty() && blank(entry.back())) entry.pop_back();
    DayNumber day = ParseDateEntry(ctx.messages, entry);
    if (day == 0) return refuse();

    ctx.state.Today = day;
    CalendarDate date;
    SplitDayNumber(day, date.month, date.day, date.year);
    ctx.clock.setSystemDate(date);
    return day;
}

std::string workingDateSetMessage(DayNumber today) {
    return "New Date set to " + FormatDayShort(today) + ".  (Julian Value = " + signedText(today) + ").";
}

}  // namespace pelvane
