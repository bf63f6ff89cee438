#include "core/slot_move.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <utility>

#include "core/context.h"
#include "core/field_backup.h"
#include "core/status_files.h"

namespace pelvane {
namespace {

constexpr const char* kStatFile = "stat.dat";
constexpr const char* kUpdatesFile = "updates.dat";
constexpr const char* kNewStat = "stat.new";
constexpr const char* kNewUpdates = "updates.new";
constexpr std::string_view kJournalHead = "Pelvane slot move";

std::string fieldName(int slot) {
    return toLowerAscii(fieldFileName(slot));
}
std::string movingName(int slot) {
    return "field" + std::to_string(slot) + ".mov";
}

// Something that is not a file under a name a field file is to be renamed to (or to take, as a slot
// that goes will be taken by a new field) holds no field: it is renamed to a name of the program's own,
// with a message naming both paths, and nothing is ever renamed over it.
Status clearName(Context& ctx, SlotMoveFiles& files, const std::string& name, int slot) {
    const DataFolder& f = files.folder();
    if (!f.holdsNonFile(name)) return {};
    const std::string path = (f.root() / name).string();
    auto kept = freeKeptFileName(f, slot, ctx.clock.systemDate());
    if (!kept)
        return Status::failure(path + " is not a file, and every name to set it aside under is taken.");
    if (Status r = files.setAside(name, *kept); !r)
        return Status::failure(path + " is not a file: " + r.error());
    ctx.messages.show(path + " is not a file, so it cannot be a field file. It was renamed to " +
                          (f.root() / *kept).string() + ".",
                      "Not a Field File", Buttons::Ok, Icon::Exclamation);
    return {};
}

// The file steps of a move, as its journal holds them.
struct Journal {
    int pass = 1;                            // the pass to make next: 1, or 2 once pass 1 is done
    std::vector<int> deletes;                // slots whose field file goes
    std::vector<std::pair<int, int>> moves;  // (from, to): field file of slot from becomes slot to's
};

std::vector<std::uint8_t> journalBytes(const Journal& j) {
    std::string t = std::string(kJournalHead) + "\npass " + std::to_string(j.pass) + "\n";
    for (int s : j.deletes) t += "delete " + std::to_string(s) + "\n";
    for (auto [from, to] : j.moves) t += "move " + std::to_string(from) + " " + std::to_string(to) + "\n";
    t += "end\n";
    return {t.begin(), t.end()};
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

std::optional<int> slotNumber(std::string_view w) {
    int v = 0;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc{} || p != w.data() + w.size() || v < 1 || v > kFieldSlots) return std::nullopt;
    return v;
}

// Only a journal this program could have written is followed: slot numbers 1..100, every file moving
// down, no slot named twice as a source or as a target, and its last line present.
std::optional<Journal> parseJournal(const std::vector<std::uint8_t>& bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<std::string_view> lines;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t e = text.find('\n', i);
        if (e == std::string_view::npos) return std::nullopt;  // cut short
        lines.push_back(text.substr(i, e - i));
        i = e + 1;
    }
    if (lines.size() < 3 || lines.front() != kJournalHead || lines.back() != "end") return std::nullopt;
    Journal j;
    if (lines[1] == "pass 1")
        j.pass = 1;
    else if (lines[1] == "pass 2")
        j.pass = 2;
    else
        return std::nullopt;
    std::set<int> sources, targets;
    for (std::size_t k = 2; k + 1 < lines.size(); ++k) {
        auto w = words(lines[k]);
        if (w.size() == 2 && w[0] == "delete") {
            auto s = slotNumber(w[1]);
            if (!s) return std::nullopt;
            j.deletes.push_back(*s);
        } else if (w.size() == 3 && w[0] == "move") {
            auto from = slotNumber(w[1]), to = slotNumber(w[2]);
            if (!from || !to || *to >= *from || !sources.insert(*from).second || !targets.insert(*to).second)
                return std::nullopt;
            j.moves.emplace_back(*from, *to);
        } else {
            return std::nullopt;
        }
    }
    return j;
}

// Makes the journal's steps that are still to be made. Each step is tested before it is made, so a
// move interrupted anywhere can be made again from its journal.
Status finishSteps(Context& ctx, SlotMoveFiles& files, Journal j) {
    const DataFolder& f = files.folder();
    if (j.pass == 1) {
        // No file of the final names is made in this pass, so a field file found under a slot that
        // goes, or under a slot that moves, is still the old one.
        for (int s : j.deletes)
            if (f.exists(fieldName(s)))
                if (Status r = files.remove(fieldName(s)); !r) return r;
        for (auto [from, to] : j.moves)
            if (!f.exists(movingName(to)) && f.exists(fieldName(from))) {
                if (Status r = clearName(ctx, files, movingName(to), to); !r) return r;
                if (Status r = files.rename(fieldName(from), movingName(to)); !r) return r;
            }
        if (Status r = files.sync(); !r) return r;
        j.pass = 2;
        if (Status r = files.write(kSlotMoveJournal, journalBytes(j)); !r) return r;
        if (Status r = files.sync(); !r) return r;
    }
    for (auto [from, to] : j.moves)
        if (f.exists(movingName(to))) {
            if (Status r = clearName(ctx, files, fieldName(to), to); !r) return r;
            if (Status r = files.rename(movingName(to), fieldName(to)); !r) return r;
        }
    for (auto [from, to] : {std::pair{kNewStat, kStatFile}, std::pair{kNewUpdates, kUpdatesFile}})
        if (f.exists(from))
            if (Status r = files.rename(from, to); !r) return r;
    if (Status r = files.sync(); !r) return r;
    if (Status r = files.remove(kSlotMoveJournal); !r) return r;
    // The move is whole: should the journal's removal not reach the disk, the next start finds every
    // step made and only removes the journal.
    (void)files.sync();
    return {};
}

// The leftovers of a move that never wrote its journal: nothing had changed yet.
Status removeLeftovers(SlotMoveFiles& files, bool movingFilesToo) {
    std::vector<std::string> names{kNewStat, kNewUpdates};
    if (movingFilesToo)
        for (auto& n : files.folder().list("field*.mov")) names.push_back(n);
    for (const auto& n : names)
        if (files.folder().exists(n))
            if (Status r = files.remove(n); !r) return r;
    return {};
}

void reportUnfinished(Context& ctx, const std::string& why) {
    ctx.messages.fatal("The field files could not be renumbered: " + why +
                           " The program must end; the change is finished at its next start.",
                       "Fatal Error");
}

}  // namespace

