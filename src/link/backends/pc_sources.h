// The PC side of the Exchange window: a folder on the PC, one exported-data
// (.xtl) file, and one add-in file (.tla application or .lng language). Each
// is a back-end and a store in one object; none is a handheld.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "exchange/items/xch_backend.h"
#include "exchange/xtl_file.h"

namespace tl {

inline constexpr std::uint32_t kXchStorePcFolder = 0x5F535953;  // "_SYS"

// The values every PC-side source shares.
class CPcSourceBase : public CExchangeBackend {
public:
    int IsConnected() override { return 1; }
    int Connect() override { return 1; }
    int Disconnect() override { return 1; }
    int MajorVersion() override { return 3; }
    int MinorVersion() override { return 0; }
    int IsReadOnly() override { return 0; }
    int CanRenameChildren() override { return 1; }
    void MarkModified() override {}
    void SetDocumentPath(const std::string&) override {}
    void ModeOn() override {}
    void ModeOff() override {}
    int ResetAll() override { return 0; }
    int PutAddinsFirst() override { return 0; }
    std::unique_ptr<CExchangeStore> MainMemoryStore() override { return nullptr; }
    std::unique_ptr<CExchangeStore> FlashStore() override { return nullptr; }

    int IsHiddenFolder(const std::string&) override { return 0; }
    int IsSystemFolder(const std::string&) override { return 0; }
    std::string FolderSuffix() override { return {}; }
    std::string TypeText(const std::string&) override { return {}; }
    std::string SizeText(std::uint32_t) override { return {}; }
    std::string DateText(std::uint32_t) override { return {}; }
    int MoveItem(CExchangeRequest&, CExchangeItemRef) override { return 0; }
    int MoveFolder(CExchangeRequest&, CExchangeItemRef) override { return 0; }
};

// A folder on the PC.
class CPcFolderSource final : public CPcSourceBase {
public:
    // The folder whose new sub-folders DefaultFolderName names (empty: none
    // is tested).
    explicit CPcFolderSource(std::string folder = {}) : folder_(std::move(folder)) {}
    void SetFolder(const std::string& folder) { folder_ = folder; }

    std::uint32_t Kind() override { return kXchStorePcFolder; }
    int ImageIndex() override { return -1; }
    // "New Folder", else the first free "New Folder N" in the folder.
    std::string DefaultFolderName() override;
    int FolderNameLimit() override { return 260; }
    // None of \ / : * ? " < > |, and not "." or "..".
    int IsValidFolderName(const std::string& name) override;
    std::string ItemSuffix() override { return {}; }

    // Sub-folders and the files of the program's four kinds.
    void Enumerate(CExchangeRequest& request) override;
    int ReadHeader(CExchangeRequest&, XchBytes&, int) override { return 1; }
    int ReadData(CExchangeRequest&, XchBytes&) override { return 0; }
    int CheckIncoming(CExchangeRequest&, const XchBytes&, const std::string&, std::uint8_t& answer, int) override {
        answer = 0;
        return 1;
    }
    // Writes the data as the file of that name in the request's folder, whole
    // or not at all.
    int Write(CExchangeRequest& request, const XchBytes& header, const XchBytes& data,
              const std::string& name) override;
    // Never over an existing file ("File already exists").
    int Rename(CExchangeItemRef item, const std::string& newName) override;
    int DeleteFolder(CExchangeRequest& request) override;
    int DeleteItem(CExchangeRequest& request) override;
    int CreateFolder(CExchangeRequest& request, const std::string& name) override;

private:
    std::string folder_;
};

// One file that offers its one item and takes nothing in; it is renamed by
// the folder that holds it.
class CSingleFileSource : public CPcSourceBase {
public:
    int FolderNameLimit() override { return -1; }
    int IsValidFolderName(const std::string&) override { return 1; }
    int CheckIncoming(CExchangeRequest&, const XchBytes&, const std::string&, std::uint8_t& answer, int) override {
        answer = 0;
        return 0;
    }
    int Write(CExchangeRequest&, const XchBytes&, const XchBytes&, const std::string&) override { return 0; }
    int Rename(CExchangeItemRef item, const std::string& newName) override;
    int DeleteFolder(CExchangeRequest&) override { return 0; }
    int CreateFolder(CExchangeRequest&, const std::string&) override { return 0; }
};

// One exported-data file. A folder lists many of them and shows only their
// names, so the file is read once, when its contents are first asked for.
class CXtlFileSource final : public CSingleFileSource {
public:
    explicit CXtlFileSource(std::string path) : path_(std::move(path)) {}
    // Made from a record already read.
    explicit CXtlFileSource(const CExportedData& record) : record_(record), read_(true) {}

    std::uint32_t Kind() override { return Record().Kind(); }
    int ImageIndex() override { return -1; }
    std::string DefaultFolderName() override { return Record().FolderName(); }
    std::string ItemSuffix() override { return ".xtl"; }

    void Enumerate(CExchangeRequest& request) override;
    int ReadHeader(CExchangeRequest& request, XchBytes& header, int flag) override;
    int ReadData(CExchangeRequest& request, XchBytes& data) override;
    int DeleteItem(CExchangeRequest& request) override;

private:
    // A file that cannot be read leaves the record empty.
    const CExportedData& Record();

    std::string path_;
    CExportedData record_;
    bool read_ = false;
};

// One add-in file: an application (.tla, packed or plain) or a language
// (.lng), installed into the flash folder "user_bin". Read, and unpacked,
// when its contents are first asked for.
class CAddInFileSource final : public CSingleFileSource {
public:
    enum class Variant { kApplication, kLanguage };
    CAddInFileSource(const std::string& path, Variant variant);

    std::uint32_t Kind() override { return kXchStoreFlash; }
    int ImageIndex() override { return 8; }
    std::string DefaultFolderName() override { return "user_bin"; }
    std::string ItemSuffix() override { return variant_ == Variant::kApplication ? ".tla" : ".lng"; }

    void Enumerate(CExchangeRequest& request) override;
    // The flash header of the file in "user_bin"; 0 for an empty file.
    int ReadHeader(CExchangeRequest& request, XchBytes& header, int flag) override;
    int ReadData(CExchangeRequest& request, XchBytes& data) override;
    int DeleteItem(CExchangeRequest&) override { return 0; }

    const XchBytes& Bytes();

private:
    Variant variant_;
    std::string path_;
    XchBytes bytes_;
    std::string fileName_;
    bool read_ = false;
};

// Renames a PC file or folder to a new last part, never over an existing
// one; shows "File already exists" (titled "Invalid Name") then.
int XchRenamePcPath(const std::string& path, const std::string& newName);

}  // namespace tl
