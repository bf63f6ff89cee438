#pragma once
// A context for the fuzz targets: message boxes answer OK, windows do nothing, the clock stands still,
// and the data folder is a folder that does not exist (the targets never commit what they change).

#include <unistd.h>
#include <filesystem>
#include <string>

#include "core/context.h"

namespace pelvane::fuzz {

struct QuietMessages : Messages {
    Answer show(std::string_view, std::string_view, Buttons, Icon) override { return Answer::Ok; }
    void fatal(std::string_view, std::string_view, Icon) override {}
};
struct NoScreens : Screens {
    void showModal(std::string_view) override {}
    void showModeless(std::string_view) override {}
    void hide(std::string_view) override {}
    void unload(std::string_view) override {}
    bool isLoaded(std::string_view) const override { return false; }
};
struct StillClock : Clock {
    CalendarDate systemDate() const override { return {2006, 7, 15}; }
    void setSystemDate(CalendarDate) override {}
    int secondsSinceMidnight() const override { return 0; }
};

inline Context& fuzzContext() {
    static QuietMessages messages;
    static NoScreens screens;
    static StillClock clock;
    static Context ctx(messages, screens, clock);
    ctx.state.DataFolder = "/nonexistent/pelvane-fuzz/";
    return ctx;
}

}  // namespace pelvane::fuzz
