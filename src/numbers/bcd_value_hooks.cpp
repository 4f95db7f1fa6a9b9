#include "numbers/bcd_value_hooks.h"

#include "numbers/bcd_real.h"

namespace tl {

namespace {

constexpr BcdValueHooks kDefaults{BcdDefaultExprValue};
BcdValueHooks g_hooks = kDefaults;

}  // namespace

const BcdValueHooks& BcdGetValueHooks() {
    return g_hooks;
}

void BcdSetValueHooks(const BcdValueHooks& hooks) {
    g_hooks.exprValue = hooks.exprValue ? hooks.exprValue : kDefaults.exprValue;
}

void BcdResetValueHooks() {
    g_hooks = kDefaults;
}

BcdReal BcdDefaultExprValue(const MbString&) {
    BcdReal x{};
    BcdSetUndefined(x);
    return x;
}

}  // namespace tl
