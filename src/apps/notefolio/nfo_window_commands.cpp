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

// The notebook's two text fonts.
constexpr int kTextFont = 25;
constexpr int kMathFont = 26;
// The soft keyboard's commands that insert a text at the cursor.
bool IsKeyboardInsert(std::uint16_t type) {
    return (type >= 61928 && type <= 62216) || (type >= 62376 && type <= 62744);
}

template <typename Body>
void InGroup(NfoWindow& window, Body body) {
    NfoInUndoGroup(window, body);
}

}  // namespace

bool NfoWindow::WriteRtf(OsRtfWriter& writer) {
    return clipboard_.WriteRtf(writer);
}

const GuiMenuEntry* NfoWindow::MenuDescription() {
    return commands_.Menus();
}

void NfoSelectionTool::ApplyStyle(int font) {
    // Every text row of the range takes the font over its selected part.
    for (const NfoRowSpan& span : Spans()) {
        MthEditor* editor = NfoRowEditor(span.row);
        if (editor == nullptr || NfoIsCalcRow(span.row) || span.from == span.to) continue;
        if (span.whole) {
            editor->Caret().SelectAll();
        } else {
            editor->Caret().SetCursor(MthCursorPos(editor->GetContent(), span.to));
            editor->Caret().SetAnchor(MthCursorPos(editor->GetContent(), span.from));
        }
        editor->Fonts().SetSelectionFont(GuiGetFont(font));
        editor->Caret().HideCursor();
    }
    Cancel();
    window_.MarkModified();
    window_.LayoutRows(false, false, 0);
}

void NfoWindow::BarsBuilt() {
    OsAppView::BarsBuilt();
    if (OsAppToolPanel* panel = IconPanel()) commands_.BuildBar(*panel);
}

GuiBottomBar* NfoWindow::CreateBottomBar() {
    // The modes with a mark field in front for the locked flag.
    return new OsDocumentSetupBar();
}

void NfoWindow::InitBottomBar(GuiBottomBar* bar) {
    if (bar != nullptr && bar->FirstChild() == nullptr) OsAppView::InitBottomBar(bar);
}

void NfoWindow::ReleaseBars() {
    commands_.ReleaseBar();
    OsAppView::ReleaseBars();
}

int NfoWindow::CaptureSetup() {
    return document_->Snapshot().Capture();
}

int NfoWindow::ApplySetup() {
    return document_->Snapshot().Apply();
}

