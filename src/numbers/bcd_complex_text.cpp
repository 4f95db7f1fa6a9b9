#include "numbers/bcd_complex_text.h"

#include <cstring>
#include <functional>

#include "numbers/bcd_chars.h"
#include "numbers/bcd_complex.h"
#include "numbers/bcd_format.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"

namespace tl {

namespace {

// Writes one part; plus 1 makes a non-negative value begin with "+".
using PartWriter = std::function<void(const BcdReal& x, char* out, int plus)>;

// Undefined, TRUE, FALSE and errors: every kind from 0x8 up.
bool NotANumber(const BcdReal& x) {
    return (x.b[0] >> 4) >= kBcdKindUndefined;
}

bool IsZero(const BcdReal& x) {
    BcdReal c = x;
    return BcdSignFlags(c) == kBcdSignZero;
}

bool Equals(const BcdReal& x, int sign) {
    BcdReal one;
    BcdFromSmallInt(1, one);
    if (sign < 0) BcdNegate(one);
    BcdReal c = x;
    return BcdEqualTest(c, one) == kBcdEqual;
}

// The sign character alone in place of a coefficient of 1 or -1.
bool SignForUnit(const BcdReal& x, char* out) {
    BcdTextBuilder b(out);
    if (Equals(x, 1))
        b.PutCode(kBcdChPositiveSign);
    else if (Equals(x, -1))
        b.PutCode(kBcdChNegativeSign);
    else
        return false;
    return true;
}

void Join(char* out, const char* first, const char* second, std::uint16_t tail) {
    BcdTextBuilder b(out);
    b.PutText(first);
    b.PutText(second);
    if (tail) b.PutCode(tail);
}

int Rectangular(const BcdComplex& z, char* out, const PartWriter& write, bool unitAlone,
                bool unitSigns) {
    if (NotANumber(z.re)) return write(z.re, out, 0), 1;
    if (NotANumber(z.im)) return write(z.im, out, 0), 1;
    if (IsZero(z.im)) return write(z.re, out, 0), 1;
    char re[kBcdTextCapacity];
    char im[kBcdTextCapacity];
    if (IsZero(z.re)) {
        write(z.im, im, 0);
        if (unitAlone && std::strcmp(im, "1") == 0) im[0] = '\0';
        Join(out, "", im, kBcdChImaginaryUnit);
        return 1;
    }
    write(z.re, re, 0);
    if (!(unitSigns && SignForUnit(z.im, im))) write(z.im, im, 1);
    Join(out, re, im, kBcdChImaginaryUnit);
    return 1;
}

PartWriter FullWriter(int w, int f, int g) {
    return [=](const BcdReal& x, char* out, int plus) { BcdToTextFull(x, out, w, f, g, plus); };
}

bool ValidStyle(int f) {
    return f >= kBcdModeFix && f <= kBcdModeNormal2;
}

}  // namespace

int BcdComplexToText(const BcdComplex& z, char* out, int mode) {
    return Rectangular(
        z, out,
        [mode](const BcdReal& x, char* o, int plus) {
            BcdDisplayDigits d;
            BcdToTextStd(x, o, mode, d, plus);
        },
        true, false);
}

int BcdComplexToTextB(const BcdComplex& z, char* out, int decimals) {
    return Rectangular(
        z, out,
        [decimals](const BcdReal& x, char* o, int plus) {
            BcdDisplayDigits d;
            BcdToTextStyled(x, o, decimals, d, plus);
        },
        false, false);
}

int BcdComplexToTextC(const BcdComplex& z, char* out, int digits) {
    return Rectangular(
        z, out,
        [digits](const BcdReal& x, char* o, int plus) {
            BcdDisplayDigits d;
            BcdToTextSci(x, o, digits, d, plus);
        },
        false, false);
}

int BcdComplexToTextNormal(const BcdComplex& z, char* out) {
    return Rectangular(
        z, out,
        [](const BcdReal& x, char* o, int plus) {
            BcdDisplayDigits d;
            BcdToTextNormal(x, o, d, plus);
        },
        true, true);
}

int BcdComplexToTextDigits(const BcdComplex& z, char* out, int w, int f, int g) {
    if (!ValidStyle(f)) return out[0] = '\0', 0;
    const PartWriter write = FullWriter(w, f, g);
    if (NotANumber(z.re) || NotANumber(z.im) || IsZero(z.im) || IsZero(z.re)) {
        Rectangular(z, out, write, true, false);
    } else {
        char re[kBcdTextCapacity];
        char im[kBcdTextCapacity];
        write(z.re, re, 0);
        if (BcdTextCharCount(re) >= w) {
            // No room for the imaginary part: show that something was left out.
            Join(out, re, "", 0);
            BcdTextCutToWidth(out, w, true);
            return 1;
        }
        write(z.im, im, 1);
        Join(out, re, im, kBcdChImaginaryUnit);
    }
    BcdTextCutToWidth(out, w);
    return 1;
}

int BcdComplexToTextPolar(const BcdComplex& z, char* out, int w, int f, int g, int unit) {
    if (!ValidStyle(f)) return out[0] = '\0', 0;
    const PartWriter write = FullWriter(w, f, g);
    if (NotANumber(z.re)) return write(z.re, out, 0), 1;
    if (NotANumber(z.im)) return write(z.im, out, 0), 1;

    BcdComplex modulus = z;
    BcdComplexAbs(modulus);
    const BcdReal r = modulus.re;
    write(r, out, 0);
    if (NotANumber(r) || IsZero(r)) return 1;
    BcdComplex arg = z;
    BcdComplexArg(arg, unit);
    const BcdReal t = arg.re;
    if (NotANumber(t)) return write(t, out, 0), 1;
    if (IsZero(t)) return 1;

    auto b = BcdTextBuilder::Continue(out);
    b.PutCode(kBcdChPolarE);
    if (BcdTextCharCount(out) >= w) {
        BcdTextCutToWidth(out, w, true);
        return 1;
    }
    char angle[kBcdTextCapacity];
    const bool normal = f == kBcdModeNormal1 || f == kBcdModeNormal2;
    if (!(normal && SignForUnit(t, angle))) write(t, angle, 0);
    b.PutText(angle);
    b.PutCode(kBcdChImaginaryUnit);
    BcdTextCutToWidth(out, w);
    return 1;
}

void BcdComplexToTextZ(const BcdComplex& z, char* out, int mode) {
    if (!BcdComplexToText(z, out, mode)) out[0] = '\0';
}
void BcdComplexToTextBZ(const BcdComplex& z, char* out, int decimals) {
    if (!BcdComplexToTextB(z, out, decimals)) out[0] = '\0';
}
void BcdComplexToTextCZ(const BcdComplex& z, char* out, int digits) {
    if (!BcdComplexToTextC(z, out, digits)) out[0] = '\0';
}
void BcdComplexToTextNormalZ(const BcdComplex& z, char* out) {
    if (!BcdComplexToTextNormal(z, out)) out[0] = '\0';
}
void BcdComplexToTextDigitsZ(const BcdComplex& z, char* out, int w, int f, int g) {
    if (!BcdComplexToTextDigits(z, out, w, f, g)) out[0] = '\0';
}
void BcdComplexToTextPolarZ(const BcdComplex& z, char* out, int w, int f, int g, int unit) {
    if (!BcdComplexToTextPolar(z, out, w, f, g, unit)) out[0] = '\0';
}

}  // namespace tl
