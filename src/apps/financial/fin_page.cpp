#include "apps/financial/fin_page.h"

#include <cstring>

#include "apps/financial/fin_format_window.h"
#include "base/setup_flags.h"
#include "gui/gui_button.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_state.h"
#include "numbers/bcd_text_buffer.h"
#include "numbers/bcd_value.h"
#include "numbers/bcd_text.h"
#include "os/os_fin_settings.h"
#include "base/mcs_list.h"
#include "stats/stat_element.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr std::uint16_t kShownStatus = 64;
constexpr std::uint16_t kTitleStyle = 8321;
constexpr std::uint16_t kLabelStyle = 24641;
constexpr std::uint16_t kButtonStyle = 41088;
constexpr std::uint16_t kSeparatorStyle = 16449;
constexpr std::uint16_t kCashButtonStyle = 41090;
constexpr std::uint16_t kTopicStyle = 32833;
constexpr int kFieldX = 50;
constexpr std::uint16_t kEqualsKey = 61;
constexpr unsigned kFocusSignal = 1;
constexpr unsigned kClickedSignal = 8;
constexpr unsigned kPreviousSignal = 11;
constexpr unsigned kNextSignal = 12;
constexpr unsigned kAcceptSignal = 13;
constexpr std::uint16_t kFieldSignals = (1u << kFocusSignal) | (1u << kPreviousSignal) |
                                        (1u << kNextSignal) | (1u << kAcceptSignal);

bool IsDatePart(std::int32_t id) { return id >= kFinFieldMonth1 && id <= kFinFieldYear2; }
bool IsSolvable(FinFieldKind k) {
    return k == FinFieldKind::kSolvable || k == FinFieldKind::kSolvableInteger;
}
bool DefaultsToOne(std::int32_t id) { return id == kFinFieldPy || id == kFinFieldCy; }

// The label button's click, as "=" in a solvable field asks for it.
std::uint16_t PostSolve(GuiObject& field, GuiMessage& m, bool& handled) {
    handled = m.type == GuiMsg::kKey && m.data == kEqualsKey && field.Parent() != nullptr;
    if (!handled) return 0;
    const auto button = std::uint16_t(FinPage::kButtonBase + (field.Id() - FinPage::kFieldBase));
    GuiMessage click;
    click.type = GuiSignalType(button, kClickedSignal);
    click.data = button;
    click.target = field.Parent();
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->Push(click);
    return 0;
}

GuiRect Shifted(const GuiRect& r, int x, int y) {
    return GuiRect(std::int16_t(r.left + x), std::int16_t(r.top + y), std::int16_t(r.right + x),
                   std::int16_t(r.bottom + y));
}

}  // namespace

template <typename Base>
std::uint16_t FinField<Base>::Message(GuiMessage& m) {
    bool handled = false;
    const std::uint16_t r = solvable_ ? PostSolve(*this, m, handled) : 0;
    if (handled) return r;
    return Base::Message(m);
}

template class FinField<GuiValueField>;
template class FinField<GuiIntField>;

std::string FinValueText(const BcdReal& value) {
    char text[kBcdTextCapacity] = {};
    const int digits = OsGetSetupFlag(kFlagNumberDetail);
    switch (OsGetSetupFlag(kFlagNumberMode)) {
        case 0: BcdToText(value, text, digits + 1); break;
        case 1: BcdToTextStyledZ(value, text, digits); break;
        case 2: BcdToTextSciZ(value, text, digits); break;
        default: break;
    }
    return text;
}

