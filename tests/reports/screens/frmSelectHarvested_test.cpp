// Select Harvested Field, opened from Field Options on a farm whose data folder holds backups as a
// harvest leaves them: the listing rules, the pick and its preview, OK with and without a pick, the
// window without backups, and the selected field's state after the window. One report goes through
// the Qt printer into a PDF file.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "fields/screens/field_screens.h"
#include "platform/qt/qt_printer.h"
#include "reports/harvested_fields.h"
#include "reports/screens/frmSelectHarvested.h"
#include "support/qt/pdf_text.h"

namespace pelvane {
namespace {

constexpr const char* kCornBackup = "north 40  _071506_ 1.dat";
constexpr const char* kHayBackup = "N40       _071506_ 1.DAT";

class SelectHarvestedTest : public test::FieldScreenTest {
protected:
    SelectHarvestedTest() {
        s.ctx.printer = &printer;
        weatherThroughYesterday("07");
        addField("north 40", 1, today() - 30);
        addField("N40", 3, today() - 40);
        addField("Keep", 2, today() - 20);
    }
    // The field file of a slot copied under a backup's name, as a harvest leaves it.
    void backup(int slot, const std::string& name) { s.folder.write(name, bytesOf(slot)); }
    void writeFile(const std::string& name, std::vector<std::uint8_t> bytes) { s.folder.write(name, bytes); }
    std::vector<std::uint8_t> bytesOf(int slot) { return *s.ctx.folder().readAll(fieldFileName(slot)); }

    // Field Options with the third field selected, as the grower left it.
    frmField& withKeepSelected() {
        frmField& f = fieldOptions();
        test::trigger(f, "mnuSelect");
        test::pick(f, "ComboField", 2);
        EXPECT_EQ(st().CurrentField, 3);
        return f;
    }
    // Opens the window from the menu and runs the script while it is shown.
    void openAndRun(frmField& f, std::function<void(frmSelectHarvested&)> script) {
        bool ran = false;
        s.screens.onModal(frmSelectHarvested::kName, [&](Form& w) {
            ran = true;
            script(static_cast<frmSelectHarvested&>(w));
        });
        test::trigger(f, "mnuHarvested");
        EXPECT_TRUE(ran);
    }
    static QStringList items(frmSelectHarvested& w) {
        QStringList out;
        for (int i = 0; i < w.ComboDField->count(); ++i) out << w.ComboDField->itemText(i);
        return out;
    }
    static QString shownPreview(const std::string& text) {
        QString s = QString::fromStdString(text);
        s.replace("\r\n", "\n");
        return s;
    }
    test::RecordingPrinter printer;
};

TEST_F(SelectHarvestedTest, ListsTheBackupsByNameAndSkipsTheRest) {
    backup(1, kCornBackup);
    backup(2, kHayBackup);
    backup(1, "north 40  _071506_ 12.dat");  // a two-digit serial: 25 characters
    backup(1, "north 40  _071506_ 2.txt");   // not ".dat"
    auto cut = bytesOf(1);
    cut.resize(40);
    writeFile("cut short _071506_ 1.dat", cut);  // damaged: shorter than its header says
    std::vector<std::uint8_t> foreign(300, 'x');
    writeFile("not a field_071506 1.dat", foreign);  // not a field file at all
    frmField& f = withKeepSelected();
    openAndRun(f, [&](frmSelectHarvested& w) {
        EXPECT_EQ(w.windowTitle(), "Select Harvested Field");
        EXPECT_EQ(items(w), (QStringList{"N40  -  @Alfalfa  ", "north 40  -  Field corn"}));
        EXPECT_EQ(w.ComboDField->currentIndex(), -1) << "nothing picked until the user picks";
        EXPECT_TRUE(w.ComboDField->isVisible());
        EXPECT_EQ(w.txtData->toPlainText(), QString(frmSelectHarvested::kFirstText) + "\n");
        EXPECT_EQ(w.statusPanels[0]->text(), "Field & ID");
        EXPECT_EQ(w.statusPanels[1]->text(), "Plant Date");
        test::screenshot(w, "frmSelectHarvested_list.png");
        test::click(w, "cmdCancel");
    });
    EXPECT_TRUE(st().DialogCancelled);
    EXPECT_FALSE(s.screens.isLoaded(frmSelectHarvested::kName));
}

TEST_F(SelectHarvestedTest, PickPreviewAndPrintLeaveTheSelectedField) {
    backup(1, kCornBackup);
    backup(2, kHayBackup);
    frmField& f = withKeepSelected();
    const auto days = st().FieldDays.size();
    const FieldHeader header = st().CurrentFieldHeader;
    st().VariableLayers = false;
    openAndRun(f, [&](frmSelectHarvested& w) {
        test::pick(w, "ComboDField", 0);  // the hay backup
        EXPECT_TRUE(st().IsHayField) << "the pick's crop kind";
        EXPECT_EQ(w.SelectedBackupPath, st().DataFolder + kHayBackup);
        EXPECT_EQ(w.statusPanels[0]->text(), "Field=@Alfalfa  ID=N40");
        EXPECT_EQ(w.statusPanels[1]->text(),
                  " Planted: " + QString::fromStdString(FormatDayShort(today() - 40)));
        const std::string hayPreview = w.PreviewText;
        EXPECT_EQ(hayPreview.substr(0, 2), "\n\n") << "two empty lines first";
        EXPECT_NE(hayPreview.find("Fixed depth soil layers: interval = 01.0 feet\n"), std::string::npos);
        EXPECT_NE(hayPreview.find("0.0 to 1.0ft (in/ft):  2.00\n"), std::string::npos);
        EXPECT_EQ(w.txtData->toPlainText(), shownPreview(hayPreview));

        // The second pick's preview holds nothing of the first's.
        test::pick(w, "ComboDField", 1);
        EXPECT_FALSE(st().IsHayField);
        EXPECT_EQ(w.statusPanels[0]->text(), "Field=Field corn  ID=north 40");
        EXPECT_EQ(w.txtData->toPlainText(), shownPreview(w.PreviewText));
        test::pick(w, "ComboDField", 0);
        EXPECT_EQ(w.PreviewText, hayPreview);
        test::screenshot(w, "frmSelectHarvested_preview.png");

        s.messages.expect("Field Histroy Report was sent to your default printer", "Pelvane");
        test::click(w, "cmdOK");
        EXPECT_TRUE(s.messages.allShown());
    });
    EXPECT_FALSE(s.screens.isLoaded(frmSelectHarvested::kName)) << "OK closes the window after printing";
    const auto texts = printer.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), " FIELD ID:        \tN40       "), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), " " + std::string(101, '-')), texts.end())
        << "the harvested hay table";
    // The field selected before is the same field, in the same state.
    EXPECT_EQ(st().CurrentField, 3);
    EXPECT_FALSE(st().IsHayField);
    EXPECT_FALSE(st().VariableLayers);
    EXPECT_EQ(st().FieldDays.size(), days);
    EXPECT_EQ(st().CurrentFieldHeader.encode(), header.encode());
}

