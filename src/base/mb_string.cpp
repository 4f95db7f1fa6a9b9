#include "base/mb_string.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "base/base_state.h"
#include "base/line_text.h"
#include "base/mb_char.h"
#include "base/mb_cursor.h"

namespace tl {

namespace {

const char kEmptyText[1] = {'\0'};

// Length of a text, or -1 when it is longer than the limit (without reading
// further than one byte past the limit).
int BoundedLength(const char* text) {
    if (text == nullptr) return 0;
    int n = 0;
    while (n <= MbString::kMaxBytes && text[n] != '\0') ++n;
    return n > MbString::kMaxBytes ? -1 : n;
}

// Counting-rule characters of the first n bytes, as if they were a text of
// their own (a lead byte in the last place counts alone).
int CharCountOfBytes(const char* p, int n) {
    int count = 0;
    for (int i = 0; i < n; ++count) i += (MbByte(p + i) >= 0xEC && i + 1 < n) ? 2 : 1;
    return count;
}

}  // namespace

MbString::MbString(const char* text) {
    int n = BoundedLength(text);
    if (n > 0) *this = FromBytes(text, n);
}

MbString::MbString(const MbString& other) : len_(other.len_), chars_(other.chars_) {
    if (other.len_ <= 0) {
        len_ = 0;
        chars_ = 0;
        return;
    }
    text_ = MbTextAlloc(other.len_ + 1);
    if (text_ == nullptr) {
        len_ = chars_ = 0;
        return;
    }
    std::memcpy(text_, other.text_, static_cast<std::size_t>(other.len_) + 1);
}

MbString::MbString(MbString&& other) noexcept
    : text_(std::exchange(other.text_, nullptr)),
      len_(std::exchange(other.len_, 0)),
      chars_(std::exchange(other.chars_, 0)) {}

MbString& MbString::operator=(MbString&& other) noexcept {
    if (this != &other) {
        FreeText();
        text_ = std::exchange(other.text_, nullptr);
        len_ = std::exchange(other.len_, 0);
        chars_ = std::exchange(other.chars_, 0);
    }
    return *this;
}

MbString::~MbString() {
    MbTextFree(text_);
}

void MbString::FreeText() {
    MbTextFree(text_);
    text_ = nullptr;
    len_ = chars_ = 0;
}

MbString MbString::FromBytes(const char* p, int n) {
    MbString s;
    if (n <= 0) return s;
    char* buffer = MbTextAlloc(n + 1);
    if (buffer == nullptr) return s;
    std::memcpy(buffer, p, static_cast<std::size_t>(n));
    buffer[n] = '\0';
    s.text_ = buffer;
    s.Recount(buffer);
    return s;
}

MbString MbString::WrapCStr(char* heapText) {
    MbString s;
    s.TakeBuffer(heapText);
    return s;
}

MbString MbString::FromChar(std::uint32_t code) {
    char buffer[3];
    MbStringPutChar(buffer, code);
    return MbString(buffer);
}

MbString MbString::FromInt(std::int32_t value) {
    char buffer[12];
    return MbString(MbIntToText10(value, buffer));
}

MbString MbString::FromBcd(const BcdReal& value) {
    MbString s;
    if (MbBcdTextFn fn = BaseGlobals().bcdText) fn(value, 2, s);
    return s;
}

void MbString::CopyFrom(const MbString& other) {
    MbString copy(other);
    *this = std::move(copy);
}

bool MbString::TakeBuffer(char* heapText) {
    int n = BoundedLength(heapText);
    if (n < 0) return false;
    MbTextFree(text_);
    text_ = heapText;
    Recount(text_);
    return true;
}

void MbString::Reset() {
    text_ = nullptr;
    len_ = chars_ = 0;
}

char* MbString::Detach() {
    char* text = text_;
    Reset();
    return text;
}

void MbString::Assign(const MbString& other) {
    if (text_ == other.text_) return;
    CopyFrom(other);
}

bool MbString::Recount(const char* text) {
    int n = BoundedLength(text);
    if (n < 0) return false;
    len_ = static_cast<std::int16_t>(n);
    chars_ = static_cast<std::int16_t>(GuiCharCount(text));
    return true;
}

const char* MbString::Text() const {
    return text_ != nullptr ? text_ : kEmptyText;
}

int MbString::Locate(const char* pos) const {
    auto p = reinterpret_cast<std::uintptr_t>(pos);
    auto start = reinterpret_cast<std::uintptr_t>(Text());
    if (pos == nullptr || p < start) return -1;
    return p > start + static_cast<std::uintptr_t>(len_) ? 1 : 0;
}

std::uint32_t MbString::CharAt(const char* pos) const {
    return Locate(pos) == 0 ? MbCharCodeAt(pos) : 0;
}

std::uint32_t MbString::CharAtIndex(int n) const {
    return CharAt(MbStringSkipChars(Text(), n));
}

const char* MbString::CharPtrAt(int n) const {
    const char* text = Text();
    const char* p = MbStringSkipChars(text, n);
    if (!p || p < text || p > text + len_) return "";
    return p;
}

std::uint32_t MbString::LastChar() const {
    if (len_ <= 0) return 0;
    if (len_ >= 2 && GuiIsLeadByte(MbByte(text_ + len_ - 2))) {
        return (std::uint32_t{MbByte(text_ + len_ - 2)} << 8) | MbByte(text_ + len_ - 1);
    }
    return MbByte(text_ + len_ - 1);
}

int MbString::FindChar(std::uint32_t code) const {
    for (const char* p = Text(); *p != '\0'; p += MbNavCharWidth(p)) {
        if (MbCharCodeAt(p) == code) return 1;
    }
    return 0;
}

MbString MbString::Left(int n) const {
    if (n > len_) n = len_;
    return n <= 0 ? MbString() : FromBytes(text_, n);
}

MbString MbString::LeftChars(int n) const {
    return LeftToBytePos(MbStringSkipChars(Text(), n));
}

MbString MbString::LeftToBytePos(const char* pos) const {
    switch (Locate(pos)) {
        case -1:
            return MbString();
        case 1:
            return *this;
        default:
            return FromBytes(Text(), static_cast<int>(pos - Text()));
    }
}

MbString MbString::Mid(int n) const {
    if (n < 0) n = 0;
    return n < len_ ? FromBytes(text_ + n, len_ - n) : MbString();
}

MbString MbString::MidFromBytePos(const char* pos) const {
    switch (Locate(pos)) {
        case -1:
            return *this;
        case 1:
            return MbString();
        default:
            return FromBytes(pos, len_ - static_cast<int>(pos - Text()));
    }
}

MbString MbString::AfterChars(int n) const {
    return MidFromBytePos(MbStringSkipChars(Text(), n));
}

void MbString::Append(const MbString& other) {
    if (other.len_ <= 0) return;
    int sum = len_ + other.len_;
    if (sum > kMaxBytes) return;
    char* buffer = MbTextAlloc(sum + 1);
    if (buffer == nullptr) {
        FreeText();
        return;
    }
    // Both halves are read from the old buffers, so appending to itself works.
    if (len_ > 0) std::memcpy(buffer, text_, static_cast<std::size_t>(len_));
    std::memcpy(buffer + len_, other.text_, static_cast<std::size_t>(other.len_) + 1);
    int chars = chars_ + other.chars_;
    MbTextFree(text_);
    text_ = buffer;
    len_ = static_cast<std::int16_t>(sum);
    chars_ = static_cast<std::int16_t>(chars);
}

void MbString::AppendCStr(const char* text) {
    int n = BoundedLength(text);
    if (n <= 0) return;
    // A temporary view over the caller's text: no copy.
    MbString view;
    view.text_ = const_cast<char*>(text);
    view.Recount(text);
    Append(view);
    view.Reset();
}

void MbString::AppendBytes(const char* p, int n) {
    if (n > 0) Append(FromBytes(p, n));
}

MbString MbString::Concat(const MbString& a, const MbString& b) {
    int sum = a.len_ + b.len_;
    if (sum > kMaxBytes) return a;
    MbString result;
    if (sum == 0) return result;
    char* buffer = MbTextAlloc(sum + 1);
    if (buffer == nullptr) return result;
    if (a.len_ > 0) std::memcpy(buffer, a.text_, static_cast<std::size_t>(a.len_));
    if (b.len_ > 0) std::memcpy(buffer + a.len_, b.text_, static_cast<std::size_t>(b.len_));
    buffer[sum] = '\0';
    result.text_ = buffer;
    result.len_ = static_cast<std::int16_t>(sum);
    result.chars_ = static_cast<std::int16_t>(a.chars_ + b.chars_);
    return result;
}

void MbString::SetCharAt(char*& pos, std::uint32_t code) {
    // The terminator is not a character to overwrite: writing over it would
    // leave the buffer unterminated.
    if (Locate(pos) != 0 || *pos == '\0') return;
    int oldWidth = MbNavCharWidth(pos);
    if ((oldWidth == 2) == GuiIsDoubleByteChar(code)) {
        if (oldWidth == 2) pos[0] = static_cast<char>(code >> 8);
        pos[oldWidth - 1] = static_cast<char>(code & 0xFF);
        return;
    }
    // The new character as MbString::FromChar makes it (a zero byte is no
    // character at all).
    char piece[3];
    int newWidth = MbStringPutChar(piece, code);
    if (piece[0] == '\0') newWidth = 0;
    int offset = static_cast<int>(pos - text_);
    int tail = len_ - offset - oldWidth;
    int sum = offset + newWidth + tail;
    // A rebuild past the limit would drop the tail; leave the text whole.
    if (sum > kMaxBytes) return;
    char* buffer = MbTextAlloc(sum + 1);
    if (buffer == nullptr) {
        FreeText();
        pos = const_cast<char*>(kEmptyText);
        return;
    }
    std::memcpy(buffer, text_, static_cast<std::size_t>(offset));
    std::memcpy(buffer + offset, piece, static_cast<std::size_t>(newWidth));
    std::memcpy(buffer + offset + newWidth, pos + oldWidth, static_cast<std::size_t>(tail) + 1);
    // The counts are those of the three pieces, as concatenation gives them.
    int chars = CharCountOfBytes(buffer, offset) + (newWidth > 0 ? 1 : 0) +
                CharCountOfBytes(pos + oldWidth, tail);
    MbTextFree(text_);
    text_ = buffer;
    len_ = static_cast<std::int16_t>(sum);
    chars_ = static_cast<std::int16_t>(chars);
    pos = buffer + offset;
}

void MbString::ReplaceAll(std::uint32_t from, std::uint32_t to) {
    if (text_ == nullptr) return;
    char* p = text_;
    while (*p != '\0') {
        if (MbCharCodeAt(p) == from) {
            bool removes = MbNavCharWidth(p) == 2 && (to & 0xFF) == 0 && !GuiIsDoubleByteChar(to);
            SetCharAt(p, to);
            if (text_ == nullptr) return;
            if (removes) continue;  // the next character already stands at p
        }
        p += MbNavCharWidth(p);
    }
}

void MbString::RemoveChar(std::uint32_t code) {
    if (text_ == nullptr) return;
    char* read = text_;
    while (*read != '\0' && MbCharCodeAt(read) != code) read += MbNavCharWidth(read);
    if (*read == '\0') return;
    char* write = read;
    for (;;) {
        std::uint32_t c = MbCharCodeAt(read);
        bool end = *read == '\0';
        read += end ? 1 : MbNavCharWidth(read);
        if (c == code && !end) continue;
        if (c < 256) {
            *write++ = static_cast<char>(c);
        } else {
            *write++ = static_cast<char>(c >> 8);
            *write++ = static_cast<char>(c & 0xFF);
        }
        if (end) break;
    }
    Recount(text_);
}

namespace {

template <class Fn>
void ForEachPosition(char* text, Fn fn) {
    if (text == nullptr) return;
    for (char* p = text; *p != '\0'; p += MbNavCharWidth(p)) fn(p);
}

}  // namespace

void MbString::ToUpper() {
    ForEachPosition(text_, MbCharToUpper);
}
void MbString::ToLower() {
    ForEachPosition(text_, MbCharToLower);
}
void MbString::ToggleCase() {
    ForEachPosition(text_, MbCharToggleCase);
}

void MbString::CutAtLineBreak() {
    if (text_ == nullptr) return;
    int first = GuiFirstLineLength(text_);
    GuiTabsToSpaces(text_);
    if (first < len_) {
        text_[first] = '\0';
        Recount(text_);
    }
}

int MbString::Equals(const MbString& a, const MbString& b) {
    return std::strcmp(a.Text(), b.Text()) == 0 ? 1 : 0;
}

int MbString::EqualsCStr(const char* text) const {
    return std::strcmp(Text(), text != nullptr ? text : kEmptyText) == 0 ? 1 : 0;
}

int MbStrEqualsString(const char* text, const MbString& s) {
    return s.EqualsCStr(text);
}

int MbString::CompareCStr(const char* text) const {
    int d = MbStrCompare(Text(), text != nullptr ? text : kEmptyText);
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

void MbString::FormatArgs(const char* format, const MbFormatArg* args, int count) {
    // The format is copied first: it may be this string's own text.
    MbString fmt(format);
    MbString out;
    int next = 0;
    auto take = [&](MbFormatArg::Kind kind) -> const MbFormatArg* {
        if (next >= count) return nullptr;
        const MbFormatArg* arg = &args[next++];
        return arg->kind() == kind ? arg : nullptr;
    };
    const char* p = fmt.Text();
    const char* run = p;
    while (*p != '\0') {
        if (*p != '%' && *p != '\\') {
            p += MbNavCharWidth(p);
            continue;
        }
        out.AppendBytes(run, static_cast<int>(p - run));
        const char* op = p + 1;
        if (*op == '\0') {
            run = p;  // a lone trailing escape ends the format
            break;
        }
        std::uint32_t c = MbCharCodeAt(op);
        p = op + MbNavCharWidth(op);
        run = p;
        char buffer[16];
        if (*(op - 1) == '\\') {
            if (c == '"' || c == '%' || c == '\'' || c == '?' || c == '\\') {
                out.Append(FromChar(c));
            } else if (c == 'n' || c == 'r') {
                out.Append(FromChar('\n'));
            }
            continue;
        }
        switch (c) {
            case 'c':
            case 'C':
                if (auto* a = take(MbFormatArg::Kind::kInt)) {
                    out.Append(FromChar(static_cast<std::uint32_t>(a->AsInt())));
                }
                break;
            case 'd':
            case 'D':
            case 'i':
            case 'I':
            case 'u':
            case 'U':
                if (auto* a = take(MbFormatArg::Kind::kInt)) {
                    out.AppendCStr(MbIntToText10(a->AsInt(), buffer));
                }
                break;
            case 'x':
            case 'X':
                if (auto* a = take(MbFormatArg::Kind::kInt)) {
                    out.AppendCStr(MbHex8ToText(static_cast<std::uint32_t>(a->AsInt()), buffer));
                }
                break;
            case 'e':
            case 'E':
            case 'f':
            case 'F':
            case 'g':
            case 'G':
                if (auto* a = take(MbFormatArg::Kind::kBcd)) {
                    MbString number;
                    if (MbBcdTextFn fn = BaseGlobals().bcdText) {
                        fn(*a->AsBcd(), (c == 'e' || c == 'E') ? 1 : 2, number);
                    }
                    out.Append(number);
                }
                break;
            case 's':
                if (auto* a = take(MbFormatArg::Kind::kText)) out.AppendCStr(a->AsText());
                break;
            default:
                break;
        }
    }
    out.AppendBytes(run, static_cast<int>(p - run));
    *this = std::move(out);
}

}  // namespace tl
