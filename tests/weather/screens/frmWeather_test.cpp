// The weather screen through its named controls, offscreen: station pick, value rows, default fill,
// manual entry of a day, and the ways the screen is shown and left.
#include "weather/screens/frmWeather.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/numeric.h"
#include "core/screens/all_forms.h"
#include "core/screens/frmPelvane.h"
#include "core/station_file.h"
#include "engine/penman.h"
#include "support/qt/ui.h"
#include "support/weather_fixtures.h"

namespace pelvane {
namespace {

using test::coefficientBlock;

constexpr int kStations = 26;

// "weathdef.dat" with 26 stations ("Station 1" ..) and a block for each region, block i (from 1)
// with base 100 x i (test::coefficientBlock).
std::string stationFile(bool withLorda = true) {
    std::string s = std::to_string(kStations) + ", 1\r\n";
    for (int n = 1; n <= kStations; ++n)
        s += "\"Station " + std::to_string(n) + "\"" + (n == kStations ? "\r\n" : n % 6 ? ", " : "\r\n");
    s += "1999\r\n";
    const char* regions[] = {"TOLBEC VALLEY", "DESNARO", "KELWIN", "RODELL", "VASKIN", "LORDA"};
    int i = 0;
    for (const char* r : regions) {
        if (!withLorda && std::string(r) == "LORDA") break;
        s += coefficientBlock(std::string(r) + " default weather", 100 * ++i);
    }
    return s + "END\r\n";
}

WeatherRecord recordIn(const test::TempFolder& folder, const std::string& name, int dayOfYear) {
    auto bytes = folder.read(name);
    std::size_t at = static_cast<std::size_t>(dayOfYear - 1) * WeatherRecord::kSize;
    if (bytes.size() < at + WeatherRecord::kSize) return WeatherRecord{};
    return WeatherRecord::decode(codec::ConstBytes(bytes.data() + at, WeatherRecord::kSize));
}

// A year of station weather whose only written day is dayOfYear, a mild day of 20 deg C.
std::vector<std::uint8_t> yearWithDay(int dayOfYear, const char* tag = "qelmo   ") {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(dayOfYear - 1) * WeatherRecord::kSize, 0);
    auto r = test::weatherRecordBytes(static_cast<std::int16_t>(dayOfYear), 20, tag);
    bytes.insert(bytes.end(), r.begin(), r.end());
    return bytes;
}

std::string tagAt(const test::TempFolder& folder, const std::string& name, int dayOfYear) {
    auto bytes = folder.read(name);
    std::size_t at = static_cast<std::size_t>(dayOfYear - 1) * WeatherRecord::kSize + 34;
    if (bytes.size() < at + 8) return "<none>";
    return std::string(bytes.begin() + at, bytes.begin() + at + 8);
}

// A menu entry a person can reach: it and every menu above it enabled.
bool reachable(QAction* a) {
    if (!a->isEnabled()) return false;
    for (QObject* p = a->parent(); p; p = p->parent())
        if (auto* m = qobject_cast<QMenu*>(p); m && !m->menuAction()->isEnabled()) return false;
    return true;
}

class WeatherScreenTest : public ::testing::Test {
protected:
    WeatherScreenTest() {
        registerAllForms(s.screens);
        s.ctx.state.DefaultDataFolder = s.folder.withSeparator();
        s.ctx.state.DataFolder.clear();
        s.folder.write("weathdef.dat", stationFile());
    }

    // Starts the program and opens the weather screen from the main menu's Weather Data button.
    frmWeather& openFromMainMenu() {
        if (!s.screens.isLoaded(frmPelvane::kName)) s.screens.showModeless(frmPelvane::kName);
        auto* main = s.screens.loadedForm(frmPelvane::kName);
        EXPECT_TRUE(main);
        EXPECT_TRUE(main->findChild<QPushButton*>("cmdWeather")->isEnabled());
        test::click(*main, "cmdWeather");
        return weather();
    }
    frmWeather& weather() { return s.screens.get<frmWeather>(); }
    Form* mainWindow() { return s.screens.loadedForm(frmPelvane::kName); }

    // What a person's pick in the open list does.
    static void choose(frmWeather& w, int index) {
        w.ComboQELMO->setCurrentIndex(index);
        emit w.ComboQELMO->activated(index);
    }
    // Opens the screen with station 06 chosen.
    frmWeather& openWithStation6() {
        frmWeather& w = openFromMainMenu();
        choose(w, 5);
        EXPECT_EQ(s.ctx.state.StationNumber, "06");
        return w;
    }
    DayNumber day(int m, int d, int y) { return MakeDayNumber(m, d, y); }

    test::ScreenContext s;  // working date 15 July 2006
};

TEST_F(WeatherScreenTest, LoadWithoutAStationOpensOnTheStationList) {
    frmWeather& w = openFromMainMenu();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(mainWindow()->isVisible());
    EXPECT_EQ(w.windowTitle(), "Weather Data, Pelvane Ver 1.17");
    EXPECT_TRUE(w.lblQELMO->isVisible());
    EXPECT_EQ(test::textOf(w, "lblQELMO"), "Please select an QELMO Weather Station!");
    EXPECT_TRUE(w.ComboQELMO->isVisible());
    EXPECT_EQ(w.ComboQELMO->currentIndex(), -1) << "nothing is chosen for the user";
    EXPECT_EQ(test::textOf(w, "StatusBar1_1"), "Field & ID");
    EXPECT_EQ(test::textOf(w, "StatusBar1_2"), "Planting Date");
    EXPECT_EQ(test::textOf(w, "StatusBar1_3"), " QElmo: UNKNOWN ");
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{w.lbl_qelmo, w.lbl_info[0], w.lbl_info[1], w.lblUpdate, w.txtDate,
                                         w.cmd_OK, w.Cal1, w.lbl_pv[0], w.lbl_d[7], w.txt_w[0], w.cmd_DateOK})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_TRUE(w.Cmd_Exit->isVisible());
    EXPECT_EQ(w.ComboQELMO->accessibleName(), "QELMO Weather Station");
    test::saveScreenshot(w, "frmWeather_stations.png");

