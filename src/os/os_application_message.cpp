// The application's message table: the system keys and commands every
// application shares, the relays to its windows, and the low-memory box.
#include "base/base_state.h"
#include "base/scope_exit.h"
#include "gui/gui_app_handover.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/os_client_hook.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_busy.h"
#include "os/os_keyboard.h"
#include "os/os_low_memory_dialog.h"
#include "os/os_messages.h"
#include "os/os_screen_halves.h"
#include "os/os_tool_panel.h"

namespace tl {

namespace {

constexpr uint16_t Signal8(uint16_t id) {
    return GuiSignalType(id, 8);
}

// The messages that first release the pointer, also in signal form.
bool ReleasesPointer(uint16_t type) {
    switch (type) {
        case GuiMsg::kToggleSplit:
        case GuiMsg::kSwapWindows:
        case GuiMsg::kSoftKeyboardCommand:
        case OsCommand::kCloseItem:
        case OsMsg::kUnsplit:
        case OsMsg::kSplit:
        case OsMsg::kCloseWindow:
            return true;
        default:
            return false;
    }
}

bool MenuHasCommand(const GuiMenuEntry* menu, uint16_t command) {
    for (const GuiMenuEntry* e = menu; e && !e->IsTerminator(); ++e)
        if (e->command == command || MenuHasCommand(e->submenu, command)) return true;
    return false;
}

// The close command of the settings menus, in signal form.
constexpr uint16_t kCloseApplicationCommand = 1913;
// A main window of this type hands the close request to its windows of the two
// other types inside a drawing bracket.
constexpr uint8_t kDrawnCloseMainType = 201;
constexpr uint8_t kDrawnCloseTypes[] = {208, 209};

}  // namespace

uint16_t OsApplication::Message(GuiMessage& m) {
    uint16_t id = 0;
    uint16_t n = 0;
    if (ReleasesPointer(m.type) ||
        (GuiDecodeSignal(m.type, &id, &n) && n == 8 && ReleasesPointer(id)))
        GuiSetPointerOwner(nullptr);

    switch (m.type) {
        case GuiMsg::kShow:
            if (!(flags_ & OsAppFlag::kFirstShowDone)) {
                FirstShow();
                flags_ |= OsAppFlag::kFirstShowDone;
            }
            return GuiBarWindow::Message(m);
        case GuiMsg::kParentResized:
            ScreenSizeChanged();
            return 0;
        case GuiMsg::kSettingsMenu:
        case Signal8(GuiMsg::kSettingsMenu):
            if (HasStatus(GuiStatus::kInFocusChain)) TapSettingsEntry();
            return 0;
        case GuiMsg::kToggleSplit:
        case Signal8(GuiMsg::kToggleSplit):
            if (ToggleSplit()) InvalidateAndDraw(true);
            return 0;
        case GuiMsg::kSwapWindows:
        case Signal8(GuiMsg::kSwapWindows):
            if (UpperWindow() && LowerWindow()) {
                SwapAndFocus();
                InvalidateAndDraw(true);
            }
            return 0;
        case GuiMsg::kCloseApplication:
        case GuiMsg::kPowerOff:
            Relay(m);
            // Powering off keeps the toolkit's object: the application goes on.
            SaveClipboard(m.type == GuiMsg::kCloseApplication);
            SetInputHandler(nullptr);
            return GuiBarWindow::Message(m);
        case GuiMsg::kSoftKeyboardCommand:
        case Signal8(GuiMsg::kSoftKeyboardCommand):
            KeyboardMessage();
            return 0;
        case GuiMsg::kKeypadCommand: {
            if (m.source == this) return 0;
            GuiPresentationManager* pm = GuiGetPresentationManager();
            GuiObject* owner = pm ? pm->KeyOwner() : nullptr;
            if (!owner || owner == this) return 0;
            GuiMessage copy = m;
            copy.target = owner;
            copy.source = this;
            return owner->Message(copy);
        }
        case OsCommand::kCloseItem:
        case Signal8(OsCommand::kCloseItem):
        case OsMsg::kCloseWindow:
        case Signal8(OsMsg::kCloseWindow):
            return CloseRequest();
        case Signal8(GuiMsg::kEndLoop):
            return GuiMsg::kEndLoop;
        case OsMsg::kAfterLoop:
            Relay(m);
            return GuiBarWindow::Message(m);
        case OsMsg::kUnsplit:
        case Signal8(OsMsg::kUnsplit):
            if (Unsplit()) InvalidateAndDraw(true);
            return 0;
        case OsMsg::kSplit:
        case Signal8(OsMsg::kSplit):
            if (Split()) InvalidateAndDraw(true);
            return 0;
        case OsMsg::kActivateInputHandler:
        case Signal8(OsMsg::kActivateInputHandler):
            ActivateInputHandler();
            return 0;
        case OsMsg::kMayClose:
            return 0;
        case OsMsg::kBringMainForward:
        case Signal8(OsMsg::kBringMainForward): {
            GuiDrawBracket bracket(this);
            BringForward(MainWindow(), true);
            return 0;
        }
        case OsMsg::kLowMemory:
            LowMemoryRequest(m);
            return 0;
        case OsMsg::kDocumentChanged:
            if (m.Word0() != 0) DocumentChanged(static_cast<StoredCollection*>(m.Pointer0()));
            return 0;
        case OsMsg::kErrorBox:
            if (auto box = BaseGlobals().os.messageBox)
                box(OsMessageText(OsLowMemoryDialog::kTitleMessage), OsMessageText(m.data), 1);
            return 0;
        case OsMsg::kBottomBarText: {
            OsAppView* active = ActiveWindow();
            if (active && active->BottomBar()) {
                GuiDrawBracket bracket(this);
                active->BottomBar()->SetFieldText(1, OsMessageText(m.data));
            }
            return 0;
        }
        case OsMsg::kToPartner:
            RelayToPartner(m);
            return 0;
        case kGuiCutSignal:
        case kGuiCopySignal:
        case kGuiPasteSignal:
            OsBusyBegin();
            break;
        case Signal8(kCloseApplicationCommand):
            OsRequestRestart();
            return 0;
        // The toolkit's own tree and geometry messages are the window's.
        case GuiMsg::kAddChild:
        case GuiMsg::kRemoveChild:
        case GuiMsg::kDeleteObject:
        case GuiMsg::kResize:
        case GuiMsg::kClose:
        case GuiMsg::kHide:
        case GuiMsg::kPenDown:
        case GuiMsg::kRedraw:
        case GuiMsg::kGainFocus:
        case GuiMsg::kLoseFocus:
        case GuiMsg::kPointerEnter:
        case GuiMsg::kPointerLeave:
        case GuiMsg::kKey2:
        case GuiMsg::kMayTakeFocus:
        case 3855:
        case 3856:
        case OsMsg::kPlaced:
        case OsMsg::kRemoving:
            return GuiBarWindow::Message(m);
        default:
            break;
    }
    OsAppView* active = ActiveWindow();
    if (!active || (flags_ & OsAppFlag::kForwarding)) return GuiBarWindow::Message(m);
    flags_ |= OsAppFlag::kForwarding;
    ScopeExit clear([this] { flags_ &= uint8_t(~OsAppFlag::kForwarding); });
    OsWindowRef keep(active);
    return active->Message(m);
}

void OsApplication::Relay(GuiMessage& m) {
    if (m.source == this) return;
    OsWindowRef main(MainWindow());
    auto send = [this, &m](GuiObject* window) {
        GuiMessage copy = m;
        copy.target = window;
        copy.source = this;
        window->Message(copy);
    };
    const bool closing = m.type == GuiMsg::kCloseApplication;
    for (OsWindowRef w : {upper_, lower_}) {
        if (!w || w == main) continue;
        const uint8_t type = w->TypeCode();
        if (closing && main && main->TypeCode() == kDrawnCloseMainType &&
            (type == kDrawnCloseTypes[0] || type == kDrawnCloseTypes[1])) {
            GuiDrawBracket bracket(this);
            send(w.Get());
        } else {
            send(w.Get());
        }
    }
    if (main) send(main.Get());
    if (OsKeyboardShownWrap())
        if (GuiObject* keyboard = OsKeyboardWindowWrap())
            for (GuiObject* c = keyboard->FirstChild(); c; c = c->NextSibling()) send(c);
}

uint16_t OsApplication::CloseRequest() {
    if (flags_ & OsAppFlag::kClosing) return 0;
    OsWindowRef active(ActiveWindow());
    uint16_t answer = 1;
    {
        flags_ |= OsAppFlag::kClosing;
        ScopeExit clear([this] { flags_ &= uint8_t(~OsAppFlag::kClosing); });
        if (active) {
            GuiMessage ask;
            ask.type = OsMsg::kMayClose;
            ask.target = active.Get();
            ask.source = this;
            answer = active->Message(ask);
        }
        OsDrainQueue();
    }
    if (answer == 0 && active && CloseToOwner(active.Get())) InvalidateAndDraw(true);
    return 0;
}

void OsApplication::KeyboardMessage() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!pm || pm->ModalCount() > 0) return;
    {
        GuiDrawBracket bracket(this);
        OsKeyboardToggleWrap();
        InvalidateClient();
        pm->Draw();
    }
    const bool shown = OsKeyboardShownWrap() != 0;
    GuiMessage state;
    state.type = OsMsg::kKeyboardState;
    state.data = shown ? 1 : 0;
    const GuiRect full = OsFullAppRect();
    state.SetPayloadRect(IsKeyboardLayout()
                             ? GuiRect(full.left, full.top, full.right, OsUpperHalfRect().bottom)
                             : full);
    for (GuiObject* c = pm->FirstChild(); c;) {
        GuiObject* next = c->NextSibling();
        GuiMessage copy = state;
        c->Message(copy);
        c = next;
    }
}

