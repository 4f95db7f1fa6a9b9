// Compiling program variables in place and storing function definitions,
// through a recording fake of the program language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/text/txt_program_store.h"
#include "program_var_fixture.h"

namespace tl {
namespace {

using test::Bytes;
using test::Le32;
using test::Notation;
using test::ProgramBytes;

class ProgramStoreTest : public test::ProgramVarTest {
protected:
    // Stores the program, compiles it and checks what every compilation
    // keeps: the header's first and third words, the source, and a size that
    // ends right after the compiled code.
    int Compile(const std::string& params, const std::string& body, int* position) {
        const std::string before = ProgramBytes(params, body);
        EXPECT_EQ(Store("prog", before), 0);
        const int rc = TxtWriteTextVar("main", "prog", position);
        const std::string after = Data("prog");
        const std::size_t sourceEnd = 12 + params.size() + body.size() + 2;
        EXPECT_EQ(after.substr(0, 4), before.substr(0, 4));
        EXPECT_EQ(after.substr(8, sourceEnd - 8), before.substr(8, sourceEnd - 8));
        EXPECT_EQ(after.size(), (sourceEnd + Compiled().size() + 3) & ~std::size_t{3});
        return rc;
    }
    std::string Compiled() {
        const std::string data = Data("prog");
        const std::uint32_t source = static_cast<std::uint8_t>(data[0]);
        const std::uint32_t length = static_cast<std::uint8_t>(data[4]) |
                                     static_cast<std::uint32_t>(static_cast<std::uint8_t>(data[5]))
                                         << 8;
        return data.substr(12 + source, length);
    }
};

TEST_F(ProgramStoreTest, CompilesParametersAndStatementsBehindTheSource) {
    int position = -1;
    ASSERT_EQ(Compile("x, y", "x+1:y", &position), 0);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(Notation(Compiled()), Notation(Bytes("x,y{00}x+1{01}:y{FF}")));
    EXPECT_EQ(fake.calls,
              (std::vector<std::string>{"normalize x, y", "init", "sort", "resolve main\\prog"}));
    // Compiling again replaces the compiled area.
    const std::string once = Data("prog");
    ASSERT_EQ(TxtWriteTextVar("main", "prog", &position), 0);
    EXPECT_EQ(Notation(Data("prog")), Notation(once));
}

TEST_F(ProgramStoreTest, CompilingTwiceGivesTheSameBytesPaddedWithZeros) {
    // Sources of every length modulo 4, padded with 0x11 as the editor
    // writes them, and code that leaves 0 to 3 bytes of padding.
    const char* cases[][2] = {{"", "1"}, {"x", "x+1"}, {"ab", "a:b"}, {"x, y", "x+1:y"},
                              {"abc", "12345"}, {"", "1:2:3"}, {"abc ", "123"}};
    for (const auto& c : cases) {
        const std::string params = c[0], body = c[1];
        std::string stored = ProgramBytes(params, body);
        const std::size_t sourceEnd = 12 + params.size() + body.size() + 2;
        for (std::size_t i = sourceEnd; i < stored.size(); ++i) stored[i] = '\x11';
        McsDeleteVar("main", "prog");
        ASSERT_EQ(Store("prog", stored), 0);
        int position = -1;
        ASSERT_EQ(TxtWriteTextVar("main", "prog", &position), 0) << body;
        const std::string once = Data("prog");
        ASSERT_EQ(TxtWriteTextVar("main", "prog", &position), 0) << body;
        EXPECT_EQ(Notation(Data("prog")), Notation(once)) << params << " | " << body;
        const std::size_t end = sourceEnd + Compiled().size();
        ASSERT_LE(end, once.size());
        EXPECT_EQ(Notation(once.substr(end)), Notation(std::string(once.size() - end, '\0')))
            << params << " | " << body;
    }
}

TEST_F(ProgramStoreTest, AProgramMayEndWithAStore) {
    int position = -1;
    ASSERT_EQ(Compile("", Bytes("1{EE0F}a"), &position), 0) << position;
    EXPECT_EQ(Notation(Compiled()), Notation(Bytes("{00}1{02E009}a{FF}")));
}

TEST_F(ProgramStoreTest, SizeEndsAfterTheCompiledCodeRoundedToWords) {
    // 17 bytes of source; 5 bytes of code: "x", its zero, "12" and the end.
    int position = -1;
    ASSERT_EQ(Compile("x            ", "12", &position), 0);
    EXPECT_EQ(Notation(Compiled()), Notation(Bytes("x{00}12{FF}")));
    EXPECT_EQ(Data("prog").size(), 36u);
}

TEST_F(ProgramStoreTest, BlockCompilerSeesTheOffsetsOfEachStatement) {
    int position = -1;
    ASSERT_EQ(Compile("", "1:If x=1:Then:2:IfEnd", &position), 0);
    ASSERT_EQ(fake.atCommand.size(), 3u);  // If, Then, IfEnd
    const std::uint32_t source = 1 + 21 + 1;
    // Where If, Then and IfEnd begin in the compiled area.
    const std::uint32_t compiled[] = {4, 11, 18};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fake.atCommand[i].compiledOffset, 12 + compiled[i]) << i;
        EXPECT_EQ(fake.atCommand[i].statementOffset, 12 + source + compiled[i]) << i;
    }
    EXPECT_EQ(Notation(Compiled()),
              Notation(Bytes("{00}1{01}:{E816}x=1{01}:{E81C}{01}:2{01}:{E817}{FF}")));
}