std::string FinMessageText(std::int32_t id) {
    // The message table holds no texts of the Financial pages yet.
    static const struct {
        std::int32_t id;
        const char* text;
    } kTexts[] = {
        {kFinMsgCorrectInput, "Please delete or correct the current input."},
        {kFinMsgMissingInput,
         "One or more required fields needed to calculate this value are not filled in."},
        {1811, "List of income or expenses (up to 80 entries)"},
        {2137, "<empty>"},
        {2138, "%d entries"},
        {2139, "Choose a list"},
        {2140, "List variables"},
        {2141, "The list should have 80 or fewer entries.  Additional entries will be ignored."},
        {2142, "I% must be > -100"},
        {2147, "All reciepts and payments in Cash have the same sign."},
        {2156, "Cash may only contain real numbers"},
    };
    for (const auto& t : kTexts)
        if (t.id == id) return t.text;
    return OsMessageText(id);
}

FinPage::FinPage(const GuiRect& rect, std::int32_t page)
    : GuiWindow(rect, std::uint16_t{0}), page_(page), layout_(FinPageLayoutOf(page)) {
    RemoveStatus(kShownStatus);
    dateFormat_ = FinGetSetting(kFinDateFormat);
    auto* title = GuiPrompt::GuiPromptAt(rect.left + 5, rect.top + 5,
                                         layout_ != nullptr ? layout_->title : "", 0, kTitleStyle,
                                         nullptr);
    GuiObject::Add(title, false);
    cursor_ = title->Frame().bottom + 6;
    if (layout_ == nullptr) return;
    if (layout_->topics) AddTopicButtons();
    for (const FinFieldSpec* f = layout_->fields; f->id != -1; ++f) {
        const FinFieldKind kind = layout_->kinds[f - layout_->fields];
        for (const FinHeading* h = layout_->headings; h != nullptr && h->before != -1; ++h) {
            if (h->before != f->id) continue;
            auto* heading = GuiPrompt::GuiPromptAt(rect.left + 5, cursor_ + 1, h->text, 0,
                                                   kTitleStyle, nullptr);
            GuiObject::Add(heading, false);
            cursor_ = heading->Frame().bottom + 3;
        }
        if (kind == FinFieldKind::kList) {
            AddCashRow(*f);
        } else if (kind == FinFieldKind::kButton) {
            AddButtonRow(*f);
        } else if (kind == FinFieldKind::kDatePart) {
            if (f->id == kFinFieldMonth1 || f->id == kFinFieldMonth2)
                AddDateRow(f, layout_->narrowYears);
        } else {
            AddFieldRow(*f, kind);
        }
    }
}

void FinPage::PlaceField(GuiValueField* field) {
    // The page hears of the focus and of the moves between fields.
    field->SetSignalMask(std::uint16_t(field->SignalMask() | kFieldSignals));
    field->SetAllowEmpty(true);
    GuiObject::Add(field, false);
    if (field->Frame().bottom >= Frame().bottom) {
        GuiRect r = Frame();
        r.bottom = std::int16_t(field->Frame().bottom + 1);
        GuiWindow::Resize(r);
    }
}

void FinPage::AddFieldRow(const FinFieldSpec& row, FinFieldKind kind) {
    const GuiRect page = Frame();
    const int y = cursor_;
    if (IsSolvable(kind)) {
        GuiObject::Add(GuiTextButton::GuiTextButtonAt(page.left + 5, y, row.label,
                                                      std::uint16_t(kButtonBase + row.id),
                                                      kButtonStyle),
                       false);
    } else {
        GuiObject::Add(GuiPrompt::GuiPromptAt(page.left + 5, y + 2, row.label, 0, kLabelStyle,
                                              nullptr),
                       false);
    }
    const int width = page.right - 60;
    const auto id = std::uint16_t(kFieldBase + row.id);
    GuiValueField* field = nullptr;
    switch (kind) {
        case FinFieldKind::kSolvable: field = new FinValueField(width, id, true); break;
        case FinFieldKind::kSolvableInteger: field = new FinIntegerField(width, id, true); break;
        case FinFieldKind::kInteger: field = new FinIntegerField(width, id, false); break;
        default: field = new FinValueField(width, id, false); break;
    }
    field->Resize(Shifted(field->Frame(), kFieldX - field->Frame().left, y - field->Frame().top));
    PlaceField(field);
    cursor_ = field->Frame().bottom + 2;
}

