#include "apps/graphfamily/sequence_editor.h"

#include <algorithm>
#include <vector>

#include "algebra/kernel/cas_result_codes.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/dialogs/grf_graph_apps.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/editor/graph_status_bar.h"
#include "apps/graph/shared/grf_menus.h"
#include "apps/graph/shared/grf_window_commands.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/graph/shared/window/grf_program_entry.h"
#include "apps/graphfamily/graph3d_pictures.h"
#include "apps/graphfamily/grf_family_state.h"
#include "apps/graphfamily/seq_definitions.h"
#include "apps/graphfamily/seq_menus.h"
#include "apps/graphfamily/sequence_table_window.h"
#include "base/gui_point.h"
#include "base/host_services.h"
#include "base/mb_string.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_font_table.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_message_window.h"
#include "gui/gui_meter.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_progress_box.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_text_ids.h"
#include "gui/gui_widget_paint.h"
#include "gui/gui_window.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "numbers/bcd_text.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"
#include "os/os_tool_panel.h"
#include "os/os_window_factory.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

using GuiEditKeys::Key::kDown;
constexpr int kFlagSums = 7;
constexpr std::uint16_t kClearAll = kGrfClearAll;
constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
constexpr std::uint16_t kSaveTitle = 1194;
constexpr std::uint16_t kMomentText = 142;
constexpr std::uint16_t kMeterStyle = 0x1102;

std::string InitialText(int type, int sequence, int k) {
    char name[3];
    SeqDefinitionName(name, type, sequence, k);
    if (McsFindVar("system", name, nullptr, nullptr, nullptr, nullptr) != 0) return {};
    BcdReal v{};
    if (GrfReadCodeNumber(SeqDefinitionCode(type, sequence, k), &v) != 0) return {};
    char text[kBcdTextCapacity] = {};
    BcdToTextNormalZ(v, text);
    return text;
}

// The initial indices the type shows (1 for a₀, 2 for a₁, 3 for a₂).
std::vector<int> InitialRows(int type) {
    switch (type) {
        case SeqType::kNext: return {1};
        case SeqType::kNextFromOne: return {2};
        case SeqType::kTwoStep: return {1, 2};
        case SeqType::kTwoStepFromOne: return {2, 3};
        default: return {};
    }
}

const GuiMenuEntry kTypeMenu[] = {
    {"Type 1", GuiText::kSequenceTypeNext, SeqType::kNext, kOn, nullptr},
    {"Type 2", GuiText::kSequenceTypeNextFromOne, SeqType::kNextFromOne, kOn, nullptr},
    {"Type 3", GuiText::kSequenceTypeTwoStep, SeqType::kTwoStep, kOn, nullptr},
    {"Type 4", GuiText::kSequenceTypeTwoStepFromOne, SeqType::kTwoStepFromOne, kOn, nullptr},
    GrfMenu::kEnd,
};
const GuiMenuEntry kEditMenu[] = {
    GrfMenu::ClearAll(kClearAll),
    GrfMenu::kClearSheet,
    GrfMenu::kSeparator,
    {"Delete", GuiText::kDelete, SequenceEditorWindow::kDelete, kOn, nullptr},
    GrfMenu::kEnd,
};
// The bar shows its entries last first: Type, Edit, then the names.
const GuiMenuEntry kBar[] = {
    {SeqNameMenuTitle(), -1, 0, kOn, SeqEditorNameMenu()},
    GrfMenu::kEdit.Over(kEditMenu),
    GrfMenu::kType.Over(kTypeMenu),
    GrfMenu::kEnd,
};

// Shown while the rows are stored on the way out; the meter follows the rows.
class StoreMeter {
public:
    explicit StoreMeter(bool show) {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        if (!show || !pm) return;
        box_ = new GuiProgressBox(GuiOsMessageText(kSaveTitle), GuiOsMessageText(kMomentText), 0, 0,
                                  kMeterStyle, nullptr, nullptr);
        pm->Add(box_, true);
    }
    ~StoreMeter() {
        if (box_) GuiDestroyObject(GuiGetPresentation(), box_);
    }
    void Set(int percent) {
        if (!box_) return;
        GuiScreen* screen = GuiGetScreen();
        if (screen) screen->BeginDraw(box_->Meter());
        box_->Meter()->SetValue(std::int16_t(percent), true);
        if (screen) screen->EndDraw();
    }
    int Value() const { return box_ ? box_->Meter()->Value() : -1; }

private:
    GuiProgressBox* box_ = nullptr;
};

}  // namespace

