#include "algebra/text/cas_grouped_functions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/text/cas_parse_actions.h"
#include "algebra/text/txt_state.h"
#include "algebra/text/txt_token_table.h"

namespace tl {

namespace {

struct CodeKind {
    std::uint16_t code;
    std::uint8_t kind;
};

constexpr CodeKind kCodeKinds[] = {
    {0xE020, 16},  // abs
    {0xE021, 49},  // absExpand
    {0xE022, 50},  // andConnect
    {0xE023, 165},  // angle
    {0xE024, 221},  // randList
    {0xE025, 56},  // approx
    {0xE026, 38},  // arcLen
    {0xE027, 17},  // arg
    {0xE028, 51},  // arrange
    {0xE029, 133},  // augment
    {0xE02A, 141},  // colDim
    {0xE02B, 57},  // collect
    {0xE02C, 157},  // colNorm
    {0xE02D, 60},  // combine
    {0xE02E, 169},  // compToPol
    {0xE02F, 170},  // compToTrig
    {0xE030, 106},  // conjg
    {0xE031, 194},  // toRect
    {0xE032, 193},  // toPol
    {0xE033, 195},  // toSph
    {0xE034, 192},  // toCyl
    {0xE035, 139},  // crossP
    {0xE036, 107},  // cuml
    {0xE037, 45},  // denominator
    {0xE038, 130},  // det
    {0xE039, 147},  // diag
    {0xE03A, 34},  // diff
    {0xE03B, 132},  // dim
    {0xE03C, 140},  // dotP
    {0xE03D, 96},  // dSolve
    {0xE03E, 161},  // eigVc
    {0xE03F, 160},  // eigVl
    {0xE040, 54},  // eliminate
    {0xE041, 46},  // exchange
    {0xE042, 61},  // expand
    {0xE043, 81},  // cExpand
    {0xE044, 68},  // expToTrig
    {0xE045, 62},  // factor
    {0xE046, 80},  // rFactor
    {0xE047, 135},  // fill
    {0xE048, 199},  // fMin
    {0xE049, 200},  // fMax
    {0xE04A, 59},  // gcd
    {0xE04B, 48},  // getRight
    {0xE04C, 21},  // sin
    {0xE04D, 24},  // sin<ED FC>
    {0xE04E, 27},  // sinh
    {0xE04F, 30},  // sinh<ED FC>
    {0xE050, 22},  // cos
    {0xE051, 25},  // cos<ED FC>
    {0xE052, 28},  // cosh
    {0xE053, 31},  // cosh<ED FC>
    {0xE054, 23},  // tan
    {0xE055, 26},  // tan<ED FC>
    {0xE056, 29},  // tanh
    {0xE057, 32},  // tanh<ED FC>
    {0xE058, 134},  // ident
    {0xE059, 172},  // im
    {0xE05A, 35},  // <EE 53>
    {0xE05B, 114},  // invert
    {0xE05C, 167},  // lcm
    {0xE05D, 36},  // lim
    {0xE05E, 137},  // listToMat
    {0xE05F, 19},  // ln
    {0xE060, 20},  // log
    {0xE061, 136},  // matToList
    {0xE062, 99},  // max
    {0xE063, 100},  // mean
    {0xE064, 101},  // median
    {0xE065, 102},  // min
    {0xE066, 115},  // mod
    {0xE067, 104},  // nCr
    {0xE068, 156},  // norm
    {0xE069, 105},  // nPr
    {0xE06A, 44},  // numerator
    {0xE06B, 146},  // polyEval
    {0xE06C, 109},  // prod
    {0xE06D, 39},  // <EE 52>
    {0xE06E, 171},  // re
    {0xE06F, 151},  // ref
    {0xE070, 52},  // replace
    {0xE071, 53},  // rewrite
    {0xE072, 144},  // rotate
    {0xE073, 150},  // rowAdd
    {0xE074, 148},  // mRow
    {0xE075, 149},  // mRowAdd
    {0xE076, 142},  // rowDim
    {0xE077, 158},  // rowNorm
    {0xE078, 152},  // rref
    {0xE079, 113},  // seq
    {0xE07A, 145},  // shift
    {0xE07B, 15},  // signum
    {0xE07C, 65},  // simplify
    {0xE07D, 66},  // solve
    {0xE07E, 111},  // sortA
    {0xE07F, 112},  // sortD
    {0xE080, 153},  // stdDev
    {0xE081, 164},  // subList
    {0xE082, 155},  // subMat
    {0xE083, 108},  // sum
    {0xE084, 40},  // <EE 51>
    {0xE085, 143},  // swap
    {0xE086, 67},  // tanLine
    {0xE087, 37},  // taylor
    {0xE088, 63},  // tCollect
    {0xE089, 64},  // tExpand
    {0xE08A, 69},  // trigToExp
    {0xE08B, 131},  // trn
    {0xE08C, 159},  // unitV
    {0xE08D, 154},  // variance
    {0xE08E, 103},  // percent
    {0xE08F, 110},  // <EE 78>list
    {0xE090, 173},  // <EE 50>
    {0xE091, 77},  // not
    {0xE092, 189},  // dms
    {0xE093, 190},  // toDMS
    {0xE094, 183},  // frac
    {0xE095, 181},  // int
    {0xE096, 182},  // intg
    {0xE097, 188},  // <EE 0B>
    {0xE098, 203},  // toFrac
    {0xE099, 175},  // Q<EC F1>
    {0xE09A, 176},  // Q<EC F3>
    {0xE09B, 178},  // mode
    {0xE09C, 41},  // sequence
    {0xE09D, 42},  // sumSeq
    {0xE09E, 196},  // normal
    {0xE09F, 197},  // rSolve
    {0xE0A0, 191},  // propFrac
    {0xE0A1, 201},  // factorOut
    {0xE0A2, 47},  // getLeft
    {0xE0A3, 207},  // plotTest
    {0xE0A4, 208},  // pxlTest
    {0xE0A5, 210},  // strToExp
    {0xE0A6, 202},  // judge
    {0xE0A7, 206},  // piecewise
    {0xE0A8, 97},  // const
    {0xE0A9, 98},  // constn
    {0xE0AA, 166},  // element
    {0xE0AB, 180},  // select
    {0xE0AC, 179},  // apply
    {0xE0AD, 209},  // rand
    {0xE0AE, 204},  // fRound
    {0xE0AF, 205},  // sRound
    {0xE0B0, 215},  // move
    {0xE0B1, 216},  // cursor
    {0xE0B2, 217},  // insert
    {0xE0B3, 218},  // completeSqr
    {0xE0B5, 168},  // conicsForm
    {0xE0B6, 162},  // LU
    {0xE0B7, 163},  // QR
    {0xE0B8, 214},  // rangeAppoint
    {0xE0B9, 223},  // percentile
    {0xE0BA, 219},  // laplace
    {0xE0BB, 222},  // invLaplace
    {0xE0BC, 224},  // FFT
    {0xE0BD, 225},  // IFFT
    {0xE0BE, 226},  // heaviside
    {0xE0BF, 227},  // delta
    {0xE0C0, 228},  // fourier
    {0xE0C1, 229},  // invFourier
    {0xE0C2, 239},  // finCalc
    {0xE0C3, 240},  // getFinVal
    {0xE0C4, 243},  // gamma
    {0xE0C5, 241},  // rank
    {0xE0C8, 244},  // impDiff
    {0xE0E2, 235},  // iFunc
};
static_assert(std::size(kCodeKinds) == 167);

constexpr bool Ascending() {
    for (std::size_t i = 1; i < std::size(kCodeKinds); ++i)
        if (kCodeKinds[i - 1].code >= kCodeKinds[i].code) return false;
    return true;
}
static_assert(Ascending());

// How a grouped function rewrites its arguments.
enum Rewrite : std::uint8_t {
    kPlain,
    kNormPdf,     // 1 argument: 1, 0 appended; 2: 0
    kNormCdf,     // 2 arguments: 1, 0 appended; 3: 0
    kInvNorm,     // as normPdf, then with 3 arguments "L" put first
    kIntMod,      // powers of a first argument without names get their base held
    kCompound,    // 4 arguments: 1, 1 appended; 5: 1; then 0 inserted at `place`
    kCashList,    // the first argument becomes a one-element list; not wrapped
    kCashIrr,     // a list holding 0 put first; not wrapped
    kAmort,       // 5 arguments: 1, 1 appended; 6: 1
    kPrice,       // 0 inserted at `place`
    kBondDate,    // 1 inserted after the sixth argument
    kBondTerm,    // 1, 1, 1999, 1, 1, 2000 put first
};

struct Grouped {
    std::uint16_t code;
    const char* name;
    std::uint8_t kind;      // 239 or 235
    std::int16_t category;  // -1: none (kind 235 carries only the member)
    std::uint8_t member;
    Rewrite rewrite;
    std::uint8_t place;     // 0-based place of the value to be computed
    bool emptyTakesAns;     // a call without arguments works on ans
};

constexpr std::uint8_t S = kExprFinCalc;
constexpr std::uint8_t I = kExprIFunc;

constexpr Grouped kGrouped[] = {
    {0xE0C9, "normPDf", S, 98, 8, kNormPdf, 0, true},
    {0xE0CA, "normCDf", S, 98, 6, kNormCdf, 0, false},
    {0xE0CB, "binomialPDf", S, 98, 7, kPlain, 0, false},
    {0xE0CC, "binomialCDf", S, 98, 3, kPlain, 0, false},
    {0xE0CD, "chiPDf", S, 98, 9, kPlain, 0, false},
    {0xE0CE, "chiCDf", S, 98, 0, kPlain, 0, false},
    {0xE0CF, "fPDf", S, 98, 11, kPlain, 0, false},
    {0xE0D0, "fCDf", S, 98, 2, kPlain, 0, false},
    {0xE0D1, "geoPDf", S, 98, 13, kPlain, 0, false},
    {0xE0D2, "geoCDf", S, 98, 5, kPlain, 0, false},
    {0xE0D3, "poissonPDf", S, 98, 12, kPlain, 0, false},
    {0xE0D4, "poissonCDf", S, 98, 4, kPlain, 0, false},
    {0xE0D5, "tPDf", S, 98, 10, kPlain, 0, false},
    {0xE0D6, "tCDf", S, 98, 1, kPlain, 0, false},
    {0xE0E5, "hypergeoPDf", S, 98, 14, kPlain, 0, false},
    {0xE0E6, "hypergeoCDf", S, 98, 15, kPlain, 0, false},
    {0xE0D7, "invNormCDf", S, 99, 6, kInvNorm, 0, true},
    {0xE0D8, "invChiCDf", S, 99, 0, kPlain, 0, false},
    {0xE0D9, "invFCDf", S, 99, 2, kPlain, 0, false},
    {0xE0DA, "invTCDf", S, 99, 1, kPlain, 0, false},
    {0xE0DB, "invBinomialCDf", S, 99, 3, kPlain, 0, false},
    {0xE0DC, "invPoissonCDf", S, 99, 4, kPlain, 0, false},
    {0xE0DD, "invGeoCDf", S, 99, 5, kPlain, 0, false},
    {0xE0E7, "invHypergeoCDf", S, 99, 7, kPlain, 0, false},
    {0xE0DE, "iMod", I, -1, 0, kIntMod, 0, false},
    {0xE0DF, "iGcd", I, -1, 1, kPlain, 0, false},
    {0xE0E0, "iLcm", I, -1, 2, kPlain, 0, false},
    {0xE0E1, "isPrime", I, -1, 3, kPlain, 0, true},
    {0xE0E3, "randNorm", I, -1, 4, kPlain, 0, false},
    {0xE0E4, "randBin", I, -1, 5, kPlain, 0, false},
    {0xE0E8, "ncrln", I, -1, 6, kPlain, 0, false},
    {0xE120, "simpInt", S, 0, 0, kPlain, 0, false},
    {0xE121, "simpFV", S, 0, 1, kPlain, 0, false},
    {0xE122, "cmpdN", S, 1, 0, kCompound, 0, false},
    {0xE123, "cmpdIR", S, 1, 1, kCompound, 1, false},
    {0xE124, "cmpdPV", S, 1, 2, kCompound, 2, false},
    {0xE125, "cmpdPmt", S, 1, 3, kCompound, 3, false},
    {0xE126, "cmpdFV", S, 1, 4, kCompound, 4, false},
    {0xE127, "cashNPV", S, 2, 0, kCashList, 0, false},
    {0xE128, "cashIRR", S, 2, 1, kCashIrr, 0, true},
    {0xE129, "cashPBP", S, 2, 2, kCashList, 0, false},
    {0xE12A, "cashNFV", S, 2, 3, kCashList, 0, false},
    {0xE12B, "amortBal", S, 3, 0, kAmort, 0, false},
    {0xE12C, "amortInt", S, 3, 1, kAmort, 0, false},
    {0xE12D, "amortPrn", S, 3, 2, kAmort, 0, false},
    {0xE12E, "amortSumInt", S, 3, 3, kAmort, 0, false},
    {0xE12F, "amortSumPrn", S, 3, 4, kAmort, 0, false},
    {0xE130, "convEff", S, 4, 0, kPlain, 0, false},
    {0xE131, "convNom", S, 4, 1, kPlain, 0, false},
    {0xE132, "priceCost", S, 5, 0, kPrice, 0, false},
    {0xE133, "priceSell", S, 5, 1, kPrice, 1, false},
    {0xE134, "priceMargin", S, 5, 2, kPrice, 2, false},
    {0xE135, "dayCount", S, 15, 0, kPlain, 0, false},
    {0xE136, "bondPriceDate", S, 16, 0, kBondDate, 0, false},
    {0xE137, "bondYieldDate", S, 16, 1, kBondDate, 0, false},
    {0xE138, "bondPriceTerm", S, 16, 2, kBondTerm, 0, false},
    {0xE139, "bondYieldTerm", S, 16, 3, kBondTerm, 0, false},
};

const Grouped* GroupedOfCode(int code) {
    for (const Grouped& g : kGrouped)
        if (g.code == code) return &g;
    return nullptr;
}

ExprNode* Int(int v) {
    return CasInteger(static_cast<std::int16_t>(v));
}

void AppendInts(ExprNode* list, std::initializer_list<int> values) {
    for (int v : values) CasAppendArg(list, Int(v));
}

// Inserts a at index `place` (0-based; at the end when the list is shorter).
void InsertAt(ExprNode* list, int place, ExprNode* a) {
    if (place == 0) return CasPrependArg(list, a);
    if (place >= list->argc) return CasAppendArg(list, a);
    ArgCell* cell = nullptr;  // the cell of argument place - 1 (null: the first)
    ExprNode* e = nullptr;
    ArgCell* next = CasArgFirst(list, &e);
    for (int i = 1; i < place; ++i) {
        cell = next;
        next = CasArgNext(next, &e);
    }
    CasInsertArgAfter(list, cell, a);
}

// Powers inside sums and products get their base held.
void HoldPowerBases(ExprNode* n) {
    if (n->kind == kExprPower && CasHasArgs(n)) {
        n->args.first = CasNewNode1(kExprHeld, n->args.first);
        return;
    }
    if (n->kind != kExprPlus && n->kind != kExprTimes) return;
    ExprNode* e = nullptr;
    for (ArgCell* c = CasArgFirst(n, &e); e; c = CasArgNext(c, &e)) {
        HoldPowerBases(e);
        if (!c) break;
    }
}

void RewriteArgs(const Grouped& g, ExprNode* a) {
    const int n = a->argc;
    switch (g.rewrite) {
        case kNormPdf:
        case kInvNorm:
            if (n == 1) AppendInts(a, {1, 0});
            if (n == 2) AppendInts(a, {0});
            if (g.rewrite == kInvNorm && a->argc == 3) CasPrependArg(a, CasNewString("L"));
            break;
        case kNormCdf:
            if (n == 2) AppendInts(a, {1, 0});
            if (n == 3) AppendInts(a, {0});
            break;
        case kIntMod:
            if (TxtGetParseMode() == kTxtParseEvaluate && n > 0 &&
                !CasContainsKind(a->args.first, kExprName))
                HoldPowerBases(a->args.first);
            break;
        case kCompound:
            if (n == 4) AppendInts(a, {1, 1});
            if (n == 5) AppendInts(a, {1});
            InsertAt(a, g.place, Int(0));
            break;
        case kCashList:
            if (n > 0) a->args.first = CasNewNode1(kExprList, a->args.first);
            break;
        case kCashIrr:
            CasPrependArg(a, CasNewNode1(kExprList, Int(0)));
            break;
        case kAmort:
            if (n == 5) AppendInts(a, {1, 1});
            if (n == 6) AppendInts(a, {1});
            break;
        case kPrice:
            InsertAt(a, g.place, Int(0));
            break;
        case kBondDate:
            if (n >= 6) InsertAt(a, 6, Int(1));
            break;
        case kBondTerm:
            for (int v : {2000, 1, 1, 1999, 1, 1}) CasPrependArg(a, Int(v));
            break;
        case kPlain:
            break;
    }
}

// The group node's argument list for the call's arguments a (a list, taken).
ExprNode* GroupArgs(const Grouped& g, ExprNode* a) {
    RewriteArgs(g, a);
    const bool wrapped = g.rewrite != kCashList && g.rewrite != kCashIrr;
    ExprNode* out = wrapped ? CasParseListStart(a) : a;
    CasPrependArg(out, Int(g.member));
    if (g.category >= 0) CasPrependArg(out, Int(g.category));
    out->kind = kExprArgList;
    return out;
}

// The grouped call with its arguments (null for none) as kind and list.
int BuildGrouped(const Grouped& g, ExprNode** args) {
    ExprNode* a = *args;
    if (!a) {
        if (!g.emptyTakesAns) {
            *args = CasError(kCasArgumentCount);
            return kExprError;
        }
        a = CasParseListStart(CasNewLeaf(kExprAns, 0));
    }
    a->kind = kExprList;
    *args = GroupArgs(g, a);
    return g.kind;
}

}  // namespace

int CasCodeToKind(int code) {
    const auto* end = std::end(kCodeKinds);
    const auto* it = std::lower_bound(std::begin(kCodeKinds), end, code,
                                      [](const CodeKind& r, int c) { return r.code < c; });
    return it != end && it->code == code ? it->kind : 0;
}

bool CasTakesNoArgument(int kind) {
    return kind == 209 || kind == 179 || kind == 180 || (kind >= 215 && kind <= 218);
}

int CasTokenToNode(int code, ExprNode** args) {
    if (const Grouped* g = GroupedOfCode(code)) return BuildGrouped(*g, args);
    return CasCodeToKind(code);
}

int CasMatchKeyword(const char* name, ExprNode** args) {
    for (const Grouped& g : kGrouped) {
        const std::size_t n = std::strlen(g.name);
        if (std::strlen(name) != n) continue;
        bool same = true;
        for (std::size_t i = 0; i < n && same; ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) ==
                   std::tolower(static_cast<unsigned char>(g.name[i]));
        if (!same) continue;
        if (!*args) *args = CasParseListStart(CasNewLeaf(kExprAns, 0));
        const int record = TxtRecordOfCode(g.code);
        if (record < 0 || TxtCheckArgCount((*args)->argc, TxtTokenRecord(record).argSpec) != 0) {
            *args = CasFreeAndError(*args, kCasArgumentCount);
            return kExprError;
        }
        return BuildGrouped(g, args);
    }
    return 0;
}

}  // namespace tl
