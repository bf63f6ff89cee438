#pragma once
// Small number helpers the report texts share (on top of core/numeric).

#include <cmath>
#include <string>

#include "core/numeric.h"

namespace pelvane::report {

// Rounded to n decimals: x 10^n, to the nearest whole number with halves to even, / 10^n. Works on
// values of any size (no integer conversion).
inline double roundTo(double x, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(x * scale) / scale;
}
// The nearest whole number, halves to even, of any size.
inline double roundWhole(double x) {
    return std::nearbyint(x);
}
// Water in inches, two decimals: mm / 0.254 rounded to a whole number (halves to even), / 100.
inline double inchesOf(double mm) {
    return roundWhole(mm / 0.254) / 100;
}

}  // namespace pelvane::report
