#include "host/qt/tallimor_document.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QWidget>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/host_bridge.h"
#include "gui/gui_os_services.h"
#include "documents/document_paths.h"
#include "documents/flash_store.h"
#include "documents/home_folder.h"
#include "documents/host_state.h"
#include "documents/mcs_image.h"
#include "documents/settings_store.h"
#include "host/qt/desktop_host.h"
#include "host/qt/exported_data_template.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_frame.h"
#include "host/qt/host_ui.h"
#include "platform/file_replace.h"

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
constexpr char kSaveElsewhereAtExit[] =
    "\n\nSave your work under another name?\n\nNo ends Tallimor Manager and keeps a recovery copy "
    "that the next start offers; Cancel stays in Tallimor Manager.";
constexpr char kSaveElsewhereAtRestart[] =
    "\n\nSave your work under another name?\n\nNo goes on and keeps a recovery copy that the next "
    "start offers; Cancel stays with this document.";
constexpr char kRecoveryFailed[] =
    "Couldn't write a recovery copy either (%s).\nYour work is still in Tallimor Manager.";
constexpr char kKeptUntilSaved[] = " Your work stays in Tallimor Manager until it can be saved.";
constexpr char kRecoveryOffer[] =
    "Tallimor Manager ended before it could save\n\"%s\".\n\nA recovery copy of that work was "
    "kept. Open it?\n\nNo discards the recovery copy.";
constexpr char kChangedOnDisk[] =
    "\"%s\"\nwas changed on disk since Tallimor Manager read it.\n\nReplace it with your work?";
constexpr char kChangedReason[] = "It was changed on disk since it was read.";
constexpr char kRecoveryFor[] = "RecoveryFor";
constexpr char kRecoveryCopy[] = "RecoveryCopy";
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

// Nobody can answer a question any more: the program was told to end by a
// signal.
bool Terminated() {
    return HostDesktop() != nullptr && HostDesktop()->Terminated();
}

// What a file on disk is now (device, inode, size, modification time), to
// tell whether something else wrote it; empty when there is none.
std::string DiskStampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) +
           ":" + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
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
    CHostFrame* frame = HostMainFrame();
    if (!frame || !frame->Widget()) return;
    const std::string title = (unsaved_ ? "*" : "") + FileTitle();
    frame->Widget()->setWindowTitle(frame->TitleFor(QString::fromStdString(title)));
    frame->ShowStatus(QString::fromStdString(status_), QString::fromStdString(statusDetail_));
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
    if (HostGetFlashStore().Save(path.c_str()) == 0) return false;
    stampedPath_ = path;
    diskStamp_ = DiskStampOf(path);
    return true;
}

bool CQTallimorDocument::DoSave(std::string path) {
    failedName_ = path.empty() ? FileTitle() : std::filesystem::path(path).filename().string();
    failedReason_.clear();
    if (path.empty()) {
        path = AskPath(true, "", kNewFilter, kFileOverwritePrompt);
        if (path.empty()) return false;
    }
    failedName_ = std::filesystem::path(path).filename().string();
    // Saved over only as it was read or last written: a file changed by
    // something else meanwhile is the user's to give up.
    if (path == stampedPath_ && !diskStamp_.empty()) {
        const std::string now = DiskStampOf(path);
        if (!now.empty() && now != diskStamp_ &&
            (Terminated() || HostCurrentUi().MessageBox(Format(kChangedOnDisk, path), HostIcon::kWarning,
                                                        HostButtons::kYesNo) != kHostAnswerYes)) {
            failedReason_ = kChangedReason;
            NoteUnsaved();
            return false;
        }
    }
    if (!OnSaveDocument(path)) {
        if (const int error = HostGetFlashStore().SaveError(); error != 0)
            failedReason_ = std::string(std::strerror(error)) + ".";
        NoteUnsaved();
        return false;
    }
    loadFailed_ = false;
    SetPathName(path);
    NoteSaved();
    return true;
}

