#include "numbers/bcd_text.h"

#include <algorithm>
#include <cstring>

#include "numbers/bcd_chars.h"
#include "numbers/bcd_constants.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text_ops.h"

namespace tl {

namespace {

constexpr int kExponentLimit = 1000;  // a fourth exponent digit leaves the range

void SetDigit(BcdReal& x, int i, int d) {
    auto v = static_cast<std::uint8_t>(d);
    if (i == 0)
        x.b[0] = static_cast<std::uint8_t>((x.b[0] & 0xF0) | v);
    else if (i % 2 == 1)
        x.b[(i + 1) / 2] = static_cast<std::uint8_t>((x.b[(i + 1) / 2] & 0x0F) | (v << 4));
    else
        x.b[i / 2] = static_cast<std::uint8_t>((x.b[i / 2] & 0xF0) | v);
}

int Reject(BcdReal& out) {
    BcdMakeZero(out);
    BcdMakeError(kBcdErrDomain, out);
    return 0;
}

int SignedInfinity(BcdReal& out, bool negative) {
    if (negative)
        BcdMakeNegInf(out);
    else
        BcdMakePosInf(out);
    return 1;
}

// Digit of a display record, zero past the stored digits.
int DigitOf(const BcdDisplayDigits& d, int i) {
    return i >= 0 && i < kBcdDigits ? d.digits[i] : 0;
}

bool IsFinite(const BcdReal& x) {
    return BcdClassify(x) == kBcdClassFinite;
}

using detail::BcdRoundedCopy;

void AppendExponent(const BcdDisplayDigits& d, char* out) {
    auto b = BcdTextBuilder::Continue(out);
    char e[kBcdTextCapacity];
    BcdFormatExponent(d, e);
    b.PutText(e);
}

}  // namespace

int BcdFromText(const char* text, BcdReal& out) {
    return BcdFromText(std::string_view(text, std::strlen(text)), out);
}

int BcdFromText(std::string_view text, BcdReal& out) {
    BcdMakeZero(out);
    bool inExponent = false, negMantissa = false, negExponent = false, anyMinus = false;
    bool pointSeen = false, significant = false;
    int stored = 0;       // significant digits stored (at most 15)
    int beforePoint = 0;  // significant digits before the point
    int zerosAfterPoint = 0;
    int exponent = 0;

    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    auto nextIsExponentToken = [&](std::size_t at) {
        return at + 1 < n && p[at] == (kBcdChExponentToken >> 8) &&
               p[at + 1] == (kBcdChExponentToken & 0xFF);
    };

    while (i < n && p[i] != 0) {
        std::uint16_t ch = p[i];
        if (BcdIsLeadByte(p[i])) {
            if (i + 1 >= n || p[i + 1] == 0) return Reject(out);
            ch = static_cast<std::uint16_t>((p[i] << 8) | p[i + 1]);
            i += 2;
        } else {
            ++i;
        }

        switch (ch) {
            case '\n':
            case ' ':
            case '+':
            case kBcdChPositiveSign:
                continue;
            case '-':
            case kBcdChNegativeSign:
                anyMinus = true;
                (inExponent ? negExponent : negMantissa) = true;
                continue;
            case kBcdChPiToken:
                BcdMakePi(out);
                return 1;
            case kBcdChEToken:
                BcdMakeConst2718(out);
                return 1;
            case kBcdChFalseToken:
                BcdMakeFalse(out);
                return 1;
            case kBcdChTrueToken:
                BcdMakeTrue(out);
                return 1;
            case kBcdChUndefinedToken:
                BcdSetUndefined(out);
                return 1;
            case kBcdChErrorToken:
                BcdMakeError(kBcdErrErrorToken, out);
                return 1;
            case kBcdChInfinityToken:
                return SignedInfinity(out, anyMinus);
            case kBcdChExponentToken:
                inExponent = true;
                if (!significant) {
                    // A bare exponent means a mantissa of 1.
                    significant = true;
                    SetDigit(out, 0, 1);
                    stored = 1;
                    beforePoint = 1;
                    zerosAfterPoint = 0;
                }
                continue;
            case '.':
                if (inExponent) return Reject(out);
                pointSeen = true;
                continue;
            default:
                break;
        }
        if (ch < '0' || ch > '9') return Reject(out);
        int digit = ch - '0';

        if (inExponent) {
            exponent = exponent * 10 + digit;
            if (exponent >= kExponentLimit) {
                if (negExponent) {
                    BcdMakeZero(out);
                    return 1;
                }
                return SignedInfinity(out, negMantissa);
            }
            continue;
        }
        if (digit == 0 && !significant) {
            if (pointSeen) ++zerosAfterPoint;
            if (nextIsExponentToken(i)) {
                BcdMakeZero(out);
                return 1;
            }
            continue;
        }
        significant = true;
        if (stored < kBcdDigits) SetDigit(out, stored++, digit);
        if (!pointSeen) ++beforePoint;
    }

    if (!significant) {
        BcdMakeZero(out);
        return 1;
    }
    int e = beforePoint > 0 ? beforePoint - 1 : -zerosAfterPoint - 1;
    e += negExponent ? -exponent : exponent;
    if (e >= kExponentLimit) return SignedInfinity(out, negMantissa);
    if (e <= -kExponentLimit) {
        BcdMakeZero(out);
        return 1;
    }
    out.exp = BcdEncodeExpWord(negMantissa, e);
    return 1;
}

int BcdSplitForDisplay(const BcdReal& x, BcdDisplayDigits& out) {
    if (!IsFinite(x)) return 1;
    out = BcdDisplayDigits{};
    if (x.exp == 0) return 0;
    out.exponent = static_cast<std::int16_t>(BcdDecodeExpWord(x.exp));
    out.sign = x.exp >= kBcdExpNegative ? 1 : 0;
    for (int i = 0; i < kBcdDigits; ++i)
        out.digits[i] = static_cast<std::uint8_t>(detail::BcdDigitAt(x, i));
    return 0;
}

int BcdFormatMantissa(const BcdDisplayDigits& d, int n, int style, char* out, int plus) {
    BcdTextBuilder b(out);
    n = std::clamp(n, 0, kBcdTextCapacity);
    const bool trim = style == kBcdStyleTrim || style == kBcdStyleTrimPoint;
    const bool point = style == kBcdStylePoint || style == kBcdStyleTrimPoint;

    if (d.digits[0] == 0) {
        if (plus == 1) b.Put('+');
        b.Put('0');
        if ((style == kBcdStyleDigits && n > 1) || style == kBcdStylePoint) {
            b.Put('.');
            b.PutRepeat('0', n - 1);
        } else if (style == kBcdStyleTrimPoint) {
            b.Put('.');
        }
        return 1;
    }
    if (d.sign == 1)
        b.Put('-');
    else if (plus == 1)
        b.Put('+');

    const int p = d.point;
    if (p < 0) {
        if (trim)
            while (n > 1 && DigitOf(d, n - 1) == 0) --n;
        b.PutText("0.");
        b.PutRepeat('0', -1 - p);
        for (int i = 0; i < n; ++i) b.Put(static_cast<char>('0' + DigitOf(d, i)));
        return 1;
    }
    if (trim)
        while (n - 1 > p && DigitOf(d, n - 1) == 0) --n;
    if (n <= p + 1) {
        // An integer: the digits up to the units digit.
        for (int i = 0; i <= p; ++i) b.Put(static_cast<char>('0' + DigitOf(d, i)));
        if (point) b.Put('.');
        return 1;
    }
    for (int i = 0; i < n; ++i) {
        b.Put(static_cast<char>('0' + DigitOf(d, i)));
        if (i == p) b.Put('.');
    }
    return 1;
}

int BcdFormatExponent(const BcdDisplayDigits& d, char* out) {
    BcdTextBuilder b(out);
    b.PutCode(kBcdChExponentMarker);
    b.PutCode(d.exponent < 0 ? kBcdChNegativeSign : kBcdChPositiveSign);
    int e = d.exponent < 0 ? -d.exponent : d.exponent;
    char digits[8];
    int k = 0;
    do {
        digits[k++] = static_cast<char>('0' + e % 10);
        e /= 10;
    } while (e > 0 && k < 7);
    while (k > 0) b.Put(digits[--k]);
    return 1;
}

int BcdFormatSpecial(const BcdReal& x, char* out, int plus) {
    BcdTextBuilder b(out);
    switch (BcdClassify(x)) {
        case kBcdClassUndefined:
            b.PutText("Undefined");
            break;
        case kBcdClassTrue:
            b.PutText("TRUE");
            break;
        case kBcdClassFalse:
            b.PutText("FALSE");
            break;
        case kBcdClassPosInf:
            if (plus == 1) b.Put('+');
            b.PutCode(kBcdChInfinitySign);
            break;
        case kBcdClassNegInf:
            b.Put('-');
            b.PutCode(kBcdChInfinitySign);
            break;
        case kBcdClassFinite:
            break;  // not a special value: callers split it instead
        default:
            if (BcdGetErrorCode(x) != kBcdErrErrorToken) b.PutText("Error");
            break;
    }
    return 1;
}

int BcdToTextStd(const BcdReal& x, char* out, int mode, BcdDisplayDigits& d, int plus) {
    BcdReal c = BcdRoundedCopy(x, 11);
    if (BcdSplitForDisplay(c, d)) return BcdFormatSpecial(c, out, plus);
    const int low = mode == kBcdNormal1 ? -2 : -9;
    const int e = d.exponent;
    if (e < low || e > 9) {
        d.point = 0;
        BcdFormatMantissa(d, 10, kBcdStyleTrim, out, plus);
        AppendExponent(d, out);
        return 1;
    }
    d.point = static_cast<std::int16_t>(e);
    BcdFormatMantissa(d, e >= 0 ? 10 : e + 12, kBcdStyleTrim, out, plus);
    return 1;
}

int BcdToTextStyled(const BcdReal& x, char* out, int decimals, BcdDisplayDigits& d, int plus) {
    // The setting allows 0 to 9 decimals; a stored flag may hold anything.
    const int dec = std::clamp(decimals, 0, 9);
    if (!IsFinite(x)) {
        BcdSplitForDisplay(x, d);
        return BcdFormatSpecial(x, out, plus);
    }
    if (x.exp == 0) {
        BcdSplitForDisplay(x, d);
        return BcdFormatMantissa(d, dec + 1, kBcdStylePoint, out, plus);
    }
    const int k = BcdGetExponent(x) + dec + 2;
    BcdReal c = x;
    if (k > 10)
        c = BcdRoundedCopy(x, 11);
    else if (k >= 0)
        c = BcdRoundedCopy(x, k);  // 0 is refused and keeps the value
    BcdSplitForDisplay(c, d);
    const int h = d.exponent;
    if (h > 9) {
        d.point = 0;
        BcdFormatMantissa(d, 10, kBcdStyleTrim, out, plus);
        AppendExponent(d, out);
        return 1;
    }
    if (h < -dec) {
        // Below the last decimal: zeros only, without a minus.
        d.sign = 0;
        d.point = static_cast<std::int16_t>(-dec - 1);
        return BcdFormatMantissa(d, 0, kBcdStylePoint, out, plus);
    }
    d.point = static_cast<std::int16_t>(h);
    return BcdFormatMantissa(d, std::min(10, dec + h + 1), kBcdStylePoint, out, plus);
}

int BcdToTextSci(const BcdReal& x, char* out, int digits, BcdDisplayDigits& d, int plus) {
    const int n = (digits <= 0 || digits > 10) ? 10 : digits;
    BcdReal c = BcdRoundedCopy(x, n + 1);
    if (BcdSplitForDisplay(c, d)) return BcdFormatSpecial(c, out, plus);
    d.point = 0;
    BcdFormatMantissa(d, n, kBcdStyleDigits, out, plus);
    AppendExponent(d, out);
    return 1;
}

int BcdToTextNormal(const BcdReal& x, char* out, BcdDisplayDigits& d, int plus) {
    if (BcdSplitForDisplay(x, d)) return BcdFormatSpecial(x, out, plus);
    const int e = d.exponent;
    const bool scientific = e < -2 || e > 9;
    d.point = static_cast<std::int16_t>(scientific ? 0 : e);
    BcdFormatMantissa(d, kBcdDigits, kBcdStyleTrim, out, plus);
    if (scientific) AppendExponent(d, out);
    return 1;
}

void BcdToText(const BcdReal& x, char* out, int mode) {
    BcdDisplayDigits d;
    if (!BcdToTextStd(x, out, mode, d, 0)) out[0] = '\0';
}

void BcdToTextStyledZ(const BcdReal& x, char* out, int decimals) {
    BcdDisplayDigits d;
    if (!BcdToTextStyled(x, out, decimals, d, 0)) out[0] = '\0';
}

void BcdToTextSciZ(const BcdReal& x, char* out, int digits) {
    BcdDisplayDigits d;
    if (!BcdToTextSci(x, out, digits, d, 0)) out[0] = '\0';
}

void BcdToTextNormalZ(const BcdReal& x, char* out) {
    BcdDisplayDigits d;
    if (!BcdToTextNormal(x, out, d, 0)) out[0] = '\0';
}

}  // namespace tl
