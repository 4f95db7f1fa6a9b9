// GuiPoint: a screen point in signed 16-bit coordinates (x right, y down).
//
// Arithmetic saturates at the 16-bit limits instead of wrapping, so geometry
// pushed off-screen stays off-screen on the same side. Points travel through
// messages packed in one 32-bit word: x in the low half, y in the high half.
#pragma once

#include <cstdint>

namespace tl {

// Limits v to -32768..32767.
inline std::int16_t GuiClamp16(std::int64_t v) {
    return static_cast<std::int16_t>(v < -32768 ? -32768 : (v > 32767 ? 32767 : v));
}

constexpr std::uint32_t GuiPackPoint(std::int16_t x, std::int16_t y) {
    return static_cast<std::uint16_t>(x) | (std::uint32_t{static_cast<std::uint16_t>(y)} << 16);
}
constexpr std::int16_t GuiPackedX(std::uint32_t packed) {
    return static_cast<std::int16_t>(packed & 0xFFFF);
}
constexpr std::int16_t GuiPackedY(std::uint32_t packed) {
    return static_cast<std::int16_t>(packed >> 16);
}

struct GuiPoint {
    std::int16_t x = 0;
    std::int16_t y = 0;

    void Set(std::int16_t px, std::int16_t py) {
        x = px;
        y = py;
    }
    void Clear() { x = y = 0; }
    static GuiPoint FromPacked(std::uint32_t packed) {
        return {GuiPackedX(packed), GuiPackedY(packed)};
    }
    std::uint32_t Packed() const { return GuiPackPoint(x, y); }

    void SetSaturated(std::int32_t px, std::int32_t py) {
        x = GuiClamp16(px);
        y = GuiClamp16(py);
    }
    void SetXSaturated(std::int32_t px) { x = GuiClamp16(px); }
    void SetYSaturated(std::int32_t py) { y = GuiClamp16(py); }
    void OffsetSaturated(std::int32_t dx, std::int32_t dy) {
        x = GuiClamp16(std::int64_t{x} + dx);
        y = GuiClamp16(std::int64_t{y} + dy);
    }
    void OffsetPacked(std::uint32_t d) { OffsetSaturated(GuiPackedX(d), GuiPackedY(d)); }
    GuiPoint Plus(GuiPoint o) const { return {GuiClamp16(x + o.x), GuiClamp16(y + o.y)}; }
    GuiPoint Minus(GuiPoint o) const { return {GuiClamp16(x - o.x), GuiClamp16(y - o.y)}; }
    // In 16 bits: -32768 stays -32768.
    GuiPoint Negated() const {
        return {static_cast<std::int16_t>(-x), static_cast<std::int16_t>(-y)};
    }

    friend bool operator==(GuiPoint, GuiPoint) = default;
};

// The midpoint of two packed points, each coordinate rounded toward zero.
std::uint32_t GuiMidPoint(std::uint32_t a, std::uint32_t b);

}  // namespace tl
