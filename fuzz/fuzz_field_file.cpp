// The field-file readers and writers on arbitrary bytes: nothing may crash or read out of bounds, a
// file read whole and written back reads again equal member by member, and a write that succeeds must
// leave a file that reads again.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/field_file.h"
#include "fuzz_support.h"

using namespace pelvane;

namespace {

// Everything a reader gives, in a form that compares.
struct Whole {
    std::vector<std::uint8_t> header;
    SoilProfile soil;
    std::vector<DailyRecord> days;
    FieldLists lists;
    DayNumber day = 0;
};

bool read(Context& ctx, FieldKind kind, const std::vector<std::uint8_t>& image, Whole& w) {
    FieldFile file = FieldFile::fromImage(ctx, "FIELD1.DAT", image);
    const ReadOptions all{.leaching = true, .layerHistory = true};
    const bool ok = kind == FieldKind::Hay ? ReadHayFieldFile(ctx, file, w.day, w.soil, w.days, w.lists, all)
                                           : ReadFieldFile(ctx, file, w.day, w.soil, w.days, w.lists, all);
    file.discard();
    if (!ok) return false;
    if (kind == FieldKind::Hay) {
        const auto h = ctx.state.CurrentHayHeader.encode();
        w.header.assign(h.begin(), h.end());
    } else {
        const auto h = ctx.state.CurrentFieldHeader.encode();
        w.header.assign(h.begin(), h.end());
    }
    return true;
}

template <class L>
bool sameList(const L& a, const L& b) {
    return a.entries == b.entries;
}

// The writers store a single entry that carries nothing as an empty list, as the file format has it.
bool carriesNothing(const EventRecord& e) {
    return e.Value == 0;
}
bool carriesNothing(const EfficiencyRecord& e) {
    return e.Efficiency == 0.0f;
}
template <class E>
std::vector<E> stored(const DatedList<E>& l) {
    if (l.entries.size() == 1 && carriesNothing(l.entries[0])) return {};
    return l.entries;
}
template <class E>
bool sameInput(const DatedList<E>& a, const DatedList<E>& b) {
    const auto x = stored(a), y = stored(b);
    return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](const E& p, const E& q) {
               return p.encode() == q.encode();
           });
}

bool same(const Whole& a, const Whole& b, bool hay) {
    const FieldLists &x = a.lists, &y = b.lists;
    return a.header == b.header && a.soil.Capacity == b.soil.Capacity && a.soil.Content == b.soil.Content &&
           std::equal(a.soil.LayerThickness.begin(), a.soil.LayerThickness.end(),
                      b.soil.LayerThickness.begin(),
                      [](float p, float q) {
                          return std::bit_cast<std::uint32_t>(p) == std::bit_cast<std::uint32_t>(q);
                      }) &&
           a.days.size() == b.days.size() &&
           std::equal(a.days.begin(), a.days.end(), b.days.begin(),
                      [](const DailyRecord& p, const DailyRecord& q) { return p.encode() == q.encode(); }) &&
           sameList(x.LayerHistory, y.LayerHistory) && sameList(x.LeachingList, y.LeachingList) &&
           sameInput(x.MadList, y.MadList) && sameInput(x.WaterResetList, y.WaterResetList) &&
           sameInput(x.RainList, y.RainList) && sameInput(x.IrrigationList, y.IrrigationList) &&
           (!hay || sameInput(x.CutList, y.CutList)) && sameInput(x.EfficiencyList, y.EfficiencyList);
}

