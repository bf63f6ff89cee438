#pragma once
// Every program-wide variable, under its given name. One ProgramState lives in the Context; there are
// no globals, so every test builds its own.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/field_records.h"
#include "core/status_files.h"
#include "core/weather_records.h"
#include "platform/clock.h"
#include "version.h"

namespace pelvane {

inline constexpr const char* kVersionText = "Ver " PELVANE_VERSION;

struct ProgramState {
    // Start-up, configuration and files.
    std::string VersionText;
    std::string DataFolder;         // ends in the path separator
    std::string DefaultDataFolder;  // where start-up looks first; the chooser is the fallback
    std::string DownloadUrlBase;
    CalendarDate StartupDate;
    DayNumber Today = 0;
    bool EnglishUnits = true;
    std::int16_t FieldsPerSet = 12;
    bool FileFound = false;

    // Field table, slots 1..100 (index 0 unused).
    std::array<FieldSummary, kFieldSlots + 1> FieldSummaries{};
    std::array<DayNumber, kFieldSlots + 1> DepletionResetDays{};
    std::int16_t FieldCount = 0;
    std::int16_t CurrentField = 0;

    // Station and weather.
    std::string StationNumber = "00";
    std::string StationName = "UNKNOWN";
    std::vector<std::string> StationNames{""};  // station k at index k; index 0 unused
    // Rows 1..8 (index 0 unused), coefficients c0..c6; empty until a station's block is loaded.
    std::vector<std::array<float, 7>> DefaultWeatherCoefficients;
    WeatherRecord CurrentWeather;
    DayNumber LastWeatherDay = 0;
    DayNumber FillStartDay = 0;
    DayNumber FillEndDay = 0;
    std::string WeatherYear2;
    std::string DownloadFileName;
    std::string CallerFormMarker;
    bool WeatherUpdateFailed = false;
    bool DialogCancelled = false;
    std::int16_t StationElevation = 0;
    DayNumber WeatherBoundaryDay = 0;

    // Current field.
    bool IsHayField = false;
    bool VariableLayers = false;
    FieldHeader CurrentFieldHeader;
    HayFieldHeader CurrentHayHeader;
    std::vector<DailyRecord> FieldDays{DailyRecord{}};
    std::vector<DailyRecord> HayDays;
    DailyRecord InitialDayRecord;
    float TotalRainMm = 0;
    float TotalIrrigationMm = 0;
    // Per field slot (index 0 unused), set by the slot's last season run: the first day of the
    // stretch at or above MAD (and at or above 99 % depletion) lasting to the run's end, or 0.
    // Readers take the current field's: MadExceededDay[CurrentField].
    std::array<DayNumber, kFieldSlots + 1> MadExceededDay{};
    std::array<DayNumber, kFieldSlots + 1> DriedOutDay{};
    bool DeletingIrrigation = false;
    bool DeletingRain = false;
    bool DeletingCut = false;
    std::vector<std::string> CropNames;  // crop index 1..n at index 1..n

    // The members both header kinds share, of the current field's header (IsHayField picks the kind),
    // or of the header of the kind named.
    SharedHeader currentHeader() { return currentHeader(IsHayField ? FieldKind::Hay : FieldKind::Ordinary); }
    ConstSharedHeader currentHeader() const {
        return currentHeader(IsHayField ? FieldKind::Hay : FieldKind::Ordinary);
    }
    SharedHeader currentHeader(FieldKind kind) {
        return kind == FieldKind::Hay ? sharedHeader(CurrentHayHeader) : sharedHeader(CurrentFieldHeader);
    }
    ConstSharedHeader currentHeader(FieldKind kind) const {
        return kind == FieldKind::Hay ? sharedHeader(CurrentHayHeader) : sharedHeader(CurrentFieldHeader);
    }

    // Soil-data copy and displays (ReportFileName, FirstFieldShown and LastFieldShown wait for the
    // reports and the field displays, which set and read them).
    bool CopiedSoil = false;
    std::array<float, 6> CopiedLayerThickness{};
    float CopiedContentInterval = 0;
    std::vector<std::int16_t> CopiedCapacity;
    std::vector<std::int16_t> CopiedContent;
    std::int16_t CopiedLastCapacityLayer = 0;
    std::string ReportFileName;
    std::int16_t FirstFieldShown = 0;
    std::int16_t LastFieldShown = 0;
};

}  // namespace pelvane
