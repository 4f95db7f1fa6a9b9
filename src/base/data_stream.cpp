#include "base/data_stream.h"

#include "base/base_state.h"
#include "base/stream_byte_order.h"
#include "base/stream_errors.h"

namespace tl {

DataStream::~DataStream() {
    delete device_;
}

std::uint32_t DataStream::Size() {
    return device_ != nullptr ? device_->Size() : 0;
}

int DataStream::ReadRaw(void* buffer, int n) {
    return device_ != nullptr && n >= 0 ? device_->Read(buffer, static_cast<std::uint32_t>(n)) : 0;
}

int DataStream::WriteRaw(const void* buffer, int n) {
    return device_ != nullptr && n >= 0 ? device_->Write(buffer, static_cast<std::uint32_t>(n)) : 0;
}

void DataStream::SetDevice(StreamDevice* device) {
    if (device_ != device) delete device_;
    device_ = device;
}

StreamPacker* DataStream::GetPacker() const {
    return device_ != nullptr && device_->IsExtended() ? &device_->Packer() : nullptr;
}

const char* DataStream::NameText() const {
    return device_ != nullptr ? device_->NameText() : "";
}
const char* DataStream::FolderText() {
    return device_ != nullptr ? device_->FolderText() : "";
}

void DataStream::SetName(const char* name) {
    if (device_ != nullptr) device_->SetName(name);
}

void DataStream::SetFolder(const char* folder) {
    if (device_ != nullptr) device_->SetFolder(folder);
}

void DataStream::SetTarget(const char* name, const char* folder) {
    if (device_ == nullptr) return;
    if (device_->IsOpen()) device_->Close();
    device_->SetName(name);
    device_->SetFolder(folder);
}

void DataStream::OpenDevice(int forWriting, std::uint32_t size) {
    if (device_ == nullptr) return;
    StreamClearByteOrder();
    device_->Open(forWriting, size);
}

void DataStream::Close() {
    if (device_ != nullptr) device_->Close();
}

void DataStream::Refresh() {
    if (device_ != nullptr) device_->Reattach();
}

int DataStream::TargetExists() {
    return device_ != nullptr ? device_->Exists() : 0;
}

std::int32_t DataStream::Retarget(const char* name, const char* folder) {
    if (device_ == nullptr) return 0;
    if (!device_->IsExtended()) return device_->MoveTo(name, folder);
    int locked = 0;
    if (const std::int32_t code = device_->GetLock(&locked)) return code;
    if (const std::int32_t code = device_->MoveTo(name, folder)) return code;
    return locked ? device_->SetLock(1) : 0;
}

std::int32_t DataStream::DeleteTarget() {
    return device_ != nullptr ? device_->Delete() : 0;
}

std::int32_t DataStream::DeleteUnlocked() {
    if (device_ == nullptr) return 0;
    if (device_->IsExtended()) device_->SetLock(0);
    return device_->Delete();
}

std::int32_t DataStream::SetLock(int on) {
    return device_ != nullptr && device_->IsExtended() ? device_->SetLock(on) : 0;
}

std::int32_t DataStream::GetLock(int* locked) {
    return device_ != nullptr && device_->IsExtended() ? device_->GetLock(locked) : 0;
}

void DataStream::SetError(std::int32_t code) {
    if (device_ != nullptr) device_->SetHandle(code);
}

void DataStream::LatchError(std::int32_t messageId) {
    if (device_ != nullptr) device_->Latch(messageId);
}

void DataStream::SetError95() {
    SetError(kStreamErrNoMemory);
}
void DataStream::SetError415() {
    LatchError(kStreamErrCopyWindow);
}

std::string& DataStream::GetErrorText(std::string& out) {
    if (device_ != nullptr) return device_->GetErrorText(out);
    return out.clear(), out;
}

void DataStream::SetErrorText(const char* text) {
    if (device_ != nullptr) device_->SetErrorText(text);
}

void DataStream::ShowError() {
    if (device_ != nullptr) {
        device_->ShowError();
        return;
    }
    const BaseOsHooks& os = BaseGlobals().os;
    const char* title = os.getMessage ? os.getMessage(GuiFileEntry::kErrorTitleMessage) : nullptr;
    if (os.messageBox) os.messageBox(title != nullptr ? title : "", "", 1);
}

}  // namespace tl
