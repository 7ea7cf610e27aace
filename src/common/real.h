#pragma once

// The number type of prices and multipliers. It stores what a 6-byte real holds:
// a 40-bit significand (39 bits plus the hidden one) and an 8-bit exponent.
// Arithmetic runs in long double through the implicit conversion, and the
// result is rounded to 40 significant bits each time it is stored in a Real.
class Real
{
public:
    constexpr Real() = default;
    Real(long double value) : m_value(round(value)) {}

    operator long double() const { return m_value; }
    double value() const { return m_value; }

    // Largest magnitude a Real holds; larger ones, and smaller than the least
    // normal magnitude, are stored as 0.
    static long double max();
    static long double min();

    // Rounds to the nearest value a Real holds (ties to even), 0 when out of range.
    static double round(long double value);

private:
    double m_value = 0.0;
};
