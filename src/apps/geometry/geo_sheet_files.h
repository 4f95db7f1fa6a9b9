// GeoSheetFiles: where the Geometry window keeps its sheet. "GSave" holds it
// between runs; New, Open and Save go through the file dialog; the flags say
// whether the sheet shown is written back at the window's end.
#pragma once

#include <cstdint>
#include <string>

namespace tl {

class DataInStream;
class DataOutStream;
class GeoWindow;
class MbString;

class GeoSheetFiles {
public:
    static constexpr std::uint32_t kSheetType = 84;
    static constexpr const char* kSheetName = "GSave";
    static constexpr const char* kSheetFolder = "system";

    // Without the sheet flag the window neither loads nor saves "GSave".
    GeoSheetFiles(GeoWindow& window, bool useSheet) : window_(window), noSheet_(!useSheet) {}
    GeoSheetFiles(const GeoSheetFiles&) = delete;
    GeoSheetFiles& operator=(const GeoSheetFiles&) = delete;

    bool NoSheet() const { return noSheet_; }
    bool SheetSaved() const { return sheetSaved_; }
    bool KeepsFailedSheet() const { return keepFailedSheet_; }
    // The window ends: nothing is written after its last save.
    void MarkSaved() { sheetSaved_ = true; }
    // The user changed the sheet: the next close saves it.
    void NoteSheetChanged();
    // Writes the document into "GSave" unless the window has no sheet, the
    // sheet is saved already, or a sheet that failed to read waits there
    // and the user has not changed the empty one shown. Answers the
    // stream's error.
    std::int32_t SaveSheet();
    // Reads the chosen file, or "GSave", which goes only after a good read.
    void LoadSheet();
    void WriteDocument(DataOutStream& out);
    // Answers whether a document was read and shown. Either way the
    // application then gets message 3914 from the window.
    bool ReadDocument(DataInStream& in);
    void ClearSheet();
    void NewSheet();
    void OpenFile();
    void SaveFile();
    // The file dialog for the sheet in the mode (open or save); its answer.
    std::uint16_t RunFileDialog(std::int32_t mode, MbString& name, MbString& folder);
    // 39 for a folder\name past 18 characters, else the name check's
    // status for the folder, then for the name.
    static int CheckFileName(const std::string& folder, const std::string& name);

private:
    void TellApplicationRead(DataInStream& in);

    GeoWindow& window_;
    bool noSheet_ = false;
    bool sheetSaved_ = false;
    bool sheetLoadTried_ = false;
    bool keepFailedSheet_ = false;
};

}  // namespace tl
