// Small shared members: the sized record of documents read back as the
// placeholder of an unknown class, the placeholder of size 0, the variable
// stream's kind, the Main file filter, the typed-key clipboard text, the
// template signals and the shift-key cache.
#include "os/dialogs/kit/gui_shared_methods.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/app_data_header.h"
#include "base/mcs_vars.h"
#include "base/object_registry.h"
#include "base/stored_raw_object.h"
#include "base/var_stream.h"
#include "kit_fixture.h"
#include "os/os_app_view.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kNoteId = 1001;
constexpr std::uint32_t kSheetId = 4242;

Bytes U32(std::uint32_t v) {
    return {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class Note : public StoredMember {
public:
    explicit Note(std::uint32_t v = 0) : value(v) {}
    void WriteTo(DataOutStream& out) override {
        out.WriteU32(kNoteId);
        out.WriteU32(value);
    }
    void ReadFrom(DataInStream& in) override { value = in.ReadU32(); }
    std::uint32_t value;
};

class NoteFactory : public ObjectFactory {
public:
    StoredObject* Make(std::uint32_t classId) override {
        return classId == kNoteId ? new Note : nullptr;
    }
    std::uint32_t TypeId() override { return kNoteId; }
};

// A document with two notes and three words of its own data.
class Sheet : public GuiDocumentBase {
public:
    Sheet() : GuiDocumentBase(nullptr) {
        AddMember(new Note(7));
        AddMember(new Note(8));
    }
    std::uint32_t ClassId() const override { return kSheetId; }
    std::uint16_t HighestVersion() const override { return 1; }
    void WriteData(DataOutStream& out) override {
        for (std::uint32_t w : {0xA1u, 0xB2u, 0xC3u}) out.WriteU32(w);
    }
};

TEST(SharedMethodsTest, ADocumentOfAnUnknownClassIsSteppedOverExactlyAndWrittenBackAsItWas) {
    Sheet sheet;
    Note after(0x42);
    const test::TwoPassResult first = test::WriteTwoPass([&](DataOutStream& out) {
        out.WriteObject(&sheet);
        out.WriteObject(&after);
    });
    ASSERT_EQ(first.error, 0);
    // Object 1: tag, size, then the collection (id, version, count, notes 2
    // and 3) and the data; the size counts what follows the class id. The
    // note after it takes 12 bytes (number, id, value).
    const std::uint32_t size = std::uint32_t(first.bytes.size()) - 4 - 4 - 4 - 4 - 12;
    ASSERT_GE(first.bytes.size(), 12u);
    EXPECT_EQ(Bytes(first.bytes.begin() + 4, first.bytes.begin() + 12), Cat({U32(200), U32(size)}));
    EXPECT_EQ(sheet.StoredSize(), size);

    DataInStream in;
    test::ReaderOver(in, first.bytes);
    ObjectRegistry registry;
    registry.Add(new NoteFactory);
    in.SetFactory(&registry);
    std::unique_ptr<StoredObject> raw(in.ReadObject());
    std::unique_ptr<StoredObject> note(in.ReadObject());
    ASSERT_EQ(in.GetError(), 0);
    auto* placeholder = dynamic_cast<StoredRawObject*>(raw.get());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->ClassId(), kSheetId);
    EXPECT_EQ(placeholder->Bytes().size(), size);
    ASSERT_NE(dynamic_cast<Note*>(note.get()), nullptr);
    EXPECT_EQ(static_cast<Note*>(note.get())->value, 0x42u);

    // Written back behind the same class word, the record is what was read.
    const test::TwoPassResult back =
        test::WriteTwoPass([&](DataOutStream& out) { out.WriteObject(raw.get()); });
    const std::size_t record = 4 + 4 + 4 + 4 + size;
    ASSERT_EQ(back.bytes.size(), record);
    EXPECT_EQ(back.bytes, Bytes(first.bytes.begin(), first.bytes.begin() + std::ptrdiff_t(record)));
    // A second write of the document carries the same length.
    const test::TwoPassResult second = test::WriteTwoPass([&](DataOutStream& out) {
        out.WriteObject(&sheet);
        out.WriteObject(&after);
    });
    EXPECT_EQ(second.bytes, first.bytes);
}

TEST(SharedMethodsTest, APlaceholderOfSizeZeroKeepsNoBytes) {
    DataInStream in;
    test::ReaderOver(in, Cat({U32(1), U32(200), U32(0), U32(555), U32(2), U32(kNoteId), U32(9)}));
    ObjectRegistry registry;
    registry.Add(new NoteFactory);
    in.SetFactory(&registry);
    std::unique_ptr<StoredObject> raw(in.ReadObject());
    std::unique_ptr<StoredObject> note(in.ReadObject());
    ASSERT_EQ(in.GetError(), 0);
    auto* placeholder = dynamic_cast<StoredRawObject*>(raw.get());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->Size(), 0);
    EXPECT_TRUE(placeholder->Bytes().empty());
    EXPECT_EQ(static_cast<Note*>(note.get())->value, 9u);
}

