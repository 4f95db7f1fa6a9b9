// The notebook's documents and files, the progress meter of long reads and
// writes, and the notebook kept for the next start; clearing the column.
#include "apps/notefolio/nfo_files.h"

#include <string>
#include <vector>

#include "apps/notefolio/nfo_file_dialog.h"
#include "apps/notefolio/nfo_folder_block.h"
#include "apps/notefolio/nfo_state.h"
#include "apps/notefolio/nfo_window.h"
#include "algebra/kernel/cas_variables.h"
#include "base/base_state.h"
#include "base/file_stream.h"
#include "base/host_flash.h"
#include "base/mcs_vars.h"
#include "base/var_stream.h"
#include "gui/gui_app_handover.h"
#include "base/os_busy_guard.h"
#include "base/setup_system_data.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_bracket_field.h"
#include "mathdisplay/mth_edit_box.h"
#include "os/dialogs/kit/gui_progress.h"
#include "os/os_boxes.h"
#include "os/os_error_maps.h"
#include "os/os_write_back.h"

namespace tl {

namespace {

constexpr std::int32_t kDialogFreeBytes = 17408;
constexpr std::int32_t kMeterFreeBytes = 7168;
constexpr int kProgressRowsQuietly = 20;
constexpr std::uint16_t kButtonOpen = 1002;
constexpr std::uint16_t kButtonSave = 1006;
constexpr std::uint16_t kButtonCancel = 1003;
// Where the notebook is kept while Notefolio is closed, when the storage
// file cannot take it, and the name it is read under at the next start.
constexpr const char* kNfoResumeVariable = "NofoSave";
constexpr const char* kNfoResumeFolder = "@REV2";
constexpr const char* kNfoStartVariable = "NofoLoad";
constexpr std::uint8_t kNfoDataType = 78;
constexpr std::uint16_t kNfoMemoryMessage = 353;
// What the memory messages give for a code without a text of its own.
constexpr int kOsNoTextMessage = 415;

void NotFoundBox() {
    OsMessageBox("ERROR!", "Not Found", true);
}

std::uint16_t RunFileDialog(MbString& name, MbString& folder, int mode) {
    if (const auto& hook = NfoGlobals().fileDialog) return hook(name, folder, mode);
    auto* dialog = new NfoFileDialog(&name, &folder, mode);
    const std::uint16_t answer = dialog->RunModal();
    delete dialog;
    return answer;
}

}  // namespace

// ---- the progress meter ----

void NfoFiles::ShowProgress() {
    if (progressShown_ || !window_.Column().CheckFree(kMeterFreeBytes, false)) return;
    GuiProgressBegin();
    progressShown_ = GuiProgressMeter() != nullptr;
}

void NfoFiles::CloseProgress() {
    if (!progressShown_) return;
    GuiProgressEnd();
    progressShown_ = false;
}

// ---- the document's name and lock ----

void NfoFiles::RefreshLockState() {
    int locked = 0;
    if (window_.document_->Name()[0] != 0) {
        FileInStream probe(window_.document_->Name(), window_.document_->Folder());
        if (probe.GetLock(&locked) != 0) locked = 0;
    }
    window_.SetLocked(locked != 0);
    if (window_.BottomBar() != nullptr) window_.commands_.ShowLockedFlag();
}

void NfoFiles::SetDocumentName(const char* folder, const char* name) {
    window_.document_->SetFolder(folder != nullptr ? folder : "");
    window_.document_->SetName(name != nullptr ? name : "");
    RefreshLockState();
}

bool NfoFiles::ConfirmClear() {
    return window_.IsEmpty() || OsConfirmClearAll() == kButtonOpen;
}

// ---- clearing ----

// ---- reading and writing ----

void NfoFiles::WriteToStream(DataOutStream& out, bool toVariable) {
    const OsBusyGuard busy;
    window_.Undo().DropUndo();
    // The open strip's window stores its data first.
    window_.strips_.StoreOpenStrip(false);
    window_.document_->ResetProgress();
    int n = window_.RowCount();
    if (toVariable) n *= 2;
    const bool meter = window_.document_->ShowProgress() || n > kProgressRowsQuietly;
    if (meter) {
        window_.document_->SetProgressTotal(std::uint16_t(n));
        ShowProgress();
    }
    NfoWriteDocument(out, *window_.document_);
    if (out.IsWritingPass() && out.IsOpenAndGood()) window_.flags_ = std::uint8_t(window_.flags_ & ~NfoWindowFlag::kModified);
    window_.document_->SetProgressTotal(0);
    if (meter) CloseProgress();
    window_.QueueRedraw();
    RefreshLockState();
}

void NfoFiles::ReadFromStream(DataInStream& in) {
    NfoGlobals().olderFormatSeen = false;
    NfoGlobals().conversionAsked = false;
    if (!in.TargetExists()) {
        NotFoundBox();
    } else if (in.HasError()) {
        in.ShowError();
    } else {
        window_.Undo().DropUndo();
        window_.Column().ClearAll(true);
        window_.flags_ = std::uint8_t(window_.flags_ & ~(NfoWindowFlag::kModified | NfoWindowFlag::kStoreCurrent));
        NfoDocument* read = NfoReadDocument(in);
        if (read != nullptr && in.HasError()) {
            delete read;
            read = nullptr;
        }
        if (read == nullptr) {
            window_.Column().ResetDocument();
        } else {
            window_.SetDocument(read);
            window_.document_ = read;
            window_.Column().AdoptRows();
        }
    }
    RefreshLockState();
    window_.commands_.RefreshMenus();
    window_.QueueRedraw();
}

// ---- the file commands ----

std::int32_t NfoFiles::SaveAs(const char* name, const char* folder) {
    if (name == nullptr || *name == 0) return 0;
    const std::string oldName = window_.document_->Name();
    const std::string oldFolder = window_.document_->Folder();
    SetDocumentName(folder, name);
    HostFlashCreateFolder(folder);
    FileOutStream out(name, folder);
    WriteToStream(out, false);
    std::int32_t code = out.GetError();
    if (code != 0) {
        SetDocumentName(oldFolder.c_str(), oldName.c_str());
        out.ShowError();
        int locked = 0;
        out.GetLock(&locked);
        if (!locked) out.DeleteTarget();
        return code;
    }
    out.Close();
    OsWriteBackOpenedFile(folder, name, kOsWriteBackFlashFile);
    return 0;
}

std::int32_t NfoFiles::OpenOrSaveFile(const char* folder, const char* name, std::uint16_t button, bool quiet) {
    std::int32_t result = 0;
    if (button == kButtonOpen) {
        if (name != nullptr && *name != 0) {
            FileInStream in(name, folder);
            if (in.TargetExists()) {
                if (!quiet && !ConfirmClear()) return 0;
                window_.document_->SetShowProgress(false);
                ReadFromStream(in);
                window_.document_->SetShowProgress(true);
                result = in.GetError();
                if (result != 0 && !quiet) in.ShowError();
            } else {
                if (!quiet) NotFoundBox();
                result = 21;
            }
        }
    } else if (button == kButtonSave) {
        window_.document_->SetShowProgress(false);
        result = SaveAs(name, folder);
        window_.document_->SetShowProgress(true);
    }
    RefreshLockState();
    // A failed save or read keeps the document's own name, so that a later
    // Save never writes over another file; only the quiet open of a missing
    // file (the desktop's hand-over) takes the requested one.
    const bool takeName = result == 0 ? window_.document_->Folder()[0] == 0 : (quiet && result == 21);
    if (takeName) SetDocumentName(folder, name);
    return result;
}

void NfoFiles::FileDialog(int mode) {
    if (!window_.Column().CheckFree(kDialogFreeBytes, true)) return;
    MbString name(window_.document_->Name());
    MbString folder(window_.document_->Folder());
    const std::uint16_t answer = RunFileDialog(name, folder, mode);
    RefreshLockState();
    if (answer == kButtonCancel || answer == 0xFFFF) return;
    const std::int32_t code = OpenOrSaveFile(folder.Text(), name.Text(), answer, false);
    if (code == 0 && name.ByteLength() != 0) SetDocumentName(folder.Text(), name.Text());
}

void NfoFiles::Reload() {
    if (window_.document_->Name()[0] == 0) {
        NotFoundBox();
        return;
    }
    const std::string folder = window_.document_->Folder();
    const std::string name = window_.document_->Name();
    OpenOrSaveFile(folder.c_str(), name.c_str(), kButtonOpen, false);
}

void NfoFiles::NewFile() {
    if (!ConfirmClear()) return;
    window_.Column().ResetDocument();
    window_.document_->Snapshot() = window_.windowSnapshot_;
    window_.document_->Snapshot().Apply();
    window_.document_->SetName("");
    RefreshLockState();
    window_.commands_.RefreshMenus();
}

// ---- the resume store ----

std::int32_t NfoFiles::SaveState(bool toFile) {
    const OsBusyGuard busy;
    if ((window_.flags_ & NfoWindowFlag::kStoreCurrent) != 0) return 0;
    const std::uint8_t modified = window_.flags_ & NfoWindowFlag::kModified;
    std::int32_t code = 0;
    if (toFile) {
        HostFlashCreateFolder(kNfoMainFolder);
        FileOutStream out(kNfoResumeSaveFile, kNfoMainFolder);
        WriteToStream(out, false);
        code = out.GetError();
    } else {
        McsCreateFolder(kNfoResumeFolder, nullptr);
        VarOutStream out(kNfoResumeVariable, kNfoResumeFolder, kNfoDataType);
        WriteToStream(out, true);
        code = out.GetError();
    }
    if (code == 0) window_.flags_ |= NfoWindowFlag::kStoreCurrent;
    // Keeping the notebook for the next start is no save of its file.
    window_.flags_ = std::uint8_t((window_.flags_ & ~NfoWindowFlag::kModified) | modified);
    return code;
}

bool NfoFiles::LoadState(bool fromFile) {
    const char* lastFolder = GuiLastFolderName();
    const char* lastFile = GuiLastFileName();
    if (lastFolder != nullptr && lastFile != nullptr) {
        const std::string folder = lastFolder;
        const std::string name = lastFile;
        OpenOrSaveFile(folder.c_str(), name.c_str(), kButtonOpen, true);
        GuiSetLastFileNames(nullptr, nullptr);
        return true;
    }
    bool existed = false;
    std::int32_t code = 0;
    if (fromFile) {
        FileInStream in(kNfoResumeLoadFile, kNfoMainFolder);
        in.DeleteTarget();
        in.SetTarget(kNfoResumeSaveFile, kNfoMainFolder);
        existed = in.TargetExists() != 0;
        if (existed) {
            // Read under another name, so that a read that never returns
            // leaves the kept file alone.
            in.Retarget(kNfoResumeLoadFile, kNfoMainFolder);
            ReadFromStream(in);
            code = in.GetError();
            KeepUnread(code);
            in.Close();
            in.Retarget(kNfoResumeSaveFile, kNfoMainFolder);
            in.SetError(code);
            if (code != 0) in.ShowError();
        }
    } else {
        VarInStream in(kNfoStartVariable, "main", kNfoDataType);
        existed = in.TargetExists() != 0;
        if (existed) {
            ReadFromStream(in);
            code = in.GetError();
            KeepUnread(code);
            in.Close();
            // A notebook that could not be read is kept where the next
            // start looks for it.
            if (code == 0)
                in.DeleteTarget();
            else
                in.Retarget(kNfoResumeVariable, kNfoResumeFolder);
            in.SetError(code);
            if (code != 0) in.ShowError();
        }
    }
    return existed && code == 0;
}

void NfoFiles::KeepUnread(std::int32_t code) {
    // A notebook read is kept again at the end; one that could not be read
    // stays as it is stored until the user enters something.
    if (code == 0)
        window_.MarkModified();
    else
        window_.flags_ = std::uint8_t(window_.flags_ | NfoWindowFlag::kStoreCurrent);
}

void NfoFiles::Start() {
    if ((window_.flags_ & NfoWindowFlag::kStarted) != 0) return;
    window_.flags_ |= NfoWindowFlag::kStarted;
    {
        FileInStream stale(kNfoResumeLoadFile, kNfoMainFolder);
        stale.DeleteTarget();
        VarInStream start(kNfoStartVariable, "main", kNfoDataType);
        start.DeleteTarget();
    }
    bool moved = false;
    {
        VarInStream kept(kNfoResumeVariable, kNfoResumeFolder, kNfoDataType);
        if (kept.TargetExists()) moved = kept.Retarget(kNfoStartVariable, "main") == 0;
    }
    ShowProgress();
    // The notebook works on a "system" folder of its own and in "Nofo".
    if (const int reset = OsResetSystemData(); reset != 0) {
        const int message = OsMemoryErrorMessage(reset);
        OsPostDocumentChanged(std::uint16_t(message == kOsNoTextMessage ? kNfoMemoryMessage : message));
        if (moved) {
            VarInStream start(kNfoStartVariable, "main", kNfoDataType);
            start.Retarget(kNfoResumeVariable, kNfoResumeFolder);
        }
    } else if (!LoadState(false)) {
        LoadState(true);
    }
    if (window_.CaptureSetup() != 0) OsPostDocumentChanged(kNfoMemoryMessage);
    CloseProgress();
    window_.commands_.RefreshMenus();
}

}  // namespace tl
