// Data streams over main-memory variables: creating and sizing the variable,
// types, locks, refreshing after memory moves, renames, the move-over, and the
// application-data header.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/app_data_header.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/stream_errors.h"
#include "base/stream_packer.h"
#include "base/var_stream.h"
#include "support/stream_storage_fixture.h"

namespace tl {
namespace {

class VarStreamTest : public test::StreamStorageFixture {
protected:
    // Writes n bytes 1, 2, 3 ... through both passes.
    static int WriteCounting(const char* name, const char* folder, int n, std::uint8_t type = 78) {
        VarOutStream out(name, folder, type);
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < n; ++i) out.WriteByte(static_cast<std::uint8_t>(i + 1));
            if (pass == 0) out.Finish();
        }
        return out.GetError();
    }
};

TEST_F(VarStreamTest, MissingVariableIsCreatedRoundedUpAndZeroFilled) {
    ASSERT_EQ(WriteCounting("app1", "main", 5), 0);
    const McsVarRecord rec = Record("main", "app1");
    EXPECT_EQ(rec.type, 78);
    EXPECT_EQ(Data("main", "app1"), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 0, 0, 0}));
    EXPECT_EQ(Check(), 0);
}

TEST_F(VarStreamTest, ExistingVariableIsShortenedOrLengthenedToTheStream) {
    ASSERT_EQ(Store("main", "app1", 40, 0xEE, 78), 0);
    ASSERT_EQ(WriteCounting("app1", "main", 9), 0);
    EXPECT_EQ(Data("main", "app1"),
              (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0xEE, 0xEE, 0xEE}));
    ASSERT_EQ(WriteCounting("app1", "main", 17), 0);
    EXPECT_EQ(Data("main", "app1").size(), 20u);
    EXPECT_EQ(Data("main", "app1")[16], 17);
    EXPECT_EQ(Check(), 0);
}

TEST_F(VarStreamTest, ValuesReadBackAsWritten) {
    {
        VarOutStream out("vals", "main", 78);
        for (int pass = 0; pass < 2; ++pass) {
            out.WriteU16(0xBEEF);
            out.WriteU32(0x01020304);
            out.SetPackedMode(StreamPacker::kModePacked);
            for (int i = 0; i < 300; ++i) out.WriteByte(static_cast<std::uint8_t>(i % 7));
            out.SetPacking(StreamPacker::kModePlain);
            out.WriteU32(0xCAFEF00D);
            if (pass == 0) out.Finish();
        }
        ASSERT_EQ(out.GetError(), 0);
    }
    EXPECT_EQ(Data("main", "vals")[2], 0x01);  // big-endian
    VarInStream in("vals", "main", 78);
    EXPECT_EQ(in.ReadU16(), 0xBEEF);
    EXPECT_EQ(in.ReadU32(), 0x01020304u);
    in.ReadPackingMode();
    for (int i = 0; i < 300; ++i) ASSERT_EQ(in.ReadByte(), i % 7) << i;
    in.SetPacking(StreamPacker::kModePlain);
    EXPECT_EQ(in.ReadU32(), 0xCAFEF00Du);
    EXPECT_EQ(in.GetError(), 0);
    // Past the end: the device sets 25 and the stream reports 95.
    in.ReadU32();
    in.ReadU32();
    EXPECT_EQ(in.GetError(), kStreamErrNoMemory);
}

TEST_F(VarStreamTest, OtherTypeGives51) {
    ASSERT_EQ(Store("main", "pic1", 16, 0, 77), 0);
    VarInStream in("pic1", "main", 78);
    in.OpenDevice(0, 0);
    EXPECT_EQ(in.GetError(), kStreamErrWrongType);
    EXPECT_FALSE(in.IsOpen());
    // A read through the stream fails as every failed read does.
    EXPECT_EQ(in.ReadU32(), 0u);
    EXPECT_EQ(in.GetError(), kStreamErrNoMemory);
    // Nor is it replaced by a writer.
    EXPECT_EQ(WriteCounting("pic1", "main", 4), kStreamErrWrongType);
    EXPECT_EQ(Record("main", "pic1").type, 77);
}

TEST_F(VarStreamTest, LockedVariableGives50AndTheWriterOnlyCounts) {
    ASSERT_EQ(Store("main", "app1", 8, 0x11, 78), 0);
    ASSERT_EQ(McsLockVar("main", "app1"), 0);
    VarOutStream out("app1", "main", 78);
    out.WriteU32(7);
    out.Finish();
    EXPECT_EQ(out.GetError(), kStreamErrLocked);
    out.WriteU32(7);
    EXPECT_FALSE(out.IsWritingPass());
    EXPECT_EQ(Data("main", "app1"), std::vector<std::uint8_t>(8, 0x11));
}

