// The back-ends that give the Exchange items their contents: a client lists,
// reads, writes, renames and deletes items; a session is the connection to a
// device or document; a store is one storage area with its naming rules. Every
// store also serves as the client of the items it holds. The link library
// implements them and registers their makers at start-up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exchange/items/xch_item.h"

namespace tl {

using XchBytes = std::vector<std::uint8_t>;

// Condition flags of an incoming item, as CheckIncoming reports them.
inline constexpr std::uint8_t kXchConditionExists = 1;
inline constexpr std::uint8_t kXchConditionLocked = 2;
inline constexpr std::uint8_t kXchConditionInUse = 4;
inline constexpr std::uint8_t kXchConditionUsed = 8;
inline constexpr std::uint8_t kXchConditionReserved = 16;

// Store kind codes: the letters "_MCS" (main memory) and "_FLS" (flash).
inline constexpr std::uint32_t kXchStoreMainMemory = 0x5F4D4353;
inline constexpr std::uint32_t kXchStoreFlash = 0x5F464C53;

class CExchangeClient {
public:
    virtual ~CExchangeClient() = default;
    // Reports each child of the request's item to its AddOrUpdateChild.
    virtual void Enumerate(CExchangeRequest& request) = 0;
    // The item's header and data bytes; nonzero on success.
    virtual int ReadHeader(CExchangeRequest& request, XchBytes& header, int flag) = 0;
    virtual int ReadData(CExchangeRequest& request, XchBytes& data) = 0;
    // Nonzero when the request's item can take an item of that header and
    // stored name, with its condition flags in `condition`; 0 when it cannot,
    // with a memory-error code (or 0) in `condition`.
    virtual int CheckIncoming(CExchangeRequest& request, const XchBytes& header, const std::string& name,
                              std::uint8_t& condition, int flag) = 0;
    // Writes an item into the request's item; nonzero on success. No header
    // and no data: a whole document file is copied.
    virtual int Write(CExchangeRequest& request, const XchBytes& header, const XchBytes& data,
                      const std::string& name) = 0;
    // These show their own messages on refusal; nonzero on success.
    virtual int Rename(CExchangeItemRef item, const std::string& newName) = 0;
    virtual int DeleteFolder(CExchangeRequest& request) = 0;
    virtual int DeleteItem(CExchangeRequest& request) = 0;
    virtual int MoveItem(CExchangeRequest& request, CExchangeItemRef destination) = 0;
    virtual int MoveFolder(CExchangeRequest& request, CExchangeItemRef destination) = 0;
    // Makes a folder of that name in the request's item (one that is there
    // already counts as made); nonzero on success. Shows its own messages.
    virtual int CreateFolder(CExchangeRequest& request, const std::string& name) = 0;
    // The extension the back-end's items carry in their stored names.
    virtual std::string ItemSuffix() = 0;
    // The texts of the list columns 1 to 3.
    virtual std::string TypeText(const std::string& type) = 0;
    virtual std::string SizeText(std::uint32_t size) = 0;
    virtual std::string DateText(std::uint32_t time) = 0;
};

class CExchangeStore : public CExchangeClient {
public:
    virtual std::uint32_t Kind() = 0;
    virtual std::string DefaultFolderName() = 0;
    virtual int FolderNameLimit() = 0;
    virtual int IsValidFolderName(const std::string& name) = 0;
    virtual std::string FolderSuffix() = 0;
    virtual int IsHiddenFolder(const std::string& name) = 0;
    virtual int IsSystemFolder(const std::string& name) = 0;
    virtual int ImageIndex() = 0;
};

class CExchangeSession {
public:
    virtual ~CExchangeSession() = default;
    virtual int IsConnected() = 0;
    virtual int Connect() = 0;
    virtual int Disconnect() = 0;
    virtual int MajorVersion() = 0;
    virtual int MinorVersion() = 0;
    virtual int IsReadOnly() = 0;
    virtual int CanRenameChildren() = 0;
    virtual void MarkModified() = 0;
    virtual void SetDocumentPath(const std::string& path) = 0;
    virtual void ModeOn() = 0;
    virtual void ModeOff() = 0;
    virtual int ResetAll() = 0;
    virtual int PutAddinsFirst() = 0;
    // New store objects of the main memory and the flash; the caller owns them.
    virtual std::unique_ptr<CExchangeStore> MainMemoryStore() = 0;
    virtual std::unique_ptr<CExchangeStore> FlashStore() = 0;
};

// A back-end object: each offers all three interfaces.
class CExchangeBackend : public CExchangeStore, public CExchangeSession {};

using XchBackendPtr = std::unique_ptr<CExchangeBackend>;

// The makers of the back-ends, one per kind of source. An unset maker makes
// none.
struct XchBackendMakers {
    std::function<XchBackendPtr()> pcFolder;
    std::function<XchBackendPtr(const std::string& path)> xtlFile;
    std::function<XchBackendPtr(const std::string& path)> addinAppFile;
    std::function<XchBackendPtr(const std::string& path)> addinLanguageFile;
    // A ".vtl", ".fls" or ".mcs" file.
    std::function<XchBackendPtr(const std::string& path)> virtualHandheldFile;
    // The running document's virtual handheld.
    std::function<XchBackendPtr()> openDocument;
    // A handheld connected at that device path.
    std::function<XchBackendPtr(const std::string& device)> device;
};

XchBackendMakers& XchBackends();

XchBackendPtr XchMakePcFolderBackend();
XchBackendPtr XchMakeXtlFileBackend(const std::string& path);
XchBackendPtr XchMakeAddinAppFileBackend(const std::string& path);
XchBackendPtr XchMakeAddinLanguageFileBackend(const std::string& path);
XchBackendPtr XchMakeVirtualHandheldFileBackend(const std::string& path);
XchBackendPtr XchMakeOpenDocumentBackend();
XchBackendPtr XchMakeDeviceBackend(const std::string& device);

}  // namespace tl
