// The toolkit clipboard, pasting a text into an object, and the text a dialog
// delivers through "Deliver" in "@APLWORK".
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/mcs_list.h"
#include "base/mcs_state.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_probes.h"
#include "support/gui_loop_fixture.h"

namespace tl {
namespace {

class GuiClipboard : public GuiLoopFixture {
protected:
    GuiClipboard() { McsInit(); }

    std::string ClipboardText() {
        MbString text;
        pm->GetClipboardText(text);
        return text.Text();
    }

    // A probe that notes the clipboard's text whenever it is asked to paste.
    Probe* PasteTarget(std::vector<std::string>* pasted) {
        auto* target = Make<Probe>(root.get(), "target", GuiRect(0, 0, 59, 59));
        target->handler = [this, pasted](GuiMessage& m, uint16_t&) {
            if (m.type == GuiMsg::kPaste) pasted->push_back(ClipboardText());
            return false;
        };
        return target;
    }

    static std::vector<uint8_t> Deliver(uint8_t* type) {
        McsAddr data = 0;
        uint32_t size = 0;
        if (McsFindVar("@APLWORK", "Deliver", type, nullptr, &data, &size) != 0) return {};
        const uint8_t* p = McsPtr(data, size);
        return std::vector<uint8_t>(p, p + size);
    }
};

TEST_F(GuiClipboard, OneObjectIsKeptAndOnlyAnExplicitTextIsPublished) {
    pm->SetClipboardText("abc");
    ASSERT_EQ(host.ClipboardPuts().size(), 1u);
    EXPECT_EQ(host.ClipboardPuts()[0].clip, pm->GetClipboard());
    EXPECT_EQ(ClipboardText(), "abc");

    // A text from the desktop becomes the clipboard when asked for, unpublished.
    pm->SetPendingClipboardText("from the desktop");
    EXPECT_EQ(ClipboardText(), "from the desktop");
    EXPECT_EQ(host.ClipboardPuts().size(), 1u);

    OsClipData* kept = pm->GetClipboard();
    std::unique_ptr<OsClipData> holder;
    pm->ExchangeClipboard(std::make_unique<OsClipText>("x"), holder);
    EXPECT_EQ(holder.get(), kept);
    EXPECT_EQ(ClipboardText(), "x");
    GuiSwapClipboard(holder);
    EXPECT_EQ(pm->GetClipboard(), kept);

    pm->SetClipboardText(nullptr);
    EXPECT_EQ(pm->GetClipboard(), nullptr);
    EXPECT_EQ(ClipboardText(), "");
    EXPECT_EQ(host.ClipboardPuts().size(), 1u);
}

TEST_F(GuiClipboard, APasteWithoutAnInputHandlerLendsTheTextAsTheClipboard) {
    pm->SetClipboardText("old");
    OsClipData* old = pm->GetClipboard();
    std::vector<std::string> pasted;
    Probe* target = PasteTarget(&pasted);
    pm->PasteText(target, "new text");
    EXPECT_EQ(pasted, std::vector<std::string>{"new text"});
    EXPECT_EQ(pm->GetClipboard(), old);
    EXPECT_EQ(ClipboardText(), "old");
    // Nothing for an empty text or no target.
    pm->PasteText(target, "");
    pm->PasteText(nullptr, "x");
    EXPECT_EQ(pasted.size(), 1u);
}

TEST_F(GuiClipboard, APasteGoesThroughTheInputHandlerUnlessItIsTheHandlersOwn) {
    struct Handler : Probe {
        using Probe::Probe;
        void PasteText(GuiObject* target, const char* text) override {
            handed.emplace_back(target, text);
            Probe::PasteText(target, text);
        }
        std::vector<std::pair<GuiObject*, std::string>> handed;
    };
    auto* handler = new Handler("handler", GuiRect());
    pm->SetInputHandler(handler);
    std::vector<std::string> pasted;
    Probe* target = PasteTarget(&pasted);
    target->PasteText(target, "abc");
    ASSERT_EQ(handler->handed.size(), 1u);
    EXPECT_EQ(handler->handed[0].first, target);
    EXPECT_EQ(handler->handed[0].second, "abc");
    // The handler's own paste reaches the target.
    EXPECT_EQ(pasted, std::vector<std::string>{"abc"});
    delete handler;
    EXPECT_EQ(pm->InputHandler(), nullptr);
}

TEST_F(GuiClipboard, ADeliveredTextIsAStringInWholeWordsWithItsTerminator) {
    struct Case {
        const char* text;
        int result;
        std::vector<uint8_t> stored;
    };
    const Case cases[] = {
        {"hello", 0, {'h', 'e', 'l', 'l', 'o', 0, 0, 0}},
        {"abcd", 0, {'a', 'b', 'c', 'd', 0, 0, 0, 0}},
        {"abc", 0, {'a', 'b', 'c', 0}},
        {"", kGuiDeliverFailed, {}},
        {nullptr, kGuiDeliverFailed, {}},
    };
    for (const Case& c : cases) {
        // An earlier text always goes.
        ASSERT_EQ(GuiDeliverText("earlier"), 0);
        EXPECT_EQ(GuiDeliverText(c.text), c.result);
        uint8_t type = 0;
        EXPECT_EQ(Deliver(&type), c.stored) << (c.text ? c.text : "null");
        if (!c.stored.empty()) {
            EXPECT_EQ(type, kMcsKindString);
        }
    }
}

TEST_F(GuiClipboard, DeliveringWithoutRoomAnswersInsufficientMemory) {
    const uint32_t room = McsGetDataArea(nullptr);
    ASSERT_EQ(McsStoreVar("main", "filler", 4, (room - 64) & ~3u, nullptr), 0);
    const std::string text(200, 'x');
    EXPECT_EQ(GuiDeliverText(text.c_str()), kGuiDeliverNoMemory);
    McsResetState();
    EXPECT_EQ(GuiDeliverText("x"), kGuiDeliverFailed);
}

TEST_F(GuiClipboard, TheDeliveredTextIsPastedOnceAndTheVariableGoes) {
    std::vector<std::string> pasted;
    Probe* target = PasteTarget(&pasted);
    GuiWindow window(GuiRect(0, 0, 9, 9), 0);
    ASSERT_EQ(GuiDeliverText("hello"), 0);
    window.PasteDeliveredText(target);
    window.PasteDeliveredText(target);
    EXPECT_EQ(pasted, std::vector<std::string>{"hello"});
    uint8_t type = 0;
    EXPECT_TRUE(Deliver(&type).empty());

    // Not a string, or a string without its terminator from elsewhere.
    const uint8_t bytes[4] = {'a', 'b', 'c', 'd'};
    ASSERT_EQ(McsStoreVar("@APLWORK", "Deliver", 4, 4, bytes), 0);
    window.PasteDeliveredText(target);
    EXPECT_TRUE(Deliver(&type).empty());
    ASSERT_EQ(McsStoreVar("@APLWORK", "Deliver", kMcsKindString, 4, bytes), 0);
    window.PasteDeliveredText(target);
    EXPECT_EQ(pasted, (std::vector<std::string>{"hello", "abcd"}));
}

TEST_F(GuiClipboard, ADialogEndingWithInputPastesItsTextIntoTheFocusObject) {
    std::vector<std::string> pasted;
    Probe* field = PasteTarget(&pasted);
    pm->SetKeyOwner(field);
    auto* dialog = new GuiWindow(GuiRect(20, 40, 139, 119), GuiBorder::kThin);
    auto* input = new Probe("input", GuiRect(30, 90, 69, 109), GuiButtonId::kInput);
    input->SetSignalMask(1u << 8);
    input->handler = [](GuiMessage& m, uint16_t&) {
        if (m.type == GuiMsg::kPenDown) GuiDeliverText("typed");
        return false;
    };
    dialog->Add(input, false);
    script.Tap(40, 100);
    EXPECT_EQ(script.RunModal(*dialog), GuiButtonId::kInput);
    EXPECT_EQ(pasted, std::vector<std::string>{"typed"});
    EXPECT_EQ(pm->KeyOwner(), field);
}

}  // namespace
}  // namespace tl
