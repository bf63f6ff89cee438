/*
 * Builds one tile record per field, turns a record into the texts, bar and alarm of its tile, and
 * sorts and pages the records. BuildFieldTiles comes first: it fills FieldTiles from index 1,
 * leaving index 0 as a filler, and sets the range on show. SortFieldTiles relies on that filler,
 * and the paging functions move only the range, never the records.
 */
#include "reports/field_tiles.h"

#include <algorithm>
#include <cstring>

#include "core/context.h"
#include "core/numeric.h"
#include "engine/soil_water.h"

namespace pelvane {
namespace {

std::int16_t setSize(const ProgramState& st) {
    // The configuration keeps it in 9..16; a set is never empty.
    return std::max<std::int16_t>(st.FieldsPerSet, 1);
}

// All N bytes take part, padding included, so texts compare equal only when their stored bytes are
// the same.
template <std::size_t N>
int compareText(const codec::FixedText<N>& a, const codec::FixedText<N>& b) {
    // By character codes: capitals before small letters, "@" before both.
    return std::memcmp(a.bytes.data(), b.bytes.data(), N);
}

// Is the key of a greater than the key of b?
bool greater(const FieldTile& a, const FieldTile& b, std::string_view key) {
    if (key == "Date") return a.PlantedOn > b.PlantedOn;
    if (key == "Crop") return compareText(a.CropName, b.CropName) > 0;
    if (key == "Field") return compareText(a.FieldId, b.FieldId) > 0;
    return a.NextIrrigationOn > b.NextIrrigationOn;  // "IrrDate"
}

int halfEven(double x) {
    return toInt32(x);
}

}  // namespace

DayNumber harvestOrNotRequiredDay() {
    return MakeDayNumber(1, 1, 1901);
}
DayNumber noDataYetDay() {
    return MakeDayNumber(2, 2, 1902);
}

FieldTile fieldTile(int slot, const FieldSummary& s, const FieldCopy* field) {
    FieldTile t;
    t.FieldNumber = static_cast<std::int16_t>(slot);
    t.FieldId = s.FieldId;
    t.CropName = s.CropName;
    t.Mad = s.Mad;
    // The codes become days here, so sorting needs only a plain comparison of dates.
    if (s.IrrigationAmount > 0)
        t.NextIrrigationOn = s.NextIrrigationDay;
    else if (s.IrrigationAmount < 0)
        t.NextIrrigationOn = harvestOrNotRequiredDay();
    else
        t.NextIrrigationOn = noDataYetDay();

    if (!field || field->days.empty()) {
        // Shown from its stored status, with an empty bar.
        t.Depletion = float(s.Depletion);
        // PlantedOn and RemainingWater keep their defaults, as only the field's file can give
        // them.
        return t;
    }
    const ConstSharedHeader h = sharedHeaderOf(*field);
    t.PlantedOn = h.StartDay;
    // The copy was read from the tile day, so its first day is the one to show.
    const DailyRecord& day = field->days.front();
    const float rootDepth = field->kind == FieldKind::Hay ? field->hay.RootDepth : day.RootDepthOrKc;
    const float capacity = WaterInDepthRange(field->variableLayers, 0, rootDepth, h.CapacityInterval,
                                             field->soil.Capacity, field->soil.LayerThickness);
    // Without capacity in the root zone there is nothing to divide by, and both percentages are
    // left unset.
    if (capacity > 0) {
        // Water of 75 in a capacity of 100 gives a depletion of 25 and 75 remaining. Depletion is
        // made a whole number, while the remaining share keeps its fraction. Water above capacity
        // makes the depletion negative.
        const double share = double(day.SoilWater) / capacity;
        t.Depletion = float(toInt16((1 - share) * 100));
        t.RemainingWater = f32(share * 100);
    }
    return t;
}

bool BuildFieldTiles(Context& ctx) {
    auto& st = ctx.state;
    if (st.FieldCount == 0) {
        ctx.messages.show("No fields to display, please Initialize a field before choosing this option", "");
        return false;
    }
    const int count = std::min<int>(st.FieldCount, kFieldSlots);
    // One record more than there are fields, so that a slot number is also its index. The
    // assignment also drops the records and sort order of an earlier build.
    st.FieldTiles.assign(std::size_t(count) + 1, FieldTile{});
    for (int slot = 1; slot <= count; ++slot) {
        const FieldSummary& s = st.FieldSummaries[std::size_t(slot)];
        const FieldKind kind = s.CropName.bytes[0] == '@' ? FieldKind::Hay : FieldKind::Ordinary;
        // The reader holds the day to the stored days: the start day's state before it, the last after.
        auto field = readFieldCopy(ctx, slot, kind, st.Today);
        st.FieldTiles[std::size_t(slot)] = fieldTile(slot, s, field ? &*field : nullptr);
    }
    st.FirstFieldShown = 1;
    // The last set may be short: with 5 fields and sets of 9, the range is 1 to 5.
    st.LastFieldShown = std::min<std::int16_t>(setSize(st), static_cast<std::int16_t>(count));
    return true;
}

TileTexts tileTexts(const FieldTile& t) {
    TileTexts x;
    x.caption = "ID: " + t.FieldId.text() + " -- " + t.CropName.text();
    x.fieldNumber = plainText(int(t.FieldNumber));
    x.mad = "MAD:  " + formatMask(t.Mad, "0.0") + "%";
    x.depletion = "Depletion:  " + (t.Depletion ? formatMask(*t.Depletion, "0.0") : std::string("---")) + "%";
    if (t.RemainingWater) {
        const float w = *t.RemainingWater;
        // The bar is held to 0..100: anything above 99 fills it and a negative share empties it.
        // The text beside it is not limited this way.
        x.bar = w > 99 ? 100 : w >= 0 ? toInt16(w) : 0;
        x.water = formatMask(w, "0") + "%";
    } else {
        x.water = "--%";
    }
    if (t.Depletion) {
        // Both limits are strict. With a MAD of 50, a depletion of 50 raises no alarm, 55 is
        // yellow, 60 is still yellow and 61 is red.
        const float redAbove = f32(t.Mad * 1.2);
        if (*t.Depletion > redAbove)
            x.alarm = TileAlarm::Red;
        else if (*t.Depletion > t.Mad)
            x.alarm = TileAlarm::Yellow;
    }
    return x;
}

std::vector<int> tileCreationOrder(int n) {
    std::vector<int> order;
    const int columns = tileGridColumns(n);
    // These sizes fill their grid completely, which the column walk needs: in a grid with gaps it
    // would give positions that do not exist. Six tiles in two columns come out as 6, 4, 2, 5, 3,
    // 1.
    const bool walked = n == 4 || n == 6 || n == 8 || n == 9 || n == 12 || n == 15 || n == 16;
    if (!walked) {
        for (int p = n; p >= 1; --p) order.push_back(p);
        return order;
    }
    // The last column from the bottom row up, then the column before it, to the first column.
    const int rows = n / columns;
    for (int c = columns; c >= 1; --c)
        for (int r = rows; r >= 1; --r) order.push_back((r - 1) * columns + c);
    return order;
}

int tileGridColumns(int n) {
    if (n <= 1) return 1;
    if (n <= 8) return 2;
    if (n <= 15) return 3;
    return 4;
}

std::vector<int> tileSortGaps(int n) {
    std::vector<int> gaps;
    // For 10 records the gaps are 6, 3, 2, 1. Rounding half to even also ends the loop: 0.5
    // becomes 0, whereas rounding it up would repeat a gap of 1 forever.
    for (int gap = halfEven((n + 1) / 2.0); gap >= 1; gap = halfEven(gap / 2.0)) gaps.push_back(gap);
    return gaps;
}

void SwapTileRecords(std::vector<FieldTile>& tiles, int a, int b) {
    std::swap(tiles[std::size_t(a)], tiles[std::size_t(b)]);
}

void SortFieldTiles(std::vector<FieldTile>& tiles, std::string_view key) {
    if (key != "Date" && key != "Crop" && key != "Field" && key != "IrrDate") return;
    // Record 0 is not sorted. An empty vector gives -1, for which there are no gaps.
    const int n = static_cast<int>(tiles.size()) - 1;
    for (int gap : tileSortGaps(n)) {
        bool swapped = true;
        // Each gap is repeated until a pass makes no swap, so the final gap of 1 leaves all
        // neighbours in order. Equal keys are never swapped; otherwise this loop might not end.
        while (swapped && n - gap >= 1) {
            swapped = false;
            for (int i = 1; i <= n - gap; ++i) {
                if (greater(tiles[std::size_t(i)], tiles[std::size_t(i + gap)], key)) {
                    SwapTileRecords(tiles, i, i + gap);
                    swapped = true;
                }
            }
        }
    }
}

std::optional<std::string> nextFieldSet(ProgramState& st, int recordCount) {
    if (st.LastFieldShown >= recordCount)
        return "You've displayed all your fields.  You have " + signedText(recordCount) + " fields planted.";
    const int perSet = setSize(st);
    // With 20 records in sets of 9, the ranges are 1 to 9, 10 to 18 and 19 to 20.
    st.FirstFieldShown = static_cast<std::int16_t>(st.FirstFieldShown + perSet);
    st.LastFieldShown = static_cast<std::int16_t>(std::min(st.FirstFieldShown + perSet - 1, recordCount));
    return std::nullopt;
}

std::optional<std::string> priorFieldSet(ProgramState& st, int recordCount) {
    const int perSet = setSize(st);
    if (st.FirstFieldShown <= 1)
        return "You're already displaying your first " + signedText(std::min(perSet, recordCount)) +
               " fields.";
    // The start is held at 1, in case the range on show does not begin on a set boundary.
    st.FirstFieldShown = static_cast<std::int16_t>(std::max(st.FirstFieldShown - perSet, 1));
    st.LastFieldShown = static_cast<std::int16_t>(std::min(st.FirstFieldShown + perSet - 1, recordCount));
    return std::nullopt;
}

}  // namespace pelvane
