// A virtual handheld as an Exchange back-end: the document open in the
// emulator, or a .vtl document (or an old .fls or .mcs image) elsewhere on
// the PC. It works on that document's flash store and main-memory image and
// writes the document only when the Exchange window commits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "documents/flash_store.h"
#include "link/backends/xch_stores.h"

namespace tl {


// Gives the store a client works on.
class CFlashStoreProvider {
public:
    virtual ~CFlashStoreProvider() = default;
    virtual CFlashStore& GetStore() = 0;
    virtual void SetPath(const std::string& path) = 0;
};

// The emulator's own store.
class CHostStoreProvider final : public CFlashStoreProvider {
public:
    CFlashStore& GetStore() override;
    void SetPath(const std::string&) override {}
};

// A document file's store, loaded at first use.
class CFileStoreProvider final : public CFlashStoreProvider {
public:
    explicit CFileStoreProvider(std::string path) : path_(std::move(path)) {}
    // Drops the image and makes the emulator's own image current again.
    ~CFileStoreProvider() override;
    CFlashStore& GetStore() override;
    void SetPath(const std::string& path) override { path_ = path; }
    bool Pending() const { return !store_; }

private:
    std::string path_;
    std::unique_ptr<CFlashStore> store_;
};

class CVirtualHandheldClient final : public CHandheldClient {
public:
    // The document open in the emulator.
    CVirtualHandheldClient();
    // A document file.
    explicit CVirtualHandheldClient(const std::string& path);
    ~CVirtualHandheldClient() override;

    int IsVirtualHandheld() override { return 1; }
    void SetDocumentPath(const std::string& path) override;
    // A document file's mode is read when first asked for: a folder lists
    // many documents and asks only for those it shows.
    int IsReadOnly() override;
    void SetReadOnly(int flag) override {
        readOnly_ = flag != 0;
        readOnlyKnown_ = true;
    }
    int MajorVersion() override { return oldImage_ ? 2 : 3; }
    void ModeOn() override { batch_ = true; }
    void ModeOff() override { batch_ = false; }
    // Writes a changed store to the document (a read-only document gets its
    // changes discarded, an old image is never written), then reads the
    // file's read-only state. 0 when the changes could not be saved: they are
    // kept in memory, and the message is shown.
    int Commit() override;
    // The items call this when an operation has changed the handheld: a
    // document file's changes go to the file then. The running document's
    // store is the program's document's to save.
    void MarkModified() override;
    const std::string& DocumentPath() const { return path_; }
    bool SystemChanged() const { return systemChanged_; }
    bool InBatch() const { return batch_; }
    // The store, its image made the current main memory.
    CFlashStore& Store();

    void Enumerate(CExchangeRequest& request) override;
    int ReadHeader(CExchangeRequest& request, XchBytes& header, int flag) override;
    int ReadData(CExchangeRequest& request, XchBytes& data) override;
    int CheckIncoming(CExchangeRequest& request, const XchBytes& header, const std::string& name,
                      std::uint8_t& answer, int flag) override;
    int Write(CExchangeRequest& request, const XchBytes& header, const XchBytes& data,
              const std::string& name) override;
    int Rename(CExchangeItemRef item, const std::string& newName) override;
    int DeleteFolder(CExchangeRequest& request) override;
    int DeleteItem(CExchangeRequest& request) override;
    int MoveItem(CExchangeRequest& request, CExchangeItemRef destination) override;
    int CreateFolder(CExchangeRequest& request, const std::string& name) override;

    void ListFlashFolder(CExchangeRequest& request) override;
    int GetFlashHeader(CExchangeRequest& request, XchBytes& header, int checkOnly) override;
    int GetFlashData(CExchangeRequest& request, XchBytes& data) override;
    int CheckStoreFlash(CExchangeRequest& request, const XchBytes& header, const std::string& name,
                        std::uint8_t& answer, int checkOnly) override;
    int StoreFlash(CExchangeRequest& request, const XchBytes& header, const XchBytes& data,
                   const std::string& name) override;
    int RenameFlashItem(CExchangeItemRef item, const std::string& newName) override;
    int MoveFlashFile(CExchangeRequest& request, CExchangeItemRef destination) override;
    int CreateFlashFolder(CExchangeRequest& request, const std::string& name) override;
    int DeleteFlashFolder(CExchangeRequest& request) override;
    int DeleteFlashFile(CExchangeRequest& request) override;

private:
    void Reload();
    void ListFolders(CExchangeItem& item);
    void ListVariables(CExchangeItem& item, const std::string& folder);

    bool oldImage_ = false;
    bool batch_ = false;
    bool systemChanged_ = false;
    bool readOnly_ = false;
    bool readOnlyKnown_ = true;
    bool listing_ = false;
    bool ownStore_ = false;  // a document file, not the running document
    std::string path_;
    std::unique_ptr<CFlashStoreProvider> provider_;
};

// 1 when the path names a file this program may not change: no write bit
// in its mode, or a folder it cannot rename or remove it from. (Read from
// the mode bits, so it holds for every user.)
bool XchFileIsReadOnly(const std::string& path);

}  // namespace tl
