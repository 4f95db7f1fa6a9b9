#include "apps/graphfamily/graph3d_editor.h"

#include <algorithm>
#include <vector>

#include "algebra/text/txt_tokenize.h"
#include "apps/graph/shared/controller/grf_commands.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/dialogs/grf_graph_apps.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/editor/graph_status_bar.h"
#include "apps/graph/shared/editor/grf_row_field.h"
#include "apps/graph/shared/grf_menus.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/graphfamily/graph3d_pictures.h"
#include "apps/graphfamily/graph3d_rows.h"
#include "apps/graphfamily/graph3d_window.h"
#include "base/gui_point.h"
#include "base/host_services.h"
#include "base/mb_string.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_font_table.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_menu_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_message_window.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_widget_paint.h"
#include "gui/gui_window.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"
#include "os/os_input_dialog.h"
#include "os/os_messages.h"
#include "os/os_tool_panel.h"
#include "os/os_window_factory.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

using GuiEditKeys::Key::kDown;
constexpr int kBoxLimit = 500;
constexpr int kIconWidth = 21;
constexpr int kIconHeight = 15;
constexpr int kZType = 3123;
constexpr int kParamType = 3124;
constexpr std::uint16_t kCharS = 0xEDB3;
constexpr std::uint16_t kCharT = 0xEDB4;

const char* const kPrefixes[3] = {"Xst", "Yst", "Zst"};

const GuiIconChoice* TypeChoices() {
    static const GuiIconChoice table[3] = {{&Graph3DPicture(G3Pic::kTypeZ), kZType},
                                           {&Graph3DPicture(G3Pic::kTypeParam), kParamType},
                                           {nullptr, 0}};
    return table;
}

constexpr auto kEditMenu = GrfMenu::EditorEditMenuWithDelete(kGrfClearAll);
const GuiMenuEntry kBar[] = {GrfMenu::kSheet.Over(GrfMenu::kSheetMenu), GrfMenu::kEdit.Over(kEditMenu.data()),
                             GrfMenu::kEnd};

}  // namespace

// ---- row ----

Graph3DFunctionRow::Graph3DFunctionRow(const GuiRect& rect, const std::string texts[3], int number,
                                       std::uint32_t word, Graph3DRowOwner owner)
    : GrfEditorRow(rect),
      type_(int(word & 0xFFFF) == kParamType ? kParamType : kZType),
      number_(number),
      selected_(((word >> 24) & 0xFF) != 0),
      owner_(std::move(owner)) {
    AddStatus(GuiStatus::kTakesPen);
    const GuiPoint tl{rect.left, rect.top};
    const GuiPoint br{rect.right, std::int16_t(rect.top + kBoxHeight - 1)};
    const std::uint16_t ids[3] = {kMainId, kYstId, kZstId};
    for (int i = 0; i < 3; ++i) {
        boxes_[i] = new GrfRowField(this, tl, br, ids[i], kBoxLimit, kBoxLimit);
        if (!texts[i].empty()) boxes_[i]->SetLinearText(MbString(texts[i].c_str()), false, false);
        hasText_[i] = !texts[i].empty();
    }
    GuiObject::Add(boxes_[0], false);
    ShowExtraBoxes(Parametric());
    UpdateLabels();
    Layout();
}

Graph3DFunctionRow::~Graph3DFunctionRow() {
    if (!extraAdded_) {
        delete boxes_[1];
        delete boxes_[2];
    }
}

void Graph3DFunctionRow::ShowExtraBoxes(bool on) {
    if (on == extraAdded_) return;
    for (int i = 1; i < 3; ++i) {
        if (on)
            GuiObject::Add(boxes_[i], false);
        else
            GuiObject::Remove(boxes_[i], false);
    }
    extraAdded_ = on;
}

int Graph3DFunctionRow::IndexOf(const MthLineField* box) const {
    for (int i = 0; i < 3; ++i)
        if (boxes_[i] == box) return i;
    return 0;
}

std::string Graph3DFunctionRow::VarName(int index) const {
    if (!Parametric()) return "z" + std::to_string(number_);
    return kPrefixes[index] + std::to_string(number_);
}

void Graph3DFunctionRow::UpdateLabels() {
    for (int i = 0; i < 3; ++i) labels_[i] = VarName(i) + (hasText_[i] ? "=" : ":");
}

