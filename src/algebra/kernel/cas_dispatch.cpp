#include "algebra/kernel/cas_dispatch.h"

#include <array>

#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_result_codes.h"

namespace tl {

namespace {

CasDispatchTable& Table() {
    return CasGlobals().dispatch;
}

bool HeldBack(std::uint8_t rules) {
    if ((rules & kCasHeldNoSymbolic) && CasNoSymbolicMode()) return true;
    if ((rules & kCasHeldWhenBlocked) && CasSymbolicBlocked()) return true;
    if ((rules & kCasHeldInAssistant) && CasGetAssistantMode()) return true;
    return false;
}

}  // namespace

CasDispatchTable CasKernelDispatchTable() {
    CasDispatchTable t{};
    for (int kind = 0; kind < 256; ++kind) {
        const CasKindInfo& info = CasKindInfoOf(kind);
        t.slots[kind] = {info.kernelHandler, info.rules};
    }
    t.steps = CasKernelEvalSteps();
    return t;
}

void CasSetKindHandler(int kind, CasHandler handler) {
    if (kind < 1 || kind > 255) return;
    Table().slots[kind].handler = handler;
}

void CasRegisterHandlers(std::span<const CasHandlerEntry> entries) {
    for (const CasHandlerEntry& e : entries) CasSetKindHandler(e.kind, e.handler);
}

CasHandler CasKindHandler(int kind) {
    return kind >= 1 && kind <= 255 ? Table().slots[kind].handler : nullptr;
}

void CasSetEvalSteps(const CasEvalSteps& steps) {
    Table().steps = steps;
}

const CasEvalSteps& CasGetEvalSteps() {
    return Table().steps;
}

void CasResetDispatchTable() {
    Table() = CasKernelDispatchTable();
}

bool CasLacksArguments(const ExprNode* node) {
    if (node->argc >= CasKindLeastArgs(node->kind)) return false;
    if (Table().slots[node->kind].handler) return true;
    const CasEvalSteps& steps = Table().steps;
    return (node->kind == kExprLocalBinding && steps.localBinding) ||
           (node->kind == kExprCall && steps.call);
}

ExprNode* CasDispatch(ExprNode* node) {
    if (!node || node->kind == 0) return node;
    node->flags &= static_cast<std::uint8_t>(~kExprFlagTouched);
    if ((node->flags & kExprFlagEvaluated) || node->kind == kExprError) return node;
    CasPollBreak();
    if (const CasNodeHook hook = CasGlobals().dispatchHook)
        if (ExprNode* result = hook(node)) return result;
    const CasDispatchSlot& slot = Table().slots[node->kind];
    if (!slot.handler || (slot.rules && HeldBack(slot.rules))) return node;
    if (node->argc < CasKindLeastArgs(node->kind)) return CasFreeAndError(node, kCasArgumentCount);
    ExprNode* result = slot.handler(node);
    if (slot.rules & kCasEvaluateResult) result = CasEvaluate(result);
    return result;
}

ExprNode* CasNewNode1Eval(int kind, ExprNode* a) {
    return CasDispatch(CasNewNode1(kind, a));
}

void CasSetEvaluateHook(CasNodeHook hook) {
    CasGlobals().evaluateHook = hook;
}
CasNodeHook CasGetEvaluateHook() {
    return CasGlobals().evaluateHook;
}
void CasSetEvalHook(CasNodeHook hook) {
    CasGlobals().dispatchHook = hook;
}
CasNodeHook CasGetEvalHook() {
    return CasGlobals().dispatchHook;
}
void CasClearEvalHooks() {
    CasGlobals().evaluateHook = nullptr;
    CasGlobals().dispatchHook = nullptr;
}

}  // namespace tl
