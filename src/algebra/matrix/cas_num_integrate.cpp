#include "algebra/matrix/cas_num_integrate.h"

#include <cstdint>
#include <string>
#include <utility>

#include "algebra/kernel/cas_result_codes.h"
#include "algebra/matrix/cas_gauss_kronrod_table.h"
#include "algebra/solve/cas_num_settings.h"
#include "algebra/text/cas_eval_at.h"
#include "base/busy_hooks.h"
#include "base/setup_flags.h"
#include "numbers/bcd_constants.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
#include "numbers/bcd_text.h"
#include "numbers/bcd_trig.h"

namespace tl {

namespace {

constexpr int kResultDigits = 11;
constexpr int kTruthCode = 32;

struct Rule {
    BcdReal node[8];
    BcdReal kronrod[8];
    BcdReal gauss[4];
};

// Plain digits and a point (the reader takes the handheld's tokens).
BcdReal Text(const char* text) {
    BcdReal r{};
    BcdFromText(text, r);
    return r;
}

Rule BuildRule() {
    Rule rule{};
    for (int i = 0; i < 8; ++i) {
        rule.node[i] = Text(kCasKronrodNodes[i]);
        rule.kronrod[i] = Text(kCasKronrodWeights[i]);
    }
    for (int i = 0; i < 4; ++i) rule.gauss[i] = Text(kCasGaussWeights[i]);
    return rule;
}

BcdReal Int64(std::int64_t n) {
    return Text(std::to_string(n).c_str());
}

BcdReal Zero() {
    BcdReal z{};
    BcdMakeZero(z);
    return z;
}

BcdComplex Complex(const BcdReal& re) {
    return {re, Zero()};
}

int Class(const BcdReal& x) {
    return BcdClassify(x);
}

bool IsFinite(const BcdReal& x) {
    return Class(x) == kBcdClassFinite;
}

bool IsUndefined(const BcdReal& x) {
    return Class(x) == kBcdClassUndefined;
}

bool IsTruth(const BcdReal& x) {
    return Class(x) == kBcdClassTrue || Class(x) == kBcdClassFalse;
}

bool IsZero(const BcdReal& x) {
    return IsFinite(x) && x.exp == 0;
}

bool IsNegative(const BcdReal& x) {
    return IsFinite(x) && !IsZero(x) && BcdExpWordIsNegative(x.exp);
}

BcdReal Abs(BcdReal x) {
    BcdAbs(x);
    return x;
}

// a > b for finite values.
bool Greater(const BcdReal& a, const BcdReal& b) {
    BcdReal c = a;
    return BcdCompare(c, b) == kBcdGreater;
}

BcdReal Modulus(BcdComplex z) {
    BcdComplexAbs(z);
    return z.re;
}

BcdComplex UndefinedValue() {
    BcdComplex z{};
    BcdSetUndefined(z.re);
    z.im = Zero();
    return z;
}

// 1E<e>.
BcdReal Power10(int e) {
    BcdReal r = Text("1");
    BcdScalePow10(r, static_cast<std::int16_t>(e));
    return r;
}

// The caller's angle unit and complex setting in force until destruction.
class SettingsScope {
public:
    SettingsScope(int angleUnit, int complexMode)
        : angle_(OsGetSetupFlag(2)), complex_(OsGetSetupFlag(3)) {
        changed_ = angle_ != angleUnit || complex_ != complexMode;
        if (changed_) CasNumRestoreSettings(angleUnit, complexMode);
    }
    ~SettingsScope() {
        if (changed_) CasNumRestoreSettings(angle_, complex_);
    }
    SettingsScope(const SettingsScope&) = delete;
    SettingsScope& operator=(const SettingsScope&) = delete;

private:
    int angle_;
    int complex_;
    bool changed_ = false;
};

class Integrator {
public:
    Integrator(const std::uint8_t* f, const std::uint8_t* var, const BcdReal& tolerance)
        : f_(f), var_(var), tolerance_(tolerance), rule_(BuildRule()) {}

