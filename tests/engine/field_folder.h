#pragma once
// A small data folder for whole season runs: "stat.dat" and "updates.dat", a station file whose
// default weather is one summer day all year, a field of either kind in slot 1 and weather files of
// station 07.

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "core/calendar.h"
#include "core/context.h"
#include "core/field_file.h"
#include "core/station_file.h"
#include "core/status_files.h"
#include "core/weather_files.h"
#include "engine/season_fixtures.h"
#include "support/fakes.h"
#include "support/weather_fixtures.h"

namespace pelvane::test {

// The default weather of every day: 28/12 deg C, 80/35 %, 150 km, ratio 2, 550 ly, ETo 4 mm.
inline std::string steadyStationFile() {
    std::string s = stationHead() + "Region DESNARO default\r\n 12.5, 1400\r\n";
    const char* rows[] = {"28", "12", "80", "35", "150", "2", "550", "4"};
    for (const char* c0 : rows) s += std::string(c0) + ", 0, 0, 0, 0, 0, 0\r\n";
    return s;
}

struct FieldFolder {
    TestContext t;
    Context& ctx = t.ctx;
    ProgramState& st = t.ctx.state;

    FieldFolder() {
        st.Today = MakeDayNumber(7, 15, 2006);
        t.folder.write("weathdef.dat", steadyStationFile());
        EXPECT_TRUE(CreateFieldSummaries(ctx));
        st.StationNumber = "07";
        EXPECT_TRUE(LoadDefaultWeatherBlock(ctx, DefaultWeatherBlock("07")));
    }

    // Four fixed layers of 0.3 m: capacity 200, 180, 160, 150 mm/m; contents as given.
    static SoilProfile loam(std::vector<std::int16_t> content = {170, 150, 130, 120}) {
        SoilProfile s;
        s.Capacity = {200, 180, 160, 150};
        s.Content = std::move(content);
        return s;
    }

    // A field planted again takes the place of the one before (the program itself never writes a new
    // field over a field file: it keeps the old one as a backup first).
    void replantSlotOne() { std::filesystem::remove(t.folder.path() / "field1.dat"); }

    void plant(const FieldHeader& h, const SoilProfile& soil = loam()) {
        st.IsHayField = false;
        st.VariableLayers = soil.LayerThickness[0] > 0;
        st.CurrentFieldHeader = h;
        st.CurrentField = 1;
        replantSlotOne();
        EXPECT_TRUE(CreateFieldFile(ctx, soil, FieldCreation::NewField));
    }
    void plant(const HayFieldHeader& h, const SoilProfile& soil = loam()) {
        st.IsHayField = true;
        st.VariableLayers = soil.LayerThickness[0] > 0;
        st.CurrentHayHeader = h;
        st.CurrentField = 1;
        replantSlotOne();
        EXPECT_TRUE(CreateFieldFile(ctx, soil, FieldCreation::NewField));
    }

    // Stores the days from .. to as measured (tag "qelmo" unless the day's record says otherwise) and
    // makes to the last weather day.
    void measure(
        DayNumber from, DayNumber to,
        const std::function<WeatherRecord(DayNumber)>& dayOf = [](DayNumber) { return summerDay(); }) {
        for (DayNumber d = from; d <= to; ++d) store(d, dayOf(d));
        st.LastWeatherDay = to;
    }
    void store(DayNumber d, WeatherRecord w) {
        int doy = 0, year = 0;
        DayToDayOfYear(d, doy, year);
        auto file = WeatherFile::open(ctx.folder(), weatherFileName("07", year));
        ASSERT_TRUE(file);
        w.DayOfYear = std::int16_t(doy);
        ASSERT_TRUE(file->write(doy, w));
    }

    // Reads the field file of slot 1 from day (the whole stored run), lists and history included.
    struct Stored {
        DayNumber day = 0;
        SoilProfile soil;
        std::vector<DailyRecord> days;
        FieldLists lists;
    };
    Stored read(DayNumber day, ReadOptions options = {true, true}) {
        Stored s;
        s.day = day;
        auto file = OpenFieldFile(ctx, 1);
        EXPECT_TRUE(file);
        if (!file) return s;
        const bool ok = st.IsHayField ? ReadHayFieldFile(ctx, *file, s.day, s.soil, s.days, s.lists, options)
                                      : ReadFieldFile(ctx, *file, s.day, s.soil, s.days, s.lists, options);
        EXPECT_TRUE(ok);
        file->discard();
        return s;
    }

    // Changes the field file of slot 1 as an entry screen would: read, edit the lists, write.
    void edit(const std::function<void(FieldLists&)>& change) {
        auto file = OpenFieldFile(ctx, 1);
        ASSERT_TRUE(file);
        DayNumber day = 0;
        SoilProfile soil;
        std::vector<DailyRecord> days;
        FieldLists lists;
        const bool hay = st.IsHayField;
        ASSERT_TRUE(hay ? ReadHayFieldFile(ctx, *file, day, soil, days, lists)
                        : ReadFieldFile(ctx, *file, day, soil, days, lists));
        FieldLists in;
        in.MadList = lists.MadList;
        in.EfficiencyList = lists.EfficiencyList;
        in.WaterResetList = lists.WaterResetList;
        in.RainList = lists.RainList;
        in.CutList = lists.CutList;
        in.IrrigationList = lists.IrrigationList;
        change(in);
        const std::vector<DailyRecord> none{DailyRecord{}};
        ASSERT_TRUE(hay ? WriteHayFieldFile(ctx, *file, day, soil, none, in)
                        : WriteFieldFile(ctx, *file, day, soil, none, in));
        ASSERT_TRUE(file->close());
    }

    std::vector<std::uint8_t> fieldBytes() const { return t.folder.read("field1.dat"); }
    std::vector<std::uint8_t> statBytes() const { return t.folder.read("stat.dat"); }
    const FieldSummary& summary() const { return st.FieldSummaries[1]; }
};

// The weather files of a folder whose bytes were read while it was watched (inotify tells each read
// that gave bytes; looking a file up, creating it or reading an empty one tells nothing).
class WeatherReads {
public:
    explicit WeatherReads(const std::filesystem::path& dir) : fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(fd, 0);
        EXPECT_GE(::inotify_add_watch(fd, dir.c_str(), IN_ACCESS), 0);
    }
    ~WeatherReads() { ::close(fd); }
    WeatherReads(const WeatherReads&) = delete;
    WeatherReads& operator=(const WeatherReads&) = delete;

    std::set<std::string> names() {
        alignas(inotify_event) char buffer[16 * 1024];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                const std::string name = e->len > 0 ? e->name : "";
                if (name.rfind("weather", 0) == 0) read.insert(name);
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        return read;
    }

private:
    int fd;
    std::set<std::string> read;
};

}  // namespace pelvane::test
