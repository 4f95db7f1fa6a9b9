// The graph settings commands as Main lines and program statements: the
// view windows, function selection and styles, the graph type and sheets.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/text/txt_text_var.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graph/shared/dialogs/grf_graph_apps.h"
#include "apps/graph/shared/editor/grf_editor_rows.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_dispatch.h"
#include "base/mcs_list.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "numbers/bcd_text.h"
#include "os/os_app_data.h"
#include "program_fixture.h"

namespace tl {
namespace {

class ViewCommandTest : public test::ProgramTest {
protected:
    ViewCommandTest() {
        EXPECT_EQ(OsRegisterAppData(), 0);
        EXPECT_EQ(OsResetAllAppData(), 0);
    }
    int RunBody(std::string_view body) {
        EXPECT_EQ(Compile("v", "", body), 0) << body;
        return Run("v");
    }
    static std::string View(int index) {
        GrfViewBlock block;
        GrfReadViewVariables(block);
        char text[64] = {};
        BcdToTextNormalZ(block[index], text);
        return text;
    }
    // Stores y<n> (or another prefix) with a graph word.
    void Function(const std::string& name, bool selected = true) {
        ASSERT_EQ(Line("Define " + name + "(x)=x"), "Done");
        std::uint32_t word = 0;
        ASSERT_EQ(TxtReadVarWord("system", name.c_str(), &word), 0);
        ASSERT_EQ(CasWriteVarWord("system", name.c_str(), GrfMakeGraphWord(3123, 0, selected)), 0);
    }
    static std::uint32_t Word(const std::string& name) {
        std::uint32_t word = 0;
        return TxtReadVarWord("system", name.c_str(), &word) == 0 ? word : ~0u;
    }
};

TEST_F(ViewCommandTest, ViewWindowAloneRestoresThePreset) {
    OsSetSetupFlag(kFlagAngleUnit, kCasAngleDegree);
    GrfSetViewXLog(1);
    ASSERT_EQ(RunBody("ViewWindow 1,2,1,3,4,1,0,1,0.5\nViewWindow"), kPrgDone);
    const char* expected[] = {"-7.7", "7.7", "1", "0.1", "-3.8", "3.8", "1", "0.1", "0", "360", "3"};
    for (int i = 0; i < kGrfViewValues; ++i) EXPECT_EQ(View(i), expected[i]) << i;
    EXPECT_EQ(GrfGetViewXLog(), 0);
    EXPECT_EQ(GrfGetViewWindowSetting0(), 0);
}

TEST_F(ViewCommandTest, ViewWindowWritesTheGivenNumbersAndRecomputesTheDots) {
    ASSERT_EQ(RunBody("ViewWindow 0,15.4,2,1,2,3"), kPrgDone);
    GrfSetViewXLog(1);
    GrfSetViewWindowSetting0(1);
    ASSERT_EQ(RunBody("ViewWindow ,,,-5,5"), kPrgDone);
    EXPECT_EQ(View(kGrfXMin), "0");
    EXPECT_EQ(View(kGrfXMax), "15.4");
    EXPECT_EQ(View(kGrfXScl), "2");
    EXPECT_EQ(View(kGrfYMin), "-5");
    EXPECT_EQ(View(kGrfYMax), "5");
    EXPECT_EQ(View(kGrfYScl), "3");
    EXPECT_EQ(View(kGrfXDot), "0.1");                // 15.4 / 154
    EXPECT_EQ(View(kGrfYDot), "0.1315789473684");   // 10 / 76
    EXPECT_EQ(GrfGetViewXLog(), 0);
    EXPECT_EQ(GrfGetViewYLog(), 0);
    EXPECT_EQ(GrfGetViewWindowSetting0(), 0);
}

TEST_F(ViewCommandTest, ViewWindowKeywordsAndRefusals) {
    ASSERT_EQ(RunBody("ViewWindow CallUndef"), kPrgDone);
    EXPECT_EQ(GrfGetViewWindowSetting0(), 1);
    // The numbers after CallUndef are refused, not dropped.
    EXPECT_EQ(RunBody("ViewWindow CallUndef,1,2"), 8);
    EXPECT_EQ(View(kGrfXMin), "-7.7");
    ASSERT_EQ(RunBody("ViewWindow LogP xy,1,100,1"), kPrgDone);
    EXPECT_EQ(GrfGetViewXLog(), 1);
    EXPECT_EQ(GrfGetViewYLog(), 1);
    EXPECT_EQ(GrfGetViewWindowSetting0(), 0);
    EXPECT_EQ(View(kGrfXMax), "100");
    EXPECT_EQ(RunBody("ViewWindow 1,\"a\""), 32);
}

TEST_F(ViewCommandTest, ViewWindow3DAloneInGrads) {
    OsSetSetupFlag(kFlagAngleUnit, kCasAngleGrad);
    ASSERT_EQ(RunBody("ViewWindow3D"), kPrgDone);
    BcdReal v[kGrf3DViewValues];
    GrfRead3DViewVariables(v);
    char text[64] = {};
    // smin, smax, tmin, tmax.
    const char* range[] = {"-200", "200", "-200", "200"};
    for (int i = 0; i < 4; ++i) {
        BcdToTextNormalZ(v[10 + i], text);
        EXPECT_STREQ(text, range[i]) << i;
    }
    ASSERT_EQ(RunBody("ViewWindow3D ,,50"), kPrgDone);
    GrfRead3DViewVariables(v);
    BcdToTextNormalZ(v[2], text);
    EXPECT_STREQ(text, "50");
}

TEST_F(ViewCommandTest, SelectionAndStyles) {
    Function("y1");
    Function("y2");
    Function("y21");
    // Defining y21 made sheet 2 current.
    EXPECT_EQ(GrfGetGraph2DSetting0(), 1);
    EXPECT_EQ(GrfWordType(Word("y21")), 3123);
    GrfSetGraph2DSetting0(0);
    ASSERT_EQ(RunBody("GTSelOff"), kPrgDone);
    EXPECT_FALSE(GrfWordSelected(Word("y1")));
    EXPECT_FALSE(GrfWordSelected(Word("y2")));
    EXPECT_TRUE(GrfWordSelected(Word("y21")));  // another sheet
    ASSERT_EQ(RunBody("GTSelOn 2\nPTDot 2"), kPrgDone);
    EXPECT_TRUE(GrfWordSelected(Word("y2")));
    EXPECT_EQ(GrfWordStyle(Word("y2")), 5);
    EXPECT_EQ(RunBody("PTDot 101"), 16);
    EXPECT_EQ(RunBody("PTDot 5"), kPrgDone);
    Function("y23");
    GrfSetGraph2DSetting0(0);
    ASSERT_EQ(RunBody("SmryTSelOn 23"), kPrgDone);
    EXPECT_TRUE(GrfWordSelected(Word("y23")));
    EXPECT_FALSE(GrfWordSelected(Word("y21")));
    EXPECT_TRUE(GrfWordSelected(Word("y2")));
    EXPECT_EQ(GrfGetGraph2DSetting0(), 1);
    EXPECT_EQ(RunBody("SmryTSelOn 45"), 16);
}

TEST_F(ViewCommandTest, GraphTypeSetsTheFlag) {
    ASSERT_EQ(RunBody("GraphType \"r=\""), kPrgDone);
    EXPECT_EQ(OsGetSetupFlag(31), 2);
    ASSERT_EQ(RunBody("GraphType \"x<\""), kPrgDone);
    EXPECT_EQ(OsGetSetupFlag(31), 7);
    EXPECT_EQ(RunBody("GraphType \"z=\""), 2);
    EXPECT_EQ(RunBody("GraphType 3"), 32);
}

TEST_F(ViewCommandTest, Sheets) {
    ASSERT_EQ(RunBody("SheetName \"Mine\",3\nSheetActive \"Mine\""), kPrgDone);
    EXPECT_EQ(GrfSheetName(2), "Mine");
    EXPECT_EQ(GrfGetGraph2DSetting0(), 2);
    EXPECT_EQ(RunBody("SheetName \"abcdefghi\",1"), 79);
    // Eight characters, one of them two bytes.
    EXPECT_EQ(RunBody("SheetName \"abcdefg\xEE\x05\",1"), kPrgDone);
    EXPECT_EQ(RunBody("SheetActive \"None\""), 78);
    EXPECT_EQ(RunBody("SheetActive 6"), 16);
    Function("y45");
    ASSERT_EQ(RunBody("SheetName \"First\",1\nSheetName \"Last\",5"), kPrgDone);
    ASSERT_EQ(RunBody("ClearSheet"), kPrgDone);
    EXPECT_EQ(Word("y45"), ~0u);
    for (int sheet = 0; sheet < 5; ++sheet) EXPECT_EQ(GrfSheetName(sheet), GrfDefaultSheetName(sheet)) << sheet;
    EXPECT_EQ(GrfGetGraph2DSetting0(), 0);
}

TEST_F(ViewCommandTest, SequenceTypeAndTermSelection) {
    ASSERT_EQ(RunBody("SeqType \"a\xEC\xFE\xEC\xFA\xEC\xF2" "a\xEC\xF1\""), kPrgDone);
    EXPECT_EQ(OsGetSetupFlag(30), 3);
    EXPECT_EQ(GrfGetSequenceSetting0(), 0);
    ASSERT_EQ(RunBody("SeqType \"n\""), kPrgDone);
    EXPECT_EQ(GrfGetSequenceSetting0(), 1);
    EXPECT_EQ(RunBody("SeqType \"b\""), 2);
    const auto selected = [](int term) {
        std::uint8_t element[4] = {};
        int kind = 0;
        EXPECT_EQ(OsReadListElement("system", "Sequence", 4, 1, &kind, element), 0);
        return element[term];
    };
    // The term a(n+1) as a stored variable.
    const std::uint8_t one[12] = {};
    ASSERT_EQ(OsStoreSystemNumber("\xE4\x37", one), 0);
    ASSERT_EQ(RunBody("SeqSelOn a\xEC\xFE\xEC\xFA\xEC\xF1"), kPrgDone);
    EXPECT_EQ(selected(1), 1);
    ASSERT_EQ(RunBody("SeqSelOff a\xEC\xFE\xEC\xFA\xEC\xF1"), kPrgDone);
    EXPECT_EQ(selected(1), 0);
    EXPECT_EQ(GrfGetSequenceSetting0(), 0);
    // A term without a variable is left alone.
    ASSERT_EQ(RunBody("SeqSelOn a\xEC\xFE\xEC\xFA\xEC\xF2"), kPrgDone);
    EXPECT_EQ(selected(2), 0);
    EXPECT_EQ(RunBody("SeqSelOn x"), 2);
}

TEST_F(ViewCommandTest, ZFactorStoresBothFactors) {
    ASSERT_EQ(RunBody("ZFactor 3,4"), kPrgDone);
    EXPECT_EQ(Value("xfact"), "3");
    EXPECT_EQ(Value("yfact"), "4");
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

TEST(CommandTable, EveryEntryHasItsRoutine) {
    PrgResetCommandTable();
    for (int e = 0; e < kPrgTableEntries; ++e)
        EXPECT_NE(PrgCmdTable()[e], PrgCmdNotAvailable) << std::hex << kPrgFirstTableToken + e;
}

}  // namespace
}  // namespace tl
