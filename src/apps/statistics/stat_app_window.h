// StatAppWindow: the Statistics application's window, the Stat List editor.
// The grid of list columns fills it above an entry label and an entry line
// that show the cursor cell's content in full and take the user's typing.
#pragma once

#include <cstdint>
#include <string>

#include "os/os_app_view.h"

namespace tl {

class GuiEditLine;
class GuiPrompt;
class StatListGrid;

class StatAppWindow : public OsAppView {
public:
    static constexpr std::uint8_t kWindowType = 212;
    static constexpr std::uint16_t kEntryId = 101;
    static constexpr int kEntryLabelWidth = 44;
    static constexpr int kEntryHeight = 13;

    // Width code 0 takes it from set-up flag 6.
    StatAppWindow(const GuiRect& rect, OsApplication* app, int widthCode, int column, int row);

    std::uint16_t Message(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override;
    // Active: ranges extended and every cell shown again; inactive: an entry
    // being typed is dropped.
    void MarkActive() override;
    void MarkInactive() override;

    // Starts editing with the key (a character), as typing on the grid does.
    void BeginEntry(std::uint16_t code);
    // Commits the entry line's text to the cursor cell; true when it was
    // taken (or declined without an error), false when it stays for mending.
    bool CommitEntry();
    // Leaves editing without committing.
    void EndEntry();
    void RefreshEntry();
    // Columns whose lists went are closed; the cursor leaves a closed one
    // for its name row.
    void CloseDeadColumns();

    StatListGrid* Grid() const { return grid_; }
    GuiPrompt* EntryLabel() const { return label_; }
    GuiEditLine* EntryLine() const { return entry_; }
    bool Editing() const { return editing_; }

private:
    static bool GridKey(GuiObject* owner, std::uint16_t code);
    bool EntryKey(std::uint16_t code);
    void LayOutChildren();
    void ClearByRow();

    StatListGrid* grid_ = nullptr;
    GuiPrompt* label_ = nullptr;
    GuiEditLine* entry_ = nullptr;
    std::string entryText_;
    bool editing_ = false;
    bool showingError_ = false;
};

}  // namespace tl
