#include "gui/gui_message_queue.h"

#include <gtest/gtest.h>

#include <vector>

#include "gui/gui_probes.h"
#include "support/gui_fixture.h"

namespace tl {
namespace {

GuiMessage Msg(uint16_t type, GuiObject* target = nullptr, uint16_t data = 0, uint32_t word0 = 0) {
    GuiMessage m;
    m.type = type;
    m.target = target;
    m.data = data;
    m.SetWord0(word0);
    return m;
}

std::vector<uint16_t> QueuedTypes(const GuiMessageQueue& q) {
    std::vector<uint16_t> out;
    for (const GuiMessage* m = q.Head(); m; m = m->link) out.push_back(m->type);
    return out;
}

using GuiQueueTest = GuiFixture;

TEST_F(GuiQueueTest, FifoOrderAndClearedLink) {
    for (uint16_t t = 1000; t < 1005; ++t) queue->Push(Msg(t));
    GuiMessage m;
    for (uint16_t t = 1000; t < 1005; ++t) {
        ASSERT_EQ(queue->Pop(m), 1);
        EXPECT_EQ(m.type, t);
        EXPECT_EQ(m.link, nullptr);
    }
    EXPECT_EQ(queue->Pop(m), 0);
}

TEST_F(GuiQueueTest, PoolGrowsAt41AndAnEmptyWaitShrinksIt) {
    EXPECT_EQ(queue->PoolCount(), 1u);
    EXPECT_EQ(queue->FreeCount(), 40u);
    for (int i = 0; i < 40; ++i) queue->Push(Msg(1000));
    EXPECT_EQ(queue->PoolCount(), 1u);
    queue->Push(Msg(1001));
    EXPECT_EQ(queue->PoolCount(), 2u);
    EXPECT_EQ(queue->Count(), 41u);
    EXPECT_EQ(queue->FreeCount(), 39u);

    GuiMessage m;
    while (queue->Pop(m)) {
    }
    EXPECT_EQ(queue->PoolCount(), 2u);  // popping alone keeps the pool
    // The host's one pumped message posts something, so Wait returns after it.
    host.QueueEvent([this] { queue->Push(Msg(1002)); });
    queue->Wait(m);
    EXPECT_EQ(m.type, 1002);
    EXPECT_EQ(queue->PoolCount(), 1u);
    EXPECT_EQ(queue->FreeCount(), 40u);
    EXPECT_EQ(host.PumpCount(), 1u);
}

TEST_F(GuiQueueTest, WaitEndsTheBusyStateAfterEachPumpAndAnswersQuit) {
    int busyEnds = 0;
    GuiGlobals().os.busyEnd = [&] { ++busyEnds; };
    host.QueueEvent([] {});
    host.QueueEvent([this] { queue->SetQuitFlag(true); });
    GuiMessage m;
    m.SetWord0(77);
    m.payload1 = 88;
    m.data = 5;
    queue->Wait(m);
    EXPECT_EQ(m.type, GuiMsg::kQuit);
    EXPECT_EQ(m.data, 0);
    EXPECT_EQ(m.target, nullptr);
    EXPECT_EQ(m.Word0(), 77u);  // payload untouched
    EXPECT_EQ(m.payload1, 88u);
    EXPECT_EQ(busyEnds, 2);
    EXPECT_EQ(host.PumpCount(), 2u);
}

TEST_F(GuiQueueTest, QueuedMessagesWinOverQuit) {
    queue->SetQuitFlag(true);
    queue->Push(Msg(1000));
    GuiMessage m;
    queue->Wait(m);
    EXPECT_EQ(m.type, 1000);
    queue->Wait(m);
    EXPECT_EQ(m.type, GuiMsg::kQuit);
    EXPECT_EQ(host.PumpCount(), 0u);
}

TEST_F(GuiQueueTest, PushOrMergeOverwritesOnlyThePayloadInPlace) {
    GuiObject a, b;
    queue->Push(Msg(30, &a, 1, 10));
    queue->Push(Msg(30, &b, 1, 20));
    queue->Push(Msg(31, &a, 1, 30));
    GuiMessage merged = Msg(30, &a, 1, 99);
    merged.payload1 = 7;
    merged.source = &b;
    queue->PushOrMerge(merged);
    queue->PushOrMerge(Msg(30, &a, 2, 5));  // other data word: a new message
    ASSERT_EQ(queue->Count(), 4u);
    GuiMessage m;
    queue->Pop(m);
    EXPECT_EQ(m.target, &a);
    EXPECT_EQ(m.Word0(), 99u);
    EXPECT_EQ(m.payload1, 7u);
    EXPECT_EQ(m.source, nullptr);  // only the payload words change
    queue->Pop(m);
    EXPECT_EQ(m.Word0(), 20u);
}

TEST_F(GuiQueueTest, PushReplaceMovesTheMessageToTheEnd) {
    GuiObject a, b;
    queue->Push(Msg(1000));
    queue->Push(Msg(14, &a));
    queue->Push(Msg(14, &b));
    queue->Push(Msg(1001));
    queue->Push(Msg(14, &a));  // a duplicate further back goes too
    queue->PushReplace(Msg(14, &a, 0, 42));
    ASSERT_EQ(queue->Count(), 4u);
    std::vector<GuiObject*> targets;
    for (const GuiMessage* m = queue->Head(); m; m = m->link) targets.push_back(m->target);
    EXPECT_EQ(targets, (std::vector<GuiObject*>{nullptr, &b, nullptr, &a}));
    EXPECT_EQ(QueuedTypes(*queue), (std::vector<uint16_t>{1000, 14, 1001, 14}));

    GuiPostRedraw(&b);
    GuiPostRedraw(&b);
    EXPECT_EQ(QueuedTypes(*queue), (std::vector<uint16_t>{1000, 1001, 14, 14}));
    EXPECT_EQ(queue->Count(), 4u);
}

TEST_F(GuiQueueTest, PurgesRemoveMatchingMessagesAndRecycleNodes) {
    GuiObject a, b;
    queue->Push(Msg(1000, &a));
    queue->Push(Msg(1001, &b));
    queue->Push(Msg(1000, &b));
    queue->Push(Msg(1002, &a));
    queue->PurgeTarget(&a);
    EXPECT_EQ(QueuedTypes(*queue), (std::vector<uint16_t>{1001, 1000}));
    queue->PurgeType(1000);
    EXPECT_EQ(QueuedTypes(*queue), (std::vector<uint16_t>{1001}));
    EXPECT_EQ(queue->PurgeMatching([](const GuiMessage& m) { return m.type == 5; }), 0);
    EXPECT_EQ(queue->PurgeMatching([](const GuiMessage& m) { return m.type == 1001; }), 1);
    EXPECT_EQ(queue->Count(), 0u);
    EXPECT_EQ(queue->FreeCount(), 40u);
    // The tail was removed too: pushing again must still work.
    queue->Push(Msg(1003));
    queue->Push(Msg(1004));
    EXPECT_EQ(QueuedTypes(*queue), (std::vector<uint16_t>{1003, 1004}));
}

TEST_F(GuiQueueTest, WithoutMemoryMessagesAndTimersAreDroppedQuietly) {
    GuiGlobals().allocationBudget = 0;
    for (int i = 0; i < 40; ++i) queue->Push(Msg(1000));
    queue->Push(Msg(1001));  // no second pool can be had
    EXPECT_EQ(queue->Count(), 40u);
    EXPECT_EQ(queue->PoolCount(), 1u);
    GuiObject owner;
    queue->SetTimer(&owner, 1, 5, 5);
    EXPECT_EQ(queue->Timers(), nullptr);
    GuiGlobals().allocationBudget = -1;
    queue->Push(Msg(1001));
    EXPECT_EQ(queue->Count(), 41u);
}

// ---- timers ----

TEST_F(GuiQueueTest, TickCoalescesWithAPendingTimerMessage) {
    GuiObject owner;
    queue->SetTimer(&owner, 7, 1, 1);
    for (int i = 0; i < 5; ++i) queue->TimerTick();
    ASSERT_EQ(queue->Count(), 1u);
    EXPECT_EQ(queue->Head()->type, GuiMsg::kTimer);
    EXPECT_EQ(queue->Head()->data, 7);
    EXPECT_EQ(queue->Head()->target, &owner);
    GuiMessage m;
    queue->Pop(m);
    queue->TimerTick();
    EXPECT_EQ(queue->Count(), 1u);
}

TEST_F(GuiQueueTest, PeriodicOneShotAndZeroTickTimers) {
    GuiObject caret, once, never;
    queue->SetTimer(&caret, 1, 9, 9);
    queue->SetTimer(&once, 1, 2, 0);
    queue->SetTimer(&never, 1, 0, 5);
    std::vector<int> caretFires, onceFires;
    for (int tick = 1; tick <= 30; ++tick) {
        queue->TimerTick();
        GuiMessage m;
        while (queue->Pop(m)) {
            ASSERT_NE(m.target, &never);
            (m.target == &caret ? caretFires : onceFires).push_back(tick);
        }
    }
    EXPECT_EQ(caretFires, (std::vector<int>{9, 18, 27}));
    EXPECT_EQ(onceFires, (std::vector<int>{2}));
    int timers = 0;
    for (const GuiTimer* t = queue->Timers(); t; t = t->next) ++timers;
    EXPECT_EQ(timers, 2);  // the one-shot is gone, the zero-tick one stays
}

TEST_F(GuiQueueTest, HostClockDrivesTheTimers) {
    GuiObject caret;
    queue->SetTimer(&caret, 1, 9, 9);
    host.AdvanceClock(9 * 55 - 1);
    EXPECT_EQ(queue->Count(), 0u);
    host.AdvanceClock(1);
    EXPECT_EQ(queue->Count(), 1u);
}

TEST_F(GuiQueueTest, WaitOnAnIdleHostRunsTheClockUntilATimerFires) {
    GuiObject caret;
    queue->SetTimer(&caret, 3, 4, 4);
    GuiMessage m;
    queue->Wait(m);
    EXPECT_EQ(m.type, GuiMsg::kTimer);
    EXPECT_EQ(m.data, 3);
    EXPECT_EQ(host.TickCount(), 4u * 55u);
}

TEST_F(GuiQueueTest, SetTimerRestartsAndKillTimerZeroRemovesAllOfTheOwner) {
    GuiObject a, b;
    queue->SetTimer(&a, 1, 5, 5);
    queue->SetTimer(&a, 1, 2, 3);
    queue->SetTimer(&a, 2, 5, 5);
    queue->SetTimer(&a, 0, 5, 5);
    queue->SetTimer(&b, 1, 5, 5);
    int aTimers = 0;
    for (const GuiTimer* t = queue->Timers(); t; t = t->next) {
        if (t->owner == &a && t->id == 1) {
            EXPECT_EQ(t->ticksLeft, 2);
            EXPECT_EQ(t->period, 3);
        }
        aTimers += t->owner == &a;
    }
    EXPECT_EQ(aTimers, 3);

    queue->KillTimer(&a, 2);
    queue->KillTimer(&a, 9);  // none: nothing happens
    queue->KillTimer(&a, 0);
    ASSERT_NE(queue->Timers(), nullptr);
    EXPECT_EQ(queue->Timers()->owner, &b);
    EXPECT_EQ(queue->Timers()->next, nullptr);
}

// ---- the non-blocking drain ----

TEST_F(GuiQueueTest, DrainKeepsDeferredMessagesInOrder) {
    Probe target("t", GuiRect(0, 0, 9, 9));
    target.handler = [](GuiMessage& m, uint16_t& answer) {
        answer = m.data;
        return true;
    };
    queue->Push(Msg(60, &target, 1));
    queue->Push(Msg(1000, &target, 11));
    queue->Push(Msg(60, &target, 2));
    queue->Push(Msg(1001, &target, 12));
    queue->Push(Msg(1002, &target, 13));
    queue->Push(Msg(60, &target, 3));
    EXPECT_EQ(GuiRunModalLoop(queue.get()), 0);  // nothing dispatched after the last held one
    ASSERT_EQ(target.received.size(), 3u);
    std::vector<uint16_t> held;
    for (const GuiMessage* m = queue->Head(); m; m = m->link) {
        EXPECT_EQ(m->type, 60);
        held.push_back(m->data);
    }
    EXPECT_EQ(held, (std::vector<uint16_t>{1, 2, 3}));

    queue->PurgeType(60);
    queue->Push(Msg(60, &target, 1));
    queue->Push(Msg(1000, &target, 11));
    queue->Push(Msg(1001, &target, 12));
    EXPECT_EQ(GuiRunModalLoop(queue.get()), 12);
}

TEST_F(GuiQueueTest, DrainStopsAtTwentyAndDropsTheHeldMessages) {
    Probe target("t", GuiRect(0, 0, 9, 9));
    target.handler = [](GuiMessage& m, uint16_t& answer) {
        answer = m.data;
        return true;
    };
    queue->Push(Msg(60, &target, 1));
    queue->Push(Msg(1000, &target, 20));
    queue->Push(Msg(1001, &target, 5));
    EXPECT_EQ(GuiRunModalLoop(queue.get()), 20);
    EXPECT_EQ(QueuedTypes(*queue), (std::vector<uint16_t>{1001}));
}

}  // namespace
}  // namespace tl
