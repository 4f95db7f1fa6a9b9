#include "apps/statistics/stat_calc_dialog.h"

#include <algorithm>
#include <cstring>

#include "algebra/kernel/cas_result_codes.h"
#include "apps/statistics/stat_list_choice.h"
#include "apps/statistics/stat_result_page.h"
#include "base/gui_rect_of.h"
#include "base/setup_flags.h"
#include "gui/gui_button.h"
#include "gui/gui_message.h"
#include "gui/gui_prompt.h"
#include "os/os_boxes.h"
#include "os/os_messages.h"
#include "os/os_unavailable_box.h"
#include "stats/stat_list_ref.h"

namespace tl {

namespace {

constexpr std::uint16_t kPromptStyle = 0x6041;
constexpr int kSizeCode = 1;
constexpr int kOffMessage = 140;
constexpr int kOnMessage = 141;
constexpr int kXListMessage = 587;
constexpr int kYListMessage = 588;
constexpr int kFreqMessage = 589;
constexpr int kFormulaMessage = 590;
constexpr int kResidualMessage = 591;
constexpr unsigned kSelectionChanged = 13;
// `residual` of "system".
constexpr const char* kResidualName = "\xE4\x63";

int KindMessage(int kind) {
    switch (kind) {
        case kStatKindOneVar: return 543;
        case kStatKindTwoVar: return 544;
        case kStatKindMedMed: return 546;
        case kStatKindQuad: return 547;
        case kStatKindCubic: return 548;
        case kStatKindQuart: return 549;
        case kStatKindLog: return 550;
        case kStatKindExp: return 551;
        case kStatKindAbExp: return 552;
        case kStatKindPower: return 553;
        case kStatKindSin: return 554;
        case kStatKindLogistic: return 555;
        default: return 545;
    }
}

bool HasFreq(int kind) { return kind != kStatKindSin && kind != kStatKindLogistic; }
bool IsRegression(int kind) { return kind != kStatKindOneVar && kind != kStatKindTwoVar; }

void AddPrompt(OsDialog& d, int x, int y, int message) {
    d.Add(new GuiPrompt(GuiRectOf(x, y, x + 90, y + 9), OsMessageText(message), 0, kPromptStyle), false);
}

// The selected item's number of a list choice, 0 for none or "1".
int ChosenNumber(const StatListChoice* choice) {
    if (!choice) return 0;
    const std::uint16_t index = choice->SelectedIndex();
    if (index >= choice->Items().size()) return 0;
    const StatListItem& item = choice->Items()[index];
    return item.text == "1" ? 0 : item.number;
}

}  // namespace

StatGraphFuncPicker::StatGraphFuncPicker(const GuiRect& rect, std::uint16_t id)
    : GuiListBox(rect, id, 0) {
    std::vector<std::string> texts{OsMessageText(kOffMessage)};
    for (int n = 1; n <= kFunctions; ++n) texts.push_back("y" + std::to_string(n));
    SetItems(texts);
    SelectByIndex(0);
}

StatResidualPicker::StatResidualPicker(const GuiRect& rect, std::uint16_t id,
                                       const std::vector<int>& leaveOut)
    : GuiListBox(rect, id, 0) {
    int selected = 0;
    lists_ = StatListChoiceItems(nullptr, nullptr, leaveOut, false, true, selected);
    std::vector<const char*> items{OsMessageText(kOffMessage), OsMessageText(kOnMessage)};
    for (const StatListItem& item : lists_) items.push_back(item.text.c_str());
    items.push_back(nullptr);
    SetItems(items.data());
    SelectByIndex(0);
}

bool StatResidualPicker::SelectNumber(int number) {
    for (std::size_t i = 0; i < lists_.size(); ++i)
        if (lists_[i].number == number) {
            SelectByIndex(std::uint16_t(i + 2));
            return true;
        }
    return false;
}

int StatResidualPicker::SelectedNumber() const {
    const std::uint16_t index = SelectedIndex();
    if (index < 2 || index - 2u >= lists_.size()) return 0;
    return lists_[index - 2].number;
}

int StatFindResidualListItem() {
    int selected = 0;
    for (const StatListItem& item : StatListChoiceItems(nullptr, nullptr, {}, false, true, selected)) {
        std::string lower = item.text;
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "system\\residual") return item.number;
    }
    return -1;
}

