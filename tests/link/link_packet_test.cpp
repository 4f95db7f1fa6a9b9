// Link packets: the bytes the writer makes (checked against a table that
// tools/gen_link_packet_vectors.py computes from the packet rules), the
// framed read with its check and unescaping, and the field readers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "link/link_packet.h"
#include "support/link_memory_port.h"

namespace tl {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FromHex(const std::string& text) {
    Bytes out;
    std::istringstream in(text);
    std::string byte;
    while (in >> byte) out.push_back(static_cast<std::uint8_t>(std::stoul(byte, nullptr, 16)));
    return out;
}

Bytes Text(const char* s) {
    return Bytes(s, s + std::strlen(s));
}

// A framed packet's header and data with its check digits after them.
Bytes WithCheck(const char* body, const char* digitsFormat = "%02X") {
    Bytes bytes = Text(body);
    unsigned sum = 0;
    for (std::size_t i = 3; i < bytes.size(); ++i) sum += bytes[i];
    char digits[3];
    std::snprintf(digits, sizeof digits, digitsFormat, (256 - sum % 256) % 256);
    bytes.insert(bytes.end(), digits, digits + 2);
    return bytes;
}

template <typename P>
Bytes Finalized(P packet) {
    packet.Finalize();
    return packet.Data();
}

Bytes Command(std::uint8_t seq, std::uint16_t code, const Bytes& payload = {},
              const Bytes& hexBytes = {}) {
    CLinkCommandPacket p = CLinkPacket::MakeCommand(seq, code);
    p.AppendEscaped(payload);
    for (std::uint8_t b : hexBytes) p.AppendHexByte(b);
    return Finalized(p);
}

Bytes Status(std::uint8_t seq, std::uint16_t value) {
    CLinkCommandPacket p = CLinkPacket::MakeCommand(seq, 0x0010);
    p.AppendU16(value);
    return Finalized(p);
}

Bytes Block(std::uint8_t seq, const Bytes& payload) {
    CLinkBlockPacket p(seq);
    for (std::uint8_t b : payload) p.AppendEscaped(b);  // byte by byte, the same rule
    return Finalized(p);
}

Bytes AllBytes() {
    Bytes b;
    for (int i = 0; i < 256; ++i) b.push_back(static_cast<std::uint8_t>(i));
    return b;
}

const std::map<std::string, std::function<Bytes()>>& Builders() {
    static const std::map<std::string, std::function<Bytes()>> builders = {
        {"command-0011-seq0", [] { return Command(0, 0x0011); }},
        {"connect-0003-87-seq1", [] { return Command(1, 0x0003, {}, {0x87}); }},
        {"status-0-seq2", [] { return Status(2, 0); }},
        {"status-FFFF-seq2", [] { return Status(2, 0xFFFF); }},
        {"status-125C-seq7F", [] { return Status(0x7F, 0x125C); }},
        {"block-001F5C20FF-seq3",
         [] {
             return Block(3, {0x00, 0x1F, 0x5C, 0x20, 0xFF});
         }},
        {"block-all-bytes-seqFF", [] { return Block(0xFF, AllBytes()); }},
        {"block-empty-seq00", [] { return Block(0, {}); }},
        {"command-ABCD-mixed-seq10",
         [] {
             return Command(0x10, 0xABCD, {'A', 0x0A, 0x5C, 'z', 0x00}, {0x0F, 0xF0});
         }},
        {"answer-ack-seq3C", [] { return Finalized(CLinkAnswerPacket(kLinkAck, 0x3C)); }},
        {"answer-nak-seqFF", [] { return Finalized(CLinkAnswerPacket(kLinkNak, 0xFF)); }},
        {"cancel-seq05-code0002", [] { return Finalized(CLinkPacket::MakeCancel(5, 2)); }},
        {"cancel-seqA0-code0004", [] { return Finalized(CLinkPacket::MakeCancel(0xA0, 4)); }},
    };
    return builders;
}

std::vector<std::pair<std::string, Bytes>> Vectors() {
    std::ifstream in(TL_TEST_DATA_DIR "/link_packet_vectors.txt");
    std::vector<std::pair<std::string, Bytes>> rows;
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        rows.emplace_back(line.substr(0, tab), FromHex(line.substr(tab + 1)));
    }
    return rows;
}

