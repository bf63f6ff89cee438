// The field tiles on a farm of 100 fields (70 ordinary, 30 hay), each with a whole season in its file,
// in a temporary data folder on the distributed crop list and station file, mid-season.
//
// BM_FieldTileRecords: one iteration builds the tile records of all 100 fields, every field file read
// from the working date. BM_OpenFieldTiles: one iteration chooses "Field Displays" on Field Options and
// shows the tiles window with its first set of 16 tiles laid out (the window is closed again untimed).

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench_support.h"
#include "core/calendar.h"
#include "core/context.h"
#include "core/crop_list.h"
#include "core/field_file.h"
#include "core/screens/all_forms.h"
#include "core/station_file.h"
#include "core/status_files.h"
#include "core/weather_check.h"
#include "core/weather_files.h"
#include "engine/update_field.h"
#include "fields/screens/frmField.h"
#include "platform/qt/qt_screens.h"
#include "reports/field_tiles.h"
#include "reports/screens/frmGraphs.h"

namespace pelvane {
namespace {

namespace fs = std::filesystem;
using bench::FixedClock;
using bench::QuietMessages;

constexpr int kFields = 100;
constexpr std::int16_t kAlfalfa = 17;  // in the distributed crop list

class Farm {
public:
    Farm() : dir(fs::temp_directory_path() / ("pelvane-bench-tiles-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        screens.attach(ctx);
        registerAllForms(screens);
        auto& st = ctx.state;
        st.DataFolder = dir.string() + "/";
        st.VersionText = kVersionText;
        st.Today = MakeDayNumber(7, 15, 2006);
        for (const char* name : {"crop.dat", "weathdef.dat"})
            fs::copy_file(fs::path(PELVANE_SOURCE_DATA_DIR) / name, dir / name);
        st.StationNumber = "07";
        check(LoadDefaultWeatherBlock(ctx, DefaultWeatherBlock("07")), "station block");
        st.FillStartDay = MakeDayNumber(1, 1, 2006);
        st.FillEndDay = st.Today - 1;
        check(WriteDefaultWeather(ctx), "weather");
        st.LastWeatherDay = st.Today - 1;
        check(CreateFieldSummaries(ctx), "status files");
        for (int slot = 1; slot <= kFields; ++slot) plant(slot);
        st.CurrentField = 0;
        st.FieldsPerSet = 16;
        if (messages.count) throw std::runtime_error("building the farm: " + messages.first);
    }
    ~Farm() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    Context& context() { return ctx; }
    QtScreens& windows() { return screens; }
    QuietMessages messages;

private:
    static void check(bool ok, const char* what) {
        if (!ok) throw std::runtime_error(std::string("building the farm failed: ") + what);
    }

    // A field planted 60 to 100 days ago, run through its whole season (measured, then forecast).
    void plant(int slot) {
        auto& st = ctx.state;
        st.CurrentField = std::int16_t(slot);
        const bool hay = slot % 10 >= 7;
        check(LoadCropParameters(ctx, hay ? kAlfalfa : std::int16_t(1 + slot % 4)), "crop");
        const DayNumber start = st.Today - 60 - slot % 40;
        auto fill = [&](auto& h) {
            h.FieldId.assign("Field " + std::to_string(slot));
            h.StationNumber.assign("07");
            h.LastCapacityLayer = h.LastContentLayer = 3;
            h.CapacityInterval = h.ContentInterval = 0.3f;
            h.Mad = 50;
            h.Efficiency = 0.75f;
        };
        if (hay) {
            fill(st.CurrentHayHeader);
            st.CurrentHayHeader.GrowthOnsetDay = start;
            st.CurrentHayHeader.CriticalMad = 70;
        } else {
            fill(st.CurrentFieldHeader);
            st.CurrentFieldHeader.PlantingDay = start;
        }
        st.VariableLayers = false;
        check(CreateFieldFile(ctx, {{200, 180, 160, 150}, {170, 150, 120, 100}, {}}, FieldCreation::NewField),
              "field file");
        check(UpdateField(ctx), "season run");
    }

    fs::path dir;
    QtScreens screens;
    FixedClock clock{{2006, 7, 15}};
    Context ctx{messages, screens, clock};
};

// Built on first use and taken down by main() while the QApplication still stands: its windows and
// screens must go before the application does.
std::unique_ptr<Farm>& farmSlot() {
    static std::unique_ptr<Farm> f;
    return f;
}

Farm& farm() {
    auto& f = farmSlot();
    if (!f) f = std::make_unique<Farm>();
    return *f;
}

void BM_FieldTileRecords(benchmark::State& state) {
    Context& ctx = farm().context();
    for (auto _ : state) {
        if (!BuildFieldTiles(ctx)) state.SkipWithError("no tiles");
        benchmark::DoNotOptimize(ctx.state.FieldTiles.data());
    }
    state.counters["fields"] = kFields;
}
BENCHMARK(BM_FieldTileRecords)->Unit(benchmark::kMillisecond);

void BM_OpenFieldTiles(benchmark::State& state) {
    Farm& f = farm();
    QtScreens& screens = f.windows();
    screens.showModeless(frmField::kName);
    auto& options = screens.get<frmField>();
    QApplication::processEvents();
    for (auto _ : state) {
        options.m_displays_Click();
        QApplication::processEvents();  // laid out and drawn
        state.PauseTiming();
        if (screens.get<frmGraphs>().TileWindows.size() != 17) state.SkipWithError("not a set of 16");
        screens.unload(frmGraphs::kName);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFieldTiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelvane

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    pelvane::farmSlot().reset();
    benchmark::Shutdown();
    return 0;
}
