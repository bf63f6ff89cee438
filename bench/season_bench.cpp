// The season run on a farm of 100 fields: every field file, the station's five yearly weather files,
// "stat.dat" and "updates.dat" in a temporary data folder, as the weather import leaves them before it
// brings every field of the station up to date.
//
// BM_FarmUpdate: one iteration is the import's re-run of the station's 100 fields (RerunStationFields,
// one batch). BM_FarmUpdateEachOnItsOwn: the same runs on the same folder with each field committed on
// its own the obvious way (temporary file, fsync, rename); BM_FarmUpdateSideBySide: both in turn in
// every iteration, with their ratio. BM_FieldUpdate: one field, ordinary (argument 0) or hay (1),
// through UpdateField with its files, beside a plain durable save of the bytes it leaves (temporary
// file, fsync, rename, folder sync) in every iteration, with their ratio. BM_FieldSave: one field
// file's save on its own. BM_SeasonLoop: the day loop of one field alone, without any file.
// BM_WeatherImport: a year of the network's daily data imported into the station's file.
// Every run moves the station's last weather day between two days, so each run computes a different
// season and commits its field file, as a run after new weather does. The counters of fields and days
// are read from what the runs did: the field files they committed and the days they simulated.
//
// `pelvane_bench_season --probe=N` builds the farm and runs the re-run N times without timing, for
// counting system calls (strace -c -f) or instructions (valgrind --tool=callgrind): the difference
// between N and 0 runs is N x 100 fields. `--probe-field=N` runs UpdateField on field 1 N times instead.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/calendar.h"
#include "core/context.h"
#include "core/field_file.h"
#include "core/station_file.h"
#include "core/status_files.h"
#include "core/weather_files.h"
#include "engine/season.h"
#include "engine/update_field.h"
#include "platform/codec.h"
#include "weather/import_commands.h"
#include "weather/network_import.h"

