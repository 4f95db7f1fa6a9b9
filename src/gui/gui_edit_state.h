// Mementos of edit widgets. A window about to run its modal loop sends the
// focus object message 51 with the address of its context slot; an edit
// widget leaves there a memento of its cursor, selection and flags, which the
// loop runs once the focus is back (GuiModalContextFinish), so the widget
// looks as it did before the dialog.
#pragma once

#include <memory>

#include "gui/gui_os_services.h"

namespace tl {

struct GuiMessage;

class GuiEditState : public GuiModalContext {
public:
    // Puts the saved state back into its widget when the widget still holds a
    // text of the saved length; else nothing.
    virtual void Restore() = 0;
    // A deep copy.
    virtual std::unique_ptr<GuiEditState> Clone() const = 0;

    void Finish() override { Restore(); }
};

// The requester's slot for a memento: the context slot of a modal loop,
// which owns what it holds.
class OwnerHandle {
public:
    explicit OwnerHandle(GuiModalContext** slot) : slot_(slot) {}
    // The slot message 51 carries in payload word 0 (none when it carries none).
    static OwnerHandle Of(const GuiMessage& message);

    bool IsValid() const { return slot_ != nullptr; }
    GuiModalContext* Get() const { return slot_ ? *slot_ : nullptr; }
    // Deletes the held object, if any.
    void DeleteObject();
    // Deletes the held object and holds a clone of the state instead.
    void AssignClone(const GuiEditState& state);

private:
    GuiModalContext** slot_;
};

}  // namespace tl
