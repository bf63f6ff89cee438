// Documents on Qt, with xdg-open played by a script of the test's own first on PATH: the opener's exit
// status is the answer, which comes from the event loop once the opener has ended.
#include "platform/qt/qt_documents.h"

#include <gtest/gtest.h>

#include <QTest>
#include <fstream>
#include <optional>

#include "support/fakes.h"

namespace pelvane {
namespace {

class QtDocumentsTest : public ::testing::Test {
protected:
    QtDocumentsTest() : savedPath(qgetenv("PATH")) {
        std::filesystem::create_directory(dir.path() / "bin");
        dir.write("PVGUIDE.doc", std::string("{\\rtf1 guide}"));
    }
    ~QtDocumentsTest() override { qputenv("PATH", savedPath); }

    // An xdg-open that notes its arguments and exits with status; first on PATH, or alone on it.
    void opener(int status, bool alone = false) {
        const auto script = dir.path() / "bin" / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (dir.path() / "args").string()
                              << "'\nsleep 0.2\nexit " << status << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        usePath(alone);
    }
    void usePath(bool alone) {
        const QByteArray bin = QByteArray::fromStdString((dir.path() / "bin").string());
        qputenv("PATH", alone ? bin : bin + ":" + savedPath);
    }
    // Opens the manual and waits for the answer.
    std::optional<bool> openManual(QtDocuments& documents) {
        std::optional<bool> answer;
        documents.open(dir.path() / "PVGUIDE.doc", [&](bool opened) {
            EXPECT_FALSE(answer) << "one answer";
            answer = opened;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
        return answer;
    }

    test::TempFolder dir;
    QByteArray savedPath;
};

TEST_F(QtDocumentsTest, TheOpenersExitStatusIsTheAnswer) {
    QtDocuments documents;
    for (auto [status, opened] : {std::pair{0, true}, std::pair{1, false}, std::pair{3, false}}) {
        opener(status);
        std::optional<bool> answer;
        documents.open(dir.path() / "PVGUIDE.doc", [&](bool o) { answer = o; });
        EXPECT_FALSE(answer) << "the opener is still running: no answer yet, and the screen is not held";
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000)) << status;
        EXPECT_EQ(*answer, opened) << status;
        std::ifstream args(dir.path() / "args");
        std::string line;
        std::getline(args, line);
        EXPECT_EQ(line, (dir.path() / "PVGUIDE.doc").string()) << "the document's full path, alone";
    }
}

TEST_F(QtDocumentsTest, AnOpenerThatCannotRunIsAFailure) {
    QtDocuments documents;
    dir.write("bin/xdg-open", std::string("not a program"));
    std::filesystem::permissions(dir.path() / "bin" / "xdg-open", std::filesystem::perms::owner_all);
    usePath(false);
    EXPECT_EQ(openManual(documents), false);
}

TEST_F(QtDocumentsTest, AnOpenerStillRunningWhenTheProgramEndsGivesNoAnswer) {
    bool answered = false;
    {
        QtDocuments documents;
        opener(0);
        documents.open(dir.path() / "PVGUIDE.doc", [&](bool) { answered = true; });
    }
    QTest::qWait(400);
    EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace pelvane
