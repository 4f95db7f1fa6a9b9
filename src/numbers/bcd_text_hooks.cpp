#include "numbers/bcd_text_hooks.h"

#include <cstdint>

#include "numbers/bcd_chars.h"
#include "numbers/bcd_engine_state.h"
#include "numbers/number_fit_plan.h"

namespace tl {

using detail::g_bcdEngine;

const BcdTextHooks& BcdGetTextHooks() {
    return g_bcdEngine.textHooks;
}

void BcdSetTextHooks(const BcdTextHooks& hooks) {
    const BcdTextHooks& d = kBcdDefaultTextHooks;
    BcdTextHooks& h = g_bcdEngine.textHooks;
    h.toTokens = hooks.toTokens ? hooks.toTokens : d.toTokens;
    h.setupFlag = hooks.setupFlag ? hooks.setupFlag : d.setupFlag;
    h.fitToWidth = hooks.fitToWidth ? hooks.fitToWidth : d.fitToWidth;
}

void BcdResetTextHooks() {
    g_bcdEngine.textHooks = kBcdDefaultTextHooks;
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
