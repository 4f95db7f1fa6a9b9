#pragma once

// Test objects that record what the tree does to them, and a screen that records
// invalidations and blits.

#include <functional>
#include <string>
#include <vector>

#include "gui/gui_dispatcher.h"
#include "gui/gui_message.h"
#include "gui/gui_object.h"
#include "gui/gui_screen.h"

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

// Records its messages and draws into a shared log; a handler may answer first
// (return true to stop the base handling).
class Probe : public GuiObject {
public:
    Probe(std::string name, const GuiRect& frame, uint16_t id = 0, uint16_t extraStatus = 0)
        : GuiObject(frame, id, 0), name_(std::move(name)) {
        AddStatus(extraStatus);
    }
    ~Probe() override {
        if (deleted) *deleted = true;
    }

    uint16_t Message(GuiMessage& m) override {
        received.push_back(m);
        if (handler) {
            uint16_t answer = 0;
            if (handler(m, answer)) return answer;
        }
        return GuiObject::Message(m);
    }
    void DrawSelf(GuiScreen&) override {
        if (drawLog) drawLog->push_back(name_);
    }

    bool Got(uint16_t type) const {
        for (const GuiMessage& m : received) {
            if (m.type == type) return true;
        }
        return false;
    }

    std::function<bool(GuiMessage&, uint16_t&)> handler;
    std::vector<GuiMessage> received;
    std::vector<std::string>* drawLog = nullptr;
    bool* deleted = nullptr;

private:
    std::string name_;
};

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
