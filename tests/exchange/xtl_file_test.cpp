// The .xtl format: the writer's bytes, the reader's checks (every single-byte
// change of a file is refused), the size checks made before anything is
// allocated, and a write-read-write round trip.
#include "exchange/xtl_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "exchange/xtl_test_support.h"

namespace tl::test {
namespace {

class XtlFileTest : public TempFolderFixture {
protected:
    void SetUp() override {
        TempFolderFixture::SetUp();
        path = Path("x.xtl");
    }
    int Write(const XtlParts& p) {
        return XchWriteXtl(path, p.kind, p.folder, p.name, p.header, p.data);
    }
    int Read(const Bytes& bytes) {
        PutFile(path, bytes);
        CExportedData record;
        return record.Read(path);
    }
    XtlParts Golden() const {
        XtlParts p;
        p.header = VariableHeader("main", "abc", 4, 3);
        p.data = {0x00, 0x00, 0x00, 0x2A};
        return p;
    }

    std::string path;
};

TEST_F(XtlFileTest, AVariableIsWrittenFieldByFieldWithACheckByte) {
    ASSERT_EQ(Write(Golden()), 1);
    const Bytes file = FileBytes(path);
    ASSERT_EQ(file.size(), 102u);
    const Bytes header = VariableHeader("main", "abc", 4, 3);
    Bytes expected = ToBytes(std::string("VTL.XDATA\0" "5f4d4353" "05" "main\0" "04" "abc\0" "00000031", 10 + 8 + 2 + 5 + 2 + 4 + 8));
    expected.insert(expected.end(), header.begin(), header.end());
    for (char c : std::string("00000004")) expected.push_back(static_cast<std::uint8_t>(c));
    for (std::uint8_t b : {0x00, 0x00, 0x00, 0x2A}) expected.push_back(b);
    // The values before it and the check byte sum to 0 modulo 256 (worked out
    // by hand from the fields: a0).
    for (char c : std::string("a0")) expected.push_back(static_cast<std::uint8_t>(c));
    EXPECT_EQ(file, expected);
    EXPECT_EQ(file, EncodeXtl(Golden()));

    CExportedData record;
    ASSERT_EQ(record.Read(path), 1);
    EXPECT_EQ(record.Kind(), kXchStoreMainMemory);
    EXPECT_EQ(record.FolderName(), "main");
    EXPECT_EQ(record.VariableName(), "abc");
    EXPECT_EQ(record.TypeName(), "Integer");
    EXPECT_EQ(record.DataSize(), 4u);
    XchBytes h, d;
    record.GetHeader(h);
    record.GetData(d);
    EXPECT_EQ(h, header);
    EXPECT_EQ(d, (XchBytes{0, 0, 0, 0x2A}));
}

TEST_F(XtlFileTest, EverySingleByteChangeIsRefusedButTheCaseOfAHexLetter) {
    const Bytes file = EncodeXtl(Golden());
    ASSERT_EQ(Read(file), 1);
    // Where the file holds hexadecimal text: kind, the two lengths, the two
    // sizes and the check byte.
    std::vector<bool> hexText(file.size(), false);
    for (const auto& [from, count] : {std::pair{10, 8}, {18, 2}, {25, 2}, {31, 8}, {88, 8}, {100, 2}})
        for (int i = from; i < from + count; ++i) hexText[static_cast<std::size_t>(i)] = true;

    PutFile(path, file);
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    int accepted = 0, caseChanges = 0;
    for (std::size_t at = 0; at < file.size(); ++at) {
        for (int value = 0; value < 256; ++value) {
            const int was = file[at];
            if (value == was) continue;
            const bool caseChange = hexText[at] && std::isalpha(was) && std::tolower(value) == std::tolower(was);
            std::fseek(f, static_cast<long>(at), SEEK_SET);
            std::fputc(value, f);
            std::fflush(f);
            CExportedData record;
            const int read = record.Read(path);
            if (caseChange) {
                ++caseChanges;
                EXPECT_EQ(read, 1) << "at " << at;
            } else if (read) {
                ++accepted;
                ADD_FAILURE() << "byte " << at << " changed to " << value << " was accepted";
            }
        }
        std::fseek(f, static_cast<long>(at), SEEK_SET);
        std::fputc(file[at], f);
        std::fflush(f);
    }
    std::fclose(f);
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(caseChanges, 3);  // the f and d of the kind, the a of the check byte
}

TEST_F(XtlFileTest, TheMagicMustEndInItsNul) {
    Bytes file = EncodeXtl(Golden());
    file[9] = 'X';
    // The check byte is made right again, so only the magic is wrong.
    const unsigned check = (std::stoul(std::string(file.end() - 2, file.end()), nullptr, 16) + 256 - 'X') % 256;
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", check);
    file[file.size() - 2] = static_cast<std::uint8_t>(digits[0]);
    file[file.size() - 1] = static_cast<std::uint8_t>(digits[1]);
    EXPECT_EQ(Read(file), 0);
    file[9] = 0;
    EXPECT_EQ(Read(file), 0);  // the sum is off now
    EXPECT_EQ(Read(EncodeXtl(Golden())), 1);
}

TEST_F(XtlFileTest, SizesBeyondTheFileAndHeadersOfAnotherShapeAreRefused) {
    struct Case {
        const char* what;
        XtlParts parts;
        int read;
    };
    XtlParts hugeData = Golden();
    hugeData.dataSize = 0xFFFFFFF0;
    XtlParts hugeHeader = Golden();
    hugeHeader.headerSize = 0x80000000;
    XtlParts shortHeader = Golden();
    shortHeader.header.resize(37);  // byte 36 there, the rest not
    XtlParts flash;
    flash.kind = kXchStoreFlash;
    flash.folder = "main.NFQ";
    flash.name = "note.NFX";
    flash.data = {1, 2, 3};
    flash.header = FlashHeader(3, "main.NFQ\\note.NFX");
    XtlParts flashShort = flash;
    flashShort.header.pop_back();  // the path is one byte shorter than its length
    XtlParts flashTiny = flash;
    flashTiny.header.resize(7);
    XtlParts otherKind = Golden();
    otherKind.kind = 0x12345678;
    otherKind.header = {1};
    XtlParts emptyName = Golden();
    emptyName.name.clear();
    const Case cases[] = {
        {"a data size past the end", hugeData, 0},
        {"a header size past the end", hugeHeader, 0},
        {"a variable header of 37 bytes", shortHeader, 0},
        {"a flash file", flash, 1},
        {"a flash header shorter than its path", flashShort, 0},
        {"a flash header of 7 bytes", flashTiny, 0},
        {"a kind of neither store", otherKind, 1},
        {"an empty name", emptyName, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(EncodeXtl(c.parts)), c.read) << c.what;

    // A string length of 0 and a data block of 0 bytes.
    Bytes zeroLength = EncodeXtl(Golden());
    zeroLength[18] = '0';
    zeroLength[19] = '0';
    EXPECT_EQ(Read(zeroLength), 0);
    XtlParts noData = Golden();
    noData.data.clear();
    EXPECT_EQ(Read(EncodeXtl(noData)), 0);
}

TEST_F(XtlFileTest, AFailedReadLeavesTheRecordAsItWas) {
    ASSERT_EQ(Write(Golden()), 1);
    CExportedData record;
    ASSERT_EQ(record.Read(path), 1);
    Bytes bad = EncodeXtl(Golden());
    bad.back() ^= 1;
    PutFile(Path("bad.xtl"), bad);
    EXPECT_EQ(record.Read(Path("bad.xtl")), 0);
    EXPECT_EQ(record.Read(Path("missing.xtl")), 0);
    EXPECT_EQ(record.Kind(), kXchStoreMainMemory);
    EXPECT_EQ(record.VariableName(), "abc");
    EXPECT_EQ(CExportedData().Read(Path("bad.xtl")), 0);
}

TEST_F(XtlFileTest, NamesThatDoNotFitTheLengthByteAndEmptyBlocksWriteNothing) {
    XtlParts longest = Golden();
    longest.folder = std::string(254, 'f');
    ASSERT_EQ(Write(longest), 1);
    CExportedData record;
    ASSERT_EQ(record.Read(path), 1);
    EXPECT_EQ(record.FolderName(), longest.folder);
    const Bytes before = FileBytes(path);

    XtlParts tooLong = Golden();
    tooLong.name = std::string(255, 'n');
    XtlParts noHeader = Golden();
    noHeader.header.clear();
    for (const XtlParts& p : {tooLong, noHeader}) {
        EXPECT_EQ(Write(p), 0);
        EXPECT_EQ(FileBytes(path), before);  // the old file stays whole
    }
    EXPECT_EQ(XchWriteXtl(Path("new.xtl"), tooLong.kind, tooLong.folder, tooLong.name, tooLong.header,
                          tooLong.data),
              0);
    EXPECT_EQ(Names(), std::vector<std::string>{"x.xtl"});
}

TEST_F(XtlFileTest, WhatIsReadIsWrittenBackToTheSameBytes) {
    XtlParts flash;
    flash.kind = kXchStoreFlash;
    flash.folder = "docs.NFQ";
    flash.name = "note.NFX";
    flash.data = Bytes(1000, 0x5A);
    flash.header = FlashHeader(1000, "docs.NFQ\\note.NFX");
    for (const XtlParts& p : {Golden(), flash}) {
        const Bytes file = EncodeXtl(p);
        CExportedData record;
        ASSERT_EQ(Read(file), 1);
        ASSERT_EQ(record.Read(path), 1);
        XchBytes h, d;
        record.GetHeader(h);
        record.GetData(d);
        ASSERT_EQ(XchWriteXtl(Path("again.xtl"), record.Kind(), record.FolderName(), record.VariableName(), h, d), 1);
        EXPECT_EQ(FileBytes(Path("again.xtl")), file);
    }
}

TEST_F(XtlFileTest, TypeNamesFollowTheKindAndTheTypeByte) {
    const struct {
        std::uint32_t kind;
        std::uint8_t type;
        const char* name;
    } cases[] = {
        {kXchStoreMainMemory, 71, "Program"}, {kXchStoreMainMemory, 78, "Mem"},
        {kXchStoreMainMemory, 2, "Expression"}, {kXchStoreMainMemory, 200, "Unknown"},
        {kXchStoreFlash, 71, "Notefolio"},      {0x41424344, 71, ""},
    };
    for (const auto& c : cases) {
        XtlParts p = Golden();
        p.kind = c.kind;
        p.header[36] = c.type;
        if (c.kind == kXchStoreFlash) p.header = FlashHeader(4, "main.NFQ\\abc");
        ASSERT_EQ(Read(EncodeXtl(p)), 1);
        CExportedData record;
        record.Read(path);
        EXPECT_EQ(record.TypeName(), c.name) << int(c.type);
    }
}

}  // namespace
}  // namespace tl::test
