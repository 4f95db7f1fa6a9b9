#include "os/os_app_view.h"

#include "algebra/kernel/cas_memory.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_state.h"
#include "gui/gui_text_box.h"
#include "os/os_application.h"
#include "os/os_busy.h"
#include "os/os_object_access.h"
#include "os/os_screen_halves.h"
#include "os/os_state.h"
#include "os/os_tool_panel.h"

namespace tl {

namespace {

// The edit objects that take the edit commands: the edit line, the math
// editor, the text box and the edit box.
constexpr uint8_t kEditTypes[] = {22, 88, 154, 165};
constexpr uint16_t kClearSignal = GuiSignalType(1030, 8);
constexpr uint16_t kVisibleAreaQuery = 61;
constexpr int kBottomFieldWidth = 100;

bool IsEditObject(const GuiObject* o) {
    if (!o) return false;
    for (uint8_t t : kEditTypes)
        if (o->TypeCode() == t) return true;
    return false;
}

// Typed, so that no slot is reached through a pointer of another type.
template <typename T>
void DropObject(T*& object) {
    if (!object) return;
    if (GuiObject* parent = object->Parent()) parent->Remove(object, false);
    delete object;
    object = nullptr;
}

}  // namespace

uint16_t OsWindowCommand(GuiWindow& window, GuiMessage& message) {
    if (const auto& command = OsGlobals().windowCommand) return command(window, message);
    return window.GuiWindow::Message(message);
}

// ---- the view ----

bool OsAppView::DropUse() {
    if (useCount_ < 2) return false;
    --useCount_;
    return true;
}

OsAppView::OsAppView(const GuiRect& rect, OsAppView* owner, StoredCollection* document,
                     OsApplication* app)
    : GuiWindow(rect, kStyle), document_(document), owner_(owner), app_(app) {
    AddStatus(GuiStatus::kNonClient);
}

OsAppView::~OsAppView() {
    DropBars();
    DropObject(bottomBar_);
    // Whatever the view computed is gone with it.
    CasMemoryReset();
    owner_.Release();
    document_.Release();
}

void OsAppView::DropBars() {
    DropObject(iconPanel_);
    DropObject(menuBar_);
    convertedMenus_.clear();
}

StoredCollection* OsAppView::Document() const {
    return static_cast<StoredCollection*>(document_.Get());
}

void OsAppView::SetDocument(StoredCollection* document) {
    document_.AttachObject(document);
}

void OsAppView::SetDependent(bool on) {
    flags_ =
        on ? uint8_t(flags_ | OsViewFlag::kDependent) : uint8_t(flags_ & ~OsViewFlag::kDependent);
}

uint16_t OsAppView::HandleEditCommands(GuiMessage& m) {
    const bool signal = m.type == kGuiCutSignal || m.type == kGuiCopySignal ||
                        m.type == kGuiPasteSignal || m.type == kClearSignal;
    if (signal) OsBusyBegin();
    if (!signal && m.type != GuiMsg::kCut && m.type != GuiMsg::kCopy && m.type != GuiMsg::kPaste &&
        m.type != GuiMsg::kKeypadCommand)
        return 0;
    GuiPresentationManager* pm = GuiGetPresentationManager();
    GuiObject* owner = pm ? pm->KeyOwner() : nullptr;
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!IsEditObject(owner) || m.source == this || !queue) return 0;
    GuiMessage copy = m;
    copy.link = nullptr;
    copy.target = owner;
    copy.source = this;
    if (const uint16_t edit = GuiTranslateEditSignal(m.type)) copy.type = edit;
    queue->Push(copy);
    return 1;
}

uint16_t OsAppView::Message(GuiMessage& m) {
    if (HandleEditCommands(m)) return 0;
    switch (m.type) {
        case GuiMsg::kGainFocus:
            if (!IsActiveView() && app_) {
                app_->ActivateWindow(this);
                app_->RedrawActiveFrame();
            }
            EnableCloseItems();
            break;
        case GuiMsg::kCloseApplication:
        case GuiMsg::kPowerOff:
            return 0;
        case GuiMsg::kMayLoseFocus: {
            // Focus leaving the view: the key owner inside it is remembered.
            GuiObject* next = m.Object0();
            if ((!next || !Contains(next)) && m.target && m.target != this && Contains(m.target))
                focusChild_ = m.target;
            return 0;
        }
        case OsMsg::kToPartner:
            if (m.target == this && Owner() && !Owner()->IsShown()) {
                GuiMessage copy = m;
                copy.target = Owner();
                Owner()->Message(copy);
            }
            return 0;
        default:
            break;
    }
    return OsWindowCommand(*this, m);
}

