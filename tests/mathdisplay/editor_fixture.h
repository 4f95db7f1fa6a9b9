// A math editor under a fake owner window on the headless host, for the
// editor's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_caret.h"
#include "gui/gui_container.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_services.h"
#include "mathdisplay/mth_text_box.h"
#include "mth_fixture.h"
#include "support/gui_loop_fixture.h"

namespace tl::test {

// Records what reaches it at once; posted messages are read from the queue.
class Owner : public GuiContainer {
public:
    using GuiContainer::GuiContainer;
    uint16_t Message(GuiMessage& m) override {
        direct.push_back(m.type);
        if (m.type == GuiMsg::kKey) keys.push_back(m.data);
        return GuiContainer::Message(m);
    }
    std::vector<uint16_t> direct;
    std::vector<uint16_t> keys;
};

class MthEditorTest : public GuiLoopFixture {
protected:
    MthEditorTest() {
        GuiSetFontEntry(kMthFontId, &FakeFont());
        // The second font is another object, so that fonts can be told apart.
        static const GuiFont alt = FakeFont();
        GuiSetFontEntry(kMthAltFontId, &alt);
        MthRegisterServices();
        owner = Make<Owner>(pm, GuiRect(0, 0, 159, 239), uint16_t(0));
    }

    MthEditor* NewEditor(int boxLimit = 15360, int textLimit = 15360, int wrap = 0) {
        return Make<MthEditor>(owner, GuiRect(10, 20, 149, 59), false, uint16_t(7), false, wrap,
                               boxLimit, textLimit);
    }

    std::vector<uint16_t> Queued() const {
        std::vector<uint16_t> out;
        for (const GuiMessage* m = GuiGetMessageQueue()->Head(); m; m = m->link)
            if (m->target == owner) out.push_back(m->type);
        return out;
    }

    static int RunWidth(int n) {
        RefHandle run = TextRun(std::string(size_t(n), 'x').c_str());
        MthBoxOf(run)->Layout(0);
        return MthBoxOf(run)->Bounds().right - MthBoxOf(run)->Bounds().left;
    }
    // The fewest characters whose run is at least that wide.
    static int CharsForWidth(int width) {
        const int base = RunWidth(1), step = RunWidth(2) - base;
        return 1 + (width - base + step - 1) / step;
    }

    // A focused editor holding the text, the cursor at the offset.
    MthEditor* Focused(const char* text, int offset, int wrap = 0) {
        MthEditor* e = NewEditor(15360, 15360, wrap);
        GuiMessage focus;
        focus.type = GuiMsg::kGainFocus;
        focus.target = e;
        e->Message(focus);
        EXPECT_TRUE(e->SetText(MbString(text), false));
        e->Caret().SetCursor(MthCursorPos(e->GetContent(), offset));
        return e;
    }

    static uint16_t Key(MthEditor* e, uint16_t code, bool shift = false) {
        GuiMessage m;
        m.type = GuiMsg::kKey;
        m.target = e;
        m.SetKey(shift ? 1 : 0, code);
        return e->Message(m);
    }

    Owner* owner = nullptr;
};

// The editor's text, with or without the selection.
inline std::string Text(const MthEditor& e, bool withSelection = false) {
    return e.GetText(withSelection).Text();
}

}  // namespace tl::test
