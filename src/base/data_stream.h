// DataStream: the base of the input and output data streams.
//
// A stream turns values into the handheld's big-endian bytes and hands them to
// its device, which owns the storage end and the packing layer. The stream owns
// its device. Errors live in the device: once it has one, reads give 0 and
// writes store nothing, so the first failure is the one reported.
#pragma once

#include <cstdint>
#include <string>

#include "base/stream_device.h"

namespace tl {

class DataStream {
public:
    DataStream() = default;
    explicit DataStream(StreamDevice* device) : device_(device) {}
    DataStream(const DataStream&) = delete;
    DataStream& operator=(const DataStream&) = delete;
    virtual ~DataStream();

    virtual std::uint32_t Size();
    // Straight to the device, past counting and packing.
    virtual int ReadRaw(void* buffer, int n);
    virtual int WriteRaw(const void* buffer, int n);

    // --- the device ---
    // Installs a device, deleting a different previous one.
    void SetDevice(StreamDevice* device);
    StreamDevice* GetDevice() const { return device_; }
    StreamPacker* GetPacker() const;
    const char* NameText() const;
    const char* FolderText();
    void SetName(const char* name);
    void SetFolder(const char* folder);
    // Closes an open device, then aims it at the target.
    void SetTarget(const char* name, const char* folder);
    // Clears both byte-order flags, then opens.
    void OpenDevice(int forWriting, std::uint32_t size);
    void Close();
    void Refresh();
    int TargetExists();
    // Renames or moves the target; a locked target stays locked.
    std::int32_t Retarget(const char* name, const char* folder);
    std::int32_t DeleteTarget();
    std::int32_t DeleteUnlocked();
    std::int32_t SetLock(int on);
    std::int32_t GetLock(int* locked);

    // --- error state ---
    bool HasError() const { return device_ != nullptr && device_->StatusCode() != 0; }
    bool IsGood() const { return !HasError(); }
    std::int32_t GetError() const { return device_ != nullptr ? device_->StatusCode() : 0; }
    // Code 0 also clears the latch.
    void SetError(std::int32_t code);
    // A message id of its own: shown as that message.
    void LatchError(std::int32_t messageId);
    void SetError95();
    void SetError415();
    bool IsLatched() const { return device_ != nullptr && device_->IsMessageId(); }
    bool IsOpen() const { return device_ != nullptr && device_->IsOpen(); }
    bool IsOpenAndGood() const { return IsOpen() && IsGood(); }
    std::string& GetErrorText(std::string& out);
    void SetErrorText(const char* text);
    void ShowError();

protected:
    StreamDevice* device_ = nullptr;
};

}  // namespace tl
