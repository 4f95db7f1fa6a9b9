#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "heap_walk.h"
#include "support/kernel_fixture.h"

namespace tl {
namespace {

using test::HeapWalkProblem;

class CasMemoryTest : public test::KernelTest {
protected:
    static CasState& S() { return CasGlobals(); }
    static bool InArgPool(const void* p) { return CasPoolOwns(S().argPool, p); }
    static bool InNodePool(const void* p) { return CasPoolOwns(S().nodePool, p); }
    // Heap blocks proper, not cells of the pool blocks the heap holds.
    static bool InHeap(const void* p) {
        return S().heap.Contains(p) && !InArgPool(p) && !InNodePool(p);
    }
    static std::uint32_t TopSize() { return S().heap.WordAt(S().heap.TopChunk()) & ~1u; }
    // The request whose chunk takes all of the top but `left` bytes.
    static std::size_t RequestLeaving(std::uint32_t left) { return TopSize() - left - 4; }
};

TEST_F(CasMemoryTest, SmallRequestsComeFromTheirPools) {
    void* zero = CasAlloc(0);
    void* cell = CasAlloc(kCasArgCellSize);
    void* node = CasAlloc(kCasArgCellSize + 1);
    void* big = CasAlloc(kCasNodeCellSize + 1);
    EXPECT_TRUE(InArgPool(zero));
    EXPECT_TRUE(InArgPool(cell));
    EXPECT_TRUE(InNodePool(node));
    EXPECT_TRUE(InHeap(big));
    for (void* p : {zero, cell, node, big})
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(ExprNode), 0u);
    // The argument-cell pool's block was taken from the heap first.
    EXPECT_LT(S().argPool.blockStart, S().nodePool.blockStart);
}

TEST_F(CasMemoryTest, NodesSpillIntoTheHeapOnceTheirPoolIsExhausted) {
    std::vector<void*> nodes;
    for (int i = 0; i < kCasNodeCellCount; ++i) {
        nodes.push_back(CasAlloc(sizeof(ExprNode)));
        ASSERT_TRUE(InNodePool(nodes.back())) << i;
    }
    void* spilled = CasAlloc(sizeof(ExprNode));
    ASSERT_TRUE(InHeap(spilled));
    const std::uint32_t topBefore = S().heap.TopChunk();

    CasFree(spilled);  // back to the heap (it merges into the top), not the pool
    EXPECT_EQ(S().nodePool.freeList, nullptr);
    EXPECT_LT(S().heap.TopChunk(), topBefore);
    EXPECT_EQ(HeapWalkProblem(S().heap), "");

    CasFree(nodes[7]);  // a pool cell goes back to its pool and is handed out again
    EXPECT_EQ(CasAlloc(sizeof(ExprNode)), nodes[7]);
}

TEST_F(CasMemoryTest, ResizingAPoolCellWithinItsSizeKeepsItsAddress) {
    auto* cell = static_cast<std::uint8_t*>(CasAlloc(8));
    auto* node = static_cast<std::uint8_t*>(CasAlloc(sizeof(ExprNode)));
    EXPECT_EQ(CasRealloc(cell, kCasArgCellSize), cell);
    EXPECT_EQ(CasRealloc(node, kCasNodeCellSize), node);

    for (std::size_t i = 0; i < kCasArgCellSize; ++i) cell[i] = static_cast<std::uint8_t>(i + 1);
    auto* grown = static_cast<std::uint8_t*>(CasRealloc(cell, 100));
    EXPECT_TRUE(InHeap(grown));
    for (std::size_t i = 0; i < kCasArgCellSize; ++i) EXPECT_EQ(grown[i], i + 1);
    EXPECT_EQ(S().argPool.freeList, cell);  // the old cell went back to its pool
}

TEST_F(CasMemoryTest, TheTopMustKeepAChunksWorth) {
    CasMemoryReset();
    // Chunks are multiples of 8 while the top ends 4 bytes past one, so what
    // a request leaves of the top is 12, 20, 28 and so on.
    ASSERT_EQ(TopSize() % 8, 4u);
    const std::uint32_t top = S().heap.TopChunk();
    const std::size_t tooMuch = RequestLeaving(12);
    EXPECT_EQ(CasWithErrorLevel([&] { CasHeapAlloc(tooMuch); }), kCasInsufficientMemory);
    EXPECT_EQ(S().heap.TopChunk(), top);

    void* p = nullptr;
    EXPECT_EQ(CasWithErrorLevel([&] { p = CasHeapAlloc(RequestLeaving(20)); }), 0);
    EXPECT_EQ(TopSize(), 20u);
    EXPECT_EQ(CasWithErrorLevel([] { CasHeapAlloc(1); }), kCasInsufficientMemory);
    CasHeapFree(p);
    EXPECT_EQ(S().heap.TopChunk(), top);
    EXPECT_EQ(HeapWalkProblem(S().heap), "");
}

TEST_F(CasMemoryTest, FreedNeighboursMergeAndRemaindersAreReused) {
    CasMemoryReset();
    void* a = CasHeapAlloc(200);
    void* b = CasHeapAlloc(200);
    void* c = CasHeapAlloc(200);
    void* guard = CasHeapAlloc(40);
    CasHeapFree(a);
    CasHeapFree(c);
    CasHeapFree(b);  // joins both neighbours into one chunk of three
    ASSERT_EQ(HeapWalkProblem(S().heap), "");
    void* again = CasHeapAlloc(600);
    EXPECT_EQ(again, a);
    // A smaller request splits a free chunk and leaves the rest as the last remainder.
    CasHeapFree(again);
    void* front = CasHeapAlloc(100);
    void* next = CasHeapAlloc(100);
    EXPECT_EQ(front, a);
    EXPECT_EQ(static_cast<std::uint8_t*>(next), static_cast<std::uint8_t*>(front) + 104);
    EXPECT_EQ(HeapWalkProblem(S().heap), "");
    CasHeapFree(guard);
}

TEST_F(CasMemoryTest, HeapBlocksResizeInPlaceWhereTheyCan) {
    CasMemoryReset();
    auto* p = static_cast<char*>(CasHeapAlloc(100));
    EXPECT_EQ(CasHeapRealloc(p, 400), p);  // grows into the top
    EXPECT_EQ(CasHeapRealloc(p, 40), p);   // shrinks, its tail freed into the top
    auto* q = static_cast<char*>(CasHeapAlloc(40));
    void* blocker = CasHeapAlloc(300);
    EXPECT_EQ(q, p + 48);
    CasHeapFree(p);
    // No room after q: its data moves down into the free chunk before it.
    std::memset(q, 'q', 40);
    auto* moved = static_cast<char*>(CasHeapRealloc(q, 80));
    EXPECT_EQ(moved, p);
    EXPECT_EQ(std::string(moved, 40), std::string(40, 'q'));
    EXPECT_EQ(HeapWalkProblem(S().heap), "");
    // Nowhere to grow: a new block, the contents copied.
    auto* elsewhere = static_cast<char*>(CasHeapRealloc(moved, 200));
    EXPECT_GT(elsewhere, static_cast<char*>(blocker));
    EXPECT_EQ(std::string(elsewhere, 40), std::string(40, 'q'));
    EXPECT_EQ(HeapWalkProblem(S().heap), "");
}

TEST_F(CasMemoryTest, RandomWorkKeepsTheHeapConsistent) {
    struct Live {
        std::uint8_t* p;
        std::size_t n;
        std::uint8_t fill;
    };
    for (unsigned seed : {1u, 17u, 2024u}) {
        CasMemoryReset();
        std::mt19937 random(seed);
        std::vector<Live> live;
        auto size = [&] {
            const unsigned r = random() % 100;
            if (r < 40) return static_cast<std::size_t>(random() % 25);
            if (r < 90) return static_cast<std::size_t>(random() % 400);
            return static_cast<std::size_t>(1000 + random() % 12000);
        };
        for (int step = 0; step < 3000; ++step) {
            const unsigned action = random() % 10;
            int code = 0;
            if (live.empty() || action < 5) {
                const std::size_t n = size();
                code = CasWithErrorLevel([&] {
                    auto* p = static_cast<std::uint8_t*>(CasAlloc(n));
                    const auto fill = static_cast<std::uint8_t>(random());
                    std::memset(p, fill, n);
                    live.push_back({p, n, fill});
                });
            } else {
                const std::size_t i = random() % live.size();
                Live& l = live[i];
                for (std::size_t k = 0; k < l.n; ++k)
                    ASSERT_EQ(l.p[k], l.fill) << seed << "/" << step;
                if (action < 8) {
                    CasFree(l.p);
                    live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
                } else {
                    const std::size_t n = size();
                    code = CasWithErrorLevel([&] {
                        l.p = static_cast<std::uint8_t*>(CasRealloc(l.p, n));
                        std::memset(l.p + std::min(n, l.n), l.fill, n > l.n ? n - l.n : 0);
                        l.n = n;
                    });
                }
            }
            ASSERT_TRUE(code == 0 || code == kCasInsufficientMemory) << code;
            ASSERT_EQ(HeapWalkProblem(S().heap), "") << seed << "/" << step;
            for (const Live& l : live)
                if (InHeap(l.p)) {
                    ASSERT_GE(S().heap.UsableSize(l.p), l.n);
                    ASSERT_TRUE(
                        S().heap.WordAt(S().heap.OffsetOf(l.p) + S().heap.UsableSize(l.p) + 4) &
                        1u);
                }
            std::vector<Live> sorted = live;
            std::sort(sorted.begin(), sorted.end(),
                      [](const Live& x, const Live& y) { return x.p < y.p; });
            for (std::size_t k = 1; k < sorted.size(); ++k)
                ASSERT_LE(sorted[k - 1].p + std::max<std::size_t>(sorted[k - 1].n, 1), sorted[k].p)
                    << seed << "/" << step;
        }
    }
}

TEST_F(CasMemoryTest, AResetEmptiesEverything) {
    for (int i = 0; i < 100; ++i) CasAlloc(static_cast<std::size_t>(i * 7));
    S().inAppCall = true;
    CasMemoryReset();
    EXPECT_FALSE(S().inAppCall);
    // Only the two pool blocks are left, each in use, then the top.
    const CasHeap& heap = S().heap;
    const std::uint32_t first = heap.FirstChunk();
    const std::uint32_t second = first + (heap.WordAt(first) & ~1u);
    EXPECT_EQ(second + (heap.WordAt(second) & ~1u), heap.TopChunk());
    EXPECT_EQ(HeapWalkProblem(heap), "");
}

TEST_F(CasMemoryTest, TheTextBufferIsCountedAndTheLastCloseDestroysTheHeap) {
    EXPECT_EQ(CasTextBufferOpen(), 1);
    S().outCount = 99;
    S().plainNumberText = true;
    S().implicitAns = false;
    S().outputState = 5;
    S().evaluateHook = [](ExprNode* n) { return n; };
    EXPECT_EQ(CasTextBufferOpen(), 2);
    EXPECT_EQ(S().outCount, 99);  // only the first open resets the counter
    EXPECT_FALSE(S().plainNumberText);
    EXPECT_TRUE(S().implicitAns);
    EXPECT_EQ(S().outputState, 0);
    EXPECT_EQ(S().textBufferState, 1);
    EXPECT_EQ(S().evaluateHook, nullptr);
    ASSERT_NE(CasTextBuffer(), nullptr);

    CasMemoryReset();
    EXPECT_EQ(CasTextBufferClose(), 1);
    EXPECT_TRUE(S().heap.Exists());
    EXPECT_EQ(CasTextBufferClose(), 0);
    EXPECT_FALSE(S().heap.Exists());
    EXPECT_EQ(CasTextBuffer(), nullptr);
    EXPECT_EQ(CasTextBufferClose(), 0);

    // The pools lived in the destroyed heap: the next allocation starts afresh.
    void* node = CasAlloc(sizeof(ExprNode));
    EXPECT_TRUE(InNodePool(node));
    EXPECT_TRUE(S().heap.Exists());
}

TEST_F(CasMemoryTest, AHeapThatCannotBeAllocatedRaisesTheMessageError) {
    CasServices services{};
    services.allocateBlock = [](std::size_t) -> void* { return nullptr; };
    CasSetServices(services);
    EXPECT_EQ(CasWithErrorLevel([] { CasAlloc(1); }), kCasMessageError);
    EXPECT_STREQ(CasMessageText(), "Failed to allocate ");  // 19 characters kept
    EXPECT_FALSE(S().heap.Exists());

    CasResetServices();
    CasSetHeapSize(0);
    EXPECT_EQ(CasWithErrorLevel([] { CasAlloc(1); }), kCasMessageError);
    CasSetHeapSize(2);
    CasAlloc(1);
    EXPECT_EQ(S().heap.BlockBytes(), 2 * kCasHeapUnit);
}

TEST_F(CasMemoryTest, TextBufferOpenFailsWithoutMemory) {
    CasServices services{};
    services.allocateBlock = [](std::size_t) -> void* { return nullptr; };
    CasSetServices(services);
    EXPECT_EQ(CasTextBufferOpen(), 0);
    EXPECT_EQ(S().textOpenCount, 0);
}

TEST_F(CasMemoryTest, CopiesAndSlots) {
    char a[8] = "abcdefg";
    char b[8] = {};
    EXPECT_EQ(CasMemCopy(b, a, 3), b + 3);
    EXPECT_EQ(CasMemCopyRet(b + 3, a, 2), b + 3);
    EXPECT_STREQ(b, "abcab");
    CasMemFill(b, 'z', 2);
    CasMemZero(b + 4, 1);
    EXPECT_STREQ(b, "zzca");

    static int released = 0;
    void* slot = CasAlloc(40);
    CasReleaseSlot(&slot, [](void* p) {
        ++released;
        CasFree(p);
    });
    CasReleaseSlot(&slot, [](void*) { ++released; });
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(released, 1);
}

using CasMemoryDeathTest = CasMemoryTest;

TEST_F(CasMemoryDeathTest, ExhaustionWithNoLevelStopsTheProgram) {
    EXPECT_DEATH(CasHeapAlloc(CasHeap::kMaxBytes),
                 "Algebra kernel stopped: result code 4 raised with no error level active");
}

}  // namespace
}  // namespace tl
