// The control-flow compiler: compiled bytes, jump offsets, label records and
// the errors that leave a program without its compiled area.
#include <gtest/gtest.h>

#include <string>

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

TEST_F(CompileTest, ProbeStore) {
    EXPECT_EQ(Compile("s", "", "3->A"), 0);
    EXPECT_EQ(Compile("f", "", "For 1->I To 3:Next"), 0);
    EXPECT_EQ(Run("f"), 106);
    EXPECT_EQ(Value("I"), "3");
}

}  // namespace
}  // namespace tl