StatCalcDialog::StatCalcDialog(int, int, StatCalcRequest* request)
    : OsDialog(kSizeCode, 1, OsMessageText(kTitleMessage), 0, GuiBorder::kThin, 0), request_(request) {
    residualItem_ = StatFindResidualListItem() + 1;
    const int kind = request_->kind;
    const GuiRect c = Client();
    Add(new GuiPrompt(GuiRectOf(c.left + 7, c.top + 1, c.right - 2, c.top + 12),
                      OsMessageText(KindMessage(kind)), 0, kPromptStyle),
        false);
    AddPrompt(*this, c.left + 7, c.top + 15, kXListMessage);
    x_ = new StatListChoice(GuiRectOf(c.left + 50, c.top + 16, c.right - 5, c.bottom - 2), kXListId, 0,
                            nullptr, nullptr, {}, false, true);
    if (kind != kStatKindOneVar) {
        AddPrompt(*this, c.left + 7, c.top + 30, kYListMessage);
        y_ = new StatListChoice(GuiRectOf(c.left + 50, c.top + 31, c.right - 5, c.bottom - 2), kYListId, 0,
                                nullptr, nullptr, {}, false, true);
        if (y_->Items().size() > 1) y_->SelectByIndex(1);
    }
    if (HasFreq(kind)) {
        AddPrompt(*this, c.left + 7, c.top + 45, kFreqMessage);
        freq_ = new StatListChoice(GuiRectOf(c.left + 50, c.top + 46, c.right - 5, c.bottom - 2), kFreqId,
                                   0, nullptr, nullptr, {}, true, true);
    }
    if (IsRegression(kind)) {
        AddPrompt(*this, c.left + 7, c.top + 60, kFormulaMessage);
        formula_ = new StatGraphFuncPicker(GuiRectOf(c.left + 100, c.top + 61, c.right - 5, c.bottom - 3),
                                           kFormulaId);
        AddPrompt(*this, c.left + 7, c.top + 75, kResidualMessage);
        excluded_ = {1, 2};
        if (residualItem_ > 0) excluded_.push_back(residualItem_ - 1);
        residual_ = new StatResidualPicker(ResidualRect(), kResidualId, excluded_);
    }
    StatAddDialogButtons(*this);
    // Added last to first: the choices lie over the buttons when open, and
    // the XList choice is the first in the focus order.
    if (residual_) Add(residual_, false);
    if (formula_) Add(formula_, false);
    if (freq_) Add(freq_, false);
    if (y_) Add(y_, false);
    Add(x_, false);
}

StatCalcDialog::~StatCalcDialog() = default;

GuiRect StatCalcDialog::ResidualRect() const {
    const GuiRect c = Client();
    return GuiRectOf(c.left + 100, c.top + 76, c.right - 5, c.bottom - 2);
}

void StatCalcDialog::RebuildResidualPicker() {
    if (!residual_) return;
    const std::uint16_t was = residual_->SelectedIndex();
    const int wasNumber = residual_->SelectedNumber();
    excluded_.clear();
    if (const int n = ChosenNumber(x_)) excluded_.push_back(n);
    if (const int n = ChosenNumber(y_)) excluded_.push_back(n);
    if (const int n = ChosenNumber(freq_)) excluded_.push_back(n);
    if (residualItem_ > 0) excluded_.push_back(residualItem_ - 1);
    delete residual_;
    residual_ = new StatResidualPicker(ResidualRect(), kResidualId, excluded_);
    Add(residual_, false);
    if (was == 1 || (wasNumber != 0 && !residual_->SelectNumber(wasNumber)))
        residual_->SelectByIndex(1);
    InvalidateClient();
}

