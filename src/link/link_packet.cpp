#include "link/link_packet.h"

#include "link/link_port.h"

namespace tl {
namespace {

int HexValue(std::uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::size_t EscapedSize(const std::uint8_t* data, std::size_t n) {
    std::size_t size = n;
    for (std::size_t i = 0; i < n; ++i)
        if (data[i] < 0x20 || data[i] == kLinkEscape) ++size;
    return size;
}

}  // namespace

bool CLinkPacket::Read(CLinkPort& port, std::uint32_t timeoutMs) {
    return port.Read(bytes_.data(), bytes_.size(), timeoutMs);
}

CLinkCancelPacket CLinkPacket::MakeCancel(std::uint8_t sequence, std::uint16_t code) {
    return CLinkCancelPacket(sequence, code);
}

CLinkCommandPacket CLinkPacket::MakeCommand(std::uint8_t sequence, std::uint16_t code) {
    return CLinkCommandPacket(sequence, code);
}

void CLinkPacket::PutHex(std::size_t at, std::uint32_t value, int digits) {
    static const char kDigits[] = "0123456789ABCDEF";
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        bytes_[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(kDigits[value & 15]);
}

int CLinkPacket::ReadHex(std::size_t at, int digits) const {
    if (at + static_cast<std::size_t>(digits) > bytes_.size()) return -1;
    int value = 0;
    for (int i = 0; i < digits; ++i) {
        const int d = HexValue(bytes_[at + static_cast<std::size_t>(i)]);
        if (d < 0) return -1;
        value = value * 16 + d;
    }
    return value;
}

bool CLinkPacket::AppendHexByte(std::uint8_t b) {
    if (finalized_ || bytes_.size() + 2 > kLinkFramedHeader + kLinkMaxDataSize) return false;
    bytes_.resize(bytes_.size() + 2);
    PutHex(bytes_.size() - 2, b, 2);
    return true;
}

bool CLinkPacket::AppendEscaped(const std::uint8_t* data, std::size_t n) {
    if (finalized_ || bytes_.size() + EscapedSize(data, n) > kLinkFramedHeader + kLinkMaxDataSize)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t b = data[i];
        if (b < 0x20) {
            bytes_.push_back(kLinkEscape);
            bytes_.push_back(static_cast<std::uint8_t>(b + 0x20));
        } else if (b == kLinkEscape) {
            bytes_.push_back(kLinkEscape);
            bytes_.push_back(kLinkEscape);
        } else {
            bytes_.push_back(b);
        }
    }
    return true;
}

bool CLinkPacket::AppendU16(std::uint16_t value) {
    const std::uint8_t b[2] = {static_cast<std::uint8_t>(value),
                               static_cast<std::uint8_t>(value >> 8)};
    return AppendEscaped(b, 2);
}

int CLinkPacket::TypeByte() const {
    return bytes_.empty() ? -1 : bytes_[0];
}
int CLinkPacket::SequenceNumber() const {
    return ReadHex(1, 2);
}
int CLinkPacket::DataSize() const {
    return ReadHex(3, 4);
}
int CLinkPacket::CancelCode() const {
    return ReadHex(3, 4);
}

int CLinkPacket::CommandCode() const {
    // The code digits are never escaped, so they are there when the size
    // counts them.
    return DataSize() >= 4 ? ReadHex(kLinkFramedHeader, 4) : -1;
}

bool CLinkPacket::CopyData(std::size_t k, std::uint8_t* dest, std::size_t n) const {
    const std::size_t end = DataEnd();
    if (end < kLinkFramedHeader || k > end - kLinkFramedHeader || n > end - kLinkFramedHeader - k)
        return false;
    const std::uint8_t* from = bytes_.data() + kLinkFramedHeader + k;
    for (std::size_t i = 0; i < n; ++i) dest[i] = from[i];
    return true;
}

CLinkPacket::Bytes CLinkPacket::Payload() const {
    const std::size_t end = DataEnd();
    if (end <= kLinkFramedHeader) return {};
    return Bytes(bytes_.begin() + kLinkFramedHeader,
                 bytes_.begin() + static_cast<std::ptrdiff_t>(end));
}

std::uint8_t CLinkPacket::Checksum(std::size_t from, std::size_t to) const {
    std::uint8_t sum = 0;
    for (std::size_t i = from; i < to && i < bytes_.size(); ++i)
        sum = static_cast<std::uint8_t>(sum + bytes_[i]);
    return static_cast<std::uint8_t>(-sum);
}

void CLinkPacket::FinalizeFramed() {
    if (finalized_) return;
    finalized_ = true;
    PutHex(3, static_cast<std::uint32_t>(bytes_.size() - kLinkFramedHeader), 4);
    const std::uint8_t check = Checksum(3, bytes_.size());
    bytes_.resize(bytes_.size() + 2);
    PutHex(bytes_.size() - 2, check, 2);
}

bool CLinkPacket::ReadFramed(CLinkPort& port, std::uint32_t timeoutMs) {
    checksumOk_ = false;
    bytes_.assign(kLinkFramedHeader, 0);
    if (!port.Read(bytes_.data(), kLinkFramedHeader, timeoutMs)) return false;
    // A size that is not four hex digits leaves the packet's length unknown.
    const int size = DataSize();
    if (size < 0) return false;
    const std::size_t end = kLinkFramedHeader + static_cast<std::size_t>(size);
    bytes_.resize(end + 2);
    if (!port.Read(bytes_.data() + kLinkFramedHeader, static_cast<std::size_t>(size) + 2,
                   timeoutMs))
        return false;
    const int check = ReadHex(end, 2);
    bool ok = check >= 0 && check == Checksum(3, end);

    // Escapes go in place; the size field keeps the escaped length.
    std::size_t out = HeaderLength() < end ? HeaderLength() : end;
    for (std::size_t in = out; in < end; ++in) {
        std::uint8_t b = bytes_[in];
        if (b == kLinkEscape) {
            // An escape with nothing after it in the data would swallow a
            // check digit: the packet is corrupt.
            if (in + 1 == end) {
                ok = false;
                break;
            }
            b = bytes_[++in];
            if (b != kLinkEscape) b = static_cast<std::uint8_t>(b - 0x20);
        }
        bytes_[out++] = b;
    }
    bytes_[out] = bytes_[end];
    bytes_[out + 1] = bytes_[end + 1];
    bytes_.resize(out + 2);
    checksumOk_ = ok;
    return true;
}

CLinkAnswerPacket::CLinkAnswerPacket(std::uint8_t type, std::uint8_t sequence) : CLinkPacket(3) {
    bytes_[0] = type;
    PutHex(1, sequence, 2);
}

CLinkCancelPacket::CLinkCancelPacket(std::uint8_t sequence, std::uint16_t code) : CLinkPacket(7) {
    bytes_[0] = kLinkCancel;
    PutHex(1, sequence, 2);
    PutHex(3, code, 4);
}

CLinkFramedPacket::CLinkFramedPacket(std::uint8_t type, std::uint8_t sequence)
    : CLinkPacket(kLinkFramedHeader) {
    bytes_[0] = type;
    PutHex(1, sequence, 2);
    PutHex(3, 0, 4);
}

CLinkCommandPacket::CLinkCommandPacket(std::uint8_t sequence, std::uint16_t code)
    : CLinkFramedPacket(kLinkCommand, sequence) {
    bytes_.resize(kLinkFramedHeader + 4);
    PutHex(kLinkFramedHeader, code, 4);
}

}  // namespace tl
