#include "algebra/kernel/cas_services.h"

#include <array>
#include <bit>
#include <cstdlib>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_mod.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_matrix_shape.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_numeric_const.h"
#include "algebra/kernel/cas_numeric_defaults.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_variables.h"
#include "algebra/kernel/stat_ln_binomial.h"
#include "base/host_services.h"
#include "base/ref_counted.h"
#include "base/os_var_hooks.h"
#include "numbers/bcd_complex.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

// --- defaults --------------------------------------------------------------------

constexpr int kUndecidedRealness = 2;
constexpr int kNoVariable = 48;  // the main memory's "no variable"

ExprNode* Same(ExprNode* tree) {
    return tree;
}

ExprNode* NoParse(int* status) {
    *status = kCasInvalidSyntax;
    return nullptr;
}

BcdReal UndefinedReal() {
    BcdReal r{};
    BcdSetUndefined(r);
    return r;
}

int NoTokenizer(const char*, char* out, int* length, int* errorPos) {
    if (out) out[0] = '\0';
    if (length) *length = 0;
    if (errorPos) *errorPos = 0;
    return kCasInvalidSyntax;
}
int VarHooksIsSystemVarName(const char* name, char stored[9]) {
    return OsGetVarHooks().isSystemVarName(name, stored);
}
int VarHooksCheckVarName(const char* name, bool* symbol) {
    return OsGetVarHooks().checkVarName(name, symbol);
}

constexpr CasTextServices kTextDefaults{
    .parseExpr = NoParse,
    .parseStructure = NoParse,
    .readStoredExpr = [](const std::uint8_t*,
                         std::size_t) { return CasError(kCasUnreadableVariable); },
    .storedSize = [](const ExprNode*) -> std::size_t { return 0; },
    .writeStoredExpr = [](ExprNode**, std::uint8_t*, std::size_t) -> std::uint8_t* {
        return nullptr;
    },
    .sortForDisplayLevel1 = Same,
    .sortForDisplay = Same,
    .assistantDisplayForm = Same,
    .treeToText =
        [](ExprNode*, char* position) {
            *position = '\0';
            return position;
        },
    .prepareForOutput = [](ExprNode* tree, int) { return tree; },
    .buildFunctionNode = Same,
    .getTextVarMode = [](const char*, const char*, const char**, const char**,
                         std::uint8_t*) { return kNoVariable; },
    .textToTokens = NoTokenizer,
    .isSystemVarName = VarHooksIsSystemVarName,
    .checkVarName = VarHooksCheckVarName,
    .resetModes = CasResetComputationModes,
    .resetModesAssist = CasResetComputationModes,
    .endCall = CasClearWorkState,
    .resetAll = CasMemoryReset,
    .resetAllIdle = CasMemoryReset,
    .nodeFromNumber =
        [](const BcdReal& value, int* status) {
            *status = 0;
            return CasBcdToNode(value);
        },
    .nodeToNumber = [](const ExprNode*, BcdReal*) { return 0; },
    .treeToMathBox = [](RefHandle& out, ExprNode*) -> RefHandle& {
        out.Release();
        return out;
    },
    .evalLineToMathBox = [](RefHandle& out, const MbString&, std::uint8_t, std::uint8_t,
                            std::uint8_t, int* errorPos, int* code) -> RefHandle& {
        out.Release();
        if (errorPos) *errorPos = 0;
        if (code) *code = 1;
        return out;
    },
    .evalToMbString = [](MbString&) { return 0; },
};

