// The calculation set-up: references, kinds, work copies, the result
// variables, the model, the formula copy, residuals and the Previous Reg graph.
#include "stats/stat_calc_setup.h"

#include <cmath>
#include <cstring>

#include "algebra/text/txt_program_hooks.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "stat_calc_fixture.h"
#include "stats/stat_list_elements.h"
#include "stats/stat_var_bytes.h"

namespace tl::test {
namespace {

class StatCalcSetupTest : public StatCalcTest {};

TEST_F(StatCalcSetupTest, ReferencesTakeTextsOfAtMostEightBytes) {
    StatCalcSetup s;
    s.SetXList("main", "abcdefgh", false);
    s.SetYList("main", "abcdefghi", false);
    s.SetFreq("main", "f", 0, false);
    char folder[9], name[9];
    std::uint8_t isNumber = 9;
    s.GetXList(folder, name);
    EXPECT_STREQ(name, "abcdefgh");
    s.GetYList(folder, name);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(s.yRef.name, s.yName);
    s.GetFreq(folder, name, isNumber);
    EXPECT_STREQ(name, "f");
    EXPECT_EQ(isNumber, 0);
    s.SetFreq(nullptr, "f", 0, false);
    s.GetFreq(folder, name, isNumber);
    EXPECT_STREQ(folder, "");
    EXPECT_EQ(isNumber, 1);
}

TEST_F(StatCalcSetupTest, WorkCopiesAreMadeForExpressionListsOnly) {
    MakeList("x", {R("1"), E("1/2"), R("3")});
    Nums("y", {"2", "4", "5"});
    MakeList("f", {E("1+1"), R("1"), R("1")});
    StatCalcSetup s;
    Prepare(s, kStatKindLinear, "x", "y", "f");
    ASSERT_EQ(s.Run(true), 0);
    EXPECT_STREQ(s.xRef.folder, "@APLWORK");
    EXPECT_STREQ(s.xRef.name, "staHCALX");
    EXPECT_STREQ(s.yRef.name, "y");
    EXPECT_STREQ(s.freqRef.name, "staHCALF");
    EXPECT_EQ(Texts("staHCALX", "@APLWORK"), Shown({"1", "0.5", "3"}));
    EXPECT_STREQ(s.xName, "x") << "the caller's texts stay";
    s.DeleteWorkCopies();
    EXPECT_FALSE(Exists("@APLWORK", "staHCALX"));
    EXPECT_FALSE(Exists("@APLWORK", "staHCALF"));
    // A frequency named "1" is the constant 1: no copy is made or deleted.
    MakeList("1", {E("2")});
    StatCalcSetup one;
    Prepare(one, kStatKindOneVar, "x", nullptr, "1");
    ASSERT_EQ(one.MakeWorkCopies(kStatKindOneVar), 0);
    EXPECT_FALSE(Exists("@APLWORK", "staHCALF"));
    EXPECT_EQ(one.WorkCopy(2, 7), 2);
    one.DeleteWorkCopies();
    // A failed run deletes the copies it made.
    MakeList("bad", {E("2"), S("a")});
    StatCalcSetup failing;
    Prepare(failing, kStatKindOneVar, "x", nullptr, "bad");
    EXPECT_EQ(failing.Run(true), 32);
    EXPECT_FALSE(Exists("@APLWORK", "staHCALX"));
}

TEST_F(StatCalcSetupTest, KindsWithoutACalculationComputeNothing) {
    Nums("x", {"1", "2", "3"});
    for (int kind : {0, 15, 16, 17, 18, 19, 22, 99}) {
        StatCalcSetup s;
        Prepare(s, kind, "x", "x");
        s.values.Set(0, Num("7"));
        EXPECT_EQ(s.Run(true), 0) << kind;
        EXPECT_EQ(Slot(s, 0), Shows("7")) << kind;
        EXPECT_EQ(s.valid, 0);
    }
    // Without their fits registered the solver's models are unavailable.
    StatResetCalcState();
    for (int kind : {5, 6, 7, 12, 13}) {
        StatCalcSetup s;
        Prepare(s, kind, "x", "x");
        EXPECT_EQ(s.Run(true), kStatUnavailable) << kind;
        EXPECT_EQ(s.kind, kind);
        EXPECT_EQ(Slot(s, 0), Shows("0"));
    }
}

TEST_F(StatCalcSetupTest, LinearFormFlagDecidesTheKindAndIsSetBySaving) {
    Nums("x", {"1", "2", "3"});
    Nums("y", {"2", "4", "7"});
    for (int flag : {1, 0}) {
        OsSetSetupFlag(kFlagRegression, static_cast<std::uint8_t>(flag));
        StatCalcSetup s;
        Prepare(s, kStatKindLinear, "x", "y");
        ASSERT_EQ(s.Run(true), 0);
        EXPECT_EQ(s.kind, flag ? kStatKindLinearAB : kStatKindLinear);
        OsSetSetupFlag(kFlagRegression, static_cast<std::uint8_t>(1 - flag));
        ASSERT_EQ(s.SaveResultVars(), 0);
        EXPECT_EQ(StatReadCalcKind(), s.kind);
        EXPECT_EQ(OsGetSetupFlag(kFlagRegression), flag);
        // Kind 14 names the slope bCoef.
        EXPECT_DOUBLE_EQ(ResultD(flag ? StatResult::kBCoef : StatResult::kACoef), 2.5);
    }
}

TEST_F(StatCalcSetupTest, PairedNamesAreBothSavedAndTheSecondDecidesTheLoad) {
    Nums("x", {"1", "2", "3", "4"});
    StatCalcSetup s;
    Prepare(s, kStatKindOneVar, "x");
    ASSERT_EQ(s.Run(true), 0);
    ASSERT_EQ(s.SaveResultVars(), 0);
    for (StatResult r : {StatResult::kPopSdX, StatResult::kSigmaX, StatResult::kSampleSdX,
                         StatResult::kSX, StatResult::kNStat, StatResult::kQ3})
        EXPECT_EQ(ResultError(r), 0);
    EXPECT_DOUBLE_EQ(ResultD(StatResult::kPopSdX), ResultD(StatResult::kSigmaX));
    const std::string sigma = Slot(s, 4);
    StatDeleteResultVar(StatResultCode(StatResult::kPopSdX));
    StatCalcSetup a;
    ASSERT_EQ(a.LoadResultVars(), 0);
    EXPECT_EQ(a.kind, kStatKindOneVar);
    EXPECT_EQ(Slot(a, 4), sigma);
    EXPECT_EQ(Slot(a, 9), Slot(s, 9));
    StatDeleteResultVar(StatResultCode(StatResult::kSigmaX));
    ASSERT_EQ(a.LoadResultVars(), 0);
    EXPECT_EQ(SlotError(a, 4), 14);
    // Clearing forgets everything, the answer, the state and the result
    // window's page included.
    static int forgotten = 0;
    forgotten = 0;
    StatCalcGlobals().forgetResultPage = [] { ++forgotten; };
    StatWriteAnswer(Num("3"));
    s.ClearResultVars();
    EXPECT_EQ(forgotten, 1);
    EXPECT_EQ(s.valid, 0);
    EXPECT_EQ(StatReadCalcKind(), 0);
    EXPECT_EQ(ResultError(StatResult::kNStat), 14);
    EXPECT_EQ(ResultError(StatResult::kSX), 14);
    BcdReal answer{};
    EXPECT_FALSE(StatReadAnswer(answer));
}

TEST_F(StatCalcSetupTest, BoxAndUnknownKindsLoadNothing) {
    for (int kind : {0, 20, 21, 50, 123, 144}) {
        StatWriteCalcState(kind, 0);
        StatCalcSetup s;
        EXPECT_EQ(s.LoadResultVars(), 33) << kind;
    }
    // Saving a box figure writes only the state.
    Nums("x", {"1", "2", "3", "4", "100"});
    StatCalcSetup box;
    Prepare(box, kStatKindModBox, "x");
    ASSERT_EQ(box.Run(true), 0);
    ASSERT_EQ(box.SaveResultVars(), 0);
    EXPECT_EQ(StatReadCalcKind(), kStatKindModBox);
    EXPECT_EQ(ResultError(StatResult::kQ1), 14);
}

TEST_F(StatCalcSetupTest, TestResultsLoadInTheirLayouts) {
    auto store = [](StatResult r, const char* v) {
        ASSERT_EQ(StatStoreResultValue(StatResultCode(r), Num(v)), 0);
    };
    // One-sample z test, data as values (flags bit 0), alternative ">".
    StatWriteAnswer(Num("10"));
    store(StatResult::kZValue, "1.5");
    store(StatResult::kProb, "0.25");
    store(StatResult::kMeanX, "11");
    store(StatResult::kSX, "2");
    store(StatResult::kNStat, "30");
    StatWriteCalcState(100, 0x101);
    StatCalcSetup z;
    z.values.SetAt(8 + 4 * 12, Num("99"));
    ASSERT_EQ(z.LoadResultVars(), 0);
    EXPECT_EQ(z.values.Bytes()[0], 1);
    EXPECT_EQ(StatGetLe(z.values.Bytes() + 4, 4), 2u);
    const char* want[] = {"10", "1.5", "0.25", "11", "99", "30"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Text(z.values.GetAt(8 + 12 * i)), Shows(want[i])) << i;
    // Without the answer nothing loads.
    StatDeleteAnswer();
    EXPECT_EQ(z.LoadResultVars(), 33);
    // Slot layouts; a layout with nothing stored reports 33.
    StatWriteCalcState(119, 0);
    StatCalcSetup cd;
    ASSERT_EQ(cd.LoadResultVars(), 0);
    EXPECT_EQ(Slot(cd, 0), Shows("0.25"));
    EXPECT_EQ(SlotError(cd, 1), 14);
    StatWriteCalcState(134, 0);
    EXPECT_EQ(cd.LoadResultVars(), 33);
}

TEST_F(StatCalcSetupTest, ASaveThatRunsOutOfMemoryClearsEveryResult) {
    Nums("x", {"1", "2", "3", "4"});
    StatCalcSetup s;
    Prepare(s, kStatKindOneVar, "x");
    ASSERT_EQ(s.Run(true), 0);
    s.ClearResultVars();
    // Room for the state and a few results, not for all of them.
    std::uint32_t total = 0, used = 0, free = 0;
    ASSERT_EQ(McsGetMemoryStatus(&total, &used, &free), 0);
    ASSERT_EQ(McsStoreVar("main", "fill", 3, free - 200, nullptr), 0);
    EXPECT_EQ(s.SaveResultVars(), 4);
    EXPECT_EQ(s.valid, 0);
    EXPECT_EQ(StatReadCalcKind(), 0);
    for (StatResult r : {StatResult::kNStat, StatResult::kMeanX, StatResult::kSigmaX,
                         StatResult::kModeF, StatResult::kMaxX})
        EXPECT_EQ(ResultError(r), 14);
}

TEST_F(StatCalcSetupTest, TheModelOfEveryKind) {
    OsSetSetupFlag(kFlagAngleUnit, 1);
    const struct {
        int kind;
        std::vector<const char*> slots;
        const char* x;
        double y;
    } cases[] = {
        {3, {"2", "1"}, "3", 7},
        {14, {"2", "1"}, "3", 7},
        {4, {"-1", "4"}, "2", 2},
        {5, {"1", "-2", "3"}, "2", 3},
        {6, {"1", "0", "0", "1"}, "2", 9},
        {7, {"1", "0", "0", "0", "2"}, "2", 18},
        {8, {"1", "2"}, "1", 1},
        {9, {"3", "0.5"}, "2", 3 * std::exp(1.0)},
        {10, {"3", "2"}, "3", 24},
        {11, {"2", "3"}, "2", 16},
        {12, {"2", "1", "0", "1"}, "0.5", 2 * std::sin(0.5) + 1},
        {13, {"1", "1", "4"}, "0", 2},
        {2, {"9", "9"}, "5", 5},
    };
    for (const auto& c : cases) {
        StatCalcSetup s;
        s.kind = static_cast<std::int16_t>(c.kind);
        for (std::size_t i = 0; i < c.slots.size(); ++i)
            s.values.Set(static_cast<int>(i), Num(c.slots[i]));
        BcdReal y{};
        s.EvaluateModel(Num(c.x), y);
        EXPECT_TRUE(Agrees(ToDouble(y), c.y, 13)) << c.kind;
    }
    StatCalcSetup log;
    log.kind = kStatKindLog;
    BcdReal y{};
    log.EvaluateModel(Num("0"), y);
    EXPECT_NE(BcdClassify(y), kBcdClassFinite);
}

// The program language's store of a definition, as far as the formula copy
// uses it: the variable and its tokens, or a refusal.
struct FakeDefinitions {
    static inline int refusals = 0;
    static inline std::vector<std::string> names;
    static int Create(const char* folder, const char* name, const char*, const char* tokens, int,
                      int length, std::uint32_t, bool) {
        if (refusals > 0) {
            --refusals;
            return 4;
        }
        names.push_back(name);
        std::vector<std::uint8_t> data((32 + static_cast<std::size_t>(length) + 3) / 4 * 4);
        std::memcpy(data.data() + 32, tokens, static_cast<std::size_t>(length));
        return McsStoreVar(folder, name, 72, static_cast<std::uint32_t>(data.size()), data.data());
    }
};

TEST_F(StatCalcSetupTest, TheFormulaIsCopiedIntoAGraphFunction) {
    TxtProgramHooks hooks{};
    hooks.createProgramVar = FakeDefinitions::Create;
    TxtSetProgramHooks(hooks);
    FakeDefinitions::names.clear();
    static int notified = 0;
    notified = 0;
    StatCalcGlobals().graph.notifyGraphEditors = [](bool) { ++notified; };
    Nums("x", {"1", "2", "3"});
    Nums("y", {"2", "4", "7"});
    OsSetSetupFlag(kFlagRegression, 1);
    StatCalcSetup s;
    Prepare(s, kStatKindLinear, "x", "y");
    ASSERT_EQ(s.Run(true), 0);
    EXPECT_TRUE(s.CopyFormulaToGraph(0));
    EXPECT_TRUE(FakeDefinitions::names.empty());
    // The store answers 4 once: the parametric pair goes and the store is retried.
    McsStoreVar("system", "xt2", 3, 4, nullptr);
    McsStoreVar("system", "yt2", 3, 4, nullptr);
    FakeDefinitions::refusals = 1;
    ASSERT_TRUE(s.CopyFormulaToGraph(2));
    EXPECT_EQ(FakeDefinitions::names, std::vector<std::string>{"y2"});
    EXPECT_FALSE(Exists("system", "xt2"));
    EXPECT_FALSE(Exists("system", "yt2"));
    EXPECT_EQ(notified, 1);
    // Kind 14 writes the constant term first and keeps its slots exchanged.
    EXPECT_EQ(Slot(s, 0), Shows("-0.666666666666667"));
    EXPECT_EQ(Slot(s, 1), Shows("2.5"));
    std::uint32_t word = 0;
    ASSERT_EQ(StatReadWord("system", "y2", 12, 4, word), 0);
    EXPECT_EQ(word, 3123u | 1u << 24);
    // Coefficients written with an exponent are stored as well.
    StatCalcSetup tiny;
    tiny.kind = kStatKindExp;
    BcdReal small{};
    BcdFromText("1.5\xE4\x04-20", small);
    tiny.values.Set(0, small);
    tiny.values.Set(1, Num("-2"));
    EXPECT_TRUE(tiny.CopyFormulaToGraph(4));
    // A store that keeps failing reports it.
    FakeDefinitions::refusals = 2;
    EXPECT_FALSE(s.CopyFormulaToGraph(3));
    TxtSetProgramHooks({});
}

TEST_F(StatCalcSetupTest, ResidualsOfTheLastRegression) {
    Nums("x", {"1", "2", "3"});
    Nums("y", {"2", "4", "7"});
    StatCalcSetup s;
    Prepare(s, kStatKindLinear, "x", "y");
    ASSERT_EQ(s.Run(true), 0);
    ASSERT_EQ(s.SaveResultVars(), 0);
    const std::string residual = ResultName(StatResult::kResidual);
    ASSERT_EQ(s.StoreResidualList("main", "res"), 0);
    ASSERT_EQ(s.StoreResidualList("system", residual.c_str()), 0);
    // y - (2.5 x - 2/3) in 15-digit decimals.
    const double want[3] = {1.0 / 6, -1.0 / 3, 1.0 / 6};
    for (const char* name : {"res", residual.c_str()}) {
        const char* folder = name[0] == 'r' ? "main" : "system";
        ASSERT_EQ(StatListLength(folder, name), 3);
        for (int i = 1; i <= 3; ++i) {
            BcdReal v{};
            ASSERT_EQ(StatReadListElement(folder, name, i, v), 0);
            EXPECT_NEAR(ToDouble(v), want[i - 1], 1e-13) << name << " " << i;
        }
    }
    // A locked target stops the store and forgets the calculation.
    ASSERT_EQ(McsLockVar("main", "res"), 0);
    EXPECT_EQ(s.StoreResidualList("main", "res"), 47);
    EXPECT_EQ(s.valid, 0);
    EXPECT_FALSE(Exists("system", residual.c_str()));
    EXPECT_EQ(ResultError(StatResult::kACoef), 14);
    // Not a regression: an empty list and nothing more.
    Nums("x", {"1", "2", "3"});
    StatCalcSetup one;
    Prepare(one, kStatKindOneVar, "x");
    ASSERT_EQ(one.Run(true), 0);
    ASSERT_EQ(one.StoreResidualList("main", "r1"), 0);
    EXPECT_EQ(StatListLength("main", "r1"), 0);
}

TEST_F(StatCalcSetupTest, PreviousRegGraphPointsAtTheCalculation) {
    ASSERT_EQ(StatEnsureStatSys(kStatSysRecords), 0);
    std::uint32_t size = 0;
    ASSERT_EQ(McsFindVar("system", kStatSysName, nullptr, nullptr, nullptr, &size), 0);
    std::vector<std::uint8_t> before(size);
    ASSERT_EQ(McsReadBytes("system", kStatSysName, 0, size, before.data()), 0);
    Nums("x", {"1", "2", "3"});
    Nums("y", {"2", "4", "7"});
    for (int kind : {1, 2}) {
        StatCalcSetup s;
        Prepare(s, kind, "x", "y");
        ASSERT_EQ(s.Run(true), 0);
        EXPECT_EQ(StatSaveGraphForCalc(s), 0);
        std::vector<std::uint8_t> now(size);
        McsReadBytes("system", kStatSysName, 0, size, now.data());
        EXPECT_EQ(now, before) << kind;
    }
    OsSetSetupFlag(kFlagRegression, 0);
    StatCalcSetup s;
    Prepare(s, kStatKindLinear, "x", "y");
    ASSERT_EQ(s.Run(true), 0);
    ASSERT_EQ(StatSaveGraphForCalc(s), 0);
    StatGraphSetting graph;
    ASSERT_EQ(graph.Read(0), 0);
    EXPECT_EQ(graph.on, 1);
    EXPECT_EQ(graph.type, kStatGraphLinearR);
    EXPECT_STREQ(graph.xFolder, "main");
    EXPECT_STREQ(graph.xName, "x");
    EXPECT_STREQ(graph.yName, "y");
    EXPECT_STREQ(graph.freqName, "");
    std::vector<std::uint8_t> now(size);
    McsReadBytes("system", kStatSysName, 0, size, now.data());
    const std::uint32_t record1 = kStatSysHeaderBytes + kStatGraphRecordBytes;
    EXPECT_TRUE(std::equal(now.begin() + record1, now.end(), before.begin() + record1))
        << "StatGraph1 and the rest stay byte for byte";
    ASSERT_EQ(StatClearGraphForCalc(), 0);
    ASSERT_EQ(graph.Read(0), 0);
    EXPECT_EQ(graph.on, 0);
    EXPECT_EQ(graph.type, kStatGraphLinearR);
}

TEST_F(StatCalcSetupTest, OnlyBreakAndMemoryAreFatalAndTheCodeIsGivenEitherWay) {
    struct Case {
        int error;  // 0: a number
        bool fatal;
    } const cases[] = {{0, false}, {1, true}, {4, true}, {53, false}, {16, false}};
    for (const Case& c : cases) {
        BcdReal value{};
        if (c.error != 0) BcdMakeError(c.error, value);
        int code = -1;
        EXPECT_EQ(StatCalcSetup::IsFatalError(value, code), c.fatal) << c.error;
        EXPECT_EQ(code, c.error);
    }
}

}  // namespace
}  // namespace tl::test
