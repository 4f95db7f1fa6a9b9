// Where the Geometry window keeps its sheet: "GSave" between runs, named
// sheets through the file dialog, and clearing the sheet.
#include <memory>
#include <string>

#include "apps/geometry/geo_animation_bar.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_measure_bar.h"
#include "apps/geometry/geo_sheet_files.h"
#include "apps/geometry/geo_window.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/object_registry.h"
#include "base/os_var_services.h"
#include "base/var_stream.h"
#include "gui/gui_app_handover.h"
#include "gui/gui_window.h"
#include "os/dialogs/filedialog/os_file_dialog.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_write_back.h"
#include "plot/views/graph_view.h"

namespace tl {

namespace {

constexpr const char* kLoadName = "GLoad";
constexpr int kMsgGeometry = 9;
constexpr std::uint16_t kSaveChosen = 1006;
constexpr std::int32_t kOpenMode = 0;
constexpr std::int32_t kSaveMode = 1;
constexpr std::size_t kLongestPath = 18;
constexpr int kErrNameTooLong = 39;
// The kind the write-back to an opened file names Geometry sheets by.
constexpr std::uint32_t kWriteBackKind = 0x5F4D4353;

bool VarExists(const char* folder, const char* name) {
    return McsFindVar(folder, name, nullptr, nullptr, nullptr, nullptr) == 0;
}

void DeleteVar(const char* folder, const char* name) {
    McsUnlockVar(folder, name);
    McsDeleteVar(folder, name);
}

// The objects a Geometry stream names at its top.
class GeoSheetFactory : public ObjectFactory {
public:
    StoredObject* Make(std::uint32_t classId) override {
        return classId == GeoDocument::kTypeCode ? new GeoDocument : nullptr;
    }
    bool Handles(std::uint32_t classId) override { return classId == GeoDocument::kTypeCode; }
    std::uint32_t TypeId() override { return GeoDocument::kTypeCode; }
};

std::string TextOf(const MbString& s) { return s.Text() != nullptr ? s.Text() : ""; }

}  // namespace

void GeoSheetFiles::NoteSheetChanged() {
    sheetSaved_ = false;
    keepFailedSheet_ = false;
}

std::int32_t GeoSheetFiles::SaveSheet() {
    if (noSheet_ || sheetSaved_ || keepFailedSheet_) return 0;
    VarOutStream out(kSheetName, kSheetFolder, kSheetType);
    WriteDocument(out);
    const std::int32_t error = out.GetError();
    out.Close();
    sheetSaved_ = error == 0;
    return error;
}

void GeoSheetFiles::LoadSheet() {
    if (noSheet_ || sheetLoadTried_) return;
    sheetLoadTried_ = true;
    std::string folder;
    std::string name;
    if (GuiTakeLastFileNames(folder, name)) {
        // The application was started to open a chosen sheet.
        VarInStream in(name.c_str(), folder.c_str(), static_cast<std::uint8_t>(kSheetType));
        ReadDocument(in);
        in.Close();
        return;
    }
    if (!VarExists(kSheetFolder, kSheetName)) return;
    VarInStream in(kSheetName, kSheetFolder, static_cast<std::uint8_t>(kSheetType));
    const bool read = ReadDocument(in);
    in.Close();
    if (read) {
        // The window holds the sheet now; it is written back at close.
        DeleteVar(kSheetFolder, kLoadName);
        DeleteVar(kSheetFolder, kSheetName);
        sheetSaved_ = false;
    } else {
        // The sheet that failed to read stays, and the empty one shown is
        // not written over it unless the user draws on it.
        keepFailedSheet_ = true;
    }
}

void GeoSheetFiles::WriteDocument(DataOutStream& out) {
    GeoDocument& doc = window_.Doc();
    doc.SetAxesMode(window_.View()->AxesMode());
    window_.StoreViewBox();
    doc.SetWriteMembers(false);
    out.WriteObject(&doc);
    out.Finish();
    if (out.IsWritingPass() && out.IsOpen()) out.WriteObject(&doc);
    doc.SetWriteMembers(true);
}

// The application hears of every read, so that a window holding this one's
// document (a notebook strip) takes the document now shown.
void GeoSheetFiles::TellApplicationRead(DataInStream& in) {
    OsApplication* app = window_.App();
    if (app == nullptr) return;
    GuiMessage m;
    m.type = OsMsg::kToPartner;
    m.target = app;
    m.source = &window_;
    m.SetPointer0(&in);
    app->Message(m);
}

bool GeoSheetFiles::ReadDocument(DataInStream& in) {
    if (!in.IsGood() || in.TargetExists() == 0) return false;
    ObjectRegistry registry;
    registry.Add(new GeoSheetFactory);
    ObjectFactory* previous = in.Factory();
    in.SetFactory(&registry);
    StoredObject* object = in.ReadObject();
    in.SetFactory(previous);
    auto* read = dynamic_cast<GeoDocument*>(object);
    if (read == nullptr || !in.IsGood()) {
        delete object;
        in.ShowError();
        window_.ResetSheet();
        window_.Redraw();
        TellApplicationRead(in);
        return false;
    }
    window_.Services().ClearSnapTargets();
    window_.SetDocument(read);
    window_.DeselectAll();
    window_.Doc().Store().InvalidateCurves();
    window_.Doc().Store().RebuildSettled();
    window_.Redraw();
    window_.ClearPrompt();
    TellApplicationRead(in);
    return true;
}

void GeoSheetFiles::ClearSheet() {
    window_.Runner().StopAnimation();
    window_.Partners().CloseForOtherSheet();
    window_.Services().ClearSnapTargets();
    window_.Doc().ClearAll();
    window_.Measure().LayOutToolBarRight();
    window_.DeselectAll();
    window_.Redraw();
    window_.ClearPrompt();
    NoteSheetChanged();
    // The animation bar drives animations that are gone.
    window_.AnimationBar().HideAnimationBar();
}

void GeoSheetFiles::NewSheet() {
    window_.Runner().StopAnimation();
    if (window_.Doc().Store().Count() > 0 && OsConfirmClearAll() != GuiButtonId::kOk) return;
    ClearSheet();
    window_.Doc().Reset();
    window_.ApplyViewSettings();
    window_.Redraw();
    window_.Tools().RestoreTool();
}

int GeoSheetFiles::CheckFileName(const std::string& folder, const std::string& name) {
    const std::string path = folder + "\\" + name;
    if (path.size() > kLongestPath) return kErrNameTooLong;
    // Each part must be a name the variable store takes.
    for (const std::string& part : {folder, name}) {
        char buffer[kLongestPath + 1] = {};
        part.copy(buffer, kLongestPath);
        if (const int status = OsCheckVarName(buffer); status != 0) return status;
    }
    return 0;
}

std::uint16_t GeoSheetFiles::RunFileDialog(std::int32_t mode, MbString& name, MbString& folder) {
    // Made on the heap: the toolkit may delete a dialog it closes.
    auto* dialog = new OsFileDialog(&name, &folder, mode, static_cast<std::uint8_t>(kSheetType), kMsgGeometry);
    window_.SetDialogOpen(true);
    const std::uint16_t result = dialog->RunModal();
    window_.SetDialogOpen(false);
    delete dialog;
    return result;
}

void GeoSheetFiles::SaveFile() {
    window_.Runner().StopAnimation();
    MbString name("");
    MbString folder("");
    const std::uint16_t result = RunFileDialog(kSaveMode, name, folder);
    const std::string chosenName = TextOf(name);
    const std::string chosenFolder = TextOf(folder);
    if (result != kSaveChosen || chosenName.empty() || chosenFolder.empty()) return;
    if (const int status = CheckFileName(chosenFolder, chosenName); status != 0) {
        OsErrorBox(status, false);
        return;
    }
    window_.ReleaseInputHandler();
    VarOutStream out(chosenName.c_str(), chosenFolder.c_str(), static_cast<std::uint8_t>(kSheetType));
    WriteDocument(out);
    const std::int32_t error = out.GetError();
    if (error != 0) out.ShowError();
    out.Close();
    if (error == 0) OsWriteBackOpenedFile(chosenFolder.c_str(), chosenName.c_str(), kWriteBackKind);
}

void GeoSheetFiles::OpenFile() {
    window_.Runner().StopAnimation();
    MbString name("");
    MbString folder("");
    const std::uint16_t result = RunFileDialog(kOpenMode, name, folder);
    const std::string chosenName = TextOf(name);
    const std::string chosenFolder = TextOf(folder);
    if (result != GuiButtonId::kOk || chosenName.empty() || chosenFolder.empty()) return;
    if (window_.Doc().Store().Count() > 0 && OsConfirmClearAll() != GuiButtonId::kOk) return;
    window_.Partners().CloseForOtherSheet();
    VarInStream in(chosenName.c_str(), chosenFolder.c_str(), static_cast<std::uint8_t>(kSheetType));
    if (ReadDocument(in)) NoteSheetChanged();
    in.Close();
    window_.Tools().RestoreTool();
    window_.Measure().RefreshSelection();
}

}  // namespace tl
