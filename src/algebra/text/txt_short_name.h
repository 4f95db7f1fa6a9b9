// Graph-function names: y1, x12, r7, xt3, zst100, ... (a letter prefix and a
// number 1-100, letters in either case). They have no table row; their token
// code is 1 and each comes with the names of its independent variables.
#pragma once

namespace tl {

// True for a graph-function name of `length` bytes (2 to 5), with `vars`
// pointing at its variables ("x", "y", theta, "t", "s,t" or "x,y"); false with
// a null `vars` otherwise.
bool TxtMatchShortName(const char* text, int length, const char** vars);
// The variables of a whole NUL-terminated graph-function name, or null.
const char* TxtShortNameOf(const char* text);
// Writes the name in small letters, with a capital first letter when the
// second and third are "st" (XT3 -> xt3, zst12 -> Zst12), and a NUL: length + 1
// bytes. False, and nothing written, for other text.
bool TxtNormalizeShortName(const char* text, char* out, int length);

}  // namespace tl
