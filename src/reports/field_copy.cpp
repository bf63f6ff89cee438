#include "reports/field_copy.h"

#include "core/context.h"

namespace pelvane {

namespace {

std::optional<FieldCopy> readCopyOf(Context& ctx, std::optional<FieldFile> file, FieldKind kind,
                                    DayNumber day) {
    auto& st = ctx.state;
    if (!file) return std::nullopt;

    // The readers set the current-field state; it is put back as it was.
    const FieldHeader keptHeader = st.CurrentFieldHeader;
    const HayFieldHeader keptHay = st.CurrentHayHeader;
    const bool keptVariable = st.VariableLayers;
    const float keptRain = st.TotalRainMm, keptIrrigation = st.TotalIrrigationMm;

    FieldCopy copy;
    copy.kind = kind;
    copy.day = day;
    const ReadOptions options{true, true};
    const bool read = kind == FieldKind::Hay
                          ? ReadHayFieldFile(ctx, *file, copy.day, copy.soil, copy.days, copy.lists, options)
                          : ReadFieldFile(ctx, *file, copy.day, copy.soil, copy.days, copy.lists, options);
    file->discard();
    if (read) {
        copy.header = st.CurrentFieldHeader;
        copy.hay = st.CurrentHayHeader;
        copy.variableLayers = st.VariableLayers;
        copy.totalRainMm = st.TotalRainMm;
        copy.totalIrrigationMm = st.TotalIrrigationMm;
        // Each snapshot holds the contents before its day's rise, so the first one holds the start's.
        if (!copy.lists.LayerHistory.entries.empty())
            copy.soil.Content = copy.lists.LayerHistory.entries.front().Contents;
    }
    st.CurrentFieldHeader = keptHeader;
    st.CurrentHayHeader = keptHay;
    st.VariableLayers = keptVariable;
    st.TotalRainMm = keptRain;
    st.TotalIrrigationMm = keptIrrigation;
    if (!read) return std::nullopt;
    return copy;
}

}  // namespace

std::optional<FieldCopy> readFieldCopy(Context& ctx, int slot, FieldKind kind, DayNumber day) {
    return readCopyOf(ctx, OpenFieldFile(ctx, slot), kind, day);
}

std::optional<FieldCopy> readFieldCopyNamed(Context& ctx, std::string_view name, FieldKind kind) {
    return readCopyOf(ctx, OpenFieldFileNamed(ctx, name), kind, 0);
}

ReportHeader reportHeader(const FieldCopy& f) {
    auto shared = [](const auto& h) {
        return ReportHeader{h.startDay(), h.LastCapacityLayer, h.LastContentLayer,
                            h.Efficiency, h.CapacityInterval,  h.ContentInterval};
    };
    return f.kind == FieldKind::Hay ? shared(f.hay) : shared(f.header);
}

}  // namespace pelvane
