#include "base/data_out_stream.h"

#include <algorithm>

#include "base/gui_bitmap.h"
#include "base/stored_object.h"
#include "base/stored_real.h"
#include "base/stream_byte_order.h"
#include "base/stream_errors.h"

namespace tl {

std::uint32_t DataOutStream::Size() {
    if (pass_ != 0 && IsOpen()) return static_cast<std::uint32_t>(sizingCount_);
    return DataStream::Size();
}

void DataOutStream::StartWritingPass() {
    if (sizingCount_ == 0) {
        pass_ = 0;
        return;
    }
    StreamClearByteOrder();
    if (device_ != nullptr) device_->Open(1, static_cast<std::uint32_t>(sizingCount_));
    // The same calls must number the same objects again.
    writingCount_ = 0;
    objectCounter_ = 0;
    objects_.RemoveAll();
    pass_ = 1;
}

void DataOutStream::Finish() {
    StreamPacker* packer = GetPacker();
    if (pass_ != 0 || packer == nullptr) return;
    if (!HasError() && packer->Mode() == StreamPacker::kModePacked) {
        packer->SetWriteMode(StreamPacker::kModePlain, false);
    }
    // A stream that failed while sizing is not opened: a successful open would
    // clear the error and store incomplete data as if it were whole.
    if (!HasError()) {
        StreamClearByteOrder();
        device_->Open(1, static_cast<std::uint32_t>(packer->OutputCount()));
    }
    writingCount_ = 0;
    objectCounter_ = 0;
    objects_.RemoveAll();
    if (!HasError()) pass_ = 1;
}

int DataOutStream::Write(const void* buffer, int n) {
    StreamPacker* packer = GetPacker();
    if (packer == nullptr || n < 0) return 0;
    const bool storing = pass_ != 0;
    (storing ? writingCount_ : sizingCount_) += n;
    return packer->Put(static_cast<const std::uint8_t*>(buffer), n, storing);
}

void DataOutStream::WriteByte(std::uint8_t byte) {
    Write(&byte, 1);
}

void DataOutStream::PutWord(std::uint32_t value, int bytes, std::uint8_t* out) const {
    // Most significant first, unless data in the PC's order is being handled.
    const bool native = StreamGetNativeOrder();
    for (int i = 0; i < bytes; ++i) {
        const int shift = 8 * (native ? i : bytes - 1 - i);
        out[i] = static_cast<std::uint8_t>(value >> shift);
    }
}

int DataOutStream::WriteU16(std::uint16_t value) {
    std::uint8_t b[2];
    PutWord(value, 2, b);
    return Write(b, 2);
}

int DataOutStream::WriteU32(std::uint32_t value) {
    std::uint8_t b[4];
    PutWord(value, 4, b);
    return Write(b, 4);
}

int DataOutStream::WriteBcd(const BcdReal& value) {
    std::uint8_t b[12];
    for (int i = 0; i < 10; ++i) b[i] = value.b[i];
    PutWord(value.exp, 2, b + 10);
    return Write(b, 12);
}

int DataOutStream::SetPacking(int mode) {
    StreamPacker* packer = GetPacker();
    if (packer == nullptr) return 0;
    if (HasError()) return packer->Mode();
    return packer->SetWriteMode(mode, pass_ != 0);
}

int DataOutStream::SetPackedMode(int mode) {
    const std::uint8_t byte = static_cast<std::uint8_t>(mode);
    StreamPacker* packer = GetPacker();
    const int old = packer != nullptr ? packer->Mode() : 0;
    Write(&byte, 1);
    SetPacking(mode);
    return old;
}

void DataOutStream::WriteObject(StoredObject* object) {
    if (object == nullptr) {
        WriteU32(0);
        return;
    }
    int index = 0;
    if (objects_.FindFromOne(object, &index)) {
        WriteU32(static_cast<std::uint32_t>(index));
        return;
    }
    ++objectCounter_;
    objects_.SetAt(objectCounter_, object);
    WriteU32(static_cast<std::uint32_t>(objectCounter_));
    object->WriteTo(*this);
}

void DataOutStream::WriteBitmap(const GuiBitmap* bitmap, int packingMode) {
    StreamPacker* packer = GetPacker();
    const std::uint32_t size = bitmap != nullptr ? GuiBitmapDataSize(*bitmap) : 0;
    if (packer == nullptr || bitmap == nullptr || (size > 0 && bitmap->data == nullptr)) {
        SetError(kStreamErrBadToken);
        return;
    }
    if (HasError()) return;
    std::uint8_t flags = bitmap->flags;
    if (packingMode != 0) flags |= GuiBitmap::kPackedMode;
    // The record's fields in its own little-endian layout; the data pointer
    // is meaningless in storage and stored as zeros.
    const std::uint8_t header[GuiBitmap::kStoredHeaderSize] = {
        flags,
        bitmap->bitsPerPixel,
        static_cast<std::uint8_t>(bitmap->width),
        static_cast<std::uint8_t>(bitmap->width >> 8),
        static_cast<std::uint8_t>(bitmap->height),
        static_cast<std::uint8_t>(bitmap->height >> 8),
        static_cast<std::uint8_t>(bitmap->alignment),
        static_cast<std::uint8_t>(bitmap->alignment >> 8),
        static_cast<std::uint8_t>(bitmap->colorKey),
        static_cast<std::uint8_t>(bitmap->colorKey >> 8),
        static_cast<std::uint8_t>(bitmap->colorKey >> 16),
        static_cast<std::uint8_t>(bitmap->colorKey >> 24),
        0,
        0,
        0,
        0};
    Write(header, sizeof header);
    const int remembered = packer->Mode();
    if (packingMode != 0) SetPackedMode(packingMode);
    // Rows in pieces: a count never exceeds what an int holds.
    constexpr std::uint32_t kPiece = 0x10000;
    for (std::uint32_t at = 0; at < size; at += kPiece) {
        Write(bitmap->data + at, static_cast<int>(std::min(kPiece, size - at)));
    }
    SetPacking(remembered);
}

std::uint32_t DataOutStream::BytesWritten() const {
    return pass_ != 0 && IsOpen() ? static_cast<std::uint32_t>(writingCount_) : 0;
}

}  // namespace tl