void FinPage::AddButtonRow(const FinFieldSpec& row) {
    auto* button = GuiTextButton::GuiTextButtonAt(Frame().left + 5, cursor_, row.label,
                                                  std::uint16_t(kButtonBase + row.id),
                                                  kButtonStyle);
    GuiObject::Add(button, false);
    cursor_ = button->Frame().bottom + 3;
}

void FinPage::AddCashRow(const FinFieldSpec& row) {
    const GuiRect page = Frame();
    GuiObject::Add(GuiPrompt::GuiPromptAt(page.left + 5, cursor_ + 2, row.label, kCashPromptId,
                                          kTitleStyle, nullptr),
                   false);
    auto* button = GuiTextButton::GuiTextButtonSized(kFieldX, cursor_, page.right - page.left - 59,
                                                     FinMessageText(2137).c_str(), kCashButtonId,
                                                     kCashButtonStyle);
    button->AddStatus(kShownStatus);
    GuiObject::Add(button, false);
    cursor_ = button->Frame().bottom + 5;
}

void FinPage::AddTopicButtons() {
    const GuiRect page = Frame();
    for (std::int32_t topic = 0; topic < kFinPageTopics; ++topic) {
        auto* button = new GuiTextButton(GuiRect(std::int16_t(page.left + 10), std::int16_t(cursor_),
                                                 std::int16_t(page.right - 10),
                                                 std::int16_t(cursor_ + 11)),
                                         FinPageTitle(topic), std::uint16_t(kTopicBase + topic),
                                         kTopicStyle);
        GuiObject::Add(button, false);
        cursor_ = button->Frame().bottom + 1;
    }
    if (cursor_ >= Frame().bottom) {
        GuiRect r = Frame();
        r.bottom = std::int16_t(cursor_ + 1);
        GuiWindow::Resize(r);
    }
}

GuiObject* FinPage::CashButton() const {
    return const_cast<FinPage*>(this)->Find(kCashButtonId, false);
}

GuiObject* FinPage::TopicButton(int page) const {
    if (page < 0 || page >= kFinPageTopics) return nullptr;
    return const_cast<FinPage*>(this)->Find(std::uint16_t(kTopicBase + page), false);
}

void FinPage::ShowCashCount() {
    auto* button = static_cast<GuiTextButton*>(CashButton());
    if (button == nullptr) return;
    const FinPageData::Field* cash = record_ != nullptr ? record_->FindField(kFinCashField) : nullptr;
    std::string text = FinMessageText(2137);
    if (cash != nullptr && !cash->values.empty()) {
        text = FinMessageText(2138);
        text.replace(text.find("%d"), 2, std::to_string(cash->values.size()));
    }
    button->SetText(text.c_str());
    button->InvalidateClient();
    button->Draw();
}

void FinPage::ShowMessage(std::int32_t message) {
    ShowHelp(message, FinMessageText(message));
}

void FinPage::ChooseCashList() {
    ShowHelp(kMsgCashHelp, FinMessageText(kMsgCashHelp));
    std::string folder;
    std::string name;
    const auto& choose = FinAppGlobals().chooseList;
    if (!choose || !choose(folder, name)) return;
    TakeCashList(folder.c_str(), name.c_str());
}

int FinPage::TakeCashList(const char* folder, const char* name) {
    if (record_ == nullptr) return 1;
    int count = 0;
    if (OsGetListCount(folder, name, nullptr, nullptr, nullptr, &count) != 0 || count <= 0) return 1;
    count = count > kFinMaxCashValues ? kFinMaxCashValues : count;
    std::vector<BcdReal> values(static_cast<std::size_t>(count));
    const StatListRef list{folder, name};
    for (int i = 0; i < count; ++i) {
        // A number, or an expression whose value is real.
        if (StatReadElementAsReal(list, i, values[std::size_t(i)]) != 0) {
            ShowHelp(kMsgCashNotReal, FinMessageText(kMsgCashNotReal));
            return 2;
        }
    }
    record_->SetValues(kFinCashField, values.data(), count);
    ShowValues();
    return 0;
}

