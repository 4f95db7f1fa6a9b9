#include "apps/diffeq/deq_main_window.h"

#include <algorithm>

#include "algebra/text/expr_ref.h"
#include "apps/diffeq/deq_editor_rows.h"
#include "apps/diffeq/deq_graph_window.h"
#include "apps/diffeq/deq_pictures.h"
#include "apps/diffeq/deq_sheets.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/editor/graph_status_bar.h"
#include "apps/graph/shared/window/graph_window.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_menu_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_tab_panel.h"
#include "gui/gui_text_ids.h"
#include "gui/gui_widget_paint.h"
#include "gui/gui_window.h"
#include "mathdisplay/mth_edit_box.h"
#include "mathdisplay/mth_editor.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_messages.h"
#include "os/os_tool_panel.h"
#include "os/os_window_factory.h"
#include "os/os_window_owner.h"
#include "os/os_window_ref.h"
#include "os/os_window_registry.h"

namespace tl {

namespace {

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
constexpr std::uint16_t kTabStyle = 1281;
constexpr std::uint8_t kTabFlags = 8;

// Menu tables list their entries bottom first.
const GuiMenuEntry kEditMenu[] = {
    {"Clear All", GuiText::kClearAll, DeqEditorCommand::kClearAll, kOn, nullptr},
    {"", -1, 0, GuiMenuFlag::kSeparator | kOn, nullptr},
    {"Delete Line", GuiText::kDeleteLine, DeqEditorCommand::kDeleteLine, kOn, nullptr},
    kGuiMenuSelectAll,
    kGuiMenuPaste,
    kGuiMenuCopy,
    kGuiMenuCut,
    {nullptr, 0, 0, 0, nullptr},
};
const GuiMenuEntry kOrderMenu[] = {
    {"Nth (No Field)", GuiText::kNthNoField, DeqEditorCommand::kType0, kOn, nullptr},
    {"2nd (Phase Plane)", GuiText::kSecondOrderPhasePlane, DeqEditorCommand::kType2, kOn, nullptr},
    {"1st (Slope Field)", GuiText::kFirstOrderSlopeField, DeqEditorCommand::kType1, kOn, nullptr},
    {nullptr, 0, 0, 0, nullptr},
};
const GuiMenuEntry kGraphTypeMenu[] = {
    {"Parametric", GuiText::kParametric, DeqEditorCommand::kType0, kOn, nullptr},
    {"f(x)", GuiText::kFX, DeqEditorCommand::kType1, kOn, nullptr},
    {nullptr, 0, 0, 0, nullptr},
};
const GuiMenuEntry kDiffEqBar[] = {
    {"Type", GuiText::kType, 0, kOn, kOrderMenu},
    {"Edit", GuiText::kEdit, 0, kOn, kEditMenu},
    {nullptr, 0, 0, 0, nullptr},
};
const GuiMenuEntry kIcBar[] = {
    {"Edit", GuiText::kEdit, 0, kOn, kEditMenu},
    {nullptr, 0, 0, 0, nullptr},
};
const GuiMenuEntry kGraphsBar[] = {
    {"Type", GuiText::kType, 0, kOn, kGraphTypeMenu},
    {"Edit", GuiText::kEdit, 0, kOn, kEditMenu},
    {nullptr, 0, 0, 0, nullptr},
};

DeqEditorRow* RowOf(GuiObject* object) {
    for (GuiObject* o = object; o; o = o->Parent())
        if (auto* row = dynamic_cast<DeqEditorRow*>(o)) return row;
    return nullptr;
}

DeqEditorField* FieldOf(GuiObject* object) {
    for (GuiObject* o = object; o; o = o->Parent())
        if (auto* field = dynamic_cast<DeqEditorField*>(o)) return field;
    return nullptr;
}

int FieldIndexIn(const DeqEditorRow* row, const DeqEditorField* field) {
    for (int i = 0; row && i < row->FieldCount(); ++i)
        if (row->Field(i) == field) return i;
    return -1;
}

}  // namespace

ExprRef DeqExpressionOfText(const std::string& text) {
    MbString tokens;
    int error = 0;
    GrfStrTokenize(tokens, MbString(text.c_str()), &error);
    ExprRef e;
    if (error == 0 && tokens.Text()) e = ExprRef::ExprRefFromString(tokens.Text(), 0);
    if (!e.IsValid()) e.SetString(MbString(text.c_str()));
    return e;
}

DeqMainWindow::DeqMainWindow(const GuiRect& rect, OsApplication* app, const char* folder,
                             const char* name, bool standAlone)
    : GrfEditorWindowBase(rect, app, kWindowType) {
    DeqSaveDiffEqSheets(app);
    // Beside an open graph window the editor shows the graph's own data, so
    // that what is entered here is what the graph draws.
    auto* graph = app ? dynamic_cast<DeqGraphWindow*>(app->WindowOfType(DeqGraphWindow::kWindowType))
                      : nullptr;
    const bool named = folder && *folder && name && *name;
    if (graph && graph->Sheet() && !named) {
        SetDocument(graph->Sheet());
        fixedRows_ = Primary()->Document().EquationKind() != 0 ? 1 : 0;
        BuildContent();
        return;
    }
    auto* sheet = new DeqEquationSheet(app);
    sheet->SetStandAlone(standAlone);
    sheet->Bind(named ? name : kDeqDataName, named ? folder : kDeqDataFolder);
    SetDocument(sheet);
    if (DeqEquationSheet* loaded = sheet->DeqLoad()) SetDocument(loaded);
    fixedRows_ = Primary()->Document().EquationKind() != 0 ? 1 : 0;
    BuildContent();
}

DeqMainWindow::DeqMainWindow(const GuiRect& rect, DeqSheet* sheet, OsApplication* app,
                             bool fixedRows)
    : GrfEditorWindowBase(rect, app, kWindowType) {
    SetDocument(sheet);
    fixedRows_ = fixedRows && sheet->TabKind() == 0 ? 1 : 0;
    BuildContent();
}

DeqMainWindow::~DeqMainWindow() {
    if (closed_ == 0 && Sheet()) Primary()->Save();
}

DeqSheet* DeqMainWindow::Sheet() const {
    return dynamic_cast<DeqSheet*>(Document());
}

DeqEquationSheet* DeqMainWindow::Primary() const {
    DeqSheet* sheet = Sheet();
    return sheet ? sheet->PrimarySheet() : nullptr;
}

void DeqMainWindow::BuildContent() {
    closed_ = 0;
    type_ = kWindowType;
    tabs_ = new GuiTabPanel(Client(), kTabStyle, 3, kTabFlags);
    tabs_->SetId(DeqEditorCommand::kTabPanel);
    for (int t = 0; t < 3; ++t) tabs_->SetTabText(t, OsMessageText(1700 + t));
    tabs_->SelectTab(Sheet() ? Sheet()->TabKind() : 0);
    tabs_->LayoutTabs();
    page_ = new DeqEditorPage(tabs_->PageArea());
    FillPage();
    for (int t = 0; t < 3; ++t) tabs_->SetPage(t, page_);
    // In place before the panel is shown: a page shown with the panel takes
    // the focus, and the application would hand this window its bars while
    // it is still showing its other window.
    tabs_->Add(page_, false);
    Add(tabs_, true);
    page_->CheckScrollBars();
    // The keys go to the first field's editor, not to the field around it,
    // so that typing right after the window opens lands in the field.
    if (DeqEditorRow* first = page_->Row(0)) {
        if (DeqEditorField* f = first->Field(0)) {
            MthEditor* editor = f->Box()->GetEditor();
            SetFocusChild(editor ? static_cast<GuiObject*>(editor) : f->Box());
            caretToEnd_ = 1;
        }
    }
}

void DeqMainWindow::PlaceFirstCaretAtEnd() {
    caretToEnd_ = 0;
    GuiPresentationManager* pm = GuiGetPresentationManager();
    auto* editor = pm ? dynamic_cast<MthEditor*>(pm->KeyOwner()) : nullptr;
    // What is typed first goes on after the stored entry.
    if (editor && Contains(editor)) editor->Caret().PlaceCursorAtEnd();
}

void DeqMainWindow::FillPage() {
    DeqSheet* sheet = Sheet();
    if (!sheet || !page_) return;
    int n = sheet->RowCount();
    const bool offer = !(fixedRows_ != 0 && n > 0) && sheet->CanAddRow();
    if (offer) ++n;
    rowCount_ = 0;
    for (int i = 0; i <= n; ++i) {
        // At most one empty row ends the tab.
        if (i == n && offer && i > 0 && sheet->IsRowEmpty(i - 1)) break;
        DeqEditorRow* row = sheet->MakeRow(page_->Client(), i);
        if (!row) continue;
        row->SetIndex(i);
        if (i > 0) ++rowCount_;
        page_->AddRow(row);
    }
}

bool DeqMainWindow::IsLastRow(const DeqEditorRow* row) const {
    return page_ && page_->RowCount() > 0 && page_->Row(page_->RowCount() - 1) == row;
}

void DeqMainWindow::AppendRow() {
    DeqSheet* sheet = Sheet();
    if (fixedRows_ != 0 || !sheet || !page_) return;
    DeqEditorRow* row = sheet->MakeRow(page_->Client(), rowCount_ + 1);
    if (!row) return;
    row->SetIndex(rowCount_ + 1);
    page_->AddRow(row);
    ++rowCount_;
    GuiRepaint(page_);
}

DeqEditorRow* DeqMainWindow::FocusedRow() const {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    GuiObject* owner = pm ? pm->KeyOwner() : nullptr;
    DeqEditorRow* row = RowOf(owner);
    return row && GuiIsDescendant(page_, row) ? row : nullptr;
}

void DeqMainWindow::Committed(DeqEditorField* field, bool evaluated) {
    DeqSheet* sheet = Sheet();
    DeqEditorRow* row = RowOf(field);
    if (!sheet || !row) return;
    const std::string text = field->Text();
    const ExprRef e = DeqExpressionOfText(text);
    const bool taken = sheet->CommitField(e, row->Index(), FieldIndexIn(row, field), evaluated);
    if (evaluated && taken && sheet->CanAddRow() && IsLastRow(row) && !text.empty()) AppendRow();
}

void DeqMainWindow::Confirmed(DeqEditorField* field) {
    DeqSheet* sheet = Sheet();
    DeqEditorRow* row = RowOf(field);
    if (sheet && row && IsLastRow(row) && sheet->CanAddRow() && !field->Text().empty()) AppendRow();
}

void DeqMainWindow::CommitPending() {
    DeqSheet* sheet = Sheet();
    if (!sheet || !page_) return;
    for (int i = 0; i < page_->RowCount(); ++i) {
        DeqEditorRow* row = page_->Row(i);
        for (int f = 0; row && f < row->FieldCount(); ++f) {
            DeqEditorField* field = row->Field(f);
            if (!field || !(field->Flags() & DeqEditorField::kEdited)) continue;
            const std::string text = field->Text();
            if (text.empty())
                sheet->ClearField(row->Index(), f);
            else
                sheet->CommitField(DeqExpressionOfText(text), row->Index(), f, false);
        }
    }
}

void DeqMainWindow::SaveData(bool closing) {
    if (closing && closed_ != 0) return;
    CommitPending();
    if (DeqEquationSheet* primary = Primary()) primary->Save();
    if (closing) closed_ = 1;
}

void DeqMainWindow::DeleteLine() {
    DeqSheet* sheet = Sheet();
    DeqEditorRow* row = FocusedRow();
    if (!sheet || !row) return;
    if (fixedRows_ == 0 && rowCount_ > 1 && row->Index() > 0) {
        sheet->ClearField(row->Index(), -1);
        OpenTab(this, Primary(), sheet->TabKind(), row->Index(), true);
        return;
    }
    sheet->ClearField(row->Index(), -1);
    for (int f = 0; f < row->FieldCount(); ++f)
        if (DeqEditorField* field = row->Field(f)) field->SetText("");
    GuiRepaint(row);
}

void DeqMainWindow::ClearAll() {
    if (OsConfirmClearAll() != GuiButtonId::kOk) return;
    DeqSheet* sheet = Sheet();
    if (!sheet) return;
    for (int r = sheet->RowCount(); r >= 1; --r) sheet->ClearField(r, -1);
    OpenTab(this, Primary(), sheet->TabKind(), 0, true);
}

void DeqMainWindow::SetFocusedRowType(int type) {
    DeqSheet* sheet = Sheet();
    DeqEditorRow* row = FocusedRow();
    if (!sheet) return;
    CommitPending();
    const int index = row ? row->Index() : 1;
    if (!sheet->SetRowType(index, type)) return;
    OpenTab(this, Primary(), sheet->TabKind(), index, true);
}

bool DeqMainWindow::MainAreaOverGraph() {
    OsApplication* app = App();
    if (!app || app->WindowOfType(kMainAreaType)) return false;
    auto* graph = dynamic_cast<DeqGraphWindow*>(app->OtherWindow(this));
    if (!graph) return false;
    const auto& makers = OsWindows().windows;
    const auto maker = makers.find(kMainAreaType);
    if (maker == makers.end() || !maker->second) return false;
    OsWindowArgs args;
    args.request = kMainAreaType;
    // Held here until the layout takes it; freed here when it cannot hold the graph.
    const OsWindowRef area(maker->second(graph->Frame(), app, args));
    auto* owner = dynamic_cast<OsWindowOwner*>(area.Get());
    if (!owner) return false;
    // The work area keeps the graph alive while it stands in its place; the
    // hand-off to the graph lets it go.
    owner->SetWindowRef(graph);
    app->ReplaceWindow(graph, area.Get(), true, true);
    return true;
}

void DeqMainWindow::HandOff(std::uint16_t command) {
    CommitPending();
    OsApplication* app = App();
    if (!app) return;
    if (auto* owner = dynamic_cast<OsWindowOwner*>(app->OtherWindow(this));
        owner && dynamic_cast<DeqGraphWindow*>(owner->WindowRef()))
        owner->SetWindowRef(nullptr);
    auto* graph = dynamic_cast<DeqGraphWindow*>(app->WindowOfType(DeqGraphWindow::kWindowType));
    if (!graph) {
        graph = new DeqGraphWindow(app, Frame(), Primary(), Primary()->StandAlone());
        app->ShowWindowInHalf(this, graph, command == DeqCommand::kReDraw);
        if (command == DeqCommand::kReDraw) return;
    } else if (graph != app->UpperWindow() && graph != app->LowerWindow()) {
        // The main graph that a Main work area stood in for comes back beside us.
        app->ShowWindowInHalf(this, graph, command == DeqCommand::kReDraw);
    }
    if (command == DeqCommand::kReDraw) {
        app->ActivateWindow(graph);
        graph->Redraw();
    } else {
        graph->RunCommand(command, false);
    }
}

DeqMainWindow* DeqMainWindow::OpenTab(OsAppView* window, DeqEquationSheet* primary, int tab, int row,
                                      bool inPlace, bool activate) {
    if (!window || !primary) return nullptr;
    // What is queued runs first; an editor command among it finds this one
    // opening and does nothing.
    OsDrainQueue();
    if (OsCheckFreeMemory(kTabMemory, 1, 0) == 0) return nullptr;
    OsApplication* app = window->App();
    primary->SetTabIndex(tab);
    const GuiRect rect = window->Frame();
    DeqMainWindow* made = nullptr;
    switch (tab) {
        case 1:
            made = new DeqMainWindow(rect, new DeqInitialSheet(app, primary), app, false);
            break;
        case 2:
            made = new DeqMainWindow(rect, new DeqGraphSheet(app, primary), app, false);
            break;
        default:
            made = new DeqMainWindow(rect, primary, app, primary->Document().EquationKind() != 0);
            break;
    }
    if (!app) return made;
    if (inPlace) {
        if (auto* old = dynamic_cast<DeqMainWindow*>(window)) old->closed_ = 1;
        app->ReplaceWindow(window, made, activate, activate);
    } else {
        app->ShowWindowInHalf(window, made, activate);
    }
    if (row > 0 && made->page_) {
        for (int i = 0; i < made->page_->RowCount(); ++i) {
            DeqEditorRow* r = made->page_->Row(i);
            if (r && r->Index() == row && r->Field(0)) DeqFocusField(r->Field(0));
        }
    }
    return made;
}

int DeqMainWindow::RunCommand(int command) {
    DeqSheet* sheet = Sheet();
    switch (command) {
        case DeqEditorCommand::kDeleteLine:
            DeleteLine();
            return 0;
        case DeqEditorCommand::kClearAll:
            ClearAll();
            return 0;
        case DeqCommand::kGraphsTab:
        case DeqCommand::kIcTab:
        case DeqCommand::kDiffEqTab: {
            CommitPending();
            const int tab = command == DeqCommand::kDiffEqTab ? 0 : command == DeqCommand::kIcTab ? 1 : 2;
            OpenTab(this, Primary(), tab, 0, true);
            return 0;
        }
        case DeqCommand::kCurrentTab:
            CommitPending();
            if (sheet) OpenTab(this, Primary(), sheet->TabKind(), 0, true);
            return 0;
        case DeqCommand::kReDraw:
        case DeqCommand::kViewWindow:
            HandOff(static_cast<std::uint16_t>(command));
            return 0;
        case DeqEditorCommand::kMainArea:
            CommitPending();
            if (!MainAreaOverGraph()) OsOpenWindowOfType(static_cast<std::int16_t>(command), 0, 1);
            return 0;
        case DeqEditorCommand::kType1:
            SetFocusedRowType(sheet && sheet->TabKind() == 2 ? 17 : 1);
            return 0;
        case DeqEditorCommand::kType2:
            if (sheet && sheet->TabKind() == 0) SetFocusedRowType(2);
            return 0;
        case DeqEditorCommand::kType0:
            SetFocusedRowType(sheet && sheet->TabKind() == 2 ? 20 : 0);
            return 0;
        default:
            return -1;
    }
}

std::uint16_t DeqMainWindow::Message(GuiMessage& m) {
    // The tool bar's type and style choices signal their value.
    if (m.type == GuiSignalType(DeqEditorCommand::kSetType, 8)) {
        SetFocusedRowType(static_cast<int>(m.Word0()));
        return 0;
    }
    if (m.type == GuiSignalType(DeqEditorCommand::kSetStyle, 8)) {
        SetFocusedRowStyle(static_cast<int>(m.Word0()));
        return 0;
    }
    switch (m.type) {
        case DeqEditorMsg::kCommitted:
            Committed(FieldOf(m.source), m.data != 0);
            return 0;
        case DeqEditorMsg::kConfirmed:
            Confirmed(FieldOf(m.source));
            return 0;
        case DeqEditorMsg::kEmptied: {
            DeqEditorField* field = FieldOf(m.source);
            DeqEditorRow* row = RowOf(field);
            if (Sheet() && row) Sheet()->ClearField(row->Index(), FieldIndexIn(row, field));
            return 0;
        }
        case DeqEditorMsg::kRowFocused:
            RefreshToolbar();
            return 0;
        case DeqEditorMsg::kRowChecked:
        case DeqEditorMsg::kRowUnchecked:
            if (Sheet()) Sheet()->SetRowChecked(m.type == DeqEditorMsg::kRowChecked, int(m.data));
            return 0;
        case GuiMsg::kClose:
        case GuiMsg::kCloseApplication:
            SaveData(true);
            return OsAppView::Message(m);
        case GuiMsg::kPowerOff:
            SaveData(false);
            return OsAppView::Message(m);
        case GuiMsg::kHide:
            CommitPending();
            return OsAppView::Message(m);
        case GuiMsg::kGainFocus: {
            const std::uint16_t answer = GrfEditorWindowBase::Message(m);
            if (caretToEnd_) PlaceFirstCaretAtEnd();
            return answer;
        }
        default:
            break;
    }
    if (m.type == GuiSignalType(DeqEditorCommand::kTabPanel, GuiTabPanel::kChangedSignal)) {
        const int tab = static_cast<int>(m.Word0());
        DeqEquationSheet* primary = Primary();
        // The tab that is current already changes nothing.
        if (primary && Sheet() && tab != Sheet()->TabKind()) {
            CommitPending();
            OpenTab(this, primary, tab, 0, true);
        }
        return 0;
    }
    return GrfEditorWindowBase::Message(m);
}

const GuiMenuEntry* DeqMainWindow::MenuDescription() {
    const int tab = Sheet() ? Sheet()->TabKind() : 0;
    return tab == 1 ? kIcBar : tab == 2 ? kGraphsBar : kDiffEqBar;
}

void DeqMainWindow::BarsBuilt() {
    RefreshStatus();
    OsAppToolPanel* panel = IconPanel();
    if (!panel) return;
    const auto plain = [&](std::uint16_t command, const GuiBitmap* picture) {
        panel->AppendAtRight(new GuiBitmapButton(GuiRect(0, 0, 21, 15), picture, command,
                                                 GuiButtonStyle::kEnabled, GuiType::kToolBarButton, true),
                             false);
    };
    const auto choice = [&](const GuiIconChoice* table, int count) {
        auto* button = new GuiIconButton(0, 0, table, count, true, GuiButtonStyle::kEnabled);
        panel->AppendAtRight(button, false);
        return button;
    };
    const int tab = Sheet() ? Sheet()->TabKind() : 0;
    plain(DeqCommand::kReDraw, DeqToolPicture(DeqCommand::kReDraw));
    if (tab == 0) {
        orderChoice_ = choice(DeqOrderChoices(), 3);
        const int kind = Primary()->Document().EquationKind();
        const std::uint16_t shown = kind == 1 ? DeqEditorCommand::kType1
                                    : kind == 2 ? DeqEditorCommand::kType2
                                                : DeqEditorCommand::kType0;
        orderChoice_->SelectByKey(shown, false);
    } else if (tab == 1) {
        styleChoice_ = choice(DeqLineStyleChoices(), 2);
    } else {
        orderChoice_ = choice(DeqGraphTypeChoices(), 2);
    }
    plain(DeqCommand::kViewWindow, DeqToolPicture(DeqCommand::kViewWindow));
    plain(DeqEditorCommand::kMainArea, GrfGraphToolIcon(DeqEditorCommand::kMainArea));
    if (tab == 2) styleChoice_ = choice(DeqLineStyleChoices(), 2);
    plain(DeqEditorCommand::kDeleteLine, DeqToolPicture(DeqEditorCommand::kDeleteLine));
    RefreshToolbar();
}

void DeqMainWindow::RefreshToolbar() {
    DeqSheet* sheet = Sheet();
    DeqEditorRow* row = FocusedRow();
    if (!sheet) return;
    const int index = row ? row->Index() : 1;
    if (orderChoice_) {
        const int type = sheet->RowType(index);
        if (sheet->TabKind() == 2)
            orderChoice_->SelectByKey(static_cast<std::uint16_t>(type), false);
        else if (row)
            orderChoice_->SelectByKey(type == 1   ? DeqEditorCommand::kType1
                                      : type == 2 ? DeqEditorCommand::kType2
                                                  : DeqEditorCommand::kType0,
                                      false);
    }
    if (styleChoice_) styleChoice_->SelectByKey(static_cast<std::uint16_t>(sheet->RowStyle(index)), false);
}

void DeqMainWindow::SetFocusedRowStyle(int style) {
    DeqSheet* sheet = Sheet();
    if (!sheet || (style != 1 && style != 2)) return;
    CommitPending();
    DeqEditorRow* row = FocusedRow();
    sheet->SetRowStyle(row ? row->Index() : 1, style);
    // Drawn in the new style on the next plot.
    Primary()->Document().Changed(false);
    RefreshToolbar();
}

void DeqMainWindow::ReleaseBars() {
    orderChoice_ = nullptr;
    styleChoice_ = nullptr;
    GrfEditorWindowBase::ReleaseBars();
}

}  // namespace tl
