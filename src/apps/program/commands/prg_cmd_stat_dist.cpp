#include "apps/program/commands/prg_cmd_stat_dist.h"

#include <array>
#include <string>
#include <utility>

#include "apps/program/commands/prg_cmd_stat_results.h"
#include "apps/program/prg_args.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_stat_args.h"
#include "numbers/bcd_real.h"
#include "stats/stat_binomial.h"
#include "stats/stat_chi_poisson.h"
#include "stats/stat_f.h"
#include "stats/stat_geo_hypergeo.h"
#include "stats/stat_normal.h"
#include "stats/stat_result_vars.h"
#include "stats/stat_t.h"

namespace tl {

namespace {

using R = StatResult;

// Positions 0 and 1 of the CD commands may be infinite.
constexpr unsigned kBoundsMayBeInfinite = 0x3;
constexpr int kLess = 2;  // BcdCompare's answer

// Exactly n reals by the reader of the command's family: fewer give 45.
int Numbers(PrgCursor& c, int n, BcdReal* values, unsigned infinities) {
    int read = 0;
    if (int rc = PrgParseNumberArgsIndexed(c, n, values, infinities, &read)) return rc;
    return read < n ? kPrgErrArgCount : 0;
}

// The arguments from the cursor to the statement's end.
int CountArgs(PrgCursor c) {
    int count = 0;
    for (;;) {
        std::string text;
        std::uint8_t flags = 0;
        PrgParseRawArg(c, &text, &flags);
        if (!(flags & kPrgArgPresent) && count == 0 && PrgIsLastArg(flags)) return 0;
        ++count;
        if (PrgIsLastArg(flags) || !PrgNextArg(c)) return count;
    }
}

// Exactly n finite reals: more give 8, fewer 45.
int FiniteNumbers(PrgCursor& c, int n, BcdReal* values) {
    const int given = CountArgs(c);
    if (int rc = PrgParseNumbers(c, n, values)) return rc;
    return given < n ? kPrgErrArgCount : 0;
}

int Store(R result, const BcdReal& value) {
    return PrgStoreStatResult(StatResultCode(result), value);
}

// ---- densities ----

int NormPD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal v[3];
    if (int rc = Numbers(c, 3, v, 0)) return rc;
    StatNormArgs a;
    a.x = v[0], a.sigma = v[1], a.mu = v[2];
    if (int rc = StatNormPD(a)) return rc;
    record.kind = 118;
    return Store(R::kProb, a.density);
}

int TPD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal v[2];
    if (int rc = Numbers(c, 2, v, 0)) return rc;
    StatTArgs a;
    a.x = v[0], a.df = v[1];
    if (int rc = StatTPD(a)) return rc;
    record.kind = 121;
    return Store(R::kProb, a.density);
}

int ChiPD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal v[2];
    if (int rc = Numbers(c, 2, v, 0)) return rc;
    StatChiArgs a;
    a.x = v[0], a.df = v[1];
    if (int rc = StatChiPD(a)) return rc;
    record.kind = 124;
    return Store(R::kProb, a.density);
}

int FPD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal v[3];
    if (int rc = Numbers(c, 3, v, 0)) return rc;
    StatFArgs a;
    a.x = v[0], a.df1 = v[1], a.df2 = v[2];
    if (int rc = StatFPD(a)) return rc;
    record.kind = 126;
    return Store(R::kProb, a.density);
}

int BinomialPD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal v[3];
    if (int rc = Numbers(c, 3, v, 0)) return rc;
    StatBinomialArgs a;
    a.x = v[0], a.n = v[1], a.p = v[2];
    if (int rc = StatBinomialPD(a)) return rc;
    record.kind = 128;
    return Store(R::kProb, a.result);
}

int PoissonPD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal v[2];
    if (int rc = Numbers(c, 2, v, 0)) return rc;
    StatDiscreteArgs a;
    a.x = v[0], a.parameter = v[1];
    if (int rc = StatPoissonPD(a)) return rc;
    record.kind = 130;
    return Store(R::kProb, a.result);
}

int GeoPD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal v[2];
    if (int rc = Numbers(c, 2, v, 0)) return rc;
    StatDiscreteArgs a;
    a.x = v[0], a.parameter = v[1];
    if (int rc = StatGeoPD(a)) return rc;
    record.kind = 132;
    return Store(R::kProb, a.result);
}

int HypergeoPD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal v[4], out{};
    if (int rc = FiniteNumbers(c, 4, v)) return rc;
    if (int rc = StatHypergeoPD(v[0], v[1], v[2], v[3], out)) return rc;
    record.kind = 140;
    return Store(R::kProb, out);
}

// ---- probabilities between bounds ----

