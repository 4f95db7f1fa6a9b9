// Stored objects by reference, the factory registry, the raw placeholder of
// unknown sized classes, and stored collections.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/object_registry.h"
#include "base/stored_collection.h"
#include "base/stored_raw_object.h"
#include "base/stream_errors.h"
#include "base/stream_packer.h"
#include "base/stream_storage_state.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kNoteId = 1001;
constexpr std::uint32_t kBookId = 1002;

// A member holding one 32-bit value.
class Note : public StoredMember {
public:
    explicit Note(std::uint32_t value = 0) : value(value) {}
    ~Note() override { ++deleted; }
    void WriteTo(DataOutStream& out) override {
        out.WriteU32(kNoteId);
        out.WriteU32(value);
    }
    void ReadFrom(DataInStream& in) override { value = in.ReadU32(); }
    void Refresh() override { ++refreshes; }
    void Commit() override { ++commits; }
    bool Matches(const void* v) override { return *static_cast<const std::uint32_t*>(v) == value; }

    std::uint32_t value;
    int refreshes = 0;
    int commits = 0;
    static inline int deleted = 0;
};

class Book : public StoredCollection {
public:
    explicit Book(std::uint16_t highest = 2) : highest_(highest) {}
    std::uint32_t ClassId() const override { return kBookId; }
    std::uint16_t HighestVersion() const override { return highest_; }

private:
    std::uint16_t highest_;
};

class LeafFactory : public ObjectFactory {
public:
    LeafFactory(std::uint32_t id, int tag, int* deletions = nullptr)
        : tag(tag), id_(id), deletions_(deletions) {}
    ~LeafFactory() override {
        if (deletions_) ++*deletions_;
    }
    StoredObject* Make(std::uint32_t classId) override {
        if (classId == kNoteId && id_ == kNoteId) return new Note(static_cast<std::uint32_t>(tag));
        if (classId == kBookId && id_ == kBookId) return new Book(highest);
        return nullptr;
    }
    std::uint32_t TypeId() override { return id_; }

    int tag;
    std::uint16_t highest = 2;

private:
    std::uint32_t id_;
    int* deletions_;
};

Bytes U32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class StoredObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        StreamStorageResetState();
        Note::deleted = 0;
    }
    void TearDown() override { StreamStorageResetState(); }
};

TEST_F(StoredObjectTest, SameObjectTwiceIsWrittenAsItsIndexAndReadAsTheSameObject) {
    Note a(0xA1), b(0xB2);
    const test::TwoPassResult r = test::WriteTwoPass([&](DataOutStream& out) {
        out.WriteObject(&a);
        out.WriteObject(&b);
        out.WriteObject(&a);
        out.WriteObject(nullptr);
    });
    ASSERT_EQ(r.error, 0);
    EXPECT_EQ(r.bytes, Cat({U32(1), U32(kNoteId), U32(0xA1), U32(2), U32(kNoteId), U32(0xB2),
                            U32(1), U32(0)}));

    DataInStream in;
    test::ReaderOver(in, r.bytes);
    ObjectRegistry registry;
    registry.Add(new LeafFactory(kNoteId, 0));
    in.SetFactory(&registry);
    auto* first = dynamic_cast<Note*>(in.ReadObject());
    auto* second = dynamic_cast<Note*>(in.ReadObject());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->value, 0xA1u);
    EXPECT_EQ(second->value, 0xB2u);
    EXPECT_EQ(in.ReadObject(), first);
    EXPECT_EQ(in.ReadObject(), nullptr);
    EXPECT_EQ(in.GetError(), 0);
    delete first;
    delete second;
}

TEST_F(StoredObjectTest, RegistryKeepsTheNewestFactoryPerClassAndChainsTheRest) {
    int deletions = 0;
    ObjectRegistry root;
    EXPECT_FALSE(root.Handles(0));
    root.Add(new LeafFactory(kNoteId, 1, &deletions));
    root.Add(new LeafFactory(kNoteId, 2, &deletions));  // replaces the first
    EXPECT_EQ(deletions, 1);
    std::unique_ptr<StoredObject> made(root.Make(kNoteId));
    EXPECT_EQ(static_cast<Note*>(made.get())->value, 2u);

    root.Add(new LeafFactory(kBookId, 3, &deletions));
    root.Add(new LeafFactory(77, 4, &deletions));  // a third: the older two go into a chain node
    ASSERT_NE(root.Second(), nullptr);
    EXPECT_EQ(root.Second()->TypeId(), ObjectRegistry::kChainTypeId);
    EXPECT_EQ(root.First()->TypeId(), 77u);
    EXPECT_TRUE(root.Handles(kNoteId));
    EXPECT_TRUE(root.Handles(kBookId));
    EXPECT_FALSE(root.Handles(ObjectRegistry::kChainTypeId + 1000));

    root.Remove(kNoteId);
    root.Remove(77);
    root.Remove(kBookId);
    EXPECT_TRUE(root.IsEmpty());
    EXPECT_EQ(deletions, 4);
}