void OsApplication::ActivateInputHandler() {
    OsClientHook* handler = handler_;
    OsAppView* window = handlerWindow_;
    OsAppView* active = ActiveWindow();
    if (!handler || !window || !active) return;
    if (window != active) {
        if (window != OtherWindow(active) || !window->IsShown() ||
            !MenuHasCommand(active->MenuDescription(), OsMsg::kActivateInputHandler))
            return;
        FocusWindow(window);
    }
    handler->Run();
}

void OsApplication::RelayToPartner(GuiMessage& m) {
    if (m.target != this) return;
    OsAppView* source = m.source == UpperWindow()   ? UpperWindow()
                        : m.source == LowerWindow() ? LowerWindow()
                                                    : nullptr;
    OsAppView* partner = OtherWindow(source);
    if (partner && m.Word0() != 0) {
        GuiMessage copy = m;
        copy.target = partner;
        partner->Message(copy);
    }
    OsAppView* main = MainWindow();
    if (main && m.source != main && main != partner) {
        GuiMessage copy = m;
        copy.target = main;
        main->Message(copy);
    }
}

void OsApplication::ScreenSizeChanged() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (pm) Resize(pm->Client());
    if (GuiObject* bar = MenuBar()) {
        GuiRect r = bar->Frame();
        r.right = int16_t(r.left + Frame().Width() - 2);
        GuiSendResize(bar, r);
        bar->Draw();
    }
    for (OsAppView* w : {ActiveWindow(), ActivePartner()}) {
        if (!w || !w->IconPanel()) continue;
        GuiSendResize(w->IconPanel(), IconAreaRect());
        w->IconPanel()->Draw();
    }
    switch (mode_) {
        case OsLayout::kFull:
            ResizeTo(ActiveWindow(), OsFullAppRect());
            break;
        case OsLayout::kKeyboardOne:
            ResizeTo(ActiveWindow(), OsUpperHalfRect());
            break;
        case OsLayout::kSplit:
            ResizeTo(UpperWindow(), OsUpperHalfRect());
            ResizeTo(LowerWindow(), OsLowerHalfRect());
            break;
        case OsLayout::kKeyboardUpper:
            ResizeTo(UpperWindow(), OsUpperHalfRect());
            break;
        case OsLayout::kKeyboardLower:
            ResizeTo(LowerWindow(), OsUpperHalfRect());
            break;
        default:
            break;
    }
    OsAppView* active = ActiveWindow();
    ResizeTo(ActivePartner(),
             active && active == UpperWindow() ? OsLowerHalfRect() : OsUpperHalfRect());
}

