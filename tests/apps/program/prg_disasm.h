// A readable listing of a compiled area for tests: one line per statement,
// control codes by name and jump targets as statement numbers, so that a
// listing says where control goes without depending on byte offsets.
//
//   1: cond A jf>3        "While A"
//   2: jmp>1              "WhileEnd"
//   3: end
//
// A jump into a statement names the control code it lands on ("jmp>1:for").
// Text stands as it is; the store arrow is "->", the For test's variable ends
// with "|", other tokens are {name} and other two-byte units {hex}.
#pragma once

#include <string>

namespace tl::test {

// `area`: the compiled area (parameter list, its NUL, the body).
std::string PrgDisasm(const std::string& area);

}  // namespace tl::test
