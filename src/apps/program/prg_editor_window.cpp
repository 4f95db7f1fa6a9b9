#include "apps/program/prg_editor_window.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "algebra/kernel/cas_result_codes.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_detokenize.h"
#include "algebra/text/txt_text_var.h"
#include "apps/program/prg_call.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_find_text.h"
#include "apps/program/prg_keyword_menus.h"
#include "apps/program/prg_loader_window.h"
#include "apps/program/prg_new_file_dialog.h"
#include "apps/program/prg_output_window.h"
#include "apps/program/prg_program.h"
#include "apps/program/prg_tool_bar.h"
#include "apps/program/prg_writer.h"
#include "base/mb_char.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_edit_box.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_state.h"
#include "gui/gui_text_box.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_input_dialog.h"
#include "os/os_keyboard.h"
#include "os/os_write_back.h"

namespace tl {

namespace {

constexpr int kErrNoWord = 90;
constexpr int kCompressedMode = 1;
constexpr std::uint8_t kParkType = 78;
constexpr unsigned kChangedSignal = 9;
constexpr std::uint16_t kParameterStyle = 0x2102;
constexpr std::uint16_t kBodyStyle = 0x2102;
constexpr char kCutWarning[] =
    "This program is longer than the editor holds. Only its beginning is shown; the stored program stays "
    "as it is unless you save.";

std::uint32_t RoundUp4(std::size_t n) {
    return static_cast<std::uint32_t>((n + 3) & ~std::size_t{3});
}

// A parked text, padded; "" when the variable is missing.
std::string ReadParked(const char* name) {
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(kPrgParkFolder, name, nullptr, nullptr, &data, &size)) return {};
    const auto* p = reinterpret_cast<const char*>(McsPtr(data, size));
    return p ? std::string(p, strnlen(p, size)) : std::string();
}

int StoreParked(const char* name, const std::string& text) {
    if (text.empty()) return 0;
    std::vector<std::uint8_t> bytes(RoundUp4(text.size() + 1), 0);
    std::memcpy(bytes.data(), text.data(), text.size());
    return McsStoreVar(kPrgParkFolder, name, kParkType, static_cast<std::uint32_t>(bytes.size()), bytes.data());
}

void DeleteParked() {
    McsDeleteVar(kPrgParkFolder, kPrgParkHeader);
    McsDeleteVar(kPrgParkFolder, kPrgParkParams);
    McsDeleteVar(kPrgParkFolder, kPrgParkBody);
}

// The line (from 1) of the first Goto whose label no Lbl defines; 0 for
// none. The compiler finds a missing label only after the last statement.
int UndefinedGotoLine(const std::string& body) {
    struct Jump {
        std::string label;
        int line;
    };
    std::vector<Jump> gotos;
    std::vector<std::string> labels;
    int line = 1;
    std::size_t start = 0;
    const auto statement = [&](std::string s) {
        const std::size_t first = s.find_first_not_of(' ');
        if (first == std::string::npos) return;
        s = s.substr(first);
        const auto word = [&](const char* keyword) -> std::string {
            const std::size_t n = std::strlen(keyword);
            if (s.compare(0, n, keyword) != 0 || s.size() <= n || s[n] != ' ') return {};
            std::string rest = s.substr(n + 1);
            rest.erase(0, rest.find_first_not_of(' '));
            rest.erase(rest.find_last_not_of(' ') + 1);
            return rest;
        };
        if (std::string l = word("Goto"); !l.empty()) gotos.push_back({l, line});
        if (std::string l = word("Lbl"); !l.empty()) labels.push_back(l);
    };
    for (std::size_t i = 0; i <= body.size(); ++i) {
        const bool end = i == body.size() || body[i] == '\r' || body[i] == '\n' || body[i] == ':';
        if (!end) {
            if (static_cast<unsigned char>(body[i]) >= 0x80 && i + 1 < body.size()) ++i;
            continue;
        }
        statement(body.substr(start, i - start));
        if (i < body.size() && body[i] != ':') ++line;
        start = i + 1;
    }
    for (const Jump& j : gotos)
        if (std::find(labels.begin(), labels.end(), j.label) == labels.end()) return j.line;
    return 0;
}

// The line (from 1) of a byte offset in a text whose lines end with CR.
int LineOf(const std::string& text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\r' || text[i] == '\n') ++line;
    return line;
}

PrgLoaderWindow* TheLoader(OsApplication* app) {
    return app ? dynamic_cast<PrgLoaderWindow*>(app->MainWindow()) : nullptr;
}

}  // namespace

