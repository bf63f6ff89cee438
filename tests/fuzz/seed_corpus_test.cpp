// The fuzz targets start from real shapes: fuzz/corpus/<target>/ holds inputs made by the program's own
// writers. This test makes them and checks that the committed ones are still what the readers accept.
//
// To regenerate the corpus after a format change, from the top of the tree:
//   PELVANE_WRITE_FUZZ_CORPUS=fuzz/corpus build-test/tests/pelvane_model_tests --gtest_filter='FuzzSeeds.*'

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "core/calendar.h"
#include "core/field_file.h"
#include "core/station_file.h"
#include "core/status_files.h"
#include "engine/field_folder.h"
#include "engine/update_field.h"
#include "support/qelmo_data.h"
#include "support/weather_fixtures.h"

namespace pelvane {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Seeds = std::map<std::string, Bytes>;  // "target/name" -> input

Bytes fromText(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

Bytes fileOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes fromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(std::uint8_t(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// A coefficient block as the season target reads it: 56 little-endian 32-bit reals, row by row.
Bytes blockBytes(const CoefficientBlock& block) {
    Bytes out(8 * 7 * 4);
    for (std::size_t k = 0; k < 8; ++k)
        for (std::size_t i = 0; i < 7; ++i) codec::putF32(out, 4 * (7 * k + i), block[k][i]);
    return out;
}

// The block whose every day is the day given: c0 of row k is value k, every harmonic 0.
Bytes steadyBlockBytes(const WeatherRecord& day) {
    CoefficientBlock block{};
    for (int k = 1; k <= 8; ++k) block[std::size_t(k - 1)][0] = day.value(k);
    return blockBytes(block);
}

// An input on which the season run once made soil water that was no number, in the layout the season
// target had then: options, no measured day, one default day (0 deg C, solar radiation -2.8e29
// langleys), then a field file whose crop curve sums past the range of a 32-bit real.
constexpr std::string_view kWaterNoNumberInput =
    "0a00000000000000000000000000000000000040000000000000000000010060f0000a828c0000000000000000000000"
    "000000000000000000000000000000000000000000000000000000000000010060f00100000600000000611000d81296"
    "ff000702604000005293000000d97effffff7d7d00000000000002000000000000000049000000000080000000000010"
    "00000000000000000000000000000200000000000000000000000000f60ff40000000000010060f0000000fe00000000"
    "000000000000000000000000000000000000";

// A field of each kind planted on May 1st, run on measured weather to July 14th, 2006.
struct GrownField {
    Bytes field, stat, updates;
};
GrownField grow(bool hay) {
    test::FieldFolder f;
    const DayNumber planted = MakeDayNumber(5, 1, 2006);
    if (hay)
        f.plant(test::alfalfa(planted));
    else
        f.plant(test::fieldCorn(planted));
    f.measure(planted, MakeDayNumber(7, 14, 2006));
    f.edit([&](FieldLists& l) {
        l.RainList.entries.push_back({MakeDayNumber(6, 2, 2006), 12});
        l.IrrigationList.entries.push_back({MakeDayNumber(6, 20, 2006), 40});
        if (hay) l.CutList.entries.push_back({MakeDayNumber(6, 10, 2006), 1});
    });
    EXPECT_TRUE(UpdateField(f.ctx));
    return {f.fieldBytes(), f.statBytes(), f.t.folder.read("updates.dat")};
}

Seeds makeSeeds() {
    Seeds s;
    const fs::path data = PELVANE_SOURCE_DATA_DIR;
    s["fuzz_crop_list/crop.dat"] = fileOf(data / "crop.dat");
    s["fuzz_station_file/weathdef.dat"] = fileOf(data / "weathdef.dat");

    const GrownField corn = grow(false), alfalfa = grow(true);
    // Options byte (bit 0: hay) and a day offset of 30 into the season.
    s["fuzz_field_file/ordinary"] = join({{0x06, 30, 0}, corn.field});
    s["fuzz_field_file/hay"] = join({{0x07, 30, 0}, alfalfa.field});

    // Ten measured summer days and the default weather of Desnaro's block of the shipped station file
    // before the field's bytes.
    Bytes weather;
    for (int k = 0; k < 10; ++k) {
        const auto rec = test::summerDay(5.0f + 0.1f * float(k)).encode();
        weather.insert(weather.end(), rec.begin(), rec.end());
    }
    const Bytes stations = fileOf(data / "weathdef.dat");
    const auto desnaro = findCoefficientBlock(
        std::string_view(reinterpret_cast<const char*>(stations.data()), stations.size()), "DESNARO");
    EXPECT_TRUE(desnaro.has_value());
    const Bytes block = desnaro ? blockBytes(*desnaro) : Bytes{};
    s["fuzz_season/ordinary"] = join({{0x04, 10, 0}, weather, block, corn.field});
    s["fuzz_season/hay"] = join({{0x05, 10, 0}, weather, block, alfalfa.field});
    // That input in today's layout: its default day as a block, which the program refuses to load; and
    // its field under frozen days of a block it loads, which run it.
    const Bytes old = fromHex(kWaterNoNumberInput);
    const std::size_t fieldAt = 3 + WeatherRecord::kSize;
    const Bytes options(old.begin(), old.begin() + 3), field(old.begin() + fieldAt, old.end());
    const WeatherRecord oldDefault = WeatherRecord::decode(codec::ConstBytes(old).subspan(3));
    s["fuzz_season/wild-default-day"] = join({options, steadyBlockBytes(oldDefault), field});
    WeatherRecord frozen;  // 0 deg C all day
    frozen.MaxHumidity = 80;
    frozen.MinHumidity = 40;
    frozen.WindRun = 150;
    frozen.DayNightWindRatio = 2;
    frozen.SolarRadiation = 300;
    frozen.ReferenceEt = 1;
    s["fuzz_season/damaged-crop-curve"] = join({options, steadyBlockBytes(frozen), field});

    // A network reply for days 120 to 150 of 2006 (year byte 7: 1999 + 7), the range 31 days long.
    s["fuzz_network_import/2006"] = join({{7, 120 - 1, 31, 0}, fromText(test::qelmoDays(2006, 120, 150, 6))});
    s["fuzz_network_import/2001"] = join({{2, 1 - 1, 60, 1}, fromText(test::qelmoDays(2001, 1, 60, 6))});

    // Two lengths (stat.dat's bytes, updates.dat's records), a spare byte, then the two files.
    for (const GrownField* g : {&corn, &alfalfa}) {
        const std::size_t statLength = g->stat.size(), updateRecords = g->updates.size() / 4;
        s[std::string("fuzz_status_files/") + (g == &corn ? "ordinary" : "hay")] = join(
            {{std::uint8_t(statLength & 0xFF), std::uint8_t(statLength >> 8), std::uint8_t(updateRecords), 0},
             g->stat,
             g->updates});
    }

    s["fuzz_weather_file/year"] = test::weatherYearBytes(200);
    s["fuzz_weather_file/empty"] = {};

    int entry = 0;
    for (const char* text :
         {"07-04-2006", "12/25/06", "2.5", " 1.5 ", "-3", "1e3", "qelmo.example.org:8080", "[::1]:80"})
        s["fuzz_typed_entry/entry-" + std::to_string(++entry)] = join({{1}, fromText(text)});
    s["fuzz_text_codec/latin1"] = fromText("Ma\xEFs doux \xE9t\xE9");
    s["fuzz_text_codec/utf8"] = fromText("Ma\xC3\xAFs \xE2\x82\xAC");
    return s;
}

TEST(FuzzSeeds, CommittedCorpusIsWhatTheWritersMake) {
    const Seeds seeds = makeSeeds();
    if (const char* out = std::getenv("PELVANE_WRITE_FUZZ_CORPUS")) {
        for (const auto& [name, bytes] : seeds) {
            const fs::path p = fs::path(out) / name;
            fs::create_directories(p.parent_path());
            std::ofstream(p, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        GTEST_SKIP() << "wrote " << seeds.size() << " seeds under " << out;
    }
    const fs::path corpus = fs::path(PELVANE_SOURCE_DATA_DIR).parent_path() / "fuzz" / "corpus";
    for (const auto& [name, bytes] : seeds) {
        ASSERT_TRUE(fs::exists(corpus / name))
            << name << ": regenerate the corpus (see the top of this file)";
        EXPECT_EQ(fileOf(corpus / name), bytes)
            << name << ": regenerate the corpus (see the top of this file)";
    }
}

}  // namespace
}  // namespace pelvane
