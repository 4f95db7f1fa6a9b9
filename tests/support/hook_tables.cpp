#include "support/hook_tables.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <type_traits>
#include <utility>

#include "algebra/calculus/cas_integrate_split.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/matrix/cas_fft.h"
#include "algebra/matrix/cas_list_build.h"
#include "algebra/matrix/cas_list_stats.h"
#include "algebra/matrix/cas_matrix_state.h"
#include "algebra/matrix/cas_max_pair.h"
#include "algebra/matrix/cas_range_appoint.h"
#include "algebra/matrix/cas_sort.h"
#include "algebra/solve/cas_solve_state.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/txt_state.h"
#include "base/base_state.h"
#include "base/mcs_state.h"
#include "base/os_clip_data.h"
#include "base/setup_state.h"
#include "base/stream_storage_state.h"
#include "numbers/bcd_backend.h"

// The libraries above the engines: the test assembly of the engines alone
// (TL_TEST_ENGINES_ONLY) lists only the tables of the engines it links.
#ifndef TL_TEST_ENGINES_ONLY
#include "apps/financial/engine/fin_cas_calc.h"
#include "apps/financial/engine/fin_number.h"
#include "apps/financial/fin_page.h"
#include "apps/diffeq/deq_state.h"
#include "apps/geometry/figures/geo_figures_state.h"
#include "apps/geometry/geo_animation_state.h"
#include "apps/graphfamily/grf_family_state.h"
#include "apps/notefolio/nfo_state.h"
#include "apps/spreadsheet/sheet_state.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/notefolio/presentation/pres_state.h"
#include "apps/program/prg_state.h"
#include "apps/statistics/stat_app_state.h"
#include "apps/statistics/stat_wizard_window.h"
#include "apps/system/bitmap/bmp_state.h"
#include "apps/system/sys_state.h"
#include "exchange/xch_state.h"
#include "gui/gui_state.h"
#include "documents/host_state.h"
#include "link/link_state.h"
#include "mathdisplay/mth_field_state.h"
#include "os/dialogs/kit/gui_kit_state.h"
#include "os/dialogs/setup/os_setup_services.h"
#include "os/os_state.h"
#include "plot/plot_state.h"
#include "stats/stat_calc_setup.h"
#endif

namespace tl::test {

namespace {

// The folders of the libraries that fill hooks.
constexpr const char* kNone = "";
constexpr const char* kNumbers = "numbers";
constexpr const char* kText = "algebra/text";
constexpr const char* kOs = "os";
constexpr const char* kMth = "mathdisplay";
constexpr const char* kMain = "apps/main";
constexpr const char* kSolve = "algebra/solve";
constexpr const char* kCalculus = "algebra/calculus";
constexpr const char* kMatrix = "algebra/matrix";
constexpr const char* kDialogs = "os/dialogs";
constexpr const char* kGraph = "apps/graph";
constexpr const char* kGraphFamily = "apps/graphfamily";
constexpr const char* kStats = "stats";
constexpr const char* kProgram = "apps/program";
constexpr const char* kNotefolio = "apps/notefolio";
constexpr const char* kStatisticsApp = "apps/statistics";
constexpr const char* kFinancial = "apps/financial/engine";
constexpr const char* kFinancialApp = "apps/financial";
constexpr const char* kSpreadsheet = "apps/spreadsheet";
constexpr const char* kGeometry = "apps/geometry";
constexpr const char* kDiffEq = "apps/diffeq";
constexpr const char* kSystem = "apps/system";
constexpr const char* kBitmapApp = "apps/system/bitmap";
// The desktop's libraries: those of src/desktop's list, and the windows on Qt
// that register after them.
constexpr const char* kExchange = "exchange";
constexpr const char* kLink = "link";
constexpr const char* kQt = "host/qt";

// Equal values; functions by what they hold, maps entry by entry.
template <typename T>
bool Same(const T& a, const T& b);

template <typename R, typename... A>
bool SameFunction(const std::function<R(A...)>& a, const std::function<R(A...)>& b) {
    if (!a || !b) return !a && !b;
    if (a.target_type() != b.target_type()) return false;
    using Plain = R (*)(A...);
    const Plain* pa = a.template target<Plain>();
    return !pa || *pa == *b.template target<Plain>();
}

template <typename T>
struct IsFunction : std::false_type {};
template <typename R, typename... A>
struct IsFunction<std::function<R(A...)>> : std::true_type {};
template <typename T>
struct IsMap : std::false_type {};
template <typename K, typename V>
struct IsMap<std::map<K, V>> : std::true_type {};

template <typename T>
bool Same(const T& a, const T& b) {
    if constexpr (IsFunction<T>::value) {
        return SameFunction(a, b);
    } else if constexpr (IsMap<T>::value) {
        if (a.size() != b.size()) return false;
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i->first != j->first || !Same(i->second, j->second)) return false;
        return true;
    } else {
        return a == b;
    }
}

// Lists one table's fields: each keeps its value at the time it was listed as
// its default.
template <typename T>
class Table {
public:
    using Live = std::function<const T&()>;
    Table(const char* name, Live live, bool whole) : live_(live) {
        table_.name = name;
        table_.size = whole ? sizeof(T) : 0;
        table_.align = alignof(T);
    }

    template <typename M>
    Table& Field(const char* field, M T::*member, const char* library) {
        const Live live = live_;
        auto start = std::make_shared<const M>(live().*member);
        table_.fields.push_back({table_.name + "::" + field, library,
                                 [live, member, start] { return Same(live().*member, *start); },
                                 OffsetOf(member), sizeof(M), alignof(M)});
        return *this;
    }
    // A member without ==: its own test of being at its default.
    template <typename M>
    Table& Field(const char* field, M T::*member, const char* library, std::function<bool()> atDefault) {
        table_.fields.push_back({table_.name + "::" + field, library, std::move(atDefault), OffsetOf(member),
                                 sizeof(M), alignof(M)});
        return *this;
    }
    // A member that is a table of its own, listed there: it only counts as
    // listed here.
    template <typename M>
    Table& Nested(M T::*member) {
        nested_.push_back({"", "", nullptr, OffsetOf(member), sizeof(M), alignof(M)});
        return *this;
    }
    // A hook that is not a member (a table entry, a made object).
    Table& Entry(std::string name, const char* library, std::function<bool()> atDefault) {
        table_.fields.push_back({table_.name + "::" + name, library, std::move(atDefault)});
        return *this;
    }

    HookTable Done() {
        HookTable t = std::move(table_);
        t.fields.insert(t.fields.end(), nested_.begin(), nested_.end());
        return t;
    }

private:
    template <typename M>
    std::size_t OffsetOf(M T::*member) const {
        const T& t = live_();
        return std::size_t(reinterpret_cast<const char*>(&(t.*member)) -
                           reinterpret_cast<const char*>(&t));
    }

