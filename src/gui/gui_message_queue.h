#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "gui/gui_message.h"

namespace tl {

// A countdown on the host's 55 ms tick that posts message 30 to its owner.
struct GuiTimer {
    GuiTimer* next = nullptr;
    GuiObject* owner = nullptr;
    int32_t ticksLeft = 0;
    int32_t period = 0;  // 0 or less: one-shot
    uint16_t id = 0;
};

// The single FIFO of posted messages. Nodes come from pools of 40 and are recycled
// through a free list, so the steady state allocates nothing. A deferred deletion
// (message 3) that is purged, or still queued when the queue is deleted, is
// carried out then: the object it names would otherwise never be deleted.
class GuiMessageQueue {
public:
    static constexpr uint16_t kPoolNodes = 40;

    GuiMessageQueue();
    virtual ~GuiMessageQueue();
    GuiMessageQueue(const GuiMessageQueue&) = delete;
    GuiMessageQueue& operator=(const GuiMessageQueue&) = delete;

    // Appends a copy; false (the message dropped) when no node can be had.
    bool Push(const GuiMessage& message);
    // Overwrites the payload of a queued message with the same type, target and
    // data word (it keeps its place), else pushes.
    void PushOrMerge(const GuiMessage& message);
    // Drops queued messages with the same type, data word and target, then pushes.
    void PushReplace(const GuiMessage& message);
    // The oldest message into out; 0 when empty.
    int Pop(GuiMessage& out);
    // Blocking pop: while empty, shrinks the pools, answers 56 when the quit flag
    // is set, else lets the host process one message and ends the busy state.
    void Wait(GuiMessage& out);

    void PurgeTarget(const GuiObject* object);
    // Removes every queued message that names the object (GuiMessage::Names):
    // nothing queued may reach an object once it is deleted.
    void PurgeObject(const GuiObject* object);
    // 1 when any message was removed.
    int PurgeMatching(const std::function<bool(const GuiMessage&)>& test);
    void PurgeType(uint16_t type);
    // Takes the oldest message the test accepts out of the queue: 0 when there
    // is none. Unlike a purge it carries out nothing; a deferred deletion taken
    // out is the caller's to deliver.
    int Take(const std::function<bool(const GuiMessage&)>& test, GuiMessage& out);

    void SetTimer(GuiObject* owner, uint16_t id, int32_t ticks, int32_t period);
    // Id 0 removes every timer of the owner.
    void KillTimer(GuiObject* owner, uint16_t id);
    // One tick of the host's timer.
    void TimerTick();

    bool QuitFlag() const { return quit_ != 0; }
    void SetQuitFlag(bool on) { quit_ = on ? 1 : 0; }

    // Inspection for the restart step and tests.
    const GuiMessage* Head() const { return head_; }
    size_t Count() const;
    size_t PoolCount() const;
    size_t FreeCount() const;
    const GuiTimer* Timers() const { return timers_; }

private:
    struct Pool {
        uint16_t count = 0;
        GuiMessage* nodes = nullptr;
        Pool* next = nullptr;
    };

    bool GrowPool(uint16_t nodes);
    void ShrinkPools();
    void FreeNode(GuiMessage* node);
    // Unlinks and frees every queued message the test accepts. An object whose
    // deferred deletion (message 3) is dropped is deleted then, as nothing else
    // would; dying names one whose deletion is already under way.
    int RemoveWhere(const std::function<bool(const GuiMessage&)>& test,
                    const GuiObject* dying = nullptr);
    GuiMessage* FindQueued(uint16_t type, const GuiObject* target, uint16_t data) const;

    Pool* pools_ = nullptr;  // newest first
    GuiMessage* head_ = nullptr;
    GuiMessage* tail_ = nullptr;
    GuiMessage* freeHead_ = nullptr;
    GuiMessage* freeTail_ = nullptr;
    GuiTimer* timers_ = nullptr;
    uint32_t quit_ = 0;
};

// Dispatches the queued messages without waiting. Type 60 messages are held back
// and re-queued in order at the end; a dispatch answering 20 stops at once.
uint16_t GuiRunModalLoop(GuiMessageQueue* queue);

// Posts a redraw (message 14) of the object; repeated requests collapse into one
// at the end of the queue.
void GuiPostRedraw(GuiObject* object);
// Queues a message of the type and data from source to target; nothing without
// a target or a queue.
void GuiPostTo(GuiObject* target, GuiObject* source, uint16_t type, uint16_t data);
// The same message handed to the target at once: its answer, 0 without one.
uint16_t GuiSendTo(GuiObject* target, GuiObject* source, uint16_t type, uint16_t data);

}  // namespace tl