namespace pelvane {
namespace {

namespace fs = std::filesystem;
using bench::FixedClock;
using bench::NoScreens;
using bench::QuietMessages;

constexpr int kFields = 100;
constexpr int kSeasonDays = 180;
constexpr int kFirstYear = 2006;
const DayNumber kToday = MakeDayNumber(8, 1, 2006);

// A small deterministic noise in -1..1.
struct Noise {
    std::uint32_t s = 12345;
    double next() {
        s = s * 1664525u + 1013904223u;
        return double(s >> 8) / double(1u << 24) * 2 - 1;
    }
};

FieldHeader ordinaryCrop(DayNumber planting, int slot) {
    FieldHeader h;
    h.FieldId.assign("Field " + std::to_string(slot));
    h.CropName.assign("Field corn");
    h.StationNumber.assign("07");
    h.PlantingDay = planting;
    h.BaseTemp = 10;
    h.UpperCutoffTemp = 30;
    h.InitialRootDepth = 0.15f;
    h.MaxRootDepth = 1.2f;
    // A long-season variety: its Kc stays above 0 for the whole 180 days.
    h.SeasonGdd = 3000;
    h.KcCoefficient = {0, 0.92694f, -0.11544f, 0.03001f, -0.06642f, -0.03584f, 0.01409f};
    h.MaxRootGdd = 900;
    h.SeasonDays = kSeasonDays;
    h.Mad = 50;
    h.Efficiency = 0.75f;
    h.CapacityInterval = 0.3f;
    h.ContentInterval = 0.3f;
    h.LastCapacityLayer = 3;
    h.LastContentLayer = 3;
    return h;
}

HayFieldHeader hayCrop(DayNumber onset, int slot) {
    HayFieldHeader h;
    h.FieldId.assign("Hay " + std::to_string(slot));
    h.CropName.assign("@Alfalfa");
    h.StationNumber.assign("07");
    h.GrowthOnsetDay = onset;
    h.BaseTemp = 5;
    h.UpperCutoffTemp = 30;
    h.RootDepth = 1.2f;
    h.RhCurveA = 0.022383f;
    h.RhCurveM = 0.7937f;
    h.WindCurveA = 0.002504f;
    h.WindCurveM = 0.8269f;
    h.KcShapeIntercept = 0.003421f;
    h.KcShapeExponent = 0.7803f;
    h.PeakKcDry = 0.914f;
    h.PeakKcHumid = 0.797f;
    h.PeakKcWindy = 0.953f;
    h.BaseKcDry = h.BaseKcHumid = h.BaseKcWindy = 0.226f;
    h.CuttingGdd = 579;
    h.SeasonDays = kSeasonDays;
    h.FieldDryingDays = 7;
    h.Mad = 50;
    h.CriticalMad = 70;
    h.Efficiency = 0.8f;
    h.CapacityInterval = 0.3f;
    h.ContentInterval = 0.3f;
    h.LastCapacityLayer = 3;
    h.LastContentLayer = 3;
    return h;
}

struct Field {
    int lag = 0;
    bool hay = false;
    bool variable = false;
    FieldHeader header;
    HayFieldHeader hayHeader;
};

// The farm, built once in a temporary folder that goes with the program.
class Farm {
public:
    Farm() : dir(fs::temp_directory_path() / ("pelvane-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        ctx.state.DataFolder = dir.string() + "/";
        ctx.state.Today = kToday;
        ctx.state.StationNumber = "07";
        fs::copy_file(fs::path(PELVANE_SOURCE_DATA_DIR) / "weathdef.dat", dir / "weathdef.dat");
        check(LoadDefaultWeatherBlock(ctx, DefaultWeatherBlock("07")), "station block");
        check(CreateFieldSummaries(ctx), "status files");
        writeWeather();
        for (int slot = 1; slot <= kFields; ++slot) plant(slot);
        ctx.state.FieldCount = kFields;
        // The first run of every field, so that each file holds a whole season before timing starts.
        for (int slot = 1; slot <= kFields; ++slot) check(update(slot), "first run");
        fieldBytes = 0;
        for (int slot = 1; slot <= kFields; ++slot)
            fieldBytes += double(fs::file_size(dir / ("field" + std::to_string(slot) + ".dat")));
    }
    ~Farm() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Brings one field up to date as the weather import does: the field's header loaded, the last
    // weather day two or three days before today, the other one than at the field's previous update.
    bool update(int slot) {
        auto& st = ctx.state;
        Field& f = fields[std::size_t(slot)];
        const int lag = f.lag;
        f.lag = 1 - f.lag;
        st.CurrentField = std::int16_t(slot);
        st.IsHayField = f.hay;
        st.VariableLayers = f.variable;
        if (f.hay) {
            st.CurrentHayHeader = f.hayHeader;
        } else {
            st.CurrentFieldHeader = f.header;
        }
        st.LastWeatherDay = kToday - 2 - lag;
        const bool ok = UpdateField(ctx) && messages.count == 0;
        simulatedDays += double((f.hay ? st.HayDays.size() : st.FieldDays.size()) - 1);
        return ok;
    }
    // What a farm's update did: the fields whose file it committed, and the days their runs simulated.
    struct Work {
        int committed = 0;
        double days = 0;
        bool all() const { return committed == kFields; }
    };

    // The identity of every field's file. A commit renames a new file over the old one, which stays
    // in use until then, so a file committed once since has another inode (after a second commit the
    // first one's inode may be in use again: compare across one save only).
    ino_t fileId(int slot) const {
        struct stat info {};
        return ::stat((dir / fileOf(slot)).c_str(), &info) == 0 ? info.st_ino : 0;
    }
    std::vector<ino_t> fileIds() const {
        std::vector<ino_t> ids(kFields + 1, 0);
        for (int slot = 1; slot <= kFields; ++slot) ids[std::size_t(slot)] = fileId(slot);
        return ids;
    }
    // What the re-run since fileIds() gave `before` did. Every run starts on its field's planting day
    // (the farm has no depletion reset), so the days it simulated are its new file's records after the
    // first one.
    Work workSince(const std::vector<ino_t>& before) const {
        Work w;
        const std::vector<ino_t> now = fileIds();
        for (int slot = 1; slot <= kFields; ++slot) {
            const auto i = std::size_t(slot);
            if (now[i] == before[i]) continue;
            auto bytes = ctx.folder().readAll(fileOf(slot));
            if (!bytes || bytes->size() < 2) continue;
            ++w.committed;
            w.days += codec::getI16(*bytes, 0);  // LastDayIndex
        }
        return w;
    }

    // The import's re-run of every field of the station, as one batch: the station's last weather day
    // two or three days before today, the other one than at the previous re-run. True when it showed no
    // message and every field's status reached the new day, which only a field run and saved again gets
    // (checked in memory, so that the probe counts the re-run's own system calls).
    bool rerun() {
        auto& st = ctx.state;
        st.LastWeatherDay = kToday - 2 - rerunLag;
        rerunLag = 1 - rerunLag;
        st.CurrentField = 0;
        RerunStationFields(ctx);
        for (int slot = 1; slot <= kFields; ++slot)
            if (st.FieldSummaries[slot].LastUpdateDay != st.LastWeatherDay) return false;
        return messages.count == 0;
    }

    // The same work for one field done the obvious way: the field's file read, its season run on the
    // station's weather read whole for the field, the new bytes committed on their own (temporary file,
    // fsync, rename) and its status records saved.
    bool updateOnItsOwn(int slot, Work& done) {
        auto& st = ctx.state;
        const Field& f = fields[std::size_t(slot)];
        st.CurrentField = std::int16_t(slot);
        st.IsHayField = f.hay;
        st.VariableLayers = f.variable;
        auto file = OpenFieldFile(ctx, slot);
        if (!file) return false;
        SeasonRun run;
        run.kind = f.hay ? FieldKind::Hay : FieldKind::Ordinary;
        DayNumber base = f.hay ? f.hayHeader.GrowthOnsetDay : f.header.PlantingDay;
        const bool read = f.hay ? ReadHayFieldFile(ctx, *file, base, run.soil, run.days, run.lists)
                                : ReadFieldFile(ctx, *file, base, run.soil, run.days, run.lists);
        if (!read) return false;
        run.header = st.CurrentFieldHeader;
        run.hayHeader = st.CurrentHayHeader;
        run.variableLayers = f.variable;
        run.baseDay = base;
        run.weatherBoundaryDay = st.LastWeatherDay;
        run.today = st.Today;
        run.status = st.FieldSummaries[slot];
        YearsReadWhole weather(ctx, kFirstYear);
        RunSeason(run, weather);
        const double days = double(run.lastDay - run.baseDay);
        if (f.hay) st.CurrentHayHeader.NextCutDay = run.hayHeader.NextCutDay;
        run.lists.clearInputs();
        const bool written = f.hay
                                 ? WriteHayFieldFile(ctx, *file, run.writeDay, run.soil, run.days, run.lists)
                                 : WriteFieldFile(ctx, *file, run.writeDay, run.soil, run.days, run.lists);
        if (!written) return false;
        const std::vector<std::uint8_t> bytes(file->bytes().begin(), file->bytes().end());
        file->discard();
        if (!commitOnItsOwn(fileOf(slot), bytes, false)) return false;
        ++done.committed;
        done.days += days;
        st.FieldSummaries[slot] = run.status;
        return SaveFieldSummary(ctx, slot) && messages.count == 0;
    }
    bool farmOnItsOwn(Work& done) {
        ctx.state.LastWeatherDay = kToday - 2 - rerunLag;
        rerunLag = 1 - rerunLag;
        done = {};
        for (int slot = 1; slot <= kFields; ++slot)
            if (!updateOnItsOwn(slot, done)) return false;
        return done.all();
    }

    std::vector<std::uint8_t> fieldBytesOf(int slot) const {
        auto bytes = ctx.folder().readAll(fileOf(slot));
        return bytes ? std::move(*bytes) : std::vector<std::uint8_t>{};
    }
    // A field file's bytes saved again as plainly as a durable save can be: written to a temporary
    // file, made durable, renamed over the file and the rename made durable.
    bool plainSave(int slot, const std::vector<std::uint8_t>& bytes) const {
        return !bytes.empty() && commitOnItsOwn(fileOf(slot), bytes, true);
    }

    const char* problem() const { return messages.first.empty() ? "failed" : messages.first.c_str(); }
    const fs::path& folder() const { return dir; }
    Context& context() { return ctx; }
    const Field& field(int slot) const { return fields[std::size_t(slot)]; }

    double simulatedDays = 0;  // summed over the updates since the last reset
    double fieldBytes = 0;

private:
    // The station's years as a field's run reads them, each file read whole the first time.
    class YearsReadWhole : public WeatherSource {
    public:
        YearsReadWhole(Context& c, int first) : ctx(c), firstYear(first) {}
        Result<WeatherRecord> stored(DayNumber day) override {
            int dayOfYear = 0, year = 0;
            DayToDayOfYear(day, dayOfYear, year);
            const int i = year - firstYear;
            if (i < 0 || i >= WeatherYears::kYears) return WeatherRecord{};
            auto& bytes = years[std::size_t(i)];
            if (!bytes) {
                auto all = ctx.folder().readAll(weatherFileName(ctx.state.StationNumber, year));
                if (!all) return Status::failure(all.error());
                bytes = std::move(*all);
            }
            return weatherRecordOfDay(*bytes, dayOfYear);
        }
        WeatherRecord climate(DayNumber day) override {
            int dayOfYear = 0, year = 0;
            DayToDayOfYear(day, dayOfYear, year);
            DefaultWeatherDay(ctx, static_cast<std::int16_t>(dayOfYear));
            return ctx.state.CurrentWeather;
        }
        bool acceptClimateFor(DayNumber) override { return true; }

    private:
        Context& ctx;
        int firstYear;
        std::array<std::optional<std::vector<std::uint8_t>>, WeatherYears::kYears> years;
    };

    // The name the program gives a field file on disk.
    static std::string fileOf(int slot) { return "field" + std::to_string(slot) + ".dat"; }

    bool commitOnItsOwn(const std::string& name, const std::vector<std::uint8_t>& bytes,
                        bool syncFolder) const {
        const fs::path temp = dir / ("~" + name + ".tmp"), target = dir / name;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) return false;
        bool good = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
        good = ::fsync(fd) == 0 && good;
        good = ::close(fd) == 0 && good;
        if (!good || ::rename(temp.c_str(), target.c_str()) != 0) return false;
        if (!syncFolder) return true;
        const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0) return false;
        good = ::fsync(folder) == 0;
        return ::close(folder) == 0 && good;
    }

