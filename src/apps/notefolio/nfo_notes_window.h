// NfoNotesWindow: the Notes strip's window, a free page of natural-display
// text and mathematics kept in the strip's own variable (a stored box, type
// 6). Older notebooks kept notes as text variables (type 71); the window
// turns such a variable into the stored box the first time it opens it.
// The notebook's note window of a strip is the same window under type 240.
#pragma once

#include <cstdint>
#include <string>

#include "base/ref_counted.h"
#include "gui/gui_window.h"
#include "os/os_app_view.h"

namespace tl {

class GuiChoiceButton;
class MthEditor;

inline constexpr std::uint8_t kNfoNotesWindowType = 237;
inline constexpr std::uint8_t kNfoNoteWindowType = 240;
// The most of an older text note that is taken over.
inline constexpr std::size_t kNfoOldNoteBytes = 8192;

// The scrolling pane of the page: one editor that wraps its lines to the
// pane's width less one column, with scroll bars that come and go with the
// editor's extent; the pane keeps the editor's cursor in view.
class NfoNotesPane : public GuiWindow {
public:
    // The object type of edit-box windows.
    static constexpr std::uint8_t kType = 82;
    static constexpr std::uint8_t kScrollMode = GuiScrollMode::kAutoVertical | GuiScrollMode::kAutoHorizontal;

    explicit NfoNotesPane(const GuiRect& frame);

    uint16_t Message(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override;

    MthEditor* GetEditor() const { return editor_; }
    bool SetExpression(const RefHandle& box, bool raise);
    int WrapWidth() const { return client_.right - client_.left - 1; }
    // Brings the cursor inside when the content does not fit, shows or hides
    // the scroll bars and updates their ranges by the content, and re-wraps
    // the editor when a bar came or went; true when anything changed.
    bool Fit();

private:
    // Scrolls the rectangle (screen coordinates) into view when it lies
    // outside the client area; true when it did.
    bool ShowInClient(const GuiRect& rect);
    bool ShowCaret();
    void RedrawShown();

    MthEditor* editor_ = nullptr;
    bool fitting_ = false;
};

class NfoNotesWindow : public OsAppView {
public:
    NfoNotesWindow(const GuiRect& rect, OsApplication* app, const char* folder, const char* name,
                   std::uint8_t windowType = kNfoNotesWindowType);
    // Stores first.
    ~NfoNotesWindow() override;

    uint16_t Message(GuiMessage& message) override;
    const GuiMenuEntry* MenuDescription() override;
    // The style choice, then Cut, Copy, Paste and the Variable Manager.
    void BarsBuilt() override;
    void ReleaseBars() override;
    void Resize(const GuiRect& frame) override;

    // An older text note first; else the stored box of the variable, if any.
    void Load();
    // True when the variable was an older text note (type 71), now converted.
    bool ImportOldText();
    // Writes the page when it changed since it was stored; false when the
    // store failed (it stays changed, so the next store tries again).
    bool Save();
    void UpdateToolBar();

    MthEditor* Editor() const;
    NfoNotesPane* Pane() const { return pane_; }
    bool Dirty() const { return dirty_; }
    // True when the page holds something.
    bool HasContent() const;
    const std::string& Folder() const { return folder_; }
    const std::string& Name() const { return name_; }

private:
    std::string folder_;
    std::string name_;
    NfoNotesPane* pane_ = nullptr;
    GuiChoiceButton* styleChoice_ = nullptr;
    bool dirty_ = false;
    bool pasting_ = false;
};

// The text of an older note cut to at most `limit` bytes, never inside a
// two-byte character.
std::string NfoCutNoteText(const char* text, std::size_t limit);

}  // namespace tl
