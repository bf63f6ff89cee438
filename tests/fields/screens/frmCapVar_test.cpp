// The variable soil layers form: its rows and their checks in the order Validate then LostFocus, the
// drawn soil column read from the recording canvas, its OK with the field file it creates and the first
// update, Cancel, Reset and copied soil data.
#include "fields/screens/frmCapVar.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <regex>

#include "core/field_bytes.h"
#include "engine/soil_water.h"
#include "fields/screens/field_screens.h"
#include "fields/screens/frmField.h"
#include "fields/screens/frmLoadField.h"
#include "platform/qt/look.h"
#include "reports/screens/frmFieldData.h"

namespace pelvane {
namespace {

using Mark = RecordingCanvas::Mark;
using test::FieldScreenTest;

// The drawing is read back by colour alone: red marks the surface line and the depth ticks, blue
// the layer boundaries. A changed pen colour in the form would make the helpers below find
// nothing.
const QColor kRed(255, 0, 0), kBlue(0, 0, 255);

// The helpers drive one form at a time. Some go through the keyboard and the mouse, so the checks
// tied to the focus run; row() sets the boxes directly and leaves those checks out.
class VariableLayersTest : public FieldScreenTest {
protected:
    // The form for a new ordinary field in slot 1 rooting to maxRoot m, opened on its own.
    frmCapVar& openForm(float maxRoot = 0.6096f, bool english = true) {
        // Everything here is set before the form opens, because loading builds the prompts, the
        // maximum and the status bar from it. The default of 0.6096 m is exactly 24 inches, so
        // depths in the tests divide evenly.
        auto& state = st();
        state.EnglishUnits = english;
        state.CurrentField = 1;
        state.IsHayField = false;
        state.VariableLayers = true;
        state.CurrentFieldHeader.MaxRootDepth = maxRoot;
        state.CurrentFieldHeader.PlantingDay = MakeDayNumber(7, 15, 2006);
        state.FieldSummaries[1].CropName = codec::FixedText<13>::of("Field corn");
        state.FieldSummaries[1].FieldId = codec::FixedText<10>::of("North 40");
        state.StationName = "Hesper Flat";
        return open<frmCapVar>();
    }

