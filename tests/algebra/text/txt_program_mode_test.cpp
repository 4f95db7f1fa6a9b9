// Program mode: the tokenizer hands control statements to the block
// compiler's hooks, here a recording fake that writes markers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "algebra/text/txt_block_hooks.h"
#include "algebra/text/txt_token_table.h"
#include "text_fixture.h"

namespace tl {
namespace {

using test::Bytes;
using test::Notation;

struct Recorder {
    std::vector<std::string> calls;
    std::uint16_t failOn = 0;  // a code whose command hook fails with 99
};
Recorder* g_recorder = nullptr;

std::string Hex(std::uint16_t code) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", code);
    return text;
}

int Command(TxtCompileContext& context, std::uint16_t code, TxtHookOutput out) {
    g_recorder->calls.push_back("command " + Hex(code));
    if (code == g_recorder->failOn) return 99;
    ++context.openBlocks[0];
    char bytes[3];
    return TxtHookAppend(out, bytes, TxtWriteTokenCode(bytes, code));
}
int Clause(TxtCompileContext&, std::uint16_t pending, TxtHookOutput out) {
    g_recorder->calls.push_back("clause " + Hex(pending));
    return TxtHookAppend(out, "|", 1);
}
int Label(TxtCompileContext&, std::uint16_t pending, const TxtToken& token, TxtHookOutput out) {
    const std::string name(token.text, static_cast<std::size_t>(token.sourceLength));
    g_recorder->calls.push_back("label " + Hex(pending) + " " + name);
    return TxtHookAppend(out, ("L" + name).c_str(), static_cast<int>(name.size()) + 1);
}

struct Statement {
    int code;
    std::string tokens;  // with the end byte
    int position;
    bool ended;
};

class ProgramModeTest : public test::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        g_recorder = &recorder;
        TxtSetBlockHooks(TxtBlockHooks{Command, Clause, Label});
    }
    void TearDown() override {
        g_recorder = nullptr;
        TextTest::TearDown();
    }

    // Tokenizes the program text statement by statement until it ends or fails.
    std::vector<Statement> Run(const std::string& program) {
        text = program;
        std::vector<Statement> statements;
        const char* source = text.c_str();
        int position = 0;
        for (;;) {
            char* out = buffer;
            int length = 0;
            bool ended = false;
            const int code =
                TxtTokenizeLoop(source, out, length, position, kTxtProgram, ended, &context);
            statements.push_back(
                {code, std::string(buffer, static_cast<std::size_t>(length)), position, ended});
            if (code || ended) return statements;
        }
    }

    Recorder recorder;
    TxtCompileContext context;
    std::string text;
    char buffer[kTxtLineBytes];
};

TEST_F(ProgramModeTest, IfBlockGoesToTheHooks) {
    const auto s = Run(Bytes("If x=1\rThen\r1:2\rIfEnd{FF}"));
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(Notation(s[0].tokens), Notation(Bytes("{E816}x=1|{00}")));
    EXPECT_EQ(Notation(s[1].tokens), Notation(Bytes("{E81C}|{00}")));
    EXPECT_EQ(Notation(s[2].tokens), Notation(Bytes("1{01}:")));
    EXPECT_EQ(Notation(s[3].tokens), Notation(Bytes("2{00}")));
    EXPECT_EQ(Notation(s[4].tokens), Notation(Bytes("{E817}|{FF}")));
    EXPECT_TRUE(s[4].ended);
    EXPECT_FALSE(s[3].ended);
    const std::vector<std::string> calls{"command E816", "clause E816",  "command E81C",
                                         "clause E81C",  "command E817", "clause E817"};
    EXPECT_EQ(recorder.calls, calls);
    EXPECT_EQ(context.pendingBlock,
              0xE817);  // the last statement's block command stays for the caller
    EXPECT_EQ(context.openBlocks[0], 3);
}

TEST_F(ProgramModeTest, ForWithToAndStep) {
    const auto s = Run(Bytes("For 1{EE0F}i To 10 Step 2\rNext{FF}"));
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].code, 0);
    EXPECT_EQ(Notation(s[0].tokens), Notation(Bytes("{E814}1{02E009}i {E81D}10 |{E81B}2|{00}")));
    const std::vector<std::string> calls{"command E814", "command E81D", "clause E81D",
                                         "command E81B", "clause E81B",  "command E81A",
                                         "clause E81A"};
    EXPECT_EQ(recorder.calls, calls);
}

TEST_F(ProgramModeTest, LabelTokenGoesToTheLabelHook) {
    const auto s = Run(Bytes("Goto A\rLbl A{FF}"));
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(Notation(s[0].tokens), Notation(Bytes("{E815}LA{00}")));
    EXPECT_EQ(Notation(s[1].tokens), Notation(Bytes("{E818}LA{FF}")));
    const std::vector<std::string> calls{"command E815", "label E815 A", "command E818",
                                         "label E818 A"};
    EXPECT_EQ(recorder.calls, calls);
    EXPECT_EQ(context.pendingBlock, 0);
}

TEST_F(ProgramModeTest, Errors) {
    struct Case {
        const char* program;
        int code;
        int position;
    } cases[] = {
        {"If 1{EE0F}x{FF}", 2, 4},  // a store arrow inside a block command other than For
        {"For i To 3{FF}", 2, 6},   // To without a store arrow
        {"If{FF}", 45, 2},          // If wants its condition
        {"(1+2\r{FF}", 36, 4},      // no closing fill in program mode
        {"Goto sin{FF}", 35, 5},    // a label must be a plain name
        {"Lbl 1{FF}", 38, 4},
        {"x If 1{FF}", 2, 2},           // a command must come first
        {"While 1\rBreak{FF}", 99, 8},  // the hook's own code
    };
    for (const Case& c : cases) {
        recorder = Recorder{{}, 0xE810};  // Break fails
        const auto s = Run(Bytes(c.program));
        EXPECT_EQ(s.back().code, c.code) << c.program;
        EXPECT_EQ(s.back().position, c.position) << c.program;
    }
}

TEST_F(ProgramModeTest, TextEndsAtNulAsWellAsFF) {
    const auto s = Run("1\r2");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].code, 0);
    EXPECT_TRUE(s[1].ended);
}

TEST_F(ProgramModeTest, WithoutABlockCompilerControlStatementsFail) {
    TxtSetBlockHooks(TxtDefaultBlockHooks());
    const auto s = Run(Bytes("If 1\rIfEnd{FF}"));
    EXPECT_EQ(s.back().code, 2);
    EXPECT_EQ(s.back().position, 0);
}

}  // namespace
}  // namespace tl
