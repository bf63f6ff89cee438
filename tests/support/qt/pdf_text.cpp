/*
 * Runs pdftotext through a shell pipe and hands back its output either as plain text or as pages
 * of positioned words. For the latter it asks for the -bbox form, picks page and word tags out of
 * it with one regular expression and files each word under the page tag seen last. A page's words
 * can then be regrouped into lines by their baselines. Where the command prints nothing, the text
 * is empty and there are no pages.
 */
#include "support/qt/pdf_text.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace pelvane::test {

namespace {
// pdftotext writes a word's text as XML, with the ligatures of a face ("fi" in DejaVu Sans) as their
// own characters.
std::string unescaped(QString text) {
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'");
    // The ampersand comes last, so that "&amp;lt;" ends as the text "&lt;" and not as "<". Form KC
    // then splits a ligature character into its plain letters.
    return text.replace("&amp;", "&").normalized(QString::NormalizationForm_KC).toStdString();
}
}  // namespace

std::string pdfText(const std::filesystem::path& pdf, const char* options) {
    // The lone "-" sends the text to standard output, where the pipe reads it. Error output is
    // dropped, so a missing tool shows only as empty text.
    const std::string command = std::string("pdftotext ") + options + " '" + pdf.string() + "' - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    if (!pipe) return text;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) text.append(buffer, n);
    return text;
}

std::string PdfLine::text() const {
    std::string s;
    for (const PdfWord& w : words) s += (s.empty() ? "" : " ") + w.text;
    return s;
}

std::vector<PdfLine> PdfPage::lines() const {
    std::vector<PdfWord> sorted = words;
    std::stable_sort(sorted.begin(), sorted.end(), [](const PdfWord& a, const PdfWord& b) {
        // Baselines are compared in tenths of a point: 100.01 and 100.04 both round to 1000, so
        // xMin decides between them.
        return std::round(a.yMax * 10) != std::round(b.yMax * 10) ? a.yMax < b.yMax : a.xMin < b.xMin;
    });
    std::vector<PdfLine> out;
    // Each word is measured against the first word of the open line, so small differences can't
    // add up along it.
    for (const PdfWord& w : sorted) {
        // Words of one printed line share their baseline; a line of another font lies points away.
        if (out.empty() || std::abs(out.back().words.front().yMax - w.yMax) > 0.5) out.emplace_back();
        out.back().words.push_back(w);
    }
    return out;
}

std::vector<PdfPage> pdfPages(const std::filesystem::path& pdf) {
    const QString html = QString::fromStdString(pdfText(pdf, "-bbox"));
    static const QRegularExpression tag(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.-]+)" yMin="([\d.-]+)" )re"
        R"re(xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re");
    std::vector<PdfPage> pages;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Groups 1 and 2 belong to a page tag, 3 to 7 to a word tag; an empty group 1 therefore
        // means a word.
        if (!m.captured(1).isEmpty()) {
            pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (!pages.empty()) {
            pages.back().words.push_back({m.captured(3).toDouble(), m.captured(4).toDouble(),
                                          m.captured(5).toDouble(), m.captured(6).toDouble(),
                                          unescaped(m.captured(7))});
        }
    }
    return pages;
}

QRectF printableArea(QPageSize::PageSizeId page) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(page));
    // Points are also the unit of the -bbox boxes, so the two compare directly.
    return printer.pageLayout().paintRect(QPageLayout::Point);
}

}  // namespace pelvane::test