TEST(SharedMethodsTest, ASizePastTheEndFailsTheReadAndKeepsNothing) {
    DataInStream in;
    test::ReaderOver(in, Cat({U32(1), U32(200), U32(100), U32(555), {1, 2, 3}}));
    ObjectRegistry registry;
    in.SetFactory(&registry);
    std::unique_ptr<StoredObject> raw(in.ReadObject());
    EXPECT_NE(in.GetError(), 0);
    ASSERT_NE(dynamic_cast<StoredRawObject*>(raw.get()), nullptr);
    EXPECT_TRUE(static_cast<StoredRawObject*>(raw.get())->Bytes().empty());
}

TEST(SharedMethodsTest, TemplateSignalsAreThoseOfTheTemplateCommands) {
    struct Case {
        std::uint16_t type;
        bool template_;
    } const cases[] = {{61927, false}, {61928, true}, {62216, true}, {62217, false},
                       {62375, false}, {62376, true}, {62744, true}, {62745, false}};
    for (const Case& c : cases) EXPECT_EQ(MthIsTemplateSignal(c.type), c.template_) << c.type;
}

TEST(SharedMethodsTest, KeyTextsAnswerTheirOwnKinds) {
    const OsClipKeyText text("sin(");
    EXPECT_TRUE(text.IsKind(OsClipKeyText::kKeyTextKind));
    EXPECT_TRUE(text.IsKind(0));
    EXPECT_TRUE(text.IsHeld(OsClipKeyText::kHeldKind));
    EXPECT_FALSE(text.IsHeld(12));
    EXPECT_FALSE(OsClipKeyText("").IsHeld(OsClipKeyText::kHeldKind));
}

class FileFilterTest : public KitFixture {};

TEST_F(FileFilterTest, TheMainFilterAcceptsOnlyItsApplicationsDataOfItsKind) {
    struct Var {
        const char* name;
        const char* app;
        const char* kind;
    } const vars[] = {
        {"mine", "Main", "Program"}, {"other", "Geometry", "Program"}, {"kind", "Main", "Sheet"}};
    for (const Var& v : vars) {
        AppDataHeader header(v.app, v.kind, 1, 0);
        std::uint8_t bytes[28] = {};
        ASSERT_EQ(header.Encode(bytes), 0);
        ASSERT_EQ(McsStoreVar("main", v.name, 78, sizeof bytes, bytes), 0);
    }
    ASSERT_EQ(McsStoreVar("main", "number", 4, 12, nullptr), 0);
    const OsAppDataFileFilter filter("Main", "Program");
    struct Case {
        const char* name;
        bool accepted;
    } const cases[] = {{"mine", true}, {"other", false}, {"kind", false}, {"number", false}};
    for (const Case& c : cases) {
        std::uint8_t type = 0;
        McsAddr record = 0;
        ASSERT_EQ(McsFindVar("main", c.name, &type, &record, nullptr, nullptr), 0) << c.name;
        EXPECT_EQ(filter.AcceptInFolder(McsReadVarRecord(record), "main"), c.accepted) << c.name;
    }
}

TEST(SharedMethodsTest, AVariableStreamIsOfKindEight) {
    VarOutStream out(78);
    EXPECT_EQ(out.KindCode(), 8);
}

}  // namespace
}  // namespace tl
