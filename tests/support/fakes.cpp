#include "support/fakes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace pelvane::test {

FakeMessages::~FakeMessages() {
    for (const auto& e : expected) ADD_FAILURE() << "Expected message box never shown: \"" << e.text << "\"";
}

FakeMessages& FakeMessages::expect(std::string text, std::string title, Answer answer) {
    expected.push_back({std::move(text), std::move(title), answer, false, false});
    return *this;
}

FakeMessages& FakeMessages::expectStartingWith(std::string textStart, std::string title, Answer answer) {
    expected.push_back({std::move(textStart), std::move(title), answer, true, false});
    return *this;
}

FakeMessages& FakeMessages::expectFatal(std::string text, std::string title) {
    expected.push_back({std::move(text), std::move(title), Answer::Ok, false, true});
    return *this;
}

Answer FakeMessages::take(std::string_view text, std::string_view title, bool fatal) {
    std::string shownTitle = title.empty() ? std::string(kDefaultTitle) : std::string(title);
    if (expected.empty()) {
        ADD_FAILURE() << "Unexpected " << (fatal ? "fatal " : "") << "message box: \"" << text
                      << "\" (title \"" << shownTitle << "\")";
        return Answer::Ok;
    }
    Expected e = expected.front();
    expected.pop_front();
    std::string wantTitle = e.title.empty() ? std::string(kDefaultTitle) : e.title;
    bool textOk = e.prefix ? text.substr(0, e.text.size()) == e.text : text == e.text;
    EXPECT_TRUE(textOk) << "Message box text \"" << text << "\", expected \"" << e.text << "\"";
    EXPECT_EQ(shownTitle, wantTitle) << "for the message box \"" << text << "\"";
    EXPECT_EQ(fatal, e.fatal) << "for the message box \"" << text << "\"";
    return e.answer;
}

Answer FakeMessages::show(std::string_view text, std::string_view title, Buttons buttons, Icon icon) {
    log.push_back({std::string(text), std::string(title), buttons, icon, false});
    if (whileShown) whileShown(text);
    return take(text, title, false);
}

void FakeMessages::fatal(std::string_view text, std::string_view title, Icon icon) {
    log.push_back({std::string(text), std::string(title), Buttons::Ok, icon, true});
    fatalSeen = true;
    take(text, title, true);
}

void FakeScreens::showModal(std::string_view name) {
    calls.push_back("showModal " + std::string(name));
    loaded[std::string(name)] = true;
    if (auto it = scripts.find(name); it != scripts.end()) {
        it->second();
    } else {
        ADD_FAILURE() << "No script for the modal window " << name;
    }
}

void FakeScreens::showModeless(std::string_view name) {
    calls.push_back("showModeless " + std::string(name));
    loaded[std::string(name)] = true;
}

void FakeScreens::hide(std::string_view name) {
    calls.push_back("hide " + std::string(name));
}

void FakeScreens::unload(std::string_view name) {
    calls.push_back("unload " + std::string(name));
    loaded.erase(std::string(name));
}

bool FakeScreens::isLoaded(std::string_view name) const {
    return loaded.count(name) > 0;
}

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() /
          ("pelvane-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(dir / name, std::ios::binary);
    out << bytes;
}

void TempFolder::write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> TempFolder::read(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool TempFolder::has(const std::string& name) const {
    return std::filesystem::exists(dir / name);
}

}  // namespace pelvane::test

namespace pelvane::test {

bool RecordingPrinter::begin(std::string_view documentName) {
    ops.push_back("begin " + std::string(documentName));
    return !cancelDialog;
}

void RecordingPrinter::setFont(std::string_view face, double points, bool bold) {
    std::ostringstream s;
    s << "font " << face << ' ' << points << (bold ? " bold" : "");
    ops.push_back(s.str());
}

void RecordingPrinter::print(std::string_view text) {
    ops.push_back("text " + std::string(text));
}

void RecordingPrinter::printImage(const PrintImage& image) {
    ops.push_back("image " + std::to_string(image.width) + "x" + std::to_string(image.height));
}

Status RecordingPrinter::end(bool success) {
    if (!success) {
        ops.push_back("end failed");
        return {};
    }
    if (!failEnd.empty()) {
        ops.push_back("end failed");
        return Status::failure(failEnd);
    }
    ops.push_back("end ok");
    return {};
}

std::vector<std::string> RecordingPrinter::texts() const {
    std::vector<std::string> out;
    for (const std::string& op : ops)
        if (op.rfind("text ", 0) == 0) out.push_back(op.substr(5));
    return out;
}

}  // namespace pelvane::test