// A sequence graph on show is drawn again from the stored rows.
void SeqNotifyGraph() {
    GrfRepostSequenceGraphCommand();
}

// ---- row ----

SequenceRow::SequenceRow(const GuiRect& rect, int sequence, int type, int initial,
                         const std::string& text, bool selected, SequenceRowOwner owner)
    : GrfEditorRow(rect),
      sequence_(sequence),
      type_(type),
      initial_(initial),
      selected_(initial == 0 && selected),
      hasText_(!text.empty()),
      owner_(std::move(owner)) {
    AddStatus(GuiStatus::kTakesPen);
    box_ = new GrfRowField(this, GuiPoint{rect.left, rect.top},
                           GuiPoint{rect.right, std::int16_t(rect.top + kBoxHeight - 1)},
                           initial == 0 ? kDefinitionId : kInitialId, kBoxLimit, kBoxLimit);
    if (!text.empty()) box_->SetLinearText(MbString(text.c_str()), false, false);
    GuiObject::Add(box_, false);
    UpdateLabel();
    Layout();
}

void SequenceRow::UpdateLabel() {
    label_ = SeqLabelName(type_, sequence_, initial_) + (hasText_ ? "=" : ":");
}

void SequenceRow::Layout() {
    const GuiRect f = Frame();
    const int labelWidth = GuiFontTextWidth(GuiGetFont(kLabelFont), label_.c_str());
    const int boxLeft = f.left + 2 + kMarkSize + 3 + labelWidth + 1;
    const int height = std::max<int>(kBoxHeight, int(box_->Frame().Height()));
    box_->Resize(GuiRect(std::int16_t(boxLeft), f.top, f.right, std::int16_t(f.top + height - 1)));
    frame_.bottom = std::int16_t(f.top + height - 1);
    client_ = frame_;
}

void SequenceRow::DrawSelf(GuiScreen& s) {
    const GuiRect f = Frame();
    s.DrawRectangle(this, f, GuiPen{0, 0, GuiPen::kFilled}, 0, kGuiModeCopy);
    const GuiRect b = box_->Frame();
    const int mid = (b.top + b.bottom) / 2;
    if (initial_ == 0) {
        const GuiBitmap& mark = Graph3DPicture(selected_ ? G3Pic::kMarkOn : G3Pic::kMarkOff);
        s.DrawBitmap(this, f.left + 2, mid - kMarkSize / 2, &mark, 0, kGuiModeCopy);
    }
    const GuiFont* font = GuiGetFont(kLabelFont);
    const int h = GuiFontTextHeight(font, label_.c_str());
    s.DrawText(this, f.left + 2 + kMarkSize + 3, mid - h / 2, label_.c_str(), GuiPen{1, 0, 0}, font);
}

std::string SequenceRow::Text() const {
    MthEditor* editor = box_->GetEditor();
    if (!editor) return {};
    const MbString text = editor->GetInputText(false);
    return text.Text() ? std::string(text.Text(), std::size_t(text.ByteLength())) : std::string();
}

void SequenceRow::SetSelected(bool on) {
    if (initial_ != 0) return;
    if (on) {
        // Only a text that tokenizes to something can be selected.
        const std::string text = Text();
        std::vector<char> tokens(text.size() * 2 + 16);
        int length = 0, position = 0;
        if (text.empty() || TxtToTokens(text.c_str(), tokens.data(), &length, &position) != 0 ||
            length == 0)
            return;
    }
    selected_ = on;
    SeqSetSelected(sequence_, type_, on);
    if (IsShown()) GuiRepaint(this);
}

void SequenceRow::ShowZero() {
    if (initial_ == 0) return;
    box_->SetLinearText(MbString("0"), false, false);
    hasText_ = true;
    UpdateLabel();
}

