#include "base/bit_stream.h"

namespace tl {

namespace {

bool IsPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

BitCursor::BitCursor(bool msbFirst, BitByteOwner* owner)
    : mask_(msbFirst ? 0x80 : 1), initialMask_(mask_), msbFirst_(msbFirst), owner_(owner) {}

void BitCursor::StartByte(std::uint8_t byte) {
    byte_ = byte;
    mask_ = initialMask_;
    bitsLeft_ = 8;
}

void BitCursor::Advance() {
    mask_ =
        msbFirst_ ? static_cast<std::uint8_t>(mask_ >> 1) : static_cast<std::uint8_t>(mask_ << 1);
    --bitsLeft_;
}

int BitCursor::TakeBit() {
    int bit = byte_ & mask_;
    Advance();
    return bit;
}

void BitCursor::SetBitAndAdvance(int flag) {
    if (flag != 0) byte_ = static_cast<std::uint8_t>(byte_ | mask_);
    Advance();
}

int BitCursor::GetBit() {
    if (mask_ == 0) StartByte(owner_ != nullptr ? owner_->FetchByte() : 0);
    return TakeBit();
}

std::uint32_t BitCursor::ReadBits(int n) {
    if (n < 1 || n > 32) return 0;
    std::uint32_t result = 0;
    std::uint32_t bit = msbFirst_ ? std::uint32_t{1} << (n - 1) : 1;
    for (int i = 0; i < n; ++i) {
        if (GetBit() != 0) result |= bit;
        bit = msbFirst_ ? bit >> 1 : bit << 1;
    }
    return result;
}

void BitCursor::PutBit(int flag) {
    if (mask_ == 0) StartByte(0);
    SetBitAndAdvance(flag);
    if (mask_ == 0) {
        if (owner_ != nullptr) owner_->EmitByte(byte_);
        StartByte(0);
    }
}

void BitCursor::WriteBits(std::uint32_t value, int n) {
    if (n < 1 || n > 32) return;
    std::uint32_t bit = msbFirst_ ? std::uint32_t{1} << (n - 1) : 1;
    for (int i = 0; i < n; ++i) {
        PutBit((value & bit) != 0);
        bit = msbFirst_ ? bit >> 1 : bit << 1;
    }
}

void BitCursor::FlushByte() {
    if (mask_ == initialMask_) return;
    if (owner_ != nullptr) owner_->EmitByte(byte_);
    StartByte(0);
}

int BitCursor::RestIsZero() {
    while (mask_ != 0) {
        if (TakeBit() != 0) return 0;
    }
    return 1;
}

BitWriter::BitWriter(ByteSink* sink) : cursor_(true, this), sink_(sink) {}

void BitWriter::EmitByte(std::uint8_t byte) {
    if (sink_ != nullptr) sink_->WriteByte(byte);
    fill_ = (fill_ + 1) & BlockMask();
}

int BitWriter::FreeBits() const {
    int size = blockSize_ > 0 ? blockSize_ : 1;
    return cursor_.RawBitsLeft() + (size - fill_) * 8 - 8;
}

void BitWriter::Put(std::uint32_t value, int n) {
    if (FreeBits() < n) Flush();
    cursor_.WriteBits(value, n);
}

void BitWriter::Flush() {
    cursor_.FlushByte();
    while (fill_ != 0) EmitByte(0);
}

bool BitWriter::SetBlockSize(int size) {
    if (!IsPowerOfTwo(size)) return false;
    blockSize_ = size;
    Flush();
    return true;
}

BitReader::BitReader(ByteSource* source) : cursor_(true, this), source_(source) {
    cursor_.Clear();
}

std::uint8_t BitReader::FetchByte() {
    fill_ = (fill_ + 1) & (EffectiveSize() - 1);
    return source_ != nullptr ? source_->ReadByte() : 0;
}

int BitReader::BitsLeftInBlock() const {
    int size = EffectiveSize();
    int b = cursor_.RawBitsLeft() != 0 ? cursor_.RawBitsLeft() : 8;
    return b + ((size - (b == 8 ? 1 : 0) - fill_) & (size - 1)) * 8;
}

void BitReader::Reset() {
    cursor_.Clear();
    while (fill_ != 0) FetchByte();
}

std::uint32_t BitReader::Get(int n) {
    if (BitsLeftInBlock() < n) Reset();
    return cursor_.ReadBits(n);
}

bool BitReader::SetBlockSize(int size) {
    if (!IsPowerOfTwo(size)) return false;
    blockSize_ = size;
    Reset();
    return true;
}

}  // namespace tl
