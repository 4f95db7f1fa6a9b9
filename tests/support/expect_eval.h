// Algebra tests as text in, text out: a typed text parsed for evaluation,
// evaluated, checked as a result and prepared for display, then written.
//
//     ExpectEval("1/3+1/6", "1/2");
//
// The expected text is in handheld bytes ("\xEE\x92" the multiplication
// sign, "\xEE\x01" i). A result the check turns into a code gives that code's
// text ("ERROR:Non-Real in Calc", "No Solution"); a tokenizer or parser
// failure gives "token error N" or "parse error N", a raise "error N". The
// text services (and the parser's) must be registered, as the text fixture
// does.
#pragma once

#include <string>
#include <string_view>

namespace tl::test {

std::string EvalText(std::string_view text);
// The same as the program evaluates an entry outside radians: the arguments
// of sin, cos and tan taken to radians before, the results back after.
std::string EvalTextInAngleUnit(std::string_view text);
void ExpectEval(std::string_view text, std::string_view shown);

}  // namespace tl::test