int SequenceRow::Commit(bool report) {
    std::string text = Text();
    const auto fail = [&](int code, int position) {
        if (!report) return 1;
        OsErrorBox(code, false);
        if (initial_ == 0) {
            selected_ = false;
            SeqSetSelected(sequence_, type_, false);
        }
        GuiSetFocus(box_->GetEditor());
        if (MthEditor* editor = box_->GetEditor())
            editor->Caret().SetCursorAtTextOffset(position > 0 ? position - 1 : 0, true);
        if (IsShown()) GuiRepaint(this);
        return 1;
    };
    if (initial_ == 0) {
        if (text.empty()) return 0;
        text = SeqInsertTimesAfterN(text);
        std::vector<char> tokens(text.size() * 2 + 16);
        int length = 0, position = 0;
        if (const int code = TxtToTokens(text.c_str(), tokens.data(), &length, &position))
            return fail(code, position);
        SeqClearDefinition(sequence_, type_, false);
        if (SeqWriteDefinition(sequence_, type_, text) != 0) return fail(kCasInsufficientMemory, 0);
        if (report) SeqNotifyGraph();
        return 0;
    }
    BcdReal value = GrfRealInt(0);
    if (!text.empty())
        if (const int code = GrfTextToReal(text.c_str(), value, true)) return fail(code, 0);
    if (GrfWriteCodeNumber(SeqDefinitionCode(type_, sequence_, initial_), value) != 0)
        return fail(kCasInsufficientMemory, 0);
    if (report) {
        char shown[kBcdTextCapacity] = {};
        BcdToTextNormalZ(value, shown);
        box_->SetLinearText(MbString(shown), false, false);
        hasText_ = true;
        UpdateLabel();
        Layout();
        SeqNotifyGraph();
    }
    return 0;
}

void SequenceRow::BoxExe(MthLineField*) {
    if (Commit(true)) return;
    if (initial_ == 0 && !selected_) SetSelected(true);
    if (owner_.exeDone) owner_.exeDone(this);
}

void SequenceRow::BoxChanged(MthLineField*) {
    const bool now = !Text().empty();
    if (now == hasText_) return;
    hasText_ = now;
    if (!now && initial_ == 0) {
        // An emptied definition goes, with its selection.
        SeqClearDefinition(sequence_, type_, false);
        selected_ = false;
        SeqSetSelected(sequence_, type_, false);
        if (owner_.emptied) owner_.emptied(this);
    }
    UpdateLabel();
    Layout();
    if (owner_.layout) owner_.layout();
    if (IsShown()) GuiRepaint(this);
}

void SequenceRow::BoxResized() {
    Layout();
    if (owner_.layout) owner_.layout();
}

void SequenceRow::BoxKey(MthLineField*, std::uint16_t key) {
    if (owner_.move) owner_.move(this, key == kDown);
}

void SequenceRow::Tapped(int x, int) {
    if (x <= Frame().left + kMarkSize + 2)
        SetSelected(!selected_);
    else if (box_ && box_->GetEditor())
        // The label belongs to the row: its field takes the keys.
        GuiSetFocus(box_->GetEditor());
}

// ---- panel ----

SequenceTabPanel::SequenceTabPanel(const GuiRect& rect) : GrfSheetPanelT(rect, 2, 1) {
    // A row reached by EXE or the cursor keys takes typing after its text.
    SetCaretAtEnd(true);
    SetTabText(0, GuiOsMessageText(795));
    SetTabText(1, GuiOsMessageText(796));
    LayoutTabs();
    explicit_ = GrfGetSequenceSetting0() != 0;
    type_ = SeqCurrentType();
    SelectTab(explicit_ ? 1 : 0);
    FillSheet();
}

void SequenceTabPanel::FillSheet() {
    int top = BeginFill();
    SequenceRowOwner owner = RowOwner(false);
    owner.emptied = [this](SequenceRow* row) {
        if (explicit_) return;
        for (SequenceRow* other : rows_)
            if (other->Sequence() == row->Sequence() && other->Initial() != 0) {
                other->ShowZero();
                other->Commit(false);
            }
    };
    for (int s = 1; s <= 3; ++s) {
        std::string text;
        bool selected = false;
        SeqReadSettingForCommand(s, text, selected, type_);
        AddRow(top, s, type_, 0, GrfFirstChars(text, SequenceRow::kBoxLimit), selected, owner);
        for (int k : InitialRows(type_))
            AddRow(top, s, type_, k, InitialText(type_, s, k), false, owner);
    }
    EndFill();
}

