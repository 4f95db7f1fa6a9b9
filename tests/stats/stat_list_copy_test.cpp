// The check and copy of a data list before a calculation.
#include "stats/stat_list_copy.h"

#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "stat_fixture.h"
#include "support/break_after_host.h"

namespace tl::test {
namespace {

class StatListCopyTest : public StatBackendTest {};
TL_STAT_ON_BOTH_BACKENDS(StatListCopyTest);

const StatListRef kTarget{"@APLWORK", "sta_cpy"};

struct CopyResult {
    int code;
    int copied;
};

CopyResult Copy(const char* source) {
    int copied = -1;
    const int code = StatCopyListVar({"main", source}, kTarget, copied);
    return {code, copied};
}

TEST_P(StatListCopyTest, RealsAreCheckedInPlaceAndExpressionsEvaluated) {
    MakeList("reals", {R("1"), R("2"), R("3")});
    CopyResult r = Copy("reals");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.copied, 0);
    EXPECT_FALSE(Exists(kTarget.folder, kTarget.name));

    MakeList("exprs", {R("1"), E("1/2")});
    r = Copy("exprs");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.copied, 1);
    EXPECT_EQ(Texts(kTarget.name, kTarget.folder), Shown({"1", "0.5"}));
    // The source keeps its expression.
    EXPECT_EQ(Texts("exprs")[1].substr(0, 5), "expr:");
}

TEST_P(StatListCopyTest, FailuresLeaveNoTarget) {
    const struct {
        std::vector<TestElem> elems;
        int code;
    } cases[] = {
        {{R("1"), Undef()}, 43},
        {{R("1"), C("1", "2")}, 32},
        {{S("a")}, 32},
        {{}, 9},
        {{E("1/0")}, 43},        // evaluates, but not to a finite value
        {{R("2"), E("x")}, 65},  // the evaluation's own code: no such variable
        {{E("\xEE\x01")}, 17},   // i in real mode: Non-Real in Calc
        {{E("1"), R("1"), Undef()}, 43},
    };
    for (const auto& c : cases) {
        MakeList("src", c.elems);
        // Any leftover of the target goes as well.
        MakeList(kTarget.name, {R("9")}, kTarget.folder);
        const CopyResult r = Copy("src");
        EXPECT_EQ(r.code, c.code) << Texts("src").size();
        EXPECT_EQ(r.copied, 0);
        EXPECT_FALSE(Exists(kTarget.folder, kTarget.name)) << r.code;
    }
}

TEST_P(StatListCopyTest, AComplexResultIsNoData) {
    OsSetSetupFlag(kFlagComplex, 2);
    MakeList("src", {R("1"), E("2+\xEE\x01")});
    EXPECT_EQ(Copy("src").code, 16);
    EXPECT_FALSE(Exists(kTarget.folder, kTarget.name));
}

TEST_P(StatListCopyTest, MissingSourcesAndOtherTypes) {
    EXPECT_EQ(Copy("nothing").code, 65);
    int copied = -1;
    EXPECT_EQ(StatCopyListVar({"nofolder", "x"}, kTarget, copied), 65);
    StatVarName names("main", "m");
    ASSERT_EQ(OsCreateMatrix(names.folder, names.name, 12, 2, 2, kMcsKindReal), 0);
    const CopyResult r = Copy("m");
    EXPECT_EQ(r.code, 43);
    EXPECT_EQ(r.copied, 0);
}

TEST_P(StatListCopyTest, ABreakEndsTheCopyAndDropsTheTarget) {
    std::vector<TestElem> elems(100, E("1/4"));
    MakeList("big", elems);
    BreakAfterHost breaking(5);
    UseHost(breaking);
    const CopyResult r = Copy("big");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.copied, 0);
    EXPECT_FALSE(Exists(kTarget.folder, kTarget.name));
}

}  // namespace
}  // namespace tl::test
