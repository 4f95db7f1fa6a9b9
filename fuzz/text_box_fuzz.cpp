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

#include "base/headless_host.h"
#include "base/host_services.h"
#include "fuzz_support.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_text_box.h"

namespace {

using namespace tl;

constexpr uint16_t kMaxima[] = {10, 64, 300, GuiTextBox::kMaxLength};
constexpr int kLinesChecked = 400;

std::string Chunk(fuzz::Input& in) {
    const auto bytes = in.Bytes(in.Byte() % 64);
    std::string s(bytes.begin(), bytes.end());
    s.erase(std::find(s.begin(), s.end(), '\0'), s.end());
    return s;
}

void Send(GuiTextBox& box, uint16_t type, uint32_t word0, uint16_t data = 0) {
    GuiMessage m;
    m.type = type;
    m.target = &box;
    m.data = data;
    m.SetWord0(word0);
    box.Message(m);
}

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
    fuzz::FreshBase();
    GuiResetState();
    HeadlessHost host;
    HostSetCurrent(&host);
    {
        GuiMessageQueue queue;
        GuiSetMessageQueue(&queue);
        GuiScreen screen(nullptr, GuiRect(0, 0, 159, 239));
        GuiSetScreen(&screen);
        GuiPresentationManager pm(GuiRect(0, 0, 159, 239));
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
                    box->SetText(Chunk(in).c_str());
                    break;
                case 1:
                    box->Append(Chunk(in).c_str(), in.Byte() & 1);
                    break;
                case 2:
                    box->SetTopLine(int16_t(in.U16()));
                    break;
                case 3:
                    box->SetHighlightedLine(in.Byte() % 16 - 1);
                    break;
                case 4:
                    Send(*box, GuiMsg::kScrollVertical, in.Byte() % 64);
                    break;
                case 5:
                    Send(*box, GuiMsg::kScrollHorizontal, in.Byte());
                    break;
                case 6:
                    box->SetScrollMode(in.Byte() & 0x8F);
                    break;
                case 7:
                    box->Resize(GuiRect(2, 2, int16_t(2 + 8 + in.Byte() % 150),
                                        int16_t(2 + 8 + in.Byte() % 200)));
                    break;
                default:
                    Send(*box, GuiMsg::kKey, 0, in.Byte() & 1 ? 604 : 605);
                    break;
            }
            Check(*box);
        }
        delete box;
    }
    GuiResetState();
    HostResetCurrent();
    return 0;
}
