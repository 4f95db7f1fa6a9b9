#include "gui/gui_handler_view.h"

namespace tl {

GuiHandlerView::GuiHandlerView(const GuiRect& frame)
    : GuiContainer(frame, GuiBorder::kPlainFrame) {}

GuiHandlerView::~GuiHandlerView() {
    delete handler_;
    handler_ = nullptr;
    delete pending_;
    pending_ = nullptr;
}

void GuiHandlerView::SetHandler(GuiViewHandler* handler) {
    if (handler != handler_) {
        GuiViewHandler* old = handler_;
        handler_ = handler;
        delete old;
    }
    if (handler_) handler_->view_ = this;
    if (pending_ != handler_) delete pending_;
    pending_ = nullptr;
}

void GuiHandlerView::SetPendingHandler(GuiViewHandler* handler) {
    if (handler == pending_) return;
    // The current handler stays current when it is handed in again.
    if (pending_ != handler_) delete pending_;
    pending_ = handler;
    if (pending_) pending_->view_ = this;
}

void GuiHandlerView::CommitPending() {
    if (!pending_) return;
    GuiViewHandler* old = handler_;
    handler_ = pending_;
    pending_ = nullptr;
    if (old != handler_) delete old;
}

GuiViewHandler* GuiHandlerView::CurrentHandler() {
    CommitPending();
    return handler_;
}

void GuiHandlerView::HandlerHook1(uintptr_t argument) {
    if (GuiViewHandler* h = CurrentHandler()) h->Hook1(argument);
}

void GuiHandlerView::HandlerHook2(uintptr_t argument) {
    if (GuiViewHandler* h = CurrentHandler()) h->Hook2(argument);
}

uint16_t GuiHandlerView::HandleEvent(const GuiEvent& event) {
    CommitPending();
    return GuiContainer::HandleEvent(event);
}

void GuiHandlerView::OnPenDown(const GuiEvent& event) {
    if (handler_) handler_->PenDown(event);
}

void GuiHandlerView::OnPenUp(const GuiEvent& event) {
    if (handler_) handler_->PenUp(event);
}

void GuiHandlerView::OnPenMove(const GuiEvent& event) {
    if (handler_) handler_->PenMove(event);
}

uint16_t GuiHandlerView::OnChar(const GuiEvent& event) {
    return handler_ ? handler_->Char(event) : 0;
}

uint16_t GuiHandlerView::OnKey(const GuiEvent& event) {
    return handler_ ? handler_->Key(event) : 0;
}

void GuiHandlerView::LastHook(const GuiEvent& event) {
    if (handler_) handler_->LastHook(event);
}

}  // namespace tl