void CQTallimorDocument::NoteUnsaved() {
    unsaved_ = true;
    status_ = "Not saved" + (failedReason_.empty() ? std::string(".") : ": " + failedReason_);
    statusDetail_ =
        "Couldn't save " + failedName_ + (failedReason_.empty() ? "." : ": " + failedReason_) + kKeptUntilSaved;
    ShowTitle();
}

void CQTallimorDocument::NoteSaved() {
    if (recoveryKept_) ForgetOwnRecoveryCopy();
    if (!unsaved_) return;
    unsaved_ = false;
    askedUnsaved_ = false;
    status_.clear();
    statusDetail_.clear();
    ShowTitle();
}

void CQTallimorDocument::ForgetOwnRecoveryCopy() {
    CSettingsValue forSetting(kSettingsFile, kApp, kRecoveryFor);
    if (forSetting.Get() != path_) return;
    CSettingsValue copySetting(kSettingsFile, kApp, kRecoveryCopy);
    std::error_code ignored;
    std::filesystem::remove(copySetting.Get(), ignored);
    forSetting.Set("");
    copySetting.Set("");
    recoveryKept_ = false;
}

bool CQTallimorDocument::LoadFile(const std::string& path) {
    loadFailed_ = HostGetFlashStore().Load(path.c_str()) == 0;
    stampedPath_ = loadFailed_ ? std::string() : path;
    diskStamp_ = loadFailed_ ? std::string() : DiskStampOf(path);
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
    if (keepStore_) {
        // Stayed after a failed save: the memory is the user's work.
        keepStore_ = false;
        HostGetFlashStore().ActivateImage();
    } else if (recoveryOffered_ || !OfferRecoveryCopy()) {
        OnOpenDocument(lastPath_);
    }
    recoveryOffered_ = true;
    // A save killed before its rename left its temporary beside the document;
    // this program is the document's one writer.
    if (!path_.empty()) RemoveStaleTemporaries(path_);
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
    if (saveAtEnd_ && !loadFailed_ && !path_.empty() && !DoSave(path_)) EndUnsaved();
    saveAtEnd_ = 1;
}

void CQTallimorDocument::EndExchange() {
    CFlashStore& store = HostGetFlashStore();
    store.ActivateImage();
    if (!store.IsChanged() || loadFailed_ || path_.empty()) return;
    if (!DoSave(path_)) EndUnsaved();
}

// ---- a save that fails at the end of a run ----

std::string CQTallimorDocument::SaveFailure() const {
    std::string text = Format(kCouldNotSave, failedName_.empty() ? FileTitle() : failedName_);
    if (!failedReason_.empty()) text += "\n\n" + failedReason_;
    return text;
}

void CQTallimorDocument::EndUnsaved() {
    const bool ending = !HostIsRunning();
    // Asked once: until a save succeeds, the runs that go on with this
    // document keep its work in memory and try again without asking.
    if (!ending && askedUnsaved_ && RestartKeepsDocument() && !Terminated()) {
        KeepUnsaved();
        return;
    }
    for (;;) {
        if (Terminated()) {
            KeepRecoveryCopy();
            return;
        }
        const int answer =
            HostCurrentUi().MessageBox(SaveFailure() + (ending ? kSaveElsewhereAtExit : kSaveElsewhereAtRestart),
                                       HostIcon::kWarning, HostButtons::kYesNoCancel);
        if (Terminated()) continue;
        askedUnsaved_ = true;
        if (answer == kHostAnswerYes) {
            const std::string name = failedName_;
            const std::string reason = failedReason_;
            if (DoSave("")) {
                RememberPath(path_);
                return;
            }
            // A dialog left with Cancel tells nothing new.
            if (failedReason_.empty()) failedName_ = name, failedReason_ = reason;
            continue;
        }
        if (answer == kHostAnswerNo) {
            if (!KeepRecoveryCopy()) {
                // The box said so: the work is still here.
                Stay();
                return;
            }
            if (!ending && RestartKeepsDocument()) KeepUnsaved();
            return;
        }
        Stay();
        return;
    }
}

