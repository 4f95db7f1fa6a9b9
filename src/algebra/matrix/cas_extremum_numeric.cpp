#include "algebra/matrix/cas_extremum_numeric.h"

#include <vector>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_names.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/matrix/cas_numeric_value.h"
#include "algebra/solve/cas_num_settings.h"
#include "algebra/text/cas_eval_at.h"
#include "algebra/text/cas_number_services.h"
#include "algebra/text/txt_stored_expr.h"
#include "base/busy_hooks.h"
#include "base/setup_flags.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_constants.h"
#include "numbers/bcd_rounding.h"
#include "numbers/bcd_text.h"
#include "numbers/bcd_value_ops.h"

namespace tl {

namespace {

using num::Abs;
using num::Add;
using num::Div;
using num::Finite;
using num::Int;
using num::IsError;
using num::Mul;
using num::Sub;

constexpr int kMaxIterations = 2000;
constexpr int kEdgeLevels = 16;
constexpr int kEdgeSteps = 9;
constexpr int kRefineReach = 10;
constexpr int kTruthCode = 32;
constexpr int kBadBoundCode = 8;
constexpr int kRangeCode = 16;

BcdReal Num(const char* text) {
    BcdReal r{};
    BcdFromText(text, r);
    return r;
}

int Cls(const BcdReal& x) {
    return BcdClassify(x);
}

// A value a comparison can use: a number or an infinity.
bool Usable(const BcdReal& x) {
    const int c = Cls(x);
    return c == kBcdClassFinite || c == kBcdClassPosInf || c == kBcdClassNegInf;
}

// -1, 0 or 1 for usable values, infinities by their direction.
int Order(const BcdReal& a, const BcdReal& b) {
    const int ca = Cls(a), cb = Cls(b);
    auto rank = [](int c) { return c == kBcdClassNegInf ? -1 : c == kBcdClassPosInf ? 1 : 0; };
    if (ca != kBcdClassFinite || cb != kBcdClassFinite) {
        const int ra = rank(ca), rb = rank(cb);
        return ra < rb ? -1 : ra > rb ? 1 : 0;
    }
    BcdReal t = a;
    const int answer = BcdCompare(t, b);
    return answer == kBcdLess ? -1 : answer == kBcdGreater ? 1 : 0;
}

BcdReal ErrorValue(int code) {
    BcdReal r{};
    BcdMakeError(code, r);
    return r;
}

// The angle unit and complex setting of the search in force until
// destruction, the caller's put back then.
class SearchSettings {
public:
    SearchSettings(int angleUnit, int complexMode)
        : angle_(OsGetSetupFlag(2)), complex_(OsGetSetupFlag(3)) {
        changed_ = angle_ != angleUnit || complex_ != complexMode;
        if (changed_) CasNumRestoreSettings(angleUnit, complexMode);
    }
    ~SearchSettings() {
        if (changed_) CasNumRestoreSettings(angle_, complex_);
    }
    SearchSettings(const SearchSettings&) = delete;
    SearchSettings& operator=(const SearchSettings&) = delete;

private:
    int angle_;
    int complex_;
    bool changed_ = false;
};

struct Point {
    BcdReal x{};
    BcdReal v{};
};

enum class Check { kValue, kUndefined, kStop };

class Search {
public:
    Search(int mode, const std::uint8_t* f, const std::uint8_t* var, int digits, int complexMode)
        : mode_(mode), f_(f), var_(var), digits_(digits), complexMode_(complexMode),
          eps_(num::Pow10(-16)) {}

    int Run(BcdReal lo, BcdReal hi, BcdReal* point, BcdReal* value);

private:
    // The function at x: 0 with the value, or the code (the value then the
    // error value).
    int Eval(const BcdReal& x, BcdReal* v, bool strict) const {
        BcdComplex z{x, Int(0)};
        BcdMakeZero(z.im);
        int code = CasEvalAtValueChecked(f_, var_, &z);
        if (code == 0) {
            if (Cls(z.re) == kBcdClassTrue || Cls(z.re) == kBcdClassFalse) {
                code = kTruthCode;
            } else if (Finite(z.im) && BcdIsZeroTest(z.im) != kBcdYes) {
                code = strict && complexMode_ != 1 ? kCasCantSolve : kCasNonReal;
            }
        } else if (strict && (code == kCasOverflow || code == kCasDomain)) {
            code = kCasCantSolve;
        }
        *v = code == 0 ? z.re : ErrorValue(code);
        return code;
    }

