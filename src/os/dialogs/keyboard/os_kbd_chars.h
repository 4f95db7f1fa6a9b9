// Key texts written readably: "{EE97}" is the two-byte character 0xEE 0x97,
// "{ED67-72}" every code from 0xED67 to 0xED72; other bytes stand as they are.
#pragma once

#include <string>

namespace tl {

std::string OsKbdChars(const char* written);

}  // namespace tl
