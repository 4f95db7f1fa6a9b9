// The input focus, the key capture, the modal and saved-focus stacks, and
// forgetting objects that leave the tree.
#include "gui/gui_message_queue.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

bool InFocusChain(const GuiObject* o) {
    return o->HasStatus(GuiStatus::kInFocusChain);
}

// The front-most child that does not capture keys.
GuiObject* FrontNonCapturing(GuiObject* parent) {
    GuiObject* c = parent->FirstChild();
    while (c && c->HasStatus(GuiStatus::kKeyCapture)) c = c->NextSibling();
    return c;
}

}  // namespace

// ---- focus ----

void GuiPresentationManager::MoveFocusTo(GuiObject* object) {
    ReleaseCapture();
    SetKeyOwner(object);
}

GuiObject* GuiPresentationManager::GetFocusObject() {
    ReleaseCapture();
    return keyOwner_;
}

void GuiPresentationManager::FocusOrParentOf(GuiObject* object) {
    if (!object) return;
    if (object->DelegatesFocus()) {
        if (InFocusChain(object)) return;
        if (GuiObject* target = object->FocusTarget()) object = target;
    }
    SetKeyOwner(object);
}

void GuiPresentationManager::SetKeyOwner(GuiObject* object) {
    if (!object || !object->IsShown() || !object->HasStatus(GuiStatus::kCanFocus) ||
        object->HasStatus(GuiStatus::kKeyCapture))
        return;
    const GuiWatch target(object);
    if (GuiObject* old = keyOwner_; old != object) {
        const GuiWatch oldWatch(old);
        if (old) {
            GuiMessage mayLose;
            mayLose.type = GuiMsg::kMayLoseFocus;
            mayLose.target = old;
            mayLose.SetPointer0(object);
            if (old->Message(mayLose) != 0 || !target) return;
        }
        GuiMessage mayTake;
        mayTake.type = GuiMsg::kMayTakeFocus;
        mayTake.target = object;
        mayTake.SetPointer0(old);
        if (object->Message(mayTake) != 0 || !target) return;
        if (oldWatch) oldWatch.Get()->SignalIfEnabled(2);
    }
    keyOwner_ = object;
    if (object == this) {
        LoseFocusFrom(firstChild_);
        return;
    }
    GuiObject* anchor = object;
    while (anchor && !InFocusChain(anchor)) anchor = anchor->Parent();
    if (anchor) LoseFocusFrom(anchor->FirstChild());
    if (!target || !object->IsShown() || InFocusChain(object)) return;
    for (GuiObject* o = object; o && o != anchor; o = o->Parent()) {
        if (o->TypeCode() >= GuiType::kWindow) BringToFront(o);
    }
    GiveFocus(object);
}

// A window taking the focus comes to the front of its parent, drawn where a
// sibling covered it.
void GuiPresentationManager::BringToFront(GuiObject* object) {
    GuiObject* parent = object->Parent();
    if (!parent) return;
    int covering = 0;
    GuiRect overlap;
    for (GuiObject* s = object->PrevSibling(); s; s = s->PrevSibling()) {
        if (!GuiRect::Overlaps(s->Frame(), object->Frame())) continue;
        ++covering;
        overlap = GuiRect::Intersection(s->Frame(), object->Frame());
    }
    if (covering >= 2) {
        parent->Add(object, true);
        return;
    }
    parent->Add(object, false);
    if (covering == 1) {
        if (GuiScreen* s = GuiGetScreen()) s->Invalidate(overlap);
        object->Draw();
    }
}

void GuiPresentationManager::GiveFocus(GuiObject* object) {
    refocusPending_ = 0;
    if (!object) return;
    const GuiWatch watch(object);
    GuiMessage gain;
    gain.type = GuiMsg::kGainFocus;
    gain.target = object;
    object->Message(gain);
    if (watch) object->SignalIfEnabled(1);
}

int GuiPresentationManager::LoseFocusFrom(GuiObject* first) {
    for (GuiObject* o = first; o; o = o->NextSibling()) {
        if (InFocusChain(o)) {
            GuiSendLoseFocus(o);
            return 0;
        }
    }
    return 2;
}

void GuiPresentationManager::FocusAncestors(GuiObject* object) {
    GuiObject* a = object ? object->Parent() : nullptr;
    while (a && !InFocusChain(a)) {
        const GuiWatch watch(a);
        if (a->HasStatus(GuiStatus::kCanFocus) && !a->HasStatus(GuiStatus::kKeepFocusOnPen)) {
            GuiObject* target = a->DelegatesFocus() ? a->FocusTarget() : nullptr;
            SetKeyOwner(target ? target : a);
        }
        if (!watch) return;
        a = a->Parent();
    }
}

// ---- key capture ----

