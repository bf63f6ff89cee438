#include "fields/field_line.h"

#include <gtest/gtest.h>

#include "core/state.h"

namespace pelvane {
namespace {

TEST(FieldLine, NamesTheCurrentFieldOfEitherKind) {
    ProgramState st;
    st.VersionText = "Ver 1.17";
    st.StationName = "Lorda";
    st.CurrentField = 4;
    st.FieldSummaries[4].CropName = codec::FixedText<13>::of(" Sugar beets");
    st.FieldSummaries[4].FieldId = codec::FixedText<10>::of("  B-12");
    st.CurrentFieldHeader.PlantingDay = MakeDayNumber(4, 20, 2006);
    st.CurrentHayHeader.GrowthOnsetDay = MakeDayNumber(3, 1, 2006);

    EXPECT_EQ(
        fieldLine(st),
        "Field=Sugar beets.   ID=B-12.   Planted: 04-20-06.    QElmo Location: Lorda.    Pelvane Ver 1.17");
    EXPECT_EQ(fieldStatusPanels(st), (std::array<std::string, 3>{"Field=Sugar beets  ID=B-12 ",
                                                                 " Planted: 04-20-06", " QElmo: Lorda "}));
    EXPECT_EQ(fieldInfoLabels(st),
              (std::array<std::string, 4>{"Field ID is:  B-12", "Crop is:  Sugar beets",
                                          "Planted on:  04-20-06", "Weather data from:  Lorda"}));
    st.IsHayField = true;
    EXPECT_EQ(currentStartDay(st), MakeDayNumber(3, 1, 2006));
    EXPECT_EQ(fieldStatusPanels(st)[1], " Planted: 03-01-06");
}

}  // namespace
}  // namespace pelvane
