// The notebook window's command table, its menus and tool bar, and the
// commands that need no more than the window's current row.
#include "apps/notefolio/nfo_commands.h"

#include <iterator>

#include "algebra/kernel/cas_modes.h"
#include "apps/notefolio/nfo_state.h"
#include "apps/notefolio/nfo_strip_row.h"
#include "apps/notefolio/nfo_undo.h"
#include "apps/notefolio/nfo_window.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_choice_button.h"
#include "gui/gui_icon_button.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "os/dialogs/setup/os_setup_bars.h"
#include "os/os_boxes.h"
#include "os/os_screen_halves.h"
#include "os/os_state.h"
#include "os/os_tool_panel.h"

namespace tl {

namespace {

constexpr std::uint16_t Signal(std::uint16_t command) {
    return std::uint16_t(16u * command + 136u);
}

using C = NfoCommands;

constexpr NfoCommandRow kTable[] = {
    // File
    {NfoCmd::kNew, "New", -1, 0, 0, &C::NewFile},
    {NfoCmd::kNewFromApp, "New", -1, 0, 0, &C::NewFile},
    {NfoCmd::kOpen, "Open", -1, 0, 0, &C::Open},
    {NfoCmd::kSave, "Save", -1, 0, 0, &C::Save},
    {NfoCmd::kSaveAs, "Save As", -1, 0, NfoCmd::kSaveAs, &C::SaveAs},
    {NfoCmd::kReload, "Reload", -1, 0, 0, &C::Reload},
    // Edit
    {NfoCmd::kUndoRedo, "Undo/Redo", -1, 0, 0, nullptr},
    {NfoCmd::kCut, "Cut", -1, 0, 0, nullptr},
    {NfoCmd::kCopy, "Copy", -1, 0, 0, nullptr},
    {NfoCmd::kPaste, "Paste", -1, 0, 0, nullptr},
    {NfoCmd::kSelectAll, "Select All", -1, 0, 0, &C::SelectAll},
    {NfoCmd::kDeleteLine, "Delete Line", -1, 0, 0, &C::DeleteLine},
    {NfoCmd::kClearAllVariables, "Clear All Variables", -1, 0, 0, &C::ClearAllVariables},
    {NfoCmd::kClearAll, "Clear All", -1, 0, 0, &C::ClearAll},
    // Insert
    {NfoCmd::kCalcRow, "Calculation Row", -1, 0, 0, &C::InsertCalcRow},
    {NfoCmd::kTextRow, "Text Row", -1, 0, 0, &C::InsertTextRow},
    {NfoCmd::kGeometryLink, "Geometry Link", -1, 0, 0, &C::InsertGeometryLink},
    {NfoCmd::kAddStripHelp, "Add Strip Help", -1, 0, 0, &C::ToggleStripHelp},
    {NfoCmd::kNotesStrip, "Notes", -1, 0, 0, nullptr},
    // The tool bar
    {NfoCmd::kDecimalOn, "Exact", -1, 0, NfoCmd::kDecimalOn, &C::ToggleDecimal},
    {NfoCmd::kDecimalOff, "Decimal", -1, 0, NfoCmd::kDecimalOff, &C::ToggleDecimal},
    {NfoCmd::kRun, "Run", -1, 0, NfoCmd::kRun, &C::RunRow},
    {NfoCmd::kStyleText, "Text Style", -1, 0, NfoCmd::kStyleText, &C::ToggleStyleCommand},
    {NfoCmd::kStyleMath, "Math Style", -1, 0, NfoCmd::kStyleMath, &C::ToggleStyleCommand},
    {NfoCmd::kStyleToggle, "Toggle Style", -1, 0, 0, &C::ToggleStyleCommand},
    {NfoCmd::kKindCalc, "Calculation Row", -1, 0, NfoCmd::kKindCalc, &C::ConvertToCalcRow},
    {NfoCmd::kKindText, "Text Row", -1, 0, NfoCmd::kKindText, &C::ConvertToTextRow},
    {NfoCmd::kStripPicker, "Strip", -1, 0, 0, nullptr},
    {NfoCmd::kExecute, "Execute", -1, 0, 0, nullptr},
};

constexpr GuiMenuEntry Item(std::uint16_t command, std::uint16_t flags = GuiMenuFlag::kEnabled) {
    return GuiCommandItem(kTable, command, flags);
}

const GuiBitmap* Picture(std::uint16_t command) {
    const NfoCommandRow* row = GuiFindCommand(kTable, command);
    return NfoToolPicture(row != nullptr ? row->tool : 0);
}

constexpr NfoStripEntry kFullStrips[] = {
    {NfoCmd::kStripGraph, NfoStripType::kGraph, "Graph"},
    {NfoCmd::kStripGraphEditor, NfoStripType::kGraphEditor, "Graph Editor"},
    {NfoCmd::kStripGraph3D, NfoStripType::kGraph3D, "3D Graph"},
    {NfoCmd::kStripGraph3DEditor, NfoStripType::kGraph3DEditor, "3D Graph Editor"},
    {NfoCmd::kStripConics, NfoStripType::kConics, "Conics Graph"},
    {NfoCmd::kStripConicsEditor, NfoStripType::kConicsEditor, "Conics Editor"},
    {NfoCmd::kStripGeometry, NfoStripType::kGeometry, "Geometry"},
    {NfoCmd::kStripSpreadsheet, NfoStripType::kSpreadsheet, "Spreadsheet"},
    {NfoCmd::kStripStatGraph, NfoStripType::kStatGraph, "Stat Graph"},
    {NfoCmd::kStripStatEditor, NfoStripType::kStatEditor, "Stat Editor"},
    {NfoCmd::kStripDiffEq, NfoStripType::kDiffEq, "DiffEqGraph"},
    {NfoCmd::kStripDiffEqEditor, NfoStripType::kDiffEqEditor, "DiffEqGraph Editor"},
    {NfoCmd::kStripFinancial, NfoStripType::kFinancial, "Financial"},
    {NfoCmd::kStripProbability, NfoStripType::kProbability, "Probability"},
    {NfoCmd::kStripNumSolve, NfoStripType::kNumSolve, "NumSolve"},
    {NfoCmd::kStripSequence, NfoStripType::kSequence, "Sequence Editor"},
    {NfoCmd::kStripPicture, NfoStripType::kPicture, "Picture"},
    {NfoCmd::kStripNotes, NfoStripType::kNotes, "Notes"},
    {NfoCmd::kStripMain, NfoStripType::kMain, "Main"},
    {NfoCmd::kStripVerify, NfoStripType::kVerify, "Verify"},
};
constexpr NfoStripEntry kReducedStrips[] = {
    {NfoCmd::kStripGeometry, NfoStripType::kGeometry, "Geometry"},
    {NfoCmd::kStripMain, NfoStripType::kMain, "Main"},
    {NfoCmd::kStripGraph, NfoStripType::kGraph, "Graph"},
    {NfoCmd::kStripGraphEditor, NfoStripType::kGraphEditor, "Graph Editor"},
    {NfoCmd::kStripStatGraph, NfoStripType::kStatGraph, "Stat Graph"},
    {NfoCmd::kStripStatEditor, NfoStripType::kStatEditor, "Stat Editor"},
    {NfoCmd::kStripSpreadsheet, NfoStripType::kSpreadsheet, "Spreadsheet"},
    {NfoCmd::kStripFinancial, NfoStripType::kFinancial, "Financial"},
    {NfoCmd::kStripProbability, NfoStripType::kProbability, "Probability"},
    {NfoCmd::kStripPicture, NfoStripType::kPicture, "Picture"},
    {NfoCmd::kStripVerify, NfoStripType::kVerify, "Verify"},
    {NfoCmd::kStripNotes, NfoStripType::kNotes, "Notes"},
};

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
constexpr GuiMenuEntry kSeparator{"", -1, 0, GuiMenuFlag::kSeparator, nullptr};
constexpr GuiMenuEntry kEnd{nullptr, 0, 0, 0, nullptr};

// Menus list their entries bottom first.
const GuiMenuEntry kFileMenu[] = {
    Item(NfoCmd::kReload), Item(NfoCmd::kSave), Item(NfoCmd::kOpen), Item(NfoCmd::kNew), kEnd,
};
const GuiMenuEntry kEditMenu[] = {
    Item(NfoCmd::kClearAll),
    Item(NfoCmd::kClearAllVariables),
    kSeparator,
    Item(NfoCmd::kDeleteLine),
    Item(NfoCmd::kSelectAll),
    Item(NfoCmd::kPaste),
    Item(NfoCmd::kCopy),
    Item(NfoCmd::kCut),
    kSeparator,
    Item(NfoCmd::kUndoRedo),
    kEnd,
};

struct StripMenus {
    GuiMenuEntry full[std::size(kFullStrips) + 1];
    GuiMenuEntry reduced[std::size(kReducedStrips) + 1];
    StripMenus() {
        const std::size_t nf = std::size(kFullStrips);
        for (std::size_t i = 0; i < nf; ++i)
            full[nf - 1 - i] = {kFullStrips[i].text, -1, kFullStrips[i].command, kOn, nullptr};
        full[nf] = kEnd;
        const std::size_t nr = std::size(kReducedStrips);
        for (std::size_t i = 0; i < nr; ++i)
            reduced[nr - 1 - i] = {kReducedStrips[i].text, -1, kReducedStrips[i].command, kOn,
                                   nullptr};
        reduced[nr] = kEnd;
    }
};
const StripMenus& Strips() {
    static const StripMenus menus;
    return menus;
}

// The strip picker's choices: every strip type of the variant, in the
// picker's order, ending with the picker's command.
struct StripChoices {
    GuiIconChoice full[std::size(kFullStrips) + 1];
    GuiIconChoice reduced[std::size(kReducedStrips) + 1];
    StripChoices() {
        const std::size_t nf = std::size(kFullStrips);
        for (std::size_t i = 0; i < nf; ++i)
            full[i] = {NfoToolPicture(kFullStrips[i].windowType), kFullStrips[i].windowType};
        full[nf] = {nullptr, NfoCmd::kStripPicker};
        const std::size_t nr = std::size(kReducedStrips);
        for (std::size_t i = 0; i < nr; ++i)
            reduced[i] = {NfoToolPicture(kReducedStrips[i].windowType), kReducedStrips[i].windowType};
        reduced[nr] = {nullptr, NfoCmd::kStripPicker};
    }
};
const StripChoices& PickerChoices() {
    static const StripChoices choices;
    return choices;
}
constexpr int kPickerColumns = 4;

// The Strip entry's submenu is set when the menus are asked for; the Add
// Strip Help entry's text while the menus are updated.
GuiMenuEntry kInsertFull[] = {
    Item(NfoCmd::kAddStripHelp, 0),
    kSeparator,
    {"Strip", -1, kGuiMenuDeferredCommand, kOn, nullptr},
    kSeparator,
    Item(NfoCmd::kGeometryLink),
    Item(NfoCmd::kTextRow),
    Item(NfoCmd::kCalcRow),
    kEnd,
};
GuiMenuEntry kInsertReduced[] = {
    Item(NfoCmd::kAddStripHelp, 0),
    kSeparator,
    Item(NfoCmd::kGeometryLink),
    Item(NfoCmd::kTextRow),
    Item(NfoCmd::kCalcRow),
    kSeparator,
    {"Strip", -1, kGuiMenuDeferredCommand, kOn, nullptr},
    kEnd,
};
GuiMenuEntry kMenusFull[] = {
    {"Insert", -1, kGuiMenuDeferredCommand, kOn, kInsertFull},
    {"Edit", -1, kGuiMenuDeferredCommand, kOn, kEditMenu},
    {"File", -1, kGuiMenuDeferredCommand, kOn, kFileMenu},
    kEnd,
};
GuiMenuEntry kMenusReduced[] = {
    {"Insert", -1, kGuiMenuDeferredCommand, kOn, kInsertReduced},
    {"Edit", -1, kGuiMenuDeferredCommand, kOn, kEditMenu},
    {"File", -1, kGuiMenuDeferredCommand, kOn, kFileMenu},
    kEnd,
};

const GuiChoice kDecimalChoices[] = {
    {Picture(NfoCmd::kDecimalOn), NfoCmd::kDecimalOn},
    {Picture(NfoCmd::kDecimalOff), NfoCmd::kDecimalOff},
    {nullptr, 0},
};
const GuiChoice kStyleChoices[] = {
    {Picture(NfoCmd::kStyleText), NfoCmd::kStyleText},
    {Picture(NfoCmd::kStyleMath), NfoCmd::kStyleMath},
    {nullptr, 0},
};
const GuiChoice kStyleNeutral[] = {
    {Picture(NfoCmd::kStyleText), NfoCmd::kStyleText},
    {nullptr, 0},
};
const GuiChoice kRowKindChoices[] = {
    {Picture(NfoCmd::kKindCalc), NfoCmd::kKindCalc},
    {Picture(NfoCmd::kKindText), NfoCmd::kKindText},
    {nullptr, 0},
};

}  // namespace

const NfoStripEntry* NfoStripEntries(bool reduced, int* count) {
    if (count != nullptr) *count = reduced ? int(std::size(kReducedStrips)) : int(std::size(kFullStrips));
    return reduced ? kReducedStrips : kFullStrips;
}

const char* NfoStripKindName(std::uint16_t kind) {
    for (const NfoStripEntry& entry : kFullStrips)
        if (entry.windowType == kind) return entry.text;
    return nullptr;
}

const NfoCommandRow* NfoCommands::Table(int* count) {
    if (count != nullptr) *count = int(std::size(kTable));
    return kTable;
}

bool NfoCommands::Run(std::uint16_t command) {
    return GuiRunCommand(kTable, *this, command);
}

const GuiMenuEntry* NfoCommands::Menus() const {
    const StripMenus& strips = Strips();
    kInsertFull[2].submenu = strips.full;
    kInsertReduced[6].submenu = strips.reduced;
    return CasNoSymbolicMode() == 1 ? kMenusReduced : kMenusFull;
}

bool NfoCommands::InsertStripCommand(std::uint16_t signal) {
    std::uint16_t type = 0;
    if (signal == Signal(NfoCmd::kNotesStrip)) type = NfoStripType::kNotes;
    for (const NfoStripEntry& entry : kFullStrips)
        if (type == 0 && signal == Signal(entry.command)) type = entry.windowType;
    if (type == 0) return false;
    if (!window_.Column().RowLimitsMet(true, true)) return true;
    window_.Editing().InsertAtCursor(type, true);
    window_.InvalidateClient();
    window_.QueueRedraw();
    return true;
}

void NfoCommands::UpdateMenus(MthEditor* editor) {
    GuiObject* row = window_.RowOfEditor(editor);
    if (row == nullptr) return;
    rowKindValue_ = NfoIsCalcRow(row) ? kNfoCalcRowMarker : kNfoTextRowMarker;
    UpdateStyleChoice(NfoRowEditor(row));
    const bool strip = NfoIsStripRow(row);
    const bool note = strip && static_cast<NfoStripRow*>(row)->NoteButtonShown();
    window_.SetMenuItemText(NfoCmd::kAddStripHelp, note ? "Remove Strip Help" : "Add Strip Help");
    window_.SetMenuItemState(NfoCmd::kAddStripHelp, strip);
    decimalValue_ = CasGetDecimalMode() == 1 ? NfoCmd::kDecimalOff : NfoCmd::kDecimalOn;
    if (NfoIsCalcRow(row)) {
        GuiObject* input = NfoIsResultRow(row) ? window_.Partner(row) : row;
        if (NfoIsInputRow(input)) {
            const int mode = static_cast<MthLineField*>(input)->NumberMode();
            if (mode == MthNumberMode::kStandard) decimalValue_ = NfoCmd::kDecimalOn;
            if (mode == MthNumberMode::kDecimal) decimalValue_ = NfoCmd::kDecimalOff;
        }
    }
    // The controls show what a press gives next: the choice after the shown one.
    if (rowKindChoice_ != nullptr)
        rowKindChoice_->SelectValue(rowKindValue_ == kNfoCalcRowMarker ? NfoCmd::kKindCalc : NfoCmd::kKindText);
    if (decimalToggle_ != nullptr) decimalToggle_->SelectValue(decimalValue_);
}

void NfoCommands::SetLastStripType(std::uint16_t type) {
    lastStripType_ = type;
    SelectLastStripType();
}

void NfoCommands::SelectLastStripType() {
    if (stripPicker_ == nullptr || lastStripType_ == 0) return;
    const int index = stripPicker_->FindIndex(lastStripType_);
    if (index >= 0) stripPicker_->ClampIndex(index);
}

void NfoCommands::UpdateStyleChoice(MthEditor* editor) {
    if (styleChoice_ == nullptr) return;
    GuiObject* row = window_.RowOfEditor(editor);
    if (row != nullptr && !NfoIsCalcRow(row) && editor->TypeCode() != 89) {
        if (!editor->SelectionShown()) return;
        styleChoice_->SetChoices(kStyleChoices);
        styleChoice_->SelectValue(editor->Fonts().IsSecondFontCurrent() ? NfoCmd::kStyleMath
                                                                        : NfoCmd::kStyleText);
        styleChoice_->SetLatched(true);
        return;
    }
    styleChoice_->SetChoices(kStyleNeutral);
    styleChoice_->SetLatched(false);
}

void NfoCommands::BuildBar(OsAppToolPanel& panel) {
    panel.AppendAtRight(new GuiBitmapButton(OsDefaultIconSize(), Picture(NfoCmd::kSaveAs), NfoCmd::kSaveAs,
                                            GuiButtonStyle::kEnabled, GuiType::kToolBarButton, true),
                        false);
    decimalToggle_ = new GuiChoiceButton(OsDefaultIconSize(), kDecimalChoices, GuiButtonStyle::kEnabled);
    panel.AppendAtRight(decimalToggle_, false);
    panel.AppendAtRight(new GuiBitmapButton(OsDefaultIconSize(), Picture(NfoCmd::kRun), NfoCmd::kRun,
                                            GuiButtonStyle::kEnabled, GuiType::kToolBarButton, true),
                        false);
    styleChoice_ = new GuiChoiceButton(OsDefaultIconSize(), kStyleNeutral, GuiButtonStyle::kEnabled);
    panel.AppendAtRight(styleChoice_, false);
    rowKindChoice_ = new GuiChoiceButton(OsDefaultIconSize(), kRowKindChoices, GuiButtonStyle::kEnabled);
    panel.AppendAtRight(rowKindChoice_, false);
    const bool reduced = CasNoSymbolicMode() == 1;
    stripPicker_ = new GuiIconButton(0, 0, reduced ? PickerChoices().reduced : PickerChoices().full, kPickerColumns,
                                     true, GuiButtonStyle::kEnabled);
    panel.AppendAtRight(stripPicker_, false);
    SelectLastStripType();
    RefreshMenus();
}

void NfoCommands::ReleaseBar() {
    decimalToggle_ = nullptr;
    rowKindChoice_ = nullptr;
    styleChoice_ = nullptr;
    stripPicker_ = nullptr;
}

void NfoCommands::ShowLockedFlag() {
    // A locked document keeps its set-up: the bar's Assistant field takes
    // no taps, and its mark field shows the lock.
    auto* bar = dynamic_cast<OsDocumentSetupBar*>(window_.BottomBar());
    if (bar == nullptr) return;
    bar->SetLocked(window_.IsLocked());
    if (bar->Mark() != window_.IsLocked()) bar->SetMark(window_.IsLocked());
}

void NfoCommands::RefreshMenus() {
    const auto& refresh = OsGlobals().windows.refreshSetupBar;
    if (refresh && window_.BottomBar() != nullptr) refresh(window_.BottomBar());
    ShowLockedFlag();
    UpdateMenus(NfoRowEditor(window_.FocusedRow()));
}

// ---- the commands of the table ----

void NfoCommands::NewFile() {
    window_.files_.NewFile();
}

void NfoCommands::Open() {
    window_.files_.FileDialog(0);
    RefreshMenus();
}

void NfoCommands::Save() {
    window_.files_.FileDialog(1);
}

void NfoCommands::SaveAs() {
    window_.files_.FileDialog(2);
    RefreshMenus();
}

void NfoCommands::Reload() {
    window_.files_.Reload();
}

void NfoCommands::ClearAll() {
    if (!window_.IsEmpty() && OsConfirmClearAll() == 1002) window_.Column().ResetDocument();
}

void NfoCommands::ClearAllVariables() {
    OsConfirmClearAllVariables();
}

void NfoCommands::SelectAll() {
    window_.Editing().SelectAll();
}

void NfoCommands::DeleteLine() {
    NfoInUndoGroup(window_, [&] { window_.Editing().DeleteCurrentLine(); });
    window_.QueueRedraw();
}

void NfoCommands::InsertCalcRow() {
    window_.Editing().InsertAtCursor(kNfoCalcRowMarker, false);
    window_.QueueRedraw();
}

void NfoCommands::InsertTextRow() {
    if (NfoIsTextRow(window_.CurrentRow())) {
        NfoInUndoGroup(window_, [&] { window_.Editing().EnterKey(); });
    } else {
        window_.Editing().InsertAtCursor(kNfoTextRowMarker, false);
        window_.QueueRedraw();
    }
}

void NfoCommands::InsertGeometryLink() {
    window_.Editing().InsertAtCursor(kNfoLinkRowMarker, false);
    window_.QueueRedraw();
}

void NfoCommands::ToggleStripHelp() {
    if (auto* strip = dynamic_cast<NfoStripRow*>(window_.CurrentRow())) {
        strip->ToggleNote();
        window_.MarkModified();
        UpdateMenus(nullptr);
        window_.SetMenuItemText(NfoCmd::kAddStripHelp,
                                strip->NoteButtonShown() ? "Remove Strip Help" : "Add Strip Help");
    }
}

void NfoCommands::RunRow() {
    GuiObject* row = window_.CurrentRow();
    if (NfoIsLinkRow(row)) {
        NfoInUndoGroup(window_, [&] { window_.Editing().EditLinkRow(row, true); });
        return;
    }
    GuiObject* input = NfoIsResultRow(row) ? window_.Partner(row) : row;
    if (NfoIsInputRow(input))
        NfoInUndoGroup(window_, [&] { window_.Editing().ExecuteFrom(NfoRowEditor(input), true, true); });
}

void NfoCommands::ToggleDecimal() {
    GuiObject* row = window_.CurrentRow();
    GuiObject* input = NfoIsResultRow(row) ? window_.Partner(row) : row;
    if (!NfoIsInputRow(input)) {
        RefreshMenus();
        return;
    }
    static_cast<MthLineField*>(input)->CycleNumberMode();
    NfoInUndoGroup(window_, [&] { window_.Editing().ExecuteFrom(NfoRowEditor(input), true, false); });
    RefreshMenus();
}

void NfoCommands::ToggleTextStyle() {
    GuiObject* row = window_.CurrentRow();
    MthEditor* editor = NfoRowEditor(row);
    if (editor == nullptr || NfoIsCalcRow(row)) return;
    NfoInUndoGroup(window_, [&] {
        if (window_.Undo().Open() != nullptr) window_.Undo().AddUndoRecord(new NfoEditorUndo(window_, row));
        editor->Fonts().ToggleSecondFont();
    });
    window_.MarkModified();
}

void NfoCommands::ToggleStyleCommand() {
    GuiObject* row = window_.CurrentRow();
    if (row != nullptr && !NfoIsCalcRow(row)) ToggleTextStyle();
    UpdateStyleChoice(NfoRowEditor(window_.FocusedRow()));
    window_.QueueRedraw();
}

void NfoCommands::ConvertToCalcRow() {
    ConvertCurrentRow(kNfoCalcRowMarker);
}

void NfoCommands::ConvertToTextRow() {
    ConvertCurrentRow(kNfoTextRowMarker);
}

void NfoCommands::ConvertCurrentRow(std::uint16_t kind) {
    NfoInUndoGroup(window_, [&] { window_.Editing().ConvertCurrentRow(kind); });
    RefreshMenus();
    window_.QueueRedraw();
}

}  // namespace tl
