// Reading a signed decimal integer typed by the user (a tolerance's digits, a
// trial count).
#pragma once

#include <cstdint>

namespace tl {

// The status of a text that is not one signed decimal integer.
inline constexpr int kProbParseBadText = 43;

// Blanks and tabs first, one optional '+' or '-', then decimal digits up to
// the end. Status 0 with the value, or 43 (and 0) for a stray character or a
// text without digits. A value beyond 32 bits saturates at the nearer limit,
// so that a range check after it rejects it instead of seeing a wrapped one.
std::int32_t ProbParseInt(const char* text, int* status);

}  // namespace tl
