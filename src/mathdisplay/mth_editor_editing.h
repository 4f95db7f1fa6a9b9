// The math editor's content edits: typing, deleting, inserting boxes and
// templates, wrapping the selection, splitting the content and evaluating
// it in place. Each saves the undo state first.
#pragma once

#include <cstdint>
#include <functional>

#include "base/mb_string.h"
#include "base/ref_counted.h"

namespace tl {

class MthCursorModel;
class MthCursorPos;
class MthEditor;
class MthTemplateBuilder;

class MthEditorEditing {
public:
    MthEditorEditing(MthEditor& editor, MthCursorModel& model) : editor_(editor), model_(model) {}

    // ---- typing (the answer prefix and EXE's line break need it) ----
    // Saves the undo state, replaces a shown selection, inserts the text at the
    // cursor and undoes the edit when it breaks a limit. False when nothing
    // was typed.
    bool TypeText(const MbString& text);
    bool TypeChar(uint16_t code);
    // The frame of every content edit: saves the undo state, takes a shown
    // selection out, runs the edit on the root and the cursor, and undoes it
    // when the tree breaks a limit. False when nothing stands.
    bool ApplyEdit(const std::function<void(RefHandle& root, MthCursorPos& cursor)>& edit);

    // ---- deleting ----
    // One deleting step, shown: a shown selection goes; else the cursor's
    // neighbour that way (MthDir) and DeleteBetween; a step the cursor cannot
    // take sends the key to the owner. Backspace notifies the cursor.
    void DeleteStep(int direction, uint16_t key, bool notify);
    // The model's DeleteBetween, shown (the caret already hidden).
    void DeleteBetween(const MthCursorPos& moved, const MthCursorPos& start, int direction);
    // Mode 0: the shown selection; mode 1: it, or without one the row's clear
    // at the cursor.
    void DeleteSelection(int mode);
    void Clear();
    // Takes the shown selection out of the tree; the cursor goes to its start.
    void RemoveSelection();
    // After a delete, cut, paste or template: the editing tool, or the drop
    // tool without the caret when the editor is not focused.
    void ResetToolAfterEdit();
    RefHandle CutToEnd();
    bool SplitAtSelection(RefHandle& before, RefHandle& middle, RefHandle& after, bool word);

    // ---- inserting ----
    bool InsertBox(const RefHandle& box);
    // The cursor stays in front of the inserted box.
    bool InsertBoxKeepCursor(const RefHandle& box);
    bool WrapSelection(const MbString& before, const MbString& after);
    // 1 for the template commands, 0 for any other (the default goes on).
    uint16_t InsertTemplateCommand(uint16_t command);
    void ApplyTemplate(MthTemplateBuilder& builder);

    // ---- evaluation ----
    // Evaluates the linear text as a command line; with replace the result
    // becomes the content. On an error, with reportErrors, the error is shown
    // and the cursor goes to its place. True on success.
    bool EvaluateInPlace(bool reportErrors, bool replace);

private:
    MthEditor& editor_;
    MthCursorModel& model_;
};

}  // namespace tl
