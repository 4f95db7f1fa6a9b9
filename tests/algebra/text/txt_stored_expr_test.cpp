#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/text/txt_local_binding.h"
#include "algebra/text/txt_state.h"
#include "base/headless_host.h"
#include "base/mcs_stored_expr_swap.h"
#include "algebra/text/txt_codes.h"
#include "stored_expr_fixture.h"
#include "support/tree_text.h"
#include "text_fixture.h"

namespace tl {
namespace {

using test::Block;
using test::Build;
using test::Hex;
using test::ReadBlock;
using test::StoreTree;
using test::Write;
using StoredExprTest = test::TextTest;

// The node stream of the tree's block, without length word and padding.
std::string Stream(ExprNode* tree, bool handheld) {
    return Hex(StoreTree(tree, handheld).data() + 2, CasStreamLength(tree));
}

TEST_F(StoredExprTest, LeavesInBothOrders) {
    struct Case {
        const char* tree;
        const char* pc;
        const char* handheld;
    } cases[] = {
        {"5", "01 01 00 00 01 05 00 00 00 00", "01 00 01 00 01 05 00 00 00 00"},
        {"-5", "01 01 00 01 01 05 00 00 00 00", "01 00 01 80 01 05 00 00 00 00"},
        {"x", "03 00 00 78 00 00 00 00 00 00 00", "03 00 00 78 00 00 00 00 00 00 00"},
        {"\"\"", "04 00 00 00", "04 00 00 00"},
        {"\"ab\"", "04 00 00 61 62 00", "04 00 00 61 62 00"},
    };
    for (const Case& c : cases) {
        ExprNode* tree = Build(c.tree);
        EXPECT_EQ(Stream(tree, false), c.pc) << c.tree;
        EXPECT_EQ(Stream(tree, true), c.handheld) << c.tree;
    }
    EXPECT_EQ(Hex(StoreTree(Build("5"))).substr(0, 5), "0C 00");
    EXPECT_EQ(Hex(StoreTree(Build("5"), true)).substr(0, 5), "00 0C");
}

TEST_F(StoredExprTest, RealsDifferBetweenOrdersOnlyInTheExponentWord) {
    ExprNode* tree = Build("-1.5E-20");
    const Block pc = StoreTree(tree), handheld = StoreTree(tree, true);
    ASSERT_EQ(pc.size(), 20u);  // 2 + 3 + 12, rounded up
    for (std::size_t i = 2; i < 17; ++i) {
        const bool exponent = i == 2 + 3 + 10 || i == 2 + 3 + 11;
        EXPECT_EQ(pc[i] != handheld[i], exponent) << i;
    }
    ExprNode* back = nullptr;
    ASSERT_EQ(ReadBlock(handheld, &back, true), 0);
    EXPECT_EQ(std::memcmp(&back->real, &tree->real, sizeof(BcdReal)), 0);
}

TEST_F(StoredExprTest, ReadingGivesTheTreeBack) {
    const char* trees[] = {
        "plus(times(-5,x),2.5,\"ab\",list())",
        "text(\"text\")",
        "pow(123456789012345678901234567890,y)",
        "mat(mat(1,2),mat(3,4))",
        "TRUE()",
    };
    for (const char* text : trees) {
        ExprNode* back = nullptr;
        ASSERT_EQ(ReadBlock(StoreTree(Build(text)), &back), 0) << text;
        EXPECT_EQ(Write(back), Write(Build(text))) << text;
        ASSERT_EQ(ReadBlock(StoreTree(Build(text), true), &back, true), 0) << text;
        EXPECT_EQ(Write(back), Write(Build(text))) << text;
    }
    ExprNode* name = nullptr;
    ASSERT_EQ(ReadBlock(StoreTree(Build("x@3")), &name), 0);
    EXPECT_EQ(name->name.assume, 0);
    ExprNode* empty = nullptr;
    ASSERT_EQ(ReadBlock(StoreTree(Build("\"\"")), &empty), 0);
    EXPECT_EQ(empty->kind, kExprString);
    EXPECT_EQ(empty->text, nullptr);
}

TEST_F(StoredExprTest, NullTreeAndZeroPadding) {
    EXPECT_EQ(CasStreamLength(nullptr), 0u);
    EXPECT_EQ(CasStoredSize(nullptr), 4u);
    const Block block = StoreTree(nullptr);
    EXPECT_EQ(Hex(block), "04 00 00 00");
    ExprNode* tree = nullptr;
    ASSERT_EQ(ReadBlock(block, &tree), 0);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->kind, 0);
    EXPECT_EQ(tree->argc, 0);
    EXPECT_EQ(tree->args.first, nullptr);
    // A length of 2 or less holds no stream.
    ASSERT_EQ(ReadBlock({2, 0, 7, 7}, &tree), 0);
    EXPECT_EQ(tree, nullptr);
}

TEST_F(StoredExprTest, SizesAtTheSixteenBitLimit) {
    for (auto [stream, size] : {std::pair{65530u, 65532u}, std::pair{65531u, 0u}}) {
        // A list (3 bytes) of one string (text + 4 bytes).
        const std::string text(stream - 7, 'a');
        ExprNode* list = CasNewNode1(kExprList, CasNewString(text.c_str()));
        EXPECT_EQ(CasStreamLength(list), stream);
        EXPECT_EQ(CasStoredSize(list), size);
        CasFreeTree(list);
    }
    // The writer refuses a size it cannot state or a stream that does not fit.
    ExprNode* tree = Build("plus(x,y)");
    Block block(64);
    EXPECT_EQ(CasWriteStoredExpr(&tree, block.data(), 0x10000), nullptr);
    EXPECT_EQ(CasWriteStoredExpr(&tree, block.data(), 8), nullptr);
    EXPECT_EQ(CasWriteStoredExpr(&tree, block.data(), 28), block.data());
}

TEST_F(StoredExprTest, CountsAreNormalisedBeforeWriting) {
    ExprNode* node = Build("k50(a,b,c)");
    node->argc = 5;
    const Block block = StoreTree(node);
    EXPECT_EQ(Hex(block.data() + 2, 3), "32 03 00");
    EXPECT_EQ(node->argc, 3);
}

// Kind 0 is no kind the kernel makes, but a stored node of kind 0 with
// arguments reads them, so the stream stays in step.
TEST_F(StoredExprTest, KindZeroWithArgumentsReadsThem) {
    const Block block = {0x1C, 0x00, 0x00, 0x02, 0x00, 0x03, 0x00, 0x00, 'a', 0, 0, 0, 0, 0,
                         0,    0,    0x03, 0x00, 0x00, 'b', 0,    0,    0,   0, 0, 0, 0, 0};
    ExprNode* tree = nullptr;
    ASSERT_EQ(ReadBlock(block, &tree), 0);
    EXPECT_EQ(Write(tree), "unknown(a,b)");
    EXPECT_EQ(StoreTree(tree), block);
}

TEST_F(StoredExprTest, StoredDerivativesBindTheirVariableInParseModeZero) {
    const Block block = StoreTree(Build("diff(pow(x,2),x)"));
    ExprNode* tree = nullptr;
    TxtSetParseMode(kTxtParseEvaluate);
    ASSERT_EQ(ReadBlock(block, &tree), 0);
    EXPECT_EQ(Write(tree), "subst(diff(local(pow(x,2),x),x),x)");
    EXPECT_EQ(tree->args.first->args.rest->node->flags & kExprFlagEvaluated, kExprFlagEvaluated);
    TxtSetParseMode(kTxtParseStructure);
    ASSERT_EQ(ReadBlock(block, &tree), 0);
    EXPECT_EQ(Write(tree), "diff(pow(x,2),x)");
}

// What the first read in parse mode 0 binds stays bound as it is: written and
// read again, the block must not gain a binding each time, or a document
// saved and loaded over and over would grow.
TEST_F(StoredExprTest, BoundCalculusVariablesAreNotBoundAgainOnLaterReads) {
    struct Case {
        const char* stored;
        const char* read;
    } cases[] = {
        {"diff(ln(x),x)", "subst(diff(local(ln(x),x),x),x)"},
        {"lim(sin(y),y,0)", "subst(lim(local(sin(y),y),y,0),y)"},
        // Already bound, as the parser binds in mode 0.
        {"subst(diff(local(ln(x),x),x),x)", "subst(diff(local(ln(x),x),x),x)"},
        // Each derivative is bound once, the inner one by its own variable.
        {"diff(diff(pow(x,y),y),x)", "subst(diff(local(subst(diff(local(pow(x,y),y),y),y),x),x),x)"},
        // A binding of another variable does not bind this one.
        {"diff(local(pow(x,y),y),x)", "subst(diff(local(local(pow(x,y),y),x),x),x)"},
    };
    TxtSetParseMode(kTxtParseEvaluate);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ExprNode* tree = nullptr;
        ASSERT_EQ(ReadBlock(StoreTree(Build(c.stored)), &tree), 0);
        EXPECT_EQ(Write(tree), c.read);
        const Block written = StoreTree(tree);
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(ReadBlock(written, &tree), 0);
            EXPECT_EQ(Write(tree), c.read);
            EXPECT_EQ(StoreTree(tree), written);
            // The variable is still marked, as a first binding marks it.
            const ExprNode* variable = tree->args.first->args.rest->node;
            EXPECT_EQ(variable->flags & kExprFlagEvaluated, kExprFlagEvaluated);
        }
    }
}

