#include "host/qt/tallimor_document.h"

#include <unistd.h>

#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/host_bridge.h"
#include "gui/gui_os_services.h"
#include "host/document_paths.h"
#include "host/flash_store.h"
#include "host/home_folder.h"
#include "host/host_state.h"
#include "host/mcs_image.h"
#include "host/settings_store.h"
#include "host/qt/desktop_host.h"
#include "host/qt/exported_data_template.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_frame.h"
#include "host/qt/host_ui.h"

namespace tl {

namespace {

constexpr char kApp[] = "App";
constexpr char kLastDocumentPath[] = "LastDocumentPath";
constexpr char kHomeFolderKey[] = "HomeFolder";
constexpr char kDefaultDocument[] = "default.vtl";

constexpr char kWelcome[] =
    "Welcome!\n\nThank you for switching to Tallimor Manager version 3.05.\n\nWe will now "
    "automatically convert your last used data into a new Virtual Tallimor file.";
// The old-file notice, "an MCS (.mcs)" or "a Flash (.fls)".
constexpr char kConvertTail[] =
    " file from a\nprevious version.  It will automatically be converted to the\nnew Virtual "
    "Tallimor (.vtl) format.\n\nDon't worry though, your old file will be preserved in case\nyou "
    "still wish to use it in an older version of Tallimor\nManager.";
constexpr char kInaccessible[] =
    "File \"%s\"\nis inaccessible at the path specified.  Tallimor Manager will default to an "
    "empty document.";
constexpr char kReadOnly[] =
    "File \"%s\"\nappears to be read-only.  Tallimor Manager will open the file as read-only.\n"
    "You won't be able to save your changes unless you \"Save As...\" or change\nthe "
    "permissions for the file.";
constexpr char kDamaged[] = "Unable to open file \n\"%s\" \nbecause it seems to be damaged.";
constexpr char kCouldNotSave[] = "Couldn't save %s";
constexpr char kResetQuestion[] = "Reset Memory?  Are you sure?";
constexpr char kHomeInaccessible[] = "Your home folder is currently inaccessable";

constexpr char kNewFilter[] = "Virtual Tallimor Files (*.vtl)|*.vtl|";
constexpr char kOpenFilter[] =
    "Tallimor Manager Files (*.vtl;*.xtl)|*.vtl;*.xtl|Virtual Tallimor Files (*.vtl)|*.vtl|"
    "Exported Tallimor Data (*.xtl)|*.xtl|Flash Files (*.fls)|*.fls|MCS Files (*.mcs)|*.mcs||";

// The one %s of a message filled with the text.
std::string Format(const char* message, const std::string& text) {
    std::string out(message);
    const std::size_t at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, text);
    return out;
}

std::string ConvertNotice(const char* kind) {
    return std::string("Tallimor Manager has detected ") + kind + kConvertTail;
}

void Say(const std::string& text, HostIcon icon) {
    HostCurrentUi().MessageBox(text, icon, HostButtons::kOk);
}

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool IsFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Empty when there is no home folder to put it in.
std::string DefaultDocumentPath() {
    const std::string home = HostGetHomeFolder();
    if (home.empty()) return {};
    return HostPathWithExtension(home + "/" + kDefaultDocument, ".vtl");
}

}  // namespace

CQTallimorDocument::CQTallimorDocument() {
    lastPath_ = CSettingsValue(kSettingsFile, kApp, kLastDocumentPath, true).Get();
    // No restart before the first run has started.
    HostBridgeGlobals().restartPosted = 1;
    HostGetFlashStore().SetWriteListener([this] {
        if (!path_.empty() && !loadFailed_) DoSave(path_);
    });
    HostGlobals().document = this;
}

CQTallimorDocument::~CQTallimorDocument() {
    HostGetFlashStore().SetWriteListener(nullptr);
    if (HostGlobals().document == this) HostGlobals().document = nullptr;
}

void CQTallimorDocument::SetPathName(const std::string& path, bool addToRecent) {
    if (!HostPathHasExtension(path, ".vtl") && !HostPathHasExtension(path, ".xtl")) return;
    path_ = path;
    if (addToRecent) HostAddRecentFile(path);
    // The title names the file the next Save writes.
    ShowTitle();
}

