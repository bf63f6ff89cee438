// The missing-weather chooser, offscreen, shown by the weather currency check as a field selection
// runs it: the real download window against a loopback server, the real weather screen for the
// default fill, message boxes scripted.
#include "weather/screens/frmQELMO.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>

#include "core/weather_check.h"
#include "engine/update_field.h"
#include "weather/screens/frmWeather.h"
#include "weather/screens/network_folder.h"

namespace pelvane {
namespace {

using test::qelmoDays;
using test::ScriptedReply;

const DayNumber kPlanted = MakeDayNumber(5, 1, 2006);
const DayNumber kYesterday = MakeDayNumber(7, 14, 2006);  // day of year 195

struct ChooserTest : ::testing::Test, test::NetworkFolder {
    // The chooser's showings: each runs the script of its turn (the last one again after the last).
    std::vector<std::function<void(frmQELMO&)>> turns;
    int showings = 0;
    // What the weather screen showed each time the chooser showed it after a default fill.
    std::vector<std::string> defaultFills;

    ChooserTest() {
        scriptDownloads();
        s.screens.onModal(frmQELMO::kName, [this](Form& f) {
            auto& q = static_cast<frmQELMO&>(f);
            ASSERT_FALSE(turns.empty()) << "the chooser was not expected";
            turns[std::min<std::size_t>(showings++, turns.size() - 1)](q);
        });
        s.screens.onModal(frmWeather::kName, [this](Form& f) {
            auto& w = static_cast<frmWeather&>(f);
            EXPECT_EQ(w.Cmd_Exit->text(), "OK");
            EXPECT_TRUE(w.lbl_d[0]->isVisible()) << "the last day written is shown";
            defaultFills.push_back(w.lbl_info[1]->text().toStdString());
            test::click(w, "Cmd_Exit");
            EXPECT_FALSE(s.screens.isLoaded(frmWeather::kName));
        });
    }

    // A turn that picks an option (0 download, 2 defaults, -1 none) and presses OK.
    static std::function<void(frmQELMO&)> choose(int option) {
        return [option](frmQELMO& q) {
            if (option >= 0) test::click(q, option == 0 ? "Option_0" : "Option_2");
            test::click(q, "cmd_return");
        };
    }

    std::string expectRangeMessage(DayNumber from) {
        std::string text = "Weather data required from " + FormatDayShort(from) + " to 07-14-06";
        s.messages.expect(text, "Weather Info");
        return text;
    }

    // What picking a field on the Field Options window does (that window is built elsewhere): read the
    // field from its last computed day, check its station's weather, give the selection up when that
    // failed, and otherwise bring the field up to date. True when the field stays selected.
    bool selectField(int slot) {
        st.CurrentField = std::int16_t(slot);
        const FieldSummary& field = st.FieldSummaries[slot];
        st.IsHayField = field.CropName.text().front() == '@';
        auto file = OpenFieldFile(ctx, slot);
        EXPECT_TRUE(file);
        if (!file) return false;
        DayNumber day = field.LastUpdateDay;
        SoilProfile soil;
        FieldLists lists;
        EXPECT_TRUE(st.IsHayField ? ReadHayFieldFile(ctx, *file, day, soil, st.HayDays, lists)
                                  : ReadFieldFile(ctx, *file, day, soil, st.FieldDays, lists));
        file->discard();
        st.StationNumber =
            (st.IsHayField ? st.CurrentHayHeader.StationNumber : st.CurrentFieldHeader.StationNumber).text();
        st.CallerFormMarker = "frmField";
        int dayOfYear = 0, year = 0;
        DayToDayOfYear(field.LastUpdateDay, dayOfYear, year);
        CheckWeatherCurrent(ctx, std::int16_t(year));
        if (st.WeatherUpdateFailed) {
            st.CurrentField = 0;
            st.WeatherUpdateFailed = false;
            st.DialogCancelled = false;
            return false;
        }
        if (field.LastUpdateDay < st.Today - 1) {
            EXPECT_TRUE(UpdateField(ctx));
        }
        return true;
    }