bool CQTallimorDocument::RestartKeepsDocument() const {
    return HostIsRunning() && lastPath_ == path_;
}

void CQTallimorDocument::KeepUnsaved() {
    keepStore_ = true;
    saveAtEnd_ = 1;
    std::string said = "Tallimor Manager: " + path_ + ": not saved.";
    if (!failedReason_.empty()) said += " " + failedReason_;
    said += std::string(kKeptUntilSaved) + "\n";
    std::fputs(said.c_str(), stderr);
    std::fflush(stderr);
    ShowTitle();
}

void CQTallimorDocument::Stay() {
    keepStore_ = true;
    saveAtEnd_ = 1;
    // A restart into another document is called off too.
    RememberPath(path_);
    HostSetRunMode(0);
    HostSetRunning(1);
}

bool CQTallimorDocument::KeepRecoveryCopy() {
    const std::string folder = HostSettingsFolder();
    const std::string copy = folder.empty() ? std::string()
                                            : folder + "/Recovery/" + FileTitle();
    int error = ENOENT;
    if (!copy.empty()) {
        std::error_code made;
        std::filesystem::create_directories(folder + "/Recovery", made);
        CFlashStore& store = HostGetFlashStore();
        error = store.Save(copy.c_str()) ? 0 : (store.SaveError() != 0 ? store.SaveError() : EIO);
    }
    const std::string failure = SaveFailure();
    std::string said = "Tallimor Manager: " + path_ + ": ";
    said += failedReason_.empty() ? "not saved." : failedReason_;
    if (error == 0) {
        CSettingsValue(kSettingsFile, kApp, kRecoveryFor).Set(path_);
        CSettingsValue(kSettingsFile, kApp, kRecoveryCopy).Set(copy);
        recoveryKept_ = true;
        said += " Your work was kept in " + copy + "; the next start offers it.\n";
    } else {
        // Asked, the user stays with the work; told to end, it goes.
        said += " No recovery copy could be written either (" + copy + ": " + std::strerror(error) + ")" +
                (Terminated() ? "; this session's work is lost.\n" : "; your work is still in Tallimor Manager.\n");
    }
    std::fputs(said.c_str(), stderr);
    std::fflush(stderr);
    if (error != 0 && !Terminated())
        Say(failure + "\n\n" + Format(kRecoveryFailed, std::strerror(error)), HostIcon::kError);
    return error == 0;
}

bool CQTallimorDocument::OfferRecoveryCopy() {
    CSettingsValue forSetting(kSettingsFile, kApp, kRecoveryFor);
    CSettingsValue copySetting(kSettingsFile, kApp, kRecoveryCopy);
    const std::string original = forSetting.Get();
    const std::string copy = copySetting.Get();
    if (copy.empty()) return false;
    const auto forget = [&] {
        std::error_code ignored;
        std::filesystem::remove(copy, ignored);
        forSetting.Set("");
        copySetting.Set("");
    };
    if (!FileExists(copy) || original.empty()) {
        forget();
        return false;
    }
    const int answer = HostCurrentUi().MessageBox(Format(kRecoveryOffer, original),
                                                  HostIcon::kQuestion, HostButtons::kYesNo);
    // Told to end meanwhile: the copy is offered again at the next start.
    if (Terminated() || (HostDesktop() != nullptr && HostDesktop()->QuitRequested())) return false;
    if (answer != kHostAnswerYes) {
        forget();
        return false;
    }
    CFlashStore& store = HostGetFlashStore();
    DeleteContents();
    store.Reset();
    if (!LoadFile(copy)) {
        Say(Format(kDamaged, copy), HostIcon::kError);
        loadFailed_ = false;
        return false;
    }
    path_.clear();
    SetPathName(original);
    RememberPath(original);
    // The copy goes once the work is back in its document.
    if (DoSave(original))
        forget();
    else
        Say(SaveFailure(), HostIcon::kWarning);
    return true;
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
                Say(SaveFailure(), HostIcon::kWarning);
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
