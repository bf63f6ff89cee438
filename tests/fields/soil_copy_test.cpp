// The soil data of a field file as the copy window previews them and copies them into a new field.
#include "fields/soil_copy.h"

#include <gtest/gtest.h>

#include "core/field_bytes.h"
#include "core/state.h"
#include "support/fakes.h"

namespace pelvane {
namespace {

using test::FieldImage;

// Thicknesses are in metres, and capacity and content in whole millimetres of water per metre of
// soil, one value for each layer. The four zeros fill the unused rows of the six.
std::vector<std::uint8_t> variableFile() {
    test::OrdinaryHeaderBytes h;
    h.l1 = h.l2 = 1;
    h.plantingDay = MakeDayNumber(5, 1, 2006);
    FieldImage f;
    f.header = h.bytes();
    f.capacity = {167, 125};
    f.content = {100, 50};
    f.thickness = {0.3f, 0.2f, 0, 0, 0, 0};
    f.days.resize(2);
    return f.bytes();
}

// The interval is stored in metres, 2 x 0.3048 = 0.6096. No thickness is set, because the bounds
// of a fixed zone follow from the interval alone: 0 to 0.6096, then 0.6096 to 1.2192.
std::vector<std::uint8_t> fixedHayFile() {
    test::HayHeaderBytes h;
    h.l1 = h.l2 = 1;
    h.capacityInterval = h.contentInterval = 0.6096f;  // 2 ft
    h.growthOnsetDay = MakeDayNumber(4, 2, 2006);
    FieldImage f;
    f.hay = true;
    f.header = h.bytes();
    f.capacity = {167, 200};
    f.content = {150, 100};
    f.days.resize(1);
    return f.bytes();
}

class SoilCopyTest : public ::testing::Test {
protected:
    // Takes the bytes through a real file. EXPECT is used because ASSERT cannot stand in a
    // function that returns a value; after a failed read value_or hands back a default preview, so
    // the caller compares defaults and never dereferences an empty optional.
    SoilPreview read(const std::vector<std::uint8_t>& bytes) {
        dir.write("source.dat", bytes);
        auto p = readSoilPreview(DataFolder(dir.path()), "source.dat");
        EXPECT_TRUE(p);
        return p.value_or(SoilPreview{});
    }
    test::TempFolder dir;
};

TEST_F(SoilCopyTest, VariableLayersInBothUnits) {
    SoilPreview p = read(variableFile());
    EXPECT_TRUE(p.variableLayers);
    EXPECT_EQ(p.kind, FieldKind::Ordinary);
    EXPECT_EQ(p.startDay, MakeDayNumber(5, 1, 2006));
    // 0.3 m / 0.0254 gives 11.81 in, and the second layer ends at 0.5 m, or 19.7 in. Per-layer
    // values are multiplied by 12 / 1000: 167 mm/m is 2.004, shown as 2.00 in/ft.
    EXPECT_EQ(soilPreviewText(p, true),
              "\n\nSoil Layers\n"
              " Layer 1:   11.81 inches\n"
              " Layer 2:   7.87 inches\n"
              "\nSoil Water Capacity\n"
              "0.0 to 11.8\tinches:  2.00in/ft\n"
              "11.8 to 19.7\tinches:  1.50in/ft\n"
              "\nInitial Soil Water Content\n"
              "0.0 to 11.8\tinches:  1.20in/ft\n"
              "11.8 to 19.7\tinches:  0.60in/ft\n\n");
    EXPECT_EQ(soilPreviewText(p, false),
              "\n\nSoil Layers\n"
              " Layer 1:   300.00 millimeters\n"
              " Layer 2:   200.00 millimeters\n"
              "\nSoil Water Capacity\n"
              "0.0 to 300.0\tmm:  167.0mm/m\n"
              "300.0 to 500.0\tmm:  125.0mm/m\n"
              "\nInitial Soil Water Content\n"
              "0.0 to 300.0\tmm:  100.0\n"
              "300.0 to 500.0\tmm:  50.0\n\n");
}

TEST_F(SoilCopyTest, FixedLayersInBothUnits) {
    SoilPreview p = read(fixedHayFile());
    EXPECT_FALSE(p.variableLayers);
    EXPECT_EQ(p.kind, FieldKind::Hay);
    EXPECT_EQ(p.startDay, MakeDayNumber(4, 2, 2006));
    EXPECT_EQ(soilPreviewText(p, true),
              "\n\nFixed depth soil layers: interval = 02.0 feet\n"
              "\nSoil Water Capacity\n"
              "0.0 to 2.0ft (in/ft):  2.00\n"
              "2.0 to 4.0ft (in/ft):  2.40\n"
              "\nInitial Soil Water Content\n"
              "0.0 to 2.0ft (in/ft):  1.80\n"
              "2.0 to 4.0ft (in/ft):  1.20\n\n");
    EXPECT_EQ(soilPreviewText(p, false),
              "\n\nFixed depth soil layers: interval = 00.6 meters\n"
              "\nSoil Water Capacity\n"
              "0.0 to 0.6m (mm/m):  167.0\n"
              "0.6 to 1.2m (mm/m):  200.0\n"
              "\nInitial Soil Water Content\n"
              "0.0 to 0.6m (mm/m):  150.0\n"
              "0.6 to 1.2m (mm/m):  100.0\n\n");
}

TEST_F(SoilCopyTest, CopyFillsTheBuffersAndTheLayerKind) {
    ProgramState st;
    // Starts at the opposite value, so the flag can only become true through the copy. The second
    // copy below then has to turn it back and replace what the first one left.
    st.VariableLayers = false;
    copySoil(st, read(variableFile()));
    EXPECT_TRUE(st.CopiedSoil);
    EXPECT_TRUE(st.VariableLayers);
    EXPECT_EQ(st.CopiedLastCapacityLayer, 1);
    EXPECT_EQ(st.CopiedCapacity, (std::vector<std::int16_t>{167, 125}));
    EXPECT_EQ(st.CopiedContent, (std::vector<std::int16_t>{100, 50}));
    EXPECT_EQ(st.CopiedLayerThickness[0], 0.3f);
    copySoil(st, read(fixedHayFile()));
    EXPECT_FALSE(st.VariableLayers);
    EXPECT_EQ(st.CopiedContentInterval, 0.6096f);
}

// A file of only 100 bytes and a name that is not in the folder end alike, in an empty optional,
// so a caller has one failure to test for and never sees a half-filled preview.
TEST_F(SoilCopyTest, AnUnsoundFileGivesNothing) {
    auto bytes = variableFile();
    bytes.resize(100);
    dir.write("source.dat", bytes);
    EXPECT_FALSE(readSoilPreview(DataFolder(dir.path()), "source.dat"));
    EXPECT_FALSE(readSoilPreview(DataFolder(dir.path()), "missing.dat"));
}

}  // namespace
}  // namespace pelvane
