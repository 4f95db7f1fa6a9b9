// What the program store needs of the program language beyond the block
// compiler's hooks: its work area, the labels and jumps of a compiled
// program, the parameter normaliser and the creation of stored definitions.
// Until the program language registers them, the program store changes
// nothing and answers 4.
#pragma once

#include <cstdint>

#include "algebra/text/txt_block_hooks.h"

namespace tl {

struct TxtProgramHooks {
    // Prepares the compiler's work area (labels and open blocks) for one
    // compilation.
    void (*initWorkArea)(TxtCompileContext& context);
    void (*sortLabels)(TxtCompileLabel* labels, int count);
    // Writes every Goto's target into the compiled code of the variable; 5
    // when a Goto names a missing label.
    int (*resolveGotos)(const char* folder, const char* name, TxtCompileContext& context);
    // Writes the normalised parameter list and its NUL into `out`, which holds
    // kTxtLineBytes; `length` is below that. 0 or an error code.
    int (*normalizeParams)(const char* text, int length, char* out);
    // Replaces the function variable with a stored definition (edit type 3)
    // of the parameters and the tokens (without end byte). With the check on
    // (checkOff false) it binds the parameters and tests the definition first.
    int (*createProgramVar)(const char* folder, const char* name, const char* params,
                            const char* tokens, int paramLength, int tokenLength,
                            std::uint32_t word, bool checkOff);
};

// All members null: no program language.
const TxtProgramHooks& TxtGetProgramHooks();
void TxtSetProgramHooks(const TxtProgramHooks& hooks);

}  // namespace tl
