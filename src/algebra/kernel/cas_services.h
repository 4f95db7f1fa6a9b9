// What the algebra kernel needs from outside itself: the host's break check,
// the parser's input position, the system allocator behind the kernel's heap
// and text buffer, and the text services' tokenizer and name checks. The
// layers that own these services register their own entries at start-up;
// until then the defaults below serve.
#pragma once

#include <cstddef>

namespace tl {

struct CasServices {
    // 0, or the result code to raise (1 when a break key was pressed).
    int (*pollBreak)();
    // Sets the expression scanner's input position word to 0; every raise
    // calls it before unwinding. The default does nothing (no parser yet).
    void (*resetInputPosition)();
    // The system allocator: a block of `bytes` or null, and its release.
    void* (*allocateBlock)(std::size_t bytes);
    void (*releaseBlock)(void* block);
    // Token form of a line of handheld text into `out` of kCasTextBufferSize
    // bytes: 0 with its length, or an error code with the byte position of the
    // failing token. The default fails with 2 (no tokenizer yet).
    int (*textToTokens)(const char* text, char* out, int* length, int* errorPos);
    // 1 for a reserved system variable name, with its stored form in `stored`;
    // otherwise 0 and the name cut to 8 bytes there. The default asks the
    // variable services' name hooks.
    int (*isSystemVarName)(const char* name, char stored[9]);
    // 0 for a valid variable name; 35 for a command word, 38 for a bad
    // character, 39 for more than 8 bytes; sets *symbol for a name of one
    // letter-like symbol. The default asks the variable services' name hooks.
    int (*checkVarName)(const char* name, bool* symbol);
};

// Host break poll, nothing, malloc and free, and the defaults named above.
CasServices CasDefaultServices();
const CasServices& CasGetServices();
// Installs services; a null member keeps the default.
void CasSetServices(const CasServices& services);
// Back to the defaults (part of resetting the kernel's state).
void CasResetServices();

}  // namespace tl
