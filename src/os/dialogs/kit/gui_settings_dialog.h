// The settings dialog whose whole client area is one rows window, and the
// packed number-format code of the display settings.
#pragma once

#include <cstdint>

#include "os/dialogs/kit/gui_dialog_rows.h"
#include "os/os_dialog.h"

namespace tl {

class GuiSettingsDialog : public OsDialog {
public:
    GuiSettingsDialog(int sizeCode, int placement, const char* title, std::int32_t flags);

    // Whatever a caller adds to the dialog lands among the rows.
    void AddDecoration(GuiObject* child, bool redraw) override;
    void AddToEnd(GuiObject* child, bool redraw) override;

    // Builds the rows window on the client area (or fits it there) and
    // chains its validator to the dialog's.
    void PlaceRows();

    GuiDialogRows* Rows() const { return rows_; }
    GuiRowValidator& Validator() { return validator_; }

    // For a dialog of math editors: an editor answers 1 for each key it
    // takes, and the modal loop ends on any non-zero answer, so such a
    // dialog lets only its buttons end it.
    void KeepOpenOnEditorKeys() { keepOpenOnEditorKeys_ = true; }
    std::uint16_t ModalDispatch(GuiMessage& message) override;

private:
    GuiRowValidator validator_;
    GuiDialogRows* rows_ = nullptr;  // a child
    bool keepOpenOnEditorKeys_ = false;
};

// Number-format codes: 1 Normal 1, 2 Normal 2, 3 + n Fix n, 13 + n Sci n.
// Mode 0 Normal (n 1 or 2), 1 Fix, 2 Sci; any other mode gives 0.
int GuiEncodeNumberFormat(int mode, int n);
// Installed as the setup flags' decoder, so that GuiDecodeAngleUnit (which
// decodes a number-format code, whatever its name says) answers this: code 0
// or below gives mode 3, n 1; 1-2 Normal; 3-12 Fix; 13-22 Sci; from 23 up
// mode 2 with n = code - 13. 1 for a code outside 1..22, else 0.
int GuiKitDecodeNumberFormat(int code, int* mode, int* n);

}  // namespace tl
