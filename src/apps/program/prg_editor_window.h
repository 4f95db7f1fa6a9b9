// The Program Editor (window type 214): the parameter line and the body of
// one program, text or function, saved through the program-variable writer
// with compile errors shown at their line. The edited variable is protected
// while it is open; a suspended editor parks its texts in "@REV3" and the
// next editor writes them back.
#pragma once

#include <cstdint>
#include <string>

#include "os/os_app_view.h"

namespace tl {

class GuiEditBox;
class GuiEditLine;
class GuiPrompt;

namespace PrgEditorMsg {
constexpr std::uint16_t kClearAll = 48136;
constexpr std::uint16_t kNewFile = 48248;
constexpr std::uint16_t kOpenFile = 48264;
constexpr std::uint16_t kSave = 48280;
constexpr std::uint16_t kSaveAs = 48296;
constexpr std::uint16_t kModeProgram = 48312;
constexpr std::uint16_t kModeText = 48328;
constexpr std::uint16_t kCompress = 48344;
constexpr std::uint16_t kCloseFile = 48360;
constexpr std::uint16_t kNewSearch = 48376;
constexpr std::uint16_t kSearchNext = 48392;
constexpr std::uint16_t kTop = 48408;
constexpr std::uint16_t kBottom = 48424;
constexpr std::uint16_t kParameterChanged = 48473;
constexpr std::uint16_t kBodyChanged = 48489;
constexpr std::uint16_t kGotoLine = 48504;
constexpr std::uint16_t kSelectAll = 61688;
}  // namespace PrgEditorMsg

namespace PrgEditorId {
constexpr std::uint16_t kParameter = 3021;
constexpr std::uint16_t kBody = 3022;
}  // namespace PrgEditorId

inline constexpr char kPrgParkFolder[] = "@REV3";
inline constexpr char kPrgParkHeader[] = "PrgTmpHd";
inline constexpr char kPrgParkParams[] = "PrgTmpPm";
inline constexpr char kPrgParkBody[] = "PrgTmpPg";
inline constexpr std::uint32_t kPrgParkHeaderBytes = 20;
inline constexpr int kPrgEditorBodyBytes = 30720;
inline constexpr int kPrgSearchBytes = 15360;

// The editor's letter of a mode: "N" program, "T" text, "F" function.
const char* PrgEditorModeLetter(int mode);

class PrgEditorWindow : public OsAppView {
public:
    static constexpr std::uint8_t kWindowType = 214;

    // Editor types of a new file: 0 text, 1 program, 2 function.
    PrgEditorWindow(const GuiRect& rect, OsApplication* app, const char* folder, const char* name,
                    int initialLine, bool newFile, int editorType);
    // Saves a modified text (as a text program when it does not compile).
    ~PrgEditorWindow() override;

    std::uint16_t Message(GuiMessage& message) override;
    // The tool bar's buttons.
    void BarsBuilt() override;
    const GuiMenuEntry* MenuDescription() override;

    // Writes the texts in the mode; 1 on success, else the error is shown
    // and the cursor goes to its line.
    int Save(const char* folder, const char* name, int mode);
    // 1 when the editor may go on (saved, discarded or unmodified), 0 when it
    // must stay; the box's answer in *answer (0 when none was asked).
    int AskSaveChanges(bool withCancel, std::uint16_t* answer = nullptr);

    bool FileOpen() const { return open_; }
    bool Modified() const { return modified_; }
    // The open program is longer than the body area holds: only its
    // beginning is shown, and only the user's own save writes it back.
    bool ShowsCutProgram() const { return cut_; }
    int Mode() const { return mode_; }
    const char* Name() const { return name_; }
    const char* Folder() const { return folder_; }
    GuiEditLine* Parameters() const { return params_; }
    GuiEditBox* Body() const { return body_; }
    // The line (from 1) of the body's cursor.
    int CursorLine();

private:
    void Open(const char* folder, const char* name, bool newFile, int editorType);
    // "New File" or "Open File": the file dialog, then the chosen variable.
    void SwitchFile(bool open);
    void SaveAs();
    void Compress();
    // After a failed save on closing: the texts under a name the user gives.
    void Backup();
    // The file dialog's type of the editor's mode.
    int FileType() const;
    void BuildFields(const char* params, const char* body);
    void KeepFocus();
    void Close();
    void Park();
    void Protect(bool on);
    void ToLine(int line);
    // Moves the cursor to the next match at or after byte `from`; 21 when
    // there is none.
    void SearchFrom(int from);
    std::string ParamText() const;
    std::string BodyText() const;

    char folder_[9] = {};
    char name_[9] = {};
    int mode_ = 0;
    bool open_ = false;
    bool modified_ = false;
    bool discard_ = false;
    bool cut_ = false;
    int initialLine_ = 0;
    bool searched_ = false;
    std::string search_;
    GuiPrompt* nameLabel_ = nullptr;
    GuiPrompt* modeLabel_ = nullptr;
    GuiPrompt* noFile_ = nullptr;
    GuiEditLine* params_ = nullptr;
    GuiEditBox* body_ = nullptr;
};

// Lays the editor's body out in the container's area as read-only text
// fields of `rows` lines each, top to bottom, each continuing where the one
// before it ended; the byte offset of the body where the fields ran out (its
// length when everything fit).
int PrgEditorRenderInto(const PrgEditorWindow& editor, GuiObject& container, const GuiRect& area, int rows);

// Writes back a parked editing state of "@REV3" into its variable and
// deletes it; true when there was one.
bool PrgRestoreParkedEdit();

}  // namespace tl
