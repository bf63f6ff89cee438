// The crop list Pelvane ships, "crop.dat", read through the program's own readers, and every crop's
// full season run by the season model on its home region's default weather from "weathdef.dat".

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/crop_list.h"
#include "core/station_file.h"
#include "data/shipped_data.h"
#include "engine/season.h"
#include "engine/soil_water.h"

namespace pelvane {
namespace {

using test::ShippedData;

// ---- The field, the weather and the grower ----------------------------------------------------------

// The weather of every day is the station's default weather.
class DefaultWeather : public WeatherSource {
public:
    explicit DefaultWeather(Context& c) : ctx(c) {}
    Result<WeatherRecord> stored(DayNumber) override { return WeatherRecord{}; }
    WeatherRecord climate(DayNumber day) override {
        int dayOfYear = 0, year = 0;
        DayToDayOfYear(day, dayOfYear, year);
        DefaultWeatherDay(ctx, static_cast<std::int16_t>(dayOfYear));
        return ctx.state.CurrentWeather;
    }
    bool acceptClimateFor(DayNumber) override { return true; }

private:
    Context& ctx;
};

// The field every crop is grown on: a uniform silt loam of 167 mm/m (2.0 in/ft; FAO-56 Table 19 gives
// 130 to 190 mm/m for silt loam) in six 0.3 m layers, full at planting; MAD 50 % ("a value of 0.50 for p
// is commonly used for many crops", FAO-56 chapter 8); sprinklers of 75 % efficiency; critical MAD 65 %.
constexpr std::int16_t kCapacity = 167;
constexpr int kLayers = 6;
constexpr float kInterval = 0.3f;
constexpr std::int16_t kMad = 50;
constexpr float kEfficiency = 0.75f;

SoilProfile siltLoam() {
    SoilProfile s;
    s.Capacity.assign(kLayers, kCapacity);
    s.Content = s.Capacity;
    return s;
}

template <class Header>
void fieldSettings(Header& h, const char* station) {
    h.FieldId.assign("Test");
    h.StationNumber.assign(station);
    h.Mad = kMad;
    h.Efficiency = kEfficiency;
    h.CapacityInterval = kInterval;
    h.ContentInterval = kInterval;
    h.LastCapacityLayer = kLayers - 1;
    h.LastContentLayer = kLayers - 1;
}

struct Season {
    std::vector<WeatherRecord> weather;  // day 1 of the season first
    int days = 0;
    double eto = 0, et = 0;
    double netIrrigation = 0, grossIrrigation = 0, drainage = 0;
    int irrigations = 0, cuts = 0;
    double storedAtStart = 0;  // what the deepest root zone held at planting, mm
};

// A grower who follows the program: the season is run, and the earliest predicted event (an irrigation
// of the predicted gross amount on the predicted day, or a cutting on the predicted cutting day) is
// entered in the field's list; then the season is run again from the planting day, as the program's own
// update does, until nothing more is predicted. Default weather brings no rain.
Season growersSeason(Context& ctx, bool hay, DayNumber start) {
    const FieldHeader header = ctx.state.CurrentFieldHeader;
    const HayFieldHeader hayHeader = ctx.state.CurrentHayHeader;
    const SoilProfile soil = siltLoam();
    FieldLists lists;
    DefaultWeather weather(ctx);
    Season out;

    auto fresh = [&] {
        SeasonRun r;
        r.kind = hay ? FieldKind::Hay : FieldKind::Ordinary;
        r.header = header;
        r.hayHeader = hayHeader;
        r.soil = soil;
        r.lists = lists;
        const float root = hay ? hayHeader.RootDepth : header.InitialRootDepth;
        DailyRecord first;  // as field creation leaves it
        first.SoilWater = WaterInDepthRange(false, 0, root, kInterval, soil.Content, soil.LayerThickness);
        first.RootDepthOrKc = hay ? 0.0f : root;
        first.DaysSinceWetting = 4;
        r.days = {first};
        r.baseDay = start;
        r.weatherBoundaryDay = start - 1;  // every day of the season on default weather
        r.today = start;
        return r;
    };

    for (int round = 0; round < 100; ++round) {
        SeasonRun r = fresh();
        EXPECT_EQ(RunSeason(r, weather), SeasonEnd::Completed);
        const DayNumber irrigationDay = r.status.IrrigationAmount > 0 ? r.status.NextIrrigationDay : 0;
        const DayNumber cutDay = hay ? r.hayHeader.NextCutDay : 0;
        if (irrigationDay == 0 && cutDay == 0) {
            out.days = r.lastDay - r.baseDay;
            out.eto = double(r.days.back().CumEto) - r.days.front().CumEto;
            out.et = r.totals.et;
            out.netIrrigation = r.totals.irrigation;
            out.drainage = r.totals.drainage;
            const float deepest = hay ? hayHeader.RootDepth : header.MaxRootDepth;
            out.storedAtStart =
                WaterInDepthRange(false, 0, deepest, kInterval, soil.Content, soil.LayerThickness);
            for (DayNumber d = start + 1; d <= r.lastDay; ++d) out.weather.push_back(weather.climate(d));
            return out;
        }
        // A prediction never goes back before an entry already made.
        auto last = [](const auto& list) { return list.entries.empty() ? 0 : list.entries.back().Day; };
        if (irrigationDay != 0 && (cutDay == 0 || irrigationDay <= cutDay)) {
            EXPECT_GT(irrigationDay, last(lists.IrrigationList));
            lists.IrrigationList.entries.push_back({irrigationDay, r.status.IrrigationAmount});
            lists.IrrigationList.supplied = true;
            out.grossIrrigation += r.status.IrrigationAmount;
            ++out.irrigations;
        }
        if (cutDay != 0 && (irrigationDay == 0 || cutDay <= irrigationDay)) {
            EXPECT_GT(cutDay, last(lists.CutList));
            lists.CutList.entries.push_back({cutDay, std::int16_t(out.cuts + 1)});
            lists.CutList.supplied = true;
            ++out.cuts;
        }
    }
    ADD_FAILURE() << "the predictions did not settle";
    return out;
}

// ---- FAO-56 on the same weather ------------------------------------------------------------------

// The latitude (deg N) and elevation (m) on the line after a block's header, which the program reads past.
struct Site {
    double latitude = 0, elevation = 0;
};
std::optional<Site> siteOfBlock(const std::vector<std::uint8_t>& file, const std::string& block) {
    const std::string text(file.begin(), file.end());
    const std::size_t header = text.find("\n" + block + " ");
    if (header == std::string::npos) return std::nullopt;
    const std::size_t line = text.find('\n', header + 1);
    if (line == std::string::npos) return std::nullopt;
    Site s;
    if (std::sscanf(text.c_str() + line + 1, "%lf,%lf", &s.latitude, &s.elevation) != 2) return std::nullopt;
    return s;
}

// FAO-56 Penman-Monteith grass reference ET of a day, mm/day (eq. 6), the wind run taken at 2 m.
double fao56ReferenceEt(const WeatherRecord& w, int dayOfYear, const Site& site) {
    const double pi = 3.141592653589793;
    auto e0 = [](double t) { return 0.6108 * std::exp(17.27 * t / (t + 237.3)); };  // eq. 11, kPa
    const double tmax = w.MaxTemp, tmin = w.MinTemp, t = (tmax + tmin) / 2;
    const double z = site.elevation;
    const double p = 101.3 * std::pow((293 - 0.0065 * z) / 293, 5.26);              // eq. 7, kPa
    const double gamma = 0.665e-3 * p;                                              // eq. 8, kPa/deg C
    const double es = (e0(tmax) + e0(tmin)) / 2;                                    // eq. 12, kPa
    const double ea = (e0(tmin) * w.MaxHumidity + e0(tmax) * w.MinHumidity) / 200;  // eq. 17, kPa
    const double delta = 4098 * e0(t) / ((t + 237.3) * (t + 237.3));                // eq. 13, kPa/deg C
    const double phi = site.latitude * pi / 180;
    const double dr = 1 + 0.033 * std::cos(2 * pi * dayOfYear / 365);                     // eq. 23
    const double decl = 0.409 * std::sin(2 * pi * dayOfYear / 365 - 1.39);                // eq. 24, rad
    const double ws = std::acos(std::clamp(-std::tan(phi) * std::tan(decl), -1.0, 1.0));  // eq. 25, rad
    const double ra =
        24 * 60 / pi * 0.0820 * dr *
        (ws * std::sin(phi) * std::sin(decl) + std::cos(phi) * std::cos(decl) * std::sin(ws));  // eq. 21
    const double rs = w.SolarRadiation * 0.04184;  // langleys to MJ/m2
    const double rso = (0.75 + 2e-5 * z) * ra;     // eq. 37, MJ/m2
    const double rns = 0.77 * rs;                  // eq. 38, MJ/m2
    const double t4 = (std::pow(tmax + 273.16, 4) + std::pow(tmin + 273.16, 4)) / 2;
    const double rnl = 4.903e-9 * t4 * (0.34 - 0.14 * std::sqrt(ea)) *
                       (1.35 * std::min(1.0, rs / rso) - 0.35);  // eq. 39, MJ/m2
    const double u2 = w.WindRun / 86.4;                          // km/day to m/s
    return (0.408 * delta * (rns - rnl) + gamma * 900 / (t + 273) * u2 * (es - ea)) /
           (delta + gamma * (1 + 0.34 * u2));
}

// FAO-56's basal crop curve in days (Table 11 stage lengths, Table 17 Kcb): flat, a linear rise over the
// development stage, flat, a linear fall over the late season.
struct Fao56Crop {
    int stage[4];  // initial, development, mid-season, late season, days
    double kcbIni, kcbMid, kcbEnd;