    // Opened twice, the list holds every station once, in file order, its data the position.
    test::trigger(w, "mnu_QELMOloc");
    ASSERT_EQ(w.ComboQELMO->count(), kStations);
    for (int i = 0; i < kStations; ++i) {
        EXPECT_EQ(w.ComboQELMO->itemText(i), QString("Station %1").arg(i + 1));
        EXPECT_EQ(w.ComboQELMO->itemData(i).toInt(), i + 1);
    }
}

TEST_F(WeatherScreenTest, StationChoiceSetsNumberNameAndTheScreensOwnBlock) {
    frmWeather& w = openFromMainMenu();
    auto& st = s.ctx.state;
    struct Case {
        int item;  // 0-based
        const char* number;
        int base;  // of the block loaded
    };
    // 01 loads TOLBEC VALLEY here (the currency check's table gives it DESNARO); 33 is not listed and
    // 30 is of no region: the first block.
    const Case cases[] = {{5, "06", 200}, {11, "12", 600}, {0, "01", 100}, {3, "04", 300}, {25, "26", 200}};
    for (const Case& c : cases) {
        test::trigger(w, "mnu_QELMOloc");
        choose(w, c.item);
        EXPECT_EQ(st.StationNumber, c.number);
        EXPECT_EQ(st.StationName, "Station " + std::to_string(c.item + 1));
        ASSERT_EQ(st.DefaultWeatherCoefficients.size(), 9u);
        EXPECT_EQ(st.DefaultWeatherCoefficients[1][0], test::blockRowStart(c.base, 1)) << c.number;
        EXPECT_EQ(st.DefaultWeatherCoefficients[8][0], test::blockRowStart(c.base, 8)) << c.number;
        EXPECT_FALSE(w.ComboQELMO->isVisible()) << "the list goes once a station is chosen";
        EXPECT_EQ(test::textOf(w, "StatusBar1_3"), QString(" QElmo: Station %1 ").arg(c.item + 1));
    }
    EXPECT_EQ(w.windowTitle(), "Weather Data, Pelvane Ver 1.17") << "the caption is set at load only";
}

TEST_F(WeatherScreenTest, OfflineStationsAndAnEmptyPickAreRefused) {
    frmWeather& w = openWithStation6();
    auto coefficients = s.ctx.state.DefaultWeatherCoefficients;
    for (int item : {16, 17, 24}) {
        test::trigger(w, "mnu_QELMOloc");
        s.messages.expect("Please select a site that isn't off-line!", "Bad selection");
        choose(w, item);
        EXPECT_EQ(s.ctx.state.StationNumber, "06") << item;
        EXPECT_EQ(s.ctx.state.StationName, "Station 6");
        EXPECT_EQ(s.ctx.state.DefaultWeatherCoefficients, coefficients);
        EXPECT_TRUE(w.ComboQELMO->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), w.ComboQELMO);
    }
    w.ComboQELMO->setCurrentIndex(-1);
    s.messages.expect("Please select a location from the drop-down list", "Nothing selected");
    w.ComboQELMO_Click();
    EXPECT_EQ(s.ctx.state.StationNumber, "06");
    EXPECT_TRUE(w.ComboQELMO->isVisible());
}

TEST_F(WeatherScreenTest, StationWhoseBlockIsMissingKeepsTheStationBefore) {
    frmWeather& w = openWithStation6();
    auto coefficients = s.ctx.state.DefaultWeatherCoefficients;
    s.folder.write("weathdef.dat", stationFile(false));  // no LORDA block
    test::trigger(w, "mnu_QELMOloc");
    s.messages.expect("Your default weather station was not found!", "Weather Error");
    choose(w, 11);  // station 12, LORDA
    EXPECT_EQ(s.ctx.state.StationNumber, "06");
    EXPECT_EQ(s.ctx.state.StationName, "Station 6");
    EXPECT_EQ(s.ctx.state.DefaultWeatherCoefficients, coefficients);
    EXPECT_TRUE(w.ComboQELMO->isVisible()) << "the list stays for another choice";
    EXPECT_EQ(test::textOf(w, "StatusBar1_3"), " QElmo: Station 6 ");
}

TEST_F(WeatherScreenTest, SelectedFieldNamesTheScreenAndItsStatusBar) {
    for (bool hay : {false, true}) {
        test::ScreenContext run;
        run.screens.registerForm<frmWeather>();  // no main window to go back to
        auto& st = run.ctx.state;
        st.VersionText = "Ver 1.17";
        st.StationNames = {"", "North Bench"};
        st.StationNumber = "01";
        st.StationName = "North Bench";
        st.CurrentField = 3;
        st.FieldCount = 3;
        st.FieldSummaries[3].CropName.assign(hay ? "@ALFALFA" : " POTATOES");
        st.FieldSummaries[3].FieldId.assign("NW 40");
        st.IsHayField = hay;
        st.CurrentFieldHeader.PlantingDay = MakeDayNumber(5, 17, 2006);
        st.CurrentHayHeader.GrowthOnsetDay = MakeDayNumber(4, 2, 2006);
        st.CallerFormMarker = "frmPelvane";
        run.screens.showModeless(frmWeather::kName);
        frmWeather& w = run.screens.get<frmWeather>();
        std::string crop = hay ? "@ALFALFA" : "POTATOES", start = hay ? "04-02-06" : "05-17-06";
        EXPECT_EQ(w.windowTitle().toStdString(), "Field=" + crop + ".   ID=NW 40.   Planted: " + start +
                                                     ".    QElmo Location: North Bench.    Pelvane Ver 1.17");
        EXPECT_EQ(test::textOf(w, "StatusBar1_1").toStdString(), "Field=" + crop + "  ID=NW 40 ");
        EXPECT_EQ(test::textOf(w, "StatusBar1_2").toStdString(), " Planted: " + start);
        EXPECT_EQ(test::textOf(w, "StatusBar1_3"), " QElmo: North Bench ");
        EXPECT_FALSE(w.ComboQELMO->isVisible()) << "a chosen station opens on a cleared screen";
        run.screens.unload(frmWeather::kName);
    }
}

