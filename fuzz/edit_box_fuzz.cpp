// Texts reach an edit box from outside: the desktop's clipboard, stored
// variables, the link. The input is a setting (maximum length, wrapping,
// scroll bars) and a list of steps (set or append a text, paste a clipboard
// text, type keys with or without shift, use the pen, the clipboard
// commands, focus, resize, take and restore the memento) run on a focused
// box. After every step the text keeps within the maximum and the cursor and
// a shown selection lie on existing lines, between characters.
#include <cstdint>
#include <cstring>
#include <string>

#include "gui/gui_edit_box.h"
#include "gui/gui_edit_state.h"
#include "gui_fuzz_world.h"

namespace {

using namespace tl;

bool IsLead(char c) {
    return uint8_t(c) >= 0xEC && uint8_t(c) <= 0xEE;
}

void CheckPosition(GuiEditBox& box, GuiTextPosition p, const char* what) {
    fuzz::Expect(p.line >= 0 && p.line < box.LineCount(), what);
    int length = 0;
    const char* line = box.LineText(p.line, &length);
    if (!line) {
        fuzz::Expect(p.column == 0, what);
        return;
    }
    int at = 0;
    while (at < p.column) at += IsLead(line[at]) && at + 1 < length ? 2 : 1;
    fuzz::Expect(at == p.column && p.column <= length, what);
}

void Check(GuiEditBox& box) {
    const char* text = box.Text();
    const int n = text ? int(std::strlen(text)) : 0;
    fuzz::Expect(n + (text ? 1 : 0) == box.Length(), "the length matches the text");
    fuzz::Expect(n <= box.MaxLength(), "the text keeps within the maximum");
    CheckPosition(box, box.Cursor(), "the cursor lies between characters of a line");
    fuzz::Expect(box.CursorOffset() >= 0 && box.CursorOffset() <= n, "the cursor is in the text");
    if (box.HasSelection()) {
        CheckPosition(box, box.Anchor(), "the anchor lies between characters of a line");
        CheckPosition(box, box.SelectionEnd(), "the end lies between characters of a line");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::GuiWorld world;
    GuiPresentationManager& pm = world.Pm();
    fuzz::Input in(data, size);
    const uint8_t setting = in.Byte();
    const uint16_t maxLength = setting & 0x80 ? GuiTextBox::kMaxLength : uint16_t(setting & 0x3F);
    uint16_t style = GuiTextBoxStyle::kEditable | GuiBorder::kThin;
    if (setting & 0x40) style |= GuiTextBoxStyle::kWordWrap;
    auto* box = new GuiEditBox(GuiRect(20, 60, 119, 109), 5, style, nullptr, maxLength);
    pm.GuiObject::Add(box, false);
    box->SetScrollMode(uint8_t(in.Byte() & 0x0F));
    pm.SetKeyOwner(box);
    GuiModalContext* memento = nullptr;
    while (!in.Empty()) {
        switch (in.Byte() % 10) {
            case 0:
                box->SetText(fuzz::TextChunk(in, 64).c_str());
                break;
            case 1:
                pm.SetClipboardText(fuzz::TextChunk(in, 64).c_str());
                fuzz::SendTo(*box, GuiMsg::kPaste);
                break;
            case 2: {
                const uint16_t code = uint16_t(in.U16());
                fuzz::SendTo(*box, GuiMsg::kKey, uint32_t(code) << 16 | (in.Byte() & 3), code);
                break;
            }
            case 3: {
                static constexpr uint16_t kKeys[] = {8, 13, 600, 602, 603, 606, 607, 608, 609, 'a'};
                const uint16_t code = kKeys[in.Byte() % 10];
                fuzz::SendTo(*box, GuiMsg::kKey, uint32_t(code) << 16 | (in.Byte() & 3), code);
                break;
            }
            case 4: {
                static constexpr uint16_t kPen[] = {GuiMsg::kPenDown, GuiMsg::kPenMove,
                                                    GuiMsg::kPenUp};
                const int16_t x = int16_t(int(in.Byte()) - 40);
                const int16_t y = int16_t(int(in.Byte()) - 40);
                fuzz::SendTo(*box, kPen[in.Byte() % 3], GuiPackPoint(x, y));
                break;
            }
            case 5: {
                static constexpr uint16_t kEdits[] = {GuiMsg::kCut, GuiMsg::kCopy,
                                                      GuiMsg::kGainFocus, GuiMsg::kLoseFocus,
                                                      GuiMsg::kHide};
                fuzz::SendTo(*box, kEdits[in.Byte() % 5]);
                break;
            }
            case 6:
                box->Append(fuzz::TextChunk(in, 64).c_str(), (in.Byte() & 1) != 0);
                break;
            case 7: {
                GuiMessage m;
                m.type = GuiMsg::kModalStart;
                m.target = box;
                m.SetPointer0(&memento);
                box->Message(m);
                break;
            }
            case 8:
                if (memento && (in.Byte() & 1))
                    memento->Finish();
                else
                    box->SelectAll();
                break;
            default: {
                const int w = 20 + in.Byte() % 120, h = 12 + in.Byte() % 100;
                box->Resize(GuiRect(20, 60, int16_t(20 + w), int16_t(60 + h)));
                break;
            }
        }
        Check(*box);
    }
    OwnerHandle(&memento).DeleteObject();
    delete box;
    return 0;
}