    Live live_;
    HookTable table_;
    std::vector<HookField> nested_;
};

#define TL_FIELD(member, library) Field(#member, &T::member, library)

// Kinds whose handlers the solve library registers.
constexpr std::uint8_t kSolveKinds[] = {
    kExprEqual,     kExprLess,      kExprGreater,     kExprLessEqual, kExprGreaterEqual,
    kExprAnd,       kExprOr,        kExprNot,         kExprXor,       kExprNotEqual,
    kExprJudge,     kExprPiecewise, kExprSin,         kExprCos,       kExprTan,
    kExprArcSin,    kExprArcCos,    kExprArcTan,      kExprSinh,      kExprCosh,
    kExprTanh,      kExprArSinh,    kExprArCosh,      kExprArTanh,    kExprCExpand,
    kExprRe,        kExprIm,        kExprSignum,      kExprAbs,       kExprArg,
    kExprExp,       kExprLn,        kExprLog,         kExprGetLeft,   kExprGetRight,
    kExprExpand,    kExprNumerator, kExprDenominator, kExprCollect,   kExprCollectAssist,
    kExprCombine,   kExprTCollect,  kExprTExpand,     kExprSimplify,  kExprExpToTrig,
    kExprTrigToExp, kExprFactor,    kExprFactorOut,   kExprSolve,     80,  // rFactor
    168,  // conicsForm
    207,            208,  // plotTest, pxlTest
};
// Kinds whose handlers the calculus library registers.
constexpr std::uint8_t kCalculusKinds[] = {kExprDiff,  kExprIntegral, kExprLim,
                                           kExprTaylor, kExprConst,    kExprConstN,
                                           226, 227, 243, 38, 244, 67, 196,  // heaviside to normal
                                           kExprPiProduct, kExprSigmaSum, 41, 42,  // sequence, sumSeq
                                           197,                                 // rSolve
                                           96,                                  // dSolve
                                           219, 222, 228, 229};  // laplace to invFourier
// Kinds whose handlers the matrix library registers.
constexpr std::uint8_t kMatrixKinds[] = {
    129,                                                    // the matrix node
    131, 132, 133, 134, 135, 136, 137, 141, 142, 143, 147,  // sizes and shapes
    148, 149, 150, 155,                                     // rows, subMat
    153, 154, 156, 157, 158,                                // norms, variance
    106, 139, 140, 159, 165,                                // vectors, conjg
    184, 185, 186, 187, 188, 189, 190, 192, 193, 194, 195,  // angles
    209, 221,                                               // random numbers
    33, 104, 105, 181, 182, 183, 115, 204, 205, 191,        // counting, parts, mod, rounding
    kExprSortA, kExprSortD, kExprMax, kExprMin, kExprMean, kExprMedian, kExprQ1, kExprQ3,
    kExprPercentile, kExprMode, kExprSeq, kExprSum, kExprProd, kExprCuml, kExprDeltaList,
    kExprPercent, kExprSubList, kExprRotate, kExprShift, kExprPolyEval, kExprEmptyList138,
    kExprFFT, kExprIFFT,  // lists
    151, 152, 241, 130, 162, 163, 160, 161,  // row reduction, det, LU, QR, eigen
    kExprRangeAppoint,
    kExprFMin, kExprFMax,
};
// Kinds whose handlers the financial engine registers.
#ifndef TL_TEST_ENGINES_ONLY
constexpr std::uint8_t kFinancialKinds[] = {kExprFinCalc, kExprGetFinVal};
#endif

std::vector<HookTable> ListTables() {
    std::vector<HookTable> tables;
    {
        using T = BaseState;
        tables.push_back(Table<T>("BaseState", BaseGlobals, false)
                             .TL_FIELD(nullObject, kMth)
                             .TL_FIELD(nullObjectFactory, kMth)
                             .TL_FIELD(bcdText, kNumbers)
                             .Done());
    }
#ifndef TL_TEST_ENGINES_ONLY
    {
        using T = GuiKitState;
        tables.push_back(
            Table<T>("GuiKitState", GuiKitGlobals, false).TL_FIELD(textToReal, kDialogs).Done());
    }
    {
        using T = OsSetupHooks;
        tables.push_back(Table<T>("OsSetupHooks", OsSetupHookGlobals, true)
                             .TL_FIELD(resetViewWindow, kDialogs)
                             .TL_FIELD(reset3DViewWindow, kDialogs)
                             .Done());
    }
#endif
    {
        using T = BaseOsHooks;
        tables.push_back(Table<T>(
                             "BaseOsHooks", []() -> const T& { return BaseGlobals().os; }, true)
                             .TL_FIELD(getMessage, kOs)
                             .TL_FIELD(messageBox, kOs)
                             .TL_FIELD(errorBox, kOs)
                             .TL_FIELD(confirmBox, kOs)
                             .TL_FIELD(checkFreeMemory, kNone)
                             .TL_FIELD(busyBegin, kOs)
                             .TL_FIELD(busyEnd, kOs)
                             .TL_FIELD(busyCount, kOs)
                             .Done());
    }
    {
        using T = OsClipServices;
        tables.push_back(Table<T>("OsClipServices", OsClipHooks, true)
                             .TL_FIELD(linearText, kMth)
                             .TL_FIELD(checkTree, kMth)
                             .TL_FIELD(evalToText, kMth)
                             .TL_FIELD(writeTree, kMth)
                             .TL_FIELD(readExprClip, kMth)
                             .TL_FIELD(renderToPicture, kMth)
                             .Done());
    }
    {
        using T = OsVarHooks;
        tables.push_back(
            Table<T>(
                "OsVarHooks", []() -> const T& { return McsGlobalState().hooks; }, true)
                .TL_FIELD(isSystemVarName, kText)
                .TL_FIELD(checkVarName, kText)
                .TL_FIELD(symbolToAscii, kText)
                .TL_FIELD(checkTwoByteChars, kText)
                .TL_FIELD(isNameLetter, kText)
                .TL_FIELD(reloadSetupFlags, kNone)  // the setup flags' own
                .Done());
    }
    {
        using T = OsSetupState;
        tables.push_back(Table<T>("OsSetupState", OsSetupGlobals, false)
                             .TL_FIELD(settingsChanged, kNone)
                             .TL_FIELD(decodeNumberFormat, kDialogs)
                             .TL_FIELD(storedExprSwap, kText)
                             .TL_FIELD(registerAppData, kOs)
                             .TL_FIELD(rebuildAppData, kOs)
                             .TL_FIELD(checkOsVersion, kOs)
                             .TL_FIELD(setAnswerText, kNone)
                             .Done());
    }
    {
        using T = StreamStorageHooks;
        tables.push_back(Table<T>(
                             "StreamStorageHooks",
                             []() -> const T& { return StreamStorageGlobals().hooks; }, true)
                             .TL_FIELD(memoryErrorMessage, kOs)
                             .TL_FIELD(fileErrorMessage, kOs)
                             .TL_FIELD(appChanged, kNone)
                             .TL_FIELD(appState, kNone)
                             .Done());
    }
    {
        using T = detail::BcdEngineState;
        tables.push_back(
            Table<T>(
                "BcdEngineState", []() -> const T& { return detail::g_bcdEngine; }, false)
                .TL_FIELD(ops, kNone)
                .TL_FIELD(backend, kNone)
                .TL_FIELD(loader, kNone)
                .TL_FIELD(complexFormat, kNone)
                .Done());
    }
    {
        using T = BcdTextHooks;
        tables.push_back(Table<T>(
                             "BcdTextHooks", []() -> const T& { return BcdGetTextHooks(); }, true)
                             .TL_FIELD(toTokens, kText)
                             .TL_FIELD(setupFlag, kNone)
                             .TL_FIELD(fitToWidth, kNone)
                             .Done());
    }
    {
        using T = BcdValueHooks;
        tables.push_back(Table<T>(
                             "BcdValueHooks", []() -> const T& { return BcdGetValueHooks(); }, true)
                             .TL_FIELD(exprValue, kText)
                             .Done());
    }
    {
        using T = CasServices;
        tables.push_back(
            Table<T>(
                "CasServices", []() -> const T& { return CasGlobals().services; }, true)
                .TL_FIELD(pollBreak, kNone)
                .TL_FIELD(resetInputPosition, kText)
                .TL_FIELD(allocateBlock, kNone)
                .TL_FIELD(releaseBlock, kNone)
                .Nested(&T::text)
                .Nested(&T::solve)
                .Nested(&T::matrix)
                .Nested(&T::stat)
                .Nested(&T::program)
                .TL_FIELD(readAnswerText, kNone)
                .Done());
    }
    {
        using T = CasTextServices;
        tables.push_back(
            Table<T>(
                "CasTextServices", []() -> const T& { return CasGlobals().services.text; }, true)
                .TL_FIELD(parseExpr, kText)
                .TL_FIELD(parseStructure, kText)
                .TL_FIELD(readStoredExpr, kText)
                .TL_FIELD(storedSize, kText)
                .TL_FIELD(writeStoredExpr, kText)
                .TL_FIELD(sortForDisplayLevel1, kText)
                .TL_FIELD(sortForDisplay, kText)
                .TL_FIELD(assistantDisplayForm, kText)
                .TL_FIELD(treeToText, kText)
                .TL_FIELD(prepareForOutput, kText)
                .TL_FIELD(buildFunctionNode, kText)
                .TL_FIELD(getTextVarMode, kText)
                .TL_FIELD(textToTokens, kText)
                .TL_FIELD(isSystemVarName, kText)
                .TL_FIELD(checkVarName, kText)
                .TL_FIELD(resetModes, kText)
                .TL_FIELD(resetModesAssist, kText)
                .TL_FIELD(endCall, kText)
                .TL_FIELD(resetAll, kText)
                .TL_FIELD(resetAllIdle, kText)
                .TL_FIELD(nodeFromNumber, kText)
                .TL_FIELD(nodeToNumber, kText)
                .TL_FIELD(treeToMathBox, kText)
                .TL_FIELD(evalLineToMathBox, kText)
                .TL_FIELD(evalToMbString, kText)
                .Done());
    }
    {
        using T = CasSolveServices;
        tables.push_back(
            Table<T>(
                "CasSolveServices", []() -> const T& { return CasGlobals().services.solve; }, true)
                .TL_FIELD(sign, kSolve)
                .TL_FIELD(compare, kSolve)
                .TL_FIELD(compareNumeric, kSolve)
                .TL_FIELD(compareWithOne, kSolve)
                .TL_FIELD(compareWithOneApprox, kSolve)
                .TL_FIELD(nonRealCheck, kSolve)
                .TL_FIELD(isNonNegative, kSolve)
                .TL_FIELD(conditionsEqual, kSolve)
                .TL_FIELD(sameMagnitude, kSolve)
                .TL_FIELD(hasSpecialFn, kSolve)
                .TL_FIELD(reducePiMultiple, kSolve)
                .TL_FIELD(argOfComplex, kSolve)
                .TL_FIELD(complexExpandTree, kSolve)
                .TL_FIELD(complexToSum, kSolve)
                .TL_FIELD(complexToSumEval, kSolve)
                .TL_FIELD(factorExpr, kSolve)
                .TL_FIELD(factorNumDen, kSolve)
                .TL_FIELD(lnComplexArg, kSolve)
                .TL_FIELD(logComplexArg, kSolve)
                .TL_FIELD(logToLn, kSolve)
                .TL_FIELD(collectLnTerms, kSolve)
                .TL_FIELD(collectLogTerms, kSolve)
                .TL_FIELD(normalizeRelations, kSolve)
                .TL_FIELD(productTidyPass, kSolve)
                .TL_FIELD(simplifyExpr, kSolve)
                .TL_FIELD(simplifyPass, kSolve)
                .TL_FIELD(sinOfPiMultiple, kSolve)
                .TL_FIELD(swapRelationSides, kSolve)
                .TL_FIELD(mergeEqualRationalPowers, kSolve)
                .TL_FIELD(fnEquation, kSolve)
                .TL_FIELD(reduceModP, kSolve)
                .TL_FIELD(solveInequality, kSolve)
                .TL_FIELD(splitNumDen, kSolve)
                .TL_FIELD(assistTimes, kSolve)
                .TL_FIELD(assistPlus, kSolve)
                .TL_FIELD(assistPower, kSolve)
                .TL_FIELD(assistAbs, kSolve)
                .TL_FIELD(assistExp, kSolve)
                .TL_FIELD(assistElementary, kSolve)
                .TL_FIELD(assistExpand, kSolve)
                .TL_FIELD(assistSimplify, kSolve)
                .TL_FIELD(assistLogic, kSolve)
                .TL_FIELD(assistNegate, kSolve)
                .TL_FIELD(assistSubtract, kSolve)
                .TL_FIELD(assistDivide, kSolve)
                .TL_FIELD(assistSqrt, kSolve)
                .TL_FIELD(assistPercent, kSolve)
                .TL_FIELD(assistKind55, kSolve)
                .TL_FIELD(assistKind123, kSolve)
                .TL_FIELD(assistPiecewisePrep, kSolve)
                .TL_FIELD(assistInsertPrep, kSolve)
                .TL_FIELD(assistEvalTailArgs, kSolve)
                .TL_FIELD(cancelDiffOfIntegral, kSolve)
                .TL_FIELD(angleOfParts, kSolve)
                .TL_FIELD(makeComplex, kSolve)
                .TL_FIELD(imCore, kSolve)
                .TL_FIELD(reCore, kSolve)
                .TL_FIELD(conjoinConditions, kSolve)
                .TL_FIELD(exprMod, kSolve)
                .TL_FIELD(factorInVar, kSolve)
                .TL_FIELD(degreeIn, kSolve)
                .TL_FIELD(polyTermList, kNone)
                .TL_FIELD(polyTermListNoExpand, kNone)
                .TL_FIELD(polyFromTermList, kNone)
                .TL_FIELD(termListToFactoredExpr, kNone)
                .TL_FIELD(firstName, kSolve)
                .TL_FIELD(nodeToInt16Overflow, kSolve)
                .TL_FIELD(nodeToInt16Domain, kSolve)
                .TL_FIELD(equationToDiff, kSolve)
                .TL_FIELD(limitInternal, kCalculus)
                .TL_FIELD(domainEdgeTest, kCalculus)
                .TL_FIELD(substituteVariables, kSolve)
                .TL_FIELD(solveExprForVar, kSolve)
                .TL_FIELD(toSingleFraction, kSolve)
                .TL_FIELD(tangentPoleFactor, kCalculus)
                .TL_FIELD(piecewiseBoundaryFactor, kCalculus)
                .TL_FIELD(finCalcCaseFactor, kCalculus)
                .TL_FIELD(expandConstnInRange, kCalculus)
                .TL_FIELD(bigModP, kNone)
                .TL_FIELD(bigSubModP, kNone)
                .TL_FIELD(bigMulModP, kNone)
                .TL_FIELD(bigInvModP, kNone)
                .TL_FIELD(bigSymmetricMod, kNone)
                .Done());
    }
    {
        using T = CasMatrixServices;
        tables.push_back(Table<T>(
                             "CasMatrixServices",
                             []() -> const T& { return CasGlobals().services.matrix; }, true)
                             .TL_FIELD(isNumericConst, kMatrix)
                             .TL_FIELD(tryNumericValue, kMatrix)
                             .TL_FIELD(matDet, kMatrix)
                             .TL_FIELD(matInverse, kMatrix)
                             .TL_FIELD(eigenVectorsFor, kMatrix)
                             .TL_FIELD(scalarMatrix, kMatrix)
                             .TL_FIELD(nodeToBcd, kMatrix)
                             .TL_FIELD(fnAugment, kMatrix)
                             .TL_FIELD(readRandomSeed, kMatrix)
                             .TL_FIELD(fnFactorial, kMatrix)
                             .TL_FIELD(fnNCr, kMatrix)
                             .TL_FIELD(fnIntg, kMatrix)
                             .TL_FIELD(numIntegrate, kMatrix)
                             .Done());
    }
    {
        using T = CasStatServices;
        tables.push_back(
            Table<T>(
                "CasStatServices", []() -> const T& { return CasGlobals().services.stat; }, true)
                .TL_FIELD(invNormCDValue, kStats)
                .TL_FIELD(lnBinomial, kNone)
                .Done());
    }
    {
        using T = CasProgramServices;
        tables.push_back(Table<T>(
                             "CasProgramServices",
                             []() -> const T& { return CasGlobals().services.program; }, true)
                             .TL_FIELD(runFromExpression, kProgram)
                             .TL_FIELD(openTextEditor, kProgram)
                             .TL_FIELD(graphPixelTest, kProgram)
                             .TL_FIELD(graphPointTest, kProgram)
                             .Done());
    }
    {
        using T = CasDispatchTable;
        Table<T> table(
            "CasDispatchTable", []() -> const T& { return CasGlobals().dispatch; }, false);
        const CasDispatchTable start = CasGlobals().dispatch;
        std::set<int> listed;
        auto kinds = [&](const auto& list, const char* library) {
            for (const std::uint8_t kind : list) {
                listed.insert(kind);
                table.Entry(std::string("slots[") + CasFunctionName(kind) + " " +
                                std::to_string(kind) + "]",
                            library, [kind, handler = start.slots[kind].handler] {
                                return CasKindHandler(kind) == handler;
                            });
            }
        };
        kinds(kSolveKinds, kSolve);
        kinds(kCalculusKinds, kCalculus);
        kinds(kMatrixKinds, kMatrix);
#ifndef TL_TEST_ENGINES_ONLY
        kinds(kFinancialKinds, kFinancial);
#endif
        table.Entry("slots[every other kind]", kNone, [listed, start] {
            for (int kind = 0; kind < 256; ++kind)
                if (!listed.count(kind) && CasKindHandler(kind) != start.slots[kind].handler)
                    return false;
            return true;
        });
        table.Entry("steps", kNone, [steps = start.steps] {
            const CasEvalSteps& now = CasGetEvalSteps();
            return now.localBinding == steps.localBinding && now.call == steps.call &&
                   now.withPrepare == steps.withPrepare;
        });
        tables.push_back(table.Done());
    }
    {
        using T = CasState;
        tables.push_back(Table<T>("CasState", CasGlobals, false)
                             .TL_FIELD(evaluateHook, kNone)
                             .TL_FIELD(dispatchHook, kNone)
                             .Done());
    }
    {
        using T = CasSolveState;
        tables.push_back(Table<T>("CasSolveState", CasSolveGlobals, true)
                             .Nested(&T::calculus)
                             .TL_FIELD(trigReevaluate, kNone)
                             .TL_FIELD(factorMainVar, kNone)
                             .TL_FIELD(numSolveEvaluations, kNone)
                             .Done());
    }
    {
        using T = CasCalculusHooks;
        tables.push_back(
            Table<T>(
                "CasCalculusHooks", []() -> const T& { return CasSolveGlobals().calculus; }, true)
                .TL_FIELD(derivative, kCalculus)
                .TL_FIELD(heavisideNormalizeSign, kCalculus)
                .TL_FIELD(deltaRewrite, kCalculus)
                .TL_FIELD(expandFactorialShifts, kCalculus)
                .Done());
    }
    {
        using T = CasIntegrationStages;
        tables.push_back(Table<T>("CasIntegrationStages", CasGetIntegrationStages, true)
                             .TL_FIELD(rational, kCalculus)
                             .TL_FIELD(dominantSubterm, kCalculus)
                             .TL_FIELD(polyInDominant, kCalculus)
                             .TL_FIELD(timesDiff, kCalculus)
                             .TL_FIELD(transcendental, kCalculus)
                             .TL_FIELD(roots, kCalculus)
                             .TL_FIELD(substitution, kCalculus)
                             .TL_FIELD(halfAngle, kCalculus)
                             .Done());
    }
    {
        using T = TxtState;
        tables.push_back(Table<T>("TxtState", TxtGlobals, false)
                             .TL_FIELD(mathBoxMaker, kMth)
                             .TL_FIELD(factorialMark, kNone)
                             .Entry("programTextSession", kNone,
                                    [] { return CasProgramTextSession().Count() == 0; })
                             .Done());
    }
#ifndef TL_TEST_ENGINES_ONLY
    {
        using T = StatCalcState;
        tables.push_back(Table<T>("StatCalcState", StatCalcGlobals, false)
                             .TL_FIELD(fitCellText, kStatisticsApp)
                             .Done());
    }
    {
        using T = StatGraphHooks;
        tables.push_back(
            Table<T>(
                "StatGraphHooks", []() -> const T& { return StatCalcGlobals().graph; }, true)
                .TL_FIELD(notifyGraphEditors, kStats)
                .TL_FIELD(deleteParametricPair, kStats)
                .Done());
    }
    {
        using T = GrfStatServices;
        tables.push_back(
            Table<T>(
                "GrfStatServices", []() -> const T& { return GrfGlobals().stats; }, true)
                .TL_FIELD(loadGraphColumns, kStatisticsApp)
                .TL_FIELD(deletePlotResultVars, kStatisticsApp)
                .TL_FIELD(readSysFlag, kStatisticsApp)
                .TL_FIELD(writeSysFlag, kStatisticsApp)
                .TL_FIELD(setGraphOn, kStatisticsApp)
                .TL_FIELD(loadListPair, kStatisticsApp)
                .TL_FIELD(runCalculation, kStatisticsApp)
                .TL_FIELD(runGraphSettings, kStatisticsApp)
                .TL_FIELD(showLastResult, kStatisticsApp)
                .Done());
    }
#endif
    {
        using T = TxtBlockHooks;
        tables.push_back(
            Table<T>(
                "TxtBlockHooks", []() -> const T& { return TxtGlobals().blockHooks; }, true)
                .TL_FIELD(blockCommand, kProgram)
                .TL_FIELD(blockClause, kProgram)
                .TL_FIELD(label, kProgram)
                .Done());
    }
    {
        using T = TxtProgramHooks;
        tables.push_back(
            Table<T>(
                "TxtProgramHooks", []() -> const T& { return TxtGlobals().programHooks; }, true)
                .TL_FIELD(initWorkArea, kProgram)
                .TL_FIELD(sortLabels, kProgram)
                .TL_FIELD(resolveGotos, kProgram)
                .TL_FIELD(normalizeParams, kProgram)
                .TL_FIELD(createProgramVar, kProgram)
                .Done());
    }
    {
        using T = PrgStatementHooks;
        tables.push_back(
            Table<T>(
                "PrgStatementHooks", []() -> const T& { return TxtGlobals().statementHooks; }, true)
                .TL_FIELD(runOneStatement, kProgram)
                .TL_FIELD(notifyDefine, kProgram)
                .Done());
    }
#ifndef TL_TEST_ENGINES_ONLY
    {
        using T = PrgHooks;
        tables.push_back(
            Table<T>("PrgHooks", []() -> const T& { return PrgGlobals().hooks; }, true)
                .TL_FIELD(openTextEditor, kProgram)
                .TL_FIELD(selectSequenceTerm, kProgram)
                .TL_FIELD(prepareGraphFunction, kProgram)
                .TL_FIELD(repostTableGraph, kProgram)
                .TL_FIELD(repostSequenceGraph, kProgram)
                .Done());
    }
#endif
    {
        using T = CasParseHooks;
        tables.push_back(
            Table<T>(
                "CasParseHooks", []() -> const T& { return TxtGlobals().parseHooks; }, true)
                .TL_FIELD(convertDmsLiterals, kNone)
                .TL_FIELD(parseVarRef, kNone)
                .TL_FIELD(fetchVariable, kNone)
                .Done());
    }
#ifndef TL_TEST_ENGINES_ONLY
    {
        using T = GuiState;
        tables.push_back(
            Table<T>("GuiState", GuiGlobals, false)
                .TL_FIELD(screen, kNone)
                .TL_FIELD(queue, kNone)
                .TL_FIELD(presentation, kNone)
                .TL_FIELD(dispatcher, kNone)
                .Entry("handover.restart", kNone, [] { return !GuiGlobals().handover.restart; })
                .Done());
    }
    {
        using T = GuiOsHooks;
        tables.push_back(Table<T>(
                             "GuiOsHooks", []() -> const T& { return GuiGlobals().os; }, true)
                             .TL_FIELD(busyEnd, kOs)
                             .TL_FIELD(indicatorBytes, kOs)
                             .TL_FIELD(fontSet, kOs)
                             .TL_FIELD(imageCharSetting, kOs)
                             .TL_FIELD(minusIsShift, kSystem)
                             .TL_FIELD(shiftKeyCacheLoad, kSystem)
                             .TL_FIELD(shiftKeyCacheApply, kSystem)
                             .TL_FIELD(getShiftState, kOs)
                             .TL_FIELD(setShiftState, kOs)
                             .TL_FIELD(pendingSaveError, kOs)
                             .TL_FIELD(clearPendingSaveError, kOs)
                             .TL_FIELD(saveErrorBox, kOs)
                             .TL_FIELD(openMemoryUsage, kOs)
                             .TL_FIELD(powerOff, kOs)
                             .TL_FIELD(setCurrentAppNumber, kOs)
                             .TL_FIELD(closeAllModals, kOs)
                             .TL_FIELD(cancelAppInput, kOs)
                             .TL_FIELD(closeErrorBox, kNone)
                             .TL_FIELD(modalContextFinish, kDialogs)
                             .TL_FIELD(flushFinalMessages, kDialogs)
                             .TL_FIELD(delayMs, kOs)
                             .TL_FIELD(setInputHandler, kOs)
                             .TL_FIELD(clearInputHandler, kOs)
                             .TL_FIELD(inputHandler, kOs)
                             .Done());
    }
    {
        using T = OsState;
        tables.push_back(Table<T>("OsState", OsGlobals, false)
                             .TL_FIELD(addInTextHook, kNone)
                             .TL_FIELD(clock, kNone)
                             .TL_FIELD(keyboardFactory, kNone)
                             .TL_FIELD(keyboardController, kNone)
                             .TL_FIELD(defaultKeyboardFactory, kDialogs)
                             .TL_FIELD(keyboardWindowMaker, kDialogs)
                             .TL_FIELD(windowCommand, kOs)
                             .TL_FIELD(writeBackOpenedFile, kExchange)
                             .Done());
    }
    {
        using T = OsAppDataHooks;
        tables.push_back(
            Table<T>(
                "OsAppDataHooks", []() -> const T& { return OsGlobals().appData; }, true)
                .TL_FIELD(deleteParametricPair, kGraph)
                .TL_FIELD(numSolveReadBounds, kNone)
                .TL_FIELD(statClearAnswer, kStatisticsApp)
                .TL_FIELD(statAnswerSize, kStatisticsApp)
                .TL_FIELD(statSysReset, kStatisticsApp)
                .TL_FIELD(listSysReset, kStatisticsApp)
                .TL_FIELD(geoResetMeasureDefaults, kNone)
                .Done());
    }
    {
        using T = OsCommandTextHooks;
        tables.push_back(
            Table<T>(
                "OsCommandTextHooks", []() -> const T& { return OsGlobals().commandText; }, true)
                .TL_FIELD(typeText, kMth)
                .Done());
    }
    {
        using T = OsWindowRegistry;
        Table<T> table(
            "OsWindowRegistry", []() -> const T& { return OsGlobals().windows; }, true);
        // Main's work area (203), Verify (230) and Probability (231).
        std::set<std::uint16_t> listed;
        for (const std::uint16_t type : {203, 230, 231}) {
            listed.insert(type);
            table.Entry("windows[" + std::to_string(type) + "]", kMain, [type] {
                const auto& windows = OsGlobals().windows.windows;
                return windows.find(type) == windows.end();
            });
        }
        // The Program Loader (213), the output window (215) and the text window (226).
        for (const std::uint16_t type : {213, 215, 226}) {
            listed.insert(type);
            table.Entry("windows[" + std::to_string(type) + "]", kProgram, [type] {
                const auto& windows = OsGlobals().windows.windows;
                return windows.find(type) == windows.end();
            });
        }
        // The Stat List editor (212), the calculation wizard (3200) and the result window (3208).
        for (const std::uint16_t type : {212, 3200, 3208}) {
            listed.insert(type);
            table.Entry("windows[" + std::to_string(type) + "]", kStatisticsApp, [type] {
                const auto& windows = OsGlobals().windows.windows;
                return windows.find(type) == windows.end();
            });
        }
        // The graph window (204), its sequence and statistics variants and the tables (205, 218).
        for (const std::uint16_t type : {204, 3000, 3002, 205, 218}) {
            listed.insert(type);
            table.Entry("windows[" + std::to_string(type) + "]", kGraph, [type] {
                const auto& windows = OsGlobals().windows.windows;
                return windows.find(type) == windows.end();
            });
        }
        // The Notefolio window (201).
        listed.insert(201);
        table.Entry("windows[201]", kNotefolio, [] {
            const auto& windows = OsGlobals().windows.windows;
            return windows.find(201) == windows.end();
        });
        // The Presentation window (220).
        listed.insert(220);
        table.Entry("windows[220]", kNotefolio, [] {
            const auto& windows = OsGlobals().windows.windows;
            return windows.find(220) == windows.end();
        });
        // The graph editor (208).
        listed.insert(208);
        table.Entry("windows[208]", kGraph, [] {
            const auto& windows = OsGlobals().windows.windows;
            return windows.find(208) == windows.end();
        });
        // The 3D graph window (207) and editor (209), the conics editor (211)
        // and graph window (3001), the sequence editor (210), run window (216)
        // and table (3003), and the NumSolve window (217).
        for (const int type : {207, 209, 210, 211, 216, 217, 3001, 3003}) {
            listed.insert(type);
            table.Entry("windows[" + std::to_string(type) + "]", kGraphFamily, [type] {
                const auto& windows = OsGlobals().windows.windows;
                return windows.find(type) == windows.end();
            });
        }
        // The statistics graph editor (3204).
        listed.insert(3204);
        table.Entry("windows[3204]", kGraph, [] {
            const auto& windows = OsGlobals().windows.windows;
            return windows.find(3204) == windows.end();
        });
        // The Financial window (236).
        listed.insert(236);
        table.Entry("windows[236]", kFinancialApp, [] {
            const auto& windows = OsGlobals().windows.windows;
            return windows.find(236) == windows.end();
        });
        // The DiffEq editor (235) and graph window (239).
        for (const std::uint16_t type : {235, 239}) {
            listed.insert(type);
            table.Entry("windows[" + std::to_string(type) + "]", kDiffEq, [type] {
                const auto& windows = OsGlobals().windows.windows;
                return windows.find(type) == windows.end();
            });
        }
        // The Spreadsheet window (228).
        listed.insert(228);
        table.Entry("windows[228]", kSpreadsheet, [] {
            const auto& windows = OsGlobals().windows.windows;
            return windows.find(228) == windows.end();
        });
        // The Geometry window (206).
        listed.insert(206);
        table.Entry("windows[206]", kGeometry, [] {
            const auto& windows = OsGlobals().windows.windows;
            return windows.find(206) == windows.end();
        });
        // The Spreadsheet's cell viewer (229).
        listed.insert(229);
        table.Entry("windows[229]", kSpreadsheet, [] {
            const auto& windows = OsGlobals().windows.windows;
            return windows.find(229) == windows.end();
        });
        // The chart window (227), beside the Spreadsheet window.
        listed.insert(227);
        table.Entry("windows[227]", kSpreadsheet, [] {
            const auto& windows = OsGlobals().windows.windows;
            return windows.find(227) == windows.end();
        });
        // The picture editor (232).
        listed.insert(232);
        table.Entry("windows[232]", kBitmapApp, [] {
            const auto& windows = OsGlobals().windows.windows;
            return windows.find(232) == windows.end();
        });
        table.Entry("windows[every other type]", kNone, [listed] {
            for (const auto& [type, maker] : OsGlobals().windows.windows)
                if (!listed.count(type)) return false;
            return true;
        });
        // A notebook strip's draw tests, by draw code.
        for (const auto& [code, folder] : {std::pair<std::uint16_t, const char*>{3097, kGraph},
                                           {3091, kGraph},
                                           {3098, kGraphFamily},
                                           {3101, kGraphFamily}}) {
            table.Entry("graphDrawNeeded[" + std::to_string(code) + "]", folder, [code = code] {
                const auto& tests = OsGlobals().windows.graphDrawNeeded;
                return tests.find(code) == tests.end();
            });
        }
        table.Entry("graphDrawNeeded[every other code]", kNone, [] {
            for (const auto& [code, test] : OsGlobals().windows.graphDrawNeeded)
                if (code != 3097 && code != 3091 && code != 3098 && code != 3101) return false;
            return true;
        });
        // The maps are listed through their entries above.
        tables.push_back(table.Nested(&T::windows)
                             .Nested(&T::graphDrawNeeded)
                             .TL_FIELD(viewWindowDialog, kGraph)
                             .TL_FIELD(tableInputDialog, kGraph)
                             .TL_FIELD(twoValueDialog, kGraph)
                             .TL_FIELD(setupDialogs, kDialogs)
                             .TL_FIELD(resetSetupData, kDialogs)
                             .TL_FIELD(calcSetupBar, kDialogs)
                             .TL_FIELD(refreshSetupBar, kDialogs)
                             .TL_FIELD(variableManager, kMain)
                             .TL_FIELD(applications, kSystem)  // and apps/notefolio
                             .TL_FIELD(initializeDialog, kSystem)
                             .TL_FIELD(versionDialog, kOs)
                             .TL_FIELD(languageDialog, kSystem)
                             .TL_FIELD(programRunning, kProgram)
                             .TL_FIELD(programCommands, kProgram)
                             .TL_FIELD(pictureView, kMain)
                             .TL_FIELD(prepareStatGraphs, kGraph)
                             .Done());
    }
    {
        using T = MthFieldState;
        tables.push_back(Table<T>("MthFieldState", MthFieldGlobals, false)
                             .TL_FIELD(endFieldEditorMaker, kNone)
                             .Done());
    }
    {
        using T = MthFieldServices;
        tables.push_back(
            Table<T>(
                "MthFieldServices", []() -> const T& { return MthFieldGlobals().services; }, true)
                .TL_FIELD(lineToBox, kMth)
                .TL_FIELD(evalLine, kMth)
                .Done());
    }
    {
        using T = MthEditorHookTable;
        tables.push_back(Table<T>(
                             "MthEditorHookTable",
                             []() -> const T& { return MthFieldGlobals().editorHooks; }, true)
                             .TL_FIELD(evalToText, kMth)
                             .TL_FIELD(echoAns, kMth)
                             .Done());
    }
    {
        // The DiffEq application's function dialog edits and makes the
        // Geometry curves; the Spreadsheet's number-format dialog serves
        // Geometry's Number Format.
        using T = GeoMeasureHooks;
        tables.push_back(Table<T>(
                             "GeoMeasureHooks", []() -> const T& { return GeoFiguresGlobals().measureHooks; }, true)
                             .TL_FIELD(curveDefinitionDialog, kDiffEq)
                             .TL_FIELD(newFunctionDialog, kDiffEq)
                             .TL_FIELD(numberFormatDialog, kSpreadsheet)
                             .Done());
    }
    {
        // The Geometry library registers the classification of typed curves.
        using T = GeoFiguresState;
        tables.push_back(Table<T>("GeoFiguresState", GeoFiguresGlobals, false)
                             .TL_FIELD(casEvaluate, kGeometry)
                             .Done());
    }
    {
        using T = PlotState;
        tables.push_back(
            Table<T>("PlotState", PlotGlobals, true)
                .TL_FIELD(realArrayAlloc, kNone)
                .TL_FIELD(solverMode, kNone)
                .Done());
    }
    {
        using T = FinEngineState;
        tables.push_back(Table<T>("FinEngineState", FinState, true)
                             .TL_FIELD(breakPoll, kNone)
                             .TL_FIELD(distribution, kFinancial)
                             .TL_FIELD(readSetting, kFinancialApp)
                             .TL_FIELD(writeSetting, kFinancialApp)
                             .Done());
    }
    // The applications' state records, whole: what a test leaves in one is
    // seen here, as a hook left set is.
    {
        using T = DeqGraphQueries;
        tables.push_back(Table<T>(
                             "DeqGraphQueries", []() -> const T& { return DeqGlobals().graphQueries; }, true)
                             .TL_FIELD(range, kDiffEq)
                             .TL_FIELD(expressionValid, kDiffEq)
                             .TL_FIELD(textEmpty, kDiffEq)
                             .Done());
        tables.push_back(Table<DeqState>("DeqState", DeqGlobals, true).Nested(&DeqState::graphQueries).Done());
    }
    {
        using T = NfoState;
        std::vector<NfoObjectMakerEntry> makers(std::begin(NfoGlobals().makers), std::end(NfoGlobals().makers));
        tables.push_back(Table<T>("NfoState", NfoGlobals, true)
                             .TL_FIELD(olderFormatSeen, kNone)
                             .TL_FIELD(conversionAsked, kNone)
                             .TL_FIELD(fileDialog, kNone)
                             .Field("makers", &T::makers, kNotefolio,
                                    [makers] {
                                        const NfoObjectMakerEntry* live = NfoGlobals().makers;
                                        for (std::size_t i = 0; i < makers.size(); ++i)
                                            if (live[i].classCode != makers[i].classCode ||
                                                live[i].make != makers[i].make)
                                                return false;
                                        return true;
                                    })
                             .Done());
    }
    {
        using T = GrfFamilyState;
        const Graph3DShared angles = GrfFamilyGlobals().angles;
        tables.push_back(Table<T>("GrfFamilyState", GrfFamilyGlobals, true)
                             .Field("angles", &T::angles, kNone,
                                    [angles] {
                                        const Graph3DShared& live = GrfFamilyGlobals().angles;
                                        return live.theta == angles.theta && live.phi == angles.phi;
                                    })
                             .TL_FIELD(lastStoreMeter, kNone)
                             .Done());
    }
    {
        using T = SheetState;
        const SheetSearchSettings search = SheetGlobals().lastSearch;
        tables.push_back(Table<T>("SheetState", SheetGlobals, true)
                             .TL_FIELD(current, kNone)
                             .Field("lastSearch", &T::lastSearch, kNone,
                                    [search] {
                                        const SheetSearchSettings& live = SheetGlobals().lastSearch;
                                        const SheetRange& a = live.range;
                                        const SheetRange& b = search.range;
                                        return live.text == search.text && live.matchCase == search.matchCase &&
                                               live.entireCell == search.entireCell &&
                                               live.byColumns == search.byColumns &&
                                               live.inValues == search.inValues && a.row1 == b.row1 &&
                                               a.col1 == b.col1 && a.row2 == b.row2 && a.col2 == b.col2;
                                    })
                             .TL_FIELD(statOutputMode, kNone)
                             .Done());
    }
    {
        using T = GeoAnimationState;
        tables.push_back(Table<T>("GeoAnimationState", GeoAnimationGlobals, true).TL_FIELD(tick, kNone).Done());
    }
    {
        using T = SysState;
        tables.push_back(Table<T>("SysState", SysGlobals, true)
                             .Field("shiftKeys", &T::shiftKeys, kNone,
                                    [] {
                                        for (int n = 0; n < kShiftKeyCount; ++n)
                                            if (!SysGlobals().shiftKeys.Text(n).empty()) return false;
                                        return true;
                                    })
                             .Done());
    }
    {
        using T = StatWizardHooks;
        tables.push_back(Table<T>("StatWizardHooks", StatWizardGlobals, false)
                             .TL_FIELD(drawGraph, kStatisticsApp)
                             .Done());
    }
#endif
    {
        using T = StatRandomState;
        tables.push_back(Table<T>(
                             "StatRandomState", []() -> const T& { return CasMatrixGlobals().random; },
                             false)
                             .TL_FIELD(clock, kNone)
                             .Done());
    }
#ifndef TL_TEST_ENGINES_ONLY
    {
        using T = BmpState;
        tables.push_back(Table<T>("BmpState", BmpGlobals, false)
                             .TL_FIELD(askText, kNone)
                             .TL_FIELD(askSize, kNone)
                             .TL_FIELD(fileDialog, kNone)
                             .Done());
    }
    {
        using T = StatCellEntryHooks;
        tables.push_back(Table<T>("StatCellEntryHooks", StatCellEntryGlobals, true)
                             .TL_FIELD(askRedefine, kStatisticsApp)
                             .TL_FIELD(runHexDec, kStatisticsApp)
                             .Done());
    }
    {
        // The graph window's own services are the defaults; tests put others.
        using T = StatDistGraphServices;
        tables.push_back(Table<T>("StatDistGraphServices", StatDistGraphGlobals, true)
                             .TL_FIELD(plot, kNone)
                             .TL_FIELD(shade, kNone)
                             .TL_FIELD(segment, kNone)
                             .TL_FIELD(readouts, kNone)
                             .TL_FIELD(readouts2, kNone)
                             .TL_FIELD(showDistLists, kNone)
                             .TL_FIELD(showRecords, kNone)
                             .TL_FIELD(readView, kNone)
                             .TL_FIELD(writeView, kNone)
                             .TL_FIELD(signalGraphWindow, kNone)
                             .TL_FIELD(prepareGraphs, kNone)
                             .Done());
    }
    {
        using T = StatAppState;
        tables.push_back(Table<T>("StatAppState", StatAppGlobals, false)
                             .TL_FIELD(sheetLink, kSpreadsheet)
                             .Done());
    }
    {
        using T = FinAppHooks;
        tables.push_back(Table<T>("FinAppHooks", FinAppGlobals, true)
                             .TL_FIELD(chooseList, kFinancialApp)
                             .Done());
    }
    {
        using T = PresState;
        tables.push_back(Table<T>("PresState", PresGlobals, true)
                             .TL_FIELD(errorBox, kNone)
                             .TL_FIELD(confirm, kNone)
                             .TL_FIELD(message, kNone)
                             .TL_FIELD(folderNameParses, kNotefolio)
                             .Done());
    }
    {
        using T = XchState;
        tables.push_back(Table<T>("XchState", XchGlobals, true)
                             .TL_FIELD(defaultGlyphs, kNone)
                             .TL_FIELD(ui, kQt)
                             .TL_FIELD(mainWindow, kNone)
                             .TL_FIELD(job, kNone)
                             .TL_FIELD(answers, kNone)
                             .Nested(&T::backends)
                             .TL_FIELD(writeBack, kNone)
                             .TL_FIELD(fileHiding, kNone)
                             .Nested(&T::host)
                             .Nested(&T::services)
                             .TL_FIELD(localClock, kNone)
                             .TL_FIELD(shellNew, kQt)
                             .TL_FIELD(assistantWelcome, kNone)
                             .TL_FIELD(deviceWatchMaker, kQt)
                             .TL_FIELD(deviceChangeHolds, kNone)
                             .Done());
    }
    {
        using T = XchBackendMakers;
        tables.push_back(Table<T>(
                             "XchBackendMakers", []() -> const T& { return XchGlobals().backends; },
                             true)
                             .TL_FIELD(pcFolder, kLink)
                             .TL_FIELD(xtlFile, kLink)
                             .TL_FIELD(addinAppFile, kLink)
                             .TL_FIELD(addinLanguageFile, kLink)
                             .TL_FIELD(virtualHandheldFile, kLink)
                             .TL_FIELD(openDocument, kLink)
                             .TL_FIELD(device, kLink)
                             .Done());
    }
    {
        using T = XchHostHooks;
        tables.push_back(
            Table<T>(
                "XchHostHooks", []() -> const T& { return XchGlobals().host; }, true)
                .TL_FIELD(textToUnicode, kExchange)
                .TL_FIELD(messageBox, kQt)
                .TL_FIELD(activateDocument, kQt)
                .Done());
    }
    {
        using T = XchUserServices;
        tables.push_back(Table<T>(
                             "XchUserServices", []() -> const T& { return XchGlobals().services; },
                             true)
                             .TL_FIELD(prompter, kQt)
                             .TL_FIELD(chooser, kQt)
                             .TL_FIELD(shell, kQt)
                             .TL_FIELD(makeFolderWatch, kQt)
                             .TL_FIELD(offerNames, kQt)
                             .Done());
    }
    {
        using T = HostExportedDataServices;
        tables.push_back(Table<T>(
                             "HostExportedDataServices",
                             []() -> const T& { return HostGlobals().exportedData; }, true)
                             .TL_FIELD(read, kExchange)
                             .TL_FIELD(setWriteBackTarget, kExchange)
                             .TL_FIELD(clearWriteBackTarget, kExchange)
                             .Done());
    }
    {
        using T = LnkState;
        tables.push_back(Table<T>("LnkState", LnkGlobals, true)
                             .TL_FIELD(timing, kNone)
                             .TL_FIELD(clock, kNone)
                             .TL_FIELD(waiter, kQt)
                             .TL_FIELD(host, kQt)
                             .TL_FIELD(transport, kNone)  // made on first use
                             .Done());
    }
#endif
    return tables;
}

#undef TL_FIELD

}  // namespace