int NormCD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal v[4];
    if (int rc = Numbers(c, 4, v, kBoundsMayBeInfinite)) return rc;
    StatNormArgs a;
    a.lower = v[0], a.upper = v[1], a.sigma = v[2], a.mu = v[3];
    if (int rc = StatNormCD(a)) return rc;
    record.kind = 119;
    if (int rc = Store(R::kProb, a.probability)) return rc;
    if (int rc = PrgStoreStatResultIfNumber(StatResultCode(R::kZLower), a.zLow)) return rc;
    return PrgStoreStatResultIfNumber(StatResultCode(R::kZUpper), a.zUp);
}

int TCD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal v[3];
    if (int rc = Numbers(c, 3, v, kBoundsMayBeInfinite)) return rc;
    StatTArgs a;
    a.lower = v[0], a.upper = v[1], a.df = v[2];
    if (int rc = StatTCD(a)) return rc;
    record.kind = 122;
    if (int rc = Store(R::kProb, a.probability)) return rc;
    if (int rc = Store(R::kTLower, a.tLow)) return rc;
    return Store(R::kTUpper, a.tUp);
}

int ChiCD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal v[3];
    if (int rc = Numbers(c, 3, v, kBoundsMayBeInfinite)) return rc;
    StatChiArgs a;
    a.lower = v[0], a.upper = v[1], a.df = v[2];
    if (int rc = StatChiCD(a)) return rc;
    record.kind = 125;
    return Store(R::kProb, a.probability);
}

int FCD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal v[4];
    if (int rc = Numbers(c, 4, v, kBoundsMayBeInfinite)) return rc;
    StatFArgs a;
    a.lower = v[0], a.upper = v[1], a.df1 = v[2], a.df2 = v[3];
    if (int rc = StatFCD(a)) return rc;
    record.kind = 127;
    return Store(R::kProb, a.probability);
}

// The discrete CDs take their full count or one less, Lower then being 0:
// the values come back as lower (or none), upper and the parameters.
int OptionalLower(PrgCursor& c, int full, BcdReal* params, const BcdReal** lower, BcdReal* lowerValue) {
    BcdReal v[5];
    int read = 0;
    if (int rc = PrgParseNumberArgsIndexed(c, full, v, 0, &read)) return rc;
    if (read < full - 1) return kPrgErrArgCount;
    const int skip = read == full ? 1 : 0;
    *lower = nullptr;
    if (skip) {
        *lowerValue = v[0];
        *lower = lowerValue;
    }
    for (int k = 0; k < full - 1; ++k) params[k] = v[k + skip];
    return 0;
}

int BinomialCD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal p[3], lowerValue{}, out{};
    const BcdReal* lower = nullptr;
    if (int rc = OptionalLower(c, 4, p, &lower, &lowerValue)) return rc;
    if (int rc = StatBinomialCD(lower, p[0], p[1], p[2], out)) return rc;
    record.kind = 129;
    return Store(R::kProb, out);
}

int PoissonCD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal p[2], lowerValue{}, out{};
    const BcdReal* lower = nullptr;
    if (int rc = OptionalLower(c, 3, p, &lower, &lowerValue)) return rc;
    if (int rc = StatPoissonCD(lower, p[0], p[1], out)) return rc;
    record.kind = 131;
    return Store(R::kProb, out);
}

int GeoCD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal p[2], lowerValue{}, out{};
    const BcdReal* lower = nullptr;
    if (int rc = OptionalLower(c, 3, p, &lower, &lowerValue)) return rc;
    if (int rc = StatGeoCD(lower, p[0], p[1], out)) return rc;
    record.kind = 133;
    return Store(R::kProb, out);
}

int HypergeoCD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal v[5], out{};
    if (int rc = Numbers(c, 5, v, 0)) return rc;
    if (int rc = StatHypergeoCD(&v[0], v[1], v[2], v[3], v[4], out)) return rc;
    record.kind = 141;
    return Store(R::kProb, out);
}

// ---- inverses ----

int InvChiCD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal v[2], out{};
    if (int rc = FiniteNumbers(c, 2, v)) return rc;
    if (int rc = StatInvChiCD(v[0], v[1], out)) return rc;
    record.kind = 134;
    return Store(R::kXInv, out);
}

int InvTCD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal v[2], out{};
    if (int rc = FiniteNumbers(c, 2, v)) return rc;
    if (int rc = StatInvTCD(v[0], v[1], out)) return rc;
    record.kind = 135;
    return Store(R::kXInv, out);
}

int InvFCD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal v[3], out{};
    if (int rc = FiniteNumbers(c, 3, v)) return rc;
    if (int rc = StatInvFCD(v[0], v[1], v[2], out)) return rc;
    record.kind = 136;
    return Store(R::kXInv, out);
}