void OsApplication::TapSettingsEntry() {
    OsAppView* active = ActiveWindow();
    GuiObject* bar = active && active->MenuBar() ? active->MenuBar() : MenuBar();
    if (!bar) return;
    if (!OsTapMenuEntry(bar, OsCommand::kSettings))
        OsTapMenuEntry(bar, OsCommand::kSettingsAlternative);
}

void OsApplication::LowMemoryRequest(GuiMessage& m) {
    GuiScreen* screen = GuiGetScreen();
    if (screen && screen->NestingCount() > 0) {
        // Not inside someone's drawing: again once the bracket has ended.
        if (GuiMessageQueue* q = GuiGetMessageQueue()) {
            GuiMessage again = m;
            again.target = this;
            again.link = nullptr;
            q->PushReplace(again);
        }
        return;
    }
    ShowLowMemoryBox();
}

void OsApplication::ShowLowMemoryBox() {
    std::unique_ptr<GuiWindow> box = std::move(lowMemoryBox_);
    if (!box) return;
    // Back in its place however the box ends.
    ScopeExit putBack([this, &box] {
        if (GuiObject* parent = box->Parent()) parent->Remove(box.get(), false);
        lowMemoryBox_ = std::move(box);
    });
    box->Execute(false, false);
}

}  // namespace tl
