// The variable, string, set-up and communication commands where a case file
// would be long or cannot look: many names at once, two-byte characters,
// the bytes of the setting records, and the state a failing transfer leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "algebra/kernel/cas_modes.h"
#include "apps/program/commands/prg_cmd_comm.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_dispatch.h"
#include "apps/program/prg_state.h"
#include "apps/program/prg_value.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "os/os_fin_settings.h"
#include "program_fixture.h"

namespace tl {
namespace {

using test::ProgramTest;
using test::VarBytes;

class FamilyCommandTest : public ProgramTest {
protected:
    // Stores n1 to nCount and gives their names as one argument text.
    std::string ManyNames(int count) {
        std::string names;
        for (int i = 1; i <= count; ++i) {
            const std::string name = "n" + std::to_string(i);
            EXPECT_EQ(Line("1->" + name), "1");
            names += (i > 1 ? "," : "") + name;
        }
        return names;
    }
    // The command's routine run on argument text as compiled text from
    // outside may hold it, past the checks made when a line is read.
    int Direct(std::uint16_t token, const std::string& args) {
        text_ = args;
        text_ += '\0';
        PrgCursor c;
        c.base = reinterpret_cast<const std::uint8_t*>(text_.data());
        c.size = static_cast<std::uint32_t>(text_.size());
        return PrgCmdTable()[token - kPrgFirstTableToken](c);
    }
    static bool Exists(const char* folder, const char* name) {
        return McsFindVar(folder, name, nullptr, nullptr, nullptr, nullptr) == 0;
    }