    static void check(bool ok, const char* what) {
        if (!ok) throw std::runtime_error(std::string("building the farm failed: ") + what);
    }

    // Five years of measured days, the station's climate with day-to-day weather on top of it.
    void writeWeather() {
        Noise noise;
        for (int year = kFirstYear; year < kFirstYear + 5; ++year) {
            const int days = IsLeapYear(year) ? 366 : 365;
            std::vector<std::uint8_t> bytes;
            bytes.reserve(std::size_t(days) * WeatherRecord::kSize);
            for (int doy = 1; doy <= days; ++doy) {
                DefaultWeatherDay(ctx, std::int16_t(doy));
                WeatherRecord w = ctx.state.CurrentWeather;
                const double swing = noise.next();
                w.MaxTemp = float(w.MaxTemp + 4 * swing);
                w.MinTemp = float(w.MinTemp + 3 * swing);
                w.MinHumidity = float(w.MinHumidity - 8 * swing);
                w.ReferenceEt = float(w.ReferenceEt * (1 + 0.2 * swing));
                w.Source.assign(kSourceQelmo);
                const auto rec = w.encode();
                bytes.insert(bytes.end(), rec.begin(), rec.end());
            }
            check(bool(ctx.folder().writeAtomically(weatherFileName("07", year), bytes)), "weather file");
        }
    }

