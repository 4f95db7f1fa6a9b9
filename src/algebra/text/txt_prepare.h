// Assignments name:=expression become expression, the store arrow and the
// name, before a text is tokenized.
#pragma once

namespace tl {

// Writes the text into `prepared` (capacity bytes) with every assignment
// outside strings rewritten: a:=b+1 becomes b+1 EE0F a, and a:=f(x gets the
// missing ")" before the arrow. The caller's text is left as it is. Returns 0,
// or 110 when the prepared text and its NUL would not fit.
int TxtPrepareStatements(const char* text, char* prepared, int capacity);

}  // namespace tl
