#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>
#include <algorithm>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/text/txt_tree_copy.h"
#include "support/tree_text.h"
#include "text_fixture.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

// The C allocator with a record of what is live and of every pointer the
// deallocator got; allocation number `failAt` (from 1) fails.
struct Recorder {
    std::set<void*> live;
    std::vector<void*> released;
    int calls = 0;
    int failAt = 0;
};
Recorder* recorder = nullptr;

void* Allocate(std::size_t bytes) {
    if (++recorder->calls == recorder->failAt) return nullptr;
    void* p = std::malloc(bytes);
    recorder->live.insert(p);
    return p;
}
void Release(void* p) {
    recorder->released.push_back(p);
    recorder->live.erase(p);
    std::free(p);
}

class TreeCopyTest : public test::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        recorder = &record_;
    }
    void TearDown() override {
        recorder = nullptr;
        TextTest::TearDown();
    }
    Recorder record_;
};

constexpr const char* kTree =
    "plus(times(-5,x@2),2.5,\"ab\",\"\",list(123456789012345678901,y),TRUE(),sin(k50()))";

TEST_F(TreeCopyTest, CopiesOutliveTheAlgebraMemory) {
    int status = -1;
    ExprNode* copy = CasCopyTreeWith(Build(kTree), Allocate, Release, &status);
    EXPECT_EQ(status, 0);
    CasMemoryReset();
    EXPECT_EQ(Write(copy), Write(Build(kTree)));
    EXPECT_EQ(copy->args.first->args.rest->node->name.assume, 2);  // kept
    ExprNode* empty = copy->args.rest->next->next->node;
    EXPECT_EQ(empty->text, nullptr);
    EXPECT_EQ(CasFreeTreeWith(copy, Release), 0);
    EXPECT_TRUE(record_.live.empty());
    // The empty text's null pointer went to the deallocator as it is.
    EXPECT_EQ(std::count(record_.released.begin(), record_.released.end(), nullptr), 1);
    EXPECT_EQ(CasCopyTreeWith(nullptr, Allocate, Release), nullptr);
}

TEST_F(TreeCopyTest, AFailedAllocationFreesThePartialCopy) {
    ExprNode* tree = Build(kTree);
    ExprNode* whole = CasCopyTreeWith(tree, Allocate, Release);
    const int allocations = record_.calls;
    CasFreeTreeWith(whole, Release);
    ASSERT_GT(allocations, 20);
    for (int failAt = 1; failAt <= allocations; ++failAt) {
        record_ = Recorder{};
        record_.failAt = failAt;
        int status = 0;
        EXPECT_EQ(CasCopyTreeWith(tree, Allocate, Release, &status), nullptr) << failAt;
        EXPECT_EQ(status, 4) << failAt;
        EXPECT_TRUE(record_.live.empty()) << failAt;
    }
}

TEST_F(TreeCopyTest, BlockSizesCountThisBuildsRecords) {
    constexpr std::size_t node = sizeof(ExprNode), cell = sizeof(ArgCell);
    const auto aligned = [](std::size_t n) { return (n + alignof(ExprNode) - 1) & ~(alignof(ExprNode) - 1); };
    struct Case {
        const char* tree;
        std::size_t size;
    } cases[] = {
        {"x", node},
        {"2.5", node},
        {"1099511627775", aligned(node + 7)},  // five magnitude bytes
        {"\"abc\"", aligned(node + 4)},
        {"\"\"", node},
        {"sin(x)", 2 * node},                             // one argument: no cell
        {"k50(x,y,z)", 4 * node + 2 * cell},              // three: two cells
        {"TRUE()", node},
    };
    for (const Case& c : cases) EXPECT_EQ(CasTreeBlockSize(Build(c.tree)), c.size) << c.tree;
    EXPECT_EQ(CasTreeBlockSize(nullptr), 0u);
}

TEST_F(TreeCopyTest, PackedTreesFillTheirBlockExactly) {
    // Packed names carry no assumptions.
    const std::pair<const char*, const char*> cases[] = {
        {kTree, "plus(times(-5,x),2.5,\"ab\",\"\",list(123456789012345678901,y),TRUE(),sin(k50()))"},
        {"x@5", "x"},
        {"12345678901", "12345678901"},
        {"k50(\"a\",\"bcdefghij\",-3)", "k50(\"a\",\"bcdefghij\",-3)"},
    };
    for (const auto& [text, want] : cases) {
        ExprNode* tree = Build(text);
        const std::size_t size = CasTreeBlockSize(tree);
        auto* block = static_cast<std::uint8_t*>(std::calloc(1, size));
        std::uint8_t* cursor = block;
        ExprNode* packed = CasPackTree(tree, &cursor);
        EXPECT_EQ(cursor, block + size) << text;
        EXPECT_EQ(reinterpret_cast<std::uint8_t*>(packed), block);
        CasMemoryReset();
        EXPECT_EQ(Write(packed), Write(Build(want))) << text;
        std::free(block);
    }
    alignas(ExprNode) std::uint8_t block[sizeof(ExprNode)] = {};
    std::uint8_t* cursor = block;
    EXPECT_EQ(CasPackTree(nullptr, &cursor), nullptr);
    EXPECT_EQ(cursor, block);
}

}  // namespace
}  // namespace tl
