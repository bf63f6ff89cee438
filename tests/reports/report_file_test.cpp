// Report files: the checks of a typed name, the names of the program's own data, and the writing of a
// whole file (CR LF, Latin-1, atomic: a failure leaves the old file).
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/data_folder.h"
#include "reports/golden.h"
#include "reports/report_file_name.h"
#include "reports/report_output.h"
#include "support/fakes.h"

namespace pelvane {
namespace {

// Checks what happens to a report's name and lines on the way from the dialog to the disk. The
// name check runs without a disk: the caller passes a function that says whether a folder exists,
// and gets back a problem or nothing. The writer runs on real files in a temporary folder, where
// the bytes, the folder's contents and the returned status are compared. The two meet in one test,
// which saves names that the check has let through.
TEST(ReportFileName, ChecksInTheirOrder) {
    // The longest name that passes has 254 characters; the row that appends one more is refused as
    // too long.
    const std::string longName(254, 'a');
    struct Case {
        std::string typed;
        const char* text;  // nullptr: passes
        const char* title;
    } cases[] = {
        {"report.txt", nullptr, nullptr},
        {"", "Please enter a file name", "Missing File Name"},
        {"/", "Please enter a file name", "Missing File Name"},
        {"/report.txt", "Please enter a file name", "Missing File Name"},
        {"/home/", "Please enter a file name", "Missing File Name"},
        {"/reports/x.txt", nullptr, nullptr},
        {"/missing/x.txt", "The following directory was not found: /missing/", "Directory Error"},
        {"/broken/x.txt", "Invalid file or directory name: /broken/x.txt", "Disk Error"},
        {"/reports/sub/", "An invalid special character was found in your file name.", "Invalid File Name"},
        {longName, nullptr, nullptr},
        {longName + "b", "Please enter a shorter file name", "Invalid File Name"},
        {"a:b.txt", "An invalid special character was found in your file name.", "Invalid File Name"},
        {"a\\b.txt", "An invalid special character was found in your file name.", "Invalid File Name"},
        {"it's.txt", "An invalid special character was found in your file name.", "Invalid File Name"},
        {"a\"b", "An invalid special character was found in your file name.", "Invalid File Name"},
        {"a|b", "An invalid special character was found in your file name.", "Invalid File Name"},
        {"tab\there", "An invalid special character was found in your file name.", "Invalid File Name"},
        {"new\nline", "An invalid special character was found in your file name.", "Invalid File Name"},
        {"/re|ports/x.txt", "The following directory was not found: /re|ports/", "Directory Error"},
        {"récolte.txt", nullptr, nullptr},
    };
    // Three answers are possible: true lets the check go on to the file name, false gives the
    // Directory Error, and no value gives the Disk Error. The folder arrives with its closing
    // separator. "/re|ports/x.txt" is reported as a folder not found, so the folder is judged
    // before special characters.
    const FolderTest folders = [](const std::string& folder) -> std::optional<bool> {
        if (folder == "/broken/") return std::nullopt;
        return folder == "/reports/" || folder == "/";
    };
    for (const Case& c : cases) {
        const auto problem = checkReportFileName(c.typed, '/', folders);
        if (!c.text) {
            // The streamed part is evaluated only when the expectation fails, that is, when there
            // is a problem whose text can be read.
            EXPECT_FALSE(problem) << c.typed << ": " << problem->text;
        } else {
            // Leaves the test if there is no problem, because the next line reads the optional's
            // value.
            ASSERT_TRUE(problem) << c.typed;
            EXPECT_EQ(*problem, (NameProblem{c.text, c.title})) << c.typed;
        }
    }
    // The separator is a parameter: the classic backslash rules.
    const FolderTest drive = [](const std::string& f) -> std::optional<bool> { return f == "C:\\"; };
    EXPECT_EQ(checkReportFileName("C:\\", '\\', drive)->text, "Please enter a file name");
    EXPECT_EQ(checkReportFileName("C:\\reports\\", '\\', drive)->title, "Invalid File Name");
    // Without a separator the colon belongs to the file name and is refused; in the next case it
    // stands before the backslash, in the folder part, and passes.
    EXPECT_EQ(checkReportFileName("C:report.txt", '\\', drive)->title, "Invalid File Name");
    EXPECT_FALSE(checkReportFileName("C:\\report.txt", '\\', drive));
}

TEST(ReportFileName, TheProgramsOwnDataFiles) {
    for (const char* own :
         {"stat.dat", "STAT.DAT", "updates.dat", "crop.dat", "weathdef.dat", "FIELD1.DAT", "field12.dat",
          "weather07.06", "QELMO.06", "0706rd.txt", "North 40  _071506_ 1.dat", "field1_071506_1.old"})
        EXPECT_TRUE(isProgramDataFileName(own)) << own;
    EXPECT_TRUE(isProgramDataFileName(temporaryFileName("field.txt")));
    // Near misses: neither the ending .dat (my.dat) nor a known name at the start (stat.dat.txt)
    // is enough to make a name the program's own.
    for (const char* report :
         {"Field.txt", "Predict.txt", "fields.txt", "weather.txt", "my.dat", "stat.dat.txt"})
        EXPECT_FALSE(isProgramDataFileName(report)) << report;
}

TEST(ReportFile, WritesCrLfLinesInLatin1) {
    test::TempFolder folder;
    const auto path = folder.path() / "r.txt";
    // Each string gets one CR LF at its end, and a CR LF inside it is kept as it is. The two UTF-8
    // bytes C3 A9 become the single Latin-1 byte E9, the euro sign has no Latin-1 code and becomes
    // "?", and the empty string gives an empty line.
    ASSERT_TRUE(writeReportFile(path, {"caf\xc3\xa9", "two\r\nlines", "\xe2\x82\xac 5", ""}));
    EXPECT_EQ(test::readBytes(path), "caf\xe9\r\ntwo\r\nlines\r\n? 5\r\n\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
        << "no temporary file left";

    // Replaced whole.
    ASSERT_TRUE(writeReportFile(path, {"short"}));
    // The new text is shorter than the old, so bytes left over from the first save would show
    // here.
    EXPECT_EQ(test::readBytes(path), "short\r\n");
}

TEST(ReportFile, AFailureLeavesTheOldFile) {
    test::TempFolder folder;
    const auto path = folder.path() / "r.txt";
    ASSERT_TRUE(writeReportFile(path, {"old"}));
    // A folder where the temporary file would go cannot be replaced by it.
    std::filesystem::create_directory(folder.path() / temporaryFileName("r.txt"));
    const Status s = writeReportFile(path, {"new"});
    EXPECT_FALSE(s);
    // The message names the file that was asked for, not the temporary one that got in the way.
    EXPECT_EQ(s.error(), "The file " + path.string() + " could not be created.");
    EXPECT_EQ(test::readBytes(path), "old\r\n");

    EXPECT_FALSE(writeReportFile(folder.path() / "no" / "r.txt", {"x"}));
    // Nothing but a file is replaced.
    std::filesystem::create_directory(folder.path() / "dir");
    EXPECT_FALSE(writeReportFile(folder.path() / "dir", {"x"}));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "dir"));
    // A plain open of this device for writing succeeds, so the refusal has to come from looking at
    // what kind of file the target is.
    if (std::filesystem::exists("/dev/null")) EXPECT_FALSE(writeReportFile("/dev/null", {"x"}));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

// The dialog takes names of up to 254 characters; the save's temporary file has a short name of its own,
// so each of them saves, up to the file system's limit of 255 bytes a name.
TEST(ReportFile, EveryNameTheDialogAcceptsSaves) {
    test::TempFolder folder;
    const auto anyFolder = [](const std::string&) -> std::optional<bool> { return true; };
    // A four-character ending added to the name itself would just fit at 251 (255 bytes) but not
    // at 254 (258 bytes).
    for (std::size_t length : {1u, 200u, 251u, 254u}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 1, 'n') + "t";
        ASSERT_FALSE(checkReportFileName(name, '/', anyFolder));
        const auto path = folder.path() / name;
        ASSERT_TRUE(writeReportFile(path, {"report"}));
        EXPECT_EQ(test::readBytes(path), "report\r\n");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
            << "no temporary file left";
        // Removed so that the count of one file holds again for the next length.
        std::filesystem::remove(path);
    }
}

TEST(ReportFile, RelativeNamesAreInTheDataFolder) {
    EXPECT_EQ(reportFilePath("/data/", "r.txt"), std::filesystem::path("/data/r.txt"));
    EXPECT_EQ(reportFilePath("/data/", "sub/r.txt"), std::filesystem::path("/data/sub/r.txt"));
    // An absolute name replaces the data folder instead of being joined to it.
    EXPECT_EQ(reportFilePath("/data/", "/tmp/r.txt"), std::filesystem::path("/tmp/r.txt"));
}

}  // namespace
}  // namespace pelvane
