// DataOutStream: writes values in the handheld's big-endian stored form.
//
// Every writer makes two passes with identical calls. The sizing pass only
// counts (the packer codes in counting mode, so the exact stored size is
// known); Finish opens the device with that size; the writing pass stores.
// A failed Finish leaves the stream counting: later writes store nothing.
#pragma once

#include <cstdint>

#include "base/bit_stream.h"
#include "base/data_stream.h"
#include "base/ptr_array.h"

namespace tl {

struct BcdReal;
struct GuiBitmap;
class StoredObject;

class DataOutStream : public DataStream, public ByteSink {
public:
    DataOutStream() = default;
    explicit DataOutStream(StreamDevice* device) : DataStream(device) {}
    // Frees the object table and deletes the device; finishes nothing.
    ~DataOutStream() override = default;

    // In the writing pass with an open device the sizing count, else the
    // target's size.
    std::uint32_t Size() override;
    // For writers that do not pack: opens the device with the sizing count.
    virtual void StartWritingPass();
    // Ends the sizing pass and opens the device with the exact stored size.
    virtual void Finish();

    // Each value counts in the current pass and goes to the packing layer;
    // without a device nothing is stored and the result is 0.
    int Write(const void* buffer, int n);
    void WriteByte(std::uint8_t byte) override;
    int WriteU16(std::uint16_t value);
    int WriteU32(std::uint32_t value);
    // Bytes 0 to 9 as they are, then the exponent word.
    int WriteBcd(const BcdReal& value);
    // Switches packing to mode 0 or 3 (nothing stored); the previous mode.
    int SetPacking(int mode);
    // Stores the mode byte, then switches; the previous mode.
    int SetPackedMode(int mode);
    // Null as 0; an object already written as its number; a new one as its new
    // number followed by its own stored form.
    void WriteObject(StoredObject* object);
    // The 16-byte record, then (with a packing mode other than 0) the mode
    // byte, then the rows in that mode; the packing mode is restored after.
    // A null bitmap, or one whose rows are missing, sets error 16.
    void WriteBitmap(const GuiBitmap* bitmap, int packingMode);

    std::uint32_t BytesWritten() const;
    bool IsWritingPass() const { return pass_ != 0; }
    std::int32_t SizingCount() const { return sizingCount_; }
    BitWriter& Bits() { return bits_; }

private:
    void PutWord(std::uint32_t value, int bytes, std::uint8_t* out) const;

    PtrArray objects_;
    std::int32_t objectCounter_ = 0;
    std::int32_t sizingCount_ = 0;
    std::int32_t writingCount_ = 0;
    std::uint8_t pass_ = 0;
    BitWriter bits_{this};
};

}  // namespace tl
