#include "apps/graph/shared/editor/graph_function_row.h"

#include <vector>

#include "algebra/text/txt_text_var.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/editor/grf_editor_dialogs.h"
#include "apps/graph/shared/editor/grf_editor_pictures.h"
#include "apps/graph/shared/editor/grf_editor_rows.h"
#include "apps/graph/shared/editor/grf_row_field.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_window.h"
#include "os/os_window_holder.h"
#include "base/mcs_vars.h"
#include "base/gui_bitmap.h"
#include "base/gui_point.h"
#include "base/mb_string.h"
#include "gui/gui_display.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_raster.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_widget_paint.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "mathdisplay/mth_scroll_view.h"
#include "apps/graph/shared/editor/grf_editor_window_base.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"

namespace tl {

namespace {

using GuiEditKeys::Key::kDown;
using GuiEditKeys::Key::kUp;
constexpr int kBoxLimit = 500;
constexpr int kRowBoxLimit = 15360;

GuiPen Ink() {
    return GuiPen{1, 0, 0};
}

}  // namespace

GraphFunctionRow::GraphFunctionRow(const GuiRect& rect, const std::string& text,
                                   const std::string& ytText, int number, std::uint32_t word,
                                   GraphRowOwner owner)
    : GrfEditorRow(rect),
      type_(GrfWordType(word)),
      style_(GrfWordStyle(word)),
      number_(number),
      selected_(GrfWordSelected(word)),
      owner_(std::move(owner)) {
    if (GrfTypeIndex(type_) < 0) type_ = GrfType::kY;
    AddStatus(GuiStatus::kTakesPen);
    const GuiPoint tl{rect.left, rect.top};
    const GuiPoint br{rect.right, std::int16_t(rect.top + kBoxHeight - 1)};
    main_ = new GrfRowField(this, tl, br, kMainId, kRowBoxLimit, kBoxLimit);
    yt_ = new GrfRowField(this, tl, br, kYtId, kRowBoxLimit, kBoxLimit);
    if (!text.empty()) main_->SetLinearText(MbString(text.c_str()), false, false);
    if (!ytText.empty()) yt_->SetLinearText(MbString(ytText.c_str()), false, false);
    hasText_ = !text.empty();
    ytHasText_ = !ytText.empty();
    GuiObject::Add(main_, false);
    if (type_ == GrfType::kParam) {
        GuiObject::Add(yt_, false);
        ytAdded_ = true;
    }
    UpdateLabels();
    Layout();
}

GraphFunctionRow::~GraphFunctionRow() {
    if (!ytAdded_) delete yt_;
}

bool GraphFunctionRow::Parametric() const {
    return type_ == GrfType::kParam;
}

int GraphFunctionRow::LabelWidth(const std::string& text) const {
    return GuiFontTextWidth(GuiGetFont(kLabelFont), text.c_str());
}

void GraphFunctionRow::UpdateLabels() {
    label_ = GrfRowVarName(type_, number_) + (hasText_ ? GrfRelationText(type_) : ":");
    ytLabel_ = "yt" + std::to_string(number_) + (ytHasText_ ? "=" : ":");
}

bool GraphFunctionRow::ShowsIcon() const {
    return hasText_ || (Parametric() && ytHasText_);
}

void GraphFunctionRow::Layout() {
    const GuiRect f = Frame();
    const int labelLeft = f.left + 2 + kCheckWidth + 3 + (ShowsIcon() ? 0 : 1);
    const int labelWidth =
        std::max(LabelWidth(label_), Parametric() ? LabelWidth(ytLabel_) : 0);
    const int boxLeft = labelLeft + labelWidth + 1;
    const int boxRight = f.right - kStyleWidth - 1;
    int top = f.top;
    auto place = [&](MthLineField* box) {
        const int height = std::max<int>(kBoxHeight, box->Frame().Height());
        box->Resize(GuiRect(std::int16_t(boxLeft), std::int16_t(top), std::int16_t(boxRight),
                            std::int16_t(top + height - 1)));
        top += height;
    };
    place(main_);
    if (Parametric()) {
        top += 2;
        place(yt_);
    }
    frame_.bottom = std::int16_t(top - 1);
    client_ = frame_;
}

void GraphFunctionRow::DrawSelf(GuiScreen& s) {
    const GuiRect f = Frame();
    s.DrawRectangle(this, f, GuiPen{0, 0, GuiPen::kFilled}, 0, kGuiModeCopy);
    const GuiRect mainBox = main_->Frame();
    const int mainMid = (mainBox.top + mainBox.bottom) / 2;
    const GuiBitmap& check = GrfCheckPicture(selected_);
    s.DrawBitmap(this, f.left + 2, (f.top + f.bottom) / 2 - kCheckHeight / 2, &check, 0,
                 kGuiModeCopy);
    const GuiFont* font = GuiGetFont(kLabelFont);
    const int labelLeft = f.left + 2 + kCheckWidth + 3 + (ShowsIcon() ? 0 : 1);
    const int textHeight = GuiFontTextHeight(font, label_.c_str());
    s.DrawText(this, labelLeft, mainMid - textHeight / 2, label_.c_str(), Ink(), font);
    if (Parametric()) {
        const GuiRect ytBox = yt_->Frame();
        s.DrawText(this, labelLeft, (ytBox.top + ytBox.bottom) / 2 - textHeight / 2,
                   ytLabel_.c_str(), Ink(), font);
        s.DrawLine(this, mainBox.left, mainBox.bottom + 1, mainBox.right, mainBox.bottom + 1,
                   Ink(), 1, kGuiModeCopy);
    }
    if (ShowsIcon()) {
        const GuiBitmap& icon = GrfLineStylePicture(style_);
        s.DrawBitmap(this, f.right - kStyleWidth + 1, mainMid - kStyleHeight / 2, &icon, 0,
                     kGuiModeCopy);
    }
}

std::string GraphFunctionRow::BoxText(const MthLineField* box) const {
    MthEditor* editor = box->GetEditor();
    if (!editor) return {};
    const MbString text = editor->GetInputText(false);
    return text.Text() ? std::string(text.Text(), std::size_t(text.ByteLength())) : std::string();
}

MthLineField* GraphFunctionRow::FocusBoxFrom(bool fromAbove) const {
    return !fromAbove && Parametric() ? yt_ : main_;
}

void GraphFunctionRow::WriteWord(int byteIndex, int value) {
    const std::string n = std::to_string(number_);
    std::vector<std::string> names;
    if (Parametric())
        names = {"xt" + n, "yt" + n};
    else
        names = {GrfRowVarName(type_, number_)};
    for (const std::string& name : names) {
        std::uint32_t word = 0;
        if (TxtReadVarWord(kGrfSystemFolder, name.c_str(), &word) != 0) continue;
        const int shift = 8 * byteIndex;
        const std::uint32_t mask = byteIndex == 0 ? 0xFFFFu : (0xFFu << shift);
        word = (word & ~mask) | ((std::uint32_t(value) << shift) & mask);
        CasWriteVarWord(kGrfSystemFolder, name.c_str(), word);
    }
}

void GraphFunctionRow::SetSelected(bool on) {
    if (on) {
        if (!hasText_ && !(Parametric() && ytHasText_)) return;
        if (Parametric()) {
            // The text must come to something once tokenized.
            std::string text = BoxText(hasText_ ? main_ : yt_);
            std::vector<char> tokens(text.size() * 2 + 16);
            int length = 0, position = 0;
            if (TxtToTokens(text.c_str(), tokens.data(), &length, &position) != 0 || length == 0)
                return;
        }
    }
    selected_ = on;
    WriteWord(3, on ? 1 : 0);
    if (IsShown()) GuiRepaint(this);
}

void GraphFunctionRow::SetLineStyle(int style) {
    style_ = style;
    WriteWord(2, style);
    Layout();
    if (IsShown()) GuiRepaint(this);
}

void GraphFunctionRow::SetType(int code) {
    if (code == type_ || hasText_ || (Parametric() && ytHasText_)) return;
    if (Parametric() && code != GrfType::kParam && ytAdded_) {
        GuiObject::Remove(yt_, false);
        ytAdded_ = false;
    } else if (code == GrfType::kParam && !ytAdded_) {
        GuiObject::Add(yt_, false);
        ytAdded_ = true;
    }
    type_ = code;
    UpdateLabels();
    Layout();
}

void GraphFunctionRow::BoxChanged(MthLineField* box) {
    const bool now = !BoxText(box).empty();
    const bool isYt = box == yt_;
    bool& flag = isYt ? ytHasText_ : hasText_;
    if (flag && !now) {
        flag = false;
        const bool otherHasText = Parametric() && (isYt ? hasText_ : ytHasText_);
        if (Parametric())
            GrfDeleteRowVars(number_, isYt ? GrfDelete::kWithYt : GrfDelete::kWithXt);
        else
            GrfDeleteParametricPair(number_);
        if (!otherHasText) {
            if (Parametric()) GrfDeleteParametricPair(number_);
            selected_ = false;
            style_ = 0;
            const int sheetType = owner_.sheetType ? owner_.sheetType() : type_;
            if (sheetType != type_) SetType(sheetType);
        }
    } else if (!flag && now) {
        flag = true;
    } else {
        return;
    }
    UpdateLabels();
    Layout();
    if (owner_.layout) owner_.layout();
    if (IsShown()) GuiRepaint(this);
}

void GraphFunctionRow::BoxResized() {
    Layout();
    if (owner_.layout) owner_.layout();
}

int GraphFunctionRow::CommitBox(MthLineField* box, bool report) {
    const std::string text = BoxText(box);
    if (text.empty()) return 0;
    const bool isYt = box == yt_;
    const std::string name = isYt ? "yt" + std::to_string(number_) : GrfRowVarName(type_, number_);
    const std::uint32_t word = GrfMakeGraphWord(type_, style_, IsSelected());
    // Stored before the other variables of the number go, so a failed store
    // keeps the function that was there.
    int position = 0;
    const int code = GrfStoreRowText(number_, name, text, word, &position);
    if (code != 0) {
        if (report) {
            OsErrorBox(code, false);
            selected_ = false;
            GuiSetFocus(box->GetEditor());
            if (MthEditor* editor = box->GetEditor())
                editor->Caret().SetCursorAtTextOffset(position > 0 ? position - 1 : 0, true);
            if (IsShown()) GuiRepaint(this);
        }
        return 1;
    }
    if (report) {
        OsBusyBegin();
        std::string stored, yt;
        std::uint32_t w = 0;
        GrfFindRowFunction(number_, stored, yt, w);
        const std::string& tokens = isYt ? yt : stored;
        const std::string shown = GrfDisplayText(tokens);
        if (!box->SetLinearText(MbString(shown.c_str()), false, false)) {
            selected_ = false;
            GuiSetFocus(box->GetEditor());
            return 1;
        }
        Layout();
        if (IsShown()) GuiRepaint(this);
    }
    return 0;
}

int GraphFunctionRow::Commit(bool report) {
    if (Parametric() && CommitBox(yt_, report)) return 1;
    return CommitBox(main_, report);
}

void GraphFunctionRow::BoxExe(MthLineField* box) {
    int failed = 0;
    if (box == yt_ || !Parametric())
        failed = Commit(true);
    else
        failed = CommitBox(main_, true);
    if (failed) {
        selected_ = false;
        WriteWord(3, 0);
        if (IsShown()) GuiRepaint(this);
        return;
    }
    if (!BoxText(box).empty()) {
        selected_ = false;
        SetSelected(true);
    }
    if (box == main_ && Parametric()) {
        GuiSetFocus(yt_->GetEditor());
        if (MthEditor* e = yt_->GetEditor()) e->Caret().PlaceCursorAtStart();
        return;
    }
    if (owner_.exeDone) owner_.exeDone(this);
}

void GraphFunctionRow::BoxKey(MthLineField* box, std::uint16_t key) {
    if (key == kUp && box == yt_) {
        GuiSetFocus(main_->GetEditor());
        if (MthEditor* e = main_->GetEditor()) e->Caret().PlaceCursorAtStart();
        return;
    }
    if (key == kDown && box == main_ && Parametric()) {
        GuiSetFocus(yt_->GetEditor());
        if (MthEditor* e = yt_->GetEditor()) e->Caret().PlaceCursorAtStart();
        return;
    }
    if (owner_.move) owner_.move(this, key == kDown);
}

int GraphFunctionRow::TapAt(int x, int y) {
    (void)y;
    const GuiRect f = Frame();
    if (x <= f.left + kCheckWidth + 2) {
        SetSelected(!selected_);
        return 1;
    }
    if (ShowsIcon() && x >= f.right - kStyleWidth + 4) {
        std::uint8_t style = std::uint8_t(style_);
        if (GrfRunBox(new GraphPlotTypeDialog(&style)) == GuiButtonId::kOk) SetLineStyle(style);
        return 1;
    }
    const int boxLeft = main_->Frame().left;
    if (hasText_ && type_ != GrfType::kR && type_ != GrfType::kParam && x >= boxLeft - 10 &&
        x <= boxLeft - 3) {
        std::uint16_t code = std::uint16_t(type_);
        if (GrfRunBox(new GraphTypeDialog(&code)) == GuiButtonId::kOk && code != type_) {
            // Only the type word changes: the variable is renamed to follow
            // the new prefix when it differs.
            const std::string old = GrfRowVarName(type_, number_);
            const std::string now = GrfRowVarName(code, number_);
            if (old != now) McsRenameVar(kGrfSystemFolder, old.c_str(), now.c_str());
            type_ = code;
            WriteWord(0, code);
            UpdateLabels();
            Layout();
            if (IsShown()) GuiRepaint(this);
        }
        return 1;
    }
    return 0;
}

}  // namespace tl
