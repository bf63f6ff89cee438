#include "core/slot_move.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "core/startup.h"
#include "core/status_files.h"
#include "platform/file_faults.h"
#include "support/fakes.h"
#include "support/status_fixtures.h"

namespace pelvane {
namespace {

using B = std::vector<std::uint8_t>;
using test::TestContext;
using Snapshot = std::map<std::string, B>;

const char* kStations = "3,0\n\"A\",\"B\",\"C\"\n\"REGION1\"\n1,2,3,4,5,6,7\n";

B bytes(const std::string& s) {
    return B(s.begin(), s.end());
}

B concat(std::initializer_list<B> parts) {
    B out;
    for (const B& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

using test::resetDayRecord;
using test::statRecord;

Snapshot snapshot(const std::filesystem::path& dir) {
    Snapshot s;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (!e.is_regular_file()) {
            s[e.path().filename().string() + " (not a file)"] = {};
            continue;
        }
        std::ifstream in(e.path(), std::ios::binary);
        s[e.path().filename().string()] = B(std::istreambuf_iterator<char>(in), {});
    }
    return s;
}

// Every box answered OK and written down; for runs that are expected to end the program.
struct NotingMessages : Messages {
    Answer show(std::string_view text, std::string_view title, Buttons, Icon) override {
        shown.push_back(std::string(title) + ": " + std::string(text));
        return Answer::Ok;
    }
    void fatal(std::string_view text, std::string_view title, Icon) override {
        fatalSeen = true;
        shown.push_back(std::string(title) + ": " + std::string(text));
    }
    std::vector<std::string> shown;
    bool fatalSeen = false;
};

struct QuietContext {
    NotingMessages messages;
    test::FakeScreens screens;
    test::FixedClock clock;
    Context ctx{messages, screens, clock};
    explicit QuietContext(const test::TempFolder& folder) { ctx.state.DataFolder = folder.withSeparator(); }
};

// The file steps of a move, counted; step `failAt` fails (as a full disk or a locked file would), or
// with `kill` set ends the process there without a word, as a kill does.
class CountingFiles : public SlotMoveFiles {
public:
    CountingFiles(DataFolder folder, int failAt, bool kill = false)
        : SlotMoveFiles(std::move(folder)), failAt(failAt), kill(kill) {}
    Status write(std::string_view name, const std::vector<std::uint8_t>& b) override {
        if (Status s = step("write " + std::string(name)); !s) return s;
        return SlotMoveFiles::write(name, b);
    }
    Status rename(std::string_view from, std::string_view to) override {
        if (Status s = step("rename " + std::string(from) + " " + std::string(to)); !s) return s;
        return SlotMoveFiles::rename(from, to);
    }
    Status remove(std::string_view name) override {
        if (Status s = step("remove " + std::string(name)); !s) return s;
        return SlotMoveFiles::remove(name);
    }
    Status sync() override {
        if (Status s = step("sync"); !s) return s;
        return SlotMoveFiles::sync();
    }
    std::vector<std::string> steps;

private:
    Status step(std::string what) {
        steps.push_back(what);
        if (int(steps.size()) != failAt) return {};
        if (kill) ::raise(SIGKILL);
        return Status::failure("Injected failure at " + what + ".");
    }
    int failAt;
    bool kill;
};

// Six fields in slots 1..6 whose files hold their IDs; the files of slots 2 and 4 are missing, so
// start-up takes those two off and moves 3, 5 and 6 down to 2, 3 and 4.
struct SixFields {
    const std::vector<std::string> ids{"NORTH", "GONE2", "MIDDLE", "GONE4", "SOUTH", "HAY"};
    const std::vector<std::string> remaining{"NORTH", "MIDDLE", "SOUTH", "HAY"};
    void write(const test::TempFolder& folder) const {
        folder.write("weathdef.dat", kStations);
        B stat, updates;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            stat = concat({stat, statRecord(ids[i], 732000 + int(i))});
            updates = concat({updates, resetDayRecord(731900 + int(i))});
            if (ids[i].rfind("GONE", 0) != 0)
                folder.write("field" + std::to_string(i + 1) + ".dat", fileOf(ids[i]));
        }
        folder.write("stat.dat", stat);
        folder.write("updates.dat", updates);
    }
    static std::string fileOf(const std::string& id) { return "the field file of " + id; }

    // A start-up that lists every remaining field with its own file and its own records, and leaves
    // nothing of the move behind. A move that never reached its journal is made whole by this start,
    // which names both missing files again.
    void expectMoved(const test::TempFolder& folder) const {
        QuietContext q(folder);
        ASSERT_TRUE(InitializeProgramData(q.ctx));
        if (!q.messages.shown.empty()) {
            ASSERT_EQ(q.messages.shown.size(), 2u);
            EXPECT_EQ(
                q.messages.shown[0].rfind("Missing Field File: The field file FIELD2.DAT of field GONE2 ", 0),
                0u);
            EXPECT_EQ(
                q.messages.shown[1].rfind("Missing Field File: The field file FIELD4.DAT of field GONE4 ", 0),
                0u);
        }
        auto& st = q.ctx.state;
        ASSERT_EQ(st.FieldCount, int(remaining.size()));
        for (std::size_t i = 0; i < remaining.size(); ++i) {
            const int slot = int(i) + 1;
            const int was = int(std::find(ids.begin(), ids.end(), remaining[i]) - ids.begin());
            EXPECT_EQ(st.FieldSummaries[slot].FieldId.trimmed(), remaining[i]) << slot;
            EXPECT_EQ(st.FieldSummaries[slot].LastUpdateDay, 732000 + was) << slot;
            EXPECT_EQ(st.DepletionResetDays[slot], 731900 + was) << slot;
            EXPECT_EQ(folder.read("field" + std::to_string(slot) + ".dat"), bytes(fileOf(remaining[i])))
                << slot;
        }
        // Nothing is left of the move, nor of a write that a kill stopped halfway: the start removes
        // such temporary files.
        std::set<std::string> names;
        for (const auto& [name, b] : snapshot(folder.path())) names.insert(name);
        EXPECT_EQ(names, (std::set<std::string>{"weathdef.dat", "stat.dat", "updates.dat", "field1.dat",
                                                "field2.dat", "field3.dat", "field4.dat"}));
        EXPECT_EQ(folder.read("stat.dat").size(), 4100u);
        EXPECT_EQ(folder.read("updates.dat").size(), 400u);
    }
};

// The steps of an uninterrupted start-up move of SixFields.
std::vector<std::string> cleanRunSteps() {
    TestContext t;
    SixFields six;
    six.write(t.folder);
    QuietContext q(t.folder);
    CountingFiles files(q.ctx.folder(), 0);
    EXPECT_TRUE(InitializeProgramData(q.ctx, files));
    return files.steps;
}

TEST(SlotMove, MovesTheLaterSlotsAndTheirFieldFilesDown) {
    TestContext t;
    B r1 = statRecord("ONE", 732000), r2 = statRecord("TWO", 732001), r3 = statRecord("THREE", 732002);
    t.folder.write("stat.dat", concat({r1, r2, r3}));
    t.folder.write("updates.dat",
                   concat({resetDayRecord(731011), resetDayRecord(731012), resetDayRecord(731013)}));
    t.folder.write("FIELD1.DAT", "one");
    t.folder.write("field2.dat", "two");
    t.folder.write("Field3.dat", "three");
    ASSERT_TRUE(LoadFieldSummaries(t.ctx));

    // A harvest of slot 1: its file goes, the later ones move down, the files keep two records.
    ASSERT_TRUE(MoveSlots(t.ctx, {.slotsGoing = {1}, .lastUsedSlot = 3, .recordsToWrite = 2}));
    auto& st = t.ctx.state;
    EXPECT_EQ(st.FieldSummaries[1].FieldId.trimmed(), "TWO");
    EXPECT_EQ(st.FieldSummaries[2].FieldId.trimmed(), "THREE");
    EXPECT_TRUE(st.FieldSummaries[3].FieldId.isZero());
    EXPECT_EQ(st.FieldSummaries[3].LastUpdateDay, 0);
    EXPECT_EQ(st.DepletionResetDays[1], 731012);
    EXPECT_EQ(st.DepletionResetDays[2], 731013);
    EXPECT_EQ(st.DepletionResetDays[3], 0);
    EXPECT_EQ(snapshot(t.folder.path()),
              (Snapshot{{"stat.dat", concat({r2, r3})},
                        {"updates.dat", concat({resetDayRecord(731012), resetDayRecord(731013)})},
                        {"field1.dat", bytes("two")},
                        {"field2.dat", bytes("three")}}));
}

TEST(SlotMove, MovesTheLastRunsStretchDaysWithTheirFields) {
    TestContext t;
    t.folder.write("stat.dat", concat({statRecord("ONE", 732000), statRecord("TWO", 732001),
                                       statRecord("THREE", 732002)}));
    t.folder.write("updates.dat", concat({resetDayRecord(0), resetDayRecord(0), resetDayRecord(0)}));
    ASSERT_TRUE(LoadFieldSummaries(t.ctx));
    auto& st = t.ctx.state;
    st.MadExceededDay[1] = 732010;
    st.MadExceededDay[2] = 732020;
    st.MadExceededDay[3] = 732030;
    st.DriedOutDay[2] = 732025;
    st.DriedOutDay[3] = 732035;

    ASSERT_TRUE(MoveSlots(t.ctx, {.slotsGoing = {2}, .lastUsedSlot = 3, .recordsToWrite = 2}));
    EXPECT_EQ(st.MadExceededDay[1], 732010);
    EXPECT_EQ(st.MadExceededDay[2], 732030);  // field THREE's, now in slot 2
    EXPECT_EQ(st.DriedOutDay[2], 732035);
    EXPECT_EQ(st.MadExceededDay[3], 0);
    EXPECT_EQ(st.DriedOutDay[3], 0);
}

TEST(SlotMove, TheStartUpMoveIsOneJournalledMoveOfFileSteps) {
    // The order is what makes it safe: new status files and the journal first, the renames through
    // temporary names in two passes, the status files swapped in, the journal removed last.
    EXPECT_EQ(cleanRunSteps(), (std::vector<std::string>{
                                   "write stat.new", "write updates.new", "write slotmove.jnl", "sync",
                                   "rename field3.dat field2.mov", "rename field5.dat field3.mov",
                                   "rename field6.dat field4.mov", "sync", "write slotmove.jnl", "sync",
                                   "rename field2.mov field2.dat", "rename field3.mov field3.dat",
                                   "rename field4.mov field4.dat", "rename stat.new stat.dat",
                                   "rename updates.new updates.dat", "sync", "remove slotmove.jnl", "sync"}));
}

// Each step of the move fails in turn: before the journal the folder is as it was and the program
// ends with a message; after it the program ends and the next start finishes the move. Either way
// the next start lists every remaining field with its own file.
TEST(SlotMove, AFailureAtAnyStepIsMadeGoodAtTheNextStart) {
    const auto steps = cleanRunSteps();
    for (int k = 1; k <= int(steps.size()); ++k) {
        SCOPED_TRACE("failing step " + std::to_string(k) + ": " + steps[k - 1]);
        TestContext t;
        SixFields six;
        six.write(t.folder);
        const Snapshot before = snapshot(t.folder.path());
        if (k == int(steps.size())) {
            // The last step makes the journal's removal durable; the move is whole without it.
            QuietContext q(t.folder);
            CountingFiles files(q.ctx.folder(), k);
            EXPECT_TRUE(InitializeProgramData(q.ctx, files));
            six.expectMoved(t.folder);
            continue;
        }
        {
            QuietContext q(t.folder);
            CountingFiles files(q.ctx.folder(), k);
            EXPECT_FALSE(InitializeProgramData(q.ctx, files));
            ASSERT_FALSE(q.messages.shown.empty());
            const std::string& last = q.messages.shown.back();
            if (k <= 4) {
                EXPECT_EQ(
                    last.rfind("File Error: The field table could not be changed: Injected failure at ", 0),
                    0u)
                    << last;
                EXPECT_FALSE(q.messages.fatalSeen);
                EXPECT_EQ(snapshot(t.folder.path()), before);
            } else {
                EXPECT_TRUE(q.messages.fatalSeen);
                EXPECT_EQ(
                    last.rfind("Fatal Error: The field files could not be renumbered: Injected failure at ",
                               0),
                    0u)
                    << last;
                EXPECT_TRUE(t.folder.has("slotmove.jnl"));
            }
        }
        // Before the journal the next start shows the missing files again and makes the whole move.
        six.expectMoved(t.folder);
    }
}

// The finish at the next start fails too, at each of its steps: the journal stays, and a third start
// completes the move.
TEST(SlotMove, AFinishThatFailsIsTakenUpAgainAtTheStartAfter) {
    const int steps = int(cleanRunSteps().size());
    for (int first = 5; first <= steps; first += 3) {
        for (int second = 1; second <= 12; ++second) {
            SCOPED_TRACE("first failure at step " + std::to_string(first) + ", then at " +
                         std::to_string(second));
            TestContext t;
            SixFields six;
            six.write(t.folder);
            {
                QuietContext q(t.folder);
                CountingFiles files(q.ctx.folder(), first);
                EXPECT_FALSE(InitializeProgramData(q.ctx, files));
            }
            {
                QuietContext q(t.folder);
                CountingFiles files(q.ctx.folder(), second);
                if (!InitializeProgramData(q.ctx, files)) {
                    EXPECT_TRUE(t.folder.has("slotmove.jnl"));
                }
            }
            six.expectMoved(t.folder);
        }
    }
}

// A kill between any two steps: the process ends at once, leaving the journal and a half-made folder;
// the next start finishes the move.
TEST(SlotMove, AKillBetweenAnyTwoStepsIsFinishedAtTheNextStart) {
    const auto steps = cleanRunSteps();
    for (int k = 1; k <= int(steps.size()); ++k) {
        SCOPED_TRACE("killed at step " + std::to_string(k) + ": " + steps[k - 1]);
        TestContext t;
        SixFields six;
        six.write(t.folder);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            QuietContext q(t.folder);
            CountingFiles files(q.ctx.folder(), k, true);
            (void)InitializeProgramData(q.ctx, files);
            ::_exit(3);  // not killed: the step was never reached
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        six.expectMoved(t.folder);
    }
}

// A start-up in a child process that says when it begins; killed after `delay` (or not at all).
// Returns how long the child ran and whether a kill ended it.
std::pair<std::chrono::microseconds, bool> startAndKill(const test::TempFolder& folder,
                                                        std::optional<std::chrono::microseconds> delay) {
    int ready[2];
    if (::pipe(ready) != 0) return {{}, false};
    pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        QuietContext q(folder);
        char c = 'r';
        (void)!::write(ready[1], &c, 1);
        (void)InitializeProgramData(q.ctx);
        ::_exit(0);
    }
    ::close(ready[1]);
    char c;
    (void)!::read(ready[0], &c, 1);
    ::close(ready[0]);
    const auto begun = std::chrono::steady_clock::now();
    if (delay) {
        std::this_thread::sleep_for(*delay);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begun),
            WIFSIGNALED(status)};
}

