// Text in, text out: a text parsed by the registered parser and written back
// by the registered writer, for the tests of everything that reads
// expressions.
//
//     ExpectParseText("2*x+1", kParseStructure, "2<EE92>x+1");
//
// Both go through the kernel's text services, so the text library's services
// (and the parser's) must be registered, as the text fixture does.
#pragma once

#include <string>
#include <string_view>

namespace tl::test {

enum ParseTextMode {
    kParseExpr = 0,       // the evaluating parse
    kParseStructure = 1,  // the structure-keeping parse
};

// The written text of a parsed text; a text describing the failure when
// tokenizing, parsing or writing fails ("token error N", "parse error N" or
// "error N" for a raise). Opens the kernel text buffer, which the text goes
// through, and leaves it open.
std::string ParseAndWrite(std::string_view text, ParseTextMode mode);
// A test failure unless ParseAndWrite gives `written` (raw handheld bytes).
void ExpectParseText(std::string_view text, ParseTextMode mode, std::string_view written);

}  // namespace tl::test
