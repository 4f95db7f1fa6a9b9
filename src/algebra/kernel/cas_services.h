// What the algebra kernel needs from outside itself: the host's break check,
// the parser's input position, and the system allocator behind the kernel's
// heap and text buffer. The layers that own these services register their
// own entries at start-up; until then the defaults below serve.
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
    // Copies the text of the "Answer" variable into `buffer` (room for
    // kCasTextBufferSize bytes and a terminator): 0, -1 when there is no
    // Answer variable, 4 when it is longer. The default has no variables to
    // read and answers -1. Base-N's "ans" reads it.
    int (*readAnswerText)(char* buffer);
};

// Host break poll, nothing, malloc and free, no Answer.
CasServices CasDefaultServices();
const CasServices& CasGetServices();
// Installs services; a null member keeps the default.
void CasSetServices(const CasServices& services);
// Back to the defaults (part of resetting the kernel's state).
void CasResetServices();

}  // namespace tl