TEST_F(WeatherScreenTest, ValueRowsInBothUnitSystems) {
    frmWeather& w = openWithStation6();
    auto& st = s.ctx.state;
    WeatherRecord& cw = st.CurrentWeather;
    cw.MaxTemp = 35;
    cw.MinTemp = 12.5f;
    cw.MaxHumidity = 91;
    cw.MinHumidity = 28.75f;
    cw.WindRun = 240;
    cw.DayNightWindRatio = 1.8f;
    cw.SolarRadiation = 600;
    cw.ReferenceEt = 6;
    struct Row {
        const char* english;
        const char* englishValue;
        const char* metric;
        const char* metricValue;
    };
    const Row rows[] = {
        {"Daily Max Temp (deg. F). . . . . . . . . . . . . . . ", "95.0",
         "Daily Max Temp (deg. C). . . . . . . . . . . . . . .  ", "35.0"},
        {"Daily Min Temp (deg. F). . . . . . . . . . . . . . . ", "54.5",
         "Daily Min Temp (deg. C). . . . . . . . . . . . . . .  ", "12.5"},
        {"Daily Max Rel. Humidity (%). . . . . . . . . . . . . ", "91.0",
         "Daily Max Rel. Humidity (%). . . . . . . . . . . . . ", "91.0"},
        {"Daily Min Rel. Humidity (%). . . . . . . . . . . . . ", "28.8",
         "Daily Min Rel. Humidity (%). . . . . . . . . . . . . ", "28.8"},
        {"Daily Avg Wind Velocity (mph). . . . . . . . . . . . ", "6.2",
         "Daily Avg Wind Velocity (km/hr). . . . . . . . . . .  ", "10.0"},
        {"Day/Night Wind Velocity Ratio. . . . . . . . . . . . ", "1.8",
         "Day/Night Wind Velocity Ratio. . . . . . . . . . . . ", "1.8"},
        {"Solar Radiation (Langleys/day) . . . . . . . . . . . ", "600.0",
         "Solar Radiation (MJ/sq. meter/day) . . . . . . . . .  ", "25.1"},
        {"Reference Evavoptranspiration (in) . . . . . . . . . . . ", "0.2",
         "Reference Evavoptranspiration (mm) . . . . . . . . . . . ", "6.0"},
    };
    for (bool english : {true, false}) {
        st.EnglishUnits = english;
        w.ShowWeatherValues();
        w.frm_enable();
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(w.lbl_pv[i]->text(), english ? rows[i].english : rows[i].metric) << i;
            EXPECT_EQ(w.lbl_d[i]->text(), english ? rows[i].englishValue : rows[i].metricValue) << i;
            EXPECT_TRUE(w.lbl_d[i]->isVisible());
        }
        test::saveScreenshot(w, english ? "frmWeather_values_english.png" : "frmWeather_values_metric.png");
    }
}

TEST_F(WeatherScreenTest, DefaultFillFromTheMenuWritesJanuaryFirstToYesterday) {
    frmWeather& w = openWithStation6();
    auto& st = s.ctx.state;
    st.LastWeatherDay = day(3, 1, 2006);
    test::trigger(w, "mnu_default");

    EXPECT_EQ(st.FillStartDay, day(1, 1, 2006));
    EXPECT_EQ(st.FillEndDay, day(7, 14, 2006));
    EXPECT_EQ(st.LastWeatherDay, day(7, 14, 2006));
    EXPECT_EQ(s.folder.read("weather06.06").size(), 195u * 42);
    for (int doy : {1, 100, 195}) {
        EXPECT_EQ(tagAt(s.folder, "weather06.06", doy), "default ") << doy;
        WeatherRecord r = recordIn(s.folder, "weather06.06", doy);
        EXPECT_EQ(r.DayOfYear, doy);
        EXPECT_EQ(r.MaxTemp, 22);  // DESNARO, row 1 constant
        EXPECT_EQ(r.ReferenceEt, 208);
    }
    EXPECT_EQ(test::textOf(w, "lbl_info_0"), "Weather data for Station #6 on 07-14-06");
    EXPECT_EQ(test::textOf(w, "lbl_info_1"),
              "Weather files updated with DEFAULT Data between 01-01-06 and 07-14-06");
    EXPECT_TRUE(w.lbl_qelmo->isVisible());
    EXPECT_TRUE(w.lbl_info[0]->isVisible() && w.lbl_info[1]->isVisible());
    EXPECT_EQ(w.lbl_d[0]->text(), "71.6");  // 22 deg C of the last day written
    EXPECT_EQ(w.lbl_d[2]->text(), "82.0");
    EXPECT_EQ(test::textOf(w, "Cmd_Exit"), "<-GO BACK");
    EXPECT_EQ(st.CurrentWeather.DayOfYear, 195);

    // A last weather day past the range stays.
    st.LastWeatherDay = day(7, 20, 2006);
    test::trigger(w, "mnu_default");
    EXPECT_EQ(st.LastWeatherDay, day(7, 20, 2006));
}

