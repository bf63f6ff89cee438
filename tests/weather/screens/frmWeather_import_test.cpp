// Append and Overwrite on the weather screen, end to end: the menu entry, the real download window
// against a loopback server, the import into the weather files, the re-run of the station's fields
// and what the screen shows afterwards.
#include <gtest/gtest.h>

#include "core/numeric.h"
#include "engine/update_field.h"
#include "weather/network_import.h"
#include "weather/screens/frmWeather.h"
#include "weather/screens/network_folder.h"
#include "weather/weather_rows.h"

namespace pelvane {
namespace {

using test::qelmoDays;
using test::ScriptedReply;

const DayNumber kPlanted = MakeDayNumber(5, 1, 2006);
const DayNumber kYesterday = MakeDayNumber(7, 14, 2006);  // day of year 195

struct ImportTest : ::testing::Test, test::NetworkFolder {
    ImportTest() {
        scriptDownloads();
        // Opened from the main menu, whose window is not part of these tests.
        st.CallerFormMarker = "frmPelvane";
    }
    frmWeather& open() {
        s.screens.showModeless(frmWeather::kName);
        return s.screens.get<frmWeather>();
    }
    FieldHeader corn(const char* id) {
        FieldHeader h = test::fieldCorn(kPlanted);
        h.FieldId.assign(id);
        return h;
    }
};

TEST_F(ImportTest, AppendDownloadsTheRestOfTheYearImportsItAndBringsTheStationsFieldsUpToDate) {
    plantIn(1, corn("North"));
    plantIn(2, test::alfalfa(kPlanted));
    plantIn(3, corn("Elsewhere"), "05");
    measure(MakeDayNumber(1, 1, 2006), MakeDayNumber(5, 20, 2006));  // days 1..140
    const auto elsewhere = s.folder.read("field3.dat");
    ScriptedReply reply = ScriptedReply::ok(qelmoDays(2006, 1, 195, 7));
    reply.chunked = true;
    reply.pieceBytes = 4096;
    server.route(pathOf("07", 2006), reply);
    st.CurrentField = 0;

    frmWeather& w = open();
    ASSERT_TRUE(w.mnu_AppendWeather->isEnabled());
    test::trigger(w, "mnu_AppendWeather");

    EXPECT_EQ(server.requests(), (std::vector<std::string>{pathOf("07", 2006)}));
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_FALSE(downloads[0].failed);
    EXPECT_EQ(tagsOf(2006, 1, 140), std::string(140, 'q'));
    EXPECT_EQ(stored(2006, 140).MaxTemp, 28) << "the days before the range stay as they were";
    for (int doy : {141, 170, 195}) EXPECT_EQ(stored(2006, doy).MaxTemp, test::qelmoMaxTemp(doy)) << doy;
    EXPECT_EQ(stored(2006, 196).DayOfYear, 0) << "nothing after yesterday";
    EXPECT_EQ(st.LastWeatherDay, kYesterday);

    EXPECT_EQ(test::textOf(w, "lbl_info_0"), "Weather data for Station #7 on 07-14-06");
    EXPECT_EQ(test::textOf(w, "lbl_info_1"), "Weather file updated from QELMO between 05-21-06 and 07-14-06");
    EXPECT_TRUE(w.lbl_info[1]->isVisible());
    EXPECT_TRUE(w.lblUpdate->isVisible());
    EXPECT_EQ(test::textOf(w, "lblUpdate"), "Fields updated: 02");
    // The rows show the last day imported, yesterday (the re-run of the fields leaves them).
    EXPECT_TRUE(w.lbl_d[0]->isVisible());
    const WeatherRecord last = stored(2006, 195);
    for (int i = 0; i < kWeatherRows; ++i)
        EXPECT_EQ(test::textOf(w, ("lbl_d_" + std::to_string(i)).c_str()).toStdString(),
                  weatherRowText(last, i, true));

    EXPECT_EQ(st.FieldSummaries[1].LastUpdateDay, kYesterday);
    EXPECT_GT(st.FieldSummaries[2].LastUpdateDay, kPlanted) << "the hay field was run";
    EXPECT_EQ(st.FieldSummaries[3].LastUpdateDay, kPlanted) << "another station's field";
    EXPECT_EQ(s.folder.read("field3.dat"), elsewhere);
    EXPECT_EQ(st.CurrentField, 0);
    test::saveScreenshot(w, "frmWeather_appended.png");
}

TEST_F(ImportTest, OverwriteReplacesTheYearFromJanuaryFirstAndCountsFieldsAlreadyCurrent) {
    plantIn(1, corn("North"));
    measure(MakeDayNumber(1, 1, 2006), kYesterday);
    st.LastWeatherDay = kYesterday;
    ASSERT_TRUE(UpdateField(ctx));
    const auto field = s.folder.read("field1.dat");
    server.route(pathOf("07", 2006), ScriptedReply::ok(qelmoDays(2006, 1, 195, 7)));

    frmWeather& w = open();
    test::trigger(w, "mnu_OverwriteWeather");  // no up-to-date question

    EXPECT_TRUE(s.messages.shown().empty());
    EXPECT_EQ(stored(2006, 1).MaxTemp, test::qelmoMaxTemp(1));
    EXPECT_EQ(stored(2006, 195).MaxTemp, test::qelmoMaxTemp(195));
    EXPECT_EQ(test::textOf(w, "lbl_info_1"),
              "Weather files updated from QELMO between 01-01-06 and 07-14-06");
    EXPECT_EQ(test::textOf(w, "lblUpdate"), "Fields updated: 01");
    EXPECT_EQ(s.folder.read("field1.dat"), field) << "computed up to yesterday already";
    EXPECT_EQ(st.CurrentField, 1);
    EXPECT_EQ(st.CurrentFieldHeader.FieldId.trimmed(), "North");
}

TEST_F(ImportTest, AppendUpToDateAsksAndNoFetchesNothing) {
    measure(MakeDayNumber(1, 1, 2006), kYesterday);
    const auto before = files();
    frmWeather& w = open();
    s.messages.expect("Your weather data is already up-to-date\r\n  Do you want to overwrite it?",
                      "Weather Info", Answer::No);
    test::trigger(w, "mnu_AppendWeather");
    EXPECT_TRUE(s.messages.allShown());
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(downloads.empty());
    EXPECT_EQ(files(), before);
}

// A reply that is no station-year ends with a message that says why, and no weather file changes.
TEST_F(ImportTest, BadRepliesChangeNoWeatherFile) {
    plantIn(1, corn("North"));
    measure(MakeDayNumber(1, 1, 2006), MakeDayNumber(5, 20, 2006));
    ScriptedReply stalled = ScriptedReply::ok(qelmoDays(2006, 1, 195, 7));
    stalled.stall = true;
    ScriptedReply truncated = ScriptedReply::ok(qelmoDays(2006, 1, 195, 7));
    truncated.cutAfter = 500;
    struct Case {
        const char* what;
        ImportCommand command;
        ScriptedReply reply;
        std::vector<std::pair<std::string, std::string>> messages;  // text starts and titles
    };
    const std::pair<std::string, std::string> downloadFailed{
        "No weather data was saved, try loading default data", "DOWNLOAD FAILED"};
    const Case cases[] = {
        {"404",
         ImportCommand::Append,
         ScriptedReply::error(404, "Not Found"),
         {{" 404: Not Found", "Download Error"}, downloadFailed}},
        {"500, overwrite",
         ImportCommand::Overwrite,
         ScriptedReply::error(500, "Internal Server Error"),
         {{" 500: Internal Server Error", "Download Error"}}},
        {"stalled",
         ImportCommand::Append,
         stalled,
         {{" 200: No data arrived from the server", "Download Error"}, downloadFailed}},
        {"truncated",
         ImportCommand::Append,
         truncated,
         {{" 200: The reply broke off", "Download Error"}, downloadFailed}},
        {"an error page",
         ImportCommand::Append,
         ScriptedReply::ok("<html>\n<body>Station list moved</body>\n</html>\n"),
         {{"Your QELMO data file for  2006 holds no weather data\r\n", "QELMO Warning"}}},
        {"another station's data",
         ImportCommand::Overwrite,
         ScriptedReply::ok(qelmoDays(2006, 1, 195, 3)),
         {{"Wrong QELMO station downloaded.  Try again!", "Download Error"}}},
    };
    frmWeather& w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.route(pathOf("07", 2006), c.reply);
        for (const auto& [text, title] : c.messages) s.messages.expectStartingWith(text, title);
        auto before = files();
        before.erase("0706rd.txt");
        before.erase("qelmo.06");
        test::trigger(w, c.command == ImportCommand::Append ? "mnu_AppendWeather" : "mnu_OverwriteWeather");
        EXPECT_TRUE(s.messages.allShown());
        EXPECT_TRUE(st.WeatherUpdateFailed);
        auto after = files();
        after.erase("0706rd.txt");
        after.erase("qelmo.06");
        EXPECT_EQ(after, before) << "weather files, field files and stat.dat as they were";
        EXPECT_FALSE(w.lblUpdate->isVisible()) << "no field re-run";
        EXPECT_EQ(st.FieldSummaries[1].LastUpdateDay, kPlanted);
        EXPECT_EQ(st.LastWeatherDay, MakeDayNumber(5, 20, 2006)) << "the last day on file";
    }
}

}  // namespace
}  // namespace pelvane
