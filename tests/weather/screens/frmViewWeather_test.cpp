// The weather viewer, modal over the weather screen: a year listed in both unit systems, the year box
// and "Bad Year", the station pick, Print Screen and the printed weather report through the recording
// printer, and going back.
#include "weather/screens/frmViewWeather.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <sstream>

#include "core/screens/all_forms.h"
#include "core/screens/frmPelvane.h"
#include "core/weather_records.h"
#include "platform/qt/qt_printer.h"
#include "support/qt/pdf_text.h"
#include "support/qt/ui.h"
#include "support/weather_fixtures.h"
#include "weather/screens/frmWeather.h"
#include "weather/weather_listing.h"

namespace pelvane {
namespace {

using test::coefficientBlock;

constexpr int kStations = 26;

// 26 stations ("Station 1" ..) and a block per region, block i (from 1) with base 100 x i
// (test::coefficientBlock).
std::string stationFile() {
    std::string s = std::to_string(kStations) + ", 1\r\n";
    for (int n = 1; n <= kStations; ++n) s += "\"Station " + std::to_string(n) + "\"\r\n";
    s += "1999\r\n";
    int i = 0;
    for (const char* r : {"TOLBEC VALLEY", "DESNARO", "KELWIN", "RODELL", "VASKIN", "LORDA"})
        s += coefficientBlock(std::string(r) + " default weather", 100 * ++i);
    return s + "END\r\n";
}

// A day as the network stores it: 25 / 8.5 deg C, 88 / 31.5 %, 240 km, ratio 1.8, 600 ly, 6 mm.
std::vector<std::uint8_t> dayBytes(int dayOfYear, float maxTemp) {
    WeatherRecord r;
    r.DayOfYear = static_cast<std::int16_t>(dayOfYear);
    r.MaxTemp = maxTemp;
    r.MinTemp = 8.5f;
    r.MaxHumidity = 88;
    r.MinHumidity = 31.5f;
    r.WindRun = 240;
    r.DayNightWindRatio = 1.8f;
    r.SolarRadiation = 600;
    r.ReferenceEt = 6;
    r.Source.assign("qelmo");
    auto b = r.encode();
    return {b.begin(), b.end()};
}

// Days 1..n of a year, all 25 deg C but the frosty ones, with the records in `gaps` never written.
std::vector<std::uint8_t> yearBytes(int n, std::vector<int> frosts = {}, std::vector<int> gaps = {}) {
    std::vector<std::uint8_t> out;
    for (int d = 1; d <= n; ++d) {
        std::vector<std::uint8_t> rec(WeatherRecord::kSize, 0);
        if (std::find(gaps.begin(), gaps.end(), d) == gaps.end())
            rec = dayBytes(d, std::find(frosts.begin(), frosts.end(), d) != frosts.end() ? -4.0f : 25.0f);
        out.insert(out.end(), rec.begin(), rec.end());
    }
    return out;
}

QStringList listed(frmViewWeather& v) {
    QString text = v.txtData->toPlainText();
    if (text.endsWith('\n')) text.chop(1);
    return text.isEmpty() ? QStringList{} : text.split('\n');
}

class ViewerTest : public ::testing::Test {
protected:
    ViewerTest() {
        registerAllForms(s.screens);
        s.ctx.state.DefaultDataFolder = s.folder.withSeparator();
        s.ctx.state.DataFolder.clear();
        s.folder.write("weathdef.dat", stationFile());
    }
    // Starts the program, opens the weather screen (choosing station `item` of its list when given) and
    // runs the script while the viewer is shown from "  View Weather Data".
    void withViewer(int item, std::function<void(frmViewWeather&)> script) {
        s.screens.showModeless(frmPelvane::kName);
        test::click(*s.screens.loadedForm(frmPelvane::kName), "cmdWeather");
        frmWeather& w = weather();
        if (item >= 0) {
            w.ComboQELMO->setCurrentIndex(item);
            emit w.ComboQELMO->activated(item);
        }
        bool shown = false;
        s.screens.onModal(frmViewWeather::kName, [&](Form& f) {
            shown = true;
            script(static_cast<frmViewWeather&>(f));
        });
        ASSERT_TRUE(w.mnu_view->isEnabled());
        test::trigger(w, "mnu_view");
        EXPECT_TRUE(shown);
    }
    frmWeather& weather() { return s.screens.get<frmWeather>(); }
    void listYear(frmViewWeather& v, const QString& year) {
        test::typeInto(v, "txtYear", year);
        test::click(v, "cmdOK");
    }