TEST_F(VarStreamTest, MissingVariableAndBadNameFailToRead) {
    VarInStream missing("none", "main", 78);
    missing.OpenDevice(0, 0);
    EXPECT_EQ(missing.GetError(), kMcsErrNoVar);
    VarInStream noFolder("x", "nofold", 78);
    noFolder.OpenDevice(0, 0);
    EXPECT_EQ(noFolder.GetError(), kMcsErrNoFolder);
}

TEST_F(VarStreamTest, EmptyFolderMeansTheCurrentFolder) {
    ASSERT_EQ(McsCreateFolder("work", nullptr), 0);
    ASSERT_EQ(McsSetCurrentFolder("work", nullptr, nullptr), 0);
    ASSERT_EQ(WriteCounting("app1", "", 4), 0);
    EXPECT_EQ(Data("work", "app1").size(), 4u);
    VarInStream in("app1", "", 78);
    EXPECT_STREQ(in.FolderText(), "work");
    EXPECT_EQ(in.ReadByte(), 1);
}

TEST_F(VarStreamTest, RefreshFollowsMovedDataAndNoticesShrinking) {
    ASSERT_EQ(WriteCounting("app1", "main", 16), 0);
    VarInStream in("app1", "main", 78);
    EXPECT_EQ(in.ReadU32(), 0x01020304u);
    // A variable sorted before it moves its data up.
    ASSERT_EQ(Store("main", "aaa", 64, 0x77), 0);
    in.Refresh();
    EXPECT_EQ(in.ReadU32(), 0x05060708u);
    EXPECT_EQ(in.GetError(), 0);
    // Shortened below the position: 21.
    ASSERT_EQ(McsDeleteBytes("main", "app1", 4, 12), 0);
    in.Refresh();
    EXPECT_EQ(in.GetError(), kMcsErrWritePosition);
}

TEST_F(VarStreamTest, RetargetRenamesAndMovesAndKeepsNamesOnFailure) {
    ASSERT_EQ(WriteCounting("app1", "main", 4), 0);
    ASSERT_EQ(McsCreateFolder("other", nullptr), 0);
    VarInStream s("app1", "main", 78);
    EXPECT_EQ(s.Retarget("app2", "main"), 0);
    EXPECT_EQ(Data("main", "app2").size(), 4u);
    EXPECT_EQ(s.Retarget("app3", "other"), 0);
    EXPECT_EQ(Data("other", "app3").size(), 4u);
    EXPECT_FALSE(OsVarExists("main", "app2"));
    // Into a folder that does not exist: the names stay.
    EXPECT_EQ(s.Retarget("app4", "nofold"), kMcsErrNoFolder);
    EXPECT_STREQ(s.NameText(), "app3");
    EXPECT_STREQ(s.FolderText(), "other");
    EXPECT_EQ(s.GetError(), kMcsErrNoFolder);
}

TEST_F(VarStreamTest, LockedVariableIsNotRetargeted) {
    ASSERT_EQ(WriteCounting("app1", "main", 4), 0);
    ASSERT_EQ(McsLockVar("main", "app1"), 0);
    VarInStream s("app1", "main", 78);
    EXPECT_EQ(s.Retarget("app2", "main"), kMcsErrLocked);
    EXPECT_STREQ(s.NameText(), "app1");
    EXPECT_EQ(Flags("main", "app1") & kMcsFlagLocked, kMcsFlagLocked);
}

