// The notebook window's commands: their names, the strip types, and the
// collaborator that owns the menus and the tool bar's controls and carries
// the commands out. Every command has one row in the command table, which
// the menus, the tool bar and the window's dispatch read.
#pragma once

#include <cstdint>

#include "gui/gui_command_table.h"
#include "gui/gui_menu_table.h"
#include "os/os_app_view.h"

namespace tl {

class GuiChoiceButton;
class GuiIconButton;
class MthEditor;
class NfoWindow;
class OsAppToolPanel;

// Commands of the window's menus and tool bar (each arrives as 16 x c + 136).
namespace NfoCmd {
constexpr std::uint16_t kNew = 1039;
constexpr std::uint16_t kOpen = 1040;
constexpr std::uint16_t kSave = 1041;
constexpr std::uint16_t kSaveAs = 1038;
constexpr std::uint16_t kReload = 2510;
// "New" as the application's own command.
constexpr std::uint16_t kNewFromApp = 1914;
constexpr std::uint16_t kUndoRedo = OsMsg::kActivateInputHandler;
constexpr std::uint16_t kCut = GuiEditCommand::kCut;
constexpr std::uint16_t kCopy = GuiEditCommand::kCopy;
constexpr std::uint16_t kPaste = GuiEditCommand::kPaste;
constexpr std::uint16_t kDeleteLine = GuiEditCommand::kDelete;
constexpr std::uint16_t kSelectAll = GuiEditCommand::kSelectAll;
constexpr std::uint16_t kClearAll = 1031;
constexpr std::uint16_t kClearAllVariables = 2401;
constexpr std::uint16_t kCalcRow = 2304;
constexpr std::uint16_t kTextRow = 2308;
constexpr std::uint16_t kGeometryLink = 2309;
constexpr std::uint16_t kAddStripHelp = 2511;
constexpr std::uint16_t kStripPicker = 2301;
constexpr std::uint16_t kExecute = 2303;
constexpr std::uint16_t kRun = 2415;
constexpr std::uint16_t kDecimalOff = 2614;
constexpr std::uint16_t kDecimalOn = 2615;
constexpr std::uint16_t kNotesStrip = 1951;
// The text style choice's values: plain text and the math font.
constexpr std::uint16_t kStyleText = 1035;
constexpr std::uint16_t kStyleMath = 1036;
constexpr std::uint16_t kStyleToggle = 1037;
// The row-kind choice's values ('R' and '[').
constexpr std::uint16_t kKindCalc = 82;
constexpr std::uint16_t kKindText = 91;
// The Strip submenu's entries.
constexpr std::uint16_t kStripGraph = 1929;
constexpr std::uint16_t kStripGraphEditor = 1932;
constexpr std::uint16_t kStripGraph3D = 1930;
constexpr std::uint16_t kStripGraph3DEditor = 1933;
constexpr std::uint16_t kStripConics = 1942;
constexpr std::uint16_t kStripConicsEditor = 1921;
constexpr std::uint16_t kStripGeometry = 1924;
constexpr std::uint16_t kStripSpreadsheet = 1944;
constexpr std::uint16_t kStripStatGraph = 1941;
constexpr std::uint16_t kStripStatEditor = 1936;
constexpr std::uint16_t kStripDiffEq = 1948;
constexpr std::uint16_t kStripDiffEqEditor = 1954;
constexpr std::uint16_t kStripFinancial = 1949;
constexpr std::uint16_t kStripProbability = 1946;
constexpr std::uint16_t kStripNumSolve = 1922;
constexpr std::uint16_t kStripSequence = 1934;
constexpr std::uint16_t kStripPicture = 1947;
constexpr std::uint16_t kStripNotes = 1943;
constexpr std::uint16_t kStripMain = 1916;
constexpr std::uint16_t kStripVerify = 1945;
}  // namespace NfoCmd

// The window types a strip holds.
namespace NfoStripType {
constexpr std::uint16_t kGraph = 204;
constexpr std::uint16_t kGraphEditor = 208;
constexpr std::uint16_t kGraph3D = 207;
constexpr std::uint16_t kGraph3DEditor = 209;
constexpr std::uint16_t kConics = 222;
constexpr std::uint16_t kConicsEditor = 211;
constexpr std::uint16_t kGeometry = 206;
constexpr std::uint16_t kSpreadsheet = 229;
constexpr std::uint16_t kStatGraph = 221;
constexpr std::uint16_t kStatEditor = 212;
constexpr std::uint16_t kDiffEq = 239;
constexpr std::uint16_t kDiffEqEditor = 235;
constexpr std::uint16_t kFinancial = 236;
constexpr std::uint16_t kProbability = 231;
constexpr std::uint16_t kNumSolve = 217;
constexpr std::uint16_t kSequence = 210;
constexpr std::uint16_t kPicture = 232;
constexpr std::uint16_t kNotes = 237;
constexpr std::uint16_t kMain = 203;
constexpr std::uint16_t kVerify = 230;
}  // namespace NfoStripType

// A strip submenu entry: its command and the window type it inserts.
struct NfoStripEntry {
    std::uint16_t command;
    std::uint16_t windowType;
    const char* text;
};
// The strip types of the full (20) or the reduced (12) variant, in display order.
const NfoStripEntry* NfoStripEntries(bool reduced, int* count);

class NfoCommands;
using NfoCommandRow = GuiCommandRow<void (NfoCommands::*)()>;

// The window's commands, menus and tool bar. The window owns one and hands
// it the commands it receives; the tool bar's controls and the values they
// show are kept here.
class NfoCommands {
public:
    explicit NfoCommands(NfoWindow& window) : window_(window) {}

