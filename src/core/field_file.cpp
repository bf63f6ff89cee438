#include "core/field_file.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/context.h"
#include "core/field_backup.h"
#include "core/numeric.h"
#include "core/status_files.h"
#include "engine/soil_water.h"
#include "platform/replace_batch.h"

namespace pelvane {
namespace {

using codec::ConstBytes;

std::string fileTitle(std::string_view name) {
    return "FIELD:  " + toUpperAscii(name);
}

void reportMissing(Messages& messages, std::string_view name) {
    messages.show("This is not good. :-( Your field file is missing...  Select another.", fileTitle(name));
}

void reportDamaged(Messages& messages, std::string_view name) {
    messages.show("This is not good. :-( Your field file is damaged...  Select another.", fileTitle(name));
}

void reportNotSaved(Messages& messages, std::string_view name, const std::string& why) {
    messages.show(why, fileTitle(name));
}

std::string fieldLabel(const codec::FixedText<10>& id) {
    std::string t = id.trimmed();
    return t.empty() ? std::string("without an ID") : t;
}

void reportTooLarge(Messages& messages, std::string_view name, const codec::FixedText<10>& id) {
    reportNotSaved(messages, name,
                   "The field " + fieldLabel(id) + " has more data than its field file can hold (" +
                       std::to_string(kMaxFieldFileSize) + " bytes). Nothing was saved.");
}

// A write whose result the readers would refuse as damaged (a day past 12-31-9999; a value that is not
// a number, from a season run gone wrong, or beyond any soil or crop) writes nothing. layout: the one the
// image was written to. Gives the layout the readers take the image with, for the file to keep.
std::optional<FieldLayout> readersWouldTake(Messages& messages, std::string_view name,
                                            const codec::FixedText<10>& id,
                                            const std::vector<std::uint8_t>& image,
                                            const FieldLayout& layout) {
    if (auto taken = FieldLayout::parse(image, layout.kind)) return taken;
    const char* what = layout.holdsSoundReals(image)
                           ? "a day outside the calendar (years 1 to 9999)"
                           : "a value that is not a number, or one beyond any soil or crop";
    reportNotSaved(messages, name,
                   "The field " + fieldLabel(id) + " would hold " + what + ". Nothing was saved.");
    return std::nullopt;
}

// A new field's slot must not hold a field file already; one that does (a status file emptied by a fault
// or by hand, a crash between a field file and its status record) is kept first: under the harvest's
// backup name when its header reads, so the harvested-field list and the soil copy offer it, else under
// a name of the program's own. False, with the reason shown, when it could not be kept.
bool keepExistingFieldFile(Context& ctx, int slot) {
    const DataFolder folder = ctx.folder();
    const std::string name = fieldFileName(slot);
    if (!folder.exists(name)) return true;
    auto notKept = [&](const std::string& why) {
        ctx.messages.show("The data folder already holds a file " + name +
                              " that is not on the field list, and it could not be kept as a backup: " + why +
                              " The new field was not created; nothing was written.",
                          "File Error");
        return false;
    };
    auto bytes = folder.readAll(name);
    if (!bytes) return notKept(bytes.error());
    const CalendarDate today = ctx.clock.systemDate();
    const auto check = checkFieldFile(*bytes);
    const auto kept =
        check ? freeBackupFileName(folder, check->fieldId, today) : freeKeptFileName(folder, slot, today);
    if (!kept) return notKept("every backup name of today is taken.");
    if (Status s = folder.writeAtomically(*kept, *bytes); !s) return notKept(s.error());
    const auto path = folder.resolve(*kept);
    const std::string what = check ? "a field file " + name + " of field " + fieldLabel(check->fieldId) +
                                         ", which is not on the field list"
                                   : "a file " + name + " that reads as no field";
    ctx.messages.show("The data folder already held " + what + ". It was kept as " +
                          (path ? path->string() : *kept) + " before the new field was written.",
                      "Field File Kept", Buttons::Ok, Icon::Exclamation);
    return true;
}

// The per-kind facts a reader or writer needs.
struct KindInfo {
    FieldKind kind;
    DayNumber startDay;
    int l1, l2;
    codec::FixedText<10> fieldId;
    std::vector<std::uint8_t> header;
};

KindInfo currentKind(const ProgramState& st, FieldKind kind) {
    const ConstSharedHeader h = st.currentHeader(kind);
    std::vector<std::uint8_t> bytes;
    if (kind == FieldKind::Hay) {
        const auto b = st.CurrentHayHeader.encode();
        bytes.assign(b.begin(), b.end());
    } else {
        const auto b = st.CurrentFieldHeader.encode();
        bytes.assign(b.begin(), b.end());
    }
    return {kind, h.StartDay, h.LastCapacityLayer, h.LastContentLayer, h.FieldId, std::move(bytes)};
}

// Entry codecs, so that one template serves every list.
template <class E>
E getEntry(ConstBytes b, std::size_t off, int) {
    return E::decode(b.subspan(off, E::kSize));
}
template <>
LayerSnapshot getEntry<LayerSnapshot>(ConstBytes b, std::size_t off, int l2) {
    return LayerSnapshot::get(b, off, l2);
}
template <class E>
void putEntry(codec::Bytes b, std::size_t off, const E& e, int) {
    auto bytes = e.encode();
    std::copy(bytes.begin(), bytes.end(), b.begin() + off);
}
template <>
void putEntry<LayerSnapshot>(codec::Bytes b, std::size_t off, const LayerSnapshot& e, int l2) {
    e.put(b, off, l2);
}

template <class E>
std::vector<E> readList(ConstBytes img, const FieldLayout& l, int list) {
    std::vector<E> out;
    out.reserve(l.counts[list]);
    std::int64_t off = l.listOffset(list);
    for (int i = 0; i < l.counts[list]; ++i, off += l.entrySize(list))
        out.push_back(getEntry<E>(img, std::size_t(off), l.lastContentLayer));
    return out;
}

// The zero rule: a single entry that carries nothing is an empty list.
bool carriesNothing(const EventRecord& e) {
    return e.Value == 0;
}
bool carriesNothing(const EfficiencyRecord& e) {
    return e.Efficiency == 0.0f;
}

template <class E>
void readInto(DatedList<E>& list, ConstBytes img, const FieldLayout& l, int index) {
    if (l.counts[index] >= 1) {
        list.replaceWith(readList<E>(img, l, index));
    } else {
        list.clear();
    }
}

bool readField(Context& ctx, FieldKind kind, const FieldFile& file, DayNumber& day, SoilProfile& soil,
               std::vector<DailyRecord>& days, FieldLists& lists, ReadOptions want) {
    auto& st = ctx.state;
    const ConstBytes img = file.bytes();
    const auto& layout = file.layout(kind);
    if (!layout) {
        reportDamaged(ctx.messages, file.name());
        return false;
    }
    const FieldLayout& l = *layout;
    const auto headerBytes = img.subspan(2, FieldLayout::headerSize(kind));
    if (kind == FieldKind::Hay) {
        st.CurrentHayHeader = HayFieldHeader::decode(headerBytes);
    } else {
        st.CurrentFieldHeader = FieldHeader::decode(headerBytes);
    }
    const DayNumber start = st.currentHeader(kind).StartDay;

    soil.Capacity.resize(std::size_t(l.lastCapacityLayer) + 1);
    for (int i = 0; i <= l.lastCapacityLayer; ++i)
        soil.Capacity[i] = codec::getI16(img, l.capacityOffset() + 2 * i);
    soil.Content.resize(std::size_t(l.lastContentLayer) + 1);
    for (int i = 0; i <= l.lastContentLayer; ++i)
        soil.Content[i] = codec::getI16(img, l.contentOffset() + 2 * i);
    for (int i = 0; i < 6; ++i) soil.LayerThickness[i] = codec::getF32(img, l.thicknessOffset() + 4 * i);
    st.VariableLayers = soil.LayerThickness[0] > 0;

    // Move the day into the records the file holds.
    std::int64_t g = std::int64_t(day) - start;
    if (g > l.lastDayIndex) {
        day = start + l.lastDayIndex;
        g = l.lastDayIndex;
    } else if (g < 0) {
        day = start;
        g = 0;
    }
    days.resize(std::size_t(l.lastDayIndex - g) + 1);
    for (std::int64_t k = g; k <= l.lastDayIndex; ++k)
        days[std::size_t(k - g)] = DailyRecord::decode(img.subspan(std::size_t(l.daysOffset() + 18 * k), 18));

    // Layer history: loaded, or used to rebuild the contents of the day.
    if (l.counts[ListIndex::LayerHistory] >= 1 && want.layerHistory) {
        lists.LayerHistory.clear();
        lists.LayerHistory.replaceWith(readList<LayerSnapshot>(img, l, ListIndex::LayerHistory));
    } else {
        // Each entry holds the contents before its day's rise, so the first entry later than the day
        // holds the contents of the day; with none later, the stored contents are the day's.
        DayNumber previous = 0;
        std::int64_t off = l.listOffset(ListIndex::LayerHistory);
        for (int i = 0; i < l.counts[ListIndex::LayerHistory];
             ++i, off += l.entrySize(ListIndex::LayerHistory)) {
            const DayNumber entryDay = codec::getI32(img, std::size_t(off));
            if (previous <= day && day < entryDay)
                soil.Content = LayerSnapshot::get(img, off, l.lastContentLayer).Contents;
            previous = entryDay;
        }
        lists.LayerHistory.clear();
    }
    lists.LeachingList.clear();
    if (want.leaching && l.counts[ListIndex::LeachingList] >= 1)
        lists.LeachingList.replaceWith(readList<EventRecord>(img, l, ListIndex::LeachingList));
    readInto(lists.MadList, img, l, ListIndex::MadList);
    readInto(lists.EfficiencyList, img, l, ListIndex::EfficiencyList);
    readInto(lists.WaterResetList, img, l, ListIndex::WaterResetList);
    readInto(lists.RainList, img, l, ListIndex::RainList);
    if (kind == FieldKind::Hay) readInto(lists.CutList, img, l, ListIndex::CutList);
    readInto(lists.IrrigationList, img, l, l.irrigationIndex());

    // Season totals, whole lists, mm.
    float rain = 0, irrigation = 0;
    for (const auto& e : lists.RainList.entries) rain += e.Value;
    for (const auto& e : lists.IrrigationList.entries) irrigation += e.Value;
    st.TotalRainMm = rain;
    st.TotalIrrigationMm = irrigation;
    return true;
}

// How a list from MadList on is stored by a write.
enum class Stored { Kept, Empty, Callers };

// A list behind a change: stored empty for a deleting flag, the caller's when supplied, else the
// file's carried over (handed back in the caller's list; an empty one as one zero entry).
template <class E>
Stored settleBehind(DatedList<E>& list, bool deleting, ConstBytes img, const FieldLayout& stored, int index) {
    if (!list.supplied && deleting) return Stored::Empty;
    if (!list.supplied) {
        if (stored.counts[index] == 0) {
            list.replaceWith({E{}});
        } else {
            list.replaceWith(readList<E>(img, stored, index));
        }
    }
    return Stored::Callers;
}

template <class E>
int storedCount(const DatedList<E>& list, Stored how) {
    if (how == Stored::Empty) return 0;
    if (list.entries.size() == 1 && carriesNothing(list.entries[0])) return 0;
    return int(std::min<std::size_t>(list.entries.size(), std::size_t(kMaxFieldFileSize)));
}

// The merge of a run's output list with the stored one.
template <class E>
std::vector<E> merged(const MergeList<E>& list, ConstBytes img, const FieldLayout& stored, int index) {
    std::vector<E> out;
    std::int64_t off = stored.listOffset(index);
    for (int i = 0; i < stored.counts[index]; ++i, off += stored.entrySize(index)) {
        E e = getEntry<E>(img, std::size_t(off), stored.lastContentLayer);
        if (e.Day > list.keepThrough) break;
        out.push_back(std::move(e));
    }
    out.insert(out.end(), list.entries.begin(), list.entries.end());
    return out;
}

template <class E>
void putList(std::vector<std::uint8_t>& img, const FieldLayout& l, int index, const std::vector<E>& entries) {
    std::int64_t off = l.listOffset(index);
    for (int i = 0; i < l.counts[index]; ++i, off += l.entrySize(index))
        putEntry<E>(img, std::size_t(off), entries[i], l.lastContentLayer);
}

// The header and the soil layers, which every write rewrites.
void putHeaderAndSoil(std::vector<std::uint8_t>& img, const FieldLayout& l,
                      const std::vector<std::uint8_t>& header, const SoilProfile& soil) {
    std::copy(header.begin(), header.end(), img.begin() + 2);
    for (int i = 0; i <= l.lastCapacityLayer; ++i)
        codec::putI16(img, l.capacityOffset() + 2 * i,
                      std::size_t(i) < soil.Capacity.size() ? soil.Capacity[i] : 0);
    for (int i = 0; i <= l.lastContentLayer; ++i)
        codec::putI16(img, l.contentOffset() + 2 * i,
                      std::size_t(i) < soil.Content.size() ? soil.Content[i] : 0);
    for (int i = 0; i < 6; ++i) codec::putF32(img, l.thicknessOffset() + 4 * i, soil.LayerThickness[i]);
}

// Which list sits at an index from MadList on, handed to f as its own type.
template <class F>
void withList(FieldLists& lists, FieldKind kind, int index, F&& f) {
    switch (index) {
        case ListIndex::MadList:
            return f(lists.MadList);
        case ListIndex::EfficiencyList:
            return f(lists.EfficiencyList);
        case ListIndex::WaterResetList:
            return f(lists.WaterResetList);
        case ListIndex::RainList:
            return f(lists.RainList);
        default:
            return f(kind == FieldKind::Hay && index == ListIndex::CutList ? lists.CutList
                                                                           : lists.IrrigationList);
    }
}

// What a write is asked to do.
struct WriteRequest {
    FieldKind kind;
    ConstBytes img;
    const FieldLayout& stored;
    DayNumber day;
    const std::vector<DailyRecord>& days;
    FieldLists& lists;
    // The lists handed over, and the lists to store empty when not handed over, in file order.
    std::array<bool, 8> supplied{};
    std::array<bool, 8> deleting{};

