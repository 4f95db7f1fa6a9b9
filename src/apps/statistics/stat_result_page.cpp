#include "apps/statistics/stat_result_page.h"

#include "apps/statistics/stat_app_state.h"
#include "base/gui_rect_of.h"
#include "base/host_services.h"
#include "base/setup_flags.h"
#include "gui/gui_button.h"
#include "gui/gui_font_table.h"
#include "gui/gui_list_box.h"
#include "gui/gui_message.h"
#include "gui/gui_prompt.h"
#include "gui/gui_text_box.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
#include "numbers/bcd_text.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"
#include "os/os_messages.h"
#include "stats/stat_result_vars.h"
#include "stats/stat_sys_vars.h"

namespace tl {

namespace {

constexpr std::uint16_t kPromptStyle = 0x6041;
constexpr std::uint16_t kOwnTextBox = 0x2000;
// The frame of the tallest dialogs, 149 by 179 pixels.
constexpr int kPageSize = 2;
constexpr int kOkMessage = 93;
constexpr int kDataMessage = 592;
constexpr int kListMessage = 593;
constexpr int kVariableMessage = 594;
constexpr int kLineHeight = 9;
constexpr int kColumnStartHeight = 20;
constexpr int kValueFont = 21;
constexpr int kSignificantDigits = 9;
constexpr int kErrDataType = 32;
constexpr std::uint8_t kTypeReal = 1;
constexpr std::uint8_t kTypeList = 10;
// Past this many modes the page points at the variable instead of listing them.
constexpr int kMaxModeLines = 79;
// Message 6 asks a page to close; answered so when the page did.
constexpr std::uint16_t kCloseMessage = 6;
constexpr std::uint16_t kClosedAnswer = 1167;
constexpr unsigned kSelectionChanged = 13;

// The display text of a value in the number format of set-up flags 0 and 1,
// rounded to nine significant digits first.
int FormatValue(const BcdReal& value, char* out) {
    BcdReal x = value;
    BcdRoundSignificant(x, kSignificantDigits + 1);
    BcdDisplayDigits d{};
    const int digits = OsGetSetupFlag(kFlagNumberDetail);
    switch (OsGetSetupFlag(kFlagNumberMode)) {
        case 1:
            return BcdToTextStyled(x, out, digits, d, 0);
        case 2:
            return BcdToTextSci(x, out, digits, d, 0);
        default:
            return BcdToTextStd(x, out, digits == 1 ? kBcdNormal1 : kBcdNormal2, d, 0);
    }
}

}  // namespace

const char* StatRelationSign(int relation) {
    switch (relation) {
        case kStatRelNone: return "";
        case kStatRelNotEqual: return "\xEE\x11";
        case kStatRelGreater: return ">";
        case kStatRelLess: return "<";
        default: return "=";
    }
}

StatLinearPageState& StatLinearPage() {
    return StatAppGlobals().linearPage;
}

void StatResetLinearPage() {
    StatLinearPage() = StatLinearPageState{};
}

StatResultPage::StatResultPage() : OsDialog(kPageSize, 1, nullptr, 0, GuiBorder::kThin, 0) {
    StatResetLinearPage();
}

StatResultPage::StatResultPage(const char* title, bool)
    : OsDialog(kPageSize, 1, title, 0, GuiBorder::kThin, 0) {
    StatResetLinearPage();
}

StatResultPage::StatResultPage(StatResultLineSink* sink) : StatResultPage() {
    sink_ = sink;
    pageType_ = sink ? StatResultPageType::kSheet : StatResultPageType::kOwnWidgets;
}

StatResultPage::~StatResultPage() {
    if (StatLinearPage().page == this) StatResetLinearPage();
}

int StatResultPage::Build(const StatCalcSetup& setup, bool closeOnCommand) {
    closeOnCommand_ = closeOnCommand;
    buildError_ = 0;
    const GuiRect c = Client();
    StatResultBuilder builder(*this, c.left, c.top);
    const int code = builder.Build(setup.kind, setup.values);
    if (setup.kind == kStatKindOneVar) {
        buildError_ = std::uint16_t(code);
        if (code != 0) OsErrorBox(code, false);
    }
    return buildError_;
}

void StatResultPage::BeginPage(int x, int y, const char* title, const char* formula) {
    title_ = title ? title : "";
    formula_ = formula ? formula : "";
    labels_.clear();
    values_.clear();
    if (pageType_ == StatResultPageType::kSheet) {
        sink_->BeginPage(title_.c_str(), formula ? formula_.c_str() : nullptr);
        return;
    }
    // A page built again lays its widgets over the old ones.
    const GuiRect c = Client();
    Add(new GuiPrompt(GuiRectOf(x + 3, y + 3, x + 147, y + 12), title_.c_str(), 0, kPromptStyle), false);
    int shift = 0;
    const StatLinearPageState& linear = StatLinearPage();
    if (linear.kind == kStatKindLinear || linear.kind == kStatKindLinearAB) {
        formList_ = new GuiListBox(GuiRectOf(x + 3, y + 13, x + 63, y + 43), kFormListId, 0);
        Add(formList_, false);
        static const char* const kForms[] = {"y=a\xEE\x92x+b", "y=a+b\xEE\x92x", nullptr};
        formList_->SetItems(kForms);
        formList_->SelectByIndex(OsGetSetupFlag(kFlagRegression) == 1 ? 1 : 0);
        shift = 1;
    } else {
        Add(new GuiPrompt(GuiRectOf(x + 3, y + 13, x + 147, y + 22), formula_.c_str(), 0, kPromptStyle),
            false);
    }
    const int top = c.top + 25 + shift;
    columnBottom_ = top + kColumnStartHeight - 1;
    labelBox_ = new GuiTextBox(GuiRectOf(c.left + 3, top, c.left + 45, columnBottom_), 0, kOwnTextBox,
                               "", GuiTextBox::kMaxLength);
    valueBox_ = new GuiTextBox(GuiRectOf(c.left + 46, top, c.right - 3, columnBottom_), 0, kOwnTextBox,
                               "", GuiTextBox::kMaxLength);
    valueBox_->SetFont(GuiGetFont(kValueFont));
    Add(labelBox_, false);
    Add(valueBox_, false);
    Add(new GuiTextButton(GuiRectOf(c.left + 53, c.bottom - 15, c.left + 92, c.bottom - 3),
                          OsMessageText(kOkMessage), GuiButtonId::kOk, GuiButtonStyle::kDialog),
        false);
}

void StatResultPage::BeginDataPage(int x, int y, int titleId, int dataForm) {
    std::string formula = OsMessageText(kDataMessage);
    formula += "=";
    formula += OsMessageText(dataForm != 0 ? kVariableMessage : kListMessage);
    BeginPage(x, y, OsMessageText(titleId), formula.c_str());
}

void StatResultPage::AddTextLine(const char* label, const char* text, bool first, int relation) {
    if (pageType_ == StatResultPageType::kSheet) {
        sink_->AddLine(label, relation, text);
        return;
    }
    const std::string value = std::string(StatRelationSign(relation)) + (text ? text : "");
    if (first || labels_.empty()) {
        labels_ = label;
        values_ = value;
    } else {
        labels_ += "\r";
        labels_ += label;
        values_ += "\r" + value;
    }
    columnBottom_ += kLineHeight;
    ShowColumns();
}

void StatResultPage::ShowColumns() {
    if (!labelBox_ || !valueBox_) return;
    const GuiRect c = Client();
    const int bottom = std::min(columnBottom_, c.bottom - 18);
    GuiRect l = labelBox_->Frame();
    GuiRect v = valueBox_->Frame();
    l.bottom = std::int16_t(std::max<int>(bottom, l.top));
    v.bottom = l.bottom;
    labelBox_->Resize(l);
    valueBox_->Resize(v);
    labelBox_->SetText(labels_.c_str());
    valueBox_->SetText(values_.c_str());
}

int StatResultPage::AddValueLine(const char* label, const BcdReal& value, bool first, int relation) {
    char text[kBcdTextCapacity] = {};
    int result = 0;
    if (BcdGetErrorCode(value) == 0) result = FormatValue(value, text);
    AddTextLine(label, text, first, relation);
    return result == 1 ? 1 : 0;
}

int StatResultPage::AddModeLines(const char* label, std::uint16_t code, bool first, int relation) {
    std::uint8_t type = 0;
    if (!StatResultVarExists(code, &type)) return 0;
    if (type == kTypeReal) {
        BcdReal value{};
        if (!StatReadResultVar(code, value)) return kErrDataType;
        AddValueLine(label, value, first, relation);
        return 0;
    }
    if (type != kTypeList) return kErrDataType;
    const int n = StatResultListLength(code);
    if (n > kMaxModeLines) {
        AddTextLine(label, " \xEE\x86 ModeStat", first, relation);
        return 0;
    }
    BcdReal value{};
    if (n >= 1 && StatReadResultListElement(code, 1, value)) AddValueLine(label, value, first, relation);
    if (n < 2) return 0;
    OsBusyBegin();
    int answer = 0;
    for (int i = 2; i <= n; ++i) {
        if (HostPollBreak() != 0) {
            answer = 1;
            break;
        }
        if (StatReadResultListElement(code, i, value)) AddValueLine(label, value, false, relation);
    }
    OsBusyEnd();
    return answer;
}

void StatResultPage::SwitchLinearForm(std::uint16_t selected) {
    StatLinearPageState& linear = StatLinearPage();
    if (linear.page != this) return;
    // Item ids count from 1: 1 is "y=a·x+b" (kind 3), 2 "y=a+b·x" (kind 14).
    int other = 0;
    if (linear.kind == kStatKindLinear && selected == 2) other = kStatKindLinearAB;
    if (linear.kind == kStatKindLinearAB && selected == 1) other = kStatKindLinear;
    if (other == 0) return;
    StatWriteCalcState(other, 0);
    const StatValueArea values = linear.values;
    StatResultBuilder(*this, linear.x, linear.y).Regression(other, values);
    if (formList_) formList_->SelectByIndex(other == kStatKindLinearAB ? 1 : 0);
}

std::uint16_t StatResultPage::Message(GuiMessage& message) {
    if (message.type == kCloseMessage && closeOnCommand_) {
        delete this;
        return kClosedAnswer;
    }
    if (message.type == GuiSignalType(kFormListId, kSelectionChanged)) {
        SwitchLinearForm(std::uint16_t(message.data));
        return 0;
    }
    return OsDialog::Message(message);
}

std::uint16_t StatResultPage::RunUnlessFailed() {
    if (buildError_ != 0) {
        delete this;
        return 0;
    }
    return RunModal();
}

StatResultPage* StatResultPage::NewDialog() {
    return new StatResultPage(OsMessageText(StatResultPage::kTitleMessage), true);
}

StatResultPage* StatResultPage::CreateDialog(const StatCalcSetup& setup) {
    StatResultPage* page = NewDialog();
    page->Build(setup, false);
    return page;
}

StatResultPage* StatResultPage::CreateOneVariableDialog(const StatCalcSetup& setup, int x, int y) {
    StatResultPage* page = NewDialog();
    const GuiRect c = page->Client();
    const int code = StatResultBuilder(*page, c.left + x, c.top + y).OneVariable(setup.values);
    page->buildError_ = std::uint16_t(code);
    if (code != 0) OsErrorBox(code, false);
    return page;
}

StatResultPage* StatResultPage::CreateTwoVariableDialog(const StatCalcSetup& setup, int x, int y) {
    StatResultPage* page = NewDialog();
    const GuiRect c = page->Client();
    StatResultBuilder(*page, c.left + x, c.top + y).TwoVariable(setup.values);
    return page;
}

StatResultPage* StatResultPage::CreateRegressionDialog(const StatCalcSetup& setup, int kind, int x,
                                                       int y) {
    StatResultPage* page = NewDialog();
    const GuiRect c = page->Client();
    StatResultBuilder(*page, c.left + x, c.top + y).Regression(kind, setup.values);
    return page;
}

}  // namespace tl