TEST_F(WeatherScreenTest, DefaultFillAsksBeforeReplacingMeasuredDays) {
    // Downloaded days on 2 January and 10 March, a typed day (no tag) on 1 July, a default day on 2 July.
    auto year = yearWithDay(183, "        ");
    auto put = [&](int doy, const char* tag) {
        auto r = test::weatherRecordBytes(static_cast<std::int16_t>(doy), 20, tag);
        std::copy(r.begin(), r.end(), year.begin() + (doy - 1) * WeatherRecord::kSize);
    };
    put(2, "qelmo   ");
    put(69, "qelmo   ");
    year.resize(184 * WeatherRecord::kSize, 0);
    put(184, "default ");
    const auto before = year;
    for (Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        s.folder.write("weather06.06", before);
        // Station 06 stays chosen when the screen is opened again.
        frmWeather& w = answer == Answer::No ? openWithStation6() : openFromMainMenu();
        s.messages.expect("Replace 3 days of measured weather with default weather?", "Weather Info", answer);
        test::trigger(w, "mnu_default");
        ASSERT_TRUE(s.messages.allShown());
        EXPECT_EQ(s.messages.shown().back().buttons, Buttons::YesNoDefaultNo);
        EXPECT_EQ(s.folder.read("weather06.06").size(), 195u * 42);
        for (int doy : {2, 69, 183}) {
            WeatherRecord r = recordIn(s.folder, "weather06.06", doy);
            if (answer == Answer::No) {
                EXPECT_EQ(r.MaxTemp, 20) << doy << ": the measured day is kept";
                EXPECT_NE(tagAt(s.folder, "weather06.06", doy), "default ") << doy;
            } else {
                EXPECT_EQ(r.MaxTemp, 22) << doy;
                EXPECT_EQ(tagAt(s.folder, "weather06.06", doy), "default ") << doy;
            }
        }
        for (int doy : {1, 3, 68, 100, 195}) {  // days without weather are filled either way
            EXPECT_EQ(recordIn(s.folder, "weather06.06", doy).MaxTemp, 22) << doy;
            EXPECT_EQ(tagAt(s.folder, "weather06.06", doy), "default ") << doy;
        }
        // 195 days less the three measured days and the default day already there.
        EXPECT_EQ(test::textOf(w, "lbl_info_1"),
                  answer == Answer::No
                      ? "191 empty days filled with DEFAULT Data between 01-01-06 and "
                        "07-14-06; measured days kept"
                      : "Weather files updated with DEFAULT Data between 01-01-06 and 07-14-06");
        test::trigger(w, "mnu_return");
    }

    // Only default days and days without weather in the range: no question.
    frmWeather& w = openFromMainMenu();
    test::trigger(w, "mnu_default");
    EXPECT_EQ(test::textOf(w, "lbl_info_1"),
              "Weather files updated with DEFAULT Data between 01-01-06 and 07-14-06");
}

TEST_F(WeatherScreenTest, DefaultWeatherComesFromTheChosenStationsOwnBlock) {
    // Station 2 (Tolbec Valley, block 1) is chosen, then the station number changes without its block,
    // as a station set elsewhere would leave it: the commands load station 6's block (Desnaro) first.
    frmWeather& w = openFromMainMenu();
    choose(w, 1);
    ASSERT_EQ(s.ctx.state.DefaultWeatherCoefficients[1][0], 21);
    s.ctx.state.StationNumber = "06";
    test::trigger(w, "mnu_default");
    EXPECT_EQ(recordIn(s.folder, "weather06.06", 1).MaxTemp, 22);
    EXPECT_EQ(s.ctx.state.CoefficientsStation, "06");

    // A block that cannot be found: its message, and nothing is written.
    s.ctx.state.StationNumber = "12";  // Lorda, missing from this station file
    s.folder.write("weathdef.dat", stationFile(false));
    s.messages.expect("Your default weather station was not found!", "Weather Error");
    test::trigger(w, "mnu_default");
    EXPECT_FALSE(s.folder.has("weather12.06"));
    s.messages.expect("Your default weather station was not found!", "Weather Error");
    test::trigger(w, "mnu_enter");
    EXPECT_FALSE(w.txtDate->isVisible());
    EXPECT_FALSE(s.folder.has("weather12.06"));
}

TEST_F(WeatherScreenTest, DefaultFillOnJanuaryFirstHasNothingToFill) {
    s.clock.date = {2007, 1, 1};
    frmWeather& w = openWithStation6();
    auto& st = s.ctx.state;
    st.LastWeatherDay = day(11, 30, 2006);
    WeatherRecord before = st.CurrentWeather;
    test::trigger(w, "mnu_default");
    EXPECT_EQ(st.LastWeatherDay, day(11, 30, 2006));
    EXPECT_FALSE(s.folder.has("weather06.07"));
    EXPECT_FALSE(s.folder.has("weather06.06"));
    EXPECT_EQ(st.CurrentWeather, before);
    EXPECT_EQ(test::textOf(w, "lbl_info_0"), "Weather data for Station #6");
    EXPECT_EQ(test::textOf(w, "lbl_info_1"),
              "No days to fill with DEFAULT Data: the weather files were not changed");
    EXPECT_TRUE(w.lbl_info[1]->isVisible());
    EXPECT_FALSE(w.lbl_d[0]->isVisible()) << "no day to show";
}

TEST_F(WeatherScreenTest, CommandsWithoutAStationAskForOneFirst) {
    frmWeather& w = openFromMainMenu();
    // An empty number (a given-up field selection) counts as no station, like "00".
    for (const char* number : {"00", ""}) {
        s.ctx.state.StationNumber = number;
        for (const char* entry : {"mnu_default", "mnu_enter"}) {
            w.ComboQELMO->hide();
            s.messages.expect("Please select your QELMO weather location first.");
            test::trigger(w, entry);
            EXPECT_TRUE(w.ComboQELMO->isVisible()) << entry;
            EXPECT_FALSE(w.txtDate->isVisible()) << entry;
            EXPECT_TRUE(reachable(w.mnu_enter)) << entry;
        }
    }
    EXPECT_TRUE(s.ctx.folder().list("weather*").empty());
}

