#include "apps/statistics/stat_wizard_fields.h"

#include <cstdio>
#include <cstring>

#include "apps/statistics/stat_command_table.h"
#include "base/gui_rect_of.h"
#include "base/mb_string.h"
#include "gui/gui_edit_line_ex.h"
#include "gui/gui_message.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_toggle_button.h"
#include "gui/gui_window.h"
#include "mathdisplay/mth_edit_box.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr std::uint16_t kListStyle = 2;
constexpr std::uint16_t kWizardItemStyle = 32833;
constexpr std::uint16_t kCaptionPlain = 32;
constexpr std::uint16_t kCaptionFramed = 8224;
constexpr std::uint16_t kEditStyle = 33026;
constexpr std::uint16_t kDisplayEditStyle = 40962;
constexpr std::uint16_t kRadioStyle = 0x8000;
constexpr std::uint16_t kOffId = 5000;
constexpr std::uint16_t kOnId = 5001;
constexpr int kOffMessage = 140;
constexpr int kOnMessage = 141;
constexpr int kRowHeight = 11;
constexpr int kEditLength = 255;
constexpr int kMathTextLimit = 15360;

// The list's items (its prompts other than the header line), in order.
std::vector<GuiPrompt*> Items(const GuiListBox* list) {
    std::vector<GuiPrompt*> out;
    for (GuiObject* c = list->FirstChild(); c; c = c->NextSibling())
        if (c->TypeCode() == GuiType::kPrompt && c != list->Header())
            out.push_back(static_cast<GuiPrompt*>(c));
    return out;
}

GuiPrompt* NewItem(const char* text, std::uint16_t id, std::uint16_t style) {
    return GuiPrompt::GuiPromptAt(0, 0, text, id, style, nullptr);
}

void MoveObject(GuiObject* object, int y) {
    if (!object) return;
    GuiRect f = object->Frame();
    const int h = f.bottom - f.top;
    f.top = std::int16_t(y);
    f.bottom = std::int16_t(y + h);
    object->Resize(f);
}

// The radio buttons' row: their signals go on to the page.
class RadioRow : public GuiWindow {
public:
    explicit RadioRow(const GuiRect& rect) : GuiWindow(rect, std::uint16_t{1}) {}
    std::uint16_t Message(GuiMessage& m) override {
        std::uint16_t id = 0, n = 0;
        if (GuiDecodeSignal(m.type, &id, &n) && Parent() && m.source &&
            m.source->Parent() == this) {
            m.target = Parent();
            return Parent()->Message(m);
        }
        return GuiWindow::Message(m);
    }
};

}  // namespace

StatFieldListBox::StatFieldListBox(const GuiRect& rect, std::uint16_t id, std::uint16_t style)
    : GuiListBox(rect, id, style) {}

std::uint16_t StatFieldListBox::Message(GuiMessage& message) {
    if (message.type == GuiSignalType(kDropId, 8) && !IsOpen() && Parent()) {
        GuiMessage tell = message;
        tell.type = StatFieldMsg::kListOpening;
        tell.source = this;
        tell.target = Parent();
        Parent()->Message(tell);
    }
    return GuiListBox::Message(message);
}

StatWizardField::~StatWizardField() {
    if (added_) return;
    delete caption_;
    if (focus_ != caption_) delete focus_;
}

void StatWizardField::MakeCaption(const GuiRect& row, const char* text, std::uint16_t style) {
    caption_ = new GuiPrompt(GuiRectOf(0, row.top, row.left - 1, row.top + kRowHeight - 1),
                             text ? text : "", 0, style);
}

void StatWizardField::MoveTo(int y) {
    MoveObject(caption_, y);
    MoveObject(focus_, y);
}

int StatWizardField::ChosenList(std::string& folder, std::string& name) const {
    folder.clear();
    name.clear();
    return 0;
}

void StatWizardField::AddTo(GuiWindow* page) {
    if (!page || added_) return;
    FitInto(page->Client());
    if (caption_) page->Add(caption_, false);
    if (focus_) page->Add(focus_, false);
    added_ = 1;
}

void StatWizardField::RemoveFrom(GuiWindow* page) {
    if (!page || !added_) return;
    if (caption_ && caption_->Parent() == page) page->Remove(caption_, false);
    if (focus_ && focus_->Parent() == page) page->Remove(focus_, false);
    added_ = 0;
}

