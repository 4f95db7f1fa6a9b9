// Compiling program and function variables in place, and storing function
// definitions given as text. Both go through the program language's hooks;
// without them they change nothing and answer 4.
#pragma once

#include <cstdint>

namespace tl {

// Compiles the source of a program or function variable (edit types 0-2)
// into its compiled area: the normalised parameter list, then every statement
// of the body in token form. Returns 0, 4 when the variable is missing or
// cannot be compiled (as also an edit type other than 0-2, which holds no
// source), 32 when it is neither a program nor a function, 47 when it is
// locked, or the code of the normaliser, the tokenizer (`position` at the
// failing statement's start, 1-based in the prepared body), the block check
// (2) or the jump resolver. After a failure the compiled area is removed and
// its length is 0; the source is never changed. `position` is 0 on success.
int TxtWriteTextVar(const char* folder, const char* name, int* position);

// Tokenizes `body` as one command line and stores it, with the parameter
// text, as the function's definition (edit type 3) with `word` at offset 12.
// The program variant stores it unchecked; the function variant has the
// program language bind the parameters and test the definition (75 when the
// body uses the function itself). `position` is the failing token's on a
// tokenizer error, else 0.
int TxtStoreProgramText(const char* folder, const char* name, const char* body, const char* params,
                        std::uint32_t word, int* position);
int TxtStoreFunctionText(const char* folder, const char* name, const char* body, const char* params,
                         std::uint32_t word, int* position);

}  // namespace tl
