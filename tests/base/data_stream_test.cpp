#include "base/data_in_stream.h"
#include "base/data_out_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base_state.h"
#include "base/mb_string.h"
#include "base/stored_object.h"
#include "base/stored_real.h"
#include "base/stream_byte_order.h"
#include "base/stream_errors.h"
#include "support/base_state_fixture.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::MemoryStreamDevice;

class DataStreamTest : public test::BaseStateTest {};

BcdReal SampleBcd() {
    BcdReal r{};
    const std::uint8_t digits[10] = {0x01, 0x23, 0x45, 0x67, 0x89, 0x01, 0x23, 0x45, 0, 0};
    for (int i = 0; i < 10; ++i) r.b[i] = digits[i];
    r.exp = 0x1005;
    return r;
}

TEST_F(DataStreamTest, ValuesAreStoredMostSignificantFirst) {
    const test::TwoPassResult r = test::WriteTwoPass([](DataOutStream& out) {
        out.WriteU32(0x01020304);
        out.WriteU16(0x0A0B);
        out.WriteByte(0xFE);
        out.WriteBcd(SampleBcd());
    });
    ASSERT_EQ(r.error, 0);
    const Bytes expected = {0x01, 0x02, 0x03, 0x04, 0x0A, 0x0B, 0xFE, 0x01, 0x23, 0x45,
                            0x67, 0x89, 0x01, 0x23, 0x45, 0x00, 0x00, 0x10, 0x05};
    EXPECT_EQ(r.bytes, expected);
    EXPECT_EQ(r.sizedAs, expected.size());
}

TEST_F(DataStreamTest, NativeOrderFlagReversesWrittenWords) {
    const test::TwoPassResult r = test::WriteTwoPass([](DataOutStream& out) {
        // Finish opens the device and so clears the flag: set it in each pass.
        StreamSetNativeOrder(true);
        out.WriteU32(0x01020304);
        out.WriteBcd(SampleBcd());
        // The found flag is the readers' alone.
        StreamSetNativeOrder(false);
        StreamSetFoundNativeOrder(true);
        out.WriteU16(0x0A0B);
    });
    const Bytes expected = {0x04, 0x03, 0x02, 0x01, 0x01, 0x23, 0x45, 0x67, 0x89,
                            0x01, 0x23, 0x45, 0x00, 0x00, 0x05, 0x10, 0x0A, 0x0B};
    EXPECT_EQ(r.bytes, expected);
}

TEST_F(DataStreamTest, EveryReadGivesBackWhatItsWriteStored) {
    for (int mode : {StreamPacker::kModePlain, StreamPacker::kModePacked}) {
        SCOPED_TRACE(mode);
        const MbString text("Tallimor \xEE\x01 text");
        const test::TwoPassResult r = test::WriteTwoPass([&](DataOutStream& out) {
            out.SetPackedMode(mode);
            out.WriteByte(0x80);
            out.WriteU16(0xBEEF);
            out.WriteU32(0xFFFFFFFE);
            out.WriteBcd(SampleBcd());
            text.WriteTo(out);
            MbString().WriteTo(out);
            out.Write("raw", 3);
        });
        ASSERT_EQ(r.error, 0);
        ASSERT_EQ(r.written, r.sizedAs);

        DataInStream in;
        test::ReaderOver(in, r.bytes);
        EXPECT_EQ(in.ReadPackingMode(), StreamPacker::kModePlain);
        EXPECT_EQ(in.ReadByte(), 0x80);
        EXPECT_EQ(in.ReadU16(), 0xBEEF);
        EXPECT_EQ(in.ReadU32(), 0xFFFFFFFEu);
        BcdReal bcd{};
        in.ReadBcd(bcd);
        EXPECT_EQ(std::memcmp(bcd.b, SampleBcd().b, 10), 0);
        EXPECT_EQ(bcd.exp, 0x1005);
        MbString s1("old"), s2("old");
        EXPECT_EQ(s1.ReadFrom(in), 0);
        EXPECT_TRUE(MbString::Equals(s1, text));
        EXPECT_EQ(s1.CharCount(), text.CharCount());
        EXPECT_EQ(s2.ReadFrom(in), 0);
        EXPECT_EQ(s2.ByteLength(), 0);
        char raw[3] = {};
        EXPECT_EQ(in.Read(raw, 3), 3);
        EXPECT_EQ(std::string(raw, 3), "raw");
        EXPECT_EQ(in.GetError(), 0);
        EXPECT_EQ(in.TotalRead(),
                  1u + 1 + 2 + 4 + 12 + 4 + static_cast<unsigned>(text.ByteLength()) + 4 + 3);

        // Past the end: 0 in every value and error 95, never stale bytes.
        EXPECT_EQ(in.ReadU32(), 0u);
        EXPECT_EQ(in.GetError(), kStreamErrNoMemory);
        EXPECT_FALSE(in.IsLatched());
        EXPECT_EQ(in.ReadByte(), 0);
        bcd = SampleBcd();
        in.ReadBcd(bcd);
        EXPECT_EQ(bcd.exp, 0);
        EXPECT_EQ(bcd.b[0], 0);
    }
}