TEST(LinkPacketTest, WriterMakesTheComputedBytes) {
    const auto rows = Vectors();
    ASSERT_EQ(rows.size(), Builders().size()) << "missing tests/data/link_packet_vectors.txt rows";
    for (const auto& [name, bytes] : rows) {
        ASSERT_TRUE(Builders().count(name)) << name;
        EXPECT_EQ(Builders().at(name)(), bytes) << name;
    }
}

TEST(LinkPacketTest, FinalizingTwiceLeavesOneCheck) {
    CLinkCommandPacket p = CLinkPacket::MakeCommand(0, 0x0011);
    EXPECT_EQ(p.Length(), 11u);
    EXPECT_FALSE(p.IsFinalized());
    p.Finalize();
    p.Finalize();
    EXPECT_EQ(p.Data(), FromHex("01 30 30 30 30 30 34 30 30 31 31 37 41"));
    // Nothing is appended once the packet is final.
    EXPECT_FALSE(p.AppendHexByte(0x87));
    EXPECT_FALSE(p.AppendEscaped(0x41));
    EXPECT_EQ(p.Length(), 13u);
}

TEST(LinkPacketTest, DataPastTheSizeFieldIsRefusedWhole) {
    CLinkBlockPacket p(0);
    EXPECT_TRUE(p.AppendEscaped(Bytes(kLinkMaxDataSize - 1, 'a')));
    EXPECT_FALSE(p.AppendEscaped(0x00));  // two bytes escaped: one too many
    EXPECT_TRUE(p.AppendEscaped('b'));
    EXPECT_FALSE(p.AppendEscaped('c'));
    p.Finalize();
    EXPECT_EQ(p.DataSize(), 0xFFFF);
}

TEST(LinkPacketTest, FieldReadersOfABuiltPacket) {
    const CLinkPacket empty;
    EXPECT_EQ(empty.TypeByte(), -1);
    CLinkCommandPacket c = CLinkPacket::MakeCommand(0xA7, 0x0010);
    c.AppendU16(0x0302);  // both bytes escaped
    c.Finalize();
    EXPECT_EQ(c.TypeByte(), kLinkCommand);
    EXPECT_EQ(c.SequenceNumber(), 0xA7);
    EXPECT_EQ(c.DataSize(), 8);
    EXPECT_EQ(c.CommandCode(), 0x0010);
    const CLinkCancelPacket k = CLinkPacket::MakeCancel(0x12, 0x0004);
    EXPECT_EQ(k.CancelCode(), 4);
    EXPECT_EQ(k.SequenceNumber(), 0x12);
}

// Reading, field by field, from bytes in memory.
struct ReadResult {
    bool read;
    CLinkCommandPacket packet;
};

ReadResult ReadCommand(const Bytes& bytes) {
    test::MemoryLinkPort port(bytes);
    ReadResult r{false, {}};
    r.read = r.packet.Read(port, 100);
    return r;
}

TEST(LinkPacketTest, FramedReadUnescapesAndKeepsTheEscapedSize) {
    const Bytes sent = Command(0x10, 0xABCD, {'A', 0x0A, 0x5C, 'z', 0x00}, {0x0F, 0xF0});
    const ReadResult r = ReadCommand(sent);
    ASSERT_TRUE(r.read);
    EXPECT_TRUE(r.packet.ChecksumOk());
    EXPECT_EQ(r.packet.SequenceNumber(), 0x10);
    EXPECT_EQ(r.packet.CommandCode(), 0xABCD);
    EXPECT_EQ(r.packet.DataSize(), 16);  // as sent, escapes counted
    std::uint8_t payload[9];
    ASSERT_TRUE(r.packet.CopyData(4, payload, 9));
    EXPECT_EQ(Bytes(payload, payload + 9), Bytes({'A', 0x0A, 0x5C, 'z', 0x00, '0', 'F', 'F', '0'}));
    EXPECT_FALSE(r.packet.CopyData(4, payload, 10));  // past the data
    EXPECT_FALSE(r.packet.CopyData(14, payload, 0));
}

