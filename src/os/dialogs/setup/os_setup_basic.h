// The Setup dialogs that set how calculations behave: Basic Format (current
// folder, number format, angle unit and the algebra switches) and Advanced
// Format (the Fourier transform's definition and the FFT's scaling, each
// with a live sample formula). OsFolderChoiceDialog is what Basic Format
// shares with Select Data: the folder records and the folder list.
#pragma once

#include <cstdint>
#include <memory>

#include "os/dialogs/setup/os_setup_dialog.h"
#include "os/main_list_folders.h"

namespace tl {

class MthEditBox;

class OsFolderChoiceDialog : public OsSetupDialog {
public:
    using OsSetupDialog::OsSetupDialog;

    // The folder list again from the records (one item per named record, at
    // most 88), with the current folder selected. The error of reading the
    // current folder, else 0.
    int FillFolders();
    GuiListBox* FolderList() const { return folderList_; }
    // The 8-byte name (zero-terminated copy) of the folder at a list position;
    // empty outside the records.
    void FolderAt(int position, char name[9]) const;

protected:
    // Lists the folders (MainListFolders in the mode).
    void ReadFolders(int mode);
    // The position of the first record with the name; -1 when none.
    int FindFolder(const char* name) const;

    std::unique_ptr<std::uint8_t[]> records_ =
        std::make_unique<std::uint8_t[]>(kMainFolderRecords * kMainFolderRecordBytes);
    GuiListBox* folderList_ = nullptr;
};

class OsSetupBasicFormatDialog : public OsFolderChoiceDialog {
public:
    static constexpr std::uint16_t kFolderId = 1083;
    static constexpr std::uint16_t kNumberId = 1084;
    static constexpr std::uint16_t kAngleId = 1085;
    static constexpr std::uint16_t kComplexId = 1094;
    static constexpr std::uint16_t kDecimalId = 1095;
    static constexpr std::uint16_t kAssistantId = 1096;
    // Each check box has an id of its own, so their signals can be told apart.
    static constexpr std::uint16_t kDescendingId = 1097;
    static constexpr std::uint16_t kRealId = 1098;
    static constexpr std::uint16_t kQuartilesId = 1099;

    OsSetupBasicFormatDialog();
    // Re-expresses the stored angle values when the unit changed, however the
    // dialog was closed.
    ~OsSetupBasicFormatDialog() override;

    GuiListBox* NumberList() const { return number_; }
    GuiListBox* AngleList() const { return angle_; }
    GuiCheckBox* Box(std::uint16_t id) const;

protected:
    void StoreControls() override;
    void DefaultControls() override;

private:
    void Load();

    GuiListBox* number_ = nullptr;
    GuiListBox* angle_ = nullptr;
    GuiCheckBox* complex_ = nullptr;
    GuiCheckBox* decimal_ = nullptr;
    GuiCheckBox* assistant_ = nullptr;  // null without the symbolic commands
    GuiCheckBox* descending_ = nullptr;
    GuiCheckBox* real_ = nullptr;
    GuiCheckBox* quartiles_ = nullptr;
};

// The number-format list position of flags 0 and 1 (-1 for a pair with no
// position) and the pair of a position.
int OsNumberFormatPosition(int mode, int digits);
void OsNumberFormatFlags(int position, int* mode, int* digits);

class OsSetupAdvancedFormatDialog : public OsSetupDialog {
public:
    static constexpr std::uint16_t kTransformId = 1083;
    static constexpr std::uint16_t kFftId = 1084;

    OsSetupAdvancedFormatDialog();

    std::uint16_t Message(GuiMessage& message) override;

    GuiListBox* TransformList() const { return transform_; }
    GuiListBox* FftList() const { return fft_; }
    GuiCheckBox* PositiveBox() const { return positive_; }
    MthEditBox* FourierSample() const { return fourierBox_; }
    MthEditBox* FftSample() const { return fftBox_; }
    // How many times each sample was rebuilt (after the first).
    int FourierBuilds() const { return fourierBuilds_; }
    int FftBuilds() const { return fftBuilds_; }

protected:
    void StoreControls() override;
    void DefaultControls() override;

private:
    void ShowFourierSample();
    void ShowFftSample();

    GuiListBox* transform_ = nullptr;
    GuiListBox* fft_ = nullptr;
    GuiCheckBox* positive_ = nullptr;
    MthEditBox* fourierBox_ = nullptr;
    MthEditBox* fftBox_ = nullptr;
    int fourierBuilds_ = -1;
    int fftBuilds_ = -1;
};

}  // namespace tl
