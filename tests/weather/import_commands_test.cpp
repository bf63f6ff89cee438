// The weather screen's download commands without a window: the download window is scripted, the
// screen is a recording stand-in, the weather and field files are real.
#include "weather/import_commands.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/field_folder.h"
#include "engine/update_field.h"
#include "support/qelmo_data.h"
#include "weather/missing_weather.h"

namespace pelvane {
namespace {

using test::FieldFolder;
using test::qelmoDays;

// What the command did to its screen.
struct RecordingScreen : ImportScreen {
    std::vector<std::string> calls;
    std::string info0, info1, update;
    int daysShown = 0;

    void clear() override { calls.push_back("clear"); }
    void pickStation() override { calls.push_back("pickStation"); }
    void enableRows() override { calls.push_back("enableRows"); }
    void showDay(const ImportedDay&, const std::string& i0, const std::string& i1) override {
        ++daysShown;
        info0 = i0;
        info1 = i1;
    }
    void showFinished(const std::string& i1) override {
        calls.push_back("finished");
        info1 = i1;
    }
    void showUpdate(const std::string& text) override {
        calls.push_back("update " + text);
        update = text;
    }
};

// Station 07 on the working date 15 July 2006 (the clock's date too), no field yet.
struct CommandFixture : FieldFolder {
    RecordingScreen screen;
    // The reply the scripted download window saves as the yearly copy; nothing: the copy is missing.
    std::optional<std::string> reply = qelmoDays(2006, 1, 195, 7);
    bool downloadFails = false;
    int downloads = 0;
    std::string seenYear2;
    DayNumber seenStart = 0, seenEnd = 0;