// Kills at random moments, inside the steps as well as between them (a write half done, a temporary
// file left over): the start after each lists every remaining field with its own file.
TEST(SlotMove, KillsAtRandomMomentsNeverLoseAField) {
    // How long an uninterrupted start-up takes here; the kills fall anywhere in it.
    std::chrono::microseconds whole{0};
    for (int i = 0; i < 5; ++i) {
        TestContext t;
        SixFields().write(t.folder);
        whole = std::max(whole, startAndKill(t.folder, std::nullopt).first);
    }
    std::mt19937 random(20061219);
    const int runs = 200;
    int killed = 0, halfDone = 0;
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        TestContext t;
        SixFields six;
        six.write(t.folder);
        auto delay =
            std::chrono::microseconds(std::uniform_int_distribution<std::int64_t>(0, whole.count())(random));
        if (startAndKill(t.folder, delay).second) ++killed;
        if (t.folder.has("slotmove.jnl") || t.folder.has("stat.new") || t.folder.has("updates.new"))
            ++halfDone;
        six.expectMoved(t.folder);
    }
    std::printf("[ figures  ] start-up of %lld us; %d runs, %d killed, %d of them with the move half made\n",
                static_cast<long long>(whole.count()), runs, killed, halfDone);
}

TEST(SlotMove, ADamagedJournalEndsTheProgramAndChangesNothing) {
    for (std::string journal :
         {"Pelvane slot move\npass 1\nmove 3 2\n", "Pelvane slot move\npass 3\nend\n",
          "Pelvane slot move\npass 1\nmove 2 3\nend\n", "Pelvane slot move\npass 1\nmove 3 101\nend\n",
          "Pelvane slot move\npass 2\nmove 4 2\nmove 3 2\nend\n", "garbage"}) {
        SCOPED_TRACE(journal);
        TestContext t;
        SixFields six;
        six.write(t.folder);
        t.folder.write("slotmove.jnl", journal);
        const Snapshot before = snapshot(t.folder.path());
        t.messages.expectFatal(
            "The file slotmove.jnl of an unfinished change of the field table is damaged; nothing was "
            "changed. "
            "The program must end.",
            "Fatal Error");
        EXPECT_FALSE(InitializeProgramData(t.ctx));
        EXPECT_EQ(snapshot(t.folder.path()), before);
    }
}

