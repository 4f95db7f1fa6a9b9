#include "apps/diffeq/deq_view_window_dialog.h"

#include <string>

#include "algebra/text/cas_app_text_services.h"
#include "apps/diffeq/deq_cash_karp.h"
#include "apps/diffeq/deq_document.h"
#include "apps/diffeq/deq_equation_list.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_list_box.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_state.h"
#include "gui/gui_tab_panel.h"
#include "os/dialogs/kit/gui_row_fields.h"
#include "os/os_application.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr int kTitle = 155;
constexpr int kTabTexts[] = {1711, 1712};
constexpr int kXMin = 1721, kXMax = 1722, kYMin = 1723, kYMax = 1724;
constexpr int kTMin = 1725, kTMax = 1726;
constexpr int kFieldPrompt = 2132, kStepsPrompt = 1713;
constexpr int kFieldItems[] = {698, 1708, 2133};
constexpr int kDirectionPrompt = 1714;
constexpr int kDirectionItems[] = {1715, 1716, 1717};
constexpr int kIndependentPrompt = 1718, kXAxisPrompt = 1719, kYAxisPrompt = 1720;

// Too tall for the upper half: the dialog is centred on the whole screen.
constexpr int kScreenWidth = 160;
constexpr int kScreenHeight = 240;
constexpr int kPanelWidth = 152;
constexpr int kPanelHeight = 122;
constexpr int kValueWidth = 60;
constexpr std::uint8_t kTabExtraWidth = 6;
constexpr int kStepsWidth = 30;
constexpr int kListWidth = 60;
constexpr int kListRows = 5;
constexpr int kSmallFont = 7;
constexpr std::uint16_t kItemStyle = 0xA041;         // selectable, own copy, left
constexpr std::uint16_t kFixedPromptStyle = 0x2041;  // own copy, left
constexpr std::uint16_t kShownByBox = GuiRowCheck::kShown;
// The rows' Default button.
constexpr std::uint16_t kDefaultButton = 1034;

// The independent variable plotted on neither axis has its range on the
// Solutions tab; the first and last name indexes of the dependents a list
// picker offers.
constexpr int kFirstDependent = 3;
constexpr int kLastDependent = 12;

// A tab page: a rows window that turns a picker's change into a posted
// rebuild, since the rebuild deletes the page it is delivered on.
class DeqViewPage : public GuiDialogRows {
public:
    DeqViewPage(const GuiRect& rect, GuiObject* dialog) : GuiDialogRows(rect, 0), dialog_(dialog) {}

    std::uint16_t Message(GuiMessage& m) override {
        std::uint16_t id = 0, n = 0;
        if (GuiDecodeSignal(m.type, &id, &n) && n == GuiItemGroup::kChangedSignal &&
            (id == DeqViewId::kDirection || id == DeqViewId::kIndependent ||
             id == DeqViewId::kXAxis || id == DeqViewId::kYAxis)) {
            if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
                GuiMessage r;
                r.type = GuiSignalType(DeqViewId::kRebuild, 8);
                r.target = dialog_;
                queue->Push(r);
            }
            return 0;
        }
        return GuiDialogRows::Message(m);
    }

private:
    GuiObject* dialog_;
};

GuiValueField* ValueField(const BcdValue& value, std::uint16_t id) {
    return GuiValueField::GuiValueFieldFrom(kValueWidth, value.Real(), id);
}

int ListHeight() {
    const GuiFont* font = GuiGetFont(kSmallFont);
    return kListRows * (font ? font->height : 8) + 2;
}

GuiListBox* List(std::uint16_t id) {
    auto* list = new GuiDialogList(kListWidth - 1, ListHeight() - 1, id, GuiBorder::kThin);
    list->SetScrollMode(GuiScrollMode::kAutoVertical);
    return list;
}

void AddItem(GuiListBox* list, const char* text, std::uint16_t number) {
    list->AddToEnd(GuiPrompt::GuiPromptAt(0, 0, text, number, kItemStyle, nullptr), false);
}

int ListChoice(GuiObject* control, int fallback) {
    if (!control || control->TypeCode() != GuiType::kListBox) return fallback;
    const int number = static_cast<GuiListBox*>(control)->GetSelectedIndex();
    return number > 0 ? number - 1 : fallback;
}