// A file read whole from its start day and written back as read holds the same members.
void roundTrip(Context& ctx, FieldKind kind, const std::vector<std::uint8_t>& image) {
    const bool hay = kind == FieldKind::Hay;
    Whole first;
    if (!read(ctx, kind, image, first)) return;
    FieldFile file = FieldFile::fromImage(ctx, "FIELD1.DAT", image);
    Whole out = first;
    // The writer stores days[1], days[2], ... from the day it is given on: the day after the first one read.
    const DeletingLists keep{};
    const bool wrote = hay ? WriteHayFieldFile(ctx, file, first.day + 1, out.soil, out.days, out.lists, keep)
                           : WriteFieldFile(ctx, file, first.day + 1, out.soil, out.days, out.lists, keep);
    const std::vector<std::uint8_t> written(file.bytes().begin(), file.bytes().end());
    file.discard();
    if (!wrote) return;
    Whole again;
    if (!read(ctx, kind, written, again) || !same(first, again, hay)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    Context& ctx = fuzz::fuzzContext();
    auto& st = ctx.state;
    const std::uint8_t options = data[0];
    const int dayOffset = std::int16_t(data[1] | (data[2] << 8));
    const FieldKind kind = (options & 1) ? FieldKind::Hay : FieldKind::Ordinary;
    const bool hay = kind == FieldKind::Hay;
    std::vector<std::uint8_t> image(data + 3, data + size);

    FieldFile file = FieldFile::fromImage(ctx, "FIELD1.DAT", image);
    SoilProfile soil;
    std::vector<DailyRecord> days;
    FieldLists lists;
    DayNumber day = 0;
    const ReadOptions want{.leaching = bool(options & 2), .layerHistory = bool(options & 4)};
    bool read = hay ? ReadHayFieldFile(ctx, file, day, soil, days, lists, want)
                    : ReadFieldFile(ctx, file, day, soil, days, lists, want);
    if (!read) {
        file.discard();
        return 0;
    }
    roundTrip(ctx, kind, image);

    // Read again from a day somewhere in or around the season (a file that reads holds its start day
    // in the calendar, so the sum stays far inside 32 bits; it is made in 64 bits all the same).
    day = DayNumber(std::clamp<std::int64_t>(
        std::int64_t(hay ? st.CurrentHayHeader.GrowthOnsetDay : st.CurrentFieldHeader.PlantingDay) +
            dayOffset,
        kFirstCalendarDay, kLastCalendarDay));
    (void)(hay ? ReadHayFieldFile(ctx, file, day, soil, days, lists, want)
               : ReadFieldFile(ctx, file, day, soil, days, lists, want));

    // The entry screens' rewrite of the last lists: nothing in front of them moves, and the file reads
    // again.
    {
        FieldFile entry = FieldFile::fromImage(ctx, "FIELD1.DAT", image);
        FieldLists edited;
        edited.RainList.replaceWith(lists.RainList.entries);
        edited.RainList.entries.push_back({day, std::int16_t(dayOffset)});
        if (hay && (options & 2)) edited.CutList.replaceWith({});
        if (options & 4) edited.IrrigationList.replaceWith({});
        if (WriteEntryLists(ctx, entry, kind, edited)) {
            const auto before = FieldLayout::parse(image, kind);
            const auto after = FieldLayout::parse(entry.bytes(), kind);
            if (!before || !after || entry.bytes().size() < image.size() ||
                !std::equal(image.begin(), image.begin() + before->countsOffset(), entry.bytes().begin()))
                std::abort();
            DayNumber d = day;
            SoilProfile s2;
            std::vector<DailyRecord> d2;
            FieldLists l2;
            // One entry of 0 mm is stored as an empty list.
            auto want = edited.RainList.entries;
            if (want.size() == 1 && want[0].Value == 0) want.clear();
            if (!(hay ? ReadHayFieldFile(ctx, entry, d, s2, d2, l2)
                      : ReadFieldFile(ctx, entry, d, s2, d2, l2)) ||
                l2.RainList.entries != want)
                std::abort();
        }
        entry.discard();
    }

    // Write back in one of the ways the program does.
    st.DeletingRain = options & 8;
    st.DeletingIrrigation = options & 16;
    st.DeletingCut = options & 32;
    if (options & 64) {
        lists.clearInputs();
        lists.LeachingList.startAfter(day);
        lists.LeachingList.entries.push_back({day + 1, 3});
        lists.LayerHistory.startAfter(day);
        lists.LayerHistory.entries.push_back({day + 1, soil.Content});
        days.push_back(days.front());
        ++day;
    } else if (options & 128) {
        days.assign(1, DailyRecord{});
        lists.IrrigationList.entries.push_back({day, 0});
        lists.IrrigationList.supplied = true;
    }
    bool wrote = hay ? WriteHayFieldFile(ctx, file, day, soil, days, lists)
                     : WriteFieldFile(ctx, file, day, soil, days, lists);
    if (wrote) {
        FieldFile again = FieldFile::fromImage(
            ctx, "FIELD1.DAT", std::vector<std::uint8_t>(file.bytes().begin(), file.bytes().end()));
        DayNumber d = day;
        FieldLists l2;
        if (!(hay ? ReadHayFieldFile(ctx, again, d, soil, days, l2)
                  : ReadFieldFile(ctx, again, d, soil, days, l2)))
            std::abort();
        again.discard();
    }
    file.discard();
    return 0;
}
