#include "apps/notefolio/nfo_notes_window.h"

#include <cstring>

#include "algebra/text/txt_text_var.h"
#include "apps/notefolio/nfo_window.h"
#include "base/mb_char.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_clip_data.h"
#include "base/var_stream.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_choice_button.h"
#include "gui/gui_menu_table.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_scroll_view.h"
#include "mathdisplay/mth_stored.h"
#include "mathdisplay/mth_text_box.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_screen_halves.h"
#include "os/os_tool_panel.h"
#include "os/os_window_command.h"

namespace tl {

namespace {

constexpr std::uint8_t kNoteVarType = 6;
constexpr std::uint8_t kOldNoteType = 71;
constexpr int kCompressedTextMode = 1;
constexpr std::uint16_t kVarManagerCommand = OsSettingsCommand::kMemoryUsage;

constexpr std::uint16_t Signal(std::uint16_t command) {
    return GuiSignalType(command, 8);
}

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
constexpr GuiMenuEntry kSeparator{"", -1, 0, GuiMenuFlag::kSeparator, nullptr};
constexpr GuiMenuEntry kEnd{nullptr, 0, 0, 0, nullptr};

// Menus list their entries bottom first.
const GuiMenuEntry kEditMenu[] = {
    {"Clear All", -1, NfoCmd::kClearAll, kOn, nullptr},
    kSeparator,
    {"Select All", -1, NfoCmd::kSelectAll, kOn, nullptr},
    {"Paste", -1, NfoCmd::kPaste, kOn, nullptr},
    {"Copy", -1, NfoCmd::kCopy, kOn, nullptr},
    {"Cut", -1, NfoCmd::kCut, kOn, nullptr},
    kSeparator,
    {"Undo/Redo", -1, NfoCmd::kUndoRedo, kOn, nullptr},
    kEnd,
};
const GuiMenuEntry kMenuBar[] = {
    {"Edit", -1, 0, kOn, kEditMenu},
    kEnd,
};

const GuiChoice kStyleBoth[] = {
    {NfoToolPicture(NfoCmd::kStyleText), NfoCmd::kStyleText},
    {NfoToolPicture(NfoCmd::kStyleMath), NfoCmd::kStyleMath},
    {nullptr, 0},
};
const GuiChoice kStyleText[] = {
    {NfoToolPicture(NfoCmd::kStyleText), NfoCmd::kStyleText},
    {nullptr, 0},
};

}  // namespace

std::string NfoCutNoteText(const char* text, std::size_t limit) {
    std::string out;
    if (text == nullptr) return out;
    const char* p = text;
    while (*p != 0) {
        const int width = MbNavCharWidth(p);
        if (out.size() + std::size_t(width) > limit) break;
        out.append(p, std::size_t(width));
        p += width;
    }
    return out;
}

// ---- the pane ----

NfoNotesPane::NfoNotesPane(const GuiRect& frame) : GuiWindow(frame, 0) {
    type_ = kType;
    const GuiRect at(client_.left, client_.top, GuiClamp16(client_.right - 1),
                     GuiClamp16(client_.top + 100));
    editor_ = new MthEditor(at, true, 0, false, 1, kMthFieldBoxLimit, kMthFieldTextLimit);
    Add(editor_, false);
    editor_->Layout().SetWrapWidth(WrapWidth());
    SetScrollMode(kScrollMode);
    Fit();
}

bool NfoNotesPane::SetExpression(const RefHandle& box, bool raise) {
    if (!box.IsSet() || editor_ == nullptr) return false;
    return editor_->SetExpression(box, raise);
}

void NfoNotesPane::Resize(const GuiRect& frame) {
    GuiWindow::Resize(frame);
    if (editor_ == nullptr) return;
    editor_->Layout().SetWrapWidth(WrapWidth());
    Fit();
}

bool NfoNotesPane::ShowInClient(const GuiRect& rect) {
    if (client_.ContainsRect(rect)) return false;
    // The window's scrolling takes far edges as the first pixel past the span.
    ScrollRectIntoView(
        GuiRect(rect.left, rect.top, GuiClamp16(rect.right + 1), GuiClamp16(rect.bottom + 1)), 3);
    return true;
}

bool NfoNotesPane::ShowCaret() {
    return editor_ != nullptr && editor_->CaretShown() &&
           ShowInClient(editor_->Caret().CursorRect());
}

void NfoNotesPane::RedrawShown() {
    if (!IsShown()) return;
    InvalidateClient();
    Draw();
}

bool NfoNotesPane::Fit() {
    // Re-wrapping resizes the editor, which asks for a fit again.
    if (editor_ == nullptr || fitting_) return false;
    fitting_ = true;
    bool changed = false;
    if (!client_.ContainsRect(editor_->Frame())) changed = ShowCaret();
    if (CheckScrollBars()) {
        changed = true;
        editor_->Layout().SetWrapWidth(WrapWidth());
        // The re-wrapped content gives the bars their ranges.
        CheckScrollBars();
    }
    fitting_ = false;
    return changed;
}

uint16_t NfoNotesPane::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kResize:
        case GuiMsg::kShow:
        case GuiMsg::kParentResized: {
            const uint16_t answer = GuiWindow::Message(m);
            Fit();
            return answer;
        }
        case GuiMsg::kPenMove:
        case GuiMsg::kPenUp:
        case GuiMsg::kPointerEnter:
        case GuiMsg::kPointerLeave:
            return editor_ != nullptr ? editor_->Message(m) : 0;
        case GuiMsg::kPenDown:
            if (editor_ == nullptr) return 0;
            GuiSetFocus(editor_);
            return editor_->Message(m);
        case GuiMsg::kGainFocus: {
            const uint16_t answer = GuiWindow::Message(m);
            GuiPresentationManager* pm = GuiGetPresentationManager();
            if (pm != nullptr && editor_ != nullptr && pm->KeyOwner() == this) GuiSetFocus(editor_);
            // What the loop delivers may close the strip, its window and this pane with it.
            const GuiWatch self(this);
            if (GuiMessageQueue* queue = GuiGetMessageQueue()) GuiRunModalLoop(queue);
            if (self && ShowCaret()) RedrawShown();
            return answer;
        }
        case MthEditorMsg::kResized:
        case MthEditorMsg::kChanged:
            if (parent_ != nullptr && parent_->IsShown()) {
                Fit();
                if (editor_ != nullptr) editor_->InvalidateClient();
                RedrawShown();
            }
            return GuiWindow::Message(m);
        case MthEditorMsg::kCursorMoved:
            if (ShowCaret()) RedrawShown();
            // The window follows the cursor's style whether or not it scrolled.
            return GuiWindow::Message(m);
        case MthEditorMsg::kSelectionChanged:
            if (m.data > 0) {
                const GuiPoint p = GuiPoint::FromPacked(m.Word0());
                if (ShowInClient(GuiRect(p.x, p.y, p.x, p.y))) RedrawShown();
            }
            return GuiWindow::Message(m);
        default:
            return GuiWindow::Message(m);
    }
}