TEST_F(WeatherScreenTest, EnterEditFillsFromTheLastWeatherDayAndOpensYesterday) {
    frmWeather& w = openWithStation6();
    auto& st = s.ctx.state;
    s.folder.write("weather06.06", test::weatherYearBytes(192));  // to 11 July
    st.LastWeatherDay = day(7, 11, 2006);                         // three days before yesterday
    test::trigger(w, "mnu_enter");

    EXPECT_EQ(st.LastWeatherDay, day(7, 11, 2006)) << "the fill does not move the last weather day";
    EXPECT_EQ(s.folder.read("weather06.06").size(), 195u * 42);
    EXPECT_EQ(tagAt(s.folder, "weather06.06", 192), "qelmo   ");
    for (int doy : {193, 194, 195}) EXPECT_EQ(tagAt(s.folder, "weather06.06", doy), "default ") << doy;

    EXPECT_EQ(test::textOf(w, "txtDate"), "07-14-2006");
    EXPECT_EQ(w.EditDay, day(7, 14, 2006));
    EXPECT_EQ(w.EditDayOfYear, 195);
    EXPECT_TRUE(w.lbl_EditWeather->isVisible());
    EXPECT_TRUE(w.lbl_SelectDate->isVisible() && w.txtDate->isVisible() && w.cmd_Calendar->isVisible());
    EXPECT_FALSE(w.cmd_DateOK->isVisible());
    EXPECT_FALSE(w.Cmd_Exit->isVisible()) << "hidden until the next day is picked";
    EXPECT_TRUE(w.cmd_OK->isVisible());
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(w.txt_w[i]->isVisible()) << i;
        EXPECT_FALSE(w.lbl_d[i]->isVisible()) << i;
    }
    EXPECT_TRUE(w.lbl_d[7]->isVisible());
    EXPECT_EQ(test::textOf(w, "txt_w_0"), "71.6");  // the default day just written: 22 deg C
    EXPECT_EQ(test::textOf(w, "lbl_d_7"), "8.2");   // 208 mm
    EXPECT_EQ(w.txt_w[0]->accessibleName(), "Daily Max Temp (deg. F)");
    EXPECT_EQ(QApplication::focusWidget(), w.txt_w[0]);
    for (QAction* a : {w.mnu_enter, w.mnu_default, w.mnu_QELMOloc, w.mnu_view, w.mnu_AppendWeather})
        EXPECT_FALSE(reachable(a)) << a->objectName().toStdString();
    EXPECT_TRUE(reachable(w.mnu_return));
    test::saveScreenshot(w, "frmWeather_entry.png");
}

TEST_F(WeatherScreenTest, EnterEditFillsNothingWhenTheWeatherReachesYesterday) {
    frmWeather& w = openWithStation6();
    auto& st = s.ctx.state;
    st.LastWeatherDay = day(7, 14, 2006);
    test::trigger(w, "mnu_enter");
    EXPECT_EQ(s.folder.read("weather06.06").size(), 0u) << "only created to read the day";
    EXPECT_EQ(test::textOf(w, "txt_w_0"), "32.0") << "a day never written reads as zeros";
}

TEST_F(WeatherScreenTest, EnterEditTakesTheLastWeatherDayFromTheFileWhenNoneIsKnown) {
    frmWeather& w = openWithStation6();
    auto& st = s.ctx.state;
    st.LastWeatherDay = 0;
    s.folder.write("weather06.06", test::weatherYearBytes(150));
    test::trigger(w, "mnu_enter");
    EXPECT_EQ(st.LastWeatherDay, day(5, 30, 2006));
    EXPECT_EQ(s.folder.read("weather06.06").size(), 150u * 42) << "nothing is filled";

    // A missing file of the year is created empty, and the last weather day stays unknown.
    test::trigger(w, "mnu_return");
    frmWeather& again = openFromMainMenu();
    test::trigger(again, "mnu_QELMOloc");
    choose(again, 6);  // station 07
    st.LastWeatherDay = 0;
    test::trigger(again, "mnu_enter");
    EXPECT_TRUE(s.folder.has("weather07.06"));
    EXPECT_EQ(st.LastWeatherDay, 0);
}

TEST_F(WeatherScreenTest, EnterEditNeverOverwritesTheChosenStationsWeather) {
    frmWeather& w = openWithStation6();
    auto& st = s.ctx.state;
    // The last weather day of a station chosen before; station 06 holds more.
    st.LastWeatherDay = day(7, 1, 2006);
    s.folder.write("weather06.06", test::weatherYearBytes(190));  // to 9 July
    test::trigger(w, "mnu_enter");
    EXPECT_EQ(st.FillStartDay, day(7, 10, 2006));
    for (int doy : {182, 190}) EXPECT_EQ(tagAt(s.folder, "weather06.06", doy), "qelmo   ") << doy;
    for (int doy : {191, 195}) EXPECT_EQ(tagAt(s.folder, "weather06.06", doy), "default ") << doy;
}

TEST_F(WeatherScreenTest, DateCheckAcceptsJanuaryFirstOfLastYearToYesterday) {
    frmWeather& w = openWithStation6();
    s.ctx.state.LastWeatherDay = day(7, 14, 2006);
    s.folder.write("weather06.05", yearWithDay(66));
    test::trigger(w, "mnu_enter");
    const std::string range = "Select a date BETWEEN 01-01-05 and 07-15-06";

    struct Case {
        const char* typed;
        bool accepted;
        const char* parseMessage;  // ParseDateEntry's own, before the range message
    };
    const Case cases[] = {
        {"01-01-2005", true, nullptr},
        {"07-14-2006", true, nullptr},
        {"12-31-2004", false, nullptr},
        {"07-15-2006", false, nullptr},
        {"02-30-2006", false, "February only has 28 days."},
        {"13-01-2006", false, "Enter a month between 1 and 12."},
        {"3/7/2005", true, nullptr},
    };
    for (const Case& c : cases) {
        DayNumber before = w.EditDay;
        if (c.parseMessage) s.messages.expect(c.parseMessage, "Date input error");
        if (!c.accepted) s.messages.expect(range, "Date Input Error");
        test::typeInto(w, "txtDate", c.typed);
        EXPECT_TRUE(s.messages.allShown()) << c.typed;
        if (c.accepted) {
            EXPECT_NE(w.EditDay, before) << c.typed;
            EXPECT_TRUE(w.Cmd_Exit->isVisible()) << c.typed;
            EXPECT_EQ(QApplication::focusWidget(), w.txt_w[0]) << c.typed;
        } else {
            EXPECT_EQ(w.EditDay, before) << c.typed << ": a refused day changes nothing";
            EXPECT_EQ(QApplication::focusWidget(), w.txtDate) << c.typed;
        }
    }
    // 7 March 2005: record 66 of the year before's file.
    EXPECT_EQ(w.EditDay, day(3, 7, 2005));
    EXPECT_EQ(w.EditDayOfYear, 66);
    EXPECT_EQ(test::textOf(w, "txt_w_0"), "68.0");  // 20 deg C
}

