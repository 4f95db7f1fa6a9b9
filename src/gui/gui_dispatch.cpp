// Routing of untargeted messages: pen messages to the object under the pen
// (or the top modal object), keys to the key owner, close and power-off
// requests through the input handler, and the rest to whoever takes them.
#include "base/host_services.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

constexpr uint16_t kFirstIdRouted = 16384;
// The save-error box's answers: OK and MEM keep the handheld running.
constexpr uint16_t kSaveErrorOk = 1003;
constexpr uint16_t kSaveErrorMem = 1008;

uint16_t Send(GuiObject* object, GuiMessage& m) {
    return object ? object->Message(m) : 0;
}

// A message of the type about the pen point, straight to the object.
void SendPointer(GuiObject* object, uint16_t type, uint32_t point) {
    if (!object) return;
    GuiMessage m;
    m.type = type;
    m.target = object;
    m.SetWord0(point);
    object->Message(m);
}

}  // namespace

GuiObject* GuiPresentationManager::ObjectAt(GuiObject* root, uint32_t point) {
    GuiObject* found = root;
    GuiObject* c = root ? root->FirstChild() : nullptr;
    while (c) {
        if (c->IsShown() && c->HasStatus(GuiStatus::kTakesPen) && c->Visible().Contains(point)) {
            found = c;
            c = c->FirstChild();
        } else {
            c = c->NextSibling();
        }
    }
    return found;
}

uint16_t GuiPresentationManager::DispatchMessage(GuiObject* root, GuiMessage& m) {
    if (m.target) return m.target->Message(m);
    switch (m.type) {
        case GuiMsg::kPenDown:
        case GuiMsg::kPenDown2:
            return PenDown(root, m);
        case GuiMsg::kPenMove:
            return PenMove(root, m);
        case GuiMsg::kPenUp:
        case GuiMsg::kPenUp2:
            return PenUp(root, m);
        case GuiMsg::kKey:
        case GuiMsg::kKey2:
            return Key(m);
        case GuiMsg::kCut:
        case GuiMsg::kCopy:
        case GuiMsg::kPaste:
            return Send(keyOwner_, m);
        case GuiMsg::kCloseApplication:
            return CloseRequest(m);
        case GuiMsg::kSoftKeyboardCommand:
        case GuiMsg::kKeypadCommand:
            if (penDown_) return 0;
            return RouteDefault(root, m);
        case GuiMsg::kQuit:
            m.type = GuiMsg::kClose;
            return firstChild_ ? firstChild_->Message(m) : Message(m);
        default:
            return RouteDefault(root, m);
    }
}

uint16_t GuiPresentationManager::RouteDefault(GuiObject* root, GuiMessage& m) {
    if (m.type >= kFirstIdRouted) {
        // Sent on behalf of an object with an id: to that object when it is found.
        GuiObject* sender = (m.data != 0 && root) ? root->Find(m.data, true) : nullptr;
        if (sender) return sender->Message(m);
        if (keyOwner_) return keyOwner_->Message(m);
        return Send(firstChild_, m);
    }
    if (inputHandler_) return inputHandler_->Message(m);
    if (keyOwner_) return keyOwner_->Message(m);
    if (firstChild_) return firstChild_->Message(m);
    return m.type == GuiMsg::kClose ? Message(m) : 0;
}

// ---- pen ----

void GuiPresentationManager::SynthesizePen(uint16_t type) {
    if (syntheticPenSuppressed_) return;
    GuiMessage m;
    m.type = type;
    m.SetWord0(lastPoint_);
    DispatchMessage(this, m);
}

void GuiPresentationManager::TrackPointer(GuiObject* hit) {
    if (hit == pointerOwner_) return;
    const GuiWatch watch(hit);
    GuiObject* old = pointerOwner_;
    pointerOwner_ = nullptr;
    SendPointer(old, GuiMsg::kPointerLeave, lastPoint_);
    // The old owner's handler may have deleted the new one.
    pointerOwner_ = watch.Get();
    SendPointer(pointerOwner_, GuiMsg::kPointerEnter, lastPoint_);
}

uint16_t GuiPresentationManager::DeliverPenUp(GuiObject* object, GuiMessage& m) {
    const GuiWatch watch(object);
    GuiMessage move = m;
    move.type = GuiMsg::kPenMove;
    object->Message(move);
    uint16_t answer = 0;
    if (watch) answer = object->Message(m);
    strokeOwner_ = nullptr;
    return answer;
}