    std::string text_;
};

TEST_F(FamilyCommandTest, DelVarTakesNinetyNineNamesAndRefusesAHundredBeforeDeleting) {
    EXPECT_EQ(Line("DelVar " + ManyNames(99)), "Done");
    EXPECT_FALSE(Exists("main", "n1"));
    EXPECT_FALSE(Exists("main", "n99"));
    // A hundred names: the line is refused when read, and the routine itself
    // refuses them before deleting any.
    const std::string hundred = ManyNames(100);
    EXPECT_EQ(Line("DelVar " + hundred), "#45");
    EXPECT_EQ(Direct(0xE8E8, hundred), 2);
    EXPECT_TRUE(Exists("main", "n1"));
    EXPECT_TRUE(Exists("main", "n100"));
}

TEST_F(FamilyCommandTest, RoutinesCheckTheArgumentsThatALineCheckKeepsOut) {
    const struct {
        std::uint16_t token;
        const char* args;
        int code;
    } cases[] = {
        {0xE8C7, "1", 2},                  // SetDegree with an argument
        {0xE8CB, "", 2},                   // SetGrid without one
        {0xE8CB, "\xE8\xB9,\xE8\xB8", 2},  // SetGrid On,Off
        {0xE8C9, "", 2},                   // SetFix without a digit
        {0xE916, "a,b", 8},                // Send of two names
        {0xE915, "", 8},                   // Receive of nothing
        {0xE8FD, "\"AB\",n,1", 8},         // StrLen with one too many
        {0xE8FD, "\"AB\"", 8},             // StrLen without its target
        {0xE8E7, "a,b", 8},                // DelFolder of two folders
    };
    ASSERT_EQ(Line("SetFolder main"), "Done");
    const int angle = OsGetSetupFlag(kFlagAngleUnit);
    for (const auto& c : cases) EXPECT_EQ(Direct(c.token, c.args), c.code) << c.args;
    EXPECT_EQ(OsGetSetupFlag(kFlagAngleUnit), angle);
    EXPECT_EQ(Value("n"), "n");
}

TEST_F(FamilyCommandTest, NumberTextsComeFromTheNumberEngine) {
    // Scientific texts carry the engine's exponent sign.
    EXPECT_EQ(Line("NumToStr 1234.5,\"sci2\",s"), "Done");
    EXPECT_EQ(Value("s"),
              "\"1.2\xEE\x03\xEC\xEA"
              "3\"");
    EXPECT_EQ(Line("NumToStr -2.5,\"Fix0\",s"), "Done");
    EXPECT_EQ(Value("s"), "\"-3.\"");
}

TEST_F(FamilyCommandTest, ClearAToZDeletesExactlyTheOneLetterVariables) {
    int index = 0;
    ASSERT_EQ(McsCreateFolder("bin", &index), 0);
    for (const char first : {'a', 'A'})
        for (char letter = first; letter < first + 26; ++letter)
            ASSERT_EQ(Line(std::string("1->bin\\") + letter), "1");
    for (const char* other : {"aa", "AB", "q9"})
        ASSERT_EQ(Line(std::string("2->bin\\") + other), "2");
    ASSERT_EQ(Line("3->a"), "3");  // another folder keeps its own
    EXPECT_EQ(Line("Clear_a_z bin"), "Done");
    int left = 0;
    for (const char first : {'a', 'A'})
        for (char letter = first; letter < first + 26; ++letter) {
            const char name[2] = {letter, '\0'};
            left += Exists("bin", name);
        }
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(Exists("bin", "aa"));
    EXPECT_TRUE(Exists("bin", "AB"));
    EXPECT_TRUE(Exists("bin", "q9"));
    EXPECT_TRUE(Exists("main", "a"));
}

TEST_F(FamilyCommandTest, TwoByteCharactersCountAndMoveWhole) {
    // EC 41 and ED 41 are the capital and small forms of one letter.
    EXPECT_EQ(Line("StrLen \"\xEC\x41\",n"), "Done");
    EXPECT_EQ(Value("n"), "1");
    EXPECT_EQ(Line("StrLen \"a\xED\x41"
                   "b\",n"),
              "Done");
    EXPECT_EQ(Value("n"), "3");
    EXPECT_EQ(Line("StrInv \"a\xED\x41"
                   "b\",s"),
              "Done");
    EXPECT_EQ(Value("s"),
              "\"b\xED\x41"
              "a\"");
    EXPECT_EQ(Line("StrUpr \"a\xED\x41\",s"), "Done");
    EXPECT_EQ(Value("s"), "\"A\xEC\x41\"");
    EXPECT_EQ(Line("StrLwr \"A\xEC\x41\",s"), "Done");
    EXPECT_EQ(Value("s"), "\"a\xED\x41\"");
    EXPECT_EQ(Line("StrShift \"\xEC\x41\x62\",s,1"), "Done");
    EXPECT_EQ(Value("s"), "\"b \"");
    EXPECT_EQ(Line("ChrToNum \"x\xED\x41\",n,2"), "Done");
    EXPECT_EQ(Value("n"), "577");
    EXPECT_EQ(Line("NumToChr 577,s"), "Done");
    EXPECT_EQ(Value("s"), "\"\xED\x41\"");
}

TEST_F(FamilyCommandTest, SetTVariableRecordsTheListsFolderAndName) {
    ASSERT_EQ(Compile("prog", "", "{1,2}->mylist\nSetTVariable mylist"), 0);
    ASSERT_EQ(Run("prog"), 106);
    char text[12] = {};
    int kind = 0;
    ASSERT_EQ(OsReadListElement("system", "StupList", sizeof text, 0, &kind,
                                reinterpret_cast<std::uint8_t*>(text)),
              0);
    EXPECT_STREQ(text, "main");
    ASSERT_EQ(OsReadListElement("system", "StupList", sizeof text, 1, &kind,
                                reinterpret_cast<std::uint8_t*>(text)),
              0);
    EXPECT_STREQ(text, "mylist");
    EXPECT_EQ(OsGetSetupFlag(8), 7);
    EXPECT_EQ(OsGetSetupFlag(9), 1);
}

TEST_F(FamilyCommandTest, RandSeedIsTheOneOfTheseCommandsAFunctionMayRun) {
    CasSetProgramCall(1);
    ASSERT_EQ(Compile("seeded", "x", "RandSeed 1\nReturn rand()", 72, 2), 0);
    EXPECT_EQ(Line("seeded(0)"), "725036813/5000000000");
    ASSERT_EQ(Compile("joined", "x", "StrJoin \"a\",\"b\",s\nReturn s", 72, 2), 0);
    EXPECT_EQ(Line("joined(0)"), "#42");
}

int tableReposts = 0, sequenceReposts = 0;

TEST_F(FamilyCommandTest, DerivativeAndXDisplaySettingsRepostTheirPendingGraphs) {
    tableReposts = sequenceReposts = 0;
    PrgGlobals().hooks.repostTableGraph = [] { ++tableReposts; };
    PrgGlobals().hooks.repostSequenceGraph = [] { ++sequenceReposts; };
    ASSERT_EQ(Compile("prog", "",
                      "SetDeriv On\nSet\xEC\x78"
                      "disp Off\nSetGrid On"),
              0);
    ASSERT_EQ(Run("prog"), 106);
    EXPECT_EQ(tableReposts, 1);
    EXPECT_EQ(sequenceReposts, 1);
    EXPECT_EQ(OsGetSetupFlag(22), 1);
    EXPECT_EQ(OsGetSetupFlag(7), 0);
}

TEST_F(FamilyCommandTest, FinancialCommandsChangeOnlyTheirByte) {
    FinSetSetting(kFinPaymentDate, 0);
    const std::string before = VarBytes(kFinSettingsName, kFinSettingsFolder);
    ASSERT_EQ(Compile("prog", "", "PmtBgn"), 0);
    ASSERT_EQ(Run("prog"), 106);
    const std::string after = VarBytes(kFinSettingsName, kFinSettingsFolder);
    ASSERT_EQ(before.size(), after.size());
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(FinGetSetting(kFinPaymentDate), 1);
}

TEST_F(FamilyCommandTest, SendDeletesTheScratchVariableThenFails) {
    const std::uint8_t word[4] = {1, 2, 3, 4};
    ASSERT_EQ(McsStoreVar("@APLWORK", "com_temp", 78, sizeof word, word), 0);
    ASSERT_EQ(Compile("prog", "", "1->a\nSend a"), 0);
    EXPECT_EQ(Run("prog"), 10);
    EXPECT_FALSE(Exists("@APLWORK", "com_temp"));
    ASSERT_EQ(McsStoreVar("@APLWORK", "com_temp", 78, sizeof word, word), 0);
    ASSERT_EQ(Compile("prog", "", "Receive a"), 0);
    EXPECT_EQ(Run("prog"), 10);
    EXPECT_TRUE(Exists("@APLWORK", "com_temp"));
}

TEST_F(FamilyCommandTest, SendVar38kOfAnUnassignedLocalLeavesItZero) {
    char folder[9] = {};
    int depth = 0, index = 0;
    ASSERT_EQ(OsPushLocalFolder(folder, &depth, &index), 0);
    ASSERT_EQ(OsDeclareLocalVar("q", nullptr, nullptr), 0);
    std::string text = "q";
    text += '\0';
    PrgCursor c;
    c.base = reinterpret_cast<const std::uint8_t*>(text.data());
    c.size = static_cast<std::uint32_t>(text.size());
    EXPECT_EQ(PrgCmdSendVar38k(c), 10);
    std::uint8_t bytes[12] = {};
    char name[9] = "q";
    ASSERT_EQ(OsReadRealVar(folder, name, bytes), 0);
    BcdReal value = PrgRealFromBytes(bytes);
    EXPECT_EQ(BcdGetErrorCode(value), 0);
    EXPECT_EQ(BcdIsZeroTest(value), 1);
}

}  // namespace
}  // namespace tl
