// The program language's block compiler, as the tokenizer meets it in program
// mode: a compile context for one compilation and three hooks called at the
// control statements. The program language registers its hooks at start-up;
// until then a program using a control statement does not compile.
#pragma once

#include <cstdint>

#include "algebra/text/txt_token.h"

namespace tl {

// The compiler's label records; their layout belongs to the program language.
struct TxtCompileLabel;

struct TxtCompileContext {
    // The block command whose clauses are being compiled: a code E810-E824, the
    // store arrow E009 inside For, or 0. Set by the tokenizer per statement;
    // read after the last one.
    std::uint16_t pendingBlock = 0;
    // The compiler's two counts of open blocks; both 0 when every block closed.
    int openBlocks[2] = {0, 0};
    TxtCompileLabel* labels = nullptr;
    int labelCount = 0;
    // Stored before each statement: the compiled length so far + 12, and the
    // offset of the statement's code in the variable (12 + source length +
    // compiled length so far).
    std::uint32_t compiledOffset = 0;
    std::uint32_t statementOffset = 0;
};

// Where a hook writes: it appends at start + *length and keeps the statement
// within kTxtLineBytes (TxtHookAppend).
struct TxtHookOutput {
    char* start;
    int* length;
};
// Appends n bytes; 110 when the statement would pass kTxtLineBytes.
int TxtHookAppend(TxtHookOutput out, const char* bytes, int n);

struct TxtBlockHooks {
    // A block command token E810-E824, To and Step included. The hook writes
    // whatever stands for it; the tokenizer writes nothing for the token.
    int (*blockCommand)(TxtCompileContext& context, std::uint16_t code, TxtHookOutput out);
    // While a block command other than Goto and Lbl is pending: at To, Step
    // and the end of the statement, before the tokenizer handles those.
    int (*blockClause)(TxtCompileContext& context, std::uint16_t pending, TxtHookOutput out);
    // The first token after Goto or Lbl (`pending`), which the hook writes.
    int (*label)(TxtCompileContext& context, std::uint16_t pending, const TxtToken& token,
                 TxtHookOutput out);
};

// Each default refuses with 2 (no block compiler).
TxtBlockHooks TxtDefaultBlockHooks();
const TxtBlockHooks& TxtGetBlockHooks();
// A null member keeps the default.
void TxtSetBlockHooks(const TxtBlockHooks& hooks);

}  // namespace tl