void OsAppView::EnableCloseItems() {
    if (!menuBar_ || !app_) return;
    const bool on = app_->CanClose(this);
    for (uint16_t id : {OsCommand::kCloseItem, OsMsg::kCloseWindow})
        GuiMenuSetItemState(menuBar_, id, GuiMenuState::kEnabled, on);
}

void OsAppView::Draw() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    GuiScreen* screen = GuiGetScreen();
    if (!pm || pm->CloseError() == 0 || !screen) {
        GuiWindow::Draw();
        return;
    }
    // The application failed to start: only the frame, under the message.
    if (!IsShown()) return;
    screen->BeginDraw(this);
    DrawFrame(true);
    screen->EndDraw();
}

void OsAppView::ChildRemoved(GuiObject* child) {
    if (focusChild_ && child && (child == focusChild_ || child->Contains(focusChild_)))
        focusChild_ = nullptr;
    GuiWindow::ChildRemoved(child);
}

GuiObject* OsAppView::FocusTarget() {
    if (focusChild_ && Contains(focusChild_)) return focusChild_;
    focusChild_ = nullptr;
    return GuiDefaultFocusOf(this);
}

// ---- bars ----

OsAppToolPanel* OsAppView::CreateIconPanel() {
    return new OsAppToolPanel(app_ ? app_->IconAreaRect()
                                   : GuiRect(0, 15, int16_t(OsLcdWidth() + 3), 30));
}

GuiBottomBar* OsAppView::CreateBottomBar() {
    return new GuiBottomBar();
}

void OsAppView::InitBottomBar(GuiBottomBar* bar) {
    if (bar) bar->AddField(kBottomFieldWidth, 1, "");
}

void OsAppView::BuildBars() {
    DropBars();
    iconPanel_ = CreateIconPanel();
    if (iconPanel_) iconPanel_->AddStatus(GuiStatus::kNonClient);
    if (app_) {
        OsMergedMenu merged;
        OsMergeMenus(*this, *app_, merged);
        menuBar_ = new GuiMenuBar(merged.entries.data(), GuiType::kMenuBar);
        convertedMenus_ = std::move(merged.converted);
    }
    if (!bottomBar_) {
        bottomBar_ = CreateBottomBar();
        if (bottomBar_) {
            bottomBar_->RemoveStatus(GuiStatus::kCanFocus);
            InitBottomBar(bottomBar_);
        }
    }
    BarsBuilt();
}

void OsAppView::ReleaseBars() {
    DropBars();
    if (app_) app_->ForgetHandlerWindow(this);
}

void OsAppView::PanelsChanged() {
    if (iconPanel_) iconPanel_->ClampPages();
}

void OsAppView::ClampChoices() {
    OsClampChoices(*this);
}

void OsClampChoices(GuiObject& window) {
    for (GuiObject* c = window.FirstChild(); c; c = c->NextSibling())
        if (c->TypeCode() == GuiType::kIconButton) {
            auto* choice = static_cast<GuiIconButton*>(c);
            choice->ClampIndex(choice->CurrentIndex());
        }
}

void OsAppView::AppendAtRight(GuiObject* object, bool focus) {
    OsAppendAtRight(*this, object, focus);
}

// ---- menu items ----

void OsAppView::SetMenuItemText(uint16_t id, const char* text) {
    if (menuBar_) menuBar_->SetItemText(id, text);
}

void OsAppView::SetMenuItemState(uint16_t id, bool on) {
    if (menuBar_) GuiMenuSetItemState(menuBar_, id, GuiMenuState::kEnabled, on);
}

void OsAppView::SetMenuItemMark(uint16_t id, bool on) {
    if (menuBar_) GuiMenuSetItemState(menuBar_, id, GuiMenuState::kSelected, on);
}

void OsAppView::SetMenuItemMark2(uint16_t id, bool on) {
    if (menuBar_) GuiMenuSetItemState(menuBar_, id, GuiMenuState::kChecked, on);
}