bool SequenceTabPanel::StoreAllRows(bool report) {
    BeginBusy();
    StoreMeter meter(!report);
    const int step = rows_.empty() ? 100 : 100 / int(rows_.size());
    const bool failed =
        CommitRows(report, [&](std::size_t i) { meter.Set(step * int(i + 1)); });
    // With report a failure ended the pass.
    if (failed && report) return true;
    GrfFamilyGlobals().lastStoreMeter = meter.Value();
    return failed;
}

int SeqEditorLastStoreMeter() {
    return GrfFamilyGlobals().lastStoreMeter;
}

void SequenceTabPanel::ChooseType(int type) {
    if (type < SeqType::kNext || type > SeqType::kTwoStepFromOne) return;
    OsSetSetupFlag(kFlagRecursionType, std::uint8_t(type - SeqType::kNext));
    if (explicit_) return;
    type_ = type;
    FillSheet();
}

void SequenceTabPanel::TabChanged() {
    explicit_ = Sheet() == 1;
    GrfSetSequenceSetting0(explicit_ ? 1 : 0);
    type_ = SeqCurrentType();
    FillSheet();
}

void SequenceTabPanel::ClearAll() {
    for (int type = SeqType::kNext; type <= SeqType::kExplicit; ++type)
        for (int s = 1; s <= 3; ++s) {
            SeqClearDefinition(s, type, true);
            SeqSetSelected(s, type, false);
        }
    OsSetSetupFlag(kFlagRecursionType, 0);
    GrfSetSequenceSetting4(0);
    GrfSetSequenceSetting0(0);
    explicit_ = false;
    type_ = SeqType::kNext;
    SelectTab(0);
    FillSheet();
}

void SequenceTabPanel::ClearSheet() {
    for (int s = 1; s <= 3; ++s) {
        SeqClearDefinition(s, type_, !explicit_);
        SeqSetSelected(s, type_, false);
    }
    FillSheet();
}

// ---- window ----

SequenceEditorWindow::SequenceEditorWindow(const GuiRect& rect, OsApplication* app)
    : GrfEditorWindowBase(rect, app, kWindowType) {
    panel_ = new SequenceTabPanel(Client());
    SetSheets(panel_);
}

void SequenceEditorWindow::MarkActive() {
    OsAppView::MarkActive();
    UpdateMenu();
    if (choice_) choice_->ClampIndex(GrfGetSequenceSetting4());
    RefreshStatus();
}

void SequenceEditorWindow::BarsBuilt() {
    UpdateMenu();
    FillToolBar();
}

void SequenceEditorWindow::FillToolBar() {
    choice_ = typeChoice_ = nullptr;
    OsAppToolPanel* panel = IconPanel();
    if (!panel) return;
    // Filled anew: the mode decides one of the icons.
    for (OsToolPage* page : {panel->Page1(), panel->Page2()})
        while (GuiObject* icon = page ? page->FirstChild() : nullptr) delete icon;
    // The table's derived columns: choosing one opens the table.
    choice_ = SeqAddDerivedChoice(panel);
    SeqAddToolButton(panel, OsWindowRequestNumber::kSequenceRange,
                     GrfGraphToolIcon(OsWindowRequestNumber::kSequenceRange));
    // n for explicit definitions, else the recursion type.
    if (panel_->ExplicitMode())
        SeqAddToolButton(panel, SeqMenuCommand::kN, SeqToolPicture(SeqMenuCommand::kN));
    else
        typeChoice_ = SeqAddTypeChoice(panel);
    // The sequence graph, the run window and Delete.
    SeqAddToolButton(panel, GrfCommand::kWebPlot, SeqToolIcon(GrfCommand::kWebPlot));
    SeqAddToolButton(panel, GrfWindowType::kSequenceRun, GrfGraphToolIcon(GrfWindowType::kSequenceRun));
    SeqAddToolButton(panel, kDelete, &Graph3DPicture(G3Pic::kDelete));
    if (panel->IsShown()) GuiRepaint(panel);
}

