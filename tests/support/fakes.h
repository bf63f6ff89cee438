#pragma once
// Scripted stand-ins for the seams, for tests. Every message box must be expected, in order; an
// unexpected one fails the test with its text.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/context.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include "platform/screens.h"

namespace pelvane::test {

struct ShownMessage {
    std::string text;
    std::string title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    bool fatal = false;
};

class FakeMessages : public Messages {
public:
    ~FakeMessages() override;
    // Expects the next box to show this text under this title (an empty title: the default title) and
    // answers it. The text may be matched by its start only with expectStartingWith.
    FakeMessages& expect(std::string text, std::string title = {}, Answer answer = Answer::Ok);
    FakeMessages& expectStartingWith(std::string textStart, std::string title = {},
                                     Answer answer = Answer::Ok);
    FakeMessages& expectFatal(std::string text, std::string title = {});

    Answer show(std::string_view text, std::string_view title, Buttons buttons, Icon icon) override;
    void fatal(std::string_view text, std::string_view title, Icon icon) override;

    const std::vector<ShownMessage>& shown() const { return log; }
    bool fatalCalled() const { return fatalSeen; }
    // Runs while each box is up, with its text: what a real box does to the windows behind it.
    std::function<void(std::string_view)> whileShown;
    // True when every expected box has been shown.
    bool allShown() const { return expected.empty(); }

private:
    struct Expected {
        std::string text;
        std::string title;
        Answer answer;
        bool prefix;
        bool fatal;
    };
    Answer take(std::string_view text, std::string_view title, bool fatal);
    std::deque<Expected> expected;
    std::vector<ShownMessage> log;
    bool fatalSeen = false;
};

class FakeScreens : public Screens {
public:
    // Instead of showing name modally, runs the script.
    void onModal(std::string name, std::function<void()> script) {
        scripts[std::move(name)] = std::move(script);
    }

    void showModal(std::string_view name) override;
    void showModeless(std::string_view name) override;
    void hide(std::string_view name) override;
    void unload(std::string_view name) override;
    bool isLoaded(std::string_view name) const override;

    // Every call, as "showModal frmX", "unload frmY", ...
    std::vector<std::string> calls;

private:
    std::map<std::string, std::function<void()>, std::less<>> scripts;
    std::map<std::string, bool, std::less<>> loaded;
};

class FixedClock : public Clock {
public:
    explicit FixedClock(CalendarDate d = {2006, 7, 15}) : date(d) {}
    CalendarDate systemDate() const override { return date; }
    void setSystemDate(CalendarDate d) override { date = d; }
    int secondsSinceMidnight() const override { return 12 * 3600; }
    CalendarDate date;
};

// A fresh data folder that is removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return dir; }
    // Path with a trailing separator, as DataFolder holds it.
    std::string withSeparator() const { return dir.string() + "/"; }
    void write(const std::string& name, const std::string& bytes) const;
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    std::vector<std::uint8_t> read(const std::string& name) const;
    bool has(const std::string& name) const;

private:
    std::filesystem::path dir;
};

// A context over the fakes and a temporary data folder.
struct TestContext {
    FakeMessages messages;
    FakeScreens screens;
    FixedClock clock;
    TempFolder folder;
    Context ctx{messages, screens, clock};
    TestContext() { ctx.state.DataFolder = folder.withSeparator(); }
};

}  // namespace pelvane::test

namespace pelvane::test {

// Records every printer operation as a line: "begin NAME", "font FACE SIZE[ bold]", "text TEXT",
// "image WxH", "end ok" / "end failed". Scripts whether the dialog is cancelled and whether the end fails.
class RecordingPrinter : public Printer {
public:
    bool begin(std::string_view documentName) override;
    void setFont(std::string_view face, double points, bool bold) override;
    void print(std::string_view text) override;
    void printImage(const PrintImage& image) override;
    Status end(bool success) override;
    std::string printerName() const override { return name; }

    // The texts printed, in order, without the other operations.
    std::vector<std::string> texts() const;

    std::vector<std::string> ops;
    std::string name = "Test Printer";
    bool cancelDialog = false;  // begin answers false, as a cancelled print dialog does
    std::string failEnd;        // when not empty, end fails with this text
};

}  // namespace pelvane::test

namespace pelvane::test {

// Starts no application: records every document asked for and answers with opens, at once or, with
// answerLater, when answer() is called, as the desktop's opener does when it fails after a while.
class FakeDocuments : public Documents {
public:
    void open(const std::filesystem::path& file, std::function<void(bool opened)> done) override {
        opened.push_back(file);
        if (answerLater)
            pending.push_back(std::move(done));
        else
            done(opens);
    }
    // Gives the kept answers, in order.
    void answer() {
        auto waiting = std::move(pending);
        pending.clear();
        for (auto& done : waiting) done(opens);
    }
    std::vector<std::filesystem::path> opened;
    bool opens = true;  // false: no application takes the document
    bool answerLater = false;
    std::vector<std::function<void(bool)>> pending;
};

}  // namespace pelvane::test
