/*
 * Carries soil data from a stored field file into a new field. readSoilPreview decodes the file
 * into a SoilPreview, which soilPreviewText turns into text and copySoil puts into the program
 * state. Values stay in mm per m and metres throughout; display units appear only while text is
 * made. Reading and previewing leave the state alone, so a preview can be shown and dropped
 * without effect.
 */
#include "fields/soil_copy.h"

#include "core/field_backup.h"
#include "core/numeric.h"
#include "core/state.h"

namespace pelvane {

// The offsets used below come from the layout that checkFieldFile returns, so no field may be
// decoded before that check has passed. The values are copied out, and the result does not depend
// on the file's bytes afterwards.
std::optional<SoilPreview> readSoilPreview(const DataFolder& folder, std::string_view name) {
    auto bytes = folder.readAll(name);
    if (!bytes) return std::nullopt;
    auto check = checkFieldFile(*bytes);
    if (!check) return std::nullopt;
    const FieldLayout& l = check->layout;
    const codec::ConstBytes b(*bytes);
    SoilPreview p;
    p.kind = check->kind;
    p.lastCapacityLayer = l.lastCapacityLayer;
    p.lastContentLayer = l.lastContentLayer;
    if (p.kind == FieldKind::Hay) {
        // Both kinds of header start after the first two bytes but differ in size and in the name
        // of the start day.
        auto h = HayFieldHeader::decode(b.subspan(2, HayFieldHeader::kSize));
        p.capacityInterval = h.CapacityInterval;
        p.contentInterval = h.ContentInterval;
        p.startDay = h.GrowthOnsetDay;
    } else {
        auto h = FieldHeader::decode(b.subspan(2, FieldHeader::kSize));
        p.capacityInterval = h.CapacityInterval;
        p.contentInterval = h.ContentInterval;
        p.startDay = h.PlantingDay;
    }
    // The layer numbers are last indexes, so the loops include them: a last layer of 3 reads four
    // values of 2 bytes, at +0, +2, +4 and +6.
    for (int k = 0; k <= l.lastCapacityLayer; ++k)
        p.capacity.push_back(codec::getI16(b, std::size_t(l.capacityOffset() + 2 * k)));
    for (int k = 0; k <= l.lastContentLayer; ++k)
        p.content.push_back(codec::getI16(b, std::size_t(l.contentOffset() + 2 * k)));
    for (int k = 0; k < 6; ++k) p.thickness[k] = codec::getF32(b, std::size_t(l.thicknessOffset() + 4 * k));
    p.variableLayers = p.thickness[0] > 0.0f;
    return p;
}

namespace {

std::string rows(const SoilPreview& s, const std::vector<std::int16_t>& values, bool english, bool capacity) {
    std::string out;
    float lower = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
        const double v = values[k];
        std::string value;
        if (english)
            value = formatMask(mmPerMToInchesPerFoot(v), "0.00");
        else
            value = formatMask(v, "0.0");
        if (s.variableLayers) {
            // Depths summed as 32-bit reals; a layer past the sixth has no thickness of its own.
            const float t = k < 6 ? s.thickness[k] : 0.0f;
            // The 0.01 keeps a layer's top just below the bottom of the one above. It is not
            // carried into lower, so it does not add up over the layers.
            const float upper = k == 0 ? 0.0f : f32(double(lower) + 0.01);
            lower = f32(double(lower) + double(t) * (english ? 39.37 : 1000.0));
            out += formatMask(upper, "0.0") + " to " + formatMask(lower, "0.0") + "\t";
            out += english ? "inches:  " + value + "in/ft" : "mm:  " + value + (capacity ? "mm/m" : "");
        } else {
            // Feet to the metre: an interval of 0.3048 m gives 0.0 to 1.0 for the first row and
            // 1.0 to 2.0 for the second.
            const double scale = english ? 1 / 0.3048 : 1.0;
            const double top = double(k) * s.capacityInterval * scale;
            const double bottom = double(k + 1) * s.capacityInterval * scale;
            out += formatMask(top, "0.0") + " to " + formatMask(bottom, "0.0");
            out += english ? "ft (in/ft):  " + value : "m (mm/m):  " + value;
        }
        out += "\n";
    }
    return out;
}

}  // namespace

std::string soilPreviewText(const SoilPreview& s, bool english) {
    const std::string nl = "\n";
    std::string layers;
    if (s.variableLayers) {
        layers = "Soil Layers" + nl;
        // Layers count from 0 in the data and from 1 in the text. Only six thicknesses exist, so a
        // later layer shows 0.
        for (int k = 0; k <= s.lastContentLayer; ++k) {
            const float t = k < 6 ? s.thickness[k] : 0.0f;
            layers += " Layer " + std::to_string(k + 1) + ":   " +
                      formatMask(double(t) * (english ? 39.37 : 1000.0), "0.00") +
                      (english ? " inches" : " millimeters") + nl;
        }
    } else {
        layers = "Fixed depth soil layers: interval = " +
                 formatMask(english ? double(s.contentInterval) / 0.3048 : double(s.contentInterval), "00.0") +
                 (english ? " feet" : " meters") + nl;
    }
    return nl + nl + layers + nl + "Soil Water Capacity" + nl + rows(s, s.capacity, english, true) + nl +
           "Initial Soil Water Content" + nl + rows(s, s.content, english, false) + nl;
}

// Replaces the whole of an earlier copy. VariableLayers is the program's own setting, not a copy
// buffer: it decides which soil form cmd_OK_Click opens next.
void copySoil(ProgramState& st, const SoilPreview& s) {
    st.CopiedSoil = true;
    st.CopiedLayerThickness = s.thickness;
    st.CopiedCapacity = s.capacity;
    st.CopiedContent = s.content;
    st.CopiedLastCapacityLayer = static_cast<std::int16_t>(s.lastCapacityLayer);
    st.CopiedContentInterval = s.contentInterval;
    st.VariableLayers = s.variableLayers;
}

}  // namespace pelvane