// ---- the window ----

NfoNotesWindow::NfoNotesWindow(const GuiRect& rect, OsApplication* app, const char* folder,
                               const char* name, std::uint8_t windowType)
    : OsAppView(rect, nullptr, nullptr, app), folder_(folder ? folder : ""), name_(name ? name : "") {
    type_ = windowType;
    pane_ = new NfoNotesPane(Client());
    Add(pane_, false);
    Load();
    if (MthEditor* editor = Editor()) {
        editor->Caret().SetCursorHome();
        SetFocusChild(editor);
    }
}

NfoNotesWindow::~NfoNotesWindow() {
    if (McsGetStoreBlock() != nullptr) Save();
}

MthEditor* NfoNotesWindow::Editor() const {
    return pane_ != nullptr ? pane_->GetEditor() : nullptr;
}

bool NfoNotesWindow::HasContent() const {
    MthEditor* editor = Editor();
    MthBox* root = editor != nullptr ? editor->Root() : nullptr;
    return root != nullptr && root->Length() > 0;
}

void NfoNotesWindow::Load() {
    if (!ImportOldText()) {
        VarInStream in(name_.c_str(), folder_.c_str(), kNoteVarType);
        if (in.TargetExists() && !in.HasError()) {
            RefHandle box = MthReadBox(in);
            if (box.IsSet() && !in.HasError() && Editor() != nullptr) pane_->SetExpression(box, false);
        }
    }
    dirty_ = false;
}

bool NfoNotesWindow::ImportOldText() {
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (name_.empty() || McsFindVar(folder_.c_str(), name_.c_str(), &type, nullptr, &data, &size) != 0 ||
        type != kOldNoteType)
        return false;
    const std::uint8_t* p = McsPtr(data, size);
    const char* params = nullptr;
    const char* body = nullptr;
    int mode = 0;
    if (p == nullptr || TxtTextVarMode(p, size, type, &params, &body, &mode) != 0 || mode == kCompressedTextMode)
        return false;
    std::string text;
    if (body != nullptr) {
        // The body runs to its end mark, inside the variable.
        const char* end = reinterpret_cast<const char*>(p) + size;
        const char* stop = body;
        while (stop < end && *stop != 0 && static_cast<unsigned char>(*stop) != 0xFF) ++stop;
        text.assign(body, stop);
    }
    const std::string cut = NfoCutNoteText(text.c_str(), kNfoOldNoteBytes);
    RefHandle box(MthTextBox::FromString(MbString(cut.c_str())));
    if (Editor() != nullptr) pane_->SetExpression(box, false);
    McsDeleteVar(folder_.c_str(), name_.c_str());
    dirty_ = true;
    Save();
    return true;
}

