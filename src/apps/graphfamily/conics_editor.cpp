#include "apps/graphfamily/conics_editor.h"

#include <cstring>
#include <vector>

#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/editor/graph_status_bar.h"
#include "apps/graph/shared/grf_menus.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/graphfamily/conics_pictures.h"
#include "base/gui_rect_of.h"
#include "base/mb_string.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_text_ids.h"
#include "gui/gui_toggle_button.h"
#include "gui/gui_widget_paint.h"
#include "gui/gui_window.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"
#include "os/os_messages.h"
#include "os/os_tool_panel.h"
#include "os/os_window_command.h"
#include "os/os_window_factory.h"
#include "os/os_window_holder.h"

namespace tl {

const char* const ConicsForms[kConicsFormCount] = {
    "x=A*(y-K)^2+H",       "x=A*y^2+B*y+C",
    "y=A*(x-H)^2+K",       "y=A*x^2+B*x+C",
    "(x-H)^2+(y-K)^2=R^2", "A*x^2+A*y^2+B*x+C*y+D=0",
    "(x-H)^2/A^2+(y-K)^2/B^2=1", "(x-H)^2/A^2-(y-K)^2/B^2=1",
    "(y-K)^2/A^2-(x-H)^2/B^2=1", "A*x^2+B*x*y+C*y^2+D*x+E*y+F=0",
};
const int kConicsFormCodes[kConicsFormCount] = {2, 3, 4, 5, 7, 8, 9, 11, 12, 1};

namespace {

constexpr const char* kFolder = "system";
constexpr const char* kName = "ConicsEq";
constexpr std::uint8_t kStringType = 5;
constexpr int kCantTransform = 72;
constexpr int kNoMemory = 4;
constexpr std::uint16_t kDraw = 3098;
constexpr std::uint16_t kInsertForm = 3099;
constexpr std::uint16_t kFit = ConicsEditorWindow::kFitCommand;
constexpr std::uint16_t kReload = 3121;
constexpr std::uint16_t kClearAll = 3158;
constexpr std::uint16_t kOpenWindow = 3512;
constexpr std::uint16_t kCancel = 1003;
constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;

// Menu tables list their entries bottom first.
constexpr auto kEditMenu = GrfMenu::EditorEditMenu(kClearAll);
const GuiMenuEntry kFormMenu[] = {
    {"Insert Conics Form", GuiText::kInsertConicsForm, kInsertForm, kOn, nullptr},
    GrfMenu::kEnd,
};
const GuiMenuEntry kFitMenu[] = {
    {"Fit into Conics Form", GuiText::kFitIntoConicsForm, kFit, kOn, nullptr},
    GrfMenu::kEnd,
};
const GuiMenuEntry kBar[] = {
    {"Fit", GuiText::kFit, 0, kOn, kFitMenu},
    {"Form", GuiText::kForm, 0, kOn, kFormMenu},
    GrfMenu::kEdit.Over(kEditMenu.data()),
    GrfMenu::kEnd,
};

std::uint32_t StoredSize(std::size_t length) {
    return std::uint32_t((length + 4) & ~std::size_t(3));
}

// Element `index` (from 0) of a list's display text, empty when missing.
std::string Element(const std::string& list, int index) {
    MbString out;
    GrfListElementText(out, list.c_str(), index);
    return out.Text() ? std::string(out.Text()) : std::string();
}

}  // namespace

bool ConicsReadEquation(std::string& tokens) {
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(kFolder, kName, &type, nullptr, &data, &size) != 0 || type != kStringType)
        return false;
    const std::uint8_t* bytes = McsPtr(data, size);
    if (!bytes || size == 0) return false;
    const auto* text = reinterpret_cast<const char*>(bytes);
    tokens.assign(text, strnlen(text, size));
    return true;
}

int ConicsStoreEquation(const std::string& tokens) {
    if (tokens.empty()) {
        McsDeleteVar(kFolder, kName);
        return 0;
    }
    std::vector<std::uint8_t> bytes(StoredSize(tokens.size()), 0);
    std::memcpy(bytes.data(), tokens.data(), tokens.size());
    // Replaced in place: when the store fails the old equation is kept.
    return McsStoreVar(kFolder, kName, kStringType, std::uint32_t(bytes.size()), bytes.data());
}