TEST_F(ProgramStoreTest, FailureLeavesTheSourceAndNoCompiledArea) {
    const struct {
        std::string params, body;
        int code;
        int position;
    } cases[] = {
        {"", "If x=1 : Then : 1", 2, 19},  // a block left open; the position stays at the end
        {"", "Goto A", 5, 8},              // the resolver's answer
        {"", "12:2*/3", 2, 4},             // the failing statement's start
        {"bad", "1", 35, 0},               // the normaliser's answer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        McsDeleteVar("main", "prog");
        int position = -1;
        EXPECT_EQ(Compile(c.params, c.body, &position), c.code);
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(Data("prog").substr(4, 4), Le32(0));
    }
}

TEST_F(ProgramStoreTest, VariablesThatCannotBeCompiledStayAsTheyAre) {
    const std::string program = ProgramBytes("", "1");
    ASSERT_EQ(Store("prog", program), 0);
    ASSERT_EQ(Store("list", program, 4), 0);
    ASSERT_EQ(Store("def", ProgramBytes("x", "1", 3), kTxtFunctionVarType), 0);
    ASSERT_EQ(Store("locked", program), 0);
    ASSERT_EQ(McsLockVar("main", "locked"), 0);
    int position = 0;
    EXPECT_EQ(TxtWriteTextVar("main", "missing", &position), 4);
    EXPECT_EQ(TxtWriteTextVar("main", "list", &position), 32);
    EXPECT_EQ(TxtWriteTextVar("main", "def", &position), 4);
    EXPECT_EQ(TxtWriteTextVar("main", "locked", &position), 47);
    EXPECT_EQ(Data("def"), ProgramBytes("x", "1", 3));
    EXPECT_EQ(Data("locked"), program);

    // With no program language nothing is compiled or removed.
    ASSERT_EQ(TxtWriteTextVar("main", "prog", &position), 0);
    const std::string compiled = Data("prog");
    TxtSetProgramHooks({});
    EXPECT_EQ(TxtWriteTextVar("main", "prog", &position), 4);
    EXPECT_EQ(Data("prog"), compiled);
    EXPECT_EQ(TxtStoreProgramText("main", "f", "1", "", 0, &position), 4);
}

TEST_F(ProgramStoreTest, StoreProgramTextCreatesAStoredDefinition) {
    int position = -1;
    ASSERT_EQ(TxtStoreProgramText("main", "f", "x^2+1", "x", 0x11223344, &position), 0);
    EXPECT_EQ(position, 0);
    const std::string tokens = test::Tokenize("x^2+1").tokens;
    ASSERT_EQ(fake.created.size(), 1u);
    EXPECT_EQ(fake.created[0].tokens, tokens);
    EXPECT_TRUE(fake.created[0].checkOff);
    const std::string data = Data("f");
    EXPECT_EQ(data.substr(8, 8), Le32(3) + Le32(0x11223344));
    const std::string area = "x" + std::string(1, '\0') + tokens + '\0';
    EXPECT_EQ(Notation(data.substr(16, area.size())), Notation(area));
}

TEST_F(ProgramStoreTest, StoreFunctionTextChecksTheDefinitionAndKeepsTheCallersWord) {
    int position = -1;
    ASSERT_EQ(TxtStoreFunctionText("main", "f", "x+1", "x", 0xCAFE, &position), 0);
    ASSERT_EQ(fake.created.size(), 1u);
    EXPECT_EQ(fake.created[0].word, 0u);
    EXPECT_FALSE(fake.created[0].checkOff);
    EXPECT_EQ(Data("f").substr(12, 4), Le32(0xCAFE));

    fake.createResult = 75;
    EXPECT_EQ(TxtStoreFunctionText("main", "g", "g(x)", "x", 1, &position), 75);
    EXPECT_EQ(Data("g"), "");

    // A tokenizer error ends it before anything is created.
    EXPECT_EQ(TxtStoreFunctionText("main", "h", "2*/3", "x", 1, &position), 2);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(fake.created.size(), 2u);
}

}  // namespace
}  // namespace tl
