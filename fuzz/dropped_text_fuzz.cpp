// Text dropped on the LCD comes from any other program. The input, read as
// UTF-16 units, goes through the drop's conversion to handheld text, which
// then goes out again as a drag would take it.
//   - the handheld text fits a handheld string and ends on a whole character;
//   - it holds no line feed character;
//   - the dragged-out text ends on a whole character and is never longer.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/mb_char.h"
#include "base/mb_string.h"
#include "convert/charset/calc_char_text_table.h"
#include "convert/mathml/reader/mml_wide_to_calc_text.h"
#include "fuzz_support.h"
#include "host/qt/host_text_bridge.h"

namespace {

using namespace tl;

bool HasLineFeed(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); i += GuiIsLeadByte(std::uint8_t(text[i])) ? 2 : 1)
        if (text[i] == '\n') return true;
    return false;
}

bool EndsWhole(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) i += GuiIsLeadByte(std::uint8_t(text[i])) ? 2 : 1;
    return i == text.size();
}

void RegisterOnce() {
    static const bool done = [] {
        HostSetTextConverters(
            [](std::u16string_view text) {
                std::string bytes;
                MmlWideToCalcBytes(text, bytes);
                return bytes;
            },
            [](std::string_view text) {
                static const CalcCharTextTable table;
                return CalcTextToUnicode(table, text.data(), static_cast<int>(text.size()));
            });
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RegisterOnce();
    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2) units += char16_t(data[i] | data[i + 1] << 8);
    const std::string handheld = HostUnicodeToHandheldText(units);
    fuzz::Expect(handheld.size() <= std::size_t(MbString::kMaxBytes),
                 "the text fits a handheld string");
    fuzz::Expect(EndsWhole(handheld), "the text ends on a whole character");
    fuzz::Expect(!HasLineFeed(handheld), "no line feed is left");
    const std::string out = HostDragOutText(handheld);
    fuzz::Expect(out.size() <= handheld.size(), "the dragged text is never longer");
    fuzz::Expect(EndsWhole(out), "the dragged text ends on a whole character");
    HostHandheldTextToUnicode(out);
    return 0;
}
