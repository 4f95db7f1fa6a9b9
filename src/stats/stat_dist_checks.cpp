#include "stats/stat_dist_checks.h"

#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"
#include "stats/stat_dist_num.h"

namespace tl {

namespace {

constexpr BcdReal kTiny = StatLit("1E-99");

// The comparison answer of a copy (the engine rewrites its first operand).
int Compare(const BcdReal& a, const BcdReal& b) {
    BcdReal copy = a;
    return BcdCompare(copy, b);
}

bool Comparable(const BcdReal& x) {
    const int kind = BcdClassify(x);
    return kind == kBcdClassFinite || kind == kBcdClassPosInf || kind == kBcdClassNegInf;
}

bool Below(const BcdReal& x, const BcdReal& limit) {
    return Comparable(x) && Compare(x, limit) == kBcdLess;
}
bool Above(const BcdReal& x, const BcdReal& limit) {
    return Comparable(x) && Compare(x, limit) == kBcdGreater;
}

const BcdReal& Zero() {
    static constexpr BcdReal zero{};
    return zero;
}
constexpr BcdReal kOne = StatLit("1");

int Huge(bool negative, BcdReal& out) {
    const int backend = BcdGetBackend();
    out = BcdReal{};
    out.b[0] = 1;
    out.exp = BcdEncodeExpWord(negative, backend == kBcdBackendHandheld ? 999 : 299);
    return backend;
}

}  // namespace

int StatClassifyArg(const BcdReal& x) {
    switch (BcdClassify(x)) {
        case kBcdClassFinite:
            return 0;
        case kBcdClassError:
            return BcdGetErrorCode(x);
        default:
            return kStatNotFinite;
    }
}

int StatCheckPositive(const BcdReal& x) {
    if (int code = BcdGetErrorCode(x)) return code;
    return Comparable(x) && Compare(x, Zero()) != kBcdGreater ? kStatCalcError : 0;
}

int StatCheckInteger(const BcdReal& x) {
    if (int code = BcdGetErrorCode(x)) return code;
    return BcdHasFraction(x) ? kStatDomain : 0;
}

int StatCheckCount(const BcdReal& x) {
    if (int code = BcdGetErrorCode(x)) return code;
    return Below(x, Zero()) || BcdHasFraction(x) ? kStatDomain : 0;
}

int StatCheckPositiveInteger(const BcdReal& x) {
    if (int code = StatCheckPositive(x)) return code;
    return BcdHasFraction(x) ? kStatCalcError : 0;
}

int StatCheckProbability(const BcdReal& x) {
    if (int code = BcdGetErrorCode(x)) return code;
    return Below(x, Zero()) || Above(x, kOne) ? kStatCalcError : 0;
}

int StatCheckNonNegative(const BcdReal& x) {
    if (int code = BcdGetErrorCode(x)) return code;
    return Below(x, Zero()) ? kStatCalcError : 0;
}

int StatCheckLevel(const BcdReal& x) {
    if (int code = BcdGetErrorCode(x)) return code;
    return Below(x, Zero()) || (Comparable(x) && !Below(x, kOne)) ? kStatCalcError : 0;
}

int StatCheckBounds(const BcdReal& lower, const BcdReal& upper) {
    if (int code = BcdGetErrorCode(lower)) return code;
    if (int code = BcdGetErrorCode(upper)) return code;
    return Comparable(lower) && Below(upper, lower) ? kStatDomain : 0;
}

int StatFlushTiny(BcdReal& x) {
    const int kind = BcdClassify(x);
    if (kind == kBcdClassError) return BcdGetErrorCode(x);
    if (kind != kBcdClassFinite) return 0;
    if (!Below(x, Zero()) && Below(x, kTiny)) BcdMakeZero(x);
    return 0;
}

int StatPlusHuge(BcdReal& out) {
    return Huge(false, out);
}

int StatMinusHuge(BcdReal& out) {
    return Huge(true, out);
}

void StatMakeTenMinus4(BcdReal& out) {
    out = StatLit("1E-4");
}

void StatMakeGuardHuge(BcdReal& out) {
    out = BcdGetBackend() == kBcdBackendHandheld ? StatLit("9.99E999") : StatLit("9.99E299");
}

int StatInverseEnds(const BcdReal& area, BcdReal& out, int& error) {
    if (int code = StatCheckProbability(area)) {
        error = code;
        return -1;
    }
    if (Compare(area, Zero()) == kBcdEqual) {
        BcdMakePosInf(out);
        return 0;
    }
    if (Compare(area, kOne) == kBcdEqual) {
        BcdMakeZero(out);
        return 0;
    }
    return 1;
}

int StatFinishDensity(BcdReal& x) {
    if (int code = BcdCheck(x)) return code;
    StatCheckResult(x);
    if (int code = StatCheckNonNegative(x)) return code;
    return StatFlushTiny(x);
}

int StatFinishProbability(BcdReal& x) {
    if (int code = BcdCheck(x)) return code;
    StatCheckResult(x);
    if (int code = StatCheckProbability(x)) return code;
    return StatFlushTiny(x);
}

}  // namespace tl