TEST_F(StoredObjectTest, UnknownClassesInPlainAndSizedForm) {
    // Plain: null with 1509 latched.
    {
        DataInStream in;
        test::ReaderOver(in, Cat({U32(1), U32(555), U32(9)}));
        ObjectRegistry registry;
        in.SetFactory(&registry);
        EXPECT_EQ(in.ReadObject(), nullptr);
        EXPECT_EQ(in.GetError(), kStreamErrUnknownData);
        EXPECT_TRUE(in.IsLatched());
    }
    // Sized: a placeholder with its bytes; the object after it reads correctly.
    const Bytes stored = Cat({U32(1),
                              U32(200),
                              U32(5),
                              U32(555),
                              {9, 8, 7, 6, 5},  //
                              U32(2),
                              U32(kNoteId),
                              U32(0x42)});
    DataInStream in;
    test::ReaderOver(in, stored);
    ObjectRegistry registry;
    registry.Add(new LeafFactory(kNoteId, 0));
    in.SetFactory(&registry);
    std::unique_ptr<StoredObject> raw(in.ReadObject());
    std::unique_ptr<StoredObject> note(in.ReadObject());
    ASSERT_EQ(in.GetError(), 0);
    auto* placeholder = dynamic_cast<StoredRawObject*>(raw.get());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->ClassId(), 555u);
    EXPECT_EQ(placeholder->Size(), 5);
    EXPECT_EQ(placeholder->Bytes(), (Bytes{9, 8, 7, 6, 5}));
    EXPECT_EQ(static_cast<Note*>(note.get())->value, 0x42u);

    // Written back, packed around it or not, it is stored as it was read.
    const test::TwoPassResult plain = test::WriteTwoPass([&](DataOutStream& out) {
        out.WriteObject(raw.get());
        out.WriteObject(note.get());
    });
    EXPECT_EQ(plain.bytes, stored);
    const test::TwoPassResult packed = test::WriteTwoPass([&](DataOutStream& out) {
        out.SetPackedMode(StreamPacker::kModePacked);
        out.WriteObject(raw.get());
        out.WriteObject(note.get());
        out.SetPacking(StreamPacker::kModePlain);
    });
    ASSERT_EQ(packed.error, 0);
    DataInStream again;
    test::ReaderOver(again, packed.bytes);
    again.SetFactory(&registry);
    again.ReadPackingMode();
    std::unique_ptr<StoredObject> raw2(again.ReadObject());
    std::unique_ptr<StoredObject> note2(again.ReadObject());
    ASSERT_EQ(again.GetError(), 0);
    EXPECT_EQ(static_cast<StoredRawObject*>(raw2.get())->Bytes(), (Bytes{9, 8, 7, 6, 5}));
    EXPECT_EQ(static_cast<Note*>(note2.get())->value, 0x42u);
}

TEST_F(StoredObjectTest, RawObjectWithMoreBytesThanStoredFailsWithoutTakingThem) {
    DataInStream in;
    test::ReaderOver(in, Cat({U32(1), U32(200), U32(0x7FFFFFFF), U32(555), {1, 2, 3}}));
    ObjectRegistry registry;
    in.SetFactory(&registry);
    std::unique_ptr<StoredObject> raw(in.ReadObject());
    EXPECT_EQ(in.GetError(), kStreamErrNoMemory);
    ASSERT_NE(raw, nullptr);
    EXPECT_TRUE(static_cast<StoredRawObject*>(raw.get())->Bytes().empty());
}

