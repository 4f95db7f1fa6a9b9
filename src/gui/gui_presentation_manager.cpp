// The presentation manager as the root object: construction and teardown, the
// event loop, and the root's own message handling, children and drawing.
#include "gui/gui_presentation_manager.h"

#include "base/mcs_store.h"
#include "base/setup_system_data.h"
#include "gui/gui_app_handover.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_os_services.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

constexpr uint16_t kRootStyle = GuiBorder::kPlainFrame;
constexpr uint16_t kRootStatus = GuiStatus::kShown | GuiStatus::kInFocusChain |
                                 GuiStatus::kCanFocus | GuiStatus::kHasViewports;

void Post(const GuiMessage& m) {
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->Push(m);
}

}  // namespace

GuiPresentationManager* GuiGetPresentationManager() {
    return dynamic_cast<GuiPresentationManager*>(GuiGetDispatcher());
}

GuiPresentationManager::GuiPresentationManager(const GuiRect& rect) : GuiWindow(rect, kRootStyle) {
    status_ = kRootStatus;
    colors_[0] = 0;
    GuiGetDefaultPen() = GuiPen{1, 1, 0};
    if (McsGetStoreBlock()) OsPackSystemData();
    GuiState& s = GuiGlobals();
    s.minusIsShift = GuiOsMinusIsShift() != 0;
    GuiOsSetShiftState(0);
    s.lastKeyWord = 0;
    GuiOsShiftKeyCacheLoad();
    initialClient_ = client_;
    GuiSetPresentation(this, this);
}

GuiPresentationManager::~GuiPresentationManager() {
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->SetQuitFlag(false);
    FreeClipboard();
    inputHandler_ = nullptr;
    while (GuiObject* top = TopModal()) PopModal(top);
    if (GuiObject* owner = keyOwner_) {
        ForgetObject(owner);
        pointerOwner_ = nullptr;
        GuiSendLoseFocus(owner);
    }
    // The tree goes with the window; nothing may route through a half-deleted root.
    if (GuiGetDispatcher() == this) GuiSetPresentation(nullptr, nullptr);
}

void GuiPresentationManager::PostToKeyOwner(uint16_t type) {
    GuiMessage m;
    m.type = type;
    m.target = keyOwner_;
    Post(m);
}

uint16_t GuiPresentationManager::Run() {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!queue) return GuiMsg::kEndLoop;
    PostToKeyOwner(GuiMsg::kLoopStart);
    for (;;) {
        for (;;) {
            if (const uint32_t error = closeError_) {
                closeError_ = 0;
                GuiOsCloseErrorBox(error);
                GuiMessage close;
                close.type = GuiMsg::kCloseApplication;
                queue->Push(close);
                GuiOsSetCurrentAppNumber(0);
            }
            GuiMessage m;
            queue->Wait(m);
            if (DispatchMessage(this, m) == GuiMsg::kEndLoop) break;
        }
        if (!OsRestartPending() || OsPerformRestart() != 1) break;
        PostToKeyOwner(GuiMsg::kLoopStart);
    }
    GuiFlushFinalMessages();
    return GuiMsg::kEndLoop;
}

// ---- the root's messages ----

