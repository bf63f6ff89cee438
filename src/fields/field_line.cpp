#include "fields/field_line.h"

#include "core/state.h"

namespace pelvane {
namespace {

struct Names {
    std::string crop, id, start;
};

Names namesOf(const ProgramState& st) {
    Names n;
    if (st.CurrentField >= 0 && st.CurrentField <= kFieldSlots) {
        const FieldSummary& s = st.FieldSummaries[st.CurrentField];
        n.crop = s.CropName.trimmed();
        n.id = s.FieldId.trimmed();
    }
    n.start = FormatDayShort(currentStartDay(st));
    return n;
}

}  // namespace

DayNumber currentStartDay(const ProgramState& st) {
    return st.currentHeader().StartDay;
}

std::string fieldLine(const ProgramState& st) {
    Names n = namesOf(st);
    return "Field=" + n.crop + ".   ID=" + n.id + ".   Planted: " + n.start +
           ".    QElmo Location: " + st.StationName + ".    Pelvane " + st.VersionText;
}

std::array<std::string, 3> fieldStatusPanels(const ProgramState& st) {
    Names n = namesOf(st);
    return {"Field=" + n.crop + "  ID=" + n.id + " ", " Planted: " + n.start,
            " QElmo: " + st.StationName + " "};
}

std::array<std::string, 4> fieldInfoLabels(const ProgramState& st) {
    Names n = namesOf(st);
    return {"Field ID is:  " + n.id, "Crop is:  " + n.crop, "Planted on:  " + n.start,
            "Weather data from:  " + st.StationName};
}

}  // namespace pelvane
