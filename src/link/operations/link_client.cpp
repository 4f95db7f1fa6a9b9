#include "link/operations/link_client.h"

#include <algorithm>
#include <vector>

#include "base/mcs_swap.h"
#include "exchange/xch_dialogs.h"
#include "exchange/xch_job_scope.h"
#include "exchange/xch_messages.h"
#include "link/link_state.h"
#include "link/operations/link_records.h"

namespace tl {

namespace {

constexpr std::uint32_t kFirstBlockWaitMs = 180000;
constexpr std::uint32_t kNextBlockWaitMs = 1000;

const char kFolderRefused[] = "Invalid folder name or folder limit reached";
const char kCannotConvert[] = "Unable to convert variable";

// Empty for the handheld or one of its areas, the folder's path otherwise.
std::string ListingPath(const CExchangeItemRef& item) {
    return item && item->GetKind() == kXchKindHandheldFolder ? item->GetPath() : std::string();
}

XchBytes Concat(std::initializer_list<XchBytes> parts) {
    XchBytes out;
    for (const XchBytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

XchBytes LengthAndPath(const std::string& path) {
    if (path.size() > kLnkMaxPath) return {};
    XchBytes out{static_cast<std::uint8_t>(path.size())};
    out.insert(out.end(), path.begin(), path.end());
    return out;
}

void ProgressRange(CProgressDialog* job, std::uint32_t size) {
    if (!job) return;
    job->SetRange(0, static_cast<int>(size / kLnkBlockBytes + 1));
    job->SetPosition(1);
}

// The proxy handles of a link client: every operation runs inside an idle
// section of the session.
template <class Store>
class CLinkIdleStore final : public Store {
public:
    CLinkIdleStore(CHandheldClient& client, CLinkSession& session) : Store(client), session_(session) {}

    void Enumerate(CExchangeRequest& request) override {
        LnkIdleSection idle(session_);
        Store::Enumerate(request);
    }
    int ReadHeader(CExchangeRequest& request, XchBytes& header, int flag) override {
        LnkIdleSection idle(session_);
        return Store::ReadHeader(request, header, flag);
    }
    int ReadData(CExchangeRequest& request, XchBytes& data) override {
        LnkIdleSection idle(session_);
        return Store::ReadData(request, data);
    }
    int CheckIncoming(CExchangeRequest& request, const XchBytes& header, const std::string& name,
                      std::uint8_t& condition, int flag) override {
        LnkIdleSection idle(session_);
        return Store::CheckIncoming(request, header, name, condition, flag);
    }
    int Write(CExchangeRequest& request, const XchBytes& header, const XchBytes& data,
              const std::string& name) override {
        LnkIdleSection idle(session_);
        return Store::Write(request, header, data, name);
    }
    int Rename(CExchangeItemRef item, const std::string& newName) override {
        LnkIdleSection idle(session_);
        return Store::Rename(std::move(item), newName);
    }
    int DeleteFolder(CExchangeRequest& request) override {
        LnkIdleSection idle(session_);
        return Store::DeleteFolder(request);
    }
    int DeleteItem(CExchangeRequest& request) override {
        LnkIdleSection idle(session_);
        return Store::DeleteItem(request);
    }
    int MoveItem(CExchangeRequest& request, CExchangeItemRef destination) override {
        LnkIdleSection idle(session_);
        return Store::MoveItem(request, std::move(destination));
    }
    int MoveFolder(CExchangeRequest& request, CExchangeItemRef destination) override {
        LnkIdleSection idle(session_);
        return Store::MoveFolder(request, std::move(destination));
    }
    int CreateFolder(CExchangeRequest& request, const std::string& name) override {
        LnkIdleSection idle(session_);
        return Store::CreateFolder(request, name);
    }

private:
    CLinkSession& session_;
};

}  // namespace

// Sends cancel 1 on leaving an operation that did not finish, and whenever
// the abort flag is set.
class CLinkClient::CancelGuard {
public:
    explicit CancelGuard(CLinkClient& client) : client_(client) {}
    ~CancelGuard() {
        if (!finished_ || client_.Abort()) client_.session_->SendCancel(kLnkCancelAbandon);
    }
    CancelGuard(const CancelGuard&) = delete;
    CancelGuard& operator=(const CancelGuard&) = delete;

    void Finish() { finished_ = true; }
    // The result, with the operation finished on success.
    int Done(bool ok) {
        if (ok) finished_ = true;
        return ok ? 1 : 0;
    }

private:
    CLinkClient& client_;
    bool finished_ = false;
};

CLinkClient::CLinkClient(LinkDeviceHandle device) : session_(std::make_unique<CLinkSession>(std::move(device))) {}

CLinkClient::~CLinkClient() = default;

bool CLinkClient::Abort() {
    return LnkGlobals().Host().AbortRequested();
}

void CLinkClient::ShowError(const std::string& text) {
    XchShowError("Error", text, 0);
}

std::unique_ptr<CExchangeStore> CLinkClient::MainMemoryStore() {
    return std::make_unique<CLinkIdleStore<CMainMemoryStore>>(*this, *session_);
}

std::unique_ptr<CExchangeStore> CLinkClient::FlashStore() {
    return std::make_unique<CLinkIdleStore<CFlashFileStore>>(*this, *session_);
}

bool CLinkClient::SendCommandWith(std::uint16_t code, const XchBytes& payload) {
    CLinkCommandPacket packet = CLinkPacket::MakeCommand(session_->SendSequence(), code);
    if (!payload.empty() && !packet.AppendEscaped(payload)) return false;
    return session_->SendPacket(packet);
}

bool CLinkClient::ReceiveCommandPayload(std::uint16_t code, XchBytes& payload) {
    const auto packet = session_->ReceiveCommandAck();
    if (!packet || packet->CommandCode() != code) return false;
    const CLinkPacket::Bytes all = packet->Payload();
    if (all.size() < 4) return false;
    payload.assign(all.begin() + 4, all.end());
    return true;
}

void CLinkClient::StopAndAnswerCancel() {
    session_->SendStatus(kLnkStatusStop);
    const auto cancel = session_->ReceiveCancel();
    session_->HandleCancel(cancel.get());
}

bool CLinkClient::ReceiveStatus(CancelGuard& guard, std::uint8_t& code, std::uint8_t& refusal) {
    bool cancelled = false;
    if (session_->ReceiveStatus(code, refusal, cancelled)) return true;
    // The handheld's own cancel was answered: no cancel goes back.
    if (cancelled) guard.Finish();
    return false;
}

int CLinkClient::FolderMade(CJobScope& job, std::uint8_t refusal) {
    if (refusal == 0) {
        job.Succeed();
        return 1;
    }
    session_->SendCancel(kLnkCancelRefused);
    ShowError(kFolderRefused);
    session_->Port().Close();
    return 0;
}

bool CLinkClient::SendData(CProgressDialog* job, const XchBytes& data) {
    if (!session_->SendCommand(kLnkTransferBegin)) return false;
    for (std::size_t at = 0; at < data.size(); at += kLnkBlockBytes) {
        if (job && !LnkGlobals().Host().PumpMessages()) return false;
        if (Abort()) return false;
        const std::size_t n = std::min(kLnkBlockBytes, data.size() - at);
        CLinkBlockPacket block(session_->SendSequence());
        block.AppendEscaped(data.data() + at, n);
        if (!session_->SendPacket(block)) return false;
        if (job) job->Finish();
    }
    if (!session_->SendCommand(kLnkTransferEnd)) return false;
    if (data.empty() && job) job->Finish();
    return true;
}

bool CLinkClient::ReceiveData(CProgressDialog* job, XchBytes& out, std::size_t announced) {
    const std::size_t limit = std::min(announced, kLnkMaxTransfer);
    const std::size_t start = out.size();
    const auto begin = session_->ReceiveCommandAck();
    if (!begin || begin->CommandCode() != kLnkTransferBegin) return false;
    std::uint8_t next = 0;
    if (!session_->Port().Peek(&next, kFirstBlockWaitMs, false)) return false;
    bool any = false;
    while (next == kLinkBlock) {
        if (job && !LnkGlobals().Host().PumpMessages()) return false;
        if (Abort()) {
            CLinkBlockPacket dropped;
            dropped.Read(session_->Port(), kNextBlockWaitMs);
            return false;
        }
        // A device that sends more than it announced, or a block larger than
        // 512 bytes, gets no answer: the cancel of the failed operation ends
        // the transfer.
        bool refused = false;
        const auto block = session_->ReceiveBlock(std::min(kLnkBlockBytes, limit - (out.size() - start)), &refused);
        if (refused) return false;
        if (block) {
            const CLinkPacket::Bytes payload = block->Payload();
            out.insert(out.end(), payload.begin(), payload.end());
            any = true;
            if (job) job->Finish();
        }
        if (!session_->Port().Peek(&next, kNextBlockWaitMs, false)) return false;
    }
    const auto end = session_->ReceiveCommandAck();
    if (!end || end->CommandCode() != kLnkTransferEnd) return false;
    if (!any && job) job->Finish();
    return true;
}

void CLinkClient::Enumerate(CExchangeRequest& request) {
    if (!IsConnected()) return;
    CancelGuard guard(*this);
    const std::string path = ListingPath(request.item);
    XchBytes answer, list;
    std::vector<XchListEntry> entries;
    if (!SendCommandWith(kLnkListFolder, LnkNameField(path, 8)) ||
        !ReceiveCommandPayload(kLnkListFolderAnswer, answer) || !ReceiveData(request.job, list) ||
        !LnkParseMainList(list, entries))
        return;
    if (path.empty()) entries.push_back(LnkEntry("@APLWORK", 0, "Folder", 'U'));
    for (const XchListEntry& e : entries) request.item->AddEntry(e);
    guard.Finish();
}

void CLinkClient::ListFlashFolder(CExchangeRequest& request) {
    if (!IsConnected()) return;
    CancelGuard guard(*this);
    const XchBytes path = LengthAndPath(ListingPath(request.item));
    XchBytes answer, list;
    std::vector<XchListEntry> entries;
    if (path.empty() || !SendCommandWith(kLnkListFlash, path) ||
        !ReceiveCommandPayload(kLnkListFlashAnswer, answer) || !ReceiveData(request.job, list) ||
        !LnkParseFlashList(list, entries))
        return;
    for (const XchListEntry& e : entries) request.item->AddEntry(e);
    guard.Finish();
}

int CLinkClient::ReadHeader(CExchangeRequest& request, XchBytes& header, int checkOnly) {
    if (!IsConnected()) return 0;
    const std::string folder = LnkParentName(request.item);
    const std::string name = LnkItemName(request.item);
    if (LnkIsSummary(folder, name)) return 1;
    CancelGuard guard(*this);
    XchBytes ask = Concat({LnkNameField(folder, 8), LnkNameField(name, 8)});
    CLinkCommandPacket packet = CLinkPacket::MakeCommand(session_->SendSequence(), kLnkAskHeader);
    packet.AppendEscaped(ask);
    packet.AppendHexByte(0x46);
    if (!session_->SendPacket(packet)) return 0;
    std::uint8_t code = 0, refusal = 0;
    if (!ReceiveStatus(guard, code, refusal)) return 0;
    if (code == 1 || !session_->SendStatus(kLnkStatusGoOn)) return 0;
    XchBytes received;
    LnkVarHeader h;
    if (!ReceiveCommandPayload(kLnkVarHeader, received) || !LnkParseVarHeader(received, h)) return 0;
    header = received;
    if (!LnkSameShortName(h.folder, folder) || !LnkSameShortName(h.name, name)) {
        session_->SendStatus(kLnkStatusStop);
        return 0;
    }
    if (checkOnly) StopAndAnswerCancel();
    return guard.Done(true);
}

int CLinkClient::ReadData(CExchangeRequest& request, XchBytes& data) {
    if (!IsConnected()) return 0;
    XchBytes header;
    if (!ReadHeader(request, header, 0)) return 0;
    if (header.empty()) return 1;  // "summary" in "system" is never read
    CancelGuard guard(*this);
    LnkVarHeader h;
    LnkParseVarHeader(header, h);
    if (h.size > kLnkMaxTransfer || !session_->SendStatus(kLnkStatusGoOn)) return 0;
    ProgressRange(request.job, h.size);
    XchBytes received;
    if (!ReceiveData(request.job, received, h.size)) return 0;
    // The conversion reads as many bytes as the header says.
    if (received.size() != h.size ||
        McsSwapVarData(h.folder.c_str(), h.name.c_str(), received.data(), h.size, h.type, 1) != 0) {
        guard.Finish();
        ShowError(kCannotConvert);
        return 0;
    }
    data = std::move(received);
    return guard.Done(true);
}

int CLinkClient::GetFlashHeader(CExchangeRequest& request, XchBytes& header, int checkOnly) {
    if (!IsConnected()) return 0;
    CancelGuard guard(*this);
    const std::string path = request.item ? request.item->GetPath() : std::string();
    const XchBytes ask = LengthAndPath(path);
    if (ask.empty() || !SendCommandWith(kLnkAskFlashHeader, ask)) return 0;
    std::uint8_t code = 0, refusal = 0;
    if (!ReceiveStatus(guard, code, refusal)) return 0;
    if (code == 1 || !session_->SendStatus(kLnkStatusGoOn)) return 0;
    XchBytes received;
    LnkFlashHeader h;
    if (!ReceiveCommandPayload(kLnkFlashHeader, received) || !LnkParseFlashHeader(received, h)) return 0;
    if (session_->OsMajorVersion() < 3) received[5] = 'N';
    header = received;
    if (h.path != path) {
        session_->SendStatus(kLnkStatusStop);
        return 0;
    }
    if (checkOnly) StopAndAnswerCancel();
    return guard.Done(true);
}

int CLinkClient::GetFlashData(CExchangeRequest& request, XchBytes& data) {
    if (!IsConnected()) return 0;
    XchBytes header;
    if (!GetFlashHeader(request, header, 0)) return 0;
    CancelGuard guard(*this);
    LnkFlashHeader h;
    LnkParseFlashHeader(header, h);
    if (h.size > kLnkMaxTransfer || !session_->SendStatus(kLnkStatusGoOn)) return 0;
    ProgressRange(request.job, h.size);
    XchBytes received;
    if (!ReceiveData(request.job, received, h.size) || received.size() != h.size) return 0;
    data = std::move(received);
    return guard.Done(true);
}

int CLinkClient::CheckIncoming(CExchangeRequest& request, const XchBytes& header, const std::string& name,
                               std::uint8_t& answer, int checkOnly) {
    answer = kXchAnswerFailed;
    if (!IsConnected()) return 0;
    const std::string folder = LnkItemName(request.item);
    LnkVarHeader h;
    if (!LnkParseVarHeader(header, h)) return 0;
    if (LnkIsSummary(folder, name)) {
        session_->SendCancel(kLnkCancelAbandon);
        answer = kXchAnswerAbsent;
        return 1;
    }
    CancelGuard guard(*this);
    XchBytes sent = header;
    if (!LnkSameShortName(h.folder, folder)) {
        const XchBytes field = LnkNameField(folder, kLnkNameField);
        std::copy(field.begin(), field.end(), sent.begin());
    }
    if (!SendCommandWith(kLnkVarHeader, sent)) return 0;
    std::uint8_t code = 0, refusal = 0;
    if (!ReceiveStatus(guard, code, refusal)) return 0;
    if (refusal != 0) {
        answer = refusal;
        return 0;
    }
    answer = code;
    if (checkOnly) StopAndAnswerCancel();
    return guard.Done(true);
}

int CLinkClient::Write(CExchangeRequest& request, const XchBytes& header, const XchBytes& data,
                       const std::string& name) {
    std::uint8_t answer = 0;
    if (!CheckIncoming(request, header, name, answer, 0)) return 0;
    CancelGuard guard(*this);
    const std::string folder = LnkItemName(request.item);
    if (LnkIsSummary(folder, name)) return guard.Done(true);  // skipped; the check sent the cancel
    LnkVarHeader h;
    LnkParseVarHeader(header, h);
    XchBytes converted = data;
    if (converted.size() != h.size ||
        McsSwapVarData(folder.c_str(), name.c_str(), converted.data(), h.size, h.type, 0) != 0) {
        ShowError(kCannotConvert);
        return 0;
    }
    ProgressRange(request.job, h.size);
    return guard.Done(SendData(request.job, converted));
}

int CLinkClient::CheckStoreFlash(CExchangeRequest& request, const XchBytes& header, const std::string& name,
                                 std::uint8_t& answer, int checkOnly) {
    answer = kXchAnswerFailed;
    if (!IsConnected()) return 0;
    LnkFlashHeader h;
    if (header.size() < kLnkFlashHeaderFixed) return 0;
    LnkParseFlashHeader(XchBytes(header.begin(), header.begin() + kLnkFlashHeaderFixed), h);
    h.path = (request.item ? request.item->GetPath() : std::string()) + "\\" + name;
    const XchBytes sent = LnkMakeFlashHeader(h);
    if (sent.empty()) return 0;
    CancelGuard guard(*this);
    if (!SendCommandWith(kLnkFlashHeader, sent)) return 0;
    std::uint8_t code = 0, refusal = 0;
    if (!ReceiveStatus(guard, code, refusal)) return 0;
    if (refusal != 0) {
        answer = refusal == 0xFF ? kXchAnswerExists : refusal;
        return 0;
    }
    answer = code;
    if (checkOnly) StopAndAnswerCancel();
    return guard.Done(true);
}

int CLinkClient::StoreFlash(CExchangeRequest& request, const XchBytes& header, const XchBytes& data,
                            const std::string& name) {
    std::uint8_t answer = 0;
    if (!CheckStoreFlash(request, header, name, answer, 0)) return 0;
    CancelGuard guard(*this);
    ProgressRange(request.job, static_cast<std::uint32_t>(data.size()));
    if (data.empty()) return guard.Done(true);
    return guard.Done(SendData(request.job, data));
}

int CLinkClient::CreateFolder(CExchangeRequest& request, const std::string& name) {
    if (!IsConnected()) return 0;
    CJobScope job(request.job);
    CancelGuard guard(*this);
    if (request.job) {
        request.job->SetRange(0, 1);
        request.job->SetPosition(1);
    }
    if (!SendCommandWith(kLnkCreateFolder, LnkNameField(name, kLnkNameField))) return 0;
    if (request.job) request.job->Finish();
    std::uint8_t code = 0, refusal = 0;
    if (!ReceiveStatus(guard, code, refusal)) return 0;
    guard.Finish();
    return FolderMade(job, refusal);
}

int CLinkClient::CreateFlashFolder(CExchangeRequest& request, const std::string& name) {
    if (!IsConnected()) return 0;
    CJobScope job(request.job);
    LnkFlashHeader h;
    h.size = 0;
    h.kind = 'D';
    h.access = 'N';
    h.fileOrFolder = 'N';
    h.path = name;
    const XchBytes header = LnkMakeFlashHeader(h);
    if (header.empty()) return 0;
    CancelGuard guard(*this);
    if (!SendCommandWith(kLnkFlashHeader, header)) return 0;
    std::uint8_t code = 0, refusal = 0;
    if (!ReceiveStatus(guard, code, refusal)) return 0;
    guard.Finish();
    if (code == 0xFF && refusal == 0xFF) {
        ShowError("Transfer aborted by Tallimor");
        return 0;
    }
    return FolderMade(job, refusal);
}

int CLinkClient::ResetAll() {
    if (session_->OsMajorVersion() < 3) return 0;
    return session_->SendCommand(kLnkResetAll) ? 1 : 0;
}

int CLinkClient::PutAddinsFirst() {
    if (session_->OsMajorVersion() <= 2 || session_->OsMinorVersion() <= 3) return 0;
    return session_->SendCommand(kLnkDeviceCommand16) ? 1 : 0;
}

int CLinkClient::BeginBatch() {
    if (session_->OsMajorVersion() < 3) return 1;
    if (batch_) return 1;
    if (session_->SendCommand(kLnkBeginBatch) && session_->ReceiveCommandAck()) batch_ = true;
    return batch_ ? 1 : 0;
}

int CLinkClient::EndBatch() {
    if (session_->OsMajorVersion() < 3) return 1;
    if (!batch_) return 0;
    if (session_->SendCommand(kLnkEndBatch) && session_->ReceiveCommandAck()) batch_ = false;
    return 1;
}

}  // namespace tl
