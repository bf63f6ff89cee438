#pragma once
// What the field summary window shows for the current field: its percentages, the last weather day, the
// day the depletion applies to, and the prediction of the next irrigation with its colour.

#include <string>

#include "core/calendar.h"

namespace pelvane {

// Day numbers below this one (11-01-98 and before, 0 included) stand for a missing prediction date.
inline constexpr DayNumber kFirstRealDay = 730001;

struct ProgramState;

struct FieldSummaryTexts {
    std::string mad, efficiency, weather;
    std::string depletionTitle, depletion;
    std::string irrigationDate, irrigationAmount;
    // The prediction area: green while the irrigation is ahead, red when it is due; the code rows
    // leave the colours of the window as they were.
    enum class Colour { Unchanged, Green, Red } colour = Colour::Unchanged;
};

// The texts for the current field. A negative depletion of its status record is set to 0 first (in
// memory only), as every later reader of the record is then to see it.
FieldSummaryTexts fieldSummaryTexts(ProgramState& st);

// The suggested amount of an IrrigationAmount of 1 mm or more: hundredths of an inch (" 1.97 inches")
// or millimetres (" 13 mm"), in the blank-signed text form.
std::string irrigationAmountText(int mm, bool englishUnits);

}  // namespace pelvane
