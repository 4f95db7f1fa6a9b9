// The math editor's two fonts: the font at the cursor or over the
// selection, the toggle the font key leaves pending for the next typing,
// and setting a font over the selection.
#pragma once

#include <cstdint>

#include "base/ref_counted.h"

namespace tl {

class MthCursorModel;
class MthEditor;
struct GuiFont;

class MthFontToggle {
public:
    MthFontToggle(MthEditor& editor, MthCursorModel& model) : editor_(editor), model_(model) {}

    void ToggleSecondFont();
    void SetSelectionFont(const GuiFont* font);
    bool CanTakeFont();
    bool IsSecondFontCurrent();
    // The pending toggle's font, else the font at the cursor or over the
    // selection, else the first font.
    const GuiFont* CurrentFont();
    // 0 none, 1 first font, 2 second font.
    int PendingFontToggle() const { return toggle_; }
    void SetFontToggle(int toggle) { toggle_ = uint8_t(toggle & 3); }
    void ClearFontToggle() { toggle_ = 0; }
    // Text runs go back to the first font unless the editor keeps fonts.
    void NormalizeFonts(const RefHandle& tree);

private:
    MthEditor& editor_;
    MthCursorModel& model_;
    uint8_t toggle_ = 0;
};

}  // namespace tl
