// What the by-value number interface needs from the expression library built
// on top of the number engine: the numeric value of an expression text. That
// library installs its entry at start-up; until then no text has a value.
#pragma once

#include "base/stored_real.h"

namespace tl {

class MbString;

struct BcdValueHooks {
    // The numeric value of the expression the text holds, through a temporary
    // expression handle that is released also when an error unwinds.
    BcdReal (*exprValue)(const MbString& text);
};

const BcdValueHooks& BcdGetValueHooks();
// Null entries select the defaults.
void BcdSetValueHooks(const BcdValueHooks& hooks);
// Back to the defaults (part of resetting the number engine's state).
void BcdResetValueHooks();

// The default: Undefined for every text.
BcdReal BcdDefaultExprValue(const MbString& text);
inline constexpr BcdValueHooks kBcdDefaultValueHooks{BcdDefaultExprValue};

}  // namespace tl