std::string CQTallimorDocument::FileTitle() const {
    return path_.empty() ? "Untitled" : std::filesystem::path(path_).filename().string();
}

void CQTallimorDocument::ShowTitle() const {
    if (CHostFrame* frame = HostMainFrame(); frame && frame->Widget())
        frame->Widget()->setWindowTitle(frame->TitleFor(QString::fromStdString(FileTitle())));
}

int CQTallimorDocument::IsModified() {
    CFlashStore& store = HostGetFlashStore();
    store.ActivateImage();
    return store.IsChanged();
}

void CQTallimorDocument::DeleteContents() {
    HostGetFlashStore().Clear();
}

bool CQTallimorDocument::OnNewDocument() {
    DeleteContents();
    HostGetFlashStore().Reset();
    return HostEnsureHomeFolder() != 0;
}

bool CQTallimorDocument::OnSaveDocument(const std::string& path) {
    return HostGetFlashStore().Save(path.c_str()) != 0;
}

bool CQTallimorDocument::DoSave(std::string path) {
    if (path.empty()) {
        path = AskPath(true, "", kNewFilter, kFileOverwritePrompt);
        if (path.empty()) return false;
    }
    if (!OnSaveDocument(path)) return false;
    loadFailed_ = false;
    SetPathName(path);
    return true;
}

bool CQTallimorDocument::LoadFile(const std::string& path) {
    loadFailed_ = HostGetFlashStore().Load(path.c_str()) == 0;
    return !loadFailed_;
}

bool CQTallimorDocument::OnOpenDocument(const std::string& path) {
    CFlashStore& store = HostGetFlashStore();
    DeleteContents();
    store.Reset();
    loadFailed_ = false;
    if (path.empty()) return OpenHomeDefault();

    if (HostPathHasExtension(path, ".mcs")) {
        Say(ConvertNotice("an MCS (.mcs)"), HostIcon::kInformation);
        if (!HostImportMcsImage(path.c_str())) {
            Say(Format(kDamaged, path), HostIcon::kError);
            HostForgetRecentFile(path);
            loadFailed_ = true;  // the empty store must not replace the document's file
            return false;
        }
        TakeConverted(path);
        return true;
    }
    const bool flashImage = HostPathHasExtension(path, ".fls");
    if (flashImage) Say(ConvertNotice("a Flash (.fls)"), HostIcon::kInformation);
    if (!FileExists(path)) return OpenMissing(path);

    if (!flashImage && access(path.c_str(), W_OK) != 0)
        Say(Format(kReadOnly, path), HostIcon::kInformation);
    if (LoadFile(path)) {
        if (flashImage) {
            TakeConverted(path);
        } else {
            SetPathName(path);
            RememberPath(path);
        }
        return true;
    }
    Say(Format(kDamaged, path), HostIcon::kError);
    HostForgetRecentFile(path);
    // The store is empty now: the end of the run must not save it over the
    // document's file.
    if (path_ == lastPath_) return false;
    RememberPath(path_);
    return OnOpenDocument(path_);
}

// An old image, read: the document becomes the .vtl of the same name beside
// it, written at once.
void CQTallimorDocument::TakeConverted(const std::string& oldPath) {
    const std::string converted = HostPathWithExtension(oldPath, ".vtl");
    SetPathName(converted);
    RememberPath(converted);
    OnSaveDocument(converted);
    saveAtEnd_ = 0;
}

// The path is gone: the document becomes the home folder's default one.
bool CQTallimorDocument::OpenMissing(const std::string& path) {
    Say(Format(kInaccessible, path), HostIcon::kError);
    HostForgetRecentFile(path);
    HostEnsureHomeFolder();
    const std::string fallback = DefaultDocumentPath();
    if (fallback.empty()) return false;
    SetPathName(fallback, false);
    RememberPath(fallback);
    // An existing default document is opened rather than saved over.
    if (FileExists(fallback)) {
        if (!LoadFile(fallback)) Say(Format(kDamaged, fallback), HostIcon::kError);
    } else {
        OnSaveDocument(fallback);
    }
    return false;
}

