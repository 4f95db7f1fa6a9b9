// The rows of the DiffEq editor and of the Function dialog: a row holds a
// check box, an optional title and labelled math entry fields; a field
// commits its entry on EXE and tells the window; the page stacks the rows
// and moves later rows when one changes height.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/gui_container.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_window.h"

namespace tl {

class GuiCheckBox;
class GuiPrompt;
class MthEditBox;

namespace DeqEditorId {
constexpr std::uint16_t kCheck = 2251;
constexpr std::uint16_t kPrompt = 2252;
constexpr std::uint16_t kEditor = 2254;
}  // namespace DeqEditorId

// What fields and rows send their parents (the source is the field or row).
namespace DeqEditorMsg {
constexpr std::uint16_t kExe = 36200;            // EXE in a field's editor
constexpr std::uint16_t kCommitFocused = 36152;  // commit the focused field first
constexpr std::uint16_t kCheckClicked = 36153;
constexpr std::uint16_t kUncheckClicked = 36154;
constexpr std::uint16_t kCheckSet = 36155;
constexpr std::uint16_t kCheckCleared = 36156;
constexpr std::uint16_t kCommitted = 36216;  // data 1 evaluated, 0 raw text
constexpr std::uint16_t kEmptied = 36344;
constexpr std::uint16_t kConfirmed = 36424;   // committed without a change
constexpr std::uint16_t kRowChecked = 36443;  // data the row index
constexpr std::uint16_t kRowUnchecked = 36444;
constexpr std::uint16_t kFocusKey = 31;
constexpr std::uint16_t kNextKey = GuiEditKeys::Key::kTab;
constexpr std::uint16_t kDownKey = GuiEditKeys::Key::kDown;
constexpr std::uint16_t kUpKey = GuiEditKeys::Key::kUp;
constexpr std::uint16_t kRowResized = 3848;
constexpr std::uint16_t kValidate = 53;
constexpr std::uint16_t kScrollIntoView = 59;     // payload: the rectangle to show
constexpr std::uint16_t kRowFocused = 36193;      // a row got the focus (id 2254, signal 1)
}  // namespace DeqEditorMsg

inline bool DeqEditorIsMoveKey(std::uint32_t key) {
    return key == DeqEditorMsg::kNextKey || key == DeqEditorMsg::kDownKey ||
           key == DeqEditorMsg::kUpKey;
}

class DeqEditorField : public GuiContainer {
public:
    static constexpr std::uint8_t kEdited = 0x02;
    static constexpr std::uint8_t kNoIndex = 0x04;
    static constexpr std::uint8_t kNumeric = 0x08;
    static constexpr int kLabelFont = 5;
    static constexpr int kTextLimit = 500;

    DeqEditorField(int x, int y, int width, const char* prefix, const char* suffix, int index,
                   std::uint8_t flags);

    std::uint16_t Message(GuiMessage& message) override;

    void SetText(const char* text);
    std::string Text() const;
    bool IsEmpty() const;
    // Prefix, index (unless kNoIndex), suffix, then "=" with an entry and
    // ":" without.
    std::string Label() const;
    void Relabel();
    void SetIndex(int index);
    // The entry handed on; true when it was taken as a value. Messages ask
    // for the error box on a failed conversion.
    bool Commit(bool messages);

    MthEditBox* Box() const { return box_; }
    GuiPrompt* Prompt() const { return prompt_; }
    std::uint8_t Flags() const { return flags_; }
    int Index() const { return index_; }

private:
    void SendToParent(std::uint16_t type, std::uint32_t data);

    std::string prefix_;
    std::string suffix_;
    GuiPrompt* prompt_ = nullptr;  // a child
    MthEditBox* box_ = nullptr;    // a child
    std::uint8_t flags_;
    std::uint16_t index_;
};

class DeqEditorRow : public GuiContainer {
public:
    static constexpr std::uint8_t kTypeByte = 'W';
    static constexpr int kTitleFont = 1;

    DeqEditorRow(const GuiRect& parentRect, const char* title, int index);

    std::uint16_t Message(GuiMessage& message) override;

    void SetTitle(const char* title);
    // The title followed by a blank and the row index.
    void SetShowIndex(bool on) { showIndex_ = on ? 1 : 0; }
    std::string TitleText() const;
    // The title centred in a framed bar.
    void DrawSelf(GuiScreen& screen) override;
    void SetCheckBox(bool present);
    // Refused (false) while the first field is empty; off is always allowed.
    bool SetChecked(bool on);
    bool IsChecked() const;
    // A field at the place of the old field of that index (or below the last
    // one), which it replaces.
    DeqEditorField* AddField(int fieldIndex, const char* prefix, const char* suffix,
                             const char* text, bool noIndex, bool numeric);
    void SetIndex(int index);
    // 134 when a field's entry does not convert, else 0.
    std::uint16_t ValidateFields();
    void Layout();

    DeqEditorField* Field(int i) const {
        return i >= 0 && i < int(fields_.size()) ? fields_[std::size_t(i)] : nullptr;
    }
    int FieldCount() const { return int(fields_.size()); }
    GuiCheckBox* CheckBox() const { return check_; }
    int Index() const { return index_; }
    const std::string& Title() const { return title_; }

private:
    // The field holding the focus, or null.
    DeqEditorField* FocusedField() const;
    // The focus to the field below (or above) the given one (the first or
    // last for none); false when there is none.
    bool FocusNextField(DeqEditorField* current, bool down);

    std::vector<DeqEditorField*> fields_;  // children
    GuiCheckBox* check_ = nullptr;         // a child
    std::string title_;
    std::uint8_t showIndex_ = 0;
    std::uint16_t index_;
};

class DeqEditorPage : public GuiWindow {
public:
    explicit DeqEditorPage(const GuiRect& rect);

    std::uint16_t Message(GuiMessage& message) override;

    // Below the last row.
    void AddRow(DeqEditorRow* row);
    // Takes the row out and deletes it.
    void DeleteRow(DeqEditorRow* row);
    // The first field of the row below the given one takes the focus; false
    // when it is the last row.
    bool FocusRowAfter(const DeqEditorRow* row);
    // The last field of the row above; false when it is the first row.
    bool FocusRowBefore(const DeqEditorRow* row);
    std::uint16_t ValidateRows();

    int RowCount() const { return int(rows_.size()); }
    DeqEditorRow* Row(int i) const {
        return i >= 0 && i < int(rows_.size()) ? rows_[std::size_t(i)] : nullptr;
    }

private:
    // Later rows follow a row whose height changed.
    void RowResized(const DeqEditorRow* row);

    std::vector<DeqEditorRow*> rows_;  // children
};

// Moves the focus to the field's editor.
void DeqFocusField(DeqEditorField* field);

}  // namespace tl
