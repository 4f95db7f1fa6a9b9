#include "convert/mathml/reader/mml_wide_to_calc_text.h"

#include <array>
#include <memory>

#include "convert/charset/calc_char_converter.h"

namespace tl {

namespace {

// Unicode unit to handheld code; 0 for none. A flat table: every unit is a
// possible key and the lookup runs once per pasted character.
using ReverseMap = std::array<std::uint16_t, 0x10000>;

std::unique_ptr<ReverseMap> BuildReverseMap() {
    auto map = std::make_unique<ReverseMap>();
    map->fill(0);
    // Later entries win: the 0xEC page over 0xED over 0xEE, and within a page
    // the higher trail byte.
    for (const int lead : {0xEE, 0xED, 0xEC}) {
        for (int trail = 0; trail < 256; ++trail) {
            const auto code = static_cast<CalcCharCode>(lead << 8 | trail);
            const char16_t unit = CalcCharConverter::TableEntry(code);
            if (unit >= 0x80) (*map)[unit] = code;
        }
    }
    // Characters other programs write where the handheld has its own.
    const std::pair<char16_t, std::uint16_t> overrides[] = {
        {0x0394, 0xEE29}, {0x03C0, 0xEE04}, {0x03C2, 0xEDE0}, {0x03D2, 0xEC7A}, {0x03D5, 0xED7A},
        {0x2062, 0xEE92}, {0x2146, 0xEE56}, {0x2147, 0xEE02}, {0x2148, 0xEE01}, {0x2202, 0xEE56},
        {0x2208, 0xEE19}, {0x220B, 0xEE1A}, {0x2212, 0x002D}, {0x2229, 0xEE20}, {0x222A, 0xEE1F},
        {0x2264, 0xEE12}, {0x2265, 0xEE13}, {0x226A, 0xEE17}, {0x226B, 0xEE18}, {0x2019, 0x0027},
    };
    for (const auto& [unit, code] : overrides) (*map)[unit] = code;
    return map;
}

const ReverseMap& TheReverseMap() {
    static const std::unique_ptr<ReverseMap> map = BuildReverseMap();
    return *map;
}

constexpr char16_t kSuperscriptMinus = 0x207B;
constexpr char16_t kSuperscriptOne = 0x00B9;
constexpr std::uint16_t kInverseChar = 0xEDFC;

}  // namespace

bool MmlWideToCalcBytes(std::u16string_view text, std::string& out) {
    const ReverseMap& map = TheReverseMap();
    out.clear();
    auto put = [&](std::uint16_t code) {
        if (code > 0xFF) out += static_cast<char>(code >> 8);
        out += static_cast<char>(code & 0xFF);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit == kSuperscriptMinus && i + 1 < text.size() && text[i + 1] == kSuperscriptOne) {
            put(kInverseChar);
            ++i;
        } else if (map[unit] != 0) {
            put(map[unit]);
        } else if (unit >> 8 == 0 || CalcIsLeadByte(static_cast<std::uint8_t>(unit >> 8))) {
            // A lone lead byte or a zero trail byte would swallow or end the
            // text after it.
            const auto low = static_cast<std::uint8_t>(unit & 0xFF);
            const bool single = unit >> 8 == 0;
            put((single && CalcIsLeadByte(low)) || (!single && low == 0) ? kMmlReplacementChar
                                                                         : unit);
        } else {
            put(kMmlReplacementChar);
        }
        if (out.size() > static_cast<std::size_t>(MbString::kMaxBytes)) return false;
    }
    return true;
}

MbString MmlWideToCalcText(std::u16string_view text) {
    std::string bytes;
    if (!MmlWideToCalcBytes(text, bytes)) return MbString();
    return MbString(bytes.c_str());
}

}  // namespace tl