const char* PrgEditorModeLetter(int mode) {
    switch (mode) {
        case kPrgModeProgramText:
            return "N";
        case kPrgModeText:
            return "T";
        default:
            return "F";
    }
}

bool PrgRestoreParkedEdit() {
    std::uint8_t header[kPrgParkHeaderBytes] = {};
    if (McsReadBytes(kPrgParkFolder, kPrgParkHeader, 0, kPrgParkHeaderBytes, header)) return false;
    char folder[9] = {}, name[9] = {};
    std::memcpy(folder, header + 1, 8);
    std::memcpy(name, header + 10, 8);
    const std::string params = ReadParked(kPrgParkParams);
    const std::string body = ReadParked(kPrgParkBody);
    DeleteParked();
    if (folder[0] && name[0]) PrgWriteProgramText(folder, name, header[0], body.c_str(), params.c_str());
    return true;
}

PrgEditorWindow::PrgEditorWindow(const GuiRect& rect, OsApplication* app, const char* folder,
                                 const char* name, int initialLine, bool newFile, int editorType)
    : OsAppView(rect, nullptr, nullptr, app), initialLine_(initialLine) {
    type_ = kWindowType;
    PrgRestoreParkedEdit();
    const GuiRect c = Client();
    const std::uint16_t style = GuiPromptStyle::kOwnText | GuiPromptStyle::kTextLeft;
    nameLabel_ = GuiPrompt::GuiPromptSized(c.left + 2, c.top + 1, 60, "", 0, style, nullptr);
    GuiObject::Add(nameLabel_, false);
    modeLabel_ = GuiPrompt::GuiPromptSized(c.right - 12, c.top + 1, 10, "", 0, style, nullptr);
    GuiObject::Add(modeLabel_, false);
    Open(folder, name, newFile, editorType);
}

PrgEditorWindow::~PrgEditorWindow() {
    Protect(false);
    // A cut program is written over only by the user's own save.
    if (!discard_ && modified_ && open_ && !cut_) {
        const std::string params = ParamText(), body = BodyText();
        // The text is never lost: what does not compile is kept as a text.
        if (PrgWriteProgramText(folder_, name_, mode_, body.c_str(), params.c_str()) != 0)
            PrgWriteProgramText(folder_, name_, kPrgModeText, body.c_str(), params.c_str());
    }
}

void PrgEditorWindow::Protect(bool on) {
    if (!open_ || !name_[0]) return;
    if (on)
        McsSetProtect(folder_, name_);
    else
        McsClearProtect(folder_, name_);
}

void PrgEditorWindow::Open(const char* folder, const char* name, bool newFile, int editorType) {
    std::memset(folder_, 0, 9);
    std::memset(name_, 0, 9);
    std::strncpy(folder_, folder ? folder : "", 8);
    std::strncpy(name_, name ? name : "", 8);
    open_ = false;
    cut_ = false;
    std::string params, body;
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(folder_, name_, &type, nullptr, &data, &size) != 0) {
        if (newFile && name_[0]) {
            open_ = true;
            mode_ = editorType == 0 ? kPrgModeText : editorType == 2 ? kPrgModeFunctionBody : kPrgModeProgramText;
            modified_ = true;
        }
    } else if (type == kPrgProgramType || type == kPrgFunctionType) {
        const std::uint8_t* p = McsPtr(data, size);
        const char* first = nullptr;
        const char* second = nullptr;
        int mode = 0;
        if (p && TxtTextVarMode(p, size, type, &first, &second, &mode) == 0 && mode != kCompressedMode) {
            open_ = true;
            mode_ = mode;  // the text mode the writer takes back
            const char* end = reinterpret_cast<const char*>(p) + size;
            if (first) params.assign(first, strnlen(first, static_cast<std::size_t>(end - first)));
            if (second) {
                const char* stop = second;
                while (stop < end && *stop && static_cast<unsigned char>(*stop) != 0xFF) ++stop;
                body.assign(second, stop);
            }
            if (mode_ == kPrgModeFunctionExpr) {
                // An expression function keeps tokens; the editor shows text.
                std::vector<char> text(kPrgLineBytes, 0);
                int length = 0;
                if (TxtTokensToText(body.c_str(), text.data(), &length) == 0)
                    body.assign(text.data(), static_cast<std::size_t>(length));
            }
            modified_ = false;
        }
    }
    if (!open_) {
        std::memset(folder_, 0, 9);
        std::memset(name_, 0, 9);
        modified_ = false;
    }
    // The body area holds what the editor can show; a longer program (from a
    // transfer or an old memory image) is shown cut, and the user is told.
    cut_ = open_ && body.size() > static_cast<std::size_t>(kPrgEditorBodyBytes);
    BuildFields(params.c_str(), body.c_str());
    Protect(true);
    if (cut_) OsMessageBox("WARNING!", kCutWarning, true);
}