// A journal found by a later move belongs to another table: it and its new status files stay.
TEST(SlotMove, AMoveNeverOverwritesTheJournalOfAnUnfinishedOne) {
    TestContext t;
    t.folder.write("stat.dat", concat({statRecord("ONE", 732000), statRecord("TWO", 732001)}));
    t.folder.write("updates.dat", concat({resetDayRecord(0), resetDayRecord(0)}));
    t.folder.write("field1.dat", "one");
    t.folder.write("field2.dat", "two");
    ASSERT_TRUE(LoadFieldSummaries(t.ctx));
    t.folder.write("slotmove.jnl", "Pelvane slot move\npass 1\ndelete 1\nend\n");
    t.folder.write("stat.new", "new");
    const Snapshot before = snapshot(t.folder.path());
    t.messages.expect(
        "The field table could not be changed: an earlier change is unfinished (slotmove.jnl). Start the "
        "program again to finish it.",
        "File Error");
    EXPECT_FALSE(MoveSlots(t.ctx, {.slotsGoing = {1}, .lastUsedSlot = 2, .recordsToWrite = 1}));
    EXPECT_EQ(snapshot(t.folder.path()), before);
    EXPECT_EQ(t.ctx.state.FieldSummaries[1].FieldId.trimmed(), "ONE");
}