    // The integrand at a point: 0 with the value (Undefined marks a value
    // that has none), or a code.
    int EvalComplex(BcdComplex point, BcdComplex* value) const {
        const int code = CasEvalAtValueChecked(f_, var_, &point);
        if (code != 0) return code;
        BcdComplex v = point;
        if (IsTruth(v.re)) return kTruthCode;
        if (!IsFinite(v.re)) {
            *value = UndefinedValue();
            return 0;
        }
        if (!IsZero(v.im)) {
            if (IsTruth(v.im)) return kTruthCode;
            if (!IsFinite(v.im)) {
                *value = UndefinedValue();
                return 0;
            }
        } else {
            v.im = Zero();
        }
        *value = v;
        return 0;
    }

    // With the substitution x = tan(t): f(tan t) / cos(t)^2.
    int IntegrandAt(const BcdComplex& t, BcdComplex* value) const {
        if (!substitute_) return EvalComplex(t, value);
        if (CasNumNearHalfPi(t.re)) {
            *value = UndefinedValue();
            return 0;
        }
        BcdReal x = t.re, c = t.re;
        BcdTan(x, kBcdRadians);
        BcdCos(c, kBcdRadians);
        BcdMul(c, c);
        BcdComplex fx{};
        if (const int code = EvalComplex(Complex(x), &fx)) return code;
        if (IsUndefined(fx.re)) {
            *value = fx;
            return 0;
        }
        BcdComplexDiv(fx, Complex(c));
        *value = IsFinite(fx.re) ? fx : UndefinedValue();
        return 0;
    }

    struct Panel {
        BcdComplex kronrod;
        BcdReal estimate;
        bool undefined = false;
    };

    // One panel from a to b: 0 or a code.
    int GaussKronrod(const BcdComplex& a, const BcdComplex& b, Panel* panel) const {
        BcdComplex h = b;
        BcdComplexSub(h, a);
        BcdComplexMul(h, Complex(Text("0.5")));
        BcdComplex hz = h;
        if (BcdComplexIsZero(hz) == kBcdYes) return kCasTimedOut;
        BcdComplex c = a;
        BcdComplexAdd(c, b);
        BcdComplexMul(c, Complex(Text("0.5")));
        panel->undefined = false;
        BcdComplex fc{};
        if (const int code = IntegrandAt(c, &fc)) return code;
        if (IsUndefined(fc.re)) return MarkUndefined(panel);
        BcdComplex k = fc, g = fc;
        BcdComplexMul(k, Complex(rule_.kronrod[7]));
        BcdComplexMul(g, Complex(rule_.gauss[3]));
        for (int i : {1, 3, 5, 0, 2, 4, 6}) {
            BcdComplex offset = h;
            BcdComplexMul(offset, Complex(rule_.node[i]));
            BcdComplex left = c, right = c;
            BcdComplexSub(left, offset);
            BcdComplexAdd(right, offset);
            BcdComplex fl{}, fr{};
            if (const int code = IntegrandAt(left, &fl)) return code;
            if (IsUndefined(fl.re)) return MarkUndefined(panel);
            if (const int code = IntegrandAt(right, &fr)) return code;
            if (IsUndefined(fr.re)) return MarkUndefined(panel);
            BcdComplexAdd(fl, fr);
            BcdComplex term = fl;
            BcdComplexMul(term, Complex(rule_.kronrod[i]));
            BcdComplexAdd(k, term);
            if (i % 2 == 1) {
                BcdComplexMul(fl, Complex(rule_.gauss[(i - 1) / 2]));
                BcdComplexAdd(g, fl);
            }
        }
        BcdComplexMul(k, h);
        BcdComplexMul(g, h);
        BcdComplex d = k;
        BcdComplexSub(d, g);
        const BcdReal floor = [&] {
            BcdReal f = Modulus(k);
            BcdMul(f, Power10(-12));
            return f;
        }();
        DropRoundingDigit(d.re, floor);
        DropRoundingDigit(d.im, floor);
        panel->kronrod = k;
        panel->estimate = Modulus(d);
        if (!IsFinite(panel->estimate) || !IsFinite(k.re) || !IsFinite(k.im))
            return MarkUndefined(panel);
        return 0;
    }