void ReadValue(GuiObject* control, BcdValue& into) {
    if (control) into = BcdValue(static_cast<GuiValueField*>(control)->Value());
}

BcdValue Digits(const char* text) {
    BcdValue v;
    DeqRealFromDigits(text, v);
    return v;
}

std::string Name(int index) {
    return DeqEquationList::NameOf(index).Text();
}

}  // namespace

DeqViewWindowDialog::DeqViewWindowDialog(DeqDocument& document, int tab)
    : GuiSettingsDialog(0, 0, OsMessageText(kTitle), 0),
      document_(document),
      settings_(document),
      tab_(tab == kTabSolutions ? kTabSolutions : kTabWindow),
      checker_(this) {
    panel_ = new GuiTabPanel(GuiRect(0, 0, kPanelWidth - 1, kPanelHeight - 1),
                             GuiTabPanelStyle::kTextTabs, 2, kTabExtraWidth);
    for (int i = 0; i < 2; ++i) panel_->SetTabText(i, OsMessageText(kTabTexts[i]));
    panel_->LayoutTabs();
    Rows()->AddRow(nullptr, panel_, GuiDialogRows::kFixedControl);
    Rows()->Attach();
    Rows()->FitToContent(true);
    Rows()->AddOkCancelWide();
    Rows()->FitParentInside(GuiRect(0, 0, kScreenWidth - 1, kScreenHeight - 1));
    checker_.SetOwner(Rows());
    Rows()->Validator().SetChained(&checker_);
    Rebuild();
}

GuiObject* DeqViewWindowDialog::BuildWindowPage() {
    auto* page = new DeqViewPage(panel_->PageArea(), this);
    page->AddRowById(kXMin, ValueField(settings_.xLow, DeqViewId::kXLow), 0);
    page->AddRowById(kXMax, ValueField(settings_.xHigh, DeqViewId::kXHigh), 0);
    page->AddRowById(kYMin, ValueField(settings_.yLow, DeqViewId::kYLow), 0);
    page->AddRowById(kYMax, ValueField(settings_.yHigh, DeqViewId::kYHigh), 0);
    GuiListBox* field = List(DeqViewId::kField);
    for (int i = 0; i < 3; ++i) AddItem(field, OsMessageText(kFieldItems[i]), std::uint16_t(i + 1));
    field->SelectByIndex(settings_.showField == 0 ? 2 : settings_.fieldStyle != 0 ? 1 : 0);
    page->AddRowById(kFieldPrompt, field, 0);
    GuiValueField* steps =
        GuiValueField::GuiValueFieldEmpty(kStepsWidth, settings_.steps, DeqViewId::kSteps);
    steps->SetRangeInts(1, 40);
    page->AddRowById(kStepsPrompt, steps, 0);
    page->Attach();
    return page;
}

GuiObject* DeqViewWindowDialog::IndependentPicker() {
    if (settings_.kind == 2) {
        const std::string name = document_.CurrentList().IndependentName().Text();
        return GuiPrompt::GuiPromptAt(0, 0, name.c_str(), DeqViewId::kIndependent,
                                      kFixedPromptStyle, nullptr);
    }
    GuiListBox* list = List(DeqViewId::kIndependent);
    AddItem(list, "t", 1);
    AddItem(list, "x", 2);
    list->SelectByIndex(settings_.independentChoice == 0 ? 0 : 1);
    return list;
}

GuiObject* DeqViewWindowDialog::AxisPicker(std::uint16_t id, int choice) {
    if (settings_.kind != 0)
        return GuiPrompt::GuiPromptAt(0, 0, Name(choice).c_str(), id, kFixedPromptStyle, nullptr);
    GuiListBox* list = List(id);
    const int independent = settings_.independentChoice;
    AddItem(list, Name(independent).c_str(), std::uint16_t(independent + 1));
    for (int k = kFirstDependent; k <= kLastDependent; ++k)
        AddItem(list, Name(k).c_str(), std::uint16_t(k + 1));
    // The item of the choice, else the last one.
    const int position = choice == independent ? 0
                         : choice >= kFirstDependent && choice <= kLastDependent
                             ? choice - kFirstDependent + 1
                             : kLastDependent - kFirstDependent + 1;
    list->SelectByIndex(std::uint16_t(position));
    return list;
}