bool ConicsEquationIs(const std::string& tokens) {
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (tokens.empty() || McsFindVar(kFolder, kName, &type, nullptr, &data, &size) != 0)
        return false;
    if (type != kStringType || size != StoredSize(tokens.size())) return false;
    const std::uint8_t* bytes = McsPtr(data, size);
    return bytes && std::memcmp(bytes, tokens.c_str(), tokens.size() + 1) == 0;
}

int ConicsFitToForm(std::string& tokens, int index) {
    if (index < 0 || index >= kConicsFormCount) return kCantTransform;
    std::string result;
    const std::string text = "conicsForm(" + GrfDisplayText(tokens) + "," +
                             std::to_string(kConicsFormCodes[index]) + ")";
    if (GrfEvaluateText(text, result) != 0) return kCantTransform;
    const std::string form = Element(result, 7);
    if (form.empty()) return kCantTransform;
    MbString converted;
    int error = 0;
    GrfStrTokenize(converted, MbString(form.c_str()), &error);
    if (error != 0 || !converted.Text() || !converted.Text()[0]) return kCantTransform;
    tokens = converted.Text();
    return 0;
}

// ---- the form dialog ----

ConicsSelectFormDialog::ConicsSelectFormDialog(int* index)
    : OsDialog(3, 1, "Select Conics Form", 0, 0, 0), index_(index) {
    const GuiRect c = Client();
    const int l = c.left, t = c.top, r = c.right, b = c.bottom;
    auto* ok = new GuiTextButton(GuiRectOf(l + 30, b - 15, l + 30 + 38, b - 4), "OK",
                                 GuiButtonId::kOk, 0x8080);
    Add(ok, false);
    Add(new GuiTextButton(GuiRectOf(l + 76, b - 15, l + 76 + 38, b - 4), "Cancel", kCancel, 0x8080),
        false);
    for (int k = 0; k < kConicsFormCount; ++k) {
        auto* radio = new GuiRadioButton(GuiRectOf(l + 3, t + 11 + 16 * k, r - 3, t + 26 + 16 * k), "",
                                         std::uint16_t(kFirstRadioId + k), 0x8000);
        Add(radio, false);
        radios_[k] = radio;
        if (k == 0) radio->Select(true);
    }
}

std::uint16_t ConicsSelectFormDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(GuiButtonId::kOk, 8)) {
        int chosen = -1;
        for (int k = 0; k < kConicsFormCount && chosen < 0; ++k)
            if (radios_[k] && radios_[k]->IsSelected()) chosen = k;
        if (chosen < 0) return 0;
        if (index_) *index_ = chosen;
    }
    return OsDialog::Message(m);
}

void ConicsSelectFormDialog::DrawSelf(GuiScreen& screen) {
    OsDialog::DrawSelf(screen);
    const GuiRect c = Client();
    const GuiBitmap& picture = ConicsFormPicture();
    screen.DrawBitmap(this, c.left + 12, c.top + 11, &picture, 0, 0);
}

// ---- the editor ----

ConicsEditorWindow::ConicsEditorWindow(const GuiRect& rect, OsApplication* app)
    : GrfEditorWindowBase(rect, app, kWindowType) {
    const GuiRect c = Client();
    Add(new GuiPrompt(GuiRectOf(c.left, c.top, c.right, c.top + 11), "Conics Equation:", 0, 0x4041),
        false);
    editor_ = new MthLineField(GuiPoint{c.left, std::int16_t(c.top + 13)},
                               GuiPoint{std::int16_t(c.right - 11), c.bottom}, 0, kEditorId, 1,
                               false, 15360, 15360);
    Add(editor_, true);
    SetFocusChild(editor_);
    ShowStored();
}

ConicsEditorWindow::~ConicsEditorWindow() {
    // The equation is kept without any message; a failed store keeps the
    // old one.
    if (editor_) ConicsStoreEquation(Text());
}

void ConicsEditorWindow::BarsBuilt() {
    OsAppToolPanel* panel = IconPanel();
    if (!panel) return;
    for (std::uint16_t command : {kDraw, kInsertForm, kFit, OsSettingsCommand::kViewWindow}) {
        panel->AppendAtRight(new GuiBitmapButton(GuiRect(0, 0, 21, 15), &ConicsToolPicture(command),
                                                 command, 0x8000, GuiType::kToolBarButton, true),
                             false);
    }
}

const GuiMenuEntry* ConicsEditorWindow::MenuDescription() {
    return kBar;
}

