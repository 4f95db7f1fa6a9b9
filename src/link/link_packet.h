// The packets that pass between the program and a handheld on the link.
//
// Five shapes: a control byte; an answer (0x06 ACK or 0x15 NAK and the
// sequence as 2 hex digits); a cancel (0x18, the sequence, the code as 4 hex
// digits); and the framed command (0x01) and block (0x02) packets: type,
// sequence, 4 hex digits of size, the escaped data and 2 hex digits of check.
// Header numbers are upper-case hex ASCII; lower-case digits are read too.
// In the data a byte below 0x20 travels as 0x5C and the byte plus 0x20, and
// 0x5C as 0x5C 0x5C. The check is the two's complement of the 8-bit sum of
// the size digits and the escaped data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tl {

class CLinkPort;

inline constexpr std::uint8_t kLinkCommand = 0x01;
inline constexpr std::uint8_t kLinkBlock = 0x02;
inline constexpr std::uint8_t kLinkEnquiry = 0x05;  // handshake answer: try again
inline constexpr std::uint8_t kLinkAck = 0x06;
inline constexpr std::uint8_t kLinkBusy = 0x09;   // handshake answer: wait, then try again
inline constexpr std::uint8_t kLinkReady = 0x13;  // handshake answer: go on
inline constexpr std::uint8_t kLinkNak = 0x15;
inline constexpr std::uint8_t kLinkSync = 0x16;  // the program's handshake byte
inline constexpr std::uint8_t kLinkCancel = 0x18;
inline constexpr std::uint8_t kLinkEscape = 0x5C;

// The header of a framed packet, and the size field's reach.
inline constexpr std::size_t kLinkFramedHeader = 7;
inline constexpr std::size_t kLinkMaxDataSize = 0xFFFF;

class CLinkPacket {
public:
    using Bytes = std::vector<std::uint8_t>;

    // n zero bytes, not finalised.
    explicit CLinkPacket(std::size_t n = 0) : bytes_(n) {}
    virtual ~CLinkPacket() = default;

    // Fills the packet from the port, waiting up to timeoutMs for each part.
    virtual bool Read(CLinkPort& port, std::uint32_t timeoutMs);
    // Makes the packet ready to send; only the first call does anything.
    virtual void Finalize() { finalized_ = true; }
    // The leading bytes that are never escaped.
    virtual std::size_t HeaderLength() const { return 0; }

    static class CLinkCancelPacket MakeCancel(std::uint8_t sequence, std::uint16_t code);
    static class CLinkCommandPacket MakeCommand(std::uint8_t sequence, std::uint16_t code);

    // Rewrites the sequence digits (they are outside the check).
    void SetSequence(std::uint8_t sequence) {
        if (bytes_.size() >= 3) PutHex(1, sequence, 2);
    }

    // Appending, only before Finalize (afterwards nothing is appended). Data
    // that would take the size field past kLinkMaxDataSize is refused whole.
    bool AppendHexByte(std::uint8_t b);
    bool AppendEscaped(const std::uint8_t* data, std::size_t n);
    bool AppendEscaped(std::uint8_t b) { return AppendEscaped(&b, 1); }
    bool AppendEscaped(const Bytes& data) { return AppendEscaped(data.data(), data.size()); }
    // Low byte first.
    bool AppendU16(std::uint16_t value);

    // Fields of a packet. Numbers whose digits are not hex read as -1, and
    // so does the type of an empty packet.
    int TypeByte() const;
    int SequenceNumber() const;
    int DataSize() const;
    int CommandCode() const;
    int CancelCode() const;
    // Received framed packets: the check digits matched and the data was
    // well escaped.
    bool ChecksumOk() const { return checksumOk_; }
    // n bytes from k bytes after the header (for a command packet k = 4 is
    // the first payload byte); false when the data is shorter.
    bool CopyData(std::size_t k, std::uint8_t* dest, std::size_t n) const;
    // The data after the header, without the check digits.
    Bytes Payload() const;

    const Bytes& Data() const { return bytes_; }
    std::size_t Length() const { return bytes_.size(); }
    bool IsFinalized() const { return finalized_; }

    // The two's complement of the 8-bit sum of bytes [from, to).
    std::uint8_t Checksum(std::size_t from, std::size_t to) const;

protected:
    void PutHex(std::size_t at, std::uint32_t value, int digits);
    int ReadHex(std::size_t at, int digits) const;
    bool ReadFramed(CLinkPort& port, std::uint32_t timeoutMs);
    void FinalizeFramed();
    // Received framed packets: the data ends before the two check digits.
    std::size_t DataEnd() const { return bytes_.size() < 2 ? 0 : bytes_.size() - 2; }

    Bytes bytes_;
    bool finalized_ = false;
    bool checksumOk_ = false;
};

class CLinkControlPacket : public CLinkPacket {
public:
    CLinkControlPacket(std::uint8_t type, std::size_t n = 1) : CLinkPacket(n) {
        if (n) bytes_[0] = type;
    }
    std::size_t HeaderLength() const override { return 1; }
};

class CLinkAnswerPacket : public CLinkPacket {
public:
    // Three zero bytes, to be read.
    CLinkAnswerPacket() : CLinkPacket(3) {}
    CLinkAnswerPacket(std::uint8_t type, std::uint8_t sequence);
    std::size_t HeaderLength() const override { return 3; }
};

class CLinkCancelPacket : public CLinkPacket {
public:
    // Seven zero bytes, to be read.
    CLinkCancelPacket() : CLinkPacket(7) {}
    CLinkCancelPacket(std::uint8_t sequence, std::uint16_t code);
    std::size_t HeaderLength() const override { return 7; }
};

class CLinkFramedPacket : public CLinkPacket {
public:
    bool Read(CLinkPort& port, std::uint32_t timeoutMs) override {
        return ReadFramed(port, timeoutMs);
    }
    void Finalize() override { FinalizeFramed(); }
    std::size_t HeaderLength() const override { return kLinkFramedHeader; }

protected:
    // The type, the sequence and four placeholder size bytes.
    CLinkFramedPacket(std::uint8_t type, std::uint8_t sequence);
};

class CLinkCommandPacket : public CLinkFramedPacket {
public:
    // An empty packet, to be read.
    CLinkCommandPacket() : CLinkFramedPacket(kLinkCommand, 0) {}
    CLinkCommandPacket(std::uint8_t sequence, std::uint16_t code);
    std::size_t HeaderLength() const override { return kLinkFramedHeader + 4; }
};

class CLinkBlockPacket : public CLinkFramedPacket {
public:
    explicit CLinkBlockPacket(std::uint8_t sequence = 0)
        : CLinkFramedPacket(kLinkBlock, sequence) {}
};

}  // namespace tl