// A tree holding every kind of record.
constexpr const char* kMixed =
    "plus(times(-5,x),-2.5E-7,\"ab\",diff(pow(x,2),x),lim(sin(y),y,0),text(\"t\"),"
    "list(123456789012345678901234567890,-1),mat(mat(1,2)),FALSE(),\"\")";

// Its block with four more bytes of padding that are not zero.
Block MixedBlock() {
    ExprNode* tree = Build(kMixed);
    Block block = StoreTree(tree);
    block.resize(block.size() + 4);
    block[0] = static_cast<std::uint8_t>(block.size() & 0xFF);
    block[1] = static_cast<std::uint8_t>(block.size() >> 8);
    for (std::size_t i = 2 + CasStreamLength(tree); i < block.size(); ++i) block[i] = 0xA5;
    return block;
}

TEST_F(StoredExprTest, SwapOrderRoundTripsByteForByte) {
    const Block start = MixedBlock();
    Block block = start;
    ASSERT_EQ(CasStoredSwapOrder(block.data(), block.size(), 0), 0);
    // The converted stream is what the writer gives in handheld order.
    ExprNode* tree = Build(kMixed);
    const Block written = StoreTree(tree, true);
    const std::size_t stream = CasStreamLength(tree);
    EXPECT_EQ(Hex(block.data() + 2, stream), Hex(written.data() + 2, stream));
    EXPECT_EQ(block[0], 0);  // the length word big-endian
    ASSERT_EQ(CasStoredSwapOrder(block.data(), block.size(), 1), 0);
    EXPECT_EQ(block, start);
    EXPECT_EQ(CasGetSwapBytes(), 0);
    EXPECT_FALSE(TxtGlobals().storedBindingOff);
}

