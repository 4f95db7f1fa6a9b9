// MbString: a handheld text owned on the heap.
//
// A signed 16-bit byte length (at most 32767), a 16-bit character count by the
// counting rule, and an exact-size NUL-terminated buffer (null when empty). No
// spare capacity: every growth allocates a new exact buffer, which keeps the
// handheld's small heap tight. Walking and editing use the navigation rule.
// Allocation failure never raises: the affected string becomes empty.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "base/mb_text.h"

namespace tl {

struct BcdReal;
class MbString;

// Stream device error codes that ReadFrom sets.
inline constexpr int kMbReadBadLength = 25;
inline constexpr int kMbReadNoMemory = 95;

// One argument of MbString::Format. Integers serve %c %d %i %u %x, texts %s,
// decimal reals %e %f %g; an argument of another kind than its conversion
// wants is consumed and appends nothing.
class MbFormatArg {
public:
    enum class Kind { kInt, kText, kBcd };

    template <class T>
    requires std::integral<T> || std::is_enum_v<T> MbFormatArg(T v)
        : kind_(Kind::kInt), int_(static_cast<std::int32_t>(v)) {}
    MbFormatArg(const char* s) : kind_(Kind::kText), text_(s) {}
    MbFormatArg(std::nullptr_t) : kind_(Kind::kText), text_(nullptr) {}
    MbFormatArg(const MbString& s);
    MbFormatArg(const BcdReal& r) : kind_(Kind::kBcd), bcd_(&r) {}

    Kind kind() const { return kind_; }
    std::int32_t AsInt() const { return int_; }
    const char* AsText() const { return text_; }
    const BcdReal* AsBcd() const { return bcd_; }

private:
    Kind kind_;
    std::int32_t int_ = 0;
    const char* text_ = nullptr;
    const BcdReal* bcd_ = nullptr;
};

class MbString {
public:
    static constexpr int kMaxBytes = 32767;

    MbString() = default;
    // A text longer than kMaxBytes gives the empty string.
    explicit MbString(const char* text);
    // Takes both counts from the source as they are.
    MbString(const MbString& other);
    MbString(MbString&& other) noexcept;
    MbString& operator=(const MbString& other) {
        Assign(other);
        return *this;
    }
    MbString& operator=(MbString&& other) noexcept;
    virtual ~MbString();

    static MbString FromCStr(const char* text) { return MbString(text); }
    // Adopts a heap text (from MbTextAlloc) without copying; see TakeBuffer.
    static MbString WrapCStr(char* heapText);
    static MbString FromBuffer(char* heapText) { return WrapCStr(heapText); }
    static MbString FromChar(std::uint32_t code);
    static MbString FromInt(std::int32_t value);
    // The standard display text in display mode 2, through the number-text hook.
    static MbString FromBcd(const BcdReal& value);

    void CopyFrom(const MbString& other);
    // Adopts the buffer unless its text is longer than kMaxBytes: then the
    // string keeps its old text, the caller keeps the buffer and false returns.
    bool TakeBuffer(char* heapText);
    bool TakeBufferFwd(char* heapText) { return TakeBuffer(heapText); }
    // Forgets the text without freeing it (ends a view made by WrapCStr).
    void Reset();
    // Hands the buffer to the caller and leaves the string empty.
    char* Detach();
    void Assign(const MbString& other);
    // Sets the counts from a text without storing it; a text over the limit
    // leaves the counts unchanged and gives false.
    bool Recount(const char* text);

    int CharCount() const { return chars_; }
    int ByteLength() const { return len_; }
    // Never null: an empty string reads as "".
    const char* Text() const;
    // The buffer for positions and in-place writes; null when empty.
    char* Data() { return text_; }

    // Characters and positions (a position is a byte pointer into Text()).
    std::uint32_t CharAt(const char* pos) const;
    std::uint32_t CharAtIndex(int n) const;
    // The n-th character's position, a double-byte character counting as
    // one; a position before the start or past the text's end gives an
    // empty text instead.
    const char* CharPtrAt(int n) const;
    std::uint32_t LastChar() const;
    int FindChar(std::uint32_t code) const;

