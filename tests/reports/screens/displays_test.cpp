// The field displays as a person uses them, on a farm of ordinary and hay fields: the history windows
// and the details window over Field Options, the tiles with their sorts, sets and field selection, and
// shut-down with every display open.
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>

#include "fields/screens/field_screens.h"
#include "reports/field_tiles.h"
#include "reports/screens/frmFieldDetails.h"
#include "reports/screens/frmFieldHistory.h"
#include "reports/screens/frmGraphs.h"
#include "reports/screens/frmHayFieldHistory.h"

namespace pelvane {
namespace {

class DisplaysTest : public test::FieldScreenTest {
protected:
    DisplaysTest() {
        s.ctx.printer = &printer;
        weatherThroughYesterday("07");
    }

    // Fields of both kinds, each brought up to date by selecting it once; then none is selected.
    void farm(int count) {
        const char* ids[] = {"north 40", "Hay Flat", "Abc", "River", "@Lucerne", "West 7", "East 2",
                             "Creek", "Hill Top", "Bottom", "Pivot 1", "Pivot 2", "Pivot 3", "Pivot 4",
                             "Pivot 5", "Pivot 6", "Pivot 7", "Pivot 8", "Pivot 9", "Pivot 10"};
        for (int i = 0; i < count; ++i) {
            const int crop = i % 3 == 1 ? 3 : 1 + i % 2;
            const int slot = addField(ids[i % 20], crop, today() - 20 - 3 * i);
            water(slot, crop == 3, today() - 12 - i, std::int16_t(20 + i));
        }
        frmField& f = fieldOptions();
        for (int i = 0; i < count; ++i) selected(f, i);
        test::trigger(f, "mnuSelect");
        ASSERT_EQ(st().CurrentField, 0);
    }
    // Rain on one day and an irrigation on another, as the water entry stores them.
    void water(int slot, bool hay, DayNumber day, std::int16_t mm) {
        auto file = OpenFieldFile(s.ctx, slot);
        ASSERT_TRUE(file);
        FieldLists lists;
        lists.RainList.replaceWith({{day, std::int16_t(mm / 2)}});
        lists.IrrigationList.replaceWith({{day + 3, mm}});
        ASSERT_TRUE(WriteEntryLists(s.ctx, *file, hay ? FieldKind::Hay : FieldKind::Ordinary, lists));
        ASSERT_TRUE(file->close());
    }
    frmField& selected(frmField& f, int entry) {
        test::trigger(f, "mnuSelect");
        test::pick(f, "ComboField", entry);
        EXPECT_EQ(st().CurrentField, entry + 1);
        return f;
    }
    frmGraphs& tiles() { return s.screens.get<frmGraphs>(); }

    test::RecordingPrinter printer;
};

TEST_F(DisplaysTest, PicturesOfEveryDisplay) {
    farm(14);
    frmField& f = fieldOptions();
    selected(f, 0);
    test::trigger(f, "m_rpt_display");
    test::screenshot(s.screens.get<frmFieldHistory>(), "frmFieldHistory.png");
    selected(f, 1);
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

}  // namespace
}  // namespace pelvane