TEST_F(DataStreamTest, ShortDeviceReadLeavesZeroAndError95) {
    DataInStream in;
    MemoryStreamDevice* device = test::ReaderOver(in, {0x12, 0x34});
    EXPECT_EQ(in.ReadU32(), 0u);
    // The device said 25; a failed stream read always leaves 95.
    EXPECT_EQ(in.GetError(), kStreamErrNoMemory);
    EXPECT_EQ(device->opens, 1);
}

TEST_F(DataStreamTest, FailedOpenReadsAsError95) {
    DataInStream in;
    MemoryStreamDevice* device = test::ReaderOver(in, {1, 2, 3, 4});
    device->openFailure = kStreamErrWrongType;
    in.OpenDevice(0, 0);
    EXPECT_EQ(in.GetError(), kStreamErrWrongType);
    EXPECT_EQ(in.ReadU32(), 0u);
    EXPECT_EQ(in.GetError(), kStreamErrNoMemory);
}

TEST_F(DataStreamTest, FirstReadOpensTheDeviceAndClearsByteOrderFlags) {
    DataInStream in;
    MemoryStreamDevice* device = test::ReaderOver(in, {0x01, 0x02, 0x03, 0x04, 0x01, 0x02});
    StreamSetNativeOrder(true);
    StreamSetFoundNativeOrder(true);
    EXPECT_EQ(in.TotalRead(), 0u);
    EXPECT_EQ(in.ReadU32(), 0x01020304u);
    EXPECT_FALSE(StreamIsNoSwap());
    EXPECT_TRUE(device->IsOpen());
    // Data found to be little-endian is read as it lies.
    StreamSetFoundNativeOrder(true);
    EXPECT_EQ(in.ReadU16(), 0x0201);
    EXPECT_EQ(device->opens, 1);
    EXPECT_EQ(in.TotalRead(), 6u);
}