    double kcb(int day) const {  // day 1 is the day after planting
        const int e1 = stage[0], e2 = e1 + stage[1], e3 = e2 + stage[2], e4 = e3 + stage[3];
        if (day <= e1) return kcbIni;
        if (day <= e2) return kcbIni + (kcbMid - kcbIni) * (day - e1) / stage[1];
        if (day <= e3) return kcbMid;
        if (day <= e4) return kcbMid + (kcbEnd - kcbMid) * (day - e3) / stage[3];
        return 0;
    }
};

// ---- The crops ---------------------------------------------------------------------------------------

// A published seasonal crop water requirement (ETm, mm per growing period).
struct Range {
    double low, high;
    const char* source;
};

// FAO-33: Doorenbos and Kassam (1979), Yield response to water, FAO Irrigation and Drainage Paper 33,
// Table 1. Its ranges span many climates, from cool short seasons to long hot ones. Where it lists no crop,
// or a range that the crop's season here falls outside for its climate, the test holds the crop to FAO-56
// (below) alone: onions (FAO-33 350 - 550 mm; a 150-day bulb season in a dry summer needs about 600, and
// so does FAO-56's own curve on this weather) and sunflower (FAO-33 600 - 1,000 mm from long hot seasons;
// held to the measured Great Plains range instead). FAO-33 lists no sweet corn, canola, mint, hops, apples,
// grass hay or pasture.
// FAO-56: Allen et al. (1998), Crop evapotranspiration, FAO Irrigation and Drainage Paper 56.
struct CropCase {
    const char* name;
    const char* station;  // a station of the crop's home region
    const char* region;
    int month, day;   // planting (hay: growth onset), 2006
    Fao56Crop fao56;  // ordinary crops: the FAO-56 stages and Kcb the crop was fitted to (data/README.md)
    std::vector<Range> published;
};

const char* const kSunflowerSource =
    "Trout, DeJonge and Zhang (2025), Crop water use and crop coefficients of sunflower in the U.S. Central "
    "Great Plains, Agric. Water Manag. 316: 422 to 660 mm over nine well-irrigated seasons";

const std::vector<CropCase>& crops() {
    // clang-format off
    static const std::vector<CropCase> all = {
        {"Field corn", "06", "DESNARO", 5, 1, {{30, 40, 50, 30}, 0.15, 1.15, 0.50},
         {{500, 800, "FAO-33 Table 1, maize"}}},
        {"Sweet corn", "06", "DESNARO", 5, 20, {{20, 30, 30, 10}, 0.15, 1.10, 1.00},
         {}},
        {"Potatoes", "04", "KELWIN", 4, 25, {{45, 30, 70, 20}, 0.15, 1.10, 0.65},
         {{500, 700, "FAO-33 Table 1, potato"}}},
        {"Sugar beets", "08", "RODELL", 4, 10, {{50, 40, 50, 40}, 0.15, 1.15, 0.50},
         {{550, 750, "FAO-33 Table 1, sugarbeet"}}},
        {"Spring wheat", "08", "RODELL", 4, 1, {{20, 25, 60, 30}, 0.15, 1.10, 0.25},
         {{450, 650, "FAO-33 Table 1, wheat"}}},
        {"Winter wheat", "06", "DESNARO", 10, 1, {{160, 75, 50, 25}, 0.15, 1.10, 0.25},
         {{450, 650, "FAO-33 Table 1, wheat"}}},
        {"Spring barley", "06", "DESNARO", 4, 1, {{15, 25, 50, 30}, 0.15, 1.10, 0.15},
         {{450, 650, "FAO-33 Table 1, wheat (the small grains)"}}},
        {"Dry beans", "06", "DESNARO", 5, 25, {{20, 30, 40, 20}, 0.15, 1.10, 0.25},
         {{300, 500, "FAO-33 Table 1, bean"}}},
        {"Dry peas", "06", "DESNARO", 4, 1, {{35, 25, 30, 20}, 0.15, 1.10, 0.25},
         {{350, 500, "FAO-33 Table 1, pea"}}},
        {"Onions", "12", "LORDA", 4, 1, {{15, 25, 70, 40}, 0.15, 0.95, 0.65},
         {}},
        {"Spring canola", "08", "RODELL", 4, 20, {{20, 35, 45, 25}, 0.15, 1.00, 0.25},
         {}},
        {"Sunflower", "02", "TOLBEC VALLEY", 5, 10, {{25, 35, 45, 25}, 0.15, 1.05, 0.25},
         {{422, 660, kSunflowerSource}}},
        {"Peppermint", "12", "LORDA", 4, 1, {{30, 40, 45, 20}, 0.40, 1.10, 1.05},
         {}},
        {"Hops", "12", "LORDA", 4, 10, {{25, 40, 80, 10}, 0.15, 1.00, 0.80},
         {}},
        {"Wine grapes", "02", "TOLBEC VALLEY", 4, 20, {{20, 50, 75, 40}, 0.15, 0.65, 0.40},
         {{450, 700, "FAO-33 Table 1, grape"}}},
        {"Apples", "02", "TOLBEC VALLEY", 4, 1, {{20, 70, 90, 30}, 0.45, 1.15, 0.90},
         {}},
        {"@Alfalfa", "06", "DESNARO", 3, 25, {},
         {{800, 1600, "FAO-33 Table 1, alfalfa"}}},
        {"@Grass hay", "12", "LORDA", 3, 20, {},
         {}},
        {"@Pasture", "06", "DESNARO", 3, 20, {},
         {}},
    };
    // clang-format on
    return all;
}

TEST(ShippedCrops, CropListLoadsThroughTheProgramsReaders) {
    ShippedData d;
    auto list = LoadCropList(d.ctx);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), crops().size());  // every crop has its case below
    int hay = 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const CropListEntry& e = (*list)[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.name, crops()[i].name);
        EXPECT_EQ(e.index, std::int16_t(i + 1));
        EXPECT_LE(e.name.size(), 13u);  // the width a field file keeps
        ASSERT_TRUE(LoadCropParameters(d.ctx, e.index));
        EXPECT_EQ(d.st.IsHayField, e.name.front() == '@');
        hay += d.st.IsHayField;
        if (d.st.IsHayField) {
            const HayFieldHeader& h = d.st.CurrentHayHeader;
            EXPECT_EQ(h.CropName.trimmed(), e.name);
            EXPECT_LT(h.BaseTemp, h.UpperCutoffTemp);
            EXPECT_GT(h.RootDepth, 0);
            EXPECT_GT(h.CuttingGdd, 0);
            EXPECT_GT(h.SeasonDays, 0);
        } else {
            const FieldHeader& h = d.st.CurrentFieldHeader;
            EXPECT_EQ(h.CropName.trimmed(), e.name);
            EXPECT_LT(h.BaseTemp, h.UpperCutoffTemp);
            EXPECT_GT(h.InitialRootDepth, 0);
            EXPECT_LE(h.InitialRootDepth, h.MaxRootDepth);
            EXPECT_GT(h.MaxRootGdd, 0);
            EXPECT_LT(h.MaxRootGdd, h.SeasonGdd);
            EXPECT_GT(h.SeasonDays, 0);
        }
    }
    EXPECT_GE(list->size() - std::size_t(hay), 15u);
    EXPECT_GE(hay, 2);
}