const GuiMenuEntry* SequenceEditorWindow::MenuDescription() {
    return kBar;
}

void SequenceEditorWindow::UpdateMenu() {
    GuiMenuBar* bar = MenuBar();
    if (!bar) return;
    const bool explicitMode = panel_->ExplicitMode();
    const int type = SeqType::kNext + OsGetSetupFlag(kFlagRecursionType);
    const auto enable = [bar](int command, bool on) {
        if (auto* item = dynamic_cast<GuiMenuItem*>(bar->Find(std::uint16_t(command), true)))
            item->SetEnabled(on);
    };
    for (int t = SeqType::kNext; t <= SeqType::kTwoStepFromOne; ++t) {
        enable(t, !explicitMode);
        bar->CheckItemQuiet(std::uint16_t(t), t == type);
    }
    for (int s = 0; s < 3; ++s) {
        const int term = SeqMenuCommand::kTerm + 3 * s;
        enable(term, !explicitMode);
        enable(term + 1, !explicitMode && SeqIsTwoStep(type));
        enable(term + 2, false);
        enable(SeqMenuCommand::kExplicit + s, explicitMode);
    }
}

int SequenceEditorWindow::RunCommand(int command) {
    constexpr int kDerived = SequenceTableWindow::kFirstDerivedRequest;
    if (command >= kDerived && command <= SequenceTableWindow::kLastDerivedRequest)
        GrfSetSequenceSetting4(command - kDerived);
    switch (command) {
        case SeqType::kNext:
        case SeqType::kNextFromOne:
        case SeqType::kTwoStep:
        case SeqType::kTwoStepFromOne:
            panel_->ChooseType(command);
            UpdateMenu();
            if (typeChoice_) typeChoice_->ClampIndex(command - SeqType::kNext);
            return 0;
        case GrfSheetTabs::kId:
            panel_->TabChanged();
            UpdateMenu();
            FillToolBar();
            return 0;
        case GrfSheetTabs::kRenameCommand:
            return 0;
        case GrfSheetCommand::kRefill:
            if (panel_->ExplicitMode() != (GrfGetSequenceSetting0() != 0)) panel_->TabChanged();
            return 0;
        case 3122:
            return panel_->StoreAllRows(true) ? 1 : 0;
        case kDerived: case kDerived + 1: case kDerived + 2: case kDerived + 3: case kDerived + 4:
        case OsWindowRequestNumber::kSequenceRange: case GrfCommand::kWebPlot:
        case GrfWindowType::kSequenceRun:
            if (panel_->StoreAllRows(true)) return 0;
            OsOpenWindowOfType(std::int16_t(command), 0, 1);
            return 0;
        case GrfSheetCommand::kClearSheet:
            if (GrfConfirmClearSheet()) panel_->ClearSheet();
            return 0;
        case kClearAll:
            if (OsConfirmClearAll() != GuiButtonId::kOk) return 0;
            panel_->ClearAll();
            UpdateMenu();
            return 0;
        case 3192:
        case 3193:
            OsSetSetupFlag(kFlagSums, command == 3192 ? 1 : 0);
            return 0;
        case 3194:
        case 3195:
        case 3196:
            OsSetSetupFlag(kFlagSketchLine, std::uint8_t(command == 3194   ? 1
                                                         : command == 3195 ? 0
                                                                           : 2));
            return 0;
        case kDelete: {
            // The tool button took the focus: the box the view remembers.
            GuiPresentationManager* pm = GuiGetPresentationManager();
            auto* box = pm ? dynamic_cast<MthEditor*>(pm->KeyOwner()) : nullptr;
            if (!box) box = dynamic_cast<MthEditor*>(FocusChild());
            if (box) {
                GuiSetFocus(box);
                GuiMessage clear;
                clear.type = GuiMsg::kKeypadCommand;
                clear.target = box;
                box->Message(clear);
            }
            return 0;
        }
        default:
            if (command >= SeqMenuCommand::kFirst && command <= SeqMenuCommand::kLast) {
                SeqTypeMenuItem(command, FocusChild());
                return 0;
            }
            return 1;
    }
}

}  // namespace tl
