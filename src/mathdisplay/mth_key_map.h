// Which editing action a key stands for in a math editor. The map knows
// nothing of windows: the editor looks a key up and runs the action on its
// cursor model, then shows the outcome.
#pragma once

#include <cstdint>

namespace tl {

struct MthKeyAction {
    enum Kind : uint8_t {
        kForward,    // not an editing key: it goes to the owner
        kMove,       // the cursor one step (direction)
        kLineEnd,    // the cursor to the start (direction kLeft) or end of the line
        kDelete,     // one deleting step (direction)
        kExtend,     // the selection's moving end one step (direction)
        kCollapse,   // the selection collapses to its start (kLeft) or end
        kType,       // the key's character goes in
    };
    Kind kind = kForward;
    int direction = 0;
    // kExtend: a key that cannot extend goes to the owner.
    bool forwardIfStuck = false;

    bool operator==(const MthKeyAction&) const = default;
};

class MthKeyMap {
public:
    // Shift turns up and down into home and end.
    static uint16_t Shifted(uint16_t key, bool shift);
    // Shift with left or right starts a selection at the caret.
    static bool StartsSelection(uint16_t key, bool shift);
    // A key of the editing tool (the caret is shown).
    static MthKeyAction ForCaret(uint16_t key);
    // A key while a selection is shown; allSelected: the whole tree is.
    static MthKeyAction ForSelection(uint16_t key, bool allSelected);
    // An operator that, typed into an empty line, is taken to continue the
    // last answer. The word is the key message's: its low bits hold Shift,
    // its upper half the character a shifted minus key stands for.
    static bool IsAnswerOperator(uint16_t key, uint32_t word, bool shift);
    // A character code: typed, or an editing key (backspace, escape, ...).
    static bool IsTyped(uint16_t code);
};

}  // namespace tl
