// The statistics commands run as Main command lines: the generated table of
// tools/gen_prg_stat_cases.py (values from scipy), then the argument rules,
// the failures and what each leaves in "system" and "@APLWORK".
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/text/txt_token_table.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_dispatch.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "program_fixture.h"
#include "stats/stat_list_ref.h"
#include "stats/stat_result_vars.h"
#include "stats/stat_sys_vars.h"

namespace tl {
namespace {

// "\xHH" escapes as bytes.
std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            out += static_cast<char>(std::strtoul(text.substr(i + 2, 2).c_str(), nullptr, 16));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A result keyword's code, or "#HHHH".
std::uint16_t ResultCode(const std::string& name) {
    if (!name.empty() && name[0] == '#') return static_cast<std::uint16_t>(std::strtoul(name.c_str() + 1, nullptr, 16));
    return TxtLookupToken(Unescape(name).c_str());
}

double ToDouble(const BcdReal& value) {
    char text[kBcdTextCapacity] = {};
    BcdToTextSciZ(value, text, 14);
    // The exponent mark EE 03 and the exponent's minus EC EB.
    std::string plain;
    for (const char* p = text; *p; ++p) {
        const auto b = static_cast<unsigned char>(*p);
        const auto next = static_cast<unsigned char>(p[1]);
        if (b == 0xEE && next == 0x03) {
            plain += 'e';
            ++p;
        } else if (b == 0xEC && (next == 0xEB || next == 0xEA)) {
            plain += next == 0xEB ? '-' : '+';
            ++p;
        } else {
            plain += static_cast<char>(b);
        }
    }
    return std::strtod(plain.c_str(), nullptr);
}

struct StatCase {
    std::string title;
    std::vector<std::string> lines;
};

void PrintTo(const StatCase& c, std::ostream* out) {
    *out << c.title;
}

std::vector<StatCase> LoadCases() {
    std::vector<StatCase> cases;
    std::ifstream in(TL_PROGRAM_CASES_DIR "/stat_cases.txt");
    std::string line;
    StatCase current;
    int index = 0;
    auto finish = [&] {
        if (!current.lines.empty()) cases.push_back(current);
        current = {};
    };
    while (std::getline(in, line)) {
        if (line == "===") {
            finish();
            continue;
        }
        if (line.rfind("# ", 0) == 0 && current.title.empty() && index >= 0) {
            current.title = std::to_string(++index) + " " + line.substr(2);
            continue;
        }
        if (!line.empty() && line[0] != '#') current.lines.push_back(line);
    }
    finish();
    return cases;
}

class StatCommandTest : public test::ProgramTest {
protected:
    static bool Exists(std::uint16_t code) { return StatResultVarExists(code, nullptr); }
    static bool Exists(StatResult r) { return Exists(StatResultCode(r)); }
    static double Result(StatResult r) {
        BcdReal v{};
        EXPECT_TRUE(StatReadResultVar(StatResultCode(r), v)) << static_cast<int>(r);
        return ToDouble(v);
    }
    static bool WorkExists() {
        for (const char* name : {"prg_k1", "prg_k2", "prg_k3", "prg_k4"})
            if (McsFindVar(kStatWorkFolder, name, nullptr, nullptr, nullptr, nullptr) == 0) return true;
        return false;
    }
    // The StatGraph settings exist as the OS's reset of the statistics data
    // makes them.
    StatCommandTest() { StatSysReset(kStatSysRecords); }

    void Lists() {
        EXPECT_EQ(Line("{5.1,4.9,5.6,5.8,6,5.2,5.5}->list1"), "{51/10,49/10,28/5,29/5,6,26/5,11/2}");
        EXPECT_EQ(Line("{4.8,5,4.7,5.3,5.1,4.6}->list2"), "{24/5,5,47/10,53/10,51/10,23/5}");
    }
    // The routine run on the tokens of typed argument text, past the count
    // check made when a line is read (the arguments are tokenized behind a
    // command that takes any number of them).
    int Direct(std::uint16_t token, const std::string& args) {
        text_.clear();
        if (!args.empty()) {
            text_ = test::Tokens("DelVar " + args);
            EXPECT_GT(text_.size(), 3u) << args;
            if (text_.size() > 3) text_.erase(0, 3);
        }
        text_ += '\0';
        PrgCursor c;
        c.base = reinterpret_cast<const std::uint8_t*>(text_.data());
        c.size = static_cast<std::uint32_t>(text_.size());
        return PrgCmdTable()[token - kPrgFirstTableToken](c);
    }
    std::string text_;