    // Every file but the download's own two, which a download replaces by design.
    std::map<std::string, std::vector<std::uint8_t>> keptFiles() const {
        auto all = files();
        all.erase("0706rd.txt");
        all.erase("qelmo.06");
        return all;
    }
};

// ---- The window ----

TEST_F(ChooserTest, EachShowingLoadsAfreshPreselectingDefaultsAfterAFailure) {
    struct Case {
        bool failedBefore;
        const char* station;
        bool caution;
    };
    const Case cases[] = {{false, "07", false}, {true, "07", false}, {false, "29", false},
                          {false, "30", true},  {true, "31", true},  {false, "32", true},
                          {false, "33", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.station);
        st.WeatherUpdateFailed = c.failedBefore;
        st.StationNumber = c.station;
        s.screens.showModeless(frmQELMO::kName);
        auto& q = s.screens.get<frmQELMO>();
        EXPECT_EQ(q.windowTitle(), "Feed me weather data!");
        EXPECT_TRUE(q.isMaximized());
        EXPECT_TRUE(q.Option_0->isVisible());
        EXPECT_TRUE(q.Label00->isVisible());
        EXPECT_TRUE(q.Option_2->isVisible());
        EXPECT_TRUE(q.Label02->isVisible());
        EXPECT_FALSE(q.Option_0->isChecked());
        EXPECT_EQ(q.Option_2->isChecked(), c.failedBefore);
        EXPECT_EQ(q.lbl_coldweather->isVisible(), c.caution);
        if (std::string(c.station) == "07" && !c.failedBefore) test::saveScreenshot(q, "frmQELMO.png");
        if (std::string(c.station) == "31") test::saveScreenshot(q, "frmQELMO_caution.png");
        s.screens.unload(frmQELMO::kName);
    }
}

TEST_F(ChooserTest, OptionsAreOneGroupNamedByTheirTextsAndTheDownloadComesFirst) {
    s.screens.showModeless(frmQELMO::kName);
    auto& q = s.screens.get<frmQELMO>();
    EXPECT_EQ(
        test::textOf(q, "Label5"),
        "Your weather data is NOT up to date.  Please choose from the options below and then click on OK.");
    EXPECT_EQ(q.Option_0->accessibleName(), test::textOf(q, "Label00"));
    EXPECT_EQ(q.Option_2->accessibleName(), test::textOf(q, "Label02"));
    EXPECT_EQ(test::textOf(q, "cmd_return"), "OK");
    EXPECT_EQ(q.Option_0->nextInFocusChain(), q.Option_2);
    // A click on an option's text picks it; the other is cleared.
    test::click(q, "Label02");
    EXPECT_TRUE(q.Option_2->isChecked());
    test::click(q, "Option_0");
    EXPECT_TRUE(q.Option_0->isChecked());
    EXPECT_FALSE(q.Option_2->isChecked());
}

TEST_F(ChooserTest, ARangeWithoutAStartOrEndIsRefusedAndTheChooserStaysOpen) {
    for (auto [start, end, message] : {std::tuple{DayNumber(0), kYesterday, "StartDay = 0"},
                                       std::tuple{kPlanted, DayNumber(0), "StopDay = 0"}}) {
        st.FillStartDay = start;
        st.FillEndDay = end;
        st.CallerFormMarker = "frmField";
        s.screens.showModeless(frmQELMO::kName);
        auto& q = s.screens.get<frmQELMO>();
        test::click(q, "Option_2");
        s.messages.expect(message, "frmQELMO error");
        test::click(q, "cmd_return");
        EXPECT_TRUE(s.messages.allShown());
        EXPECT_TRUE(q.isVisible());
        EXPECT_EQ(st.CallerFormMarker, "frmQELMO");
        EXPECT_FALSE(s.screens.isLoaded(frmWeather::kName)) << "nothing was done";
        s.screens.unload(frmQELMO::kName);
    }
}

// ---- Giving up ----

TEST_F(ChooserTest, OkWithoutAChoiceAndClosingTheWindowBothGiveUp) {
    measure(MakeDayNumber(1, 1, 2006), MakeDayNumber(5, 20, 2006));
    const auto before = files();
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "OK without a choice");
        showings = 0;
        turns = {closeBox ? std::function<void(frmQELMO&)>([](frmQELMO& q) { q.close(); }) : choose(-1)};
        st.WeatherUpdateFailed = false;
        expectRangeMessage(MakeDayNumber(5, 21, 2006));
        CheckWeatherCurrent(ctx, 2006);
        EXPECT_EQ(showings, 1);
        EXPECT_TRUE(st.DialogCancelled);
        EXPECT_TRUE(st.WeatherUpdateFailed);
        EXPECT_FALSE(s.screens.isLoaded(frmQELMO::kName));
        EXPECT_FALSE(s.screens.isLoaded(frmWeather::kName));
        EXPECT_TRUE(server.requests().empty());
        EXPECT_EQ(files(), before);
    }
}

