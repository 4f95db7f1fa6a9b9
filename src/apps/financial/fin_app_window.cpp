#include "apps/financial/fin_app_window.h"

#include <array>

#include "apps/financial/fin_format_window.h"
#include "apps/financial/fin_page.h"
#include "apps/financial/fin_tab_panel.h"
#include "base/gui_rect_of.h"
#include "gui/gui_app_handover.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_menu_table.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_text_box.h"
#include "gui/gui_text_ids.h"
#include "os/dialogs/kit/gui_dialog_widgets.h"
#include "os/dialogs/setup/os_setup_bars.h"
#include "os/os_boxes.h"
#include "os/os_fin_settings.h"
#include "os/os_keyboard.h"
#include "os/os_screen_halves.h"
#include "os/os_status.h"
#include "os/os_tool_panel.h"
#include "os/os_window_command.h"
#include "os/os_window_factory.h"

namespace tl {

namespace {

constexpr std::uint16_t kShownStatus = 64;
constexpr std::uint16_t kHelpStyle = 42049;
constexpr std::uint16_t kHelpLength = 1000;
constexpr std::uint16_t kBarFieldStyle = 0x40;
constexpr std::uint16_t kAfterFinancialFormat = 1950;
constexpr std::uint16_t kAfterSetupReset = OsSettingsCommand::kResetSetup;
constexpr std::uint16_t kAfterBasicFormat = OsSettingsCommand::kBasicFormat;
constexpr int kAutoCopySetting = 8;

// A setup bar whose fields' texts come from the current page and whose taps
// go to it.
class FinSetupBar : public OsSetupBar {
public:
    explicit FinSetupBar(FinAppWindow* window) : window_(window) {}
    void Refresh() override {}
    std::uint16_t Message(GuiMessage& m) override {
        for (int i = 0; i < FinPage::kToolCount; ++i) {
            const auto id = std::uint16_t(FinPage::kToolSolve + i);
            if (m.type == GuiSignalType(id, 8)) {
                if (FinPage* page = window_->CurrentPage()) page->ToolClicked(id);
                return 0;
            }
        }
        return OsSetupBar::Message(m);
    }

private:
    FinAppWindow* window_;
};

const GuiMenuEntry kEditMenu[] = {
    {"Clear All", GuiText::kClearAll, FinCommand::kClearAll, GuiMenuFlag::kEnabled, nullptr},
    {"Clear Page", -1, FinCommand::kClearPage, GuiMenuFlag::kEnabled, nullptr},
    {"", -1, 0, GuiMenuFlag::kSeparator, nullptr},
    {"Delete Page", -1, FinCommand::kDeletePage, GuiMenuFlag::kEnabled, nullptr},
    kGuiMenuDelete,
    kGuiMenuPaste,
    kGuiMenuCopy,
    kGuiMenuCut,
    {nullptr, 0, 0, 0, nullptr},
};
// The topics in the menu, listed bottom first, from the page table; the
// terminator stays zero. Built on first use.
const GuiMenuEntry* TopicMenu() {
    using Entries = std::array<GuiMenuEntry, kFinTopicListPage + 1>;
    static const Entries menu = [] {
        Entries entries{};
        for (std::int32_t page = 0; page < kFinTopicListPage; ++page)
            entries[std::size_t(kFinTopicListPage - 1 - page)] = {
                FinPageTitle(page), -1, std::uint16_t(FinCommand::kTopicBase + page),
                GuiMenuFlag::kEnabled, nullptr};
        return entries;
    }();
    return menu.data();
}

const GuiMenuEntry* Menus() {
    static const GuiMenuEntry menus[] = {
        {"Calculations", -1, kGuiMenuDeferredCommand, GuiMenuFlag::kEnabled, TopicMenu()},
        {"Edit", GuiText::kEdit, kGuiMenuDeferredCommand, GuiMenuFlag::kEnabled, kEditMenu},
        {nullptr, 0, 0, 0, nullptr},
    };
    return menus;
}

const GuiIconChoice kWindowChoices[] = {
    {FinToolPicture(FinCommand::kWindowStatistics), FinCommand::kWindowStatistics},
    {FinToolPicture(FinCommand::kWindowSpreadsheet), FinCommand::kWindowSpreadsheet},
    {nullptr, FinCommand::kWindowButton},
};

}  // namespace

FinAppWindow::FinAppWindow(const GuiRect& rect, OsAppView* host, FinDocument* document,
                           OsApplication* app, const char* folder, const char* variable)
    : OsAppView(rect, host, document, app),
      folder_(folder != nullptr && folder[0] != 0 ? folder : kFinDocumentFolder),
      variable_(variable != nullptr && variable[0] != 0 ? variable : kFinDocumentName) {
    type_ = kWindowType;
    document_ = document;
    if (document_ == nullptr) {
        document_ = new FinDocument(this);
        SetDocument(document_);
    }
    const GuiRect c = Client();
    host_ = new GuiWindow(GuiRectOf(c.left, c.top, c.right, c.bottom - 13), std::uint16_t{0});
    host_->RemoveStatus(kShownStatus);
    host_->SetScrollMode(GuiScrollMode::kAutoVertical);
    GuiObject::Add(host_, false);
    for (std::int32_t n = 0; n < kFinPageCount; ++n) {
        FinPage* page = new FinPage(host_->Frame(), n);
        page->SetOnHelp([this, page](bool message) { ShowHelpText(page->HelpText(), message); });
        page->SetOnTools([this, page] {
            if (page == current_) ShowToolTexts();
        });
        page->SetOnTopic([this](int topic) { ChooseTopic(topic); });
        pages_[std::size_t(n)] = page;
    }
    const GuiFont* font = GuiDefaultFont();
    const int fontHeight = font != nullptr ? font->height : 10;
    const GuiRect panelRect = GuiRectOf(c.left, c.bottom - 4 * fontHeight - 15, c.right, c.bottom);
    panel_ = new FinTabPanel(panelRect, 2, FinTabPanel::kWindowId);
    help_ = new GuiTextBox(panel_->PageArea(), 0, kHelpStyle, "", kHelpLength);
    help_->SetScrollMode(GuiScrollMode::kAutoVertical);
    panel_->SetPage(kHelpTab, help_);
    panel_->SetPlainText(kHelpTab, "Help");
    formatHolder_ = new GuiWindow(panel_->PageArea(), std::uint16_t{0});
    formatHolder_->RemoveStatus(kShownStatus);
    formatHolder_->SetScrollMode(GuiScrollMode::kAutoVertical);
    panel_->SetPage(kFormatTab, formatHolder_);
    panel_->SetPlainText(kFormatTab, "Format");
    const GuiRect keyboard = OsKeyboardRect();
    const int keyboardHeight = keyboard.bottom - keyboard.top + 1;
    panel_->SetTabRect(kFormatTab,
                       GuiRectOf(c.left, c.bottom - (keyboardHeight - 4), c.right, c.bottom));
    panel_->SetRelayout([this] { FitPageHost(); });
    GuiObject::Add(panel_, false);
    FitPageHost();
}

FinAppWindow::~FinAppWindow() {
    Save(true);
    closed_ = true;
    for (FinPage* page : pages_)
        if (page != current_) delete page;
}

void FinAppWindow::FitPageHost() {
    if (host_ == nullptr || panel_ == nullptr) return;
    const GuiRect c = Client();
    const GuiRect r = GuiRectOf(c.left, c.top, c.right, panel_->Frame().top - 1);
    if (r != host_->Frame()) host_->Resize(r);
    FitPage();
    InvalidateClient();
}

// The page takes the host's width and at least its height; the host's bar
// then follows what the page holds.
void FinAppWindow::FitPage() {
    if (current_ == nullptr) return;
    const GuiRect h = host_->Client();
    current_->Resize(GuiRectOf(h.left, current_->Frame().top, h.right,
                               current_->Frame().top + h.bottom - h.top - 1));
    if (host_->IsShown()) host_->CheckScrollBars();
}

void FinAppWindow::ShowPage(std::int32_t number) {
    if (number < 0 || number >= kFinPageCount) return;
    FinPage* page = pages_[std::size_t(number)];
    if (page != current_) {
        if (current_ != nullptr) {
            host_->Remove(current_, false);
            current_->ResetDisplay();
        }
        current_ = page;
        host_->GuiObject::Add(page, false);
        const GuiRect h = host_->Client();
        page->Resize(GuiRectOf(h.left, h.top, h.right, h.bottom - 1));
        if (host_->IsShown()) host_->CheckScrollBars();
    }
    page->Activate(document_->Current(), formatHolder_);
    ShowToolTexts();
    if (IsShown()) {
        InvalidateClient();
        Draw();
    }
}

void FinAppWindow::Load() {
    loadPending_ = false;
    std::string folder = folder_;
    std::string variable = variable_;
    const char* lastFolder = GuiLastFolderName();
    const char* lastFile = GuiLastFileName();
    if (lastFolder != nullptr && lastFile != nullptr) {
        folder = lastFolder;
        variable = lastFile;
        GuiSetLastFileNames(nullptr, nullptr);
    }
    // The variable stays: a restart or a crash while the window is open
    // keeps the history stored.
    // A history that does not read (cut short by a stopped transfer, damaged,
    // or of another type) stays as it was: the user is told, and the topic
    // list shown is not written over it.
    if (FinDocumentLoad(*document_, variable.c_str(), folder.c_str(), true) != 0) keepStored_ = true;
    ShowPage(document_->CurrentPage());
    UpdateHistoryIcons();
}

std::int32_t FinAppWindow::Save(bool closing) {
    if (closed_) return 0;
    // Until a calculation is entered, a history that could not be read stays.
    if (keepStored_ && !document_->HoldsEntries()) return 0;
    const std::int32_t error = FinDocumentSave(*document_, variable_.c_str(), folder_.c_str());
    // Only a save for closing ends the saving; later edits after any other
    // save still reach the variable.
    if (closing && error == 0) closed_ = true;
    return error;
}

void FinAppWindow::UpdateHistoryIcons() {
    const bool back = document_->CurrentIndex() > 0;
    const bool forward = document_->CurrentIndex() + 1 < document_->Count();
    const auto set = [](GuiBitmapButton* icon, std::uint16_t command, bool on) {
        if (icon == nullptr) return;
        icon->SetBitmap(FinToolPicture(command, on));
        on ? icon->SetStyle(std::uint16_t(icon->GetStyle() | GuiButtonStyle::kEnabled))
           : icon->SetStyle(std::uint16_t(icon->GetStyle() & ~GuiButtonStyle::kEnabled));
        if (icon->IsShown()) icon->Draw();
    };
    set(back_, FinCommand::kBack, back);
    set(forward_, FinCommand::kForward, forward);
}

void FinAppWindow::ShowHelpText(const std::string& text, bool expand) {
    help_->SetText(text.c_str());
    if (help_->IsShown()) {
        help_->InvalidateClient();
        help_->Draw();
    }
    if (expand) panel_->ShowTab(kHelpTab);
}

void FinAppWindow::SetToolText(int index, const char* text) {
    if (GuiBottomBar* bar = BottomBar()) {
        bar->SetFieldText(std::uint16_t(FinPage::kToolSolve + index), text);
        if (bar->IsShown()) bar->Draw();
    }
}

void FinAppWindow::ShowToolTexts() {
    for (int i = 0; i < FinPage::kToolCount; ++i)
        SetToolText(i, current_ != nullptr ? current_->ToolText(FinPage::kToolSolve + i).c_str() : "");
}

void FinAppWindow::ChooseTopic(std::int32_t page) {
    if (page < 0 || page >= kFinTopicListPage) return;
    if (Frame() == OsLowerHalfRect() || Frame() == OsUpperHalfRect()) panel_->CollapseTab(kHelpTab);
    document_->AppendPage(page);
    ShowPage(page);
    const int at = document_->CurrentIndex();
    if (document_->CopySetting(kAutoCopySetting) == 1 && at > 0) {
        document_->Current().CopyCommonFrom(document_->RecordAt(at - 1));
        current_->ShowValues();
    }
    UpdateHistoryIcons();
}

void FinAppWindow::ClearAll() {
    if (OsConfirmClearAll() != GuiButtonId::kOk) return;
    panel_->CollapseTab(kHelpTab);
    if (GuiMessageQueue* queue = GuiGetMessageQueue())
        if (current_ != nullptr) queue->PurgeTarget(current_);
    document_->Reset();
    for (FinPage* page : pages_) page->ResetDisplay();
    ShowPage(kFinTopicListPage);
    UpdateHistoryIcons();
}

void FinAppWindow::DeletePage() {
    if (document_->CurrentPage() == kFinTopicListPage) return;
    document_->DeleteCurrent();
    ShowPage(document_->CurrentPage());
    UpdateHistoryIcons();
    if (document_->CurrentPage() == kFinTopicListPage) panel_->CollapseTab(kHelpTab);
}

void FinAppWindow::ClearFocusedField() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    GuiObject* focused = pm != nullptr ? pm->GetFocusObject() : nullptr;
    if (current_ == nullptr || focused == nullptr || focused->Parent() != current_) return;
    const std::int32_t id = focused->Id() - FinPage::kFieldBase;
    GuiValueField* field = current_->Field(id);
    if (field == nullptr || field != focused) return;
    field->SetText("");
    field->InvalidateClient();
    field->Draw();
    if (FinPageData* record = current_->Record()) record->ClearValues(id);
}

