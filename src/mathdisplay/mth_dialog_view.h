// MthDialogView: a window whose client area holds an MthEditor directly,
// with scroll bars that come and go with the editor's size. Dialogs that
// take a math entry use it.
#pragma once

#include <cstdint>

#include "base/gui_rect.h"
#include "gui/gui_window.h"

namespace tl {

class MthEditor;

struct MthDialogViewRecord {
    GuiRect frame;
    uint16_t id = 0;
    uint16_t style = 0;
    bool readOnly = false;
    int wrapMode = 0;
};

class MthDialogView : public GuiWindow {
public:
    explicit MthDialogView(const MthDialogViewRecord& record);

    uint16_t Message(GuiMessage& message) override;
    MthEditor* GetEditor() const { return editor_; }
    // The bars over the editor's extent: the client size as page, the client
    // origin as position, a tenth of the page as step.
    void UpdateScrollBars();

private:
    // Scrolls the rectangle into view when it lies outside the client area.
    void ShowInClient(const GuiRect& rect);

    MthEditor* editor_ = nullptr;
};

}  // namespace tl