void PrgEditorWindow::BuildFields(const char* params, const char* body) {
    delete params_;
    delete body_;
    delete noFile_;
    params_ = nullptr;
    body_ = nullptr;
    noFile_ = nullptr;
    nameLabel_->SetText(name_);
    modeLabel_->SetText(open_ ? PrgEditorModeLetter(mode_) : "");
    const GuiRect c = Client();
    if (!open_) {
        noFile_ = GuiPrompt::GuiPromptAt(c.left + 50, c.top + 40, "No File", 0, 0, nullptr);
        GuiObject::Add(noFile_, false);
        KeepFocus();
        return;
    }
    const int top = nameLabel_->Frame().bottom + 2;
    params_ = new GuiEditLine(GuiRect(std::int16_t(c.left + 2), std::int16_t(top), std::int16_t(c.right - 2),
                                      std::int16_t(top + 13)),
                              params, PrgEditorId::kParameter, kParameterStyle, GuiEditLine::kNoMaximum, true);
    params_->SetSignalMask(std::uint16_t(params_->SignalMask() | (1u << kChangedSignal)));
    body_ = new GuiEditBox(GuiRect(std::int16_t(c.left + 2), std::int16_t(top + 16), std::int16_t(c.right - 2),
                                   std::int16_t(c.bottom - 2)),
                           PrgEditorId::kBody, kBodyStyle, body, kPrgEditorBodyBytes);
    body_->SetSignalMask(std::uint16_t(body_->SignalMask() | (1u << kChangedSignal)));
    GuiObject::Add(params_, false);
    Add(body_, false);
    SetFocusChild(body_);
    KeepFocus();
}

void PrgEditorWindow::KeepFocus() {
    // The fields just replaced may have held the focus: it stays in the editor.
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (pm && IsShown()) pm->MoveFocusTo(body_ ? static_cast<GuiObject*>(body_) : this);
}

std::string PrgEditorWindow::ParamText() const {
    return params_ && params_->Text() ? params_->Text() : "";
}

std::string PrgEditorWindow::BodyText() const {
    return body_ && body_->Text() ? body_->Text() : "";
}

int PrgEditorWindow::CursorLine() {
    return body_ ? LineOf(BodyText(), static_cast<std::size_t>(body_->CursorOffset())) : 0;
}

void PrgEditorWindow::ToLine(int line) {
    if (!body_) return;
    const std::string text = BodyText();
    std::size_t offset = 0;
    for (int l = 1; l < line; ++l) {
        const std::size_t next = text.find_first_of("\r\n", offset);
        if (next == std::string::npos) {
            offset = 0;  // beyond the text: the first row
            break;
        }
        offset = next + 1;
    }
    body_->SetCursorOffset(static_cast<int>(offset));
}

void PrgEditorWindow::SearchFrom(int from) {
    if (!body_) return;
    const PrgTextPlace found = PrgFindText(BodyText(), from, search_);
    if (found.offset < 0) {
        OsErrorBox(kCasNotFound, false);
        return;
    }
    body_->SetCursorOffset(found.offset);
}

