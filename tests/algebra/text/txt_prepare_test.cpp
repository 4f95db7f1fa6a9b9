#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "algebra/text/txt_prepare.h"
#include "text_fixture.h"

namespace tl {
namespace {

using test::Bytes;
using test::Notation;

std::string Prepare(const std::string& text, int capacity = kTxtLineBytes, int* code = nullptr) {
    static char out[kTxtLineBytes];
    const int rc = TxtPrepareStatements(text.c_str(), out, capacity);
    if (code) *code = rc;
    return rc ? std::string() : std::string(out);
}

TEST(TxtPrepare, AssignmentsBecomeStoreArrows) {
    struct Case {
        const char* text;
        const char* prepared;
    } cases[] = {
        {"a:=b+1", "b+1{EE0F}a"},
        {"a:=f(x", "f(x){EE0F}a"},
        {"a:=f((x)", "f((x)){EE0F}a"},
        {"a:=g(x))", "g(x)){EE0F}a"},  // more ")" than "(" adds none
        {"1:a:=2:b:=3", "1:2{EE0F}a:3{EE0F}b"},
        {"x\ra:=2\ry", "x\r2{EE0F}a\ry"},
        {"a:=b:=c", "c{EE0F}b{EE0F}a"},
        {"\"a:=b\"", "\"a:=b\""},
        {"s:=\"(:=\\\"\"",
         "\"(:=\\\"\"{EE0F}s"},    // quotes, escapes and parentheses inside the string
        {"{EC3A}=1", "{EC3A}=1"},  // ":" as a second byte is no statement mark
        {"no assignment", "no assignment"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Notation(Prepare(Bytes(c.text))), Notation(Bytes(c.prepared))) << c.text;
}

TEST(TxtPrepare, GrownTextMustFitTheBuffer) {
    int code = -1;
    EXPECT_EQ(Prepare("a:=f((x", 10, &code), Bytes("f((x)){EE0F}a"));  // nine bytes and the NUL
    EXPECT_EQ(code, 0);
    Prepare("a:=f((x", 9, &code);
    EXPECT_EQ(code, 110);
    Prepare("abc", 3, &code);
    EXPECT_EQ(code, 110);
}

TEST(TxtPrepare, TheCallersTextStaysAsItWas) {
    const char text[] = "a:=(1";
    char out[16];
    ASSERT_EQ(TxtPrepareStatements(text, out, sizeof out), 0);
    EXPECT_STREQ(text, "a:=(1");
}

}  // namespace
}  // namespace tl