uint16_t GuiPresentationManager::PenDown(GuiObject* root, GuiMessage& m) {
    if (penDown_) SynthesizePen(GuiMsg::kPenUp);
    penDown_ = 1;
    lastPoint_ = m.Point();
    if (GuiObject* top = TopModal()) return top->Message(m);
    GuiObject* hit = ObjectAt(root, lastPoint_);
    if (hit && hit->HasStatus(GuiStatus::kKeyCapture)) {
        const GuiWatch watch(hit);
        TrackPointer(hit);
        if (watch) CaptureKeys(hit);
        return watch ? hit->Message(m) : 0;
    }
    ReleaseCapture();
    TrackPointer(hit);
    GuiObject* p = pointerOwner_;
    if (!p) return 0;
    if (p == keyOwner_ || p->HasStatus(GuiStatus::kKeepFocusOnPen)) return p->Message(m);
    const GuiWatch watch(p);
    if (p->HasStatus(GuiStatus::kCanFocus)) {
        FocusOrParentOf(p);
        if (!watch) return 0;
        const int modal = modalCount_;
        const uint16_t answer = p->Message(m);
        // A loop that the new focus ran may have taken the release from the
        // queue before the press reached the object: what took the pen with
        // the press gets the release now, else it would keep every later
        // tap.
        if (!penDown_ && modalCount_ > modal) {
            GuiMessage up = m;
            up.type = GuiMsg::kPenUp;
            up.SetWord0(lastPoint_);
            DeliverPenUp(TopModal(), up);
        }
        return answer;
    }
    FocusAncestors(p);
    if (watch && penDown_ && ObjectAt(root, lastPoint_) == p) return p->Message(m);
    return 0;
}

uint16_t GuiPresentationManager::PenMove(GuiObject* root, GuiMessage& m) {
    lastPoint_ = m.Point();
    if (!penDown_) SynthesizePen(GuiMsg::kPenDown);
    if (GuiObject* top = TopModal()) return top->Message(m);
    GuiObject* hit = ObjectAt(root, lastPoint_);
    if (hit != pointerOwner_) {
        // Crossing into another object: leave and enter, but no move.
        TrackPointer(hit);
        return 0;
    }
    return hit && hit != root ? hit->Message(m) : 0;
}

uint16_t GuiPresentationManager::PenUp(GuiObject* root, GuiMessage& m) {
    penDown_ = 0;
    lastPoint_ = m.Point();
    if (GuiObject* top = TopModal()) return DeliverPenUp(top, m);
    GuiObject* owner = pointerOwner_;
    if (owner && owner->Frame().Contains(lastPoint_)) return DeliverPenUp(owner, m);
    // Released outside the pressed object: it is left, and gets no pen-up;
    // the stroke ends all the same.
    strokeOwner_ = nullptr;
    if (!owner) return 0;
    TrackPointer(ObjectAt(root, lastPoint_));
    return 0;
}

// ---- keys ----

bool GuiPresentationManager::ShiftActive() const {
    return GuiGlobals().minusIsShift && GuiOsShiftState() != 0;
}

uint32_t GuiPresentationManager::AddShiftToKey(uint16_t code) const {
    const uint32_t modifiers = ShiftActive() ? kShiftOn : 0;
    return modifiers | (uint32_t(code) << 16);
}

uint16_t GuiPresentationManager::Key(GuiMessage& m) {
    if (m.Word0() == 0) m.SetWord0(AddShiftToKey(m.data));
    GuiGlobals().lastKeyWord = m.Word0();
    if (penDown_) return 0;
    if (m.data == kMinusKey) {
        if (GuiGlobals().minusIsShift) {
            GuiOsSetShiftState(GuiOsShiftState() ? 0 : kShiftOn);
            return 0;
        }
        m.SetKey(uint16_t(m.Word0() & 0xFFFF), kMinusCharacter);
    }
    if (m.type == GuiMsg::kKey && !m.source && ShiftActive()) {
        GuiOsSetShiftState(0);
        if (keyOwner_ && GuiOsShiftKeyCacheApply(m, keyOwner_)) return 0;
    }
    return Send(keyOwner_, m);
}

// ---- close request ----

uint16_t GuiPresentationManager::CloseRequest(GuiMessage& m) {
    GuiOsClearPendingSaveError();
    ReleaseCapture();
    if (inputHandler_ && m.source != this) {
        m.source = this;
        inputHandler_->Message(m);
        if (const uint32_t code = GuiOsPendingSaveError()) {
            const uint16_t answer = GuiOsSaveErrorBox(code);
            GuiOsClearPendingSaveError();
            if (answer == kSaveErrorOk || answer == kSaveErrorMem) {
                HostCancelClose();
                GuiPostRedraw(this);
                if (answer == kSaveErrorMem) GuiOsOpenMemoryUsage();
                return 0;
            }
        }
    }
    m.type = GuiMsg::kClose;
    return Message(m);
}

}  // namespace tl