    // Picks the line marks of one colour and keeps their drawing order, which the comparisons with
    // whole vectors depend on.
    std::vector<Mark> lines(frmCapVar& w, const QColor& colour) {
        std::vector<Mark> out;
        for (const Mark& m : w.canvas->marksOf(Mark::Kind::Line))
            if (m.colour == colour) out.push_back(m);
        return out;
    }
    // The y of every blue boundary, in drawing order.
    std::vector<double> boundaries(frmCapVar& w) {
        // One y is enough, since a boundary is a level line across the column; its x ends are
        // checked once, with the first layer.
        std::vector<double> out;
        for (const Mark& m : lines(w, kBlue)) out.push_back(m.from.y());
        return out;
    }
    std::vector<std::string> labels(frmCapVar& w) {
        std::vector<std::string> out;
        for (const Mark& m : w.canvas->marksOf(Mark::Kind::Text)) out.push_back(m.text.toStdString());
        return out;
    }
    // Types a thickness into row i and leaves the box with Tab.
    void thickness(frmCapVar& w, int i, const QString& text) {
        // Tab goes to whatever holds the focus, so it leaves this box only because typing has put
        // the focus there. Leaving runs the row's check and then takes the thickness into the
        // profile.
        test::typeInto(w, ("txtRoot_" + std::to_string(i)).c_str(), text);
        test::pressTab();
    }
    // A real click moves the focus off the current box first. A check that fails there keeps the
    // focus and swallows the click, so a test may see the box's message instead of the button's.
    void newLayer(frmCapVar& w) { test::click(w, "cmdDepth"); }
    void row(frmCapVar& w, int i, const QString& cap, const QString& con) {
        // setText moves no focus, so neither the Validate nor the LostFocus of these boxes runs.
        // The values are first judged by OK, which lets a test hand OK a bad value.
        w.txtcap[i]->setText(cap);
        w.txtcon[i]->setText(con);
    }
};

TEST_F(VariableLayersTest, LoadsWithItsPromptsTheMaximumAndTheEmptyColumn) {
    frmCapVar& w = openForm();
    EXPECT_EQ(test::textOf(w, "lblEnter"), "Please enter soil layer thickness in inches.");
    EXPECT_EQ(test::textOf(w, "lblEnter2"), "Please enter capacity & content in inches per feet!");
    EXPECT_EQ(test::textOf(w, "lblMaximum"), "Maximum rooting depth for Field corn is:   24 in.");
    EXPECT_EQ(test::textOf(w, "lblCumm"), "00.0");
    // 0.6096 / 0.0254 = 24 whole inches. The layers are later measured and cut against this
    // number.
    EXPECT_EQ(w.int_maxroot, 24);
    EXPECT_TRUE(w.txtRoot[0]->isVisible());
    // Six rows exist from the start and the later ones are merely hidden, so indexing txtRoot up
    // to 5 is valid on a fresh form.
    for (int i = 1; i < 6; ++i) EXPECT_FALSE(w.txtRoot[i]->isVisible()) << i;
    EXPECT_EQ(w.focusWidget(), w.txtRoot[0]);
    // The blanks at the ends belong to the expected texts; the comparison is exact.
    EXPECT_EQ(test::textOf(w, "StatusBar1_1"), "Field=Field corn  ID=North 40 ");
    EXPECT_EQ(test::textOf(w, "StatusBar1_2"), " Planted: 07-15-06");
    EXPECT_EQ(test::textOf(w, "StatusBar1_3"), " QElmo: Hesper Flat ");
    EXPECT_EQ(w.windowTitle(),
              "Field=Field corn.   ID=North 40.   Planted: 07-15-06.    QElmo Location: Hesper "
              "Flat.    Pelvane Ver 1.17");
    EXPECT_EQ(w.txtcap[0]->accessibleName(), "Capacity for layer 1:");

    // The column of the design sizes: frame at 44, 244, 85 x 141 pixels.
    EXPECT_EQ(w.sh_soil->geometry(), QRect(44, 244, 85, 141));
    // The column is 141 pixels high and its soil part 94, two thirds of it. The surface lies at
    // 244 + 47 = 291 and the soil ends at 291 + 94 = 385, which is where a full profile's last
    // boundary falls. The right edge is 44 + 85 - 1 = 128.
    EXPECT_EQ(w.column.picH, 141);
    EXPECT_EQ(w.column.soilH, 94);
    EXPECT_EQ(w.column.xS2, 128);
    EXPECT_EQ(w.layer_y[0], 291);
    auto pictures = w.canvas->marksOf(Mark::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].from, QPointF(78.5, 286));
    EXPECT_EQ(pictures[0].picture.size(), QSize(79, 120));
    EXPECT_TRUE(pictures[0].andWithBackground);
    // A single red line means that no depth ticks are drawn before there is a layer.
    auto surface = lines(w, kRed);
    ASSERT_EQ(surface.size(), 1u);
    EXPECT_EQ(surface[0].from, QPointF(44, 291));
    EXPECT_EQ(surface[0].to, QPointF(128, 291));
    EXPECT_EQ(surface[0].width, 2);
    test::screenshot(w, "frmCapVar_empty.png");
}

TEST_F(VariableLayersTest, AFirstLayerIsDrawnInProportionToTheMaximum) {
    // Both cases fill a quarter of the rooting depth, 6 of 24 inches and 300 of 1200 mm, so one
    // set of expected pixels serves both unit systems and only the texts differ.
    struct Case {
        bool english;
        float maxRoot;
        const char* typed;
        const char* label;
        const char* total;
    } cases[] = {
        {true, 0.6096f, "6", "6.0", " 6 in."},      // 94 x 6 / 24 = 23.5: 291 + 23.5 = 314.5, to the even 314
        {false, 1.2f, "300", "300.0", " 300 mm."},  // a quarter of the soil part
    };
    for (const Case& c : cases) {
        frmCapVar& w = openForm(c.maxRoot, c.english);
        if (!c.english) {
            EXPECT_EQ(test::textOf(w, "lblMaximum"), "Maximum rooting depth for Field corn is:   1200 mm.");
            EXPECT_EQ(test::textOf(w, "lblEnter"), "Please enter soil layer depth in millimeters!");
        }
        thickness(w, 0, c.typed);
        // The drawing arrays count from 1 for the first layer, because layer_y[0] holds the
        // surface. The rows and layer_depth count from 0, so row 0 belongs to layer_h[1] and
        // layer_y[1].
        EXPECT_EQ(w.layer_h[1], 23.5f);
        EXPECT_EQ(w.layer_y[1], 314);
        EXPECT_EQ(boundaries(w), (std::vector<double>{314}));
        const Mark boundary = lines(w, kBlue)[0];
        EXPECT_EQ(boundary.from.x(), 44);
        EXPECT_EQ(boundary.to.x(), 128);
        EXPECT_EQ(boundary.style, Qt::DotLine);
        EXPECT_EQ(boundary.width, 2);
        // Ticks at the surface and at the boundary, left of the column.
        std::vector<std::pair<QPointF, QPointF>> ticks;
        // The ticks start at x 18 and the surface line, also red, at x 44. Without this filter the
        // surface line would be counted as a third tick.
        for (const Mark& m : lines(w, kRed))
            if (m.from.x() == 18) ticks.push_back({m.from, m.to});
        EXPECT_EQ(ticks,
                  (std::vector<std::pair<QPointF, QPointF>>{{{18, 291}, {34, 291}}, {{18, 314}, {34, 314}}}));
        // The label centred between the ticks and the two depths.
        auto texts = w.canvas->marksOf(Mark::Kind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.label);
        // The middle of the ticks is (18 + 34) / 2 = 26 and the middle of the two depths (291 +
        // 314) / 2 = 302.5. The second uses the rounded boundary, not 314.5.
        EXPECT_DOUBLE_EQ(texts[0].rect.center().x(), 26);
        EXPECT_DOUBLE_EQ(texts[0].rect.center().y(), 302.5);
        EXPECT_EQ(texts[0].font.family(), "Arial");
        EXPECT_EQ(texts[0].font.pointSize(), 8);
        EXPECT_EQ(test::textOf(w, "lblCumm"), c.total);
        // Leaving the box writes the accepted number back with a leading blank, so the text is no
        // longer what was typed.
        EXPECT_EQ(test::textOf(w, "txtRoot_0"), QString(" ") + c.typed);
        if (c.english) test::screenshot(w, "frmCapVar_one_layer.png");
        // The form is unloaded so that the next case loads it anew and picks up the other unit
        // system and rooting depth.
        s.screens.unload(frmCapVar::kName);
    }
}

TEST_F(VariableLayersTest, ThicknessChecksRunBeforeTheFocusLeaves) {
    frmCapVar& w = openForm();
    test::typeInto(w, "txtRoot_0", "abc");
    // A message has to be announced before the action that raises it, because it is shown and
    // answered while the click is still being handled.
    s.messages.expect("Please enter a numeric value", "Input Error");
    newLayer(w);
    EXPECT_EQ(QApplication::focusWidget(), w.txtRoot[0]);
    EXPECT_EQ(w.txtRoot[0]->selectedText(), "abc");
    EXPECT_FALSE(w.txtRoot[1]->isVisible()) << "the click did not happen";
    EXPECT_TRUE(boundaries(w).empty()) << "nor did the LostFocus";

    // 0.4 is rounded to 0 before it is compared with 0. The rounded number is already in the box
    // when the message comes, and the focus still stays for a correction.
    test::typeInto(w, "txtRoot_0", "0.4");
    s.messages.expect("Please enter a value greater than 0", "Layer Interval Error");
    test::pressTab();
    EXPECT_EQ(test::textOf(w, "txtRoot_0"), " 0");
    EXPECT_EQ(QApplication::focusWidget(), w.txtRoot[0]);

    // Halves go to the even neighbour: 6.5 becomes 6 and 7.5 becomes 8. Rounding halves up would
    // turn the first into 7, which is why both are tried.
    for (auto [typed, shown] : {std::pair{"6.5", " 6"}, {"7.5", " 8"}}) {
        test::typeInto(w, "txtRoot_0", typed);
        test::pressTab();
        EXPECT_EQ(test::textOf(w, "txtRoot_0"), shown);
        EXPECT_EQ(QApplication::focusWidget(), w.txtcap[0]);
    }

    // Capacity and content boxes left with text that is no number.
    test::typeInto(w, "txtcap_0", "x");
    s.messages.expect("Please enter a value between 0 and 3", "Water Capacity Must Be NUMERIC");
    test::pressTab();
    EXPECT_EQ(QApplication::focusWidget(), w.txtcap[0]);
    test::typeInto(w, "txtcap_0", "2");
    test::typeInto(w, "txtcon_0", "-");
    s.messages.expect("Please enter a numeric value!", "Water Content Input Error");
    test::pressTab();
    EXPECT_EQ(QApplication::focusWidget(), w.txtcon[0]);
    s.screens.unload(frmCapVar::kName);

    // The same check in metric units; the upper limit named in the message follows the unit
    // system, 250 instead of 3.
    frmCapVar& metric = openForm(1.2f, false);
    test::typeInto(metric, "txtcap_0", "x");
    s.messages.expect("Please enter a value between 0 and 250", "Water Capacity Must Be NUMERIC");
    test::pressTab();
}

TEST_F(VariableLayersTest, EnterMovesAlongTheRowThroughTheChecks) {
    frmCapVar& w = openForm();
    // Return has to leave a box the way Tab does. If it set the focus past the checks, the
    // thickness of 8 would never reach the profile and no boundary would be drawn.
    test::typeInto(w, "txtRoot_0", "8");
    QTest::keyClick(w.txtRoot[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtcap[0]);
    EXPECT_EQ(boundaries(w).size(), 1u) << "the thickness was taken on the way";
    QTest::keyClick(w.txtcap[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtcon[0]) << "an empty capacity passes its check";
    // The content check depends on the capacity beside it: with that box empty, Return stays here.
    // Once a capacity stands there, the still empty content lets the focus go on to the button.
    QTest::keyClick(w.txtcon[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtcon[0]) << "no capacity yet";
    w.txtcap[0]->setText("2");
    QTest::keyClick(w.txtcon[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.cmdDepth);
}

TEST_F(VariableLayersTest, ARowBelowTheMaximumIsCutButDrawnAsTyped) {
    frmCapVar& w = openForm();
    // Three things part ways here: the stored layer is cut to the 24 inches available, while the
    // box and the drawing keep the 30 that was typed. OK works from the stored layer, so the total
    // shows 24.
    test::typeInto(w, "txtRoot_0", "30");
    s.messages.expect("You have entered soil data below the maximum root depth.", "For your information...");
    test::pressTab();
    EXPECT_EQ(QApplication::focusWidget(), w.txtcap[0]) << "the focus leaves after the message";
    EXPECT_EQ(w.layer_depth[0], 24);
    EXPECT_EQ(test::textOf(w, "lblCumm"), " 24 in.");
    EXPECT_EQ(test::textOf(w, "txtRoot_0"), " 30");
    // 94 x 30 / 24 = 117.5 below the surface, past the column's bottom.
    EXPECT_EQ(boundaries(w), (std::vector<double>{408}));
    EXPECT_EQ(labels(w), (std::vector<std::string>{"30.0"}));

    // The first row was cut to the full 24 inches, so nothing is left for another one. The button
    // says so and opens no row.
    s.messages.expect("You have already reached your maximum root depth.", "For your information...");
    newLayer(w);
    EXPECT_FALSE(w.txtRoot[1]->isVisible());
}

// Left by a click on New Soil Layer instead of Tab, with the message taking the focus (and, with the
// activation, the press): the row is cut all the same, and the next click finds the profile full.
TEST_F(VariableLayersTest, ARowLeftByAClickIsCutThoughItsMessageTookThePress) {
    frmCapVar& w = openForm();
    // From here on the message boxes take the focus and the activation, as boxes on a desktop do.
    // The default ones leave the form active and would not show this order of events.
    test::boxesTakeTheFocus(s.messages);
    thickness(w, 0, "12");
    newLayer(w);
    test::typeInto(w, "txtRoot_1", "999");
    s.messages.expect(kBelowMaxRootMessage, kForYourInformation);
    newLayer(w);
    // The window's own focusWidget is asked, because QApplication::focusWidget is null while no
    // window of the program has the focus.
    EXPECT_EQ(w.focusWidget(), w.cmdDepth);
    // 24 inches less the 12 of the first row leaves 12 for the second, whatever was typed there.
    EXPECT_EQ(w.layer_depth[1], 12);
    EXPECT_EQ(test::textOf(w, "lblCumm"), " 24 in.");

    // The click needs an active window to move the focus as a user's click would, so the test
    // waits up to a second for the activation the message took away.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 1000));
    s.messages.expect("You have already reached your maximum root depth.", kForYourInformation);
    newLayer(w);
    EXPECT_FALSE(w.txtRoot[2]->isVisible());
}

TEST_F(VariableLayersTest, AChangedRowRedrawsTheProfile) {
    frmCapVar& w = openForm();
    // Each of the two layers takes 94 x 10 / 24 = 39.17 pixels. The boundaries come from the
    // running depth, not from adding rounded pixels to the one above.
    thickness(w, 0, "10");
    newLayer(w);
    EXPECT_TRUE(w.txtRoot[1]->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w.txtRoot[1]);
    thickness(w, 1, "10");
    EXPECT_EQ(boundaries(w), (std::vector<double>{330, 369}));  // 291 + 39.17, 291 + 78.33
    EXPECT_EQ(test::textOf(w, "lblCumm"), " 20 in.");

    // Passing through a row that still shows its thickness changes nothing.
    const auto marks = w.canvas->marks().size();
    test::moveFocus(w, "txtRoot_0");
    test::pressTab();
    EXPECT_EQ(w.canvas->marks().size(), marks);
    EXPECT_EQ(test::textOf(w, "lblCumm"), " 20 in.");

    // Row 1 to 20: with the other row's 10 it passes 24, so it is cut to 14 and the profile redrawn.
    test::typeInto(w, "txtRoot_0", "20");
    s.messages.expect("You have entered soil data below the maximum root depth.", "For your information...");
    test::pressTab();
    EXPECT_EQ(w.layer_depth[0], 14);
    EXPECT_EQ(w.layer_depth[1], 10);
    EXPECT_EQ(test::textOf(w, "lblCumm"), " 24 in.");
    EXPECT_EQ(boundaries(w), (std::vector<double>{346, 385}));  // 291 + 54.83, 291 + 94
    // Unlike a new row past the maximum, which is drawn as typed, a changed row causes the whole
    // profile to be drawn again from the stored depths. So the label reads 14.0 and not 20.0.
    EXPECT_EQ(labels(w), (std::vector<std::string>{"14.0", "10.0"}));
    // The painted thicknesses reach a screen reader too.
    QAccessibleInterface* drawing = QAccessible::queryAccessibleInterface(w.canvas);
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->text(QAccessible::Name), "Soil layer thicknesses");
    EXPECT_EQ(drawing->text(QAccessible::Description), "14.0, 10.0");
    // One picture proves that the canvas was cleared before the redraw; drawing over the old marks
    // would leave two. The red lines are 1 for the surface plus ticks at 291, 346 and 385.
    EXPECT_EQ(w.canvas->marksOf(Mark::Kind::Picture).size(), 1u);
    EXPECT_EQ(lines(w, kRed).size(), 4u) << "surface line and three ticks";
    test::screenshot(w, "frmCapVar_two_layers.png");

    // Emptying a row takes it and every row below it out of the profile.
    thickness(w, 1, "");
    EXPECT_EQ(w.layer_depth[1], 0);
    EXPECT_EQ(w.int_sum_soil, 14);
}

TEST_F(VariableLayersTest, NewSoilLayerNeedsEveryShownRowAndStopsAtSix) {
    // 1.2 m is 47.2 inches, taken as 47. Six rows of 5 inches make 30, so the limit of six rows is
    // met before the depth limit and no message about the maximum gets in the way.
    frmCapVar& w = openForm(1.2f);  // 47 inches
    s.messages.expect("Please enter a root depth for the current layer", "Missing root depth");
    newLayer(w);
    EXPECT_EQ(QApplication::focusWidget(), w.txtRoot[0]);
    for (int i = 0; i < 6; ++i) {
        thickness(w, i, "5");
        // The message is announced after the sixth thickness is taken and before the click, since
        // only the click on a full set of rows may raise it.
        if (i == 5) s.messages.expect("Maximum of six soil layers allowed", "Sorry...");
        newLayer(w);
        if (i < 5) {
            EXPECT_EQ(QApplication::focusWidget(), w.txtRoot[i + 1]) << "row " << i + 2 << " opened";
        }
    }
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(w.txtRoot[i]->isVisible()) << i;
    EXPECT_EQ(w.int_sum_soil, 30);

    // The row is changed without passing through its own check, so the button has to look at the
    // earlier rows again and not merely at the last one. It sends the focus back to the row at
    // fault.
    w.txtRoot[2]->setText("-3");
    s.messages.expect("Please enter a positive root depth for the current layer", "Invalid root depth");
    newLayer(w);
    EXPECT_EQ(QApplication::focusWidget(), w.txtRoot[2]);
    w.txtRoot[2]->setText("x");
    s.messages.expect("Please enter a root depth for the current layer", "Missing root depth");
    // The handler is called directly because the focus is now in this row. A click would first run
    // the row's own check, which stops with its numeric message and never reaches the button's.
    w.cmdDepth_Click();
}

TEST_F(VariableLayersTest, ResetFormStartsOver) {
    frmCapVar& w = openForm();
    // Two taken layers and a filled capacity give Reset something to undo in each place: the
    // stored sum, the boxes, the second row and the drawing.
    thickness(w, 0, "10");
    newLayer(w);
    thickness(w, 1, "10");
    row(w, 0, "2", "1");
    test::click(w, "cmdReset");
    EXPECT_EQ(test::textOf(w, "lblCumm"), "0 in.");
    EXPECT_EQ(test::textOf(w, "txtRoot_0"), "");
    EXPECT_EQ(test::textOf(w, "txtcap_0"), "");
    EXPECT_FALSE(w.txtRoot[1]->isVisible());
    EXPECT_EQ(w.int_sum_soil, 0);
    EXPECT_TRUE(boundaries(w).empty());
    EXPECT_TRUE(labels(w).empty());
    // Reset ends with the empty column drawn again, as after loading, and not with a blank canvas.
    EXPECT_EQ(lines(w, kRed).size(), 1u) << "the surface line only";
}

TEST_F(VariableLayersTest, OkChecksTheProfileThenEachCapacityAndContent) {
    frmCapVar& w = openForm();
    // With no layer at all OK stops at its first check, before the question about the missing
    // depth.
    s.messages.expect("Please enter soils data or click Cancel", "Pelvane Warning");
    test::click(w, "cmdOK");

    thickness(w, 0, "10");
    newLayer(w);
    thickness(w, 1, "10");
    const std::string question =
        "The soil layers you have identified do not add up to the maximum rooting depth.\r\n"
        "Do you wish the program to automatically increase the final layer depth?";
    // The layers make 20 of 24 inches, so OK asks. No is followed by a second message and leaves
    // the form open with nothing written; the two are expected in this order.
    s.messages.expect(question, "Soil Layer Warning", Answer::No);
    s.messages.expect("Please edit existing layers or add another one", "Pelvane Warning");
    test::click(w, "cmdOK");
    EXPECT_FALSE(s.folder.has("field1.dat"));

    // The cases hold pointers to the form's boxes, so the form has to stay open for the whole
    // loop.
    struct Case {
        const char* cap1;
        const char* con1;
        const char* message;
        const char* title;
        Answer answer;
        QLineEdit* focus;
    } cases[] = {
        {"0", "", "Please enter a Capacity Value greater than 0.", "Water Capacity Input Error", Answer::Ok,
         w.txtcap[0]},
        {"13", "", "Please enter a value between 0 and 12", "Water Capacity Input Error", Answer::Ok,
         w.txtcap[0]},
        {"3.5", "", "Your 'Capacity' value is greater than 3in/ft (250mm/m).  Do you want to proceed?.",
         "Water Capacity Input Warning", Answer::No, w.txtcap[0]},
        // 2 in/ft is stored as 167 mm/m, 2.004 in/ft: the limit is 1.05 x 2.004 = 2.10 (+ 0.01).
        {"2", "2.12", "Please enter a value between 0 and 2.10", "Water Content Input Error - Out of Bounds",
         Answer::Ok, w.txtcon[0]},
        {"2", "-1", "Please enter a value between 0 and 2.10", "Water Content Input Error - Out of Bounds",
         Answer::Ok, w.txtcon[0]},
    };
    // The question comes back on each pass although it was answered Yes, so an OK stopped later
    // leaves the profile as short as it was. In the content cases the exact limit is 2.1042 + 0.01
    // = 2.1142: 2.12 is refused, though the message shows 2.10.
    for (const Case& c : cases) {
        // The first three cases leave the content empty and still get the capacity message,
        // because the capacity is judged first. The second row is kept valid so that it raises
        // nothing of its own.
        row(w, 0, c.cap1, c.con1);
        row(w, 1, "1.5", "1");
        s.messages.expect(question, "Soil Layer Warning", Answer::Yes);
        s.messages.expect(c.message, c.title, c.answer);
        test::click(w, "cmdOK");
        EXPECT_EQ(QApplication::focusWidget(), c.focus) << c.message;
        EXPECT_EQ(c.focus->selectedText(), c.focus->text()) << c.message;
        EXPECT_FALSE(s.folder.has("field1.dat")) << c.message;
    }
    // This is the index of the last layer, counted from 0: two rows give 1. It is already in the
    // headers although no OK has gone through.
    EXPECT_EQ(st().CurrentFieldHeader.LastCapacityLayer, 1);
    EXPECT_EQ(st().CurrentHayHeader.LastContentLayer, 1) << "both kinds' headers take the layer count";
}

// A dark desktop scheme gives white text; on the window's pale green the labels would vanish. The
// palette pinned at start-up keeps them dark.
TEST_F(VariableLayersTest, LabelsStayDarkUnderADarkDesktopPalette) {
    // Dark backgrounds and near-white texts are set for the roles that plain windows, boxes and
    // buttons use, so a control that still follows the desktop shows up in the checks below.
    QPalette dark;
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
        dark.setColor(role, QColor(45, 45, 48));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        dark.setColor(role, QColor(240, 240, 240));
    QApplication::setPalette(dark);  // what a dark desktop hands the program
    // The order matters: the pinning has to come after the desktop's palette and before the form
    // opens, or the controls would take the dark colours.
    pinStandardPalette();            // what start-up does next
    frmCapVar& w = openForm();
    test::screenshot(w, "frmCapVar_dark_desktop.png");
    const QImage picture = w.grab().toImage();
    // The darkest pixel of a label's lettering, as drawn.
    auto darkest = [&](QWidget* control) {
        // mapTo gives the control's place within the whole window, also when it sits inside a
        // frame. The result indexes the grabbed picture directly, which needs one picture pixel
        // for each widget unit.
        const QRect r(control->mapTo(&w, QPoint(0, 0)), control->size());
        // The search starts at the lightest grey and keeps the least value. The pale background
        // alone stays well above 100, so a value below that can come only from dark lettering.
        int least = 255;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) least = std::min(least, qGray(picture.pixel(x, y)));
        return least;
    };
    for (QWidget* label :
         std::initializer_list<QWidget*>{w.Label3, w.Label2[2], w.lblRootDepth[0], w.lblMaximum})
        EXPECT_LT(darkest(label), 100) << label->objectName().toStdString();
    // For the box and the button the palette colour is asked instead, since a border or a frame
    // could supply dark pixels even if the text were white.
    EXPECT_LT(w.txtRoot[0]->palette().color(QPalette::Text).lightness(), 60);
    EXPECT_LT(w.cmdReset->palette().color(QPalette::ButtonText).lightness(), 60);
}

// --- Through the set-up, to the field file and its summary -----------------------------------------

class VariableLayersSetUpTest : public VariableLayersTest {
protected:
    // Add New Field: field corn on variable layers, ID "North 40", station 07, planted today, and the
    // soil form run by the script.
    void setUp(std::function<void(frmCapVar&)> script) {
        // The weather has to be in place first, because the OK at the end of the set-up also runs
        // the season's first update.
        weatherThroughYesterday("07");
        bool ran = false;
        // The soil form is modal and opens inside the click on OK below, which does not return
        // until it closes. The script must therefore be registered before that click.
        s.screens.onModal(frmCapVar::kName, [&](Form& f) {
            ran = true;
            script(static_cast<frmCapVar&>(f));
        });
        frmField& fields = fieldOptions();
        test::trigger(fields, "mnuNew");
        // The lists are picked by position: crop 0 is the field corn, soil kind 1 the variable
        // layers, and station entry 6 the one numbered 07.
        test::pick(fields, "comboCrops", 0);
        test::pick(fields, "Combo_Soils", 1);
        test::click(fields, "cmd_OK");
        frmLoadField& w = s.screens.get<frmLoadField>();
        test::typeInto(w, "txtFieldID", "North 40");
        test::pick(w, "ComboQELMO", 6);
        test::click(w, "cmd_OK");
        // Without this check a set-up that never opened the soil form would skip the script, and
        // its expectations would pass unnoticed.
        EXPECT_TRUE(ran);
    }
};

TEST_F(VariableLayersSetUpTest, OkCreatesTheFieldFileRunsTheSeasonAndShowsTheSummary) {
    setUp([&](frmCapVar& w) {
        EXPECT_EQ(w.windowModality(), Qt::ApplicationModal);
        thickness(w, 0, "10");
        newLayer(w);
        thickness(w, 1, "10");
        row(w, 0, "2", "1");
        row(w, 1, "3.5", "2");
        // Both messages are expected before the click, in the order OK raises them: first the
        // profile, which has 20 of 24 inches, then the capacities row by row. Yes to both lets OK
        // go through.
        s.messages.expect(
            "The soil layers you have identified do not add up to the maximum rooting depth.\r\n"
            "Do you wish the program to automatically increase the final layer depth?",
            "Soil Layer Warning", Answer::Yes);
        s.messages.expect("Your 'Capacity' value is greater than 3in/ft (250mm/m).  Do you want to proceed?.",
                          "Water Capacity Input Warning", Answer::Yes);
        test::click(w, "cmdOK");
    });
    auto& state = st();
    EXPECT_FALSE(s.screens.isLoaded(frmCapVar::kName));
    EXPECT_FALSE(s.screens.isLoaded(frmLoadField::kName));
    EXPECT_EQ(state.FieldCount, 1);
    EXPECT_EQ(state.CurrentField, 1) << "the new field stays selected";

    // The file as the format lays it out: the header, two layers, their thicknesses in m (the second
    // one deepened by the 4 inches the profile lacked), the first day's record.
    test::OrdinaryHeaderBytes h;
    h.fieldId = "North 40";
    h.cropName = "Field corn";
    h.station = "07";
    h.l1 = h.l2 = 1;
    h.plantingDay = today();
    h.initialRoot = 0.15f;
    h.maxRoot = 0.6096f;
    h.upperCutoff = 30;
    h.baseTemp = 10;
    h.maxRootGdd = 489;
    h.seasonDays = 157;
    h.seasonGdd = 1396.3f;
    h.kc = {0.92694f, -0.11544f, 0.03001f, -0.06642f, -0.03584f, 0.01409f};
    h.mad = 50;
    h.efficiency = 0.75f;
    h.capacityInterval = h.contentInterval = 0;
    test::FieldImage want;
    want.header = h.bytes();
    // The boxes hold inches per foot and the file whole mm per metre: 2 x 1000 / 12 = 166.7 gives
    // 167, 3.5 gives 292 and 1 gives 83.
    want.capacity = {167, 292};  // 2 and 3.5 in/ft
    want.content = {83, 167};    // 1 and 2 in/ft
    // The bytes must match exactly, so the sum repeats the form's steps: the 10 inches are rounded
    // to float first, then the 4 missing inches are added in double and rounded again.
    const float first = static_cast<float>(10 * 0.0254);
    want.thickness = {first, static_cast<float>(double(first) + 4 * 0.0254), 0, 0, 0, 0};
    EXPECT_EQ(want.thickness[1], 0.3556f);
    const std::vector<std::int16_t> content{83, 167};
    const float water = WaterInDepthRange(true, 0, 0.15f, 0, content, want.thickness);  // 83 mm/m over 0.15 m
    EXPECT_NEAR(water, 12.45f, 1e-4);
    want.days = {{water, 0, 0.15f, 0, 4}};
    const auto image = want.bytes();
    // The season run appends further days behind the first one, so the comparison has to stop
    // before the seven 16-bit counts that close the expected image.
    const std::size_t firstDayEnd = image.size() - 7 * 2;  // the list counts follow the first day
    const auto bytes = s.folder.read("field1.dat");
    // An ASSERT is needed because the comparison below reads up to firstDayEnd and would run past
    // the end of a shorter file.
    ASSERT_GE(bytes.size(), firstDayEnd);
    // Bytes 0 and 1 count the days the season run has added since.
    EXPECT_TRUE(std::equal(image.begin() + 2, image.begin() + firstDayEnd, bytes.begin() + 2));
    // The count is a 16-bit number with its low byte first.
    EXPECT_GT(bytes[0] | (bytes[1] << 8), 0) << "the first update stored the season";

    // The first update: a next irrigation with its amount; the field shown with its summary.
    const FieldSummary& status = state.FieldSummaries[1];
    EXPECT_GT(status.NextIrrigationDay, today());
    EXPECT_GE(status.IrrigationAmount, 1);
    frmField& fields = s.screens.get<frmField>();
    EXPECT_TRUE(fields.isVisible());
    EXPECT_EQ(fields.windowTitle(),
              "Field=Field corn.   ID=North 40.   Planted: 07-15-06.    QElmo Location: "
              "Hesper Flat.    Pelvane Ver 1.17");
    EXPECT_EQ(test::textOf(fields, "lbl_ID"), "Field ID is:  North 40");
    ASSERT_TRUE(s.screens.isLoaded(frmFieldData::kName));
    auto& summary = s.screens.get<frmFieldData>();
    EXPECT_TRUE(summary.isVisible());
    // The percentages are the header's own values: 50 is shown as it is and the efficiency of 0.75
    // as 75%.
    EXPECT_EQ(test::textOf(summary, "txtMAD"), "50%");
    EXPECT_EQ(test::textOf(summary, "txtEffic"), "75%");
    EXPECT_EQ(test::textOf(summary, "txtIrrDate").toStdString(), FormatDayShort(status.NextIrrigationDay));
    EXPECT_TRUE(test::textOf(summary, "txtIrrAmnt").endsWith(" inches"));
    test::screenshot(summary, "frmFieldData_new_field.png");
}

TEST_F(VariableLayersSetUpTest, AThicknessEditedAfterAStoppedOkIsStoredInMetres) {
    setUp([&](frmCapVar& w) {
        // One row of 24 inches fills the profile, so OK asks nothing about the depth and goes on
        // to the capacity of 0, where it stops.
        thickness(w, 0, "24");
        row(w, 0, "0", "1");
        s.messages.expect("Please enter a Capacity Value greater than 0.", "Water Capacity Input Error");
        test::click(w, "cmdOK");
        // Changing the row to 12 makes room for a second one. Both are typed in inches after an OK
        // that had already worked on the profile, and the second OK has to convert them like fresh
        // entries.
        thickness(w, 0, "12");
        newLayer(w);
        thickness(w, 1, "12");
        row(w, 0, "2", "1");
        row(w, 1, "2", "1");
        test::click(w, "cmdOK");
    });
    ASSERT_TRUE(s.folder.has("field1.dat"));
    DayNumber day = today();
    auto file = OpenFieldFile(s.ctx, 1);
    ASSERT_TRUE(file);
    SoilProfile soil;
    FieldLists lists;
    std::vector<DailyRecord> days;
    ASSERT_TRUE(ReadFieldFile(s.ctx, *file, day, soil, days, lists));
    // 12 inches are 0.3048 m. A value left in inches, or converted twice, would miss this by far.
    EXPECT_EQ(soil.LayerThickness[0], static_cast<float>(12 * 0.0254));
    EXPECT_EQ(soil.LayerThickness[1], static_cast<float>(12 * 0.0254));
    EXPECT_EQ(soil.Capacity, (std::vector<std::int16_t>{167, 167}));
}

// The message about the maximum root depth takes the focus while the box is being left, as a real box
// does: the Tab then moves the focus in a window that is not active. The row is cut all the same, and
// the field file holds both layers.
TEST_F(VariableLayersSetUpTest, ALayerPastTheMaximumIsCutWhileItsMessageHasTheFocus) {
    setUp([&](frmCapVar& w) {
        test::boxesTakeTheFocus(s.messages);
        thickness(w, 0, "12");
        newLayer(w);
        test::typeInto(w, "txtRoot_1", "999");
        s.messages.expect(kBelowMaxRootMessage, kForYourInformation);
        // The message comes up while the Tab is still moving the focus. The row must be cut even
        // though the window is no longer active by then.
        test::pressTab();
        // Offscreen, the activation never comes back by itself (a desktop gives it back later).
        if (QGuiApplication::platformName() == "offscreen")
            EXPECT_FALSE(w.isActiveWindow()) << "the box took the activation and has not given it back";
        EXPECT_EQ(w.focusWidget(), w.txtcap[1]);
        EXPECT_EQ(test::textOf(w, "txtRoot_1"), " 999");
        EXPECT_EQ(w.layer_depth[1], 12) << "cut to the depth left";
        EXPECT_EQ(test::textOf(w, "lblCumm"), " 24 in.");
        EXPECT_EQ(labels(w), (std::vector<std::string>{"12.0", "999.0"})) << "drawn as typed";

        // The rest of the script clicks OK like a user, so the window has to be active again
        // first.
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w, 1000));
        row(w, 0, "2", "1");
        row(w, 1, "1.5", "1");
        test::click(w, "cmdOK");  // the profile reaches the maximum: no question
    });
    auto file = OpenFieldFile(s.ctx, 1);
    ASSERT_TRUE(file);
    DayNumber day = today();
    SoilProfile soil;
    FieldLists lists;
    std::vector<DailyRecord> days;
    ASSERT_TRUE(ReadFieldFile(s.ctx, *file, day, soil, days, lists));
    // 999 was typed, but the file holds the cut depth of 12 inches. Entries past the last layer
    // stay 0.
    EXPECT_EQ(soil.LayerThickness[0], static_cast<float>(12 * 0.0254));
    EXPECT_EQ(soil.LayerThickness[1], static_cast<float>(12 * 0.0254));
    EXPECT_EQ(soil.LayerThickness[2], 0);
    EXPECT_EQ(soil.Capacity, (std::vector<std::int16_t>{167, 125}));
    EXPECT_EQ(soil.Content, (std::vector<std::int16_t>{83, 83}));
}

TEST_F(VariableLayersSetUpTest, CancelEndsTheSetUpWithoutAField) {
    // Cancelling here drops the new field altogether: the field information closes too, the
    // selection goes back to 0 and no file is left. The fixed layers form instead returns to the
    // field information.
    setUp([&](frmCapVar& w) {
        thickness(w, 0, "10");
        test::click(w, "cmdCancel");
    });
    EXPECT_FALSE(s.screens.isLoaded(frmCapVar::kName));
    EXPECT_FALSE(s.screens.isLoaded(frmLoadField::kName));
    EXPECT_EQ(st().CurrentField, 0);
    EXPECT_EQ(st().FieldCount, 0);
    EXPECT_FALSE(s.folder.has("field1.dat"));
    frmField& fields = s.screens.get<frmField>();
    EXPECT_TRUE(fields.isVisible());
    EXPECT_FALSE(fields.fieldSelected());
}

TEST_F(VariableLayersTest, CopiedSoilDataStandsAndIsNotDrawn) {
    // The copied data must be in the state before the form opens, because loading fills the boxes
    // from it. The last layer of 2 is an index and means three rows.
    auto& state = st();
    state.CopiedSoil = true;
    state.CopiedLastCapacityLayer = 2;
    state.CopiedLayerThickness = {0.2032f, 0.2032f, 0.3048f, 0, 0, 0};  // 8, 8 and 12 inches
    state.CopiedCapacity = {167, 125, 100};
    state.CopiedContent = {83, 100, 50};
    frmCapVar& w = openForm();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w.txtRoot[i]->isVisible(), i < 3) << i;
    EXPECT_EQ(test::textOf(w, "txtRoot_0"), "8.00");
    // The crop roots to 24 inches: the third layer is cut there, as a typed one would be.
    EXPECT_EQ(test::textOf(w, "txtRoot_2"), "8.00");
    // The first two layers take 16 of the 24 inches, so 8 of the third one's 12 remain.
    EXPECT_EQ(w.layer_depth[2], 8);
    EXPECT_EQ(test::textOf(w, "txtcap_0"), "2.00");
    EXPECT_EQ(test::textOf(w, "txtcon_2"), "0.60");
    EXPECT_EQ(test::textOf(w, "lblCumm"), " 24 in.");
    // Not even the surface line is drawn, so an empty canvas is the sign of a form filled from
    // copied data.
    EXPECT_TRUE(w.canvas->marks().empty()) << "no drawing";

