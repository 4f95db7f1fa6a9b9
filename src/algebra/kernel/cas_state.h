// The algebra kernel's process-wide state, gathered in one place so that a
// test fixture (or a restart of the virtual handheld) returns it to program
// start with one call. Each part of the kernel keeps its words here.
#pragma once

#include <cstdint>

#include "algebra/kernel/cas_heap.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_pool.h"
#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr int kCasMaxErrorLevels = 10;
inline constexpr int kCasMessageTextBytes = 20;  // 19 characters and a terminator

// An evaluation or dispatch hook: a node's result, or null to go on as usual.
using CasNodeHook = ExprNode* (*)(ExprNode* node);

struct CasState {
    // Memory.
    CasHeap heap;
    std::uint32_t heapUnits = kCasDefaultHeapUnits;
    CasPool argPool;
    CasPool nodePool;
    char* textBuffer = nullptr;
    int textOpenCount = 0;
    std::int32_t outCount = 0;  // characters appended since the last reset

    // Error levels.
    int errorDepth = 0;
    int savedBackend = 0;  // the number engine's back-end when the first level was entered
    char messageText[kCasMessageTextBytes] = {};

    // Mode words that the memory, text and real-number parts read or reset.
    std::int8_t callContext = 0;
    bool plainNumberText = false;
    bool inAppCall = false;
    bool implicitAns = true;
    int outputState = 0;
    int textBufferState = 0;
    CasNodeHook evaluateHook = nullptr;
    CasNodeHook dispatchHook = nullptr;

    // Byte-order switches of the stored-expression reader and writer.
    int swapBytes = 0;  // 1: stored 16- and 32-bit values are byte-swapped
    int flagOrder = 0;  // 1: flag bytes from the handheld's layout, 0: to it
};

CasState& CasGlobals();

// Frees the heap and the text buffer and returns every word, and the outside
// services, to program start.
void CasResetKernelState();

}  // namespace tl
