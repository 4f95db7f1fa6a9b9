// NfoFileDialog: the notebook's Open and Save dialog. Notebook documents are
// files of the storage area: a document's name ends in ".NFX", its folder's
// in ".NFQ". The dialog lists the storage folders as a tree with their
// documents, shows every name without its extension and hands the caller's
// strings back with it. "main.NFQ" also holds the notebook's two resume
// files, which the dialog never lists.
#pragma once

#include <cstdint>

#include "base/file_stream_device.h"
#include "base/mb_string.h"
#include "os/dialogs/filedialog/os_file_dialog.h"

namespace tl {

inline constexpr const char* kNfoFolderSuffix = ".NFQ";
inline constexpr const char* kNfoFileSuffix = ".NFX";
inline constexpr const char* kNfoMainFolder = "main.NFQ";
inline constexpr const char* kNfoResumeSaveFile = "Notefolio Save.NFX";
inline constexpr const char* kNfoResumeLoadFile = "Notefolio Load.NFX";
// The longest name the dialog's name field takes.
inline constexpr int kNfoNameChars = 20;
// A name longer than this never gets its extension.
inline constexpr int kNfoSuffixedNameLimit = 190;

// Cuts the suffix off a text longer than it that ends with it (byte-wise,
// letter case kept); true when it did.
bool NfoStripSuffix(MbString& text, const char* suffix);
// Makes the text end in the suffix exactly once; an empty text, or one of
// more than 190 characters, stays as it is.
void NfoAddSuffix(MbString& text, const char* suffix);
// False (hidden) only for the two resume files in "main.NFQ".
bool NfoHideResumeFiles(const char* folder, const char* name);

// A storage-file device that takes names without their extensions and keeps
// them with it.
class NfoFileDevice : public FileStreamDevice {
public:
    NfoFileDevice() : FileStreamDevice(true) {}
    void SetName(const char* text) override;
    void SetFolder(const char* text) override;
    std::int32_t MoveTo(const char* name, const char* folder) override;
    std::int32_t CheckName(const char* text) override;
};

class NfoFileDialog : public OsFileDialog {
public:
    // The strings stay the caller's and come back with their extensions;
    // mode 0 opens, 1 saves, 2 offers both.
    NfoFileDialog(MbString* name, MbString* folder, std::int32_t mode);

    void FillList(GuiCheckTree& list, const char* folder, std::uint16_t& counter, int level) override;
    int AskMoveTarget(MbString& folder) override;
    // -2 for an empty name, else the storage area's code.
    int CreateFolderInStore(const char* name) override;
    int CreateFolder() override;
    int NameLimit() const override { return kNfoNameChars; }
    void SetName(const char* text) override;
    void SetFolder(const char* text) override;
    MbString GetName() const override;
    MbString GetFolder() const override;

private:
    MbString* name_;
    MbString* folder_;
};

}  // namespace tl