void Graph3DFunctionRow::Layout() {
    const GuiRect f = Frame();
    const GuiFont* font = GuiGetFont(kLabelFont);
    int labelWidth = GuiFontTextWidth(font, labels_[0].c_str());
    if (Parametric())
        for (int i = 1; i < 3; ++i)
            labelWidth = std::max<int>(labelWidth, GuiFontTextWidth(font, labels_[i].c_str()));
    const int boxLeft = f.left + 2 + kMarkSize + 3 + labelWidth + 1;
    int top = f.top;
    for (int i = 0; i < (Parametric() ? 3 : 1); ++i) {
        MthLineField* box = boxes_[i];
        const int height = std::max<int>(kBoxHeight, int(box->Frame().Height()));
        box->Resize(GuiRect(std::int16_t(boxLeft), std::int16_t(top), std::int16_t(f.right),
                            std::int16_t(top + height - 1)));
        top += height + (i < 2 && Parametric() ? 1 : 0);
    }
    frame_.bottom = std::int16_t(top - 1);
    client_ = frame_;
}

void Graph3DFunctionRow::DrawSelf(GuiScreen& s) {
    const GuiRect f = Frame();
    s.DrawRectangle(this, f, GuiPen{0, 0, GuiPen::kFilled}, 0, kGuiModeCopy);
    const GuiRect main = boxes_[0]->Frame();
    const int mainMid = (main.top + main.bottom) / 2;
    const GuiBitmap& mark = Graph3DPicture(selected_ ? G3Pic::kMarkOn : G3Pic::kMarkOff);
    s.DrawBitmap(this, f.left + 2, mainMid - kMarkSize / 2, &mark, 0, kGuiModeCopy);
    const GuiFont* font = GuiGetFont(kLabelFont);
    const int left = f.left + 2 + kMarkSize + 3;
    for (int i = 0; i < (Parametric() ? 3 : 1); ++i) {
        const GuiRect b = boxes_[i]->Frame();
        const int h = GuiFontTextHeight(font, labels_[i].c_str());
        s.DrawText(this, left, (b.top + b.bottom) / 2 - h / 2, labels_[i].c_str(),
                   GuiPen{1, 0, 0}, font);
    }
}

std::string Graph3DFunctionRow::BoxText(int index) const {
    MthEditor* editor = boxes_[index]->GetEditor();
    if (!editor) return {};
    const MbString text = editor->GetInputText(false);
    return text.Text() ? std::string(text.Text(), std::size_t(text.ByteLength())) : std::string();
}

MthLineField* Graph3DFunctionRow::FocusBoxFrom(bool fromAbove) const {
    return !fromAbove && Parametric() ? boxes_[2] : boxes_[0];
}

void Graph3DFunctionRow::SetType(int code) {
    if (code == type_ || hasText_[0] || (Parametric() && (hasText_[1] || hasText_[2]))) return;
    type_ = code == kParamType ? kParamType : kZType;
    ShowExtraBoxes(Parametric());
    UpdateLabels();
    Layout();
}

void Graph3DFunctionRow::SetSelected(bool on) {
    if (on) {
        // The main box must come to something once tokenized.
        const std::string text = BoxText(0);
        std::vector<char> tokens(text.size() * 2 + 16);
        int length = 0, position = 0;
        if (text.empty() || TxtToTokens(text.c_str(), tokens.data(), &length, &position) != 0 ||
            length == 0)
            return;
        if (owner_.selecting) owner_.selecting(this);
    }
    selected_ = on;
    Graph3DWriteSelected(number_, type_, on);
    if (IsShown()) GuiRepaint(this);
}

int Graph3DFunctionRow::CommitBox(int index, bool report) {
    const std::string text = BoxText(index);
    if (text.empty()) return 0;
    const std::uint32_t word =
        std::uint32_t(type_) | ((index == 0 && selected_) ? 0x01000000u : 0u);
    int position = 0;
    const int code = Graph3DStoreText(VarName(index), text, word, &position);
    if (code != 0) {
        if (!report) return 1;
        OsErrorBox(code, false);
        selected_ = false;
        Graph3DWriteSelected(number_, type_, false);
        MthLineField* box = boxes_[index];
        GuiSetFocus(box->GetEditor());
        if (MthEditor* editor = box->GetEditor())
            editor->Caret().SetCursorAtTextOffset(position > 0 ? position - 1 : 0, true);
        if (IsShown()) GuiRepaint(this);
        return 1;
    }
    // The other kind's variables of the number go.
    const std::string n = std::to_string(number_);
    if (Parametric())
        McsDeleteVar("system", ("z" + n).c_str());
    else
        for (const char* prefix : kPrefixes) McsDeleteVar("system", (prefix + n).c_str());
    if (report) {
        Graph3DRowTexts stored;
        Graph3DReadFunctions(number_, stored);
        const std::string& tokens = index == 0 ? stored.main : index == 1 ? stored.yst : stored.zst;
        const std::string shown = GrfDisplayText(tokens);
        if (!boxes_[index]->SetLinearText(MbString(shown.c_str()), false, false)) {
            selected_ = false;
            GuiSetFocus(boxes_[index]->GetEditor());
            return 1;
        }
        Layout();
        if (IsShown()) GuiRepaint(this);
    }
    return 0;
}