    void plant(int slot) {
        auto& st = ctx.state;
        Field f;
        f.hay = slot % 10 >= 7;  // 70 ordinary fields, 30 hay fields
        f.variable = slot % 2 == 0;
        const DayNumber start = MakeDayNumber(4, 1, 2006) + slot % 20;
        f.header = ordinaryCrop(start, slot);
        f.hayHeader = hayCrop(start, slot);
        SoilProfile soil;
        soil.Capacity = {200, 180, 160, 150};
        soil.Content = {170, 150, 120, 100};
        if (f.variable) soil.LayerThickness = {0.2f, 0.3f, 0.4f, 0.5f, 0, 0};
        st.CurrentField = std::int16_t(slot);
        st.IsHayField = f.hay;
        st.VariableLayers = f.variable;
        st.CurrentFieldHeader = f.header;
        st.CurrentHayHeader = f.hayHeader;
        check(CreateFieldFile(ctx, soil, FieldCreation::NewField), "field file");

        // A grower's season: irrigation every 12 days and the rain so far; hay cut every 35 days.
        auto file = OpenFieldFile(ctx, slot);
        check(bool(file), "open");
        DayNumber day = start;
        std::vector<DailyRecord> days;
        FieldLists lists;
        check(f.hay ? ReadHayFieldFile(ctx, *file, day, soil, days, lists)
                    : ReadFieldFile(ctx, *file, day, soil, days, lists),
              "read");
        std::vector<EventRecord> irrigation, rain, cuts;
        for (DayNumber d = start + 20 + slot % 7; d < kToday; d += 12) irrigation.push_back({d, 35});
        for (DayNumber d = start + 5 + slot % 5; d < kToday; d += 9)
            rain.push_back({d, std::int16_t(8 + d % 15)});
        for (DayNumber d = start + 35; d < start + kSeasonDays; d += 35)
            cuts.push_back({d, std::int16_t(cuts.size() + 1)});
        lists.IrrigationList.replaceWith(irrigation);
        lists.RainList.replaceWith(rain);
        if (f.hay) lists.CutList.replaceWith(cuts);
        check(f.hay ? WriteHayFieldFile(ctx, *file, start, soil, {DailyRecord{}}, lists)
                    : WriteFieldFile(ctx, *file, start, soil, {DailyRecord{}}, lists),
              "write");
        check(file->close(), "commit");
        fields[std::size_t(slot)] = f;
    }

