#pragma once

namespace tl {

// Writes the text a user sees for a result code into `buffer` through the
// output writer (the counter is reset first) and returns `buffer`. Errors get
// the "ERROR:" prefix; 18, 106, 151 and codes from 200 up do not. Message
// texts come from the OS message table when one is installed.
char* CasResultText(char* buffer, int code);

}  // namespace tl
