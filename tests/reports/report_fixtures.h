#pragma once
// Small fields for the report tests, built in code: an ordinary and a hay field read into copies, as
// the reports get them from a field file.

#include <sstream>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/status_files.h"
#include "reports/field_copy.h"

namespace pelvane::test {

// The blank-separated columns of a table row (every column text is free of blanks).
inline std::vector<std::string> columns(const std::string& row) {
    std::istringstream in(row);
    std::vector<std::string> out;
    for (std::string c; in >> c;) out.push_back(c);
    return out;
}

// The status record of a schedule's field, brought up to date on 07-14-06: its next irrigation (amount
// in mm or a code) and cutting.
inline FieldSummary summary(const char* id, const char* crop, int amount, DayNumber next = 0,
                            DayNumber cut = 0) {
    FieldSummary s;
    s.FieldId.assign(id);
    s.CropName.assign(crop);
    s.IrrigationAmount = static_cast<std::int16_t>(amount);
    s.NextIrrigationDay = next;
    s.NextCutDay = cut;
    s.LastUpdateDay = MakeDayNumber(7, 14, 2006);
    return s;
}

// Potatoes planted on 05-01-06, two fixed layers of 0.3048 m (capacity 167 and 150 mm/m), four days.
inline FieldCopy ordinaryCopy() {
    FieldCopy f;
    f.kind = FieldKind::Ordinary;
    auto& h = f.header;
    h.FieldId = codec::FixedText<10>::of("North 40");
    h.CropName = codec::FixedText<13>::of("Potatoes");
    h.PlantingDay = MakeDayNumber(5, 1, 2006);
    h.LastCapacityLayer = h.LastContentLayer = 1;
    h.CapacityInterval = h.ContentInterval = 0.3048f;
    h.Mad = 50;
    h.Efficiency = 0.75f;
    h.SeasonGdd = 400;
    h.KcCoefficient[1] = 0.5f;  // Kc = 0.5 sin(pi G / 400)
    f.day = h.PlantingDay;
    f.soil.Capacity = {167, 150};
    f.soil.Content = {150, 120};
    f.days = {{40.0f, 10, 0.2f, 4.0f, 1},
              {38.5f, 22, 0.25f, 9.5f, 2},
              {60.2f, 35.5f, 0.3048f, 15.0f, 0},
              {55.0f, 50, 0.32f, 20.5f, 1}};
    f.lists.IrrigationList.replaceWith({{h.PlantingDay + 2, 25}});
    f.lists.RainList.replaceWith({{h.PlantingDay + 1, 7}});
    f.lists.LeachingList.replaceWith({{h.PlantingDay + 2, 3}, {h.PlantingDay + 3, 4}});
    f.totalIrrigationMm = 25;
    f.totalRainMm = 7;
    return f;
}

// Alfalfa from growth onset 04-10-06, root depth 1.2192 m, the same soil; cut on the third day.
inline FieldCopy hayCopy() {
    FieldCopy f;
    f.kind = FieldKind::Hay;
    auto& h = f.hay;
    h.FieldId = codec::FixedText<10>::of("Hay Flat");
    h.CropName = codec::FixedText<13>::of("@Alfalfa");
    h.GrowthOnsetDay = MakeDayNumber(4, 10, 2006);
    h.NextCutDay = MakeDayNumber(5, 20, 2006);
    h.RootDepth = 1.2192f;
    h.LastCapacityLayer = h.LastContentLayer = 1;
    h.CapacityInterval = h.ContentInterval = 0.3048f;
    h.Mad = 50;
    h.CriticalMad = 70;
    h.Efficiency = 0.8f;
    f.day = h.GrowthOnsetDay;
    f.soil.Capacity = {167, 150};
    f.soil.Content = {150, 120};
    f.days = {{150.0f, 8, 0.9f, 3.0f, 1}, {140.0f, 19.5f, 0.95f, 7.2f, 2}, {130.0f, 6.25f, 0.4f, 12.0f, 3}};
    f.lists.CutList.replaceWith({{h.GrowthOnsetDay + 2, 1}});
    f.lists.RainList.replaceWith({{h.GrowthOnsetDay + 1, 12}});
    f.totalRainMm = 12;
    return f;
}

}  // namespace pelvane::test
