// A handheld back-end and the two store handles through which the Exchange
// window reaches its storage areas: the main memory (folders and variables)
// and the flash (folders and files). A handheld client does the main-memory
// operations as its own client operations and the flash operations under
// their own names; each handle forwards its client operations to one set and
// answers the naming rules of its area.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "exchange/items/xch_backend.h"

namespace tl {

// Answer codes of a check before storing, from a real handheld's status
// reply and from a virtual handheld's own check. Read as the Exchange's
// condition flags they say the same: 3 is exists and locked, 5 exists and
// kXchConditionInUse (protected), 9 exists and kXchConditionUsed (in use).
inline constexpr std::uint8_t kXchAnswerAbsent = 0;
inline constexpr std::uint8_t kXchAnswerExists = 1;  // also: not enough free memory
inline constexpr std::uint8_t kXchAnswerFolderFull = 2;
inline constexpr std::uint8_t kXchAnswerLocked = 3;
inline constexpr std::uint8_t kXchAnswerNoFolder = 4;
inline constexpr std::uint8_t kXchAnswerProtected = 5;
inline constexpr std::uint8_t kXchAnswerInUse = 9;
inline constexpr std::uint8_t kXchAnswerFailed = 255;

// Image indexes of the stores' icons.
inline constexpr int kXchImageMainMemory = 5;
inline constexpr int kXchImageFlash = 4;
inline constexpr int kXchImageAddinFile = 8;
inline constexpr int kXchImageNone = -1;

// "Notefolio" for "b", "Folder" for "D", "Add-in Application" for "p", else
// the text itself.
std::string XchKindName(const std::string& kind);
// "999 bytes", "1 K" (thousands rounded up), "1 M", and "OV-" past 999999999.
std::string XchSizeText(std::uint32_t n);
// "Locked" for 'L', else empty.
std::string XchLockText(std::uint8_t lock);

// The naming rules and texts of the main memory.
struct XchMainMemoryRules {
    static std::uint32_t Kind() { return kXchStoreMainMemory; }
    static int IsHiddenFolder(const std::string& name);
    static int IsSystemFolder(const std::string& name);
    static int ImageIndex() { return kXchImageMainMemory; }
    static std::string DefaultFolderName() { return "NewFolde"; }
    static int FolderNameLimit() { return 8; }
    // The handheld's variable-name check, and none of the reserved folder
    // names.
    static int IsValidFolderName(const std::string& name);
    static std::string FolderSuffix() { return {}; }
    static std::string ItemSuffix() { return {}; }
    // The size with the variable's 20-byte record.
    static std::string SizeText(std::uint32_t size);
    static std::string TypeText(const std::string& type) { return type; }
    static std::string DefaultFileName() { return {}; }
};

// The naming rules and texts of the flash.
struct XchFlashRules {
    static std::uint32_t Kind() { return kXchStoreFlash; }
    static int IsHiddenFolder(const std::string& name);
    static int IsSystemFolder(const std::string&) { return 0; }
    static int ImageIndex() { return kXchImageFlash; }
    static std::string DefaultFolderName() { return "New Folder"; }
    static int FolderNameLimit() { return 20; }
    // Printable ASCII, and with ".NFQ" a flash file name (5 to 30 characters).
    static int IsValidFolderName(const std::string& name);
    static std::string FolderSuffix() { return ".NFQ"; }
    static std::string ItemSuffix() { return ".NFX"; }
    // In whole 512-byte sectors.
    static std::string SizeText(std::uint32_t size);
    static std::string TypeText(const std::string& type) { return XchKindName(type); }
    static std::string DefaultFileName() { return "main.NFQ"; }
};

// The store part of a back-end answered by a set of rules.
template <class Base, class Rules>
class CStoreRules : public Base {
public:
    std::uint32_t Kind() override { return Rules::Kind(); }
    std::string DefaultFolderName() override { return Rules::DefaultFolderName(); }
    int FolderNameLimit() override { return Rules::FolderNameLimit(); }
    int IsValidFolderName(const std::string& name) override { return Rules::IsValidFolderName(name); }
    std::string FolderSuffix() override { return Rules::FolderSuffix(); }
    int IsHiddenFolder(const std::string& name) override { return Rules::IsHiddenFolder(name); }
    int IsSystemFolder(const std::string& name) override { return Rules::IsSystemFolder(name); }
    int ImageIndex() override { return Rules::ImageIndex(); }
    std::string ItemSuffix() override { return Rules::ItemSuffix(); }
    std::string TypeText(const std::string& type) override { return Rules::TypeText(type); }
    std::string SizeText(std::uint32_t size) override { return Rules::SizeText(size); }
    // The third column shows the lock byte that a listing puts in the time.
    std::string DateText(std::uint32_t lock) override { return XchLockText(static_cast<std::uint8_t>(lock)); }
    std::string DefaultFileName() { return Rules::DefaultFileName(); }
};

// A handheld back-end (a link session or a virtual handheld). The session
// operations give the plain values a back-end overrides where it differs;
// the client operations are those of the main memory.
class CHandheldClient : public CStoreRules<CExchangeBackend, XchMainMemoryRules> {
public:
    int IsConnected() override { return 1; }
    int Connect() override { return 1; }
    int Disconnect() override { return 1; }
    int MajorVersion() override { return 3; }
    int MinorVersion() override { return 0; }
    virtual int OsBuild() { return 0; }
    virtual int IsVirtualHandheld() { return 0; }
    virtual void SetReadOnly(int) {}
    // Saves the document where there is one; 1 when nothing was lost.
    virtual int Commit() { return 1; }
    int CanRenameChildren() override { return 1; }
    void MarkModified() override {}
    void SetDocumentPath(const std::string&) override {}
    void ModeOn() override {}
    void ModeOff() override {}
    int ResetAll() override { return 0; }
    int PutAddinsFirst() override { return 0; }
    std::unique_ptr<CExchangeStore> MainMemoryStore() override;
    std::unique_ptr<CExchangeStore> FlashStore() override;

