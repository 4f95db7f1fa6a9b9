// GrfEditLine: the edit line of the graph dialogs. It keeps the text it was
// last given as the text to restore: ESC puts it back, and the line counts
// as changed while its text differs from it, whatever the focus did since.
#pragma once

#include <cstdint>
#include <string>

#include "gui/gui_edit_line.h"

namespace tl {

class GrfEditLine : public GuiEditLine {
public:
    // flags bit 0: the maximum length counts bytes.
    GrfEditLine(const GuiRect& rect, const char* text, std::uint16_t id, std::uint16_t style,
                int maxLength, int flags);

    void SetText(const char* text) override;
    std::uint16_t Message(GuiMessage& message) override;

    bool IsChanged() const;
    const std::string& RestoreText() const { return restore_; }

private:
    void KeepRestoreText();

    std::string restore_;
};

}  // namespace tl