    CommandFixture() {
        st.StationNames = {"", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8"};
        t.screens.onModal(kDownloadWindow, [this] {
            ++downloads;
            seenYear2 = st.WeatherYear2;
            seenStart = st.FillStartDay;
            seenEnd = st.FillEndDay;
            EXPECT_TRUE(st.WeatherUpdateFailed) << "a window that reports nothing counts as a failure";
            if (downloadFails) return;
            if (reply) t.folder.write("QELMO." + st.WeatherYear2, *reply);
            st.WeatherUpdateFailed = false;
        });
    }
    void workOn(CalendarDate today) {
        t.clock.date = today;
        st.Today = MakeDayNumber(today.month, today.day, today.year);
    }
    bool run(ImportCommand c) { return RunImportCommand(ctx, c, screen); }

    WeatherRecord stored(int doy, int year = 2006) const {
        auto bytes = t.folder.read(weatherFileName("07", year));
        const std::size_t at = std::size_t(doy - 1) * WeatherRecord::kSize;
        if (bytes.size() < at + WeatherRecord::kSize) return WeatherRecord{};
        return WeatherRecord::decode(codec::ConstBytes(bytes).subspan(at, WeatherRecord::kSize));
    }
    std::string tagOf(int doy, int year = 2006) const { return stored(doy, year).Source.trimmed(); }
    std::vector<std::uint8_t> weatherBytes(int year = 2006) const {
        return t.folder.has(weatherFileName("07", year)) ? t.folder.read(weatherFileName("07", year))
                                                         : std::vector<std::uint8_t>{9, 9, 9};
    }

    // A field in the next slot (CreateFieldFile makes FieldCount that slot).
    template <class Header>
    void plantIn(int slot, Header h, const char* station = "07") {
        h.StationNumber.assign(station);
        st.CurrentField = std::int16_t(slot);
        st.IsHayField = std::is_same_v<Header, HayFieldHeader>;
        if constexpr (std::is_same_v<Header, HayFieldHeader>)
            st.CurrentHayHeader = h;
        else
            st.CurrentFieldHeader = h;
        EXPECT_TRUE(CreateFieldFile(ctx, loam(), FieldCreation::NewField));
    }
};

const DayNumber kYesterday = MakeDayNumber(7, 14, 2006);  // day of year 195

TEST(ImportCommands, AppendFetchesTheDaysAfterTheLastStoredDayUpToYesterday) {
    CommandFixture f;
    f.workOn({2006, 6, 1});
    f.t.folder.write("weather07.06", test::weatherYearBytes(140));  // to 20 May
    f.reply = qelmoDays(2006, 1, 160, 7);
    f.st.CallerFormMarker = "frmPelvane";
    ASSERT_TRUE(f.run(ImportCommand::Append));

    EXPECT_EQ(f.downloads, 1);
    EXPECT_EQ(f.seenYear2, "06");
    EXPECT_EQ(f.seenStart, MakeDayNumber(5, 21, 2006));
    EXPECT_EQ(f.seenEnd, MakeDayNumber(5, 31, 2006));
    EXPECT_EQ(f.st.LastWeatherDay, MakeDayNumber(5, 31, 2006));
    EXPECT_EQ(f.stored(140).MaxTemp, 140) << "the day before the range stays";
    for (int doy = 141; doy <= 151; ++doy) {
        EXPECT_EQ(f.tagOf(doy), "qelmo") << doy;
        EXPECT_EQ(f.stored(doy).MaxTemp, test::qelmoMaxTemp(doy)) << doy;
    }
    EXPECT_EQ(f.weatherBytes().size(), 151u * WeatherRecord::kSize) << "nothing after the range";
    EXPECT_EQ(f.screen.daysShown, 11);
    EXPECT_EQ(f.screen.info0, "Weather data for Station #7 on 05-31-06");
    EXPECT_EQ(f.screen.info1, "Weather file updated from QELMO between 05-21-06 and 05-31-06");
    EXPECT_EQ(f.screen.calls,
              (std::vector<std::string>{"clear", "enableRows", "finished", "update Updating fields",
                                        "update Fields updated: 00"}));
    EXPECT_TRUE(f.t.messages.shown().empty());
}

TEST(ImportCommands, RangeOfEachCommand) {
    struct Case {
        const char* what;
        ImportCommand command;
        int storedDays;  // this year's file holds days 1..storedDays
        std::optional<Answer> upToDateAnswer;
        DayNumber leftoverEnd;  // FillEndDay before the command
        bool downloads;
        DayNumber start, end;
    };
    const DayNumber jan1 = MakeDayNumber(1, 1, 2006);
    const Case cases[] = {
        {"append to an empty year starts on January 1",
         ImportCommand::Append,
         0,
         {},
         0,
         true,
         jan1,
         kYesterday},
        {"append up to date, No: nothing", ImportCommand::Append, 195, Answer::No, 0, false, 0, 0},
        {"append up to date, Yes: January 1 to yesterday, whatever was left", ImportCommand::Append, 195,
         Answer::Yes, MakeDayNumber(3, 1, 2006), true, jan1, kYesterday},
        {"append past yesterday asks too", ImportCommand::Append, 200, Answer::Yes, 0, true, jan1,
         kYesterday},
        {"overwrite never asks and starts on January 1",
         ImportCommand::Overwrite,
         195,
         {},
         0,
         true,
         jan1,
         kYesterday},
        {"overwrite of a part year", ImportCommand::Overwrite, 100, {}, 0, true, jan1, kYesterday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandFixture f;
        if (c.storedDays) f.t.folder.write("weather07.06", test::weatherYearBytes(c.storedDays));
        f.st.FillEndDay = c.leftoverEnd;
        if (c.upToDateAnswer)
            f.t.messages.expect("Your weather data is already up-to-date\r\n  Do you want to overwrite it?",
                                "Weather Info", *c.upToDateAnswer);
        const auto before = f.weatherBytes();
        const bool done = f.run(c.command);
        EXPECT_EQ(done, c.downloads);
        EXPECT_EQ(f.downloads, c.downloads ? 1 : 0);
        if (c.upToDateAnswer) {
            EXPECT_EQ(f.t.messages.shown()[0].buttons, Buttons::YesNoDefaultNo);
            EXPECT_EQ(f.t.messages.shown()[0].icon, Icon::Question);
        }
        if (!c.downloads) {
            EXPECT_EQ(f.weatherBytes(), before);
            EXPECT_EQ(f.st.LastWeatherDay, DayOfYearToDay(c.storedDays, 2006));
            continue;
        }
        EXPECT_EQ(f.seenStart, c.start);
        EXPECT_EQ(f.seenEnd, c.end);
        EXPECT_EQ(f.st.LastWeatherDay, std::max(c.end, DayOfYearToDay(c.storedDays, 2006)));
        EXPECT_EQ(f.tagOf(1), "qelmo");
        EXPECT_EQ(f.tagOf(195), "qelmo");
        const bool overwrite = c.command == ImportCommand::Overwrite;
        EXPECT_EQ(f.screen.info1, std::string(overwrite ? "Weather files" : "Weather file") +
                                      " updated from QELMO between 01-01-06 and 07-14-06");
        EXPECT_EQ(f.screen.calls[3], overwrite ? "update Updating fields!" : "update Updating fields");
    }
}

TEST(ImportCommands, FewerLinesThanDaysAsksBeforeFillingWithDefaults) {
    for (Answer answer : {Answer::No, Answer::Yes}) {
        CommandFixture f;
        f.workOn({2006, 6, 1});  // the range is 1 January to 31 May, 151 days
        f.reply = qelmoDays(2006, 1, 140, 7);
        f.t.messages.expect(
            "QELMO data is missing 11 days worth of data.\r\nDo you wish to continue and use default data "
            "for "
            "the missing days?",
            "Weather Info", answer);
        const bool done = f.run(ImportCommand::Append);
        EXPECT_EQ(f.t.messages.shown()[0].buttons, Buttons::YesNoDefaultNo);
        if (answer == Answer::No) {
            EXPECT_FALSE(done);
            EXPECT_TRUE(f.t.folder.read("weather07.06").empty()) << "nothing written";
            EXPECT_FALSE(f.st.WeatherUpdateFailed) << "the download itself succeeded";
            continue;
        }
        ASSERT_TRUE(done);
        EXPECT_EQ(f.tagOf(140), "qelmo");
        EXPECT_EQ(f.tagOf(141), "default");
        EXPECT_EQ(f.tagOf(151), "default");
        EXPECT_EQ(f.st.LastWeatherDay, MakeDayNumber(5, 31, 2006));
    }
}

// Every way a command can find nothing usable: a message that says so, and no weather file changed.
TEST(ImportCommands, NothingUsableArrivedLeavesTheWeatherFilesAsTheyWere) {
    struct Case {
        const char* what;
        ImportCommand command;
        bool downloadFails;
        std::optional<std::string> reply;
        const char* message;  // nullptr: none
        const char* title;
    };
    const Case cases[] = {
        {"failed download, append", ImportCommand::Append, true, "",
         "No weather data was saved, try loading default data", "DOWNLOAD FAILED"},
        {"failed download, overwrite: the window has said it", ImportCommand::Overwrite, true, "", nullptr,
         nullptr},
        {"copy missing, append", ImportCommand::Append, false, std::nullopt,
         "Your QELMO data file for  2006 was not downloaded\r\nTry again or download Default Weather Data.",
         "QELMO Warning"},
        {"copy missing, overwrite", ImportCommand::Overwrite, false, std::nullopt,
         "Your QELMO data file for  2006 was not downloaded!\r\nTry again or download Default Weather Data.",
         "Warning!"},
        {"an error page", ImportCommand::Append, false,
         "<html>\r\n<body>Station list moved</body>\r\n</html>\r\n",
         "Your QELMO data file for  2006 holds no weather data\r\nTry again or download Default Weather "
         "Data.",
         "QELMO Warning"},
        {"an empty copy", ImportCommand::Overwrite, false, "",
         "Your QELMO data file for  2006 holds no weather data!\r\nTry again or download Default Weather "
         "Data.",
         "Warning!"},
        {"control characters only", ImportCommand::Append, false, "\r\n",
         "Your QELMO data file for  2006 holds no weather data\r\nTry again or download Default Weather "
         "Data.",
         "QELMO Warning"},
        {"another station's data", ImportCommand::Append, false, qelmoDays(2006, 1, 195, 8),
         "Wrong QELMO station downloaded.  Try again", "Download Error"},
        {"last year's data", ImportCommand::Overwrite, false, qelmoDays(2005, 1, 195, 7),
         "Wrong YEAR found in Weather download.  Try again!", "Download Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandFixture f;
        f.t.folder.write("weather07.06", test::weatherYearBytes(100));
        f.plantIn(1, test::fieldCorn(MakeDayNumber(5, 1, 2006)));
        const auto summary = f.st.FieldSummaries[1].encode();
        f.downloadFails = c.downloadFails;
        f.reply = c.reply;
        if (c.message) f.t.messages.expect(c.message, c.title);
        const auto before = f.weatherBytes();
        EXPECT_FALSE(f.run(c.command));
        EXPECT_TRUE(f.t.messages.allShown());
        EXPECT_EQ(f.t.messages.shown().size(), c.message ? 1u : 0u);
        EXPECT_TRUE(f.st.WeatherUpdateFailed);
        EXPECT_EQ(f.weatherBytes(), before);
        EXPECT_EQ(f.st.FieldSummaries[1].encode(), summary) << "no field re-run";
        EXPECT_EQ(f.screen.update, "");
        EXPECT_EQ(f.screen.calls.back(),
                  c.message && std::string(c.title) == "Download Error" ? "enableRows" : "clear");
        for (const auto& call : f.t.screens.calls) EXPECT_NE(call, "unload frmWeather");
    }
}

TEST(ImportCommands, WithoutAStationTheStationPickOpens) {
    CommandFixture f;
    f.st.StationNumber = "00";
    f.t.messages.expect("Please select your QELMO weather station first.", "Missing QELMO Station");
    EXPECT_FALSE(f.run(ImportCommand::Overwrite));
    EXPECT_EQ(f.screen.calls, (std::vector<std::string>{"clear", "pickStation"}));
    EXPECT_EQ(f.downloads, 0);
}

// Run for the chooser, Append imports the chooser's range from the copy the chooser downloaded.
TEST(ImportCommands, ForTheChooserAppendImportsItsRangeOnly) {
    CommandFixture f;
    f.plantIn(1, test::fieldCorn(MakeDayNumber(5, 1, 2006)));
    const auto summary = f.st.FieldSummaries[1].encode();
    f.st.CallerFormMarker = "frmQELMO";
    f.st.FillStartDay = MakeDayNumber(12, 20, 2005);
    f.st.FillEndDay = MakeDayNumber(12, 31, 2005);
    f.st.LastWeatherDay = MakeDayNumber(12, 19, 2005);
    f.t.folder.write("qelmo.05", qelmoDays(2005, 1, 365, 7) + qelmoDays(2006, 1, 10, 7));
    f.t.folder.write("qelmo.06", qelmoDays(2006, 1, 195, 7));
    ASSERT_TRUE(f.run(ImportCommand::Append));
    EXPECT_EQ(f.downloads, 0);
    EXPECT_EQ(f.tagOf(353, 2005), "");
    EXPECT_EQ(f.tagOf(354, 2005), "qelmo");
    EXPECT_EQ(f.tagOf(365, 2005), "qelmo");
    EXPECT_FALSE(f.t.folder.has("weather07.06")) << "no roll-over into the next year";
    EXPECT_EQ(f.st.LastWeatherDay, MakeDayNumber(12, 31, 2005));
    EXPECT_EQ(f.screen.update, "") << "no re-run";
    EXPECT_EQ(f.st.FieldSummaries[1].encode(), summary);

    // A missing copy closes the weather screen; a failed check of the data leaves it.
    std::filesystem::remove(f.t.folder.path() / "qelmo.05");
    f.t.messages.expectStartingWith("Your QELMO data file for  2005 was not downloaded", "QELMO Warning");
    EXPECT_FALSE(f.run(ImportCommand::Append));
    EXPECT_EQ(f.t.screens.calls.back(), "unload frmWeather");
    EXPECT_TRUE(f.st.WeatherUpdateFailed);

    f.t.screens.calls.clear();
    f.st.WeatherUpdateFailed = false;
    f.t.folder.write("qelmo.05", qelmoDays(2004, 1, 366, 7));
    f.t.messages.expect("Wrong YEAR found in Weather download.  Try again", "Download Error");
    EXPECT_FALSE(f.run(ImportCommand::Append));
    EXPECT_TRUE(f.t.screens.calls.empty());
    EXPECT_TRUE(f.st.WeatherUpdateFailed);
}

TEST(ImportCommands, ReRunsTheFieldsOfTheStationThatAreBehindAndRestoresTheCurrentField) {
    CommandFixture f;
    const DayNumber planted = MakeDayNumber(5, 1, 2006);
    auto corn = [&](const char* id) {
        FieldHeader h = test::fieldCorn(planted);
        h.FieldId.assign(id);
        return h;
    };
    f.plantIn(1, corn("Behind 1"));
    f.plantIn(2, corn("Current"));
    f.plantIn(3, test::alfalfa(planted));
    f.plantIn(4, corn("Other stn"), "08");
    // Field 2 is computed up to yesterday already.
    f.measure(planted, kYesterday);
    f.st.CurrentField = 2;
    f.st.IsHayField = false;
    f.st.CurrentFieldHeader = corn("Current");
    ASSERT_TRUE(UpdateField(f.ctx));
    ASSERT_EQ(f.st.FieldSummaries[2].LastUpdateDay, kYesterday);
    const auto field2 = f.t.folder.read("field2.dat");
    const auto field4 = f.t.folder.read("field4.dat");
    // The current field's state is something else meanwhile; the re-run must put it back.
    f.st.CurrentFieldHeader.FieldId.assign("stale");
    f.st.FieldDays.assign(3, DailyRecord{});
    f.st.IsHayField = true;

    ASSERT_TRUE(f.run(ImportCommand::Overwrite));
    EXPECT_EQ(f.st.FieldSummaries[1].LastUpdateDay, kYesterday);
    // Without a cutting entered, the hay run ends once the crop is past its cutting degree days.
    EXPECT_GT(f.st.FieldSummaries[3].LastUpdateDay, planted);
    EXPECT_EQ(f.t.folder.read("field2.dat"), field2) << "up to date: not re-run";
    EXPECT_EQ(f.st.FieldSummaries[4].LastUpdateDay, planted) << "another station: not re-run";
    EXPECT_EQ(f.t.folder.read("field4.dat"), field4);
    EXPECT_EQ(f.screen.update, "Fields updated: 03");

    EXPECT_EQ(f.st.CurrentField, 2);
    EXPECT_FALSE(f.st.IsHayField);
    EXPECT_EQ(f.st.CurrentFieldHeader.FieldId.trimmed(), "Current");
    // Read from its last computed day, as a fresh read gives it.
    auto file = OpenFieldFile(f.ctx, 2);
    ASSERT_TRUE(file);
    DayNumber from = f.st.FieldSummaries[2].LastUpdateDay;
    SoilProfile soil;
    std::vector<DailyRecord> days;
    FieldLists lists;
    ASSERT_TRUE(ReadFieldFile(f.ctx, *file, from, soil, days, lists));
    file->discard();
    ASSERT_EQ(f.st.FieldDays.size(), days.size());
    EXPECT_EQ(f.st.FieldDays[0].SoilWater, days[0].SoilWater);
}

TEST(ImportCommands, ReRunSkipsAMissingFieldFileAndReloadsNothingWithoutACurrentField) {
    CommandFixture f;
    const DayNumber planted = MakeDayNumber(5, 1, 2006);
    f.plantIn(1, test::fieldCorn(planted));
    f.plantIn(2, test::fieldCorn(planted));
    std::filesystem::remove(f.t.folder.path() / "field1.dat");
    f.st.CurrentField = 0;
    f.st.CurrentFieldHeader.FieldId.assign("none");
    f.t.messages.expectStartingWith("This is not good.", "FIELD:  FIELD1.DAT");
    ASSERT_TRUE(f.run(ImportCommand::Overwrite));
    EXPECT_EQ(f.screen.update, "Fields updated: 01");
    EXPECT_EQ(f.st.FieldSummaries[2].LastUpdateDay, kYesterday);
    EXPECT_EQ(f.st.CurrentField, 0);
}

TEST(ImportCommands, LinesAreCountedAsALineReaderCountsThem) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"", 0},     {"a", 1},        {"a\r\n", 1},  {"a\r\nb", 2},
        {"\r\n", 1}, {"a\n\nb\n", 3}, {"a\rb\r", 2}, {"\r\r\n", 2},
    };
    for (auto [text, lines] : cases) EXPECT_EQ(countTextLines(text), lines) << '"' << text << '"';
}

TEST(MissingWeather, ARangeIsWorkedOneCalendarYearAtATime) {
    const DayNumber dec20 = MakeDayNumber(12, 20, 2005), jan10 = MakeDayNumber(1, 10, 2007);
    auto parts = yearParts(dec20, jan10);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].year, 2005);
    EXPECT_EQ(parts[0].first, dec20);
    EXPECT_EQ(parts[0].last, MakeDayNumber(12, 31, 2005));
    EXPECT_EQ(parts[1].first, MakeDayNumber(1, 1, 2006));
    EXPECT_EQ(parts[1].last, MakeDayNumber(12, 31, 2006));
    EXPECT_EQ(parts[2].year, 2007);
    EXPECT_EQ(parts[2].first, MakeDayNumber(1, 1, 2007));
    EXPECT_EQ(parts[2].last, jan10);

    parts = yearParts(MakeDayNumber(3, 1, 2006), MakeDayNumber(3, 1, 2006));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].first, parts[0].last);
    EXPECT_TRUE(yearParts(jan10, dec20).empty());
    EXPECT_TRUE(yearParts(0, dec20).empty());
}

}  // namespace
}  // namespace pelvane