const std::vector<BcdReal>* FinPage::AllValues(std::int32_t id) {
    const FinPageData::Field* f = record_ != nullptr ? record_->FindField(id) : nullptr;
    return f != nullptr && !f->values.empty() ? &f->values : nullptr;
}

void FinPage::AddDateRow(const FinFieldSpec* month, bool narrowYears) {
    GuiObject::Add(GuiPrompt::GuiPromptAt(Frame().left + 5, cursor_ + 2, month->label, 0,
                                          kLabelStyle, nullptr),
                   false);
    const std::uint16_t separator = month->id == kFinFieldMonth1 ? 2000 : 2010;
    const int y = cursor_;
    int height = 0;
    for (int part = 0; part < 3; ++part) {
        const std::int32_t id = month[part].id;
        auto* field = new FinIntegerField(part == 2 ? 35 : 20, std::uint16_t(kFieldBase + id), false);
        if (part == 0) field->SetRangeInts(1, 12);
        if (part == 1) field->SetRangeInts(1, 31);
        if (part == 2) narrowYears ? field->SetRangeInts(1902, 2097) : field->SetRangeInts(1901, 2099);
        field->Resize(Shifted(field->Frame(), kFieldX - field->Frame().left, y - field->Frame().top));
        PlaceField(field);
        height = field->Frame().bottom - field->Frame().top + 1;
    }
    for (int k = 0; k < 2; ++k)
        GuiObject::Add(GuiPrompt::GuiPromptAt(0, y, "/", std::uint16_t(separator + k),
                                              kSeparatorStyle, nullptr),
                       false);
    LayDates();
    cursor_ = y + height + 3;
}

// Lays the parts of each date in the order of the date format: day/month/year
// for 1, year/month/day for 2, month/day/year otherwise.
void FinPage::LayDates() {
    static const int kOrders[3][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}};
    const int format = dateFormat_ == 1 ? 1 : dateFormat_ == 2 ? 2 : 0;
    for (std::int32_t month : {kFinFieldMonth1, kFinFieldMonth2}) {
        GuiValueField* first = Field(month);
        if (first == nullptr) continue;
        const std::uint16_t separator = month == kFinFieldMonth1 ? 2000 : 2010;
        int x = kFieldX;
        const int y = first->Frame().top;
        for (int slot = 0; slot < 3; ++slot) {
            GuiValueField* part = Field(month + kOrders[format][slot]);
            part->Resize(Shifted(part->Frame(), x - part->Frame().left, y - part->Frame().top));
            x = part->Frame().right + 1;
            if (slot == 2) break;
            GuiObject* slash = Find(std::uint16_t(separator + slot), false);
            const GuiRect s = slash->Frame();
            slash->Resize(Shifted(s, x + 4 - s.left, y + 2 - s.top));
            x = slash->Frame().right + 1;
        }
    }
}

GuiValueField* FinPage::Field(std::int32_t id) const {
    if (id < 0 || id > kFinMaxFieldId) return nullptr;
    return static_cast<GuiValueField*>(
        const_cast<FinPage*>(this)->Find(std::uint16_t(kFieldBase + id), false));
}

GuiObject* FinPage::LabelButton(std::int32_t id) const {
    if (id < 0 || id > kFinMaxFieldId) return nullptr;
    return const_cast<FinPage*>(this)->Find(std::uint16_t(kButtonBase + id), false);
}

int FinPage::IndexOf(std::int32_t id) const {
    if (layout_ == nullptr) return -1;
    for (int i = 0; layout_->fields[i].id != -1; ++i)
        if (layout_->fields[i].id == id) return i;
    return -1;
}