// ---- Year by year ----

TEST_F(ChooserTest, DefaultsOverThreeYearsShowTheWeatherScreenForEachPart) {
    // Weather up to 19 December 2004 (a leap year: day 354).
    measure(MakeDayNumber(1, 1, 2004), MakeDayNumber(12, 19, 2004));
    DayNumber seenStart = 0, seenEnd = 0;
    turns = {[&](frmQELMO& q) {
        seenStart = st.FillStartDay;
        seenEnd = st.FillEndDay;
        choose(2)(q);
    }};
    expectRangeMessage(MakeDayNumber(12, 20, 2004));
    CheckWeatherCurrent(ctx, 2004);

    EXPECT_EQ(showings, 1);
    EXPECT_FALSE(st.WeatherUpdateFailed);
    EXPECT_EQ(seenStart, MakeDayNumber(12, 20, 2004));
    EXPECT_EQ(seenEnd, kYesterday);
    EXPECT_EQ(defaultFills, (std::vector<std::string>{
                                "Weather files updated with DEFAULT Data between 12-20-04 and 12-31-04",
                                "Weather files updated with DEFAULT Data between 01-01-05 and 12-31-05",
                                "Weather files updated with DEFAULT Data between 01-01-06 and 07-14-06"}));
    EXPECT_EQ(st.FillStartDay, MakeDayNumber(12, 20, 2004)) << "the whole range again";
    EXPECT_EQ(st.FillEndDay, kYesterday);
    EXPECT_EQ(st.LastWeatherDay, kYesterday);
    EXPECT_EQ(st.CallerFormMarker, "frmQELMO");
    EXPECT_EQ(tagsOf(2004, 353, 366), "qq" + std::string(12, 'd'));
    EXPECT_EQ(tagsOf(2005, 1, 365), std::string(365, 'd'));
    EXPECT_EQ(tagsOf(2006, 1, 196), std::string(195, 'd') + "-");
    EXPECT_FALSE(s.screens.isLoaded(frmQELMO::kName));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ChooserTest, AFailedDownloadThenASuccessfulOne) {
    measure(MakeDayNumber(1, 1, 2006), MakeDayNumber(5, 20, 2006));
    server.route(pathOf("07", 2006), ScriptedReply::error(500, "Internal Server Error"));
    turns = {choose(0), [&](frmQELMO& q) {
                 EXPECT_TRUE(q.Option_2->isChecked()) << "after a failure the defaults are offered";
                 EXPECT_EQ(st.FillStartDay, MakeDayNumber(5, 21, 2006));
                 server.route(pathOf("07", 2006), ScriptedReply::ok(qelmoDays(2006, 1, 195, 7)));
                 choose(0)(q);
             }};
    expectRangeMessage(MakeDayNumber(5, 21, 2006));
    s.messages.expect(" 500: Internal Server Error", "Download Error");
    CheckWeatherCurrent(ctx, 2006);

    EXPECT_TRUE(s.messages.allShown());
    EXPECT_EQ(showings, 2);
    ASSERT_EQ(downloads.size(), 2u);
    EXPECT_TRUE(downloads[0].failed);
    EXPECT_FALSE(downloads[1].failed);
    EXPECT_FALSE(st.WeatherUpdateFailed);
    EXPECT_FALSE(st.DialogCancelled);
    EXPECT_EQ(tagsOf(2006, 140, 196), std::string(56, 'q') + "-");
    EXPECT_EQ(stored(2006, 140).MaxTemp, 28) << "before the range: as measured";
    EXPECT_EQ(stored(2006, 141).MaxTemp, test::qelmoMaxTemp(141));
    EXPECT_EQ(st.LastWeatherDay, kYesterday);
    EXPECT_TRUE(defaultFills.empty());
}

