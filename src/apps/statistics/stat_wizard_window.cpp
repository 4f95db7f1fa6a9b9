#include "apps/statistics/stat_wizard_window.h"

#include "apps/statistics/stat_app_state.h"
#include "apps/statistics/stat_command_table.h"
#include "apps/statistics/stat_result_lines.h"
#include "apps/statistics/stat_sheet_entry_bar.h"
#include "apps/statistics/stat_sheet_output_panel.h"
#include "apps/statistics/stat_wizard_fields.h"
#include "apps/statistics/stat_wizard_results.h"
#include "base/gui_rect_of.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_button.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_prompt.h"
#include "gui/gui_state.h"
#include "gui/gui_text_box.h"
#include "gui/gui_toggle_button.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_keyboard.h"
#include "os/os_messages.h"
#include "os/os_tool_panel.h"
#include "os/os_window_factory.h"
#include "os/os_window_ref.h"
#include "os/os_window_registry.h"

namespace tl {

namespace {

constexpr std::uint16_t kHelpStyle = 42049;
constexpr std::uint16_t kHelpLength = 1000;
constexpr int kOutputMessage = 2248;
constexpr int kPasteMessage = 46;
constexpr int kCloseMessage = 105;
constexpr std::uint16_t kCloseToParent = 61656;
constexpr std::uint16_t kCloseSender = OsMsg::kCloseWindow;
constexpr std::uint16_t kStatisticsWindow = 212;
constexpr std::int16_t kSpreadsheetWindow = 228;
constexpr int kMargin = 5;
constexpr int kTwoWayOptionalKind = 111;
constexpr int kPlaceBottomLeft = 1 | (3 << 2);
constexpr int kPlaceBottomRight = 3 | (3 << 2);
constexpr int kPlaceBottomCentre = 3 << 2;

}  // namespace

StatWizardHooks& StatWizardGlobals() {
    return StatAppGlobals().wizard;
}

void StatResetWizardHooks() {
    StatAppGlobals().wizard = StatWizardHooks{};
}

// ---- the command page ----

StatCommandPage::StatCommandPage(const GuiRect& rect, int mode, bool cellMode)
    : StatWizardPage(rect), mode_(mode), cellMode_(cellMode) {
    const GuiRect c = Client();
    const int l = c.left, t = c.top;
    type_ =
        new StatChoiceField(GuiRectOf(l + 50, t + 5, l + 152, t + 60), std::vector<int>{48, 49, 50, 51},
                            StatWizardId::kType, StatWizardTextGet(47));
    type_->SelectItem(mode);
    type_->AddTo(this);
    type_->SetStyle(64);
    commands_ = new StatChoiceField(GuiRectOf(l + 10, t + 19, l + 152, t + 74), std::vector<int>{},
                                    StatWizardId::kCommandList, "");
    commands_->AddTo(this);
    if (cellMode_) {
        input_ = new StatRadioField(l + 10, t + 30, std::vector<int>{44, 45, 61});
        input_->SelectById(StatWizardId::kVariable);
        form_ = kStatVariableForm;
    } else {
        input_ = new StatRadioField(l + 10, t + 30, std::vector<int>{44, 45});
        input_->SelectById(StatWizardId::kList);
    }
    FillCommands();
    Relayout();
}

StatCommandPage::~StatCommandPage() {
    for (StatWizardField* f :
         {static_cast<StatWizardField*>(type_), static_cast<StatWizardField*>(commands_),
          static_cast<StatWizardField*>(input_)}) {
        f->RemoveFrom(this);
        delete f;
    }
}

void StatCommandPage::FillCommands() {
    std::vector<int> texts;
    for (int i = 0; i < StatCategoryCount(mode_); ++i)
        texts.push_back(StatCommandTextIndex(StatCategoryCommand(mode_, i)));
    commands_->FillFromWizardText(texts);
    ChooseCommand(0);
}

void StatCommandPage::ChooseCategory(int category) {
    if (category < 0 || category > 3) return;
    mode_ = category;
    if (type_->SelectionIndex() != category) type_->SelectItem(category);
    FillCommands();
}

void StatCommandPage::ChooseCommand(int position) {
    const int command = StatCategoryCommand(mode_, position);
    if (command < 0) return;
    if (commands_->SelectionIndex() != position) commands_->SelectItem(position);
    command_ = command;
    ShowInputRow();
}

bool StatCommandPage::InputShown() const {
    return input_->Added();
}

void StatCommandPage::ShowInputRow() {
    const bool show = !cellMode_ && StatCommand(command_).formFlag == 1;
    if (show == input_->Added()) return;
    if (show)
        input_->AddTo(this);
    else
        input_->RemoveFrom(this);
    if (IsShown()) {
        InvalidateClient();
        Draw();
    }
}

void StatCommandPage::Relayout() {
    const GuiRect c = Client();
    type_->MoveTo(c.top + 5);
    commands_->MoveTo(c.top + 19);
    input_->MoveTo(c.top + 30);
    const int drop = c.bottom - commands_->Bounds().top + 8;
    type_->DropHeight(drop);
    commands_->DropHeight(drop);
}

std::string StatCommandPage::HelpText() const {
    return StatCommandHelp(command_);
}

void StatCommandPage::FocusCurrent() {
    commands_->Focus();
}

std::uint16_t StatCommandPage::Message(GuiMessage& message) {
    std::uint16_t id = 0, n = 0;
    if (GuiDecodeSignal(message.type, &id, &n)) {
        if (id == StatWizardId::kType && n == 13) {
            ChooseCategory(type_->SelectionIndex());
            if (Parent()) Parent()->Message(message);
            TellChanged();
            return 0;
        }
        if (id == StatWizardId::kCommandList && n == 13) {
            ChooseCommand(commands_->SelectionIndex());
            TellChanged();
            return 0;
        }
        if ((id == StatWizardId::kList || id == StatWizardId::kVariable) && n == 11) {
            form_ = id == StatWizardId::kList ? kStatListForm : kStatVariableForm;
            TellChanged();
            return 0;
        }
    }
    if (message.type == GuiMsg::kMayTakeFocus) TellChanged();
    return StatWizardPage::Message(message);
}

// ---- the wizard ----

StatWizardWindow* StatWizardWindow::Create(const GuiRect& frame, OsApplication* app, int mode) {
    if (mode < 0 || mode > 3) return nullptr;
    return new StatWizardWindow(frame, app, mode);
}

OsAppView* StatMakeWizardWindow(const GuiRect& rect, OsApplication* app, const OsWindowArgs& args) {
    return StatWizardWindow::Create(rect, app, args.arg0);
}

StatWizardWindow::StatWizardWindow(const GuiRect& frame, OsApplication* app, int mode)
    : OsAppView(frame, nullptr, nullptr, app) {
    type_ = kWindowType;
    OsAppView* main = app ? app->MainWindow() : nullptr;
    cellMode_ = StatSheetShown() && !(main && main->TypeCode() == kStatisticsWindow) ? 1 : 0;
    const GuiRect c = Client();
    pageArea_ = GuiRectOf(c.left, c.top, c.right, c.bottom - kStripHeight);
    commandPage_ = new StatCommandPage(pageArea_, mode, cellMode_ != 0);
    current_ = commandPage_;
    GuiObject::Add(commandPage_, false);
    back_ = GuiTextButton::GuiTextButtonAt(0, 0, StatWizardTextGet(3), StatWizardId::kBack,
                                           GuiButtonStyle::kDialog);
    next_ = GuiTextButton::GuiTextButtonAt(0, 0, StatWizardTextGet(2), StatWizardId::kNext,
                                           GuiButtonStyle::kDialog);
    GuiObject::Add(next_, false);
    output_ = GuiTextButton::GuiTextButtonAt(0, 0, OsMessageText(kOutputMessage),
                                             StatWizardId::kOutput, GuiButtonStyle::kDialog);
    paste_ = GuiTextButton::GuiTextButtonAt(0, 0, OsMessageText(kPasteMessage),
                                            StatWizardId::kPaste, GuiButtonStyle::kDialog);
    close_ = GuiTextButton::GuiTextButtonAt(0, 0, OsMessageText(kCloseMessage),
                                            StatWizardId::kClose, GuiButtonStyle::kDialog);
    helpBox_ = GuiCheckBox::GuiCheckBoxAt(0, 0, StatWizardTextGet(46), StatWizardId::kHelp,
                                         GuiButtonStyle::kEnabled);
    GuiObject::Add(helpBox_, false);
    helpPanel_ =
        new GuiTextBox(GuiRectOf(c.left + 3, pageArea_.bottom + 3, c.right - 1, pageArea_.bottom + 63),
                       0, kHelpStyle, "", kHelpLength);
    state_ = StatWizardState::kCommand;
    LayOut();
}

StatWizardWindow::~StatWizardWindow() {
    const GuiObject* owned[] = {commandPage_, inputPage_, resultPage_, outputPanel_,
                                back_,        next_,      output_,     paste_,
                                close_,       helpBox_,   helpPanel_};
    for (const GuiObject* o : owned)
        if (o && o->Parent() != this) delete o;
}

GuiBottomBar* StatWizardWindow::CreateBottomBar() {
    return new SheetEntryBar();
}

SheetEntryBar* StatWizardWindow::EntryBar() const {
    return dynamic_cast<SheetEntryBar*>(BottomBar());
}

void StatWizardWindow::BarsBuilt() {
    // A new icon panel comes without the buttons of the step.
    RebuildBar(graphAsked_, linkAsked_);
}

void StatWizardWindow::RebuildBar(bool graph, bool link) {
    graphAsked_ = graph;
    linkAsked_ = link;
    SheetEntryBar::RebuildButtons(IconPanel(), graph, link && cellMode_ != 0);
}

void StatWizardWindow::OpenEntryLine() {
    if (SheetEntryBar* bar = EntryBar()) bar->Open();
}

void StatWizardWindow::CloseEntryLine() {
    if (SheetEntryBar* bar = EntryBar()) bar->Close();
}

bool StatWizardWindow::IsButtonShown(const GuiObject* button) const {
    return button && button->Parent() == this;
}

void StatWizardWindow::ShowButton(GuiObject* button, bool show) {
    if (!button || show == IsButtonShown(button)) return;
    if (show)
        GuiObject::Add(button, false);
    else
        Remove(button, false);
    if (IsShown()) InvalidateClient();
}

void StatWizardWindow::LayOut() {
    const GuiRect c = Client();
    pageArea_ = GuiRectOf(c.left, c.top, c.right, c.bottom - stripHeight_);
    for (StatWizardPage* page :
         {static_cast<StatWizardPage*>(commandPage_), static_cast<StatWizardPage*>(inputPage_),
          static_cast<StatWizardPage*>(resultPage_), static_cast<StatWizardPage*>(outputPanel_)})
        if (page) page->Resize(pageArea_);
    GuiPlaceRelative(back_, c, kPlaceBottomLeft, kMargin, kMargin);
    for (GuiObject* b : {static_cast<GuiObject*>(next_), static_cast<GuiObject*>(output_),
                         static_cast<GuiObject*>(close_)})
        GuiPlaceRelative(b, c, kPlaceBottomRight, kMargin, kMargin);
    GuiPlaceRelative(helpBox_, c, kPlaceBottomCentre, kMargin, kMargin);
    GuiPlaceRelative(paste_, c, kPlaceBottomCentre, kMargin, kMargin);
    if (paste_->Frame().left < back_->Frame().right + 2) {
        const GuiRect between = GuiRectOf(back_->Frame().right, c.top, close_->Frame().left, c.bottom);
        GuiPlaceRelative(paste_, between, kPlaceBottomCentre, kMargin, kMargin);
    }
    helpPanel_->Resize(GuiRectOf(c.left + 3, pageArea_.bottom + 3, c.right - 1, pageArea_.bottom + 63));
    if (IsShown()) InvalidateClient();
}

void StatWizardWindow::Resize(const GuiRect& frame) {
    OsAppView::Resize(frame);
    if (frame.bottom - frame.top + 1 <= kHelpCloseHeight && helpShown_) CloseHelp();
    LayOut();
}

void StatWizardWindow::ShowPage(StatWizardPage* page) {
    if (!page) return;
    if (current_ != page) {
        if (current_ && current_->Parent() == this) Remove(current_, false);
        current_ = page;
        GuiObject::Add(page, false);
    }
    page->Resize(pageArea_);
    if (IsShown()) {
        InvalidateClient();
        Draw();
    }
    RefreshHelp();
}

void StatWizardWindow::SetStatusText(const char* text) {
    if (BottomBar()) BottomBar()->SetFieldText(1, text);
}

void StatWizardWindow::RefreshHelp() {
    if (!helpShown_ || !current_) return;
    helpPanel_->SetText(current_->HelpText().c_str());
    if (IsShown()) helpPanel_->Draw();
}

void StatWizardWindow::Signal(GuiObject* to, std::uint16_t type, std::uint16_t data) {
    GuiPostTo(to, this, type, data);
}

void StatWizardWindow::OpenHelp() {
    if (OsKeyboardIsShown()) OsKeyboardHide();
    Signal(Parent(), OsMsg::kUnsplit, 0);
    helpShown_ = 1;
    stripHeight_ = kHelpStripHeight;
    SetStatusText("");
    helpPanel_->SetText(current_ ? current_->HelpText().c_str() : "");
    if (helpPanel_->Parent() != this) GuiObject::Add(helpPanel_, false);
    if (!helpBox_->IsChecked()) helpBox_->SetChecked(true);
    LayOut();
    if (IsShown()) Draw();
}

void StatWizardWindow::CloseHelp() {
    helpShown_ = 0;
    stripHeight_ = kStripHeight;
    if (helpPanel_->Parent() == this) Remove(helpPanel_, false);
    if (helpBox_->IsChecked()) helpBox_->SetChecked(false);
    LayOut();
    if (IsShown()) Draw();
}

void StatWizardWindow::NextPressed() {
    if (state_ == StatWizardState::kCommand) {
        RebuildBar(false, true);
        command_ = commandPage_->Command();
        form_ = commandPage_->Form();
        SetStatusText(StatCommandDisplayName(command_));
        StatSheetLink* link = StatGetSheetLink();
        const bool sheet = StatSheetShown();
        if (sheet) {
            OpenEntryLine();
            link->SheetVariable(sheetFolder_, sheetName_);
        }
        if (inputPage_ && (inputPage_->Command() != command_ || inputPage_->Form() != form_)) {
            delete inputPage_;
            inputPage_ = nullptr;
        }
        if (!inputPage_) inputPage_ = StatMakeInputPage(pageArea_, command_, form_, cellMode_ != 0);
        if (sheet && command_ != StatCmd::kTwoWayAnova) inputPage_->FillFromSelection();
        ShowPage(inputPage_);
        ShowButton(back_, true);
        state_ = StatWizardState::kInput;
        inputPage_->FocusCurrent();
        return;
    }
    if (state_ == StatWizardState::kInput && inputPage_ && inputPage_->HasSecondStage()) {
        inputPage_->EnterSecondStage();
        state_ = StatWizardState::kInputStage2;
        RefreshHelp();
        return;
    }
    if (state_ == StatWizardState::kInput || state_ == StatWizardState::kInputStage2) Calculate();
}

void StatWizardWindow::Calculate() {
    StatSetups setups;
    const int code = inputPage_->Run(setups);
    if (code != 0) {
        OsErrorBox(code, false);
        return;
    }
    setups_ = std::move(setups);
    // The panel reads the page it was made for.
    if (outputPanel_ && outputPanel_->Parent() != this) delete outputPanel_;
    outputPanel_ = nullptr;
    if (resultPage_ && resultPage_->Parent() != this) delete resultPage_;
    resultPage_ = nullptr;
    StatWizardResultArgs args;
    args.command = command_;
    args.form = form_;
    args.setups = &setups_;
    if (command_ == StatCmd::kTwoWayAnova)
        args.optional = !setups_.empty() && setups_[0]->kind == kTwoWayOptionalKind;
    else if (command_ == StatCmd::kInvNormCD)
        args.optional = !setups_.empty() && setups_[0]->values.Bytes()[0] == 0 &&
                        setups_[0]->values.Bytes()[1] == 0 && setups_[0]->values.Bytes()[2] == 0 &&
                        setups_[0]->values.Bytes()[3] == 0;
    else
        args.optional = inputPage_->OnOffState();
    args.count = command_ == StatCmd::kLinRegTTest || command_ == StatCmd::kChiGofTest
                     ? 1
                     : inputPage_->DataSetCount();
    args.commandText =
        inputPage_->CommandTexts().empty() ? std::string() : inputPage_->CommandTexts().front();
    args.choice = inputPage_->RememberedChoice();
    args.input = inputPage_;
    resultPage_ = StatCreateWizardResultPage(pageArea_, args);
    if (!resultPage_) return;
    RebuildBar(StatHasGraphButton(command_), true);
    if (StatSheetShown()) CloseEntryLine();
    ShowButton(next_, false);
    ShowButton(output_, StatSheetShown());
    ShowPage(resultPage_);
    ShowButton(back_, true);
    state_ = StatWizardState::kResult;
}

void StatWizardWindow::BackPressed() {
    switch (state_) {
        case StatWizardState::kInput:
            SetStatusText("");
            RebuildBar(false, false);
            CloseEntryLine();
            ShowButton(output_, false);
            ShowPage(commandPage_);
            ShowButton(back_, false);
            state_ = StatWizardState::kCommand;
            commandPage_->FocusCurrent();
            break;
        case StatWizardState::kInputStage2:
            inputPage_->LeaveSecondStage();
            state_ = StatWizardState::kInput;
            RefreshHelp();
            break;
        case StatWizardState::kResult:
            RebuildBar(false, true);
            ShowButton(next_, true);
            ShowButton(output_, false);
            if (StatSheetShown()) OpenEntryLine();
            ShowPage(inputPage_);
            state_ = inputPage_->HasSecondStage() ? StatWizardState::kInputStage2
                                                  : StatWizardState::kInput;
            inputPage_->FocusCurrent();
            break;
        case StatWizardState::kOutput:
            RebuildBar(StatHasGraphButton(command_), true);
            CloseEntryLine();
            ShowButton(close_, false);
            ShowButton(paste_, false);
            ShowButton(helpBox_, true);
            ShowButton(output_, StatSheetShown());
            ShowPage(resultPage_);
            state_ = StatWizardState::kResult;
            break;
        default:
            break;
    }
}

void StatWizardWindow::OutputPressed() {
    if (!resultPage_) return;
    if (outputPanel_ && outputPanel_->Parent() != this) delete outputPanel_;
    RebuildBar(false, false);
    if (StatSheetShown()) OpenEntryLine();
    outputPanel_ = new StatSheetOutputPanel(pageArea_, inputPage_, resultPage_,
                                            !StatIsTestOrInterval(command_));
    ShowButton(output_, false);
    ShowButton(next_, false);
    ShowButton(helpBox_, false);
    ShowButton(close_, true);
    ShowButton(paste_, true);
    ShowPage(outputPanel_);
    state_ = StatWizardState::kOutput;
}

void StatWizardWindow::OpenSheetInPlace() {
    OsApplication* app = App();
    const auto maker = OsWindows().windows.find(std::uint16_t(kSpreadsheetWindow));
    if (app == nullptr || maker == OsWindows().windows.end()) return;
    OsWindowArgs args;
    args.request = kSpreadsheetWindow;
    args.active = this;
    args.folder = sheetFolder_.c_str();
    args.name = sheetName_.c_str();
    OsAppView* sheet = maker->second(frame_, app, args);
    if (sheet == nullptr) return;
    // The slot may hold the wizard's last reference: nothing of it is
    // touched once the sheet took its place.
    const OsWindowRef keep(this);
    app->ReplaceWindow(this, sheet, true, true);
}

std::uint16_t StatWizardWindow::Message(GuiMessage& message) {
    // Ids from 2040 on lie beyond what the signal decoder reads back.
    if (message.type == GuiSignalType(StatWizardId::kLink, 8)) {
        // Back to the sheet the wizard works on; without one shown, the
        // sheet it last worked on comes up in the wizard's half.
        if (state_ == StatWizardState::kResult && resultPage_) ShowButton(output_, true);
        if (StatSheetShown()) OsOpenWindowOfType(kSpreadsheetWindow, 0, 1);
        else OpenSheetInPlace();
        return 0;
    }
    if (message.type == GuiSignalType(StatWizardId::kGraph, 8)) {
        if (StatWizardGlobals().drawGraph && resultPage_) {
            CloseHelp();
            StatWizardGlobals().drawGraph(command_, inputPage_, resultPage_);
            if (!StatSheetShown()) ShowButton(output_, false);
        }
        return 0;
    }
    std::uint16_t id = 0, n = 0;
    if (GuiDecodeSignal(message.type, &id, &n)) {
        switch (id) {
            case StatWizardId::kNext:
                if (n == 8) NextPressed();
                return 0;
            case StatWizardId::kBack:
                if (n == 8) BackPressed();
                return 0;
            case StatWizardId::kOutput:
                if (n == 8) OutputPressed();
                return 0;
            case StatWizardId::kPaste:
                if (n == 8 && outputPanel_ && state_ == StatWizardState::kOutput)
                    outputPanel_->Paste();
                return 0;
            case StatWizardId::kClose:
                if (n == 8) Signal(Parent(), kCloseToParent, kCloseSender);
                return 0;
            case StatWizardId::kHelp:
                if (n == 9) OpenHelp();
                if (n == 10) CloseHelp();
                return 0;
            case StatWizardId::kType:
                if (n == 13) {
                    state_ = StatWizardState::kCommand;
                    RefreshHelp();
                    ShowButton(next_, true);
                    ShowButton(output_, false);
                }
                return 0;
            default:
                break;
        }
    }
    if (message.type == GuiMsg::kGainFocus) {
        const std::uint16_t answer = OsAppView::Message(message);
        if (StatSheetShown()) {
            if (state_ == StatWizardState::kInput || state_ == StatWizardState::kInputStage2 ||
                state_ == StatWizardState::kOutput)
                OpenEntryLine();
        } else {
            CloseEntryLine();
            if (state_ == StatWizardState::kResult) ShowButton(output_, false);
        }
        return answer;
    }
    if (message.type == StatWizardMsg::kPageChanged) {
        if (message.source == current_) RefreshHelp();
        return 0;
    }
    return OsAppView::Message(message);
}

}  // namespace tl