int OsAppView::SetMenuItemFlag(uint16_t id, bool on) {
    GuiMenuItem* item = menuBar_ ? GuiMenuFindItem(menuBar_, id) : nullptr;
    if (!item) return 0;
    const uint16_t style = item->GetStyle();
    item->SetStyle(on ? uint16_t(style | GuiMenuFlag::kChecked)
                      : uint16_t(style & ~GuiMenuFlag::kChecked));
    return 1;
}

int OsAppView::TapMenuItem(uint16_t id) {
    return OsTapMenuEntry(menuBar_, id);
}

// ---- menu merge ----

const GuiMenuEntry* OsConvertCompactMenu(const GuiMenuTextEntry* list,
                                         std::vector<std::unique_ptr<GuiMenuEntry[]>>& out) {
    if (!list) return nullptr;
    size_t count = 0;
    while (!list[count].IsTerminator()) ++count;
    auto table = std::make_unique<GuiMenuEntry[]>(count + 1);
    for (size_t i = 0; i < count; ++i) {
        const GuiMenuTextEntry& e = list[i];
        table[i] =
            GuiMenuEntry{e.text, -1, e.command, e.flags, OsConvertCompactMenu(e.submenu, out)};
    }
    table[count] = GuiMenuEntry{"", -1, 0, 0, nullptr};
    const GuiMenuEntry* result = table.get();
    out.push_back(std::move(table));
    return result;
}

namespace {

void AppendEntries(const GuiMenuEntry* list, std::vector<GuiMenuEntry>& out) {
    for (const GuiMenuEntry* e = list; e && !e->IsTerminator(); ++e) out.push_back(*e);
}

}  // namespace

void OsMergeMenus(OsAppView& view, OsApplication& app, OsMergedMenu& out) {
    out.entries.clear();
    out.converted.clear();
    out.entries.push_back(
        GuiMenuEntry{"x", -1, OsCommand::kCloseItem, GuiMenuFlag::kEnabled, nullptr});
    if (const GuiMenuEntry* own = view.MenuDescription())
        AppendEntries(own, out.entries);
    else
        AppendEntries(OsConvertCompactMenu(view.CompactMenuDescription(), out.converted),
                      out.entries);
    const GuiMenuEntry* appMenu = app.MenuDescription();
    const GuiMenuTextEntry* appCompact = app.CompactMenuDescription();
    if (appCompact && appMenu == OsDefaultSettingsMenu())
        AppendEntries(OsConvertCompactMenu(appCompact, out.converted), out.entries);
    else
        AppendEntries(appMenu, out.entries);
    out.entries.push_back(GuiMenuEntry{"", -1, 0, 0, nullptr});
}

// ---- placing children ----

GuiRect OsContentRect(const GuiObject& window) {
    return window.ChildrenExtent();
}

void OsAppendAtRight(GuiWindow& window, GuiObject* object, bool focus) {
    if (!object) return;
    OsObjectAccess::SetClient(window, window.Frame());
    OsMakeToolIcon(object);
    const GuiRect content = OsContentRect(window);
    const int left = window.FirstChild() ? content.right + 1 : window.Frame().left;
    const int top = window.Frame().top;
    const GuiRect f = object->Frame();
    object->Resize(GuiRect(int16_t(left), int16_t(top), int16_t(left + f.Width() - 1),
                           int16_t(top + f.Height() - 1)));
    window.Add(object, focus);
}

void OsAddAtClientOffset(GuiWindow& window, GuiObject* object, bool focus) {
    if (!object) return;
    object->ShiftAll(window.Client().left, window.Client().top);
    window.Add(object, focus);
}

GuiObject* OsFindVerticalScroller(GuiObject* object) {
    if (!object) return nullptr;
    for (GuiObject* c = object->FirstChild(); c; c = c->NextSibling()) {
        if (c->TypeCode() == GuiType::kVScrollBar) return c;
        if (GuiObject* found = OsFindVerticalScroller(c)) return found;
    }
    return nullptr;
}

int OsScrollToObject(GuiWindow& window, GuiObject* object) {
    if (!object) return 0;
    if (!window.Contains(object) || !object->IsShown()) return 0;
    GuiMessage ask;
    ask.type = kVisibleAreaQuery;
    ask.target = object;
    ask.SetPayloadRect(object->Client());
    if (!object->Message(ask)) return 0;
    window.ScrollIntoView(ask.PayloadRect());
    return 1;
}

}  // namespace tl
