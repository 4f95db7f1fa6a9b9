#include "base/data_in_stream.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "base/base_state.h"
#include "base/gui_bitmap.h"
#include "base/stored_object.h"
#include "base/stored_real.h"
#include "base/stream_byte_order.h"
#include "base/stream_errors.h"

namespace tl {

int DataInStream::Read(void* buffer, int n) {
    if (n < 0) {
        SetError95();
        return 0;
    }
    if (device_ == nullptr || !device_->IsOpen()) {
        StreamClearByteOrder();
        // A latched message (a mode switch before the first read) stands: the
        // open would replace it with its own outcome and the read would go on.
        if (device_ != nullptr && !device_->IsMessageId()) device_->Open(0, 0);
        total_ = 0;
    }
    total_ += static_cast<std::uint32_t>(n);
    StreamPacker* packer = GetPacker();
    if (packer == nullptr || n == 0) return 0;
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    // A device in error reads nothing more.
    if (!HasError() && packer->Get(bytes, n) && !HasError()) return n;
    // A failed read leaves 95, except over a latched message id: that is
    // shown as a message of its own and must not turn into message 95.
    if (!IsLatched()) SetError95();
    std::memset(bytes, 0, static_cast<std::size_t>(n));
    return 0;
}

std::uint8_t DataInStream::ReadByte() {
    std::uint8_t b = 0;
    Read(&b, 1);
    return b;
}

std::uint32_t DataInStream::GetWord(const std::uint8_t* b, int bytes) const {
    // Most significant first, unless the data is known to be in the PC's order.
    const bool noSwap = StreamIsNoSwap();
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        const int shift = 8 * (noSwap ? i : bytes - 1 - i);
        value |= std::uint32_t{b[i]} << shift;
    }
    return value;
}

std::uint16_t DataInStream::ReadU16() {
    std::uint8_t b[2] = {};
    Read(b, 2);
    return static_cast<std::uint16_t>(GetWord(b, 2));
}

std::uint32_t DataInStream::ReadU32() {
    std::uint8_t b[4] = {};
    Read(b, 4);
    return GetWord(b, 4);
}

void DataInStream::ReadBcd(BcdReal& out) {
    std::uint8_t b[12] = {};
    Read(b, 12);
    for (int i = 0; i < 10; ++i) out.b[i] = b[i];
    out.exp = static_cast<std::uint16_t>(GetWord(b + 10, 2));
}

int DataInStream::SetPacking(int mode) {
    StreamPacker* packer = GetPacker();
    if (packer == nullptr) return 0;
    if (HasError()) return packer->Mode();
    return packer->SetReadMode(mode);
}

int DataInStream::ReadPackingMode() {
    StreamPacker* packer = GetPacker();
    if (packer == nullptr || HasError()) return 0;
    const int old = packer->Mode();
    const std::uint8_t mode = ReadByte();
    if (HasError()) return old;
    if (mode == StreamPacker::kModePlain || mode == StreamPacker::kModePacked) {
        packer->SetReadMode(mode);
    } else if (mode == StreamPacker::kModeUnsupported) {
        LatchError(kStreamErrPackingMode);
    }
    return old;
}

std::uint32_t DataInStream::TotalRead() const {
    return IsOpen() ? total_ : 0;
}