TEST_F(WeatherScreenTest, CalendarOpensOnYesterdayAndItsPickLoadsTheDay) {
    struct Case {
        CalendarDate today;
        QDate shown;
    };
    const Case cases[] = {{{2006, 7, 15}, QDate(2006, 7, 14)},
                          {{2007, 1, 1}, QDate(2006, 12, 31)},
                          {{2008, 3, 1}, QDate(2008, 2, 29)}};
    for (const Case& c : cases) {
        test::ScreenContext run;
        registerAllForms(run.screens);
        run.clock.date = c.today;
        run.folder.write("weathdef.dat", stationFile());
        run.ctx.state.DefaultDataFolder = run.folder.withSeparator();
        run.screens.showModeless(frmPelvane::kName);
        test::click(*run.screens.loadedForm(frmPelvane::kName), "cmdWeather");
        frmWeather& w = run.screens.get<frmWeather>();
        choose(w, 5);
        run.ctx.state.LastWeatherDay = run.ctx.state.Today - 1;
        test::trigger(w, "mnu_enter");
        test::click(w, "cmd_Calendar");
        EXPECT_TRUE(w.Cal1->isVisible());
        EXPECT_EQ(w.Cal1->selectedDate(), c.shown);
        EXPECT_EQ(w.Cal1->maximumDate(), c.shown);
        EXPECT_EQ(w.Cal1->minimumDate(), QDate(c.today.year - 1, 1, 1));
        if (c.today.month == 7) test::saveScreenshot(w, "frmWeather_calendar.png");

        // Picking a day: the box gets it as MM-DD-YYYY, the day is loaded, the calendar goes.
        QDate pick = c.shown.addDays(-9);
        w.Cal1->setSelectedDate(pick);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(test::textOf(w, "txtDate"), pick.toString("MM-dd-yyyy"));
        EXPECT_EQ(w.EditDay, MakeDayNumber(pick.month(), pick.day(), pick.year()));
        EXPECT_FALSE(w.Cal1->isVisible());
        run.screens.unload(frmWeather::kName);
    }
}

// The screen in manual entry on 14 July 2006 of station 06, whose file holds no record of that day.
class WeatherEntryTest : public WeatherScreenTest {
protected:
    frmWeather& startEntry(bool english) {
        frmWeather& w = openWithStation6();
        s.ctx.state.EnglishUnits = english;
        s.ctx.state.LastWeatherDay = day(7, 14, 2006);
        test::trigger(w, "mnu_enter");
        return w;
    }
    void typeAll(frmWeather& w, const std::array<const char*, 7>& values) {
        for (int i = 0; i < 7; ++i) test::typeInto(w, ("txt_w_" + std::to_string(i)).c_str(), values[i]);
    }
};

TEST_F(WeatherEntryTest, EachBoxIsCheckedWhenTheFocusLeavesIt) {
    frmWeather& w = startEntry(true);
    typeAll(w, {"90", "60", "80", "30", "5", "2", "500"});
    struct Case {
        int box;
        const char* typed;
        const char* message;
        const char* title;
    };
    const Case cases[] = {
        {0, "131", "Please input a value between 32 and 130", "Max Temp Error"},
        {1, "91", "Please input a value between 0 and 90", "Min Temp Error"},
        {2, "100.5", "Please input a value between 0 and 100", "Max Humidity Error"},
        {3, "81", "Please input a value between 0 and 80", "Min Humidity Error"},
        {4, "20", "Please input a value between 0 and 19", "Wind Velocity Error"},
        {5, "x", "Please input a value between 0 and 5", "Day/Night Wind Error"},
        {6, "900.1", "Please input a value between 0 and 900", "Solar Radiation Error"},
    };
    const char* good[] = {"90", "60", "80", "30", "5", "2", "500"};
    for (const Case& c : cases) {
        std::string box = "txt_w_" + std::to_string(c.box);
        test::typeInto(w, box.c_str(), c.typed);
        s.messages.expect(c.message, c.title);
        test::click(w, "cmd_OK");
        EXPECT_TRUE(s.messages.allShown()) << box;
        EXPECT_EQ(QApplication::focusWidget(), w.txt_w[c.box]) << box;
        EXPECT_EQ(w.txt_w[c.box]->selectedText(), c.typed) << box;
        // Tab does not leave the box either.
        s.messages.expect(c.message, c.title);
        test::pressTab();
        EXPECT_EQ(QApplication::focusWidget(), w.txt_w[c.box]) << box;
        test::typeInto(w, box.c_str(), good[c.box]);
    }
    EXPECT_EQ(s.folder.read("weather06.06").size(), 0u) << "nothing was stored";
    // 100 in the maximum humidity passes.
    test::typeInto(w, "txt_w_2", "100");
    test::pressTab();
    EXPECT_EQ(QApplication::focusWidget(), w.txt_w[3]);
}

TEST_F(WeatherEntryTest, OkUpdateChecksEveryBoxAgainSoNoMinimumExceedsItsMaximum) {
    frmWeather& w = startEntry(true);
    typeAll(w, {"90", "60", "80", "30", "5", "2", "500"});
    test::typeInto(w, "txt_w_1", "70");  // below the maximum: passes
    test::typeInto(w, "txt_w_0", "65");  // a lower maximum passes its own check
    s.messages.expect("Please input a value between 0 and 65", "Min Temp Error");
    test::click(w, "cmd_OK");
    EXPECT_EQ(QApplication::focusWidget(), w.txt_w[1]);
    EXPECT_EQ(s.folder.read("weather06.06").size(), 0u);

    test::typeInto(w, "txt_w_1", "50");
    test::typeInto(w, "txt_w_2", "25");  // below the minimum humidity of 30
    s.messages.expect("Please input a value between 0 and 25", "Min Humidity Error");
    test::click(w, "cmd_OK");
    EXPECT_EQ(QApplication::focusWidget(), w.txt_w[3]);
    EXPECT_EQ(s.folder.read("weather06.06").size(), 0u);
}

