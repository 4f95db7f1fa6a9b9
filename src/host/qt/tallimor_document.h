// The host's one document in handheld mode: the virtual handheld whose whole
// memory lives in a .vtl file. It opens and saves that file through the
// flash store, converts old .mcs and .fls images into .vtl documents, keeps
// the last document path that every boot opens and the home folder. Opening
// another file never happens inside a running handheld: the document records
// the path and asks the handheld to restart (message 44).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tl {

namespace DocCmd {
constexpr uint32_t kNew = 32841;
constexpr uint32_t kOpen = 32842;
constexpr uint32_t kSave = 32843;
constexpr uint32_t kSaveAs = 32844;
constexpr uint32_t kReset = 32834;
constexpr uint32_t kChangeHomeFolder = 33071;
}  // namespace DocCmd

class CQTallimorDocument {
public:
    // Reads the last document path and makes itself the program's document.
    CQTallimorDocument();
    ~CQTallimorDocument();
    CQTallimorDocument(const CQTallimorDocument&) = delete;
    CQTallimorDocument& operator=(const CQTallimorDocument&) = delete;

    // Only .vtl and .xtl paths are taken; others are ignored.
    void SetPathName(const std::string& path, bool addToRecent = true);
    const std::string& PathName() const { return path_; }
    // The file name ("Untitled" without one).
    std::string FileTitle() const;
    // The main frame's title for the document, as that frame writes it.
    void ShowTitle() const;
    int IsModified();
    void DeleteContents();
    bool OnNewDocument();
    bool OnOpenDocument(const std::string& path);
    bool OnSaveDocument(const std::string& path);

    // Start and end of a handheld run.
    void StartRun();
    void EndRun();
    // The end of an Exchange window's run: what it changed in this
    // document's memory (its Active Document folder) is saved.
    void EndExchange();
    // At most one restart per run, none in Exchange mode: 1 when posted.
    int PostRestartMessage();
    // The application kept the run going after all.
    void WithdrawRestart();
    void OpenForHandheld(const std::string& path, bool fromApplicationMenu);
    void RememberPath(const std::string& path);
    std::string GetLastPath() const { return lastPath_; }
    void SetPendingImport(const std::string& path) { pendingImport_ = path; }

    // The document's menu commands; false for other ids.
    bool OnCommand(uint32_t id);

    bool MemoryResetPending() const { return memoryResetPending_ != 0; }
    bool FlashClearPending() const { return flashClearPending_ != 0; }
    bool SaveAtEnd() const { return saveAtEnd_ != 0; }
    // Set while the user resizes the resizable LCD window: the LCD keeps its
    // size until the resize ends.
    bool Sizing() const { return sizing_; }
    void SetSizing(bool on) { sizing_ = on; }

private:
    // Saves to the path (a Save As dialog when empty) and takes it as the
    // document's path.
    bool DoSave(std::string path);
    // The box text of the last failed save: its file and the system's reason.
    std::string SaveFailure() const;
    // The title and the status line follow what the last save did.
    void NoteSaved();
    void NoteUnsaved();
    // The run that follows goes on with this document (an application
    // switch, the Exchange window and back): it can take the memory as it is.
    bool RestartKeepsDocument() const;
    // A failed save after the user was asked once: the work stays in memory
    // for the next run, and the status line says why.
    void KeepUnsaved();
    // A recovery copy made for this document is out of date once the
    // document is saved.
    void ForgetOwnRecoveryCopy();
    // The end of a run could not save the document: asks whether to save it
    // elsewhere, end with a recovery copy, or stay (the run goes on with the
    // memory as it is). Where nobody can answer, keeps a recovery copy.
    void EndUnsaved();
    void Stay();
    // Writes the store beside the settings and notes it for the next start;
    // says so on stderr. False when the copy could not be written either.
    bool KeepRecoveryCopy();
    // A copy kept by an earlier run that could not save: offered once, at
    // the first run. True when the store now holds it.
    bool OfferRecoveryCopy();
    bool LoadFile(const std::string& path);
    void TakeConverted(const std::string& oldPath);
    bool OpenMissing(const std::string& path);
    bool OpenHomeDefault();
    std::string AskPath(bool save, const char* title, const char* filter, uint32_t flags) const;
    // The dialog of New and Open: an .xtl path is imported, another one is
    // opened by a restart. The chosen path, or empty.
    std::string FileDialog(bool save, const char* title, const char* filter, uint32_t flags);
    void New();
    void Reset();
    void ChangeHomeFolder();

    int32_t memoryResetPending_ = 0;
    int32_t flashClearPending_ = 0;
    int32_t saveAtEnd_ = 1;
    // The store holds no loaded document (a damaged file): never saved over
    // the file at the end of the run.
    bool loadFailed_ = false;
    bool sizing_ = false;
    // The next run starts on the memory as it is (the user stayed after a
    // failed save) rather than reading the document again.
    bool keepStore_ = false;
    bool recoveryOffered_ = false;
    bool recoveryKept_ = false;  // this program wrote a recovery copy
    bool unsaved_ = false;
    // Asked about a failed save since the last one that succeeded.
    bool askedUnsaved_ = false;
    std::string status_;        // the status line
    std::string statusDetail_;  // and its tool tip
    std::string failedName_;    // of the last failed save
    std::string failedReason_;  // and why, empty when unknown
    // The file as this program last read or wrote it: a save over it asks
    // first when something else changed it since.
    std::string stampedPath_;
    std::string diskStamp_;
    std::string pendingImport_;
    std::string lastPath_;
    std::string path_;
};

CQTallimorDocument* HostGetDocument();

// A file named on the command line (double quotes dropped): .xtl is imported
// at the next run's start; .vtl, .fls and .mcs become the document the next
// run opens; anything else is ignored.
void HostOpenFromCommandLine(const std::string& argument);

std::string HostGetHomeFolder();
// Makes the home folder when it is still empty; 0 when no default folder
// under the user's documents can be made, or when the program is told to end
// before the question is answered (nothing is made or remembered then).
int HostEnsureHomeFolder();

// Imports an exported-data (.xtl) file through the Exchange library's reader
// (CExportedDataTemplate).
void HostImportXtl(const std::string& path);

// The user's documents folder, under which the default home folder goes.
void HostSetDocumentsFolder(const std::string& folder);

}  // namespace tl