    // Substrings: new strings.
    MbString Left(int n) const;
    MbString LeftChars(int n) const;
    MbString LeftToBytePos(const char* pos) const;
    MbString Mid(int n) const;
    MbString MidFromBytePos(const char* pos) const;
    MbString AfterChars(int n) const;

    // Appending past kMaxBytes changes nothing.
    void Append(const MbString& other);
    void AppendCStr(const char* text);
    // Past kMaxBytes the result is a copy of a.
    static MbString Concat(const MbString& a, const MbString& b);

    // Replaces the character at pos; a change of width rebuilds the text and
    // moves pos to the same offset in the new buffer.
    void SetCharAt(char*& pos, std::uint32_t code);
    void ReplaceAll(std::uint32_t from, std::uint32_t to);
    void RemoveChar(std::uint32_t code);
    void ToUpper();
    void ToLower();
    void ToggleCase();
    // Keeps the first line only, with tabs turned into blanks.
    void CutAtLineBreak();

    static int Equals(const MbString& a, const MbString& b);
    int EqualsCStr(const char* text) const;
    int NotEqualsCStr(const char* text) const { return !EqualsCStr(text); }
    // Three-way: -1, 0 or 1 by the first differing byte (unsigned).
    int Compare(const MbString& other) const { return CompareCStr(other.Text()); }
    int CompareCStr(const char* text) const;

    // printf-like: %c %d %i %u %x %e %f %g %s (upper case too), backslash
    // escapes \" \% \' \? \\ \n \r. The result replaces this string.
    template <class... Args>
    void Format(const char* format, const Args&... args) {
        const MbFormatArg list[] = {MbFormatArg(args)..., MbFormatArg(0)};
        FormatArgs(format, list, static_cast<int>(sizeof...(Args)));
    }
    void FormatArgs(const char* format, const MbFormatArg* args, int count);

    // Stored form: a 32-bit byte count, then the bytes without terminator.
    // Out needs WriteU32(uint32) and Write(const void*, int).
    template <class Out>
    void WriteTo(Out& out) const {
        out.WriteU32(static_cast<std::uint32_t>(len_));
        if (len_ > 0) out.Write(static_cast<const void*>(text_), len_);
    }
    // In needs ReadU32(), Read(void*, int), GetError() and SetError(int). A
    // count that is negative or over kMaxBytes sets error 25; the string is then
    // empty. Returns the stream's error code.
    template <class In>
    int ReadFrom(In& in) {
        auto count = static_cast<std::int32_t>(in.ReadU32());
        if (int err = in.GetError(); err != 0) return err;
        FreeText();
        if (count < 0 || count > kMaxBytes) {
            in.SetError(kMbReadBadLength);
        } else if (count > 0) {
            char* buffer = MbTextAlloc(count + 1);
            if (buffer == nullptr) {
                in.SetError(kMbReadNoMemory);
            } else {
                std::memset(buffer, 0, static_cast<std::size_t>(count) + 1);
                in.Read(static_cast<void*>(buffer), count);
                text_ = buffer;
            }
        }
        Recount(text_);  // an embedded NUL shortens the string
        return in.GetError();
    }

private:
    static MbString FromBytes(const char* p, int n);
    void FreeText();
    void AppendBytes(const char* p, int n);
    // Where a position lies: -1 before the text (or null), 0 from the start to
    // the terminator, 1 after the terminator.
    int Locate(const char* pos) const;

    char* text_ = nullptr;
    std::int16_t len_ = 0;
    std::int16_t chars_ = 0;
};

inline MbFormatArg::MbFormatArg(const MbString& s) : kind_(Kind::kText), text_(s.Text()) {}

int MbStrEqualsString(const char* text, const MbString& s);
inline int MbStrNotEqualsString(const char* text, const MbString& s) {
    return !MbStrEqualsString(text, s);
}

// Display text of a decimal real, installed by the number engine. The default
// leaves out empty.
using MbBcdTextFn = void (*)(const BcdReal& value, int displayMode, MbString& out);

}  // namespace tl
