#pragma once
// The classic numeric conversions and number texts. Nothing else in the program formats numbers.

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelvane {

// Nearest integer, halves to the even neighbour; saturates at the type's range, NaN gives 0.
std::int16_t toInt16(double x);
std::int32_t toInt32(double x);
// Int(): the largest integer not above x. Fix(): x truncated toward zero.
double Int(double x);
double Fix(double x);
// A value rounded to a 32-bit real. The models compute in doubles but keep each intermediate result as
// a 32-bit real, as the worked numbers were computed; every such rounding is written f32(...).
inline float f32(double x) {
    return static_cast<float>(x);
}
// Whether two reals are the same 32 bits: a pure function of one gives the other's result exactly
// (unlike ==, which takes -0 for 0 and never matches NaN).
inline bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The signed-number text: the shortest decimal text (at most 7 significant digits for a 32-bit real,
// 15 for a 64-bit one), no 0 before the point of a value between -1 and 1, exponent form "1E+20" for
// very large or small values, and one leading blank when the number is not negative.
std::string signedText(float x);
std::string signedText(double x);
std::string signedText(std::int64_t x);
inline std::string signedText(int x) {
    return signedText(static_cast<std::int64_t>(x));
}
inline std::string signedText(std::int16_t x) {
    return signedText(static_cast<std::int64_t>(x));
}
// The same without the leading blank.
std::string plainText(float x);
std::string plainText(double x);
std::string plainText(std::int64_t x);
inline std::string plainText(int x) {
    return plainText(static_cast<std::int64_t>(x));
}

// A fixed mask such as "0.00", "00", "000" or "0.0 in": at least as many digits before the point as the
// mask has zeros there (zero-filled), exactly as many decimals as it has zeros after it, rounded half
// away from zero; any other character of the mask stands where it stands.
// A 32-bit real is laid out from its own seven significant digits, a 64-bit one from fifteen.
std::string formatMask(double x, std::string_view mask);
std::string formatMask(float x, std::string_view mask);
// Whole numbers take the 64-bit path (and need these, or the two real overloads would be ambiguous).
inline std::string formatMask(std::int64_t x, std::string_view mask) {
    return formatMask(static_cast<double>(x), mask);
}
inline std::string formatMask(int x, std::string_view mask) {
    return formatMask(static_cast<double>(x), mask);
}

// The number a whole text reads as: optional blanks, an optional sign, digits with at most one point
// (at least one digit), an optional exponent (E or D, optional sign, digits), optional blanks. Nothing
// for any other text: empty, "12a", "1.2.3", "1,5", "inf".
std::optional<double> readNumber(std::string_view text);
inline bool isNumber(std::string_view text) {
    return readNumber(text).has_value();
}
// The number a text begins with, read as far as it goes (blanks anywhere are skipped, as the classic
// Val does); 0 when it begins with none. "12.5 in" gives 12.5, "x" gives 0, " 1 2" gives 12.
double leadingNumber(std::string_view text);

// Unit conversions between stored and shown units.
inline constexpr double kMmPerInch = 25.4;
inline constexpr double kMPerFoot = 0.3048;
// Water in inches as most screens show it: Int(mm / 0.254) / 100.
double mmToInchesFloor(double mm);
// Water in inches as the water-entry screens show a prediction: mm / 0.254 rounded half to even, / 100.
double mmToInchesHalfEven(double mm);
inline double inchesToMm(double inches) {
    return inches * kMmPerInch;
}
inline double metresToFeet(double m) {
    return m / kMPerFoot;
}
inline double feetToMetres(double ft) {
    return ft * kMPerFoot;
}
// Per-layer capacity and content: inches per foot = mm per m / 25.4 x 0.3048.
inline double mmPerMToInchesPerFoot(double mmPerM) {
    return mmPerM / kMmPerInch * kMPerFoot;
}
inline double inchesPerFootToMmPerM(double inPerFt) {
    return inPerFt * kMmPerInch / kMPerFoot;
}
inline double fahrenheitToCelsius(double f) {
    return (f - 32) / 1.8;
}
inline double celsiusToFahrenheit(double c) {
    return c * 1.8 + 32;
}
// Typed daily average wind to the stored wind run in km per day.
inline double mphToKmPerDay(double mph) {
    return mph * 24 / 0.6214;
}
inline double kmphToKmPerDay(double kmph) {
    return kmph * 24;
}
inline double kmPerDayToMph(double kmPerDay) {
    return kmPerDay * 0.6214 / 24;
}
inline double kmPerDayToKmph(double kmPerDay) {
    return kmPerDay / 24;
}
// Solar radiation: MJ per square metre per day x 23.89 gives langleys per day.
inline double mjToLangleys(double mj) {
    return mj * 23.89;
}
inline double langleysToMj(double ly) {
    return ly / 23.89;
}

}  // namespace pelvane