    // Stop, undefined or value; a stop leaves its point, value and code in
    // stop_ and stopCode_. Minus infinity in a minimum search (plus infinity
    // in a maximum search) is a stop that answers.
    Check At(const BcdReal& x, BcdReal* v, bool strict) {
        const int code = Eval(x, v, strict);
        if (code != 0) {
            if (!strict && (code == kCasOverflow || code == kCasDomain || code == kCasNonReal))
                return Check::kValue;
            stop_ = {*v, *v};
            stopCode_ = code;
            return Check::kStop;
        }
        const int c = Cls(*v);
        if ((mode_ == 0 && c == kBcdClassNegInf) || (mode_ == 1 && c == kBcdClassPosInf)) {
            stop_ = {x, *v};
            stopCode_ = 0;
            return Check::kStop;
        }
        return c == kBcdClassUndefined ? Check::kUndefined : Check::kValue;
    }

    bool Better(const BcdReal& a, const BcdReal& b) const {
        const int o = Order(a, b);
        return mode_ == 0 ? o < 0 : o > 0;
    }

    bool NotWorse(const BcdReal& a, const BcdReal& b) const {
        const int o = Order(a, b);
        return mode_ == 0 ? o <= 0 : o >= 0;
    }

    void Offer(const Point& p, bool ties) {
        if (!Usable(p.v)) return;
        if (!haveBest_ || (ties ? NotWorse(p.v, best_.v) : Better(p.v, best_.v))) {
            best_ = p;
            haveBest_ = true;
        }
    }

    bool Tiny(const BcdReal& x, const BcdReal& step) const {
        return Order(Mul(Abs(x), eps_), step) >= 0;
    }

    int FinitePart(BcdReal& lo, BcdReal& hi, const BcdReal& h, int n, bool loFinite,
                   bool hiFinite);
    int WalkEdge(Point& e, const BcdReal& bound, int dir, BcdReal step);
    int Pass(const BcdReal& p, const BcdReal& q, BcdReal h, int n);
    void Snap(const BcdReal& lo, const BcdReal& hi);

