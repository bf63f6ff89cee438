// The field displays as a person uses them, on a farm of ordinary and hay fields: the history windows
// and the details window over Field Options, the tiles with their sorts, sets and field selection, and
// shut-down with every display open.
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>

#include "core/status_files.h"
#include "fields/screens/field_screens.h"
#include "reports/field_tiles.h"
#include "reports/screens/frmFieldDetails.h"
#include "reports/screens/frmFieldHistory.h"
#include "reports/screens/frmGraphs.h"
#include "reports/screens/frmHayFieldHistory.h"

namespace pelvane {
namespace {

// Drives the display windows through the menus and buttons of Field Options and reads the results
// from their widgets. The fixture fills a data folder with ordinary and hay fields, waters them
// and selects each once, then leaves none selected, so a test starts by choosing a field. The
// history and details windows open beside Field Options and show the current field; the tiles hide
// it and work on their own records. The tests keep returning to two rules: a display must not
// change the selected field or the stored status, and closing windows must bring Field Options
// back, except at shut-down. Expected messages are registered before the action that shows them.
class DisplaysTest : public test::FieldScreenTest {
protected:
    DisplaysTest() {
        s.ctx.printer = &printer;
        weatherThroughYesterday("07");
    }

    // Fields of both kinds, each brought up to date by selecting it once; then none is selected.
    void farm(int count) {
        const char* ids[] = {"north 40", "Hay Flat", "Abc",     "River",   "@Lucerne", "West 7",  "East 2",
                             "Creek",    "Hill Top", "Bottom",  "Pivot 1", "Pivot 2",  "Pivot 3", "Pivot 4",
                             "Pivot 5",  "Pivot 6",  "Pivot 7", "Pivot 8", "Pivot 9",  "Pivot 10"};
        for (int i = 0; i < count; ++i) {
            // Crop 3 is the hay crop and goes to the entries 1, 4, 7 and so on; the rest get crop
            // 1 or 2. Tests rely on this: entry 0 is ordinary, entry 1 is hay, entry 2 is
            // ordinary.
            const int crop = i % 3 == 1 ? 3 : 1 + i % 2;
            // Each field is planted three days before the previous one: entry 0 was planted 20
            // days ago, entry 13 59 days ago. Sorting by planting day therefore reverses the slot
            // order.
            const int slot = addField(ids[i % 20], crop, today() - 20 - 3 * i);
            // Entry 1 gets 21 mm: 10 mm of rain 13 days ago and the irrigation 10 days ago, which
            // the details test looks for.
            water(slot, crop == 3, today() - 12 - i, std::int16_t(20 + i));
        }
        frmField& f = fieldOptions();
        for (int i = 0; i < count; ++i) selected(f, i);
        test::trigger(f, "mnuSelect");
        // A failed assertion here ends only farm(), not the test that called it.
        ASSERT_EQ(st().CurrentField, 0);
    }
    // Rain on one day and an irrigation on another, as the water entry stores them.
    void water(int slot, bool hay, DayNumber day, std::int16_t mm) {
        auto file = OpenFieldFile(s.ctx, slot);
        ASSERT_TRUE(file);
        FieldLists lists;
        // Whole millimetres: 21 / 2 stores 10.
        lists.RainList.replaceWith({{day, std::int16_t(mm / 2)}});
        lists.IrrigationList.replaceWith({{day + 3, mm}});
        ASSERT_TRUE(WriteEntryLists(s.ctx, *file, hay ? FieldKind::Hay : FieldKind::Ordinary, lists));
        // Closed before farm() selects the field, which reads the same file again.
        ASSERT_TRUE(file->close());
    }
    frmField& selected(frmField& f, int entry) {
        // Drops the current selection first, so that a field can be picked whichever one was
        // selected before.
        test::trigger(f, "mnuSelect");
        test::pick(f, "ComboField", entry);
        // List entries count from 0 and field slots from 1, so entry 4 is field 5.
        EXPECT_EQ(st().CurrentField, entry + 1);
        return f;
    }
    frmGraphs& tiles() { return s.screens.get<frmGraphs>(); }