constexpr CasSolveServices kSolveDefaults{
    // Plain numbers are decided exactly until the equation library registers.
    .sign = CasDefaultSign,
    .compare = CasDefaultCompare,
    .compareNumeric = CasDefaultCompareNumeric,
    .compareWithOne = CasDefaultCompareWithOne,
    .compareWithOneApprox = CasDefaultCompareWithOne,
    .nonRealCheck = [](const ExprNode*, int) { return kUndecidedRealness; },
    .isNonNegative = CasDefaultIsNonNegative,
    .conditionsEqual = [](const ExprNode*, const ExprNode*) { return 0; },
    .sameMagnitude = [](const ExprNode*, const ExprNode*) { return 0; },
    .hasSpecialFn = [](const ExprNode*) { return 1; },
    .reducePiMultiple = [](ExprNode**) { return 0; },

    .argOfComplex = Same,
    .complexExpandTree = Same,
    .complexToSum = Same,
    .complexToSumEval = Same,
    .factorExpr = Same,
    .factorNumDen = Same,
    .lnComplexArg = Same,
    .logComplexArg = Same,
    .logToLn = Same,
    .collectLnTerms = Same,
    .collectLogTerms = Same,
    .normalizeRelations = Same,
    .productTidyPass = Same,
    .simplifyExpr = Same,
    .simplifyPass = Same,
    .sinOfPiMultiple = Same,
    .swapRelationSides = Same,
    .mergeEqualRationalPowers = Same,
    .fnEquation = Same,
    .reduceModP =
        [](ExprNode* expr, ExprNode* p) {
            CasFreeTree(p);
            return expr;
        },
    .solveInequality = [](ExprNode* rel, const ExprNode*) { return rel; },
    .splitNumDen =
        [](ExprNode* expr, ExprNode** num, ExprNode** den) {
            *num = expr;
            *den = CasIntegerFromByte(1);
        },
    .assistTimes = Same,
    .assistPlus = Same,
    .assistPower = Same,
    .assistAbs = Same,
    .assistExp = Same,
    .assistElementary = Same,
    .assistExpand = Same,
    .assistSimplify = Same,
    .assistLogic = Same,
    .assistNegate = Same,
    .assistSubtract = Same,
    .assistDivide = Same,
    .assistSqrt = Same,
    .assistPercent = Same,
    .assistKind55 = Same,
    .assistKind123 = Same,
    .assistPiecewisePrep = Same,
    .assistInsertPrep = Same,
    .assistEvalTailArgs = Same,
    .cancelDiffOfIntegral =
        [](ExprNode* tree) -> ExprNode* {
            CasFreeTree(tree);
            return nullptr;
        },

    .angleOfParts =
        [](ExprNode* re, ExprNode* im) {
            return CasNewNode1(kExprArg, CasNewNode2Flags(kExprSymbolicComplex, re, im));
        },
    .makeComplex = [](ExprNode* re,
                      ExprNode* im) { return CasNewNode2Flags(kExprSymbolicComplex, re, im); },
    .imCore = [](ExprNode* expr) { return CasNewNode1(kExprIm, expr); },
    .reCore = [](ExprNode* expr) { return CasNewNode1(kExprRe, expr); },
    .conjoinConditions = [](ExprNode* a, ExprNode* b) { return CasNewNode2Flags(kExprAnd, a, b); },
    .exprMod = [](ExprNode* a, ExprNode* b) { return CasNewNode2Flags(kExprMod, a, b); },
    .factorInVar = [](ExprNode* expr, const ExprNode*) { return expr; },
    .degreeIn = [](const ExprNode*, const ExprNode*) { return -1; },

    // The kernel's own term lists.
    .polyTermList = CasPolyTermList,
    .polyTermListNoExpand = CasPolyTermListNoExpand,
    .polyFromTermList = CasPolyFromTermList,
    .termListToFactoredExpr = CasTermListToFactoredExpr,

    .firstName = [](const ExprNode*) -> ExprNode* { return nullptr; },
    .nodeToInt16Overflow = [](const ExprNode*) -> int { CasRaise(kCasOverflow); },
    .nodeToInt16Domain = [](const ExprNode*) -> int { CasRaise(kCasDomain); },
    .equationToDiff = Same,
    .limitInternal =
        [](ExprNode* expr, const ExprNode* var, ExprNode* point, int) {
            ExprNode* lim = CasNewNode2Flags(kExprLim, expr, CasCopyTree(var));
            CasAppendArg(lim, point);
            return lim;
        },
    .domainEdgeTest = [](const ExprNode*, const ExprNode*, const ExprNode*, int) { return 0; },
    .substituteVariables = Same,
    // Not the empty list: that would claim there is no solution.
    .solveExprForVar =
        [](ExprNode* expr, const ExprNode* var, int) {
            ExprNode* solve = CasNewNode2(
                kExprSolve, CasNewNode2Flags(kExprEqual, expr, CasIntegerFromByte(0)),
                CasCopyTree(var));
            solve->flags |= kExprFlagEvaluated;
            return solve;
        },
    .toSingleFraction = Same,
    .tangentPoleFactor = [](const ExprNode*, const ExprNode*) -> ExprNode* { return nullptr; },
    .piecewiseBoundaryFactor = [](const ExprNode*, const ExprNode*) -> ExprNode* {
        return nullptr;
    },
    .finCalcCaseFactor = [](const ExprNode*, const ExprNode*) -> ExprNode* { return nullptr; },
    .expandConstnInRange = [](ExprNode* solution, const ExprNode*, const ExprNode*,
                              int) { return solution; },

    .bigModP = CasBigModP,
    .bigSubModP = CasBigSubModP,
    .bigMulModP = CasBigMulModP,
    .bigInvModP = CasBigInvModP,
    .bigSymmetricMod = CasBigSymmetricMod,
};

