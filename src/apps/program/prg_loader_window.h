// The Program Loader (window type 213), the Program application's main
// window: a folder list, the list of the folder's programs and a parameter
// line; it runs the chosen program with the parameters as its arguments,
// resumes a paused run and shows how a run ended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/program/prg_run.h"
#include "os/os_app_view.h"

namespace tl {

class GuiEditLine;
class GuiListBox;

// A command c arrives as (c + 8) * 16 + 8; a list's changed selection as
// (id + 8) * 16 + 13.
namespace PrgLoaderMsg {
constexpr std::uint16_t kResume = 48;
constexpr std::uint16_t kClearAll = 48136;
constexpr std::uint16_t kEdit = 48152;
constexpr std::uint16_t kOutput = 48168;
constexpr std::uint16_t kMain = 48184;
constexpr std::uint16_t kVarManager = 48216;
constexpr std::uint16_t kNewFile = 48248;
constexpr std::uint16_t kOpenFile = 48264;
// The Variable Manager's command (1904) as the view's handling takes it.
constexpr std::uint16_t kVarManagerCommand = 30600;
constexpr std::uint16_t kEditAtError = 48200;
constexpr std::uint16_t kRun = 48232;
constexpr std::uint16_t kFolderChanged = 48445;
constexpr std::uint16_t kNameChanged = 48461;
// EXE on the parameter line runs the program.
constexpr std::uint16_t kParameterEnter = 48477;
constexpr std::uint16_t kRefill = 48504;
}  // namespace PrgLoaderMsg

// The Loader's menu commands.
namespace PrgLoaderCmd {
constexpr std::uint16_t kClearAll = 3000;
constexpr std::uint16_t kOpenEditor = 3001;
constexpr std::uint16_t kRunProgram = 3006;
constexpr std::uint16_t kNewFile = 3007;
constexpr std::uint16_t kOpenFile = 3008;
}  // namespace PrgLoaderCmd

namespace PrgLoaderId {
constexpr std::uint16_t kFolderList = 3019;
constexpr std::uint16_t kNameList = 3020;
constexpr std::uint16_t kParameter = 3021;
}  // namespace PrgLoaderId

// The kinds of name lists: 0 programs and functions (the functions only
// when both fit in 300), 1 programs, 2 functions, 3 programs of kind 1, 4
// texts.
enum PrgListType : int { kPrgListAll, kPrgListPrograms, kPrgListFunctions, kPrgListKind1, kPrgListTexts };

// The names of the folder's variables of the list type, in main-memory
// order, at most 300.
std::vector<std::string> PrgListNames(const char* folder, int listType);

// How many names PrgListNames gives for the folder and list type, counted
// on their own.
int PrgCountNames(const char* folder, int listType);

// The Loader folder; setting it makes it the main memory's current folder
// ("main" when that fails, unless it is "library").
const char* PrgLoaderFolder();
void PrgLoaderSetFolder(const char* folder);
// Back to the main memory's current folder.
void PrgLoaderResetFolder();
bool PrgIsPaused();

// A locked variable (main-memory flag bit 0) is edited only after this warning.
inline constexpr std::uint8_t kPrgLockedFlag = 0x01;
inline constexpr char kPrgLockedText[] = "This program or function is locked.\rAll changes are invalid.";
// 0 when the variable can be opened in the editor, else the error: 63 when
// it is missing or neither a program nor a function, 108 when it is a
// compressed program.
int PrgEditableError(const char* folder, const char* name);

class PrgLoaderWindow : public OsAppView {
public:
    static constexpr std::uint8_t kWindowType = 213;
    // The lists' open heights in the half-screen and full-screen layouts.
    static constexpr int kListHalfHeight = 60;
    static constexpr int kListFullHeight = 120;

    PrgLoaderWindow(const GuiRect& rect, OsApplication* app);

    std::uint16_t Message(GuiMessage& message) override;
    // The tool bar's buttons.
    void BarsBuilt() override;
    // "Edit" (Open Editor, Clear All) and "Run" (Run Program).
    const GuiMenuEntry* MenuDescription() override;

    // The remembered name becomes the list's selection (the editor after a
    // save).
    void SetName(const char* name);
    const std::string& SelectedName() const { return name_; }
    const std::vector<std::string>& Names() const { return names_; }
    GuiEditLine* ParameterLine() const { return parameter_; }
    GuiListBox* FolderList() const { return folderList_; }
    GuiListBox* NameList() const { return nameList_; }
    // Where the last run's error happened (line 0 for none).
    const PrgErrorPlace& LastError() const { return lastError_; }
    // How many of the access words the last runs matched in order.
    std::uint16_t& AccessWordState() { return accessWord_; }

    // The run of 48232 (resume for 48): its status as the box showed it.
    int Run(bool resume);
    // Opens the Program Editor on the selected program (48152); 0, or the
    // error shown (63 not a program, 108 compressed, 63 while paused).
    int Edit();
    // Opens the editor on the variable at the line, beside the Loader; a new
    // file gets the editor type (0 text, 1 program, 2 function).
    void OpenEditor(const char* folder, const char* name, int line, bool newFile = false, int editorType = 1);
    // "New File" (48248) or "Open File" (48264): the file dialog, then the
    // editor on what it chose.
    void FileCommand(bool open);

private:
    void Build();
    void FillFolders();
    void FillNames();
    void FocusParameter();

    GuiListBox* folderList_ = nullptr;
    GuiListBox* nameList_ = nullptr;
    GuiEditLine* parameter_ = nullptr;
    std::vector<std::string> folders_;
    std::vector<std::string> names_;
    std::string name_;
    PrgErrorPlace lastError_;
    bool ranSinceRefill_ = false;
    std::uint16_t accessWord_ = 0;
    // Set until the first activation: the lists were just filled.
    bool firstActivation_ = true;
};

}  // namespace tl
