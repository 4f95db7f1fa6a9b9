#include "apps/statistics/stat_result_window.h"

#include <algorithm>

#include "apps/statistics/stat_app_entries.h"
#include "apps/statistics/stat_app_state.h"
#include "apps/statistics/stat_result_lines.h"
#include "base/gui_bitmap.h"
#include "base/gui_rect_of.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_list_box.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_prompt.h"
#include "gui/gui_state.h"
#include "gui/gui_toggle_button.h"
#include "gui/gui_window.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_messages.h"
#include "os/os_window_factory.h"
#include "os/os_window_registry.h"
#include "stats/stat_list_elements.h"
#include "stats/stat_list_ref.h"
#include "stats/stat_sys_vars.h"

namespace tl {

namespace {

constexpr std::uint16_t kPromptStyle = 0x6041;
constexpr std::uint16_t kLineStyle = 0xA001;
constexpr std::uint16_t kPasteStyle = 0x8040;
constexpr std::uint16_t kOutputStyle = 0xA000;
// The output rows and the Link box are for the user to change.
constexpr std::uint16_t kBoxStyle = GuiButtonStyle::kEnabled;
constexpr std::uint16_t kFieldStyle = GuiButtonStyle::kEnabled | GuiEditLine::kEditable;
constexpr int kOutputPrompt = 2247;
constexpr int kLabelsMessage = 227;
constexpr int kResultsMessage = 2245;
constexpr int kResidualsMessage = 2246;
constexpr int kPasteMessage = 46;
constexpr int kCloseMessage = 105;
constexpr int kOutputMessage = 2248;
constexpr int kBackMessage = 1990;
constexpr int kLinkMessage = 2249;
constexpr int kErrNothingChecked = 49;
constexpr int kSignRight = 64;
constexpr int kValueLeft = 65;
constexpr int kRowGap = 3;
constexpr int kLineHeight = 9;
constexpr int kFieldLeft = 82;
constexpr int kFieldWidth = 68;
constexpr int kFieldHeight = 10;
constexpr std::uint16_t kCloseToParent = 61656;
constexpr std::uint16_t kCloseSender = OsMsg::kCloseWindow;
constexpr unsigned kClick = 8;
constexpr unsigned kChecked = 9;
constexpr unsigned kUnchecked = 10;
constexpr unsigned kSelectionChanged = 13;
constexpr std::uint16_t kLinkChanged = 14;
constexpr std::uint8_t kSpreadsheetWindow = 228;
constexpr int kSheetButtonWidth = 21;
constexpr int kSheetButtonHeight = 15;
// `residual` of "system".
constexpr const char* kResidualName = "\xE4\x63";

bool IsLinear(int kind) { return kind == kStatKindLinear || kind == kStatKindLinearAB; }

// A button of its own width with its bottom 2 above the rectangle's, at the
// left, the middle or 3 from the right.
void PlaceBottom(GuiObject* button, const GuiRect& r, int where) {
    if (!button) return;
    const GuiRect f = button->Frame();
    const int w = f.Width(), h = f.Height();
    int left = r.left + 3;
    if (where == 1) left = (r.left + r.right - w) / 2;
    if (where == 2) left = r.right - 3 - w + 1;
    button->Resize(GuiRectOf(left, r.bottom - 2 - h + 1, left + w - 1, r.bottom - 2));
}

// The sheet button's picture: a small grid of cells.
const GuiBitmap* SheetPicture() {
    static std::uint8_t rows[11 * 3];
    static GuiBitmap bitmap = [] {
        GuiBitmap b;
        b.flags = GuiBitmap::kNotOwned;
        b.width = 17;
        b.height = 11;
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 17; ++x)
                if (y == 0 || y == 5 || y == 10 || x == 0 || x == 6 || x == 11 || x == 16)
                    rows[y * 3 + x / 8] |= std::uint8_t(0x80 >> (x % 8));
        b.data = rows;
        return b;
    }();
    return &bitmap;
}

std::string& RememberedSheetFolder() {
    return StatAppGlobals().sheetFolder;
}

std::string& RememberedSheetName() {
    return StatAppGlobals().sheetName;
}

}  // namespace