TEST_F(ChooserTest, AfterAFailureInTheSecondOfThreeYearsOnlyTheRestIsFilled) {
    measure(MakeDayNumber(1, 1, 2004), MakeDayNumber(12, 19, 2004));
    server.route(pathOf("07", 2004), ScriptedReply::ok(qelmoDays(2004, 1, 366, 7)));
    server.route(pathOf("07", 2005), ScriptedReply::error(404, "Not Found"));
    server.route(pathOf("07", 2006), ScriptedReply::ok(qelmoDays(2006, 1, 195, 7)));
    turns = {choose(0), [&](frmQELMO& q) {
                 // The years not yet obtained, and nothing of the year already imported.
                 EXPECT_EQ(st.FillStartDay, MakeDayNumber(1, 1, 2005));
                 EXPECT_EQ(st.FillEndDay, kYesterday);
                 EXPECT_TRUE(q.Option_2->isChecked());
                 choose(2)(q);
             }};
    expectRangeMessage(MakeDayNumber(12, 20, 2004));
    s.messages.expect(" 404: Not Found", "Download Error");
    CheckWeatherCurrent(ctx, 2004);

    EXPECT_TRUE(s.messages.allShown());
    EXPECT_EQ(showings, 2);
    EXPECT_FALSE(st.WeatherUpdateFailed);
    EXPECT_EQ(server.requests(), (std::vector<std::string>{pathOf("07", 2004), pathOf("07", 2005)}));
    EXPECT_EQ(tagsOf(2004, 354, 366), "q" + std::string(12, 'q'));
    EXPECT_EQ(stored(2004, 366).MaxTemp, test::qelmoMaxTemp(366)) << "imported, never replaced by defaults";
    EXPECT_EQ(stored(2004, 354).MaxTemp, 28) << "measured before the range";
    EXPECT_EQ(tagsOf(2005, 1, 365), std::string(365, 'd'));
    EXPECT_EQ(tagsOf(2006, 1, 195), std::string(195, 'd'));
    EXPECT_EQ(defaultFills, (std::vector<std::string>{
                                "Weather files updated with DEFAULT Data between 01-01-05 and 12-31-05",
                                "Weather files updated with DEFAULT Data between 01-01-06 and 07-14-06"}));
    EXPECT_EQ(st.LastWeatherDay, kYesterday);
}

TEST_F(ChooserTest, NoToTheMissingDaysIsAYearNotObtained) {
    measure(MakeDayNumber(1, 1, 2006), MakeDayNumber(5, 20, 2006));
    server.route(pathOf("07", 2006), ScriptedReply::ok(qelmoDays(2006, 1, 180, 7)));
    turns = {choose(0), choose(2)};
    expectRangeMessage(MakeDayNumber(5, 21, 2006));
    s.messages.expectStartingWith("QELMO data is missing 15 days worth of data.", "Weather Info", Answer::No);
    CheckWeatherCurrent(ctx, 2006);
    EXPECT_TRUE(s.messages.allShown());
    EXPECT_EQ(showings, 2);
    EXPECT_FALSE(st.WeatherUpdateFailed);
    EXPECT_EQ(tagsOf(2006, 141, 195), std::string(55, 'd'));
}

// ---- A field selected with its weather behind ----

TEST_F(ChooserTest, SelectingAFieldWhoseWeatherIsBehindBringsWeatherAndFieldUpToDate) {
    for (int option : {0, 2}) {
        SCOPED_TRACE(option == 0 ? "from the network" : "default weather");
        // A fresh folder for each way.
        for (const auto& e : std::filesystem::directory_iterator(s.folder.path()))
            if (e.path().filename() != "weathdef.dat") std::filesystem::remove(e.path());
        ASSERT_TRUE(CreateFieldSummaries(ctx));
        showings = 0;
        defaultFills.clear();
        downloads.clear();
        plantIn(1, test::fieldCorn(kPlanted));
        measure(MakeDayNumber(1, 1, 2006), MakeDayNumber(6, 10, 2006));
        st.LastWeatherDay = MakeDayNumber(6, 10, 2006);
        ASSERT_TRUE(UpdateField(ctx));
        ASSERT_EQ(st.FieldSummaries[1].LastUpdateDay, MakeDayNumber(6, 10, 2006));
        server.route(pathOf("07", 2006), ScriptedReply::ok(qelmoDays(2006, 1, 195, 7)));
        st.CurrentField = 0;
        st.StationNumber = "00";

        turns = {choose(option)};
        expectRangeMessage(MakeDayNumber(6, 11, 2006));
        ASSERT_TRUE(selectField(1));

        EXPECT_TRUE(s.messages.allShown());
        EXPECT_EQ(showings, 1);
        EXPECT_EQ(st.CurrentField, 1);
        EXPECT_EQ(st.StationNumber, "07");
        EXPECT_EQ(tagsOf(2006, 162, 196), std::string(34, option == 0 ? 'q' : 'd') + "-");
        EXPECT_EQ(st.LastWeatherDay, kYesterday);
        EXPECT_EQ(st.FieldSummaries[1].LastUpdateDay, kYesterday) << "the field is up to date";
        EXPECT_EQ(downloads.size(), option == 0 ? 1u : 0u);
        EXPECT_EQ(defaultFills.size(), option == 0 ? 0u : 1u);
        // What the field's status file holds is the new prediction.
        auto stat = s.folder.read("stat.dat");
        EXPECT_EQ(FieldSummary::decode(codec::ConstBytes(stat).subspan(0, FieldSummary::kSize)).LastUpdateDay,
                  kYesterday);
    }
}

