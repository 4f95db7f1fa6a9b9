// The control-flow compiler: compiled bytes, jump offsets, label records and
// the errors that leave a program without its compiled area.
#include <gtest/gtest.h>

#include <string>

#include "prg_disasm.h"
#include "program_fixture.h"

namespace tl {
namespace {

using test::ProgramTest;

class CompileTest : public ProgramTest {};

TEST_F(CompileTest, AWhileLoopCompilesToItsControlCodesAndOffsets) {
    ASSERT_EQ(Compile("w", "", "While A:WhileEnd"), 0);
    const std::string expected("\x00\xE8\x01" "A" "\xE8\x03\x00\x00\x00\x1E\x01:\xE8\x04\x00\x00\x00\x0D\xFF", 19);
    EXPECT_EQ(Area("w"), expected);
    EXPECT_EQ(HeaderWord("w", 4), 19u);
}

TEST_F(CompileTest, AnEmptyProgramIsItsParameterListAndTheEndByte) {
    ASSERT_EQ(Compile("e", "", ""), 0);
    EXPECT_EQ(Area("e"), std::string("\x00\xFF", 2));
}

// Names joined by commas.
std::string Names(const char* prefix, int n) {
    std::string out;
    for (int i = 1; i <= n; ++i) out += (i > 1 ? "," : "") + std::string(prefix) + std::to_string(i);
    return out;
}

std::string Repeat(const std::string& line, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "\n" : "") + line;
    return out;
}

TEST_F(CompileTest, LimitsOfParametersLabelsBlocksAndLines) {
    EXPECT_EQ(Compile("p", Names("p", 99), "1"), 0);
    EXPECT_EQ(Compile("p", Names("p", 100), "1"), 45);
    // 300 label definitions fit, a 301st does not; nor a 301st reference.
    std::string labels;
    for (int i = 1; i <= 300; ++i) labels += "Lbl L" + std::to_string(i) + "\n";
    EXPECT_EQ(Compile("l", "", labels), 0);
    EXPECT_EQ(Compile("l", "", labels + "Lbl M"), 7);
    EXPECT_EQ(Compile("g", "", Repeat("Goto A", 301) + "\nLbl A"), 7);
    // Nested blocks: 150 loops fit (two labels each); 301 open Ifs do not.
    EXPECT_EQ(Compile("b", "", Repeat("While 1=1", 150) + "\n" + Repeat("WhileEnd", 150)), 0);
    EXPECT_EQ(Compile("b", "", Repeat("If 1=1:Then", 301)), 7);
    // A statement of more than 15360 compiled bytes.
    std::string sum = "1";
    for (int i = 0; i < 7700; ++i) sum += "+1";
    int position = 0;
    EXPECT_EQ(Compile("s", "", "2->A\n" + sum, 71, 1, &position), 110);
    EXPECT_EQ(position, 6);  // where the statement began
    EXPECT_EQ(HeaderWord("s", 4), 0u);
}

TEST_F(CompileTest, ParameterListsAreNormalised) {
    ASSERT_EQ(Compile("p", " a , b ", "a+b"), 0);
    EXPECT_EQ(Area("p").substr(0, 4), std::string("a,b\0", 4));
    const struct {
        const char* params;
        int code;
    } cases[] = {{"a,,b", 38}, {"abcdefghi", 39}, {"a,sin", 35}, {"1a", 38}};
    for (const auto& c : cases) EXPECT_EQ(Compile("p", c.params, "1"), c.code) << c.params;
}

}  // namespace
}  // namespace tl