constexpr CasMatrixServices kMatrixDefaults{
    .isNumericConst = CasPlainNumericConst,
    .tryNumericValue = CasRealNumericValue,
    .matDet = [](ExprNode* m) { return CasNewNode1(kExprDet, m); },
    .matInverse = [](ExprNode* m) { return CasNewNode2Flags(kExprPower, m, CasInteger(-1)); },
    .eigenVectorsFor =
        [](ExprNode* m, ExprNode* eigenvalues, int) {
            CasFreeTree(eigenvalues);
            return CasNewNode1(kExprEigVc, m);
        },
    .scalarMatrix = CasScalarMatrix,
    .nodeToBcd = [](const ExprNode*, BcdReal* out) { *out = UndefinedReal(); },
    .fnAugment = [](ExprNode* call) { return call; },
    .readRandomSeed = [](BcdReal* out) { *out = UndefinedReal(); },
    .fnFactorial = [](ExprNode* node) { return node; },
    .fnNCr = [](ExprNode* node) { return node; },
    .fnIntg = [](ExprNode* node) { return node; },
    .numIntegrate =
        [](const std::uint8_t*, const std::uint8_t*, const BcdReal*, const BcdReal*, BcdReal*, int,
           int, BcdComplex* out, int) {
            out->re = UndefinedReal();
            out->im = BcdReal{};
            return static_cast<int>(kCasCantSolve);
        },
};

constexpr CasStatServices kStatDefaults{
    .invNormCDValue =
        [](int, const BcdReal*, const BcdReal*, const BcdReal*, BcdReal* out) {
            *out = UndefinedReal();
            return static_cast<int>(kCasUndefined);
        },
    .lnBinomial = StatLnBinomial,
};

constexpr CasProgramServices kProgramDefaults{
    .runFromExpression = [](const char*, const char*,
                            std::uint8_t*) { return static_cast<int>(kCasWrongArgumentType); },
    .openTextEditor = [](const char*, const char*) {},
    .graphPixelTest = [](int, int) { return -1; },
    .graphPointTest = [](const BcdReal&, const BcdReal&) { return -1; },
};

void ResetNothing() {}
void* SystemAllocate(std::size_t bytes) {
    return std::malloc(bytes);
}
void SystemRelease(void* block) {
    std::free(block);
}

constexpr CasServices kDefaults{
    .pollBreak = HostPollBreak,
    .resetInputPosition = ResetNothing,
    .allocateBlock = SystemAllocate,
    .releaseBlock = SystemRelease,
    .text = kTextDefaults,
    .solve = kSolveDefaults,
    .matrix = kMatrixDefaults,
    .stat = kStatDefaults,
    .program = kProgramDefaults,
    .readAnswerText = CasReadAnswerText,
};

// Every entry of a table is a function pointer: the given entries replace the
// current ones, null entries leave them.
template <typename Table>
void Install(Table& current, const Table& given) {
    using Entry = void (*)();
    using Entries = std::array<Entry, sizeof(Table) / sizeof(Entry)>;
    static_assert(sizeof(Table) == sizeof(Entries), "service tables hold function pointers only");
    auto entries = std::bit_cast<Entries>(current);
    const auto news = std::bit_cast<Entries>(given);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (news[i]) entries[i] = news[i];
    current = std::bit_cast<Table>(entries);
}

}  // namespace

CasServices CasDefaultServices() {
    return kDefaults;
}

const CasServices& CasGetServices() {
    return CasGlobals().services;
}

void CasSetServices(const CasServices& services) {
    Install(CasGlobals().services, services);
}

void CasSetTextServices(const CasTextServices& services) {
    Install(CasGlobals().services.text, services);
}

void CasSetSolveServices(const CasSolveServices& services) {
    Install(CasGlobals().services.solve, services);
}

void CasSetMatrixServices(const CasMatrixServices& services) {
    Install(CasGlobals().services.matrix, services);
}

void CasSetStatServices(const CasStatServices& services) {
    Install(CasGlobals().services.stat, services);
}

void CasSetProgramServices(const CasProgramServices& services) {
    Install(CasGlobals().services.program, services);
}

void CasResetServices() {
    CasGlobals().services = kDefaults;
}

}  // namespace tl