int PrgEditorWindow::Save(const char* folder, const char* name, int mode) {
    const std::string params = ParamText(), body = BodyText();
    Protect(false);
    int position = 0;
    const int rc = PrgWriteProgramText(folder, name, mode, body.c_str(), params.c_str(), &position);
    Protect(true);
    if (rc) {
        OsErrorBox(rc, false);
        const int jump = rc == kPrgErrJump ? UndefinedGotoLine(body) : 0;
        if (jump > 0)
            ToLine(jump);
        else if (position > 0)
            ToLine(LineOf(body, static_cast<std::size_t>(position - 1)));
        return 0;
    }
    // Saved over its own variable, the program is what the editor shows.
    if (std::strncmp(folder, folder_, 8) == 0 && std::strncmp(name, name_, 8) == 0) cut_ = false;
    if (PrgLoaderWindow* loader = TheLoader(App())) {
        loader->SetName(name);
        GuiMessage refill;
        refill.type = PrgLoaderMsg::kRefill;
        refill.target = loader;
        refill.source = this;
        if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->Push(refill);
    }
    return 1;
}

int PrgEditorWindow::AskSaveChanges(bool withCancel, std::uint16_t* answerOut) {
    if (answerOut) *answerOut = 0;
    if (!modified_ || !body_) return 1;
    std::uint16_t style = GuiMessageStyle::kYes | GuiMessageStyle::kNo;
    if (withCancel) style |= GuiMessageStyle::kCancel;
    auto* box = new GuiMessageWindow("WARNING!", nullptr, "Save changes?", style, 0, nullptr, 0, 0);
    const std::uint16_t answer = box->RunModal();
    if (answerOut) *answerOut = answer;
    if (answer == GuiButtonId::kYes) {
        if (!Save(folder_, name_, mode_)) return 0;
    } else if (answer != GuiButtonId::kNo) {
        return 0;
    }
    modified_ = false;
    DeleteParked();
    return 1;
}

void PrgEditorWindow::Close() {
    Protect(false);
    open_ = false;
    modified_ = false;
    cut_ = false;
    std::memset(folder_, 0, 9);
    std::memset(name_, 0, 9);
    BuildFields("", "");
    InvalidateClient();
    Draw();
}

void PrgEditorWindow::Park() {
    if (!open_) return;
    // A suspended editor leaves the variable free for the next one.
    Protect(false);
    if (!modified_ && McsFindVar(folder_, name_, nullptr, nullptr, nullptr, nullptr) == 0) return;
    // The next editor would write a parked text into the program: a cut one
    // is not parked, so the program stays whole.
    if (cut_) return;
    std::uint8_t header[kPrgParkHeaderBytes] = {};
    header[0] = static_cast<std::uint8_t>(mode_);
    std::memcpy(header + 1, folder_, 8);
    std::memcpy(header + 10, name_, 8);
    int rc = McsStoreVar(kPrgParkFolder, kPrgParkHeader, kParkType, kPrgParkHeaderBytes, header);
    if (!rc) rc = StoreParked(kPrgParkParams, ParamText());
    if (!rc) rc = StoreParked(kPrgParkBody, BodyText());
    // A partial parking is no parking.
    if (rc) DeleteParked();
}

int PrgEditorWindow::FileType() const {
    return mode_ == kPrgModeProgramText ? kPrgFileProgram : mode_ == kPrgModeText ? kPrgFileText : kPrgFileFunction;
}

void PrgEditorWindow::SwitchFile(bool open) {
    char folder[9] = {}, name[9] = {};
    std::strncpy(folder, PrgLoaderFolder(), 8);
    if (open && open_) std::strncpy(name, name_, 8);
    int type = open_ ? FileType() : kPrgFileProgram;
    if (!PrgRunFileDialog(open ? "Open File" : "New File", folder, name, &type,
                          open ? kPrgFileOpen : kPrgFileNew))
        return;
    if (open && McsFindVar(folder, name, nullptr, nullptr, nullptr, nullptr) != 0) return;
    if (!AskSaveChanges(false)) return;
    Protect(false);
    Open(folder, name, !open, PrgEditorTypeOfFileType(type));
    if (open && open_) {
        if (PrgLoaderWindow* loader = TheLoader(App())) loader->SetName(name);
        body_->SetCursorOffset(0);
    }
    InvalidateClient();
    Draw();
}

void PrgEditorWindow::SaveAs() {
    if (!open_) return;
    char folder[9] = {}, name[9] = {};
    std::memcpy(folder, folder_, 9);
    int type = FileType();
    if (!PrgRunFileDialog("Save As", folder, name, &type, kPrgFileSaveAs)) return;
    if (!Save(folder, name, mode_)) return;
    // The editor goes on with the copy, so nothing unsaved is left behind;
    // the copy holds what is shown, and a cut original stays as it was.
    Protect(false);
    std::memcpy(folder_, folder, 9);
    std::memcpy(name_, name, 9);
    cut_ = false;
    Protect(true);
    nameLabel_->SetText(name_);
    nameLabel_->Draw();
    modified_ = false;
    DeleteParked();
    OsWriteBackOpenedFile(folder_, name_, kOsWriteBackVariable);
}