    // A thickness typed over a copied one is not taken.
    thickness(w, 0, "2");
    EXPECT_EQ(w.layer_depth[0], 8);
    EXPECT_TRUE(w.canvas->marks().empty());

    // Copied boxes are checked by OK alone; there too, a decimal comma is refused, never read as 1.
    struct {
        const char* box;
        const char* message;
        const char* title;
    } edits[] = {
        {"txtcap_1", "Please enter a value between 0 and 3", "Water Capacity Must Be NUMERIC"},
        {"txtcon_1", "Please enter a numeric value!", "Water Content Input Error"},
    };
    for (const auto& edit : edits) {
        // Leaving the box must raise nothing, so the message is announced after the Tab and before
        // OK. A check run too early would meet no expected message.
        test::typeInto(w, edit.box, "1,5");
        test::pressTab();
        EXPECT_TRUE(s.messages.allShown()) << "no check while leaving a copied box";
        s.messages.expect(edit.message, edit.title);
        test::click(w, "cmdOK");
        EXPECT_TRUE(s.messages.allShown()) << edit.box;
        auto* box = test::control<QLineEdit>(w, edit.box);
        EXPECT_EQ(QApplication::focusWidget(), box) << edit.box;
        EXPECT_EQ(box->selectedText(), "1,5") << edit.box;
        // The box gets a valid number again, so the next pass is stopped by its own box and not by
        // this one.
        box->setText("1.5");
    }
    EXPECT_FALSE(s.folder.has("field1.dat"));
    s.screens.unload(frmCapVar::kName);
    state.CopiedSoil = false;
}

TEST_F(VariableLayersTest, PrintFormPrintsTheWindowsPicture) {
    test::RecordingPrinter printer;
    s.ctx.printer = &printer;
    frmCapVar& w = openForm();
    test::click(w, "cmdPrint");
    // Three operations are expected, with the picture in the middle; rfind with position 0 tests
    // whether the entry begins with the word.
    ASSERT_EQ(printer.ops.size(), 3u);
    EXPECT_EQ(printer.ops[1].rfind("image ", 0), 0u);
}

}  // namespace
}  // namespace pelvane
