#include "gui/gui_message_queue.h"

#include <algorithm>
#include <new>
#include <vector>

#include "base/host_services.h"
#include "gui/gui_object.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

// Notes the object of a deferred deletion that is dropped undelivered.
void CollectOrphan(std::vector<GuiObject*>& orphans, const GuiMessage& m, const GuiObject* dying) {
    if (m.type != GuiMsg::kDeleteObject || !m.source || m.source == dying) return;
    if (std::find(orphans.begin(), orphans.end(), m.source) == orphans.end())
        orphans.push_back(m.source);
}

void DeleteOrphans(const std::vector<GuiObject*>& orphans) {
    for (GuiObject* o : orphans) delete o;
}

}  // namespace

GuiMessageQueue::GuiMessageQueue() {
    GrowPool(kPoolNodes);
}

GuiMessageQueue::~GuiMessageQueue() {
    // Objects that outlive the queue must not reach it through the singleton.
    if (GuiGetMessageQueue() == this) GuiSetMessageQueue(nullptr);
    std::vector<GuiObject*> orphans;
    for (const GuiMessage* m = head_; m; m = m->link) CollectOrphan(orphans, *m, nullptr);
    DeleteOrphans(orphans);
    while (pools_) {
        Pool* next = pools_->next;
        delete[] pools_->nodes;
        delete pools_;
        pools_ = next;
    }
    while (timers_) {
        GuiTimer* next = timers_->next;
        delete timers_;
        timers_ = next;
    }
}

bool GuiMessageQueue::GrowPool(uint16_t n) {
    if (!GuiTakeAllocation()) return false;
    Pool* pool = new (std::nothrow) Pool;
    if (!pool) return false;
    pool->nodes = new (std::nothrow) GuiMessage[n];
    if (!pool->nodes) {
        delete pool;
        return false;
    }
    pool->count = n;
    for (uint16_t i = 0; i < n; ++i) {
        GuiMessage* node = &pool->nodes[i];
        node->link = (i + 1 < n) ? &pool->nodes[i + 1] : nullptr;
    }
    if (freeTail_) {
        freeTail_->link = &pool->nodes[0];
    } else {
        freeHead_ = &pool->nodes[0];
    }
    freeTail_ = &pool->nodes[n - 1];
    pool->next = pools_;
    pools_ = pool;
    return true;
}

// Only called with the queue empty, so every node is free.
void GuiMessageQueue::ShrinkPools() {
    if (!pools_ || !pools_->next) return;
    while (pools_->next) {
        Pool* p = pools_;
        pools_ = p->next;
        delete[] p->nodes;
        delete p;
    }
    Pool* oldest = pools_;
    for (uint16_t i = 0; i < oldest->count; ++i) {
        GuiMessage& node = oldest->nodes[i];
        node = GuiMessage{};
        node.link = (i + 1 < oldest->count) ? &oldest->nodes[i + 1] : nullptr;
    }
    freeHead_ = &oldest->nodes[0];
    freeTail_ = &oldest->nodes[oldest->count - 1];
}

void GuiMessageQueue::FreeNode(GuiMessage* node) {
    node->link = nullptr;
    if (freeTail_) {
        freeTail_->link = node;
    } else {
        freeHead_ = node;
    }
    freeTail_ = node;
}

bool GuiMessageQueue::Push(const GuiMessage& message) {
    if (!freeHead_ && !GrowPool(kPoolNodes)) return false;
    GuiMessage* node = freeHead_;
    freeHead_ = node->link;
    if (!freeHead_) freeTail_ = nullptr;
    *node = message;
    node->link = nullptr;
    if (tail_) {
        tail_->link = node;
    } else {
        head_ = node;
    }
    tail_ = node;
    return true;
}

GuiMessage* GuiMessageQueue::FindQueued(uint16_t type, const GuiObject* target,
                                        uint16_t data) const {
    for (GuiMessage* m = head_; m; m = m->link) {
        if (m->type == type && m->target == target && m->data == data) return m;
    }
    return nullptr;
}

void GuiMessageQueue::PushOrMerge(const GuiMessage& message) {
    if (GuiMessage* queued = FindQueued(message.type, message.target, message.data)) {
        queued->payload0 = message.payload0;
        queued->payload1 = message.payload1;
        return;
    }
    Push(message);
}

void GuiMessageQueue::PushReplace(const GuiMessage& message) {
    const uint16_t type = message.type;
    const uint16_t data = message.data;
    const GuiObject* target = message.target;
    RemoveWhere([&](const GuiMessage& m) {
        return m.type == type && m.data == data && m.target == target;
    });
    Push(message);
}

int GuiMessageQueue::Pop(GuiMessage& out) {
    GuiMessage* node = head_;
    if (!node) return 0;
    head_ = node->link;
    if (!head_) tail_ = nullptr;
    out = *node;
    out.link = nullptr;
    FreeNode(node);
    return 1;
}

void GuiMessageQueue::Wait(GuiMessage& out) {
    while (!head_) {
        ShrinkPools();
        if (quit_) {
            out.type = GuiMsg::kQuit;
            out.data = 0;
            out.target = nullptr;
            out.source = nullptr;
            out.link = nullptr;
            return;
        }
        HostPumpMessage();
        if (auto& busyEnd = GuiGlobals().os.busyEnd) busyEnd();
    }
    Pop(out);
}