TEST_F(StoredObjectTest, CollectionWritesItsLiveMembersAndReadsThemBack) {
    Book book;
    auto* keep1 = new Note(1);
    auto* gone = new Note(2);
    auto* keep3 = new Note(3);
    ASSERT_TRUE(book.AddMember(keep1));
    ASSERT_TRUE(book.AddMember(gone));
    ASSERT_TRUE(book.AddMember(keep3));
    EXPECT_FALSE(book.AddMember(keep1));
    gone->SetFlags(StoredMember::kFlagRemove);

    const test::TwoPassResult r =
        test::WriteTwoPass([&](DataOutStream& out) { out.WriteObject(&book); });
    ASSERT_EQ(r.error, 0);
    EXPECT_EQ(Note::deleted, 1);  // the flagged member went with the refresh
    EXPECT_EQ(keep1->commits, 2);
    EXPECT_EQ(r.bytes, Cat({U32(1),
                            U32(kBookId),
                            {0, 2},
                            U32(2),  //
                            U32(2),
                            U32(kNoteId),
                            U32(1),
                            U32(3),
                            U32(kNoteId),
                            U32(3)}));

    DataInStream in;
    test::ReaderOver(in, r.bytes);
    ObjectRegistry registry;
    registry.Add(new LeafFactory(kNoteId, 0));
    registry.Add(new LeafFactory(kBookId, 0));
    in.SetFactory(&registry);
    std::unique_ptr<StoredObject> read(in.ReadObject());
    ASSERT_EQ(in.GetError(), 0);
    auto* copy = dynamic_cast<Book*>(read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->StoredVersion(), 2);
    ASSERT_EQ(copy->Members().Count(), 2);
    EXPECT_EQ(static_cast<Note*>(copy->MemberAt(1))->value, 3u);
    EXPECT_EQ(copy->MemberAt(0)->Owner(), copy);
}

TEST_F(StoredObjectTest, NewerVersionLatches1511AndReadsNothingMore) {
    DataInStream in;
    test::ReaderOver(in, Cat({U32(1), U32(kBookId), {0, 3}, U32(1), U32(2), U32(kNoteId), U32(5)}));
    ObjectRegistry registry;
    auto* books = new LeafFactory(kBookId, 0);
    books->highest = 2;
    registry.Add(books);
    registry.Add(new LeafFactory(kNoteId, 0));
    in.SetFactory(&registry);
    std::unique_ptr<StoredObject> read(in.ReadObject());
    EXPECT_EQ(in.GetError(), kStreamErrNewerVersion);
    EXPECT_TRUE(in.IsLatched());
    EXPECT_EQ(static_cast<Book*>(read.get())->Members().Count(), 0);
    EXPECT_EQ(in.TotalRead(), 10u);
}

TEST_F(StoredObjectTest, AMemberReferencedTwiceGetsOneOwner) {
    DataInStream in;
    test::ReaderOver(
        in, Cat({U32(1), U32(kBookId), {0, 1}, U32(2), U32(2), U32(kNoteId), U32(5), U32(2)}));
    ObjectRegistry registry;
    registry.Add(new LeafFactory(kNoteId, 0));
    registry.Add(new LeafFactory(kBookId, 0));
    in.SetFactory(&registry);
    std::unique_ptr<StoredObject> read(in.ReadObject());
    EXPECT_EQ(in.GetError(), kStreamErrUnknownData);
    EXPECT_EQ(static_cast<Book*>(read.get())->Members().Count(), 1);
}

TEST_F(StoredObjectTest, ChangesAreCountedToTwentyAndStateClearsMarksOnBothSides) {
    static std::vector<std::uint32_t> states;
    static int changes;
    states.clear();
    changes = 0;
    StreamStorageHooks hooks{};
    hooks.appChanged = [](StoredCollection*) { ++changes; };
    hooks.appState = [](std::uint32_t word) { states.push_back(word); };
    StreamStorageSetHooks(hooks);

    Book left, right;
    auto* a = new Note(1);
    auto* b = new Note(2);
    left.AddMember(a);
    right.AddMember(b);
    MemberLink link{{a, b}};
    a->SetLink(&link);
    b->SetLink(&link);
    int subject = 0;
    b->SetSubject(&subject);
    EXPECT_EQ(left.FindLinkedCollection(), &right);
    EXPECT_EQ(left.FindMemberLinkedTo(&subject), a);

    for (int i = 0; i < 25; ++i) left.NoteChange();
    EXPECT_EQ(left.ChangeCount(), 20);
    EXPECT_EQ(changes, 20);
    for (int i = 0; i < 3; ++i) right.NoteChange();

    a->SetFlags(StoredMember::kFlagMarked);
    b->SetFlags(StoredMember::kFlagMarked);
    left.SetState(0x1234);
    EXPECT_EQ(left.ChangeCount(), 0);
    EXPECT_EQ(right.ChangeCount(), 0);
    EXPECT_EQ(a->Flags(), 0);
    EXPECT_EQ(b->Flags(), 0);
    EXPECT_EQ(left.State(), 0x1234u);
    EXPECT_EQ(states, std::vector<std::uint32_t>{0x1234});

    const std::uint32_t one = 1;
    left.RemoveMatching(&one);
    EXPECT_EQ(left.Members().Count(), 0);
    b->SetLink(nullptr);
}

}  // namespace
}  // namespace tl
