// Where the Spreadsheet window keeps its sheet: the variable it reads when
// it opens (the application's "SSSave" handed over through "SSLoad"), the
// writes on close, power off and destruction, and the File commands.
#include <memory>
#include <string>

#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_options.h"
#include "apps/spreadsheet/sheet_stream.h"
#include "apps/spreadsheet/sheet_window.h"
#include "base/mb_string.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_busy_guard.h"
#include "base/var_stream.h"
#include "gui/gui_app_handover.h"
#include "gui/gui_edit_line_ex.h"
#include "gui/gui_window.h"
#include "os/dialogs/filedialog/os_file_dialog.h"
#include "os/dialogs/kit/gui_shared_methods.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_messages.h"
#include "os/os_write_back.h"

namespace tl {

namespace {

constexpr int kMsgTitle = 1416;
constexpr int kMsgNotFound = 370;
constexpr std::uint16_t kCancel = 1003;
constexpr std::uint16_t kSaveChosen = 1006;

bool VarExists(const std::string& folder, const std::string& name) {
    return McsFindVar(folder.c_str(), name.c_str(), nullptr, nullptr, nullptr, nullptr) == 0;
}

// Sheets of any folder but the system's.
class SheetFileFilter : public OsAppDataFileFilter {
public:
    SheetFileFilter() : OsAppDataFileFilter("Spreadsheet", "Sheet") {}
    bool AcceptFolder(const char* folder) override {
        return folder == nullptr || std::string(folder) != kSheetOwnFolder;
    }
};

}  // namespace

void SheetWindow::SetSheetNames(const char* folder, const char* name) {
    sheetFolder_ = folder != nullptr ? folder : "";
    sheetName_ = name != nullptr ? name : "";
}

void SheetWindow::TakeOverLegacySheet() {
    if (!VarExists(kSheetLegacyFolder, kSheetOwnName)) return;
    std::uint8_t flags = 0;
    McsGetVarFlags(kSheetLegacyFolder, kSheetOwnName, &flags);
    McsUnlockVar(kSheetLegacyFolder, kSheetOwnName);
    McsUnlockVar(kSheetOwnFolder, kSheetOwnName);
    // The move copies before it deletes: when it fails, both sheets are as
    // they were.
    const int error = McsMoveVar(kSheetLegacyFolder, kSheetOwnName, kSheetOwnFolder, kSheetOwnName);
    if (error == 0) {
        if (flags & kMcsFlagLocked) McsLockVar(kSheetOwnFolder, kSheetOwnName);
        McsDeleteFolder(kSheetLegacyFolder);
        return;
    }
    // The legacy sheet stays, and the window works on it where it is, so that
    // nothing written on close is later replaced by it.
    if (flags & kMcsFlagLocked) McsLockVar(kSheetLegacyFolder, kSheetOwnName);
    OsErrorBox(error, false);
    sheetFolder_ = kSheetLegacyFolder;
}

void SheetWindow::LoadSheet() {
    std::string folder;
    std::string name;
    if (GuiTakeLastFileNames(folder, name)) {
        // A sheet chosen for the application from outside.
        VarInStream in(name.c_str(), folder.c_str(), kSheetVarType);
        ReadSheet(in);
        in.Close();
        grid_->ReadOptions();
        return;
    }
    if (!sheetName_.empty() && !sheetFolder_.empty()) {
        McsUnlockVar(sheetFolder_.c_str(), sheetName_.c_str());
        std::string readFolder = sheetFolder_;
        std::string readName = sheetName_;
        const bool stored = VarExists(sheetFolder_, sheetName_);
        bool handedOver = false;
        if (ownsSheet_ && stored) {
            // While the window holds the sheet, only its document does.
            McsUnlockVar(kSheetOwnFolder, kSheetLoadName);
            McsDeleteVar(kSheetOwnFolder, kSheetLoadName);
            if (McsMoveVar(sheetFolder_.c_str(), sheetName_.c_str(), kSheetOwnFolder, kSheetLoadName) == 0) {
                handedOver = true;
                readFolder = kSheetOwnFolder;
                readName = kSheetLoadName;
            }
        }
        VarInStream in(readName.c_str(), readFolder.c_str(), kSheetVarType);
        const bool read = ReadSheet(in);
        in.Close();
        if (handedOver && read) {
            McsUnlockVar(kSheetOwnFolder, kSheetLoadName);
            McsDeleteVar(kSheetOwnFolder, kSheetLoadName);
            Doc().SetModified(true);
        } else if (stored && !read) {
            // A sheet that does not read stays as it was under its own name
            // (also when it was read in place, the hand-over having failed),
            // and the empty sheet shown is not written over it on close.
            if (handedOver)
                McsMoveVar(kSheetOwnFolder, kSheetLoadName, sheetFolder_.c_str(), sheetName_.c_str());
            Doc().SetModifiedBytes(false, false);
        }
    }
    grid_->ReadOptions();
}

bool SheetWindow::ReadSheet(DataInStream& in) {
    if (!in.TargetExists()) return false;
    if (!in.IsGood()) {
        in.ShowError();
        return false;
    }
    std::unique_ptr<SheetDocument> read(SheetReadStored(in));
    if (!read) {
        in.ShowError();
        return false;
    }
    ResetEditState();
    // The window keeps its one document (a Notefolio strip may share it)
    // and takes the contents of the one read.
    Doc().InstallFrom(*read);
    read.reset();
    grid_->AttachDocument(&Doc());
    grid_->Reset();
    RefreshStatus(true);
    return true;
}

void SheetWindow::WriteSheet(DataOutStream& out) {
    SheetWriteStored(out, Doc());
    out.Finish();
    if (out.IsWritingPass() && out.IsOpen()) SheetWriteStored(out, Doc());
}

std::int32_t SheetWindow::SaveSheet() {
    const OsBusyGuard busy;
    std::int32_t error = 0;
    if (!saved_ && Doc().Modified2() && !sheetName_.empty() && !sheetFolder_.empty()) {
        const bool hasData = Doc().HasData();
        VarOutStream out(sheetName_.c_str(), sheetFolder_.c_str(), kSheetVarType);
        McsUnlockVar(sheetFolder_.c_str(), sheetName_.c_str());
        WriteSheet(out);
        error = out.GetError();
        if (error == 0) Doc().SetModifiedBytes(hasData, false);
        out.Close();
    }
    if (grid_ != nullptr) grid_->WriteOptions();
    return error;
}

void SheetWindow::FileCommand(int mode) {
    if (!OsCheckFreeMemory(kCommandMemory, 1, 0)) return;
    MbString name(dialogName_.c_str());
    MbString folder(dialogFolder_.c_str());
    std::uint16_t result = kCancel;
    {
        // Made on the heap: the toolkit may delete a dialog it closes.
        auto* dialog = new OsFileDialog(&name, &folder, mode, kSheetVarType, kMsgTitle);
        OsFileDialogSetFilter(dialog, new SheetFileFilter);
        result = dialog->RunModal();
        delete dialog;
    }
    if (result == kCancel) return;
    if (OsApplication* app = App())
        if (OsClientHook* handler = app->InputHandlerObject()) app->ClearInputHandler(handler);
    const std::string chosenName = name.Text() != nullptr ? name.Text() : "";
    const std::string chosenFolder = folder.Text() != nullptr ? folder.Text() : "";
    std::int32_t error = 0;
    if (result == kSaveChosen) {
        VarOutStream out(chosenName.c_str(), chosenFolder.c_str(), kSheetVarType);
        WriteSheet(out);
        error = out.GetError();
        if (error != 0) out.ShowError();
        out.Close();
        if (error == 0) OsWriteBackOpenedFile(chosenFolder.c_str(), chosenName.c_str(), kSheetVarType);
    } else if (result == GuiButtonId::kOk && !chosenName.empty()) {
        if (!VarExists(chosenFolder, chosenName)) {
            OsMessageBox(OsMessageText(kOsErrorTitleMessageId), OsMessageText(kMsgNotFound), false);
            return;
        }
        if (Doc().HasData() && OsConfirmClearAll() != GuiButtonId::kOk) return;
        VarInStream in(chosenName.c_str(), chosenFolder.c_str(), kSheetVarType);
        ReadSheet(in);
        error = in.GetError();
        in.Close();
    }
    if (error == 0) {
        dialogFolder_ = chosenFolder;
        dialogName_ = chosenName;
    }
}

void SheetWindow::NewSheet() {
    if (Doc().HasData() && OsConfirmClearAll() != GuiButtonId::kOk) {
        grid_->Redraw();
        return;
    }
    ResetEditState();
    SetDocument(new SheetDocument(1, 1));
    InvalidateClient();
    Draw();
    RefreshStatus(true);
}

void SheetWindow::ClearAll() {
    if (Doc().HasData() && OsConfirmClearAll() != GuiButtonId::kOk) return;
    CloseDialogs();
    Doc().ClearAll();
    Doc().SetChart(nullptr);
    Doc().SetModified(true);
    InvalidateClient();
    Draw();
    RefreshStatus(true);
}

}  // namespace tl
