#include "numbers/bcd_text_hooks.h"

#include <cstdint>

#include "numbers/bcd_chars.h"
#include "numbers/number_fit_plan.h"

namespace tl {

namespace {

constexpr BcdTextHooks kDefaults{BcdDefaultToTokens, BcdDefaultSetupFlag, BcdDefaultFitToWidth};
BcdTextHooks g_hooks = kDefaults;

}  // namespace

const BcdTextHooks& BcdGetTextHooks() {
    return g_hooks;
}

void BcdSetTextHooks(const BcdTextHooks& hooks) {
    g_hooks.toTokens = hooks.toTokens ? hooks.toTokens : kDefaults.toTokens;
    g_hooks.setupFlag = hooks.setupFlag ? hooks.setupFlag : kDefaults.setupFlag;
    g_hooks.fitToWidth = hooks.fitToWidth ? hooks.fitToWidth : kDefaults.fitToWidth;
}

void BcdResetTextHooks() {
    g_hooks = kDefaults;
}

int BcdDefaultToTokens(const char* text, char* out, int capacity) {
    int o = 0;
    for (int i = 0; text[i] != '\0'; ++i) {
        auto b = static_cast<std::uint8_t>(text[i]);
        if (o + 2 >= capacity) break;
        if (BcdIsLeadByte(b) && text[i + 1] != '\0') {
            auto code =
                static_cast<std::uint16_t>((b << 8) | static_cast<std::uint8_t>(text[i + 1]));
            if (code == kBcdChExponentMarker) code = kBcdChExponentToken;
            out[o++] = static_cast<char>(code >> 8);
            out[o++] = static_cast<char>(code & 0xFF);
            ++i;
        } else {
            out[o++] = text[i];
        }
    }
    if (capacity > 0) out[o] = '\0';
    return 0;
}

int BcdDefaultSetupFlag(int) {
    return 0;
}

void BcdDefaultFitToWidth(const BcdReal& x, int& mode, int& digits, int width) {
    NumberFitPlan plan;
    NumberFitPlan::Analyze(plan, x);
    NumberFitPlan::Fit(plan, mode, digits, width, 0);
}

}  // namespace tl
