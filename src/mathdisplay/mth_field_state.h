// The math display's process-wide state: Main's no-save switch, which the
// line field reads when it decides whether an evaluation error moves the
// cursor, the evaluation services the fields call, the editor's hooks and the
// maker of end-field editors. The services are slots so that the fields build
// before the libraries that evaluate lines; an unset slot means the service is
// not available (no box, no evaluation).
#pragma once

#include <cstdint>
#include <functional>

#include "base/gui_rect.h"
#include "base/mb_string.h"
#include "base/ref_counted.h"
#include "mathdisplay/mth_editor_hooks.h"

namespace tl {

class MthEditor;

// Makes the editor an end field hosts (mth_bracket_field.h): the notebook
// registers its own editor class; until then a plain editor serves.
using MthEndFieldEditorFactory = std::function<MthEditor*(const GuiRect& frame, uint16_t id)>;

struct MthFieldServices {
    // A line of linear text as a 2D box tree, with the parser's options:
    // plain numbers, show errors in the error box, a fresh parse; the error's
    // byte position and the result code come back when asked for. With errors
    // not shown, a line that does not parse gives a text run of itself.
    std::function<RefHandle(const MbString& line, int plain, int showErrors, int fresh,
                            int* position, int* code)>
        lineToBox;
    // Runs a line as a command line: the result code (0 success) with the
    // result's display text, or the error's byte position in the line (0
    // when none).
    std::function<int(const MbString& line, MbString& resultText, int* position)> evalLine;
};

struct MthFieldState {
    // Main's no-save switch: while set, Main writes no history, and a quiet
    // evaluation leaves the cursor where it was after an error.
    std::uint8_t mainNoSave = 0;
    MthFieldServices services;
    MthEditorHookTable editorHooks;                // MthEditorHooks
    MthEndFieldEditorFactory endFieldEditorMaker;  // MthEndFieldEditorMaker
};

MthFieldState& MthFieldGlobals();
// Everything back to program start (the services, hooks and maker unset).
void MthResetFieldState();

inline std::uint8_t& MainNoSave() {
    return MthFieldGlobals().mainNoSave;
}

}  // namespace tl