// Every bad reply: a message that says what went wrong, the chooser back with the defaults offered,
// and when the user gives up, the selection is dropped with no weather file changed.
TEST_F(ChooserTest, EveryBadReplyEndsWithAMessageAndNoWeatherFileChanged) {
    plantIn(1, test::fieldCorn(kPlanted));
    measure(MakeDayNumber(1, 1, 2006), MakeDayNumber(6, 10, 2006));
    ScriptedReply stalled = ScriptedReply::ok(qelmoDays(2006, 1, 195, 7));
    stalled.stall = true;
    ScriptedReply truncated = ScriptedReply::ok(qelmoDays(2006, 1, 195, 7));
    truncated.cutAfter = 300;
    truncated.chunked = true;
    truncated.pieceBytes = 100;
    ScriptedReply oversized = ScriptedReply::ok(std::string(2 * 1024 * 1024 + 1, '7'));
    ScriptedReply slowGarbage = ScriptedReply::ok("<html>\n<body>Station list moved</body>\n</html>\n");
    slowGarbage.pieceBytes = 8;
    slowGarbage.pauseMs = 5;
    struct Case {
        const char* what;
        ScriptedReply reply;
        std::string message;
        std::string title;
    };
    const Case cases[] = {
        {"404", ScriptedReply::error(404, "Not Found"), " 404: Not Found", "Download Error"},
        {"500", ScriptedReply::error(500, "Internal Server Error"), " 500: Internal Server Error",
         "Download Error"},
        {"an empty body", ScriptedReply::ok(""), " 200: The reply was empty.", "Download Error"},
        {"an oversized body", oversized, " 200: The reply is larger than 2 MiB.", "Download Error"},
        {"a redirect to another host",
         ScriptedReply::redirect("http://localhost:" + std::to_string(server.port()) + pathOf("07", 2006)),
         " 302: The server sent the download on to http://localhost:", "Download Error"},
        {"a stalled reply", stalled, " 200: No data arrived from the server", "Download Error"},
        {"a truncated reply", truncated, " 200: The reply broke off", "Download Error"},
        {"garbage lines", slowGarbage, "Your QELMO data file for  2006 holds no weather data\r\n",
         "QELMO Warning"},
        {"another station's data", ScriptedReply::ok(qelmoDays(2006, 1, 195, 6)),
         "Wrong QELMO station downloaded.  Try again", "Download Error"},
    };
    const auto before = keptFiles();
    const FieldSummary summary = st.FieldSummaries[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.route(pathOf("07", 2006), c.reply);
        showings = 0;
        turns = {choose(0), [&](frmQELMO& q) {
                     EXPECT_TRUE(q.Option_2->isChecked());
                     EXPECT_TRUE(st.WeatherUpdateFailed);
                     q.close();  // the user gives up
                 }};
        expectRangeMessage(MakeDayNumber(6, 11, 2006));
        s.messages.expectStartingWith(c.message, c.title);
        EXPECT_FALSE(selectField(1));
        EXPECT_TRUE(s.messages.allShown());
        EXPECT_EQ(showings, 2);
        EXPECT_EQ(st.CurrentField, 0) << "the selection is given up";
        EXPECT_EQ(keptFiles(), before) << "weather files, field file and stat.dat as they were";
        EXPECT_EQ(st.FieldSummaries[1].encode(), summary.encode());
        EXPECT_FALSE(s.screens.isLoaded(frmWeather::kName));
        EXPECT_FALSE(s.screens.isLoaded(frmQELMO::kName));
    }
    // No refused redirect was followed.
    for (const std::string& path : server.requests()) EXPECT_EQ(path, pathOf("07", 2006));
}

// ---- In the program's own modal loops ----

