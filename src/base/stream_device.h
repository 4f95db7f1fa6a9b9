// StreamDevice: a stream device with a packing layer.
//
// The storage end of every data stream: the device base with the embedded
// packer between the stream and the storage. The variable and file devices
// derive from it and supply the storage operations.
#pragma once

#include <cstdint>

#include "base/gui_file_entry.h"
#include "base/stream_packer.h"

namespace tl {

class StreamDevice : public GuiFileEntry {
public:
    // A reading device gets a reading packer (1024-byte window), a writing
    // device a writing one (512 bytes).
    explicit StreamDevice(bool reading);
    ~StreamDevice() override = default;

    StreamPacker& Packer() { return packer_; }
    bool IsReading() const { return packer_.IsReading(); }
    // Stores a message id of its own as the status code (the error is latched).
    void Latch(std::int32_t messageId) {
        SetHandle(messageId);
        SetMessageIdBit(true);
    }
    bool HasError() const { return StatusCode() != 0; }

private:
    StreamPacker packer_;
};

}  // namespace tl