TEST_F(DataStreamTest, StoredStringLengthsAreChecked) {
    struct Case {
        const char* name;
        Bytes stored;
        std::int32_t error;
        const char* after;
    };
    const std::vector<Case> cases = {
        {"negative length", {0x80, 0x00, 0x00, 0x01, 'a'}, kStreamErrShortRead, ""},
        {"longer than a string can be", {0x00, 0x00, 0x80, 0x00, 'a'}, kStreamErrShortRead, ""},
        {"longer than what is left",
         {0x00, 0x00, 0x00, 0x10, 'a', 'b', 'c'},
         kStreamErrNoMemory,
         ""},
        // No length read: the string is left as it was.
        {"length cut short", {0x00, 0x00}, kStreamErrNoMemory, "keep?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataInStream in;
        test::ReaderOver(in, c.stored);
        MbString s("keep?");
        EXPECT_EQ(s.ReadFrom(in), c.error);
        EXPECT_STREQ(s.Text(), c.after);
    }
}

TEST_F(DataStreamTest, FailedFinishKeepsCountingAndStoresNothing) {
    auto* device = new MemoryStreamDevice(false);
    device->openFailure = kStreamErrLocked;
    DataOutStream out(device);
    out.WriteU32(1);
    out.WriteU32(2);
    out.Finish();
    EXPECT_EQ(out.GetError(), kStreamErrLocked);
    EXPECT_FALSE(out.IsWritingPass());
    out.WriteU32(1);
    out.WriteU32(2);
    EXPECT_EQ(out.SizingCount(), 16);
    EXPECT_EQ(out.BytesWritten(), 0u);
    EXPECT_TRUE(device->Bytes().empty());
    EXPECT_EQ(out.GetError(), kStreamErrLocked);
    // A later Finish does not try again.
    out.Finish();
    EXPECT_EQ(device->opens, 1);
}

TEST_F(DataStreamTest, ErrorWhileSizingIsNotClearedByOpening) {
    auto* device = new MemoryStreamDevice(false);
    DataOutStream out(device);
    out.WriteU32(1);
    out.SetError95();
    out.Finish();
    EXPECT_EQ(device->opens, 0);
    EXPECT_EQ(out.GetError(), kStreamErrNoMemory);
    EXPECT_FALSE(out.IsWritingPass());
}

TEST_F(DataStreamTest, SizesOfBothPasses) {
    auto* device = new MemoryStreamDevice(false);
    DataOutStream out(device);
    auto body = [&] {
        out.WriteU32(7);
        out.SetPacking(StreamPacker::kModePacked);
        for (int i = 0; i < 100; ++i) out.WriteU32(0x01010101);
        out.WriteU16(9);
    };
    body();
    EXPECT_EQ(out.SizingCount(), 406);
    EXPECT_EQ(out.BytesWritten(), 0u);
    out.Finish();
    ASSERT_TRUE(out.IsWritingPass());
    const std::uint32_t stored = device->openedSize;
    EXPECT_LT(stored, 406u);
    body();
    EXPECT_EQ(out.BytesWritten(), 406u);
    EXPECT_EQ(out.Size(), 406u);
    EXPECT_EQ(device->Position(), stored);
    EXPECT_EQ(out.GetError(), 0);
    // A writer that writes more in its writing pass than it counted runs out.
    out.SetPacking(StreamPacker::kModePlain);
    out.WriteU32(1);
    EXPECT_EQ(out.GetError(), kStreamErrShortWrite);
}

TEST_F(DataStreamTest, PlainWritersMayStartTheWritingPassThemselves) {
    auto* device = new MemoryStreamDevice(false);
    DataOutStream out(device);
    out.StartWritingPass();  // nothing counted: stays sizing
    EXPECT_FALSE(out.IsWritingPass());
    out.WriteU16(0x0102);
    out.StartWritingPass();
    EXPECT_TRUE(out.IsWritingPass());
    EXPECT_EQ(device->openedSize, 2u);
    out.WriteU16(0x0102);
    EXPECT_EQ(device->Bytes(), (Bytes{0x01, 0x02}));
}

TEST_F(DataStreamTest, WithoutADeviceNothingHappens) {
    DataOutStream out;
    EXPECT_EQ(out.WriteU32(5), 0);
    out.Finish();
    EXPECT_TRUE(out.IsGood());
    EXPECT_EQ(out.GetError(), 0);
    DataInStream in;
    EXPECT_EQ(in.ReadU32(), 0u);
    EXPECT_STREQ(in.NameText(), "");
    std::string text = "x";
    EXPECT_EQ(in.GetErrorText(text), "");
}

TEST_F(DataStreamTest, ErrorStateAndLatch) {
    DataInStream in;
    test::ReaderOver(in, {});
    in.SetError95();
    EXPECT_TRUE(in.HasError());
    EXPECT_FALSE(in.IsLatched());
    in.SetError415();
    EXPECT_EQ(in.GetError(), kStreamErrCopyWindow);
    EXPECT_TRUE(in.IsLatched());
    in.SetError(7);  // a new code keeps the latch
    EXPECT_TRUE(in.IsLatched());
    in.SetError(0);
    EXPECT_FALSE(in.IsLatched());
    EXPECT_TRUE(in.IsGood());
    in.LatchError(1509);
    // Aiming the device elsewhere clears the error.
    in.SetTarget("notes", "main");
    EXPECT_TRUE(in.IsGood());
    EXPECT_FALSE(in.IsLatched());
    EXPECT_STREQ(in.NameText(), "notes");
    EXPECT_STREQ(in.FolderText(), "main");
    in.SetErrorText("Disk gone");
    EXPECT_EQ(in.GetError(), -1);
    std::string text;
    EXPECT_EQ(in.GetErrorText(text), "Disk gone");
}

std::vector<std::string> gShown;

TEST_F(DataStreamTest, ShowErrorUsesTheOsBox) {
    gShown.clear();
    BaseGlobals().os.getMessage = [](std::uint16_t id) -> const char* {
        return id == 340 ? "ERROR!" : "";
    };
    BaseGlobals().os.messageBox = [](const char* title, const char* text,
                                     int kind) -> std::uint16_t {
        gShown.push_back(std::string(title) + "|" + text + "|" + std::to_string(kind));
        return 0;
    };
    DataInStream in;
    test::ReaderOver(in, {});
    in.SetErrorText("Bad file");
    in.ShowError();
    EXPECT_EQ(gShown, std::vector<std::string>{"ERROR!|Bad file|1"});
}

// A device that keeps a lock bit and records retargets.
class LockingDevice : public MemoryStreamDevice {
public:
    LockingDevice() : MemoryStreamDevice(true) {}
    std::int32_t SetLock(int on) override {
        locked = on;
        return 0;
    }
    std::int32_t GetLock(int* out) override {
        *out = locked;
        return 0;
    }
    int locked = 0;
};

TEST_F(DataStreamTest, RetargetKeepsALockedTargetLocked) {
    DataInStream in;
    auto* device = new LockingDevice;
    in.SetDevice(device);
    device->locked = 1;
    EXPECT_EQ(in.Retarget("b", "f"), 0);
    EXPECT_STREQ(in.NameText(), "b");
    EXPECT_EQ(device->locked, 1);
    EXPECT_EQ(in.DeleteUnlocked(), 0);
    EXPECT_EQ(device->locked, 0);
}

// A stored object: class 77, a value and a reference to the next object.
class Node : public StoredObject {
public:
    static constexpr std::uint32_t kClass = 77;
    explicit Node(std::uint32_t v = 0, Node* n = nullptr) : value(v), next(n) {}
    void WriteTo(DataOutStream& out) override {
        out.WriteU32(kClass);
        out.WriteU32(value);
        out.WriteObject(next);
    }
    void ReadFrom(DataInStream& in) override {
        value = in.ReadU32();
        next = static_cast<Node*>(in.ReadObject());
    }
    std::uint32_t value;
    Node* next;
};

// Objects it makes belong to the reader.
class NodeFactory : public ObjectFactory {
public:
    StoredObject* Make(std::uint32_t classId) override {
        if (classId != Node::kClass) return nullptr;
        ++made;
        return new Node;
    }
    std::uint32_t TypeId() override { return Node::kClass; }
    int made = 0;
};

// A little-endian writer stores the object numbers little-endian too: the
// class id shows the order, and the number is read in that order.
TEST_F(DataStreamTest, ObjectsAreWrittenOnceAndReferredToByNumberInEitherOrder) {
    for (const bool littleEndian : {false, true}) {
        SCOPED_TRACE(littleEndian);
        Node a(5), b(6, &a);
        a.next = &b;  // a cycle
        const test::TwoPassResult r = test::WriteTwoPass([&](DataOutStream& out) {
            StreamSetNativeOrder(littleEndian);
            out.WriteObject(&a);
            out.WriteObject(&a);
            out.WriteObject(nullptr);
        });
        const Bytes expected = {0, 0, 0, 1, 0, 0, 0, 77, 0, 0, 0, 5,  // a: number 1, class, value
                                0, 0, 0, 2, 0, 0, 0, 77, 0, 0, 0, 6,  // a.next = b: number 2
                                0, 0, 0, 1,                           // b.next = a
                                0, 0, 0, 1,                           // a again
                                0, 0, 0, 0};                          // null
        if (littleEndian)
            EXPECT_EQ(Bytes(r.bytes.begin(), r.bytes.begin() + 8),
                      (Bytes{1, 0, 0, 0, 77, 0, 0, 0}));
        else
            EXPECT_EQ(r.bytes, expected);

        NodeFactory factory;
        DataInStream in;
        test::ReaderOver(in, r.bytes);
        in.SetFactory(&factory);
        auto* first = static_cast<Node*>(in.ReadObject());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->value, 5u);
        ASSERT_NE(first->next, nullptr);
        EXPECT_EQ(first->next->value, 6u);
        EXPECT_EQ(first->next->next, first);
        EXPECT_EQ(in.ReadObject(), first);
        EXPECT_EQ(in.ReadObject(), nullptr);
        EXPECT_EQ(factory.made, 2);
        EXPECT_EQ(in.GetError(), 0);
        delete first->next;
        delete first;
    }
}

