#pragma once
// A context for the fuzz targets: message boxes answer OK, windows do nothing, the clock stands still,
// and the data folder is a folder that does not exist (the targets never commit what they change).

#include <unistd.h>
#include <cstdlib>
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

// A folder of the process's own under the temporary folder, made on first use and removed with everything
// in it when the process ends normally (a crash leaves it for a look).
class ScratchFolder {
public:
    explicit ScratchFolder(const char* prefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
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
