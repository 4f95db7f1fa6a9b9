#include "algebra/text/expr_ref.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "algebra/kernel/cas_modes.h"
#include "algebra/text/txt_tree_copy.h"
#include "base/setup_flags.h"
#include "expr_ref_fixture.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_value.h"

namespace tl::test {
namespace {

// --- the core path: text in, handle, code and position, text out -----------------

TEST_F(ExprRefTest, TextIsEvaluatedAndPrintedBack) {
    struct Case {
        const char* typed;
        const char* text;
    };
    const Case cases[] = {
        {"1+2", "3"},          {"2/4", "1/2"},
        {"x+x", "2\xEE\x92x"},  // the multiplication sign
        {"1.5*2", "3"},        {"approx(1/3)", "0.333333333333333"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        int code = -1;
        std::int32_t position = -1;
        ExprRef e = ExprRef::ExprRefFromMbStringErr(MbString(c.typed), &code, 1, &position, 1);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(position, 0);
        EXPECT_TRUE(e.IsValid());
        int textCode = -1;
        EXPECT_EQ(Text(e, &textCode), c.text);
        EXPECT_EQ(textCode, 0);
        EXPECT_EQ(e.ToMbString().Text(), std::string(c.text));
    }
}

TEST_F(ExprRefTest, AFailedLineHoldsItsErrorNodeAndPrintsEmpty) {
    // The parse gives the syntax error's position; a statement its code alone.
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        int code = 0;
        std::int32_t position = -1;
        ExprRef e = ExprRef::ExprRefFromMbStringErr(MbString("1+*2"), &code, mode, &position, 1);
        EXPECT_EQ(code, 2);
        EXPECT_EQ(position, mode == 0 ? 3 : 0);
        EXPECT_FALSE(e.IsEmpty());
        EXPECT_FALSE(e.IsValid());
        EXPECT_EQ(e.GetKind(), kExprError);
        int textCode = -1;
        EXPECT_EQ(Text(e, &textCode), "");
        EXPECT_EQ(textCode, 0);
    }
    int code = 0;

    // An empty text is a syntax error too, not a crash or an empty success.
    ExprRef none = ExprRef::ExprRefFromMbStringErr(MbString(), &code, 1, nullptr, 1);
    EXPECT_EQ(code, 2);
    EXPECT_FALSE(none.IsValid());
}

TEST_F(ExprRefTest, ParseOnlyIsEvaluatedOnACopyWhenUsed) {
    ExprRef e = Parse("2+3", 0);
    ASSERT_EQ(e.GetKind(), kExprPlus);
    EXPECT_EQ(e.Body()->evaluated, 0);
    EXPECT_EQ(Text(e), "5");
    EXPECT_TRUE(e.EqualsSmallInt(5));
    EXPECT_EQ(e.GetKind(), kExprPlus) << "the handle's own tree stays as parsed";
    ExprRef evaluated = Parse("2+3", 1);
    EXPECT_EQ(evaluated.GetKind(), kExprInteger);
    EXPECT_EQ(evaluated.Body()->evaluated, 1);
}

TEST_F(ExprRefTest, PlainTextLeavesTheSetupCacheAndPlainWordAsTheyWere) {
    OsPokeSetupFlag(kFlagNumberMode, 2);
    OsPokeSetupFlag(kFlagNumberDetail, 3);
    std::uint8_t before[kOsSetupFlagCount];
    OsCopySetupFlags(before);
    ASSERT_EQ(CasPlainNumberText(), 0);
    ExprRef e = Parse("1/3", 1);
    EXPECT_EQ(Text(ExprRef::ExprRefFromString("approx(1/3)", 1)), "0.333333333333333");
    EXPECT_EQ(Text(e), "1/3");
    std::uint8_t after[kOsSetupFlagCount];
    OsCopySetupFlags(after);
    EXPECT_EQ(std::memcmp(before, after, kOsSetupFlagCount), 0);
    EXPECT_EQ(CasPlainNumberText(), 0);
}

// --- sharing -----------------------------------------------------------------------

TEST_F(ExprRefTest, SetTreeOnACopyLeavesTheFirstHandleAlone) {
    ExprRef a = Parse("x+1");
    ExprRef b(a);
    EXPECT_EQ(a.Body(), b.Body());
    EXPECT_EQ(Count(a), 2);
    b.SetBcd(BcdValue::BcdValFromInt(7).Real());
    EXPECT_EQ(Text(a), "x+1");
    EXPECT_EQ(Text(b), "7");
    EXPECT_EQ(Count(a), 1);

    ExprRef c;
    c = a;
    c = a;  // sharing the same body again changes nothing
    EXPECT_EQ(Count(a), 2);
    c.Release();
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_EQ(Count(a), 1);
}

TEST_F(ExprRefTest, MakeUniqueGivesAPrivateCopyAndEmptiesTheHandle) {
    ExprRef a = Parse("x^2");
    ExprRef b(a);
    ExprNode* tree = b.MakeUnique();
    ASSERT_NE(tree, nullptr);
    EXPECT_NE(tree, a.GetTree());
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(Count(a), 1);
    EXPECT_EQ(Text(a), "x^2");
    EXPECT_EQ(Text(ExprRef::ExprRefFromTree(tree)), "x^2");
    CasFreeTreeWith(tree, std::free);
    EXPECT_EQ(ExprRef().MakeUnique(), nullptr);
}

TEST_F(ExprRefTest, NewBodyIsFreshAndLeavesTheOldOneToItsOwner) {
    ExprRef a = Parse("x+1");
    ExprRef b(a);
    b.Release();
    ASSERT_TRUE(b.NewBody());
    ASSERT_NE(b.Body(), nullptr);
    EXPECT_NE(b.Body(), a.Body());
    EXPECT_EQ(b.Body()->tree, nullptr);
    EXPECT_EQ(b.Body()->numericState, 0);
    EXPECT_EQ(b.Body()->evaluated, 0);
    EXPECT_EQ(Count(b), 1);
    EXPECT_TRUE(b.IsEmpty()) << "a body without a tree";
    EXPECT_EQ(Count(a), 1);
    EXPECT_EQ(Text(a), "x+1");
}

TEST_F(ExprRefTest, ShareCountNeverWrapsPast255) {
    ExprRef a = Parse("y");
    std::vector<ExprRef> copies;
    for (int i = 0; i < 254; ++i) copies.emplace_back(a);
    EXPECT_EQ(Count(a), 255);
    ExprRef extra(a);
    EXPECT_NE(extra.Body(), a.Body()) << "a full body is not shared further";
    EXPECT_EQ(Count(extra), 1);
    EXPECT_EQ(Count(a), 255);
    ExprRef assigned;
    assigned = a;
    EXPECT_NE(assigned.Body(), a.Body());
    copies.clear();
    EXPECT_EQ(Count(a), 1);
    EXPECT_EQ(Text(extra), "y");
}

TEST_F(ExprRefTest, CloneAndUnshareCopyTheTree) {
    ExprRef a = Parse("x-3");
    std::unique_ptr<ExprRef> clone(a.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone->Body(), a.Body());
    EXPECT_EQ(Text(*clone), "x-3");
    ExprRef b(a);
    b.Unshare();
    EXPECT_NE(b.Body(), a.Body());
    EXPECT_EQ(Count(a), 1);
    EXPECT_EQ(Count(b), 1);
    std::unique_ptr<ExprRef> emptyClone(ExprRef().Clone());
    ASSERT_NE(emptyClone, nullptr);
    EXPECT_TRUE(emptyClone->IsEmpty());
}

// --- constructors and setters ----------------------------------------------------------

TEST_F(ExprRefTest, NumbersBecomeRealLeavesAndSpecialValuesTheirNodes) {
    ExprRef three = ExprRef::ExprRefFromInt(3);
    EXPECT_EQ(three.GetKind(), kExprReal);
    EXPECT_TRUE(three.EqualsSmallInt(3));
    EXPECT_FALSE(three.EqualsSmallInt(-3));

    BcdValue inf;
    inf.BcdValSetKind(2);
    EXPECT_EQ(Text(ExprRef::ExprRefFromValue(inf)), "\xEE\x05");  // the infinity sign
    BcdValue undefined;
    undefined.BcdValSetKind(8);
    ExprRef u = ExprRef::ExprRefFromValue(undefined);
    EXPECT_EQ(u.GetKind(), kExprError);
    EXPECT_FALSE(u.IsValid());
    EXPECT_EQ(ExprRef::MakePi().GetKind(), kExprPi);

    ExprRef s;
    s.SetString(MbString("abc"));
    EXPECT_EQ(s.GetKind(), kExprString);
    MbString shown;
    s.GetDisplayText(shown);
    EXPECT_EQ(std::string(shown.Text()), "abc");
    s.SetName(MbString("abc"));
    EXPECT_EQ(s.GetKind(), kExprName);

    // A stored expression read into the handle; one that does not read
    // leaves it empty.
    const std::uint8_t* held = Stored("x^2+1", false);
    ASSERT_NE(held, nullptr);
    const std::vector<std::uint8_t> stored(held, held + (held[0] | (held[1] << 8)));
    s.SetStored(stored.data(), stored.size());
    EXPECT_EQ(Text(s), "x^2+1");
    EXPECT_EQ(s.Body()->evaluated, 1);
    const std::uint8_t broken[] = {8, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    s.SetStored(broken, sizeof broken);
    EXPECT_TRUE(s.IsEmpty());
    s.SetName(MbString("abc"));
    s.SetStored(nullptr, 0);
    EXPECT_TRUE(s.IsEmpty());
}

TEST_F(ExprRefTest, ToBcdOfEmptyErrorAndNumbers) {
    EXPECT_EQ(BcdClassify(ExprRef().ToBcd()), kBcdClassUndefined);
    EXPECT_EQ(BcdClassify(Parse("1+*").ToBcd()), kBcdClassUndefined);
    EXPECT_EQ(BcdClassify(Parse("x").ToBcd()), kBcdClassUndefined);
    BcdReal quarter = Parse("1/4", 0).ToBcdCopy();
    BcdReal expected{};
    BcdFromInt(4, expected);
    BcdReal one{};
    BcdFromInt(1, one);
    BcdDiv(one, expected);
    EXPECT_EQ(BcdEqualTest(quarter, one), kBcdEqual);
    BcdReal minus = Parse("-2").ToBcd();
    BcdReal two{};
    BcdFromInt(-2, two);
    EXPECT_EQ(BcdEqualTest(minus, two), kBcdEqual);
}

}  // namespace
}  // namespace tl::test