int StatCalcDialog::RunCalculation() {
    setup_ = std::make_unique<StatCalcSetup>();
    StatCalcSetup& s = *setup_;
    const int kind = request_->kind;
    x_->Chosen(xFolder_, xName_);
    s.SetXList(xFolder_, xName_, true);
    if (y_) {
        y_->Chosen(yFolder_, yName_);
        s.SetYList(yFolder_, yName_, true);
    }
    std::memset(freqFolder_, 0, 9);
    std::memset(freqName_, 0, 9);
    if (freq_) {
        const std::uint16_t index = freq_->SelectedIndex();
        const bool one = index < freq_->Items().size() && freq_->Items()[index].text == "1";
        request_->freqIsNumber = one ? 1 : 0;
        if (one) {
            std::strcpy(freqFolder_, kStatSystemFolder);
            std::strcpy(freqName_, "1");
        } else {
            freq_->Chosen(freqFolder_, freqName_);
        }
        s.SetFreq(freqFolder_, freqName_, request_->freqIsNumber, true);
    } else {
        s.SetFreq(freqFolder_, freqName_, 1, true);
    }
    s.SetKind(kind, true);
    s.ClearResultVars();
    int rc = s.Run(true);
    if (rc == 0) rc = s.SaveResultVars();
    if (rc == 0 && residual_) {
        const std::uint16_t choice = residual_->SelectedIndex();
        if (choice == 0) {
            rc = s.StoreResidualList(kStatSystemFolder, "");
        } else {
            if (choice >= 2) {
                char f[9] = {}, n[9] = {};
                StatListItemTarget(residual_->Lists()[choice - 2].text, f, n);
                rc = s.StoreResidualList(f, n);
            }
            if (rc == 0) rc = s.StoreResidualList(kStatSystemFolder, kResidualName);
        }
    }
    if (rc == 0 && formula_ && !s.CopyFormulaToGraph(formula_->Function()))
        rc = kCasInsufficientMemory;
    s.DeleteWorkCopies();
    lastError_ = rc;
    return rc;
}

int StatCalcDialog::RunAndShow() {
    StatClearGraphForCalc();
    const int rc = RunCalculation();
    if (rc == kStatUnavailable) {
        OsShowUnavailableBox();
        return rc;
    }
    if (rc != 0) {
        OsErrorBox(rc, false);
        return rc;
    }
    StatCalcSetup& s = *setup_;
    // The run pointed the set-up at its work copies: the graph takes the lists.
    s.SetXList(xFolder_, xName_, false);
    if (y_) s.SetYList(yFolder_, yName_, false);
    s.SetFreq(freqFolder_, freqName_, request_->freqIsNumber, false);
    StatSaveGraphForCalc(s);
    StatResultPage* page = nullptr;
    int kind = request_->kind;
    if (kind == kStatKindOneVar) {
        page = StatResultPage::CreateOneVariableDialog(s, 5, 0);
    } else if (kind == kStatKindTwoVar) {
        page = StatResultPage::CreateTwoVariableDialog(s, 5, 0);
    } else {
        if (kind == kStatKindLinear && OsGetSetupFlag(kFlagRegression) == 1) {
            kind = kStatKindLinearAB;
            request_->kind = std::int16_t(kind);
        }
        page = StatResultPage::CreateRegressionDialog(s, kind, 5, 0);
    }
    shownKind_ = kind;
    page->RunUnlessFailed();
    return 0;
}

std::uint16_t StatCalcDialog::Message(GuiMessage& message) {
    for (std::uint16_t id : {kXListId, kYListId, kFreqId})
        if (message.type == GuiSignalType(id, kSelectionChanged)) {
            RebuildResidualPicker();
            return OsDialog::Message(message);
        }
    if (message.type == GuiSignalType(GuiButtonId::kOk, 8)) RunAndShow();
    return OsDialog::Message(message);
}

int StatRunCalcDialog(StatCalcRequest& request) {
    auto* dialog = new StatCalcDialog(0, 0, &request);
    dialog->Execute(true, false);
    const int code = dialog->LastError();
    delete dialog;
    return code;
}

}  // namespace tl
