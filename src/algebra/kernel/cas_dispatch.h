// The dispatcher: one table of handlers by node kind. The kernel's own
// handlers are the table's defaults; the algebra libraries register theirs at
// start-up through CasRegisterHandlers, and tests install doubles. A kind with
// no handler comes back as it is.
#pragma once

#include <cstdint>
#include <span>

#include "algebra/kernel/cas_kind_catalogue.h"
#include "algebra/kernel/cas_state.h"

namespace tl {

struct CasHandlerEntry {
    std::uint8_t kind;
    CasHandler handler;
};

// Installs the handler of a kind from 1 to 255 (null: none); other kinds are
// ignored.
void CasSetKindHandler(int kind, CasHandler handler);
void CasRegisterHandlers(std::span<const CasHandlerEntry> entries);
CasHandler CasKindHandler(int kind);
// The evaluator's preparation steps (the kernel's own are the defaults).
void CasSetEvalSteps(const CasEvalSteps& steps);
const CasEvalSteps& CasGetEvalSteps();
// Back to the kernel's own handlers and steps.
void CasResetDispatchTable();

// Calls the handler of the node's kind on a node whose arguments are
// evaluated and returns the result. Null and kind 0 come back as they are;
// the touched bit is cleared; evaluated nodes and error nodes come back as
// they are; then the break key is polled, the dispatch hook asked and the
// kind's hold rules applied before its handler runs. A node lacking the
// arguments its handler reads becomes error 45 instead.
ExprNode* CasDispatch(ExprNode* node);
// True for a node with fewer arguments than its kind takes (CasKindLeastArgs)
// whose handler or evaluation step would read them; the evaluator and the
// dispatcher give error 45 (Incorrect Number of Arguments) for it.
bool CasLacksArguments(const ExprNode* node);
// CasNewNode1(kind, a), dispatched.
ExprNode* CasNewNode1Eval(int kind, ExprNode* a);

// The evaluation hook runs on every node the evaluator meets before its
// arguments are evaluated, the dispatch hook on every node dispatched; a
// non-null answer is the result.
void CasSetEvaluateHook(CasNodeHook hook);
CasNodeHook CasGetEvaluateHook();
void CasSetEvalHook(CasNodeHook hook);
CasNodeHook CasGetEvalHook();
void CasClearEvalHooks();

}  // namespace tl
