// The labelled fields of the calculation wizard's pages: a caption at the
// left of a row and a widget at its right, added to a page or taken away as
// one, and asked for their value the same way whatever the widget, so that
// a page can treat all its rows alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/statistics/stat_list_choice.h"
#include "base/gui_rect.h"
#include "gui/gui_list_box.h"

namespace tl {

class GuiEditLineEx;
class GuiObject;
class GuiPrompt;
class GuiWindow;
class MthEditBox;

namespace StatFieldMsg {
// A field's list is about to open (its drop button was pressed): the page
// scrolls it into view.
constexpr std::uint16_t kListOpening = 4100;
}  // namespace StatFieldMsg

// The drop-down of the fields: before its list opens it tells its parent.
class StatFieldListBox : public GuiListBox {
public:
    StatFieldListBox(const GuiRect& rect, std::uint16_t id, std::uint16_t style);
    std::uint16_t Message(GuiMessage& message) override;
};

class StatWizardField {
public:
    StatWizardField() = default;
    StatWizardField(const StatWizardField&) = delete;
    StatWizardField& operator=(const StatWizardField&) = delete;
    // Deletes caption and widget unless a page holds them.
    virtual ~StatWizardField();

    virtual std::string Text() const { return {}; }
    virtual int SelectionIndex() const { return -1; }
    virtual void SelectItem(int n) { (void)n; }
    virtual void SetText(const std::string& text) { (void)text; }
    // Caption and widget to row y, keeping x and size.
    virtual void MoveTo(int y);
    virtual void FitInto(const GuiRect& rect) { (void)rect; }
    // The chosen list split into folder and name: 1 for the constant "1"
    // (and for a value field), else 0.
    virtual int ChosenList(std::string& folder, std::string& name) const;

    void AddTo(GuiWindow* page);
    void RemoveFrom(GuiWindow* page);
    void SetStyle(std::uint16_t style);
    // The widget's item (or radio button) with the id is set.
    void SelectById(std::uint16_t id);
    GuiRect Bounds() const;
    std::string CaptionText() const;
    void SetCaptionText(const std::string& text);
    void DropHeight(int height);
    void Focus();

    bool Added() const { return added_ != 0; }
    GuiPrompt* Caption() const { return caption_; }
    GuiObject* FocusWidget() const { return focus_; }
    GuiObject* Control() const { return control_; }

protected:
    // The caption from x 0 to the row's left - 1, 11 pixels high.
    void MakeCaption(const GuiRect& row, const char* text, std::uint16_t style);

    std::uint8_t added_ = 0;
    GuiPrompt* caption_ = nullptr;
    GuiObject* focus_ = nullptr;
    GuiObject* control_ = nullptr;
};

// A drop-down of fixed items: StatWizardText entries (ids 500 + index) or
// plain texts (ids 1 to n).
class StatChoiceField : public StatWizardField {
public:
    StatChoiceField(const GuiRect& rect, const std::vector<int>& wizardTexts, std::uint16_t id,
                    const char* caption);
    StatChoiceField(const GuiRect& rect, const std::vector<std::string>& texts, std::uint16_t id,
                    const char* caption);
    std::string Text() const override;
    int SelectionIndex() const override;
    void SelectItem(int n) override;
    void FitInto(const GuiRect& rect) override;
    // Empties the list and appends the entries' texts.
    void FillFromWizardText(const std::vector<int>& wizardTexts);
    GuiListBox* List() const { return list_; }

protected:
    StatChoiceField() = default;
    GuiListBox* list_ = nullptr;
};

// A row of radio buttons made from StatWizardText entries.
class StatRadioField : public StatWizardField {
public:
    StatRadioField(int x, int y, const std::vector<int>& wizardTexts);
};

// The Stat List editor's list-name drop-down, starting on list n (1-6) or,
// for a frequency, on "1".
class StatListNameField : public StatChoiceField {
public:
    StatListNameField(const GuiRect& rect, int listNumber, bool frequency, std::uint16_t id,
                      const char* caption);
    int ChosenList(std::string& folder, std::string& name) const override;
};

// A list-name drop-down with "Off" (id 5000) first and selected.
class StatAnovaListField : public StatListNameField {
public:
    StatAnovaListField(const GuiRect& rect, std::uint16_t id, const char* caption);
};

// An edit line from the row's left, 11 pixels high.
class StatValueField : public StatWizardField {
public:
    StatValueField(const GuiRect& rect, const char* caption, const char* text, std::uint16_t id,
                   bool captionStyle, bool display);
    std::string Text() const override;
    void SetText(const std::string& text) override;
    int ChosenList(std::string& folder, std::string& name) const override;
    GuiEditLineEx* Edit() const;
};

// A framed math box under its caption.
class StatMathField : public StatWizardField {
public:
    StatMathField(const GuiRect& rect, const char* caption, const char* text, std::uint16_t id);
    void SetText(const std::string& text) override;
    void MoveTo(int y) override;
    void FitInto(const GuiRect& rect) override;
    MthEditBox* Box() const;
};

// The Set Calculation dialog's list picker with "On" (5001) and "Off"
// (5000) in front, the first selected.
class StatOnOffListBox : public StatListChoice {
public:
    StatOnOffListBox(const GuiRect& rect, std::uint16_t id, const char* folder, const char* name);
};

}  // namespace tl