GuiObject* DeqViewWindowDialog::BuildSolutionsPage() {
    auto* page = new DeqViewPage(panel_->PageArea(), this);
    GuiListBox* direction = List(DeqViewId::kDirection);
    for (int i = 0; i < 3; ++i)
        AddItem(direction, OsMessageText(kDirectionItems[i]), std::uint16_t(i + 1));
    direction->SelectByIndex(std::uint16_t(
        settings_.direction == 1 || settings_.direction == 2 ? settings_.direction : 0));
    page->AddRowById(kDirectionPrompt, direction, 0);
    page->AddRowById(kIndependentPrompt, IndependentPicker(), 0);
    if (settings_.ShowsStart())
        page->AddRow(settings_.StartLabel().c_str(), ValueField(settings_.start, DeqViewId::kStart),
                     0);
    const bool xNamed = settings_.independentChoice == 1;
    if (settings_.ShowsLow())
        page->AddRowById(xNamed ? kXMin : kTMin, ValueField(settings_.tLow, DeqViewId::kTLow), 0);
    if (settings_.ShowsHigh())
        page->AddRowById(xNamed ? kXMax : kTMax, ValueField(settings_.tHigh, DeqViewId::kTHigh), 0);
    page->AddRowById(kXAxisPrompt, AxisPicker(DeqViewId::kXAxis, settings_.XAxisPickerChoice()), 0);
    page->AddRowById(kYAxisPrompt, AxisPicker(DeqViewId::kYAxis, settings_.verticalChoice), 0);
    page->Attach();
    return page;
}

GuiObject* DeqViewWindowDialog::Control(std::uint16_t id) const {
    for (int i = 0; i < 2; ++i) {
        GuiObject* page = panel_->PageAt(i);
        if (!page) continue;
        for (GuiObject* c = page->FirstChild(); c; c = c->NextSibling())
            if (c->Id() == id && c->TypeCode() != GuiType::kPrompt) return c;
        // Fixed pickers are prompts carrying the id.
        for (GuiObject* c = page->FirstChild(); c; c = c->NextSibling())
            if (c->Id() == id) return c;
    }
    return nullptr;
}

GuiObject* DeqViewWindowDialog::FirstControl() const {
    if (panel_->CurrentTab() == kTabWindow) return Control(DeqViewId::kXLow);
    if (GuiObject* start = Control(DeqViewId::kStart)) return start;
    return Control(DeqViewId::kDirection);
}

void DeqViewWindowDialog::FocusDefault() {
    GuiObject* first = FirstControl();
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (first && pm) {
        pm->MoveFocusTo(first);
    } else {
        GuiSettingsDialog::FocusDefault();
    }
}

void DeqViewWindowDialog::Collect() {
    ReadValue(Control(DeqViewId::kXLow), settings_.xLow);
    ReadValue(Control(DeqViewId::kXHigh), settings_.xHigh);
    ReadValue(Control(DeqViewId::kYLow), settings_.yLow);
    ReadValue(Control(DeqViewId::kYHigh), settings_.yHigh);
    const int field = ListChoice(Control(DeqViewId::kField), -1);
    if (field == 0 || field == 1) {
        settings_.showField = 1;
        settings_.fieldStyle = field;
    } else if (field == 2) {
        settings_.showField = 0;
    }
    if (GuiObject* steps = Control(DeqViewId::kSteps))
        settings_.steps = static_cast<GuiValueField*>(steps)->GetValue();
    settings_.direction = ListChoice(Control(DeqViewId::kDirection), settings_.direction);
    settings_.independentChoice =
        ListChoice(Control(DeqViewId::kIndependent), settings_.independentChoice);
    settings_.horizontalChoice = ListChoice(Control(DeqViewId::kXAxis), settings_.horizontalChoice);
    settings_.verticalChoice = ListChoice(Control(DeqViewId::kYAxis), settings_.verticalChoice);
    ReadValue(Control(DeqViewId::kStart), settings_.start);
    ReadValue(Control(DeqViewId::kTLow), settings_.tLow);
    ReadValue(Control(DeqViewId::kTHigh), settings_.tHigh);
    tab_ = panel_->CurrentTab();
}

