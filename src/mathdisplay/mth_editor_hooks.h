// Outside services the math editor reaches through slots, so that it needs
// neither the command-line evaluator nor the settings store to build. Unset
// slots give the sound defaults: no evaluation (the linear text stands) and
// the answer prefix on.
#pragma once

#include <functional>

#include "base/mb_string.h"

namespace tl {

struct MthEditorHookTable {
    // Evaluates a command line into the display text of its result; false
    // when the evaluation gives no result.
    std::function<bool(const MbString& line, MbString& result)> evalToText;
    // The "echoans" setting: 1 on, 0 off, -1 missing (read as on).
    std::function<int()> echoAns;
};

MthEditorHookTable& MthEditorHooks();

}  // namespace tl
