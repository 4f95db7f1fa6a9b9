#include "os/os_application.h"

#include <string>

#include "base/host_services.h"
#include "base/os_clip_data.h"
#include "base/ref_counted.h"
#include "base/scope_exit.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_dragged_clip.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/os_client_hook.h"
#include "os/os_app_view.h"
#include "os/os_clip_store.h"
#include "os/os_keyboard.h"
#include "os/os_low_memory_dialog.h"
#include "os/os_screen_halves.h"
#include "os/os_tool_panel.h"

namespace tl {

namespace {

int16_t S(int v) {
    return int16_t(v);
}

}  // namespace

OsApplication::OsApplication(const GuiRect& frame, int16_t iconAreaLeft)
    : GuiBarWindow(frame, 0), iconAreaLeft_(iconAreaLeft) {
    // Built now, so that showing it later needs no memory.
    lowMemoryBox_ = std::make_unique<OsLowMemoryDialog>();
    RefHandle::CreateNullObject();
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->SetInputHandler(this);
    defaultMenuBar_ = new GuiMenuBar(OsDefaultSettingsMenu(), GuiType::kMenuBar);
    AddDecoration(defaultMenuBar_, false);
    // The clipboard the previous application left; the desktop already has it.
    if (GuiPresentationManager* pm = GuiGetPresentationManager())
        pm->SetClipboard(OsLoadClipData(), false);
    type_ = GuiType::kApplication;
    AddStatus(kStatusApplication);
}

OsApplication::~OsApplication() {
    lowMemoryBox_.reset();
    if (GuiPresentationManager* pm = GuiGetPresentationManager(); pm && pm->InputHandler() == this)
        pm->SetInputHandler(nullptr);
    Detach(UpperWindow());
    Detach(LowerWindow());
    SaveClipboard(true);
    if (OsClientHook* h = handler_) {
        handler_ = nullptr;
        handlerWindow_ = nullptr;
        h->Finish();
        if (!h->KeepAlive()) delete h;
    }
    if (dropText_ && !dropText_->Parent()) delete dropText_;
    dropText_ = nullptr;
    RefHandle::ReleaseNullObject();
    active_.Release();
    lower_.Release();
    upper_.Release();
    main_.Release();
}

// ---- shared steps ----

void OsDrainQueue() {
    if (GuiMessageQueue* q = GuiGetMessageQueue()) GuiRunModalLoop(q);
}

void OsApplication::Attach(OsAppView* window) {
    if (window && window->Parent() != this) GuiObject::Add(window, false);
}

void OsApplication::Detach(OsAppView* window) {
    if (window && window->Parent() == this) Remove(window, false);
}

void OsApplication::Announce(OsAppView* window) {
    if (mode_ != OsLayout::kKeyboardLower) Attach(window);
    GuiSendTo(window, this, OsMsg::kPlaced, 0);
}

bool OsApplication::RemoveUpperFromApp() {
    OsAppView* w = UpperWindow();
    if (!w) return true;
    const bool wasActive = w == ActiveWindow();
    w->ReleaseBars();
    Detach(w);
    OsDrainQueue();
    return wasActive;
}

bool OsApplication::RemoveLowerFromApp() {
    OsAppView* w = LowerWindow();
    if (!w) return false;
    const bool wasActive = w == ActiveWindow();
    w->ReleaseBars();
    Detach(w);
    OsDrainQueue();
    return wasActive;
}

void OsApplication::ResizeTo(OsAppView* window, const GuiRect& rect) {
    if (window) GuiSendResize(window, rect);
}

void OsApplication::FocusWindow(OsAppView* window) {
    if (window) GuiSetFocus(window);
}

void OsApplication::InvalidateAndDraw(bool redraw) {
    if (!IsShown()) return;
    InvalidateClient();
    if (redraw) Draw();
}

// ---- placing windows ----

void OsApplication::PlaceUpperWindow(OsAppView* window, bool redraw, bool activate) {
    if (!window || (window == UpperWindow() && window->IsShown())) return;
    if (mode_ == OsLayout::kNone || mode_ == OsLayout::kSplit || mode_ == OsLayout::kKeyboardUpper)
        activate = true;
    if (window != UpperWindow() && UpperWindow() == MainWindow() && !window->Owner())
        window->SetOwner(MainWindow());
    ResizeTo(window, UpperSlotRect());
    // The window may hold its only other reference in the slot it leaves.
    OsWindowRef keep(window);
    const bool wasActive = RemoveUpperFromApp();
    if (wasActive) activate = true;
    window->BuildBars();
    upper_ = window;
    if (activate) {
        if (mode_ != OsLayout::kKeyboardLower) {
            Attach(window);
            if (wasActive) ActivateWindow(window);
        }
        Announce(window);
        if (mode_ == OsLayout::kNone) {
            mode_ = OsLayout::kFull;
        } else if (mode_ == OsLayout::kFull && LowerWindow()) {
            ResizeTo(LowerWindow(), PartnerRect(window));
            if (LowerWindow()->IsShown()) mode_ = OsLayout::kSplit;
        }
    }
    InvalidateAndDraw(redraw);
}

void OsApplication::PlaceLowerWindow(OsAppView* window, bool redraw, bool activate) {
    if (!window || (window == LowerWindow() && window->IsShown())) return;
    if (mode_ == OsLayout::kNone) {
        PlaceUpperWindow(window, redraw, activate);
        return;
    }
    if (mode_ == OsLayout::kSplit || mode_ == OsLayout::kKeyboardLower) activate = true;
    const GuiRect rect = LowerSlotRect();
    if ((!LowerWindow() || !LowerWindow()->IsShown()) && activate) OsKeyboardHideWrap();
    if (window != LowerWindow() && LowerWindow() == MainWindow() && !window->Owner())
        window->SetOwner(MainWindow());
    ResizeTo(window, rect);
    OsWindowRef keep(window);
    const bool wasActive = RemoveLowerFromApp();
    if (wasActive) activate = true;
    window->BuildBars();
    lower_ = window;
    if (activate) {
        if (mode_ == OsLayout::kFull) ResizeTo(UpperWindow(), OsUpperHalfRect());
        if (mode_ == OsLayout::kFull || mode_ == OsLayout::kSplit) {
            Attach(window);
            if (wasActive) ActivateWindow(window);
        }
        Announce(window);
        if (mode_ == OsLayout::kFull) mode_ = OsLayout::kSplit;
    }
    InvalidateAndDraw(redraw);
}

int OsApplication::ReplaceWindow(OsAppView* old, OsAppView* window, bool activate,
                                 bool slotActivate) {
    if (old == window) return 0;
    if (activate) slotActivate = true;
    if (old && old == UpperWindow())
        PlaceUpperWindow(window, true, slotActivate);
    else
        PlaceLowerWindow(window, true, slotActivate);
    if (activate) {
        OsDrainQueue();
        ActivateWindow(window);
        FocusWindow(window);
    }
    return 1;
}

void OsApplication::ShowWindowInHalf(OsAppView* beside, OsAppView* window, bool activate) {
    if (!window) return;
    OsKeyboardHideWrap();
    const bool besideIsUpper = beside && beside == UpperWindow();
    if (besideIsUpper)
        PlaceLowerWindow(window, !activate, true);
    else
        PlaceUpperWindow(window, !activate, true);
    if (HostIsResizableMode()) {
        if (besideIsUpper)
            ResizeTo(window, OsLowerHalfRect());
        else if (window != UpperWindow())
            ResizeTo(window, OsUpperHalfRect());
    }
    if (activate) {
        GuiScreen* screen = GuiGetScreen();
        if (screen) screen->BeginDraw(this);
        InvalidateClient();
        Draw();
        ActivateWindow(window);
        FocusWindow(window);
        if (screen) screen->EndDraw();
    }
}

OsAppView* OsApplication::ShowWindowReusing(OsAppView* beside, OsAppView* window, bool activate) {
    if (!window) return nullptr;
    for (OsAppView* w : {ActiveWindow(), ActivePartner(), MainWindow()}) {
        if (w && w != window && w->TypeCode() == window->TypeCode()) {
            // Nothing holds the new window yet: it goes at once.
            GuiDestroyObject(nullptr, window);
            window = w;
            break;
        }
    }
    ShowWindowInHalf(beside, window, activate);
    return window;
}

int OsApplication::RemoveWindow(OsAppView* window) {
    if (!window || window == MainWindow()) return 0;
    if (window != UpperWindow() && window != LowerWindow()) return 0;
    OsWindowRef keep(window);
    GuiMessage m;
    m.type = OsMsg::kRemoving;
    m.target = window;
    m.source = this;
    window->Message(m);
    OsDrainQueue();
    if ((mode_ == OsLayout::kFull || mode_ == OsLayout::kKeyboardOne) && LowerWindow()) Split();
    if (window == UpperWindow() && LowerWindow()) {
        SwapHalves();
        OsDrainQueue();
    }
    if (window != LowerWindow()) return 0;
    const bool wasActive = RemoveLowerFromApp();
    lower_.Release();
    OsAppView* upper = UpperWindow();
    if (!upper) {
        mode_ = OsLayout::kNone;
        if (wasActive) {
            TakeBackBars();
            active_.Release();
        }
        return 1;
    }
    if (mode_ == OsLayout::kSplit) {
        mode_ = OsLayout::kFull;
        ResizeTo(upper, OsFullAppRect());
    } else if (mode_ == OsLayout::kKeyboardUpper || mode_ == OsLayout::kKeyboardLower) {
        mode_ = OsLayout::kKeyboardOne;
        ResizeTo(upper, OsUpperHalfRect());
        Attach(upper);
    }
    if (wasActive) {
        OsDrainQueue();
        ActivateWindow(upper);
        FocusWindow(upper);
    }
    return 1;
}

int OsApplication::CloseToOwner(OsAppView* window) {
    if (!window || window == MainWindow()) return 0;
    if (window != UpperWindow() && window != LowerWindow()) return 0;
    OsWindowRef keep(window);
    if (handlerWindow_ == window) ForgetHandlerWindow(window);
    OsDrainQueue();
    CloseDependentPartner(window);
    OsDrainQueue();
    OsAppView* target = window->Owner() ? window->Owner() : MainWindow();
    if (!target) return RemoveWindow(window);
    if (target == window) return 0;
    if (target == OtherWindow(window)) {
        if (target == MainWindow()) return RemoveWindow(window);
        target = MainWindow();
        if (!target) return RemoveWindow(window);
    }
    Split();
    OsDrainQueue();
    GuiScreen* screen = GuiGetScreen();
    if (screen) screen->BeginDraw(this);
    if (window == UpperWindow())
        PlaceUpperWindow(target, true, true);
    else
        PlaceLowerWindow(target, true, true);
    OsDrainQueue();
    ActivateWindow(target);
    FocusWindow(target);
    if (screen) {
        screen->Invalidate(Frame());
        Draw();
        screen->EndDraw();
    }
    return 1;
}

int OsApplication::BringForward(OsAppView* window, bool activate) {
    if (!window || (window != MainWindow() && window != ActivePartner())) return 0;
    if (window == ActiveWindow()) return 1;
    if (window == MainWindow()) {
        OsDrainQueue();
        CloseDependentPartner(ActivePartner());
        if (window == ActiveWindow()) return 1;
    }
    RefillHalves();
    if (window != ActivePartner()) {
        ReplaceWindow(ActivePartner(), MainWindow(), activate, true);
    } else if (activate) {
        ActivateWindow(window);
        FocusWindow(window);
    }
    return 1;
}

void OsApplication::OpenBeside(OsAppView* window, bool noRelayout) {
    BringForward(window, false);
    if (noRelayout) return;
    OsKeyboardHideWrap();
    RefillHalves();
    ShowWindowInHalf(ActiveWindow(), window, false);
}

int OsApplication::RefillHalves() {
    OsAppView* upper = UpperWindow();
    OsAppView* lower = LowerWindow();
    OsAppView* main = MainWindow();
    if (!upper && lower != main) PlaceUpperWindow(main, false, true);
    if (!lower && upper != main) PlaceLowerWindow(main, false, true);
    if (!upper || !lower) return 0;
    OsKeyboardHideWrap();
    if (mode_ == OsLayout::kFull) Split();
    return 1;
}

int OsApplication::CloseDependentPartner(OsAppView* window) {
    if (!window || window->IsDependent()) return 0;
    OsAppView* partner = OtherWindow(window);
    if (!partner || !partner->IsDependent()) return 0;
    CloseToOwner(partner);
    return 1;
}

void OsApplication::TakeBackBars() {
    OsAppView* old = ActiveWindow();
    if (!old) return;
    old->MarkInactive();
    for (GuiObject* bar :
         {static_cast<GuiObject*>(old->IconPanel()), static_cast<GuiObject*>(old->MenuBar()),
          static_cast<GuiObject*>(old->BottomBar())})
        if (bar && bar->Parent() == this) Remove(bar, false);
}

void OsApplication::ActivateWindow(OsAppView* window) {
    if (!window || window == ActiveWindow()) return;
    TakeBackBars();
    if (window->MenuBar()) {
        if (defaultMenuBar_) {
            Remove(defaultMenuBar_, false);
            delete defaultMenuBar_;
            defaultMenuBar_ = nullptr;
        }
        AddDecoration(window->MenuBar(), false);
    }
    if (window->BottomBar()) AddDecoration(window->BottomBar(), false);
    if (window->IconPanel()) GuiObject::Add(window->IconPanel(), false);
    window->MarkActive();
    active_ = window;
    if (IsShown()) {
        if (GuiScreen* screen = GuiGetScreen()) screen->Invalidate(TopStripRect());
        Draw();
    }
}

// ---- layout ----

int OsApplication::Split() {
    OsAppView* upper = UpperWindow();
    OsAppView* lower = LowerWindow();
    if (mode_ == OsLayout::kFull && lower) {
        ResizeTo(upper, OsUpperHalfRect());
        ResizeTo(lower, OsLowerHalfRect());
        Attach(upper == ActiveWindow() ? lower : upper);
        mode_ = OsLayout::kSplit;
        return 1;
    }
    if (mode_ == OsLayout::kKeyboardOne && lower) {
        mode_ = OsLayout::kKeyboardUpper;
        return 1;
    }
    return 0;
}

int OsApplication::Unsplit() {
    if (mode_ != OsLayout::kSplit) return 0;
    Detach(ActivePartner());
    ResizeTo(ActiveWindow(), OsFullAppRect());
    mode_ = OsLayout::kFull;
    return 1;
}

int OsApplication::ToggleSplit() {
    if (mode_ == OsLayout::kFull) return Split();
    if (mode_ == OsLayout::kSplit) return Unsplit();
    return 0;
}

int OsApplication::SwapHalves() {
    OsAppView* upper = UpperWindow();
    OsAppView* lower = LowerWindow();
    if (!upper || !lower) return 0;
    const GuiRect upperFrame = upper->Frame();
    const GuiRect lowerFrame = lower->Frame();
    OsWindowRef keep(upper);
    upper_ = lower;
    lower_ = upper;
    ResizeTo(lower, upperFrame);
    ResizeTo(upper, lowerFrame);
    if (mode_ != OsLayout::kSplit) {
        // Only one of them is shown: the other takes its place.
        OsAppView* active = ActiveWindow();
        OsAppView* other = OtherWindow(active);
        if (other) {
            GuiWindowAddFocus(this, other, false);
            FocusWindow(other);
            Detach(active);
        }
    }
    return 1;
}

int OsApplication::SwapAndFocus() {
    if (!UpperWindow() || !LowerWindow()) return 0;
    SwapHalves();
    if (mode_ == OsLayout::kSplit) FocusWindow(ActivePartner());
    return 1;
}

int OsApplication::KeyboardWillShow() {
    if (OsKeyboardShownWrap()) return 0;
    OsAppView* upper = UpperWindow();
    OsAppView* lower = LowerWindow();
    if (mode_ == OsLayout::kFull) {
        ResizeTo(ActiveWindow(), OsUpperHalfRect());
        mode_ = OsLayout::kKeyboardOne;
        return 1;
    }
    if (mode_ != OsLayout::kSplit) return 0;
    if (ActiveWindow() == lower) {
        Detach(upper);
        ResizeTo(lower, OsUpperHalfRect());
        mode_ = OsLayout::kKeyboardLower;
    } else {
        ResizeTo(upper, OsUpperHalfRect());
        Detach(lower);
        mode_ = OsLayout::kKeyboardUpper;
    }
    return 1;
}

int OsApplication::KeyboardWillHide() {
    if (!OsKeyboardShownWrap()) return 0;
    switch (mode_) {
        case OsLayout::kKeyboardOne:
            ResizeTo(ActiveWindow(), OsFullAppRect());
            mode_ = OsLayout::kFull;
            return 1;
        case OsLayout::kKeyboardUpper:
            Attach(LowerWindow());
            mode_ = OsLayout::kSplit;
            return 1;
        case OsLayout::kKeyboardLower:
            ResizeTo(LowerWindow(), OsLowerHalfRect());
            Attach(UpperWindow());
            mode_ = OsLayout::kSplit;
            return 1;
        default:
            return 0;
    }
}

// ---- queries ----

OsAppView* OsApplication::OtherWindow(const OsAppView* window) const {
    if (!window) return nullptr;
    if (window == UpperWindow()) return LowerWindow();
    if (window == LowerWindow()) return UpperWindow();
    return nullptr;
}

GuiRect OsApplication::PartnerRect(const OsAppView* window) const {
    return window && window == UpperWindow() ? OsLowerHalfRect() : OsUpperHalfRect();
}

GuiRect OsApplication::UpperSlotRect() const {
    return UpperWindow() ? UpperWindow()->Frame() : OsFullAppRect();
}

GuiRect OsApplication::LowerSlotRect() const {
    return LowerWindow() ? LowerWindow()->Frame() : OsLowerHalfRect();
}

GuiRect OsApplication::IconAreaRect() const {
    return GuiRect(iconAreaLeft_, 15, S(OsLcdWidth() + 3), 30);
}

GuiRect OsApplication::MenuAreaRect() const {
    return GuiRect(3, 15, S(iconAreaLeft_ - 1), 30);
}

GuiRect OsApplication::TopStripRect() const {
    return GuiRect(0, 0, S(OsLcdWidth() + 3), 30);
}

OsAppView* OsApplication::WindowOfType(uint8_t type) const {
    for (OsAppView* w : {ActiveWindow(), ActivePartner(), MainWindow()})
        if (w && w->TypeCode() == type) return w;
    return nullptr;
}

bool OsApplication::CanClose(const OsAppView* window) const {
    if (MainWindow()) return window != MainWindow();
    // Without a main window the last window stays.
    const bool only =
        (window == UpperWindow() && !LowerWindow()) || (window == LowerWindow() && !UpperWindow());
    return !only;
}

bool OsApplication::IsKeyboardLayout() const {
    return mode_ == OsLayout::kKeyboardOne || mode_ == OsLayout::kKeyboardUpper ||
           mode_ == OsLayout::kKeyboardLower;
}

GuiObject* OsApplication::FocusTarget() {
    if (OsAppView* active = ActiveWindow()) {
        GuiObject* target = active->FocusTarget();
        return target ? target : active;
    }
    return GuiDefaultFocusOf(this);
}

// ---- input handler ----

int OsApplication::SetInputHandler(OsClientHook* handler) {
    if (handler == handler_) return 0;
    int keep = 0;
    if (OsClientHook* old = handler_) {
        old->Finish();
        keep = old->KeepAlive() ? 1 : 0;
        if (!keep) {
            handler_ = nullptr;
            handlerWindow_ = nullptr;
            delete old;
        }
    }
    handler_ = handler;
    handlerWindow_ = handler ? ActiveWindow() : nullptr;
    return keep;
}

void OsApplication::ClearInputHandler(OsClientHook* handler) {
    if (!handler || handler != handler_) return;
    handler_ = nullptr;
    handlerWindow_ = nullptr;
    handler->Finish();
    if (!handler->KeepAlive()) delete handler;
}

OsClientHook* OsApplication::TakeInputHandler() {
    OsClientHook* h = handler_;
    handler_ = nullptr;
    handlerWindow_ = nullptr;
    return h;
}

OsAppView* OsApplication::ForgetHandlerWindow(OsAppView* window) {
    if (window && window == handlerWindow_) handlerWindow_ = nullptr;
    return window;
}

// ---- clipboard and dropped text ----

void OsApplication::SetClipboard(std::unique_ptr<OsClipData> clip) {
    if (GuiPresentationManager* pm = GuiGetPresentationManager())
        pm->SetClipboard(std::move(clip), true);
}

OsClipData* OsApplication::GetClipboard() const {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    return pm ? pm->GetClipboard() : nullptr;
}

void OsApplication::SaveClipboard(bool discard) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    const OsClipData* clip = pm ? pm->GetClipboard() : nullptr;
    if (!clip) return;
    OsSaveClipData(clip);
    if (discard) pm->SetClipboard(nullptr, false);
}

