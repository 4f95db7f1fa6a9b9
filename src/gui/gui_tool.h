// Pen tools: what the pen does in a tool view (select, draw, drag, move) is
// the business of its current tool. Tools are shared through counted
// references and deleted when the last one goes.
#pragma once

#include <cstdint>

#include "gui/gui_container.h"

namespace tl {

class GuiToolView;

class GuiTool {
public:
    // No owner; the use count starts at 0 (no reference holds it yet).
    GuiTool() = default;
    // GuiToolFor: the view owns it.
    explicit GuiTool(GuiToolView* owner) : owner_(owner) {}
    // GuiToolCopy: the other tool's owner, a count of its own.
    GuiTool(const GuiTool& other) : owner_(other.owner_) {}
    GuiTool& operator=(const GuiTool&) = delete;
    virtual ~GuiTool() = default;

    virtual uint16_t Kind() const { return 0; }
    virtual GuiToolView* GetOwner() const { return owner_; }
    virtual void SetOwner(GuiToolView* view) { owner_ = view; }
    // What the tool shows over the view's drawing.
    virtual void DrawOverlay() {}
    virtual void PenDown(const GuiEvent&) {}
    virtual void PenUp(const GuiEvent&) {}
    virtual void PenMove(const GuiEvent&) {}
    // Raw pen input for applications that route it themselves.
    virtual void PenDownDirect(uintptr_t) {}
    virtual void PenUpDirect(uintptr_t) {}
    virtual void Hook(uintptr_t) {}
    virtual uint16_t Char(const GuiEvent&) { return 0; }
    virtual uint16_t Key(const GuiEvent&) { return 0; }
    virtual uint16_t Query() { return 0; }
    virtual void End() {}
    // A new tool like this one, with a count of 0.
    virtual GuiTool* Clone() const = 0;

    int32_t UseCount() const { return uses_; }

private:
    friend class GuiToolRef;
    GuiToolView* owner_ = nullptr;
    int32_t uses_ = 0;
};

// One counted reference to a tool (or none); dropped when it goes.
class GuiToolRef {
public:
    GuiToolRef() = default;
    explicit GuiToolRef(GuiTool* tool) { Attach(tool); }
    ~GuiToolRef() { Drop(); }
    GuiToolRef(const GuiToolRef&) = delete;
    GuiToolRef& operator=(const GuiToolRef&) = delete;

    GuiTool* Get() const { return tool_; }
    explicit operator bool() const { return tool_ != nullptr; }
    GuiTool* operator->() const { return tool_; }

    // Holds the tool and counts it (null allowed); a tool held before is
    // dropped after the new one is counted.
    void Attach(GuiTool* tool);
    // A count below 2 deletes the tool, else it goes down by one; the
    // reference becomes empty.
    void Drop();
    void Release() { Drop(); }
    // Drop, then Attach, unless the tool is the one held.
    void Assign(GuiTool* tool);
    // A tool shared with other references is given up and replaced by a
    // clone held by this reference alone.
    GuiTool* MakeUnique();
    // The other reference gets a new clone of the held tool (none without one).
    void CopyTool(GuiToolRef& out) const;

private:
    GuiTool* tool_ = nullptr;
};

}  // namespace tl
