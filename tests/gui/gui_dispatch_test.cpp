// Routing of desktop input through the event loop: pen messages to the object
// under the pen or the top modal object, keys to the key owner, and the close
// request through the input handler.
#include <gtest/gtest.h>

#include <vector>

#include "gui/gui_message_queue.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_probes.h"
#include "gui/gui_state.h"
#include "support/gui_loop_fixture.h"

namespace tl {
namespace {

using Types = std::vector<uint16_t>;
const Types kPen = {GuiMsg::kPenMove, GuiMsg::kPenDown, GuiMsg::kPenUp, GuiMsg::kPointerEnter,
                    GuiMsg::kPointerLeave};

uint32_t At(int x, int y) {
    return GuiPackPoint(int16_t(x), int16_t(y));
}

using GuiRouting = GuiLoopFixture;

TEST_F(GuiRouting, APenDownWhileThePenIsDownFirstLiftsItAtTheLastPoint) {
    auto* a = Make<Probe>(root.get(), "a", GuiRect(10, 10, 59, 59));
    script.PenDown(20, 20).PenDown(30, 30).PenUp(30, 30);
    EXPECT_EQ(script.Run(*pm), GuiMsg::kEndLoop);
    EXPECT_TRUE(script.UsedUp());
    EXPECT_EQ(a->Types({GuiMsg::kPenMove, GuiMsg::kPenDown, GuiMsg::kPenUp}),
              (Types{10, 9, 11, 10, 9, 11}));
    // The lift in between, and the move before it, are at the first point.
    std::vector<uint32_t> points;
    for (const GuiMessage& m : a->received)
        if (m.type == GuiMsg::kPenMove || m.type == GuiMsg::kPenUp) points.push_back(m.Point());
    EXPECT_EQ(points, (std::vector<uint32_t>{At(20, 20), At(20, 20), At(30, 30), At(30, 30)}));
}

TEST_F(GuiRouting, ASimulatedTapDoesNotLiftThePenItself) {
    auto* a = Make<Probe>(root.get(), "a", GuiRect(10, 10, 59, 59));
    pm->SuppressSyntheticPen(true);
    script.PenDown(20, 20).PenDown(30, 30).Then([&] { pm->SuppressSyntheticPen(false); });
    script.PenUp(30, 30);
    script.Run(*pm);
    EXPECT_EQ(a->Types({GuiMsg::kPenDown, GuiMsg::kPenUp}), (Types{10, 10, 11}));
}

TEST_F(GuiRouting, CrossingIntoAnotherObjectLeavesAndEntersWithoutAMove) {
    auto* a = Make<Probe>(root.get(), "a", GuiRect(0, 0, 59, 59));
    auto* b = Make<Probe>(root.get(), "b", GuiRect(60, 0, 119, 59));
    script.PenDown(20, 20).PenMove(30, 20).PenMove(70, 20).PenMove(80, 20).PenUp(80, 20);
    script.Run(*pm);
    EXPECT_EQ(a->Types(kPen), (Types{18, 10, 9, 19}));
    EXPECT_EQ(b->Types(kPen), (Types{18, 9, 9, 11}));
    EXPECT_EQ(b->received.back().Point(), At(80, 20));
    EXPECT_EQ(pm->StrokeOwner(), nullptr);
}

TEST_F(GuiRouting, ReleasingOutsideThePressedObjectLeavesItWithoutAPenUp) {
    auto* a = Make<Probe>(root.get(), "a", GuiRect(10, 10, 59, 59));
    auto* b = Make<Probe>(root.get(), "b", GuiRect(90, 90, 119, 119));
    // a keeps the stroke, as a drag source does.
    script.PenDown(20, 20).Then([&] { GuiSetPointerOwner(a); }).PenUp(100, 100);
    script.Run(*pm);
    EXPECT_EQ(a->Types(kPen), (Types{18, 10, 19}));
    EXPECT_EQ(b->Types(kPen), (Types{18}));
    EXPECT_EQ(pm->PointerOwner(), b);
    EXPECT_EQ(pm->StrokeOwner(), nullptr) << "the stroke ends with the lift all the same";
}

TEST_F(GuiRouting, APenMoveWithoutAPenDownPressesFirst) {
    auto* a = Make<Probe>(root.get(), "a", GuiRect(10, 10, 59, 59));
    script.PenMove(20, 20).PenUp(20, 20);
    script.Run(*pm);
    EXPECT_EQ(a->Types(kPen), (Types{18, 10, 9, 9, 11}));
}

TEST_F(GuiRouting, TheTopModalObjectGetsEveryPenMessage) {
    auto* far = Make<Probe>(root.get(), "far", GuiRect(90, 90, 119, 119));
    auto* modal = Make<Probe>(root.get(), "modal", GuiRect(0, 0, 9, 9));
    GuiPushModal(modal);
    EXPECT_EQ(pm->KeyOwner(), modal);
    script.Tap(100, 100);
    script.Run(*pm);
    EXPECT_EQ(modal->Types(kPen), (Types{10, 9, 11}));
    EXPECT_TRUE(far->Types(kPen).empty());
    GuiPopModal(modal);
    EXPECT_FALSE(modal->HasStatus(GuiStatus::kModal));
    EXPECT_EQ(pm->KeyOwner(), nullptr);
}

// A quick tap: press and release both queued, the focus that the press
// gives runs a loop that takes the release first. What took the pen with
// the press still gets the release and lets the pen go.
TEST_F(GuiRouting, AReleaseTakenWhileThePressMovedTheFocusStillReachesThePen) {
    auto* a = Make<Probe>(root.get(), "a", GuiRect(10, 10, 59, 59), 0, GuiStatus::kCanFocus);
    auto* far = Make<Probe>(root.get(), "far", GuiRect(90, 90, 119, 119));
    a->handler = [a](GuiMessage& m, std::uint16_t&) {
        if (m.type == GuiMsg::kGainFocus) GuiRunModalLoop(GuiGetMessageQueue());
        if (m.type == GuiMsg::kPenDown) GuiPushModal(a);
        if (m.type == GuiMsg::kPenUp) GuiPopModal(a);
        return false;
    };
    for (std::uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
        GuiMessage m;
        m.type = type;
        m.SetWord0(At(20, 20));
        GuiGetMessageQueue()->Push(m);
    }
    GuiRunModalLoop(GuiGetMessageQueue());
    EXPECT_EQ(pm->ModalCount(), 0);
    EXPECT_EQ(a->Types({GuiMsg::kPenDown, GuiMsg::kPenUp}).back(), GuiMsg::kPenUp);
    // The next tap reaches the object under it.
    script.Tap(100, 100);
    script.Run(*pm);
    EXPECT_EQ(far->Types({GuiMsg::kPenDown, GuiMsg::kPenUp}), (Types{GuiMsg::kPenDown, GuiMsg::kPenUp}));
}

TEST_F(GuiRouting, ANinthModalPushIsIgnored) {
    std::vector<Probe*> probes;
    for (int i = 0; i < 9; ++i) probes.push_back(Make<Probe>(root.get(), "m", GuiRect(0, 0, 9, 9)));
    for (Probe* p : probes) GuiPushModal(p);
    EXPECT_EQ(pm->ModalCount(), GuiPresentationManager::kModalDepth);
    EXPECT_EQ(pm->TopModal(), probes[7]);
    EXPECT_FALSE(probes[8]->HasStatus(GuiStatus::kModal));
    // Popping from the middle keeps the order of the rest.
    GuiPopModal(probes[3]);
    EXPECT_EQ(pm->ModalCount(), 7);
    EXPECT_EQ(pm->TopModal(), probes[7]);
}

TEST_F(GuiRouting, AKeyCaptureObjectBorrowsTheKeysWhileTouched) {
    auto* field = Make<Probe>(root.get(), "field", GuiRect(0, 0, 59, 59));
    auto* pad = Make<Probe>(root.get(), "pad", GuiRect(90, 90, 119, 119), 0,
                            GuiStatus::kKeyCapture);
    pm->SetKeyOwner(field);
    script.PenDown(100, 100).PenUp(100, 100).Key(13);
    script.Run(*pm);
    EXPECT_EQ(pad->Count(GuiMsg::kKey), 1);
    EXPECT_FALSE(pad->Got(GuiMsg::kGainFocus));
    // Whoever asks for the focus object ends the capture.
    EXPECT_EQ(pm->GetFocusObject(), field);
    EXPECT_TRUE(pad->Got(GuiMsg::kLoseFocus));
    EXPECT_FALSE(field->Got(GuiMsg::kKey));
}

TEST_F(GuiRouting, AHandlerDeletingTheObjectUnderThePenEndsTheRouteSafely) {
    auto* a = Make<Probe>(root.get(), "a", GuiRect(0, 0, 59, 59));
    auto* b = Make<Probe>(root.get(), "b", GuiRect(60, 0, 119, 59));
    bool bDeleted = false;
    b->deleted = &bDeleted;
    a->handler = [&](GuiMessage& m, uint16_t&) {
        if (m.type == GuiMsg::kPointerLeave) delete b;
        return false;
    };
    script.PenDown(20, 20).PenDown(70, 20).PenUp(70, 20);
    script.Run(*pm);
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(pm->PointerOwner(), nullptr);
    EXPECT_EQ(Children(*root), std::vector<GuiObject*>{a});
}

// ---- keys ----

TEST_F(GuiRouting, KeysGoToTheKeyOwnerWithTheirCodeAndAreDroppedWhileThePenIsDown) {
    auto* a = Make<Probe>(root.get(), "a", GuiRect(10, 10, 59, 59));
    script.PenDown(20, 20).Key(13).PenUp(20, 20).Key(600, 3);
    script.Run(*pm);
    ASSERT_EQ(a->Count(GuiMsg::kKey), 1);
    const GuiMessage* key = a->Last(GuiMsg::kKey);
    EXPECT_EQ(key->data, 600);
    EXPECT_EQ(key->Word0(), (600u << 16) | 3u);
    EXPECT_EQ(GuiGlobals().lastKeyWord, (600u << 16) | 3u);
}

TEST_F(GuiRouting, TheMinusKeyTogglesShiftWhenItIsShiftElseArrivesAs45) {
    struct Case {
        bool minusIsShift;
        int minusKeys;
        uint8_t shiftAfter;
        int delivered;
    };
    for (const Case& c : {Case{false, 1, 0, 1}, Case{true, 1, 3, 0}, Case{true, 2, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.minusIsShift << " " << c.minusKeys);
        GuiGlobals().os.minusIsShift = [&] { return c.minusIsShift ? 1 : 0; };
        GuiPresentationManager manager(GuiRect(0, 0, 159, 239));
        auto* a = new Probe("a", GuiRect(10, 10, 59, 59));
        manager.Add(a, false);
        ASSERT_EQ(manager.KeyOwner(), a);
        for (int i = 0; i < c.minusKeys; ++i) script.Key(GuiPresentationManager::kMinusKey);
        script.Run(manager);
        EXPECT_EQ(GuiOsShiftState(), c.shiftAfter);
        ASSERT_EQ(a->Count(GuiMsg::kKey), c.delivered);
        if (c.delivered) {
            EXPECT_EQ(a->Last(GuiMsg::kKey)->data, 45);
        }
    }
}

TEST_F(GuiRouting, AKeyAfterShiftCarriesItAndEndsIt) {
    GuiGlobals().os.minusIsShift = [] { return 1; };
    std::vector<uint16_t> cached;
    GuiGlobals().os.shiftKeyCacheApply = [&](GuiMessage& key, GuiObject*) {
        cached.push_back(key.data);
        return key.data == 'x' ? 1 : 0;
    };
    GuiPresentationManager manager(GuiRect(0, 0, 159, 239));
    auto* a = new Probe("a", GuiRect(10, 10, 59, 59));
    manager.Add(a, false);
    script.Key(GuiPresentationManager::kMinusKey).Key('x');
    script.Key(GuiPresentationManager::kMinusKey).Key('y').Key('z');
    script.Run(manager);
    // The cache saw both shifted keys and took the first.
    EXPECT_EQ(cached, (std::vector<uint16_t>{'x', 'y'}));
    ASSERT_EQ(a->Count(GuiMsg::kKey), 2);
    EXPECT_EQ(a->received[a->received.size() - 2].Word0(), ('y' << 16) | 3u);
    EXPECT_EQ(a->Last(GuiMsg::kKey)->Word0(), uint32_t('z') << 16);
}

// ---- other routes ----

TEST_F(GuiRouting, UntargetedMessagesGoToTheInputHandlerThenTheKeyOwner) {
    auto* a = Make<Probe>(root.get(), "a", GuiRect(10, 10, 59, 59), 7);
    auto* handler = Make<Probe>(root.get(), "handler", GuiRect(100, 100, 109, 109));
    pm->SetKeyOwner(a);
    GuiMessage command;
    command.type = GuiMsg::kKeypadCommand;
    EXPECT_EQ(GuiDispatch(command), 0);
    EXPECT_TRUE(a->Got(GuiMsg::kKeypadCommand));
    pm->SetInputHandler(handler);
    GuiDispatch(command);
    EXPECT_TRUE(handler->Got(GuiMsg::kKeypadCommand));
    // Types from 16384 up reach the object with the sender's id.
    GuiMessage tagged;
    tagged.type = 20000;
    tagged.data = 7;
    pm->SetKeyOwner(handler);
    GuiDispatch(tagged);
    EXPECT_TRUE(a->Got(20000));
    EXPECT_FALSE(handler->Got(20000));
}

TEST_F(GuiRouting, ACloseRequestWithASaveErrorKeepsTheHandheldRunning) {
    struct Case {
        uint16_t boxAnswer;
        bool closes;
        int memoryWindows;
    };
    for (const Case& c : {Case{1003, false, 0}, Case{1008, false, 1}, Case{0, true, 0}}) {
        SCOPED_TRACE(c.boxAnswer);
        uint32_t pending = 0;
        int memoryWindows = 0;
        std::vector<uint32_t> boxes;
        GuiOsHooks& os = GuiGlobals().os;
        os.pendingSaveError = [&] { return pending; };
        os.clearPendingSaveError = [&] { pending = 0; };
        os.saveErrorBox = [&](uint32_t code) {
            boxes.push_back(code);
            return c.boxAnswer;
        };
        os.openMemoryUsage = [&] { ++memoryWindows; };
        auto* app = Make<Probe>(root.get(), "app", GuiRect(0, 0, 159, 239));
        // The application fails to save as it is asked to close.
        auto* handler = new Probe("handler", GuiRect());
        handler->handler = [&](GuiMessage& m, uint16_t&) {
            if (m.type == GuiMsg::kCloseApplication) pending = 80;
            return true;
        };
        pm->SetInputHandler(handler);
        const size_t cancels = host.CancelCloseCount();
        GuiMessage close;
        close.type = GuiMsg::kCloseApplication;
        GuiDispatch(close);
        EXPECT_EQ(boxes, std::vector<uint32_t>{80});
        EXPECT_EQ(pending, 0u);
        EXPECT_EQ(app->Got(GuiMsg::kClose), c.closes);
        EXPECT_EQ(host.CancelCloseCount() - cancels, c.closes ? 0u : 1u);
        EXPECT_EQ(memoryWindows, c.memoryWindows);
        delete handler;
        delete app;
        queue->SetQuitFlag(false);
        queue->PurgeType(GuiMsg::kEndLoop);
    }
}

}  // namespace
}  // namespace tl
