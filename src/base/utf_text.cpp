#include "base/utf_text.h"

namespace tl {

namespace {

bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c < 0xDC00;
}
bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c < 0xE000;
}

// The UTF-8 sequence at bytes[i]: its code point and length, or length 0
// when it is not whole and well formed (overlong, a surrogate, past
// U+10FFFF, cut short or a continuation byte where a lead should be).
char32_t Utf8SequenceAt(std::string_view bytes, std::size_t i, std::size_t& length) {
    length = 0;
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t extra = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        length = 1;
        return lead;
    } else if (lead >= 0xC0 && lead < 0xE0) {
        extra = 1, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        extra = 2, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF8) {
        extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (i + extra >= bytes.size()) return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(bytes[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        c = c << 6 | (b & 0x3F);
    }
    if (c < least || c > 0x10FFFF || IsHighSurrogate(c) || IsLowSurrogate(c)) return 0;
    length = extra + 1;
    return c;
}

}  // namespace

char32_t Utf16CodePointAt(std::u16string_view text, std::size_t& i) {
    const char32_t u = text[i++];
    if (IsLowSurrogate(u)) return kUtfReplacement;
    if (!IsHighSurrogate(u)) return u;
    if (i >= text.size() || !IsLowSurrogate(text[i])) return kUtfReplacement;
    return 0x10000 + ((u - 0xD800) << 10) + (char32_t(text[i++]) - 0xDC00);
}

void Utf8Append(std::string& out, char32_t c) {
    if (IsHighSurrogate(c) || IsLowSurrogate(c) || c > 0x10FFFF) c = kUtfReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) Utf8Append(out, Utf16CodePointAt(text, i));
    return out;
}

std::u16string Utf16FromUtf8(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t length = 0;
        const char32_t c = Utf8SequenceAt(bytes, i, length);
        if (length == 0) {
            out += static_cast<char16_t>(kUtfReplacement);
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += length;
    }
    return out;
}

}  // namespace tl
