#pragma once
// A data folder with a weather network on loopback: a station file of eight stations whose default
// weather is one summer day all year, "stat.dat" and "updates.dat", field files built in code, the
// real windows (modal showings scripted) and the real downloader talking to a scripted HTTP server on
// 127.0.0.1. The working date is 15 July 2006, as the clock's.

#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "core/calendar.h"
#include "core/field_file.h"
#include "core/screens/all_forms.h"
#include "core/station_file.h"
#include "core/status_files.h"
#include "core/weather_files.h"
#include "engine/season_fixtures.h"
#include "platform/qt/qt_downloader.h"
#include "support/qelmo_data.h"
#include "support/qt/http_server.h"
#include "support/qt/ui.h"
#include "weather/screens/frmDownload.h"

namespace pelvane::test {

// Eight stations; one block whose header holds every region's name, so every station finds it: 28/12
// deg C, 80/35 %, 150 km of wind, ratio 2, 550 ly, ETo 4 mm.
inline std::string eightStationFile() {
    std::string s = "8, 1\r\n";
    for (int n = 1; n <= 8; ++n) s += "\"Station " + std::to_string(n) + "\"" + (n < 8 ? ", " : "\r\n");
    s += "1999\r\nTOLBEC VALLEY DESNARO KELWIN RODELL VASKIN LORDA default weather\r\n 12.5, 1400\r\n";
    for (const char* c0 : {"28", "12", "80", "35", "150", "2", "550", "4"})
        s += std::string(c0) + ", 0, 0, 0, 0, 0, 0\r\n";
    return s + "END\r\n";
}

// Short bounds, so that a stalled transfer ends within a test.
inline DownloadLimits shortLimits() {
    DownloadLimits l;
    l.inactivityTimeout = std::chrono::milliseconds(400);
    l.deadline = std::chrono::milliseconds(4000);
    return l;
}

// What the download window showed when its transfer had ended.
struct DownloadSeen {
    std::string year2;
    bool failed = false;
    std::string warning;
};

struct NetworkFolder {
    // The downloader outlives the windows that use it.
    LoopbackHttpServer server;
    QtDownloader net{shortLimits()};
    ScreenContext s;
    Context& ctx = s.ctx;
    ProgramState& st = s.ctx.state;
    std::vector<DownloadSeen> downloads;

    NetworkFolder() {
        registerAllForms(s.screens);
        ctx.downloader = &net;
        st.DownloadUrlBase = server.origin() + "/qelmo/data/";
        st.VersionText = "Ver 1.17";
        st.Today = MakeDayNumber(7, 15, 2006);
        s.folder.write("weathdef.dat", eightStationFile());
        auto names = ReadStationNames(ctx);
        EXPECT_TRUE(names);
        if (names) st.StationNames = *names;
        EXPECT_TRUE(CreateFieldSummaries(ctx));
        st.StationNumber = "07";
        st.StationName = "Station 7";
        EXPECT_TRUE(LoadDefaultWeatherBlock(ctx, DefaultWeatherBlock("07")));
    }

    // Every showing of the download window: wait for the end of its transfer, note what it showed,
    // press OK.
    void scriptDownloads() {
        s.screens.onModal(frmDownload::kName, [this](Form& f) {
            auto& w = static_cast<frmDownload&>(f);
            EXPECT_TRUE(QTest::qWaitFor([&] { return w.cmd_OK->isVisible(); }, 10000));
            downloads.push_back({st.WeatherYear2, st.WeatherUpdateFailed,
                                 w.lblWarning->isVisible() ? w.lblWarning->text().toStdString() : ""});
            click(w, "cmd_OK");
        });
    }

    // The path of a station-year's file on the server.
    static std::string pathOf(const std::string& station, int year) {
        return "/qelmo/data/" + station + formatTwo(year % 100) + "rd.txt";
    }
    static std::string formatTwo(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

    // A field in a slot (CreateFieldFile makes FieldCount that slot, so plant in slot order).
    template <class Header>
    void plantIn(int slot, Header h, const char* station = "07") {
        h.StationNumber.assign(station);
        st.CurrentField = std::int16_t(slot);
        st.IsHayField = std::is_same_v<Header, HayFieldHeader>;
        if constexpr (std::is_same_v<Header, HayFieldHeader>)
            st.CurrentHayHeader = h;
        else
            st.CurrentFieldHeader = h;
        SoilProfile soil;
        soil.Capacity = {200, 180, 160, 150};
        soil.Content = {170, 150, 130, 120};
        EXPECT_TRUE(CreateFieldFile(ctx, soil, FieldCreation::NewField));
    }

    // Stores days from..to of station 07 as measured summer days.
    void measure(DayNumber from, DayNumber to) {
        for (DayNumber d = from; d <= to; ++d) {
            int doy = 0, year = 0;
            DayToDayOfYear(d, doy, year);
            auto file = WeatherFile::open(ctx.folder(), weatherFileName("07", year));
            ASSERT_TRUE(file);
            WeatherRecord w = summerDay();
            w.DayOfYear = std::int16_t(doy);
            ASSERT_TRUE(file->write(doy, w));
        }
    }

    WeatherRecord stored(int year, int doy, const char* station = "07") const {
        const std::string name = weatherFileName(station, year);
        if (!s.folder.has(name)) return WeatherRecord{};
        auto bytes = s.folder.read(name);
        const std::size_t at = std::size_t(doy - 1) * WeatherRecord::kSize;
        if (bytes.size() < at + WeatherRecord::kSize) return WeatherRecord{};
        return WeatherRecord::decode(codec::ConstBytes(bytes).subspan(at, WeatherRecord::kSize));
    }
    std::string tagOf(int year, int doy) const { return stored(year, doy).Source.trimmed(); }
    // "q" and "d" for each day of year from..to: the first letter of its tag, "-" for none.
    std::string tagsOf(int year, int from, int to) const {
        std::string out;
        for (int d = from; d <= to; ++d) {
            std::string tag = tagOf(year, d);
            out += tag.empty() ? '-' : tag[0];
        }
        return out;
    }

    // Every file of the data folder and its bytes.
    std::map<std::string, std::vector<std::uint8_t>> files() const {
        std::map<std::string, std::vector<std::uint8_t>> out;
        for (const auto& e : std::filesystem::directory_iterator(s.folder.path()))
            out[e.path().filename().string()] = s.folder.read(e.path().filename().string());
        return out;
    }
};

}  // namespace pelvane::test