void FinAppWindow::Command(std::uint16_t command, GuiMessage& m) {
    switch (command) {
        case FinCommand::kDelete: ClearFocusedField(); return;
        case FinCommand::kClearAll: ClearAll(); return;
        case FinCommand::kClearPage:
            if (current_ == nullptr) return;
            document_->Current().ClearAll();
            current_->ClearTexts();
            current_->ReloadSettings();
            current_->ShowValues();
            return;
        case FinCommand::kDeletePage: DeletePage(); return;
        case FinCommand::kForward:
        case FinCommand::kBack:
            if (command == FinCommand::kForward ? document_->Forward() : document_->Back())
                ShowPage(document_->CurrentPage());
            UpdateHistoryIcons();
            return;
        case FinCommand::kWindowButton: {
            const auto type = std::int16_t(m.Word0());
            if (type == FinCommand::kWindowStatistics || type == FinCommand::kWindowSpreadsheet)
                OsOpenWindowOfType(type, 0, 1);
            return;
        }
        default:
            if (command >= FinCommand::kTopicBase && command < FinCommand::kTopicBase + kFinTopicListPage)
                ChooseTopic(command - FinCommand::kTopicBase);
            return;
    }
}

std::uint16_t FinAppWindow::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kClose:
        case GuiMsg::kCloseApplication:
            OsSetPendingSaveError(std::uint32_t(Save(true)));
            return OsAppView::Message(m);
        case GuiMsg::kPowerOff:
            Save(false);
            return OsAppView::Message(m);
        case OsMsg::kAfterLoop:
            if (current_ == nullptr) return 0;
            if (m.data == kAfterFinancialFormat) {
                document_->LoadSettings();
                current_->ReloadSettings();
            }
            if (m.data == kAfterFinancialFormat || m.data == kAfterSetupReset ||
                m.data == kAfterBasicFormat) {
                if (const FinPageLayout* layout = FinPageLayoutOf(current_->PageNumber()))
                    for (const FinFieldSpec* f = layout->fields; f->id != -1; ++f)
                        current_->CommitField(f->id);
                current_->ShowValues();
            }
            return 0;
        case kFinSettingChanged:
            return current_ != nullptr ? current_->Message(m) : 0;
        case kFinShowSetting:
            if (current_ != nullptr && current_->Format() != nullptr) return current_->Format()->Message(m);
            return 0;
        default:
            break;
    }
    if (m.type >= 128 && (m.type - 128) % 16 == 8) {
        const auto command = std::uint16_t((m.type - 128) / 16);
        // The settings menu's window entries: the Financial frame filters
        // none of them, so the window opens what they name, as its window
        // button does.
        if (command == FinCommand::kWindowStatistics || command == FinCommand::kWindowSpreadsheet) {
            OsOpenWindowOfType(std::int16_t(command), 0, 1);
            return 0;
        }
        const bool ours = command == FinCommand::kDelete || command == FinCommand::kClearAll ||
                          (command >= FinCommand::kClearPage && command <= FinCommand::kWindowButton) ||
                          (command >= FinCommand::kTopicBase &&
                           command < FinCommand::kTopicBase + kFinTopicListPage);
        if (ours) {
            Command(command, m);
            return 0;
        }
    }
    return OsAppView::Message(m);
}

