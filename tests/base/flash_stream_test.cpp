// Data streams over files of the flash store.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/file_stream.h"
#include "base/flash_names.h"
#include "base/mcs_vars.h"
#include "base/stream_errors.h"
#include "base/stream_packer.h"
#include "base/var_stream.h"
#include "support/stream_storage_fixture.h"

namespace tl {
namespace {

using Bytes = std::vector<std::uint8_t>;

class FlashStreamTest : public test::StreamStorageFixture {
protected:
    void SetUp() override {
        StreamStorageFixture::SetUp();
        ASSERT_EQ(flash.CreateFolder("Docs1"), 0);
    }

    std::int32_t WriteFile(const char* name, const char* folder, const Bytes& bytes) {
        FileOutStream out(name, folder);
        for (int pass = 0; pass < 2; ++pass) {
            out.Write(bytes.data(), static_cast<int>(bytes.size()));
            if (pass == 0) out.Finish();
        }
        return out.GetError();
    }
};

TEST_F(FlashStreamTest, WritesAndReadsAFile) {
    ASSERT_EQ(WriteFile("note1", "Docs1", {1, 2, 3, 4, 5}), 0);
    EXPECT_EQ(flash.FileBytes("Docs1\\note1"), (Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(flash.OpenHandles(), 0u);  // the stream's end closed it

    FileInStream in("note1", "Docs1");
    EXPECT_EQ(in.TargetExists(), 1);
    EXPECT_EQ(in.Size(), 5u);
    EXPECT_EQ(in.ReadU32(), 0x01020304u);
    EXPECT_EQ(in.ReadByte(), 5);
    EXPECT_EQ(in.GetError(), 0);
    in.ReadByte();
    EXPECT_EQ(in.GetError(), kStreamErrNoMemory);  // the device's 25 becomes 95
}

TEST_F(FlashStreamTest, WritingReplacesAnExistingFile) {
    ASSERT_EQ(WriteFile("note1", "Docs1", Bytes(40, 9)), 0);
    ASSERT_EQ(WriteFile("note1", "Docs1", {7, 7}), 0);
    EXPECT_EQ(flash.FileBytes("Docs1\\note1"), (Bytes{7, 7}));
}

TEST_F(FlashStreamTest, InvalidNamesGiveMinus2AndTouchNothing) {
    for (const char* name : {"abc", "*abcd", "ab\\..\\..\\x", "..\\..\\evil"}) {
        EXPECT_EQ(WriteFile(name, "Docs1", {1}), kFlashErrBadName) << name;
        FileInStream in(name, "Docs1");
        EXPECT_EQ(in.TargetExists(), 0);
        EXPECT_LT(in.DeleteTarget(), 0) << name;
    }
    // Deleting checks no name rules, but a path never leaves its folder.
    FileInStream escape("..", "Docs1");
    EXPECT_EQ(escape.DeleteTarget(), kFlashErrBadName);
    EXPECT_TRUE(flash.HasFolder("Docs1"));
    EXPECT_EQ(WriteFile("note1", "..", {1}), kFlashErrBadName);
    EXPECT_EQ(WriteFile("note1", "a/b/c", {1}), kFlashErrBadName);
    EXPECT_EQ(flash.FreeSpace(), MemoryFlashStore::kDefaultCapacity);
}

TEST_F(FlashStreamTest, MissingFileAndFullStoreReportFlashCodes) {
    FileInStream in("nofile", "Docs1");
    in.OpenDevice(0, 0);
    EXPECT_EQ(in.GetError(), kFlashErrFailed);

    flash.SetCapacity(3);
    EXPECT_EQ(WriteFile("note1", "Docs1", {1, 2, 3, 4, 5}), kStreamErrShortWrite);
    flash.SetCapacity(0);
    EXPECT_EQ(WriteFile("note2", "Docs1", {1}), kFlashErrNoRoom);
}

TEST_F(FlashStreamTest, RenameInPlaceAndMoveByCopyKeepTheLock) {
    ASSERT_EQ(WriteFile("note1", "Docs1", {1, 2, 3}), 0);
    FileInStream s("note1", "Docs1");
    ASSERT_EQ(s.SetLock(1), 0);
    std::uint16_t attributes = 0;
    ASSERT_EQ(flash.GetInfo("Docs1\\note1", nullptr, nullptr, &attributes), 0);
    EXPECT_EQ(attributes, 0x8001);

    EXPECT_EQ(s.Retarget("note2", "Docs1"), 0);
    EXPECT_TRUE(flash.HasFile("Docs1\\note2"));
    EXPECT_FALSE(flash.HasFile("Docs1\\note1"));

    // Another folder: copied (the folder is made), the old file deleted.
    EXPECT_EQ(s.Retarget("note3", "Docs2"), 0);
    EXPECT_EQ(flash.FileBytes("Docs2\\note3"), (Bytes{1, 2, 3}));
    EXPECT_FALSE(flash.HasFile("Docs1\\note2"));
    int locked = 0;
    EXPECT_EQ(s.GetLock(&locked), 0);
    EXPECT_EQ(locked, 1);
    EXPECT_STREQ(s.FolderText(), "Docs2");

    // A bad new name: the code is kept, nothing moves.
    EXPECT_EQ(s.Retarget("x", "Docs1"), 1);
    EXPECT_EQ(s.GetError(), kFlashErrBadName);
    EXPECT_TRUE(flash.HasFile("Docs2\\note3"));
}

TEST_F(FlashStreamTest, CopyNeedsRoomAndADifferentTarget) {
    ASSERT_EQ(WriteFile("note1", "Docs1", Bytes(3000, 4)), 0);
    FileInStream s("note1", "Docs1");
    EXPECT_EQ(s.Device()->CopyTo("note1", "Docs1"), kFlashErrBadName);
    EXPECT_EQ(s.Device()->CopyTo("copy1", "Docs1"), 0);  // three blocks
    EXPECT_EQ(flash.FileBytes("Docs1\\copy1"), Bytes(3000, 4));
    flash.SetCapacity(7000);
    EXPECT_EQ(s.Device()->CopyTo("copy2", "Docs1"), kFlashErrNoRoom);
    EXPECT_FALSE(flash.HasFile("Docs1\\copy2"));
}

TEST_F(FlashStreamTest, DeletingAFolderPathDeletesItsFiles) {
    ASSERT_EQ(WriteFile("note1", "Docs1", {1}), 0);
    FileOutStream s("", "Docs1");
    EXPECT_EQ(s.DeleteTarget(), 0);
    EXPECT_FALSE(flash.HasFolder("Docs1"));
}

TEST_F(FlashStreamTest, RenamingAFolder) {
    ASSERT_EQ(WriteFile("note1", "Docs1", {1}), 0);
    FileOutStream s("", "Docs1");
    EXPECT_EQ(s.Retarget("", "Docs9"), 0);
    EXPECT_TRUE(flash.HasFile("Docs9\\note1"));
}

// Mode switches before the first read latch 458; the lazy open of the first
// read must not wipe that out and read on, in either kind of device.
TEST_F(FlashStreamTest, ALatchedErrorSurvivesTheLazyOpenOfBothDevices) {
    ASSERT_EQ(WriteFile("note1", "Docs1", {1, 2, 3, 4}), 0);
    const Bytes bytes = {1, 2, 3, 4};
    ASSERT_EQ(McsStoreVar("main", "v", 78, 4, bytes.data()), 0);
    FileInStream file("note1", "Docs1");
    VarInStream var("v", "main", 78);
    for (DataInStream* in : {static_cast<DataInStream*>(&file), static_cast<DataInStream*>(&var)}) {
        in->SetPacking(StreamPacker::kModeUnsupported);
        in->SetPacking(StreamPacker::kModePlain);
        ASSERT_EQ(in->GetError(), kStreamErrPackingMode);
        EXPECT_EQ(in->ReadU32(), 0u);
        EXPECT_EQ(in->GetError(), kStreamErrPackingMode);
        EXPECT_TRUE(in->IsLatched());
    }
}

}  // namespace
}  // namespace tl
