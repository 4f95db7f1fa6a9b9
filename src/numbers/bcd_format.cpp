#include "numbers/bcd_format.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "numbers/bcd_chars.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text_hooks.h"
#include "numbers/bcd_text_ops.h"

namespace tl {

namespace {

bool IsFinite(const BcdReal& x) {
    return BcdClassify(x) == kBcdClassFinite;
}

// |x| < 0.01 for a finite x: zero, or an exponent below -2.
bool BelowHundredth(const BcdReal& x) {
    return x.exp == 0 || BcdGetExponent(x) < -2;
}

bool IsSign(char c) {
    return c == '-' || c == '+';
}

// Byte offset of the displayed exponent marker, or the text's length.
std::size_t ExponentOffset(const std::string& t) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        auto b = static_cast<std::uint8_t>(t[i]);
        if (!BcdIsLeadByte(b) || i + 1 >= t.size()) continue;
        if (((b << 8) | static_cast<std::uint8_t>(t[i + 1])) == kBcdChExponentMarker) return i;
        ++i;
    }
    return t.size();
}

void Emit(const std::string& text, char* out, int width) {
    BcdTextBuilder b(out);
    b.PutText(text.c_str());
    BcdTextCutToWidth(out, width);
}

std::string ExponentText(const BcdDisplayDigits& d) {
    char e[kBcdTextCapacity];
    BcdFormatExponent(d, e);
    return e;
}

// Removes trailing zeros and then a trailing point, keeping the characters up
// to index `keep` (pass -1 to allow removing everything).
void TrimFraction(std::string& m, int keep) {
    while (static_cast<int>(m.size()) - 1 > keep && m.back() == '0') m.pop_back();
    if (static_cast<int>(m.size()) - 1 > keep && m.back() == '.') m.pop_back();
}

// The value as a Fix text shows it: written, tokenized and read back.
BcdReal ValueAsShown(const BcdReal& c, int g, int plus) {
    char text[kBcdTextCapacity];
    char tokens[kBcdTextCapacity];
    BcdDisplayDigits d;
    BcdToTextStyled(c, text, g, d, plus);
    if (BcdGetTextHooks().toTokens(text, tokens, kBcdTextCapacity) != 0) return c;
    BcdReal r;
    BcdFromText(tokens, r);
    return r;
}

}  // namespace

int BcdToTextFull(const BcdReal& x, char* out, int w, int f, int g, int plus) {
    if (f < kBcdModeFix || f > kBcdModeNormal2) return BcdClassify(x);
    const int width = std::max(w, 1);
    const BcdReal c = detail::BcdRoundedCopy(x, w);

    char buf[kBcdTextCapacity];
    BcdDisplayDigits d{};
    BcdReal shown = c;
    switch (f) {
        case kBcdModeSci:
            BcdToTextSci(c, buf, g, d, plus);
            break;
        case kBcdModeFix:
            if (IsFinite(c)) shown = ValueAsShown(c, g, plus);
            if (IsFinite(shown) && BelowHundredth(shown))
                BcdToTextStd(shown, buf, kBcdNormal1, d, plus);
            else
                BcdToTextStyled(shown, buf, g, d, plus);
            break;
        default:
            BcdToTextStd(c, buf, IsFinite(c) && BelowHundredth(c) ? kBcdNormal1 : f, d, plus);
            break;
    }
    const std::string t = buf;
    if (!IsFinite(shown)) {
        Emit(t, out, width);
        return 1;
    }

    const std::size_t m = ExponentOffset(t);
    std::string mant = t.substr(0, m);
    std::string expPart = t.substr(m);
    const bool signLead = !mant.empty() && IsSign(mant[0]);

    if (BcdTextCharCount(t.c_str()) <= width) {
        // Fits: drop the zeros a Fix or Sci text pads with, never the integer digits.
        const bool atLeastOne = shown.exp != 0 && BcdGetExponent(shown) >= 0;
        TrimFraction(mant, atLeastOne ? d.point + (signLead ? 1 : 0) : -1);
        if (mant.empty()) mant = t.substr(0, 1);
        Emit(mant + expPart, out, width);
        return 1;
    }

    if (expPart.empty() && !mant.empty()) {
        const std::string sign = signLead ? mant.substr(0, 1) : "";
        std::string body = signLead ? mant.substr(1) : mant;
        body.erase(std::remove(body.begin(), body.end(), '.'), body.end());
        const bool smallPlain = d.exponent < -2 && mant.find("0.") == sign.size();
        const bool integerTooWide = d.exponent >= width || (signLead && d.exponent >= width - 1);
        if (smallPlain || integerTooWide) {
            // Scientific notation: first significant digit, point, the rest.
            body.erase(0, std::min(body.find_first_not_of('0'), body.size()));
            if (!body.empty()) {
                mant = sign + body.substr(0, 1);
                if (body.size() > 1 || integerTooWide) mant += "." + body.substr(1);
                expPart = ExponentText(d);
            }
        }
    }
    if (mant.empty()) {
        // Only an exponent was left.
        mant = "0";
        expPart.clear();
    }

    const int expChars = BcdTextCharCount(expPart.c_str());
    const bool plainFill =
        expPart.empty() && (d.exponent == width - 1 || (signLead && d.exponent == width - 2));
    std::string kept;
    if (plainFill) {
        kept = mant.substr(0, static_cast<std::size_t>(width));
    } else {
        kept = mant.substr(0, static_cast<std::size_t>(std::max(width - expChars, 0)));
        if (kept.find('.') != std::string::npos) TrimFraction(kept, -1);
    }
    std::string result = kept + expPart;
    if (result == "-0") result = "0";
    Emit(result, out, width);
    return 1;
}

void BcdToTextFullZ(const BcdReal& x, char* out, int w, int f, int g) {
    if (f < kBcdModeFix || f > kBcdModeNormal2 || BcdToTextFull(x, out, w, f, g, 0) == 0)
        out[0] = '\0';
}

int BcdFormatByMode(const BcdReal& x, char* out, int w, int mode, int g) {
    if (mode == kBcdModeFix) {
        BcdToTextStyledZ(x, out, g);
        return 0;
    }
    out[0] = '\0';
    if (IsFinite(x)) {
        const BcdReal c = detail::BcdRoundedCopy(x, 11);
        BcdGetTextHooks().fitToWidth(c, mode, g, w);
    }
    switch (mode) {
        case kBcdModeFix:
            BcdToTextStyledZ(x, out, g);
            break;
        case kBcdModeSci:
            BcdToTextSciZ(x, out, g);
            break;
        case kBcdModeNormal1:
        case kBcdModeNormal2:
            BcdToText(x, out, mode);
            break;
        default:
            break;
    }
    return 0;
}

void TxtNumberToText(const BcdReal& x, char* out) {
    const auto& hooks = BcdGetTextHooks();
    const int format = hooks.setupFlag(0);
    const int digits = hooks.setupFlag(1);
    BcdDisplayDigits d;
    int ok = 0;
    if (format == 1)
        ok = BcdToTextStyled(x, out, digits, d, 0);
    else if (format == 2)
        ok = BcdToTextSci(x, out, digits, d, 0);
    else
        ok = BcdToTextStd(x, out, digits == 2 ? kBcdNormal2 : kBcdNormal1, d, 0);
    if (!ok) out[0] = '\0';
}

}  // namespace tl
