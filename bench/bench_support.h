#pragma once
// Stand-ins for the seams that the benchmarks need: message boxes answered Yes and counted, no windows,
// a clock that stands still on a given day.

#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/screens.h"

namespace pelvane::bench {

class QuietMessages : public Messages {
public:
    Answer show(std::string_view text, std::string_view, Buttons, Icon) override {
        if (first.empty()) first = std::string(text);
        ++count;
        return Answer::Yes;
    }
    void fatal(std::string_view text, std::string_view title, Icon icon) override {
        show(text, title, {}, icon);
    }
    int count = 0;
    std::string first;  // the first box shown, to say why a run went wrong
};

class NoScreens : public Screens {
public:
    void showModal(std::string_view) override {}
    void showModeless(std::string_view) override {}
    void hide(std::string_view) override {}
    void unload(std::string_view) override {}
    bool isLoaded(std::string_view) const override { return false; }
};

class FixedClock : public Clock {
public:
    explicit FixedClock(CalendarDate d) : date(d) {}
    CalendarDate systemDate() const override { return date; }
    void setSystemDate(CalendarDate) override {}
    int secondsSinceMidnight() const override { return 12 * 3600; }

private:
    CalendarDate date;
};

}  // namespace pelvane::bench