TEST_F(DataStreamTest, BadObjectReferencesLatchUnknownData) {
    struct Case {
        const char* name;
        Bytes stored;
    };
    const std::vector<Case> cases = {
        {"index above 32000", {0x00, 0x00, 0x7D, 0x01}},
        {"negative index", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"unknown class", {0, 0, 0, 1, 0, 0, 0, 78}},
        // A little-endian class id marks the stream so, and then the index
        // (swapped with it) is out of range.
        {"swapped index out of range", {0, 0, 0, 3, 77, 0, 0, 0, 5, 0, 0, 0}},
        {"little-endian index above 32000", {0x81, 0x7D, 0, 0, 77, 0, 0, 0, 5, 0, 0, 0}},
        {"big-endian class id after a little-endian index", {1, 0, 0, 0, 0, 0, 0, 77, 5, 0, 0, 0}},
        {"number taken by an object of the other order",
         {0, 0, 0, 1, 0,  0, 0, 77, 0, 0, 0, 5, 0, 0, 0, 1,  // number 1, big-endian
          1, 0, 0, 0, 77, 0, 0, 0,  6, 0, 0, 0}},            // number 1 again, little-endian
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeFactory factory;
        DataInStream in;
        test::ReaderOver(in, c.stored);
        in.SetFactory(&factory);
        const StoredObject* last = nullptr;
        for (int k = 0; k < 2 && in.IsGood(); ++k) last = in.ReadObject();
        EXPECT_EQ(last, nullptr);
        EXPECT_EQ(in.GetError(), kStreamErrUnknownData);
        EXPECT_TRUE(in.IsLatched());
        EXPECT_LE(in.Objects().Count(), 4);
        for (int i = 0; i < in.Objects().Count(); ++i)
            delete static_cast<StoredObject*>(in.Objects().At(i));
    }
}