void OsApplication::PasteText(GuiObject* window, const char* text) {
    if (!window || !text || !*text) return;
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!pm) return;
    std::unique_ptr<OsClipData> held;
    pm->TakeClipboardText(text, held);
    // The user's clipboard comes back however the paste ends; the text's
    // object is deleted with the holder.
    ScopeExit restore([&held] { GuiSwapClipboard(held); });
    GuiMessage m;
    m.type = GuiMsg::kPaste;
    m.target = window;
    m.source = this;
    window->Message(m);
}

namespace {

// The object that carries text dragged in from the host: the object under the
// pen asks the key owner for it.
class OsDropText : public GuiObject {
public:
    explicit OsDropText(const GuiRect& rect) : GuiObject(rect, 0, 0) {
        RemoveStatus(GuiStatus::kTakesPen | GuiStatus::kCanFocus);
    }
    void SetText(const char* text) {
        text_.assign(text ? text : "");
        while (!text_.empty() && (text_.back() == '\r' || text_.back() == '\n')) text_.pop_back();
    }
    uint16_t Message(GuiMessage& m) override {
        if (m.type == GuiMsg::kDraggedClip) {
            if (auto* slot = GuiDraggedClipSlot(m))
                *slot = std::make_unique<OsClipText>(text_.c_str());
            return 0;
        }
        return GuiObject::Message(m);
    }

private:
    std::string text_;
};

}  // namespace