int GuiMessageQueue::RemoveWhere(const std::function<bool(const GuiMessage&)>& test,
                                 const GuiObject* dying) {
    std::vector<GuiObject*> orphans;
    int removed = 0;
    GuiMessage* prev = nullptr;
    GuiMessage* m = head_;
    while (m) {
        GuiMessage* next = m->link;
        if (test(*m)) {
            CollectOrphan(orphans, *m, dying);
            if (prev) {
                prev->link = next;
            } else {
                head_ = next;
            }
            if (tail_ == m) tail_ = prev;
            FreeNode(m);
            removed = 1;
        } else {
            prev = m;
        }
        m = next;
    }
    // Only now: their destructors purge this queue again.
    DeleteOrphans(orphans);
    return removed;
}

void GuiMessageQueue::PurgeTarget(const GuiObject* object) {
    RemoveWhere([object](const GuiMessage& m) { return m.target == object; });
}

void GuiMessageQueue::PurgeObject(const GuiObject* object) {
    RemoveWhere([object](const GuiMessage& m) { return m.Names(object); }, object);
}

int GuiMessageQueue::PurgeMatching(const std::function<bool(const GuiMessage&)>& test) {
    return RemoveWhere(test);
}

void GuiMessageQueue::PurgeType(uint16_t type) {
    RemoveWhere([type](const GuiMessage& m) { return m.type == type; });
}

int GuiMessageQueue::Take(const std::function<bool(const GuiMessage&)>& test, GuiMessage& out) {
    GuiMessage* prev = nullptr;
    for (GuiMessage* m = head_; m; prev = m, m = m->link) {
        if (!test(*m)) continue;
        if (prev) {
            prev->link = m->link;
        } else {
            head_ = m->link;
        }
        if (tail_ == m) tail_ = prev;
        out = *m;
        out.link = nullptr;
        FreeNode(m);
        return 1;
    }
    return 0;
}

void GuiMessageQueue::SetTimer(GuiObject* owner, uint16_t id, int32_t ticks, int32_t period) {
    for (GuiTimer* t = timers_; t; t = t->next) {
        if (t->owner == owner && t->id == id) {
            t->ticksLeft = ticks;
            t->period = period;
            return;
        }
    }
    if (!GuiTakeAllocation()) return;
    GuiTimer* t = new (std::nothrow) GuiTimer;
    if (!t) return;
    t->owner = owner;
    t->id = id;
    t->ticksLeft = ticks;
    t->period = period;
    t->next = timers_;
    timers_ = t;
}

void GuiMessageQueue::KillTimer(GuiObject* owner, uint16_t id) {
    GuiTimer** link = &timers_;
    while (GuiTimer* t = *link) {
        if (t->owner == owner && (id == 0 || t->id == id)) {
            *link = t->next;
            delete t;
            if (id != 0) return;
        } else {
            link = &t->next;
        }
    }
}

void GuiMessageQueue::TimerTick() {
    GuiTimer** link = &timers_;
    while (GuiTimer* t = *link) {
        // Counted in unsigned arithmetic: a timer started at 0 runs negative for good
        // and must not overflow.
        t->ticksLeft = int32_t(uint32_t(t->ticksLeft) - 1u);
        if (t->ticksLeft != 0) {
            link = &t->next;
            continue;
        }
        GuiMessage m;
        m.type = GuiMsg::kTimer;
        m.data = t->id;
        m.target = t->owner;
        // A slow owner never holds more than one pending tick per timer.
        PushOrMerge(m);
        if (t->period <= 0) {
            *link = t->next;
            delete t;
        } else {
            t->ticksLeft = t->period;
            link = &t->next;
        }
    }
}

size_t GuiMessageQueue::Count() const {
    size_t n = 0;
    for (const GuiMessage* m = head_; m; m = m->link) ++n;
    return n;
}

size_t GuiMessageQueue::PoolCount() const {
    size_t n = 0;
    for (const Pool* p = pools_; p; p = p->next) ++n;
    return n;
}

size_t GuiMessageQueue::FreeCount() const {
    size_t n = 0;
    for (const GuiMessage* m = freeHead_; m; m = m->link) ++n;
    return n;
}

uint16_t GuiRunModalLoop(GuiMessageQueue* queue) {
    if (!queue) return 0;
    std::vector<GuiMessage> held;
    uint16_t result = 0;
    GuiMessage m;
    while (queue->Pop(m)) {
        if (m.type == GuiMsg::kDeferred) {
            held.push_back(m);
            result = 0;
            continue;
        }
        result = GuiDispatch(m);
        if (result == GuiMsg::kEndLoop) return result;
    }
    for (const GuiMessage& h : held) queue->Push(h);
    return result;
}

void GuiPostRedraw(GuiObject* object) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!queue) return;
    GuiMessage m;
    m.type = GuiMsg::kRedraw;
    m.target = object;
    queue->PushReplace(m);
}

void GuiPostTo(GuiObject* target, GuiObject* source, uint16_t type, uint16_t data) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!target || !queue) return;
    GuiMessage m;
    m.type = type;
    m.data = data;
    m.target = target;
    m.source = source;
    queue->Push(m);
}

uint16_t GuiSendTo(GuiObject* target, GuiObject* source, uint16_t type, uint16_t data) {
    if (!target) return 0;
    GuiMessage m;
    m.type = type;
    m.data = data;
    m.target = target;
    m.source = source;
    return target->Message(m);
}

}  // namespace tl
