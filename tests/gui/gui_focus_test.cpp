// The input focus: the key owner's consent, the focus chain, windows coming to
// the front, refocusing after a window goes, and forgetting objects that leave.
#include <gtest/gtest.h>

#include <vector>

#include "gui/gui_presentation_manager.h"
#include "gui/gui_probes.h"
#include "support/gui_loop_fixture.h"

namespace tl {
namespace {

using Types = std::vector<uint16_t>;
const Types kFocus = {GuiMsg::kGainFocus, GuiMsg::kLoseFocus, GuiMsg::kMayLoseFocus,
                      GuiMsg::kMayTakeFocus};

using GuiFocus = GuiLoopFixture;

TEST_F(GuiFocus, TheKeyOwnerIsAskedFirstAndBothSignal) {
    auto* a = Make<Probe>(root.get(), "a", GuiRect(0, 0, 59, 59), 1);
    auto* b = Make<Probe>(root.get(), "b", GuiRect(60, 0, 119, 59), 2);
    a->SetSignalMask(1u << 2);
    b->SetSignalMask(1u << 1);
    pm->SetKeyOwner(a);
    a->received.clear();
    pm->SetKeyOwner(b);
    EXPECT_EQ(pm->KeyOwner(), b);
    EXPECT_EQ(a->Types(kFocus), (Types{49, 17}));
    EXPECT_EQ(a->Last(GuiMsg::kMayLoseFocus)->Object0(), b);
    EXPECT_EQ(b->Types(kFocus), (Types{50, 16}));
    EXPECT_EQ(b->Last(GuiMsg::kMayTakeFocus)->Object0(), a);
    EXPECT_TRUE(b->HasStatus(GuiStatus::kInFocusChain));
    EXPECT_FALSE(a->HasStatus(GuiStatus::kInFocusChain));
    // Focus lost by a (signal 2), gained by b (signal 1).
    GuiMessage m;
    ASSERT_TRUE(queue->Pop(m));
    EXPECT_EQ(m.type, GuiSignalType(1, 2));
    ASSERT_TRUE(queue->Pop(m));
    EXPECT_EQ(m.type, GuiSignalType(2, 1));
}

TEST_F(GuiFocus, AKeyOwnerThatRefusesKeepsTheFocusAndNoOneIsAsked) {
    auto* a = Make<Probe>(root.get(), "a", GuiRect(0, 0, 59, 59));
    auto* b = Make<Probe>(root.get(), "b", GuiRect(60, 0, 119, 59));
    pm->SetKeyOwner(a);
    a->handler = [](GuiMessage& m, uint16_t& answer) {
        answer = 1;
        return m.type == GuiMsg::kMayLoseFocus;
    };
    script.Tap(70, 10);
    script.Run(*pm);
    EXPECT_EQ(pm->KeyOwner(), a);
    EXPECT_FALSE(b->Got(GuiMsg::kMayTakeFocus));
    EXPECT_FALSE(b->Got(GuiMsg::kGainFocus));
    EXPECT_TRUE(a->HasStatus(GuiStatus::kInFocusChain));
}

TEST_F(GuiFocus, AWindowTakingTheFocusComesToTheFront) {
    auto* back = Make<ProbeWindow>(root.get(), GuiRect(0, 0, 99, 99), uint16_t{0});
    auto* front = Make<ProbeWindow>(root.get(), GuiRect(50, 50, 149, 149), uint16_t{0});
    auto* field = Make<Probe>(back, "field", GuiRect(10, 10, 29, 29));
    ASSERT_EQ(root->FirstChild(), front);
    pm->SetKeyOwner(field);
    EXPECT_EQ(root->FirstChild(), back);
    EXPECT_TRUE(back->HasStatus(GuiStatus::kInFocusChain));
    EXPECT_TRUE(field->HasStatus(GuiStatus::kInFocusChain));
}

TEST_F(GuiFocus, APenDownOnAPlainObjectFocusesItsNearestFocusableAncestor) {
    auto* window = Make<ProbeWindow>(root.get(), GuiRect(0, 0, 99, 99), uint16_t{0});
    auto* label = Make<Probe>(window, "label", GuiRect(10, 10, 29, 29));
    label->RemoveStatus(GuiStatus::kCanFocus);
    script.Tap(20, 20);
    script.Run(*pm);
    EXPECT_EQ(pm->KeyOwner(), window);
    EXPECT_TRUE(label->Got(GuiMsg::kPenDown));
}

TEST_F(GuiFocus, ADelegatingObjectHandsTheFocusOn) {
    struct Delegating : Recorder<GuiObject> {
        using Recorder<GuiObject>::Recorder;
        int DelegatesFocus() const override { return 1; }
        GuiObject* FocusTarget() override { return target; }
        GuiObject* target = nullptr;
    };
    auto* group = Make<Delegating>(root.get(), GuiRect(0, 0, 99, 99), uint16_t{0}, uint16_t{0});
    group->target = Make<Probe>(group, "inner", GuiRect(10, 10, 29, 29));
    pm->FocusOrParentOf(group);
    EXPECT_EQ(pm->KeyOwner(), group->target);
    // Already in the focus chain: left alone.
    group->received.clear();
    pm->FocusOrParentOf(group);
    EXPECT_EQ(pm->KeyOwner(), group->target);
    EXPECT_TRUE(group->received.empty());
}

TEST_F(GuiFocus, RemovingTheFocusedWindowRefocusesTheFrontChildThroughTheQueue) {
    auto* other = Make<ProbeWindow>(root.get(), GuiRect(0, 0, 99, 99), uint16_t{0});
    auto* focused = new ProbeWindow(GuiRect(50, 50, 149, 149), uint16_t{0});
    pm->Add(focused, false);
    ASSERT_EQ(pm->KeyOwner(), focused);
    pm->Remove(focused, false);
    EXPECT_TRUE(pm->RefocusPending());
    EXPECT_EQ(pm->KeyOwner(), nullptr);
    GuiRunModalLoop(queue.get());
    EXPECT_EQ(pm->KeyOwner(), other);
    EXPECT_TRUE(other->HasStatus(GuiStatus::kInFocusChain));
    EXPECT_FALSE(pm->RefocusPending());
    delete focused;
}

TEST_F(GuiFocus, APostedKeyOwnerRequestCollapsesToTheLastOne) {
    auto* a = Make<Probe>(root.get(), "a", GuiRect(0, 0, 59, 59));
    auto* b = Make<Probe>(root.get(), "b", GuiRect(60, 0, 119, 59));
    GuiPostSetKeyOwner(a);
    GuiPostSetKeyOwner(b);
    EXPECT_EQ(queue->Count(), 1u);
    GuiRunModalLoop(queue.get());
    EXPECT_EQ(pm->KeyOwner(), b);
    EXPECT_TRUE(b->Got(GuiMsg::kGainFocus));
    EXPECT_FALSE(a->Got(GuiMsg::kGainFocus));
}

TEST_F(GuiFocus, RemovingASubtreeForgetsEveryReferenceIntoIt) {
    auto* window = Make<ProbeWindow>(root.get(), GuiRect(0, 0, 99, 99), uint16_t{0});
    auto* outside = Make<Probe>(root.get(), "outside", GuiRect(120, 0, 159, 39));
    auto* field = Make<Probe>(window, "field", GuiRect(10, 10, 29, 29));
    auto* handler = Make<Probe>(window, "handler", GuiRect(40, 10, 49, 19));
    pm->SetKeyOwner(outside);
    GuiPushModal(window);
    pm->SetKeyOwner(field);
    pm->PushSavedFocus(field);
    pm->SetInputHandler(handler);
    GuiSetPointerOwner(field);
    pm->Remove(window, false);
    EXPECT_EQ(pm->ModalCount(), 0);
    EXPECT_FALSE(window->HasStatus(GuiStatus::kModal));
    EXPECT_EQ(pm->KeyOwner(), outside);
    EXPECT_EQ(pm->InputHandler(), nullptr);
    EXPECT_FALSE(GuiIsPointerOwner(field));
    EXPECT_EQ(pm->PopSavedFocus(), nullptr);
    delete window;
}

TEST_F(GuiFocus, WhatIsAddedWhileAModalObjectIsUpGoesBehindItWhenItWouldCoverIt) {
    auto* popup = Make<Probe>(root.get(), "popup", GuiRect(0, 0, 59, 59));
    GuiPushModal(popup);
    auto* covering = new Probe("covering", GuiRect(40, 40, 99, 99));
    auto* beside = new Probe("beside", GuiRect(100, 100, 119, 119));
    pm->Add(covering, false);
    pm->Add(beside, false);
    EXPECT_EQ(Children(*root), (std::vector<GuiObject*>{beside, popup, covering}));
    EXPECT_EQ(pm->KeyOwner(), beside);
    EXPECT_FALSE(covering->Got(GuiMsg::kGainFocus));
}

TEST_F(GuiFocus, SavedFocusBeyondEightIsCountedButNotKept) {
    std::vector<Probe*> probes;
    for (int i = 0; i < 9; ++i)
        probes.push_back(Make<Probe>(root.get(), "p", GuiRect(0, 0, 9, 9)));
    for (Probe* p : probes) pm->PushSavedFocus(p);
    EXPECT_EQ(pm->SavedFocusCount(), 9);
    EXPECT_EQ(pm->PopSavedFocus(), nullptr);
    EXPECT_EQ(pm->PopSavedFocus(), probes[7]);
    delete probes[6];
    EXPECT_EQ(pm->PopSavedFocus(), nullptr);
    EXPECT_EQ(pm->PopSavedFocus(), probes[5]);
}

TEST_F(GuiFocus, TheDefaultFocusIsTheDeepestFocusableChildOrAFocusStop) {
    auto* window = Make<ProbeWindow>(root.get(), GuiRect(0, 0, 99, 99), uint16_t{0});
    auto* bar = Make<Probe>(window, "bar", GuiRect(0, 0, 99, 9), 0, GuiStatus::kNonClient);
    auto* group = Make<Probe>(window, "group", GuiRect(0, 10, 99, 49));
    auto* label = Make<Probe>(group, "label", GuiRect(0, 10, 49, 19));
    label->RemoveStatus(GuiStatus::kCanFocus);
    auto* field = Make<Probe>(group, "field", GuiRect(50, 10, 99, 19));
    EXPECT_EQ(window->DefaultFocus(), field);
    group->AddStatus(GuiStatus::kFocusStop);
    EXPECT_EQ(window->DefaultFocus(), group);
    // The window that gets the focus passes it on to its default.
    pm->SetKeyOwner(window);
    EXPECT_EQ(pm->KeyOwner(), group);
    EXPECT_EQ(window->DefaultFocus(), nullptr);
    EXPECT_FALSE(bar->Got(GuiMsg::kGainFocus));
}

}  // namespace
}  // namespace tl