int Graph3DFunctionRow::Commit(bool report) {
    if (Parametric()) {
        for (int index : {2, 1, 0})
            if (CommitBox(index, report)) return 1;
        return 0;
    }
    return CommitBox(0, report);
}

void Graph3DFunctionRow::BoxExe(MthLineField* box) {
    const int index = IndexOf(box);
    if (CommitBox(index, true)) {
        selected_ = false;
        Graph3DWriteSelected(number_, type_, false);
        if (IsShown()) GuiRepaint(this);
        return;
    }
    if (!selected_) SetSelected(true);
    if (Parametric() && index < 2) {
        MthLineField* next = boxes_[index + 1];
        GuiSetFocus(next->GetEditor());
        if (MthEditor* e = next->GetEditor()) e->Caret().PlaceCursorAtStart();
        return;
    }
    if (owner_.exeDone) owner_.exeDone(this);
}

void Graph3DFunctionRow::BoxChanged(MthLineField* box) {
    const int index = IndexOf(box);
    const bool now = !BoxText(index).empty();
    if (now == hasText_[index]) return;
    hasText_[index] = now;
    if (!now && index == 0) {
        Graph3DDeleteRow(number_);
        selected_ = false;
        const int sheetType = owner_.sheetType ? owner_.sheetType() : type_;
        if (sheetType != type_ && (!Parametric() || (!hasText_[1] && !hasText_[2])))
            SetType(sheetType);
    }
    UpdateLabels();
    Layout();
    if (owner_.layout) owner_.layout();
    if (IsShown()) GuiRepaint(this);
}

void Graph3DFunctionRow::BoxResized() {
    Layout();
    if (owner_.layout) owner_.layout();
}

void Graph3DFunctionRow::BoxKey(MthLineField* box, std::uint16_t key) {
    const int index = IndexOf(box);
    if (Parametric()) {
        const int next = key == kDown ? index + 1 : index - 1;
        if (next >= 0 && next < 3) {
            GuiSetFocus(boxes_[next]->GetEditor());
            if (MthEditor* e = boxes_[next]->GetEditor()) e->Caret().PlaceCursorAtStart();
            return;
        }
    }
    if (owner_.move) owner_.move(this, key == kDown);
}

int Graph3DFunctionRow::TapAt(int x, int) {
    if (x > Frame().left + kMarkSize + 2) return 0;
    if (!selected_) SetSelected(true);
    return 1;
}

// ---- panel ----

Graph3DSheetPanel::Graph3DSheetPanel(const GuiRect& rect)
    : GrfNamedSheetsT(rect, kGraph3DSheets,
                      {Graph3DSheetName, Graph3DDefaultSheetName, Graph3DSetSheetName, 8}) {
    SetTabTexts();
    OpenSheet(GrfGetGraph3DSetting0());
}

void Graph3DSheetPanel::FillSheet() {
    int top = BeginFill();
    Graph3DRowOwner owner = FunctionRowOwner();
    owner.selecting = [this](Graph3DFunctionRow* row) {
        for (Graph3DFunctionRow* other : rows_)
            if (other != row && other->Selected()) other->SetSelected(false);
    };
    for (int i = 1; i <= kGraph3DRowsPerSheet; ++i) {
        const int n = i + kGraph3DRowsPerSheet * Sheet();
        Graph3DRowTexts stored;
        std::string texts[3];
        std::uint32_t word = std::uint32_t(type_);
        if (Graph3DReadFunctions(n, stored)) {
            word = stored.word;
            texts[0] = GrfFirstChars(GrfDisplayText(stored.main), int(kBoxLimit));
            texts[1] = GrfFirstChars(GrfDisplayText(stored.yst), int(kBoxLimit));
            texts[2] = GrfFirstChars(GrfDisplayText(stored.zst), int(kBoxLimit));
            if (stored.main.empty() && stored.yst.empty() && stored.zst.empty())
                word = std::uint32_t(type_);
        }
        AddRow(top, texts, n, word, owner);
    }
    EndFill();
}

void Graph3DSheetPanel::TabChanged() {
    GrfSetGraph3DSetting0(Sheet());
    FillSheet();
}

void Graph3DSheetPanel::ClearAll() {
    ClearAllSheets(kGraph3DRows, Graph3DDeleteRow);
    TabChanged();
}

void Graph3DSheetPanel::ClearSheet() {
    ClearCurrentSheet(kGraph3DRowsPerSheet, Graph3DDeleteRow);
}

void Graph3DSheetPanel::Command(int command) {
    if (SheetCommand(command)) return;
    if (command == kZType || command == kParamType) ChooseType(command);
}

// ---- window ----

