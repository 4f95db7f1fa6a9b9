// The notebook's documents and files: reading and writing the open document
// (with the progress meter of long reads and writes), the file commands (New,
// Open, Save, Save As, Reload), the document's name and lock, and the
// notebook kept for the next start. The window owns one.
#pragma once

#include <cstdint>

namespace tl {

class DataInStream;
class DataOutStream;
class NfoWindow;

class NfoFiles {
public:
    explicit NfoFiles(NfoWindow& window) : window_(window) {}

    // Writes the open document (to a variable in two passes, with the meter
    // counting both); clears modified when written.
    void WriteToStream(DataOutStream& out, bool toVariable);
    // Replaces the open document by the stream's; a missing target shows
    // "Not Found", a bad one leaves a fresh document.
    void ReadFromStream(DataInStream& in);
    // Mode 0 open, 1 save, 2 save as.
    void FileDialog(int mode);
    // Button 1002 opens, 1006 saves as; 0, 21 for a missing file, or the
    // stream's code. A failure keeps the document's name and folder, but for
    // the quiet open of a missing file, which takes the requested ones.
    std::int32_t OpenOrSaveFile(const char* folder, const char* name, std::uint16_t button, bool quiet);
    std::int32_t SaveAs(const char* name, const char* folder);
    void Reload();
    void NewFile();
    void SetDocumentName(const char* folder, const char* name);
    // The locked flag follows the document file's lock; the status bar shows it.
    void RefreshLockState();
    bool ConfirmClear();

    // ---- the progress meter ----
    void ShowProgress();
    void CloseProgress();
    bool ProgressShown() const { return progressShown_; }

    // ---- the notebook kept for the next start ----
    // In the storage file "Notefolio Save.NFX" of "main.NFQ", or in the
    // variable "NofoSave" of "@REV2"; 0 or the stream's code (nothing is
    // written while it is kept already).
    std::int32_t SaveState(bool toFile);
    // Reads the kept notebook (or the file the desktop handed over); true
    // when one was found and read. A kept notebook that cannot be read has
    // its error shown and stays kept (a variable as "NofoSave" again):
    // nothing is written over it until the user enters something.
    bool LoadState(bool fromFile);
    // The first loop start: the kept notebook comes back.
    void Start();

private:
    void KeepUnread(std::int32_t code);

    NfoWindow& window_;
    bool progressShown_ = false;
};

}  // namespace tl