const std::string& StatResultWindow::SheetFolder() {
    return RememberedSheetFolder();
}

const std::string& StatResultWindow::SheetName() {
    return RememberedSheetName();
}

OsAppView* StatMakeResultWindow(const GuiRect& rect, OsApplication* app, const OsWindowArgs& args) {
    return new StatResultWindow(rect, app, args.arg0 == 1 && StatGetSheetLink() != nullptr);
}

bool StatShowResultIn(OsAppView* window, const StatCalcSetup& setup, bool closeOnCommand) {
    auto* w = dynamic_cast<StatResultWindow*>(window);
    if (!w) return false;
    w->ShowResult(setup, closeOnCommand);
    return true;
}

bool StatSetResultViewMode(OsAppView* window, std::int32_t mode) {
    auto* w = dynamic_cast<StatResultWindow*>(window);
    if (!w) return false;
    w->SetViewMode(mode);
    return true;
}

StatResultWindow::StatResultWindow(const GuiRect& rect, OsApplication* app, bool sheetMode)
    : OsAppView(rect, nullptr, nullptr, app), sheet_(sheetMode) {
    type_ = kWindowType;
    kind_ = OsGetSetupFlag(kFlagRegression) == 1 ? kStatKindLinearAB : kStatKindLinear;
    const GuiRect c = Client();
    view_ = new GuiWindow(c, 0);
    view_->SetScrollMode(GuiScrollMode::kAutoVertical);
    panel_ = new GuiWindow(c, 0);
    GuiObject::Add(view_, false);

    panel_->GuiObject::Add(
        new GuiPrompt(GuiRectOf(5, c.top + 5, 120, c.top + 13), OsMessageText(kOutputPrompt), 0, kPromptStyle),
        false);
    const int captions[3] = {kLabelsMessage, kResultsMessage, kResidualsMessage};
    for (int i = 0; i < 3; ++i) {
        const int y = c.top + 14 + i * (kFieldHeight + kRowGap);
        const std::uint16_t id = std::uint16_t(StatResultId::kLabels + i);
        checks_[i] = GuiCheckBox::GuiCheckBoxAt(5, y, OsMessageText(captions[i]), id, kBoxStyle);
        checks_[i]->SetChecked(flags_[i]);
        ranges_[i] = new GuiEditLine(GuiRectOf(kFieldLeft, y, kFieldLeft + kFieldWidth - 1, y + kFieldHeight - 1),
                                     "", 0, kFieldStyle, 20, false);
        panel_->GuiObject::Add(checks_[i], false);
        panel_->GuiObject::Add(ranges_[i], false);
    }
    paste_ = GuiTextButton::GuiTextButtonAt(0, 0, OsMessageText(kPasteMessage), StatResultId::kPaste,
                                            kPasteStyle);
    panelClose_ = GuiTextButton::GuiTextButtonAt(0, 0, OsMessageText(kCloseMessage),
                                                 StatResultId::kClose, kPasteStyle);
    panel_->GuiObject::Add(paste_, false);
    panel_->GuiObject::Add(panelClose_, false);

    tableTop_ = c.top + 5;
    row_ = tableTop_;
    AddPlainLine("");

    if (sheet_) {
        output_ = GuiTextButton::GuiTextButtonAt(0, 0, OsMessageText(kOutputMessage),
                                                 StatResultId::kOutput, kOutputStyle);
        close_ = GuiTextButton::GuiTextButtonAt(0, 0, OsMessageText(kCloseMessage),
                                                StatResultId::kClose, kPasteStyle);
        back_ = GuiTextButton::GuiTextButtonAt(0, 0, OsMessageText(kBackMessage), StatResultId::kBack,
                                               kPasteStyle);
        GuiObject::Add(output_, false);
        GuiObject::Add(close_, false);
        panel_->GuiObject::Add(back_, false);
        int column = 0;
        for (GuiEditLine* field : ranges_) {
            const std::string cell = StatNextFreeColumn(column);
            field->SetText(cell.empty() ? "A1" : cell.c_str());
        }
        sheetButton_ = new GuiBitmapButton(GuiRectOf(0, 0, kSheetButtonWidth - 1, kSheetButtonHeight - 1),
                                           SheetPicture(), StatResultId::kSheet, GuiButtonStyle::kEnabled,
                                           GuiType::kBitmapButton, true);
        if (StatSheetShown()) StatGetSheetLink()->SheetVariable(RememberedSheetFolder(), RememberedSheetName());
        linkBox_ =
            GuiCheckBox::GuiCheckBoxAt(0, 0, OsMessageText(kLinkMessage), StatResultId::kLink, kBoxStyle);
        link_ = StatGetSheetOutputMode() == 1 ? 1 : 0;
        linkBox_->SetChecked(link_ == 1);
        GuiObject::Add(linkBox_, false);
    }
    Resize(Frame());
}

