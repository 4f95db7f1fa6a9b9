// A window's modal loop: how dialogs end and are deleted, the focus they give
// back, and the pen input they ignore.
#include <gtest/gtest.h>

#include <vector>

#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_probes.h"
#include "support/gui_loop_fixture.h"

namespace tl {
namespace {

constexpr uint16_t kSignalPressed = 1u << 8;

// A dialog with an OK button: a test object with id 1002 that signals 8 when
// the pen goes down on it.
class DialogTest : public GuiLoopFixture {
protected:
    DialogTest() {
        app = new Probe("app", GuiRect(0, 0, 159, 239));
        pm->Add(app, false);
        field = Make<Probe>(app, "field", GuiRect(0, 0, 159, 19));
        pm->SetKeyOwner(field);
        dialog = new ProbeWindow(GuiRect(20, 40, 139, 119), uint16_t{GuiBorder::kThin});
        dialog->deleted = &dialogDeleted;
        ok = new Probe("ok", GuiRect(30, 90, 69, 109), GuiButtonId::kOk);
        ok->SetSignalMask(kSignalPressed);
        dialog->Add(ok, false);
    }

    Probe* app = nullptr;
    Probe* field = nullptr;
    ProbeWindow* dialog = nullptr;
    Probe* ok = nullptr;
    bool dialogDeleted = false;
};

TEST_F(DialogTest, PressingOkEndsRunModalWithItsIdAndTheDialogIsDeletedAfter) {
    script.Tap(40, 100);
    EXPECT_EQ(script.RunModal(*dialog), GuiButtonId::kOk);
    EXPECT_FALSE(script.EndedByScript());
    EXPECT_FALSE(dialogDeleted);
    EXPECT_EQ(dialog->Parent(), nullptr);
    GuiRunModalLoop(queue.get());
    EXPECT_TRUE(dialogDeleted);
    // The focus is back where it was, and its owner heard of the loop.
    EXPECT_EQ(pm->KeyOwner(), field);
    EXPECT_TRUE(field->HasStatus(GuiStatus::kInFocusChain));
    const std::vector<uint16_t> loop = field->Types({GuiMsg::kModalStart, GuiMsg::kModalStart2});
    EXPECT_EQ(loop, (std::vector<uint16_t>{GuiMsg::kModalStart, GuiMsg::kModalStart2}));
    EXPECT_EQ(field->Last(GuiMsg::kModalStart2)->source, static_cast<GuiObject*>(dialog));
}

TEST_F(DialogTest, ExecuteWithoutDeleteAfterKeepsTheDialogForTheCaller) {
    script.Tap(40, 100);
    EXPECT_EQ(script.Execute(*dialog, false, false), GuiButtonId::kOk);
    GuiRunModalLoop(queue.get());
    EXPECT_FALSE(dialogDeleted);
    EXPECT_EQ(dialog->Parent(), nullptr);
    EXPECT_EQ(dialog->ModalLoopFlag(), 1);
    delete dialog;
}

TEST_F(DialogTest, AClosedWindowAnswers1000) {
    GuiMessage close;
    close.type = GuiMsg::kClose;
    close.target = dialog;
    script.Post(close);
    EXPECT_EQ(script.RunModal(*dialog), GuiButtonId::kClose);
    GuiRunModalLoop(queue.get());
    EXPECT_TRUE(dialogDeleted);
}

TEST_F(DialogTest, TheCloseKeyClosesATopLevelWindowAndKey9WithBit4NeverArrives) {
    script.Key(9, 4).Key(9).Key(653, 4);
    EXPECT_EQ(script.RunModal(*dialog), GuiButtonId::kClose);
    EXPECT_TRUE(script.UsedUp());
    std::vector<uint16_t> keys;
    for (const GuiMessage& m : ok->received)
        if (m.type == GuiMsg::kKey) keys.push_back(m.data);
    EXPECT_EQ(keys, (std::vector<uint16_t>{9, 653}));
}

TEST_F(DialogTest, ATapOutsideTheDialogIsIgnoredAndOneInsideIsDelivered) {
    auto* label = Make<Probe>(dialog, "label", GuiRect(80, 50, 129, 69));
    label->RemoveStatus(GuiStatus::kCanFocus);
    script.Tap(10, 10).Tap(100, 60);
    EXPECT_EQ(script.RunModal(*dialog), GuiMsg::kEndLoop);
    EXPECT_TRUE(script.EndedByScript());
    EXPECT_FALSE(field->Got(GuiMsg::kPenDown));
    EXPECT_FALSE(app->Got(GuiMsg::kPenDown));
    EXPECT_TRUE(label->Got(GuiMsg::kPenDown));
    // Ended by the end of the program, the dialog stays in the tree.
    EXPECT_EQ(dialog->Parent(), pm);
}

TEST_F(DialogTest, ADialogStillOpenWhenTheProgramQuitsClosesItself) {
    // The button answers a key by ending the loop while the program quits.
    ok->handler = [&](GuiMessage& m, uint16_t& answer) {
        if (m.type != GuiMsg::kKey) return false;
        queue->SetQuitFlag(true);
        answer = 7;
        return true;
    };
    script.Key(13);
    EXPECT_EQ(script.RunModal(*dialog), 7);
    EXPECT_EQ(dialog->Parent(), nullptr);
    queue->SetQuitFlag(false);
    GuiRunModalLoop(queue.get());
    EXPECT_TRUE(dialogDeleted);
}

TEST_F(DialogTest, AContextLeftByTheFocusObjectFinishesAfterTheLoopAndGoes) {
    struct Context : GuiModalContext {
        void Finish() override {
            *finished = true;
            GuiMessage late;
            late.type = 3000;
            GuiGetMessageQueue()->Push(late);
        }
        ~Context() override { *gone = true; }
        bool* finished = nullptr;
        bool* gone = nullptr;
    };
    bool finished = false;
    bool gone = false;
    field->handler = [&](GuiMessage& m, uint16_t&) {
        if (m.type == GuiMsg::kModalStart2) {
            auto* context = new Context;
            context->finished = &finished;
            context->gone = &gone;
            *static_cast<GuiModalContext**>(m.Pointer0()) = context;
        }
        return false;
    };
    // Queued behind the press that ends the loop, so it stays for the loops
    // outside.
    ok->handler = [&](GuiMessage& m, uint16_t& answer) {
        if (m.type != GuiMsg::kPenDown) return false;
        answer = ok->GuiObject::Message(m);
        GuiMessage early;
        early.type = 2000;
        queue->Push(early);
        return true;
    };
    script.Tap(40, 100);
    EXPECT_EQ(script.Execute(*dialog, false, false), GuiButtonId::kOk);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(gone);
    std::vector<uint16_t> left;
    GuiMessage m;
    while (queue->Pop(m)) left.push_back(m.type);
    EXPECT_EQ(left, std::vector<uint16_t>{2000});
    delete dialog;
}

}  // namespace
}  // namespace tl
