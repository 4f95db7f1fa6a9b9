// The program-variable writer: the stored layout by mode, the trial write
// that keeps the old variable on failure, functions, source insertion and
// removal, and the listing of a folder's programs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "algebra/kernel/cas_modes.h"
#include "apps/program/prg_writer.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "os/os_status.h"
#include "program_fixture.h"

namespace tl::test {
namespace {

class PrgWriterTest : public ProgramTest {
protected:
    static std::uint8_t Type(const char* name) {
        std::uint8_t type = 0;
        McsFindVar("main", name, &type, nullptr, nullptr, nullptr);
        return type;
    }
};

TEST_F(PrgWriterTest, ModesGiveTheirTypeKindAndSource) {
    struct Case {
        int mode;
        std::uint8_t type;
        std::uint32_t kind;
        bool compiled;
        bool source;
    } cases[] = {
        {kPrgModeProgramText, 71, 1, true, true},
        {kPrgModeCompressed, 71, 1, true, false},
        {kPrgModeText, 71, 0, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        ASSERT_EQ(PrgWriteProgramText("main", "p", k.mode, Src("a+1->a\nb").c_str(), "a,b"), 0);
        EXPECT_EQ(Type("p"), k.type);
        EXPECT_EQ(HeaderWord("p", 8), k.kind);
        EXPECT_EQ(HeaderWord("p", 4) != 0, k.compiled);
        const std::string bytes = VarBytes("p");
        EXPECT_EQ(bytes.size() % 4, 0u);
        if (k.source) {
            const std::string source = "a,b" + std::string(1, '\0') + Src("a+1->a\nb") + "\xFF";
            EXPECT_EQ(HeaderWord("p", 0), source.size());
            EXPECT_EQ(bytes.substr(12, source.size()), source);
        } else {
            EXPECT_EQ(HeaderWord("p", 0), 0u);
        }
        // Nothing of the trial stays behind.
        EXPECT_EQ(VarBytes("p", "@APLWORK"), "<none>");
    }
    // The compressed program still runs.
    ASSERT_EQ(PrgWriteProgramText("main", "q", kPrgModeCompressed, Src("x*2->r").c_str(), "x"), 0);
    EXPECT_EQ(Run("q", "(21)"), 106);
    EXPECT_EQ(Value("r"), "42");
}

TEST_F(PrgWriterTest, EmptyTextsAreZeroBytesAndTheFillIs0x11) {
    ASSERT_EQ(PrgWriteProgramText("main", "t", kPrgModeText, "", ""), 0);
    EXPECT_EQ(VarBytes("t"), std::string("\x02\0\0\0\0\0\0\0\0\0\0\0\0\0\x11\x11", 16));
    ASSERT_EQ(PrgWriteProgramText("main", "t", kPrgModeText, "ab", ""), 0);
    EXPECT_EQ(VarBytes("t").substr(12), std::string("\0ab\xFF", 4));
    ASSERT_EQ(PrgWriteProgramText("main", "t", kPrgModeText, "abc", "x"), 0);
    EXPECT_EQ(VarBytes("t").substr(12), std::string("x\0abc\xFF\x11\x11", 8));
}

TEST_F(PrgWriterTest, AFailedCompileLeavesTheOldVariable) {
    ASSERT_EQ(PrgWriteProgramText("main", "p", kPrgModeProgramText, Src("1->a").c_str(), ""), 0);
    const std::string before = VarBytes("p");
    int position = -1;
    EXPECT_EQ(PrgWriteProgramText("main", "p", kPrgModeProgramText, Src("1->a\nGoto x").c_str(), "",
                                  &position),
              5);
    EXPECT_EQ(VarBytes("p"), before);
    EXPECT_EQ(VarBytes("p", "@APLWORK"), "<none>");
    EXPECT_EQ(PrgWriteProgramText("main", "p", kPrgModeProgramText, Src("1->a\nIf a").c_str(), ""), 2);
    EXPECT_EQ(VarBytes("p"), before);
}

TEST_F(PrgWriterTest, FunctionsByBody) {
    // Statements in a function only in the service mode.
    EXPECT_EQ(PrgWriteProgramText("main", "f", kPrgModeFunctionBody, Src("Return x:x").c_str(), "x"),
              42);
    EXPECT_EQ(PrgWriteProgramText("main", "f", kPrgModeFunctionBody, "", "x"), 2);
    EXPECT_EQ(VarBytes("f"), "<none>");
    OsSetDebugMode(1);
    ASSERT_EQ(PrgWriteProgramText("main", "f", kPrgModeFunctionBody, "x*3", "x"), 0);
    EXPECT_EQ(HeaderWord("f", 8), 3u);  // no separator: an expression function
    ASSERT_EQ(PrgWriteProgramText("main", "g", kPrgModeFunctionBody, Src("Local a\nReturn x*3").c_str(),
                                  "x"),
              0);
    EXPECT_EQ(Type("g"), 72);
    EXPECT_EQ(HeaderWord("g", 8), 2u);
    CasSetProgramCall(1);
    EXPECT_EQ(Value("g(5)"), "15");
    OsSetDebugMode(0);

    ASSERT_EQ(PrgWriteProgramText("main", "h", kPrgModeFunctionExpr, "x+1", "x"), 0);
    EXPECT_EQ(Value("h(2)"), "3");
    const std::string before = VarBytes("h");
    // Referring to itself keeps the old definition.
    EXPECT_EQ(PrgWriteProgramText("main", "h", kPrgModeFunctionExpr, "h(x)+1", "x"), 75);
    EXPECT_EQ(VarBytes("h"), before);
    EXPECT_EQ(VarBytes("h", "@APLWORK"), "<none>");
    EXPECT_EQ(Value("h(2)"), "3");
}

TEST_F(PrgWriterTest, SourceInsertAndRemoveStayInsideTheSource) {
    ASSERT_EQ(PrgWriteProgramText("main", "t", kPrgModeText, "abcd", ""), 0);
    const auto* xy = reinterpret_cast<const std::uint8_t*>("xy");
    EXPECT_EQ(PrgInsertSourceText("main", "t", 13, xy, 2), 0);
    EXPECT_EQ(HeaderWord("t", 0), 8u);
    EXPECT_EQ(VarBytes("t").substr(12), std::string("\0xyabcd\xFF", 8));
    EXPECT_EQ(PrgRemoveSourceText("main", "t", 13, 3), 0);
    EXPECT_EQ(VarBytes("t").substr(12), std::string("\0bcd\xFF\x11\x11\x11", 8));
    EXPECT_EQ(PrgInsertSourceText("main", "t", 12 + 5, xy, 2), kPrgErrSourceOffset);
    EXPECT_EQ(PrgRemoveSourceText("main", "t", 13, 5), kPrgErrSourceRange);
    const std::uint8_t real[16] = {};
    ASSERT_EQ(McsStoreVar("main", "r", 1, 16, real), 0);
    EXPECT_EQ(PrgInsertSourceText("main", "r", 12, xy, 2), kPrgErrBadSourceType);
}

TEST_F(PrgWriterTest, ListingCountsOneKindAndStopsAt300) {
    ASSERT_EQ(PrgWriteProgramText("main", "t1", kPrgModeText, "x", ""), 0);
    ASSERT_EQ(PrgWriteProgramText("main", "p1", kPrgModeProgramText, "1", ""), 0);
    ASSERT_EQ(PrgWriteProgramText("main", "p2", kPrgModeCompressed, "2", ""), 0);
    std::vector<char> names(kPrgMaxListedPrograms * kPrgNameSlotBytes);
    EXPECT_EQ(PrgListProgramNames("main", 1, names.data(), true), 2);
    EXPECT_STREQ(names.data(), "p1");
    EXPECT_STREQ(names.data() + 9, "p2");
    EXPECT_EQ(PrgListProgramNames("main", 0, nullptr, false), 1);

    ASSERT_EQ(McsCreateFolder("many", nullptr), 0);
    for (int i = 0; i < 301; ++i) {
        const std::string name = "t" + std::to_string(i);
        ASSERT_EQ(PrgWriteProgramText("many", name.c_str(), kPrgModeText, "", ""), 0) << i;
    }
    EXPECT_EQ(PrgListProgramNames("many", 0, names.data(), true), 300);
}

}  // namespace
}  // namespace tl::test