TEST_F(VarStreamTest, MoveTargetOverReplacesTheOtherVariableAndKeepsTheLock) {
    ASSERT_EQ(Store("main", "doc", 8, 0x11, 78), 0);
    ASSERT_EQ(McsLockVar("main", "doc"), 0);
    ASSERT_EQ(WriteCounting("SSLoad", "system", 4), 0);
    ASSERT_EQ(McsLockVar("system", "SSLoad"), 0);
    VarInStream s("SSLoad", "system", 78);
    EXPECT_EQ(StreamMoveTargetOver(s, "doc", "main"), 0);
    EXPECT_EQ(Data("main", "doc"), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(Flags("main", "doc") & kMcsFlagLocked, kMcsFlagLocked);
    EXPECT_FALSE(OsVarExists("system", "SSLoad"));
    EXPECT_STREQ(s.NameText(), "doc");
}

TEST_F(VarStreamTest, DeleteAndLocksOfVariablesAndFolders) {
    ASSERT_EQ(WriteCounting("app1", "main", 4), 0);
    VarOutStream s("app1", "main", 78);
    int locked = -1;
    EXPECT_EQ(s.SetLock(1), 0);
    EXPECT_EQ(s.GetLock(&locked), 0);
    EXPECT_EQ(locked, 1);
    EXPECT_EQ(s.DeleteUnlocked(), 0);
    EXPECT_FALSE(OsVarExists("main", "app1"));
    EXPECT_EQ(s.GetLock(&locked), kMcsErrNoVar);
    EXPECT_EQ(locked, 0);

    ASSERT_EQ(McsCreateFolder("fold", nullptr), 0);
    s.SetTarget("", "fold");
    EXPECT_EQ(s.SetLock(1), 0);
    EXPECT_EQ(s.GetLock(&locked), 0);
    EXPECT_EQ(locked, 1);
}

TEST_F(VarStreamTest, ErrorTextsGoThroughTheMessageMaps) {
    BaseGlobals().os.getMessage = [](std::uint16_t id) -> const char* {
        return id == 366 ? "Invalid Data Type" : id == 1509 ? "Unknown Data Type" : nullptr;
    };
    ASSERT_EQ(Store("main", "pic1", 16, 0, 77), 0);
    VarInStream in("pic1", "main", 78);
    std::string text;
    EXPECT_EQ(in.GetErrorText(text), "");
    in.OpenDevice(0, 0);
    EXPECT_EQ(in.GetErrorText(text), "Invalid Data Type");
    in.LatchError(1509);
    EXPECT_EQ(in.GetErrorText(text), "Unknown Data Type");
    in.SetErrorText("own words");
    EXPECT_EQ(in.GetErrorText(text), "own words");
}

// ---- The application-data header ----

TEST(AppDataHeader, StoredFormAndCutNames) {
    std::uint8_t bytes[AppDataHeader::kStoredBytes];
    AppDataHeader exact("ABCDEFGHIJKL", "DATA1234", 2, 7);
    ASSERT_EQ(exact.Encode(bytes), 0);
    const std::uint8_t expected[] = {12,  8,   1,   0,   'A', 'B', 'C', 'D', 'E',
                                     'F', 'G', 'H', 'I', 'J', 'K', 'L', 'D', 'A',
                                     'T', 'A', '1', '2', '3', '4', 2,   7};
    EXPECT_EQ(std::memcmp(bytes, expected, sizeof expected), 0);

    AppDataHeader longer("ABCDEFGHIJKLM", "DATA12345", 1, 0);
    EXPECT_STREQ(longer.AppName().Text(), "ABCDEFGHIJK");
    EXPECT_STREQ(longer.DataName().Text(), "DATA123");
    ASSERT_EQ(longer.Encode(bytes), 0);
    EXPECT_EQ(bytes[15], 0);  // padded
}

TEST_F(VarStreamTest, HeaderReadsBackAndChecksNames) {
    {
        VarOutStream out("hdr", "main", 78);
        AppDataHeader h("Notefolio", "Doc", 3, 1);
        for (int pass = 0; pass < 2; ++pass) {
            h.WriteTo(out);
            if (pass == 0) out.Finish();
        }
        ASSERT_EQ(out.GetError(), 0);
    }
    EXPECT_EQ(Data("main", "hdr").size(), 28u);
    {
        VarInStream in("hdr", "main", 78);
        AppDataHeader h("Notefolio", "Doc", 0, 0);
        h.ReadFrom(in);
        EXPECT_EQ(in.GetError(), 0);
        EXPECT_EQ(h.Version1(), 3);
        EXPECT_EQ(h.Version2(), 1);
    }
    {
        VarInStream in("hdr", "main", 78);
        AppDataHeader h("Spreadsheet", "Doc", 0, 0);
        h.ReadFrom(in);
        EXPECT_EQ(in.GetError(), kStreamErrWrongType);
        EXPECT_FALSE(in.IsLatched());
    }
    {
        VarInStream in("hdr", "main", 78);
        AppDataHeader h("", "", 0, 0);
        h.SetChecking(false);
        h.ReadFrom(in);
        EXPECT_STREQ(h.AppName().Text(), "Notefolio");
        EXPECT_STREQ(h.DataName().Text(), "Doc");
    }
}

TEST_F(VarStreamTest, HeaderWithAnOversizedFieldLatches1509) {
    std::vector<std::uint8_t> bytes(28, 0);
    bytes[0] = 13;
    bytes[1] = 8;
    ASSERT_EQ(McsStoreVar("main", "bad", 78, 28, bytes.data()), 0);
    VarInStream in("bad", "main", 78);
    AppDataHeader h("A", "B", 0, 0);
    h.ReadFrom(in);
    EXPECT_EQ(in.GetError(), kStreamErrUnknownData);
    EXPECT_TRUE(in.IsLatched());
}

TEST_F(VarStreamTest, HeaderWithATwoByteNameOverItsFieldIsNotWritten) {
    // Eleven two-byte characters are still over twelve bytes.
    std::string wide;
    for (int i = 0; i < 13; ++i) wide += "\xEE\x01";
    AppDataHeader h(wide.c_str(), "Doc", 1, 0);
    VarOutStream out("hdr", "main", 78);
    h.WriteTo(out);
    EXPECT_EQ(out.GetError(), kStreamErrUnknownData);
    EXPECT_FALSE(out.IsLatched());
}

}  // namespace
}  // namespace tl