void FinAppWindow::Resize(const GuiRect& frame) {
    const GuiRect old = Frame();
    OsAppView::Resize(frame);
    if (panel_ == nullptr) return;
    // The panel keeps its height and its distance from the bottom.
    const GuiRect p = panel_->Frame();
    const int rise = old.bottom - p.top;
    const int height = p.bottom - p.top;
    const GuiRect c = Client();
    const int top = frame.bottom - rise;
    GuiTabPanelResize(panel_, GuiRectOf(c.left, top, c.right, top + height));
    FitPageHost();
}

GuiObject* FinAppWindow::FocusTarget() {
    return current_ != nullptr ? current_->FocusTarget() : OsAppView::FocusTarget();
}

GuiBottomBar* FinAppWindow::CreateBottomBar() {
    return new FinSetupBar(this);
}

void FinAppWindow::InitBottomBar(GuiBottomBar* bar) {
    if (bar == nullptr) return;
    const int width = GuiTextWidth("Solve", GuiBottomBar::kDefaultFont) + 2;
    for (int i = 0; i < FinPage::kToolCount; ++i)
        bar->AddField(width, std::uint16_t(FinPage::kToolSolve + i), "");
    for (GuiObject* child = bar->FirstChild(); child != nullptr; child = child->NextSibling())
        child->SetStyle(std::uint16_t(child->GetStyle() & ~kBarFieldStyle));
}

void FinAppWindow::BarsBuilt() {
    if (OsAppToolPanel* panel = IconPanel()) {
        const auto add = [&](std::uint16_t command) -> GuiBitmapButton* {
            auto* button = new GuiBitmapButton(OsDefaultIconSize(), FinToolPicture(command), command,
                                               GuiButtonStyle::kEnabled, GuiType::kToolBarButton, true);
            panel->AppendAtRight(button, false);
            return button;
        };
        back_ = add(FinCommand::kBack);
        forward_ = add(FinCommand::kForward);
        add(FinCommand::kCut);
        add(FinCommand::kCopy);
        add(FinCommand::kPaste);
        panel->AppendAtRight(new GuiIconButton(0, 0, kWindowChoices, 2, true, GuiButtonStyle::kEnabled), false);
    } else {
        back_ = nullptr;
        forward_ = nullptr;
    }
    if (loadPending_) Load();
    UpdateHistoryIcons();
    ShowToolTexts();
}

void FinAppWindow::ReleaseBars() {
    back_ = nullptr;
    forward_ = nullptr;
    OsAppView::ReleaseBars();
}

const GuiMenuEntry* FinAppWindow::MenuDescription() {
    return Menus();
}

}  // namespace tl