TEST_F(SelectHarvestedTest, OkWithoutAPickInThisOpeningPrintsNothing) {
    backup(1, kCornBackup);
    frmField& f = withKeepSelected();
    openAndRun(f, [&](frmSelectHarvested& w) {
        s.messages.expect(frmSelectHarvested::kFirstText, "Pelvane");
        test::click(w, "cmdOK");
        EXPECT_TRUE(s.messages.allShown());
        EXPECT_TRUE(w.isVisible()) << "the window stays for a pick";
        test::pick(w, "ComboDField", 0);
        test::click(w, "cmdCancel");
    });
    // Picked in the first opening, not in the second: the second prints nothing.
    openAndRun(f, [&](frmSelectHarvested& w) {
        EXPECT_TRUE(w.SelectedBackupPath.empty());
        s.messages.expect(frmSelectHarvested::kFirstText, "Pelvane");
        test::click(w, "cmdOK");
        EXPECT_TRUE(s.messages.allShown());
        w.close();  // the close box
    });
    EXPECT_TRUE(printer.ops.empty());
    EXPECT_FALSE(s.screens.isLoaded(frmSelectHarvested::kName));
}

TEST_F(SelectHarvestedTest, TypingIntoTheListIsNoPick) {
    backup(1, kCornBackup);
    frmField& f = withKeepSelected();
    openAndRun(f, [&](frmSelectHarvested& w) {
        w.ComboDField->setFocus();
        QTest::keyClicks(w.ComboDField->lineEdit(), "nor");
        QTest::keyClick(w.ComboDField->lineEdit(), Qt::Key_Return);
        test::moveFocus(w, "txtData");  // the edit is finished
        EXPECT_EQ(w.txtData->toPlainText(), QString(frmSelectHarvested::kFirstText) + "\n");
        EXPECT_TRUE(w.SelectedBackupPath.empty());
        test::click(w, "cmdCancel");
    });
}

TEST_F(SelectHarvestedTest, NoBackupsSaysSoBeforeTheWindowShows) {
    frmField& f = withKeepSelected();
    s.messages.expect("No deleted fields found on disk!", "Warning");
    openAndRun(f, [&](frmSelectHarvested& w) {
        EXPECT_TRUE(s.messages.allShown());
        EXPECT_FALSE(w.ComboDField->isVisible());
        EXPECT_FALSE(w.lblField->isVisible());
        test::click(w, "cmdCancel");
    });
    EXPECT_TRUE(st().DialogCancelled);
}

TEST_F(SelectHarvestedTest, ABackupRemovedAfterTheListingIsReportedAndNotPicked) {
    backup(1, kCornBackup);
    frmField& f = withKeepSelected();
    openAndRun(f, [&](frmSelectHarvested& w) {
        ASSERT_TRUE(s.ctx.folder().remove(kCornBackup));
        s.messages.expectStartingWith("This is not good. :-( Your field file is missing",
                                      "FIELD:  " + toUpperAscii(kCornBackup));
        test::pick(w, "ComboDField", 0);
        EXPECT_TRUE(s.messages.allShown());
        EXPECT_TRUE(w.SelectedBackupPath.empty());
        s.messages.expect(frmSelectHarvested::kFirstText, "Pelvane");
        test::click(w, "cmdOK");
        test::click(w, "cmdCancel");
    });
    EXPECT_FALSE(s.folder.has(kCornBackup)) << "nothing is created";
}

TEST_F(SelectHarvestedTest, TheReportThroughTheQtPrinter) {
    backup(2, kHayBackup);
    QtPrinter pdf;
    const auto file = s.folder.path() / "harvested.pdf";
    pdf.printToPdf(file.string());
    s.ctx.printer = &pdf;
    frmField& f = withKeepSelected();
    openAndRun(f, [&](frmSelectHarvested& w) {
        test::pick(w, "ComboDField", 0);
        s.messages.expect("Field Histroy Report was sent to your default printer", "Pelvane");
        test::click(w, "cmdOK");
    });
    EXPECT_TRUE(s.messages.allShown());
    const std::string text = test::pdfText(file);
    if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_NE(text.find("HISTORY/DELETED FIELD DATA"), std::string::npos);
    EXPECT_NE(text.find("PIr"), std::string::npos);
    EXPECT_EQ(text.find("PREDICTIONS"), std::string::npos);
}

}  // namespace
}  // namespace pelvane
