// What the number formatters need from subsystems built on top of the number
// engine: the tokenizer of the text services, the number-format setting and
// the spreadsheet's plan for fitting a number into a width. Those subsystems
// install their own entries at start-up; until then the defaults below serve.
#pragma once

#include "numbers/bcd_types.h"

namespace tl {

struct BcdTextHooks {
    // Converts a number text written by the formatters to token form in `out`
    // of `capacity` bytes. Returns 0 or an error code.
    int (*toTokens)(const char* text, char* out, int capacity);
    // Reads setup flag n: 0 the number format (0 Normal, 1 Fix, 2 Sci), 1 its digits.
    int (*setupFlag)(int n);
    // Adjusts mode (0 Fix, 1 Sci, 2 Normal 1, 3 Normal 2) and digits so that x
    // fits `width` characters.
    void (*fitToWidth)(const BcdReal& x, int& mode, int& digits, int width);
};

const BcdTextHooks& BcdGetTextHooks();
// Null entries select the defaults.
void BcdSetTextHooks(const BcdTextHooks& hooks);
// Back to the defaults (part of resetting the number engine's state).
void BcdResetTextHooks();

// The defaults. Number texts pass through except the displayed exponent
// marker, which becomes the exponent token; the setting reads as Normal 1;
// fitting follows NumberFitPlan.
int BcdDefaultToTokens(const char* text, char* out, int capacity);
int BcdDefaultSetupFlag(int n);
void BcdDefaultFitToWidth(const BcdReal& x, int& mode, int& digits, int width);
inline constexpr BcdTextHooks kBcdDefaultTextHooks{BcdDefaultToTokens, BcdDefaultSetupFlag,
                                                   BcdDefaultFitToWidth};

}  // namespace tl