// No last document: the home folder's default one, converting the images of
// an earlier version when there are some and no default document yet.
bool CQTallimorDocument::OpenHomeDefault() {
    HostEnsureHomeFolder();
    const std::string path = DefaultDocumentPath();
    if (path.empty()) return true;  // an untitled handheld, saved nowhere
    if (FileExists(path)) {
        if (!LoadFile(path)) Say(Format(kDamaged, path), HostIcon::kError);
    } else {
        const std::string flash = CSettingsValue(kSettingsFile, kApp, "FlashImagePath", true).Get();
        const std::string mcs = CSettingsValue(kSettingsFile, kApp, "MCSImagePath", true).Get();
        if (!flash.empty() || !mcs.empty()) {
            Say(kWelcome, HostIcon::kInformation);
            if (!flash.empty()) HostGetFlashStore().Load(flash.c_str());
            if (!mcs.empty()) HostImportMcsImage(mcs.c_str());
        }
    }
    SetPathName(path);
    RememberPath(path);
    return true;
}

void CQTallimorDocument::StartRun() {
    OnOpenDocument(lastPath_);
    if (!pendingImport_.empty()) {
        const std::string path = pendingImport_;
        pendingImport_.clear();
        HostImportXtl(path);
    }
    HostClearRestartPosted();
}

void CQTallimorDocument::EndRun() {
    CFlashStore& store = HostGetFlashStore();
    if (memoryResetPending_) {
        store.ResetMemory();
        memoryResetPending_ = 0;
        loadFailed_ = false;
    }
    if (flashClearPending_) {
        store.ClearFolders();
        flashClearPending_ = 0;
    }
    if (saveAtEnd_ && !loadFailed_ && !path_.empty()) DoSave(path_);
    saveAtEnd_ = 1;
}

int CQTallimorDocument::PostRestartMessage() {
    return HostPostRestartMessage();
}

void CQTallimorDocument::WithdrawRestart() {
    saveAtEnd_ = 1;
    HostClearRestartPosted();
    HostSetRunMode(0);
}

void CQTallimorDocument::OpenForHandheld(const std::string& path, bool fromApplicationMenu) {
    if (fromApplicationMenu) GuiOsSetCurrentAppNumber(0);
    // Another file: the restart opens it. The own file: the restart reads it
    // again, so this run's changes are dropped rather than saved.
    // Another document: saves no longer go back into an opened .xtl file.
    // Paths are compared exactly, as the file system tells names apart.
    const HostExportedDataServices& exported = HostGlobals().exportedData;
    if (path != path_ && exported.clearWriteBackTarget) exported.clearWriteBackTarget();
    const int posted = PostRestartMessage();
    if (path == path_ && posted) saveAtEnd_ = 0;
    RememberPath(path);
}

void CQTallimorDocument::RememberPath(const std::string& path) {
    if (path == lastPath_) return;
    lastPath_ = path;
    CSettingsValue setting(kSettingsFile, kApp, kLastDocumentPath);
    setting.Set(path);
}

// ---- commands ----

bool CQTallimorDocument::OnCommand(uint32_t id) {
    switch (id) {
        case DocCmd::kNew: New(); return true;
        case DocCmd::kOpen:
            FileDialog(false, "", kOpenFilter, kFileMustExist);
            return true;
        case DocCmd::kSave:
            if (DoSave(path_))
                RememberPath(path_);
            else
                Say(Format(kCouldNotSave, FileTitle()), HostIcon::kWarning);
            return true;
        case DocCmd::kSaveAs:
            if (DoSave("")) RememberPath(path_);
            return true;
        case DocCmd::kReset: Reset(); return true;
        case DocCmd::kChangeHomeFolder: ChangeHomeFolder(); return true;
        default: return false;
    }
}

std::string CQTallimorDocument::AskPath(bool save, const char* title, const char* filter,
                                        uint32_t flags) const {
    HostFileDialogRequest request;
    request.save = save;
    request.title = title;
    request.filter = filter;
    request.flags = flags | kFileHideReadOnly;
    request.defaultExtension = "vtl";
    request.folder = HostPathFolder(lastPath_);
    if (request.folder.empty()) request.folder = HostGetHomeFolder();
    return HostCurrentUi().FileDialog(request);
}