uint16_t GuiPresentationManager::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kClose:
            ReleaseCapture();
            if (!firstChild_) return GuiMsg::kEndLoop;
            if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->SetQuitFlag(true);
            return firstChild_->Message(m);
        case GuiMsg::kEndLoop:
            if (penDown_) SynthesizePen(GuiMsg::kPenUp);
            if (m.source != this) return GuiMsg::kEndLoop;
            if (firstChild_) return 0;
            if (m.data == 0) {
                // Once more, behind whatever the last child's removal queued.
                GuiMessage again = m;
                again.data = 1;
                Post(again);
                return 0;
            }
            return GuiMsg::kEndLoop;
        case GuiMsg::kSetKeyOwner:
            if (refocusPending_ || m.Object0()) {
                GuiObject* object = m.Object0();
                if (!object || !object->Parent()) {
                    object = firstChild_;
                    while (object && object->HasStatus(GuiStatus::kKeyCapture))
                        object = object->NextSibling();
                }
                refocusPending_ = 0;
                if (object) {
                    keyOwner_ = object;
                    GiveFocus(object);
                }
            }
            return 0;
        case GuiMsg::kCloseApplication:
            if (penDown_) SynthesizePen(GuiMsg::kPenUp);
            if (m.source != this) {
                // Routed again, as the host's own close request is.
                GuiMessage routed = m;
                routed.target = nullptr;
                Post(routed);
            }
            return 0;
        case GuiMsg::kPowerOff:
            if (penDown_) SynthesizePen(GuiMsg::kPenUp);
            if (m.source != this) {
                if (inputHandler_) inputHandler_->Message(m);
                GuiOsPowerOff();
            }
            return 0;
        case GuiMsg::kIdleRepaint: {
            if (!IsShown()) return 0;
            GuiScreen* s = GuiGetScreen();
            if (s && s->NestingCount() > 0) {
                Post(m);
                return 0;
            }
            InvalidateClient();
            GuiPostRedraw(this);
            return 0;
        }
        case GuiMsg::kFetchClipboardText:
            if (m.target == this && m.Pointer0())
                GetClipboardText(*static_cast<MbString*>(m.Pointer0()));
            return 0;
        default:
            return GuiWindow::Message(m);
    }
}

// ---- children ----

void GuiPresentationManager::Add(GuiObject* child, bool redraw) {
    if (!child) return;
    GuiObject* top = TopModal();
    // Nothing new goes in front of a modal object it would cover.
    if (top && child != top && GuiRect::Overlaps(child->Frame(), top->Frame())) {
        AddToEnd(child, redraw);
        return;
    }
    AddWithFocus(child, redraw);
}

void GuiPresentationManager::AddWithFocus(GuiObject* child, bool redraw) {
    if (!child || child == this) return;
    if (child->TypeCode() >= GuiType::kWindow) refocusPending_ = 0;
    if (child->IsShown() || !child->HasStatus(GuiStatus::kCanFocus)) {
        GuiObject::Add(child, redraw);
        return;
    }
    LoseFocusFrom(firstChild_);
    GuiObject::Add(child, redraw);
    // A field that took the keys while the child was being shown keeps them.
    if (keyOwner_ && keyOwner_ != child && child->Contains(keyOwner_) &&
        keyOwner_->HasStatus(GuiStatus::kInFocusChain))
        return;
    if (!child->HasStatus(GuiStatus::kKeyCapture)) keyOwner_ = child;
    GiveFocus(child);
}

GuiObject* GuiPresentationManager::Remove(GuiObject* child, bool redraw) {
    if (!child || child->Parent() != this) return GuiWindow::Remove(child, redraw);
    if (child->TypeCode() >= GuiType::kWindow && child->HasStatus(GuiStatus::kInFocusChain) &&
        !child->HasStatus(GuiStatus::kKeyCapture))
        refocusPending_ = 1;
    GuiObject* removed = GuiWindow::Remove(child, redraw);
    GuiMessage m;
    m.target = this;
    if (!firstChild_) {
        // The last application is gone: the event loop ends.
        m.type = GuiMsg::kEndLoop;
        m.source = this;
        Post(m);
    } else if (refocusPending_) {
        m.type = GuiMsg::kSetKeyOwner;
        Post(m);
    }
    return removed;
}

void GuiPresentationManager::Resize(const GuiRect& clientArea) {
    ReleaseCapture();
    initialClient_ = client_;
    client_ = clientArea;
    GuiSendParentResized(this);
}

// ---- drawing ----

void GuiPresentationManager::Draw() {
    if (!firstChild_) return;
    if (!background_) {
        GuiWindow::Draw();
        return;
    }
    GuiScreen* s = GuiGetScreen();
    if (!IsShown() || !s) return;
    s->BeginDraw(this);
    if (background_->flags & kBackgroundFramed) DrawFrame(true);
    s->TileBitmap(this, frame_, background_);
    DrawChildren();
    s->EndDraw();
}

}  // namespace tl