StatResultWindow::~StatResultWindow() {
    // What is not shown has no parent: the widgets taken off first, then the
    // panel or the view with what it holds.
    GuiObject* owned[] = {checks_[0], checks_[1], checks_[2], ranges_[0], ranges_[1], ranges_[2],
                          paste_, panelClose_, output_, close_, back_, linkBox_, sheetButton_};
    for (GuiObject* o : owned)
        if (o && !o->Parent()) delete o;
    if (view_ && !view_->Parent()) delete view_;
    if (panel_ && !panel_->Parent()) delete panel_;
}

GuiCheckBox* StatResultWindow::Check(std::uint16_t id) const {
    const int i = id - StatResultId::kLabels;
    return i >= 0 && i < 3 ? checks_[i] : nullptr;
}

GuiEditLine* StatResultWindow::RangeField(std::uint16_t id) const {
    const int i = id - StatResultId::kLabels;
    return i >= 0 && i < 3 ? ranges_[i] : nullptr;
}

bool StatResultWindow::OutputShown() const { return panel_->Parent() == this; }

bool StatResultWindow::Has(const GuiObject* child) const {
    for (const GuiObject* o = child ? child->Parent() : nullptr; o; o = o->Parent())
        if (o == this) return true;
    return false;
}

void StatResultWindow::Resize(const GuiRect& frame) {
    OsAppView::Resize(frame);
    const GuiRect c = Client();
    // In sheet mode the table ends above the strip of Output>>, Link and
    // Close: laid over them it would hide them from the pen.
    GuiRect table = c;
    if (sheet_) {
        int strip = 0;
        for (const GuiObject* b : {static_cast<GuiObject*>(output_), static_cast<GuiObject*>(close_),
                                   static_cast<GuiObject*>(linkBox_)})
            if (b) strip = std::max<int>(strip, b->Frame().Height());
        table.bottom = std::int16_t(c.bottom - strip - 4);
    }
    if (view_) view_->Resize(table);
    if (panel_) {
        panel_->Resize(c);
        PlaceBottom(back_, c, 0);
        PlaceBottom(paste_, c, 1);
        PlaceBottom(panelClose_, c, 2);
    }
    if (sheet_) {
        PlaceBottom(output_, c, 0);
        PlaceBottom(close_, c, 2);
        PlaceBottom(linkBox_, c, 1);
    }
    tableTop_ = c.top + 5;
    PlaceSheetButton();
}

void StatResultWindow::InitBottomBar(GuiBottomBar* bar) {
    OsAppView::InitBottomBar(bar);
    if (!bar || !sheetButton_) return;
    bar->Add(sheetButton_, false);
    PlaceSheetButton();
}

void StatResultWindow::PlaceSheetButton() {
    GuiObject* bar = sheetButton_ ? sheetButton_->Parent() : nullptr;
    if (!bar) return;
    // In the room the bar leaves at its right for the application.
    const GuiRect f = bar->Frame();
    const int left = f.right - GuiBottomBar::kRightSpace + 3;
    sheetButton_->Resize(GuiRectOf(left, f.top, left + kSheetButtonWidth - 1, f.top + kSheetButtonHeight - 1));
}

void StatResultWindow::OpenSheet() {
    OsApplication* app = App();
    OsAppView* other = app ? app->OtherWindow(this) : nullptr;
    if (other && other->TypeCode() == kSpreadsheetWindow) {
        OsOpenWindowOfType(kSpreadsheetWindow, 0, 1);
        return;
    }
    // The Spreadsheet takes this window's place; the link then no longer
    // holds.
    if (OsOpenWindowOfType(kSpreadsheetWindow, 0, 1)) SetViewMode(0);
}