// What stands under a field file's name and is not a file is no field: its slot is taken off like a
// missing file's, and the entry is set aside under a name of the program's own before anything is renamed
// to its name, so the move goes through and every later start finds a sound folder.
TEST(SlotMove, WhatIsNotAFileUnderAFieldFileNameIsSetAside) {
    const std::vector<std::pair<const char*, void (*)(const std::filesystem::path&)>> kinds{
        {"an empty folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"a folder with a file",
         [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "inside"); }},
        {"a pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a link to nothing",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("gone", p); }},
    };
    for (const auto& [what, make] : kinds) {
        SCOPED_TRACE(what);
        TestContext t;
        t.folder.write("weathdef.dat", kStations);
        t.folder.write("stat.dat", concat({statRecord("ONE", 732000), statRecord("TWO", 732001)}));
        t.folder.write("updates.dat", concat({resetDayRecord(731001), resetDayRecord(731002)}));
        t.folder.write("field2.dat", "two");
        const auto blocked = t.folder.path() / "field1.dat", kept = t.folder.path() / "field1_150706_1.old";
        make(blocked);
        t.messages
            .expectStartingWith("The field file FIELD1.DAT of field ONE was not found", "Missing Field File")
            .expect(blocked.string() + " is not a file, so it cannot be a field file. It was renamed to " +
                        kept.string() + ".",
                    "Not a Field File");
        ASSERT_TRUE(InitializeProgramData(t.ctx));
        EXPECT_TRUE(t.messages.allShown());
        EXPECT_EQ(t.ctx.state.FieldCount, 1);
        EXPECT_EQ(t.ctx.state.FieldSummaries[1].FieldId.trimmed(), "TWO");
        EXPECT_EQ(t.folder.read("field1.dat"), bytes("two"));
        EXPECT_FALSE(t.folder.has("field2.dat"));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(kept)));
        EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(kept)));
        // The next start finds the table as this one left it, and says nothing.
        QuietContext again(t.folder);
        ASSERT_TRUE(InitializeProgramData(again.ctx));
        EXPECT_TRUE(again.messages.shown.empty());
        EXPECT_EQ(again.ctx.state.FieldCount, 1);
    }
}