bool NfoNotesWindow::Save() {
    if (!dirty_) return true;
    MthEditor* editor = Editor();
    if (editor == nullptr || name_.empty()) return false;
    RefHandle box = editor->GetContent();
    if (!box.IsSet()) box = RefHandle(MthTextBox::FromString(MbString("")));
    VarOutStream out(name_.c_str(), folder_.c_str(), kNoteVarType);
    MthBoxOf(box)->Write(out);
    out.Finish();
    if (out.IsWritingPass()) {
        MthBoxOf(box)->Write(out);
        if (out.IsOpenAndGood()) dirty_ = false;
    }
    out.Close();
    return !dirty_;
}

const GuiMenuEntry* NfoNotesWindow::MenuDescription() {
    return kMenuBar;
}

void NfoNotesWindow::BarsBuilt() {
    OsAppView::BarsBuilt();
    OsAppToolPanel* panel = IconPanel();
    if (panel == nullptr) return;
    styleChoice_ = new GuiChoiceButton(OsDefaultIconSize(), kStyleBoth, GuiButtonStyle::kEnabled);
    panel->AppendAtRight(styleChoice_, false);
    for (const std::uint16_t command : {NfoCmd::kCut, NfoCmd::kCopy, NfoCmd::kPaste, kVarManagerCommand})
        panel->AppendAtRight(new GuiBitmapButton(OsDefaultIconSize(), NfoToolPicture(command), command,
                                                 GuiButtonStyle::kEnabled, GuiType::kToolBarButton, true),
                             false);
    UpdateToolBar();
}

void NfoNotesWindow::ReleaseBars() {
    styleChoice_ = nullptr;
    OsAppView::ReleaseBars();
}

void NfoNotesWindow::UpdateToolBar() {
    MthEditor* editor = Editor();
    if (styleChoice_ == nullptr || editor == nullptr) return;
    if (editor->IsReadOnly()) {
        styleChoice_->SetChoices(kStyleText);
        styleChoice_->SetLatched(false);
        return;
    }
    styleChoice_->SetChoices(kStyleBoth);
    styleChoice_->SetLatched(true);
    styleChoice_->SelectValue(editor->Fonts().IsSecondFontCurrent() ? NfoCmd::kStyleMath
                                                                    : NfoCmd::kStyleText);
}

void NfoNotesWindow::Resize(const GuiRect& frame) {
    OsAppView::Resize(frame);
    if (pane_ == nullptr) return;
    pane_->Resize(Client());
    if (MthEditor* editor = Editor()) editor->Layout().SetWrapWidth(pane_->WrapWidth());
}

uint16_t NfoNotesWindow::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kPaste:
        case Signal(NfoCmd::kPaste): {
            OsApplication* app = OsCurrentApplication();
            OsClipData* clip = app != nullptr ? app->GetClipboard() : nullptr;
            MthEditor* editor = Editor();
            if (clip != nullptr && editor != nullptr && clip->IsKind(OsClipKind::kExprWithLineBreak)) {
                RefHandle box;
                clip->GetExpr(box);
                if (box.IsSet()) {
                    editor->Clipboard().PasteBox(box);
                    return 0;
                }
            }
            if (pasting_ || editor == nullptr) return 0;
            pasting_ = true;
            GuiMessage copy = m;
            copy.type = GuiMsg::kPaste;
            copy.target = editor;
            copy.source = this;
            const uint16_t answer = editor->Message(copy);
            pasting_ = false;
            return answer;
        }
        case GuiMsg::kPowerOff:
            Save();
            return OsAppView::Message(m);
        case MthEditorMsg::kChanged:
            dirty_ = true;
            return 0;
        case MthEditorMsg::kCursorMoved:
        case MthEditorMsg::kSelectionChanged:
            UpdateToolBar();
            break;
        case Signal(NfoCmd::kClearAll):
            if (HasContent() && OsConfirmClearAll() == 1002) {
                Editor()->SetExpression(RefHandle(MthTextBox::FromString(MbString(""))), false);
                dirty_ = true;
                InvalidateClient();
                Draw();
            }
            return 0;
        case Signal(NfoCmd::kStyleText):
        case Signal(NfoCmd::kStyleMath):
        case Signal(NfoCmd::kStyleToggle):
            if (MthEditor* editor = Editor()) editor->Fonts().ToggleSecondFont();
            UpdateToolBar();
            InvalidateClient();
            Draw();
            return 0;
        case Signal(NfoCmd::kSelectAll):
            if (MthEditor* editor = Editor()) editor->Caret().SelectAll();
            return 0;
        default:
            break;
    }
    return OsAppView::Message(m);
}

}  // namespace tl
