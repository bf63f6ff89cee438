// The field-file readers and writers on arbitrary bytes: nothing may crash or read out of bounds, and
// a write that succeeds must leave a file that reads again.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/field_file.h"
#include "fuzz_support.h"

using namespace pelvane;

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
    // Read again from a day somewhere in or around the season (a file that reads holds its start day
    // in the calendar, so the sum stays far inside 32 bits; it is made in 64 bits all the same).
    day = DayNumber(std::clamp<std::int64_t>(
        std::int64_t(hay ? st.CurrentHayHeader.GrowthOnsetDay : st.CurrentFieldHeader.PlantingDay) + dayOffset,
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