uint16_t NfoWindow::HandleKey(GuiMessage& message) {
    switch (message.data) {
        case Key::kBackspace:
            InGroup(*this, [&] { editing_.JoinWithPrevious(); });
            return 0;
        case Key::kEnter:
            InGroup(*this, [&] { editing_.EnterKey(); });
            return 0;
        case Key::kDelete:
            InGroup(*this, [&] { editing_.JoinWithNext(); });
            return 0;
        case Key::kPageUp:
            editing_.MoveByPage(-1, 1);
            return 0;
        case Key::kPageDown:
            editing_.MoveByPage(1, 1);
            return 0;
        case Key::kUp:
        case Key::kDown:
            editing_.MoveToNeighbour(message.data == Key::kUp);
            return 0;
        case Key::kLeft:
        case Key::kRight:
            editing_.MoveToNeighbourEnd(message.data == Key::kLeft);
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
            const GuiPoint start = editor->Caret().GetCaretScreenPos();
            editor->Pen().ReleasePen();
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
                    InGroup(*this, [&] { editing_.EnterKey(); });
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
                if (undo_.Open() != nullptr && clip != nullptr && !clip->IsKind(NfoClipData::kRowsKind) &&
                    !clip->IsKind(OsClipKind::kExprWithLineBreak) && !clip->IsKind(OsClipKind::kTextWithLineBreak))
                    if (GuiObject* row = FocusedRow(); NfoRowEditor(row) != nullptr)
                        undo_.AddUndoRecord(new NfoEditorUndo(*this, row));
                *answer = clipboard_.Paste(m);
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
                    if (undo_.Open() != nullptr && NfoRowEditor(span.row) != nullptr)
                        undo_.AddUndoRecord(new NfoEditorUndo(*this, span.row));
                selection_.ApplyStyle(m.type == Signal(NfoCmd::kStyleMath) ? kMathFont : kTextFont);
            });
            return true;
        case Signal(NfoCmd::kDecimalOff):
        case Signal(NfoCmd::kDecimalOn):
            editing_.ApplyDisplayMode(m.type == Signal(NfoCmd::kDecimalOff) ? MthNumberMode::kDecimal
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

uint16_t NfoWindow::HandleMessage(GuiMessage& m) {
    strips_.AskConversion();
    uint16_t selectionAnswer = 0;
    if (SelectionMessage(m, &selectionAnswer)) {
        QueueRedraw();
        return selectionAnswer;
    }
    if (commands_.InsertStripCommand(m.type)) return 0;
    // The commands of the table with a function of their own.
    if (m.type >= 136 && (m.type & 15) == 8 && commands_.Run(std::uint16_t((m.type - 136) / 16))) return 0;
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
            commands_.RefreshMenus();
            commands_.SelectLastStripType();
            if (!had) strips_.CheckStripLayout();
            if (!had && RowCount() == 0) {
                if (!column_.CheckFree(kNfoRowFreeBytes, false))
                    undo_.DropUndo();
                else
                    column_.NewRow(kNfoTextRowMarker, false, nullptr);
            }
            return answer;
        }
        case GuiMsg::kLoseFocus:
            ApplySetup();
            return OsAppView::Message(m);
        case GuiMsg::kLoopStart:
            files_.Start();
            return OsAppView::Message(m);
        case GuiMsg::kCloseApplication:
            strips_.CloseStrip();
            if (const std::int32_t code = files_.SaveState(true); code != 0)
                OsSetPendingSaveError(std::uint32_t(files_.SaveState(false)));
            return OsAppView::Message(m);
        case GuiMsg::kPowerOff:
            if (files_.SaveState(true) != 0) files_.SaveState(false);
            return OsAppView::Message(m);
        case GuiMsg::kKey:
            return HandleKey(m);
        case MthEditorMsg::kResized:
            LayoutRows(false, false, 0);
            QueueRedraw();
            return 0;
        case MthEditorMsg::kChanged:
            MarkModified();
            commands_.UpdateMenus(dynamic_cast<MthEditor*>(m.source));
            return 0;
        case MthEditorMsg::kCursorMoved:
        case MthEditorMsg::kSelectionChanged:
        case MthEditorMsg::kFocusGained:
            commands_.UpdateMenus(dynamic_cast<MthEditor*>(m.source));
            if (m.type == MthEditorMsg::kCursorMoved) ScrollToCurrent();
            return OsAppView::Message(m);
        case NfoMsg::kExeCalc:
        case Signal(NfoCmd::kExecute): {
            auto* editor = dynamic_cast<MthEditor*>(m.source);
            if (editor == nullptr) editor = NfoRowEditor(CurrentRow());
            InGroup(*this, [&] { editing_.ExecuteFrom(editor, false, true); });
            return 0;
        }
        case NfoMsg::kExeText:
            InGroup(*this, [&] { editing_.EnterKey(); });
            return 0;
        case Signal(NfoCmd::kCopy):
        case Signal(NfoCmd::kCut):
            // Inside one row the row's editor copies and cuts.
            if (MthEditor* editor = NfoRowEditor(FocusedRow())) {
                if (m.type == Signal(NfoCmd::kCopy))
                    editor->Clipboard().Copy();
                else
                    editor->Clipboard().Cut();
            }
            return 0;
        case GuiMsg::kPaste:
        case Signal(NfoCmd::kPaste):
            return clipboard_.Paste(m);
        case Signal(NfoCmd::kStripPicker): {
            // The picker names the chosen type in its word; a command alone
            // carries it as its data.
            const bool fromPicker = m.source != nullptr && m.source == commands_.StripPicker();
            editing_.InsertAtCursor(std::uint16_t(fromPicker ? m.Word0() : m.data), true);
            return 0;
        }
        case NfoMsg::kOpenStrip:
            if (auto* strip = dynamic_cast<NfoStripRow*>(m.source)) strips_.OpenStrip(strip);
            return 0;
        case NfoMsg::kShowNote:
            if (auto* strip = dynamic_cast<NfoStripRow*>(m.source)) strips_.ShowNote(strip);
            return 0;
        case NfoMsg::kTakeWholeScreen:
            strips_.TakeWholeScreen();
            return 0;
        case OsMsg::kToPartner:
            strips_.TakeDocument(m.source);
            return 0;
        case NfoMsg::kConvertOldFormat:
            strips_.ConvertOldFormat();
            return 0;
        case NfoMsg::kCheckStrips:
            strips_.CheckStripLayout();
            return OsAppView::Message(m);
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
            commands_.RefreshMenus();
            return 0;
        }
        case 38648:
        case 38664: {
            const int mode = m.type == 38648 ? 2 : 1;
            CasSetComplexMode(mode);
            OsSetSetupFlag(3, std::uint8_t(mode));
            commands_.RefreshMenus();
            return 0;
        }
        case 38680:
        case 38696: {
            const int mode = m.type == 38680 ? 1 : 0;
            CasSetAngleMode(mode);
            OsSetSetupFlag(2, std::uint8_t(mode));
            commands_.RefreshMenus();
            return 0;
        }
        case 38712:
        case 38728: {
            const int mode = m.type == 38712 ? 1 : 0;
            CasSetAssistantMode(mode);
            OsSetSetupFlag(5, std::uint8_t(mode));
            commands_.RefreshMenus();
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
