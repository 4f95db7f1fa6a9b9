#include "gui/gui_object.h"

#include <gtest/gtest.h>

#include <memory>

#include "gui/gui_message_queue.h"
#include "gui/gui_probes.h"
#include "support/gui_fixture.h"

namespace tl {
namespace {

class GuiTreeTest : public GuiFixture {
protected:
    GuiTreeTest() {
        GuiSetScreen(&screen);
        root->AddStatus(GuiStatus::kHasViewports);
    }

    // A child owned by the root's tree once added.
    Probe* Make(const char* name, const GuiRect& frame, uint16_t id = 0, uint16_t status = 0) {
        auto* p = new Probe(name, frame, id, status);
        p->drawLog = &drawLog;
        return p;
    }

    RecordingScreen screen;
    std::vector<std::string> drawLog;
};

TEST_F(GuiTreeTest, NewObjectHasTheInitialFields) {
    GuiObject o(GuiRect(1, 2, 30, 40), 7, 2);
    EXPECT_EQ(o.Frame(), GuiRect(1, 2, 30, 40));
    EXPECT_EQ(o.Client(), o.Frame());
    EXPECT_EQ(o.Visible(), o.Frame());
    EXPECT_EQ(o.TypeCode(), 1);
    EXPECT_EQ(o.Status(), 0x0044);
    EXPECT_EQ(o.SignalMask(), 0);
    EXPECT_EQ(o.Id(), 7);
    EXPECT_EQ(o.GetStyle(), 2);
    EXPECT_EQ(o.Color(0), 0);
    EXPECT_EQ(o.Color(1), 1);
    EXPECT_EQ(o.Color(2), 1);
    EXPECT_EQ(o.Color(3), 0);
    o.Reset(3, 16);
    EXPECT_EQ(o.Frame(), GuiRect(0, 0, 0, 0));
    EXPECT_EQ(o.Id(), 3);
}

TEST_F(GuiTreeTest, InitClientFollowsTheBorderStyle) {
    struct Case {
        uint16_t style;
        GuiRect client;
    } cases[] = {
        {0, {10, 10, 50, 50}},  {1, {10, 10, 50, 50}},    {2, {11, 11, 49, 49}},
        {16, {15, 15, 45, 45}}, {0x22, {11, 11, 49, 49}}, {3, {10, 10, 50, 50}},
    };
    for (const Case& c : cases) {
        GuiObject o(GuiRect(10, 10, 50, 50), 0, c.style);
        o.InitClient();
        EXPECT_EQ(o.Client(), c.client) << c.style;
    }
}

TEST_F(GuiTreeTest, PlainChildLandsBehindFrontWindows) {
    Probe* w1 = Make("w1", GuiRect(0, 0, 9, 9), 0, GuiStatus::kHasViewports);
    Probe* w2 = Make("w2", GuiRect(0, 0, 9, 9), 0, GuiStatus::kHasViewports);
    Probe* plain = Make("p", GuiRect(0, 0, 9, 9));
    Probe* plain2 = Make("p2", GuiRect(0, 0, 9, 9));
    root->Add(w1, false);
    root->Add(w2, false);
    root->Add(plain, false);
    root->Add(plain2, false);
    EXPECT_EQ(Children(*root), (std::vector<GuiObject*>{w2, w1, plain2, plain}));
    // Re-adding brings a child to the front of its own group.
    root->Add(w1, false);
    root->Add(plain, false);
    EXPECT_EQ(Children(*root), (std::vector<GuiObject*>{w1, w2, plain, plain2}));
    EXPECT_EQ(root->LastChild(), plain2);
    EXPECT_EQ(plain->PrevSibling(), w2);
}

TEST_F(GuiTreeTest, TopmostChildStaysInFrontOfALaterWindow) {
    Probe* top = Make("top", GuiRect(0, 0, 9, 9), 0, GuiStatus::kTopmost);
    Probe* win = Make("win", GuiRect(0, 0, 9, 9), 0, GuiStatus::kHasViewports);
    Probe* top2 = Make("top2", GuiRect(0, 0, 9, 9), 0, GuiStatus::kTopmost);
    root->Add(top, false);
    root->Add(win, false);
    EXPECT_EQ(Children(*root), (std::vector<GuiObject*>{top, win}));
    root->Add(top2, false);
    EXPECT_EQ(Children(*root), (std::vector<GuiObject*>{top2, top, win}));
}

TEST_F(GuiTreeTest, AddingTheFirstChildAgainChangesAndDrawsNothing) {
    Probe* a = Make("a", GuiRect(0, 0, 9, 9));
    Probe* b = Make("b", GuiRect(5, 5, 19, 19));
    root->Add(a, false);
    root->Add(b, true);
    const size_t invalidations = screen.invalidated.size();
    const size_t draws = drawLog.size();
    const size_t received = b->received.size();
    root->Add(b, true);
    EXPECT_EQ(Children(*root), (std::vector<GuiObject*>{b, a}));
    EXPECT_EQ(screen.invalidated.size(), invalidations);
    EXPECT_EQ(drawLog.size(), draws);
    EXPECT_EQ(b->received.size(), received);
    root->Add(nullptr, true);
    root->Add(root.get(), true);
    EXPECT_EQ(Children(*root).size(), 2u);
}

TEST_F(GuiTreeTest, AddToEndPutsWindowsBeforeThePlainChildren) {
    Probe* p1 = Make("p1", GuiRect(0, 0, 9, 9));
    Probe* p2 = Make("p2", GuiRect(0, 0, 9, 9));
    Probe* w = Make("w", GuiRect(0, 0, 9, 9), 0, GuiStatus::kHasViewports);
    root->AddToEnd(p1, false);
    root->AddToEnd(p2, false);
    root->AddToEnd(w, false);
    EXPECT_EQ(Children(*root), (std::vector<GuiObject*>{w, p1, p2}));
    root->AddToEnd(p1, false);  // already a child: left alone
    EXPECT_EQ(Children(*root), (std::vector<GuiObject*>{w, p1, p2}));
    // Adding the window rebuilt the root's records around it.
    EXPECT_EQ(w->ViewportSource(), &screen);
    EXPECT_EQ(root->ViewportSource(), &screen);
}

TEST_F(GuiTreeTest, AddingShowsTheChildAndClipsItToTheParent) {
    Probe* parent = Make("parent", GuiRect(10, 10, 59, 49));
    parent->SetStyle(2);
    parent->InitClient();
    Probe* inner = Make("inner", GuiRect(0, 0, 100, 100));
    Probe* bar = Make("bar", GuiRect(0, 0, 100, 100), 0, GuiStatus::kNonClient);
    parent->Add(inner, false);  // the parent is not shown yet: nothing happens
    parent->Add(bar, false);
    EXPECT_FALSE(inner->IsShown());
    root->Add(parent, true);
    EXPECT_TRUE(parent->IsShown());
    EXPECT_TRUE(inner->IsShown());
    EXPECT_TRUE(inner->Got(GuiMsg::kShow));
    EXPECT_EQ(parent->Visible(), GuiRect(10, 10, 59, 49));
    EXPECT_EQ(inner->Visible(), GuiRect(11, 11, 58, 48));  // the parent's client
    EXPECT_EQ(bar->Visible(), GuiRect(10, 10, 59, 49));    // non-client: the frame
    // With redraw the new child's visible area is invalidated and drawn, then its
    // children from the back (inner) to the front (bar).
    EXPECT_EQ(screen.invalidated.back(), GuiRect(10, 10, 59, 49));
    EXPECT_EQ(drawLog, (std::vector<std::string>{"parent", "inner", "bar"}));
}

TEST_F(GuiTreeTest, AddingAChildOfAnotherParentMovesIt) {
    Probe* p1 = Make("p1", GuiRect(0, 0, 50, 50));
    Probe* p2 = Make("p2", GuiRect(60, 0, 100, 50));
    Probe* c = Make("c", GuiRect(0, 0, 9, 9));
    root->Add(p1, false);
    root->Add(p2, false);
    p1->Add(c, false);
    p2->Add(c, false);
    EXPECT_EQ(p1->FirstChild(), nullptr);
    EXPECT_EQ(c->Parent(), p2);
    EXPECT_EQ(Children(*p2), (std::vector<GuiObject*>{c}));
}

TEST_F(GuiTreeTest, RemoveHidesTheSubtreeAndGoesToTheRealParent) {
    StubDispatcher dispatcher;
    GuiSetPresentation(root.get(), &dispatcher);
    Probe* w = Make("w", GuiRect(0, 0, 50, 50), 0, GuiStatus::kHasViewports);
    Probe* c = Make("c", GuiRect(0, 0, 9, 9));
    Probe* stranger = Make("s", GuiRect(0, 0, 9, 9));
    root->Add(w, false);
    w->Add(c, false);
    EXPECT_EQ(w->ViewportSource(), &screen);
    screen.invalidated.clear();
    // Asked of the wrong object, the call reaches the real parent.
    EXPECT_EQ(c->Remove(w, false), w);
    EXPECT_EQ(w->Parent(), nullptr);
    EXPECT_FALSE(w->IsShown());
    EXPECT_FALSE(c->IsShown());
    EXPECT_TRUE(c->Got(GuiMsg::kHide));
    EXPECT_EQ(dispatcher.forgotten, (std::vector<GuiObject*>{w}));
    // Its records went back and the root has its whole area again.
    EXPECT_EQ(w->ViewportSource(), nullptr);
    ASSERT_NE(root->Viewports(), nullptr);
    EXPECT_EQ(root->Viewports()->rect, GuiRect(0, 0, 159, 239));
    EXPECT_EQ(root->Viewports()->next, nullptr);
    EXPECT_EQ(screen.invalidated, (std::vector<GuiRect>{GuiRect(0, 0, 50, 50)}));
    EXPECT_EQ(root->Remove(w, false), nullptr);  // not in the tree any more
    EXPECT_EQ(root->Remove(nullptr, false), nullptr);
    delete w;
    delete stranger;
}

TEST_F(GuiTreeTest, DestroyingAnotherObjectDeletesItAtOnce) {
    bool deleted = false;
    Probe* victim = Make("v", GuiRect(0, 0, 9, 9));
    victim->deleted = &deleted;
    root->Add(victim, false);
    queue->SetTimer(victim, 1, 3, 3);
    GuiMessage m;
    m.type = 1000;
    m.target = victim;
    queue->Push(m);
    GuiDestroyObject(root.get(), victim);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(root->FirstChild(), nullptr);
    EXPECT_EQ(queue->Count(), 0u);
    EXPECT_EQ(queue->Timers(), nullptr);
    GuiDestroyObject(root.get(), nullptr);
}

TEST_F(GuiTreeTest, SelfDestructionWaitsUntilTheHandlerReturns) {
    bool deleted = false;
    bool aliveAfterDestroy = false;
    Probe* self = Make("self", GuiRect(0, 0, 9, 9), 4);
    self->deleted = &deleted;
    self->handler = [&](GuiMessage& m, uint16_t& answer) {
        if (m.type != 1000) return false;
        GuiDestroyObject(self, self);
        aliveAfterDestroy = !deleted;
        answer = 1000;
        return true;
    };
    root->Add(self, false);
    queue->SetTimer(self, 1, 1, 1);

    GuiMessage trigger;
    trigger.type = 1000;
    trigger.target = self;
    queue->Push(trigger);
    GuiMessage later;
    later.type = 1001;
    later.target = self;
    queue->Push(later);

    EXPECT_EQ(GuiRunModalLoop(queue.get()), 0);  // the last dispatch was message 3
    EXPECT_TRUE(aliveAfterDestroy);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(root->FirstChild(), nullptr);
    EXPECT_EQ(queue->Count(), 0u);
    EXPECT_EQ(queue->Timers(), nullptr);
}

TEST_F(GuiTreeTest, SelfDestructionQueuesMessageThreeForThePresentationManager) {
    bool deleted = false;
    Probe* self = Make("self", GuiRect(0, 0, 9, 9));
    self->deleted = &deleted;
    root->Add(self, false);
    self->Destroy(self, false);
    EXPECT_FALSE(deleted);
    ASSERT_EQ(queue->Count(), 1u);
    EXPECT_EQ(queue->Head()->type, GuiMsg::kDeleteObject);
    EXPECT_EQ(queue->Head()->target, root.get());
    EXPECT_EQ(queue->Head()->source, self);
    GuiMessage m;
    queue->Pop(m);
    root->Message(m);
    EXPECT_TRUE(deleted);
}

TEST_F(GuiTreeTest, DeletingAParentLeavesNothingOfItsChildrenQueued) {
    bool childDeleted = false;
    Probe* parent = Make("p", GuiRect(0, 0, 50, 50));
    Probe* caret = Make("caret", GuiRect(0, 0, 1, 9));
    caret->deleted = &childDeleted;
    root->Add(parent, false);
    parent->Add(caret, false);
    queue->SetTimer(caret, 1, 9, 9);
    GuiPostRedraw(caret);
    GuiDestroyObject(root.get(), parent);
    EXPECT_TRUE(childDeleted);
    EXPECT_EQ(queue->Timers(), nullptr);
    EXPECT_EQ(queue->Count(), 0u);
    // A tick after the deletion must not post to the freed caret.
    queue->TimerTick();
    EXPECT_EQ(queue->Count(), 0u);
}

TEST_F(GuiTreeTest, DetachKeepsTheObjectButDropsItsTimersAndMessages) {
    bool deleted = false;
    Probe* c = Make("c", GuiRect(0, 0, 9, 9));
    c->deleted = &deleted;
    root->Add(c, false);
    queue->SetTimer(c, 2, 5, 5);
    GuiPostRedraw(c);
    screen.invalidated.clear();
    root->Detach(c);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(c->Parent(), nullptr);
    EXPECT_EQ(queue->Count(), 0u);
    EXPECT_EQ(queue->Timers(), nullptr);
    EXPECT_TRUE(drawLog.empty());
    delete c;
    EXPECT_TRUE(deleted);
}

TEST_F(GuiTreeTest, ResizeShiftsChildrenOnlyWhenTheCornerMoves) {
    Probe* parent = Make("p", GuiRect(10, 10, 59, 59));
    parent->SetStyle(16);
    parent->InitClient();
    Probe* child = Make("c", GuiRect(20, 20, 29, 29));
    Probe* grandchild = Make("g", GuiRect(22, 22, 25, 25));
    root->Add(parent, false);
    parent->Add(child, false);
    child->Add(grandchild, false);

    parent->Resize(GuiRect(10, 10, 99, 79));
    EXPECT_EQ(parent->Frame(), GuiRect(10, 10, 99, 79));
    EXPECT_EQ(parent->Client(), GuiRect(15, 15, 94, 74));  // insets kept
    EXPECT_EQ(child->Frame(), GuiRect(20, 20, 29, 29));

    parent->Resize(GuiRect(0, 5, 89, 74));
    EXPECT_EQ(parent->Client(), GuiRect(5, 10, 84, 69));
    EXPECT_EQ(child->Frame(), GuiRect(10, 15, 19, 24));
    EXPECT_EQ(child->Client(), GuiRect(10, 15, 19, 24));
    EXPECT_EQ(grandchild->Frame(), GuiRect(12, 17, 15, 20));
    EXPECT_EQ(grandchild->Visible(), GuiRect(12, 17, 15, 20));
    // Old and new visible areas are invalidated; Resize itself draws nothing.
    EXPECT_EQ(screen.invalidated[screen.invalidated.size() - 2], GuiRect(10, 10, 99, 79));
    EXPECT_EQ(screen.invalidated.back(), GuiRect(0, 5, 89, 74));
    EXPECT_TRUE(drawLog.empty());
}

TEST_F(GuiTreeTest, ResizeMessageAlsoSignalsZero) {
    Probe* parent = Make("p", GuiRect(0, 0, 99, 99));
    Probe* c = Make("c", GuiRect(0, 0, 9, 9), 3);
    c->SetSignalMask(1);
    root->Add(parent, false);
    parent->Add(c, false);
    GuiSendResize(c, GuiRect(5, 5, 24, 24));
    EXPECT_EQ(c->Frame(), GuiRect(5, 5, 24, 24));
    ASSERT_EQ(queue->Count(), 1u);
    EXPECT_EQ(queue->Head()->type, GuiSignalType(3, 0));
}

TEST_F(GuiTreeTest, CenteringAChildAndKeepingAnObjectInside) {
    Probe* parent = Make("p", GuiRect(0, 0, 99, 49));
    Probe* c = Make("c", GuiRect(0, 0, 10, 5));
    root->Add(parent, false);
    parent->Add(c, false);
    parent->CenterChild(c);
    EXPECT_EQ(c->Frame(), GuiRect(44, 22, 54, 27));  // (100-11)/2, (50-6)/2 truncated

    c->CenterOnPoint(GuiPackPoint(98, 1), 3, true);
    EXPECT_EQ(c->Frame(), GuiRect(89, 0, 99, 5));
    c->CenterOnPoint(GuiPackPoint(98, 1), 2, true);  // horizontally left outside
    EXPECT_EQ(c->Frame(), GuiRect(93, 0, 103, 5));
    c->CenterAt(GuiRect(0, 0, 9, 9), 3, false);
    EXPECT_EQ(c->Frame(), GuiRect(0, 2, 10, 7));
}

TEST_F(GuiTreeTest, KeepingInsidePrefersTheLeftEdge) {
    Probe* parent = Make("p", GuiRect(0, 0, 9, 9));
    Probe* wide = Make("w", GuiRect(0, 0, 19, 3));
    root->Add(parent, false);
    parent->Add(wide, false);
    wide->CenterOnPoint(GuiPackPoint(5, 5), 1, true);
    EXPECT_EQ(wide->Frame().left, 0);
}

// ---- signals and the base handler ----

TEST_F(GuiTreeTest, SignalOfIdFiveNumberEightIsType216) {
    Probe* parent = Make("p", GuiRect(0, 0, 99, 99));
    Probe* button = Make("b", GuiRect(0, 0, 9, 9), 5);
    root->Add(parent, false);
    parent->Add(button, false);
    button->SetSignalMask(1 << 8);
    EXPECT_EQ(button->SignalIfEnabled(8), 1);
    ASSERT_EQ(queue->Count(), 1u);
    const GuiMessage* m = queue->Head();
    EXPECT_EQ(m->type, 216);
    EXPECT_EQ(m->data, 5);
    EXPECT_EQ(m->target, parent);
    EXPECT_EQ(m->source, button);
    EXPECT_EQ(button->SignalIfEnabled(9), 0);  // bit not set
}

TEST_F(GuiTreeTest, SignalsNeedAnIdAParentAndAShownParent) {
    Probe* parent = Make("p", GuiRect(0, 0, 99, 99));
    Probe* noId = Make("n", GuiRect(0, 0, 9, 9), 0);
    noId->SetSignalMask(0xFFFF);
    parent->Add(noId, false);
    Probe orphan("o", GuiRect(0, 0, 9, 9), 6);
    orphan.SetSignalMask(0xFFFF);
    Probe* hiddenChild = Make("h", GuiRect(0, 0, 9, 9), 7);
    hiddenChild->SetSignalMask(0xFFFF);
    parent->Add(hiddenChild, false);  // parent itself is not shown
    EXPECT_EQ(noId->SignalIfEnabled(1), 0);
    EXPECT_EQ(orphan.SignalIfEnabled(1), 0);
    EXPECT_EQ(hiddenChild->SignalIfEnabled(1), 0);
    EXPECT_EQ(queue->Count(), 0u);
    delete parent;
}

TEST_F(GuiTreeTest, PenDownSignalsOrAsksTheParent) {
    Probe* parent = Make("p", GuiRect(0, 0, 99, 99));
    parent->handler = [](GuiMessage& m, uint16_t& answer) {
        answer = m.type == GuiMsg::kPenDown ? 77 : 0;
        return m.type == GuiMsg::kPenDown;
    };
    Probe* c = Make("c", GuiRect(0, 0, 9, 9), 2);
    root->Add(parent, false);
    parent->Add(c, false);
    GuiMessage pen;
    pen.type = GuiMsg::kPenDown;
    EXPECT_EQ(c->Message(pen), 77);
    c->SetSignalMask(1 << 8);
    EXPECT_EQ(c->Message(pen), 0);
    EXPECT_EQ(queue->Count(), 1u);
}

TEST_F(GuiTreeTest, UnknownMessagesClimbToTheRootButNotIntoIt) {
    Probe* top = Make("top", GuiRect(0, 0, 99, 99));
    top->handler = [](GuiMessage& m, uint16_t& answer) {
        answer = 5;
        return m.type == 2000;
    };
    Probe* mid = Make("mid", GuiRect(0, 0, 50, 50));
    root->Add(top, false);
    top->Add(mid, false);
    GuiMessage m;
    m.type = 2000;
    EXPECT_EQ(mid->Message(m), 5);
    m.type = 2001;
    EXPECT_EQ(mid->Message(m), 0);  // top passes it on, the root is not asked
    EXPECT_TRUE(top->Got(2001));
}

TEST_F(GuiTreeTest, FocusChainIsSetUpwardsAndClearedDownwards) {
    Probe* w = Make("w", GuiRect(0, 0, 99, 99));
    Probe* a = Make("a", GuiRect(0, 0, 9, 9));
    Probe* b = Make("b", GuiRect(0, 0, 9, 9));
    Probe* leaf = Make("leaf", GuiRect(0, 0, 9, 9));
    root->Add(w, false);
    w->Add(a, false);
    w->Add(b, false);
    a->Add(leaf, false);
    GuiMessage gain;
    gain.type = GuiMsg::kGainFocus;
    leaf->Message(gain);
    for (GuiObject* o : {static_cast<GuiObject*>(leaf), static_cast<GuiObject*>(a),
                         static_cast<GuiObject*>(w), root.get()}) {
        EXPECT_TRUE(o->HasStatus(GuiStatus::kInFocusChain));
    }
    EXPECT_FALSE(b->HasStatus(GuiStatus::kInFocusChain));
    GuiSendLoseFocus(w);
    EXPECT_FALSE(w->HasStatus(GuiStatus::kInFocusChain));
    EXPECT_FALSE(a->HasStatus(GuiStatus::kInFocusChain));
    EXPECT_FALSE(leaf->HasStatus(GuiStatus::kInFocusChain));
    EXPECT_TRUE(root->HasStatus(GuiStatus::kInFocusChain));
}

TEST_F(GuiTreeTest, HidingAFocusedObjectMakesThePresentationForgetIt) {
    StubDispatcher dispatcher;
    GuiSetPresentation(root.get(), &dispatcher);
    Probe* a = Make("a", GuiRect(0, 0, 9, 9));
    root->Add(a, false);
    a->AddStatus(GuiStatus::kInFocusChain);
    GuiMessage hide;
    hide.type = GuiMsg::kHide;
    a->Message(hide);
    EXPECT_EQ(dispatcher.forgotten, (std::vector<GuiObject*>{a}));
    EXPECT_FALSE(a->IsShown());
    EXPECT_FALSE(a->HasStatus(GuiStatus::kInFocusChain));
}

TEST_F(GuiTreeTest, EditCommandSignalsGoToTheKeyOwner) {
    StubDispatcher dispatcher;
    GuiSetPresentation(root.get(), &dispatcher);
    Probe* app = Make("app", GuiRect(0, 0, 159, 239));
    Probe* window = Make("w", GuiRect(0, 0, 99, 99));
    Probe* field = Make("f", GuiRect(0, 0, 9, 9));
    field->handler = [](GuiMessage& m, uint16_t& answer) {
        answer = uint16_t(100 + m.type);
        return true;
    };
    root->Add(app, false);
    app->Add(window, false);
    window->Add(field, false);
    GuiMessage copy;
    copy.type = kGuiCopySignal;
    copy.data = 1027;
    EXPECT_EQ(window->Message(copy), 0);  // no key owner yet
    dispatcher.keyOwner = field;
    EXPECT_EQ(window->Message(copy), 134);
    EXPECT_EQ(field->received.back().data, 1027);
    // An application directly under the root passes nothing on.
    EXPECT_EQ(app->Message(copy), 0);
    EXPECT_EQ(field->received.size(), 2u);  // show, and the one copy
}

TEST_F(GuiTreeTest, AddAndRemoveByMessage) {
    Probe* c = Make("c", GuiRect(0, 0, 9, 9));
    GuiMessage add;
    add.type = GuiMsg::kAddChild;
    add.target = root.get();
    add.source = c;
    root->Message(add);
    EXPECT_EQ(c->Parent(), root.get());
    GuiMessage remove = add;
    remove.type = GuiMsg::kRemoveChild;
    remove.target = nullptr;  // not addressed to this object: ignored
    root->Message(remove);
    EXPECT_EQ(c->Parent(), root.get());
    remove.target = root.get();
    root->Message(remove);
    EXPECT_EQ(c->Parent(), nullptr);
    delete c;
}

// ---- drawing ----

TEST_F(GuiTreeTest, DrawChildrenPaintsBackToFrontWhereInvalid) {
    root->Add(Make("back", GuiRect(0, 0, 49, 49)), false);
    root->Add(Make("far", GuiRect(100, 100, 120, 120)), false);
    root->Add(Make("front", GuiRect(10, 10, 20, 20)), false);
    drawLog.clear();
    root->Draw();
    EXPECT_TRUE(drawLog.empty());  // nothing invalid
    screen.Invalidate(GuiRect(0, 0, 30, 30));
    root->Draw();
    EXPECT_EQ(drawLog, (std::vector<std::string>{"back", "front"}));
    EXPECT_EQ(screen.blits, 1);
    EXPECT_EQ(screen.NestingCount(), 0);
}

TEST_F(GuiTreeTest, RedrawMessageInvalidatesTheFrameAndDraws) {
    Probe* c = Make("c", GuiRect(5, 5, 15, 15));
    root->Add(c, false);
    drawLog.clear();
    GuiMessage redraw;
    redraw.type = GuiMsg::kRedraw;
    c->Message(redraw);
    EXPECT_EQ(screen.invalidated.back(), GuiRect(5, 5, 15, 15));
    EXPECT_EQ(drawLog, (std::vector<std::string>{"c"}));
    EXPECT_EQ(screen.blits, 1);
}

TEST_F(GuiTreeTest, SetColorInvalidatesOnlyForValidIndexes) {
    Probe* c = Make("c", GuiRect(5, 5, 15, 15));
    root->Add(c, false);
    screen.invalidated.clear();
    c->SetColor(4, 9);
    EXPECT_TRUE(screen.invalidated.empty());
    c->SetColor(3, 1);
    EXPECT_EQ(c->Color(3), 1);
    EXPECT_EQ(screen.invalidated.size(), 1u);
}

TEST_F(GuiTreeTest, TheTreeWorksWithoutAScreen) {
    GuiSetScreen(nullptr);
    Probe* c = Make("c", GuiRect(5, 5, 15, 15));
    root->Add(c, true);
    c->Resize(GuiRect(0, 0, 9, 9));
    EXPECT_EQ(c->Visible(), GuiRect(0, 0, 9, 9));
    EXPECT_EQ(root->Remove(c, true), c);
    EXPECT_FALSE(c->IsShown());
    delete c;
}

// ---- searches ----

TEST_F(GuiTreeTest, SearchesByIdTypeAndAncestry) {
    Probe* app = Make("app", GuiRect(0, 0, 99, 99), 1);
    Probe* tab = Make("tab", GuiRect(0, 0, 50, 50), 2);
    Probe* leaf = Make("leaf", GuiRect(0, 0, 9, 9), 3);
    root->Add(app, false);
    app->Add(tab, false);
    tab->Add(leaf, false);
    EXPECT_EQ(root->Find(3, false), nullptr);
    EXPECT_EQ(root->Find(3, true), leaf);
    EXPECT_EQ(app->Find(2, false), tab);
    EXPECT_TRUE(app->Contains(leaf));
    EXPECT_TRUE(app->Contains(app));
    EXPECT_FALSE(tab->Contains(app));
    EXPECT_EQ(GuiIsDescendant(app, leaf), 1);
    EXPECT_EQ(GuiIsDescendant(tab, app), 0);
    EXPECT_EQ(GuiIsDescendant(root.get(), leaf), 1);
    Probe loose("loose", GuiRect(0, 0, 1, 1));
    EXPECT_EQ(GuiIsDescendant(app, &loose), 0);
}

TEST_F(GuiTreeTest, IsDescendantStopsAtThePresentationManager) {
    GuiObject outer(GuiRect(0, 0, 200, 300), 0, 0);
    Probe* c = Make("c", GuiRect(0, 0, 9, 9));
    root->Add(c, false);
    outer.Add(root.get(), false);
    EXPECT_EQ(GuiIsDescendant(&outer, c), 0);
    outer.Remove(root.get(), false);
}

TEST_F(GuiTreeTest, TypeSearchesLookAtSelfChildrenAndAncestors) {
    struct Typed : Probe {
        Typed(uint8_t type, const GuiRect& r) : Probe("t", r) { type_ = type; }
    };
    auto* app = new Typed(GuiType::kApplication, GuiRect(0, 0, 99, 99));
    auto* tab = new Typed(GuiType::kTabPanel, GuiRect(0, 0, 9, 9));
    auto* win = new Typed(GuiType::kWindow, GuiRect(0, 0, 50, 50));
    auto* leaf = new Typed(GuiType::kPlain, GuiRect(0, 0, 5, 5));
    root->Add(app, false);
    app->Add(tab, false);
    app->Add(win, false);
    win->Add(leaf, false);
    EXPECT_EQ(GuiFindChildKind158(app), tab);
    EXPECT_EQ(GuiFindChildKind158(win), nullptr);
    EXPECT_EQ(leaf->FindByType(GuiType::kWindow), nullptr);
    EXPECT_EQ(leaf->FindTypeNearby(GuiType::kTabPanel), tab);  // a child of an ancestor
    EXPECT_EQ(leaf->FindTypeNearby(GuiType::kApplication), app);
    EXPECT_EQ(leaf->FindTypeNearby(199), nullptr);
    EXPECT_TRUE(leaf->IsWithinType(GuiType::kWindow));
    EXPECT_FALSE(leaf->IsWithinType(GuiType::kTabPanel));
}

TEST_F(GuiTreeTest, CoveredWhenAFrontSiblingOverlapsAtAnyLevel) {
    Probe* back = Make("back", GuiRect(0, 0, 99, 99));
    Probe* leaf = Make("leaf", GuiRect(10, 10, 19, 19));
    root->Add(back, false);
    back->Add(leaf, false);
    EXPECT_FALSE(leaf->IsCovered());
    Probe* far = Make("far", GuiRect(50, 50, 60, 60));
    root->Add(far, false);
    EXPECT_FALSE(leaf->IsCovered());
    Probe* over = Make("over", GuiRect(15, 15, 30, 30));
    root->Add(over, false);
    EXPECT_TRUE(leaf->IsCovered());
    EXPECT_FALSE(over->IsCovered());
}

TEST_F(GuiTreeTest, FocusNeighboursSkipNonClientAndUnfocusableChildren) {
    Probe* form = Make("form", GuiRect(0, 0, 159, 239));
    root->Add(form, false);
    Probe* a = Make("a", GuiRect(0, 10, 50, 20));
    Probe* b = Make("b", GuiRect(0, 30, 50, 35));
    Probe* b2 = Make("b2", GuiRect(60, 30, 90, 50));
    Probe* bar = Make("bar", GuiRect(0, 22, 50, 24), 0, GuiStatus::kNonClient);
    Probe* label = Make("label", GuiRect(0, 25, 50, 26));
    label->RemoveStatus(GuiStatus::kCanFocus);
    for (Probe* p : {a, b, b2, bar, label}) form->AddToEnd(p, false);
    EXPECT_EQ(form->NextFocusBelow(10), b);  // b before b2: ties keep the first
    EXPECT_EQ(form->NextFocusDownByBottom(30), b);
    EXPECT_EQ(form->NextFocusDownByBottom(35), b2);
    EXPECT_EQ(form->NextFocusAbove(30), a);
    EXPECT_EQ(form->NextFocusAbove(10), nullptr);
    EXPECT_EQ(form->NextFocusBelow(30), nullptr);
}

TEST_F(GuiTreeTest, BroadcastSurvivesAChildLeavingDuringIt) {
    Probe* a = Make("a", GuiRect(0, 0, 9, 9));
    Probe* b = Make("b", GuiRect(0, 0, 9, 9));
    root->Add(b, false);
    root->Add(a, false);
    a->handler = [&](GuiMessage& m, uint16_t& answer) {
        if (m.type != 2000) return false;
        GuiDestroyObject(root.get(), a);
        answer = 1;
        return true;
    };
    b->handler = [](GuiMessage& m, uint16_t& answer) {
        answer = 2;
        return m.type == 2000;
    };
    GuiMessage m;
    m.type = 2000;
    EXPECT_EQ(root->BroadcastMessage(m), 2);
    EXPECT_EQ(Children(*root), (std::vector<GuiObject*>{b}));
}

// The front child takes its next sibling out while it handles the message;
// the child behind that one still hears it, the one taken out does not. With
// fillers between them the broadcast holds more children than it keeps on
// the stack.
TEST_F(GuiTreeTest, BroadcastReachesTheRestWhenTheNextSiblingLeaves) {
    for (const int fillers : {0, 20}) {
        for (const bool destroy : {false, true}) {
            SCOPED_TRACE(testing::Message() << (destroy ? "destroyed" : "removed") << ", "
                                            << fillers << " fillers");
            Probe* front = Make("front", GuiRect(0, 0, 9, 9));
            Probe* middle = Make("middle", GuiRect(0, 0, 9, 9));
            Probe* back = Make("back", GuiRect(0, 0, 9, 9));
            std::vector<GuiObject*> kept{front};
            root->AddToEnd(front, false);
            root->AddToEnd(middle, false);
            for (int i = 0; i < fillers; ++i) {
                Probe* filler = Make("filler", GuiRect(0, 0, 9, 9));
                root->AddToEnd(filler, false);
                kept.push_back(filler);
            }
            root->AddToEnd(back, false);
            kept.push_back(back);
            std::vector<std::string> heard;
            std::unique_ptr<GuiObject> removed;
            front->handler = [&](GuiMessage& m, uint16_t& answer) {
                if (m.type != 2000) return false;
                heard.push_back("front");
                if (destroy) {
                    GuiDestroyObject(root.get(), middle);
                } else {
                    removed.reset(root->Remove(middle, false));
                }
                answer = 1;
                return true;
            };
            const auto record = [&heard](const char* name) {
                return [&heard, name](GuiMessage& m, uint16_t& answer) {
                    if (m.type != 2000) return false;
                    heard.push_back(name);
                    answer = 7;
                    return true;
                };
            };
            middle->handler = record("middle");
            back->handler = record("back");
            GuiMessage m;
            m.type = 2000;
            EXPECT_EQ(root->BroadcastMessage(m), 7);
            EXPECT_EQ(heard, (std::vector<std::string>{"front", "back"}));
            EXPECT_EQ(Children(*root), kept);
            for (GuiObject* p : kept) GuiDestroyObject(root.get(), p);
        }
    }
}

TEST_F(GuiTreeTest, ClientRelativeHelpers) {
    Probe* c = Make("c", GuiRect(10, 20, 59, 69));
    c->SetStyle(2);
    c->InitClient();
    root->Add(c, false);
    GuiMessage pen;
    pen.SetWord0(GuiPackPoint(15, 30));
    const uint32_t p = c->ScreenToClient(pen);
    EXPECT_EQ(GuiPackedX(p), 4);
    EXPECT_EQ(GuiPackedY(p), 9);
    screen.invalidated.clear();
    c->InvalidateRelative(GuiRect(0, 0, 4, 4));
    c->InvalidateClient();
    EXPECT_EQ(screen.invalidated,
              (std::vector<GuiRect>{GuiRect(11, 21, 15, 25), GuiRect(11, 21, 58, 68)}));
}

}  // namespace
}  // namespace tl
