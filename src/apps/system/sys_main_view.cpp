#include "apps/system/sys_main_view.h"

#include "apps/system/sys_dialog_parts.h"
#include "apps/system/sys_icons.h"
#include "apps/system/sys_reset.h"
#include "apps/system/sys_settings_dialogs.h"
#include "apps/system/sys_shift_key_dialog.h"
#include "apps/system/sys_usage_page.h"
#include "base/gui_rect_of.h"
#include "base/host_services.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_tab_panel.h"
#include "gui/gui_text_ids.h"
#include "os/os_app_data.h"
#include "os/os_keyboard_layout_dialog.h"
#include "os/os_languages.h"
#include "os/os_messages.h"
#include "os/os_screen_halves.h"
#include "os/os_status.h"
#include "os/os_tool_panel.h"
#include "os/os_unavailable_box.h"
#include "os/os_version_dialog.h"
#include "os/os_window_factory.h"

namespace tl {

namespace {

constexpr std::uint16_t kTabStyle = 0x502;
constexpr std::uint16_t kDeleteStyle = 0x8040;
constexpr std::uint16_t kNumberStyle = 0x20;
constexpr std::uint16_t kUnitStyle = 0x4041;
constexpr int kTabMessages[SysMainView::kTabs] = {988, 1020, 0, 983};
constexpr int kStatusFieldWidth = 80;
constexpr std::uint16_t kMenuFlags = GuiMenuFlag::kEnabled;

using namespace SysCommand;

constexpr GuiMenuEntry kEnd{nullptr, 0, 0, 0, nullptr};
// In reverse display order.
constexpr GuiMenuEntry kSystemMenu[] = {
    {"Tallimor Name", GuiText::kTallimorName, kName, kMenuFlags, nullptr},
    {"Shift Keys", GuiText::kShiftKeys, kShiftKeys, kMenuFlags, nullptr},
    {"Version(Hardware)", GuiText::kVersionHardware, kHardwareVersion, kMenuFlags, nullptr},
    {"Version(Software)", GuiText::kVersionSoftware, kVersion, kMenuFlags, nullptr},
    {"Touch Panel Alignment", GuiText::kTouchPanelAlignment, kTouchPanel, kMenuFlags, nullptr},
    {"Ending Screen", GuiText::kEndingScreen, kEndingScreen, kMenuFlags, nullptr},
    {"Memory Management", GuiText::kMemoryManagement, kMemoryManagement, kMenuFlags, nullptr},
    {"Keyboard", GuiText::kKeyboard, kKeyboard, kMenuFlags, nullptr},
    {"Font Select", GuiText::kFontSelect, kFont, kMenuFlags, nullptr},
    {"Imaginary Unit", GuiText::kImaginaryUnit, kImaginaryUnit, kMenuFlags, nullptr},
    {"Language", GuiText::kLanguage, kLanguage, kMenuFlags, nullptr},
    {"Power Properties", GuiText::kPowerProperties, kPower, kMenuFlags, nullptr},
    {"Contrast", GuiText::kContrast, kContrast, kMenuFlags, nullptr},
    {"Initialize", GuiText::kInitialize, kInitialize, kMenuFlags, nullptr},
    {"Reset", GuiText::kReset, kReset, kMenuFlags, nullptr},
    kEnd,
};
constexpr GuiMenuEntry kMenus[] = {
    {"System", GuiText::kSystem, kGuiMenuDeferredCommand, kMenuFlags, kSystemMenu},
    kEnd,
};

// Tool-bar ids in the order of insertion, and the menu command each runs.
constexpr struct {
    std::uint16_t id;
    std::uint16_t command;
} kTools[] = {
    {1102, kReset}, {1107, kInitialize}, {1109, kContrast}, {1103, kMemoryManagement},
    {1105, kLanguage}, {1106, kKeyboard}, {1110, kFont}, {1104, kPower},
    {1108, kEndingScreen}, {1101, kTouchPanel}, {1100, kVersion},
};

}  // namespace

// ---- status bar ----

SysStatusBar::SysStatusBar() {
    AddField(kStatusFieldWidth, 1, "");
}

void SysStatusBar::ShowLanguage() {
    const int index = OsGetLanguage();
    const char* text = "";
    OsLanguageList list;
    const int count = OsListLanguages(list);
    const int current = index >= 0 ? index : list.current;
    if (current >= 0 && current < count)
        text = list.entries[std::size_t(list.positions[std::size_t(current)])].nativeName;
    if (index < -1) text = "";
    SetFieldText(1, text);
    Draw();
}

// ---- view ----

SysMainView::SysMainView(const GuiRect& rect, OsApplication* frame) : OsAppView(rect, nullptr, nullptr, frame) {
    const GuiRect c = Client();
    tabs_ = new GuiTabPanel(GuiRectOf(c.left, c.top, c.right, c.bottom - 30), kTabStyle, kTabs, 8);
    tabs_->SetId(kTabPanel);
    for (int i = 0; i < kTabs; ++i) tabs_->SetTabText(i, OsMessageText(kTabMessages[i]));
    Add(tabs_, true);
    SetFocusChild(tabs_);
    delete_ = GuiTextButton::GuiTextButtonAt(c.left + 5, c.bottom - 27, OsMessageText(123), kDelete,
                                             kDeleteStyle);
    Add(delete_, false);
    freeNumber_ = new GuiPrompt(GuiRectOf(c.left + 2, c.bottom - 12, c.left + 60, c.bottom - 2),
                                freeText_.c_str(), 0, kNumberStyle);
    Add(freeNumber_, false);
    freeUnit_ = new GuiPrompt(GuiRectOf(c.left + 65, c.bottom - 12, c.right - 2, c.bottom - 2),
                              OsMessageText(965), 0, kUnitStyle);
    Add(freeUnit_, false);
}

SysMainView::~SysMainView() {
    for (int i = 0; i < kTabs; ++i) {
        // The panel deletes the pages it holds.
        if (tabs_ && pages_[i] && tabs_->PageAt(i) == pages_[i]) continue;
        delete pages_[i];
    }
}

GuiRect SysMainView::PageRect() const {
    const GuiRect c = Client();
    return GuiRectOf(c.left, c.top, c.right - 2, c.bottom - 30);
}

GuiBottomBar* SysMainView::CreateBottomBar() {
    return new SysStatusBar();
}

void SysMainView::InitBottomBar(GuiBottomBar* bar) {
    if (auto* status = dynamic_cast<SysStatusBar*>(bar)) status->ShowLanguage();
}

void SysMainView::BarsBuilt() {
    OsAppToolPanel* panel = IconPanel();
    if (!panel) return;
    for (const auto& tool : kTools)
        panel->AppendAtRight(new GuiBitmapButton(OsDefaultIconSize(), SysToolPicture(tool.id), tool.id,
                                                 GuiButtonStyle::kEnabled, GuiType::kToolBarButton, true),
                             false);
}

const GuiMenuEntry* SysMainView::MenuDescription() {
    return kMenus;
}

const char* SysMainView::FreeUnit() const {
    return current_ > 0 && pages_[current_] && !OsIsDebugMode() ? OsMessageText(1390)
                                                                : OsMessageText(965);
}

void SysMainView::RefreshFreeSpace() {
    std::uint32_t value = pages_[current_] ? pages_[current_]->FreeBytes() : 0;
    const bool kilo = current_ > 0 && !OsIsDebugMode();
    if (kilo) value /= 1000;
    freeText_ = std::to_string(value);
    freeNumber_->SetText(freeText_.c_str());
    freeUnit_->SetText(OsMessageText(kilo ? 1390 : 965));
    freeNumber_->InvalidateClient();
    freeUnit_->InvalidateClient();
    Draw();
}

void SysMainView::RefreshFlashFree() {
    for (int i = 1; i < kTabs; ++i)
        if (pages_[i] && pages_[i]->List()) pages_[i]->List()->ReadFlashFree();
}

void SysMainView::TabChanged() {
    const int index = tabs_->CurrentTab();
    if (index < 0 || index >= kTabs) return;
    GuiObject* held = tabs_->GetPage(index);
    current_ = index;
    const GuiRect rect = PageRect();
    SysUsagePage* page = pages_[index];
    if (held && held == page) {
        page->Resize(rect);
    } else if (!page) {
        switch (index) {
            case 0: page = new SysMemoryPage(rect); break;
            case 1: page = new SysAddInPage(rect); break;
            case 2: page = new SysNotefolioPage(rect); break;
            default: page = new SysLanguagePage(rect); break;
        }
        pages_[index] = page;
    }
    tabs_->SetPage(index, page);
    RefreshFreeSpace();
}

void SysMainView::Layout() {
    Resize(OsFullAppRect());
    const GuiRect c = Client();
    tabs_->Resize(GuiRectOf(c.left, c.top, c.right, c.bottom - 30));
    const GuiRect d = delete_->Frame();
    delete_->Resize(GuiRectOf(c.left + 5, c.bottom - 27, c.left + 5 + d.Width() - 1,
                              c.bottom - 27 + d.Height() - 1));
    freeNumber_->Resize(GuiRectOf(c.left + 2, c.bottom - 12, c.left + 60, c.bottom - 2));
    freeUnit_->Resize(GuiRectOf(c.left + 65, c.bottom - 12, c.right - 2, c.bottom - 2));
    if (pages_[current_]) pages_[current_]->LayRows(true);
    RefreshFreeSpace();
}

void SysMainView::Delete() {
    SysUsagePage* page = pages_[current_];
    if (!page || !page->AnyChecked()) return;
    if (SysConfirmDelete() != GuiButtonId::kOk) return;
    page->DeleteChecked(false);
    auto* notefolio = dynamic_cast<SysNotefolioPage*>(page);
    if (notefolio && notefolio->LastDeleted() == 0) return;
    RefreshFlashFree();
    RefreshFreeSpace();
}

void SysMainView::Reset() {
    auto* notefolio = static_cast<SysNotefolioPage*>(pages_[2]);
    const int rows = notefolio ? notefolio->RowCount() : 0;
    std::uint8_t variables = 0;
    if (SysRunModal(new SysResetDialog(&variables)) != GuiButtonId::kOk) return;
    if (variables && pages_[0]) {
        pages_[0]->DeleteChecked(true);
        RefreshFreeSpace();
    }
    if (notefolio) {
        notefolio->Reload(rows);
        notefolio->Refresh();
    }
    RefreshFreeSpace();
}

void SysMainView::Initialize() {
    std::int32_t keep = 1;
    if (SysRunModal(new SysInitializeDialog(&keep)) != GuiButtonId::kOk) return;
    const int warning = keep ? kSysWarnInitializeKeep : kSysWarnInitializeAll;
    if (SysRunModal(new SysWarningDialog(warning)) != GuiButtonId::kOk) return;
    auto* message = new GuiMessageWindow(GuiMessageWindow::kShortForm, OsMessageText(499),
                                         OsMessageText(500), 0, 0, nullptr, this);
    Add(message, false);
    message->Draw();
    SysInitializeRun(keep);
    if (message->Parent()) Remove(message, false);
    delete message;
    if (pages_[0]) pages_[0]->DeleteChecked(true);
    RefreshFreeSpace();
}

bool SysMainView::Command(std::uint16_t command) {
    for (const auto& tool : kTools)
        if (command == tool.id) command = tool.command;
    switch (command) {
        case kHardwareVersion:
            SysRunModal(new OsVersionDialog);
            return true;
        case kTouchPanel:
        case kMemoryManagement:
        case kPower:
        case kContrast:
        case kName:
            OsShowUnavailableBox();
            return true;
        case kEndingScreen:
            SysRunModal(new SysEndingScreenDialog);
            return true;
        case kKeyboard:
            SysRunModal(new OsKeyboardLayoutDialog(0));
            return true;
        case kLanguage:
            if (SysRunModal(new SysLanguageDialog) == GuiButtonId::kOk) HostRequestRestart();
            return true;
        case kFont:
            if (SysRunModal(new SysFontDialog) == GuiButtonId::kOk) HostRequestRestart();
            return true;
        case kImaginaryUnit:
            if (SysRunModal(new SysImaginaryUnitDialog) == GuiButtonId::kOk) HostRequestRestart();
            return true;
        case kInitialize:
            Initialize();
            return true;
        case kReset:
            Reset();
            return true;
        case kVersion:
            SysRunModal(new SysVersionDialog);
            return true;
        case kShiftKeys:
            SysRunModal(new SysShiftKeyDialog);
            return true;
        default:
            return false;
    }
}

std::uint16_t SysMainView::Message(GuiMessage& m) {
    return HandleCommand(m);
}

std::uint16_t SysMainView::HandleCommand(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kGainFocus:
            if (firstFocus_) {
                firstFocus_ = 0;
                TabChanged();
                if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(tabs_);
            } else if (auto* status = dynamic_cast<SysStatusBar*>(BottomBar())) {
                status->ShowLanguage();
            }
            return OsAppView::Message(m);
        case GuiMsg::kKey:
            if (m.data == 608 && current_ > 0) {
                tabs_->SelectTab(current_ - 1);
                return 0;
            }
            if (m.data == 609 && current_ < kTabs - 1) {
                tabs_->SelectTab(current_ + 1);
                return 0;
            }
            if (m.data == 608 || m.data == 609) return 0;
            return OsAppView::Message(m);
        case GuiMsg::kParentResized:
            Layout();
            return OsAppView::Message(m);
        default:
            break;
    }
    std::uint16_t id = 0, n = 0;
    if (GuiDecodeSignal(m.type, &id, &n)) {
        if (id == kTabPanel) {
            TabChanged();
            return 0;
        }
        if (n == 8 && id == kDelete) {
            Delete();
            return 0;
        }
        if (n == 8 && Command(id)) return 0;
        if (n == 8 && (id == 203 || id == 204 || id == 208 || id == 212)) {
            OsOpenWindowOfType(std::int16_t(id), 0, 1);
            return 0;
        }
    }
    return OsAppView::Message(m);
}

// ---- frame ----

SystemAppFrame::SystemAppFrame(const GuiRect& rect) : OsApplication(rect, 0) {
    // The per-kind sizes of the usage list come from these links.
    OsRegisterAppDataList("Runcas");
    view_ = new SysMainView(OsFullAppRect(), this);
    AddWindow(view_, true);
    SetMainWindow(view_);
}

}  // namespace tl
