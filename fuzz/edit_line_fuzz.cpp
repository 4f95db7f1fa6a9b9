// Texts reach an edit line from outside: the desktop's clipboard, stored
// variables, the link. The input is a maximum-length setting and a list of
// steps (set a text, paste a clipboard text, type keys, move the pen, select,
// take and restore the memento) run on a focused field. After every step the
// field keeps one line within its maximum and its cursor and selection inside
// the text.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "gui/gui_edit_line.h"
#include "gui/gui_edit_state.h"
#include "gui_fuzz_world.h"

namespace {

using namespace tl;

void Check(const GuiEditLine& field) {
    const char* text = field.Text();
    const int n = text ? int(std::strlen(text)) : 0;
    fuzz::Expect(n + (text ? 1 : 0) == field.Length(), "the length matches the text");
    fuzz::Expect(!field.IsTooLong(text), "the text keeps within the maximum");
    for (int i = 0; i < n; ++i) {
        const bool trail = i > 0 && uint8_t(text[i - 1]) >= 0xEC && uint8_t(text[i - 1]) <= 0xEE;
        fuzz::Expect(trail || (text[i] != '\r' && text[i] != '\n'), "the text is one line");
    }
    fuzz::Expect(field.Cursor() >= 0 && field.Cursor() <= n, "the cursor lies in the text");
    int at = 0;
    while (at < field.Cursor())
        at += (uint8_t(text[at]) >= 0xEC && uint8_t(text[at]) <= 0xEE && text[at + 1]) ? 2 : 1;
    fuzz::Expect(at == field.Cursor(), "the cursor lies between characters");
    fuzz::Expect(field.FirstShown() >= 0 && field.FirstShown() <= n,
                 "the shown part starts in the text");
    if (field.HasSelection())
        fuzz::Expect(field.SelectionStart() >= 0 &&
                         field.SelectionStart() <= field.SelectionEnd() &&
                         field.SelectionEnd() <= n,
                     "the selection lies in the text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::GuiWorld world;
    GuiPresentationManager& pm = world.Pm();
    fuzz::Input in(data, size);
    const uint8_t setting = in.Byte();
    const int maxLength = setting & 0x80 ? GuiEditLine::kNoMaximum : setting & 0x1F;
    auto* field = new GuiEditLine(GuiRect(20, 100, 99, 113), nullptr, 5,
                                  GuiEditLine::kEditable | 0x2000 | GuiBorder::kThin, maxLength,
                                  (setting & 0x40) != 0);
    pm.GuiObject::Add(field, false);
    pm.SetKeyOwner(field);
    GuiModalContext* memento = nullptr;
    while (!in.Empty()) {
        switch (in.Byte() % 9) {
            case 0:
                field->SetText(fuzz::TextChunk(in, 48).c_str());
                break;
            case 1:
                pm.SetClipboardText(fuzz::TextChunk(in, 48).c_str());
                fuzz::SendTo(*field, GuiMsg::kPaste);
                break;
            case 2: {
                const uint16_t code = uint16_t(in.U16());
                fuzz::SendTo(*field, GuiMsg::kKey, uint32_t(code) << 16 | (in.Byte() & 1), code);
                break;
            }
            case 3: {
                static constexpr uint16_t kKeys[] = {8, 13, 27, 600, 602, 603, 606, 607, 608, 609};
                const uint16_t code = kKeys[in.Byte() % 10];
                fuzz::SendTo(*field, GuiMsg::kKey, uint32_t(code) << 16 | (in.Byte() & 1), code);
                break;
            }
            case 4: {
                static constexpr uint16_t kPen[] = {GuiMsg::kPenDown, GuiMsg::kPenMove,
                                                    GuiMsg::kPenUp};
                const int16_t x = int16_t(int(in.Byte()) - 40);
                fuzz::SendTo(*field, kPen[in.Byte() % 3], GuiPackPoint(x, 105));
                break;
            }
            case 5:
                field->SelectRange(in.Byte() % 40 - 2, in.Byte() % 40 - 2);
                break;
            case 6: {
                static constexpr uint16_t kEdits[] = {GuiMsg::kCut, GuiMsg::kCopy, 47,
                                                      GuiMsg::kGainFocus, GuiMsg::kLoseFocus};
                fuzz::SendTo(*field, kEdits[in.Byte() % 5]);
                break;
            }
            case 7: {
                GuiMessage m;
                m.type = GuiMsg::kModalStart;
                m.target = field;
                m.SetPointer0(&memento);
                field->Message(m);
                break;
            }
            default:
                if (memento && (in.Byte() & 1))
                    memento->Finish();
                else
                    field->SetCursorChars(in.Byte() % 40);
                break;
        }
        Check(*field);
    }
    OwnerHandle(&memento).DeleteObject();
    delete field;
    return 0;
}
