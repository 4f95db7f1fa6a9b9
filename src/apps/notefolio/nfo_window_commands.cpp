// The notebook window's messages: keys, the rows' signals, the menu commands,
// the menus and the set-up on focus changes.
#include <cstring>

#include "algebra/kernel/cas_modes.h"
#include "apps/geometry/figures/geo_expr_text_link.h"
#include "apps/geometry/figures/geo_expr_text_value.h"
#include "apps/geometry/figures/os_ref_link.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_figure_link.h"
#include "apps/notefolio/nfo_math_expr_editor.h"
#include "apps/notefolio/nfo_state.h"
#include "apps/notefolio/nfo_strip_row.h"
#include "apps/notefolio/nfo_undo.h"
#include "apps/notefolio/nfo_window.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_choice_button.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_font_table.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "os/dialogs/setup/os_setup_bars.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_command_text.h"
#include "os/os_fin_settings.h"
#include "os/os_screen_halves.h"
#include "os/os_state.h"
#include "os/os_status.h"
#include "os/os_tool_panel.h"
#include "os/os_window_registry.h"

namespace tl {

namespace {

namespace Key = GuiEditKeys::Key;

constexpr std::uint16_t Signal(std::uint16_t command) {
    return std::uint16_t(16u * command + 136u);
}

constexpr NfoStripEntry kFullStrips[] = {
    {1929, 204, "Graph"},         {1932, 208, "Graph Editor"},
    {1930, 207, "3D Graph"},      {1933, 209, "3D Graph Editor"},
    {1942, 222, "Conics Graph"},  {1921, 211, "Conics Editor"},
    {1924, 206, "Geometry"},      {1944, 229, "Spreadsheet"},
    {1941, 221, "Stat Graph"},    {1936, 212, "Stat Editor"},
    {1948, 239, "DiffEqGraph"},   {1954, 235, "DiffEqGraph Editor"},
    {1949, 236, "Financial"},     {1946, 231, "Probability"},
    {1922, 217, "NumSolve"},      {1934, 210, "Sequence Editor"},
    {1947, 232, "Picture"},       {1943, 237, "Notes"},
    {1916, 203, "Main"},          {1945, 230, "Verify"},
};
constexpr NfoStripEntry kReducedStrips[] = {
    {1924, 206, "Geometry"},    {1916, 203, "Main"},        {1929, 204, "Graph"},
    {1932, 208, "Graph Editor"}, {1941, 221, "Stat Graph"}, {1936, 212, "Stat Editor"},
    {1944, 229, "Spreadsheet"}, {1949, 236, "Financial"},   {1946, 231, "Probability"},
    {1947, 232, "Picture"},     {1945, 230, "Verify"},      {1943, 237, "Notes"},
};

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
constexpr GuiMenuEntry kSeparator{"", -1, 0, GuiMenuFlag::kSeparator, nullptr};
constexpr GuiMenuEntry kEnd{nullptr, 0, 0, 0, nullptr};

// Menus list their entries bottom first.
const GuiMenuEntry kFileMenu[] = {
    {"Reload", -1, NfoCmd::kReload, kOn, nullptr}, {"Save", -1, NfoCmd::kSave, kOn, nullptr},
    {"Open", -1, NfoCmd::kOpen, kOn, nullptr},     {"New", -1, NfoCmd::kNew, kOn, nullptr},
    kEnd,
};
const GuiMenuEntry kEditMenu[] = {
    {"Clear All", -1, NfoCmd::kClearAll, kOn, nullptr},
    {"Clear All Variables", -1, NfoCmd::kClearAllVariables, kOn, nullptr},
    kSeparator,
    {"Delete Line", -1, NfoCmd::kDeleteLine, kOn, nullptr},
    {"Select All", -1, NfoCmd::kSelectAll, kOn, nullptr},
    {"Paste", -1, NfoCmd::kPaste, kOn, nullptr},
    {"Copy", -1, NfoCmd::kCopy, kOn, nullptr},
    {"Cut", -1, NfoCmd::kCut, kOn, nullptr},
    kSeparator,
    {"Undo/Redo", -1, NfoCmd::kUndoRedo, kOn, nullptr},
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

// Item 2511's text is set while the menus are updated.
GuiMenuEntry kInsertFull[] = {
    {"Add Strip Help", -1, NfoCmd::kAddStripHelp, 0, nullptr},
    kSeparator,
    {"Strip", -1, kGuiMenuDeferredCommand, kOn, nullptr},
    kSeparator,
    {"Geometry Link", -1, NfoCmd::kGeometryLink, kOn, nullptr},
    {"Text Row", -1, NfoCmd::kTextRow, kOn, nullptr},
    {"Calculation Row", -1, NfoCmd::kCalcRow, kOn, nullptr},
    kEnd,
};
GuiMenuEntry kInsertReduced[] = {
    {"Add Strip Help", -1, NfoCmd::kAddStripHelp, 0, nullptr},
    kSeparator,
    {"Geometry Link", -1, NfoCmd::kGeometryLink, kOn, nullptr},
    {"Text Row", -1, NfoCmd::kTextRow, kOn, nullptr},
    {"Calculation Row", -1, NfoCmd::kCalcRow, kOn, nullptr},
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
    {NfoToolPicture(NfoCmd::kDecimalOn), NfoCmd::kDecimalOn},
    {NfoToolPicture(NfoCmd::kDecimalOff), NfoCmd::kDecimalOff},
    {nullptr, 0},
};
const GuiChoice kStyleChoices[] = {
    {NfoToolPicture(NfoCmd::kStyleText), NfoCmd::kStyleText},
    {NfoToolPicture(NfoCmd::kStyleMath), NfoCmd::kStyleMath},
    {nullptr, 0},
};
const GuiChoice kStyleNeutral[] = {
    {NfoToolPicture(NfoCmd::kStyleText), NfoCmd::kStyleText},
    {nullptr, 0},
};
// The notebook's two text fonts.
constexpr int kTextFont = 25;
constexpr int kMathFont = 26;
const GuiChoice kRowKindChoices[] = {
    {NfoToolPicture(NfoCmd::kKindCalc), NfoCmd::kKindCalc},
    {NfoToolPicture(NfoCmd::kKindText), NfoCmd::kKindText},
    {nullptr, 0},
};

// The soft keyboard's commands that insert a text at the cursor.
bool IsKeyboardInsert(std::uint16_t type) {
    return (type >= 61928 && type <= 62216) || (type >= 62376 && type <= 62744);
}

// Runs the body inside one undo group of the window.
template <typename Body>
void InGroup(NfoWindow& window, Body body) {
    window.BeginUndoGroup();
    body();
    window.EndUndoGroup();
}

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

const GuiMenuEntry* NfoWindow::MenuDescription() {
    const StripMenus& strips = Strips();
    kInsertFull[2].submenu = strips.full;
    kInsertReduced[6].submenu = strips.reduced;
    return CasNoSymbolicMode() == 1 ? kMenusReduced : kMenusFull;
}

// ---- commands ----

bool NfoWindow::InsertStripCommand(std::uint16_t signal) {
    std::uint16_t type = 0;
    if (signal == Signal(NfoCmd::kNotesStrip)) type = 237;
    int count = 0;
    const NfoStripEntry* entries = NfoStripEntries(false, &count);
    for (int i = 0; i < count && type == 0; ++i)
        if (signal == Signal(entries[i].command)) type = entries[i].windowType;
    if (type == 0) return false;
    if (!RowLimitsMet(true, true)) return true;
    InsertAtCursor(type, true);
    InvalidateClient();
    QueueRedraw();
    return true;
}

void NfoWindow::UpdateMenus(MthEditor* editor) {
    GuiObject* row = RowOfEditor(editor);
    if (row == nullptr) return;
    rowKindValue_ = NfoIsCalcRow(row) ? kNfoCalcRowMarker : kNfoTextRowMarker;
    UpdateStyleChoice(NfoRowEditor(row));
    const bool strip = NfoIsStripRow(row);
    const bool note = strip && static_cast<NfoStripRow*>(row)->NoteButtonShown();
    SetMenuItemText(NfoCmd::kAddStripHelp, note ? "Remove Strip Help" : "Add Strip Help");
    SetMenuItemState(NfoCmd::kAddStripHelp, strip);
    decimalValue_ = CasGetDecimalMode() == 1 ? NfoCmd::kDecimalOff : NfoCmd::kDecimalOn;
    if (NfoIsCalcRow(row)) {
        GuiObject* input = NfoIsResultRow(row) ? Partner(row) : row;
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

void NfoWindow::SelectLastStripType() {
    if (stripPicker_ == nullptr || lastStripType_ == 0) return;
    const int index = stripPicker_->FindIndex(lastStripType_);
    if (index >= 0) stripPicker_->ClampIndex(index);
}

void NfoWindow::UpdateStyleChoice(MthEditor* editor) {
    if (styleChoice_ == nullptr) return;
    GuiObject* row = RowOfEditor(editor);
    if (row != nullptr && !NfoIsCalcRow(row) && editor->TypeCode() != 89) {
        if (!editor->SelectionShown()) return;
        styleChoice_->SetChoices(kStyleChoices);
        styleChoice_->SelectValue(editor->IsSecondFontCurrent() ? NfoCmd::kStyleMath : NfoCmd::kStyleText);
        styleChoice_->SetLatched(true);
        return;
    }
    styleChoice_->SetChoices(kStyleNeutral);
    styleChoice_->SetLatched(false);
}

void NfoWindow::ToggleTextStyle() {
    GuiObject* row = CurrentRow();
    MthEditor* editor = NfoRowEditor(row);
    if (editor == nullptr || NfoIsCalcRow(row)) return;
    InGroup(*this, [&] {
        if (group_ != nullptr) AddUndoRecord(new NfoEditorUndo(*this, row));
        editor->ToggleSecondFont();
    });
    MarkModified();
}

void NfoSelectionTool::ApplyStyle(int font) {
    // Every text row of the range takes the font over its selected part.
    for (const NfoRowSpan& span : Spans()) {
        MthEditor* editor = NfoRowEditor(span.row);
        if (editor == nullptr || NfoIsCalcRow(span.row) || span.from == span.to) continue;
        if (span.whole) {
            editor->SelectAll();
        } else {
            editor->SetCursor(MthCursorPos(editor->GetContent(), span.to));
            editor->SetAnchor(MthCursorPos(editor->GetContent(), span.from));
        }
        editor->SetSelectionFont(GuiGetFont(font));
        editor->HideCursor();
    }
    Cancel();
    window_.MarkModified();
    window_.LayoutRows(false, false, 0);
}

void NfoWindow::BarsBuilt() {
    OsAppView::BarsBuilt();
    OsAppToolPanel* panel = IconPanel();
    if (panel == nullptr) return;
    panel->AppendAtRight(new GuiBitmapButton(OsDefaultIconSize(), NfoToolPicture(NfoCmd::kSaveAs), NfoCmd::kSaveAs,
                                             GuiButtonStyle::kEnabled, GuiType::kToolBarButton, true),
                         false);
    decimalToggle_ = new GuiChoiceButton(OsDefaultIconSize(), kDecimalChoices, GuiButtonStyle::kEnabled);
    panel->AppendAtRight(decimalToggle_, false);
    panel->AppendAtRight(new GuiBitmapButton(OsDefaultIconSize(), NfoToolPicture(NfoCmd::kRun), NfoCmd::kRun,
                                             GuiButtonStyle::kEnabled, GuiType::kToolBarButton, true),
                         false);
    styleChoice_ = new GuiChoiceButton(OsDefaultIconSize(), kStyleNeutral, GuiButtonStyle::kEnabled);
    panel->AppendAtRight(styleChoice_, false);
    rowKindChoice_ = new GuiChoiceButton(OsDefaultIconSize(), kRowKindChoices, GuiButtonStyle::kEnabled);
    panel->AppendAtRight(rowKindChoice_, false);
    const bool reduced = CasNoSymbolicMode() == 1;
    stripPicker_ = new GuiIconButton(0, 0, reduced ? PickerChoices().reduced : PickerChoices().full, kPickerColumns,
                                     true, GuiButtonStyle::kEnabled);
    panel->AppendAtRight(stripPicker_, false);
    SelectLastStripType();
    RefreshMenus();
}

GuiBottomBar* NfoWindow::CreateBottomBar() {
    // The modes with a mark field in front for the locked flag.
    return new OsDocumentSetupBar();
}

void NfoWindow::ShowLockedFlag() {
    // A locked document keeps its set-up: the bar's Assistant field takes
    // no taps, and its mark field shows the lock.
    auto* bar = dynamic_cast<OsDocumentSetupBar*>(BottomBar());
    if (bar == nullptr) return;
    bar->SetLocked(IsLocked());
    if (bar->Mark() != IsLocked()) bar->SetMark(IsLocked());
}

void NfoWindow::InitBottomBar(GuiBottomBar* bar) {
    if (bar != nullptr && bar->FirstChild() == nullptr) OsAppView::InitBottomBar(bar);
}

void NfoWindow::ReleaseBars() {
    decimalToggle_ = nullptr;
    rowKindChoice_ = nullptr;
    styleChoice_ = nullptr;
    stripPicker_ = nullptr;
    OsAppView::ReleaseBars();
}

void NfoWindow::RefreshMenus() {
    const auto& refresh = OsGlobals().windows.refreshSetupBar;
    if (refresh && BottomBar() != nullptr) refresh(BottomBar());
    ShowLockedFlag();
    UpdateMenus(NfoRowEditor(FocusedRow()));
}

int NfoWindow::CaptureSetup() {
    return document_->Snapshot().Capture();
}

int NfoWindow::ApplySetup() {
    return document_->Snapshot().Apply();
}

void NfoWindow::ToggleDecimal() {
    GuiObject* row = CurrentRow();
    GuiObject* input = NfoIsResultRow(row) ? Partner(row) : row;
    if (!NfoIsInputRow(input)) {
        RefreshMenus();
        return;
    }
    static_cast<MthLineField*>(input)->CycleNumberMode();
    InGroup(*this, [&] { ExecuteFrom(NfoRowEditor(input), true, false); });
    RefreshMenus();
}

uint16_t NfoWindow::HandleKey(GuiMessage& message) {
    switch (message.data) {
        case Key::kBackspace:
            InGroup(*this, [&] { JoinWithPrevious(); });
            return 0;
        case Key::kEnter:
            InGroup(*this, [&] { EnterKey(); });
            return 0;
        case Key::kDelete:
            InGroup(*this, [&] { JoinWithNext(); });
            return 0;
        case Key::kPageUp:
            MoveByPage(-1, 1);
            return 0;
        case Key::kPageDown:
            MoveByPage(1, 1);
            return 0;
        case Key::kUp:
        case Key::kDown:
            MoveToNeighbour(message.data == Key::kUp);
            return 0;
        case Key::kLeft:
        case Key::kRight:
            MoveToNeighbourEnd(message.data == Key::kLeft);
            return 0;
        default:
            return OsAppView::HandleKey(message);
    }
}

bool NfoWindow::SelectionMessage(GuiMessage& m, uint16_t* answer) {
    *answer = 0;
    if (m.type == MthEditorMsg::kPenPassedOn) {
        // A pen drag left its row: a selection over rows starts at the caret,
        // and the window takes the pen from the row's editor.
        auto* editor = dynamic_cast<MthEditor*>(m.source);
        if (editor == nullptr) editor = NfoRowEditor(FocusedRow());
        if (editor != nullptr && RowOfEditor(editor) != nullptr) {
            const GuiPoint start = editor->GetCaretScreenPos();
            editor->ReleasePen();
            selection_.Begin(start);
            selection_.TakePen();
            selection_.ExtendTo(GuiPoint::FromPacked(m.Word0()));
        }
        return true;
    }
    if (!selection_.Active()) return false;
    const GuiPoint end = selection_.Current();
    switch (m.type) {
        case GuiMsg::kMayLoseFocus:
            // A pen press in a row takes the keys from the selection: it ends.
            if (auto* next = static_cast<GuiObject*>(m.Pointer0()); next != nullptr && RowOfEditor(next) != nullptr)
                selection_.Cancel();
            return false;
        case GuiMsg::kPenMove:
            selection_.ExtendTo(GuiPoint::FromPacked(m.Word0()));
            return true;
        case GuiMsg::kPenUp:
            selection_.End(GuiPoint::FromPacked(m.Word0()));
            return true;
        case GuiMsg::kKey:
            switch (m.data) {
                case Key::kBackspace:
                case Key::kDelete:
                    selection_.Delete();
                    return true;
                case Key::kEnter:
                    selection_.Delete();
                    InGroup(*this, [&] { EnterKey(); });
                    return true;
                case Key::kUp:
                case Key::kLeft:
                    selection_.CollapseTo(selection_.Anchor().y <= end.y ? selection_.Anchor() : end);
                    return true;
                case Key::kDown:
                case Key::kRight:
                case Key::kEscape:
                    selection_.CollapseTo(selection_.Anchor().y <= end.y ? end : selection_.Anchor());
                    return true;
                default:
                    if (m.data >= 600 && m.data <= 661) return true;
                    // Typing replaces the selection.
                    selection_.Delete();
                    if (GuiPresentationManager* pm = GuiGetPresentationManager())
                        if (GuiObject* owner = pm->KeyOwner()) *answer = owner->Message(m);
                    return true;
            }
        // The PC's Ctrl+X and Ctrl+C come as the plain cut and copy messages.
        case GuiMsg::kCut:
        case Signal(NfoCmd::kCut):
            selection_.Cut();
            return true;
        case GuiMsg::kCopy:
        case Signal(NfoCmd::kCopy):
            if (!selection_.Copy()) {
                selection_.CollapseTo(end);
                OsPostAppReset(1);
            }
            return true;
        case Signal(NfoCmd::kDeleteLine):
            selection_.Delete();
            return true;
        case GuiMsg::kPaste:
        case Signal(NfoCmd::kPaste):
            // The pasted rows take the selection's place; one Undo gives both back.
            InGroup(*this, [&] {
                selection_.Delete();
                // A paste that goes into the row's editor is kept in the
                // group too.
                OsApplication* app = OsCurrentApplication();
                const OsClipData* clip = app != nullptr ? app->GetClipboard() : nullptr;
                if (group_ != nullptr && clip != nullptr && !clip->IsKind(NfoClipData::kRowsKind) &&
                    !clip->IsKind(OsClipKind::kExprWithLineBreak) && !clip->IsKind(OsClipKind::kTextWithLineBreak))
                    if (GuiObject* row = FocusedRow(); NfoRowEditor(row) != nullptr)
                        AddUndoRecord(new NfoEditorUndo(*this, row));
                *answer = Paste(m);
            });
            return true;
        case OsMsg::kActivateInputHandler:
            return false;
        case GuiMsg::kTimer:
            if (m.data != kNfoAutoScrollTimer) return false;
            selection_.AutoScroll();
            return true;
        case GuiMsg::kScrollVertical:
            // The rows moved under the selection: it moves with them.
            selection_.Shift(std::int16_t(m.data) - std::int32_t(m.Word0()));
            return false;
        case Signal(NfoCmd::kStyleText):
        case Signal(NfoCmd::kStyleMath):
        case Signal(NfoCmd::kStyleToggle):
            InGroup(*this, [&] {
                for (const NfoRowSpan& span : selection_.Spans())
                    if (group_ != nullptr && NfoRowEditor(span.row) != nullptr)
                        AddUndoRecord(new NfoEditorUndo(*this, span.row));
                selection_.ApplyStyle(m.type == Signal(NfoCmd::kStyleMath) ? kMathFont : kTextFont);
            });
            return true;
        case Signal(NfoCmd::kDecimalOff):
        case Signal(NfoCmd::kDecimalOn):
            ApplyDisplayMode(m.type == Signal(NfoCmd::kDecimalOff) ? MthNumberMode::kDecimal
                                                                  : MthNumberMode::kStandard);
            return true;
        default:
            if (IsKeyboardInsert(m.type)) {
                // The keyboard's insert commands replace the selection.
                InGroup(*this, [&] { selection_.Delete(); });
                if (GuiPresentationManager* pm = GuiGetPresentationManager())
                    if (GuiObject* owner = pm->KeyOwner(); owner != nullptr && owner != this)
                        *answer = owner->Message(m);
                return true;
            }
            return false;
    }
}

void NfoWindow::ApplyDisplayMode(int mode) {
    std::vector<GuiObject*> inputs;
    for (const NfoRowSpan& span : selection_.Spans()) {
        if (MthEditor* editor = NfoRowEditor(span.row)) editor->HideCursor();
        GuiObject* input = NfoIsResultRow(span.row) ? Partner(span.row) : span.row;
        if (NfoIsInputRow(input) && (inputs.empty() || inputs.back() != input)) inputs.push_back(input);
    }
    GuiObject* after = nullptr;
    if (const std::vector<NfoRowSpan> spans = selection_.Spans(); !spans.empty())
        after = NextRow(PairEnd(spans.back().row));
    selection_.Cancel();
    InGroup(*this, [&] {
        for (GuiObject* input : inputs) {
            if (group_ != nullptr) {
                AddUndoRecord(new NfoNumberModeUndo(*this, input));
                if (GuiObject* result = Partner(input)) AddUndoRecord(new NfoEditorUndo(*this, result));
            }
            static_cast<MthLineField*>(input)->SetNumberMode(mode);
            ExecuteFrom(NfoRowEditor(input), true, false);
        }
    });
    LayoutRows(false, false, 0);
    if (!inputs.empty())
        if (MthEditor* editor = NfoRowEditor(inputs.front())) OsScrollToObject(*this, editor);
    FocusRow(after != nullptr ? after : LastRow(), false);
    RefreshMenus();
}

uint16_t NfoWindow::HandleMessage(GuiMessage& m) {
    AskConversion();
    uint16_t selectionAnswer = 0;
    if (SelectionMessage(m, &selectionAnswer)) {
        QueueRedraw();
        return selectionAnswer;
    }
    if (InsertStripCommand(m.type)) return 0;
    switch (m.type) {
        case kNfoLinkTargetRequest:
            // A link field links in the notebook's own document.
            if (auto* slot = static_cast<StoredCollection**>(m.Pointer0())) *slot = document_;
            return 1;
        case GuiMsg::kGainFocus: {
            // The selection keeps the keys: no row takes the focus.
            if (selection_.Active()) return GuiObject::Message(m);
            const bool had = HasStatus(GuiStatus::kInFocusChain);
            CaptureSetup();
            const uint16_t answer = OsAppView::Message(m);
            RefreshMenus();
            SelectLastStripType();
            if (!had) CheckStripLayout();
            if (!had && RowCount() == 0) {
                if (!CheckFree(kNfoRowFreeBytes, false))
                    DropUndo();
                else
                    NewRow(kNfoTextRowMarker, false, nullptr);
            }
            return answer;
        }
        case GuiMsg::kLoseFocus:
            ApplySetup();
            return OsAppView::Message(m);
        case GuiMsg::kLoopStart:
            Start();
            return OsAppView::Message(m);
        case GuiMsg::kCloseApplication:
            CloseStrip();
            if (const std::int32_t code = SaveState(true); code != 0)
                OsSetPendingSaveError(std::uint32_t(SaveState(false)));
            return OsAppView::Message(m);
        case GuiMsg::kPowerOff:
            if (SaveState(true) != 0) SaveState(false);
            return OsAppView::Message(m);
        case GuiMsg::kKey:
            return HandleKey(m);
        case MthEditorMsg::kResized:
            LayoutRows(false, false, 0);
            QueueRedraw();
            return 0;
        case MthEditorMsg::kChanged:
            MarkModified();
            UpdateMenus(dynamic_cast<MthEditor*>(m.source));
            return 0;
        case MthEditorMsg::kCursorMoved:
        case MthEditorMsg::kSelectionChanged:
        case MthEditorMsg::kFocusGained:
            UpdateMenus(dynamic_cast<MthEditor*>(m.source));
            if (m.type == MthEditorMsg::kCursorMoved) ScrollToCurrent();
            return OsAppView::Message(m);
        case NfoMsg::kExeCalc:
        case Signal(NfoCmd::kExecute): {
            auto* editor = dynamic_cast<MthEditor*>(m.source);
            if (editor == nullptr) editor = NfoRowEditor(CurrentRow());
            InGroup(*this, [&] { ExecuteFrom(editor, false, true); });
            return 0;
        }
        case NfoMsg::kExeText:
            InGroup(*this, [&] { EnterKey(); });
            return 0;
        case Signal(NfoCmd::kDeleteLine):
            InGroup(*this, [&] { DeleteCurrentLine(); });
            QueueRedraw();
            return 0;
        case Signal(NfoCmd::kSelectAll):
            SelectAll();
            return 0;
        case Signal(NfoCmd::kCopy):
        case Signal(NfoCmd::kCut):
            // Inside one row the row's editor copies and cuts.
            if (MthEditor* editor = NfoRowEditor(FocusedRow())) {
                if (m.type == Signal(NfoCmd::kCopy))
                    editor->Copy();
                else
                    editor->Cut();
            }
            return 0;
        case GuiMsg::kPaste:
        case Signal(NfoCmd::kPaste):
            return Paste(m);
        case Signal(NfoCmd::kClearAll):
            if (!IsEmpty() && OsConfirmClearAll() == 1002) ResetDocument();
            return 0;
        case Signal(NfoCmd::kClearAllVariables):
            OsConfirmClearAllVariables();
            return 0;
        case Signal(NfoCmd::kStripPicker): {
            // The picker names the chosen type in its word; a command alone
            // carries it as its data.
            const bool fromPicker = m.source != nullptr && m.source == stripPicker_;
            InsertAtCursor(std::uint16_t(fromPicker ? m.Word0() : m.data), true);
            return 0;
        }
        case Signal(NfoCmd::kCalcRow):
            InsertAtCursor(kNfoCalcRowMarker, false);
            QueueRedraw();
            return 0;
        case Signal(NfoCmd::kTextRow):
            if (NfoIsTextRow(CurrentRow())) {
                InGroup(*this, [&] { EnterKey(); });
            } else {
                InsertAtCursor(kNfoTextRowMarker, false);
                QueueRedraw();
            }
            return 0;
        case Signal(NfoCmd::kGeometryLink):
            InsertAtCursor(kNfoLinkRowMarker, false);
            QueueRedraw();
            return 0;
        case Signal(NfoCmd::kAddStripHelp):
            if (auto* strip = dynamic_cast<NfoStripRow*>(CurrentRow())) {
                strip->ToggleNote();
                MarkModified();
                UpdateMenus(nullptr);
                SetMenuItemText(NfoCmd::kAddStripHelp,
                                strip->NoteButtonShown() ? "Remove Strip Help" : "Add Strip Help");
            }
            return 0;
        case Signal(NfoCmd::kDecimalOn):
        case Signal(NfoCmd::kDecimalOff):
            ToggleDecimal();
            return 0;
        case Signal(NfoCmd::kRun): {
            GuiObject* row = CurrentRow();
            if (NfoIsLinkRow(row)) {
                InGroup(*this, [&] { EditLinkRow(row, true); });
                return 0;
            }
            GuiObject* input = NfoIsResultRow(row) ? Partner(row) : row;
            if (NfoIsInputRow(input))
                InGroup(*this, [&] { ExecuteFrom(NfoRowEditor(input), true, true); });
            return 0;
        }
        case Signal(NfoCmd::kKindCalc):
        case Signal(NfoCmd::kKindText):
            InGroup(*this, [&] {
                ConvertCurrentRow(m.type == Signal(NfoCmd::kKindCalc) ? kNfoCalcRowMarker
                                                                       : kNfoTextRowMarker);
            });
            RefreshMenus();
            QueueRedraw();
            return 0;
        case NfoMsg::kOpenStrip:
            if (auto* strip = dynamic_cast<NfoStripRow*>(m.source)) OpenStrip(strip);
            return 0;
        case NfoMsg::kShowNote:
            if (auto* strip = dynamic_cast<NfoStripRow*>(m.source)) ShowNote(strip);
            return 0;
        case NfoMsg::kTakeWholeScreen:
            TakeWholeScreen();
            return 0;
        case OsMsg::kToPartner:
            TakeStripDocument(m.source);
            return 0;
        case NfoMsg::kConvertOldFormat:
            ConvertOldFormat();
            return 0;
        case NfoMsg::kCheckStrips:
            CheckStripLayout();
            return OsAppView::Message(m);
        case Signal(NfoCmd::kStyleText):
        case Signal(NfoCmd::kStyleMath):
        case Signal(NfoCmd::kStyleToggle): {
            GuiObject* row = CurrentRow();
            if (row != nullptr && !NfoIsCalcRow(row)) ToggleTextStyle();
            UpdateStyleChoice(NfoRowEditor(FocusedRow()));
            QueueRedraw();
            return 0;
        }
        case Signal(NfoCmd::kSaveAs):
            FileDialog(2);
            RefreshMenus();
            return 0;
        case Signal(NfoCmd::kNew):
        case Signal(NfoCmd::kNewFromApp):
            NewFile();
            return 0;
        case Signal(NfoCmd::kOpen):
            FileDialog(0);
            RefreshMenus();
            return 0;
        case Signal(NfoCmd::kSave):
            FileDialog(1);
            return 0;
        case Signal(NfoCmd::kReload):
            Reload();
            return 0;
        default:
            break;
    }
    // Catalog items typed into the row being edited.
    if (OsIsXYCommand(m.type)) return 0;
    // The setting switches of the tool bar and the menus.
    switch (m.type) {
        case 38616:
        case 38632: {
            const bool on = m.type == 38616;
            CasSetDecimalMode(on ? 1 : 0);
            OsSetSetupFlag(4, on ? 1 : 0);
            RefreshMenus();
            return 0;
        }
        case 38648:
        case 38664: {
            const int mode = m.type == 38648 ? 2 : 1;
            CasSetComplexMode(mode);
            OsSetSetupFlag(3, std::uint8_t(mode));
            RefreshMenus();
            return 0;
        }
        case 38680:
        case 38696: {
            const int mode = m.type == 38680 ? 1 : 0;
            CasSetAngleMode(mode);
            OsSetSetupFlag(2, std::uint8_t(mode));
            RefreshMenus();
            return 0;
        }
        case 38712:
        case 38728: {
            const int mode = m.type == 38712 ? 1 : 0;
            CasSetAssistantMode(mode);
            OsSetSetupFlag(5, std::uint8_t(mode));
            RefreshMenus();
            return 0;
        }
        default:
            break;
    }
    return OsAppView::Message(m);
}

// ---- registration ----

void NfoRegisterServices() {
    // A Geometry link row keeps its expression as a kind-506 value; the
    // Geometry objects linked to it come with their sheet, their links and
    // the channels between links.
    NfoRegisterObjectMaker(kGeoExprTextValueKind, &GeoMakeExprTextValue);
    NfoRegisterObjectMaker(kGeoExprTextLinkKind, &GeoMakeExprTextLink);
    NfoRegisterObjectMaker(kGeoFigureLinkKind, &GeoMakeFigureLink);
    NfoRegisterObjectMaker(GeoDocument::kTypeCode, []() -> StoredObject* { return new (std::nothrow) GeoDocument; });
    NfoRegisterObjectMaker(kOsRefChannelType, []() -> StoredObject* { return new (std::nothrow) OsRefChannel; });
    OsRegisterWindowMaker(kNfoWindowType,
                          [](const GuiRect& rect, OsApplication* app, const OsWindowArgs&) -> OsAppView* {
                              return new NfoWindow(rect, app);
                          });
}

}  // namespace tl
