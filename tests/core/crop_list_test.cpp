#include "core/crop_list.h"

#include <gtest/gtest.h>

#include "core/context.h"
#include "support/fakes.h"

namespace pelvane {
namespace {

const std::string kOrdinaryItems = "10,30,0.15,1.2,1500,1.1,0.05,-0.12,0.02,0.01,-0.01,700,150";
const std::string kHayItems = "5,30,0.9,0.05,0.6,0.002,0.5,0.001,0.002,0.7,1.2,1.0,1.3,0.4,0.3,0.5,400,180,3";

std::string cropFile(int n, const std::vector<std::string>& crops) {
    std::string text = std::to_string(n) + "\r\n";
    for (const auto& c : crops) text += c + "\r\n";
    return text;
}

struct CropListTest : ::testing::Test {
    test::TestContext t;
    Context& ctx = t.ctx;
    void write(const std::string& text) { t.folder.write("crop.dat", text); }
};

TEST_F(CropListTest, ListsEveryCropWithItsIndex) {
    write(cropFile(3, {"\"Corn\"," + kOrdinaryItems, "\"@Alfalfa\"," + kHayItems,
                       "\"Sugar beets, late planted\"," + kOrdinaryItems, "\"Ignored\"," + kOrdinaryItems}));
    auto list = LoadCropList(ctx);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0].name, "Corn");
    EXPECT_EQ((*list)[1].name, "@Alfalfa");
    EXPECT_EQ((*list)[2].name, "Sugar beets, late planted");  // listed whole
    EXPECT_EQ((*list)[2].index, 3);
    EXPECT_EQ(ctx.state.CropNames,
              (std::vector<std::string>{"", "Corn", "@Alfalfa", "Sugar beets, late planted"}));
}

TEST_F(CropListTest, CountLimits) {
    std::vector<std::string> crops(201, "Wheat," + kOrdinaryItems);
    write(cropFile(200, crops));
    auto list = LoadCropList(ctx);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 200u);

    write(cropFile(0, {}));
    list = LoadCropList(ctx);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());

    write(cropFile(201, crops));
    t.messages.expectFatal("Too many crops in crop.dat.  Redefine with fewer than 200 crops!");
    EXPECT_FALSE(LoadCropList(ctx));
}

TEST_F(CropListTest, MissingOrBadFileEndsTheProgram) {
    t.messages.expectFatal("Exiting -- need to reload CROP.DAT", "Fatal Error");
    EXPECT_FALSE(LoadCropList(ctx));
    EXPECT_EQ(t.messages.shown().back().icon, Icon::Critical);

    const std::string bad = "File CROP.DAT is bad. Recopy from distribution disk.";
    const std::string truncatedHay = kHayItems.substr(0, kHayItems.rfind(','));  // 18 of 19 items
    for (const std::string& text :
         {cropFile(2, {"Corn," + kOrdinaryItems}),                     // ends before a name
          cropFile(1, {"@Alfalfa," + truncatedHay}),                   // ends before the last item
          cropFile(1, {"Corn,10,thirty" + kOrdinaryItems.substr(5)}),  // not a number
          std::string("many\r\n")}) {
        write(text);
        t.messages.expectFatal(bad);
        EXPECT_FALSE(LoadCropList(ctx)) << text;
    }
}

