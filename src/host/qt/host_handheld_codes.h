// The handheld's own codes that the host's key map posts and that the
// handheld side has no shared name for: characters of its character set, the
// math editor's template commands and a window command.
#pragma once

#include <cstdint>

namespace tl::HostHandheld {

// Characters of the handheld character set ((lead << 8) | second byte).
namespace Char {
inline constexpr uint16_t kTheta = 0xED6E;
inline constexpr uint16_t kVariableX = 0xEDB8;
inline constexpr uint16_t kVariableY = 0xEDB9;
inline constexpr uint16_t kVariableZ = 0xEDBA;
inline constexpr uint16_t kInverse = 0xEDFC;  // superscript minus one
inline constexpr uint16_t kPi = 0xEE04;
inline constexpr uint16_t kDegree = 0xEE06;
inline constexpr uint16_t kTimes = 0xEE10;
inline constexpr uint16_t kLessOrEqual = 0xEE12;
inline constexpr uint16_t kGreaterOrEqual = 0xEE13;
}  // namespace Char

// The math editor's template commands, which arrive as signal 8 of the id.
namespace Template {
inline constexpr uint16_t kFraction = 3863;
inline constexpr uint16_t kDerivative = 3864;
inline constexpr uint16_t kIntegral = 3865;
inline constexpr uint16_t kLimit = 3866;
inline constexpr uint16_t kPower = 3871;
inline constexpr uint16_t kRoot = 3873;
inline constexpr uint16_t kSquareRoot = 3875;
inline constexpr uint16_t kSum = 3876;
inline constexpr uint16_t kLogBase = 3878;
inline constexpr uint16_t kNthDerivative = 3898;
}  // namespace Template

// The style (font) toggle of the windows that have one.
inline constexpr uint16_t kStyleToggleCommand = 1037;

// The mark the Escape icon key's key 27 carries in the high half of its first
// payload word, where a key from the keypad carries its code.
inline constexpr uint32_t kEscapeIconMark = 149;

}  // namespace tl::HostHandheld