void DeqViewWindowDialog::Rebuild() {
    // The focus may sit in a page about to go.
    if (GuiPresentationManager* pm = GuiGetPresentationManager())
        if (IsShown()) pm->MoveFocusTo(panel_);
    // The pages are laid out on the page area where the panel is now.
    panel_->LayoutTabs();
    panel_->SetPage(kTabWindow, BuildWindowPage());
    panel_->SetPage(kTabSolutions, BuildSolutionsPage());
    panel_->SelectTab(kTabWindow);
    panel_->SelectTab(tab_);
}

void DeqViewWindowDialog::Defaults() {
    Collect();
    settings_.xLow = Digits("-7.7");
    settings_.xHigh = Digits("7.7");
    settings_.yLow = Digits("-3.8");
    settings_.yHigh = Digits("3.8");
    if (settings_.ShowsStart()) settings_.start = BcdValue::BcdValFromInt(0);
    if (settings_.ShowsLow()) settings_.tLow = Digits("-7.7");
    if (settings_.ShowsHigh()) settings_.tHigh = Digits("7.7");
    settings_.showField = 1;
    settings_.fieldStyle = 1;
    settings_.steps = 12;
    settings_.direction = 0;
    if (settings_.kind != 2) settings_.independentChoice = 1;
    if (settings_.kind == 0) {
        settings_.horizontalChoice = 1;
        settings_.verticalChoice = kFirstDependent;
    }
    Rebuild();
}

std::uint16_t DeqViewWindowDialog::Message(GuiMessage& m) {
    if (m.type == GuiMsg::kGainFocus) {
        const std::uint16_t answer = GuiSettingsDialog::Message(m);
        GuiObject* first = FirstControl();
        if (!focusing_ && first && !first->HasStatus(GuiStatus::kInFocusChain)) {
            focusing_ = true;
            FocusDefault();
            focusing_ = false;
        }
        return answer;
    }
    std::uint16_t id = 0, n = 0;
    if (GuiDecodeSignal(m.type, &id, &n) && n == 8) {
        if (id == DeqViewId::kRebuild) {
            Collect();
            Rebuild();
            if (IsShown()) GuiPostRedraw(this);
            return 0;
        }
        if (id == kDefaultButton) {
            Defaults();
            if (IsShown()) GuiPostRedraw(this);
            return 0;
        }
    }
    return GuiSettingsDialog::Message(m);
}

std::uint16_t DeqViewWindowDialog::Checker::ValidateRows() {
    GuiTabPanel* panel = dialog_->panel_;
    for (int i = 0; i < 2; ++i) {
        GuiObject* page = panel->PageAt(i);
        if (!page) continue;
        for (GuiObject* c = page->FirstChild(); c; c = c->NextSibling()) {
            if (c->Id() == 0 || c->TypeCode() == GuiType::kPrompt) continue;
            GuiMessage m;
            m.type = GuiRowCheck::kRequest;
            m.data = c->Id();
            m.target = c;
            const std::uint16_t code = c->Message(m);
            if (code == 0) continue;
            panel->SelectTab(i);
            if (GuiPresentationManager* pm = GuiGetPresentationManager())
                if (dialog_->IsShown()) pm->MoveFocusTo(c);
            if (code != kShownByBox) CasShowError(code);
            return code;
        }
    }
    dialog_->Collect();
    if (const int message = dialog_->settings_.Check()) {
        GuiRowErrorBox(OsMessageText(message));
        return kShownByBox;
    }
    return 0;
}

bool RunViewWindowDialog(DeqDocument& document, int& tab) {
    auto* dialog = new DeqViewWindowDialog(document, tab);
    const std::uint16_t result = dialog->Execute(true, false);
    dialog->Collect();
    tab = dialog->Tab();
    const bool ok = result == GuiButtonId::kOk;
    if (ok) {
        ApplyViewSettings(dialog->Settings(), document);
        OsPostAfterLoop(kDeqViewWindowNotice);
    }
    delete dialog;
    return ok;
}

}  // namespace tl
