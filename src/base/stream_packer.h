// StreamPacker: the packing layer between a data stream and its device.
//
// In plain mode (0) bytes pass through; in packed mode (3) they are coded with
// a small LZ scheme of literal runs and two-byte copies:
//   0x01..0x7F  a literal run: that many bytes follow, output unchanged;
//   0x80..0xFF  a copy: length (b0 >> 1) & 0x3F, distance (b0 & 1) * 256 + b1,
//               repeating the bytes that start that far back in the output;
//   0x00        invalid.
// Writers switch modes with a mode byte inside the stored data, so readers
// follow. The writer codes chunks of its 512-byte window (references never
// reach into an earlier chunk) and runs the same coder in counting mode during
// the sizing pass, so the exact stored size is known before the storage is made.
#pragma once

#include <cstdint>

#include "base/ring_buffer.h"

namespace tl {

class StreamDevice;

class StreamPacker {
public:
    static constexpr int kModePlain = 0;
    static constexpr int kModeUnsupported = 1;  // never written, cannot be read
    static constexpr int kModePacked = 3;
    static constexpr int kReadWindow = 1024;
    static constexpr int kWriteWindow = 512;
    static constexpr int kMaxLiteral = 127;
    static constexpr int kMaxCopy = 63;
    static constexpr int kMinCopy = 3;
    static constexpr int kMinDistance = 4;

    StreamPacker(StreamDevice* device, bool reading);
    StreamPacker(const StreamPacker&) = delete;
    StreamPacker& operator=(const StreamPacker&) = delete;

    void ResetForReading() { Reset(true); }
    void ResetForWriting() { Reset(false); }

    int Mode() const { return mode_; }
    bool IsReading() const { return direction_ == kReading; }
    int Window() const { return window_; }
    // Writing: the bytes the sizing pass would store; reading: plain bytes read.
    std::int32_t OutputCount() const { return outputCount_; }
    std::int32_t WritingIntake() const { return writingIntake_; }
    std::int32_t SizingIntake() const { return sizingIntake_; }

    // Exchanges the mode without any other effect; returns the old one.
    int SetModeRaw(int mode);

    // --- writing (storing: 1 in the writing pass, 0 in the sizing pass) ---
    int SetWriteMode(int mode, bool storing);
    // Nonzero on success (mode 0 storing: the device's answer; packed: the
    // coder's success; counting and other modes: n).
    int Put(const std::uint8_t* bytes, int n, bool storing);
    // Codes every buffered byte; 1 when nothing was buffered.
    int Flush(bool storing);

    // --- reading ---
    int SetReadMode(int mode);
    // 1 when n bytes were read, else 0.
    int Get(std::uint8_t* buffer, int n);

private:
    enum : std::uint16_t { kReading = 1, kWriting = 2 };

    void Reset(bool reading);
    bool DeviceFailed() const;
    void SetDeviceError(std::int32_t code);
    void LatchDeviceError(std::int32_t code);

    int PutPacked(const std::uint8_t* bytes, int n, bool storing);
    int Encode(int n, bool storing);
    int Emit(const std::uint8_t* bytes, int n, bool storing);

    int DecodeToken();
    int ReadPackedSmall(std::uint8_t* buffer, int n);
    int ReadPacked(int n, std::uint8_t* buffer);

    StreamDevice* device_;
    RingBuffer buffer_;
    std::int32_t outputCount_ = 0;
    int window_;
    int mode_ = kModePlain;
    std::uint16_t direction_;
    std::int32_t writingIntake_ = 0;
    std::int32_t sizingIntake_ = 0;
    // Reading: decoded bytes in the ring not yet handed out.
    int tally_ = 0;
};

}  // namespace tl
