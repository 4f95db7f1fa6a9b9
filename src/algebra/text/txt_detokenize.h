// Token form back to display text.
#pragma once

namespace tl {

// Writes the text of token form into `output` of kTxtLineBytes bytes: codes
// become their names (EE93 for a code without a row), "*" the multiplication
// sign, and the control bytes vanish. Returns 0 with the length, or 110 when
// the text would not fit with its NUL (what fitted stays, terminated).
int TxtTokensToText(const char* tokens, char* output, int* length);

}  // namespace tl
