// Bounded building and measuring of number texts.
//
// Every formatter writes into a caller buffer of kBcdTextCapacity bytes; the
// builder below never writes past it, whatever digit counts a caller passes.
#pragma once

#include <cstdint>

#include "numbers/bcd_chars.h"

namespace tl {

// Size of the out buffers of the number formatters. The longest text they
// write (a complex number at full precision) takes 49 bytes with its NUL.
inline constexpr int kBcdTextCapacity = 64;

// Appends to a NUL-terminated text of at most `capacity` bytes (NUL included).
// A character that does not fit whole is dropped.
class BcdTextBuilder {
public:
    BcdTextBuilder(char* out, int capacity = kBcdTextCapacity);
    // Continues the text already in `out`.
    static BcdTextBuilder Continue(char* out, int capacity = kBcdTextCapacity);

    void Put(char c);
    void PutCode(std::uint16_t code);  // a two-byte character
    void PutText(const char* text);
    void PutRepeat(char c, int count);
    int Length() const { return len_; }

private:
    BcdTextBuilder(char* out, int capacity, int len) : out_(out), cap_(capacity), len_(len) {}
    char* out_;
    int cap_;
    int len_;
};

// Characters in a text; a lead byte followed by its second byte counts once.
int BcdTextCharCount(const char* text);
// Byte offset of character `index` (the NUL when the text is shorter).
int BcdTextCharOffset(const char* text, int index);
// When the text has more than w characters (`always`: w or more): its first
// w - 1 characters (a two-byte character is never split) followed by the
// ellipsis. w below 1 is taken as 1. The text lies in `capacity` bytes.
void BcdTextCutToWidth(char* text, int w, bool always = false, int capacity = kBcdTextCapacity);

}  // namespace tl