    void Play(const StatCase& c) {
        for (const std::string& raw : c.lines) {
            SCOPED_TRACE(raw);
            const std::string line = Unescape(raw);
            const std::string rest = line.size() > 2 ? line.substr(2) : "";
            if (line[0] == '>') {
                EXPECT_NE(Line(rest).substr(0, 1), "#");
            } else if (line[0] == '$') {
                EXPECT_EQ(Line(rest), "Done");
            } else if (line[0] == '=' || line[0] == '-') {
                std::istringstream words(raw.substr(2));
                std::string name, value;
                words >> name >> value;
                const std::uint16_t code = ResultCode(name);
                ASSERT_NE(code, 0) << name;
                BcdReal v{};
                if (line[0] == '-') {
                    EXPECT_FALSE(Exists(code)) << name;
                    continue;
                }
                ASSERT_TRUE(StatReadResultVar(code, v)) << name;
                const double expected = std::strtod(value.c_str(), nullptr);
                const double got = ToDouble(v);
                EXPECT_NEAR(got, expected, 1e-9 * std::max(std::fabs(expected), 1e-3)) << name;
            } else if (line.rfind("calc ", 0) == 0) {
                std::istringstream words(line.substr(5));
                int kind = 0, flags = 0;
                words >> kind >> flags;
                EXPECT_EQ(StatReadCalcKind(), kind);
                EXPECT_EQ(static_cast<int>(StatReadCalcFlags()), flags);
            } else {
                ADD_FAILURE() << "unknown directive";
            }
        }
        EXPECT_FALSE(WorkExists());
    }
};


using R = StatResult;

TEST_F(StatCommandTest, DistributionArgumentsAndFailuresLeaveNoResult) {
    const struct {
        const char* line;
        const char* shown;
    } cases[] = {
        {"NormPD {1,2},1,0", "#43"},
        {"NormPD -\xEE\x05,1,0", "#43"},
        {"NormPD ,1,0", "#2"},
        {"InvNormCD \"X\",0.95,1,0", "#2"},
        {"NormPD 1,-2,0", "#53"},
    };
    for (const auto& c : cases) {
        // A result of an earlier calculation is gone after the failure.
        ASSERT_EQ(Line("NormPD 0,1,0"), "Done");
        ASSERT_TRUE(Exists(R::kProb));
        EXPECT_EQ(Line(c.line), c.shown) << c.line;
        EXPECT_FALSE(Exists(R::kProb)) << c.line;
        EXPECT_EQ(StatReadCalcKind(), 0) << c.line;
    }
    // Counts that a line read from outside may still hold.
    const struct {
        std::uint16_t token;
        const char* args;
        int code;
    } direct[] = {
        {0xE8A9, "1", 45},                      // NormPD
        {0xE8A9, "1,2,3,4", 45},
        {0xE922, "0.5,3,4", 8},                 // InvChiCD
        {0xE922, "0.5", 45},
        {0xE928, "\"C\",0.95,1,0,5", 8},      // InvNormCD
        {0xE928, "", 2},
        {0xE8B3, "3,10", 45},                   // BinomialCD
        {0xE8B3, "1,2,3,10,0.5", 45},
        {0xE92C, "3,5,10,30", 45},              // hypergeoCD
    };
    for (const auto& c : direct) {
        ASSERT_EQ(Line("NormPD 0,1,0"), "Done");
        EXPECT_EQ(Direct(c.token, c.args), c.code) << c.args;
        EXPECT_FALSE(Exists(R::kProb)) << c.args;
    }
}

TEST_F(StatCommandTest, AComplexArgumentIsADomainError) {
    OsSetSetupFlag(kFlagComplex, 2);
    Lists();
    EXPECT_EQ(Line("NormPD 1,1+2\xEE\x01,0"), "#16");
    EXPECT_EQ(Line("OneSampleTInt 0.9+\xEE\x01,list1"), "#16");
    EXPECT_EQ(Line("TwoSampleTTest \"<\",5,1,10,4+\xEE\x01,1,12"), "#16");
    EXPECT_FALSE(Exists(R::kProb));
}

TEST_F(StatCommandTest, ExpressionArgumentsAreEvaluatedToReals) {
    EXPECT_EQ(Line("2->s"), "2");
    EXPECT_EQ(Line("NormCD -s,s/2+1,s-1,0"), "Done");
    EXPECT_NEAR(Result(R::kProb), 0.9544997361, 1e-9);
}

TEST_F(StatCommandTest, TestArgumentRules) {
    Lists();
    const struct {
        const char* line;
        const char* shown;
    } cases[] = {
        {"OneSampleZTest \"=\",0,1,list1", "#2"},
        {"OneSampleZTest \"\xEE\x11\",0,1,5", "#45"},
        {"OneSampleZTest \"\xEE\x11\",0,1,list1,2", "#16"},
        {"TwoSampleTTest \"\xEE\x11\",list1,5", "#32"},
        {"TwoSampleTTest \"\xEE\x11\",5,list1,3,5,1,4", "#32"},
        {"TwoSampleTTest \"\xEE\x11\",5,1,10,4,1,12,Yes", "#2"},
        {"TwoSampleTTest \"\xEE\x11\",5,1,10,4,1", "#45"},
        {"LinRegTTest \"\xEE\x11\",list1,list2,1,x1", "#2"},
        {"LinRegTTest \"\xEE\x11\",5,list2", "#43"},
        {"ChiTest list1", "#32"},
        {"ChiGOFTest list1,list2,{1}", "#32"},
        {"OneWayANOVA list1,5", "#43"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Line(c.line), c.shown) << c.line;
        EXPECT_FALSE(Exists(R::kProb)) << c.line;
        EXPECT_FALSE(WorkExists()) << c.line;
    }
    const struct {
        std::uint16_t token;
        const char* args;
        int code;
    } direct[] = {
        {0xE898, "\"\xEE\x11\",0,1,5,20,3", 8},                  // OneSampleZTest
        {0xE89D, "\"\xEE\x11\",5,1,10,4,1,12,On,1", 8},          // TwoSampleTTest
        {0xE89D, "\"\xEE\x11\",list1,list2,1,1,On,1", 2},
        {0xE89D, "\"\xEE\x11\",list1,list2,1,1,Off", 0},
        {0xE899, "\"\xEE\x11\",1,1,list1,list2,1,1,1", 8},       // TwoSampleZTest
        {0xE89F, "[[1,2][3,4]],1", 8},                             // ChiTest
        {0xE8A5, "0.95,55,100,3", 45},                             // OnePropZInt
        {0xE898, "", 2},
    };
    for (const auto& c : direct) {
        EXPECT_EQ(Direct(c.token, c.args), c.code) << c.args;
        EXPECT_FALSE(WorkExists()) << c.args;
    }
}

TEST_F(StatCommandTest, StatsFormStoresTheTypedValuesAndNoDeviation) {
    EXPECT_EQ(Line("OneSampleZTest \"\xEE\x11\",0,1,0.3,25"), "Done");
    EXPECT_NEAR(Result(R::kZValue), 1.5, 1e-12);
    EXPECT_NEAR(Result(R::kMeanX), 0.3, 1e-12);
    EXPECT_NEAR(Result(R::kNStat), 25, 1e-12);
    EXPECT_FALSE(Exists(R::kSampleSdX));
    EXPECT_FALSE(Exists(R::kSX));
    // The hypothesised mean goes to "STATANS" for the result window.
    BcdReal answer{};
    ASSERT_TRUE(StatReadAnswer(answer));
    EXPECT_EQ(ToDouble(answer), 0.0);
}

TEST_F(StatCommandTest, AFailedDataTestDeletesItsWorkLists) {
    // An element that must be evaluated is copied into "prg_k1"; the
    // undefined name then fails the copy.
    EXPECT_EQ(Line("{1,2,3}->list1"), "{1,2,3}");
    EXPECT_EQ(Line("{1,2,3,4}->list2"), "{1,2,3,4}");
    EXPECT_EQ(Line("{1,2,3,4}->list3"), "{1,2,3,4}");
    EXPECT_EQ(Line("TwoSampleZTest \"\xEE\x11\",1,1,list2,list3,list1"), "#9");
    EXPECT_FALSE(WorkExists());
    EXPECT_EQ(Line("{1,2,1+1}->list4"), "{1,2,2}");
    EXPECT_EQ(Line("OneSampleTTest \"<\",0,list4"), "Done");
    EXPECT_FALSE(WorkExists());
}

TEST_F(StatCommandTest, LinRegTTestDefinesTheNamedFunction) {
    EXPECT_EQ(Line("{1,2,3,4}->list1"), "{1,2,3,4}");
    EXPECT_EQ(Line("{3,5,7.5,9}->list2"), "{3,5,15/2,9}");
    EXPECT_EQ(Line("LinRegTTest \">\",list1,list2,1,y1"), "Done");
    EXPECT_EQ(StatReadCalcFlags(), 258u);
    const double a = Result(R::kACoef), b = Result(R::kBCoef);
    EXPECT_NEAR(b, 2.05, 1e-12);
    EXPECT_NEAR(a, 1, 1e-12);
    EXPECT_EQ(Line("y1(10)"), "43/2");
}

TEST_F(StatCommandTest, PooledTwoSampleFlags) {
    EXPECT_EQ(Line("TwoSampleTTest \"<\",5.4,0.4,10,5,0.5,12,On"), "Done");
    EXPECT_EQ(StatReadCalcKind(), 105);
    EXPECT_EQ(StatReadCalcFlags(), 1u + 8u + 512u);
    EXPECT_TRUE(Exists(R::kSPX));
    EXPECT_EQ(Line("TwoSampleTTest \"<\",5.4,0.4,10,5,0.5,12"), "Done");
    EXPECT_EQ(StatReadCalcFlags(), 1u + 4u + 512u);
    EXPECT_FALSE(Exists(R::kSPX));
    EXPECT_FALSE(Exists(R::kPooledSd));
}

TEST_F(StatCommandTest, ChiTestKeepsObservedAndExpected) {
    EXPECT_EQ(Line("ChiTest [[10,20][30,40]]"), "Done");
    EXPECT_EQ(Value("Observed"), "[[10,20],[30,40]]");
    // 40*30/100 and so on.
    EXPECT_EQ(Value("Expected"), "[[12,18],[28,42]]");
}

TEST_F(StatCommandTest, LinearRegWithListsOnly) {
    Lists();
    OsSetSetupFlag(kFlagRegression, 1);
    EXPECT_EQ(Line("LinearReg list1,list2,1,,On"), "#9");
    EXPECT_EQ(Line("{1,2,3,4,5,6}->list3"), "{1,2,3,4,5,6}");
    EXPECT_EQ(Line("LinearReg list3,list2,1,,On"), "Done");
    EXPECT_EQ(StatResultListLength(StatResultCode(R::kResidual)), 6);
    EXPECT_EQ(Line("LinearReg list3,list2"), "Done");
    EXPECT_FALSE(Exists(R::kResidual));
    EXPECT_EQ(OsGetSetupFlag(kFlagRegression), 0);
    EXPECT_EQ(StatReadCalcKind(), 3);
    // The last calculation's graph: on, a linear regression of the lists.
    StatGraphSetting graph;
    ASSERT_EQ(graph.Read(0), 0);
    EXPECT_EQ(graph.on, 1);
    EXPECT_EQ(graph.type, kStatGraphLinearR);
    EXPECT_STREQ(graph.freqName, "");
}

TEST_F(StatCommandTest, CalculationArgumentShapes) {
    Lists();
    EXPECT_EQ(Line("{1,2,3,4,5,6}->list3"), "{1,2,3,4,5,6}");
    const struct {
        const char* line;
        const char* shown;
    } cases[] = {
        {"SinReg list3,list2,y1,On,1", "#45"},
        {"OneVariable list1,1,1", "#45"},
        {"TwoVariable list3,list2,1,y1", "#45"},
        {"LinearReg list3,list2,0.5", "#16"},
        {"LinearReg list3,list2,1,x1", "#2"},
        {"LinearReg list3,list2,1,y1,Maybe", "#2"},
        {"LinearReg list3,nolist", "#65"},
        {"LinearReg list3,list2[1]", "#43"},
    };
    for (const auto& c : cases) EXPECT_EQ(Line(c.line), c.shown) << c.line;
    EXPECT_EQ(Line("DispStat"), "#33");
    // Program-only commands.
    const struct {
        std::uint16_t token;
        const char* args;
        int code;
    } direct[] = {
        {0xE877, "10,On", 2},  // StatGraph
        {0xE877, "0,On", 2},
        {0xE877, "1.5,On", 2},
        {0xE877, "1,,Scatter", 45},
        {0xE877, "1,On,Histogram,list1,list3,list2", 45},
        {0xE877, "1,On,Scatter,list1,list2,1,Big", 2},
        {0xE877, "1,On,Pie", 2},
        {0xE892, "list1,list2,list3,list4,list5,list6,list1", 45},  // MultiSortA
        {0xE892, "list1,,list3", 2},
        {0xE892, "list1,list2", 9},
        {0xE878, "On,\"Reg\",1", 45},  // StatGraphSel
    };
    for (const auto& c : direct) EXPECT_EQ(Direct(c.token, c.args), c.code) << c.args;
}

TEST_F(StatCommandTest, CalculationResultsAndGraphFunction) {
    EXPECT_EQ(Line("{1,2,3,4,5,6}->list3"), "{1,2,3,4,5,6}");
    EXPECT_EQ(Line("{2,4,6,8,10,12.5}->list4"), "{2,4,6,8,10,25/2}");
    EXPECT_EQ(Line("LinearReg list3,list4,1,y2"), "Done");
    EXPECT_EQ(Line("y2(10)"), Line("aCoef*10+bCoef"));
    EXPECT_EQ(Line("OneVariable list4,3"), "Done");
    EXPECT_NEAR(Result(R::kNStat), 6, 0);
    EXPECT_FALSE(Exists(R::kACoef));
    // DispStat finds the results: the result window, or the "Unavailable"
    // box until it is registered.
    const std::string shown = Line("DispStat");
    EXPECT_TRUE(shown == "Done" || shown == "#134") << shown;
}

TEST_F(StatCommandTest, StatGraphWritesOnlyTheGivenFields) {
    Lists();
    EXPECT_EQ(Line("{1,1,2,1,1,1,1}->list3"), "{1,1,2,1,1,1,1}");
    StatGraphSetting before;
    ASSERT_EQ(before.Read(1), 0);
    EXPECT_EQ(Direct(0xE877, "1,On,Histogram,list1,list3"), 0);
    StatGraphSetting after;
    ASSERT_EQ(after.Read(1), 0);
    EXPECT_EQ(after.on, 1);
    EXPECT_EQ(after.type, kStatGraphHistogram);
    EXPECT_EQ(std::string(after.freqName), "\xE4\x5F");
    EXPECT_EQ(std::string(after.yName), before.yName);
    EXPECT_EQ(Direct(0xE877, "1,Off,,,,,"), 45);
    EXPECT_EQ(Direct(0xE877, "1,Off"), 0);
    ASSERT_EQ(after.Read(1), 0);
    EXPECT_EQ(after.on, 0);
    EXPECT_EQ(after.type, kStatGraphHistogram);
    EXPECT_EQ(Direct(0xE877, "2,On,Scatter,list1,list2,1,Cross"), 0);
    ASSERT_EQ(after.Read(2), 0);
    EXPECT_EQ(after.mark, kStatMarkCross);
}

TEST_F(StatCommandTest, StatGraphSelSwitchesGraphsOrTheSwitch) {
    EXPECT_EQ(Direct(0xE878, "On"), 0);
    StatGraphSetting g;
    for (int n = 1; n <= 9; ++n) {
        ASSERT_EQ(g.Read(n), 0);
        EXPECT_EQ(g.on, 1) << n;
    }
    EXPECT_EQ(Direct(0xE878, "Off,\"REG\""), 0);
    ASSERT_EQ(g.Read(0), 0);
    EXPECT_EQ(g.on, 0);
    EXPECT_EQ(Direct(0xE878, "On,\"graph\""), 0);
    EXPECT_TRUE(StatSysReadFlag());
    EXPECT_EQ(Direct(0xE878, "On,\"All\""), 2);
}

TEST_F(StatCommandTest, MultiSortSortsByTheFirstList) {
    EXPECT_EQ(Line("{3,1,2}->list1"), "{3,1,2}");
    EXPECT_EQ(Line("{30,10,20}->list2"), "{30,10,20}");
    EXPECT_EQ(Direct(0xE892, "list1,list2"), 0);
    EXPECT_EQ(Value("list2"), "{10,20,30}");
    EXPECT_EQ(Direct(0xE893, "list2,list1"), 0);
    EXPECT_EQ(Value("list1"), "{3,2,1}");
}

TEST_F(StatCommandTest, DefaultListEditorResetsTheColumns) {
    OsSetSetupFlag(6, 3);
    EXPECT_EQ(Direct(0xE897, ""), 0);
    EXPECT_EQ(OsGetSetupFlag(6), 1);
    EXPECT_EQ(Direct(0xE894, ""), 0);
}

// The two-way analysis stores its table's results and nothing else: 18 with
// the interaction row (kind 110), 13 without repetition (kind 111).
TEST_F(StatCommandTest, TwoWayANOVAStoresOnlyItsResults) {
    const auto stored = [] {
        int n = 0;
        for (int r = 0; r < static_cast<int>(StatResult::kCount); ++r) n += Exists(static_cast<StatResult>(r));
        return n;
    };
    EXPECT_EQ(Line("{1,1,1,1,1,1,2,2,2,2,2,2}->list1"), "{1,1,1,1,1,1,2,2,2,2,2,2}");
    EXPECT_EQ(Line("{1,1,2,2,3,3,1,1,2,2,3,3}->list2"), "{1,1,2,2,3,3,1,1,2,2,3,3}");
    EXPECT_EQ(Line("{4,5,5,5,6,7,5,5,6,7,6,7}->list3"), "{4,5,5,5,6,7,5,5,6,7,6,7}");
    ASSERT_EQ(Line("TwoWayANOVA list1,list2,list3"), "Done");
    EXPECT_EQ(stored(), 18);
    EXPECT_EQ(StatReadCalcKind(), 110);
    EXPECT_EQ(Line("{1,1,1,2,2,2}->list1"), "{1,1,1,2,2,2}");
    EXPECT_EQ(Line("{1,2,3,1,2,3}->list2"), "{1,2,3,1,2,3}");
    EXPECT_EQ(Line("{4,5,6,5,6,6}->list3"), "{4,5,6,5,6,6}");
    ASSERT_EQ(Line("TwoWayANOVA list1,list2,list3"), "Done");
    EXPECT_EQ(stored(), 13);
    EXPECT_FALSE(Exists(R::kSumSAB));
    EXPECT_EQ(StatReadCalcKind(), 111);
}

class StatCaseTable : public StatCommandTest, public ::testing::WithParamInterface<StatCase> {};

TEST_P(StatCaseTable, StoresWhatScipyComputes) {
    Play(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Program, StatCaseTable, ::testing::ValuesIn(LoadCases()),
                         [](const ::testing::TestParamInfo<StatCase>& info) {
                             std::string name = info.param.title;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name.substr(0, 60);
                         });

}  // namespace
}  // namespace tl
