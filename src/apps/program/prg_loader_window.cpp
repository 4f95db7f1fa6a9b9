#include "apps/program/prg_loader_window.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "algebra/kernel/cas_result_codes.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/program/prg_call.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_editor_window.h"
#include "apps/program/prg_loader_access.h"
#include "apps/program/prg_new_file_dialog.h"
#include "apps/program/prg_output_window.h"
#include "apps/program/prg_program.h"
#include "apps/program/prg_state.h"
#include "apps/program/prg_tool_bar.h"
#include "apps/program/prg_writer.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_app_handover.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_list_box.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_text_ids.h"
#include "os/main_list_folders.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_messages.h"
#include "os/os_screen_halves.h"
#include "os/os_window_command.h"
#include "os/os_window_factory.h"
#include "os/os_window_registry.h"

namespace tl {

namespace {

constexpr std::uint16_t kParameterStyle = 0x2102;
constexpr int kErrNoFile = 89;
constexpr int kErrCantEdit = 63;
constexpr int kErrCompressed = 108;
constexpr int kErrCountChanged = 95;
constexpr int kMsgLocked = 357;  // "Locked or Protected"
constexpr std::uint8_t kEditorType = 214;
constexpr std::uint16_t kMainWindow = 203;

PrgAppState& AppState() {
    return PrgGlobals().app;
}

std::uint32_t HeaderKind(const char* folder, const char* name) {
    std::uint8_t h[12] = {};
    if (McsReadBytes(folder, name, 8, 4, h)) return ~0u;
    return h[0] | h[1] << 8 | h[2] << 16 | static_cast<std::uint32_t>(h[3]) << 24;
}

// The menus in display order are "Edit" and "Run"; tables list them in
// reverse.
constexpr GuiMenuEntry kEnd{nullptr, 0, 0, 0, nullptr};
constexpr GuiMenuEntry kEditMenu[] = {
    {"Clear All", GuiText::kClearAll, PrgLoaderCmd::kClearAll, GuiMenuFlag::kEnabled, nullptr},
    {"", -1, 0, GuiMenuFlag::kSeparator, nullptr},
    {"Open File", GuiText::kOpenFile, PrgLoaderCmd::kOpenFile, GuiMenuFlag::kEnabled, nullptr},
    {"New File", GuiText::kNewFile, PrgLoaderCmd::kNewFile, GuiMenuFlag::kEnabled, nullptr},
    {"Open Editor", GuiText::kOpenEditor, PrgLoaderCmd::kOpenEditor, GuiMenuFlag::kEnabled, nullptr},
    kEnd,
};
constexpr GuiMenuEntry kRunMenu[] = {
    {"Run Program", GuiText::kRunProgram, PrgLoaderCmd::kRunProgram, GuiMenuFlag::kEnabled, nullptr},
    kEnd,
};
constexpr GuiMenuEntry kLoaderMenus[] = {
    {"Run", GuiText::kRun, kGuiMenuDeferredCommand, GuiMenuFlag::kEnabled, kRunMenu},
    {"Edit", GuiText::kEdit, kGuiMenuDeferredCommand, GuiMenuFlag::kEnabled, kEditMenu},
    kEnd,
};

// The shared settings commands (the Variable Manager and the set-up
// dialogs): the parameter line takes the focus before the view runs them.
bool SharedSettingsCommand(std::uint16_t type) {
    namespace SettingCmd = OsSettingsCommand;
    for (const std::uint16_t command :
         {SettingCmd::kMemoryUsage, SettingCmd::kViewWindow, SettingCmd::kUnassigned1906,
          SettingCmd::kPresentation, SettingCmd::k3DFormat, SettingCmd::kGraphFormat,
          SettingCmd::kBasicFormat, SettingCmd::kCommunication, SettingCmd::kFinancialFormat})
        if (type == GuiSignalType(command, 8)) return true;
    return false;
}

}  // namespace

std::vector<std::string> PrgListNames(const char* folder, int listType) {
    std::vector<std::string> programs, functions;
    if (listType == kPrgListKind1 || listType == kPrgListTexts) {
        std::vector<char> slots(kPrgMaxListedPrograms * kPrgNameSlotBytes);
        const int n = PrgListProgramNames(folder, listType == kPrgListKind1 ? kPrgKindProgram : kPrgKindText,
                                          slots.data(), true);
        for (int i = 0; i < n; ++i) programs.emplace_back(slots.data() + i * kPrgNameSlotBytes);
        return programs;
    }
    McsAddr entry = 0;
    int index = 0;
    std::uint16_t records = 0;
    std::uint32_t bytes = 0;
    if (McsFindFolder(folder, &entry, &index) || McsCheckFolder(index, &records, &bytes)) return {};
    const McsFolderEntry e = McsReadFolderEntry(entry);
    for (std::uint32_t k = 0; k < e.count; ++k) {
        const McsVarRecord r = McsReadVarRecord(e.region + k * kMcsRecordBytes);
        std::string name(r.name, strnlen(r.name, kMcsNameBytes));
        if (r.type == kPrgProgramType) programs.push_back(name);
        if (r.type == kPrgFunctionType) functions.push_back(name);
    }
    if (listType == kPrgListFunctions) programs = functions;
    if (listType == kPrgListAll && programs.size() + functions.size() <= kPrgMaxListedPrograms)
        programs.insert(programs.end(), functions.begin(), functions.end());
    if (programs.size() > kPrgMaxListedPrograms) programs.resize(kPrgMaxListedPrograms);
    return programs;
}

int PrgCountNames(const char* folder, int listType) {
    if (listType == kPrgListKind1 || listType == kPrgListTexts)
        return PrgListProgramNames(folder, listType == kPrgListKind1 ? kPrgKindProgram : kPrgKindText, nullptr,
                                   false);
    McsAddr entry = 0;
    int index = 0;
    std::uint16_t records = 0;
    std::uint32_t bytes = 0;
    if (McsFindFolder(folder, &entry, &index) || McsCheckFolder(index, &records, &bytes)) return 0;
    const McsFolderEntry e = McsReadFolderEntry(entry);
    int programs = 0, functions = 0;
    for (std::uint32_t k = 0; k < e.count; ++k) {
        const McsVarRecord r = McsReadVarRecord(e.region + k * kMcsRecordBytes);
        programs += r.type == kPrgProgramType;
        functions += r.type == kPrgFunctionType;
    }
    int n = listType == kPrgListFunctions ? functions : programs;
    if (listType == kPrgListAll && programs + functions <= kPrgMaxListedPrograms) n += functions;
    return std::min(n, kPrgMaxListedPrograms);
}

const char* PrgLoaderFolder() {
    char* folder = AppState().loaderFolder;
    if (std::strcmp(folder, "library") != 0) {
        char current[9] = {};
        McsGetCurrentFolder(current, nullptr, nullptr);
        std::memcpy(folder, current, 9);
    }
    return folder;
}

void PrgLoaderSetFolder(const char* folder) {
    char* kept = AppState().loaderFolder;
    std::memset(kept, 0, 9);
    std::strncpy(kept, folder ? folder : "", 8);
    if (std::strcmp(kept, "library") == 0) return;
    if (McsSetCurrentFolder(kept, nullptr, nullptr) != 0) {
        McsSetCurrentFolder("main", nullptr, nullptr);
        std::strcpy(kept, "main");
    }
}

void PrgLoaderResetFolder() {
    std::memset(AppState().loaderFolder, 0, 9);
    PrgLoaderFolder();
}

bool PrgIsPaused() {
    return AppState().paused;
}

PrgLoaderWindow::PrgLoaderWindow(const GuiRect& rect, OsApplication* app)
    : OsAppView(rect, nullptr, nullptr, app) {
    type_ = kWindowType;
    // A program last chosen in the handheld's file dialog is the one shown.
    const char* lastFolder = GuiLastFolderName();
    const char* lastFile = GuiLastFileName();
    if (lastFolder && *lastFolder) {
        PrgLoaderSetFolder(lastFolder);
        if (lastFile) name_ = lastFile;
        GuiSetLastFileNames(nullptr, nullptr);
    }
    Build();
}

void PrgLoaderWindow::Build() {
    const GuiRect c = Client();
    const GuiRect full = OsFullAppRect();
    const int listHeight =
        Frame().bottom - Frame().top >= full.bottom - full.top ? kListFullHeight : kListHalfHeight;
    const int x = c.left + 4;
    const int right = c.right - 4;
    const char* labels[] = {"Folder:", "Name:", "Parameter:"};
    GuiPrompt* prompts[3] = {};
    for (int i = 0; i < 3; ++i) {
        prompts[i] = GuiPrompt::GuiPromptAt(x, c.top + 6 + 22 * i, labels[i], 0, 0, nullptr);
        GuiObject::Add(prompts[i], false);
    }
    const int left = prompts[2]->Frame().right + 2;
    const GuiRect& pf = prompts[2]->Frame();
    parameter_ = new GuiEditLine(GuiRect(std::int16_t(left), std::int16_t(pf.top - 2), std::int16_t(right),
                                         std::int16_t(pf.bottom + 1)),
                                 "", PrgLoaderId::kParameter, kParameterStyle, GuiEditLine::kNoMaximum, true);
    parameter_->SetSignalMask(std::uint16_t(parameter_->SignalMask() | (1u << 13)));
    GuiObject::Add(parameter_, false);
    nameList_ = new GuiListBox(GuiRect(std::int16_t(left), prompts[1]->Frame().top, std::int16_t(right),
                                       std::int16_t(prompts[1]->Frame().top + listHeight)),
                               PrgLoaderId::kNameList, 0);
    Add(nameList_, false);
    folderList_ = new GuiListBox(GuiRect(std::int16_t(left), prompts[0]->Frame().top, std::int16_t(right),
                                         std::int16_t(prompts[0]->Frame().top + listHeight)),
                                 PrgLoaderId::kFolderList, 0);
    Add(folderList_, false);
    FillFolders();
    FillNames();
    SetFocusChild(parameter_);
}

void PrgLoaderWindow::FillFolders() {
    folders_ = MainFolderNames(1);
    // The list's items are added to what it holds: a refill starts empty.
    folderList_->RemoveAllItems();
    folderList_->SetItems(folders_);
    const std::string current = PrgLoaderFolder();
    const auto it = std::find(folders_.begin(), folders_.end(), current);
    if (it != folders_.end()) folderList_->SelectByIndex(std::uint16_t(it - folders_.begin()));
}

void PrgLoaderWindow::FillNames() {
    const int count = PrgCountNames(PrgLoaderFolder(), kPrgListPrograms);
    names_ = PrgListNames(PrgLoaderFolder(), kPrgListPrograms);
    if (static_cast<int>(names_.size()) != count) OsErrorBox(kErrCountChanged, false);
    nameList_->RemoveAllItems();
    nameList_->SetItems(names_);
    auto it = std::find(names_.begin(), names_.end(), name_);
    if (it == names_.end()) it = names_.begin();
    if (it != names_.end()) {
        name_ = *it;
        nameList_->SelectByIndex(std::uint16_t(it - names_.begin()));
    } else {
        name_.clear();
    }
    ranSinceRefill_ = false;
}

void PrgLoaderWindow::SetName(const char* name) {
    name_ = name ? name : "";
    // Selecting in a shown list takes the focus: the window that has it keeps it.
    GuiPresentationManager* pm = GuiGetPresentationManager();
    GuiObject* focus = pm ? pm->GetFocusObject() : nullptr;
    const GuiWatch kept(focus);
    FillNames();
    if (pm && kept && pm->GetFocusObject() != focus) pm->MoveFocusTo(focus);
}

void PrgLoaderWindow::FocusParameter() {
    SetFocusChild(parameter_);
    if (GuiPresentationManager* pm = GuiGetPresentationManager())
        if (IsShown()) pm->MoveFocusTo(parameter_);
}

int PrgLoaderWindow::Run(bool resume) {
    PrgAppState& app = AppState();
    if (!resume && app.paused) {
        OsErrorBox(kPrgErrLocked, false);
        return kPrgErrLocked;
    }
    PrgValue args;
    const char* typed = parameter_->Text();
    if (!resume && typed && *typed) PrgLoaderCheckAccessWord(this, typed);
    if (!resume && typed && *typed) {
        std::vector<char> tokens(kPrgLineBytes, 0);
        int length = 0, position = 0;
        int rc = TxtToTokens(typed, tokens.data(), &length, &position);
        if (!rc) rc = PrgEvalArgList(tokens.data(), static_cast<std::uint32_t>(length), args);
        if (rc) {
            OsErrorBox(rc, false);
            return rc;
        }
    }
    char folder[9] = {}, name[9] = {};
    std::strncpy(folder, PrgLoaderFolder(), 8);
    std::strncpy(name, name_.c_str(), 8);
    if (OsApplication* owner = App()) {
        if (OsAppView* partner = owner->OtherWindow(this)) {
            if (partner->TypeCode() == kEditorType) {
                // The editor holds the program protected: the box says so,
                // and how to run it.
                const std::string why = std::string(OsMessageText(kMsgLocked)) +
                                        "\rThe Program Editor has it open: close the editor to run it.";
                OsMessageBox("ERROR!", why.c_str(), true);
                return kPrgErrLocked;
            }
            owner->RemoveWindow(partner);
        }
    }
    if (!resume) {
        std::uint8_t type = 0;
        if (!name[0] || McsFindVar(folder, name, &type, nullptr, nullptr, nullptr) != 0) {
            OsErrorBox(kErrNoFile, false);
            return kErrNoFile;
        }
        if (HeaderKind(folder, name) == kPrgKindText) {
            PrgOpenTextVariable(folder, name);
            return 0;
        }
    }
    lastError_ = PrgErrorPlace{};
    ranSinceRefill_ = true;
    app.paused = false;
    const int rc = PrgRun(folder, name, args, &lastError_, resume);
    if (PrgGetSystemChanged()) PrgSetSystemChanged(false);
    switch (rc) {
        case 0:
        case kPrgDone:
            OsMessageBox("Status", "Done", true);
            break;
        case kPrgReturnedValue:
        case kPrgErrShown:
            break;
        case kPrgPaused:
            app.paused = true;
            InvalidateClient();
            Draw();
            break;
        default:
            PrgAbandonPause();
            OsErrorBox(rc, false);
            // The editor opens where the error happened.
            if (lastError_.line > 0) {
                GuiMessage edit;
                edit.type = PrgLoaderMsg::kEditAtError;
                edit.target = this;
                edit.source = this;
                if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->Push(edit);
            }
            break;
    }
    return rc;
}

int PrgEditableError(const char* folder, const char* name) {
    std::uint8_t type = 0;
    if (McsFindVar(folder, name, &type, nullptr, nullptr, nullptr) != 0 ||
        (type != kPrgProgramType && type != kPrgFunctionType))
        return kErrCantEdit;
    std::uint8_t header[4] = {};
    McsReadBytes(folder, name, 0, 4, header);
    const std::uint32_t source = header[0] | header[1] << 8 | header[2] << 16 |
                                 static_cast<std::uint32_t>(header[3]) << 24;
    if (type == kPrgProgramType && HeaderKind(folder, name) == kPrgKindProgram && source == 0)
        return kErrCompressed;
    return 0;
}

int PrgLoaderWindow::Edit() {
    const char* folder = PrgLoaderFolder();
    const int rc = AppState().paused ? kErrCantEdit : PrgEditableError(folder, name_.c_str());
    if (rc) {
        OsErrorBox(rc, false);
        return rc;
    }
    std::uint8_t flags = 0;
    McsGetVarFlags(folder, name_.c_str(), &flags);
    if ((flags & kPrgLockedFlag) && OsConfirmBox("WARNING!", kPrgLockedText) != GuiButtonId::kOk) return 0;
    OpenEditor(folder, name_.c_str(), 0);
    return 0;
}

void PrgLoaderWindow::FileCommand(bool open) {
    if (AppState().paused) {
        OsErrorBox(kErrCantEdit, false);
        return;
    }
    char folder[9] = {}, name[9] = {};
    std::strncpy(folder, PrgLoaderFolder(), 8);
    if (open) std::strncpy(name, name_.c_str(), 8);
    int type = kPrgFileProgram;
    if (!PrgRunFileDialog(open ? "Open File" : "New File", folder, name, &type,
                          open ? kPrgFileOpen : kPrgFileNew))
        return;
    OpenEditor(folder, name, 0, !open, PrgEditorTypeOfFileType(type));
}

void PrgLoaderWindow::OpenEditor(const char* folder, const char* name, int line, bool newFile, int editorType) {
    OsApplication* owner = App();
    if (!owner) return;
    if (OsAppView* partner = owner->OtherWindow(this)) owner->RemoveWindow(partner);
    auto* editor = new PrgEditorWindow(OsUpperHalfRect(), owner, folder, name, line, newFile, editorType);
    owner->ShowWindowInHalf(this, editor, true);
    // The editor takes the upper half, the Loader the lower one; both are
    // drawn again where they now are.
    if (editor != owner->UpperWindow()) {
        owner->SwapHalves();
        GuiScreen* screen = GuiGetScreen();
        if (screen) screen->BeginDraw(owner);
        owner->InvalidateClient();
        owner->Draw();
        if (screen) screen->EndDraw();
    }
    owner->ActivateWindow(editor);
    if (line > 0) {
        GuiMessage go;
        go.type = PrgEditorMsg::kGotoLine;
        go.target = editor;
        editor->Message(go);
    }
}

const GuiMenuEntry* PrgLoaderWindow::MenuDescription() {
    return kLoaderMenus;
}

std::uint16_t PrgLoaderWindow::Message(GuiMessage& message) {
    PrgAppState& app = AppState();
    switch (message.type) {
        case GuiMsg::kGainFocus:
            SetFocusChild(parameter_);
            if (firstActivation_) {
                firstActivation_ = false;
            } else if (!app.paused && ranSinceRefill_) {
                GuiMessage refill;
                refill.type = PrgLoaderMsg::kRefill;
                refill.target = this;
                refill.source = this;
                if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->Push(refill);
            }
            return OsAppView::Message(message);
        case GuiMsg::kCloseApplication:
        case GuiMsg::kPowerOff:
        case GuiMsg::kKeypadCommand:
        case OsMsg::kMayClose:
            if (app.paused) {
                PrgAbandonPause();
                app.paused = false;
                ranSinceRefill_ = true;
                if (message.type == GuiMsg::kKeypadCommand || message.type == OsMsg::kMayClose)
                    OsErrorBox(kCasBreak, false);
            }
            return OsAppView::Message(message);
        case PrgLoaderMsg::kResume:
            if (!app.paused) return OsAppView::Message(message);
            Run(true);
            return 1;
        case PrgLoaderMsg::kRun:
        case PrgLoaderMsg::kParameterEnter:
            Run(false);
            return 1;
        case PrgLoaderMsg::kOutput:
            PrgOpenOutputWindow();
            return 1;
        case PrgLoaderMsg::kEdit:
            Edit();
            return 1;
        case PrgLoaderMsg::kClearAll:
            if (OsConfirmBox("WARNING!", "Are you sure?") == GuiButtonId::kOk) {
                PrgLoaderResetFolder();
                FillNames();
                parameter_->SetText("");
                InvalidateClient();
                Draw();
            }
            return 1;
        case PrgLoaderMsg::kEditAtError:
            if (lastError_.line > 0) OpenEditor(lastError_.folder, lastError_.name, lastError_.line);
            return 1;
        case PrgLoaderMsg::kNewFile:
        case PrgLoaderMsg::kOpenFile:
            FileCommand(message.type == PrgLoaderMsg::kOpenFile);
            return 1;
        case PrgLoaderMsg::kVarManager: {
            GuiMessage command;
            command.type = PrgLoaderMsg::kVarManagerCommand;
            command.data = OsSettingsCommand::kMemoryUsage;
            command.target = this;
            command.source = this;
            return Message(command);
        }
        case PrgLoaderMsg::kMain:
            OsOpenWindowOfType(kMainWindow, 0, 1);
            return 1;
        case PrgLoaderMsg::kFolderChanged: {
            const std::uint16_t item = folderList_->GetSelectedIndex();
            if (item >= 1 && item <= folders_.size()) PrgLoaderSetFolder(folders_[item - 1].c_str());
            FillNames();
            nameList_->Draw();
            return 1;
        }
        case PrgLoaderMsg::kNameChanged: {
            const std::uint16_t item = nameList_->GetSelectedIndex();
            if (item >= 1 && item <= names_.size()) name_ = names_[item - 1];
            return 1;
        }
        case PrgLoaderMsg::kRefill:
            if (!firstActivation_) {
                FillFolders();
                FillNames();
            }
            FocusParameter();
            InvalidateClient();
            Draw();
            return 1;
        default:
            if (SharedSettingsCommand(message.type)) FocusParameter();
            return OsAppView::Message(message);
    }
}

void PrgLoaderWindow::BarsBuilt() {
    PrgAddToolButtons(*this, kPrgLoaderTools);
}

}  // namespace tl