// The folder a move left when it met a folder under the name it was to rename a field file to: its journal
// at the second pass, the field file under its temporary name. The next start sets the folder aside and
// finishes the move.
TEST(SlotMove, AMoveStoppedByAFolderIsFinishedAtTheNextStart) {
    TestContext t;
    t.folder.write("weathdef.dat", kStations);
    t.folder.write("stat.dat", concat({statRecord("ONE", 732000), statRecord("TWO", 732001)}));
    t.folder.write("updates.dat", concat({resetDayRecord(731001), resetDayRecord(731002)}));
    t.folder.write("stat.new", concat({statRecord("TWO", 732001), B(99 * 41, 0)}));
    t.folder.write("updates.new", concat({resetDayRecord(731002), B(99 * 4, 0)}));
    t.folder.write("slotmove.jnl", "Pelvane slot move\npass 2\ndelete 1\nmove 2 1\nend\n");
    t.folder.write("field1.mov", "two");
    std::filesystem::create_directory(t.folder.path() / "field1.dat");
    t.messages.expect((t.folder.path() / "field1.dat").string() +
                          " is not a file, so it cannot be a field file. It was renamed to " +
                          (t.folder.path() / "field1_150706_1.old").string() + ".",
                      "Not a Field File");
    ASSERT_TRUE(InitializeProgramData(t.ctx));
    EXPECT_EQ(t.ctx.state.FieldCount, 1);
    EXPECT_EQ(t.ctx.state.FieldSummaries[1].FieldId.trimmed(), "TWO");
    EXPECT_EQ(t.ctx.state.DepletionResetDays[1], 731002);
    EXPECT_EQ(t.folder.read("field1.dat"), bytes("two"));
    EXPECT_TRUE(std::filesystem::is_directory(t.folder.path() / "field1_150706_1.old"));
    for (const char* gone : {"slotmove.jnl", "field1.mov", "stat.new", "updates.new"})
        EXPECT_FALSE(t.folder.has(gone)) << gone;
}

