// Every window of the program, opened as a person meets it, in both unit systems: no label or button
// is narrower (or lower) than its text in the font it is drawn with, whatever face the machine gives
// for the face asked for. The same test runs a second time with DejaVu's faces only (tests/CMakeLists).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QRadioButton>
#include <set>

#include "fields/screens/entry_screens.h"
#include "fields/screens/frmCap.h"
#include "fields/screens/frmCapVar.h"

namespace pelvane {
namespace {

// The labels of the window, shown, whose text does not fit them: "name: text (needs W x H, has w x h)".
std::vector<std::string> clippedLabels(QWidget& window) {
    QApplication::processEvents();
    std::vector<std::string> out;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || label->text().isEmpty()) continue;
        const QFontMetrics metrics(label->font());
        const int flags = label->buddy() ? Qt::TextShowMnemonic : 0;
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
        QSize needs;
        if (label->wordWrap()) {
            needs =
                metrics
                    .boundingRect(QRect(0, 0, room.width(), 100000), flags | Qt::TextWordWrap, label->text())
                    .size();
            needs.setWidth(0);
        } else {
            needs = metrics.size(flags, label->text());
        }
        if (label->indent() > 0) needs.rwidth() += label->indent();
        if (needs.width() <= room.width() && needs.height() <= room.height()) continue;
        out.push_back(label->objectName().toStdString() + ": \"" + label->text().toStdString() + "\" in " +
                      QFontInfo(label->font()).family().toStdString() + " needs " +
                      std::to_string(needs.width()) + " x " + std::to_string(needs.height()) + ", has " +
                      std::to_string(room.width()) + " x " + std::to_string(room.height()));
    }
    // Buttons, check boxes and option buttons: the caption within the control, beside its icon or mark.
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&window) || b->text().isEmpty()) continue;
        const int needs = QFontMetrics(b->font()).size(Qt::TextShowMnemonic, b->text()).width();
        int room = b->width() - 8;
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
            room = b->width() - 22;
        else if (!b->icon().isNull())
            room -= b->iconSize().width();
        if (needs <= room) continue;
        out.push_back(b->objectName().toStdString() + ": \"" + b->text().toStdString() + "\" needs " +
                      std::to_string(needs) + ", has " + std::to_string(room));
    }
    return out;
}

class EveryWindowTest : public test::EntryScreenTest {
protected:
    void expectFits(QWidget& window, const std::string& state) {
        for (const std::string& clipped : clippedLabels(window))
            ADD_FAILURE() << window.objectName().toStdString() << " (" << state << ") " << clipped;
    }
};

TEST_F(EveryWindowTest, NoLabelIsNarrowerThanItsText) {
    const DayNumber planted = today() - 10;
    field("North 40", 1, planted);
    field("Hay East", 3, planted);
    // A harvest's backup, so the harvested-field window opens on a listing instead of its message.
    s.folder.write("North 40  _150706_ 1.dat", s.folder.read("field1.dat"));
    std::set<std::string> seen;
    for (bool english : {true, false}) {
        const std::string units = english ? "English" : "metric";
        st().EnglishUnits = english;
        // The main menu, Field Options with a field selected, and every window opened over it.
        expectFits(*s.screens.loadedForm("frmPelvane"), units);
        seen.insert("frmPelvane");
        for (int slot : {1, 2}) {
            // The failed download of the walk before is no matter of this test.
            st().WeatherUpdateFailed = false;
            frmField& fields = select(slot);
            expectFits(fields, units);
            seen.insert(frmField::kName);
            for (const std::string& name : s.screens.registeredNames()) {
                if (name == "frmPelvane" || name == frmField::kName) continue;
                // The download window starts its transfer as it opens; this program's test has no network.
                if (name == "frmDownload")
                    s.messages.expectStartingWith(" 0: This program has no way to download.",
                                                  "Download Error");
                s.screens.showModeless(name);
                if (Form* w = s.screens.loadedForm(name)) {
                    expectFits(*w, units + ", slot " + std::to_string(slot));
                    seen.insert(name);
                }
                s.screens.unload(name);
            }
            s.screens.unload(frmField::kName);
        }
    }
    EXPECT_EQ(seen.size(), s.screens.registeredNames().size());
}

// The soil forms with every row they can show: six layers of a deep crop, eleven zones in metric.
TEST_F(EveryWindowTest, TheSoilFormsFitWithEveryRowShown) {
    auto& state = st();
    state.FieldSummaries[1].CropName = codec::FixedText<13>::of("Sugar beets");
    state.FieldSummaries[1].FieldId = codec::FixedText<10>::of("North 40");
    state.StationName = "Hesper Flat";
    for (bool english : {true, false}) {
        const std::string units = english ? "English" : "metric";
        state.EnglishUnits = english;
        state.IsHayField = false;
        state.CurrentFieldHeader.MaxRootDepth = 2.5f;

        state.VariableLayers = true;
        state.CurrentField = 1;  // a cancelled form leaves none
        s.screens.showModeless(frmCapVar::kName);
        auto& layers = s.screens.get<frmCapVar>();
        for (int i = 0; i < 6; ++i) {
            test::typeInto(layers, ("txtRoot_" + std::to_string(i)).c_str(), english ? "10" : "300");
            if (i < 5) test::click(layers, "cmdDepth");
        }
        test::pressTab();
        expectFits(layers, units + ", six layers");
        test::screenshot(layers, "frmCapVar_six_layers_" + units + ".png");
        s.screens.unload(frmCapVar::kName);

        state.VariableLayers = false;
        state.CurrentField = 1;
        s.screens.showModeless(frmCap::kName);
        auto& zones = s.screens.get<frmCap>();
        test::typeInto(zones, "txtDepth", english ? "9" : "230");
        test::click(zones, "cmdDepth");
        EXPECT_TRUE(zones.txtcap[10]->isVisible()) << units;
        expectFits(zones, units + ", eleven zones");
        test::screenshot(zones, "frmCap_eleven_zones_" + units + ".png");
        s.screens.unload(frmCap::kName);
    }
}

}  // namespace
}  // namespace pelvane
