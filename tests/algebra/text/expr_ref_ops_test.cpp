// Comparisons, builders, numeric evaluation at values, streams and the dual
// handle.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/text/expr_ref.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "expr_ref_fixture.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_value.h"
#include "support/stream_test_support.h"

namespace tl::test {
namespace {

constexpr std::int32_t F = ExprTruth::kFalse;
constexpr std::int32_t T = ExprTruth::kTrue;
constexpr std::int32_t U = ExprTruth::kUndecided;

BcdReal Real(std::int32_t n) {
    BcdReal r{};
    BcdFromInt(n, r);
    return r;
}

bool SameValue(BcdReal a, const BcdReal& b) {
    return BcdEqualTest(a, b) == kBcdEqual;
}

TEST(ExprTruthTest, NotAndOrXorAsThreeValuedTables) {
    const std::int32_t values[] = {F, T, U};
    // Rows: a = 0, 1, 2; columns: b = 0, 1, 2.
    const std::int32_t andTable[3][3] = {{F, F, F}, {F, T, U}, {F, U, U}};
    const std::int32_t orTable[3][3] = {{F, T, U}, {T, T, T}, {U, T, U}};
    const std::int32_t xorTable[3][3] = {{F, T, U}, {T, F, U}, {U, U, U}};
    const std::int32_t notTable[3] = {T, F, U};
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(ExprTruth{values[a]}.Not().value, notTable[a]) << a;
        for (int b = 0; b < 3; ++b) {
            SCOPED_TRACE(testing::Message() << a << " with " << b);
            const ExprTruth x{values[a]}, y{values[b]};
            EXPECT_EQ(x.And(y).value, andTable[a][b]);
            EXPECT_EQ(x.Or(y).value, orTable[a][b]);
            EXPECT_EQ(x.Xor(y).value, xorTable[a][b]);
        }
    }
}

// The six comparisons of a against b, in the order not-equal, equal, >=, >,
// <=, <.
std::vector<std::int32_t> SixOf(const ExprRef& a, const ExprRef& b) {
    return {a.CompareStatus(b).value, a.IsEqual(b).value,     a.IsGreaterEqual(b).value,
            a.IsGreater(b).value,     a.IsLessEqual(b).value, a.IsLess(b).value};
}

TEST_F(ExprRefTest, ComparisonsGiveTruthFromTheCompareCode) {
    using Six = std::vector<std::int32_t>;
    const ExprRef one = Parse("1"), two = Parse("2");
    EXPECT_EQ(SixOf(one, two), (Six{T, F, F, F, T, T}));
    EXPECT_EQ(SixOf(two, one), (Six{T, F, T, T, F, F}));
    EXPECT_EQ(SixOf(two, Parse("4/2")), (Six{F, T, T, F, T, F}));
    // Missing trees, error nodes and what cannot be decided: undecided, also
    // for equality (a failed comparison is not "equal").
    const Six undecided{U, U, U, U, U, U};
    EXPECT_EQ(SixOf(ExprRef(), one), undecided);
    EXPECT_EQ(SixOf(one, ExprRef()), undecided);
    EXPECT_EQ(SixOf(Parse("1+*"), one), undecided);
    EXPECT_EQ(SixOf(Parse("x"), one), undecided);
    EXPECT_EQ(one.CompareCode(ExprRef()), 3);

    const ExprRef three = Parse("3");
    EXPECT_TRUE(three.IsEqualInt(3).IsTrue());
    EXPECT_EQ(three.IsLessInt(3).value, F);
    EXPECT_EQ(three.IsGreaterEqualInt(3).value, T);
    EXPECT_EQ(three.IsNotEqualInt(4).value, T);
    BcdReal threeHalf = Real(7);
    BcdDiv(threeHalf, Real(2));
    // The six against a real, in the same order.
    const auto sixBcd = [](const ExprRef& a, const BcdReal& v) {
        return Six{a.IsNotEqualBcd(v).value,     a.IsEqualBcd(v).value,
                   a.IsGreaterEqualBcd(v).value, a.IsGreaterBcd(v).value,
                   a.IsLessEqualBcd(v).value,    a.IsLessBcd(v).value};
    };
    EXPECT_EQ(sixBcd(three, threeHalf), (Six{T, F, F, F, T, T}));
    EXPECT_EQ(sixBcd(three, Real(3)), (Six{F, T, T, F, T, F}));
    EXPECT_EQ(sixBcd(three, Real(2)), (Six{T, F, T, T, F, F}));
    EXPECT_EQ(sixBcd(ExprRef(), threeHalf), undecided);

    // A parsed-only tree is compared through an evaluated copy.
    const ExprRef sum = Parse("2+3", 0);
    EXPECT_EQ(sum.IsEqualInt(5).value, T);
    EXPECT_EQ(sum.IsGreaterInt(4).value, T);
    EXPECT_EQ(sum.GetKind(), kExprPlus);
}

TEST_F(ExprRefTest, BuildersGiveNewEvaluatedHandles) {
    const ExprRef x = Parse("x"), two = Parse("2"), three = Parse("3");
    EXPECT_EQ(Text(x.MakePlus(two)), "x+2");
    EXPECT_EQ(Text(two.MakeTimes(three)), "6");
    EXPECT_EQ(Text(x.MakePower(two)), "x^2");
    EXPECT_EQ(Text(Parse("-3").ApplyFunction(16)), "3");  // abs
    EXPECT_EQ(Text(two.ApplyWithX(kExprPlus)), "x+2");
    EXPECT_EQ(Text(two.ApplyTernary(kExprList, three, x)), "{2,3,x}");
    EXPECT_EQ(Text(two.ApplyQuaternary(kExprList, three, x, two)), "{2,3,x,2}");
    EXPECT_EQ(Text(two), "2") << "the operand is not changed";
    const ExprRef built = two.MakePlus(three);
    EXPECT_EQ(Count(built), 1);
    EXPECT_EQ(built.Body()->evaluated, 1);

    // A variable that is not a name gives the error of 43.
    const ExprRef wrong = x.ApplyWithVariable(kExprPlus, two);
    ASSERT_EQ(wrong.GetKind(), kExprError);
    EXPECT_EQ(CasErrorCodeOf(wrong.GetTree()), 43);
    EXPECT_EQ(Text(two.ApplyWithVariable(kExprPlus, x)), "x+2");
    EXPECT_TRUE(ExprRef().ApplyWithVariable(kExprPlus, x).IsEmpty());
    EXPECT_TRUE(ExprRef().MakePlus(two).IsEmpty());
}

TEST_F(ExprRefTest, SubstituteRoundAndEvaluate) {
    ExprRef e = Parse("x^2+x");
    e.Substitute(Parse("x"), Parse("3"));
    EXPECT_EQ(e.Body()->evaluated, 1);
    EXPECT_EQ(e.GetKind(), kExprPlus) << "substituted, not evaluated";
    e.Evaluate();
    EXPECT_EQ(e.GetKind(), kExprInteger);
    EXPECT_TRUE(e.EqualsSmallInt(12));

    ExprRef failed = Parse("x");
    failed.Substitute(ExprRef(), Parse("3"));
    ASSERT_EQ(failed.GetKind(), kExprError);
    EXPECT_EQ(CasErrorCodeOf(failed.GetTree()), 201);

    ExprRef third = Parse("approx(1/3)");
    MbString rounded;
    third.RoundedText(rounded, 3);
    EXPECT_EQ(std::string(rounded.Text()), "0.333");
    EXPECT_EQ(Text(third), "0.333333333333333") << "RoundedText leaves the handle";
    third.RoundReals(2);
    EXPECT_EQ(Text(third), "0.33");
}

// Stands in for the factoring library in this test program: a number is its
// own factorisation; anything else stays unevaluated. The fast evaluator
// does not know the kind, so it sends such trees to the full path.
constexpr int kKindFactor = 62;
ExprNode* FactorOfNumber(ExprNode* node) {
    const ExprNode* arg = node->args.first;
    if (arg && (arg->kind == kExprInteger || arg->kind == kExprReal))
        return CasTakeFirstArgAndFree(node);
    return node;
}

TEST_F(ExprRefTest, NumericAtFollowsTheStateTable) {
    const ExprRef x = Parse("x", 0);
    int code = -1;
    // A fast success stays at 0.
    ExprRef square = Parse("x^2+1");
    EXPECT_TRUE(SameValue(square.NumericAt(x, Real(3), 0, &code), Real(10)));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(square.Body()->numericState, 0);

    const CasHandler before = CasKindHandler(kKindFactor);
    CasSetKindHandler(kKindFactor, FactorOfNumber);
    ExprRef factor = Parse("factor(x)", 0);
    ASSERT_EQ(factor.GetKind(), kKindFactor);
    ExprRef shared(factor);  // the state belongs to the body

    // A full failure (a break during the full path) moves 0 to 1...
    host.QueueBreaks({0, 1});
    BcdReal v = factor.NumericAt(x, Real(-3), 0, &code);
    EXPECT_NE(BcdGetErrorCode(v), 0);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(factor.Body()->numericState, 1);
    // ...a full success from 1 goes back to 0...
    EXPECT_TRUE(SameValue(factor.NumericAt(x, Real(-3), 0, &code), Real(-3)));
    EXPECT_EQ(shared.Body()->numericState, 0);
    // ...and a fast rejection with one full success moves to 2 for good.
    EXPECT_TRUE(SameValue(factor.NumericAt(x, Real(5), 0, &code), Real(5)));
    EXPECT_EQ(factor.Body()->numericState, 2);
    // In state 2 the fast evaluator is not asked: a break reaches the full
    // path (code 1), which the fast evaluator would have taken as its result.
    host.QueueBreaks({1});
    v = factor.NumericAt(x, Real(5), 0, &code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(factor.Body()->numericState, 2);
    EXPECT_TRUE(SameValue(factor.NumericAtKeepMode(x, Real(7)), Real(7)));
    EXPECT_EQ(factor.Body()->numericState, 2);
    CasSetKindHandler(kKindFactor, before);

    // Two variables, and the solve form.
    ExprRef product = Parse("x*y");
    EXPECT_TRUE(
        SameValue(product.NumericAt2(x, Real(2), Parse("y", 0), Real(5), 0, &code), Real(10)));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(SameValue(square.NumericAtSolve(x, Real(2), 0), Real(5)));
    // No tree: the full path's error value and code 4.
    ExprRef none;
    EXPECT_NE(BcdGetErrorCode(none.NumericAt(x, Real(1), 0, &code)), 0);
    EXPECT_EQ(code, 4);
}

TEST_F(ExprRefTest, DualFromATreeCopiesItAndApproximates) {
    const ExprRef source = Parse("x^2/3");
    const ExprRefDual dual = ExprRefDual::ExprRefDualFromTree(source.GetTree());
    ASSERT_FALSE(dual.IsEmpty());
    EXPECT_NE(dual.Body()->tree, source.GetTree()) << "the caller keeps its own tree";
    EXPECT_EQ(Text(dual), "x^2/3");
    EXPECT_EQ(dual.GetTree(), dual.Approximation().GetTree());
    EXPECT_EQ(Text(ExprRef::ExprRefFromTree(dual.GetTree())), "0.3333333333333\xEE\x92x^2");
    EXPECT_EQ(Text(source), "x^2/3");
    EXPECT_TRUE(ExprRefDual::ExprRefDualFromTree(nullptr).IsEmpty());
}

TEST_F(ExprRefTest, DualHandsOutItsApproximationWhereTheAngleUnitDoesNotMatter) {
    ExprRefDual sine(Parse("sin(x)"));
    ASSERT_FALSE(sine.Approximation().IsEmpty());
    EXPECT_EQ(sine.GetTree(), sine.Body()->tree);

    ExprRefDual third(Parse("x^2/3"));
    ASSERT_NE(third.GetTree(), nullptr);
    EXPECT_NE(third.GetTree(), third.Body()->tree);
    EXPECT_EQ(third.GetTree(), third.Approximation().GetTree());
    EXPECT_EQ(Text(ExprRef::ExprRefFromTree(third.GetTree())), "0.3333333333333\xEE\x92x^2");
    EXPECT_EQ(Text(third), "x^2/3") << "the main handle keeps the exact form";

    // Evaluation at values goes through the approximated tree.
    const ExprRef x = Parse("x", 0);
    BcdReal nine = third.NumericAt(x, Real(3), 0, nullptr);
    EXPECT_TRUE(SameValue(nine, Real(3)));

    // SetTree refreshes; Assign shares both bodies without a refresh.
    third.SetTree(Parse("x/4").MakeUnique());
    EXPECT_NE(Text(ExprRef::ExprRefFromTree(third.GetTree())).find("0.25"), std::string::npos);
    ExprRefDual copy;
    copy.Assign(third);
    EXPECT_EQ(copy.Body(), third.Body());
    EXPECT_EQ(copy.Approximation().Body(), third.Approximation().Body());
    copy.AssignRefresh(Parse("2*x"));
    EXPECT_EQ(Text(ExprRef::ExprRefFromTree(copy.GetTree())), "2\xEE\x92x");
    EXPECT_EQ(Text(third), "x/4");
}

// --- streams ----------------------------------------------------------------------

std::vector<std::uint8_t> Written(const ExprRef& e) {
    const TwoPassResult r = WriteTwoPass([&](DataOutStream& out) { e.WriteTo(out); });
    EXPECT_EQ(r.error, 0);
    return r.bytes;
}

ExprRef ReadBack(const std::vector<std::uint8_t>& bytes, ExprRef start = ExprRef()) {
    DataInStream in;
    ReaderOver(in, bytes);
    start.ReadFrom(in);
    return start;
}

TEST_F(ExprRefTest, StreamsRoundTripAndRefuseBadData) {
    EXPECT_EQ(Written(ExprRef()), (std::vector<std::uint8_t>{0, 0}));
    EXPECT_TRUE(ReadBack({0, 0}, Parse("7")).IsEmpty());

    for (const char* typed : {"x^2+1/3", "approx(2/3)", "{1,x,\"ab\"}", "-5", "diff(ln(x),x)"}) {
        SCOPED_TRACE(typed);
        const ExprRef e = Parse(typed);
        const std::vector<std::uint8_t> bytes = Written(e);
        ASSERT_GT(bytes.size(), 4u);
        // The length in front, big-endian; the block repeats it in the same order.
        const std::size_t n = (bytes[0] << 8) | bytes[1];
        EXPECT_EQ(bytes.size(), n + 2);
        EXPECT_EQ(bytes[2], bytes[0]);
        EXPECT_EQ(bytes[3], bytes[1]);
        const ExprRef back = ReadBack(bytes);
        EXPECT_EQ(Text(back), Text(e));
        EXPECT_EQ(Written(back), bytes) << "a handle saved and loaded again keeps its size";

        std::vector<std::uint8_t> truncated(bytes.begin(), bytes.end() - 1);
        EXPECT_TRUE(ReadBack(truncated, Parse("7")).IsEmpty());
    }
    // A block that does not hold together: an argument count past the data.
    std::vector<std::uint8_t> bytes = Written(Parse("x+1"));
    bytes[5] = 0x7F;
    EXPECT_TRUE(ReadBack(bytes, Parse("7")).IsEmpty());
    // A length longer than the stream.
    EXPECT_TRUE(ReadBack({0, 9, 0, 9, 1}).IsEmpty());
}

TEST_F(ExprRefTest, NumberEngineValuesOfTextsGoThroughAHandle) {
    BcdReal quarter = BcdValue::BcdValFromExpr(MbString("1/4")).Real();
    BcdReal expected = Real(1);
    BcdDiv(expected, Real(4));
    EXPECT_TRUE(SameValue(quarter, expected));
    EXPECT_EQ(BcdClassify(BcdValue::BcdValFromExpr(MbString("x+1")).Real()), kBcdClassUndefined);
    EXPECT_EQ(BcdClassify(BcdValue::BcdValFromExpr(MbString("1+*")).Real()), kBcdClassUndefined);
}

}  // namespace
}  // namespace tl::test
