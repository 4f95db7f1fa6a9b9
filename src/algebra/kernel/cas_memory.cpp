#include "algebra/kernel/cas_memory.h"

#include <cstring>
#include <initializer_list>

#include "algebra/kernel/cas_heap.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"

namespace tl {

void* CasAlloc(std::size_t n) {
    CasState& s = CasGlobals();
    if (n <= kCasNodeCellSize) {
        if (!s.argPool.blockStart) CasPoolsInit();
        CasPool& pool = n <= kCasArgCellSize ? s.argPool : s.nodePool;
        if (void* cell = CasPoolAlloc(pool)) return cell;
    }
    return CasHeapAlloc(n);
}

void CasFree(void* p) {
    CasState& s = CasGlobals();
    if (CasPoolOwns(s.argPool, p))
        CasPoolFree(s.argPool, p);
    else if (CasPoolOwns(s.nodePool, p))
        CasPoolFree(s.nodePool, p);
    else
        CasHeapFree(p);
}

void* CasRealloc(void* p, std::size_t n) {
    if (!p) return CasAlloc(n);
    CasState& s = CasGlobals();
    for (CasPool* pool : {&s.argPool, &s.nodePool}) {
        if (!CasPoolOwns(*pool, p)) continue;
        if (n <= pool->cellSize) return p;
        void* q = CasAlloc(n);
        std::memcpy(q, p, pool->cellSize);
        CasPoolFree(*pool, p);
        return q;
    }
    return CasHeapRealloc(p, n);
}

void CasPoolsInit() {
    CasState& s = CasGlobals();
    CasPoolInit(s.argPool, kCasArgCellSize);
    CasPoolInit(s.nodePool, kCasNodeCellSize);
    CasPoolAttach(s.argPool, kCasArgPoolBytes, CasHeapAlloc);
    CasPoolAttach(s.nodePool, kCasNodePoolBytes, CasHeapAlloc);
}

void CasMemoryReset() {
    CasHeapReset();
    CasPoolsInit();
    CasGlobals().inAppCall = false;
}

int CasTextBufferOpen() {
    CasState& s = CasGlobals();
    if (s.textOpenCount == 0) {
        auto* buffer = static_cast<char*>(CasGetServices().allocateBlock(kCasTextBufferSize));
        if (!buffer) return 0;
        buffer[0] = '\0';
        s.textBuffer = buffer;
        s.outCount = 0;
    }
    ++s.textOpenCount;
    s.outputState = 0;
    s.textBufferState = 1;
    s.plainNumberText = false;
    CasSetImplicitAns(1);
    s.evaluateHook = nullptr;
    s.dispatchHook = nullptr;
    return s.textOpenCount;
}

int CasTextBufferClose() {
    CasState& s = CasGlobals();
    if (s.textOpenCount == 0) return 0;
    if (--s.textOpenCount == 0) {
        CasGetServices().releaseBlock(s.textBuffer);
        s.textBuffer = nullptr;
        CasHeapDestroy();
    }
    return s.textOpenCount;
}

char* CasTextBuffer() {
    return CasGlobals().textBuffer;
}

void* CasMemCopy(void* dst, const void* src, std::size_t n) {
    if (n) std::memcpy(dst, src, n);
    return static_cast<std::uint8_t*>(dst) + n;
}

void* CasMemCopyRet(void* dst, const void* src, std::size_t n) {
    if (n) std::memcpy(dst, src, n);
    return dst;
}

void CasMemFill(void* dst, std::uint8_t byte, std::size_t n) {
    if (n) std::memset(dst, byte, n);
}

void CasMemZero(void* dst, std::size_t n) {
    CasMemFill(dst, 0, n);
}

void CasReleaseSlot(void** slot, void (*release)(void*)) {
    if (*slot) {
        release(*slot);
        *slot = nullptr;
    }
}

}  // namespace tl
