#include "algebra/kernel/cas_kind_catalogue.h"

#include <array>

#include "algebra/kernel/cas_apply.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_call.h"
#include "algebra/kernel/cas_element.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_fetch.h"
#include "algebra/kernel/cas_fn_gcd.h"
#include "algebra/kernel/cas_ifunc.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_eval.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_with.h"
#include "algebra/kernel/cas_written_ops.h"

namespace tl {

namespace {

// --- the kernel's built-in actions --------------------------------------------

ExprNode* DispatchList(ExprNode* node) {
    node->flags &= static_cast<std::uint8_t>(~kExprFlagNumeric);
    return node;
}

// The parser's forms around one name: anything else in them is a syntax error.
ExprNode* DispatchNameWrapper(ExprNode* node) {
    if (CasHasArgs(node) && node->args.first->kind == kExprName) {
        node->flags &= static_cast<std::uint8_t>(~kExprFlagNumeric);
        return node;
    }
    return CasFreeAndError(node, kCasInvalidSyntax);
}

// --- the catalogue ------------------------------------------------------------

struct Row {
    std::uint8_t kind;
    const char* name = nullptr;
    CasHandlerLibrary library = kCasNoHandler;
    std::uint8_t rules = 0;
    CasHandler kernelHandler = nullptr;
};

constexpr CasHandlerLibrary K = kCasKernelHandler;
constexpr CasHandlerLibrary S = kCasSolveLibrary;
constexpr CasHandlerLibrary C = kCasCalculusLibrary;
constexpr CasHandlerLibrary M = kCasMatrixLibrary;
constexpr CasHandlerLibrary F = kCasFinancialLibrary;
constexpr std::uint8_t H = kCasHeldNoSymbolic;
constexpr std::uint8_t B = kCasHeldWhenBlocked;

// Every kind that has a name or a handler, in kind order; the others (leaves
// 1, 2 and 4, and the result and marker kinds) come back as they are. A kernel
// row with a null handler is a kernel part still to come; its nodes come back
// unevaluated until then.
constexpr Row kRows[] = {
    {3, nullptr, K, kCasHeldInAssistant, CasEvalName},  // name leaf: its value
    {5, nullptr, K, 0, CasEvalRational},
    {6, nullptr, K, 0, CasEvalComplexNumber},
    {7, nullptr, K, 0, DispatchList},
    {8, "\xEE\x04"},   // pi
    {9, "\xEE\x02"},   // e
    {11, "\xEE\x05"},  // infinity
    {12, nullptr, K, 0, CasEvalTimes},  // product
    {13, nullptr, K, 0, CasEvalPlus},  // sum
    {14, nullptr, K, 0, CasEvalPower},  // power
    {15, "signum", K},
    {16, "abs", K},
    {17, "arg", K},
    {18, "exp", K},
    {19, "ln", K},
    {20, "log", K},
    {21, "sin", S},
    {22, "cos", S},
    {23, "tan", S},
    {24, "sin\xED\xFC", S},
    {25, "cos\xED\xFC", S},
    {26, "tan\xED\xFC", S},
    {27, "sinh", S},
    {28, "cosh", S},
    {29, "tanh", S},
    {30, "sinh\xED\xFC", S},
    {31, "cosh\xED\xFC", S},
    {32, "tanh\xED\xFC", S},
    {33, nullptr, M},  // factorial
    {34, "diff", C},
    {35, "\xEE\x53", C},  // integral
    {36, "lim", C},
    {37, "taylor", C, H},
    {38, "arcLen", C},
    {39, "\xEE\x52", C},  // product sign
    {40, "\xEE\x51", C},  // summation sign
    {41, "sequence", C, H},
    {42, "sumSeq", C, H},
    {43, "ans", K, 0, CasFnAns},
    {44, "numerator", S},
    {45, "denominator", S},
    {46, "exchange", S, H},
    {47, "getLeft", S, H},
    {48, "getRight", S, H},
    {49, "absExpand", S, H},
    {50, "andConnect", S, H},
    {51, "arrange", S, H},
    {52, "replace", S, H | kCasEvaluateResult},
    {53, "rewrite", S, H},
    {54, "eliminate", S, H},
    {56, "approx", K, 0, CasFnApprox},
    {57, "collect", S, H},
    {58, "collect", S, H},
    {59, "gcd", K, 0, CasFnGcd},
    {60, "combine", S},
    {61, "expand", S, B},
    {62, "factor", S},
    {63, "tCollect", S, H},
    {64, "tExpand", S, H},
    {65, "simplify", S, B},
    {66, "solve", S},
    {67, "tanLine", C, H},
    {68, "expToTrig", S},
    {69, "trigToExp", S},
    {70, nullptr, S},  // equation
    {71, nullptr, S},  // less than
    {72, nullptr, S},  // greater than
    {73, nullptr, S},  // less or equal
    {74, nullptr, S},  // greater or equal
    {75, nullptr, S},  // and
    {76, nullptr, S},  // or
    {77, "not", S},
    {78, nullptr, S},  // xor
    {79, nullptr, K, 0, CasEvalWith},  // with
    {80, "rFactor", S, H},
    {81, "cExpand", S},
    {82, "Identity"},
    {83, "No Solution"},
    {85, "Undefined"},
    {89, nullptr, K, 0, CasNodeNumericFlag},  // hold
    {90, nullptr, K, 0, CasNodeNumericFlag},  // held factor
    {91, nullptr, K, 0, CasNodeNumericFlag},  // product of unmerged factors
    {93, nullptr, K, 0, DispatchNameWrapper},
    {94, nullptr, K, 0, DispatchNameWrapper},
    {95, nullptr, K, 0, DispatchNameWrapper},
    {96, "dSolve", C, H},
    {97, "const", C},
    {98, "constn", C},
    {99, "max", M},
    {100, "mean", M},
    {101, "median", M},
    {102, "min", M},
    {103, "percent", M},
    {104, "nCr", M},
    {105, "nPr", M},
    {106, "conjg", M},
    {107, "cuml", M},
    {108, "sum", M},
    {109, "prod", M},
    {110, "\xEE\x78list", M},
    {111, "sortA", M},
    {112, "sortD", M},
    {113, "seq", M},
    {114, "invert", S, H},
    {115, "mod", M},
    {116, nullptr, K},                // local binding
    {117, nullptr, K, 0, CasEvalSubstList},  // substitution list
    {119, nullptr, K, 0, CasUnwrap},  // parentheses
    {120, nullptr, K, 0, CasEvalNegate},    // negation
    {121, nullptr, K, 0, CasEvalSubtract},  // subtraction
    {122, nullptr, K, 0, CasEvalDivide},    // division
    {129, nullptr, M},                // matrix or matrix row
    {130, "det", M},
    {131, "trn", M},
    {132, "dim", M},
    {133, "augment", M},
    {134, "ident", M},
    {135, "fill", M},
    {136, "matToList", M},
    {137, "listToMat", M},
    {138, nullptr, M},
    {139, "crossP", M},
    {140, "dotP", M},
    {141, "colDim", M},
    {142, "rowDim", M},
    {143, "swap", M},
    {144, "rotate", M},
    {145, "shift", M},
    {146, "polyEval", M},
    {147, "diag", M},
    {148, "mRow", M},
    {149, "mRowAdd", M},
    {150, "rowAdd", M},
    {151, "ref", M},
    {152, "rref", M},
    {153, "stdDev", M},
    {154, "variance", M},
    {155, "subMat", M},
    {156, "norm", M},
    {157, "colNorm", M},
    {158, "rowNorm", M},
    {159, "unitV", M},
    {160, "eigVl", M},
    {161, "eigVc", M},
    {162, "LU", M},
    {163, "QR", M},
    {164, "subList", M},
    {165, "angle", M},
    {166, "element", K, 0, CasEvalElement},
    {167, "lcm", K, 0, CasFnLcm},
    {168, "conicsForm", S},
    {169, "compToPol", S},
    {170, "compToTrig", S},
    {171, "re", S},
    {172, "im", S},
    {173, nullptr, K, 0, CasEvalSqrt},  // square root
    {174, nullptr, S},  // not equal
    {175, "Q\xEC\xF1", M},
    {176, "Q\xEC\xF3", M},
    {178, "mode", M},
    {179, "apply", K, 0, CasFnApply},
    {180, "select", S},
    {181, "int", M},
    {182, "intg", M},
    {183, "frac", M},
    {184, nullptr, M},     // degree mark
    {185, nullptr, M},     // radian mark
    {186, nullptr, M},     // to-radian mark
    {187, nullptr, M},     // plain angle mark
    {188, "\xEE\x0B", M},  // angle sign
    {189, "dms", M},
    {190, "toDMS", M},
    {191, "propFrac", M},
    {192, "toCyl", M},
    {193, "toPol", M},
    {194, "toRect", M},
    {195, "toSph", M},
    {196, "normal", C, H},
    {197, "rSolve", C, H},
    {198, nullptr, K, 0, CasEvalPercent},  // percent
    {199, "fMin", M},
    {200, "fMax", M},
    {201, "factorOut", S, H},
    {202, "judge", S},
    {203, "toFrac", K, 0, CasFnToFrac},
    {204, "fRound", M},
    {205, "sRound", M},
    {206, "piecewise", S},
    {207, "plotTest", S},
    {208, "pxlTest", S},
    {209, "rand", M},
    {210, "strToExp", S},
    {211, "FALSE"},
    {212, "TRUE"},
    {214, "rangeAppoint", M},
    {215, "move", S},
    {216, "cursor", S},
    {217, "insert", S},
    {218, "completeSqr", S},
    {219, "laplace", C, H},
    {220, "done"},
    {221, "randList", M},
    {222, "invLaplace", C, H},
    {223, "percentile", M},
    {224, "FFT", M},
    {225, "IFFT", M},
    {226, "heaviside", C},
    {227, "delta", C},
    {228, "fourier", C, H},
    {229, "invFourier", C, H},
    {235, "iFunc", K, 0, CasFnIFunc},
    {236, "\xEE\x0F"},
    {239, "finCalc", F},
    {240, "getFinVal", F},
    {241, "rank", M},
    {243, "gamma", C},
    {244, "impDiff", C, H},
    {255, nullptr, K},  // call of a user function or of a name with arguments
};

constexpr CasEvalSteps kEvalSteps{CasEvalLocalBinding, CasEvalCall, CasWithPrepare};

constexpr auto kKinds = [] {
    std::array<CasKindInfo, 256> kinds{};
    for (const Row& r : kRows) kinds[r.kind] = {r.name, r.library, r.rules, r.kernelHandler};
    return kinds;
}();

// Kinds with an action whose nodes may hold no argument.
constexpr bool MayBeEmpty(int kind) {
    switch (kind) {
        case kExprList:
        case kExprTimes:
        case kExprPlus:
        case 43:  // ans
        case 89:  // hold, held factor, unmerged factors: the numeric flag only
        case 90:
        case 91:
        case 93:  // the parser's forms around one name: error 2 without one
        case 94:
        case 95:
        case 129:  // matrix
        case 138:
        case 209:  // rand()
        case 216:  // cursor()
            return true;
        default:
            return false;
    }
}

constexpr auto kLeastArgs = [] {
    std::array<std::uint8_t, 256> least{};
    for (const Row& r : kRows)
        least[r.kind] = r.kind > kExprLastLeaf && r.library != kCasNoHandler && !MayBeEmpty(r.kind);
    return least;
}();

constexpr bool RowsInKindOrder() {
    int last = 0;
    for (const Row& r : kRows) {
        if (r.kind <= last) return false;
        last = r.kind;
    }
    return true;
}
static_assert(RowsInKindOrder());

constexpr int CountNamedKinds() {
    int n = 0;
    for (const Row& r : kRows) n += r.name != nullptr;
    return n;
}
static_assert(CountNamedKinds() == 179);

// --- names --------------------------------------------------------------------

constexpr char FoldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool SameText(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

constexpr bool SameTextNoCase(const char* a, const char* b) {
    while (*a && FoldCase(*a) == FoldCase(*b)) ++a, ++b;
    return FoldCase(*a) == FoldCase(*b);
}

constexpr CasNamePair kReservedNames[] = {
    {"ans", 43},       {"\xEE\x01", 10}, {"\xEE\x05", 11}, {"\xEE\x04", 8}, {"\xEE\x02", 9},
    {"Undefined", 85}, {"Identity", 82}, {"FALSE", 211},   {"TRUE", 212},   {"done", 220},
};
constexpr int kReservedCount = static_cast<int>(std::size(kReservedNames));

// Groups of the function-name table by first character; the last group takes
// every other first character.
constexpr char kGroupLetters[] = "acdefghijlmnpqrstuv";
constexpr int kLastGroup = static_cast<int>(sizeof kGroupLetters) - 1;
constexpr int kGroupCount = kLastGroup + 1;

constexpr int GroupOf(char first) {
    const char c = FoldCase(first);
    for (int g = 0; g < kLastGroup; ++g)
        if (kGroupLetters[g] == c) return g;
    return kLastGroup;
}

// A name of the function-name table: named, not reserved, and not a second
// kind of a name already taken ("collect").
constexpr bool InNameTable(const Row& row) {
    if (!row.name) return false;
    for (const CasNamePair& r : kReservedNames)
        if (SameText(r.name, row.name)) return false;
    for (const Row& earlier : kRows) {
        if (&earlier == &row) break;
        if (earlier.name && SameText(earlier.name, row.name)) return false;
    }
    return true;
}

// The last group ends with a second entry for "diff".
constexpr CasNamePair kSecondDiff{"diff", kExprDiff};

constexpr int CountTableNames() {
    int n = 1;
    for (const Row& r : kRows) n += InNameTable(r);
    return n;
}
constexpr int kNameCount = CountTableNames();
static_assert(kNameCount == 170, "169 catalogue names and the second \"diff\"");

struct NameTable {
    std::array<CasNamePair, kNameCount> names{};
    std::array<int, kGroupCount + 1> groupStart{};
};

constexpr NameTable kNameTable = [] {
    // Each row's group once (-1 when it is not in the table), so that the
    // compile-time work stays within every compiler's step limit.
    std::array<int, std::size(kRows)> group{};
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        group[i] = InNameTable(kRows[i]) ? GroupOf(kRows[i].name[0]) : -1;
    NameTable t;
    int n = 0;
    for (int g = 0; g < kGroupCount; ++g) {
        t.groupStart[g] = n;
        for (std::size_t i = 0; i < std::size(kRows); ++i)
            if (group[i] == g) t.names[n++] = {kRows[i].name, kRows[i].kind};
        if (g == kLastGroup) t.names[n++] = kSecondDiff;
    }
    t.groupStart[kGroupCount] = n;
    return t;
}();

}  // namespace

const CasKindInfo& CasKindInfoOf(int kind) {
    return kKinds[static_cast<std::uint8_t>(kind)];
}

int CasKindLeastArgs(int kind) {
    return kLeastArgs[static_cast<std::uint8_t>(kind)];
}

const CasEvalSteps& CasKernelEvalSteps() {
    return kEvalSteps;
}

const char* CasFunctionName(int kind) {
    if (kind < kExprPi || kind > 244 || !kKinds[kind].name) return "unknown";
    return kKinds[kind].name;
}

int CasLookupKeyword(int from, int to, const CasNamePair* table, const char* text) {
    for (int i = from; i < to; ++i)
        if (SameText(table[i].name, text)) return table[i].kind;
    return 0;
}

int CasLookupKeywordNoCase(int from, int to, const CasNamePair* table, const char* text) {
    for (int i = from; i < to; ++i)
        if (SameTextNoCase(table[i].name, text)) return table[i].kind;
    return 0;
}

int CasLookupFunctionName(const char* text) {
    if (!text || !*text) return 0;
    const int g = GroupOf(text[0]);
    return CasLookupKeywordNoCase(kNameTable.groupStart[g], kNameTable.groupStart[g + 1],
                                  kNameTable.names.data(), text);
}

int CasLookupReservedName(const char* text) {
    if (!text) return 0;
    return CasLookupKeyword(0, kReservedCount, kReservedNames, text);
}

int CasFunctionNameCount() {
    return kNameCount;
}

const CasNamePair* CasFunctionNameTable() {
    return kNameTable.names.data();
}

}  // namespace tl
