// Texts reach a text box from outside: stored variables, files, the link, a
// log of what a program prints. The input is a setting (style, maximum, width)
// and a list of steps (set, append, scroll, page, change the scroll mode or
// the size) on a shown box. After every step the text keeps within the
// maximum, the first line lies in range, and every line is found, in order,
// inside the text.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "gui/gui_text_box.h"
#include "gui_fuzz_world.h"

namespace {

using namespace tl;

constexpr uint16_t kMaxima[] = {10, 64, 300, GuiTextBox::kMaxLength};
constexpr int kLinesChecked = 400;

void Check(GuiTextBox& box) {
    const char* text = box.Text();
    const size_t n = text ? std::strlen(text) : 0;
    fuzz::Expect(n <= box.MaxLength(), "the text keeps within the maximum");
    fuzz::Expect(box.LineCount() >= 1, "a box has a line");
    fuzz::Expect(box.FirstLine() >= 0 &&
                     box.FirstLine() <= std::max(0, box.LineCount() - box.LinesPerPage()),
                 "the first line lies in range");
    int previous = -1;
    const int lines = std::min(box.LineCount(), kLinesChecked);
    for (int line = 0; line < lines && text; ++line) {
        int length = -1;
        const char* start = box.LineText(line, &length);
        fuzz::Expect(start != nullptr, "every line is found");
        const int at = int(start - text);
        fuzz::Expect(at > previous, "lines follow each other");
        fuzz::Expect(at >= 0 && size_t(at) <= n && length >= 0 && size_t(at + length) <= n,
                     "a line lies in the text");
        previous = at;
    }
    if (box.LineCount() <= kLinesChecked)
        fuzz::Expect(box.LineText(box.LineCount()) == nullptr, "no line past the count");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::GuiWorld world;
    GuiPresentationManager& pm = world.Pm();
    fuzz::Input in(data, size);
    const uint8_t setting = in.Byte();
    const uint16_t style =
        uint16_t(GuiTextBoxStyle::kOwnText | (setting & 0x03) |
                 (setting & 0x04 ? GuiTextBoxStyle::kWordWrap : 0) |
                 (setting & 0x08 ? GuiTextBoxStyle::kWrapAnywhere : 0) | (setting & 0x30) << 2);
    const int width = 8 + in.Byte() % 150;
    const int height = 8 + in.Byte() % 200;
    auto* box = new GuiTextBox(GuiRect(2, 2, int16_t(2 + width), int16_t(2 + height)), 1, style,
                               nullptr, kMaxima[(setting >> 6) & 3]);
    pm.GuiObject::Add(box, true);
    for (int steps = 0; !in.Empty() && steps < 64; ++steps) {
        switch (in.Byte() % 9) {
            case 0:
                box->SetText(fuzz::TextChunk(in, 64).c_str());
                break;
            case 1:
                box->Append(fuzz::TextChunk(in, 64).c_str(), in.Byte() & 1);
                break;
            case 2:
                box->SetTopLine(int16_t(in.U16()));
                break;
            case 3:
                box->SetHighlightedLine(in.Byte() % 16 - 1);
                break;
            case 4:
                fuzz::SendTo(*box, GuiMsg::kScrollVertical, in.Byte() % 64);
                break;
            case 5:
                fuzz::SendTo(*box, GuiMsg::kScrollHorizontal, in.Byte());
                break;
            case 6:
                box->SetScrollMode(in.Byte() & 0x8F);
                break;
            case 7:
                box->Resize(GuiRect(2, 2, int16_t(2 + 8 + in.Byte() % 150),
                                    int16_t(2 + 8 + in.Byte() % 200)));
                break;
            default:
                fuzz::SendTo(*box, GuiMsg::kKey, 0, in.Byte() & 1 ? 604 : 605);
                break;
        }
        Check(*box);
    }
    delete box;
    return 0;
}