// Every object read inside another nests one call deeper; a long chain from
// outside stops with 1509 instead of running the stack out.
TEST_F(DataStreamTest, DeeplyNestedObjectsAreRefused) {
    auto chain = [](std::uint32_t length) {
        Bytes stored;
        auto put = [&](std::uint32_t v) {
            for (int s = 24; s >= 0; s -= 8) stored.push_back(static_cast<std::uint8_t>(v >> s));
        };
        for (std::uint32_t i = 1; i <= length; ++i) {
            put(i);
            put(Node::kClass);
            put(i);
        }
        put(0);
        return stored;
    };
    for (const std::uint32_t length : {std::uint32_t{DataInStream::kMaxObjectDepth}, 30000u}) {
        NodeFactory factory;
        DataInStream in;
        test::ReaderOver(in, chain(length));
        in.SetFactory(&factory);
        const StoredObject* head = in.ReadObject();
        if (length <= DataInStream::kMaxObjectDepth) {
            EXPECT_NE(head, nullptr);
            EXPECT_EQ(in.GetError(), 0);
        } else {
            EXPECT_EQ(in.GetError(), kStreamErrUnknownData);
        }
        EXPECT_LE(factory.made, DataInStream::kMaxObjectDepth);
        for (int i = 0; i < in.Objects().Count(); ++i)
            delete static_cast<StoredObject*>(in.Objects().At(i));
    }
}

TEST_F(DataStreamTest, FactoryReadsSizedAndLittleEndianClassIds) {
    NodeFactory factory;
    {
        // The sized form's size is stored plain inside a packed region.
        const test::TwoPassResult r = test::WriteTwoPass([](DataOutStream& out) {
            out.SetPackedMode(StreamPacker::kModePacked);
            out.WriteU32(1);
            out.WriteU32(ObjectFactory::kSizedClassId);
            out.SetPacking(StreamPacker::kModePlain);
            out.WriteU32(8);
            out.SetPacking(StreamPacker::kModePacked);
            out.WriteU32(Node::kClass);
            out.WriteU32(99);
            out.WriteU32(0);
            out.WriteU32(0xABCDEF01);
        });
        DataInStream in;
        test::ReaderOver(in, r.bytes);
        in.SetFactory(&factory);
        in.ReadPackingMode();
        auto* node = static_cast<Node*>(in.ReadObject());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->value, 99u);
        EXPECT_EQ(in.ReadU32(), 0xABCDEF01u);
        EXPECT_EQ(in.GetError(), 0);
        delete node;
    }
    {
        DataInStream in;
        test::ReaderOver(in, {77, 0, 0, 0, 5, 0, 0, 0});
        StoredObject* made = factory.Create(in);
        EXPECT_NE(made, nullptr);
        EXPECT_TRUE(StreamGetFoundNativeOrder());
        EXPECT_EQ(in.ReadU32(), 5u);  // the rest is read as it lies
        delete made;
    }
}

TEST_F(DataStreamTest, BitsGoThroughTheStream) {
    const test::TwoPassResult r = test::WriteTwoPass([](DataOutStream& out) {
        out.Bits().SetBlockSize(4);
        out.Bits().Put(5, 3);
        out.Bits().Put(1, 7);
        out.Bits().Flush();
    });
    EXPECT_EQ(r.bytes, (Bytes{0xA0, 0x40, 0x00, 0x00}));
    DataInStream in;
    test::ReaderOver(in, r.bytes);
    in.Bits().SetBlockSize(4);
    EXPECT_EQ(in.Bits().Get(3), 5u);
    EXPECT_EQ(in.Bits().Get(7), 1u);
}

}  // namespace
}  // namespace tl
