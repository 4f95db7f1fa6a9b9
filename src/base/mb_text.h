// Plain functions on NUL-terminated handheld texts in caller buffers.
//
// These walk texts by the C-string rule: every byte from 0x80 to 0xFE starts a
// two-byte character; 0xFF is a single-byte character.
#pragma once

namespace tl {

// Number of characters of a text; 0 for null. A lead byte directly before the
// terminator counts as one character and ends the walk.
int MbStrCharCount(const char* text);

// Compares at most n bytes as unsigned values: the difference of the first
// differing bytes (first minus second), 0 when the first n bytes agree or both
// texts end together. A null first argument gives -1, a null second 1; n <= 0
// gives 0. This is the 8-byte name comparison of the main memory.
int MbStrCompareBytes(const char* a, const char* b, int n);

// Copies at most n bytes, writing the terminator only when fewer than n were
// copied (8-byte names are stored without one). A null source writes "". A
// null destination does nothing and returns null; otherwise returns dst.
char* MbStrCopyBytes(char* dst, const char* src, int n);

}  // namespace tl