std::vector<Block> BadBlocks() {
    std::vector<Block> bad;
    const Block good = StoreTree(Build("plus(x,\"ab\",5)"));
    Block b = good;
    b[0] = static_cast<std::uint8_t>(b.size() + 1);  // longer than its storage
    bad.push_back(b);
    b = good;
    b[0] = 10;  // cut inside the first argument
    bad.push_back(b);
    b = good;
    b[3] = 9;  // over-counted: nine arguments, three there
    bad.push_back(b);
    bad.push_back({8, 0, 4, 0, 0, 'a', 'b', 'c'});         // string without its end
    bad.push_back({12, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});  // integer of no bytes
    bad.push_back({8, 0, 211, 1, 0, 3, 0, 0});             // FALSE with an argument
    bad.push_back({1});                                    // less than a length word
    Block deep(2 + 3 * 600 + 3, 0);                        // 600 nested one-argument nodes
    for (int i = 0; i < 600; ++i) {
        deep[2 + 3 * i] = 50;
        deep[3 + 3 * i] = 1;
    }
    deep[2 + 3 * 600] = 3;  // a record cut short ends it
    deep[0] = static_cast<std::uint8_t>(deep.size() & 0xFF);
    deep[1] = static_cast<std::uint8_t>(deep.size() >> 8);
    bad.push_back(deep);
    return bad;
}