    test::ScreenContext s;  // the clock reads 15 July 2006
    test::RecordingPrinter printer;
};

TEST_F(ViewerTest, OpensOnTheYearBoxWithTheStationInItsStatusBar) {
    withViewer(5, [&](frmViewWeather& v) {
        EXPECT_EQ(v.windowTitle(), "Weather Data, Pelvane Ver 1.17");
        EXPECT_EQ(test::textOf(v, "txtYear"), " 2006");
        EXPECT_EQ(v.txtData->toPlainText(), "Enter the desired year below and click on [OK].\n");
        EXPECT_EQ(test::textOf(v, "StatusBar1_1"), "Field & ID");
        EXPECT_EQ(test::textOf(v, "StatusBar1_2"), "Planting Date");
        EXPECT_EQ(test::textOf(v, "StatusBar1_3"), " QElmo: Station 6 ");
        for (QWidget* hidden :
             std::initializer_list<QWidget*>{v.lbldates, v.cmdPrint, v.cmdPrintAll, v.lblQELMO, v.ComboQELMO})
            EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
        EXPECT_TRUE(v.txtData->isVisible());
        const char* heads[] = {"Date",           "Day No.",         "Max Temp",   "Min Temp",
                               "Max Rel Humid.", "Min Rel. Humid.", "Wind Speed", "Day/Night Wind Ratio",
                               "Solar Rad.",     "Pot. ET"};
        for (int i = 0; i < 10; ++i) EXPECT_EQ(v.columnHeads[i]->text(), heads[i]);
        test::click(v, "Cmd_Exit");
        EXPECT_FALSE(s.screens.isLoaded(frmViewWeather::kName));
    });
    EXPECT_TRUE(weather().isVisible());
    EXPECT_FALSE(weather().ComboQELMO->isVisible()) << "the weather screen stays cleared";
}

TEST_F(ViewerTest, AYearIsListedInTheUnitsOfDisplay) {
    s.folder.write("weather06.06", yearBytes(120, {2}));
    withViewer(5, [&](frmViewWeather& v) {
        for (bool english : {true, false}) {
            s.ctx.state.EnglishUnits = english;
            test::click(v, "cmdOK");  // the year box holds this year
            QStringList lines = listed(v);
            ASSERT_EQ(lines.size(), 120);
            WeatherRecord frost = WeatherRecord::decode(dayBytes(2, -4.0f));
            EXPECT_EQ(lines[1].toStdString(), weatherScreenLine(frost, 2, 2006, english));
            EXPECT_TRUE(lines[1].contains(english ? "024.8" : "-004.0")) << lines[1].toStdString();
            EXPECT_TRUE(lines[119].startsWith("04-30-06      120"));
            EXPECT_EQ(test::textOf(v, "lbldates"), "Weather data from 01-01-2006 to 04-30-06");
            EXPECT_TRUE(v.lbldates->isVisible());
            EXPECT_TRUE(v.cmdPrint->isVisible());
            EXPECT_TRUE(v.cmdPrintAll->isVisible());
            const char* units[] = {"F", "F", "%", "%", "mph", "ratio", "langleys", "inches"};
            const char* metric[] = {"C", "C", "%", "%", "kph", "ratio", "MJ/sq.m.", "mm"};
            for (int i = 0; i < 8; ++i) EXPECT_EQ(v.unitLabels[i]->text(), english ? units[i] : metric[i]);
            test::saveScreenshot(v, english ? "frmViewWeather_english.png" : "frmViewWeather_metric.png");
        }
    });
}

TEST_F(ViewerTest, YearsWithoutAFileAreBadYears) {
    s.folder.write("weather06.05", yearBytes(365));
    s.folder.write("weather06.07", std::vector<std::uint8_t>{});
    withViewer(5, [&](frmViewWeather& v) {
        struct Case {
            const char* typed;
            const char* message;
        };
        const Case cases[] = {
            {"2030", "No weather data found for  2030 at Station: 06"},
            {"", "No weather data found for  2006 at Station: 06"},  // the clock's year
            {"abc", "No weather data found for  0 at Station: 06"},
            {"99999", "No weather data found for  99999 at Station: 06"},
            {"1850", "No weather data found for  1850 at Station: 06"},
        };
        for (const Case& c : cases) {
            s.messages.expect(c.message, "Bad Year");
            listYear(v, c.typed);
            EXPECT_TRUE(s.messages.allShown()) << c.typed;
            EXPECT_EQ(QApplication::focusWidget(), v.txtYear);
        }
        EXPECT_FALSE(v.cmdPrint->isVisible());

        listYear(v, " 2005");
        EXPECT_EQ(listed(v).size(), 365);
        EXPECT_EQ(test::textOf(v, "lbldates"), "Weather data from 01-01-2005 to 12-31-05");

        // An empty file empties the listing; the print buttons keep what the listing before left.
        listYear(v, "2007");
        EXPECT_TRUE(listed(v).isEmpty());
        EXPECT_EQ(test::textOf(v, "lbldates"), "No weather data exists for  2007");
        EXPECT_TRUE(v.cmdPrintAll->isVisible());
    });
}

TEST_F(ViewerTest, WithoutAStationTheViewerAsksForOneAndLoadsItsDefaultWeather) {
    s.folder.write("weather12.06", yearBytes(10));
    withViewer(-1, [&](frmViewWeather& v) {
        auto& st = s.ctx.state;
        ASSERT_EQ(st.StationNumber, "00");
        test::click(v, "cmdOK");
        EXPECT_TRUE(v.ComboQELMO->isVisible());
        EXPECT_TRUE(v.lblQELMO->isVisible());
        EXPECT_FALSE(v.txtData->isVisible());
        ASSERT_EQ(v.ComboQELMO->count(), kStations);
        test::saveScreenshot(v, "frmViewWeather_stations.png");

        s.messages.expect("Please select a site that isn't off-line!", "Bad selection");
        v.ComboQELMO->setCurrentIndex(16);
        emit v.ComboQELMO->activated(16);
        EXPECT_EQ(st.StationNumber, "00");
        test::click(v, "cmdOK");
        EXPECT_EQ(v.ComboQELMO->count(), kStations) << "filled afresh, every station once";
        v.ComboQELMO->setCurrentIndex(-1);
        s.messages.expect("Please select a location from the drop-down list", "Nothing selected");
        v.ComboQELMO_Click();

        v.ComboQELMO->setCurrentIndex(11);
        emit v.ComboQELMO->activated(11);
        EXPECT_EQ(st.StationNumber, "12");
        EXPECT_EQ(st.StationName, "Station 12");
        ASSERT_EQ(st.DefaultWeatherCoefficients.size(), 9u);
        EXPECT_EQ(st.DefaultWeatherCoefficients[1][0], 26) << "LORDA's block came with the station";
        EXPECT_EQ(test::textOf(v, "StatusBar1_3"), " QElmo Station: Station 12  (12)   ");
        EXPECT_FALSE(v.ComboQELMO->isVisible());
        EXPECT_EQ(listed(v).size(), 10) << "the year is listed for the new station";
        EXPECT_EQ(test::textOf(weather(), "StatusBar1_3"), " QElmo: Station 12 ");
        EXPECT_EQ(weather().windowTitle(), "Weather Data, Pelvane Ver 1.17") << "no field, no new caption";
    });
}

TEST_F(ViewerTest, ASelectedFieldNamesTheViewerAndAStationPickRenamesTheWeatherScreen) {
    auto& st = s.ctx.state;
    s.screens.showModeless(frmPelvane::kName);  // start-up first: it sets the program's state afresh
    st.FieldCount = 1;
    st.CurrentField = 1;
    st.FieldSummaries[1].CropName.assign(" Field corn");
    st.FieldSummaries[1].FieldId.assign("North ");
    st.CurrentFieldHeader.PlantingDay = MakeDayNumber(5, 1, 2006);
    withViewer(-1, [&](frmViewWeather& v) {
        EXPECT_EQ(v.windowTitle().toStdString(),
                  "Field=Field corn.   ID=North.   Planted: 05-01-06.    QElmo Location: "
                  "UNKNOWN.    Pelvane Ver 1.17");
        EXPECT_EQ(test::textOf(v, "StatusBar1_1"), "Field=Field corn  ID=North ");
        EXPECT_EQ(test::textOf(v, "StatusBar1_2"), "Planted: 05-01-06");
        test::click(v, "cmdOK");
        v.ComboQELMO->setCurrentIndex(5);
        s.messages.expect("No weather data found for  2006 at Station: 06", "Bad Year");
        emit v.ComboQELMO->activated(5);
        EXPECT_EQ(weather().windowTitle().toStdString(),
                  "Field=Field corn.   ID=North.    QElmo Location: Station 6.    Pelvane Ver 1.17");
    });
}

TEST_F(ViewerTest, ThePrintedReportKeepsTheWinterDays) {
    s.ctx.printer = &printer;
    // A frost on day 3 and a record never written on day 5: both stay in the report, which runs on to
    // the last record written, day 8, though the file runs on with records 9 and 10 never written.
    s.folder.write("weather06.06", yearBytes(10, {3}, {5, 9, 10}));
    withViewer(5, [&](frmViewWeather& v) {
        test::click(v, "cmdOK");
        EXPECT_EQ(listed(v).size(), 10) << "the screen lists the whole file";
        EXPECT_EQ(test::textOf(v, "lbldates"), "Weather data from 01-01-2006 to 01-10-06");
        ASSERT_TRUE(v.cmdPrintAll->isEnabled());
        s.messages.expect("Weather report was sent to your default printer", "Pelvane");
        test::click(v, "cmdPrintAll");
        EXPECT_TRUE(s.messages.allShown());

        auto listing = ReadWeatherYear(DataFolder(s.folder.path()), "06", 2006);
        ASSERT_TRUE(listing);
        std::vector<std::string> expected{"begin Pelvane weather data", "font Times Roman 12"};
        for (auto& l : weatherReportHeadLines(*listing, "Station 6", "06")) expected.push_back("text " + l);
        expected.push_back("font Courier New 9");
        for (auto& l : weatherReportTableLines(*listing, true)) expected.push_back("text " + l);
        expected.push_back("end ok");
        EXPECT_EQ(printer.ops, expected);
        auto texts = printer.texts();
        EXPECT_EQ(texts[2], "Pelvane weather data from 01-01-2006 to 01-08-06");
        EXPECT_EQ(texts[4], "QELMO Name is: Station 6    QELMO Station # is: 06");
        EXPECT_NE(std::find(texts.begin(), texts.end(), "   01-05-06   005"), texts.end());
        EXPECT_EQ(
            std::count_if(texts.begin(), texts.end(), [](auto& t) { return t.rfind("   01-0", 0) == 0; }), 8);
        // The screen shows what went on paper.
        EXPECT_EQ(listed(v).size(), 8);
        EXPECT_TRUE(listed(v)[0].startsWith("   01-01-06   001"));
    });
}

// A whole year on paper, through the Qt printer into a PDF file on A4 and on Letter: every line lies
// inside the printable area, every word of the report is there to read, and the heading names the day
// of the last record written.
TEST_F(ViewerTest, TheReportThroughTheQtPrinter) {
    QtPrinter pdf;
    s.ctx.printer = &pdf;
    s.folder.write("weather06.04", yearBytes(366, {20, 21}, {100}));
    const auto file = s.folder.path() / "weather.pdf";
    for (QPageSize::PageSizeId page : {QPageSize::A4, QPageSize::Letter})
        for (bool english : {true, false}) {
            SCOPED_TRACE(std::string(page == QPageSize::A4 ? "A4" : "Letter") +
                         (english ? ", English" : ", metric"));
            pdf.printToPdf(file.string(), page);
            s.ctx.state.EnglishUnits = english;
            withViewer(5, [&](frmViewWeather& v) {
                listYear(v, "2004");
                s.messages.expect("Weather report was sent to your default printer", "Pelvane");
                test::click(v, "cmdPrintAll");
                EXPECT_TRUE(s.messages.allShown());
            });
            const auto pages = test::pdfPages(file);
            if (pages.empty()) GTEST_SKIP() << "pdftotext is not installed";
            auto listing = ReadWeatherYear(DataFolder(s.folder.path()), "06", 2004);
            ASSERT_TRUE(listing);
            std::vector<std::string> expected;
            std::vector<std::string> lines = weatherReportHeadLines(*listing, "Station 6", "06");
            for (auto& l : weatherReportTableLines(*listing, english)) lines.push_back(l);
            for (const std::string& line : lines) {
                std::istringstream in(line);
                for (std::string w; in >> w;) expected.push_back(w);
            }
            const QRectF area = test::printableArea(page);
            std::vector<std::string> words;
            for (const test::PdfPage& p : pages)
                for (const test::PdfLine& line : p.lines())
                    for (const test::PdfWord& w : line.words) {
                        words.push_back(w.text);
                        EXPECT_GE(w.xMin, area.left() - 0.5) << w.text;
                        EXPECT_LE(w.xMax, area.right() + 0.5) << w.text << " in: " << line.text();
                        EXPECT_LE(w.yMax, area.bottom() + 0.5) << w.text;
                    }
            EXPECT_EQ(words, expected);
            EXPECT_GT(pages.size(), 3u) << "a year goes on over several pages";
            EXPECT_NE(test::pdfText(file).find("Pelvane weather data from 01-01-2004 to 12-31-04"),
                      std::string::npos);
        }
}

TEST_F(ViewerTest, AYearOfRecordsNeverWrittenPrintsNothing) {
    s.ctx.printer = &printer;
    s.folder.write("weather06.06", yearBytes(4, {}, {1, 2, 3, 4}));
    withViewer(5, [&](frmViewWeather& v) {
        test::click(v, "cmdOK");
        ASSERT_TRUE(v.cmdPrintAll->isEnabled());
        s.messages.expect("No weather data exists for  2006", "Bad Year");
        test::click(v, "cmdPrintAll");
        EXPECT_TRUE(s.messages.allShown());
        EXPECT_TRUE(printer.ops.empty());
    });
}

TEST_F(ViewerTest, PrintingCancelledOrFailedSaysSoOrNothing) {
    s.ctx.printer = &printer;
    s.folder.write("weather06.06", yearBytes(3));
    withViewer(5, [&](frmViewWeather& v) {
        test::click(v, "cmdOK");
        printer.cancelDialog = true;
        test::click(v, "cmdPrintAll");
        EXPECT_EQ(printer.ops, (std::vector<std::string>{"begin Pelvane weather data"}));
        EXPECT_TRUE(s.messages.shown().empty()) << "a cancelled dialog prints nothing and says nothing";

        printer.ops.clear();
        printer.cancelDialog = false;
        printer.failEnd = "The printer is out of paper.";
        s.messages.expect("The weather report could not be printed: The printer is out of paper.", "Pelvane");
        test::click(v, "cmdPrintAll");
        EXPECT_TRUE(s.messages.allShown());
        EXPECT_EQ(printer.ops.back(), "end failed");
        EXPECT_TRUE(v.isVisible());

        // Print Screen: the window's picture.
        printer.ops.clear();
        printer.failEnd.clear();
        test::click(v, "cmdPrint");
        ASSERT_EQ(printer.ops.size(), 3u);
        EXPECT_EQ(printer.ops[1].rfind("image ", 0), 0u);
        EXPECT_EQ(printer.ops[2], "end ok");
    });
}

TEST_F(ViewerTest, WithoutAPrinterThePrintButtonsAreNotOffered) {
    s.folder.write("weather06.06", yearBytes(3));
    withViewer(5, [&](frmViewWeather& v) {
        test::click(v, "cmdOK");
        EXPECT_TRUE(v.cmdPrintAll->isVisible());
        EXPECT_FALSE(v.cmdPrintAll->isEnabled());
        EXPECT_FALSE(v.cmdPrint->isEnabled());
    });
}

}  // namespace
}  // namespace pelvane