TEST(LinkPacketTest, ReadUnescapeAndWriteAgainGiveTheSameBytes) {
    for (const auto& [name, bytes] : Vectors()) {
        if (bytes[0] != kLinkBlock) continue;
        test::MemoryLinkPort port(bytes);
        CLinkBlockPacket in;
        ASSERT_TRUE(in.Read(port, 100)) << name;
        ASSERT_TRUE(in.ChecksumOk()) << name;
        CLinkBlockPacket out(static_cast<std::uint8_t>(in.SequenceNumber()));
        out.AppendEscaped(in.Payload());
        out.Finalize();
        EXPECT_EQ(out.Data(), bytes) << name;
    }
}

TEST(LinkPacketTest, ReceivedPacketsThatAreNotRight) {
    struct Case {
        const char* what;
        Bytes bytes;
        bool read;
        bool checkOk;
    };
    Bytes wrongCheck = Command(0, 0x0011);
    wrongCheck[11] = '0';
    const Bytes lowerCase = WithCheck(
        "\x01"
        "0a0004abcd",
        "%02x");
    const Case cases[] = {
        {"wrong check digits", wrongCheck, true, false},
        {"check digits that are no hex",
         Text("\x01"
              "000004"
              "0011"
              "zz"),
         true, false},
        {"lower-case digits", lowerCase, true, true},
        {"escape swallowing a check digit",
         WithCheck("\x01"
                   "000005"
                   "0003\\"),
         true, false},
        {"size that is no hex",
         Text("\x01"
              "0000G4"
              "0011"
              "7A"),
         false, false},
        {"size past the bytes that came",
         Text("\x01"
              "000009"
              "0011"
              "7A"),
         false, false},
        {"short header",
         Text("\x01"
              "000"),
         false, false},
    };
    for (const Case& c : cases) {
        const ReadResult r = ReadCommand(c.bytes);
        EXPECT_EQ(r.read, c.read) << c.what;
        EXPECT_EQ(r.packet.ChecksumOk(), c.checkOk) << c.what;
    }
    const ReadResult lower = ReadCommand(lowerCase);
    EXPECT_EQ(lower.packet.SequenceNumber(), 0x0A);
    EXPECT_EQ(lower.packet.CommandCode(), 0xABCD);
}

TEST(LinkPacketTest, ACommandShorterThanItsCodeHasNone) {
    // Size 2: the two check digits must not be read as the code's end.
    const Bytes bytes = WithCheck(
        "\x01"
        "000002"
        "00");
    const ReadResult r = ReadCommand(bytes);
    ASSERT_TRUE(r.read);
    EXPECT_TRUE(r.packet.ChecksumOk());
    EXPECT_EQ(r.packet.CommandCode(), -1);
}

TEST(LinkPacketTest, RawShapesReadExactlyTheirLength) {
    test::MemoryLinkPort port(
        Text("\x06"
             "3C"
             "\x18"
             "050002"
             "\x15"));
    CLinkAnswerPacket answer;
    ASSERT_TRUE(answer.Read(port, 10));
    EXPECT_EQ(answer.TypeByte(), kLinkAck);
    EXPECT_EQ(answer.SequenceNumber(), 0x3C);
    CLinkCancelPacket cancel;
    ASSERT_TRUE(cancel.Read(port, 10));
    EXPECT_EQ(cancel.CancelCode(), 2);
    EXPECT_EQ(cancel.SequenceNumber(), 5);
    CLinkAnswerPacket cut;
    EXPECT_FALSE(cut.Read(port, 10));  // one byte of three
    CLinkAnswerPacket junk;
    test::MemoryLinkPort junkPort(
        Text("\x06"
             "x1"));
    ASSERT_TRUE(junk.Read(junkPort, 10));
    EXPECT_EQ(junk.SequenceNumber(), -1);
}

}  // namespace
}  // namespace tl