    // Runs the walk from lower to upper; 0 or a code, *result the sum.
    int Adaptive(const BcdReal& lower, const BcdReal& upper, BcdComplex* result,
                 BcdReal* direction) {
        BaseBusyBegin();
        substitute_ = (Class(lower) == kBcdClassNegInf) || (Class(upper) == kBcdClassPosInf);
        for (const BcdReal* bound : {&lower, &upper}) {
            BcdComplex v{};
            const int code = EvalComplex(Complex(*bound), &v);
            if (code != 0 && code != kCasOverflow) return code;
        }
        {
            BcdReal l = lower;
            if (BcdCompare(l, upper) == kBcdEqual) {
                *result = Complex(Zero());
                return 0;
            }
        }
        BcdComplex a = Complex(substitute_ ? Angle(lower) : lower);
        BcdComplex b = Complex(substitute_ ? Angle(upper) : upper);
        Panel whole{};
        if (const int code = GaussKronrod(a, b, &whole)) return code;
        if (whole.undefined) return Undefined(result);
        if (IsZero(whole.estimate)) {
            *result = Rounded(whole.kronrod);
            return 0;
        }
        BcdComplex mid = a;
        BcdComplexAdd(mid, b);
        BcdComplexMul(mid, Complex(Text("0.5")));
        Panel first{}, second{};
        if (const int code = GaussKronrod(a, mid, &first)) return code;
        if (first.undefined) return Undefined(result);
        if (const int code = GaussKronrod(b, mid, &second)) return code;
        if (second.undefined) return Undefined(result);
        Panel current = first;
        if (Greater(first.estimate, second.estimate)) {
            std::swap(a, b);
            BcdNegate(*direction);
            current = second;
        }
        BcdComplex width = b;
        BcdComplexSub(width, a);
        return Walk(a, width, current, result);
    }

private:
    static int MarkUndefined(Panel* panel) {
        panel->undefined = true;
        panel->kronrod = UndefinedValue();
        return 0;
    }

    static int Undefined(BcdComplex* result) {
        *result = UndefinedValue();
        return 0;
    }

    static BcdReal Angle(const BcdReal& bound) {
        BcdReal half{};
        BcdMakeHalfPi(half);
        if (Class(bound) == kBcdClassPosInf) return half;
        if (Class(bound) == kBcdClassNegInf) {
            BcdNegate(half);
            return half;
        }
        BcdReal t = bound;
        BcdAtan(t, kBcdRadians);
        return t;
    }

    // A difference whose digits are a single 1 to 4 is the last digit of the
    // rule's own rounding, but only when it is also tiny beside the value:
    // an estimate of 4E5 is no rounding noise.
    static void DropRoundingDigit(BcdReal& part, const BcdReal& floor) {
        if (!IsFinite(part) || IsZero(part)) return;
        const int lead = part.b[0] & 0x0F;
        for (int i = 1; i < 8; ++i)
            if (part.b[i] != 0) return;
        if (lead < 1 || lead > 4) return;
        if (Greater(Abs(part), floor)) return;
        part = Zero();
    }

    static BcdComplex Rounded(BcdComplex z) {
        BcdRoundSignificant(z.re, kResultDigits + 1);
        BcdRoundSignificant(z.im, kResultDigits + 1);
        return z;
    }

    // The panel k of n at the current depth: a + W (k - n)/n to a + W (k + 1 - n)/n.
    static BcdComplex PanelPoint(const BcdComplex& a, const BcdComplex& width, std::int64_t k,
                                 std::int64_t n) {
        BcdReal fraction = Int64(k - n);
        BcdDiv(fraction, Int64(n));
        BcdComplex p = width;
        BcdComplexMul(p, Complex(fraction));
        BcdComplexAdd(p, a);
        return p;
    }

    BcdComplex Total() const {
        BcdComplex t{posRe_, posIm_};
        BcdAdd(t.re, negRe_);
        BcdAdd(t.im, negIm_);
        return t;
    }

    BcdReal MagnitudeSum() const {
        BcdReal s = posRe_;
        BcdSub(s, negRe_);
        BcdAdd(s, posIm_);
        BcdSub(s, negIm_);
        return s;
    }

    void Accept(const BcdComplex& k) {
        BcdAdd(IsNegative(k.re) ? negRe_ : posRe_, k.re);
        BcdAdd(IsNegative(k.im) ? negIm_ : posIm_, k.im);
    }

