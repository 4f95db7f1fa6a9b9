#pragma once

// Test objects that record what the tree and the event loop do to them, and a
// screen that records invalidations and blits.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui/gui_dispatcher.h"
#include "gui/gui_message.h"
#include "gui/gui_object.h"
#include "gui/gui_screen.h"
#include "gui/gui_window.h"

namespace tl {

// A 160 x 240 screen without a host window that records every rectangle
// handed to Invalidate (before it filters them) and counts its blits.
class RecordingScreen : public GuiScreen {
public:
    RecordingScreen() : GuiScreen(nullptr, GuiRect(0, 0, 159, 239)) {}
    void Invalidate(const GuiRect& r) override {
        invalidated.push_back(r);
        GuiScreen::Invalidate(r);
    }
    void Blit() override {
        ++blits;
        GuiScreen::Blit();
    }

    std::vector<GuiRect> invalidated;
    int blits = 0;
};

// Records every message the object gets, then lets a handler answer first
// (return true to skip the class's own handling) and reports its deletion.
template <typename Base>
class Recorder : public Base {
public:
    using Base::Base;
    ~Recorder() override {
        if (deleted) *deleted = true;
    }

    uint16_t Message(GuiMessage& m) override {
        received.push_back(m);
        if (handler) {
            uint16_t answer = 0;
            if (handler(m, answer)) return answer;
        }
        return Base::Message(m);
    }

    bool Got(uint16_t type) const { return Count(type) != 0; }
    int Count(uint16_t type) const {
        int n = 0;
        for (const GuiMessage& m : received) n += m.type == type ? 1 : 0;
        return n;
    }
    // The types received, in order; only those listed when a filter is given.
    std::vector<uint16_t> Types(const std::vector<uint16_t>& only = {}) const {
        std::vector<uint16_t> out;
        for (const GuiMessage& m : received) {
            bool keep = only.empty();
            for (uint16_t t : only) keep = keep || t == m.type;
            if (keep) out.push_back(m.type);
        }
        return out;
    }
    // The last message of the type, or null.
    const GuiMessage* Last(uint16_t type) const {
        for (auto it = received.rbegin(); it != received.rend(); ++it)
            if (it->type == type) return &*it;
        return nullptr;
    }

    std::function<bool(GuiMessage&, uint16_t&)> handler;
    std::vector<GuiMessage> received;
    bool* deleted = nullptr;
};

// A plain object that records its messages and logs its drawing by name.
class Probe : public Recorder<GuiObject> {
public:
    Probe(std::string name, const GuiRect& frame, uint16_t id = 0, uint16_t extraStatus = 0)
        : Recorder<GuiObject>(frame, id, uint16_t{0}), name_(std::move(name)) {
        AddStatus(extraStatus);
    }
    void DrawSelf(GuiScreen&) override {
        if (drawLog) drawLog->push_back(name_);
    }

    std::vector<std::string>* drawLog = nullptr;

private:
    std::string name_;
};

// A window that records its messages.
using ProbeWindow = Recorder<GuiWindow>;

// Routes targeted messages straight and reports forgotten objects and a key owner.
class StubDispatcher : public GuiDispatcher {
public:
    uint16_t DispatchMessage(GuiObject*, GuiMessage& m) override {
        return m.target ? m.target->Message(m) : 0;
    }
    void ForgetObject(GuiObject* o) override { forgotten.push_back(o); }
    GuiObject* KeyOwner() const override { return keyOwner; }

    std::vector<GuiObject*> forgotten;
    GuiObject* keyOwner = nullptr;
};

// The children, front to back.
inline std::vector<GuiObject*> Children(const GuiObject& parent) {
    std::vector<GuiObject*> out;
    for (GuiObject* c = parent.FirstChild(); c; c = c->NextSibling()) out.push_back(c);
    return out;
}

}  // namespace tl
