#include "gui/os_client_hook.h"

#include <new>

#include "gui/gui_small_helpers.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

OsClientHook* AppInputHandler() {
    const auto& hook = GuiGlobals().os.inputHandler;
    return hook ? hook() : nullptr;
}

}  // namespace

OsClientHook::~OsClientHook() {
    if (const auto& clear = GuiGlobals().os.clearInputHandler) clear(this);
}

void OsClientHook::OsSetInputHandlerToApp() {
    if (const auto& set = GuiGlobals().os.setInputHandler) set(this);
}

OsClientHookList::~OsClientHookList() {
    Node* node = head_;
    head_ = nullptr;
    while (node) {
        Node* next = node->next;
        if (!node->handler->KeepAlive()) delete node->handler;
        delete node;
        node = next;
    }
}

void OsClientHookList::Run() {
    const bool installed = AppInputHandler() == this;
    busy_ = 1;
    for (Node* node = head_; node; node = node->next) node->handler->Run();
    head_ = GuiReverseList(head_);
    GuiClearByte(busy_);
    if (installed) OsSetInputHandlerToApp();
    if (finishPending_) {
        finishPending_ = false;
        if (AppInputHandler() != this) Finish();
    }
}

void OsClientHookList::Finish() {
    // The handlers being run must outlive the run.
    if (busy_) {
        finishPending_ = true;
        return;
    }
    // Detached first, so a handler's Finish may add to a fresh list.
    Node* node = GuiReverseList(head_);
    head_ = nullptr;
    while (node) {
        Node* next = node->next;
        node->handler->Finish();
        if (!node->handler->KeepAlive()) delete node->handler;
        delete node;
        node = next;
    }
}

void OsClientHookList::Add(OsClientHook* handler) {
    if (!handler) return;
    Node* node = new (std::nothrow) Node{handler, head_};
    if (!node) {
        delete handler;
        return;
    }
    head_ = node;
}

void OsClientHookList::ForEach(const std::function<void(const OsClientHook&)>& visit) const {
    for (const Node* node = head_; node; node = node->next) visit(*node->handler);
}

int OsClientHookList::Count() const {
    int n = 0;
    for (const Node* node = head_; node; node = node->next) ++n;
    return n;
}

}  // namespace tl
