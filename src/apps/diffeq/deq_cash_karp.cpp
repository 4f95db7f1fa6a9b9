#include "apps/diffeq/deq_cash_karp.h"

#include <cstdint>
#include <string>

#include "numbers/bcd_real.h"

namespace tl {

bool DeqRealFromDigits(const char* text, BcdValue& out) {
    bool negative = false;
    const char* p = text;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    std::string digits;
    int pointAt = -1;
    for (; *p; ++p) {
        if (*p == '.') {
            if (pointAt >= 0) return false;
            pointAt = static_cast<int>(digits.size());
        } else if (*p >= '0' && *p <= '9') {
            digits += *p;
        } else {
            return false;
        }
    }
    if (digits.empty()) return false;
    if (pointAt < 0) pointAt = static_cast<int>(digits.size());
    // Leading zeros move the exponent; value = d1.d2d3... x 10^e.
    std::size_t first = digits.find_first_not_of('0');
    BcdReal r{};
    if (first == std::string::npos) {
        BcdMakeZero(r);
        out = BcdValue(r);
        return true;
    }
    const int e = pointAt - static_cast<int>(first) - 1;
    std::string sig = digits.substr(first);
    while (sig.size() > 1 && sig.back() == '0') sig.pop_back();
    if (sig.size() > 19) return false;
    sig.resize(19, '0');
    // Byte 0's high nibble is the kind (finite, 0); digit 1 sits in its low nibble.
    r.b[0] = static_cast<std::uint8_t>(sig[0] - '0');
    for (int i = 1; i < 10; ++i)
        r.b[i] = static_cast<std::uint8_t>(((sig[2 * i - 1] - '0') << 4) | (sig[2 * i] - '0'));
    r.exp = BcdEncodeExpWord(negative, e);
    out = BcdValue(r);
    return true;
}

namespace {

BcdValue Constant(const char* text) {
    BcdValue v;
    DeqRealFromDigits(text, v);
    return v;
}

DeqCashKarp MakeTable() {
    DeqCashKarp t;
    t.c2 = Constant("0.2");
    t.c3 = Constant("0.3");
    t.c4 = Constant("0.6");
    t.c5 = Constant("1");
    t.c6 = Constant("0.875");
    t.b21 = Constant("0.2");
    t.b31 = Constant("0.075");
    t.b32 = Constant("0.225");
    t.b41 = Constant("0.3");
    t.b42 = Constant("-0.9");
    t.b43 = Constant("1.2");
    t.b51 = Constant("-0.2037037037037037037");
    t.b52 = Constant("2.5");
    t.b53 = Constant("-2.592592592592592592");
    t.b54 = Constant("1.296296296296296296");
    t.b61 = Constant("0.02949580439814814814");
    t.b62 = Constant("0.341796875");
    t.b63 = Constant("0.0415943287037037037");
    t.b64 = Constant("0.4003454137731481481");
    t.b65 = Constant("0.061767578125");
    t.w1 = Constant("0.09788359788359788359");
    t.w3 = Constant("0.4025764895330112721");
    t.w4 = Constant("0.2104377104377104377");
    t.w6 = Constant("0.2891022021456804065");
    // -277/64512 = -0.00429377480158730158730...: the nineteenth digit is 7.
    t.e1 = Constant("-0.004293774801587301587");
    t.e3 = Constant("0.01866858609385783299");
    t.e4 = Constant("-0.03415502683080808081");
    t.e5 = Constant("-0.01932198660714285714");
    t.e6 = Constant("0.03910220214568040655");
    return t;
}

}  // namespace

const DeqCashKarp& DeqCashKarpTable() {
    static const DeqCashKarp table = MakeTable();
    return table;
}

}  // namespace tl