int InvBinomialCD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal v[3], out{};
    if (int rc = FiniteNumbers(c, 3, v)) return rc;
    if (int rc = StatInvBinomialCD(v[0], v[1], v[2], out)) return rc;
    record.kind = 137;
    return Store(R::kXInv, out);
}

int InvPoissonCD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal v[2], out{};
    if (int rc = FiniteNumbers(c, 2, v)) return rc;
    if (int rc = StatInvPoissonCD(v[0], v[1], out)) return rc;
    record.kind = 138;
    return Store(R::kXInv, out);
}

int InvGeoCD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal v[2], out{};
    if (int rc = FiniteNumbers(c, 2, v)) return rc;
    if (int rc = StatInvGeoCD(v[0], v[1], out)) return rc;
    record.kind = 139;
    return Store(R::kXInv, out);
}

int InvHypergeoCD(PrgCursor& c, PrgStatRecord& record) {
    BcdReal v[4], out{};
    if (int rc = FiniteNumbers(c, 4, v)) return rc;
    if (int rc = StatInvHypergeoCD(v[0], v[1], v[2], v[3], out)) return rc;
    record.kind = 142;
    return Store(R::kXInv, out);
}

// Tail, prob, sigma, mu; the central tail stores both bounds, smaller first.
int InvNormCD(PrgCursor& c, PrgStatRecord& record) {
    std::string text;
    std::uint8_t flags = 0;
    PrgParseRawArg(c, &text, &flags);
    if (!(flags & kPrgArgPresent)) return kPrgErrSyntax;
    const int tail = PrgParseTailWord(text.data(), static_cast<std::uint32_t>(text.size()));
    if (tail == 2) return kPrgErrSyntax;
    if (PrgIsLastArg(flags)) return kPrgErrArgCount;
    PrgNextArg(c);
    BcdReal v[3];
    if (int rc = FiniteNumbers(c, 3, v)) return rc;
    StatNormArgs a;
    a.tail = tail, a.area = v[0], a.sigma = v[1], a.mu = v[2];
    if (int rc = StatInvNormCD(a)) return rc;
    record.kind = 120;
    if (tail != kStatTailCenter) {
        record.flags = 17;
        return Store(R::kInvN1, a.x1);
    }
    record.flags = 33;
    BcdReal low = a.x1, high = a.x2;
    if (BcdCompare(low, high) != kLess) std::swap(low, high);
    if (int rc = Store(R::kInvN1, low)) return rc;
    return Store(R::kInvN2, high);
}

template <PrgStatBody Body>
int Command(PrgCursor& c) {
    return PrgRunStatCommand(c, Body);
}

constexpr std::array kCommands = {
    PrgCommandEntry{0xE8A9, Command<NormPD>},       PrgCommandEntry{0xE8AA, Command<NormCD>},
    PrgCommandEntry{0xE8AB, Command<InvNormCD>},    PrgCommandEntry{0xE8AC, Command<TPD>},
    PrgCommandEntry{0xE8AD, Command<TCD>},          PrgCommandEntry{0xE8AE, Command<ChiPD>},
    PrgCommandEntry{0xE8AF, Command<ChiCD>},        PrgCommandEntry{0xE8B0, Command<FPD>},
    PrgCommandEntry{0xE8B1, Command<FCD>},          PrgCommandEntry{0xE8B2, Command<BinomialPD>},
    PrgCommandEntry{0xE8B3, Command<BinomialCD>},   PrgCommandEntry{0xE8B4, Command<PoissonPD>},
    PrgCommandEntry{0xE8B5, Command<PoissonCD>},    PrgCommandEntry{0xE8B6, Command<GeoPD>},
    PrgCommandEntry{0xE8B7, Command<GeoCD>},        PrgCommandEntry{0xE922, Command<InvChiCD>},
    PrgCommandEntry{0xE923, Command<InvTCD>},       PrgCommandEntry{0xE924, Command<InvFCD>},
    PrgCommandEntry{0xE925, Command<InvBinomialCD>}, PrgCommandEntry{0xE926, Command<InvPoissonCD>},
    PrgCommandEntry{0xE927, Command<InvGeoCD>},     PrgCommandEntry{0xE928, Command<InvNormCD>},
    PrgCommandEntry{0xE92B, Command<HypergeoPD>},   PrgCommandEntry{0xE92C, Command<HypergeoCD>},
    PrgCommandEntry{0xE92D, Command<InvHypergeoCD>},
};

}  // namespace

std::span<const PrgCommandEntry> PrgStatDistCommands() {
    return kCommands;
}

}  // namespace tl