    // The threshold a panel's estimate is held to; false when the product
    // cannot be formed (the panel is accepted).
    bool Threshold(const BcdReal& kModulus, BcdReal* threshold) const {
        BcdReal product = kModulus;
        if (BcdMul(product, tolerance_) != 0 || !IsFinite(product)) return false;
        const BcdReal floor = Power10(-10);
        if (!IsZero(product) && BcdGetExponent(product) >= -10) {
            *threshold = product;
            return true;
        }
        BcdReal scaled = MagnitudeSum();
        BcdMul(scaled, floor);
        if (Greater(kModulus, floor) || Greater(scaled, kModulus))
            *threshold = floor;
        else
            *threshold = product;
        return true;
    }

    int Walk(const BcdComplex& a, const BcdComplex& width, Panel current, BcdComplex* result) {
        posRe_ = negRe_ = posIm_ = negIm_ = Zero();
        std::int64_t k = 2, n = 2;
        int depth = 1;
        bool first = true;
        for (int steps = 1;;) {
            if (++steps >= kCasNumIntegrateMaxSteps) return kCasTimedOut;
            if (!first) {
                const int code = GaussKronrod(PanelPoint(a, width, k, n),
                                              PanelPoint(a, width, k + 1, n), &current);
                if (code != 0) return code;
            }
            first = false;
            if (current.undefined) return Undefined(result);
            const BcdReal kModulus = Modulus(current.kronrod);
            BcdReal threshold{};
            if (Threshold(kModulus, &threshold) && Greater(current.estimate, threshold)) {
                if (depth + 1 < kCasNumIntegrateMaxDepth) {
                    ++depth;
                    k *= 2;
                    n *= 2;
                    continue;
                }
                // At the deepest level only a contribution within the tolerance goes in.
                BcdComplex before = Total(), after = Total();
                BcdComplexAdd(after, current.kronrod);
                BcdComplexSub(after, before);
                if (Greater(Modulus(after), tolerance_)) return kCasTimedOut;
            }
            Accept(current.kronrod);
            while (k % 2 == 1 && k != 1) {
                k = (k - 1) / 2;
                n /= 2;
                --depth;
            }
            if (k == 1) break;
            ++k;
        }
        *result = Rounded(Total());
        return 0;
    }

    const std::uint8_t* f_;
    const std::uint8_t* var_;
    BcdReal tolerance_;
    Rule rule_;
    bool substitute_ = false;
    BcdReal posRe_{}, negRe_{}, posIm_{}, negIm_{};
};

}  // namespace

bool CasNumNearHalfPi(const BcdReal& t) {
    BcdReal half{};
    BcdMakeHalfPi(half);
    return Greater(t, Text("1.570796326793")) && Greater(half, t);
}

int CasNumIntegrate(const std::uint8_t* integrand, const std::uint8_t* variable,
                    const BcdReal* lower, const BcdReal* upper, BcdReal* tolerance, int angleUnit,
                    int complexMode, BcdComplex* out, int /*trigFlag*/) {
    if (IsZero(*tolerance)) *tolerance = Power10(-5);
    if (IsUndefined(*tolerance) || Class(*tolerance) == kBcdClassError) {
        *out = Complex(*tolerance);
        return IsUndefined(*tolerance) ? kCasUndefined : BcdGetErrorCode(*tolerance);
    }
    if (!IsFinite(*tolerance) || IsNegative(*tolerance)) return kBcdErrNotFinite;
    if (IsTruth(*lower) || IsTruth(*upper)) return kBcdErrNotFinite;
    if (IsUndefined(*lower) || IsUndefined(*upper)) {
        *out = UndefinedValue();
        return 0;
    }
    const SettingsScope settings(angleUnit, complexMode);
    BcdReal direction = Text("1");
    BcdComplex result{};
    Integrator integrator(integrand, variable, *tolerance);
    if (const int code = integrator.Adaptive(*lower, *upper, &result, &direction)) {
        *out = UndefinedValue();
        return code;
    }
    if (IsUndefined(result.re)) {
        *out = result;
        return kCasCantSolve;
    }
    const int code = BcdComplexMul(result, Complex(direction));
    *out = result;
    return code;
}

}  // namespace tl