void OsApplication::BeginTextDrop(const char* text) {
    const int w = OsLcdWidth();
    const int h = OsLcdHeight();
    if (!dropText_) dropText_ = new OsDropText(GuiRect(S(w - 28), S(h - 8), S(w - 24), S(h - 1)));
    if (dropText_->Parent() != this) GuiObject::Add(dropText_, false);
    static_cast<OsDropText*>(dropText_)->SetText(text);
    dropText_->AddStatus(GuiStatus::kShown | GuiStatus::kTakesPen | GuiStatus::kCanFocus);
    GuiSetFocus(dropText_);
}

void OsApplication::EndTextDrop() {
    if (!dropText_) return;
    if (dropText_->Parent() == this) Remove(dropText_, false);
    dropText_->RemoveStatus(GuiStatus::kShown | GuiStatus::kTakesPen);
}

// ---- drawing ----

void OsApplication::Draw() {
    GuiScreen* screen = GuiGetScreen();
    if (!screen || !IsShown()) return;
    screen->BeginDraw(this);
    GuiWindow::Draw();
    DrawActiveFrame();
    screen->EndDraw();
}

void OsApplication::DrawActiveFrame() {
    GuiScreen* screen = GuiGetScreen();
    OsAppView* active = ActiveWindow();
    if (!screen || !active || mode_ != OsLayout::kSplit) return;
    const GuiRect f = active->Frame();
    const int l = f.left - 1, t = f.top - 1, r = f.right + 1, b = f.bottom + 1;
    const GuiPen& pen = GuiGetDefaultPen();
    screen->DrawLine(this, l, t, r, t, pen, 1, 0);
    screen->DrawLine(this, r, t, r, b, pen, 1, 0);
    screen->DrawLine(this, l, b, r, b, pen, 1, 0);
    screen->DrawLine(this, l, t, l, b, pen, 1, 0);
}

void OsApplication::RedrawActiveFrame() {
    GuiScreen* screen = GuiGetScreen();
    if (!screen || !IsShown()) return;
    screen->BeginDraw(this);
    OsRepaintArea();
    DrawFrame(true);
    DrawActiveFrame();
    screen->EndDraw();
}

}  // namespace tl

namespace tl {

void OsApplication::DocumentChanged(StoredCollection* document) {
    for (OsAppView* w : {ActiveWindow(), ActivePartner()})
        if (w && w->Document() == document) w->DocumentChanged();
}

void OsApplication::PartnerDocumentChanged(OsAppView* window) {
    OsAppView* partner = OtherWindow(window);
    if (partner && partner->Document() == window->Document()) partner->DocumentChanged();
}

}  // namespace tl
