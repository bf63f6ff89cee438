/*
 * Tests how far a station's weather files are found to reach and how calculated default weather is
 * filled in, with a test folder, a set clock and scripted dialogs. CheckWeatherCurrent goes
 * through the year files from a first year and sets LastWeatherDay; if yesterday is not covered,
 * it puts the gap in FillStartDay and FillEndDay and shows the chooser frmQELMO. The chooser
 * answers through WeatherUpdateFailed and DialogCancelled in the shared state. WriteDefaultWeather
 * works from the same range and from DefaultWeatherCoefficients, so the table must be loaded
 * first. Expected messages and modal handlers are set up before the call that triggers them.
 */
#include "core/weather_check.h"

#include <gtest/gtest.h>

#include "core/context.h"
#include "core/station_file.h"
#include "core/weather_files.h"
#include "support/fakes.h"
#include "support/weather_fixtures.h"

namespace pelvane {
namespace {

using test::stationFileWithRegions;
using test::TestContext;
using test::weatherRecordBytes;
using test::weatherYearBytes;

// Station 06 (DESNARO) on 15 March 2005, with the station file in place.
struct CheckFixture : TestContext {
    // The clock and Today get the same date, so that both give the same yesterday: with the
    // default date, 14 March 2005, which is record 73 of the year. The station file is written
    // here, so a test that wants none has to remove it.
    explicit CheckFixture(CalendarDate today = {2005, 3, 15}) {
        clock.date = today;
        ctx.state.Today = MakeDayNumber(today.month, today.day, today.year);
        ctx.state.StationNumber = "06";
        folder.write("weathdef.dat", stationFileWithRegions());
    }
    // Keeps only the calls that name frmQELMO, because the check also unloads frmWeather before it
    // shows the chooser. One showing leaves two entries, the showModal and the unload.
    std::vector<std::string> chooserCalls() const {
        std::vector<std::string> out;
        for (const auto& c : screens.calls)
            if (c.find("frmQELMO") != std::string::npos) out.push_back(c);
        return out;
    }
};

// 2004 is full with 366 records, so the last day comes from 2005, where record 69 is 31 + 28 + 10,
// 10 March. The range to fill runs from the day after that to the day before today, 11 to 14
// March.
TEST(CheckWeatherCurrent, CompleteYearThenPartialYear) {
    CheckFixture f;
    f.folder.write("weather06.04", weatherYearBytes(366));
    f.folder.write("weather06.05", weatherYearBytes(69));  // to 10 March 2005
    f.ctx.state.WeatherUpdateFailed = true;
    f.ctx.state.DialogCancelled = true;
    f.messages.expect("Weather data required from 03-11-05 to 03-14-05", "Weather Info");
    // The range is copied while the chooser is up, which proves that it was set before the showing
    // and not merely by the time the check returns.
    DayNumber seenStart = 0, seenEnd = 0;
    f.screens.onModal("frmQELMO", [&] {
        seenStart = f.ctx.state.FillStartDay;
        seenEnd = f.ctx.state.FillEndDay;
        EXPECT_FALSE(f.ctx.state.DialogCancelled);  // cleared before the range test
        f.ctx.state.WeatherUpdateFailed = false;
    });
    CheckWeatherCurrent(f.ctx, 2004);

    EXPECT_EQ(f.ctx.state.LastWeatherDay, MakeDayNumber(3, 10, 2005));
    EXPECT_EQ(seenStart, MakeDayNumber(3, 11, 2005));
    EXPECT_EQ(seenEnd, MakeDayNumber(3, 14, 2005));
    EXPECT_FALSE(f.ctx.state.WeatherUpdateFailed);
    // The order counts here too: frmWeather goes first, and the chooser is unloaded only after its
    // handler has returned.
    EXPECT_EQ(f.screens.calls,
              (std::vector<std::string>{"unload frmWeather", "showModal frmQELMO", "unload frmQELMO"}));
    // The station's block is in the table: DESNARO is the second block, base 200.
    ASSERT_EQ(f.ctx.state.DefaultWeatherCoefficients.size(), 9u);
    EXPECT_EQ(f.ctx.state.DefaultWeatherCoefficients[1][0], 22);
    EXPECT_EQ(f.ctx.state.DefaultWeatherCoefficients[8][0], 208);
}

TEST(CheckWeatherCurrent, FlagsOfAnEarlierFailureAreCleared) {
    // Weather current: the check ends early and says so.
    CheckFixture current;
    current.folder.write("weather06.05", weatherYearBytes(73));  // to 14 March 2005
    current.ctx.state.WeatherUpdateFailed = true;
    current.ctx.state.DialogCancelled = true;
    CheckWeatherCurrent(current.ctx, 2005);
    EXPECT_FALSE(current.ctx.state.WeatherUpdateFailed);
    EXPECT_FALSE(current.ctx.state.DialogCancelled);

    // Weather missing: the chooser's first showing does not see the old failure (it would preselect
    // the default data).
    CheckFixture missing;
    missing.ctx.state.WeatherUpdateFailed = true;
    missing.messages.expect("Weather data required from 01-01-05 to 03-14-05", "Weather Info");
    // Starts as true so that the test also fails if the chooser is never shown.
    bool failedAtShowing = true;
    missing.screens.onModal("frmQELMO", [&] {
        failedAtShowing = missing.ctx.state.WeatherUpdateFailed;
        missing.ctx.state.WeatherUpdateFailed = false;
    });
    CheckWeatherCurrent(missing.ctx, 2005);
    EXPECT_FALSE(failedAtShowing);
}

TEST(WriteDefaultWeather, NothingIsMadeFromATableNeverLoaded) {
    CheckFixture f;
    // The range is set by hand because no check has run, which is also why the table is still
    // empty. The refusal must leave no file behind, not even an empty one.
    f.ctx.state.FillStartDay = MakeDayNumber(1, 1, 2005);
    f.ctx.state.FillEndDay = MakeDayNumber(3, 14, 2005);
    ASSERT_TRUE(f.ctx.state.DefaultWeatherCoefficients.empty());
    f.messages.expect(kNoCoefficientsMessage, "Weather Error");
    EXPECT_FALSE(WriteDefaultWeather(f.ctx));
    EXPECT_FALSE(f.folder.has("weather06.05"));
}

// The file holds days 1 to 3 and the range is 2 to 6. Days 2 and 3 are measured, so the fill
// writes only 4, 5 and 6, and the file grows to six records.
TEST(WriteDefaultWeather, DaysWithoutWeatherOnlyKeepsEveryWrittenDay) {
    CheckFixture f;
    auto& st = f.ctx.state;
    ASSERT_TRUE(LoadStationDefaultWeather(f.ctx, "06", "DESNARO"));
    EXPECT_EQ(st.CoefficientsStation, "06");
    auto year = weatherYearBytes(3);  // 1 to 3 January
    f.folder.write("weather06.05", year);
    st.FillStartDay = MakeDayNumber(1, 2, 2005);
    st.FillEndDay = MakeDayNumber(1, 6, 2005);
    auto measured = CountMeasuredWeatherDays(f.ctx);
    ASSERT_TRUE(measured);
    EXPECT_EQ(*measured, 2);
    int written = 0;
    ASSERT_TRUE(WriteDefaultWeather(f.ctx, DefaultFill::DaysWithoutWeather, &written));
    EXPECT_EQ(written, 3);
    auto bytes = f.folder.read("weather06.05");
    ASSERT_EQ(bytes.size(), 6u * WeatherRecord::kSize);
    EXPECT_TRUE(std::equal(year.begin(), year.end(), bytes.begin())) << "the three days on file are kept";
    // The fill leaves the last day it wrote in CurrentWeather, tag included.
    EXPECT_EQ(st.CurrentWeather.DayOfYear, 6);
    EXPECT_EQ(st.CurrentWeather.Source.trimmed(), "default");
    // Counted again, the range holds the two measured days still and three default days.
    measured = CountMeasuredWeatherDays(f.ctx);
    ASSERT_TRUE(measured);
    EXPECT_EQ(*measured, 2);
}

// With no record in the first year, the last weather day is the day before that year begins, 31
// December 2004. The last day plus one then still gives the right start of the fill, 1 January
// 2005.
TEST(CheckWeatherCurrent, MissingYearIsCreatedEmpty) {
    CheckFixture f;
    f.messages.expect("Weather data required from 01-01-05 to 03-14-05", "Weather Info");
    f.screens.onModal("frmQELMO", [&] { f.ctx.state.WeatherUpdateFailed = false; });
    CheckWeatherCurrent(f.ctx, 2005);
    ASSERT_TRUE(f.folder.has("weather06.05"));
    EXPECT_TRUE(f.folder.read("weather06.05").empty());
    EXPECT_EQ(f.ctx.state.LastWeatherDay, MakeDayNumber(12, 31, 2004));
    EXPECT_EQ(f.ctx.state.FillStartDay, MakeDayNumber(1, 1, 2005));
}

TEST(CheckWeatherCurrent, WeatherUpToYesterdayNeedsNothing) {
    CheckFixture f;
    f.folder.write("weather06.05", weatherYearBytes(73));  // to 14 March 2005
    f.ctx.state.DialogCancelled = true;
    // 11 is a marker: with nothing to fill, the old range must stay as it was.
    f.ctx.state.FillStartDay = 11;
    CheckWeatherCurrent(f.ctx, 2005);
    EXPECT_EQ(f.ctx.state.LastWeatherDay, MakeDayNumber(3, 14, 2005));
    EXPECT_FALSE(f.ctx.state.DialogCancelled);
    EXPECT_EQ(f.ctx.state.FillStartDay, 11);
    EXPECT_TRUE(f.chooserCalls().empty());
}

// The first year, 2006, lies past today's year, so no file is opened or created. LastWeatherDay
// comes out as the day before the first year, 31 December 2005, which is later than yesterday, so
// no chooser appears.
TEST(CheckWeatherCurrent, FirstYearAfterThisYearExaminesNoFile) {
    CheckFixture f;
    CheckWeatherCurrent(f.ctx, 2006);
    EXPECT_EQ(f.ctx.state.LastWeatherDay, MakeDayNumber(12, 31, 2005));
    EXPECT_FALSE(f.folder.has("weather06.06"));
    EXPECT_FALSE(f.folder.has("weather06.05"));
    EXPECT_TRUE(f.chooserCalls().empty());
}

// 2003 stops at record 152, which is 1 June: 151 days to the end of May, plus one. The full year
// 2004 after it must not move the last day forward, or the gap from 2 June 2003 would never be
// offered for filling.
TEST(CheckWeatherCurrent, FirstIncompleteYearFixesTheLastDay) {
    CheckFixture f;
    f.folder.write("weather06.03", weatherYearBytes(152));  // to 1 June 2003
    f.folder.write("weather06.04", weatherYearBytes(366));
    f.messages.expect("Weather data required from 06-02-03 to 03-14-05", "Weather Info");
    f.screens.onModal("frmQELMO", [&] { f.ctx.state.WeatherUpdateFailed = false; });
    CheckWeatherCurrent(f.ctx, 2003);
    EXPECT_EQ(f.ctx.state.LastWeatherDay, MakeDayNumber(6, 1, 2003));
    EXPECT_TRUE(f.folder.has("weather06.05"));  // later years are still examined
}

// The chooser comes up again when it returns with WeatherUpdateFailed set and DialogCancelled
// clear. The second showing succeeds, which ends the loop.
TEST(CheckWeatherCurrent, FailedChooserThenDefaultFill) {
    CheckFixture f;
    f.folder.write("weather06.05", weatherYearBytes(59));  // to 28 February 2005
    f.messages.expect("Weather data required from 03-01-05 to 03-14-05", "Weather Info");
    int shown = 0;
    f.screens.onModal("frmQELMO", [&] {
        auto& st = f.ctx.state;
        if (++shown == 1) {  // the download failed
            st.WeatherUpdateFailed = true;
            return;
        }
        // This works because the check loaded the station's coefficients before it showed the
        // chooser; with an empty table the fill would return false.
        ASSERT_TRUE(WriteDefaultWeather(f.ctx));  // the default fill, as the chooser runs it
        // The last day only moves forward, here from 28 February to 14 March, so a fill that ended
        // earlier could not hide later weather on file.
        if (st.LastWeatherDay < st.FillEndDay) st.LastWeatherDay = st.FillEndDay;
        st.WeatherUpdateFailed = false;
    });
    CheckWeatherCurrent(f.ctx, 2005);

    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(f.ctx.state.WeatherUpdateFailed);
    EXPECT_EQ(f.chooserCalls(), (std::vector<std::string>{"showModal frmQELMO", "unload frmQELMO",
                                                          "showModal frmQELMO", "unload frmQELMO"}));
    EXPECT_EQ(f.ctx.state.LastWeatherDay, MakeDayNumber(3, 14, 2005));
    // The 59 records on file and the 14 filled days of March make 73 records of 42 bytes.
    EXPECT_EQ(f.folder.read("weather06.05").size(), 73u * 42);
}

// WeatherUpdateFailed alone would bring the chooser back. With DialogCancelled beside it the loop
// ends after one showing, and both flags stay set for the caller to see.
TEST(CheckWeatherCurrent, CancelledChooserStops) {
    CheckFixture f;
    f.messages.expect("Weather data required from 01-01-05 to 03-14-05", "Weather Info");
    f.screens.onModal("frmQELMO", [&] {
        f.ctx.state.WeatherUpdateFailed = true;
        f.ctx.state.DialogCancelled = true;
    });
    CheckWeatherCurrent(f.ctx, 2005);
    EXPECT_EQ(f.chooserCalls().size(), 2u);
    EXPECT_TRUE(f.ctx.state.WeatherUpdateFailed);
    EXPECT_TRUE(f.ctx.state.DialogCancelled);
}

// Each of these ways to have no usable coefficients must end alike: both flags set, the last day
// untouched, no screen call and no weather file. The station's block therefore has to be accepted
// before the year files are opened, since opening one would create it.
TEST(CheckWeatherCurrent, MissingBlockGivesTheSelectionUp) {
    struct Case {
        const char* what;
        const char* stationFile;  // nullptr: none
    };
    // Case holds bare pointers into the built texts, so these are named strings that outlive the
    // loop.
    const std::string onlyLorda = test::stationHead() + test::coefficientBlock("LORDA", 600);
    // Desnaro's block with a solar radiation of -2.8e29 langleys: its days are no weather.
    const std::string wild =
        test::stationHead() +
        test::coefficientBlock("DESNARO", {{{28}, {12}, {80}, {35}, {150}, {2}, {-2.77e29f}, {4}}});
    for (const Case& c :
         {Case{"block missing", onlyLorda.c_str()}, Case{"no station file", nullptr},
          Case{"damaged station file", "3, 2\r\nDESNARO\r\n"}, Case{"a block of no weather", wild.c_str()}}) {
        CheckFixture f;
        // The fixture has already written a good station file. It is removed first, so that the
        // nullptr case really runs without one.
        std::filesystem::remove(f.folder.path() / "weathdef.dat");
        if (c.stationFile) f.folder.write("weathdef.dat", std::string(c.stationFile));
        f.ctx.state.LastWeatherDay = 1234;
        f.ctx.state.WeatherUpdateFailed = false;
        f.messages.expect("Your default weather station was not found!", "Weather Error");
        CheckWeatherCurrent(f.ctx, 2005);
        EXPECT_TRUE(f.ctx.state.WeatherUpdateFailed) << c.what;
        EXPECT_TRUE(f.ctx.state.DialogCancelled) << c.what;
        EXPECT_EQ(f.ctx.state.LastWeatherDay, 1234) << c.what;
        EXPECT_TRUE(f.screens.calls.empty()) << c.what;
        EXPECT_FALSE(f.folder.has("weather06.05")) << c.what;
        // An empty table passes as well. What this rules out is a rejected block whose numbers
        // stay in the table, where a later fill could use them.
        for (const auto& row : f.ctx.state.DefaultWeatherCoefficients)
            for (float v : row) EXPECT_EQ(v, 0) << c.what;
    }
}

// A directory under the file's name makes the open fail. The check then gives up with the same two
// flags as for a missing block, and no chooser is shown because the missing range could not be
// worked out.
TEST(CheckWeatherCurrent, UnusableWeatherFileGivesTheSelectionUp) {
    CheckFixture f;
    std::filesystem::create_directory(f.folder.path() / "weather06.05");
    f.messages.expectStartingWith("The file weather06.05", "Weather File Error");
    CheckWeatherCurrent(f.ctx, 2005);
    EXPECT_TRUE(f.ctx.state.WeatherUpdateFailed);
    EXPECT_TRUE(f.ctx.state.DialogCancelled);
    EXPECT_TRUE(f.chooserCalls().empty());
}

// Record n of a weather file's bytes.
WeatherRecord recordOf(const std::vector<std::uint8_t>& bytes, int n) {
    // Records count from 1, so record 354 starts at byte 353 * 42 = 14826. The 42 bytes are a
    // 16-bit day, eight 32-bit values and an 8-character tag, which puts the tag at byte 34. The
    // caller must make sure that record n lies within the bytes.
    return WeatherRecord::decode(codec::ConstBytes(bytes).subspan((n - 1) * 42, 42));
}

// Sets the table directly, so a fill can run without loading a station's block. Row 0 stays zero,
// and rows 1 to 8 match the record's values 1 to 8.
struct FillFixture : CheckFixture {
    FillFixture() {
        // Row k: c0 = k, c1 = 1, so every value follows cos b.
        ctx.state.DefaultWeatherCoefficients.assign(9, {});
        for (int k = 1; k <= 8; ++k)
            ctx.state.DefaultWeatherCoefficients[k] = {static_cast<float>(k), 1, 0, 0, 0, 0, 0};
    }
    // DefaultWeatherDay leaves its result in CurrentWeather, so the record there is saved and put
    // back. Otherwise a test that looks at CurrentWeather after a fill would see the day
    // calculated here and not the one the fill left. The tag is set so that whole records can be
    // compared.
    WeatherRecord expectedDay(std::int16_t doy) {
        WeatherRecord saved = ctx.state.CurrentWeather;
        DefaultWeatherDay(ctx, doy);
        WeatherRecord w = ctx.state.CurrentWeather;
        w.Source.assign(kSourceDefault);
        ctx.state.CurrentWeather = saved;
        return w;
    }
};

// 20 December 2007 is day 365 - 11 = 354 and the range goes on to 10 January 2008, so the fill has
// to change files and start again at record 1.
TEST(WriteDefaultWeather, FillAcrossAYearEnd) {
    FillFixture f;
    f.ctx.state.FillStartDay = MakeDayNumber(12, 20, 2007);
    f.ctx.state.FillEndDay = MakeDayNumber(1, 10, 2008);
    ASSERT_TRUE(WriteDefaultWeather(f.ctx));

    auto y07 = f.folder.read("weather06.07");
    auto y08 = f.folder.read("weather06.08");
    ASSERT_EQ(y07.size(), 365u * 42);  // 12 records, 354..365, the ones below never written
    ASSERT_EQ(y08.size(), 10u * 42);
    EXPECT_EQ(std::vector<std::uint8_t>(y07.begin(), y07.begin() + 353 * 42),
              std::vector<std::uint8_t>(353 * 42, 0));
    for (int n = 354; n <= 365; ++n)
        EXPECT_EQ(recordOf(y07, n), f.expectedDay(static_cast<std::int16_t>(n))) << n;
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(recordOf(y08, n), f.expectedDay(static_cast<std::int16_t>(n))) << n;
    // The tag as stored, by hand: "default" and one blank.
    EXPECT_EQ(std::string(y08.begin() + 9 * 42 + 34, y08.end()), "default ");

    const WeatherRecord& w = f.ctx.state.CurrentWeather;
    EXPECT_EQ(w, f.expectedDay(10));
    EXPECT_EQ(w.Source.text(), "default ");
}

// In 2008, 30 December is record 365 and 31 December is record 366. A fill that took 365 as the
// last record of the year would lose the 31st or put it in the 2009 file.
TEST(WriteDefaultWeather, LeapYearEndsOnRecord366) {
    FillFixture f;
    f.ctx.state.FillStartDay = MakeDayNumber(12, 30, 2008);
    f.ctx.state.FillEndDay = MakeDayNumber(1, 2, 2009);
    ASSERT_TRUE(WriteDefaultWeather(f.ctx));
    auto y08 = f.folder.read("weather06.08");
    ASSERT_EQ(y08.size(), 366u * 42);
    EXPECT_EQ(recordOf(y08, 365).DayOfYear, 365);
    EXPECT_EQ(recordOf(y08, 366).DayOfYear, 366);
    EXPECT_EQ(f.folder.read("weather06.09").size(), 2u * 42);
}

// This fill replaces days 4 to 6 although they already hold weather, unlike the DaysWithoutWeather
// fill. It works in place, so the records on both sides and the file's length stay the same.
TEST(WriteDefaultWeather, OverwritesOnlyTheRange) {
    FillFixture f;
    const auto before = weatherYearBytes(10);
    f.folder.write("weather06.05", before);
    f.ctx.state.FillStartDay = DayOfYearToDay(4, 2005);
    f.ctx.state.FillEndDay = DayOfYearToDay(6, 2005);
    ASSERT_TRUE(WriteDefaultWeather(f.ctx));
    auto after = f.folder.read("weather06.05");
    ASSERT_EQ(after.size(), before.size());
    for (int n = 1; n <= 10; ++n) {
        if (n >= 4 && n <= 6) {
            EXPECT_EQ(recordOf(after, n), f.expectedDay(static_cast<std::int16_t>(n))) << n;
        } else {
            EXPECT_EQ(recordOf(after, n), recordOf(before, n)) << n;
        }
    }
}

// An end before the start is no error: the call returns true after creating the file of the
// start's year. The 55 in MaxTemp would be gone if a day had been calculated.
TEST(WriteDefaultWeather, EmptyRangeOnlyCreatesTheFirstFile) {
    FillFixture f;
    f.ctx.state.CurrentWeather.MaxTemp = 55;
    f.ctx.state.FillStartDay = MakeDayNumber(1, 5, 2006);
    f.ctx.state.FillEndDay = MakeDayNumber(12, 31, 2005);
    ASSERT_TRUE(WriteDefaultWeather(f.ctx));
    ASSERT_TRUE(f.folder.has("weather06.06"));
    EXPECT_TRUE(f.folder.read("weather06.06").empty());
    EXPECT_FALSE(f.folder.has("weather06.05"));
    EXPECT_EQ(f.ctx.state.CurrentWeather.MaxTemp, 55);
}

// A table set past the station file's checks (nothing in the program sets one) still stores no day whose
// value is not a number: finite coefficients of 3e38 sum past the range of a 32-bit real.
TEST(WriteDefaultWeather, ADayThatIsNoNumberIsNotWritten) {
    // Row 7 gives 3e38 + 3e38 * cos b, which passes the largest 32-bit real, about 3.4e38, once
    // cos b is above roughly 0.13. The first day of the range is already past it, so the message
    // names day 4.
    FillFixture f;
    f.ctx.state.DefaultWeatherCoefficients[7] = {3e38f, 3e38f, 0, 0, 0, 0, 0};
    const auto before = weatherYearBytes(10);
    f.folder.write("weather06.05", before);
    f.ctx.state.FillStartDay = DayOfYearToDay(4, 2005);
    f.ctx.state.FillEndDay = DayOfYearToDay(6, 2005);
    f.messages.expect(
        "The weather of day 4 of the year holds a value that is not a number, so nothing was written to "
        "weather06.05.",
        "Weather File Error");
    EXPECT_FALSE(WriteDefaultWeather(f.ctx));
    EXPECT_EQ(f.folder.read("weather06.05"), before);
}

// The 2007 days are written before the fill fails on 2008, and they are not taken back. A caller
// that gets false may therefore still find new days on file.
TEST(WriteDefaultWeather, UnusableFileIsReported) {
    FillFixture f;
    std::filesystem::create_directory(f.folder.path() / "weather06.08");
    f.ctx.state.FillStartDay = MakeDayNumber(12, 30, 2007);
    f.ctx.state.FillEndDay = MakeDayNumber(1, 2, 2008);
    f.messages.expectStartingWith("The file weather06.08", "Weather File Error");
    EXPECT_FALSE(WriteDefaultWeather(f.ctx));
    EXPECT_EQ(f.folder.read("weather06.07").size(), 365u * 42);  // the days before it stay written
}

}  // namespace
}  // namespace pelvane
