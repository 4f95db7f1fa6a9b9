#include "mathdisplay/mth_line_field.h"

#include <cstring>
#include <string>
#include <vector>

#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_result_text.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_variables.h"
#include "algebra/text/cas_app_text_services.h"
#include "algebra/text/txt_chars.h"
#include "base/base_state.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/scope_exit.h"
#include "base/setup_flags.h"
#include "base/setup_snapshot.h"
#include "gui/gui_font_table.h"
#include "gui/gui_presentation_manager.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_field_state.h"
#include "mathdisplay/mth_stored.h"
#include "os/os_busy.h"

namespace tl {

namespace {

constexpr int kDecimalFlag = 4;
constexpr uint16_t kWarningTitle = 450;
constexpr uint16_t kMoreSolutionsText = 1571;
constexpr int kSilentError = 134;
constexpr uint16_t kBoxSilent = 1000;
constexpr std::size_t kResultTextBytes = 15360;
constexpr std::size_t kNoteBytes = 256;

const char* MessageText(uint16_t id, const char* english) {
    if (auto get = BaseGlobals().os.getMessage)
        if (const char* text = get(id)) return text;
    return english;
}

// The modal warning the evaluation shows after a result.
void ShowWarning(const char* text) {
    if (auto box = BaseGlobals().os.messageBox)
        box(MessageText(kWarningTitle, "WARNING!"), text, 1);
}

// Error codes whose result text stands as the line's result.
bool ResultTextError(int code) {
    return code == 4 || code == 15 || code == 17;
}

}  // namespace

MthLineField::MthLineField(GuiPoint topLeft, GuiPoint bottomRight, int alignment, uint16_t id,
                           uint16_t style, bool readOnly, int boxLimit, int textLimit)
    : MthEditBox(topLeft, bottomRight, alignment, id, style, readOnly, 0, boxLimit, textLimit) {
    MthEditor* editor = GetEditor();
    const uint8_t flags2 = editor->Flags2();
    editor->SetFlags2(readOnly ? uint8_t(flags2 & ~MthEditorFlag2::kAnswerPrefix)
                               : uint8_t(flags2 | MthEditorFlag2::kAnswerPrefix));
}

MthLineField* MthLineField::Create(const MthLineField& source) {
    const GuiRect& f = source.Frame();
    auto* field =
        new MthLineField({f.left, f.top}, {f.right, f.bottom}, source.Alignment(), source.Id(),
                         source.GetStyle(), false, kMthFieldBoxLimit, kMthFieldTextLimit);
    field->numberMode_ = source.numberMode_;
    if (MthEditor* from = source.GetEditor()) field->CopyStateFrom(*from);
    if (!field->GetEditor()->HasContent()) {
        delete field;
        return nullptr;
    }
    return field;
}

namespace {

// The private tree given to a copy, and its caret and selection hidden.
void GiveTree(MthEditor& editor, const MthEditor& source) {
    RefHandle content;
    source.GetContent().DetachedCopy(content);
    if (content.IsSet()) editor.SetExpression(content, false);
    editor.Caret().HideCaret();
}

}  // namespace

MthLineField* MthLineField::CreatePrivate(const MthLineField& source) {
    const MthEditor* from = source.GetEditor();
    if (from == nullptr) return Create(source);
    // Where no selection shows and no line wraps, the tree the state copy
    // would take is replaced whole by the private one and only the caret's
    // place in it outlives that, which the hidden caret never shows: the
    // copy's own tree is kept until the private one comes.
    const bool plain = from->HasContent() && !from->SelectionShown() &&
                       (from->Flags2() & MthEditorFlag2::kWrap) == 0;
    if (plain) {
        const GuiRect& f = source.Frame();
        auto* field =
            new MthLineField({f.left, f.top}, {f.right, f.bottom}, source.Alignment(), source.Id(),
                             source.GetStyle(), false, kMthFieldBoxLimit, kMthFieldTextLimit);
        MthEditor* editor = field->GetEditor();
        if (editor->HasContent() && !field->WrapMode()) {
            field->numberMode_ = source.numberMode_;
            field->CopyViewState(*from, false);
            field->UpdateArrows();
            editor->SetId(kCopiedEditorId);
            editor->Fonts().SetSelectionFont(GuiGetFont(kSelectionFont));
            RefHandle content;
            from->GetContent().DetachedCopy(content);
            // A tree the editor refuses leaves the state copy's in place:
            // that case takes the long way.
            if (content.IsSet() && editor->SetExpression(content, false)) {
                editor->Caret().HideCaret();
                // The box was made around an empty editor: it takes the
                // height of the tree now, as the source did (a fraction
                // is taller than one line).
                field->FollowEditor();
                return field;
            }
        }
        delete field;
    }
    MthLineField* field = Create(source);
    if (field != nullptr) GiveTree(*field->GetEditor(), *from);
    return field;
}

void MthLineField::CopyStateFrom(MthEditor& other) {
    MthEditBox::CopyStateFrom(other);
    if (MthEditor* editor = GetEditor()) {
        editor->SetId(kCopiedEditorId);
        editor->Fonts().SetSelectionFont(GuiGetFont(25));
    }
}

void MthLineField::ResetNumberMode() {
    if (numberMode_ == MthNumberMode::kStandard || numberMode_ == MthNumberMode::kDecimal)
        numberMode_ = MthNumberMode::kSetting;
}

void MthLineField::CycleNumberMode() {
    // 0 stands for whichever form the decimal setting selects.
    const bool decimal = CasGetDecimalMode() == 1;
    switch (numberMode_) {
        case MthNumberMode::kSetting:
            numberMode_ = decimal ? MthNumberMode::kStandard : MthNumberMode::kDecimal;
            break;
        case MthNumberMode::kStandard:
            numberMode_ = decimal ? MthNumberMode::kSetting : MthNumberMode::kDecimal;
            break;
        case MthNumberMode::kDecimal:
            numberMode_ = decimal ? MthNumberMode::kStandard : MthNumberMode::kSetting;
            break;
        default:
            break;
    }
}

void MthLineField::SetNumberMode(int form) {
    if (numberMode_ > MthNumberMode::kDecimal) return;
    const bool decimal = CasGetDecimalMode() == 1;
    if (form == MthNumberMode::kDecimal)
        numberMode_ = decimal ? MthNumberMode::kSetting : MthNumberMode::kDecimal;
    else
        numberMode_ = decimal ? MthNumberMode::kStandard : MthNumberMode::kSetting;
}

bool MthLineField::Evaluate(MbString& result, bool withSelection, bool quietCursor) {
    SetupSnapshot snapshot;
    const ScopeExit restore([&snapshot] { snapshot.Commit(); });
    result = MbString();
    MthEditor* editor = GetEditor();
    if (editor == nullptr || (editor->Flags1() & MthEditorFlag1::kReadOnly)) return false;
    const MbString line = MthEditGetText(*editor, withSelection);
    if (line.ByteLength() == 0) return false;
    const auto& evalLine = MthFieldGlobals().services.evalLine;
    if (!evalLine) return false;

    OsBusyBegin();
    // The field's number mode overrides the decimal setting for this line.
    int restoreDecimal = -1;
    const int decimal = CasGetDecimalMode();
    if (numberMode_ == MthNumberMode::kStandard && decimal == 1) {
        CasSetDecimalMode(0);
        OsSetSetupFlag(kDecimalFlag, 0);
        restoreDecimal = 1;
    } else if (numberMode_ == MthNumberMode::kDecimal && decimal == 0) {
        CasSetDecimalMode(1);
        OsSetSetupFlag(kDecimalFlag, 1);
        restoreDecimal = 0;
    }
    CasMoreSolutions() = 0;
    CasResetResultNote(1);

    MbString text;
    int position = 0;
    const int code = evalLine(line, text, &position);
    if (code == 0) {
        OsSetSetupFlag(1, 1);
        OsSetSetupFlag(0, 0);
        result = text;
    }
    if (restoreDecimal >= 0) {
        CasSetDecimalMode(restoreDecimal);
        OsSetSetupFlag(kDecimalFlag, uint8_t(restoreDecimal));
    }

    if (code == 0) {
        if (result.ByteLength() == 0) return false;
        CasSetAnswerText(result.Text());
        if (CasMoreSolutions() != 0)
            ShowWarning(MessageText(kMoreSolutionsText, "More solutions may exist"));
        std::vector<char> note(kNoteBytes);
        if (CasGetResultNote(note.data(), note.size()) != 0) ShowWarning(note.data());
        CasResetResultNote(0);
        return true;
    }

    CasResetResultNote(0);
    const bool shown = code != kSilentError && CasShowError(code) != kBoxSilent;
    if (shown && !(quietCursor && MainNoSave() != 0)) {
        GuiSetFocus(editor);
        if (position > 0)
            editor->Caret().SetCursorAtTextOffset(position, true);
        else if (IsShown())
            editor->Notices().NotifyCursor(0);
    }
    if (ResultTextError(code)) {
        std::vector<char> buffer(kResultTextBytes);
        result = MbString(CasResultText(buffer.data(), code));
        return true;
    }
    return false;
}

bool MthLineField::EvaluateGuarded(MbString& result, bool withSelection, bool quietCursor) {
    CasAllowAssistant();
    CasServiceBusy() = 1;
    const ScopeExit done([] {
        CasServiceBusy() = 0;
        CasForbidAssistant();
    });
    return Evaluate(result, withSelection, quietCursor);
}

void MthLineField::Read(DataInStream& in, bool withNumberMode) {
    const uint16_t alignment = in.ReadU16();
    const uint8_t readOnly = in.ReadByte();
    const uint8_t numberMode = withNumberMode ? in.ReadByte() : MthNumberMode::kSetting;
    // A record cut short in its header changes nothing.
    if (in.HasError()) return;
    SetAlignment(alignment & 3);
    numberMode_ = numberMode;
    MthEditor* editor = GetEditor();
    if (editor == nullptr) return;
    RefHandle box = MthReadBoxChecked(in);
    if (!box.IsSet() || in.HasError()) return;
    editor->SetReadOnly(readOnly != 0);
    box = MthReparsePiecewise(box);
    editor->SetExpression(box, true);
    FollowEditor();
}

void MthLineField::Write(DataOutStream& out) const {
    MthEditor* editor = GetEditor();
    const bool readOnly = editor != nullptr && (editor->Flags1() & MthEditorFlag1::kReadOnly) != 0;
    out.WriteU16(uint16_t(Alignment()));
    out.WriteByte(readOnly ? 1 : 0);
    out.WriteByte(numberMode_);
    if (editor != nullptr) editor->GetStoredContent(out);
}

// ---- stored piecewise expressions ----

namespace {

constexpr char kSelect[] = "select(";
constexpr std::size_t kSelectLength = sizeof kSelect - 1;

// Letters, digits and the characters that continue a name.
bool IsNameChar(const char* p) {
    return !TxtIsDelimiter(p) || TxtIsLetterSymbol(p);
}

// The byte offset of the first "select(" at or after `from` that starts a
// name, or npos.
std::size_t FindWrapper(const std::string& text, std::size_t from) {
    const char* start = text.c_str();
    bool afterName = false;
    for (const char* p = start; *p != '\0'; p = TxtNextChar(p)) {
        const auto at = static_cast<std::size_t>(p - start);
        if (at >= from && !afterName && text.compare(at, kSelectLength, kSelect) == 0) return at;
        afterName = IsNameChar(p);
    }
    return std::string::npos;
}

}  // namespace

MbString MthStripSelect(const MbString& text) {
    std::string s(text.Text(), static_cast<std::size_t>(text.ByteLength()));
    std::size_t from = 0;
    for (std::size_t at = FindWrapper(s, from); at != std::string::npos;
         at = FindWrapper(s, from)) {
        s.erase(at, kSelectLength);
        from = at;
        int depth = 1;
        for (const char* p = s.c_str() + at; *p != '\0'; p = TxtNextChar(p)) {
            if (*p == '(') ++depth;
            if (*p == ')' && --depth == 0) {
                s.erase(static_cast<std::size_t>(p - s.c_str()), 1);
                break;
            }
        }
    }
    return MbString(s.c_str());
}

RefHandle MthReparsePiecewise(const RefHandle& box) {
    const MthBox* run = MthBoxOf(box);
    if (run == nullptr || run->Kind() != MthKind::kText) return box;
    const MbString text = run->GetLinearText(nullptr);
    if (std::strstr(text.Text(), "piecewise(") == nullptr) return box;
    const auto& lineToBox = MthFieldGlobals().services.lineToBox;
    if (!lineToBox) return box;
    const RefHandle parsed = lineToBox(text, 0, 0, 1, nullptr, nullptr);
    if (!parsed.IsSet()) return box;
    RefHandle copy;
    parsed.DetachedCopy(copy);
    return copy;
}

}  // namespace tl