TEST_F(StoredExprTest, MalformedBlocksAreRefusedWithoutReadingPastThem) {
    for (const Block& bad : BadBlocks()) {
        // Each block sits in storage of exactly its size, so a read past it
        // is caught.
        ExprNode* tree = nullptr;
        EXPECT_EQ(ReadBlock(bad, &tree), kTxtErrDataType) << Hex(bad);
        Block copy = bad;
        EXPECT_EQ(CasStoredSwapOrder(copy.data(), copy.size(), 0), kTxtErrDataType) << Hex(bad);
        EXPECT_EQ(copy, bad);
    }
}

TEST_F(StoredExprTest, MutatedBlocksAreReadOrRefused) {
    std::mt19937 random(31);
    const Block good = MixedBlock();
    for (int round = 0; round < 3000; ++round) {
        Block b = good;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i)
            b[random() % b.size()] = static_cast<std::uint8_t>(random());
        b.resize(b.size() - random() % 3);
        ExprNode* tree = nullptr;
        const int code = ReadBlock(b, &tree);
        ASSERT_TRUE(code == 0 || code == kTxtErrDataType) << Hex(b);
        Block copy = b;
        const int swapped = CasStoredSwapOrder(copy.data(), copy.size(), round & 1);
        ASSERT_TRUE(swapped == 0 || swapped == kTxtErrDataType) << Hex(b);
        if (swapped != 0) {
            ASSERT_EQ(copy, b);
        } else {
            ASSERT_EQ(CasStoredSwapOrder(copy.data(), copy.size(), 1 - (round & 1)), 0);
            Block again = copy;
            ASSERT_EQ(CasStoredSwapOrder(again.data(), again.size(), round & 1), 0);
            ASSERT_EQ(CasStoredSwapOrder(again.data(), again.size(), 1 - (round & 1)), 0);
            ASSERT_EQ(again, copy) << Hex(b);
        }
        CasMemoryReset();
    }
}

TEST_F(StoredExprTest, BreaksInterruptTheReadButNeverTheWriteBack) {
    HeadlessHost host;
    HostSetCurrent(&host);
    const Block start = MixedBlock();
    Block block = start;
    host.QueueBreak(1);
    EXPECT_EQ(CasStoredSwapOrder(block.data(), block.size(), 0), kCasBreak);
    EXPECT_EQ(block, start);

    // Count the polls of a whole conversion, then break on the poll after the
    // read's last one.
    const std::size_t before = host.PollCount();
    ASSERT_EQ(CasStoredSwapOrder(block.data(), block.size(), 0), 0);
    const std::size_t polls = host.PollCount() - before;
    ASSERT_GT(polls, 10u);
    for (std::size_t i = 0; i < polls; ++i) host.QueueBreak(0);
    host.QueueBreak(1);
    ASSERT_EQ(CasStoredSwapOrder(block.data(), block.size(), 1), 0);
    EXPECT_EQ(block, start);
    HostResetCurrent();
}

TEST_F(StoredExprTest, FailuresTravelToAnEnclosingLevel) {
    Block bad = BadBlocks()[2];
    const int code = CasWithErrorLevel([&] {
        CasStoredSwapOrder(bad.data(), bad.size(), 1);
        ADD_FAILURE() << "the conversion returned inside a level";
    });
    EXPECT_EQ(code, kTxtErrDataType);
    EXPECT_EQ(CasGetSwapBytes(), 0);
}

TEST_F(StoredExprTest, RootKindAndLengthWord) {
    const Block block = StoreTree(Build("plus(x,1)"));
    const std::uint8_t* p = block.data();
    EXPECT_EQ(CasStoredRootKind(&p, block.size()), kExprPlus);
    EXPECT_EQ(CasStoredLength(p), block.size());
    const Block empty = {2, 0, 13};
    p = empty.data();
    EXPECT_EQ(CasStoredRootKind(&p, empty.size()), 0);
}

TEST_F(StoredExprTest, MainMemoryConvertersUseTheSwap) {
    Block block = MixedBlock();
    const Block start = block;
    ASSERT_EQ(McsSwapStoredExpr(block.data(), static_cast<std::uint32_t>(block.size()), 0), 0);
    EXPECT_NE(block, start);
    ASSERT_EQ(McsSwapStoredExpr(block.data(), static_cast<std::uint32_t>(block.size()), 1), 0);
    EXPECT_EQ(block, start);
}

}  // namespace
}  // namespace tl