    test::RecordingPrinter printer;
};

// Takes a picture of each display for a person to look at; the pictures themselves are not
// compared with anything here.
TEST_F(DisplaysTest, PicturesOfEveryDisplay) {
    farm(14);
    frmField& f = fieldOptions();
    selected(f, 0);
    test::trigger(f, "m_rpt_display");
    test::screenshot(s.screens.get<frmFieldHistory>(), "frmFieldHistory.png");
    selected(f, 1);
    // The same menu entry opens the hay window this time, because the selected field is a hay
    // field.
    test::trigger(f, "m_rpt_display");
    test::screenshot(s.screens.get<frmHayFieldHistory>(), "frmHayFieldHistory.png");
    test::trigger(f, "mnuFieldDetails");
    test::screenshot(s.screens.get<frmFieldDetails>(), "frmFieldDetails_hay.png");
    selected(f, 0);
    test::trigger(f, "mnuFieldDetails");
    test::screenshot(s.screens.get<frmFieldDetails>(), "frmFieldDetails.png");
    test::trigger(f, "m_displays");
    test::screenshot(tiles(), "frmGraphs.png");
}

TEST_F(DisplaysTest, HistoryAndDetailsNeedASelectedField) {
    // farm() ends with no field selected, which is the state this test needs.
    farm(2);
    frmField& f = fieldOptions();
    s.messages.expect("Please select or initialize a field before choosing this option",
                      "Information Message");
    test::trigger(f, "m_rpt_display");
    s.messages.expect("Please select a field first...", "No field data to display");
    test::trigger(f, "mnuFieldDetails");
    EXPECT_TRUE(s.messages.allShown());
    // A refused choice must not even load the window, hidden or not.
    for (const char* name : {frmFieldHistory::kName, frmHayFieldHistory::kName, frmFieldDetails::kName})
        EXPECT_FALSE(s.screens.isLoaded(name)) << name;
}

TEST_F(DisplaysTest, HistoryOfEachKindOverFieldOptions) {
    farm(3);
    frmField& f = fieldOptions();
    selected(f, 0);
    // A copy of the selected field's days, compared after the window has been filled.
    const auto days = st().FieldDays;
    test::trigger(f, "m_rpt_display");
    auto& w = s.screens.get<frmFieldHistory>();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(f.isVisible()) << "Field Options stays as it is";
    EXPECT_EQ(test::textOf(w, "txtID"), "north 40  ");
    EXPECT_EQ(test::textOf(w, "txtCropName"), "Field corn   ");
    EXPECT_EQ(test::textOf(w, "txtPDate"), QString::fromStdString(FormatDayShort(today() - 20)));
    EXPECT_EQ(test::textOf(w, "lblHd_2"), "AWC   (in)");
    EXPECT_EQ(test::textOf(w, "lblDate"), "Today is 15 Jul 2006");
    EXPECT_TRUE(w.windowTitle().startsWith("Field=Field corn.   ID=north 40.   Planted: "));
    // One row for every stored day from planting (20 days back, the season forecast on).
    const QStringList rows = w.txtData->toPlainText().split('\n', Qt::SkipEmptyParts);
    // From 20 days ago to today makes 21 rows, so more than 21 means that forecast days follow.
    EXPECT_GT(rows.size(), 21);
    EXPECT_TRUE(rows[0].startsWith(QString::fromStdString(FormatDayShort(today() - 20)) + "      000"));
    EXPECT_EQ(st().FieldDays, days) << "the selection's state stays";

    // The same window rebuilt for another ordinary field, in metric units.
    st().EnglishUnits = false;
    selected(f, 2);
    test::trigger(f, "m_rpt_display");
    // w still refers to the window opened for the first field: choosing the display again refills
    // it and does not make a second one.
    EXPECT_EQ(test::textOf(w, "txtID"), "Abc       ");
    EXPECT_EQ(test::textOf(w, "lblHd_2"), "AWC   (cm)");
    EXPECT_EQ(test::textOf(w, "lblHd_12"), "Root   (m)");

    // The hay window for the hay field.
    selected(f, 1);
    test::trigger(f, "m_rpt_display");
    auto& hay = s.screens.get<frmHayFieldHistory>();
    EXPECT_TRUE(hay.isVisible());
    EXPECT_EQ(hay.windowTitle(), "Hayfield History, Pelvane " + QString::fromStdString(st().VersionText));
    EXPECT_EQ(test::textOf(hay, "Label1"), "Growth Onset Date:");
    // Only the ordinary window offers the full field report; the hay window has no such button.
    EXPECT_EQ(hay.findChild<QPushButton*>("cmdPrintAll"), nullptr);
    EXPECT_EQ(test::textOf(hay, "lblHd_15"), "Cut No.");
    EXPECT_FALSE(test::textOf(hay, "txtCutDate").isEmpty());

    // Closing one history window leaves the other one and Field Options alone.
    test::click(hay, "Cmd_Exit");
    EXPECT_FALSE(s.screens.isLoaded(frmHayFieldHistory::kName));
    EXPECT_TRUE(s.screens.isLoaded(frmFieldHistory::kName));
    EXPECT_TRUE(f.isVisible());
}

TEST_F(DisplaysTest, HistoryPrintsItsPictureAndTheFieldReport) {
    farm(1);
    frmField& f = fieldOptions();
    selected(f, 0);
    test::trigger(f, "m_rpt_display");
    auto& w = s.screens.get<frmFieldHistory>();
    test::click(w, "cmdPrint");
    // The picture is a job of three calls: a begin, the image and an end.
    ASSERT_EQ(printer.ops.size(), 3u);
    EXPECT_EQ(printer.ops[1].substr(0, 6), "image ");
    printer.ops.clear();
    s.messages.expect("Field Histroy Report was sent to your default printer", "Pelvane");
    // The report is built from the selected field, not from the window's text, which is why the
    // same button is refused once Field Options is closed.
    test::click(w, "cmdPrintAll");
    EXPECT_TRUE(s.messages.allShown());
    EXPECT_GT(printer.ops.size(), 10u);
    // With Field Options closed no field is selected any more.
    test::trigger(f, "mnuReturn");
    s.messages.expect("Please select or initialize a field before choosing this option",
                      "Information Message");
    test::click(w, "cmdPrintAll");
    // Makes the recording printer fail at the end of the job, after the image has been accepted,
    // so the error of the last step must be reported too.
    printer.failEnd = "offline";
    s.messages.expect("The form can't be printed.");
    test::click(w, "cmdPrint");
    EXPECT_TRUE(s.messages.allShown());
}

TEST_F(DisplaysTest, DetailsOfTheSelectedFieldAndBackToFieldOptions) {
    farm(3);
    frmField& f = fieldOptions();
    selected(f, 1);
    test::trigger(f, "mnuFieldDetails");
    auto& d = s.screens.get<frmFieldDetails>();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(test::textOf(d, "txtHistDate"), QString::fromStdString(FormatDayShort(today())));
    EXPECT_EQ(test::textOf(d, "txtMAD"), " 50%");
    EXPECT_EQ(test::textOf(d, "txtIrrEffic"), " 75%");
    // 4 ft is 1.2192 m.
    EXPECT_EQ(test::textOf(d, "txtRootDepth"), "4.00 ft");
    EXPECT_EQ(test::textOf(d, "lblCont_1"), "00 to 12 in: 1.80in/ft");
    // Labels count from 1: two soil layers fill the labels 1 and 2 and the third stays hidden. The
    // one rain day likewise uses only the first date label.
    EXPECT_TRUE(d.lblCont[2]->isVisibleTo(&d));
    EXPECT_FALSE(d.lblCont[3]->isVisibleTo(&d));
    EXPECT_TRUE(d.lblRDate[1]->isVisibleTo(&d));
    EXPECT_FALSE(d.lblRDate[2]->isVisibleTo(&d));
    // The irrigation of entry 1: 21 mm / 25.4 = 0.8 in, on the rain day 13 days ago plus 3.
    EXPECT_EQ(test::textOf(d, "lblIDate_1"),
              QString::fromStdString(FormatDayShort(today() - 10)) + "    0.8 in");
    EXPECT_FALSE(test::textOf(d, "txtHayCut").isEmpty());
    EXPECT_EQ(test::textOf(d, "StatusBar1_1"), "Field=@Alfalfa  ID=Hay Flat ");

    // Another field in the open window: its own values, no cutting date left from the hay field.
    selected(f, 0);
    test::trigger(f, "mnuFieldDetails");
    // A hay field filled this box before, so it has to be emptied for an ordinary field and not
    // just skipped.
    EXPECT_TRUE(test::textOf(d, "txtHayCut").isEmpty());
    EXPECT_EQ(test::textOf(d, "StatusBar1_1"), "Field=Field corn  ID=north 40 ");
    EXPECT_TRUE(d.windowTitle().startsWith("Field=Field corn.   ID=north 40."));

    // Hidden first, so that its being visible afterwards can only come from closing the details.
    f.hide();
    test::click(d, "cmdExit");
    EXPECT_FALSE(s.screens.isLoaded(frmFieldDetails::kName));
    EXPECT_TRUE(f.isVisible()) << "going back shows Field Options";
    test::trigger(f, "mnuFieldDetails");
    f.hide();
    // The close box must do the same as the button: unload the window and show Field Options.
    s.screens.get<frmFieldDetails>().close();  // the close box
    EXPECT_FALSE(s.screens.isLoaded(frmFieldDetails::kName));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(st().CurrentField, 1);
}

TEST_F(DisplaysTest, TilesSortPageAndSelect) {
    farm(14);
    frmField& f = fieldOptions();
    selected(f, 4);
    const auto days = st().FieldDays;
    test::trigger(f, "m_displays");
    frmGraphs& g = tiles();
    EXPECT_FALSE(f.isVisible()) << "Field Options is hidden";
    EXPECT_EQ(st().CurrentField, 5);
    EXPECT_EQ(st().FieldDays, days) << "building the tiles leaves the current field's state";
    // Records count from 1 and element 0 is unused, so 14 fields give 15 elements; 12 windows
    // likewise give 13.
    ASSERT_EQ(st().FieldTiles.size(), 15u);
    EXPECT_EQ(g.TileRecordCount, 14);
    // Windows are made column by column from the right, each column from the bottom up: 12, 9, 6,
    // 3 is the right-hand column. Position 1 is made last.
    EXPECT_EQ(g.creationOrder, (std::vector<int>{12, 9, 6, 3, 11, 8, 5, 2, 10, 7, 4, 1}));
    ASSERT_EQ(g.TileWindows.size(), 13u);
    // The grid: three columns, positions row by row.
    auto frame = [&](int position) {
        // The tile sits inside a subwindow, and it is that frame which has a place in the grid.
        return g.TileWindows[std::size_t(position)]->parentWidget()->geometry();
    };
    EXPECT_EQ(frame(1).topLeft(), QPoint(0, 0));
    EXPECT_GT(frame(2).x(), frame(1).x());
    EXPECT_EQ(frame(2).y(), frame(1).y());
    EXPECT_EQ(frame(4).x(), frame(1).x());
    EXPECT_GT(frame(4).y(), frame(1).y());
    auto* first = g.TileWindows[1].data();
    EXPECT_EQ(first->windowTitle(), "ID: north 40   -- Field corn   ");
    // The tile carries its position in a hidden label.
    EXPECT_EQ(test::textOf(*first, "lbl_k"), "1");
    EXPECT_FALSE(first->lbl_k->isVisibleTo(first));

    // Four sorts: each puts the records in order; the selection is not run again.
    for (const char* sort : {"m_crop", "m_Field", "m_irr", "m_plant"}) {
        test::trigger(g, sort);
        EXPECT_EQ(g.TileWindows.size(), 13u) << sort;
        EXPECT_FALSE(f.isVisible()) << sort;
    }
    // Planting day was the last sort of the loop, so neighbouring records must not go backwards.
    for (int i = 1; i < 14; ++i)
        EXPECT_LE(st().FieldTiles[std::size_t(i)].PlantedOn, st().FieldTiles[std::size_t(i + 1)].PlantedOn);
    test::trigger(g, "m_crop");
    // "@" comes before the letters in the character set, so hay crops lead the sort by crop.
    EXPECT_EQ(st().FieldTiles[1].CropName.text()[0], '@');
    EXPECT_EQ(g.TileWindows[1]->windowTitle().right(13), "@Alfalfa     ");

    // Paging: the second set of two, then the messages at either end.
    test::trigger(g, "m_next12");
    // 14 fields less the 12 of the first set leave two tiles, again made from the last position to
    // the first.
    EXPECT_EQ(g.creationOrder, (std::vector<int>{2, 1}));
    s.messages.expect("You've displayed all your fields.  You have  14 fields planted.", "Pelvane");
    // Already on the last set: a message appears and the set stays, so one step back reaches the
    // first set.
    test::trigger(g, "m_next12");
    test::trigger(g, "m_prior12");
    EXPECT_EQ(g.TileWindows.size(), 13u);
    s.messages.expect("You're already displaying your first  12 fields.", "Pelvane");
    test::trigger(g, "m_prior12");
    EXPECT_TRUE(s.messages.allShown());

    // A tile's Select Field: the tiles close and Field Options shows that field selected.
    const int slot = st().FieldTiles[3].FieldNumber;
    test::click(*g.TileWindows[3], "cmd_Select");
    EXPECT_FALSE(s.screens.isLoaded(frmGraphs::kName));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(st().CurrentField, slot);
    EXPECT_EQ(f.lbl_ID->text().toStdString(),
              "Field ID is:  " + st().FieldSummaries[std::size_t(slot)].FieldId.trimmed());
    EXPECT_TRUE(f.lbl_ID->isVisible());
}

// Maximised on a 1024 x 768 desktop, below a title bar and above a panel, at every number of tiles
// per set the configuration offers: a full set's grid fills the area, with no scroll bar, and every
// tile shows all its lettering, the widest texts too, at its own size.
TEST_F(DisplaysTest, TilesFitTheAreaOfASmallScreenAtEverySetSize) {
    // As many fields as the largest set holds, so the first set is full at each size tried.
    farm(16);
    frmField& f = fieldOptions();
    for (int perSet = 9; perSet <= 16; ++perSet) {
        SCOPED_TRACE(perSet);
        st().FieldsPerSet = static_cast<std::int16_t>(perSet);
        test::trigger(f, "m_displays");
        frmGraphs& g = tiles();
        // The widest figures a tile shows.
        st().FieldTiles[1].Mad = 100;
        st().FieldTiles[1].Depletion = 100;
        st().FieldTiles[2].RemainingWater = 100.4f;
        // The windows were built before the figures above were changed, so they are taken down and
        // built again from the changed records.
        g.UnloadFieldTiles();
        g.buildSet();
        g.showNormal();
        // 1024 x 690 leaves 78 of the 768 pixels for the title bar and the panel.
        g.resize(1024, 690);
        // Lets the pending resize and layout events run; measured earlier, the tiles could still
        // have their old places.
        QApplication::processEvents();
        test::screenshot(g, "frmGraphs_1024x768_" + std::to_string(perSet) + ".png");

        EXPECT_FALSE(g.mdiArea->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(g.mdiArea->verticalScrollBar()->isVisible());
        const QRect area = g.mdiArea->viewport()->rect();
        // Rounds up to whole rows: 13 tiles in 4 columns give 16 / 4 = 4 rows, the last one partly
        // filled.
        const int columns = tileGridColumns(perSet), rows = (perSet + columns - 1) / columns;
        QRect grid;
        ASSERT_EQ(g.TileWindows.size(), std::size_t(perSet) + 1);
        for (int position = 1; position <= perSet; ++position) {
            frmFieldGraph* tile = g.TileWindows[std::size_t(position)];
            const QRect frame = tile->parentWidget()->geometry();
            EXPECT_TRUE(area.contains(frame)) << position;
            grid |= frame;
            for (QWidget* part : tile->findChildren<QWidget*>()) {
                // Parts hidden on purpose, such as the position label, take no room and are left
                // out.
                if (!part->isVisibleTo(tile)) continue;
                // A part may be nested in another, so its place is converted to the tile's
                // coordinates before the comparison.
                const QRect place(part->mapTo(tile, QPoint(0, 0)), part->size());
                EXPECT_TRUE(tile->rect().contains(place))
                    << part->objectName().toStdString() << " " << position;
                EXPECT_GE(part->font().pointSizeF(), 8.0) << part->objectName().toStdString();
                QString text;
                if (auto* l = qobject_cast<QLabel*>(part)) text = l->text();
                if (auto* b = qobject_cast<QPushButton*>(part)) text = b->text();
                // Only labels and buttons give a text; other parts have been checked for place and
                // font size and stop here.
                if (text.isEmpty()) continue;
                // The room the text needs on one line, compared with what the widget has inside
                // its margins: a larger need would mean cut-off lettering.
                const QSize needed = part->fontMetrics().size(Qt::TextSingleLine, text);
                EXPECT_LE(needed.width(), part->contentsRect().width()) << text.toStdString();
                EXPECT_LE(needed.height(), part->contentsRect().height()) << text.toStdString();
            }
            EXPECT_GE(tile->PBar->width(), 60);
            EXPECT_EQ(tile->lbl_depl->font(), g.TileWindows[1]->lbl_depl->font())
                << "one lettering for the set";
        }
        // Dividing the width into whole pixels can lose up to one less than the number of columns:
        // 1022 in 4 columns gives 4 x 255 = 1020, 2 short.
        EXPECT_GE(grid.width(), area.width() - columns) << "the columns fill the width";
        EXPECT_GE(grid.height(), area.height() - rows) << "the rows fill the height";
        // Closed so that the next set size starts from newly opened tiles.
        test::trigger(g, "m_exit");
    }
}

TEST_F(DisplaysTest, TilesGoBackAndAMissingFieldFile) {
    farm(4);
    frmField& f = fieldOptions();
    selected(f, 0);
    // Removed behind the program's back: the status record still lists field 3.
    std::filesystem::remove(s.folder.path() / "field3.dat");
    s.messages.expectStartingWith("This is not good.", "FIELD:  FIELD3.DAT");
    test::trigger(f, "m_displays");
    EXPECT_TRUE(s.messages.allShown());
    frmGraphs& g = tiles();
    // Four tiles make two columns: the right one (4, 2) is made first, then the left one (3, 1).
    EXPECT_EQ(g.creationOrder, (std::vector<int>{4, 2, 3, 1}));
    auto* missing = g.TileWindows[3].data();
    // The lost field keeps its tile and shows dashes with an empty bar, while its neighbours show
    // their figures.
    EXPECT_EQ(test::textOf(*missing, "lbl_WaterContent"), "--%");
    EXPECT_EQ(missing->PBar->value(), 0);
    EXPECT_NE(test::textOf(*g.TileWindows[2], "lbl_WaterContent"), "--%");
    test::screenshot(g, "frmGraphs_four.png");
    test::trigger(g, "m_exit");
    EXPECT_FALSE(s.screens.isLoaded(frmGraphs::kName));
    EXPECT_TRUE(f.isVisible());
    // The trouble with field 3 must not disturb the selection of field 1.
    EXPECT_EQ(st().CurrentField, 1);
}

TEST_F(DisplaysTest, TheDepletionOfADisplayNeverReachesTheStatusFile) {
    farm(3);
    frmField& f = fieldOptions();
    selected(f, 1);
    // The status file before a display is opened; the bytes at its start are compared at the end.
    const auto stored = s.folder.read("stat.dat");
    std::vector<std::int16_t> depletions;
    for (int slot = 1; slot <= 3; ++slot)
        depletions.push_back(st().FieldSummaries[std::size_t(slot)].Depletion);
    test::trigger(f, "mnuFieldDetails");
    test::trigger(f, "m_rpt_display");
    test::trigger(f, "m_displays");
    // Each display has now been opened once on the hay field, and the tiles closed again.
    test::trigger(tiles(), "m_exit");
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(st().FieldSummaries[std::size_t(slot)].Depletion, depletions[std::size_t(slot - 1)])
            << slot;
    // A later change that writes every status record (a harvest, say) writes the stored depletions.
    ASSERT_TRUE(RewriteFieldSummaries(s.ctx, 3));
    const auto after = s.folder.read("stat.dat");
    // Must hold before the comparison, which reads three whole records from the start of the file.
    ASSERT_GE(after.size(), 3 * FieldSummary::kSize);
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 3 * FieldSummary::kSize, stored.begin()));
}

TEST_F(DisplaysTest, NoTilesWithoutFields) {
    // farm() is not called, so the data folder has no fields.
    frmField& f = fieldOptions();
    s.messages.expect("No fields to display, please Initialize a field before choosing this option");
    test::trigger(f, "m_displays");
    EXPECT_TRUE(s.messages.allShown());
    EXPECT_FALSE(s.screens.isLoaded(frmGraphs::kName));
    // The refusal must come before Field Options is hidden, or the user would be left without a
    // window.
    EXPECT_TRUE(f.isVisible());
}

TEST_F(DisplaysTest, ShutDownWithEveryDisplayOpenEndsTheProgram) {
    farm(3);
    frmField& f = fieldOptions();
    selected(f, 0);
    test::trigger(f, "m_rpt_display");
    test::trigger(f, "mnuFieldDetails");
    // The hay field is selected so that its history window opens beside the ordinary one; the
    // tiles come last because they hide Field Options.
    selected(f, 1);
    test::trigger(f, "m_rpt_display");
    test::trigger(f, "m_displays");
    for (const char* name :
         {frmFieldHistory::kName, frmHayFieldHistory::kName, frmFieldDetails::kName, frmGraphs::kName})
        ASSERT_TRUE(s.screens.isLoaded(name)) << name;
    s.screens.unload("frmPelvane");  // the main window's unload: the program's shut-down
    EXPECT_TRUE(s.screens.programEnded());
    for (const char* name : {frmFieldHistory::kName, frmHayFieldHistory::kName, frmFieldDetails::kName,
                             frmGraphs::kName, frmField::kName, "frmPelvane"})
        EXPECT_FALSE(s.screens.isLoaded(name)) << name;
    // Asks Qt for its windows instead of the program's own list, so a window that was dropped from
    // the list but is still on the screen is found as well.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString() << " is still shown";
}

TEST_F(DisplaysTest, ExitFromTheMainMenuWithDisplaysOpen) {
    farm(2);
    frmField& f = fieldOptions();
    selected(f, 0);
    test::trigger(f, "m_rpt_display");
    test::trigger(f, "mnuFieldDetails");
    test::trigger(f, "mnuReturn");  // back to the main menu; the displays stay open
    ASSERT_TRUE(s.screens.isLoaded(frmFieldDetails::kName));
    // The button takes the way a user would, instead of unloading the main window directly as the
    // test above does.
    test::click(*s.screens.loadedForm("frmPelvane"), "cmdExit");
    EXPECT_TRUE(s.screens.programEnded());
    // Closing the details normally shows Field Options again; at the end of the program that would
    // bring back a form that has already gone.
    EXPECT_FALSE(s.screens.isLoaded(frmField::kName)) << "the details did not bring Field Options back";
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString() << " is still shown";
}

}  // namespace
}  // namespace pelvane
