#include "host/qt/host_text_bridge.h"

#include "base/mb_char.h"
#include "base/mb_string.h"
#include "host/qt/host_clipboard_text.h"

namespace tl {

namespace {

// Without the conversion library: ASCII only, other characters dropped.
std::string AsciiIn(std::u16string_view text) {
    std::string out;
    for (char16_t c : text)
        if (c < 0x80) out += char(c);
    return out;
}

std::u16string AsciiOut(std::string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = std::uint8_t(text[i]);
        if (GuiIsLeadByte(b)) {
            ++i;
            continue;
        }
        if (b < 0x80) out += char16_t(b);
    }
    return out;
}

struct Converters {
    HostUnicodeToCalcBytes in = AsciiIn;
    HostCalcBytesToUnicode out = AsciiOut;
};

Converters& TheConverters() {
    static Converters converters;
    return converters;
}

constexpr std::uint8_t kExponentLead = 0xEE;
constexpr std::uint8_t kExponentTrail = 0x03;

}  // namespace

void HostSetTextConverters(HostUnicodeToCalcBytes in, HostCalcBytesToUnicode out) {
    TheConverters().in = in ? std::move(in) : AsciiIn;
    TheConverters().out = out ? std::move(out) : AsciiOut;
}

std::string HostUnicodeToHandheldText(std::u16string_view text) {
    std::u16string lines;
    lines.reserve(text.size());
    for (char16_t c : text)
        if (c != u'\n') lines += c;
    // Cut before the first character that would pass the limit.
    return HostCutToHandheldString(TheConverters().in(lines));
}

std::u16string HostHandheldTextToUnicode(std::string_view text) {
    return TheConverters().out(text);
}

std::string HostDragOutText(std::string_view text) {
    std::string out;
    const bool matrix = !text.empty() && text.front() == '[';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = std::uint8_t(text[i]);
        if (GuiIsLeadByte(b)) {
            // An unfinished two-byte character is not copied.
            if (i + 1 >= text.size()) break;
            const auto trail = std::uint8_t(text[i + 1]);
            if (b == kExponentLead && trail == kExponentTrail)
                out += 'E';
            else
                out.append(text.substr(i, 2));
            ++i;
            continue;
        }
        if (matrix && b == ']' && i + 1 < text.size() && text[i + 1] == '[') {
            out += '\n';
            ++i;
        } else if (matrix && (b == '[' || b == ']')) {
            continue;
        } else if (matrix && b == ',') {
            out += '\t';
        } else {
            out += char(b);
        }
    }
    return out;
}

}  // namespace tl
