// A calculation page of the Financial window: labelled number fields laid out
// from the page's tables, bound to the current history record. It stores what
// the user types, shows field help, and solves a field from the others.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "apps/financial/fin_page_rules.h"
#include "gui/gui_window.h"
#include "os/dialogs/kit/gui_row_fields.h"

namespace tl {

class FinFormatWindow;

// A page's number field; in a solvable field "=" clicks the field's label
// button, so it solves it.
template <typename Base>
class FinField : public Base {
public:
    FinField(int width, std::uint16_t id, bool solvable)
        : Base(width, "", id), solvable_(solvable) {}
    std::uint16_t Message(GuiMessage& message) override;

private:
    bool solvable_;
};
using FinValueField = FinField<GuiValueField>;
using FinIntegerField = FinField<GuiIntField>;

class FinPage : public GuiWindow, public FinPageInputs {
public:
    static constexpr std::uint16_t kFieldBase = 3100;
    static constexpr std::uint16_t kButtonBase = 3200;
    // Setup-bar fields: 2200 "Solve", 2201-2203 the settings' short labels.
    static constexpr int kToolSolve = 2200;
    static constexpr int kToolCount = 4;
    static constexpr std::int32_t kMsgSolveLabel = 2178;
    // The window's Help and Format panel.
    static constexpr std::uint16_t kPanelId = 1994;
    // The Cash row of the Cash Flow page and the topic list's buttons.
    static constexpr std::uint16_t kCashPromptId = 3010;
    static constexpr std::uint16_t kCashButtonId = 3410;
    static constexpr std::uint16_t kTopicBase = 2900;
    static constexpr std::int32_t kMsgCashHelp = 1811;
    static constexpr std::int32_t kMsgCashNotReal = 2156;

    FinPage(const GuiRect& rect, std::int32_t page);

    std::int32_t PageNumber() const { return page_; }
    const FinPageLayout& Layout() const { return *layout_; }

    // Binds the page to the record (building its fields and settings from the
    // tables when absent), shows its values, refills the Format holder when
    // there is one, focuses the first field and makes the stored settings
    // follow the record.
    void Activate(FinPageData& record, GuiWindow* formatHolder = nullptr);
    FinPageData* Record() const { return record_; }
    FinFormatWindow* Format() const { return format_; }

    // 1 when the typed text was stored (or there is no field), 0 when it is
    // not a valid number.
    int CommitField(std::int32_t id);
    void Solve(std::int32_t id);
    void ShowValues();
    void ClearTexts();
    void FocusField(std::int32_t id);
    void ToggleSetting(int n);
    void ReloadSettings();
    void UpdateToolTexts();
    // A click on Setup-bar field 2200-2203.
    void ToolClicked(int item);

    GuiValueField* Field(std::int32_t id) const;
    GuiObject* LabelButton(std::int32_t id) const;

    // The help box: its last message id (0 for a field's caption) and text.
    std::int32_t HelpMessage() const { return helpMessage_; }
    const std::string& HelpText() const { return helpText_; }
    // Called after the help box changed; the owner shows it (and, for a
    // message, selects and expands the "Help" tab).
    void SetOnHelp(std::function<void(bool message)> onHelp) { onHelp_ = std::move(onHelp); }
    // A topic button of the topic list was clicked (the page number).
    void SetOnTopic(std::function<void(int page)> onTopic) { onTopic_ = std::move(onTopic); }
    // Called after the Setup-bar texts changed.
    void SetOnTools(std::function<void()> onTools) { onTools_ = std::move(onTools); }
    // Empties the display and lets go of the record (it may be gone).
    void ResetDisplay();
    // Shows a message in the help box, as a solve's failure does.
    void ShowMessage(std::int32_t message);

    // The Cash button: asks for a list and takes its values.
    void ChooseCashList();
    // Takes the list's values as Cash's (at most 80); 0 when taken, 1 for an
    // empty or missing list (Cash unchanged), 2 for an element that is not a
    // real number (Cash unchanged, message 2156 shown).
    int TakeCashList(const char* folder, const char* name);
    GuiObject* CashButton() const;
    GuiObject* TopicButton(int page) const;
    const std::string& ToolText(int item) const { return tools_[item - kToolSolve]; }

    // FinPageInputs: commit first, then the record's values.
    const BcdReal* GetValues(FinSolveStatus& status, std::int32_t id) override;
    void SetFieldValue(std::int32_t id, const BcdReal& value) override;
    std::int32_t Setting(std::int32_t position) const override;
    const std::vector<BcdReal>* AllValues(std::int32_t id) override;

    std::uint16_t Message(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override;
    GuiObject* FocusTarget() override;

private:
    void AddFieldRow(const FinFieldSpec& row, FinFieldKind kind);
    void AddButtonRow(const FinFieldSpec& row);
    void AddCashRow(const FinFieldSpec& row);
    void AddTopicButtons();
    void ShowCashCount();
    // From the month part's index in the table.
    void AddDateRow(const FinFieldSpec* month, bool narrowYears);
    void LayDates();
    void PlaceField(GuiValueField* field);
    void ShowHelp(std::int32_t message, const std::string& text);
    void ShowNumber(GuiValueField& field, const BcdReal& value);
    int IndexOf(std::int32_t id) const;

    std::int32_t page_;
    const FinPageLayout* layout_;
    FinPageData* record_ = nullptr;
    FinFormatWindow* format_ = nullptr;
    int cursor_ = 0;
    int dateFormat_ = 0;
    std::int32_t helpMessage_ = 0;
    std::string helpText_;
    std::string tools_[kToolCount];
    std::function<void(bool)> onHelp_;
    std::function<void(int)> onTopic_;
    std::function<void()> onTools_;
};

// Asks for a list variable: true with its folder and name on "OK". The
// default runs the list chooser; tests put in their own.
struct FinAppHooks {
    std::function<bool(std::string& folder, std::string& name)> chooseList;
};
FinAppHooks& FinAppGlobals();

// The text of a value in the handheld's number display mode.
std::string FinValueText(const BcdReal& value);
// The help box's text for a message id.
std::string FinMessageText(std::int32_t id);

}  // namespace tl