void PrgEditorWindow::Compress() {
    if (!open_) return;
    if (mode_ != kPrgModeProgramText) {
        OsErrorBox(kPrgErrDataType, false);
        return;
    }
    char folder[9] = {}, name[9] = {};
    std::memcpy(folder, folder_, 9);
    int type = kPrgFileProgram;
    if (!PrgRunFileDialog("Backup File", folder, name, &type, kPrgFileSaveAs)) return;
    // Compression drops the source: without its backup nothing is compressed.
    if (!Save(folder, name, kPrgModeProgramText)) return;
    if (!Save(folder_, name_, kCompressedMode)) return;
    Protect(false);
    modified_ = false;
    discard_ = true;
    OsKeyboardHide();
    GuiMessage close;
    close.type = GuiSignalType(OsMsg::kCloseWindow, 8);
    close.data = OsMsg::kCloseWindow;
    close.target = this;
    close.source = this;
    OsAppView::Message(close);
}

void PrgEditorWindow::Backup() {
    char folder[9] = {}, name[9] = {};
    std::memcpy(folder, folder_, 9);
    int type = FileType();
    if (!PrgRunFileDialog("Backup File", folder, name, &type, kPrgFileSaveAs)) return;
    const std::string params = ParamText(), body = BodyText();
    int rc = PrgWriteProgramText(folder, name, mode_, body.c_str(), params.c_str());
    if (rc) rc = PrgWriteProgramText(folder, name, kPrgModeText, body.c_str(), params.c_str());
    if (rc) OsErrorBox(rc, false);
}

int PrgEditorRenderInto(const PrgEditorWindow& editor, GuiObject& container, const GuiRect& area, int rows) {
    const GuiEditBox* body = editor.Body();
    const std::string text = body && body->Text() ? body->Text() : "";
    std::size_t at = 0;
    int top = area.top;
    rows = std::max(rows, 1);
    while (at < text.size()) {
        // The next `rows` lines of the text, from where the last field ended.
        std::size_t end = at;
        for (int r = 0; r < rows && end < text.size(); ++r) {
            const std::size_t next = text.find_first_of("\r\n", end);
            end = next == std::string::npos ? text.size() : next + 1;
        }
        std::string piece = text.substr(at, end - at);
        if (!piece.empty() && (piece.back() == '\r' || piece.back() == '\n')) piece.pop_back();
        auto* field = new GuiTextBox(GuiRect(area.left, std::int16_t(top), area.right, std::int16_t(top + 1)), 0,
                                     GuiTextBoxStyle::kOwnText, piece.c_str(), GuiTextBox::kMaxLength);
        const int height = field->LineHeight() * rows;
        if (top + height - 1 > area.bottom) {
            delete field;
            break;
        }
        field->Resize(GuiRect(area.left, std::int16_t(top), area.right, std::int16_t(top + height - 1)));
        container.Add(field, false);
        top += height;
        at = end;
    }
    return static_cast<int>(std::min(at, text.size()));
}

const GuiMenuEntry* PrgEditorWindow::MenuDescription() {
    return PrgEditorMenus();
}

