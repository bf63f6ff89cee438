// The Qt printer, straight to a PDF file: a report's texts are found in it (pdftotext), long reports go
// on to a second page, a window's picture prints, an abandoned document leaves no file, and the classic
// faces map to installed ones.
#include "platform/qt/qt_printer.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPushButton>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/qt/window_print.h"
#include "reports/field_report.h"
#include "reports/report_fixtures.h"
#include "reports/report_output.h"
#include "support/fakes.h"

namespace pelvane {
namespace {

// The text of a PDF file, as pdftotext reads it; empty when the tool is missing.
std::string pdfText(const std::filesystem::path& pdf, const char* options = "-layout") {
    const std::string command = std::string("pdftotext ") + options + " '" + pdf.string() + "' - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    if (!pipe) return text;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) text.append(buffer, n);
    return text;
}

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
    EXPECT_TRUE(QFontInfo(QFont(QtPrinter::familyFor("Courier New"))).fixedPitch());
    const QString serif = QtPrinter::familyFor("Times Roman");
    EXPECT_EQ(QtPrinter::familyFor("Rockwell"), serif);
    EXPECT_FALSE(QFontInfo(QFont(serif)).fixedPitch());
    EXPECT_NE(serif, QtPrinter::familyFor("Arial"));
}

}  // namespace
}  // namespace pelvane