void StatWizardField::SetStyle(std::uint16_t style) {
    // The toolkit's widgets keep their own frame styles; the left-aligned
    // style moves the caption to x 10 and sets its text at the left.
    if (style != 64 || !caption_) return;
    GuiRect f = caption_->Frame();
    f.left = std::int16_t(caption_->Parent() ? caption_->Parent()->Client().left + 10 : 10);
    caption_->Resize(f);
    caption_->SetStyle(std::uint16_t((caption_->GetStyle() & ~GuiPromptStyle::kTextRight) |
                                     GuiPromptStyle::kTextLeft));
}

void StatWizardField::SelectById(std::uint16_t id) {
    if (auto* list = dynamic_cast<GuiListBox*>(control_)) {
        std::uint16_t n = 0;
        for (GuiPrompt* item : Items(list)) {
            if (item->Id() == id) {
                list->SelectByIndex(n);
                return;
            }
            ++n;
        }
        return;
    }
    if (focus_)
        for (GuiObject* c = focus_->FirstChild(); c; c = c->NextSibling())
            if (c->Id() == id)
                if (auto* radio = dynamic_cast<GuiRadioButton*>(c)) radio->Select(true);
}

GuiRect StatWizardField::Bounds() const {
    if (focus_) return focus_->Frame();
    if (caption_) return caption_->Frame();
    return {};
}

std::string StatWizardField::CaptionText() const {
    return caption_ && caption_->Text() ? caption_->Text() : "";
}

void StatWizardField::SetCaptionText(const std::string& text) {
    if (caption_) caption_->SetText(text.c_str());
}

void StatWizardField::DropHeight(int height) {
    auto* list = dynamic_cast<GuiListBox*>(control_);
    if (!list || height <= 0) return;
    const GuiRect f = list->Frame();
    list->Resize(GuiRect(f.left, f.top, f.right, std::int16_t(f.top + height - 1)));
    if (list->IsOpen()) {
        list->ScrollCurrentIntoView(false);
        return;
    }
    // Collapsing keeps the height as the one the box opens to.
    list->Collapse();
}

void StatWizardField::Focus() {
    if (!focus_) return;
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(focus_);
}

StatChoiceField::StatChoiceField(const GuiRect& rect, const std::vector<int>& wizardTexts,
                                 std::uint16_t id, const char* caption) {
    list_ = new StatFieldListBox(rect, id, kListStyle);
    control_ = focus_ = list_;
    FillFromWizardText(wizardTexts);
    MakeCaption(rect, caption, kCaptionPlain);
}

StatChoiceField::StatChoiceField(const GuiRect& rect, const std::vector<std::string>& texts,
                                 std::uint16_t id, const char* caption) {
    list_ = new StatFieldListBox(rect, id, kListStyle);
    control_ = focus_ = list_;
    list_->SetItems(texts);
    list_->SelectByIndex(0);
    MakeCaption(rect, caption, kCaptionPlain);
}

void StatChoiceField::FillFromWizardText(const std::vector<int>& wizardTexts) {
    list_->RemoveAllItems();
    std::vector<const char*> pointers;
    for (int n : wizardTexts) pointers.push_back(StatWizardTextGet(n));
    pointers.push_back(nullptr);
    list_->SetItems(pointers.data());
    std::size_t i = 0;
    for (GuiPrompt* item : Items(list_)) {
        if (i < wizardTexts.size()) item->SetId(std::uint16_t(500 + wizardTexts[i]));
        item->SetStyle(kWizardItemStyle);
        ++i;
    }
    list_->SelectByIndex(0);
}

std::string StatChoiceField::Text() const {
    const auto* item = static_cast<const GuiPrompt*>(list_->CurrentItem());
    return item && item->TypeCode() == GuiType::kPrompt && item->Text() ? item->Text() : "";
}

int StatChoiceField::SelectionIndex() const {
    const std::uint16_t n = list_->SelectedIndex();
    return n == GuiItemGroup::kNoIndex ? -1 : int(std::int16_t(n));
}

void StatChoiceField::SelectItem(int n) {
    if (n >= 0) list_->SelectByIndex(std::uint16_t(n));
}

void StatChoiceField::FitInto(const GuiRect& rect) {
    const GuiRect f = list_->Frame();
    if (rect.bottom < f.top + list_->OpenHeight() - 1 && !list_->IsOpen()) {
        // The drop-down may reach no lower than the page.
        DropHeight(rect.bottom - f.top + 1);
    }
}

StatRadioField::StatRadioField(int x, int y, const std::vector<int>& wizardTexts) {
    auto* row = new RadioRow(GuiRectOf(x, y, x + 150, y + kRowHeight - 1));
    int left = x;
    for (int n : wizardTexts) {
        GuiRadioButton* b = GuiRadioButton::GuiRadioButtonAt(left, y, StatWizardTextGet(n),
                                                             std::uint16_t(500 + n), kRadioStyle);
        row->Add(b, false);
        left = b->Frame().right + 3;
    }
    GuiRect f = row->Frame();
    f.right = std::int16_t(left);
    row->Resize(f);
    control_ = focus_ = row;
}

