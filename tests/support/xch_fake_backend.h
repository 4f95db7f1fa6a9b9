// An in-memory back-end for the Exchange tests: folders and variables with
// headers, data, types and sizes, condition flags and memory-error codes that
// a test sets, and a record of the calls the items make.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/items/xch_backend.h"

namespace tl::test {

class FakeBackend final : public CExchangeBackend {
public:
    struct Node {
        std::string path;  // "folder" or "folder\\name"; "" is the device itself
        bool folder = false;
        XchBytes header;
        XchBytes data;
        std::string type;
        std::uint32_t size = 0;
        std::uint32_t time = 0;
    };
    struct Written {
        std::string destination;
        std::string name;
        XchBytes header;
        XchBytes data;
    };

    // Adds a folder or variable under its path; returns it for more settings.
    Node& AddFolder(const std::string& path);
    Node& AddVariable(const std::string& path, XchBytes header = {}, XchBytes data = {},
                      std::string type = "3");
    const Node* Find(const std::string& path) const;
    // The immediate children of a path, in the order they were added.
    std::vector<const Node*> ChildrenOf(const std::string& path) const;

    // What CheckIncoming answers: for an incoming name in a destination, the
    // condition flags (default: 1 when that name exists there, else 0); for a
    // destination, a memory-error code that refuses everything.
    void SetCondition(const std::string& path, std::uint8_t flags) { conditions_[path] = flags; }
    void SetMemoryError(const std::string& destination, std::uint8_t code) { memoryErrors_[destination] = code; }

    // Calls seen.
    int enumerateCalls = 0;
    std::vector<std::string> enumerated;  // the paths listed
    std::vector<std::string> headerReads;
    std::vector<std::string> dataReads;
    std::vector<Written> writes;
    std::vector<std::string> deletes;
    std::vector<std::string> createdFolders;
    bool refuseFolders = false;
    int markModifiedCalls = 0;
    int modeOnCalls = 0;
    int modeOffCalls = 0;
    bool readOnly = false;
    int majorVersion = 3;
    int minorVersion = 0;
    std::uint32_t storeKind = kXchStoreMainMemory;
    std::string itemSuffix;    // ".NFX" for a flash store
    std::string folderSuffix;  // ".NFQ" for a flash store
    bool allowMoves = false;
    std::vector<std::string> moves;  // "from -> to"
    // Session answers.
    int connected = 1;
    int connectResult = 1;
    int resetAllResult = 0;
    int resetAllCalls = 0;
    int disconnectCalls = 0;
    // Folder names the store hides, and those it marks as system folders.
    std::vector<std::string> hiddenFolders;
    std::vector<std::string> systemFolders;
    // The stores the session hands out, each once.
    std::unique_ptr<CExchangeStore> mainMemoryStore;
    std::unique_ptr<CExchangeStore> flashStore;

    // Client.
    void Enumerate(CExchangeRequest& request) override;
    int ReadHeader(CExchangeRequest& request, XchBytes& header, int flag) override;
    int ReadData(CExchangeRequest& request, XchBytes& data) override;
    int CheckIncoming(CExchangeRequest& request, const XchBytes& header, const std::string& name,
                      std::uint8_t& condition, int flag) override;
    int Write(CExchangeRequest& request, const XchBytes& header, const XchBytes& data,
              const std::string& name) override;
    int Rename(CExchangeItemRef item, const std::string& newName) override;
    int DeleteFolder(CExchangeRequest& request) override;
    int DeleteItem(CExchangeRequest& request) override;
    // Refused unless moves are allowed: a variable or folder then takes its
    // new path (one there already is replaced, a folder merged into).
    int MoveItem(CExchangeRequest& request, CExchangeItemRef destination) override;
    int MoveFolder(CExchangeRequest& request, CExchangeItemRef destination) override;
    int CreateFolder(CExchangeRequest& request, const std::string& name) override;
    std::string ItemSuffix() override { return itemSuffix; }
    std::string TypeText(const std::string& type) override { return type; }
    std::string SizeText(std::uint32_t size) override { return std::to_string(size); }
    std::string DateText(std::uint32_t time) override { return std::to_string(time); }

    // Store.
    std::uint32_t Kind() override { return storeKind; }
    std::string DefaultFolderName() override { return "NewFolde"; }
    int FolderNameLimit() override { return 8; }
    int IsValidFolderName(const std::string& name) override { return !name.empty() && name.size() <= 8; }
    std::string FolderSuffix() override { return folderSuffix; }
    int IsHiddenFolder(const std::string& name) override;
    int IsSystemFolder(const std::string& name) override;
    int ImageIndex() override { return 5; }

    // Session.
    int IsConnected() override { return connected; }
    int Connect() override { return connectResult; }
    int Disconnect() override {
        ++disconnectCalls;
        return 1;
    }
    int MajorVersion() override { return majorVersion; }
    int MinorVersion() override { return minorVersion; }
    int IsReadOnly() override { return readOnly ? 1 : 0; }
    int CanRenameChildren() override { return 1; }
    void MarkModified() override { ++markModifiedCalls; }
    void SetDocumentPath(const std::string& path) override { documentPath = path; }
    void ModeOn() override { ++modeOnCalls; }
    void ModeOff() override { ++modeOffCalls; }
    int ResetAll() override {
        ++resetAllCalls;
        return resetAllResult;
    }
    int PutAddinsFirst() override { return 0; }
    std::unique_ptr<CExchangeStore> MainMemoryStore() override { return std::move(mainMemoryStore); }
    std::unique_ptr<CExchangeStore> FlashStore() override { return std::move(flashStore); }

    std::string documentPath;

private:
    Node* FindMutable(const std::string& path);

    std::deque<Node> nodes_;  // a deque keeps the returned nodes in place
    std::map<std::string, std::uint8_t> conditions_;
    std::map<std::string, std::uint8_t> memoryErrors_;
};

// The path of a child in a parent's path.
std::string FakeChildPath(const std::string& parent, const std::string& name);

}  // namespace tl::test