GuiBitmap* DataInStream::ReadBitmap() {
    StreamPacker* packer = GetPacker();
    if (packer == nullptr || HasError()) return nullptr;
    std::uint8_t h[GuiBitmap::kStoredHeaderSize] = {};
    Read(h, sizeof h);
    if (HasError()) return nullptr;
    GuiBitmap header;
    header.flags = h[0];
    header.bitsPerPixel = h[1];
    header.width = static_cast<std::uint16_t>(h[2] | h[3] << 8);
    header.height = static_cast<std::uint16_t>(h[4] | h[5] << 8);
    header.alignment = static_cast<std::uint16_t>(h[6] | h[7] << 8);
    header.colorKey = std::uint32_t{h[8]} | std::uint32_t{h[9]} << 8 | std::uint32_t{h[10]} << 16 |
                      std::uint32_t{h[11]} << 24;
    bool haveMode = false;
    int remembered = 0;
    if (header.flags & GuiBitmap::kPackedMode) {
        remembered = ReadPackingMode();
        haveMode = true;
    } else if (header.flags & GuiBitmap::kUnsupported) {
        LatchError(kStreamErrPackingMode);
    } else {
        remembered = packer->Mode();
        haveMode = true;
        if (remembered == StreamPacker::kModeUnsupported) LatchError(kStreamErrPackingMode);
        packer->SetModeRaw(StreamPacker::kModePlain);
    }
    auto finish = [&](GuiBitmap* result) {
        if (haveMode) packer->SetModeRaw(remembered);
        return result;
    };
    if (HasError()) return finish(nullptr);

    const std::uint32_t size = GuiBitmapDataSize(header);
    const BaseOsHooks& os = BaseGlobals().os;
    if (os.checkFreeMemory != nullptr && !os.checkFreeMemory(2 * size)) {
        SetError95();
        return finish(nullptr);
    }
    // The stored width and height are untrusted: take the rows in pieces, so
    // that memory grows only with bytes that are really there.
    std::vector<std::uint8_t> rows;
    constexpr std::uint32_t kPiece = 0x10000;
    for (std::uint32_t at = 0; at < size; at += kPiece) {
        const std::uint32_t n = std::min(kPiece, size - at);
        rows.resize(at + n);
        if (Read(rows.data() + at, static_cast<int>(n)) != static_cast<int>(n))
            return finish(nullptr);
    }
    auto* bitmap = new (std::nothrow) GuiBitmap(header);
    std::uint8_t* data = size > 0 ? new (std::nothrow) std::uint8_t[size] : nullptr;
    if (bitmap == nullptr || (size > 0 && data == nullptr)) {
        delete bitmap;
        delete[] data;
        SetError95();
        return finish(nullptr);
    }
    std::copy(rows.begin(), rows.end(), data);
    // The data is the record's own now.
    bitmap->flags = static_cast<std::uint8_t>(bitmap->flags & ~GuiBitmap::kNotOwned);
    bitmap->data = data;
    return finish(bitmap);
}

StoredObject* DataInStream::ReadObject() {
    const std::uint32_t word = ReadU32();
    if (HasError() || word == 0) return nullptr;
    // An index out of range may be one that a little-endian writer stored:
    // the class id that follows settles the order, then the index is checked.
    const bool noSwapBefore = StreamIsNoSwap();
    std::uint32_t swapped = word;
    StreamSwap32(swapped);
    const bool inRange = word <= kMaxObjectIndex;
    const bool swappedInRange = !noSwapBefore && swapped != 0 && swapped <= kMaxObjectIndex;
    if (!inRange && !swappedInRange) {
        LatchError(kStreamErrUnknownData);
        return nullptr;
    }
    auto index = static_cast<std::int32_t>(word);
    if (inRange && objects_.At(index) != nullptr)
        return static_cast<StoredObject*>(objects_.At(index));
    // Every object that an object reads nests one level deeper: a chain from
    // outside must not run the stack out.
    if (depth_ >= kMaxObjectDepth) {
        LatchError(kStreamErrUnknownData);
        return nullptr;
    }
    StoredObject* object = factory_ != nullptr ? factory_->Create(*this) : nullptr;
    const bool littleEndian = StreamIsNoSwap() != noSwapBefore;
    if (littleEndian) index = static_cast<std::int32_t>(swapped);
    // Out of range in the order found, or a number already given to another
    // object: the reference is refused.
    if (!(littleEndian ? swappedInRange : inRange) || objects_.At(index) != nullptr) {
        delete object;
        LatchError(kStreamErrUnknownData);
        return nullptr;
    }
    objects_.SetAt(index, object);
    if (object != nullptr) {
        ++depth_;
        object->ReadFrom(*this);
        --depth_;
        return object;
    }
    if (IsGood()) LatchError(kStreamErrUnknownData);
    return nullptr;
}

StoredObject* ObjectFactory::Create(DataInStream& in) {
    ClassHeader header;
    return CreateFromHeader(in, header);
}

StoredObject* ObjectFactory::CreateFromHeader(DataInStream& in, ClassHeader& header) {
    header.classId = in.ReadU32();
    if (header.classId == kSizedClassId) {
        // The size is stored plain inside whatever mode the stream is in.
        header.sized = true;
        StreamPacker* packer = in.GetPacker();
        const int mode = packer != nullptr ? packer->Mode() : 0;
        if (mode == StreamPacker::kModeUnsupported) in.LatchError(kStreamErrPackingMode);
        if (packer != nullptr) packer->SetModeRaw(StreamPacker::kModePlain);
        header.size = static_cast<std::int32_t>(in.ReadU32());
        if (packer != nullptr) packer->SetReadMode(mode);
        header.classId = in.ReadU32();
    }
    if (!in.IsGood()) return nullptr;
    if (StoredObject* object = Make(header.classId)) return object;
    if (!StreamIsNoSwap() && header.classId > 0xFFFF) {
        std::uint32_t swapped = header.classId;
        StreamSwap32(swapped);
        if (StoredObject* object = Make(swapped)) {
            StreamSetFoundNativeOrder(true);
            return object;
        }
    }
    return nullptr;
}

}  // namespace tl