void StatResultWindow::AddPlainLine(const char* text) {
    const GuiRect c = view_->Client();
    view_->GuiObject::Add(
        new GuiPrompt(GuiRectOf(3, row_, c.right - 1, row_ + kLineHeight - 1), text, 0, kPromptStyle), false);
    rows_.push_back(text);
    row_ += kLineHeight + kRowGap;
}

void StatResultWindow::BeginPage(const char* title, const char* formula) {
    if (title && title[0]) AddPlainLine(title);
    if (IsLinear(kind_)) {
        form_ = new GuiListBox(GuiRectOf(3, row_, 3 + 62, row_ + 29), StatResultId::kForm, 0);
        static const char* const kForms[] = {"y=a\xEE\x92x+b", "y=a+b\xEE\x92x", nullptr};
        form_->SetItems(kForms);
        form_->SelectByIndex(kind_ == kStatKindLinearAB ? 1 : 0);
        view_->GuiObject::Add(form_, false);
        row_ += GuiListBox::kHeaderHeight + kRowGap;
    } else if (formula && formula[0]) {
        AddPlainLine(formula);
    }
}

void StatResultWindow::AddLine(const char* label, int relation, const char* value) {
    const char* sign = StatRelationSign(relation);
    view_->GuiObject::Add(new GuiPrompt(GuiRectOf(kSignRight - 8, row_, kSignRight, row_ + kLineHeight - 1),
                                        sign, 0, std::uint16_t(kLineStyle | GuiPromptStyle::kTextRight)),
                          false);
    view_->GuiObject::Add(new GuiPrompt(GuiRectOf(0, row_, kSignRight - 9, row_ + kLineHeight - 1), label, 0,
                                        std::uint16_t(kLineStyle | GuiPromptStyle::kTextRight)),
                          false);
    const GuiRect c = view_->Client();
    view_->GuiObject::Add(new GuiPrompt(GuiRectOf(kValueLeft, row_, std::max<int>(c.right - 1, kValueLeft + 60),
                                             row_ + kLineHeight - 1),
                                        value, 0, kLineStyle),
                          false);
    rows_.push_back(std::string(label) + "|" + sign + "|" + value);
    StatAppendItem(labels_, label, true);
    StatAppendItem(results_, value && value[0] ? value : "Undefined", false);
    row_ += kLineHeight + kRowGap;
}

void StatResultWindow::EndTable() {
    AddPlainLine("");
    view_->SetScrollMode(GuiScrollMode::kAutoVertical);
    if (IsShown()) {
        InvalidateClient();
        Draw();
    }
}

void StatResultWindow::ClearTable() {
    form_ = nullptr;
    while (GuiObject* child = view_->FirstChild()) delete child;
    rows_.clear();
    labels_.clear();
    results_.clear();
    row_ = tableTop_;
}

void StatResultWindow::ShowResult(const StatCalcSetup& setup, bool closeOnCommand) {
    kind_ = setup.kind;
    if (IsLinear(kind_)) regression_ = setup.values;
    if (kind_ >= kStatKindFirstTest && sheet_) TakeOff(linkBox_);
    if (kind_ >= kStatKindFirstTest || kind_ == kStatKindOneVar || kind_ == kStatKindTwoVar) {
        TakeOff(checks_[2]);
        TakeOff(ranges_[2]);
        flags_[2] = false;
    }
    page_ = std::make_unique<StatResultPage>(this);
    page_->Build(setup, closeOnCommand);
    EndTable();
}

void StatResultWindow::SwitchForm(std::uint16_t selectedId) {
    // Item ids count from 1: 1 is "y=a·x+b" (kind 3), 2 "y=a+b·x" (kind 14).
    int other = 0;
    if (kind_ == kStatKindLinear && selectedId == 2) other = kStatKindLinearAB;
    if (kind_ == kStatKindLinearAB && selectedId == 1) other = kStatKindLinear;
    if (other == 0) return;
    ClearTable();
    page_ = std::make_unique<StatResultPage>(this);
    kind_ = other;
    StatWriteCalcState(other, 0);
    StatResultBuilder(*page_, 0, 0).Regression(other, regression_);
    EndTable();
}