TEST_F(WeatherEntryTest, TypedEnglishDayIsStoredInStoredUnitsWithItsEt) {
    frmWeather& w = startEntry(true);
    typeAll(w, {"95", "59", "90", "30", "19", "2", "600"});
    s.messages.expect("Weather data for 07-14-06 has been updated!", "Weather Updated");
    test::click(w, "cmd_OK");
    ASSERT_TRUE(s.messages.allShown());

    auto bytes = s.folder.read("weather06.06");
    ASSERT_EQ(bytes.size(), 195u * 42);
    const std::size_t at = 194 * 42;
    EXPECT_EQ(bytes[at], 195);  // day of year, little-endian
    EXPECT_EQ(bytes[at + 1], 0);
    // Never written before: stored as weather on file, so the season run does not ask for defaults.
    EXPECT_EQ(std::string(bytes.begin() + at + 34, bytes.begin() + at + 42), "qelmo   ");
    WeatherRecord r = recordIn(s.folder, "weather06.06", 195);
    EXPECT_EQ(r.MaxTemp, static_cast<float>((95.0 - 32) / 1.8));
    EXPECT_EQ(r.MinTemp, static_cast<float>((59.0 - 32) / 1.8));
    EXPECT_EQ(r.MaxHumidity, 90);
    EXPECT_EQ(r.MinHumidity, 30);
    EXPECT_EQ(r.WindRun, static_cast<float>(19.0 * 24 / 0.6214));
    EXPECT_NEAR(r.WindRun, 733.83, 0.01);
    EXPECT_EQ(r.DayNightWindRatio, 2);
    EXPECT_EQ(r.SolarRadiation, 600);
    EXPECT_EQ(r.ReferenceEt, PenmanReferenceET(r));
    EXPECT_GT(r.ReferenceEt, 1);
    EXPECT_EQ(s.ctx.state.CurrentWeather, r);
    EXPECT_EQ(test::textOf(w, "lbl_d_7").toStdString(), formatMask(r.ReferenceEt / 25.4, "0.0"));

    // Afterwards: cleared, the exit button back, the menu enabled.
    EXPECT_FALSE(w.txt_w[0]->isVisible());
    EXPECT_FALSE(w.txtDate->isVisible());
    EXPECT_TRUE(w.Cmd_Exit->isVisible());
    for (QAction* a :
         {w.mnu_enter, w.mnu_default, w.mnu_QELMOloc, w.mnu_AppendWeather, w.mnu_OverwriteWeather})
        EXPECT_TRUE(reachable(a)) << a->objectName().toStdString();
}

TEST_F(WeatherEntryTest, TypedMetricDayOverADefaultDayKeepsItsTag) {
    frmWeather& w = openWithStation6();
    s.ctx.state.EnglishUnits = false;
    s.ctx.state.LastWeatherDay = day(7, 13, 2006);
    test::trigger(w, "mnu_enter");  // fills 14 July with default weather, then opens it
    EXPECT_EQ(tagAt(s.folder, "weather06.06", 195), "default ");
    EXPECT_EQ(w.txt_w[0]->accessibleName(), "Daily Max Temp (deg. C)");
    test::saveScreenshot(w, "frmWeather_entry_metric.png");
    typeAll(w, {"30", "-18", "100", "0", "30", "5", "42"});
    s.messages.expect("Weather data for 07-14-06 has been updated!", "Weather Updated");
    test::click(w, "cmd_OK");
    WeatherRecord r = recordIn(s.folder, "weather06.06", 195);
    EXPECT_EQ(tagAt(s.folder, "weather06.06", 195), "default ");
    EXPECT_EQ(r.MaxTemp, 30);
    EXPECT_EQ(r.MinTemp, -18);
    EXPECT_EQ(r.WindRun, 720);
    EXPECT_EQ(r.SolarRadiation, static_cast<float>(42 * 23.89));
    EXPECT_NEAR(r.SolarRadiation, 1003.38, 0.001);
    EXPECT_EQ(r.ReferenceEt, PenmanReferenceET(r));
    EXPECT_EQ(test::textOf(w, "lbl_d_7").toStdString(), formatMask(r.ReferenceEt, "0.0"));
}

TEST_F(WeatherEntryTest, RefusedDateKeepsTheDayBeingEdited) {
    frmWeather& w = startEntry(true);
    s.folder.write("weather06.05", yearWithDay(66));
    test::typeInto(w, "txtDate", "03-07-2005");
    s.messages.expect("Select a date BETWEEN 01-01-05 and 07-15-06", "Date Input Error");
    test::typeInto(w, "txtDate", "07-15-2006");
    EXPECT_EQ(w.EditDay, day(3, 7, 2005));
    typeAll(w, {"90", "60", "80", "30", "5", "2", "500"});
    s.messages.expect("Weather data for 03-07-05 has been updated!", "Weather Updated");
    test::click(w, "cmd_OK");
    EXPECT_FLOAT_EQ(recordIn(s.folder, "weather06.05", 66).MaxTemp, static_cast<float>(58 / 1.8));
    EXPECT_EQ(tagAt(s.folder, "weather06.05", 66), "qelmo   ");
}

TEST_F(WeatherEntryTest, LeavingByTheButtonChecksAndStoresNothing) {
    frmWeather& w = startEntry(true);
    test::typeInto(w, "txtDate", "07-13-2006");  // a new day brings the exit button back
    ASSERT_TRUE(w.Cmd_Exit->isVisible());
    test::typeInto(w, "txt_w_0", "200");
    test::click(w, "Cmd_Exit");
    EXPECT_FALSE(s.screens.isLoaded(frmWeather::kName));
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_EQ(s.folder.read("weather06.06").size(), 0u);
}

// ---- The three ways of being shown and the two ways of being left ----

TEST_F(WeatherScreenTest, FromTheMainMenuBothWaysOfLeavingShowTheMainMenu) {
    for (const char* way : {"Cmd_Exit", "mnu_return", "close box"}) {
        frmWeather& w = openFromMainMenu();
        EXPECT_FALSE(mainWindow()->isVisible()) << way;
        EXPECT_EQ(s.ctx.state.CallerFormMarker, "frmPelvane");
        if (std::string(way) == "Cmd_Exit")
            test::click(w, way);
        else if (std::string(way) == "mnu_return")
            test::trigger(w, way);
        else
            w.close();
        EXPECT_FALSE(s.screens.isLoaded(frmWeather::kName)) << way;
        EXPECT_TRUE(mainWindow()->isVisible()) << way;
    }
}

