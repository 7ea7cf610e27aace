/*
 * Rounds a long double to 40 significant bits within a limited exponent range; the double that
 * carries the result holds those bits exactly.
 */
#include "real.h"

#include <cmath>

namespace {
constexpr int significandBits = 40;
constexpr int minExponent = -128; // least normal magnitude 2^-128
constexpr int maxExponent = 127;  // largest magnitude just under 2^128
} // namespace

long double Real::max()
{
    return std::ldexp(2.0L - std::ldexp(1.0L, 1 - significandBits), maxExponent);
}

long double Real::min()
{
    return std::ldexp(1.0L, minExponent);
}

double Real::round(long double value)
{
    if (!std::isfinite(value) || value == 0.0L)
        return 0.0;
    int exponent = 0;
    const long double fraction = std::frexp(value, &exponent); // |fraction| in [0.5, 1)
    // Scaling leaves 40 bits before the point, so rounding to an integer drops the rest.
    const long double scaled = std::nearbyint(std::ldexp(fraction, significandBits));
    const long double rounded = std::ldexp(scaled, exponent - significandBits);
    // Checked after rounding, which can carry a value just under 2^128 up to it.
    const long double magnitude = std::fabs(rounded);
    if (magnitude > max() || magnitude < min())
        return 0.0;
    return static_cast<double>(rounded);
}
