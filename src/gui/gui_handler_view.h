// GuiHandlerView: a container that hands every event to an exchangeable
// handler object, so that a view switches input modes by replacing it.
#pragma once

#include <cstdint>

#include "gui/gui_container.h"

namespace tl {

class GuiHandlerView;

// One input mode of a handler view; every slot does nothing (or answers 0)
// unless the mode supplies it.
class GuiViewHandler {
public:
    GuiViewHandler() = default;
    virtual ~GuiViewHandler() = default;
    GuiViewHandler(const GuiViewHandler&) = delete;
    GuiViewHandler& operator=(const GuiViewHandler&) = delete;

    virtual void PenDown(const GuiEvent&) {}
    virtual void PenUp(const GuiEvent&) {}
    virtual void PenMove(const GuiEvent&) {}
    // Two hooks a mode may fill; the view reaches them through HandlerHook1
    // and HandlerHook2.
    virtual void Hook1(uintptr_t) {}
    virtual void Hook2(uintptr_t) {}
    virtual uint16_t Char(const GuiEvent&) { return 0; }
    virtual uint16_t Key(const GuiEvent&) { return 0; }
    virtual void LastHook(const GuiEvent&) {}

    // The view that holds this handler (set when it is handed over).
    GuiHandlerView* View() const { return view_; }

private:
    friend class GuiHandlerView;
    GuiHandlerView* view_ = nullptr;
};

// The view owns its current and its pending handler and deletes them. A
// handler must not replace itself with SetHandler while it handles an event
// (that deletes it under its own call): it sets the pending handler, which
// takes over at the next event.
class GuiHandlerView : public GuiContainer {
public:
    // Border style 1.
    explicit GuiHandlerView(const GuiRect& frame);
    ~GuiHandlerView() override;

    // Deletes the current and any pending handler; the given one becomes current.
    void SetHandler(GuiViewHandler* handler);
    // Deletes any pending handler; the given one takes over at the next event.
    void SetPendingHandler(GuiViewHandler* handler);
    void CommitPending();
    // The current handler after a commit.
    GuiViewHandler* CurrentHandler();
    // The current handler; a pending one is not committed.
    GuiViewHandler* GetHandler() const { return handler_; }
    GuiViewHandler* PendingHandler() const { return pending_; }

    // The current handler's two hooks (after a commit); nothing without one.
    void HandlerHook1(uintptr_t argument);
    void HandlerHook2(uintptr_t argument);

    uint16_t HandleEvent(const GuiEvent& event) override;
    void OnPenDown(const GuiEvent& event) override;
    void OnPenUp(const GuiEvent& event) override;
    void OnPenMove(const GuiEvent& event) override;
    uint16_t OnChar(const GuiEvent& event) override;
    uint16_t OnKey(const GuiEvent& event) override;
    void LastHook(const GuiEvent& event) override;

private:
    GuiViewHandler* handler_ = nullptr;
    GuiViewHandler* pending_ = nullptr;
};

}  // namespace tl
