// The header words and texts of program and function variables.
#include <gtest/gtest.h>

#include <string>

#include "algebra/text/txt_text_var.h"
#include "program_var_fixture.h"

namespace tl {
namespace {

using test::Le32;
using test::PadToWords;
using test::ProgramBytes;

using TextVarTest = test::ProgramVarTest;

// A stored definition: parameters "x,y", body "x+y".
std::string Definition(std::uint32_t word) {
    const std::string area = std::string("x,y") + '\0' + "x+y" + '\0';
    return PadToWords(Le32(0) + Le32(static_cast<std::uint32_t>(area.size())) + Le32(3) +
                      Le32(word) + area);
}

TEST_F(TextVarTest, EditorTypeAndTextsFollowTheEditType) {
    const struct {
        std::string bytes;
        std::uint8_t type;
        int code;
        int editor;
        const char* first;  // null: no texts
        const char* second;
    } cases[] = {
        {ProgramBytes("a", "1", 0), kTxtProgramVarType, 0, 2, "a", "1\xFF"},
        {ProgramBytes("a", "1", 1), kTxtFunctionVarType, 0, 0, "a", "1\xFF"},
        {PadToWords(Le32(0) + Le32(0) + Le32(1)), kTxtProgramVarType, 0, 1, nullptr, nullptr},
        {ProgramBytes("", "2", 2), kTxtProgramVarType, 0, 3, "", "2\xFF"},
        {Definition(7), kTxtFunctionVarType, 0, 4, "x,y", "x+y"},
        {ProgramBytes("a", "1", 9), kTxtProgramVarType, 0, 1, nullptr, nullptr},
        // A parameter text that does not end inside the variable.
        {Le32(4) + Le32(0) + Le32(0) + "abcd", kTxtProgramVarType, 0, 2, nullptr, nullptr},
        // A body without its end mark inside the variable.
        {Le32(4) + Le32(0) + Le32(0) + std::string("a\0bc", 4), kTxtProgramVarType, 0, 2, nullptr,
         nullptr},
        {ProgramBytes("a", "1", 0), 10, 32, -1, nullptr, nullptr},  // a list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        const char* first = "unset";
        const char* second = "unset";
        int editor = -1;
        EXPECT_EQ(TxtTextVarMode(reinterpret_cast<const std::uint8_t*>(c.bytes.data()),
                                 static_cast<std::uint32_t>(c.bytes.size()), c.type, &first,
                                 &second, &editor),
                  c.code);
        EXPECT_EQ(editor, c.editor);
        if (c.first) {
            ASSERT_NE(first, nullptr);
            EXPECT_STREQ(first, c.first);
            EXPECT_EQ(std::string(second, std::char_traits<char>::length(c.second)), c.second);
        } else {
            EXPECT_EQ(first, nullptr);
            EXPECT_EQ(second, nullptr);
        }
    }
}

TEST_F(TextVarTest, GetTextVarModeReadsMainMemory) {
    ASSERT_EQ(Store("def", Definition(7), kTxtFunctionVarType), 0);
    const char* first = nullptr;
    const char* second = nullptr;
    int editor = -1;
    EXPECT_EQ(TxtGetTextVarMode("main", "def", &first, &second, &editor), 0);
    EXPECT_EQ(editor, 4);
    EXPECT_STREQ(second, "x+y");
    EXPECT_EQ(TxtGetTextVarMode("main", "none", &first, &second, &editor), 4);
    EXPECT_EQ(first, nullptr);
}

TEST_F(TextVarTest, HeaderWordsAndDefinitionBody) {
    ASSERT_EQ(Store("def", Definition(0x01020304), kTxtFunctionVarType), 0);
    std::uint32_t word = 0;
    ASSERT_EQ(TxtReadVarEditType("main", "def", &word), 0);
    EXPECT_EQ(word, 3u);
    ASSERT_EQ(TxtReadVarWord("main", "def", &word), 0);
    EXPECT_EQ(word, 0x01020304u);
    ASSERT_EQ(CasWriteVarWord("main", "def", 0xA0B0C0D0), 0);
    EXPECT_EQ(Data("def").substr(12, 4), Le32(0xA0B0C0D0));

    std::uint32_t offset = 0, length = 0;
    ASSERT_EQ(TxtReadTextVarInfo("main", "def", &offset, &length), 0);
    EXPECT_EQ(offset, 20u);  // 17 + the length of "x,y"
    EXPECT_EQ(length, 4u);   // "x+y" and its zero byte
    EXPECT_EQ(Data("def").substr(offset, length), std::string("x+y") + '\0');
}

TEST_F(TextVarTest, MainMemoryFailuresAre4AndLockedOrProtectedVariables47) {
    ASSERT_EQ(Store("locked", Definition(1), kTxtFunctionVarType), 0);
    ASSERT_EQ(McsLockVar("main", "locked"), 0);
    ASSERT_EQ(Store("guarded", Definition(1), kTxtFunctionVarType), 0);
    ASSERT_EQ(McsSetProtect("main", "guarded"), 0);
    ASSERT_EQ(Store("short", Le32(0), kTxtFunctionVarType), 0);
    std::uint32_t word = 0, length = 0;
    EXPECT_EQ(TxtReadVarWord("main", "none", &word), 4);
    EXPECT_EQ(TxtReadVarEditType("main", "short", &word), 4);
    EXPECT_EQ(CasWriteVarWord("main", "none", 1), 4);
    EXPECT_EQ(CasWriteVarWord("main", "locked", 1), 47);
    EXPECT_EQ(TxtReadVarWord("main", "locked", &word), 0);
    EXPECT_EQ(TxtReadVarWord("main", "guarded", &word), 47);
    EXPECT_EQ(TxtReadTextVarInfo("main", "short", &word, &length), 4);
    EXPECT_EQ(TxtReadTextVarInfo("main", "guarded", &word, &length), 47);
    // A definition area longer than the variable.
    const std::string area = std::string("x") + '\0' + "1" + '\0';
    ASSERT_EQ(Store("long", Le32(0) + Le32(1000) + Le32(3) + Le32(0) + area, kTxtFunctionVarType), 0);
    EXPECT_EQ(TxtReadTextVarInfo("main", "long", &word, &length), 4);
}

}  // namespace
}  // namespace tl