StatListNameField::StatListNameField(const GuiRect& rect, int listNumber, bool frequency,
                                     std::uint16_t id, const char* caption) {
    // The six default lists come first (after "1" for a frequency).
    list_ = new StatListChoice(rect, id, kListStyle, "", "", {}, frequency, true);
    control_ = focus_ = list_;
    const int first = listNumber < 1 || listNumber > 6 ? 1 : listNumber;
    list_->SelectByIndex(std::uint16_t(frequency ? 0 : first - 1));
    MakeCaption(rect, caption, kCaptionFramed);
}

int StatListNameField::ChosenList(std::string& folder, std::string& name) const {
    folder.clear();
    name.clear();
    const std::string text = Text();
    if (text == "1") return 1;
    // An existing list by its stored name (list1 to list6 are token names).
    char f[9] = {}, n[9] = {};
    StatListItemTarget(text, f, n);
    if (n[0]) {
        folder = f;
        name = n;
        return 0;
    }
    const std::size_t slash = text.find('\\');
    folder = slash == std::string::npos ? "system" : text.substr(0, slash);
    name = slash == std::string::npos ? text : text.substr(slash + 1);
    return 0;
}

StatAnovaListField::StatAnovaListField(const GuiRect& rect, std::uint16_t id, const char* caption)
    : StatListNameField(rect, 1, false, id, caption) {
    list_->Add(NewItem(OsMessageText(kOffMessage), kOffId, 0xA041), false);
    list_->SelectByIndex(0);
    caption_->SetStyle(std::uint16_t(kCaptionPlain | GuiPromptStyle::kOwnText));
}

StatValueField::StatValueField(const GuiRect& rect, const char* caption, const char* text,
                               std::uint16_t id, bool captionStyle, bool display) {
    auto* edit = new GuiEditLineEx(GuiRectOf(rect.left, rect.top, rect.right, rect.top + kRowHeight - 1),
                                   "", id, display ? kDisplayEditStyle : kEditStyle, kEditLength);
    edit->SetText(text ? text : "");
    control_ = focus_ = edit;
    MakeCaption(rect, caption, captionStyle ? kCaptionFramed : kCaptionPlain);
}

GuiEditLineEx* StatValueField::Edit() const {
    return static_cast<GuiEditLineEx*>(control_);
}

std::string StatValueField::Text() const {
    const char* t = Edit()->Text();
    return t ? t : "";
}

void StatValueField::SetText(const std::string& text) {
    Edit()->SetText(text.c_str());
    if (Edit()->IsShown()) Edit()->Draw();
}

int StatValueField::ChosenList(std::string& folder, std::string& name) const {
    folder.clear();
    name.clear();
    return 1;
}

StatMathField::StatMathField(const GuiRect& rect, const char* caption, const char* text,
                             std::uint16_t id) {
    caption_ =
        GuiPrompt::GuiPromptAt(rect.left, rect.top, caption ? caption : "", 0, 8192, nullptr);
    const int top = caption_->Frame().bottom + 2;
    auto* box = new MthEditBox(GuiPoint{rect.left, std::int16_t(top)},
                               GuiPoint{std::int16_t(rect.right - 12), std::int16_t(top + 14)}, 0,
                               id, 0, false, 0, kMathTextLimit, kMathTextLimit);
    control_ = focus_ = box;
    SetText(text ? text : "");
}

MthEditBox* StatMathField::Box() const {
    return static_cast<MthEditBox*>(control_);
}

void StatMathField::SetText(const std::string& text) {
    Box()->SetLinearText(MbString(text.c_str()), false, false);
}

void StatMathField::MoveTo(int y) {
    MoveObject(caption_, y);
    MoveObject(focus_, caption_->Frame().bottom + 2);
}

void StatMathField::FitInto(const GuiRect& rect) {
    GuiRect f = focus_->Frame();
    f.right = std::int16_t(rect.right - 12);
    focus_->Resize(f);
}

StatOnOffListBox::StatOnOffListBox(const GuiRect& rect, std::uint16_t id, const char* folder,
                                   const char* name)
    : StatListChoice(rect, id, kListStyle, folder, name, {}, false, false) {
    Add(NewItem(OsMessageText(kOffMessage), kOffId, 0xA041), false);
    Add(NewItem(OsMessageText(kOnMessage), kOnId, 0xA041), false);
    SelectByIndex(0);
}

}  // namespace tl
