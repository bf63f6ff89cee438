#pragma once
// The texts that name the current field on the field screens: the caption's field line, the three
// status-bar panels and the field information labels of the Field Options screen.

#include <array>
#include <string>

#include "core/calendar.h"

namespace pelvane {

struct ProgramState;

// The start day of the current field: GrowthOnsetDay of a hay field, else PlantingDay.
DayNumber currentStartDay(const ProgramState& st);

// "Field=" crop ".   ID=" id ".   Planted: " start ".    QElmo Location: " station ".    Pelvane "
// version, with the crop name and ID of slot CurrentField trimmed of blanks.
std::string fieldLine(const ProgramState& st);

// The three status-bar panels: "Field=" crop "  ID=" id " ", " Planted: " start, " QElmo: " station " ".
std::array<std::string, 3> fieldStatusPanels(const ProgramState& st);

// The information labels of the Field Options screen, in the order ID, crop, planting date, weather.
std::array<std::string, 4> fieldInfoLabels(const ProgramState& st);

}  // namespace pelvane
