// The text services' process-wide state, in one place with one reset.
#pragma once

#include <cstdint>

#include "algebra/text/cas_parse_state.h"
#include "algebra/text/cas_text_session.h"
#include "algebra/text/prg_statement_hooks.h"
#include "algebra/text/txt_block_hooks.h"
#include "algebra/text/txt_program_hooks.h"
#include "numbers/bcd_types.h"

namespace tl {

class CasMathBoxMaker;

// What the parser builds for: 0 evaluation, 1 structure (the input's form
// kept), 2 command line. Set by every parse; node building reads it.
enum TxtParseMode : int {
    kTxtParseEvaluate = 0,
    kTxtParseStructure = 1,
    kTxtParseCommandLine = 2,
};

// One variable of the fast numeric evaluator: an 8-byte name (zero padded)
// and its value.
struct TxtEvalSlot {
    char name[8];
    BcdReal value;
};
inline constexpr int kTxtEvalSlots = 3;

struct TxtState {
    TxtBlockHooks blockHooks = TxtDefaultBlockHooks();
    TxtProgramHooks programHooks = {};
    PrgStatementHooks statementHooks = PrgDefaultStatementHooks();
    // A command line ran as a statement; the next plain call reads it.
    bool statementMark = false;
    int parseMode = kTxtParseEvaluate;
    // On while a byte-order conversion reads a stored expression: calculus
    // variables are not made local then, so the tree writes back unchanged.
    bool storedBindingOff = false;
    TxtEvalSlot evalSlots[kTxtEvalSlots] = {};
    CasParseRun parse;
    CasParseHooks parseHooks;
    // The last evaluation at a point met a factorial (CasGetFactorialMark).
    bool factorialMark = false;
    // Makes the boxes of results (cas_math_box.h); the math display registers it.
    CasMathBoxMaker* mathBoxMaker = nullptr;
    CasTextSession programTextSession;  // CasProgramTextSession
};

TxtState& TxtGlobals();
// Back to program start: the default block hooks, no program language (the
// default statement runner), no statement mark, parse
// mode 0, empty evaluator slots, no parse run, the parser's default hooks, no
// factorial mark, no box maker and the program's text guard released (the
// kernel's reset frees the buffer itself).
void TxtResetState();

int TxtGetParseMode();
void TxtSetParseMode(int mode);

}  // namespace tl