    // The flash operations, each the flash form of the client operation of
    // the same place.
    virtual void ListFlashFolder(CExchangeRequest& request) = 0;
    virtual int GetFlashHeader(CExchangeRequest& request, XchBytes& header, int checkOnly) = 0;
    virtual int GetFlashData(CExchangeRequest& request, XchBytes& data) = 0;
    virtual int CheckStoreFlash(CExchangeRequest& request, const XchBytes& header, const std::string& name,
                                std::uint8_t& answer, int checkOnly) = 0;
    virtual int StoreFlash(CExchangeRequest& request, const XchBytes& header, const XchBytes& data,
                           const std::string& name) = 0;
    virtual int RenameFlashItem(CExchangeItemRef item, const std::string& newName) = 0;
    virtual int MoveFlashFile(CExchangeRequest& request, CExchangeItemRef destination) = 0;
    virtual int CreateFlashFolder(CExchangeRequest& request, const std::string& name) = 0;
    virtual int DeleteFlashFolder(CExchangeRequest& request) = 0;
    virtual int DeleteFlashFile(CExchangeRequest& request) = 0;

    // The reserved operation of both areas.
    int MoveFolder(CExchangeRequest&, CExchangeItemRef) override { return 0; }
};

// The main-memory store of a handheld client (which outlives it).
class CMainMemoryStore : public CStoreRules<CExchangeStore, XchMainMemoryRules> {
public:
    explicit CMainMemoryStore(CHandheldClient& client) : client_(client) {}

    void Enumerate(CExchangeRequest& request) override { client_.Enumerate(request); }
    int ReadHeader(CExchangeRequest& request, XchBytes& header, int flag) override {
        return client_.ReadHeader(request, header, flag);
    }
    int ReadData(CExchangeRequest& request, XchBytes& data) override { return client_.ReadData(request, data); }
    int CheckIncoming(CExchangeRequest& request, const XchBytes& header, const std::string& name,
                      std::uint8_t& condition, int flag) override {
        return client_.CheckIncoming(request, header, name, condition, flag);
    }
    int Write(CExchangeRequest& request, const XchBytes& header, const XchBytes& data,
              const std::string& name) override {
        return client_.Write(request, header, data, name);
    }
    int Rename(CExchangeItemRef item, const std::string& newName) override {
        return client_.Rename(std::move(item), newName);
    }
    int DeleteFolder(CExchangeRequest& request) override { return client_.DeleteFolder(request); }
    int DeleteItem(CExchangeRequest& request) override { return client_.DeleteItem(request); }
    int MoveItem(CExchangeRequest& request, CExchangeItemRef destination) override {
        return client_.MoveItem(request, std::move(destination));
    }
    int MoveFolder(CExchangeRequest& request, CExchangeItemRef destination) override {
        return client_.MoveFolder(request, std::move(destination));
    }
    int CreateFolder(CExchangeRequest& request, const std::string& name) override {
        return client_.CreateFolder(request, name);
    }

private:
    CHandheldClient& client_;
};

// The flash store of a handheld client (which outlives it).
class CFlashFileStore : public CStoreRules<CExchangeStore, XchFlashRules> {
public:
    explicit CFlashFileStore(CHandheldClient& client) : client_(client) {}

    void Enumerate(CExchangeRequest& request) override { client_.ListFlashFolder(request); }
    int ReadHeader(CExchangeRequest& request, XchBytes& header, int flag) override {
        return client_.GetFlashHeader(request, header, flag);
    }
    int ReadData(CExchangeRequest& request, XchBytes& data) override { return client_.GetFlashData(request, data); }
    int CheckIncoming(CExchangeRequest& request, const XchBytes& header, const std::string& name,
                      std::uint8_t& condition, int flag) override {
        return client_.CheckStoreFlash(request, header, name, condition, flag);
    }
    int Write(CExchangeRequest& request, const XchBytes& header, const XchBytes& data,
              const std::string& name) override {
        return client_.StoreFlash(request, header, data, name);
    }
    int Rename(CExchangeItemRef item, const std::string& newName) override {
        return client_.RenameFlashItem(std::move(item), newName);
    }
    int DeleteFolder(CExchangeRequest& request) override { return client_.DeleteFlashFolder(request); }
    int DeleteItem(CExchangeRequest& request) override { return client_.DeleteFlashFile(request); }
    int MoveItem(CExchangeRequest& request, CExchangeItemRef destination) override {
        return client_.MoveFlashFile(request, std::move(destination));
    }
    int MoveFolder(CExchangeRequest&, CExchangeItemRef) override { return 0; }
    int CreateFolder(CExchangeRequest& request, const std::string& name) override {
        return client_.CreateFlashFolder(request, name);
    }

private:
    CHandheldClient& client_;
};

}  // namespace tl
