#pragma once
// Crops, weather and weather sources for the tests of the season run.

#include <functional>
#include <map>
#include <vector>

#include "core/field_records.h"
#include "core/weather_records.h"
#include "engine/season.h"

namespace pelvane::test {

// "Field corn" as crop.dat ships it: base 10, cut-off 30 deg C, roots 0.15 to 1.2 m, 1396.3 degree days
// of Kc series, roots full at 489 degree days, 157 days.
inline FieldHeader fieldCorn(DayNumber planting) {
    FieldHeader h;
    h.FieldId.assign("North 40");
    h.CropName.assign("Field corn");
    h.StationNumber.assign("07");
    h.PlantingDay = planting;
    h.BaseTemp = 10;
    h.UpperCutoffTemp = 30;
    h.InitialRootDepth = 0.15f;
    h.MaxRootDepth = 1.2f;
    h.SeasonGdd = 1396.3f;
    h.KcCoefficient = {0, 0.92694f, -0.11544f, 0.03001f, -0.06642f, -0.03584f, 0.01409f};
    h.MaxRootGdd = 489;
    h.SeasonDays = 157;
    h.Mad = 50;
    h.Efficiency = 0.75f;
    h.CapacityInterval = 0.3f;
    h.ContentInterval = 0.3f;
    h.LastCapacityLayer = 3;
    h.LastContentLayer = 3;
    return h;
}

// "@Alfalfa" as crop.dat ships it, with a field's MAD, critical MAD and efficiency.
inline HayFieldHeader alfalfa(DayNumber onset) {
    HayFieldHeader h;
    h.FieldId.assign("Hay East");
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
    h.KcShapeSlope = 0;
    h.KcShapeExponent = 0.7803f;
    h.PeakKcDry = 0.914f;
    h.PeakKcHumid = 0.797f;
    h.PeakKcWindy = 0.953f;
    h.BaseKcDry = 0.226f;
    h.BaseKcHumid = 0.226f;
    h.BaseKcWindy = 0.226f;
    h.CuttingGdd = 579;
    h.SeasonDays = 205;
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

// A summer day: 28/12 deg C (10 degree days above 10), 80/35 % humidity, 150 km of wind, ETo 5 mm.
inline WeatherRecord summerDay(float eto = 5, float tMax = 28, float tMin = 12) {
    WeatherRecord w;
    w.MaxTemp = tMax;
    w.MinTemp = tMin;
    w.MaxHumidity = 80;
    w.MinHumidity = 35;
    w.WindRun = 150;
    w.DayNightWindRatio = 2;
    w.SolarRadiation = 550;
    w.ReferenceEt = eto;
    w.Source.assign("qelmo");
    return w;
}

// A weather source of fixed answers: the stored days given, one climate for every day (unless set per
// day), and the user's answer to the default-weather question.
class ScriptedWeather : public WeatherSource {
public:
    std::map<DayNumber, WeatherRecord> days;
    std::function<WeatherRecord(DayNumber)> climateOf = [](DayNumber) {
        WeatherRecord w = summerDay();
        w.Source.assign("default");
        return w;
    };
    bool acceptClimate = true;
    std::vector<DayNumber> asked;
    std::vector<DayNumber> storedRead;

    // Stores w as the measured day d (with d's day of year).
    void measure(DayNumber d, WeatherRecord w) {
        int doy = 0, year = 0;
        DayToDayOfYear(d, doy, year);
        w.DayOfYear = std::int16_t(doy);
        days[d] = w;
    }

    Result<WeatherRecord> stored(DayNumber d) override {
        storedRead.push_back(d);
        auto it = days.find(d);
        return it == days.end() ? WeatherRecord{} : it->second;
    }
    WeatherRecord climate(DayNumber d) override { return climateOf(d); }
    bool acceptClimateFor(DayNumber d) override {
        asked.push_back(d);
        return acceptClimate;
    }
};

}  // namespace pelvane::test