    // The command table: one row for every command of the menus and the tool bar.
    static const NfoCommandRow* Table(int* count);
    // Runs the command's function; false when its row has none (the window's
    // dispatch has code of its own) or it is no command of the table.
    bool Run(std::uint16_t command);
    // A Strip submenu entry's signal (or the Notes strip's) inserts its strip;
    // false for any other signal.
    bool InsertStripCommand(std::uint16_t signal);

    // ---- menus and tool bar ----
    const GuiMenuEntry* Menus() const;
    // The tool bar: the save button, the decimal toggle, the run button, the
    // style and row-kind choices and the strip picker.
    void BuildBar(OsAppToolPanel& panel);
    void ReleaseBar();
    void UpdateMenus(MthEditor* editor);
    // The text style choice follows the editor's selection: pressed with the
    // pair of styles while a text row has one, else one neutral picture.
    void UpdateStyleChoice(MthEditor* editor);
    // The status bar, the locked flag and the controls follow the focused row.
    void RefreshMenus();
    void ShowLockedFlag();
    // The picker shows the type last inserted as a strip.
    void SetLastStripType(std::uint16_t type);
    void SelectLastStripType();
    std::uint16_t LastStripType() const { return lastStripType_; }
    GuiChoiceButton* StyleChoice() const { return styleChoice_; }
    GuiIconButton* StripPicker() const { return stripPicker_; }
    GuiChoiceButton* DecimalToggle() const { return decimalToggle_; }
    std::uint16_t DecimalToggleValue() const { return decimalValue_; }
    GuiChoiceButton* RowKindChoice() const { return rowKindChoice_; }
    std::uint16_t RowKindValue() const { return rowKindValue_; }

    // ---- the commands of the table ----
    void NewFile();
    void Open();
    void Save();
    void SaveAs();
    void Reload();
    void ClearAll();
    void ClearAllVariables();
    void SelectAll();
    void DeleteLine();
    void InsertCalcRow();
    void InsertTextRow();
    void InsertGeometryLink();
    void ToggleStripHelp();
    // Evaluates the current pair again, or checks the current link row.
    void RunRow();
    // The current calculation pair's number mode cycles and is evaluated.
    void ToggleDecimal();
    // The current text row's selection (or the style typed next) toggles
    // between the text and the math font.
    void ToggleTextStyle();
    void ToggleStyleCommand();
    void ConvertToCalcRow();
    void ConvertToTextRow();

private:
    void ConvertCurrentRow(std::uint16_t kind);

    NfoWindow& window_;
    std::uint16_t lastStripType_ = 0;
    std::uint16_t decimalValue_ = NfoCmd::kDecimalOn;
    std::uint16_t rowKindValue_ = '[';
    GuiChoiceButton* decimalToggle_ = nullptr;
    GuiChoiceButton* rowKindChoice_ = nullptr;
    GuiChoiceButton* styleChoice_ = nullptr;
    GuiIconButton* stripPicker_ = nullptr;
};

}  // namespace tl
