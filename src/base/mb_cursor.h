// Character positions in handheld texts, walked by the navigation rule
// (lead bytes 0xEC..0xEE). No walk goes past the terminator.
#pragma once

#include <cstdint>

namespace tl {

// The code of the character at p (lead * 256 + trail for a double-byte one).
std::uint32_t MbCharCodeAt(const char* p);

// p advanced by n characters, stopping at the terminator; null for negative n.
const char* MbStringSkipChars(const char* p, int n);
inline char* MbStringSkipChars(char* p, int n) {
    return const_cast<char*>(MbStringSkipChars(static_cast<const char*>(p), n));
}

// Writes the code as one or two bytes (two for 0xEC00..0xEEFF) and a NUL;
// returns the bytes written before the NUL.
int MbStringPutChar(char* buffer, std::uint32_t code);

// Characters that start within the first n bytes of the text.
int MbStrCountChars(const char* text, int n);

// A byte position in a text; null means past the end.
class MbCursor {
public:
    MbCursor() = default;
    explicit MbCursor(char* p) : p_(p) {}

    char* Ptr() const { return p_; }
    void Skip(int n);
    void Next();
    std::uint32_t Get() const { return p_ == nullptr ? 0 : MbCharCodeAt(p_); }
    void Put(std::uint32_t code);

private:
    char* p_ = nullptr;
};

}  // namespace tl
