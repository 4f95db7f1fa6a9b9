#include "apps/program/prg_io_dialog.h"

#include <cstring>
#include <vector>

#include "algebra/text/txt_program_store.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_value.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_text_box.h"
#include "mathdisplay/mth_edit_box.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "mathdisplay/mth_scroll_view.h"
#include "os/os_boxes.h"

namespace tl {

namespace {

constexpr int kSizeCode = 1;
constexpr int kPlacement = 1;
constexpr unsigned kPressSignal = 8;
constexpr unsigned kEnterSignal = 13;
constexpr std::uint16_t kEntryId = 3002;
constexpr std::uint16_t kTextId = 3003;
constexpr int kEntryBytes = 255;

// The text cut to 500 characters, a two-byte character counting as one.
std::string Cut(const char* text) {
    std::string out;
    int chars = 0;
    for (const char* p = text ? text : ""; *p && chars < kPrgDialogTextChars; ++chars) {
        const auto b = static_cast<unsigned char>(*p);
        const int n = b >= 0x80 && b != 0xFF && p[1] ? 2 : 1;
        out.append(p, static_cast<std::size_t>(n));
        p += n;
    }
    return out;
}

}  // namespace

PrgIoDialog::PrgIoDialog(const char* title, const char* text, int mode, const PrgVarRef& ref,
                         const char* params)
    : OsDialog(kSizeCode, kPlacement, title, 0, GuiBorder::kThin, 0),
      mode_(mode),
      ref_(ref),
      params_(params ? params : "") {
    const GuiRect c = Client();
    const int entryTop = c.bottom - 36;
    const bool entry = mode_ != 0 && mode_ != kPrgShowNatural;
    const int textBottom = entry ? entryTop - 4 : c.bottom - 20;
    if (mode_ == kPrgShowNatural) {
        natural_ = new MthLineField(GuiPoint{std::int16_t(c.left + 4), std::int16_t(c.top + 4)},
                                    GuiPoint{std::int16_t(c.right - 4), std::int16_t(textBottom)},
                                    MthAlign::kLeft, kTextId, 0, true, kMthFieldBoxLimit,
                                    kMthFieldTextLimit);
        natural_->GetEditor()->SetText(MbString(text ? text : ""), false);
        GuiObject::Add(natural_, false);
        mode_ = 0;  // nothing to enter
    }
    const std::string shown = natural_ ? std::string() : Cut(text);
    if (!natural_) text_ = new GuiTextBox(GuiRect(std::int16_t(c.left + 4), std::int16_t(c.top + 4),
                                   std::int16_t(c.right - 4), std::int16_t(textBottom)),
                           kTextId, GuiTextBoxStyle::kOwnText | GuiTextBoxStyle::kWordWrap,
                           shown.c_str(), GuiTextBox::kMaxLength);
    if (text_) GuiObject::Add(text_, false);
    const auto button = [&](int left, const char* label, std::uint16_t id) {
        Add(new GuiTextButton(GuiRect(std::int16_t(c.left + left), std::int16_t(c.bottom - 15),
                                      std::int16_t(c.left + left + 39), std::int16_t(c.bottom - 3)),
                              label, id, GuiMessageWindow::kButtonStyle),
            false);
    };
    button(30, "OK", GuiButtonId::kOk);
    button(76, "Cancel", GuiButtonId::kCancel);
    if (mode_) {
        entry_ = new GuiEditLine(GuiRect(std::int16_t(c.left + 4), std::int16_t(entryTop),
                                         std::int16_t(c.right - 4), std::int16_t(entryTop + 13)),
                                 "", kEntryId, GuiEditLine::kEditable, kEntryBytes, true);
        // Added last, so that it has the focus.
        Add(entry_, false);
    }
}

int PrgIoDialog::Accept() {
    if (!mode_) return 0;
    const char* typed = entry_->Text() ? entry_->Text() : "";
    PrgValue value;
    if (mode_ == kPrgInputFunction) {
        int position = 0;
        const int rc = TxtStoreFunctionText(ref_.folder, ref_.name, typed, params_.c_str(), 0, &position);
        if (rc == kPrgErrSyntax) {
            OsErrorBox(rc, false);
            return -1;
        }
        return rc;
    }
    if (mode_ == kPrgInputString) {
        // A string value: its stored form is the quoted text.
        std::vector<char> tokens(kPrgLineBytes, 0);
        std::string quoted = std::string("\"") + typed + "\"";
        int length = 0, position = 0;
        int rc = TxtToTokens(quoted.c_str(), tokens.data(), &length, &position);
        if (!rc) rc = PrgEvalText(tokens.data(), static_cast<std::uint32_t>(length), value, kPrgEvalStored);
        if (rc) {
            OsErrorBox(rc, false);
            return -1;
        }
        return PrgStoreToVarRef(value, ref_);
    }
    std::vector<char> tokens(kPrgLineBytes, 0);
    int length = 0, position = 0;
    int rc = TxtToTokens(typed, tokens.data(), &length, &position);
    if (!rc) rc = PrgEvalText(tokens.data(), static_cast<std::uint32_t>(length), value, kPrgEvalBySetup);
    if (rc == kPrgDone) rc = kPrgErrSyntax;
    if (!rc && mode_ == kPrgInputNumber) {
        // A numeric system variable takes reals only.
        PrgValue number = value;
        if (number.kind == kPrgKindExpr && PrgStoredToNumber(number) != 0) number.kind = kPrgKindExpr;
        if (number.kind == kPrgKindComplex) rc = kPrgErrDataType;
    }
    if (rc) {
        OsErrorBox(rc, false);
        return -1;
    }
    return PrgStoreToVarRef(value, ref_);
}

std::uint16_t PrgIoDialog::Message(GuiMessage& m) {
    // The prompt's text box could take the focus: typing belongs in the entry.
    if (entry_ && m.type == GuiMsg::kGainFocus) {
        OsDialog::Message(m);
        if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(entry_);
        return 0;
    }
    // EXE in the entry answers as OK; the closing answer is the data word.
    if (entry_ && m.type == GuiSignalType(kEntryId, kEnterSignal)) {
        m.type = GuiSignalType(GuiButtonId::kOk, kPressSignal);
        m.data = GuiButtonId::kOk;
    }
    if (m.type == GuiSignalType(GuiButtonId::kOk, kPressSignal)) {
        const int rc = Accept();
        if (rc < 0) return 0;
        status_ = rc;
        return OsDialog::Message(m);
    }
    if (m.type == GuiSignalType(GuiButtonId::kCancel, kPressSignal)) status_ = kPrgStatusBreak;
    return OsDialog::Message(m);
}

std::uint16_t PrgIoDialog::ModalDispatch(GuiMessage& m) {
    if (m.type == kPrgBreakMessage) {
        status_ = kPrgStatusBreak;
        return GuiButtonId::kCancel;
    }
    if (m.type == GuiMsg::kClose && m.target == this) {
        status_ = kPrgErrShown;
        return GuiButtonId::kCancel;
    }
    return OsDialog::ModalDispatch(m);
}

namespace {

int RunDialog(PrgIoDialog* dialog) {
    dialog->Execute(true, false);
    const int status = dialog->Status();
    delete dialog;
    return status;
}

}  // namespace

int PrgMessageDialog(const char* title, const char* text) {
    return RunDialog(new PrgIoDialog(title, text, 0, PrgVarRef{}));
}

int PrgNaturalDialog(const char* title, const char* expression) {
    return RunDialog(new PrgIoDialog(title, expression, kPrgShowNatural, PrgVarRef{}));
}

int PrgInputDialog(const char* title, const char* prompt, const PrgVarRef& ref, int mode) {
    return RunDialog(new PrgIoDialog(title, prompt, mode, ref));
}

int PrgInputFuncDialog(const char* title, const char* prompt, const char* folder, const char* name,
                       const char* params) {
    PrgVarRef ref;
    std::strncpy(ref.folder, folder ? folder : "", 8);
    std::strncpy(ref.name, name ? name : "", 8);
    return RunDialog(new PrgIoDialog(title, prompt, kPrgInputFunction, ref, params));
}

}  // namespace tl
