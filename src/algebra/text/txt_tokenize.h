// Command lines and program statements from plain text to token form.
#pragma once

#include "algebra/text/txt_block_hooks.h"

namespace tl {

enum TxtTokenizeMode : int {
    kTxtCommandLine = 0,
    kTxtProgram = 1,  // control statements go to the block compiler's hooks
};

// Tokenizes one statement from `source` to its end token, appending to
// `output` (at most kTxtLineBytes bytes for the statement, end byte included).
// Source, output and error position advance by every token; `length` counts
// the statement's bytes. `ended` is set at the end of the text (FF or NUL) and
// always in command-line mode. The compile context is used in program mode
// and may be null in command-line mode. Returns 0 or an error code; after an
// error the error position is the failing token's and the output so far stays.
int TxtTokenizeLoop(const char*& source, char*& output, int& length, int& errorPos, int mode,
                    bool& ended, TxtCompileContext* context);

// A whole command line: prepared (assignments rewritten) and tokenized as one
// statement into `output` of kTxtLineBytes bytes. Returns 0 with the length
// without the end byte, or an error code with the byte offset of the failing
// token in the prepared text.
int TxtToTokens(const char* text, char* output, int* length, int* errorPos);

}  // namespace tl
