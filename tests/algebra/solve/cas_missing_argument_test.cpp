// Function nodes that lost their arguments, as a stored expression from
// outside may hold them: they read as they stand, and evaluating them gives
// "Incorrect Number of Arguments" instead of reaching for what is missing.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/text/cas_tree_text.h"
#include "algebra/text/stored_expr_fixture.h"
#include "base/mcs_vars.h"
#include "support/tree_text.h"
#include "typed_fixture.h"

namespace tl::test {
namespace {

using MissingArgumentTest = TypedTest;

// The evaluated tree, or a note of the code raised.
std::string Evaluated(ExprNode* tree) {
    std::string out;
    const int raised = CasWithErrorLevel([&] {
        ExprNode* r = CasEvaluate(tree);
        out = CasErrorHasCode(r, kCasArgumentCount) ? "error 45" : Write(r);
        CasFreeTree(r);
    });
    return raised ? "raised " + std::to_string(raised) : out;
}

TEST_F(MissingArgumentTest, StoredOneArgumentFunctionsWithoutTheirArgumentGiveError45) {
    const struct {
        const char* name;
        std::uint8_t kind;
    } cases[] = {
        {"ln", kExprLn}, {"log", kExprLog}, {"exp", 18},  {"sin", 21},
        {"abs", 16},     {"sqrt", 173},     {"det", 130}, {"not", 77},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Length word 8, the node record (kind, count 0), padding.
        const Block block = {0x08, 0x00, c.kind, 0x00, 0x00, 0x00, 0x00, 0x00};
        ExprNode* tree = nullptr;
        ASSERT_EQ(ReadBlock(block, &tree), 0) << "the form allows a node without arguments";
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(tree->kind, c.kind);
        ASSERT_EQ(tree->argc, 0);
        EXPECT_EQ(Evaluated(tree), "error 45");
    }
    // Inside a larger tree the error stops the evaluation there: 1 + ln().
    Block sum = {20, 0x00};                            // length word
    const Block records[] = {{kExprPlus, 0x02, 0x00},  // a sum of two
                             {0x01, 0x01, 0x00,        // the integer 1
                              0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00},
                             {kExprLn, 0x00, 0x00},  // ln without argument
                             {0x00, 0x00}};          // padding
    for (const Block& r : records) sum.insert(sum.end(), r.begin(), r.end());
    ExprNode* tree = nullptr;
    ASSERT_EQ(ReadBlock(sum, &tree), 0);
    ASSERT_EQ(Write(tree), "plus(1,ln())");
    EXPECT_EQ(Evaluated(tree), "error 45");
}

// As a variable of main memory: recalled in a command line it shows the
// error, and the text writer shows the node as it stands.
TEST_F(MissingArgumentTest, AVariableHoldingLnWithoutAnArgumentRecallsAsAnError) {
    Block block = {0x08, 0x00, kExprLn, 0x00, 0x00, 0x00, 0x00, 0x00};
    ASSERT_EQ(McsStoreVar("main", "v", 18, static_cast<std::uint32_t>(block.size()), block.data()),
              0);
    EXPECT_EQ(EvalText("v"), "ERROR:Incorrect Number of Arguments");
    EXPECT_EQ(EvalText("2+v"), "ERROR:Incorrect Number of Arguments");
    ExprNode* tree = nullptr;
    ASSERT_EQ(ReadBlock(block, &tree), 0);
    char text[32] = {};
    ASSERT_EQ(CasWithErrorLevel([&] { CasNodeText(tree, text); }), 0);
    EXPECT_STREQ(text, "ln()");
}

// Every kind with a handler or an evaluation step: a node without arguments
// is refused unless its kind may be empty (those are only run, and must not
// fail on it either).
TEST_F(MissingArgumentTest, EveryKindThatReadsArgumentsRefusesAnEmptyNode) {
    const std::set<int> mayBeEmpty = {kExprList, kExprTimes, kExprPlus, 43,  89,  90,  91,
                                      93,        94,         95,        129, 138, 209, 216};
    int refused = 0;
    for (int kind = kExprLastLeaf + 1; kind < 256; ++kind) {
        SCOPED_TRACE(kind);
        const bool acts =
            CasKindHandler(kind) != nullptr || kind == kExprLocalBinding || kind == kExprCall;
        const std::string got = Evaluated(CasNewLeaf(kind, 0));
        if (acts && !mayBeEmpty.count(kind)) {
            EXPECT_EQ(got, "error 45");
            ++refused;
        }
    }
    EXPECT_GT(refused, 150) << "the handlers are registered";
}

}  // namespace
}  // namespace tl::test
