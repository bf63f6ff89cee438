// The Qt printer, straight to a PDF file: a report's texts are found in it (pdftotext), long reports go
// on to a second page, a window's picture prints, an abandoned document leaves no file, the classic
// faces map to installed ones whose characters all advance alike, every line of every report lies
// inside the printable area of A4 and of Letter, and the schedule's columns stand under their heads.
#include "platform/qt/qt_printer.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPushButton>
#include <filesystem>
#include <sstream>

#include "core/calendar.h"
#include "platform/qt/window_print.h"
#include "reports/field_report.h"
#include "reports/harvested_fields.h"
#include "reports/report_fixtures.h"
#include "reports/report_output.h"
#include "reports/schedule.h"
#include "support/fakes.h"
#include "support/qt/pdf_text.h"

namespace pelvane {
namespace {

using test::pdfPages;
using test::pdfText;
using test::printableArea;

TEST(QtPrinter, PrintsAReportToPdf) {
    test::TestContext t;
    QtPrinter printer;
    const auto pdf = t.folder.path() / "report.pdf";
    printer.printToPdf(pdf.string());
    t.ctx.printer = &printer;

    PrintScript script{PrintOp::font("Times Roman", 12), PrintOp::line(),
                       PrintOp::line(" FIELD DATA as of 7/15/2006\r\n"),
                       PrintOp::line(" FIELD ID:\tNorth 40"), PrintOp::font("Courier New", 9)};
    for (int i = 1; i <= 120; ++i) script.push_back(PrintOp::line(" row " + std::to_string(i) + "\tGDD\tKc"));
    t.messages.expect("Report was sent to your default printer", "Pelvane");
    EXPECT_TRUE(printReport(t.ctx, "Field Report", script, "Report was sent to your default printer"));
    EXPECT_TRUE(t.messages.allShown());
    EXPECT_EQ(printer.printerName(), "the file " + pdf.string());

    const std::string text = pdfText(pdf);
    if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_NE(text.find("FIELD DATA as of 7/15/2006"), std::string::npos);
    EXPECT_NE(text.find("North 40"), std::string::npos);
    EXPECT_NE(text.find("row 120"), std::string::npos);
    // 120 lines of 9 points do not fit on one page: the rest continue on the next.
    EXPECT_NE(text.find('\f'), std::string::npos);
    const std::string firstPage = text.substr(0, text.find('\f'));
    EXPECT_EQ(firstPage.find("row 120"), std::string::npos);
}

TEST(QtPrinter, PrintsTheFieldReportToPdf) {
    test::TestContext t;
    QtPrinter printer;
    const auto pdf = t.folder.path() / "field.pdf";
    printer.printToPdf(pdf.string());
    t.ctx.printer = &printer;
    const FieldCopy field = test::ordinaryCopy();
    FieldSummary summary;
    summary.FieldId = field.header.FieldId;
    summary.CropName = field.header.CropName;
    t.messages.expect("sent", "Pelvane");
    ASSERT_TRUE(
        printReport(t.ctx, "Field Report", fieldReportScript({field, summary, true, "7/15/2006"}), "sent"));
    const std::string text = pdfText(pdf);
    if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
    for (const char* expected : {"FIELD DATA as of 7/15/2006", "North 40", "Soil Water Capacity",
                                 "FIELD HISTORY", "Rootd", "05-04-06"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

TEST(QtPrinter, AWindowsPictureAndAnAbandonedDocument) {
    test::TempFolder folder;
    QtPrinter printer;
    const auto pdf = folder.path() / "window.pdf";
    printer.printToPdf(pdf.string());
    QPushButton window("A window to print");
    window.resize(300, 120);
    ASSERT_TRUE(printer.begin("Window"));
    printer.printImage(windowImage(window));
    EXPECT_TRUE(printer.end(true));
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);

    const auto dropped = folder.path() / "dropped.pdf";
    printer.printToPdf(dropped.string());
    ASSERT_TRUE(printer.begin("Dropped"));
    printer.print("nothing");
    EXPECT_TRUE(printer.end(false));
    EXPECT_FALSE(std::filesystem::exists(dropped));

    // A file that cannot be made is a failure that names it.
    printer.printToPdf((folder.path() / "no" / "such.pdf").string());
    ASSERT_TRUE(printer.begin("Nowhere"));
    printer.print("lost");
    const Status s = printer.end(true);
    EXPECT_FALSE(s);
    EXPECT_NE(s.error().find("such.pdf"), std::string::npos);
}

TEST(QtPrinter, ClassicFacesMapToInstalledOnes) {
    // The reports' tables count on every character of their fixed face advancing alike, whatever the
    // machine calls its fixed face: Liberation Mono (Courier New's metrics) where it is installed.
    const QString fixed = QtPrinter::familyFor("Courier New");
    EXPECT_EQ(QtPrinter::familyFor("Courier"), fixed);
    const QStringList installed = QFontDatabase::families();
    if (installed.contains("Liberation Mono")) {
        EXPECT_EQ(fixed, "Liberation Mono");
    } else if (installed.contains("DejaVu Sans Mono")) {
        EXPECT_EQ(fixed, "DejaVu Sans Mono");
    }
    QFont font(fixed);
    font.setPointSizeF(9);
    const QFontMetricsF metrics(font);
    const double cell = metrics.horizontalAdvance(QChar('0'));
    for (char c = ' '; c <= '~'; ++c)
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QChar(c)), cell)
            << fixed.toStdString() << " '" << c << "'";

    const QString serif = QtPrinter::familyFor("Times Roman");
    EXPECT_EQ(QtPrinter::familyFor("Rockwell"), serif);
    EXPECT_FALSE(QFontInfo(QFont(serif)).fixedPitch());
    EXPECT_NE(serif, QtPrinter::familyFor("Arial"));
}

// A farm whose schedule has the widest rows the printed form makes: a field with its last irrigation
// and a dated next one (the row ends at column 107 of the table), a hay field with its cutting line, a
// field never irrigated whose soil is above capacity and one that needs no water.
struct WideSchedule {
    std::vector<FieldSummary> summaries;
    std::vector<ScheduleField> fields;
    WideSchedule() {
        const DayNumber d = MakeDayNumber(7, 14, 2026);
        using test::summary;
        summaries = {
            summary("North Pvt2", "Sweet corn", 114, d + 3, 0), summary("Hay Flat", "@Alfalfa", -1, 0, d + 9),
            summary("Creek 7", "Potatoes", 61, d + 1, 0), summary("Back 80", "Field corn", -2, 0, 0)};
        fields = {{&summaries[0], d, 100, false, EventRecord{d - 4, 114}},
                  {&summaries[1], d, 37, false, {}},
                  {&summaries[2], d - 1, -5, false, {}},
                  {&summaries[3], d, 8, false, EventRecord{d - 30, 7}}};
    }
};

// The script with its fixed face replaced by another face.
PrintScript inFace(PrintScript script, const std::string& from, const std::string& to) {
    for (PrintOp& op : script)
        if (op.kind == PrintOp::Kind::Font && op.text == from) op.text = to;
    return script;
}

// The words of a script's texts, in order: what a reader of the page should find on it.
std::vector<std::string> wordsOf(const PrintScript& script) {
    std::vector<std::string> words;
    for (const PrintOp& op : script) {
        if (op.kind != PrintOp::Kind::Text) continue;
        std::istringstream in(op.text);
        for (std::string w; in >> w;) words.push_back(w);
    }
    return words;
}

// Prints a script to PDF on the page and reads the pages back; the test is skipped without pdftotext.
std::vector<test::PdfPage> printed(const PrintScript& script, QPageSize::PageSizeId page,
                                   const std::filesystem::path& pdf) {
    test::TestContext t;
    QtPrinter printer;
    printer.printToPdf(pdf.string(), page);
    t.ctx.printer = &printer;
    t.messages.expect("sent", "Pelvane");
    EXPECT_TRUE(printReport(t.ctx, "Report", script, "sent"));
    return pdfPages(pdf);
}

TEST(QtPrinter, EveryLineOfEveryReportLiesInsideThePrintableArea) {
    const WideSchedule schedule;
    const FieldCopy ordinary = test::ordinaryCopy();
    const FieldCopy hay = test::hayCopy();
    FieldSummary ordinarySummary = harvestedIdentity(ordinary), haySummary = harvestedIdentity(hay);
    ordinarySummary.IrrigationAmount = 114;
    ordinarySummary.NextIrrigationDay = MakeDayNumber(5, 9, 2006);
    // The machine's own fixed face (Noto Sans Mono on many desktops) whose stated average character is
    // wider than its cells.
    const std::string systemFixed =
        QFontDatabase::systemFont(QFontDatabase::FixedFont).family().toStdString();
    const struct {
        const char* name;
        PrintScript script;
        bool widerThanA4 = false;  // at its given size: its lines print smaller, as large as fits
    } reports[] = {
        {"schedule", scheduleScript(schedule.fields, true, "7/15/2026"), true},
        {"metric schedule", scheduleScript(schedule.fields, false, "7/15/2026"), true},
        {"schedule in the system's fixed face",
         inFace(scheduleScript(schedule.fields, true, "7/15/2026"), "Courier New", systemFixed), true},
        {"field report", fieldReportScript({ordinary, ordinarySummary, true, "7/15/2006"})},
        {"metric hay field report", fieldReportScript({hay, haySummary, false, "7/15/2006"})},
        {"harvested hay field", harvestedReportScript(hay, true, "7/15/2006")},
        {"harvested field", harvestedReportScript(ordinary, false, "7/15/2006")},
    };
    test::TempFolder folder;
    for (QPageSize::PageSizeId page : {QPageSize::A4, QPageSize::Letter}) {
        const QRectF area = printableArea(page);
        for (const auto& report : reports) {
            SCOPED_TRACE(std::string(report.name) + (page == QPageSize::A4 ? " on A4" : " on Letter"));
            const auto pages = printed(report.script, page, folder.path() / "report.pdf");
            if (pages.empty()) GTEST_SKIP() << "pdftotext is not installed";
            std::vector<std::string> words;
            double right = 0;
            for (const test::PdfPage& p : pages) {
                EXPECT_NEAR(p.width, QPageSize(page).size(QPageSize::Point).width(), 0.5);
                for (const test::PdfLine& line : p.lines())
                    for (const test::PdfWord& w : line.words) {
                        words.push_back(w.text);
                        right = std::max(right, w.xMax);
                        EXPECT_GE(w.xMin, area.left() - 0.5) << w.text;
                        EXPECT_LE(w.xMax, area.right() + 0.5) << w.text << " in: " << line.text();
                    }
            }
            // Nothing is lost past the edge of the paper.
            EXPECT_EQ(words, wordsOf(report.script));
            // A tenth of a point less makes the widest row of the schedule about 6 points shorter.
            if (report.widerThanA4 && page == QPageSize::A4) EXPECT_GT(right, area.right() - 8);
        }
    }
}

TEST(QtPrinter, TheSchedulesColumnsStandUnderTheirHeads) {
    const WideSchedule schedule;
    const std::string systemFixed =
        QFontDatabase::systemFont(QFontDatabase::FixedFont).family().toStdString();
    test::TempFolder folder;
    for (const bool english : {true, false})
        for (const std::string& face : {std::string("Courier New"), systemFixed})
            for (QPageSize::PageSizeId page : {QPageSize::A4, QPageSize::Letter}) {
                SCOPED_TRACE(face + (english ? ", English" : ", metric") +
                             (page == QPageSize::A4 ? ", A4" : ", Letter"));
                const PrintScript script =
                    inFace(scheduleScript(schedule.fields, english, "7/15/2026"), "Courier New", face);
                const auto pages = printed(script, page, folder.path() / "schedule.pdf");
                if (pages.empty()) GTEST_SKIP() << "pdftotext is not installed";
                ASSERT_EQ(pages.size(), 1u);
                const std::vector<test::PdfLine> lines = pages[0].lines();
                auto headLine = std::find_if(lines.begin(), lines.end(), [](const test::PdfLine& l) {
                    return l.words[0].text == "FIELD";
                });
                ASSERT_NE(headLine, lines.end());
                // FIELD ID, CROP NAME, LAST WEATHER/DEPL., LAST IRR., NEXT IRR.
                const std::vector<test::PdfWord>& h = headLine->words;
                ASSERT_EQ(h.size(), 10u);
                const double fieldId = h[0].xMin, crop = h[2].xMin, weather = h[4].xMin, lastIrr = h[6].xMin,
                             nextIrr = h[8].xMin;
                // The rows in sorted order: each field's line, a hay field's cutting line under CROP NAME.
                auto row = [&](const char* id) {
                    auto at = std::find_if(lines.begin(), lines.end(),
                                           [&](const test::PdfLine& l) { return l.words[0].text == id; });
                    EXPECT_NE(at, lines.end()) << id;
                    return at == lines.end() ? std::vector<test::PdfWord>{} : at->words;
                };
                const auto pivot = row("North"), creek = row("Creek"), hayRow = row("Hay"), cut = row("Next");
                ASSERT_EQ(pivot.size(), 12u);
                ASSERT_EQ(creek.size(), 7u);
                ASSERT_EQ(hayRow.size(), 7u);
                ASSERT_FALSE(cut.empty());
                const struct {
                    const char* what;
                    double at, head;
                } columns[] = {
                    {"field ID", pivot[0].xMin, fieldId},
                    {"crop", pivot[2].xMin, crop},
                    {"depletion day", pivot[4].xMin, weather},
                    {"last irrigation", pivot[6].xMin, lastIrr},
                    {"next irrigation", pivot[9].xMin, nextIrr},
                    {"next without a last", creek[4].xMin, nextIrr},
                    {"code text", hayRow[5].xMin, nextIrr},
                    {"cutting line", cut[0].xMin, crop},
                };
                for (const auto& c : columns) EXPECT_NEAR(c.at, c.head, 0.25) << c.what;
            }
}

}  // namespace
}  // namespace pelvane