// In the program no script stands in for a modal window: each runs a nested event loop. The chooser
// hides itself while it works; the showing that waits for it must come back only when that work is
// done, after the windows the work showed in loops of their own.
struct ProgramLoopsTest : ::testing::Test, test::NetworkFolder {
    // Plays the person: presses what each window offers, from the event loop as a click would come.
    void actAsPerson(int option, std::vector<std::string>& seen) {
        person.setInterval(20);
        QObject::connect(&person, &QTimer::timeout, [this, option, &seen] {
            auto offer = [&](const char* window, const char* visibleControl, std::function<void(Form&)> act) {
                Form* f = s.screens.loadedForm(window);
                QWidget* c = f ? f->findChild<QWidget*>(visibleControl) : nullptr;
                // Each window once: a window of the same name shown later is another window.
                if (!f || !f->isVisible() || !c || !c->isVisible() || handled[window] == f) return;
                handled[window] = f;
                seen.push_back(window);
                QTimer::singleShot(0, f, [f, act] { act(*f); });
            };
            offer(frmQELMO::kName, "cmd_return", [option](Form& q) {
                test::click(q, option == 0 ? "Option_0" : "Option_2");
                test::click(q, "cmd_return");
            });
            offer(frmDownload::kName, "cmd_OK", [](Form& d) { test::click(d, "cmd_OK"); });
            offer(frmWeather::kName, "Cmd_Exit", [](Form& w) { test::click(w, "Cmd_Exit"); });
        });
        person.start();
        // Should anything wait for ever, every window goes and the loops end.
        watchdog.setSingleShot(true);
        watchdog.setInterval(20000);
        watchdog.disconnect();
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            ADD_FAILURE() << "the windows did not end their work";
            for (const char* w : {frmDownload::kName, frmWeather::kName, frmQELMO::kName})
                s.screens.unload(w);
        });
        watchdog.start();
    }
    // Runs the body inside the application's own event loop, as in the program: once a test has ended
    // the program (and so the application's loop), no nested loop waits until that loop runs again.
    static void insideApplicationLoop(const std::function<void()>& body) {
        const bool quitOnLast = QApplication::quitOnLastWindowClosed();
        QApplication::setQuitOnLastWindowClosed(false);
        QTimer::singleShot(0, qApp, [&] {
            body();
            QCoreApplication::exit(0);
        });
        QCoreApplication::exec();
        QApplication::setQuitOnLastWindowClosed(quitOnLast);
    }
    void stopActing() {
        person.stop();
        person.disconnect();
        watchdog.stop();
    }
    QTimer person, watchdog;
    std::map<std::string, QPointer<Form>> handled;
};

TEST_F(ProgramLoopsTest, TheChooserWorksThroughTwoYearsInNestedLoops) {
    for (int option : {0, 2}) {
        SCOPED_TRACE(option == 0 ? "download" : "defaults");
        s.screens.scriptedOnly = false;
        for (int y : {2005, 2006}) std::filesystem::remove(s.folder.path() / weatherFileName("07", y));
        measure(MakeDayNumber(1, 1, 2005), MakeDayNumber(12, 19, 2005));
        server.route(pathOf("07", 2005), ScriptedReply::ok(qelmoDays(2005, 1, 365, 7)));
        server.route(pathOf("07", 2006), ScriptedReply::ok(qelmoDays(2006, 1, 195, 7)));
        std::vector<std::string> seen;
        actAsPerson(option, seen);
        s.messages.expect("Weather data required from 12-20-05 to 07-14-06", "Weather Info");
        insideApplicationLoop([&] { CheckWeatherCurrent(ctx, 2005); });
        stopActing();

        EXPECT_FALSE(st.WeatherUpdateFailed);
        EXPECT_FALSE(st.DialogCancelled);
        EXPECT_FALSE(s.screens.isLoaded(frmQELMO::kName));
        EXPECT_TRUE(s.screens.unscriptedModals.empty());
        const char* worker = option == 0 ? frmDownload::kName : frmWeather::kName;
        EXPECT_EQ(seen, (std::vector<std::string>{frmQELMO::kName, worker, worker}));
        const char tag = option == 0 ? 'q' : 'd';
        EXPECT_EQ(tagsOf(2005, 353, 365), "q" + std::string(12, tag));
        EXPECT_EQ(tagsOf(2006, 1, 196), std::string(195, tag) + "-");
        EXPECT_EQ(st.LastWeatherDay, kYesterday);
    }
}

}  // namespace
}  // namespace pelvane