void FinPage::ShowNumber(GuiValueField& field, const BcdReal& value) {
    field.SetText(FinValueText(value).c_str());
    field.InvalidateClient();
    field.Draw();
}

void FinPage::Activate(FinPageData& record, GuiWindow* formatHolder) {
    ClearTexts();
    record_ = &record;
    if (layout_ != nullptr) {
        record.BuildFields(layout_->fields);
        record.BuildSettings(layout_->settings);
    }
    if (dateFormat_ != FinGetSetting(kFinDateFormat)) {
        dateFormat_ = FinGetSetting(kFinDateFormat);
        LayDates();
    }
    ShowValues();
    if (formatHolder != nullptr && layout_ != nullptr) {
        while (GuiObject* child = formatHolder->FirstChild())
            delete formatHolder->Remove(child, false);
        const GuiRect h = formatHolder->Frame();
        format_ = new FinFormatWindow(GuiRect(h.left, h.top, h.right, h.top + 10), &record);
        for (const FinSettingSpec* s = layout_->settings; s->position != -1; ++s)
            format_->AddRow(*s);
        format_->SetOnChanged([this](int) { UpdateToolTexts(); });
        formatHolder->GuiObject::Add(format_, false);
        formatHolder->Draw();
    }
    UpdateToolTexts();
    if (layout_ != nullptr)
        for (const FinFieldSpec* f = layout_->fields; f->id != -1; ++f)
            if (Field(f->id) != nullptr) {
                FocusField(f->id);
                break;
            }
    record.WriteSettingsToStore();
}

void FinPage::ClearTexts() {
    if (layout_ == nullptr) return;
    if (auto* cash = static_cast<GuiTextButton*>(CashButton())) {
        cash->SetText(FinMessageText(2137).c_str());
        cash->InvalidateClient();
        cash->Draw();
    }
    for (const FinFieldSpec* f = layout_->fields; f->id != -1; ++f) {
        if (GuiValueField* field = Field(f->id)) {
            field->SetText("");
            field->InvalidateClient();
            field->Draw();
        }
    }
}

void FinPage::ShowValues() {
    if (layout_ == nullptr || record_ == nullptr) return;
    ShowCashCount();
    for (const FinFieldSpec* f = layout_->fields; f->id != -1; ++f) {
        GuiValueField* field = Field(f->id);
        if (field == nullptr) continue;
        if (const BcdReal* first = record_->FirstValue(f->id)) {
            const BcdReal value = *first;
            SetFieldValue(f->id, value);
        } else if (DefaultsToOne(f->id)) {
            SetFieldValue(f->id, BcdValue::BcdValFromInt(1).Real());
        }
    }
}

int FinPage::CommitField(std::int32_t id) {
    GuiValueField* field = Field(id);
    if (field == nullptr) return 1;
    const std::string typed = field->Text() != nullptr ? field->Text() : "";
    if (!typed.empty()) {
        const std::uint16_t code = field->Validate();
        if (code != GuiRowCheck::kPassed) {
            if (code != GuiRowCheck::kShown)
                GuiRowErrorBox(FinMessageText(OsErrorMessageId(code)).c_str());
            field->SetText(typed.c_str());
            return 0;
        }
    }
    if (record_ == nullptr) return 1;
    if (typed.empty()) {
        if (DefaultsToOne(id))
            SetFieldValue(id, BcdValue::BcdValFromInt(1).Real());
        else
            record_->ClearValues(id);
        return 1;
    }
    const BcdReal* stored = record_->FirstValue(id);
    if (stored != nullptr && FinValueText(*stored) == typed) {
        // Unchanged: keep the stored value's full precision.
        field->SetText(typed.c_str());
        return 1;
    }
    const BcdReal value = field->Value();
    SetFieldValue(id, value);
    return 1;
}

const BcdReal* FinPage::GetValues(FinSolveStatus& status, std::int32_t id) {
    if (CommitField(id) == 0) {
        status.ok = false;
        return nullptr;
    }
    return record_ != nullptr ? record_->FirstValue(id) : nullptr;
}

