// Bit-level reading and writing of small values packed into bytes.
//
// Readers and writers count whole bytes modulo a block size (a power of two),
// so a value never straddles a block boundary: a writer that cannot fit a
// value pads the rest of the block with zeros, and the reader of the same
// value skips the same padding. A zero (or other non-power-of-two) block size
// is refused, since padding to it would never end; until one is set, the block
// is one byte.
#pragma once

#include <cstdint>

namespace tl {

// The end that a writer hands finished bytes to.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void WriteByte(std::uint8_t byte) = 0;
};

// The end that a reader fetches bytes from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint8_t ReadByte() = 0;
};

// The object a BitCursor fetches bytes from or hands bytes to.
class BitByteOwner {
public:
    virtual ~BitByteOwner() = default;
    virtual std::uint8_t FetchByte() { return 0; }
    virtual void EmitByte(std::uint8_t) {}
};

// A bit position inside one byte.
class BitCursor {
public:
    explicit BitCursor(bool msbFirst, BitByteOwner* owner = nullptr);

    void Clear() {
        mask_ = 0;
        bitsLeft_ = 0;
    }
    void Advance();
    int TakeBit();
    void SetBitAndAdvance(int flag);
    int GetBit();
    // n is 1 to 32; other widths read nothing and give 0.
    std::uint32_t ReadBits(int n);
    void PutBit(int flag);
    void WriteBits(std::uint32_t value, int n);
    void FlushByte();
    int BitsLeft() const { return bitsLeft_ != 0 ? bitsLeft_ : 8; }
    int RawBitsLeft() const { return bitsLeft_; }
    int RestIsZero();

    std::uint8_t Byte() const { return byte_; }
    std::uint8_t Mask() const { return mask_; }
    void SetByte(std::uint8_t byte) { byte_ = byte; }

private:
    void StartByte(std::uint8_t byte);

    std::uint8_t byte_ = 0;
    std::uint8_t mask_;
    std::uint8_t initialMask_;
    int bitsLeft_ = 8;
    bool msbFirst_;
    BitByteOwner* owner_;
};

class BitWriter : public BitByteOwner {
public:
    explicit BitWriter(ByteSink* sink);

    void EmitByte(std::uint8_t byte) override;
    int FreeBits() const;
    void Put(std::uint32_t value, int n);
    void Flush();
    // False (and nothing changes) for a size that is not a power of two.
    bool SetBlockSize(int size);

    int BlockSize() const { return blockSize_; }
    int BlockFill() const { return fill_; }
    BitCursor& Cursor() { return cursor_; }

private:
    int BlockMask() const { return blockSize_ > 0 ? blockSize_ - 1 : 0; }

    BitCursor cursor_;
    ByteSink* sink_;
    int blockSize_ = 0;
    int fill_ = 0;
};

class BitReader : public BitByteOwner {
public:
    explicit BitReader(ByteSource* source);

    std::uint8_t FetchByte() override;
    int BitsLeftInBlock() const;
    // Drops the current byte and skips to the start of the next block.
    void Reset();
    std::uint32_t Get(int n);
    // False (and nothing changes) for a size that is not a power of two.
    bool SetBlockSize(int size);

    int BlockSize() const { return blockSize_; }
    int BlockFill() const { return fill_; }
    BitCursor& Cursor() { return cursor_; }

private:
    int EffectiveSize() const { return blockSize_ > 0 ? blockSize_ : 1; }

    BitCursor cursor_;
    ByteSource* source_;
    int blockSize_ = 0;
    int fill_ = 0;
};

}  // namespace tl
