#include "numbers/bcd_value_hooks.h"

#include "numbers/bcd_engine_state.h"
#include "numbers/bcd_real.h"

namespace tl {

using detail::g_bcdEngine;

const BcdValueHooks& BcdGetValueHooks() {
    return g_bcdEngine.valueHooks;
}

void BcdSetValueHooks(const BcdValueHooks& hooks) {
    g_bcdEngine.valueHooks.exprValue =
        hooks.exprValue ? hooks.exprValue : kBcdDefaultValueHooks.exprValue;
}

void BcdResetValueHooks() {
    g_bcdEngine.valueHooks = kBcdDefaultValueHooks;
}

BcdReal BcdDefaultExprValue(const MbString&) {
    BcdReal x{};
    BcdSetUndefined(x);
    return x;
}

}  // namespace tl