void StatResultWindow::TakeOff(GuiObject* object) {
    if (object && object->Parent()) object->Parent()->Remove(object, false);
}

void StatResultWindow::SetViewMode(std::int32_t mode) {
    link_ = mode;
    if (linkBox_) linkBox_->SetChecked(mode == 1);
}

int StatResultWindow::Paste() {
    if (!flags_[0] && !flags_[1] && !flags_[2]) {
        OsErrorBox(kErrNothingChecked, false);
        return kErrNothingChecked;
    }
    if (flags_[0] && StatPasteIntoSheet("{" + labels_ + "}", ranges_[0]->Text()) != 0) return 1;
    if (flags_[1] && StatPasteIntoSheet("{" + results_ + "}", ranges_[1]->Text()) != 0) return 1;
    if (!flags_[2]) return 0;
    const int n = StatListLength(kStatSystemFolder, kResidualName);
    if (n <= 0) return 0;
    std::string list;
    for (int i = 1; i <= n; ++i) {
        BcdReal v{};
        if (StatReadListElement(kStatSystemFolder, kResidualName, i, v) != 0) return 0;
        StatAppendItem(list, StatFormatResultReal(v), false);
    }
    return StatPasteIntoSheet("{" + list + "}", ranges_[2]->Text()) != 0 ? 1 : 0;
}

void StatResultWindow::ShowOutput(bool show) {
    if (show == OutputShown()) return;
    TakeOff(show ? view_ : panel_);
    GuiObject::Add(show ? panel_ : view_, false);
    if (sheet_) {
        TakeOff(show ? static_cast<GuiObject*>(output_) : back_);
        if (show) {
            TakeOff(close_);
            TakeOff(linkBox_);
        } else {
            GuiObject::Add(output_, false);
            GuiObject::Add(close_, false);
            if (kind_ < kStatKindFirstTest) GuiObject::Add(linkBox_, false);
        }
        if (show) panel_->GuiObject::Add(back_, false);
    }
    Resize(Frame());
    if (IsShown()) {
        InvalidateClient();
        Draw();
    }
}

void StatResultWindow::Signal(GuiObject* to, std::uint16_t type, std::uint16_t data) {
    GuiPostTo(to, this, type, data);
}

std::uint16_t StatResultWindow::Message(GuiMessage& message) {
    if (message.type == kLinkChanged && sheet_) {
        link_ = StatGetSheetOutputMode() == 1 ? 1 : 0;
        if (linkBox_) linkBox_->SetChecked(link_ == 1);
        return OsAppView::Message(message);
    }
    // Ids from 2040 on lie beyond what the signal decoder reads back.
    if (message.type == GuiSignalType(StatResultId::kSheet, kClick)) {
        if (sheet_) OpenSheet();
        return 0;
    }
    std::uint16_t id = 0, n = 0;
    if (GuiDecodeSignal(message.type, &id, &n)) {
        switch (id) {
            case StatResultId::kPaste:
                if (n == kClick) Paste();
                return 0;
            case StatResultId::kOutput:
                if (n == kClick) ShowOutput(true);
                return 0;
            case StatResultId::kBack:
                if (n == kClick) ShowOutput(false);
                return 0;
            case StatResultId::kClose:
                if (n == kClick) Signal(Parent(), kCloseToParent, kCloseSender);
                return 0;
            case StatResultId::kLabels: case StatResultId::kResults: case StatResultId::kResiduals:
                if (n == kChecked || n == kUnchecked) flags_[id - StatResultId::kLabels] = n == kChecked;
                return 0;
            case StatResultId::kLink:
                if (n == kChecked || n == kUnchecked) {
                    link_ = n == kChecked ? 1 : 0;
                    StatSetSheetOutputMode(link_);
                }
                return 0;
            case StatResultId::kForm:
                if (n == kSelectionChanged) SwitchForm(std::uint16_t(message.data));
                return 0;
            default:
                break;
        }
    }
    return OsAppView::Message(message);
}

}  // namespace tl
