// The rows window of settings dialogs: rows of a prompt and a control
// stacked by the layout items, controls numbered as they are added, the
// focus moved between rows by the keys and the fields' signals, every control
// checked before OK may close the dialog, and the dialog fitted to the rows
// and centred.
#pragma once

#include <cstdint>

#include "gui/gui_window.h"
#include "os/dialogs/kit/gui_layout.h"

namespace tl {

// Checks the controls of its owner window. A dialog's validator is chained
// in front of its rows window's, so an application's own checks (by control
// id) are asked first.
class GuiRowValidator {
public:
    explicit GuiRowValidator(GuiObject* owner = nullptr) : chained_(this), owner_(owner) {}
    virtual ~GuiRowValidator() = default;
    GuiRowValidator(const GuiRowValidator&) = delete;
    GuiRowValidator& operator=(const GuiRowValidator&) = delete;

    // The chained validator's check, then this one's; a refusal takes the
    // focus to the control and is shown unless the control showed it.
    virtual std::uint16_t ValidateControl(GuiObject* control);
    // The control's answer to the check request; 0 for none or id 0.
    virtual std::uint16_t CheckControl(std::uint16_t id, GuiObject* control);
    // ValidateControl of every child of the owner in order: the first refusal.
    virtual std::uint16_t ValidateRows();

    GuiRowValidator* Chained() const { return chained_; }
    void SetChained(GuiRowValidator* validator) { chained_ = validator; }
    GuiObject* Owner() const { return owner_; }
    void SetOwner(GuiObject* owner) { owner_ = owner; }

private:
    GuiRowValidator* chained_;
    GuiObject* owner_;
};

// Sends the check request to one control; a refusal takes the focus there and
// is shown unless the control showed it. The control's answer.
std::uint16_t GuiFocusById(GuiObject* control);

class GuiDialogRows : public GuiWindow {
public:
    static constexpr std::uint8_t kType = 36;
    static constexpr std::uint16_t kPromptStyle = 0x6041;
    static constexpr std::uint16_t kButtonStyle = 0x8080;
    static constexpr int kListLineFont = 7;
    static constexpr int kMinWidth = 88;
    static constexpr int kMargin = 5;
    static constexpr int kButtonBand = 20;

    // AddRow flags.
    static constexpr unsigned kFixedPrompt = 1;
    static constexpr unsigned kFixedControl = 2;

    GuiDialogRows(const GuiRect& rect, std::uint16_t style);
    // The rows go before the controls they place.
    ~GuiDialogRows() override;

    std::uint16_t Message(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override { GuiWindow::Resize(frame); }

    // One row: a prompt (none for null) and a control (none for null); a
    // control without an id gets the next number.
    void AddRow(const char* prompt, GuiObject* control, unsigned flags);
    // The prompt is the text of the message id; 0 gives none.
    void AddRowById(int messageId, GuiObject* control, unsigned flags);

    void Attach();
    void AttachWithButtons();
    void AttachWithButtonsFocus();
    void AddOkCancel();
    void AddOkCancelWide();
    void FitToContent(bool withButtons);
    void FitParentInside(const GuiRect& target);
    void CenterInUpperHalf();

    // The control's frame; a list box counts as one line of font 7.
    static GuiRect RowExtent(const GuiObject* control);
    // The union of the children's row extents and the frame's top-left corner.
    GuiRect ContentBounds() const;

    GuiRowValidator& Validator() { return validator_; }
    const GuiLayoutColumn& Column() const { return column_; }
    std::uint16_t NextId() const { return nextId_; }

private:
    std::uint16_t OnFieldSignal(GuiMessage& message);
    std::uint16_t OnKey(GuiMessage& message);
    void FocusAbove(const GuiObject* field);
    // The child below the field, or the window itself after the last row.
    void FocusBelow(const GuiObject* field);
    void MoveFocus(GuiObject* object);
    // Makes the top row the dialog's first focus when it could not become
    // the rows' first focusable child.
    void FocusFirstRowOnOpen(GuiObject* first);
    std::uint16_t ToParent(GuiMessage& message);

    GuiRowValidator validator_;
    GuiLayoutColumn column_;
    std::uint16_t nextId_ = 0;
};

}  // namespace tl