    WriteRequest(FieldKind k, ConstBytes i, const FieldLayout& s, DayNumber d,
                 const std::vector<DailyRecord>& ds, FieldLists& l, const DeletingLists& del)
        : kind(k), img(i), stored(s), day(d), days(ds), lists(l) {
        supplied[ListIndex::LayerHistory] = lists.LayerHistory.supplied;
        supplied[ListIndex::LeachingList] = lists.LeachingList.supplied;
        for (int j = ListIndex::MadList; j < stored.listCount(); ++j)
            withList(lists, kind, j, [&](const auto& list) { supplied[j] = list.supplied; });
        deleting[ListIndex::RainList] = del.rain;
        if (hay()) deleting[ListIndex::CutList] = del.cut;
        deleting[stored.irrigationIndex()] = del.irrigation;
    }
    bool hay() const { return kind == FieldKind::Hay; }
    bool daysSupplied() const { return days.size() > 1; }
    bool anything() const {
        auto set = [](bool b) { return b; };
        return daysSupplied() || std::any_of(supplied.begin(), supplied.end(), set) ||
               std::any_of(deleting.begin(), deleting.end(), set);
    }
    // A list moves when anything in front of it changes length; the deleting flags of the lists in
    // front of the irrigation (and cutting) list count as such changes.
    bool behindChange(int k) const {
        if (daysSupplied() || std::any_of(supplied.begin(), supplied.begin() + k, [](bool s) { return s; }))
            return true;
        if (k == stored.irrigationIndex())
            return deleting[ListIndex::RainList] || (hay() && deleting[ListIndex::CutList]);
        if (hay() && k == ListIndex::CutList) return deleting[ListIndex::RainList];
        return false;
    }
};

// What a write makes of the file: the layout afterwards and the new contents from the first list
// rewritten on. The lists from MadList on are written from the caller's lists, settled by the plan.
struct WritePlan {
    FieldLayout layout;
    int first = 0;         // the first list rewritten; layout.listCount(): header and soil layers only
    bool records = false;  // days[1], days[2], ... are written from record firstRecord on
    std::int64_t firstRecord = 0;
    std::vector<LayerSnapshot> history;  // first == LayerHistory
    std::vector<EventRecord> leaching;   // first <= LeachingList
};

int capped(std::size_t n) {
    return int(std::min<std::size_t>(n, std::size_t(kMaxFieldFileSize)));
}

// Settles the lists from the last back to the first one that no change moves, and counts them.
void planLists(const WriteRequest& r, WritePlan& plan) {
    int k = r.stored.listCount() - 1;
    for (; k >= ListIndex::MadList; --k) {
        const bool behind = r.behindChange(k);
        withList(r.lists, r.kind, k, [&](auto& list) {
            Stored how;
            if (!behind && (list.supplied || r.deleting[k])) {
                how = list.supplied ? Stored::Callers : Stored::Empty;
            } else {
                how = settleBehind(list, r.deleting[k], r.img, r.stored, k);
            }
            plan.layout.counts[k] = storedCount(list, how);
        });
        if (!behind) break;
    }
    plan.first = k;
}

// When every list from MadList on moves: the output lists, and the daily records when supplied.
enum class RecordsFit { Yes, BeforeStart, TooLarge };
RecordsFit planFront(const WriteRequest& r, DayNumber startDay, WritePlan& plan) {
    plan.first = ListIndex::LeachingList;
    plan.leaching = r.lists.LeachingList.supplied
                        ? merged(r.lists.LeachingList, r.img, r.stored, ListIndex::LeachingList)
                        : readList<EventRecord>(r.img, r.stored, ListIndex::LeachingList);
    plan.layout.counts[ListIndex::LeachingList] = capped(plan.leaching.size());
    if (!r.daysSupplied() && !r.lists.LayerHistory.supplied) return RecordsFit::Yes;
    plan.first = ListIndex::LayerHistory;
    plan.history = r.lists.LayerHistory.supplied
                       ? merged(r.lists.LayerHistory, r.img, r.stored, ListIndex::LayerHistory)
                       : readList<LayerSnapshot>(r.img, r.stored, ListIndex::LayerHistory);
    plan.layout.counts[ListIndex::LayerHistory] = capped(plan.history.size());
    if (!r.daysSupplied()) return RecordsFit::Yes;
    const std::int64_t offset = std::int64_t(r.day) - startDay;
    if (offset < 0) return RecordsFit::BeforeStart;
    const std::int64_t last = offset + std::int64_t(r.days.size()) - 2;
    if (last * std::int64_t(DailyRecord::kSize) > kMaxFieldFileSize) return RecordsFit::TooLarge;
    plan.records = true;
    plan.firstRecord = offset;
    plan.layout.lastDayIndex = int(last);
    return RecordsFit::Yes;
}

// The new image of a plan: the old bytes (never shorter), the rewritten part, header and soil layers.
std::vector<std::uint8_t> writePlan(const WriteRequest& r, const WritePlan& plan,
                                    const std::vector<std::uint8_t>& header, const SoilProfile& soil) {
    const FieldLayout& out = plan.layout;
    std::vector<std::uint8_t> next(r.img.begin(), r.img.end());
    if (std::int64_t(next.size()) < out.end()) next.resize(std::size_t(out.end()), 0);
    if (plan.first < out.listCount()) {
        if (plan.records) {
            codec::putI16(next, 0, std::int16_t(out.lastDayIndex));
            for (std::size_t i = 1; i < r.days.size(); ++i) {
                auto rec = r.days[i].encode();
                std::copy(rec.begin(), rec.end(),
                          next.begin() + out.daysOffset() + 18 * (plan.firstRecord + std::int64_t(i) - 1));
            }
        }
        if (plan.first == ListIndex::LayerHistory) putList(next, out, ListIndex::LayerHistory, plan.history);
        if (plan.first <= ListIndex::LeachingList) putList(next, out, ListIndex::LeachingList, plan.leaching);
        for (int j = std::max(plan.first, ListIndex::MadList); j < out.listCount(); ++j)
            withList(r.lists, r.kind, j, [&](const auto& list) { putList(next, out, j, list.entries); });
        for (int j = 0; j < out.listCount(); ++j)
            codec::putI16(next, out.countsOffset() + 2 * j, std::int16_t(out.counts[j]));
    }
    putHeaderAndSoil(next, out, header, soil);
    return next;
}

bool writeField(Context& ctx, FieldKind kind, FieldFile& file, DayNumber day, const SoilProfile& soil,
                const std::vector<DailyRecord>& days, FieldLists& lists, const DeletingLists& deleting) {
    const KindInfo info = currentKind(ctx.state, kind);
    const ConstBytes img = file.bytes();
    if (std::int64_t(img.size()) > kMaxFieldFileSize) {
        reportTooLarge(ctx.messages, file.name(), info.fieldId);
        return false;
    }
    const auto parsed = file.layout(kind);
    // The header in memory fixes every offset, so it must describe the file's layers.
    if (!parsed || parsed->lastCapacityLayer != info.l1 || parsed->lastContentLayer != info.l2) {
        reportDamaged(ctx.messages, file.name());
        return false;
    }
    const WriteRequest request(kind, img, *parsed, day, days, lists, deleting);
    WritePlan plan;
    plan.layout = *parsed;
    plan.first = parsed->listCount();
    if (request.anything()) {
        planLists(request, plan);
        const RecordsFit fit =
            plan.first < ListIndex::MadList ? planFront(request, info.startDay, plan) : RecordsFit::Yes;
        if (fit == RecordsFit::BeforeStart) {
            reportNotSaved(ctx.messages, file.name(),
                           "The daily records of the field " + fieldLabel(info.fieldId) +
                               " cannot begin before its start day. Nothing was saved.");
            return false;
        }
        if (fit == RecordsFit::TooLarge) {
            reportTooLarge(ctx.messages, file.name(), info.fieldId);
            return false;
        }
    }
    // Nothing is written unless all of it fits.
    if (plan.layout.end() > kMaxFieldFileSize) {
        reportTooLarge(ctx.messages, file.name(), info.fieldId);
        return false;
    }
    std::vector<std::uint8_t> next = writePlan(request, plan, info.header, soil);
    auto taken = readersWouldTake(ctx.messages, file.name(), info.fieldId, next, plan.layout);
    if (!taken) return false;
    file.replaceImage(std::move(next), std::move(taken));
    return true;
}

}  // namespace

void FieldLists::clear() {
    LayerHistory.clear();
    LeachingList.clear();
    clearInputs();
}

void FieldLists::clearInputs() {
    MadList.clear();
    EfficiencyList.clear();
    WaterResetList.clear();
    RainList.clear();
    CutList.clear();
    IrrigationList.clear();
}

FieldFile::FieldFile(Context& ctx, std::string name, std::vector<std::uint8_t> bytes)
    : messages(&ctx.messages),
      folder(ctx.folder()),
      fileName(std::move(name)),
      image(std::move(bytes)),
      open(true) {}

FieldFile::FieldFile(FieldFile&& o) noexcept
    : messages(o.messages),
      folder(o.folder),
      fileName(std::move(o.fileName)),
      where(std::move(o.where)),
      image(std::move(o.image)),
      parsedAs(o.parsedAs),
      parsed(std::move(o.parsed)),
      dirty(o.dirty),
      open(o.open) {
    o.open = false;
    o.dirty = false;
    o.parsedAs.reset();
}

FieldFile& FieldFile::operator=(FieldFile&& o) noexcept {
    if (this != &o) {
        if (open) close();
        messages = o.messages;
        folder = o.folder;
        fileName = std::move(o.fileName);
        where = std::move(o.where);
        image = std::move(o.image);
        parsedAs = o.parsedAs;
        parsed = std::move(o.parsed);
        dirty = o.dirty;
        open = o.open;
        o.open = false;
        o.dirty = false;
        o.parsedAs.reset();
    }
    return *this;
}

FieldFile::~FieldFile() {
    if (open) close();
}

FieldFile FieldFile::fromImage(Context& ctx, std::string name, std::vector<std::uint8_t> bytes) {
    return FieldFile(ctx, std::move(name), std::move(bytes));
}

bool FieldFile::close() {
    if (!open) return true;
    open = false;
    if (!dirty) return true;
    dirty = false;
    // The file found at opening is the one replaced: its name is not looked up again.
    ReplaceBatch commit(folder);
    std::size_t renamed = 0;
    Status s = where.empty() ? commit.stage(fileName, image) : commit.stage(fileName, where, image);
    if (s) s = commit.commit(renamed);
    if (!s) {
        reportNotSaved(*messages, fileName, s.error());
        return false;
    }
    return true;
}

void FieldFile::discard() {
    open = false;
    dirty = false;
}

const std::optional<FieldLayout>& FieldFile::layout(FieldKind kind) const {
    if (parsedAs != kind) {
        parsed = FieldLayout::parse(image, kind);
        parsedAs = kind;
    }
    return parsed;
}

void FieldFile::replaceImage(std::vector<std::uint8_t> bytes, std::optional<FieldLayout> layout) {
    if (bytes != image) {
        image = std::move(bytes);
        dirty = true;
        parsedAs.reset();
    }
    if (layout) {
        parsedAs = layout->kind;
        parsed = std::move(layout);
    }
}

std::optional<FieldFile> OpenFieldFileNamed(Context& ctx, std::string_view name) {
    // No field file comes near this length; a huge file of that name is not read into memory.
    constexpr std::uintmax_t kReadLimit = 1 << 20;
    // One lookup of the name serves the existence test, the read and the commit.
    DataFolder::WholeFile found = ctx.folder().readWhole(name, kReadLimit);
    ctx.state.FileFound = found.path.has_value();
    if (!found.path) {
        reportMissing(ctx.messages, name);
        return std::nullopt;
    }
    if (!found.complete) {
        reportDamaged(ctx.messages, name);
        return std::nullopt;
    }
    FieldFile file = FieldFile::fromImage(ctx, std::string(name), std::move(found.bytes));
    file.where = std::move(*found.path);
    return file;
}

std::optional<FieldFile> OpenFieldFile(Context& ctx, int slot) {
    return OpenFieldFileNamed(ctx, fieldFileName(slot));
}

bool ReadFieldFile(Context& ctx, const FieldFile& file, DayNumber& day, SoilProfile& soil,
                   std::vector<DailyRecord>& days, FieldLists& lists, ReadOptions options) {
    return readField(ctx, FieldKind::Ordinary, file, day, soil, days, lists, options);
}

bool ReadHayFieldFile(Context& ctx, const FieldFile& file, DayNumber& day, SoilProfile& soil,
                      std::vector<DailyRecord>& days, FieldLists& lists, ReadOptions options) {
    return readField(ctx, FieldKind::Hay, file, day, soil, days, lists, options);
}

std::optional<SeasonRunRoom> seasonRunRoom(const FieldFile& file, FieldKind kind, DayNumber keepThrough) {
    const ConstBytes img = file.bytes();
    const auto& parsed = file.layout(kind);
    if (!parsed) return std::nullopt;
    FieldLayout l = *parsed;
    // What a run's write keeps of the two lists it merges: the stored entries through the base day.
    MergeList<LayerSnapshot> history;
    history.startAfter(keepThrough);
    MergeList<EventRecord> leaching;
    leaching.startAfter(keepThrough);
    l.counts[ListIndex::LayerHistory] = int(merged(history, img, *parsed, ListIndex::LayerHistory).size());
    l.counts[ListIndex::LeachingList] = int(merged(leaching, img, *parsed, ListIndex::LeachingList).size());
    l.lastDayIndex = -1;  // no daily record
    return SeasonRunRoom{l.end(), l.entrySize(ListIndex::LayerHistory), l.entrySize(ListIndex::LeachingList)};
}

DeletingLists DeletingLists::of(const ProgramState& st) {
    return {st.DeletingRain, st.DeletingIrrigation, st.DeletingCut};
}

bool WriteFieldFile(Context& ctx, FieldFile& file, DayNumber day, const SoilProfile& soil,
                    const std::vector<DailyRecord>& days, FieldLists& lists, const DeletingLists& deleting) {
    return writeField(ctx, FieldKind::Ordinary, file, day, soil, days, lists, deleting);
}

bool WriteHayFieldFile(Context& ctx, FieldFile& file, DayNumber day, const SoilProfile& soil,
                       const std::vector<DailyRecord>& days, FieldLists& lists,
                       const DeletingLists& deleting) {
    return writeField(ctx, FieldKind::Hay, file, day, soil, days, lists, deleting);
}

bool WriteFieldFile(Context& ctx, FieldFile& file, DayNumber day, const SoilProfile& soil,
                    const std::vector<DailyRecord>& days, FieldLists& lists) {
    return WriteFieldFile(ctx, file, day, soil, days, lists, DeletingLists::of(ctx.state));
}

bool WriteHayFieldFile(Context& ctx, FieldFile& file, DayNumber day, const SoilProfile& soil,
                       const std::vector<DailyRecord>& days, FieldLists& lists) {
    return WriteHayFieldFile(ctx, file, day, soil, days, lists, DeletingLists::of(ctx.state));
}

bool WriteEntryLists(Context& ctx, FieldFile& file, FieldKind kind, const FieldLists& lists) {
    const ConstBytes img = file.bytes();
    const auto parsed = file.layout(kind);
    if (!parsed) {
        reportDamaged(ctx.messages, file.name());
        return false;
    }
    const FieldLayout& stored = *parsed;
    const auto fieldId = codec::FixedText<10>::get(img, 2);
    if (std::int64_t(img.size()) > kMaxFieldFileSize) {
        reportTooLarge(ctx.messages, file.name(), fieldId);
        return false;
    }
    // The edited lists lie last in the file, so nothing in front of them moves.
    std::vector<std::pair<int, const DatedList<EventRecord>*>> edited{{ListIndex::RainList, &lists.RainList}};
    if (kind == FieldKind::Hay) edited.push_back({ListIndex::CutList, &lists.CutList});
    edited.push_back({stored.irrigationIndex(), &lists.IrrigationList});

    FieldLayout out = stored;
    std::vector<std::vector<EventRecord>> entries;
    for (const auto& [index, list] : edited) {
        entries.push_back(list->supplied ? list->entries : readList<EventRecord>(img, stored, index));
        const auto& e = entries.back();
        if (e.size() > std::size_t(kMaxFieldFileSize)) {
            reportTooLarge(ctx.messages, file.name(), fieldId);
            return false;
        }
        out.counts[index] = e.size() == 1 && carriesNothing(e[0]) ? 0 : int(e.size());
    }
    const std::int64_t end = out.end();
    if (end > kMaxFieldFileSize) {
        reportTooLarge(ctx.messages, file.name(), fieldId);
        return false;
    }
    std::vector<std::uint8_t> next(img.begin(), img.end());
    if (std::int64_t(next.size()) < end) next.resize(std::size_t(end), 0);  // never shorter
    for (std::size_t i = 0; i < edited.size(); ++i) {
        const int index = edited[i].first;
        putList(next, out, index, entries[i]);
        codec::putI16(next, out.countsOffset() + 2 * index, std::int16_t(out.counts[index]));
    }
    auto taken = readersWouldTake(ctx.messages, file.name(), fieldId, next, out);
    if (!taken) return false;
    file.replaceImage(std::move(next), std::move(taken));
    return true;
}

bool WriteFieldHeader(Context& ctx, FieldFile& file, FieldKind kind) {
    const KindInfo info = currentKind(ctx.state, kind);
    const auto layout = file.layout(kind);
    if (!layout) {
        reportDamaged(ctx.messages, file.name());
        return false;
    }
    std::vector<std::uint8_t> next(file.bytes().begin(), file.bytes().end());
    std::copy(info.header.begin(), info.header.end(), next.begin() + 2);
    auto taken = readersWouldTake(ctx.messages, file.name(), info.fieldId, next, *layout);
    if (!taken) return false;
    file.replaceImage(std::move(next), std::move(taken));
    return true;
}

bool CreateFieldFile(Context& ctx, const SoilProfile& given, FieldCreation why) {
    auto& st = ctx.state;
    const FieldKind kind = st.IsHayField ? FieldKind::Hay : FieldKind::Ordinary;
    const KindInfo info = currentKind(st, kind);
    const std::string name = fieldFileName(st.CurrentField);
    if (st.CurrentField < 1 || st.CurrentField > kFieldSlots || info.l1 < 0 || info.l2 < 0) {
        reportNotSaved(ctx.messages, name,
                       "The field " + fieldLabel(info.fieldId) + " could not be created.");
        return false;
    }

    // The layers as the header counts them.
    SoilProfile soil = given;
    soil.Capacity.resize(std::size_t(info.l1) + 1, 0);
    soil.Content.resize(std::size_t(info.l2) + 1, 0);

    const ConstSharedHeader h = std::as_const(st).currentHeader(kind);
    const float rootDepth = h.StartRootDepth, efficiency = h.Efficiency;
    const float capacityInterval = h.CapacityInterval, contentInterval = h.ContentInterval;
    const std::int16_t mad = h.Mad;

    DailyRecord first;
    first.SoilWater = WaterInDepthRange(st.VariableLayers, 0, rootDepth, contentInterval, soil.Content,
                                        soil.LayerThickness);
    first.CumGdd = 0;
    first.RootDepthOrKc = kind == FieldKind::Hay ? 0.0f : rootDepth;
    first.CumEto = 0;
    first.DaysSinceWetting = 4;

    FieldLayout l;
    l.kind = kind;
    l.lastCapacityLayer = info.l1;
    l.lastContentLayer = info.l2;
    l.lastDayIndex = 0;
    if (l.end() > kMaxFieldFileSize) {
        reportTooLarge(ctx.messages, name, info.fieldId);
        return false;
    }
    std::vector<std::uint8_t> img(std::size_t(l.end()), 0);
    putHeaderAndSoil(img, l, info.header, soil);
    auto rec = first.encode();
    std::copy(rec.begin(), rec.end(), img.begin() + l.daysOffset());
    // LastDayIndex and every list count stay 0.
    if (!readersWouldTake(ctx.messages, name, info.fieldId, img, l)) return false;

    if (why == FieldCreation::NewField && !keepExistingFieldFile(ctx, st.CurrentField)) return false;
    // A re-created file is written whole: its old tail is of no use to anything.
    if (Status s = ctx.folder().writeAtomically(toLowerAscii(name), img); !s) {
        reportNotSaved(ctx.messages, name, s.error());
        return false;
    }
    if (kind == FieldKind::Ordinary) st.InitialDayRecord = first;

    FieldSummary& sum = st.FieldSummaries[st.CurrentField];
    sum.FieldId = info.fieldId;
    sum.CropName = h.CropName;
    sum.LastUpdateDay = info.startDay;
    if (why == FieldCreation::NewField) {
        // A slot used before must not show the prediction of its old field.
        sum.NextIrrigationDay = 0;
        sum.NextCutDay = 0;
        sum.IrrigationAmount = 0;
    }
    const float taw = WaterInDepthRange(st.VariableLayers, 0, rootDepth, capacityInterval, soil.Capacity,
                                        soil.LayerThickness);
    sum.Mad = mad;
    if (taw > 0 && std::isfinite(taw)) {
        sum.Depletion = toInt16((1.0 - double(first.SoilWater) / double(taw)) * 100);
        if (sum.Depletion >= sum.Mad) {
            sum.NextIrrigationDay = info.startDay;
            // Gross amount, mm; without an efficiency there is no amount to tell.
            sum.IrrigationAmount =
                efficiency != 0 ? toInt16(double(sum.Depletion) * double(taw) / 100 / double(efficiency)) : 0;
        }
    } else {
        // No root-zone capacity: no depletion to compute, and no amount.
        sum.Depletion = 0;
        sum.IrrigationAmount = 0;
    }
    st.FieldCount = st.CurrentField;
    st.DepletionResetDays[st.CurrentField] = 0;
    return SaveFieldSummary(ctx, st.CurrentField);
}

}  // namespace pelvane