void ConicsEditorWindow::Resize(const GuiRect& frame) {
    OsAppView::Resize(frame);
    if (!editor_) return;
    const GuiRect c = Client();
    const GuiRect e = editor_->Frame();
    editor_->Resize(GuiRectOf(e.left, e.top, c.right - 11, e.bottom));
}

std::string ConicsEditorWindow::Text() const {
    MthEditor* editor = editor_ ? editor_->GetEditor() : nullptr;
    if (!editor) return {};
    const MbString text = editor->GetInputText(false);
    return text.Text() ? std::string(text.Text(), std::size_t(text.ByteLength())) : std::string();
}

void ConicsEditorWindow::Show(const std::string& tokens) {
    if (!editor_) return;
    MthEditor* editor = editor_->GetEditor();
    if (tokens.empty()) {
        if (editor) editor->Editing().Clear();
    } else {
        editor_->SetLinearText(MbString(GrfDisplayText(tokens).c_str()), false, false);
    }
    if (editor) editor->Caret().PlaceCursorAtEnd();
}

void ConicsEditorWindow::ShowStored() {
    std::string tokens;
    if (!ConicsReadEquation(tokens)) tokens.clear();
    Show(tokens);
}

bool ConicsEditorWindow::Store() {
    if (ConicsStoreEquation(Text()) == 0) return true;
    OsErrorBox(kNoMemory, false);
    Show("");
    GuiRepaint(this);
    return false;
}

void ConicsEditorWindow::MarkActive() {
    OsAppView::MarkActive();
    ShowStored();
    RefreshStatus();
    GuiRepaint(this);
}

void ConicsEditorWindow::MarkInactive() {
    if (!saveOnLeave_) {
        // Draw has just stored the text.
        saveOnLeave_ = 1;
    } else {
        const std::string text = Text();
        if (!ConicsEquationIs(text)) Store();
    }
    OsAppView::MarkInactive();
}

int ConicsEditorWindow::RunCommand(int command) {
    switch (command) {
        case kDraw: {
            OsBusyBegin();
            const std::string text = Text();
            Show(text);
            if (text.empty()) {
                ConicsStoreEquation("");
                return 0;
            }
            if (!Store()) return 0;
            saveOnLeave_ = 0;
            OsOpenWindowOfType(kDraw, 0, 1);
            return 0;
        }
        case kInsertForm: {
            int index = 0;
            OsWindowHolder holder(new ConicsSelectFormDialog(&index));
            const std::uint16_t answer = holder.Execute();
            holder.DestroyWindow();
            if (answer != GuiButtonId::kOk) return 0;
            if (editor_) editor_->SetLinearText(MbString(ConicsForms[index]), false, false);
            if (MthEditor* editor = editor_ ? editor_->GetEditor() : nullptr)
                editor->Caret().PlaceCursorAtEnd();
            GuiRepaint(this);
            return 0;
        }
        case kFit: {
            std::string text = Text();
            if (text.empty()) return 0;
            int index = 0;
            OsWindowHolder holder(new ConicsSelectFormDialog(&index));
            const std::uint16_t answer = holder.Execute();
            holder.DestroyWindow();
            if (answer != GuiButtonId::kOk) return 0;
            if (const int code = ConicsFitToForm(text, index)) {
                OsErrorBox(code, false);
                return 0;
            }
            Show(text);
            GuiRepaint(this);
            return 0;
        }
        case kReload:
            ShowStored();
            GuiRepaint(this);
            return 0;
        case kClearAll:
            if (OsConfirmClearAll() != GuiButtonId::kOk) return 0;
            Show("");
            GuiRepaint(this);
            return 0;
        default:
            return -1;
    }
}

std::uint16_t ConicsEditorWindow::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(kEditorId, 8)) {
        // EXE in the editor stores the equation, while the keys go to it.
        const GuiPresentationManager* pm = GuiGetPresentationManager();
        const MthEditor* editor = editor_ ? editor_->GetEditor() : nullptr;
        if (pm && editor && pm->KeyOwner() == editor) {
            Show(Text());
            Store();
            return 0;
        }
    }
    if (m.type == OsMsg::kAfterLoop && AfterLoop(m.data)) return 0;
    const int command = GrfCommandOf(m);
    if (command == kOpenWindow) {
        OsOpenWindowOfType(std::int16_t(m.data), 0, 1);
        return 0;
    }
    if (command >= 0 && RunCommand(command) == 0) return 0;
    return OsAppView::Message(m);
}

}  // namespace tl
