#pragma once

// Test objects that record what the tree does to them, and a screen that records
// invalidations and drawing sequences.

#include <functional>
#include <string>
#include <vector>

#include "gui/gui_dispatcher.h"
#include "gui/gui_message.h"
#include "gui/gui_object.h"
#include "gui/gui_screen_link.h"

namespace tl {

class RecordingScreen : public GuiScreenLink {
public:
    void Invalidate(const GuiRect& r) override {
        invalidated.push_back(r);
        if (count == 0) {
            invalid = r;
        } else {
            invalid.UnionWith(r);
        }
        ++count;
    }
    void BeginDraw(GuiObject*) override { ++nesting; }
    void EndDraw() override {
        if (--nesting == 0 && count != 0) {
            ++blits;
            count = 0;
        }
    }
    const GuiRect& InvalidRect() const override { return invalid; }
    int16_t InvalidationCount() const override { return count; }
    void RebuildViewports(GuiObject* o) override { rebuilt.push_back(o); }
    void ReleaseViewports(GuiObject* o) override {
        released.push_back(o);
        o->SetViewports(nullptr);
    }

    std::vector<GuiRect> invalidated;
    std::vector<GuiObject*> rebuilt;
    std::vector<GuiObject*> released;
    GuiRect invalid;
    int16_t count = 0;
    int nesting = 0;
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
    void Draw() override {
        if (drawLog && IsShown()) drawLog->push_back(name_);
        GuiObject::Draw();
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
