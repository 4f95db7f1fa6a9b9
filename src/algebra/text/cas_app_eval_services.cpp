#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_apply.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_assist_eval.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_decimal_mode.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/text/cas_app_tree_services.h"
#include "algebra/text/cas_check_result.h"
#include "algebra/text/cas_command_line.h"
#include "algebra/text/cas_display_form.h"
#include "algebra/text/cas_service_frame.h"
#include "base/scope_exit.h"
#include "base/setup_flags.h"

namespace tl {

namespace {

constexpr int kComplexModeFlag = 3;
constexpr int kComplexResultsOn = 2;
constexpr int kDecimalModeFlag = 4;

constexpr int kKindApprox = 56;
constexpr int kKindCollect = 57;
constexpr int kKindCollectHeld = 58;
constexpr int kKindFactor = 62;
constexpr int kKindRFactor = 80;
constexpr int kKindEigVl = 160;
constexpr int kKindLU = 162;
constexpr int kKindQR = 163;
constexpr int kKindRSolve = 197;
constexpr int kKindFactorOut = 201;
constexpr int kKindToFrac = 203;

constexpr int kStatusIdentity = 241;

// The kind somewhere in the tree but not at its top.
bool HoldsBelowTop(const ExprNode* p, int kind) {
    if (!p || CasIsLeafKind(p->kind) || CasOwnsNoChildren(p->kind) || p->argc == 0) return false;
    if (CasContainsKind(p->args.first, kind)) return true;
    for (const ArgCell* cell = p->args.rest; cell; cell = cell->next)
        if (CasContainsKind(cell->node, kind)) return true;
    return false;
}

// The check every result of the callback goes through, and the held mark.
ExprNode* CheckAndMark(ExprNode* result) {
    std::uint16_t status = 0;
    result = CasCheckResult(result, &status);
    if (status != 0 && status != kCasNoSolution && status != kCasDone &&
        status != kStatusIdentity) {
        const int code = status;
        ExprNode* leaf = CasCodeToResultNode(&status);
        CasFreeTree(result);
        result = leaf ? leaf : CasError(code);
    }
    CasPollBreak();
    if (CasGetDisplayHeld() && result) result->flags |= kExprFlagKeepOrder;
    return result;
}

}  // namespace

ExprNode* CasEvalForApp(ExprNode* tree, std::intptr_t approximate) {
    bool& recurrence = CasGlobals().modes.recurrence;
    if (!tree) return nullptr;
    const bool flag = approximate != 0;

    if (OsGetSetupFlag(kComplexModeFlag) == kComplexResultsOn) {
        CasSetComplexResults(1);
    } else {
        CasSetComplexResults(0);
        if (CasContainsKind(tree, kExprComplex))
            return CheckAndMark(CasAttachError(tree, kCasNonReal));
    }
    CasResetCounters();

    if (CasContainsKind(tree, kCasApplyKind)) {
        ExprNode* result = CasApplyEval(tree);
        CasSetDisplayHeld(1);
        if (flag) result = CasApproxKeepMode(result);
        return CheckAndMark(result);
    }

    ExprNode* p = tree->kind == kExprLocalBinding && tree->argc > 0 ? tree->args.first : tree;
    if (HoldsBelowTop(p, kKindLU) || HoldsBelowTop(p, kKindQR) ||
        (CasNoSymbolicMode() && HoldsBelowTop(p, kExprSolve)))
        return CheckAndMark(CasAttachError(tree, kCasInvalidSyntax));

    if (CasGetDecimalResult()) tree = CasNewNode1(kKindApprox, tree);
    const bool topNotApprox = tree->kind != kKindApprox;
    const bool topToFrac = tree->kind == kKindToFrac;
    CasSetApproximatedMark(topToFrac ? 1 : 0);
    CasSetApproxRequested(flag || (!topToFrac && OsGetSetupFlag(kDecimalModeFlag) == 1) ||
                          CasContainsKind3(tree, kKindEigVl, kExprEigVc, kKindApprox));
    const bool factoring = CasContainsKind3(tree, kKindFactor, kKindRFactor, kKindFactorOut) != 0;
    bool collect = false;
    if (p->kind == kKindCollect) {
        p->kind = kKindCollectHeld;
        collect = true;
    }
    const bool radians = CasGetAngleMode() != kCasAngleRadian;
    if (radians) tree = CasTrigArgsToRadian(tree);
    if (!CasGetDecimalResult()) tree = CasConvertForMode(tree, flag ? 1 : 0);
    if (CasContainsKind3(tree, kExprIntegral, kExprFMin, kExprFMax) ||
        CasContainsKind3(tree, kExprSolve, kExprSigmaSum, kExprPiProduct))
        CasSetRelaxedEval(1);
    ExprNode* sequenceName = nullptr;
    ExprNode* result = nullptr;
    {
        const ScopeExit restore([&, saved = recurrence] {
            recurrence = saved;
            if (sequenceName) {
                CasUnbindNameNode(sequenceName);
                CasFreeTree(sequenceName);
            }
        });
        if (CasContainsKind(tree, kKindRSolve)) {
            sequenceName = CasNewName("n");
            if (CasNameIsFree(sequenceName)) CasBindNameNode(sequenceName);
            recurrence = true;
        }
        result = CasGetAssistantMode() ? CasAssistEvalTree(tree) : CasEvaluate(tree);
    }

    if (result && result->kind != kExprError) {
        if (CasIsMatrixOfLists(result)) result = CasAttachError(result, kCasWrongArgumentType);
        if (topNotApprox && OsGetSetupFlag(kDecimalModeFlag) == 0) CasSetApproxRequested(0);
        if (flag && !topToFrac && !factoring) result = CasApproxKeepMode(result);
        if (!CasGetComplexResults() && CasMayBeComplex(result))
            result = CasAttachError(result, kCasNonReal);
        if (radians) result = CasTrigTreeToAngleUnit(result);
        if (collect || (result->flags & kExprFlagKeepOrder)) {
            result = CasPrepareForOutput(result, 1);
            result->flags |= kExprFlagKeepOrder;
            CasSetDisplayHeld(1);
        }
    }
    return CheckAndMark(result);
}

ExprNode* CasEvalForAppSafe(ExprNode* tree, int approximate) {
    if (!tree) return nullptr;
    const ScopeExit restore([saved = CasGetDecimalMode()] { CasSetDecimalMode(saved); });
    CasSetApproximatedMark(0);
    CasSetDisplayHeld(0);
    CasEndAppCall();
    CasClearWorkState();
    CasSetDecimalMode(approximate);
    return CasApplyBinarySafe(tree, approximate, CasEvalForApp);
}

}  // namespace tl