    int mode_;
    const std::uint8_t* f_;
    const std::uint8_t* var_;
    int digits_;
    int complexMode_;
    BcdReal eps_;
    Point best_{};
    bool haveBest_ = false;
    Point stop_{};
    int stopCode_ = 0;
};

// Both ends' values are known; at least one is not finite. The interval
// shrinks to the leftmost and rightmost finite points found.
int Search::FinitePart(BcdReal& lo, BcdReal& hi, const BcdReal& h, int n, bool loFinite,
                       bool hiFinite) {
    Point left{}, right{};
    bool found = false;
    for (int i = 0; i <= n && !found; ++i) {
        BcdReal x = Add(lo, Mul(Int(i), h));
        if (Order(x, hi) > 0) x = hi;
        BcdReal v{};
        const Check c = At(x, &v, false);
        if (c == Check::kStop) return -1;
        if (c == Check::kValue && Finite(v)) {
            left = {x, v};
            found = true;
        }
    }
    if (!found) return kCasCantSolve;
    found = false;
    for (int i = 0; i <= n && !found; ++i) {
        BcdReal x = Sub(hi, Mul(Int(i), h));
        if (Order(x, lo) < 0) x = lo;
        BcdReal v{};
        const Check c = At(x, &v, false);
        if (c == Check::kStop) return -1;
        if (c == Check::kValue && Finite(v)) {
            right = {x, v};
            found = true;
        }
    }
    if (!found) return kCasCantSolve;
    BcdReal step = h;
    if (Order(left.x, right.x) >= 0) {
        // A single finite spot: look closer until it has a width.
        right = left;
        for (int it = 0;; ++it) {
            if (it >= kMaxIterations) return kCasCantSolve;
            step = Div(step, Int(10));
            if (Tiny(left.x, step)) {
                stop_ = left;
                stopCode_ = 0;
                return -1;
            }
            for (int k = 0; k < kEdgeSteps && !loFinite; ++k) {
                const BcdReal x = Sub(left.x, step);
                BcdReal v{};
                const Check c = At(x, &v, false);
                if (c == Check::kStop) return -1;
                if (c != Check::kValue || !Finite(v)) break;
                left = {x, v};
            }
            for (int k = 0; k < kEdgeSteps && !hiFinite; ++k) {
                const BcdReal x = Add(right.x, step);
                BcdReal v{};
                const Check c = At(x, &v, false);
                if (c == Check::kStop) return -1;
                if (c != Check::kValue || !Finite(v)) break;
                right = {x, v};
            }
            if (Order(left.x, right.x) < 0) break;
        }
    }
    if (!loFinite)
        if (const int code = WalkEdge(left, lo, -1, step)) return code;
    if (!hiFinite)
        if (const int code = WalkEdge(right, hi, 1, step)) return code;
    lo = left.x;
    hi = right.x;
    best_ = left;
    haveBest_ = true;
    return 0;
}

// Moves the finite edge e towards the bound (whose value is not finite) in
// direction dir (-1 left, 1 right): 0, -1 for a stop, or a code.
int Search::WalkEdge(Point& e, const BcdReal& bound, int dir, BcdReal step) {
    auto along = [dir](const BcdReal& from, int k, const BcdReal& s) {
        const BcdReal d = Mul(Int(k), s);
        return dir < 0 ? Sub(from, d) : Add(from, d);
    };
    auto beyond = [dir](const BcdReal& a, const BcdReal& b) {
        return dir < 0 ? Order(a, b) < 0 : Order(a, b) > 0;
    };
    for (int level = 0; level < kEdgeLevels; ++level) {
        if (Tiny(e.x, step)) break;
        // (a) Steps outward from e, finer and finer until one lands.
        Point a = e;
        BcdReal sa = step;
        bool aFound = false;
        for (int d = 0; !aFound; ++d) {
            if (d >= kMaxIterations) return kCasCantSolve;
            sa = Div(sa, Int(10));
            if (Tiny(e.x, sa)) break;
            for (int k = 1; k <= kEdgeSteps; ++k) {
                const BcdReal x = along(e.x, k, sa);
                if (!beyond(bound, x)) break;
                BcdReal v{};
                const Check c = At(x, &v, false);
                if (c == Check::kStop) return -1;
                if (c != Check::kValue || !Finite(v)) break;
                a = {x, v};
                aFound = true;
            }
        }
        // (b) From one step beyond e, back towards it until a value is met.
        const BcdReal start = along(e.x, 1, step);
        Point b{};
        BcdReal sb = step;
        bool bFound = false;
        for (int d = 0; !bFound; ++d) {
            if (d >= kMaxIterations) return kCasCantSolve;
            sb = Div(sb, Int(10));
            if (Tiny(e.x, sb)) break;
            for (int k = 1; k <= kEdgeSteps; ++k) {
                const BcdReal x = along(start, -k, sb);
                if (!beyond(x, a.x)) break;
                if (!beyond(bound, x)) continue;
                BcdReal v{};
                const Check c = At(x, &v, false);
                if (c == Check::kStop) return -1;
                if (c == Check::kValue && Finite(v)) {
                    b = {x, v};
                    bFound = true;
                    break;
                }
            }
        }
        if (bFound) {
            e = b;
            step = sb;
        } else if (aFound) {
            e = a;
            step = sa;
        } else {
            break;
        }
    }
    return 0;
}

// A grid pass over [p, q] and its refinement around the best point: 0, -1
// for a stop, or a code.
int Search::Pass(const BcdReal& p, const BcdReal& q, BcdReal h, int n) {
    for (int i = 1; i <= n; ++i) {
        BcdReal x = Add(p, Mul(Int(i), h));
        if (Order(x, q) > 0) x = q;
        BcdReal v{};
        const Check c = At(x, &v, true);
        if (c == Check::kStop) {
            if (i == n) break;
            return -1;
        }
        if (c == Check::kValue) Offer({x, v}, true);
    }
    for (int it = 0;; ++it) {
        if (it >= kMaxIterations) return kCasCantSolve;
        h = Div(h, Int(10));
        if (BcdGetExponent(h) < -digits_ || !haveBest_ || Tiny(best_.x, h)) break;
        const BcdReal center = best_.x;
        const int first = Order(center, p) == 0 ? 0 : -kRefineReach;
        const int last = Order(center, q) == 0 ? 0 : kRefineReach;
        for (int o = first; o <= last; ++o) {
            BcdReal x = Add(center, Mul(Int(o), h));
            // The points stay inside the pass's interval.
            if (Order(x, q) > 0) x = q;
            if (Order(x, p) < 0) x = p;
            BcdReal v{};
            const Check c = At(x, &v, true);
            if (c == Check::kStop) return -1;
            if (c == Check::kValue) Offer({x, v}, false);
        }
    }
    return 0;
}

// A point a hair from a multiple of pi/120 becomes that multiple when its
// value is not worse there.
void Search::Snap(const BcdReal& lo, const BcdReal& hi) {
    BcdReal k = Mul(best_.x, Num("38.1972"));
    BcdRoundSignificant(k, 7);  // six significant digits
    if (!Finite(k) || BcdHasFraction(k)) return;
    BcdReal pi{};
    BcdMakePi(pi);
    const BcdReal x = Div(Mul(k, pi), Int(120));
    if (Order(x, best_.x) == 0 || Order(x, lo) < 0 || Order(x, hi) > 0) return;
    BcdReal v{};
    if (At(x, &v, true) == Check::kValue && Usable(v) && NotWorse(v, best_.v)) best_ = {x, v};
}

int Search::Run(BcdReal lo, BcdReal hi, BcdReal* point, BcdReal* value) {
    auto finish = [&](const Point& p, int code) {
        *point = p.x;
        *value = p.v;
        return code;
    };
    // Infinite bounds: the search may end there; otherwise a large number
    // stands for them.
    if (Cls(lo) == kBcdClassNegInf) {
        BcdReal v{};
        Eval(lo, &v, false);
        if (mode_ == 0 && Cls(v) == kBcdClassNegInf) return finish({lo, v}, 0);
        lo = Int(-9);
        BcdScalePow10(lo, BcdGetBackend() == kBcdBackendHandheld ? 999 : 299);
    }
    if (Cls(hi) == kBcdClassPosInf) {
        BcdReal v{};
        Eval(hi, &v, false);
        if (mode_ == 1 && Cls(v) == kBcdClassPosInf) return finish({hi, v}, 0);
        hi = Int(9);
        BcdScalePow10(hi, 299);
    }
    BcdReal h{};
    int n = 0;
    if (const int code = CasNumExtremumGrid(lo, hi, &h, &n)) return finish({ErrorValue(code), ErrorValue(code)}, code);
    BcdReal flo{}, fhi{};
    if (At(lo, &flo, false) == Check::kStop) return finish(stop_, stopCode_);
    if (At(hi, &fhi, false) == Check::kStop) return finish(stop_, stopCode_);
    // The best point starts at the first point with a usable value.
    Offer({lo, flo}, true);
    if (!Finite(flo) || !Finite(fhi)) {
        const int code = FinitePart(lo, hi, h, n, Finite(flo), Finite(fhi));
        if (code < 0) return finish(stop_, stopCode_);
        if (code > 0) return finish({ErrorValue(code), ErrorValue(code)}, code);
        if (Order(lo, hi) >= 0) return finish(best_, 0);
        if (const int grid = CasNumExtremumGrid(lo, hi, &h, &n))
            return finish({ErrorValue(grid), ErrorValue(grid)}, grid);
    }
    // A stop inside a pass ends the search with that stop, as it does
    // before the passes.
    auto ended = [&](int code) {
        return code < 0 ? finish(stop_, stopCode_) : finish({ErrorValue(code), ErrorValue(code)}, code);
    };
    // Wide intervals: the neighbourhoods of zero get a grid of their own.
    if (Order(h, Int(1)) >= 0) {
        BcdReal twoPi{};
        BcdMakeTwoPi(twoPi);
        for (const BcdReal& w : {Int(10), twoPi}) {
            BcdReal p = w;
            BcdNegate(p);
            if (Order(p, lo) < 0) p = lo;
            BcdReal q = w;
            if (Order(q, hi) > 0) q = hi;
            if (Order(p, q) >= 0) continue;
            BcdReal wh{};
            int wn = 0;
            if (CasNumExtremumGrid(p, q, &wh, &wn) != 0) continue;
            if (const int code = Pass(p, q, wh, wn)) return ended(code);
        }
    }
    if (const int code = Pass(lo, hi, h, n)) return ended(code);
    if (!haveBest_) return ended(kCasCantSolve);
    if (IsError(best_.x) || IsError(best_.v)) {
        const int code = BcdGetErrorCode(IsError(best_.x) ? best_.x : best_.v);
        return finish({best_.x, best_.x}, code);
    }
    Snap(lo, hi);
    return finish(best_, 0);
}

}  // namespace

int CasNumExtremumGrid(const BcdReal& lower, const BcdReal& upper, BcdReal* step, int* count) {
    const BcdReal width = Sub(Div(upper, Int(100)), Div(lower, Int(100)));
    if (!Finite(width) || BcdIsZeroTest(const_cast<BcdReal&>(width)) == kBcdYes) return kRangeCode;
    *step = num::Pow10(BcdGetExponent(width));
    const BcdReal points = Add(Sub(Div(upper, *step), Div(lower, *step)), Int(1));
    std::int16_t n = 0;
    if (BcdToShortChecked(points, n) != 0 || n < 0) return kRangeCode;
    *count = n;
    return 0;
}

int CasNumExtremumSearch(int mode, const std::uint8_t* expr, const std::uint8_t* var,
                         const BcdReal& lower, const BcdReal& upper, const BcdReal& n,
                         int angleUnit, int complexMode, BcdReal* point, BcdReal* value) {
    BaseBusyBegin();
    auto fail = [&](int code) {
        *point = *value = ErrorValue(code);
        return code;
    };
    for (const BcdReal* b : {&lower, &upper}) {
        const int c = Cls(*b);
        if (c == kBcdClassTrue || c == kBcdClassFalse) return fail(kBadBoundCode);
        if (c == kBcdClassError) {
            *point = *value = *b;
            return BcdGetErrorCode(*b);
        }
        if (c == kBcdClassUndefined) return fail(kRangeCode);
    }
    if (Order(lower, upper) >= 0) return fail(kRangeCode);
    std::int16_t digits = 0;
    if (!Finite(n) || BcdHasFraction(n) || BcdToShortChecked(n, digits) != 0 || digits < 1 ||
        digits > 9)
        return fail(kBadBoundCode);
    const SearchSettings settings(angleUnit, complexMode);
    Search search(mode, expr, var, digits, complexMode);
    return search.Run(lower, upper, point, value);
}

namespace {

ExprNode* NotFound(const ExprNode* expr) {
    ExprNode* list = CasNewLeaf(kExprList, 0);
    CasAppendArg(list, CasCopyTree(expr));
    return list;
}

// A bound as a decimal; false when it is no real and no infinity.
bool BoundValue(const ExprNode* bound, BcdReal* out) {
    ExprNode* a = CasApproximate(CasCopyTree(bound));
    const bool ok = a->kind == kExprReal || a->kind == kExprInfinity || a->kind == kExprInteger;
    if (ok && !CasNodeToNumber(a, out)) CasNodeToBcd(a, out);
    CasFreeTree(a);
    return ok;
}

std::vector<std::uint8_t> Stored(const ExprNode* tree) {
    ExprNode* copy = CasCopyTree(tree);
    const std::size_t size = CasStoredSize(copy);
    std::vector<std::uint8_t> block(size == 0 ? 4 : size);
    const bool written = size != 0 && CasWriteStoredExpr(&copy, block.data(), size) != nullptr;
    CasFreeTree(copy);
    if (!written) CasRaise(kCasInsufficientMemory);
    return block;
}

}  // namespace

ExprNode* CasExtremumNumeric(const CasExtremumRequest& r) {
    ExprNode* probe = CasCopyTree(r.expr);
    ExprNode* zero = CasInteger(0);
    CasReplaceAll(&probe, r.var, zero);
    CasFreeTree(zero);
    const bool symbols = CasContainsKind3(probe, kExprName, kExprConst, kExprConstN);
    CasFreeTree(probe);
    if (symbols) return NotFound(r.expr);
    BcdReal lo{}, hi{};
    if (!BoundValue(r.lower, &lo) || !BoundValue(r.upper, &hi)) return NotFound(r.expr);
    const std::vector<std::uint8_t> f = Stored(r.expr);
    const std::vector<std::uint8_t> v = Stored(r.var);
    const int complexMode = CasComplexCalc() ? 2 : 1;
    CasSetVarTouched();
    BcdReal point{}, value{};
    const int code = CasNumExtremumSearch(r.isMin ? 0 : 1, f.data(), v.data(), lo, hi,
                                          Int(r.precision), 1, complexMode, &point, &value);
    switch (code) {
        case 0:
            break;
        case 3:
        case 14:
        case kCasNoSolution:
        case kCasCantSolve:
        case kCasTimedOut:
        case kCasUndefinedVariable:
            return NotFound(r.expr);
        case kCasInsufficientMemory:
            CasRaise(kCasInsufficientMemory);
        default:
            return CasError(code);
    }
    if (IsError(point)) return CasError(BcdGetErrorCode(point));
    int status = 0;
    ExprNode* valueNode = CasNodeFromNumber(value, &status);
    if (status != 0) return CasError(status);
    ExprNode* pointNode = CasNodeFromNumber(point, &status);
    if (status != 0) {
        CasFreeTree(valueNode);
        return CasError(status);
    }
    ExprNode* list = CasNewLeaf(kExprList, 0);
    CasAppendArg(list, CasNewNode2(kExprEqual, CasNewName(r.isMin ? "MinValue" : "MaxValue"), valueNode));
    CasAppendArg(list, CasNewNode2(kExprEqual, CasCopyTree(r.var), pointNode));
    return list;
}

}  // namespace tl