std::string CQTallimorDocument::FileDialog(bool save, const char* title, const char* filter,
                                           uint32_t flags) {
    const std::string path = AskPath(save, title, filter, flags);
    if (path.empty()) return path;
    if (HostPathHasExtension(path, ".xtl"))
        HostImportXtl(path);
    else
        OpenForHandheld(path, true);
    return path;
}

void CQTallimorDocument::New() {
    const std::string path =
        FileDialog(true, "Create New Document", kNewFilter, kFileNewDocumentFlags);
    if (path.empty() || HostPathHasExtension(path, ".xtl")) return;
    if (path != path_) {
        // An empty virtual handheld written there at once; the running
        // store stays as it is.
        {
            CFlashStore fresh;
            fresh.Reset();
            fresh.Save(path.c_str());
        }
        HostGetFlashStore().ActivateImage();
    } else {
        // The restart empties the document.
        memoryResetPending_ = 1;
        flashClearPending_ = 1;
        saveAtEnd_ = 1;
    }
}

void CQTallimorDocument::Reset() {
    if (HostCurrentUi().MessageBox(kResetQuestion, HostIcon::kQuestion, HostButtons::kYesNo) !=
        kHostAnswerYes)
        return;
    memoryResetPending_ = 1;
    PostRestartMessage();
}

void CQTallimorDocument::ChangeHomeFolder() {
    CSettingsValue setting(kSettingsFile, kApp, kHomeFolderKey);
    HostGlobals().homeFolder = setting.Get();
    const std::string chosen = HostCurrentUi().FolderDialog(HostGlobals().homeFolder);
    if (chosen.empty()) return;
    setting.Set(chosen);
    HostGlobals().homeFolder = chosen;
}

// ---- process-wide ----

CQTallimorDocument* HostGetDocument() {
    return HostGlobals().document;
}

void HostOpenFromCommandLine(const std::string& argument) {
    CQTallimorDocument* document = HostGetDocument();
    if (!document) return;
    std::string path;
    for (char c : argument)
        if (c != '"') path += c;
    if (HostPathHasExtension(path, ".xtl"))
        document->SetPendingImport(path);
    else if (HostPathHasExtension(path, ".vtl") || HostPathHasExtension(path, ".fls") ||
             HostPathHasExtension(path, ".mcs"))
        document->OpenForHandheld(path, true);
}

std::string HostGetHomeFolder() {
    return HostGlobals().homeFolder;
}

int HostEnsureHomeFolder() {
    HostState& s = HostGlobals();
    if (!s.homeFolder.empty()) return 1;
    if (s.documentsFolder.empty()) return 0;
    const std::string fallback = s.documentsFolder + "/KELVO/Tallimor Manager";
    CSettingsValue setting(kSettingsFile, kApp, kHomeFolderKey);
    const std::string stored = setting.Get();
    if (!stored.empty() && IsFolder(stored)) {
        s.homeFolder = stored;
        return 1;
    }
    // A quit ends the question unanswered: the next start asks again.
    const auto quitting = [] { return HostDesktop() != nullptr && HostDesktop()->QuitRequested(); };
    if (!stored.empty() && !quitting()) Say(kHomeInaccessible, HostIcon::kWarning);
    if (quitting()) return 0;
    // Nothing is made before the answer; Cancel keeps the default, and the
    // answer is remembered either way so that the question comes once.
    const std::string chosen = HostCurrentUi().FolderDialog(fallback);
    if (quitting()) return 0;
    std::error_code error;
    if (!chosen.empty()) std::filesystem::create_directories(chosen, error);
    if (!chosen.empty() && IsFolder(chosen)) {
        s.homeFolder = chosen;
    } else {
        const std::string made = HostMakeDefaultHomeFolder();
        if (made.empty()) return 0;
        s.homeFolder = made;
    }
    setting.Set(s.homeFolder);
    return 1;
}

void HostImportXtl(const std::string& path) {
    CExportedDataTemplate().OpenDocumentFile(path);
}

void HostSetDocumentsFolder(const std::string& folder) {
    HostGlobals().documentsFolder = folder;
}

}  // namespace tl
