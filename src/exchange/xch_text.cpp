#include "exchange/xch_text.h"

#include <vector>

#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_detokenize.h"
#include "base/utf_text.h"
#include "exchange/xch_state.h"

namespace tl {

namespace {

bool IsLeadByte(unsigned char c) {
    return c >= 0xEC && c <= 0xEE;
}

bool IsPrintableAscii(unsigned char c) {
    return c >= 0x20 && c < 0x7F;
}

// The UTF-8 of one converted character; empty when the table gives nothing
// that reads as text: nothing, a broken surrogate pair, a control character,
// a private-use or replacement character, or (in a file name) a separator.
std::string Converted(const std::string& character, bool fileName) {
    const auto& convert = XchGlobals().host.textToUnicode;
    if (!convert) return {};
    const std::u16string units = convert(character);
    std::string out;
    for (std::size_t i = 0; i < units.size();) {
        const char32_t c = Utf16CodePointAt(units, i);
        const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
        const bool privateUse = (c >= 0xE000 && c < 0xF900) || c >= 0xF0000;
        if (control || privateUse || c == 0xFFFD) return {};
        if (fileName && (c == '/' || c == '\\')) return {};
        Utf8Append(out, c);
    }
    return out;
}

std::string ToUtf8(const std::string& text, bool fileName) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = XchCharBytes(text, at);
        const auto first = static_cast<unsigned char>(text[at]);
        if (n == 1 && IsPrintableAscii(first)) {
            out += text[at];
        } else if (n == 1 && first < 0x80) {
            if (fileName)
                out += '_';
            else
                out += text[at];
        } else {
            const std::string converted = Converted(text.substr(at, n), fileName);
            if (!converted.empty())
                out += converted;
            else if (fileName)
                out += '_';
            else
                Utf8Append(out, kUtfReplacement);
        }
        at += n;
    }
    return out;
}

}  // namespace

std::size_t XchCharBytes(const std::string& text, std::size_t at) {
    return IsLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

std::string XchFileNameText(const std::string& text) {
    return ToUtf8(text, true);
}

std::string XchMessageText(const std::string& text) {
    return ToUtf8(text, false);
}

void XchSetTextToUnicode(std::function<std::u16string(const std::string& character)> convert) {
    XchGlobals().host.textToUnicode = std::move(convert);
}

std::string XchRemoveExtension(const std::string& name) {
    std::size_t dot = std::string::npos;
    for (std::size_t at = 0; at < name.size(); at += XchCharBytes(name, at)) {
        if (name[at] == '.') dot = at;
        if (name[at] == '\\' || name[at] == '/') dot = std::string::npos;
    }
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string XchTokensToText(const std::string& tokens) {
    std::vector<char> out(kTxtLineBytes);
    int length = 0;
    TxtTokensToText(tokens.c_str(), out.data(), &length);
    return std::string(out.data(), static_cast<std::size_t>(length));
}

std::string XchDisplayNameOfStored(const std::string& stored) {
    return XchTokensToText(XchRemoveExtension(stored));
}

}  // namespace tl

namespace tl {

std::optional<std::string> XchUnicodeToHandheld(const std::u16string& text) {
    const auto& convert = XchGlobals().host.textToUnicode;
    std::string out;
    for (char16_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        if (!convert) return std::nullopt;
        std::optional<std::string> found;
        const std::u16string wanted(1, c);
        for (int first = 0x80; first <= 0xFF && !found; ++first) {
            const bool lead = first >= 0xEC && first <= 0xEE;
            for (int second = lead ? 0 : 256; second <= 256 && !found; ++second) {
                std::string character(1, static_cast<char>(first));
                if (lead) {
                    if (second == 256) break;
                    character += static_cast<char>(second);
                }
                if (convert(character) == wanted) found = character;
            }
        }
        if (!found) return std::nullopt;
        out += *found;
    }
    return out;
}

}  // namespace tl
