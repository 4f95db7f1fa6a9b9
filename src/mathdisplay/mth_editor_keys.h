// The math editor's keys: a key message through Shift and the answer
// prefix to the current tool, and a key's action (MthKeyMap) run on the
// cursor model and shown.
#pragma once

#include <cstdint>

namespace tl {

class MthCursorModel;
class MthEditor;
struct GuiMessage;
struct MthKeyAction;

class MthEditorKeys {
public:
    MthEditorKeys(MthEditor& editor, MthCursorModel& model) : editor_(editor), model_(model) {}

    // A key message: Shift, the answer prefix, then the current tool.
    uint16_t HandleKey(GuiMessage& message);
    // Keys other than characters; unknown ones go to the owner.
    uint16_t HandleNonCharKey(uint16_t key);
    uint16_t RunKeyAction(const MthKeyAction& action, uint16_t key);
    // EXE, escape and typed characters.
    uint16_t HandleChar(uint16_t code, bool tapInProgress);
    // The cursor one step (MthDir), shown: sideways steps enter structures;
    // a step it cannot take, or up and down over a shown selection, sends
    // the key to the owner. Only with the caret shown.
    void MoveCaret(int direction, uint16_t key);

private:
    bool AnswerPrefixApplies(uint16_t key, uint32_t word, bool shift);

    MthEditor& editor_;
    MthCursorModel& model_;
};

}  // namespace tl
