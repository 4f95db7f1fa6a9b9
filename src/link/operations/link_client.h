// A real handheld as an Exchange back-end: each data operation is a fixed
// dialogue of commands, status packets and data transfers over the link
// session. Renaming, moving and deleting are not offered by the handheld.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "documents/flash_store.h"
#include "link/backends/xch_stores.h"
#include "link/link_session.h"

namespace tl {

class CJobScope;
class CProgressDialog;

// Command codes of the data operations.
inline constexpr std::uint16_t kLnkTransferBegin = 0x0000;
inline constexpr std::uint16_t kLnkTransferEnd = 0x0001;
inline constexpr std::uint16_t kLnkVarHeader = 0x0005;
inline constexpr std::uint16_t kLnkAskHeader = 0x0006;
inline constexpr std::uint16_t kLnkCreateFolder = 0x0009;
inline constexpr std::uint16_t kLnkListFolder = 0x000A;
inline constexpr std::uint16_t kLnkListFolderAnswer = 0x000B;
inline constexpr std::uint16_t kLnkFlashHeader = 0x000C;
inline constexpr std::uint16_t kLnkAskFlashHeader = 0x000D;
inline constexpr std::uint16_t kLnkListFlash = 0x000E;
inline constexpr std::uint16_t kLnkListFlashAnswer = 0x000F;
inline constexpr std::uint16_t kLnkResetAll = 0x0012;
inline constexpr std::uint16_t kLnkDeviceCommand16 = 0x0016;
inline constexpr std::uint16_t kLnkBeginBatch = 0x0026;
inline constexpr std::uint16_t kLnkEndBatch = 0x0027;

// Status values the program sends.
inline constexpr std::uint16_t kLnkStatusGoOn = 0;
inline constexpr std::uint16_t kLnkStatusStop = 0xFFFF;

inline constexpr std::size_t kLnkBlockBytes = 512;
// No handheld object is larger than the flash: no transfer may grow past it,
// whatever a device sends.
inline constexpr std::size_t kLnkMaxTransfer = kFlashCapacity;

class CLinkClient final : public CHandheldClient {
public:
    explicit CLinkClient(LinkDeviceHandle device = nullptr);
    ~CLinkClient() override;

    CLinkSession& Session() { return *session_; }

    int IsConnected() override { return session_->IsConnected() ? 1 : 0; }
    int Connect() override { return session_->Connect() ? 1 : 0; }
    int Disconnect() override { return session_->Disconnect() ? 1 : 0; }
    int MajorVersion() override { return session_->OsMajorVersion(); }
    int MinorVersion() override { return session_->OsMinorVersion(); }
    int OsBuild() override { return session_->OsBuild(); }
    int IsReadOnly() override { return 0; }
    int CanRenameChildren() override { return 0; }
    void ModeOn() override { BeginBatch(); }
    void ModeOff() override { EndBatch(); }
    int ResetAll() override;
    // Command 0x0016, to OS 3.04 and later only.
    int PutAddinsFirst() override;
    int BeginBatch();
    int EndBatch();
    int InBatch() const { return batch_ ? 1 : 0; }
    // Handles that keep the idle timer off while they work.
    std::unique_ptr<CExchangeStore> MainMemoryStore() override;
    std::unique_ptr<CExchangeStore> FlashStore() override;

    void Enumerate(CExchangeRequest& request) override;
    int ReadHeader(CExchangeRequest& request, XchBytes& header, int checkOnly) override;
    int ReadData(CExchangeRequest& request, XchBytes& data) override;
    int CheckIncoming(CExchangeRequest& request, const XchBytes& header, const std::string& name,
                      std::uint8_t& answer, int checkOnly) override;
    int Write(CExchangeRequest& request, const XchBytes& header, const XchBytes& data,
              const std::string& name) override;
    int Rename(CExchangeItemRef, const std::string&) override { return 0; }
    int DeleteFolder(CExchangeRequest&) override { return 0; }
    int DeleteItem(CExchangeRequest&) override { return 0; }
    int MoveItem(CExchangeRequest&, CExchangeItemRef) override { return 0; }
    int CreateFolder(CExchangeRequest& request, const std::string& name) override;

    void ListFlashFolder(CExchangeRequest& request) override;
    int GetFlashHeader(CExchangeRequest& request, XchBytes& header, int checkOnly) override;
    int GetFlashData(CExchangeRequest& request, XchBytes& data) override;
    int CheckStoreFlash(CExchangeRequest& request, const XchBytes& header, const std::string& name,
                        std::uint8_t& answer, int checkOnly) override;
    int StoreFlash(CExchangeRequest& request, const XchBytes& header, const XchBytes& data,
                   const std::string& name) override;
    int RenameFlashItem(CExchangeItemRef, const std::string&) override { return 0; }
    int MoveFlashFile(CExchangeRequest&, CExchangeItemRef) override { return 0; }
    int CreateFlashFolder(CExchangeRequest& request, const std::string& name) override;
    int DeleteFlashFolder(CExchangeRequest&) override { return 0; }
    int DeleteFlashFile(CExchangeRequest&) override { return 0; }

    // The data transfers: 0x0000, blocks of at most 512 bytes, 0x0001.
    bool SendData(CProgressDialog* job, const XchBytes& data);
    // Fails as soon as a block is larger than 512 bytes or the data passes
    // the announced size (the cap when nothing was announced); out then
    // holds nothing that was refused.
    bool ReceiveData(CProgressDialog* job, XchBytes& out, std::size_t announced = kLnkMaxTransfer);

private:
    class CancelGuard;

    // A command packet with its payload (escaped), sent with acknowledgement.
    bool SendCommandWith(std::uint16_t code, const XchBytes& payload);
    // The payload after the code of the next acknowledged command, when it
    // has that code.
    bool ReceiveCommandPayload(std::uint16_t code, XchBytes& payload);
    // Sends the stop status, then receives the handheld's cancel and answers it.
    void StopAndAnswerCancel();
    // A status reply; without one, the operation counts as finished when the
    // handheld cancelled it.
    bool ReceiveStatus(CancelGuard& guard, std::uint8_t& code, std::uint8_t& refusal);
    // The end of a folder creation by the refusal code: a refused folder gets
    // cancel 0, the message and a closed port.
    int FolderMade(CJobScope& job, std::uint8_t refusal);
    bool Abort();
    void ShowError(const std::string& text);

    std::unique_ptr<CLinkSession> session_;
    bool batch_ = false;
};

}  // namespace tl
