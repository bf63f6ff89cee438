// The fixed soil layers form: the interval and its zones in both unit systems, the checks of OK, the
// field file it creates with the first update, Cancel back to the field information, Reset and copied
// soil data.
#include "fields/screens/frmCap.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include "core/field_bytes.h"
#include "engine/soil_water.h"
#include "fields/screens/field_screens.h"
#include "fields/screens/frmField.h"
#include "fields/screens/frmLoadField.h"
#include "reports/screens/frmFieldData.h"

namespace pelvane {
namespace {

using test::FieldScreenTest;

// The fixture works in two stages like the form: interval() makes the zones appear, and zone()
// then fills them for OK to check.
class FixedLayersTest : public FieldScreenTest {
protected:
    // The form for a new field in slot 1 rooting to root m, opened on its own.
    frmCap& openForm(float root = 0.6096f, bool english = true, bool hay = false) {
        // The depth goes into the headers of both kinds, so one helper serves ordinary and hay
        // fields; IsHayField decides which of the two the form works with.
        auto& state = st();
        state.EnglishUnits = english;
        state.CurrentField = 1;
        state.IsHayField = hay;
        state.VariableLayers = false;
        state.CurrentFieldHeader.MaxRootDepth = root;
        state.CurrentHayHeader.RootDepth = root;
        state.FieldSummaries[1].CropName = codec::FixedText<13>::of(hay ? "@Alfalfa" : "Field corn");
        state.FieldSummaries[1].FieldId = codec::FixedText<10>::of("East");
        state.StationName = "Hesper Flat";
        return open<frmCap>();
    }
    void interval(frmCap& w, const QString& text) {
        // The click takes the interval and creates the zones, so zone() is of use only after an
        // accepted interval.
        test::typeInto(w, "txtDepth", text);
        test::click(w, "cmdDepth");
    }
    int zonesShown(frmCap& w) {
        int n = 0;
        // isVisible also needs the window itself to be shown. The capacity boxes stand for the
        // whole zone, since each has a content box beside it.
        for (QLineEdit* b : w.txtcap) n += b->isVisible();
        return n;
    }
    void zone(frmCap& w, int i, const QString& cap, const QString& con) {
        // The texts are set without moving the focus; this form judges them when OK is clicked.
        w.txtcap[i]->setText(cap);
        w.txtcon[i]->setText(con);
    }
};

TEST_F(FixedLayersTest, LoadsAskingForTheIntervalInEitherUnit) {
    frmCap& w = openForm();
    // The expected date is formatted with the same locale call, so the test does not depend on the
    // language settings of the machine.
    const QString date = QLocale().toString(QDate(2006, 7, 15), QLocale::ShortFormat);
    EXPECT_EQ(test::textOf(w, "lblDate"), "Today is " + date);
    // Before an interval is taken, the form offers just the interval and its button; OK and the
    // zones are hidden, so an OK without zones cannot be clicked.
    EXPECT_TRUE(w.cmdDepth->isVisible());
    EXPECT_FALSE(w.cmdOK->isVisible());
    EXPECT_EQ(zonesShown(w), 0);
    EXPECT_EQ(test::textOf(w, "lblEnter"), "Please enter Depth Interval in inches.");
    EXPECT_EQ(test::textOf(w, "lblEnter2"), "Please enter Capacity & Content in inches/feet.");
    EXPECT_EQ(test::textOf(w, "lblMaximum"), "Max rooting depth for Field corn is:  24.0 in.");
    // The lower limit is an eleventh of the rooting depth: 24 / 11 = 2.1818 inches here and 1200 /
    // 11 = 109.0909 mm for the metric form. It keeps the zones within the eleven rows there are.
    EXPECT_NEAR(w.MinInterval, 2.1818, 1e-4);
    EXPECT_EQ(w.MaxInterval, 396);
    EXPECT_EQ(test::textOf(w, "StatusBar1_1"), "Field=Field corn  ID=East ");
    EXPECT_TRUE(w.windowTitle().startsWith("Field=Field corn.   ID=East.   Planted: "));
    test::screenshot(w, "frmCap_interval.png");
    s.screens.unload(frmCap::kName);

    frmCap& metric = openForm(1.2f, false, true);
    EXPECT_EQ(test::textOf(metric, "lblEnter"), "Please enter Depth Interval in millimeters.");
    EXPECT_EQ(test::textOf(metric, "lblEnter2"), "Please enter Capacity & Content in mm/meter.");
    EXPECT_EQ(test::textOf(metric, "lblMaximum"), "Max rooting depth for @Alfalfa is:  1200 mm.");
    EXPECT_NEAR(metric.MinInterval, 109.0909, 1e-4);
    EXPECT_EQ(metric.MaxInterval, 1000);
}

TEST_F(FixedLayersTest, TheIntervalMustExceedAnEleventhOfTheDepth) {
    frmCap& w = openForm();
    // One value lies below the limit, one above, and two are no numbers. They share one message,
    // in which the limit of 2.1818 appears rounded as 2.2, and the form stays in its first stage.
    for (const char* refused : {"2", "396.5", "abc", ""}) {
        s.messages.expect("Please enter a value between 2.2 and 396.0", "Depth Interval Error");
        interval(w, refused);
        EXPECT_EQ(QApplication::focusWidget(), w.txtDepth) << refused;
        EXPECT_EQ(w.txtDepth->selectedText(), w.txtDepth->text());
        EXPECT_TRUE(w.cmdDepth->isVisible());
    }
    // 2.2 is just above 2.1818, and 24 / 2.2 = 10.9 gives the largest number of zones, eleven.
    interval(w, "2.2");
    EXPECT_EQ(zonesShown(w), 11);
    test::click(w, "cmdReset");
    EXPECT_EQ(test::textOf(w, "txtDepth"), "");
    EXPECT_EQ(zonesShown(w), 0);
    EXPECT_TRUE(w.cmdDepth->isVisible());
    EXPECT_EQ(test::textOf(w, "lblCapacity_0"), "Capacity for zone 1:");
    // The upper limit itself is accepted, while 396.5 was refused above.
    interval(w, "396");
    EXPECT_EQ(zonesShown(w), 1) << "an interval past the rooting depth: one zone";
}

TEST_F(FixedLayersTest, ZonesAndTheirLabelsFromTheInterval) {
    frmCap& w = openForm();
    // 24 / 6 is exactly 4, and the last zone's index is that whole quotient. So there are zones 0
    // to 4, the last one from 24 to 30 inches.
    interval(w, "6");
    EXPECT_FALSE(w.cmdDepth->isVisible());
    EXPECT_TRUE(w.cmdOK->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w.txtcap[0]);
    ASSERT_EQ(zonesShown(w), 5) << "the fifth zone lies wholly below the rooting depth";
    const char* spans[] = {"00 to 06", "06 to 12", "12 to 18", "18 to 24", "24 to 30"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(w.lblCapacity[i]->text().toStdString(), std::string("Capacity from ") + spans[i] + " in.");
        EXPECT_EQ(w.lblContent[i]->text().toStdString(), std::string("Content from ") + spans[i] + " in.");
    }
    EXPECT_EQ(w.txtcap[4]->accessibleName(), "Capacity from 24 to 30 in.");
    const FieldHeader& h = st().CurrentFieldHeader;
    // The header keeps metres: 6 x 0.0254 = 0.1524. Both intervals and both last zone indexes are
    // already set here, before OK.
    EXPECT_EQ(h.CapacityInterval, 0.1524f);
    EXPECT_EQ(h.ContentInterval, 0.1524f);
    EXPECT_EQ(h.LastCapacityLayer, 4);
    EXPECT_EQ(h.LastContentLayer, 4);
    EXPECT_EQ(st().CurrentHayHeader.LastCapacityLayer, 0) << "only the current kind's header";
    test::screenshot(w, "frmCap_zones.png");
    s.screens.unload(frmCap::kName);

    frmCap& metric = openForm(1.2f, false, true);
    s.messages.expect("Please enter a value between 109.1 and 1000.0", "Depth Interval Error");
    // 100 is below 109.09 and is refused. 110 passes: 1200 / 110 = 10.9, so the last index is 10
    // and that zone runs from 1100 to 1210 mm.
    interval(metric, "100");
    interval(metric, "110");
    EXPECT_EQ(zonesShown(metric), 11);
    EXPECT_EQ(test::textOf(metric, "lblCapacity_0"), "Capacity from 000 to 110 mm");
    EXPECT_EQ(test::textOf(metric, "lblContent_10"), "Content from 1100 to 1210 mm");
    // This form was opened for a hay field, so the values land in the hay header.
    EXPECT_EQ(st().CurrentHayHeader.ContentInterval, 0.11f);
    EXPECT_EQ(st().CurrentHayHeader.LastContentLayer, 10);
}

TEST_F(FixedLayersTest, OkChecksEveryCapacityThenEveryContent) {
    frmCap& w = openForm();
    interval(w, "13");  // 24 / 13: zones 0 and 1
    // In the first seven cases OK stops at the first zone's capacity. An empty box counts as too
    // small, while text that is no number gets a message of its own. The last case passes the
    // capacities and fails at the content.
    struct Case {
        const char* cap0;
        const char* con0;
        const char* message;
        const char* title;
        Answer answer;
        bool content;  // the content box is selected, else the capacity box
    } cases[] = {
        {"0.05", "0", "Please enter a Capacity Value equal to or greater than  .1 inches/foot.",
         "Water Capacity Input Error", Answer::Ok, false},
        {"", "0", "Please enter a Capacity Value equal to or greater than  .1 inches/foot.",
         "Water Capacity Input Error", Answer::Ok, false},
        {"13", "0", "Please enter a value between 0 and 12", "Water Capacity Input Error", Answer::Ok, false},
        // A decimal comma is no number: refused as the other soil form refuses it, never read as 1.
        {"1,5", "0", "Please enter a value between 0 and 3", "Water Capacity Must Be NUMERIC", Answer::Ok,
         false},
        {"abc", "0", "Please enter a value between 0 and 3", "Water Capacity Must Be NUMERIC", Answer::Ok,
         false},
        {"3.5", "0", "Your 'Capacity' value is greater than 3 in/ft (250 mm/m).  Do you want to proceed?.",
         "Water Capacity Input Warning", Answer::No, false},
        // Within the zone's limit (2.004 + 0.01 in/ft) but above what its capacity box says.
        {"2.0", "2.005", "Please enter a value less than or equal to 2.0", "Water Content Input Error",
         Answer::Ok, true},
    };
    for (const Case& c : cases) {
        zone(w, 0, c.cap0, c.con0);
        // The second zone holds the smallest capacity allowed and a content to match, so the
        // message can come only from the first zone.
        zone(w, 1, "0.1", "0.1");
        s.messages.expect(c.message, c.title, c.answer);
        test::click(w, "cmdOK");
        QLineEdit* box = c.content ? w.txtcon[0] : w.txtcap[0];
        EXPECT_EQ(QApplication::focusWidget(), box) << c.message;
        EXPECT_EQ(box->selectedText(), box->text()) << c.message;
    }
    EXPECT_FALSE(s.folder.has("field1.dat"));
    s.screens.unload(frmCap::kName);

    // Metric: the content limit is the zone's capacity itself.
    frmCap& metric = openForm(0.29f, false);
    interval(metric, "150");  // zones 0 and 1
    // Too much, no number, nothing and a negative value share one message here; an empty content
    // is not taken as 0.
    for (const char* refused : {"151", "abc", "", "-1"}) {
        zone(metric, 0, "150", refused);
        zone(metric, 1, "150", "150");
        s.messages.expect("Please enter a value between 0 and 150", "Water Content Input Error");
        test::click(metric, "cmdOK");
        EXPECT_EQ(QApplication::focusWidget(), metric.txtcon[0]) << refused;
    }
    // The second zone's capacity typed with a decimal comma: refused there, with nothing written.
    zone(metric, 0, "150", "100");
    // Moving on from this box raises nothing, since the message is announced only afterwards. It
    // comes from OK, which has to go past the valid first zone to find it.
    test::typeInto(metric, "txtcap_1", "160,5");
    test::typeInto(metric, "txtcon_1", "100");
    s.messages.expect("Please enter a value between 0 and 250", "Water Capacity Must Be NUMERIC");
    test::click(metric, "cmdOK");
    EXPECT_TRUE(s.messages.allShown());
    EXPECT_EQ(QApplication::focusWidget(), metric.txtcap[1]);
    EXPECT_EQ(metric.txtcap[1]->selectedText(), "160,5");
    EXPECT_FALSE(s.folder.has("field1.dat"));
}

// --- Through the set-up ----------------------------------------------------------------------------

class FixedLayersSetUpTest : public FixedLayersTest {
protected:
    // Add New Field: Potatoes (1.2 m) on fixed layers, ID "East", station 07; the soil form run by script.
    frmLoadField& setUp(std::function<void(frmCap&)> script) {
        weatherThroughYesterday("07");
        // The script is captured by value because the handler stays registered after this function
        // returns, and the field information's OK can open the soil form again.
        s.screens.onModal(frmCap::kName, [this, script](Form& f) {
            // A counter, not a flag, since the Cancel test opens the form a second time and has to
            // tell the two openings apart.
            ++soilFormShown;
            script(static_cast<frmCap&>(f));
        });
        frmField& fields = fieldOptions();
        test::trigger(fields, "mnuNew");
        test::pick(fields, "comboCrops", 1);
        test::pick(fields, "Combo_Soils", 0);
        test::click(fields, "cmd_OK");
        frmLoadField& w = s.screens.get<frmLoadField>();
        test::typeInto(w, "txtFieldID", "East");
        test::pick(w, "ComboQELMO", 6);
        test::click(w, "cmd_OK");
        EXPECT_EQ(soilFormShown, 1);
        // The reference is usable after a Cancel, which keeps the field information loaded. After
        // a successful OK that form is unloaded, so the test of OK does not use it.
        return w;
    }
    int soilFormShown = 0;
};

TEST_F(FixedLayersSetUpTest, OkCreatesTheFieldFileRunsTheSeasonAndShowsTheSummary) {
    setUp([&](frmCap& w) {
        // 1.2 / 0.6096 = 1.97, so the second zone is the last, and its index of 1 is what l1 and
        // l2 hold below.
        interval(w, "24");  // 1.2 m / 0.6096 m: zones 0 and 1
        zone(w, 0, "2", "1.5");
        zone(w, 1, "1.5", "1");
        test::click(w, "cmdOK");
    });
    auto& state = st();
    EXPECT_FALSE(s.screens.isLoaded(frmCap::kName));
    EXPECT_FALSE(s.screens.isLoaded(frmLoadField::kName));
    EXPECT_EQ(state.FieldCount, 1);
    EXPECT_EQ(state.CurrentField, 1);

    test::OrdinaryHeaderBytes h;
    h.fieldId = "East";
    h.cropName = "Potatoes";
    h.station = "07";
    h.l1 = h.l2 = 1;
    h.plantingDay = today();
    h.initialRoot = 0.2f;
    h.maxRoot = 1.2f;
    h.upperCutoff = 30;
    h.baseTemp = 7;
    h.maxRootGdd = 601;
    h.seasonDays = 172;
    h.seasonGdd = 1785.3f;
    h.kc = {0.89758f, -0.16416f, 0.03783f, -0.11390f, -0.02434f, 0.01457f};
    h.mad = 50;
    h.efficiency = 0.75f;
    // Fixed layers are described by their interval alone, the same for capacity and content: 24
    // inches are 0.6096 m.
    h.capacityInterval = h.contentInterval = 0.6096f;
    test::FieldImage want;
    want.header = h.bytes();
    // 2 and 1.5 inches per foot become 167 and 125 mm per metre, the contents of 1.5 and 1 become
    // 125 and 83.
    want.capacity = {167, 125};
    want.content = {125, 83};
    const std::vector<std::int16_t> content{125, 83};
    // The initial root of 0.2 m lies wholly in the first zone, so the water is 125 x 0.2 = 25 mm.
    // The list of thicknesses is empty because the zones come from the interval.
    const float water = WaterInDepthRange(false, 0, 0.2f, 0.6096f, content, {});  // 125 mm/m over 0.2 m
    EXPECT_NEAR(water, 25, 1e-4);
    want.days = {{water, 0, 0.2f, 0, 4}};
    const auto image = want.bytes();
    // The file goes on with the days of the season run, so the comparison leaves out the seven
    // 16-bit counts at the end of the image, and the day count in the first two bytes.
    const std::size_t firstDayEnd = image.size() - 7 * 2;
    const auto bytes = s.folder.read("field1.dat");
    ASSERT_GE(bytes.size(), firstDayEnd);
    EXPECT_TRUE(std::equal(image.begin() + 2, image.begin() + firstDayEnd, bytes.begin() + 2));
    EXPECT_GT(bytes[0] | (bytes[1] << 8), 0) << "the first update stored the season";

    EXPECT_GT(state.FieldSummaries[1].NextIrrigationDay, 0);
    frmField& fields = s.screens.get<frmField>();
    EXPECT_TRUE(fields.isVisible());
    EXPECT_EQ(test::textOf(fields, "lbl_crop"), "Crop is:  Potatoes");
    EXPECT_TRUE(fields.windowTitle().startsWith("Field=Potatoes.   ID=East."));
    EXPECT_TRUE(s.screens.isLoaded(frmFieldData::kName));
}

TEST_F(FixedLayersSetUpTest, CancelGoesBackToTheFieldInformationWithItsEntries) {
    // Cancel comes after an interval was taken, so the second opening below can show that nothing
    // of it is left in the form.
    frmLoadField& w = setUp([&](frmCap& f) {
        interval(f, "6");
        test::click(f, "cmdCancel");
    });
    EXPECT_FALSE(s.screens.isLoaded(frmCap::kName));
    EXPECT_TRUE(s.screens.isLoaded(frmLoadField::kName));
    EXPECT_EQ(test::textOf(w, "txtFieldID"), "East");
    // Field 1 stays selected because its entry is still going on; nothing has been written for it
    // yet.
    EXPECT_EQ(st().CurrentField, 1);
    EXPECT_FALSE(s.folder.has("field1.dat"));

    // Its OK opens the soil form again, afresh; the close box goes back the same way.
    s.screens.onModal(frmCap::kName, [this](Form& f) {
        ++soilFormShown;
        EXPECT_TRUE(test::textOf(f, "txtDepth").isEmpty());
        f.close();
    });
    test::click(w, "cmd_OK");
    EXPECT_EQ(soilFormShown, 2);
    EXPECT_TRUE(s.screens.isLoaded(frmLoadField::kName));
    EXPECT_FALSE(s.folder.has("field1.dat"));
}

TEST_F(FixedLayersTest, CopiedSoilDataIsAnnouncedAndFilledIn) {
    auto& state = st();
    state.CopiedSoil = true;
    state.CopiedContentInterval = 0.1524f;
    state.CopiedLastCapacityLayer = 5;
    state.CopiedCapacity = {167, 167, 125, 125, 100, 100};
    state.CopiedContent = {83, 83, 83, 50, 50, 50};
    // The announcement comes while the form loads, so it has to be expected before openForm.
    s.messages.expect("Using copied data", "Pelvane");
    frmCap& w = openForm();
    EXPECT_EQ(test::textOf(w, "txtDepth"), "6.00");
    // The copied last index of 5 gives six zones at once, without a click on the interval button.
    EXPECT_EQ(zonesShown(w), 6);
    EXPECT_EQ(test::textOf(w, "txtcap_0"), "2.00");
    EXPECT_EQ(test::textOf(w, "txtcon_3"), "0.60");
    EXPECT_EQ(test::textOf(w, "lblCapacity_5"), "Capacity for zone 6:") << "design texts until the interval";
    // Taking the interval counts the zones anew for this crop: 24 / 6 = 4 is the last index, so
    // five remain and the sixth copied one goes.
    test::click(w, "cmdDepth");
    EXPECT_EQ(zonesShown(w), 5) << "the copied zone below the last one is hidden";
    EXPECT_EQ(test::textOf(w, "lblCapacity_4"), "Capacity from 24 to 30 in.");

    // With copied data Reset does not empty the form but fills it from the copy again,
    // announcement included, and so the sixth zone comes back.
    s.messages.expect("Using copied data", "Pelvane");
    test::click(w, "cmdReset");
    EXPECT_EQ(zonesShown(w), 6);
    state.CopiedSoil = false;
}

TEST_F(FixedLayersTest, PrintFormPrintsTheWindowsPicture) {
    test::RecordingPrinter printer;
    // The context keeps a plain pointer to the recorder, so it is put in place before the click
    // that prints.
    s.ctx.printer = &printer;
    frmCap& w = openForm();
    test::click(w, "cmdPrint");
    ASSERT_EQ(printer.ops.size(), 3u);
    EXPECT_EQ(printer.ops[1].rfind("image ", 0), 0u);
    EXPECT_EQ(printer.ops[2], "end ok");
}

}  // namespace
}  // namespace pelvane