void GuiPresentationManager::CaptureKeys(GuiObject* object) {
    GuiObject* o = object;
    while (o && o->HasStatus(GuiStatus::kKeyCapture) && !o->HasStatus(GuiStatus::kCanFocus) &&
           o->Parent())
        o = o->Parent();
    if (!o || !o->HasStatus(GuiStatus::kKeyCapture) || o == keyOwner_) return;
    ReleaseCapture();
    captureSaved_ = keyOwner_ ? keyOwner_ : FrontNonCapturing(this);
    // No focus messages: the object only borrows the keys.
    keyOwner_ = o;
}

int GuiPresentationManager::ReleaseCapture() {
    if (!captureSaved_) return 0;
    const GuiWatch saved(captureSaved_);
    captureSaved_ = nullptr;
    if (GuiObject* capturing = keyOwner_) {
        if (pointerOwner_ == capturing) pointerOwner_ = nullptr;
        if (strokeOwner_ == capturing) strokeOwner_ = nullptr;
        keyOwner_ = nullptr;
        GuiSendLoseFocus(capturing);
    }
    keyOwner_ = saved.Get();
    return 1;
}

// ---- modal stack ----

void GuiPresentationManager::PushModal(GuiObject* object) {
    if (!object || modalCount_ >= kModalDepth) return;
    if (modalCount_ == 0) modalSaved_ = keyOwner_;
    keyOwner_ = object;
    modal_[modalCount_++] = object;
    object->AddStatus(GuiStatus::kModal);
}

void GuiPresentationManager::PopModal(GuiObject* object) {
    if (!object || !object->HasStatus(GuiStatus::kModal)) return;
    object->RemoveStatus(GuiStatus::kModal);
    DropModal(object);
}

void GuiPresentationManager::DropModal(GuiObject* object) {
    int kept = 0;
    for (int i = 0; i < modalCount_; ++i) {
        if (modal_[i] != object) modal_[kept++] = modal_[i];
    }
    for (int i = kept; i < modalCount_; ++i) modal_[i] = nullptr;
    modalCount_ = kept;
    if (GuiObject* top = TopModal()) {
        keyOwner_ = top;
        top->AddStatus(GuiStatus::kModal);
    } else {
        keyOwner_ = modalSaved_;
        modalSaved_ = nullptr;
    }
}

// ---- saved focus ----

void GuiPresentationManager::PushSavedFocus(GuiObject* object) {
    // Counted beyond the stack's depth, so that pops stay paired.
    if (savedFocusCount_ < kSavedFocusDepth) savedFocus_[savedFocusCount_] = object;
    ++savedFocusCount_;
}

GuiObject* GuiPresentationManager::PopSavedFocus() {
    if (savedFocusCount_ == 0) return nullptr;
    --savedFocusCount_;
    if (savedFocusCount_ >= kSavedFocusDepth) return nullptr;
    GuiObject* object = savedFocus_[savedFocusCount_];
    savedFocus_[savedFocusCount_] = nullptr;
    return object;
}

void GuiPresentationManager::ForgetSavedFocus(GuiObject* object) {
    for (GuiObject*& entry : savedFocus_) {
        if (entry && object->Contains(entry)) entry = nullptr;
    }
}

// ---- forgetting ----

void GuiPresentationManager::ForgetObject(GuiObject* object) {
    if (!object) return;
    auto inside = [object](const GuiObject* o) { return o && object->Contains(o); };
    ForgetSavedFocus(object);
    if (inside(pointerOwner_)) pointerOwner_ = nullptr;
    if (inside(strokeOwner_)) strokeOwner_ = nullptr;
    if (inside(modalSaved_)) modalSaved_ = nullptr;
    if (inside(captureSaved_)) captureSaved_ = nullptr;
    if (inside(inputHandler_)) inputHandler_ = nullptr;
    for (int i = modalCount_ - 1; i >= 0; --i) {
        if (i >= modalCount_ || !inside(modal_[i])) continue;
        modal_[i]->RemoveStatus(GuiStatus::kModal);
        DropModal(modal_[i]);
    }
    if (inside(keyOwner_)) keyOwner_ = nullptr;
}

// ---- free functions ----

void GuiSetFocus(GuiObject* object) {
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(object);
}

void GuiPushModal(GuiObject* object) {
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->PushModal(object);
}

void GuiPopModal(GuiObject* object) {
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->PopModal(object);
}

void GuiSetPointerOwner(GuiObject* object) {
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->SetStrokeOwner(object);
}

int GuiIsPointerOwner(const GuiObject* object) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    return pm && pm->StrokeOwner() == object ? 1 : 0;
}

void GuiPostSetKeyOwner(GuiObject* object) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!pm || !queue) return;
    pm->SetRefocusPending();
    GuiMessage m;
    m.type = GuiMsg::kSetKeyOwner;
    m.target = pm;
    m.SetPointer0(object);
    queue->PushReplace(m);
}

}  // namespace tl