Graph3DEditorWindow::Graph3DEditorWindow(const GuiRect& rect, OsApplication* app)
    : GrfEditorWindowBase(rect, app, kWindowType) {
    panel_ = new Graph3DSheetPanel(Client());
    SetSheets(panel_);
    ClearChangesOnLeave();
}

Graph3DEditorWindow::~Graph3DEditorWindow() = default;

void Graph3DEditorWindow::MarkActive() {
    OsAppView::MarkActive();
    RefreshStatus();
    ShowTypeChoice();
}

void Graph3DEditorWindow::BarsBuilt() {
    if (OsAppToolPanel* panel = IconPanel()) {
        struct Tool {
            std::uint16_t command;
            const GuiBitmap* picture;
        };
        const Tool tools[] = {
            {GrfCommand::kCls3d, &Graph3DPicture(G3Pic::kDraw3D)},
            {0, nullptr},
            {OsWindowRequestNumber::kViewWindow, GrfGraphToolIcon(GrfCommand::kOpenTableInput)},
            {GuiEditCommand::kDelete, &Graph3DPicture(G3Pic::kDelete)},
            {GrfWindowType::kMain, GrfGraphToolIcon(GrfWindowType::kMain)},
            {Graph3DCommand::kTypeS, &Graph3DPicture(G3Pic::kParamS)},
            {Graph3DCommand::kTypeT, &Graph3DPicture(G3Pic::kParamT)},
        };
        for (const Tool& t : tools) {
            if (t.command == 0) {
                typeChooser_ = GuiIconButton::GuiIconButtonSized(0, 0, TypeChoices(), 2, true,
                                                                 0x8000, 19, kIconHeight - 1);
                panel->AppendAtRight(typeChooser_, false);
                continue;
            }
            panel->AppendAtRight(new GuiBitmapButton(GuiRect(0, 0, kIconWidth - 1, kIconHeight - 1),
                                                     t.picture, t.command, 0x8000,
                                                     GuiType::kToolBarButton, true),
                                 false);
        }
    }
    ShowTypeChoice();
}

void Graph3DEditorWindow::ShowTypeChoice() {
    if (!typeChooser_) return;
    const int index = panel_->SheetType() == kParamType ? 1 : 0;
    if (typeChooser_->CurrentIndex() != index) {
        typeChooser_->ClampIndex(index);
        if (typeChooser_->IsShown()) typeChooser_->Draw();
    }
}

const GuiMenuEntry* Graph3DEditorWindow::MenuDescription() {
    return kBar;
}

void Graph3DEditorWindow::TypeParameter(std::uint16_t character) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    auto* editor = pm ? dynamic_cast<MthEditor*>(pm->KeyOwner()) : nullptr;
    if (!editor) return;
    GuiMessage key;
    key.type = GuiMsg::kKey;
    key.SetKeyCode(character);
    key.target = editor;
    editor->Message(key);
}

int Graph3DEditorWindow::RunCommand(int command) {
    switch (command) {
        case kZType:
        case kParamType:
        case GrfSheetCommand::kDefaultName:
        case GrfSheetTabs::kRenameCommand:
        case GrfSheetCommand::kClearSheetConfirmed:
            panel_->Command(command);
            ShowTypeChoice();
            return 0;
        case Graph3DSheetPanel::kId:
            panel_->TabChanged();
            return 0;
        case Graph3DCommand::kTypeS:
            TypeParameter(kCharS);
            return 0;
        case Graph3DCommand::kTypeT:
            TypeParameter(kCharT);
            return 0;
        case 3101:
            if (panel_->StoreAllRows(true)) return 0;
            OsOpenWindowOfType(3101, 0, 1);
            return 0;
        case 203:
        case 3004:
            OsOpenWindowOfType(std::int16_t(command), 0, 1);
            return 0;
        case GrfSheetCommand::kRefill:
            if (panel_->Sheet() == GrfGetGraph3DSetting0()) {
                panel_->FillSheet();
                return 0;
            }
            [[fallthrough]];
        case GrfSheetCommand::kRebuild:
            panel_->OpenSheet(GrfGetGraph3DSetting0());
            return 0;
        case 3122:
            return panel_->StoreAllRows(true) ? 1 : 0;
        case GrfSheetCommand::kClearSheet:
            if (GrfConfirmClearSheet()) {
                GrfPostCommand(this, GrfSheetCommand::kClearSheetConfirmed);
                panel_->ChooseType(kZType);
                ShowTypeChoice();
            }
            return 0;
        case kGrfClearAll:
            if (OsConfirmClearAll() != GuiButtonId::kOk) return 0;
            panel_->ChooseType(kZType);
            panel_->ClearAll();
            ShowTypeChoice();
            return 0;
        case 1029:
            GrfClearKeyEditor();
            return 0;
        default:
            return 1;
    }
}

}  // namespace tl