TEST_F(WeatherScreenTest, ShownModallyByTheChooserAfterItsDefaultFill) {
    // The main menu is hidden behind the Field Options screen while a field is selected.
    s.screens.showModeless(frmPelvane::kName);
    mainWindow()->hide();
    auto& st = s.ctx.state;
    st.StationNumber = "06";
    st.StationName = "Station 6";
    ASSERT_TRUE(LoadDefaultWeatherBlock(s.ctx, "DESNARO"));
    st.CallerFormMarker = "frmQELMO";
    st.FillStartDay = day(11, 1, 2005);
    st.FillEndDay = day(12, 31, 2005);

    // What the chooser does: the default fill on the screen, then the screen modally.
    frmWeather& w = weather();
    EXPECT_FALSE(w.isVisible());
    ASSERT_TRUE(w.mnu_default_Click());
    EXPECT_EQ(s.folder.read("weather06.05").size(), 365u * 42);
    EXPECT_EQ(recordIn(s.folder, "weather06.05", 304).DayOfYear, 0) << "before the chooser's range";
    EXPECT_EQ(recordIn(s.folder, "weather06.05", 305).DayOfYear, 305);
    EXPECT_EQ(st.LastWeatherDay, day(12, 31, 2005));
    EXPECT_EQ(test::textOf(w, "lbl_info_1"),
              "Weather files updated with DEFAULT Data between 11-01-05 and 12-31-05");

    bool shown = false;
    s.screens.onModal(frmWeather::kName, [&](Form& f) {
        shown = true;
        auto& modal = static_cast<frmWeather&>(f);
        EXPECT_EQ(test::textOf(f, "Cmd_Exit"), "OK");
        EXPECT_TRUE(modal.lbl_d[0]->isVisible()) << "the user sees the day just written";
        // The station stays the field's and no download is offered; leaving is by "OK".
        EXPECT_FALSE(reachable(modal.mnu_QELMOloc));
        EXPECT_FALSE(reachable(modal.mnu_AppendWeather));
        EXPECT_FALSE(reachable(modal.mnu_OverwriteWeather));
        EXPECT_FALSE(modal.mnu_qelmo->menuAction()->isEnabled());
        EXPECT_FALSE(modal.mnu_return->isEnabled());
        test::trigger(f, "mnu_return");
        EXPECT_TRUE(s.screens.isLoaded(frmWeather::kName));
        (void)QTest::qWaitForWindowExposed(&f);
        test::saveScreenshot(f, "frmWeather_chooser.png");
        // A day may be typed meanwhile; the way out stays offered.
        test::trigger(f, "mnu_enter");
        EXPECT_TRUE(modal.txtDate->isVisible());
        EXPECT_TRUE(modal.Cmd_Exit->isVisible());
        EXPECT_EQ(test::textOf(f, "Cmd_Exit"), "OK");
        test::click(f, "Cmd_Exit");
        EXPECT_FALSE(s.screens.isLoaded(frmWeather::kName));
    });
    s.screens.showModal(frmWeather::kName);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(mainWindow()->isVisible()) << "the main menu stays hidden";
    EXPECT_EQ(st.StationNumber, "06");
}

TEST_F(WeatherScreenTest, LoadedHiddenByTheChooserThenShownUnchangedFromTheMainMenu) {
    s.screens.showModeless(frmPelvane::kName);
    auto& st = s.ctx.state;
    st.StationNumber = "06";
    st.StationName = "Station 6";
    st.CallerFormMarker = "frmQELMO";
    mainWindow()->hide();

    // The chooser's import works on the screen without showing it: its load steps run.
    frmWeather& w = weather();
    EXPECT_TRUE(s.screens.isLoaded(frmWeather::kName));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Weather Data, Pelvane Ver 1.17");
    EXPECT_EQ(test::textOf(w, "StatusBar1_3"), " QElmo: Station 6 ");
    w.frm_enable();
    w.lbl_info[0]->setText("shown by the import");

    // Later the main menu's button shows it as it was, with the whole menu offered again.
    mainWindow()->show();
    st.StationName = "Station 7";
    frmWeather& again = openFromMainMenu();
    EXPECT_EQ(&again, &w);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(test::textOf(w, "lbl_info_0"), "shown by the import");
    EXPECT_EQ(test::textOf(w, "StatusBar1_3"), " QElmo: Station 6 ") << "load steps do not run again";
    EXPECT_TRUE(reachable(w.mnu_QELMOloc));
    EXPECT_TRUE(w.mnu_return->isEnabled());
    test::click(w, "Cmd_Exit");
    EXPECT_TRUE(mainWindow()->isVisible());
}

TEST_F(WeatherScreenTest, MenuEntriesAreNamedAndCaptioned) {
    frmWeather& w = openWithStation6();
    struct Entry {
        const char* name;
        const char* caption;
    };
    const Entry entries[] = {
        {"mnu_weather", "Add Weather Data"},
        {"mnu_qelmo", "Download QELMO Data"},
        {"mnu_AppendWeather", "Append to Existing Weather Data"},
        {"mnu_OverwriteWeather", "Overwrite Weather from January 1 thru Today"},
        {"mnu_enter", "Enter/Edit Weather Data"},
        {"mnu_default", "Load Default Weather Data"},
        {"mnu_QELMOloc", "Pick QELMO Station"},
        {"mnu_view", "  View Weather Data"},
        {"mnu_return", "  <-GO BACK"},
    };
    for (const Entry& e : entries) {
        auto* a = w.findChild<QAction*>(e.name);
        ASSERT_TRUE(a) << e.name;
        EXPECT_EQ(a->text(), e.caption);
    }
    EXPECT_TRUE(reachable(w.mnu_view));
    EXPECT_TRUE(reachable(w.mnu_AppendWeather));
    EXPECT_TRUE(reachable(w.mnu_OverwriteWeather));
    EXPECT_TRUE(reachable(w.mnu_default));
    EXPECT_TRUE(reachable(w.mnu_QELMOloc));
}

}  // namespace
}  // namespace pelvane
