#pragma once
// The rules of the two soil-layer forms of a new field: the variable layers (up to six layers, each of
// its own thickness, drawn as a soil column) and the fixed layers (one interval, up to eleven zones).
// Entry is in the display unit (inches and inches of water per foot, or millimetres and millimetres per
// metre); the field file stores m and whole mm of water per m.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/field_file.h"
#include "fields/new_field.h"

namespace pelvane {

class Messages;

inline constexpr int kVariableRows = 6;
inline constexpr int kFixedZones = 11;

// Capacity above which OK asks for confirmation: 3 in/ft or 250 mm/m.
double capacityWarningLimit(bool englishUnits);
// No soil holds more water than its own volume: capacity and content above 12 in/ft or 1000 mm/m are
// refused, which also keeps every stored value inside its 16-bit member.
double perLayerBound(bool englishUnits);
// A capacity or content typed in the display unit, as stored: whole mm per m (half to even).
std::int16_t storedPerLayer(double typed, bool englishUnits);
// A stored capacity or content (mm per m) as a copied row shows it: "0.00" in/ft or "0.0" mm/m.
std::string copiedPerLayerText(std::int16_t mmPerM, bool englishUnits);

// --- Variable layers -------------------------------------------------------------------------------

// The maximum rooting depth in the display unit, a whole number: m x 3.2808 x 12 inches, or m x 1000.
std::int16_t maxRootInDisplayUnit(float metres, bool englishUnits);
// "Maximum rooting depth for " crop " is:  " and the depth in the signed-number text form and unit.
std::string variableMaxRootLabel(std::string_view crop, std::int16_t maxRoot, bool englishUnits);
// The two unit prompts.
std::array<std::string, 2> variablePrompts(bool englishUnits);
// A copied layer thickness (m) as its row shows it: inches (m x 39.37) or millimetres, "0.00" / "0.0".
std::string copiedThicknessText(float metres, bool englishUnits);

// The depth of the profile: the rows from the first down to the last before the first row of
// thickness 0, added from the top and rounded to a whole number after each addition.
std::int16_t profileDepth(const std::array<float, kVariableRows>& thickness);

// What leaving a thickness box does with its text (a box of no copied data, not empty).
struct ThicknessCheck {
    std::optional<BoxMessage> refusal;  // the focus stays in the box
    std::optional<std::string> text;    // the box's new text: the whole number in the signed-number form
    // The depth test: the row reaches below the maximum rooting depth and is to be cut to finalSoil.
    bool belowMaxRoot = false;
    std::int16_t finalSoil = 0;
};
ThicknessCheck checkThickness(std::string_view text, float storedThickness, std::int16_t sumSoil,
                              std::int16_t maxRoot);
inline constexpr const char* kBelowMaxRootMessage =
    "You have entered soil data below the maximum root depth.";
inline constexpr const char* kForYourInformation = "For your information...";

// A capacity or content box left with text that is no number.
std::optional<BoxMessage> checkCapacityTyping(std::string_view text, bool englishUnits);
std::optional<BoxMessage> checkContentTyping(std::string_view text);

// Where a soil-layer form's OK stopped.
struct SoilOk {
    enum class Stop { None, Form, Capacity, Content } stop = Stop::None;
    int row = 0;        // the box of a Capacity or Content stop
    int lastLayer = 0;  // the layers of the profile are 0..lastLayer
    SoilProfile soil;   // what the field file is to be created with (Stop::None)
};

// The entries of the variable-layer form at its OK.
struct VariableSoilEntries {
    std::array<float, kVariableRows> thickness{};  // display unit
    std::array<std::string, kVariableRows> capacity, content;
    std::int16_t maxRoot = 0;
    bool englishUnits = true;
};
// The checks of OK, with their messages and questions: an empty profile; a profile shallower than the
// rooting depth (the last layer deepened on Yes); each layer's capacity and content. The typed
// thicknesses are converted afresh at every OK, into the profile's LayerThickness in m.
SoilOk checkVariableLayers(Messages& messages, const VariableSoilEntries& e);

// Drawing the soil column: the geometry of the column of a frame at left, top, width, height (pixels).
struct ColumnGeometry {
    std::int16_t picH = 0, soilH = 0;   // the frame's height and the soil part's (two thirds)
    std::int16_t xS1 = 0, xS2 = 0;      // left and right of the column
    std::int16_t xTic1 = 0, xTic2 = 0;  // the depth ticks
    std::int16_t surface = 0;           // y of the soil surface
    double plantX = 0, plantY = 0;      // top-left corner of the plant picture
};
ColumnGeometry columnGeometry(int left, int top, int width, int height);
// Drawn height of a layer of thickness t (display unit) when the soil part stands for maxRoot.
float layerHeight(const ColumnGeometry& g, float thickness, std::int16_t maxRoot);
// y of the bottom of a layer whose height and that of every layer above add up to heights.
std::int16_t layerBottom(const ColumnGeometry& g, int frameTop, double heights);

// --- Fixed layers ----------------------------------------------------------------------------------

// The interval must exceed the rooting depth / 11 and may not pass 396 inches or 1000 mm.
double minInterval(float rootMetres, bool englishUnits);
double maxInterval(bool englishUnits);
std::optional<BoxMessage> checkInterval(std::string_view text, double minimum, double maximum);
// A typed interval in m: inches / 12 x 0.3048 or millimetres / 1000.
float intervalToMetres(double typed, bool englishUnits);
// The index of the last zone: the largest integer not above depth / interval (at most 10).
int lastZone(float rootMetres, float intervalMetres);
// The labels of zone i: "Capacity from " a " to " b " in." ("00") or " mm" ("000"), and "Content from ...".
std::array<std::string, 2> zoneLabels(int zone, float intervalMetres, bool englishUnits);
// "Max rooting depth for " crop " is:  " and the whole depth with "00.0" in. or "000" mm.
std::string fixedMaxRootLabel(std::string_view crop, float rootMetres, bool englishUnits);
std::array<std::string, 2> fixedPrompts(bool englishUnits);
// A copied interval (m) as the interval box shows it: inches "0.00" or millimetres "000".
std::string copiedIntervalText(float metres, bool englishUnits);

struct FixedSoilEntries {
    float capacityInterval = 0, contentInterval = 0;  // m
    int lastZone = 0;
    std::array<std::string, kFixedZones> capacity, content;
    bool englishUnits = true;
};
// The checks of OK with their messages; every zone's capacity, then every zone's content.
SoilOk checkFixedLayers(Messages& messages, const FixedSoilEntries& e);

}  // namespace pelvane