// A folder that cannot be set aside stops the move before it changes anything, with a message that names
// it; the start after works.
TEST(SlotMove, WhatCannotBeSetAsideStopsTheMoveBeforeItChangesAnything) {
    struct Refusing : SlotMoveFiles {
        using SlotMoveFiles::SlotMoveFiles;
        Status setAside(std::string_view, std::string_view) override {
            return Status::failure("Device or resource busy.");
        }
    };
    TestContext t;
    t.folder.write("weathdef.dat", kStations);
    t.folder.write("stat.dat", concat({statRecord("ONE", 732000), statRecord("TWO", 732001)}));
    t.folder.write("updates.dat", concat({resetDayRecord(731001), resetDayRecord(731002)}));
    t.folder.write("field2.dat", "two");
    const auto blocked = t.folder.path() / "field1.dat";
    std::filesystem::create_directory(blocked);
    const Snapshot before = snapshot(t.folder.path());
    {
        QuietContext q(t.folder);
        Refusing files(q.ctx.folder());
        EXPECT_FALSE(InitializeProgramData(q.ctx, files));
        ASSERT_EQ(q.messages.shown.size(), 2u);
        EXPECT_EQ(q.messages.shown[1],
                  "File Error: The field table could not be changed: " + blocked.string() +
                      " is not a file: Device or resource busy. Nothing was changed.");
        EXPECT_FALSE(q.messages.fatalSeen);
        EXPECT_EQ(snapshot(t.folder.path()), before);
        EXPECT_TRUE(std::filesystem::is_directory(blocked));
    }
    QuietContext q(t.folder);
    ASSERT_TRUE(InitializeProgramData(q.ctx));
    EXPECT_EQ(q.ctx.state.FieldCount, 1);
    EXPECT_EQ(t.folder.read("field1.dat"), bytes("two"));
}