void FinPage::SetFieldValue(std::int32_t id, const BcdReal& value) {
    if (record_ != nullptr) record_->SetValues(id, &value, 1);
    if (GuiValueField* field = Field(id)) ShowNumber(*field, value);
}

std::int32_t FinPage::Setting(std::int32_t position) const {
    const std::int32_t own = record_ != nullptr ? record_->Setting(position) : -1;
    return own != -1 ? own : FinGetSetting(position);
}

void FinPage::Solve(std::int32_t id) {
    if (record_ == nullptr) return;
    FinSolveStatus status;
    BcdReal result{};
    if (FinComputePage(page_, *this, status, id, result) == 1 && Field(id) != nullptr) {
        SetFieldValue(id, result);
        FocusField(id);
    }
    if (status.ok) ShowHelp(status.message, FinMessageText(status.message));
}

void FinPage::ShowHelp(std::int32_t message, const std::string& text) {
    helpMessage_ = message;
    helpText_ = text;
    if (onHelp_) onHelp_(message != 0);
}

void FinPage::FocusField(std::int32_t id) {
    GuiValueField* field = Field(id);
    if (field == nullptr) return;
    // The page host scrolls so that the row, label button included, shows.
    if (auto* host = dynamic_cast<GuiWindow*>(Parent())) {
        GuiRect area = field->Frame();
        if (GuiObject* button = LabelButton(id)) area.top = button->Frame().top;
        area.bottom = std::int16_t(area.bottom + 5);
        host->ScrollIntoView(area);
    }
    if (GuiGetPresentationManager() != nullptr) GuiSetFocus(field);
}

GuiObject* FinPage::FocusTarget() {
    if (layout_ != nullptr)
        if (GuiValueField* first = Field(layout_->fields[0].id)) return first;
    return GuiWindow::FocusTarget();
}

void FinPage::UpdateToolTexts() {
    for (int i = 1; i < kToolCount; ++i) tools_[i].clear();
    if (record_ != nullptr && layout_ != nullptr) {
        const auto texts = FinSetupBarTexts(*record_, layout_->settings);
        for (std::size_t n = 0; n < texts.size() && n + 1 < kToolCount; ++n) tools_[n + 1] = texts[n];
    }
    if (onTools_) onTools_();
}

void FinPage::ResetDisplay() {
    ClearTexts();
    record_ = nullptr;
    format_ = nullptr;
}

void FinPage::ToggleSetting(int n) {
    if (record_ == nullptr || layout_ == nullptr || n < 1) return;
    const FinSettingSpec* s = layout_->settings;
    for (int i = 1; i < n && s->position != -1; ++i) ++s;
    if (s->position == -1) return;
    record_->SetSetting(s->position, record_->Setting(s->position) ^ 1);
    UpdateToolTexts();
    if (format_ != nullptr) {
        GuiMessage show;
        show.type = kFinShowSetting;
        show.data = std::uint16_t(s->position);
        format_->Message(show);
    }
}

void FinPage::ReloadSettings() {
    if (record_ == nullptr || layout_ == nullptr) return;
    for (const FinSettingSpec* s = layout_->settings; s->position != -1; ++s) {
        record_->SetSetting(s->position, FinGetSetting(s->position));
        if (format_ != nullptr) {
            GuiMessage show;
            show.type = kFinShowSetting;
            show.data = std::uint16_t(s->position);
            format_->Message(show);
        }
    }
    UpdateToolTexts();
}

void FinPage::ToolClicked(int item) {
    if (item == kToolSolve) {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        GuiObject* focused = pm != nullptr ? pm->GetFocusObject() : nullptr;
        if (focused == nullptr || focused->Parent() != this) return;
        const std::int32_t id = focused->Id() - kFieldBase;
        if (IndexOf(id) >= 0 && LabelButton(id) != nullptr && Field(id) != nullptr) Solve(id);
        return;
    }
    if (item > kToolSolve && item < kToolSolve + kToolCount) ToggleSetting(item - kToolSolve);
}

