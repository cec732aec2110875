#pragma once

#include <QString>

#include <compare>
#include <cstdint>

namespace Core {

/// Signed fixed-point number with four decimal places, as the mood model counts.
class Decimal4
{
public:
    constexpr Decimal4() = default;
    static constexpr Decimal4 fromUnits(std::int64_t tenThousandths) { return Decimal4(tenThousandths); }
    static constexpr Decimal4 fromInt(std::int64_t whole) { return Decimal4(whole * kScale); }
    /// Exact for literals such as 1.5 or -0.25.
    static constexpr Decimal4 fromDouble(double v)
    {
        return Decimal4(static_cast<std::int64_t>(v * kScale + (v < 0 ? -0.5 : 0.5)));
    }

    constexpr std::int64_t units() const { return m_units; }
    double toDouble() const { return static_cast<double>(m_units) / kScale; }

    /// Half of the value, rounded to four places with ties to the even digit.
    Decimal4 halved() const;
    /// The largest whole number not above the value.
    Decimal4 floored() const;
    /// Plain number-to-text conversion: a leading blank unless negative, no leading zero, "." point.
    QString toBasicText() const;

    constexpr Decimal4 operator+(Decimal4 o) const { return Decimal4(m_units + o.m_units); }
    constexpr Decimal4 operator-(Decimal4 o) const { return Decimal4(m_units - o.m_units); }
    constexpr Decimal4 operator*(std::int64_t k) const { return Decimal4(m_units * k); }
    Decimal4& operator+=(Decimal4 o)
    {
        m_units += o.m_units;
        return *this;
    }
    Decimal4& operator-=(Decimal4 o)
    {
        m_units -= o.m_units;
        return *this;
    }
    constexpr auto operator<=>(const Decimal4&) const = default;

    static constexpr std::int64_t kScale = 10000;

private:
    constexpr explicit Decimal4(std::int64_t units) : m_units(units) {}
    std::int64_t m_units = 0;
};

} // namespace Core
