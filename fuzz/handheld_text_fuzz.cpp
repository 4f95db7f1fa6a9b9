// Handheld texts reach the desktop converters from outside (stored variables,
// documents, the link, the clipboard). The input is a text: it is converted to
// Unicode text, to the Rich Text runs and to a MathML text line; its bytes,
// read as UTF-16 units, are written as UTF-8 and read back.
//   - the Unicode text has a unit or more for every character;
//   - no plain run of the Rich Text runs is empty or still holds a key;
//   - an escaped text line holds no markup: no "<", and every "&" begins a
//     reference that a ";" ends;
//   - UTF-8 reads back as the units written, a lone surrogate as U+FFFD.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/utf_text.h"
#include "convert/charset/calc_char_text_table.h"
#include "convert/charset/calc_rtf_char_table.h"
#include "convert/mathml/mml_file_writer.h"
#include "convert/mathml/mml_xml_writer.h"
#include "fuzz_support.h"

namespace {

using namespace tl;

int CharacterCount(std::string_view text) {
    int n = 0;
    CalcForEachChar(text.data(), static_cast<int>(text.size()), [&](CalcCharCode) { ++n; });
    return n;
}

void CheckLine(const std::u16string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        fuzz::Expect(line[i] != u'<', "an escaped text holds no tag");
        if (line[i] != u'&') continue;
        const std::size_t end = line.find(u';', i);
        fuzz::Expect(end != std::u16string::npos && end > i + 1, "a reference ends with a semicolon");
        for (std::size_t k = i + 1; k < end; ++k) {
            const char16_t c = line[k];
            fuzz::Expect((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                             c == u'#',
                         "a reference is a name or a number");
        }
        i = end;
    }
}

// Decodes well-formed UTF-8; a broken sequence fails.
std::u16string DecodeUtf8(const std::string& bytes) {
    std::u16string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
        fuzz::Expect(extra >= 0 && i + static_cast<std::size_t>(extra) < bytes.size(), "a whole sequence");
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto t = static_cast<unsigned char>(bytes[i + k]);
            fuzz::Expect((t & 0xC0) == 0x80, "a continuation byte");
            c = c << 6 | (t & 0x3F);
        }
        fuzz::Expect(c < 0xD800 || c > 0xDFFF, "no surrogate in UTF-8");
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    static const CalcCharTextTable unicodeTable;
    const std::u16string unicode = CalcTextToUnicode(unicodeTable, text.data(), static_cast<int>(size));
    fuzz::Expect(static_cast<int>(unicode.size()) >= CharacterCount(text), "a unit for every character");

    static const CalcRtfCharTable rtfTable;
    for (const CalcRtfRun& run : CalcTextToRtfText(rtfTable, text)) {
        if (run.kind != CalcRtfKind::kPlain) continue;
        fuzz::Expect(!run.bytes.empty(), "no empty plain run");
        for (const auto& entry : rtfTable.Runs())
            fuzz::Expect(run.bytes.find(entry.first) == std::string::npos, "no key left in a plain run");
    }

    const std::u16string wide = CalcCharConverter::TextToWide(text.data(), static_cast<int>(size));
    CheckLine(MmlEscapeText(wide, MmlEntityStyle::kNamed));
    CheckLine(MmlEscapeText(wide, MmlEntityStyle::kNumeric));

    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2) units += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    std::u16string expected = units;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const bool high = expected[i] >= 0xD800 && expected[i] <= 0xDBFF;
        const bool low = expected[i] >= 0xDC00 && expected[i] <= 0xDFFF;
        if (high && i + 1 < expected.size() && expected[i + 1] >= 0xDC00 && expected[i + 1] <= 0xDFFF)
            ++i;
        else if (high || low)
            expected[i] = 0xFFFD;
    }
    fuzz::Expect(DecodeUtf8(Utf8FromUtf16(units)) == expected, "UTF-8 reads back as the units written");
    return 0;
}