std::uint16_t FinPage::Message(GuiMessage& m) {
    // The fields' and buttons' ids lie above the signed range that
    // GuiDecodeSignal accepts, so their signals are read here.
    const auto id = std::uint16_t(m.type / 16u - 8u);
    const unsigned n = m.type % 16u;
    if (layout_ != nullptr && m.type >= 128 * 16) {
        const std::int32_t f = std::int32_t(id) - kFieldBase;
        const int index = IndexOf(f);
        if (index >= 0 && Field(f) != nullptr &&
            (n == kFocusSignal || n == kPreviousSignal || n == kNextSignal || n == kAcceptSignal)) {
            if (n == kFocusSignal) {
                const char* caption = layout_->fields[index].label;
                ShowHelp(0, caption != nullptr ? caption : "");
                tools_[0] = LabelButton(f) != nullptr ? "Solve" : "";
                if (onTools_) onTools_();
                return 0;
            }
            if (CommitField(f) == 0) {
                FocusField(f);
                ShowHelp(kFinMsgCorrectInput, FinMessageText(kFinMsgCorrectInput));
                return 0;
            }
            const int to = n == kPreviousSignal ? index - 1 : index + 1;
            if (to >= 0 && layout_->fields[to].id != -1) FocusField(layout_->fields[to].id);
            return 0;
        }
        if (n == kClickedSignal && id == kCashButtonId && CashButton() != nullptr) {
            ChooseCashList();
            return 0;
        }
        if (n == kClickedSignal && layout_->topics && id >= kTopicBase &&
            id < kTopicBase + kFinPageTopics) {
            if (onTopic_) onTopic_(id - kTopicBase);
            return 0;
        }
        const std::int32_t b = std::int32_t(id) - kButtonBase;
        if (n == kClickedSignal && IndexOf(b) >= 0 && LabelButton(b) != nullptr) {
            Solve(b);
            return 0;
        }
    }
    if (m.type == kFinSettingChanged) {
        UpdateToolTexts();
        return 0;
    }
    // The panel's change signal with a non-zero last word: it moved, so the
    // page fits its host again.
    const bool panelMoved = m.type == GuiSignalType(kPanelId, kClickedSignal) && m.payload1 != 0;
    if ((m.type == GuiMsg::kParentResized || panelMoved) && Parent() != nullptr) {
        const GuiRect host = Parent()->Client();
        GuiRect r = Frame();
        r.right = host.right;
        r.bottom = std::int16_t(r.top + (host.bottom - host.top) - 1);
        Resize(r);
        return 0;
    }
    return GuiWindow::Message(m);
}

void FinPage::Resize(const GuiRect& asked) {
    // Never shorter than the rows, so that the host scrolls the rest.
    GuiRect frame = asked;
    for (GuiObject* c = FirstChild(); c != nullptr; c = c->NextSibling())
        if (!c->HasStatus(GuiStatus::kNonClient) && c->Frame().bottom + 1 > frame.bottom)
            frame.bottom = std::int16_t(c->Frame().bottom + 1);
    GuiWindow::Resize(frame);
    if (layout_ == nullptr) return;
    for (const FinFieldSpec* f = layout_->fields; f->id != -1; ++f) {
        GuiValueField* field = Field(f->id);
        if (field == nullptr || IsDatePart(f->id)) continue;
        GuiRect r = field->Frame();
        r.right = std::int16_t(frame.right - 10);
        field->Resize(r);
    }
    if (GuiObject* cash = CashButton()) {
        GuiRect r = cash->Frame();
        r.right = std::int16_t(frame.right - 10);
        cash->Resize(r);
    }
}

FinAppHooks& FinAppGlobals() {
    static FinAppHooks hooks;
    return hooks;
}

}  // namespace tl