Status SlotMoveFiles::write(std::string_view name, const std::vector<std::uint8_t>& bytes) {
    return dir.writeAtomically(name, bytes);
}
Status SlotMoveFiles::rename(std::string_view from, std::string_view to) {
    return dir.rename(from, to);
}
Status SlotMoveFiles::remove(std::string_view name) {
    return dir.remove(name);
}
Status SlotMoveFiles::setAside(std::string_view name, std::string_view newName) {
    return dir.setAside(name, newName);
}
Status SlotMoveFiles::sync() {
    return dir.sync();
}

bool MoveSlots(Context& ctx, const SlotMove& move) {
    SlotMoveFiles files(ctx.folder());
    return MoveSlots(ctx, move, files);
}

bool MoveSlots(Context& ctx, const SlotMove& move, SlotMoveFiles& files) {
    auto& st = ctx.state;
    if (move.lastUsedSlot < 0 || move.lastUsedSlot > kFieldSlots || move.recordsToWrite < 1 ||
        move.recordsToWrite > kFieldSlots)
        return false;
    const std::set<int> going(move.slotsGoing.begin(), move.slotsGoing.end());
    if (!going.empty() && (*going.begin() < 1 || *going.rbegin() > move.lastUsedSlot)) return false;

    // The table as it stands after the move, and the file steps that make it.
    auto summaries = st.FieldSummaries;
    auto resetDays = st.DepletionResetDays;
    auto madDays = st.MadExceededDay;
    auto driedDays = st.DriedOutDay;
    Journal journal;
    if (!going.empty()) {
        int to = *going.begin();
        for (int s = to; s <= move.lastUsedSlot; ++s) {
            if (going.count(s)) {
                journal.deletes.push_back(s);
                continue;
            }
            summaries[to] = st.FieldSummaries[s];
            resetDays[to] = st.DepletionResetDays[s];
            madDays[to] = st.MadExceededDay[s];
            driedDays[to] = st.DriedOutDay[s];
            if (files.folder().exists(fieldFileName(s))) journal.moves.emplace_back(s, to);
            ++to;
        }
        // Every record past the remaining fields is empty, also what a cancelled set-up left in memory.
        for (int s = to; s <= kFieldSlots; ++s) {
            summaries[s] = FieldSummary{};
            resetDays[s] = 0;
            madDays[s] = 0;
            driedDays[s] = 0;
        }
    }

    // Until the journal is written nothing has changed, and a failure takes back what was written.
    auto notMade = [&](const Status& why, SlotMoveStep step) {
        (void)removeLeftovers(files, false);
        const std::string text = move.notMadeText ? move.notMadeText(step, why.error())
                                                  : "The field table could not be changed: " + why.error() +
                                                        " Nothing was changed.";
        ctx.messages.show(text, "File Error");
        return false;
    };
    // An unfinished move is finished at start-up, before the table is read; one found here belongs to
    // a table other than the one in memory and is never overwritten.
    if (files.folder().exists(kSlotMoveJournal)) {
        ctx.messages.show(
            std::string("The field table could not be changed: an earlier change is unfinished (") +
                kSlotMoveJournal + "). Start the program again to finish it.",
            "File Error");
        return false;
    }
    if (Status r = removeLeftovers(files, true); !r) return notMade(r, SlotMoveStep::StatusFile);
    // The names the move renames field files to, and those of the slots that go, hold nothing but files.
    std::vector<std::pair<std::string, int>> names;
    for (int s : journal.deletes) names.emplace_back(fieldName(s), s);
    for (auto [from, to] : journal.moves) {
        names.emplace_back(fieldName(to), to);
        names.emplace_back(movingName(to), to);
    }
    for (const auto& [name, slot] : names)
        if (Status r = clearName(ctx, files, name, slot); !r) return notMade(r, SlotMoveStep::FieldFiles);
    if (Status r = files.write(kNewStat, FieldSummaryFileBytes(summaries, move.recordsToWrite)); !r)
        return notMade(r, SlotMoveStep::StatusFile);
    if (Status r = files.write(kNewUpdates, DepletionResetFileBytes(resetDays, move.recordsToWrite)); !r)
        return notMade(r, SlotMoveStep::ResetDayFile);
    if (Status r = files.write(kSlotMoveJournal, journalBytes(journal)); !r)
        return notMade(r, SlotMoveStep::FieldFiles);
    if (Status r = files.sync(); !r) {
        // The journal may or may not be on the disk: take it back too, so that nothing is half made.
        if (files.folder().exists(kSlotMoveJournal) && !files.remove(kSlotMoveJournal)) {
            reportUnfinished(ctx, r.error());
            return false;
        }
        return notMade(r, SlotMoveStep::FieldFiles);
    }

    if (Status r = finishSteps(ctx, files, journal); !r) {
        reportUnfinished(ctx, r.error());
        return false;
    }
    st.FieldSummaries = summaries;
    st.DepletionResetDays = resetDays;
    st.MadExceededDay = madDays;
    st.DriedOutDay = driedDays;
    return true;
}

bool FinishSlotMove(Context& ctx) {
    SlotMoveFiles files(ctx.folder());
    return FinishSlotMove(ctx, files);
}

bool FinishSlotMove(Context& ctx, SlotMoveFiles& files) {
    const DataFolder& f = files.folder();
    if (!f.exists(kSlotMoveJournal)) {
        if (Status r = removeLeftovers(files, false); !r) {
            ctx.messages.fatal(r.error() + " The program must end.", "Fatal Error");
            return false;
        }
        return true;
    }
    auto bytes = f.readAll(kSlotMoveJournal);
    std::optional<Journal> journal = bytes ? parseJournal(*bytes) : std::nullopt;
    if (!journal) {
        ctx.messages.fatal(std::string("The file ") + kSlotMoveJournal +
                               " of an unfinished change of the field table is damaged; nothing was changed. "
                               "The program must end.",
                           "Fatal Error");
        return false;
    }
    if (Status r = finishSteps(ctx, files, *journal); !r) {
        reportUnfinished(ctx, r.error());
        return false;
    }
    return true;
}

}  // namespace pelvane
