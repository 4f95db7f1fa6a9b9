// The page player: the pages of the current file one at a time above the
// bottom bar. AutoPlay steps on a timer; ManualPlay steps on keys and icons
// and shows a growing circle where the pen touches; Tools adds page
// operations and drawing tools whose edits are stored on request.
#pragma once

#include <cstdint>
#include <string>

#include "base/gui_point.h"
#include "gui/gui_command_table.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_picture.h"
#include "os/os_dialog.h"

namespace tl {

inline constexpr int kPresAutoPlay = 0;
inline constexpr int kPresManualPlay = 1;
inline constexpr int kPresTools = 2;

namespace PresPlayerCommand {
constexpr std::uint16_t kMoveEarlier = 501;
constexpr std::uint16_t kMoveLater = 502;
constexpr std::uint16_t kDeletePage = 503;
constexpr std::uint16_t kCopy = 504;
constexpr std::uint16_t kInsertCopy = 505;
constexpr std::uint16_t kClearLower = 506;
constexpr std::uint16_t kText = 507;
constexpr std::uint16_t kLine = 508;
constexpr std::uint16_t kArrow = 509;
constexpr std::uint16_t kEraser = 510;
constexpr std::uint16_t kStore = 511;
constexpr std::uint16_t kClose = 512;
constexpr std::uint16_t kPrevious = 601;
constexpr std::uint16_t kNext = 602;
}  // namespace PresPlayerCommand

namespace PresPlayerKey {
constexpr std::uint16_t kPrevious = GuiEditKeys::Key::kUp;
constexpr std::uint16_t kNext = GuiEditKeys::Key::kDown;
constexpr std::uint16_t kEsc = GuiEditKeys::Key::kEscape;
}  // namespace PresPlayerKey

inline constexpr std::uint16_t kPresPlayerTimer = 300;

class PresPlayer;
using PresPlayerCommandRow = GuiCommandRow<void (PresPlayer::*)()>;

class PresPlayer : public OsDialog {
public:
    explicit PresPlayer(int mode);
    ~PresPlayer() override;

    std::uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;

    int Mode() const { return mode_; }
    int PageIndex() const { return index_; }
    int ElementCount() const { return count_; }
    const char* Folder() const { return folder_; }
    bool Edited() const { return edited_; }
    // A close was asked for (the dialog ends when its message arrives).
    bool Closing() const { return closing_; }
    int LineState() const { return lineState_; }
    const GuiPicture& PagePicture() const { return picture_; }
    const std::string& CopySource() const { return copySource_; }
    // The name of the page shown (the last page at the trailing position).
    std::string PageName() const;

    // The icons' commands: text, picture, flags and the function of each.
    static const PresPlayerCommandRow kCommands[];
    // Flag of the icons shown only with the tools.
    static constexpr std::uint16_t kToolsOnly = 0x0002;

private:
    void Close();
    void AutoStep();
    void Next();
    void Previous();
    // 0, 124 for a missing page, 126 for one that is no picture.
    int CheckPage() const;
    void AfterStep(int previous);
    void BeginEdit();
    void ConfirmEdits();
    void ResetTools();
    void MoveEarlier();
    void MoveLater();
    void DeletePage();
    void CopyPage();
    void InsertCopy();
    void ClearLower();
    void TextTool();
    void LineTool();
    void ArrowTool();
    void StartLine(bool arrow);
    void EraserTool();
    void Pen(std::uint16_t type, GuiPoint p);
    void GrowPointer();
    void DrawPointer();
    void ReadCount();
    void ShowStatus();
    // Marks and previews drawn in xor mode into the page picture.
    void Cross(GuiPoint p);
    void PreviewLine(GuiPoint a, GuiPoint b);
    void DrawLineInto(GuiPoint a, GuiPoint b, int mode);
    void DrawTextInto(GuiPoint p, int mode);
    void Erase(GuiPoint p);
    void Refresh();

    int mode_;
    char folder_[9] = {};
    int index_ = 0;
    int count_ = 0;
    std::string copySource_;
    std::string text_;
    int lineState_ = 0;
    bool arrow_ = false;
    bool eraser_ = false;
    int textState_ = 0;
    GuiPoint start_, end_, pen_;
    int pointerStep_ = 0;
    bool pointerActive_ = false;
    bool edited_ = false;
    bool closing_ = false;
    GuiPicture picture_;
};

}  // namespace tl