const std::vector<HookTable>& HookTables() {
    static const std::vector<HookTable> tables = ListTables();
    return tables;
}

std::vector<std::string> HooksNotAtDefaults() {
    std::vector<std::string> changed;
    for (const HookTable& table : HookTables())
        for (const HookField& field : table.fields)
            if (field.atDefault && !field.atDefault()) changed.push_back(field.name);
    return changed;
}

std::vector<std::string> UnlistedMembers(const HookTable& table) {
    std::vector<std::string> gaps;
    if (table.size == 0) return gaps;
    std::vector<const HookField*> members;
    for (const HookField& field : table.fields)
        if (field.size != 0) members.push_back(&field);
    std::sort(members.begin(), members.end(),
              [](const HookField* a, const HookField* b) { return a->offset < b->offset; });
    auto gap = [&](std::size_t from, std::size_t to) {
        gaps.push_back(table.name + ": bytes " + std::to_string(from) + " to " +
                       std::to_string(to));
    };
    auto roundUp = [](std::size_t n, std::size_t align) { return (n + align - 1) / align * align; };
    // Only the padding that alignment asks for may lie between and after the members.
    std::size_t end = 0;
    for (const HookField* field : members) {
        if (field->offset != roundUp(end, field->align)) gap(end, field->offset);
        end = std::max(end, field->offset + field->size);
    }
    if (roundUp(end, table.align) != table.size) gap(end, table.size);
    return gaps;
}

}  // namespace tl::test