std::uint16_t PrgEditorWindow::Message(GuiMessage& m) {
    std::string keyword;
    if (PrgEditorInsertMenuCommand(m.type, &keyword)) {
        if (!body_) return 1;
        for (std::size_t i = 0; i < keyword.size(); ++i) {
            const auto b = static_cast<unsigned char>(keyword[i]);
            if (b >= 0xEC && b <= 0xEE && i + 1 < keyword.size())
                body_->InsertChar(static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(keyword[++i])));
            else
                body_->InsertChar(b);
        }
        modified_ = true;
        return 1;
    }
    switch (m.type) {
        case PrgEditorMsg::kClearAll:
            if (!open_ || OsConfirmBox("WARNING!", "Are you sure?") != GuiButtonId::kOk) return 1;
            params_->SetText("");
            body_->SetText("");
            modified_ = true;
            InvalidateClient();
            Draw();
            return 1;
        case GuiMsg::kGainFocus:
            if (initialLine_ > 0) {
                GuiMessage go;
                go.type = PrgEditorMsg::kGotoLine;
                go.target = this;
                go.source = this;
                if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->Push(go);
            }
            return OsAppView::Message(m);
        case GuiMsg::kCloseApplication:
        case OsMsg::kMayClose: {
            std::uint16_t answer = 0;
            if (!AskSaveChanges(m.type == GuiMsg::kCloseApplication, &answer)) {
                // A text that could not be saved may still go elsewhere.
                if (m.type == GuiMsg::kCloseApplication && answer == GuiButtonId::kYes) Backup();
                return 0xFFFF;
            }
            if (m.type == OsMsg::kMayClose) OsKeyboardHide();
            Protect(false);
            discard_ = true;
            return OsAppView::Message(m);
        }
        case PrgEditorMsg::kNewFile:
        case PrgEditorMsg::kOpenFile:
            SwitchFile(m.type == PrgEditorMsg::kOpenFile);
            return 1;
        case PrgEditorMsg::kSaveAs:
            SaveAs();
            return 1;
        case PrgEditorMsg::kCompress:
            Compress();
            return 1;
        case GuiMsg::kPowerOff:
            Park();
            return OsAppView::Message(m);
        case PrgEditorMsg::kSave:
            if (!open_) return 1;
            if (!modified_ && McsFindVar(folder_, name_, nullptr, nullptr, nullptr, nullptr) == 0) return 1;
            if (Save(folder_, name_, mode_)) {
                modified_ = false;
                DeleteParked();
            }
            return 1;
        case PrgEditorMsg::kModeProgram:
        case PrgEditorMsg::kModeText:
            if (!open_) return 1;
            if (mode_ != kPrgModeProgramText && mode_ != kPrgModeText) {
                OsErrorBox(kPrgErrDataType, false);
                return 1;
            }
            mode_ = m.type == PrgEditorMsg::kModeProgram ? kPrgModeProgramText : kPrgModeText;
            modeLabel_->SetText(PrgEditorModeLetter(mode_));
            modeLabel_->Draw();
            modified_ = true;
            return 1;
        case PrgEditorMsg::kCloseFile:
            if (AskSaveChanges(false)) Close();
            return 1;
        case PrgEditorMsg::kNewSearch: {
            if (!body_) return 1;
            std::vector<char> text(kPrgSearchBytes + 1, 0);
            auto* dialog = new OsInputDialog("Search", "Search for Text", text.data(), kPrgSearchBytes, 0);
            if (dialog->RunModal() != GuiButtonId::kOk) return 1;
            search_ = text.data();
            searched_ = true;
            SearchFrom(body_->CursorOffset());
            return 1;
        }
        case PrgEditorMsg::kSearchNext:
            if (!searched_) {
                OsErrorBox(kErrNoWord, false);
                return 1;
            }
            if (body_) {
                // Step over the character at the cursor, so a match there is passed.
                const std::string text = BodyText();
                const int at = body_->CursorOffset();
                const int step = at < static_cast<int>(text.size()) ? MbNavCharWidth(text.c_str() + at) : 1;
                SearchFrom(at + step);
            }
            return 1;
        case PrgEditorMsg::kSelectAll:
            if (params_ && params_->HasStatus(GuiStatus::kInFocusChain))
                params_->SelectAll();
            else if (body_)
                body_->SelectAll();
            return 1;
        case PrgEditorMsg::kTop:
            if (body_) body_->SetCursorOffset(0);
            return 1;
        case PrgEditorMsg::kBottom:
            if (body_) body_->SetCursorOffset(static_cast<int>(BodyText().size()));
            return 1;
        case PrgEditorMsg::kParameterChanged:
        case PrgEditorMsg::kBodyChanged:
            modified_ = true;
            return 1;
        case PrgEditorMsg::kGotoLine:
            if (initialLine_ > 0) ToLine(initialLine_);
            initialLine_ = 0;
            return 1;
        case PrgLoaderMsg::kOutput:
            PrgOpenOutputWindow();
            return 1;
        default:
            return OsAppView::Message(m);
    }
}

void PrgEditorWindow::BarsBuilt() {
    PrgAddToolButtons(*this, kPrgEditorTools);
}

}  // namespace tl
