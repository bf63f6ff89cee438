#include "fields/adjustments.h"

#include <cmath>

#include "core/context.h"
#include "core/numeric.h"
#include "core/status_files.h"
#include "engine/soil_water.h"
#include "engine/update_field.h"

namespace pelvane {
namespace {

bool readField(Context& ctx, const FieldFile& file, DayNumber& day, SoilProfile& soil,
               std::vector<DailyRecord>& days, FieldLists& lists) {
    return ctx.state.IsHayField ? ReadHayFieldFile(ctx, file, day, soil, days, lists)
                                : ReadFieldFile(ctx, file, day, soil, days, lists);
}

FieldKind kindOf(const ProgramState& st) {
    return st.IsHayField ? FieldKind::Hay : FieldKind::Ordinary;
}

// Writes the header of the current kind into the field file; the file is committed and closed.
bool writeHeader(Context& ctx) {
    auto file = OpenFieldFile(ctx, ctx.state.CurrentField);
    if (!file) return false;
    if (!WriteFieldHeader(ctx, *file, kindOf(ctx.state))) {
        file->discard();
        return false;
    }
    return file->close();
}

}  // namespace

float rootZoneCapacity(const ProgramState& st, const SoilProfile& soil, const DailyRecord& day) {
    const float root = st.IsHayField ? st.CurrentHayHeader.RootDepth : day.RootDepthOrKc;
    return WaterInDepthRange(st.VariableLayers, 0, root, st.currentHeader().CapacityInterval, soil.Capacity,
                             soil.LayerThickness);
}

std::int16_t depletionPercent(const ProgramState& st, const SoilProfile& soil, const DailyRecord& day) {
    const float taw = rootZoneCapacity(st, soil, day);
    if (!(taw > 0) || !std::isfinite(taw)) return 0;
    return toInt16((1.0 - double(day.SoilWater) / double(taw)) * 100);
}

std::optional<DepletionShown> readShownDepletion(Context& ctx) {
    auto& st = ctx.state;
    const int slot = st.CurrentField;
    const DayNumber last = st.FieldSummaries[slot].LastUpdateDay;
    DepletionShown shown;
    shown.day = last + 1 <= st.Today ? last + 1 : st.Today;
    auto file = OpenFieldFile(ctx, slot);
    if (!file) return std::nullopt;
    DayNumber day = shown.day;  // a copy: the reader may move it into the file's range
    SoilProfile soil;
    std::vector<DailyRecord> days;
    FieldLists lists;
    const bool read = readField(ctx, *file, day, soil, days, lists);
    file->close();
    if (!read || days.empty()) return std::nullopt;
    shown.soilWater = days[0].SoilWater;
    shown.depletion = depletionPercent(st, soil, days[0]);
    st.FieldSummaries[slot].Depletion = shown.depletion;
    return shown;
}

std::optional<double> percentEntry(std::string_view text, double low, double high) {
    auto v = readNumber(text);
    if (!v || !(*v >= low && *v <= high)) return std::nullopt;
    return v;
}

DepletionChange setFieldDepletion(Context& ctx, double percent) {
    auto& st = ctx.state;
    const int slot = st.CurrentField;
    FieldSummary& summary = st.FieldSummaries[slot];
    DepletionChange out;

    // Two days or more behind (weather missing), the field restarts from its last update; else today.
    const bool behind = summary.LastUpdateDay < st.Today - 1;
    DayNumber today = st.Today;
    DayNumber& readDay = behind ? summary.LastUpdateDay : today;
    auto file = OpenFieldFile(ctx, slot);
    if (!file) return out;
    SoilProfile soil;
    std::vector<DailyRecord> days;
    FieldLists lists;  // the layer history in its empty form: Content comes back as it stood on R
    if (!readField(ctx, *file, readDay, soil, days, lists)) {
        file->discard();
        return out;
    }
    if (days.size() < 2) {
        // The season ended at R, or an earlier entry at or above MAD left the file ending there.
        file->discard();
        out.outcome = DepletionChange::Outcome::NoRecordAfter;
        return out;
    }

    const std::int16_t d = toInt16(percent);
    const float taw = rootZoneCapacity(st, soil, days[1]);
    out.soilWater = f32(double(taw) - double(d) * double(taw) / 100);
    days[1].SoilWater = out.soilWater;
    // The writer stores element 1 as the record of R: the changed record becomes R's, the later ones
    // move a day earlier. The kept lists stay as the file holds them.
    const bool written = st.IsHayField
                             ? WriteHayFieldFile(ctx, *file, readDay, soil, days, lists, DeletingLists{})
                             : WriteFieldFile(ctx, *file, readDay, soil, days, lists, DeletingLists{});
    if (!written) {
        file->discard();
        return out;
    }
    if (!file->close()) return out;

    // The file holds the new state; the status follows it.
    summary.Depletion = d;
    st.DepletionResetDays[slot] = summary.LastUpdateDay < st.Today - 1 ? summary.LastUpdateDay : st.Today;
    if (!SaveFieldSummary(ctx, slot)) return out;
    UpdateField(ctx);
    out.outcome = DepletionChange::Outcome::Set;
    return out;
}

bool resetFieldDepletion(Context& ctx) {
    auto& st = ctx.state;
    auto file = OpenFieldFile(ctx, st.CurrentField);
    if (!file) return false;
    SoilProfile soil;
    std::vector<DailyRecord> days;
    FieldLists lists;  // Content comes back as the layers stood on the start day
    DayNumber& start = st.currentHeader().StartDay;
    const bool read = readField(ctx, *file, start, soil, days, lists);
    file->close();
    if (!read) return false;
    const std::int16_t count = st.FieldCount;
    const bool created = CreateFieldFile(ctx, soil, FieldCreation::Reset);
    st.FieldCount = count;
    if (!created) return false;
    UpdateField(ctx);
    return true;
}

bool changeFieldMad(Context& ctx, double mad, std::optional<double> criticalMad) {
    auto& st = ctx.state;
    const FieldHeader ordinary = st.CurrentFieldHeader;
    const HayFieldHeader hay = st.CurrentHayHeader;
    const std::int16_t newMad = toInt16(mad);
    st.currentHeader().Mad = newMad;
    if (st.IsHayField && criticalMad) st.CurrentHayHeader.CriticalMad = toInt16(*criticalMad);
    if (!writeHeader(ctx)) {
        st.CurrentFieldHeader = ordinary;
        st.CurrentHayHeader = hay;
        return false;
    }
    st.FieldSummaries[st.CurrentField].Mad = newMad;
    return true;
}

bool changeFieldEfficiency(Context& ctx, double percent) {
    auto& st = ctx.state;
    float& efficiency = st.currentHeader().Efficiency;
    const float before = efficiency;
    efficiency = f32(percent * 0.01);
    if (!writeHeader(ctx)) {
        efficiency = before;
        return false;
    }
    return true;
}

}  // namespace pelvane
