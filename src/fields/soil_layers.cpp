#include "fields/soil_layers.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "engine/soil_water.h"
#include "fields/entry_text.h"
#include "platform/messages.h"

namespace pelvane {
namespace {

constexpr const char* kCapacityError = "Water Capacity Input Error";
constexpr const char* kCapacityWarning = "Water Capacity Input Warning";
constexpr const char* kWarning = "Pelvane Warning";

double inchesPerFootOf(double mmPerM) {
    return mmPerMToInchesPerFoot(mmPerM);
}

// The refusal of a capacity beyond what any soil holds.
BoxMessage capacityBeyondBound(bool englishUnits) {
    return {"Please enter a value between 0 and " + plainText(perLayerBound(englishUnits)), kCapacityError};
}

SoilOk stopAt(SoilOk::Stop where, int row, SoilOk r = {}) {
    r.stop = where;
    r.row = row;
    return r;
}

void show(Messages& m, const BoxMessage& b) {
    m.show(b.text, b.title, Buttons::Ok, Icon::None);
}

}  // namespace

double capacityWarningLimit(bool englishUnits) {
    return englishUnits ? 3 : 250;
}

double perLayerBound(bool englishUnits) {
    return englishUnits ? 12 : 1000;
}

std::int16_t storedPerLayer(double typed, bool englishUnits) {
    return toInt16(englishUnits ? inchesPerFootToMmPerM(typed) : typed);
}

std::string copiedPerLayerText(std::int16_t mmPerM, bool englishUnits) {
    if (englishUnits) return formatMask(inchesPerFootOf(mmPerM), "0.00");
    return formatMask(double(mmPerM), "0.0");
}

// --- Variable layers -------------------------------------------------------------------------------

std::int16_t maxRootInDisplayUnit(float metres, bool englishUnits) {
    // 3.2808 feet to the metre, as the form has always converted it.
    return toInt16(englishUnits ? double(metres) * 3.2808 * 12 : double(metres) * 1000);
}

std::string variableMaxRootLabel(std::string_view crop, std::int16_t maxRoot, bool englishUnits) {
    return "Maximum rooting depth for " + std::string(crop) + " is:  " + signedText(maxRoot) +
           depthSuffix(englishUnits);
}

std::array<std::string, 2> variablePrompts(bool englishUnits) {
    if (englishUnits)
        return {"Please enter soil layer thickness in inches.",
                "Please enter capacity & content in inches per feet!"};
    return {"Please enter soil layer depth in millimeters!",
            "Please enter capacities and content in millimeters per meter!"};
}

std::string copiedThicknessText(float metres, bool englishUnits) {
    if (englishUnits) return formatMask(double(metres) * 39.37, "0.00");
    return formatMask(double(metres) * 1000, "0.0");
}

std::int16_t profileDepth(const std::array<float, kVariableRows>& thickness) {
    std::int16_t sum = 0;
    for (float t : thickness) {
        if (t == 0) break;
        sum = toInt16(double(sum) + double(t));
    }
    return sum;
}

ThicknessCheck checkThickness(std::string_view text, float storedThickness, std::int16_t sumSoil,
                              std::int16_t maxRoot) {
    ThicknessCheck r;
    auto v = readNumber(text);
    if (!v) {
        r.refusal = BoxMessage{"Please enter a numeric value", "Input Error"};
        return r;
    }
    const std::int16_t whole = toInt16(*v);
    r.text = signedText(whole);
    if (whole <= 0) r.refusal = BoxMessage{"Please enter a value greater than 0", "Layer Interval Error"};
    // The depth of the other rows: the profile without this row's stored thickness.
    const double others = double(sumSoil) - double(storedThickness);
    if (double(whole) + others > double(maxRoot)) {
        r.belowMaxRoot = true;
        r.finalSoil = toInt16(double(maxRoot) - others);
    }
    return r;
}

std::optional<BoxMessage> checkCapacityTyping(std::string_view text, bool englishUnits) {
    if (text.empty() || isNumber(text)) return std::nullopt;
    return BoxMessage{"Please enter a value between 0 and " + plainText(capacityWarningLimit(englishUnits)),
                      "Water Capacity Must Be NUMERIC"};
}

std::optional<BoxMessage> checkContentTyping(std::string_view text) {
    if (text.empty() || isNumber(text)) return std::nullopt;
    return BoxMessage{"Please enter a numeric value!", "Water Content Input Error"};
}

SoilOk checkVariableLayers(Messages& messages, const VariableSoilEntries& e) {
    const bool english = e.englishUnits;
    const std::int16_t sum = profileDepth(e.thickness);
    if (sum == 0) {
        show(messages, {"Please enter soils data or click Cancel", kWarning});
        return stopAt(SoilOk::Stop::Form, 0);
    }
    bool deepen = false;
    if (sum < e.maxRoot) {
        Answer a = messages.show(
            "The soil layers you have identified do not add up to the maximum rooting depth.\r\n"
            "Do you wish the program to automatically increase the final layer depth?",
            "Soil Layer Warning", Buttons::YesNo, Icon::None);
        if (a != Answer::Yes) {
            show(messages, {"Please edit existing layers or add another one", kWarning});
            return stopAt(SoilOk::Stop::Form, 0);
        }
        deepen = true;
    }

    // The thicknesses stay in the display unit on the form; the metres are made afresh each time.
    const double toMetres = english ? 0.0254 : 0.001;
    SoilOk r;
    int layers = 0;
    while (layers < kVariableRows && e.thickness[layers] != 0) {
        r.soil.LayerThickness[layers] = static_cast<float>(double(e.thickness[layers]) * toMetres);
        ++layers;
    }
    r.lastLayer = layers - 1;
    if (deepen) {
        float& last = r.soil.LayerThickness[r.lastLayer];
        last = static_cast<float>(double(last) + double(e.maxRoot - sum) * toMetres);
    }

    const double warnAbove = capacityWarningLimit(english), bound = perLayerBound(english);
    // Copied rows are not checked while typing, so OK refuses text that is no number as typing would.
    for (int k = 0; k <= r.lastLayer; ++k) {
        if (auto refusal = checkCapacityTyping(e.capacity[k], english)) {
            show(messages, *refusal);
            return stopAt(SoilOk::Stop::Capacity, k, r);
        }
        const double v = leadingNumber(e.capacity[k]);
        if (v > bound) {
            show(messages, capacityBeyondBound(english));
            return stopAt(SoilOk::Stop::Capacity, k, r);
        }
        if (v > warnAbove) {
            Answer a = messages.show(
                "Your 'Capacity' value is greater than 3in/ft (250mm/m).  Do you want to proceed?.",
                kCapacityWarning, Buttons::YesNo, Icon::None);
            if (a != Answer::Yes) return stopAt(SoilOk::Stop::Capacity, k, r);
        } else if (v <= 0) {
            show(messages, {"Please enter a Capacity Value greater than 0.", kCapacityError});
            return stopAt(SoilOk::Stop::Capacity, k, r);
        }
        r.soil.Capacity.push_back(storedPerLayer(v, english));
    }

    float top = 0;
    for (int k = 0; k <= r.lastLayer; ++k) {
        const float bottom = static_cast<float>(double(top) + double(r.soil.LayerThickness[k]));
        const float held = WaterInDepthRange(true, top, bottom, 0, r.soil.Capacity, r.soil.LayerThickness);
        double c =
            bottom > top ? double(held) / (double(bottom) - double(top)) : 0.0;  // the layer's mm per m
        if (english) c = inchesPerFootOf(c);
        const double limit = std::min(1.05 * c, bound);
        if (auto refusal = checkContentTyping(e.content[k])) {
            show(messages, *refusal);
            return stopAt(SoilOk::Stop::Content, k, r);
        }
        const double v = leadingNumber(e.content[k]);
        if (v < 0 || v > limit + 0.01) {
            show(messages, {"Please enter a value between 0 and " + formatMask(limit, "0.00"),
                            "Water Content Input Error - Out of Bounds"});
            return stopAt(SoilOk::Stop::Content, k, r);
        }
        r.soil.Content.push_back(storedPerLayer(v, english));
        top = bottom;
    }
    return r;
}

ColumnGeometry columnGeometry(int left, int top, int width, int height) {
    ColumnGeometry g;
    g.picH = toInt16(height);
    g.soilH = toInt16(double(g.picH) / 3 * 2);
    g.xS1 = toInt16(left);
    g.xS2 = toInt16(double(left) + width - 1);
    g.xTic1 = toInt16(g.xS1 - 26);
    g.xTic2 = toInt16(g.xS1 - 10);
    g.surface = toInt16(double(g.picH) - g.soilH + top);
    g.plantX = (double(g.xS1) + g.xS2) / 2 - 7.5;
    g.plantY = double(g.surface) - 5;
    return g;
}

float layerHeight(const ColumnGeometry& g, float thickness, std::int16_t maxRoot) {
    if (maxRoot <= 0) return 0;
    return static_cast<float>(double(g.soilH) * double(thickness) / double(maxRoot));
}

std::int16_t layerBottom(const ColumnGeometry& g, int frameTop, double heights) {
    return toInt16(double(g.picH - g.soilH) + frameTop + heights);
}

// --- Fixed layers ----------------------------------------------------------------------------------

double minInterval(float rootMetres, bool englishUnits) {
    // The depth divided by 11 zones: 3.3528 = 11 x 0.3048.
    return englishUnits ? double(rootMetres) / 3.3528 * 12 : double(rootMetres) * 1000 / 11;
}

double maxInterval(bool englishUnits) {
    return englishUnits ? 396 : 1000;
}

std::optional<BoxMessage> checkInterval(std::string_view text, double minimum, double maximum) {
    auto v = readNumber(text);
    if (v && *v > minimum && *v <= maximum) return std::nullopt;
    return BoxMessage{
        "Please enter a value between " + formatMask(minimum, "0.0") + " and " + formatMask(maximum, "0.0"),
        "Depth Interval Error"};
}

float intervalToMetres(double typed, bool englishUnits) {
    return typedDepthToMetres(typed, englishUnits);
}

int lastZone(float rootMetres, float intervalMetres) {
    if (!(intervalMetres > 0) || !(rootMetres > 0)) return 0;
    // A typed interval just above the minimum may round to a zone more than the rows hold.
    return static_cast<int>(
        std::clamp(Int(double(rootMetres) / double(intervalMetres)), 0.0, double(kFixedZones - 1)));
}

std::array<std::string, 2> zoneLabels(int zone, float intervalMetres, bool englishUnits) {
    const float a = static_cast<float>(double(zone) * intervalMetres);
    const float b = static_cast<float>(double(zone + 1) * intervalMetres);
    std::string from, to, unit;
    if (englishUnits) {
        from = formatMask(double(a) / kMPerFoot * 12, "00");
        to = formatMask(double(b) / kMPerFoot * 12, "00");
        unit = " in.";
    } else {
        from = formatMask(int(toInt16(double(a) * 1000)), "000");
        to = formatMask(int(toInt16(double(b) * 1000)), "000");
        unit = " mm";
    }
    return {"Capacity from " + from + " to " + to + unit, "Content from " + from + " to " + to + unit};
}

std::string fixedMaxRootLabel(std::string_view crop, float rootMetres, bool englishUnits) {
    const int whole = maxRootInDisplayUnit(rootMetres, englishUnits);
    return "Max rooting depth for " + std::string(crop) +
           " is:  " + (englishUnits ? formatMask(whole, "00.0") + " in." : formatMask(whole, "000") + " mm.");
}

std::array<std::string, 2> fixedPrompts(bool englishUnits) {
    if (englishUnits)
        return {"Please enter Depth Interval in inches.", "Please enter Capacity & Content in inches/feet."};
    return {"Please enter Depth Interval in millimeters.", "Please enter Capacity & Content in mm/meter."};
}

std::string copiedIntervalText(float metres, bool englishUnits) {
    if (englishUnits) return formatMask(double(metres) / kMPerFoot * 12, "0.00");
    return formatMask(double(metres) * 1000, "000");
}

SoilOk checkFixedLayers(Messages& messages, const FixedSoilEntries& e) {
    const bool english = e.englishUnits;
    const double minCap = english ? 0.1 : 7, warnAbove = capacityWarningLimit(english);
    const double bound = perLayerBound(english);
    const std::string unit = english ? " inches/foot." : " mm/meter.";
    SoilOk r;
    r.lastLayer = std::clamp(e.lastZone, 0, kFixedZones - 1);

    for (int i = 0; i <= r.lastLayer; ++i) {
        // Text that is no number ("1,5") is refused as the variable-layer form refuses it while typing,
        // not read as far as it goes; an empty box counts as 0 and meets the minimum below.
        if (auto refusal = checkCapacityTyping(e.capacity[i], english)) {
            show(messages, *refusal);
            return stopAt(SoilOk::Stop::Capacity, i, r);
        }
        const double v = leadingNumber(e.capacity[i]);
        if (v > bound) {
            show(messages, capacityBeyondBound(english));
            return stopAt(SoilOk::Stop::Capacity, i, r);
        }
        if (v > warnAbove) {
            Answer a = messages.show(
                "Your 'Capacity' value is greater than 3 in/ft (250 mm/m).  Do you want to proceed?.",
                kCapacityWarning, Buttons::YesNo, Icon::None);
            if (a != Answer::Yes) return stopAt(SoilOk::Stop::Capacity, i, r);
        } else if (v < minCap) {
            show(messages,
                 {"Please enter a Capacity Value equal to or greater than " + signedText(minCap) + unit,
                  kCapacityError});
            return stopAt(SoilOk::Stop::Capacity, i, r);
        }
        r.soil.Capacity.push_back(storedPerLayer(v, english));
    }

    const float deepest = static_cast<float>(double(r.lastLayer + 1) * e.capacityInterval);
    for (int i = 0; i <= r.lastLayer; ++i) {
        const float top = static_cast<float>(double(i) * e.contentInterval);
        const float bottom = std::min(static_cast<float>(double(i + 1) * e.contentInterval), deepest);
        const float held =
            WaterInDepthRange(false, top, bottom, e.capacityInterval, r.soil.Capacity, r.soil.LayerThickness);
        // The zone's capacity in mm per m, as a 32-bit real.
        const float c =
            bottom > top ? static_cast<float>(double(held) / (double(bottom) - double(top))) : 0.0f;
        double limit = english ? inchesPerFootOf(c) + 0.01 : double(c);
        // A zone is its own layer, so its capacity as typed is within the limit: the limit above is
        // recomputed from the stored whole mm/m in 32-bit reals and may come out just below it.
        limit = std::min(std::max(limit, leadingNumber(e.capacity[i])), bound);
        const BoxMessage outOfRange{
            "Please enter a value between 0 and " + plainText(static_cast<float>(limit)),
            "Water Content Input Error"};
        auto v = readNumber(e.content[i]);
        if (!v || *v < 0 || *v > limit) {
            show(messages, outOfRange);
            return stopAt(SoilOk::Stop::Content, i, r);
        }
        if (leadingNumber(e.capacity[i]) < *v) {
            show(messages, {"Please enter a value less than or equal to " + e.capacity[i],
                            "Water Content Input Error"});
            return stopAt(SoilOk::Stop::Content, i, r);
        }
        r.soil.Content.push_back(storedPerLayer(*v, english));
    }
    return r;
}

}  // namespace pelvane
