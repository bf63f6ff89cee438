#pragma once
// Field-file bytes laid out by hand for the tests, independent of the program's own codec: every
// number is put byte by byte, little-endian, in the order the format lists them.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace pelvane::test {

class ByteBuilder {
public:
    ByteBuilder& i16(int v) {
        auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
        b.push_back(std::uint8_t(u & 0xFF));
        b.push_back(std::uint8_t(u >> 8));
        return *this;
    }
    ByteBuilder& i32(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t((u >> (8 * i)) & 0xFF));
        return *this;
    }
    ByteBuilder& f32(float v) {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t((u >> (8 * i)) & 0xFF));
        return *this;
    }
    // Text blank-padded (or cut) to its width.
    ByteBuilder& text(const std::string& s, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i)
            b.push_back(i < s.size() ? std::uint8_t(s[i]) : std::uint8_t(' '));
        return *this;
    }
    ByteBuilder& raw(const std::vector<std::uint8_t>& bytes) {
        b.insert(b.end(), bytes.begin(), bytes.end());
        return *this;
    }
    std::vector<std::uint8_t> bytes() const { return b; }
    std::size_t size() const { return b.size(); }

private:
    std::vector<std::uint8_t> b;
};

// The members of an ordinary header that the tests vary; the rest carry fixed, distinct values.
struct OrdinaryHeaderBytes {
    std::string fieldId = "North 40";
    std::string cropName = "Corn";
    std::string station = "07";
    int l1 = 2, l2 = 2;
    std::int32_t plantingDay = 732800;
    float initialRoot = 0.25f, maxRoot = 1.2f, upperCutoff = 30, baseTemp = 10;
    int maxRootGdd = 700, seasonDays = 150;
    float seasonGdd = 1500;
    std::array<float, 6> kc{1.1f, 0.05f, -0.12f, 0.02f, 0.01f, -0.01f};
    int mad = 50;
    float efficiency = 0.75f, capacityInterval = 0.25f, contentInterval = 0.25f;

    std::vector<std::uint8_t> bytes() const {
        ByteBuilder h;
        h.text(fieldId, 10).text(cropName, 13).text(station, 2).i16(l1).i16(l2).i32(plantingDay);
        h.f32(initialRoot)
            .f32(maxRoot)
            .f32(upperCutoff)
            .f32(baseTemp)
            .i16(maxRootGdd)
            .i16(seasonDays)
            .f32(seasonGdd);
        for (float k : kc) h.f32(k);
        h.i16(mad).f32(efficiency).f32(capacityInterval).f32(contentInterval);
        return h.bytes();
    }
};

struct HayHeaderBytes {
    std::string fieldId = "Hay East";
    std::string cropName = "@Alfalfa";
    std::string station = "12";
    int l1 = 2, l2 = 2;
    std::int32_t nextCutDay = 0;
    std::int32_t growthOnsetDay = 732780;
    float rootDepth = 0.5f, upperCutoff = 30, baseTemp = 5;
    int cuttingGdd = 400, seasonDays = 180, fieldDryingDays = 3;
    std::array<float, 13> curve{0.05f, 0.6f, 0.002f, 0.5f, 0.001f, 0.002f, 0.7f,
                                1.2f,  1.0f, 1.3f,   0.4f, 0.3f,   0.5f};  // RhCurveA .. BaseKcWindy
    int mad = 45, criticalMad = 70;
    float efficiency = 0.8f, capacityInterval = 0.25f, contentInterval = 0.25f;

    std::vector<std::uint8_t> bytes() const {
        ByteBuilder h;
        h.text(fieldId, 10)
            .text(cropName, 13)
            .text(station, 2)
            .i16(l1)
            .i16(l2)
            .i32(nextCutDay)
            .i32(growthOnsetDay);
        h.f32(rootDepth).f32(upperCutoff).f32(baseTemp).i16(cuttingGdd).i16(seasonDays).i16(fieldDryingDays);
        for (float c : curve) h.f32(c);
        h.i16(mad).i16(criticalMad).f32(efficiency).f32(capacityInterval).f32(contentInterval);
        return h.bytes();
    }
};

struct DayBytes {
    float soilWater = 0, cumGdd = 0, rootOrKc = 0, cumEto = 0;
    int daysSinceWetting = 0;
};
struct EventBytes {
    std::int32_t day = 0;
    int value = 0;
};
struct EfficiencyBytes {
    std::int32_t day = 0;
    float efficiency = 0;
};
struct SnapshotBytes {
    std::int32_t day = 0;
    std::vector<int> contents;
};

// A whole field file, laid out as the format lists it.
struct FieldImage {
    bool hay = false;
    std::vector<std::uint8_t> header;
    std::vector<int> capacity, content;
    std::array<float, 6> thickness{};
    std::vector<DayBytes> days;
    std::vector<SnapshotBytes> history;
    std::vector<EventBytes> leaching, mad;
    std::vector<EfficiencyBytes> efficiency;
    std::vector<EventBytes> waterReset, rain, cuts, irrigation;
    std::vector<std::uint8_t> tail;  // left-over bytes after the last list

    std::vector<std::uint8_t> bytes() const {
        ByteBuilder b;
        b.i16(int(days.size()) - 1).raw(header);
        for (int c : capacity) b.i16(c);
        for (int c : content) b.i16(c);
        for (float t : thickness) b.f32(t);
        for (const auto& d : days)
            b.f32(d.soilWater).f32(d.cumGdd).f32(d.rootOrKc).f32(d.cumEto).i16(d.daysSinceWetting);
        b.i16(int(history.size())).i16(int(leaching.size())).i16(int(mad.size())).i16(int(efficiency.size()));
        b.i16(int(waterReset.size())).i16(int(rain.size()));
        if (hay) b.i16(int(cuts.size()));
        b.i16(int(irrigation.size()));
        for (const auto& s : history) {
            b.i32(s.day);
            for (int c : s.contents) b.i16(c);
        }
        auto events = [&](const std::vector<EventBytes>& list) {
            for (const auto& e : list) b.i32(e.day).i16(e.value);
        };
        events(leaching);
        events(mad);
        for (const auto& e : efficiency) b.i32(e.day).f32(e.efficiency);
        events(waterReset);
        events(rain);
        if (hay) events(cuts);
        events(irrigation);
        b.raw(tail);
        return b.bytes();
    }
};

}  // namespace pelvane::test