TEST_F(CropListTest, ParametersOfTheChosenCropLandInItsHeader) {
    write(cropFile(2, {"\"@Alfalfa\"," + kHayItems, "\"Sweet corn for canning\"," + kOrdinaryItems}));
    ASSERT_TRUE(LoadCropList(ctx));
    ctx.state.CurrentField = 4;

    ASSERT_TRUE(LoadCropParameters(ctx, 2));
    const FieldHeader& h = ctx.state.CurrentFieldHeader;
    EXPECT_FALSE(ctx.state.IsHayField);
    EXPECT_EQ(h.BaseTemp, 10);
    EXPECT_EQ(h.UpperCutoffTemp, 30);
    EXPECT_EQ(h.InitialRootDepth, 0.15f);
    EXPECT_EQ(h.MaxRootDepth, 1.2f);
    EXPECT_EQ(h.SeasonGdd, 1500);
    EXPECT_EQ(h.KcCoefficient, (std::array<float, 7>{0, 1.1f, 0.05f, -0.12f, 0.02f, 0.01f, -0.01f}));
    EXPECT_EQ(h.MaxRootGdd, 700);
    EXPECT_EQ(h.SeasonDays, 150);
    EXPECT_EQ(h.CropName.text(), "Sweet corn fo");  // cut to 13
    EXPECT_EQ(ctx.state.FieldSummaries[4].CropName.text(), "Sweet corn fo");
    // Reading past the hay crop left its parameters in the hay header.
    EXPECT_EQ(ctx.state.CurrentHayHeader.CuttingGdd, 400);

    ASSERT_TRUE(LoadCropParameters(ctx, 1));
    const HayFieldHeader& y = ctx.state.CurrentHayHeader;
    EXPECT_TRUE(ctx.state.IsHayField);
    EXPECT_EQ(y.CropName.text(), "@Alfalfa     ");
    EXPECT_EQ(ctx.state.FieldSummaries[4].CropName.text(), "@Alfalfa     ");
    const float want[] = {5,      30,   0.9f, 0.05f, 0.6f, 0.002f, 0.5f, 0.001f,
                          0.002f, 0.7f, 1.2f, 1.0f,  1.3f, 0.4f,   0.3f, 0.5f};
    const float got[] = {y.BaseTemp,     y.UpperCutoffTemp, y.RootDepth,   y.RhCurveA,
                         y.RhCurveM,     y.WindCurveA,      y.WindCurveM,  y.KcShapeIntercept,
                         y.KcShapeSlope, y.KcShapeExponent, y.PeakKcDry,   y.PeakKcHumid,
                         y.PeakKcWindy,  y.BaseKcDry,       y.BaseKcHumid, y.BaseKcWindy};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(got[i], want[i]) << "item " << i + 1;
    EXPECT_EQ(y.CuttingGdd, 400);
    EXPECT_EQ(y.SeasonDays, 180);
    EXPECT_EQ(y.FieldDryingDays, 3);
}

TEST_F(CropListTest, BlankLinesBetweenCropsAndItemsAreSkipped) {
    std::string ordinary = kOrdinaryItems;
    ordinary.replace(ordinary.find(",1500,"), 6, ",1500\r\n\r\n");  // a blank line inside a crop
    write("2\r\n\r\n\"@Alfalfa\"," + kHayItems + "\r\n\r\n\r\n\"Corn\"," + ordinary + "\r\n\r\n");
    auto list = LoadCropList(ctx);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1].name, "Corn");
    ASSERT_TRUE(LoadCropParameters(ctx, 2));
    const FieldHeader& h = ctx.state.CurrentFieldHeader;
    EXPECT_EQ(h.SeasonGdd, 1500);
    EXPECT_EQ(h.KcCoefficient[1], 1.1f);
    EXPECT_EQ(h.MaxRootGdd, 700);
    EXPECT_EQ(h.SeasonDays, 150);
}

TEST_F(CropListTest, ParametersFromAFileThatChangedSinceTheList) {
    write(cropFile(1, {"Corn," + kOrdinaryItems}));
    ASSERT_TRUE(LoadCropList(ctx));
    const FieldHeader before = ctx.state.CurrentFieldHeader;
    t.messages.expectFatal("File CROP.DAT is bad. Recopy from distribution disk.");
    EXPECT_FALSE(LoadCropParameters(ctx, 2));
    EXPECT_EQ(ctx.state.CurrentFieldHeader.SeasonGdd, before.SeasonGdd);
    std::filesystem::remove(t.folder.path() / "crop.dat");
    t.messages.expectFatal("Exiting -- need to reload CROP.DAT", "Fatal Error");
    EXPECT_FALSE(LoadCropParameters(ctx, 1));
}

}  // namespace
}  // namespace pelvane