TEST(ShippedCrops, EveryCropsSeasonOnItsRegionsDefaultWeather) {
    ShippedData d;
    auto list = LoadCropList(d.ctx);
    ASSERT_TRUE(list);
    auto bytes = d.ctx.folder().readAll(kStationFile);
    ASSERT_TRUE(bytes);
    for (const CropCase& c : crops()) {
        SCOPED_TRACE(c.name);
        auto entry = std::find_if(list->begin(), list->end(),
                                  [&](const CropListEntry& e) { return e.name == c.name; });
        ASSERT_NE(entry, list->end());
        ASSERT_EQ(DefaultWeatherBlock(c.station), c.region);
        ASSERT_TRUE(LoadDefaultWeatherBlock(d.ctx, DefaultWeatherBlock(c.station)));
        const auto site = siteOfBlock(*bytes, c.region);
        ASSERT_TRUE(site);
        ASSERT_TRUE(LoadCropParameters(d.ctx, entry->index));
        const bool hay = d.st.IsHayField;
        const DayNumber start = MakeDayNumber(c.month, c.day, 2006);
        fieldSettings(d.st.CurrentFieldHeader, c.station);
        fieldSettings(d.st.CurrentHayHeader, c.station);
        d.st.CurrentFieldHeader.PlantingDay = start;
        d.st.CurrentHayHeader.GrowthOnsetDay = start;
        d.st.CurrentHayHeader.CriticalMad = 65;

        const Season s = growersSeason(d.ctx, hay, start);
        ASSERT_GT(s.days, 0);

        // FAO-56 on the same days: its reference ET and, for an ordinary crop, its basal crop ET.
        double eto56 = 0, et56 = 0;
        for (std::size_t k = 0; k < s.weather.size(); ++k) {
            int dayOfYear = 0, year = 0;
            DayToDayOfYear(start + DayNumber(k) + 1, dayOfYear, year);
            const double eto = fao56ReferenceEt(s.weather[k], dayOfYear, *site);
            eto56 += eto;
            if (!hay) et56 += c.fao56.kcb(int(k) + 1) * eto;
        }
        const std::string summary = std::to_string(s.days) + " days: ET " + std::to_string(int(s.et)) +
                                    " mm, net irrigation " + std::to_string(int(s.netIrrigation)) +
                                    " mm in " + std::to_string(s.irrigations) + ", FAO-56 basal ET " +
                                    std::to_string(int(et56)) + " mm, FAO-56 ETo " +
                                    std::to_string(int(eto56));
        SCOPED_TRACE(summary);

        // The ranges the season's ET must lie in.
        std::vector<Range> ranges = c.published;
        if (!hay) {
            // The crop list was fitted so that its coefficients times the program's reference ET give the
            // FAO-56 basal crop ET. The program lowers ET by its soil-water factor, from 1 at capacity to
            // ln 51 / ln 101 = 0.85 at 50 % depletion, so a field irrigated at MAD 50 % uses 0.85 to 1 of
            // it; the wet-soil add-on and the days the curve runs past harvest add a few per cent.
            ranges.push_back({0.85 * et56, 1.05 * et56, "FAO-56 Tables 11 and 17 on the same weather"});
        } else {
            // A hay crop's coefficient moves between the crop list's bottom and top values (FAO-56 Table 17's
            // basal coefficient after a cutting and at full cover, in the program's reference ET), so the
            // season's mean does too; and the grower cut it at least twice.
            const HayFieldHeader& h = d.st.CurrentHayHeader;
            const double lowest = std::min({h.BaseKcDry, h.BaseKcHumid, h.BaseKcWindy});
            const double highest = std::max({h.PeakKcDry, h.PeakKcHumid, h.PeakKcWindy});
            EXPECT_GT(s.et / s.eto, lowest);
            EXPECT_LT(s.et / s.eto, highest);
            EXPECT_GE(s.cuts, 2);
        }
        for (const Range& r : ranges) {
            EXPECT_GE(s.et, r.low) << r.source;
            EXPECT_LE(s.et, r.high) << r.source;
            // The net irrigation requirement is the crop's ET less effective rain and less the water drawn
            // from the soil's store (Doorenbos and Pruitt 1977, FAO Irrigation and Drainage Paper 24).
            // Default weather brings no rain and the profile was full at planting, so the need lies
            // between the range less that store and the range itself.
            EXPECT_GE(s.netIrrigation, r.low - s.storedAtStart) << r.source;
            EXPECT_LE(s.netIrrigation, r.high) << r.source;
        }
        // The same balance for this season: the irrigation replaced what the crop used beyond the store,
        // and a grower who refills the root zone to capacity loses nothing below it but the rounding of
        // the predicted amount to whole millimetres.
        EXPECT_GE(s.netIrrigation, s.et - s.storedAtStart);
        EXPECT_LE(s.netIrrigation, s.et + s.drainage);
        EXPECT_LE(s.drainage, 0.5 * s.irrigations);
        EXPECT_NEAR(s.netIrrigation, s.grossIrrigation * kEfficiency, 1e-3 * s.grossIrrigation);
    }
}

}  // namespace
}  // namespace pelvane