    fs::path dir;
    QuietMessages messages;
    NoScreens screens;
    FixedClock clock{{2006, 8, 1}};
    Context ctx{messages, screens, clock};
    std::vector<Field> fields = std::vector<Field>(kFields + 1);
    int rerunLag = 1;  // the first re-run moves the day the first runs used
};

Farm& farm() {
    static Farm instance;
    return instance;
}

// Fields and days over the iterations, as measured.
void perField(benchmark::State& state, double fields, double simulatedDays) {
    const double iterations = double(state.iterations() > 0 ? state.iterations() : 1);
    state.counters["fields"] = fields / iterations;
    // Seconds per field (shown in the time unit of the counter, reciprocal of a rate).
    state.counters["time_per_field"] =
        benchmark::Counter(fields, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["days_per_field"] = fields > 0 ? simulatedDays / fields : 0;
}

void BM_FarmUpdate(benchmark::State& state) {
    Farm& f = farm();
    double fields = 0, days = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<ino_t> before = f.fileIds();
        state.ResumeTiming();
        const bool ran = f.rerun();
        state.PauseTiming();
        const Farm::Work done = f.workSince(before);
        state.ResumeTiming();
        if (!ran || !done.all()) {
            state.SkipWithError(ran ? "a field file was not committed" : f.problem());
            return;
        }
        fields += done.committed;
        days += done.days;
    }
    perField(state, fields, days);
    state.counters["field_file_bytes"] = f.fieldBytes / kFields;
}
BENCHMARK(BM_FarmUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FarmUpdateEachOnItsOwn(benchmark::State& state) {
    Farm& f = farm();
    double fields = 0, days = 0;
    for (auto _ : state) {
        Farm::Work done;
        if (!f.farmOnItsOwn(done)) {
            state.SkipWithError(f.problem());
            return;
        }
        fields += done.committed;
        days += done.days;
    }
    perField(state, fields, days);
}
BENCHMARK(BM_FarmUpdateEachOnItsOwn)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two above in turn within each iteration, so that a machine whose load comes and goes weighs on
// both alike: the time is the batch's; on_its_own_ms is the other's and ratio the batch's share of it.
void BM_FarmUpdateSideBySide(benchmark::State& state) {
    Farm& f = farm();
    using Clock = std::chrono::steady_clock;
    double batch = 0, onItsOwn = 0;
    for (auto _ : state) {
        const std::vector<ino_t> before = f.fileIds();
        const auto t0 = Clock::now();
        const bool ran = f.rerun();
        const auto t1 = Clock::now();
        const bool all = f.workSince(before).all();
        Farm::Work single;
        const auto t2 = Clock::now();
        const bool alone = f.farmOnItsOwn(single);
        const auto t3 = Clock::now();
        if (!ran || !all || !alone) {
            state.SkipWithError(f.problem());
            return;
        }
        const double b = std::chrono::duration<double>(t1 - t0).count();
        batch += b;
        onItsOwn += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(b);
    }
    state.counters["on_its_own_ms"] = 1000 * onItsOwn / double(state.iterations());
    state.counters["batch_ms"] = 1000 * batch / double(state.iterations());
    state.counters["ratio"] = onItsOwn > 0 ? batch / onItsOwn : 0;
}
BENCHMARK(BM_FarmUpdateSideBySide)->Unit(benchmark::kMillisecond)->UseManualTime();

// One field's update beside the least any durable save of its file costs: the same bytes saved plainly
// to the same file in the same folder, in turn within each iteration. The time is the update's;
// plain_save_us is the plain save's and ratio the update's multiple of it.
void BM_FieldUpdate(benchmark::State& state) {
    Farm& f = farm();
    const int slot = state.range(0) == 0 ? 1 : 8;  // slot 8 is a hay field
    using Clock = std::chrono::steady_clock;
    double update = 0, plain = 0, fields = 0;
    f.simulatedDays = 0;
    for (auto _ : state) {
        const ino_t before = f.fileId(slot);
        const auto t0 = Clock::now();
        const bool updated = f.update(slot);
        const auto t1 = Clock::now();
        const bool committed = f.fileId(slot) != before;
        const std::vector<std::uint8_t> bytes = f.fieldBytesOf(slot);
        const auto t2 = Clock::now();
        const bool saved = f.plainSave(slot, bytes);
        const auto t3 = Clock::now();
        if (!updated || !committed || !saved) {
            state.SkipWithError(!updated     ? f.problem()
                                : !committed ? "the field file was not committed"
                                             : "the plain save failed");
            return;
        }
        ++fields;
        const double u = std::chrono::duration<double>(t1 - t0).count();
        update += u;
        plain += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(u);
    }
    perField(state, fields, f.simulatedDays);
    state.counters["plain_save_us"] = 1e6 * plain / double(state.iterations());
    state.counters["ratio"] = plain > 0 ? update / plain : 0;
    state.SetLabel(f.field(slot).hay ? "hay" : "ordinary");
}
BENCHMARK(BM_FieldUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseManualTime();

// One field's save on its own, as a MAD change makes it: the file opened, its header rewritten, the
// commit (temporary file, fsync, rename, folder sync).
void BM_FieldSave(benchmark::State& state) {
    Farm& f = farm();
    Context& ctx = f.context();
    ctx.state.CurrentFieldHeader = f.field(1).header;
    std::int16_t mad = 50;
    for (auto _ : state) {
        auto file = OpenFieldFile(ctx, 1);
        mad = mad == 50 ? 51 : 50;  // a change every time, so every save commits
        ctx.state.CurrentFieldHeader.Mad = mad;
        if (!file || !WriteFieldHeader(ctx, *file, FieldKind::Ordinary) || !file->close()) {
            state.SkipWithError(f.problem());
            return;
        }
    }
}
BENCHMARK(BM_FieldSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The stored weather of a field's season and the station's climate, from memory.
class MemoryWeather : public WeatherSource {
public:
    MemoryWeather(DayNumber from, std::vector<WeatherRecord> d, WeatherRecord c)
        : first(from), days(std::move(d)), climateDay(c) {}
    Result<WeatherRecord> stored(DayNumber day) override {
        const auto i = std::size_t(day - first);
        return i < days.size() ? days[i] : WeatherRecord{};
    }
    WeatherRecord climate(DayNumber) override { return climateDay; }
    bool acceptClimateFor(DayNumber) override { return true; }

private:
    DayNumber first;
    std::vector<WeatherRecord> days;
    WeatherRecord climateDay;
};

void BM_SeasonLoop(benchmark::State& state) {
    Farm& f = farm();
    Context& ctx = f.context();
    const int slot = state.range(0) == 0 ? 1 : 8;
    const Field& field = f.field(slot);
    SeasonRun run;
    run.kind = field.hay ? FieldKind::Hay : FieldKind::Ordinary;
    ctx.state.IsHayField = field.hay;
    auto file = OpenFieldFile(ctx, slot);
    const DayNumber start = field.hay ? field.hayHeader.GrowthOnsetDay : field.header.PlantingDay;
    DayNumber day = start;
    const bool read = field.hay ? ReadHayFieldFile(ctx, *file, day, run.soil, run.days, run.lists)
                                : ReadFieldFile(ctx, *file, day, run.soil, run.days, run.lists);
    file->discard();
    if (!read) {
        state.SkipWithError("read");
        return;
    }
    run.header = ctx.state.CurrentFieldHeader;
    run.hayHeader = ctx.state.CurrentHayHeader;
    run.variableLayers = field.variable;
    run.days.resize(1);
    run.baseDay = start;
    run.weatherBoundaryDay = kToday - 1;
    run.today = kToday;
    auto group = OpenWeatherYears(ctx, kFirstYear);
    std::vector<WeatherRecord> days;
    for (DayNumber d = start + 1; d < kToday; ++d) days.push_back(*group->read(d));
    group->close();
    MemoryWeather weather(start + 1, std::move(days), ctx.state.CurrentWeather);
    double simulated = 0;
    for (auto _ : state) {
        SeasonRun r = run;
        benchmark::DoNotOptimize(RunSeason(r, weather));
        simulated += double(r.lastDay - r.baseDay);
    }
    perField(state, double(state.iterations()), simulated);
    state.SetLabel(field.hay ? "hay" : "ordinary");
}
BENCHMARK(BM_SeasonLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A year of the network's daily data for station 07, 28 numbers a day, as the download leaves it.
std::string networkYear(int year) {
    Noise noise;
    std::string text;
    const int days = IsLeapYear(year) ? 366 : 365;
    char line[512];
    for (int doy = 1; doy <= days; ++doy) {
        const double swing = noise.next();
        const double season = std::sin((doy - 100) * 2 * 3.14159265 / 365);
        int n = std::snprintf(line, sizeof line, "%d,%d,7,%.2f,%.2f,1.5,%.1f,%.1f,1.5,1.5,%.2f", year, doy,
                              22 + 10 * season + 3 * swing, 8 + 8 * season + 2 * swing, 90 - 5 * swing,
                              35 - 10 * swing, 18 + 8 * season);
        for (int k = 12; k <= 28; ++k)
            n += std::snprintf(line + n, sizeof line - std::size_t(n),
                               k == 19   ? ",%.2f"
                               : k == 24 ? ",%.2f"
                                         : ",1.5",
                               k == 19 ? 2.5 + swing : 5.1 + swing);
        text += line;
        text += "\r\n";
    }
    return text;
}

void BM_WeatherImport(benchmark::State& state) {
    Farm& f = farm();
    Context& ctx = f.context();
    const int year = kFirstYear + 4;
    const std::string copy = networkYear(year);
    {
        std::FILE* out = std::fopen((f.folder() / yearlyCopyName(year)).c_str(), "wb");
        std::fwrite(copy.data(), 1, copy.size(), out);
        std::fclose(out);
    }
    auto& st = ctx.state;
    for (auto _ : state) {
        st.FillStartDay = MakeDayNumber(1, 1, year);
        st.FillEndDay = MakeDayNumber(12, 31, year);
        st.CallerFormMarker = "frmWeather";
        if (!ImportDownloadedDays(ctx, ImportCommand::Overwrite)) {
            state.SkipWithError("import");
            return;
        }
    }
    state.counters["days"] = double(st.FillEndDay - st.FillStartDay + 1);
    state.counters["copy_bytes"] = double(copy.size());
}
BENCHMARK(BM_WeatherImport)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pelvane

int main(int argc, char** argv) {
    // --probe=N: the farm and N re-runs, untimed, for counting system calls and instructions;
    // --probe-field=N: the farm and N updates of field 1.
    for (int i = 1; i < argc; ++i) {
        const bool batch = std::strncmp(argv[i], "--probe=", 8) == 0;
        if (!batch && std::strncmp(argv[i], "--probe-field=", 14) != 0) continue;
        const int runs = std::atoi(std::strchr(argv[i], '=') + 1);
        pelvane::Farm& f = pelvane::farm();
        for (int r = 0; r < runs; ++r) {
            if (batch ? !f.rerun() : !f.update(1)) {
                std::fprintf(stderr, "the %s failed: %s\n", batch ? "re-run" : "update", f.problem());
                return 1;
            }
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
