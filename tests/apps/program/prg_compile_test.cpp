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

TEST_F(CompileTest, Probe) {
    EXPECT_EQ(Compile("w", "", "While A:WhileEnd"), 0);
    std::printf("%s", test::PrgDisasm(Area("w")).c_str());
    EXPECT_EQ(Compile("f", "", "For 1->I To 3 Step 2:If I=2:Then:Break:IfEnd:Next"), 0);
    std::printf("%s", test::PrgDisasm(Area("f")).c_str());
    EXPECT_EQ(Compile("s", "", "Switch A:Case 1:1->B:Case 2:2->B:Break:Default:3->B:SwitchEnd"), 0);
    std::printf("%s", test::PrgDisasm(Area("s")).c_str());
}

}  // namespace
}  // namespace tl