// A save that a kill stopped halfway leaves its temporary file beside the old file; the next start
// removes it before it reads anything.
TEST(SlotMove, TheStartAfterAKilledSaveRemovesItsTemporaryFile) {
    struct KillAtSync : FileFaults {
        bool fails(SaveStep step, std::string_view) override {
            if (step == SaveStep::Sync) ::_exit(0);
            return false;
        }
    };
    TestContext t;
    t.folder.write("weathdef.dat", kStations);
    t.folder.write("stat.dat", statRecord("ONE", 732000));
    t.folder.write("updates.dat", resetDayRecord(731005));
    t.folder.write("field1.dat", "one");
    const Snapshot before = snapshot(t.folder.path());
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KillAtSync kill;
        (void)DataFolder(t.folder.path(), &kill).writeAtomically("field1.dat", bytes("new one"));
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(snapshot(t.folder.path()).size(), before.size() + 1)
        << "the killed save left its temporary file";

    ASSERT_TRUE(InitializeProgramData(t.ctx));
    EXPECT_EQ(snapshot(t.folder.path()), before);
}

TEST(SlotMove, LeftoversOfAMoveThatNeverWroteItsJournalAreRemoved) {
    TestContext t;
    t.folder.write("weathdef.dat", kStations);
    t.folder.write("stat.dat", statRecord("ONE", 732000));
    t.folder.write("updates.dat", resetDayRecord(731005));
    t.folder.write("field1.dat", "one");
    t.folder.write("stat.new", "half");
    t.folder.write("updates.new", "half");
    ASSERT_TRUE(InitializeProgramData(t.ctx));
    EXPECT_EQ(t.ctx.state.FieldCount, 1);
    EXPECT_EQ(snapshot(t.folder.path()), (Snapshot{{"weathdef.dat", bytes(kStations)},
                                                   {"stat.dat", statRecord("ONE", 732000)},
                                                   {"updates.dat", resetDayRecord(731005)},
                                                   {"field1.dat", bytes("one")}}));
}

}  // namespace
}  // namespace pelvane
