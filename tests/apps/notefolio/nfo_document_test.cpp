// The notebook document's stored form: what an empty document writes, the
// round trip of every row kind, older versions from hand-built fixtures, and
// the errors that leave the document without rows.
#include <gtest/gtest.h>

#include "apps/notefolio/nfo_folder_block.h"
#include "apps/notefolio/nfo_strip_data.h"
#include "base/stream_errors.h"
#include "nfo_fixture.h"
#include "os/os_fin_settings.h"
#include "support/mcs_stored_vars.h"

namespace tl {
namespace {

using test::Bytes;

class NfoDocumentTest : public test::NfoFixture {};

// The head of a stored document up to its linked objects: object number 1,
// class 201, the version and no linked objects.
Bytes Head(std::uint16_t version) {
    Bytes b;
    test::Word(b, 1);
    test::Word(b, 201);
    test::Half(b, version);
    test::Word(b, 0);
    return b;
}

TEST_F(NfoDocumentTest, AnEmptyDocumentWritesItsFieldsACountOfNoRowsTheFolderAndTheEndByte) {
    NfoDocument document;
    const Bytes bytes = Written(document);
    ASSERT_GE(bytes.size(), 15u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 14), Head(13));
    EXPECT_EQ(bytes[14], 3) << "the packing byte";

    // The rest, read field by field through the stream's own unpacking.
    DataInStream in;
    test::ReaderOver(in, bytes);
    in.Read(std::vector<std::uint8_t>(14).data(), 14);
    EXPECT_EQ(in.ReadPackingMode(), 0);
    EXPECT_EQ(in.ReadByte(), 1) << "flags byte A";
    MbString name, folder;
    name.ReadFrom(in);
    folder.ReadFrom(in);
    EXPECT_STREQ(name.Text(), "");
    EXPECT_STREQ(folder.Text(), "");
    EXPECT_EQ(in.ReadByte(), 0) << "flags byte B";
    EXPECT_EQ(in.ReadU32(), 0u) << "snapshot result";
    EXPECT_EQ(in.ReadU32(), 4u) << "snapshot version";
    std::uint8_t flags[kOsSetupFlags1];
    in.Read(flags, kOsSetupFlags1);
    EXPECT_EQ(in.ReadByte(), 9) << "financial settings";
    std::uint8_t financial[9];
    in.Read(financial, 9);
    EXPECT_EQ(in.ReadU16(), 0) << "row count";
    EXPECT_EQ(in.ReadByte(), 0) << "end of rows";
    in.SetPacking(0);
    MbString block;
    block.ReadFrom(in);
    EXPECT_STREQ(block.Text(), "Nofo");
    EXPECT_EQ(in.ReadU32(), 0u);
    EXPECT_EQ(in.ReadByte(), 0) << "end byte";
    EXPECT_EQ(in.GetError(), 0);
    in.ReadByte();
    EXPECT_NE(in.GetError(), 0) << "nothing follows the end byte";
}

TEST_F(NfoDocumentTest, AVersion13DocumentReadsBackWithItsRowsAndWritesTheSameBytes) {
    NfoDocument document;
    document.SetOwnsRows(true);
    document.AppendRow(CalcRow("1+2"));
    document.AppendRow(TextRow("notes"));
    NfoStripRow* strip = NfoCreateStripRow(237);
    strip->SetTitle(test::TextRun("title"));
    document.AppendRow(strip);
    document.SetName("lesson");
    document.SetFolder("algebra");
    document.SetFlagsA(5);
    document.SetFlagsB(7);
    const Bytes first = Written(document);

    std::int32_t error = -1;
    test::DocumentPtr back = ReadBack(first, &error);
    ASSERT_EQ(error, 0);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ReadVersion(), 13);
    ASSERT_EQ(back->RowCount(), 3);
    EXPECT_EQ(back->Row(0)->TypeCode(), 'R');
    EXPECT_EQ(RowText(back->Row(0)), "1+2");
    EXPECT_EQ(back->Row(1)->TypeCode(), '[');
    EXPECT_EQ(RowText(back->Row(1)), "notes");
    auto* readStrip = dynamic_cast<NfoStripRow*>(back->Row(2));
    ASSERT_NE(readStrip, nullptr);
    EXPECT_EQ(readStrip->Kind(), 237);
    EXPECT_NE(dynamic_cast<NfoStripData*>(readStrip->StripDataIfAny()), nullptr);
    EXPECT_STREQ(back->Name(), "lesson");
    EXPECT_STREQ(back->Folder(), "algebra");
    EXPECT_EQ(back->FlagsA(), 5);
    EXPECT_EQ(back->FlagsB(), 7);
    EXPECT_TRUE(back->Snapshot().SameSetup(document.Snapshot()));
    EXPECT_FALSE(back->OwnsRows()) << "rows read belong to whoever shows them";
    EXPECT_EQ(Written(*back), first);
}

TEST_F(NfoDocumentTest, ANewerVersionIsRefusedWithNoRows) {
    Bytes bytes = Head(14);
    bytes.push_back(0);
    std::int32_t error = 0;
    test::DocumentPtr back = ReadBack(bytes, &error);
    EXPECT_EQ(error, kStreamErrNewerVersion);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->RowCount(), 0);
}

// Version 4: no count, snapshot, flags or strings, not packed; calculation
// rows carry their number mode.
Bytes Version4(const Bytes& calc, const Bytes& text) {
    Bytes b = Head(4);
    b.push_back('R');
    test::Half(b, 0);
    b.push_back(0);
    b.push_back(0);
    test::Append(b, calc);
    b.push_back('[');
    test::Append(b, text);
    b.push_back(0);
    return b;
}

TEST_F(NfoDocumentTest, AVersion4DocumentReadsItsRowsUpToTheEndMarker) {
    const Bytes bytes = Version4(BoxBytes("x^2"), BoxBytes("text"));
    std::int32_t error = -1;
    test::DocumentPtr back = ReadBack(bytes, &error);
    ASSERT_EQ(error, 0);
    ASSERT_EQ(back->RowCount(), 2);
    EXPECT_EQ(RowText(back->Row(0)), "x^2");
    EXPECT_EQ(RowText(back->Row(1)), "text");
    EXPECT_STREQ(back->Name(), "");
}

TEST_F(NfoDocumentTest, AStreamErrorMidwayDeletesEveryRowRead) {
    Bytes bytes = Version4(BoxBytes("x^2"), BoxBytes("text"));
    bytes.resize(bytes.size() - 4);
    std::int32_t error = 0;
    test::DocumentPtr back = ReadBack(bytes, &error);
    EXPECT_EQ(error, kStreamErrNoMemory);
    EXPECT_EQ(back->RowCount(), 0);

    // A marker of no row kind ends the reading the same way.
    Bytes unknown = Version4(BoxBytes("x^2"), BoxBytes("text"));
    unknown.back() = '?';
    unknown.push_back(0);
    back = ReadBack(unknown, &error);
    EXPECT_EQ(error, kStreamErrNoMemory);
    EXPECT_EQ(back->RowCount(), 0);
}

TEST_F(NfoDocumentTest, WritingWithALastRowStopsAfterItAndStillEndsTheRows) {
    NfoDocument document;
    document.SetOwnsRows(true);
    document.AppendRow(CalcRow("1"));
    document.AppendRow(CalcRow("2"));
    document.AppendRow(CalcRow("3"));
    GuiObject* last = document.Row(1);
    const Bytes bytes = test::WriteTwoPass([&](DataOutStream& out) {
                            out.WriteU32(1);
                            document.Write(out, last);
                            NfoWriteNotebookFolder(out);
                            out.WriteByte(0);
                        }).bytes;
    std::int32_t error = -1;
    test::DocumentPtr back = ReadBack(bytes, &error);
    ASSERT_EQ(error, 0);
    ASSERT_EQ(back->RowCount(), 2);
    EXPECT_EQ(RowText(back->Row(1)), "2");
}

TEST_F(NfoDocumentTest, AVersion2StripHasItsObjectReferenceRightAfterTheType) {
    Bytes bytes = Head(2);
    bytes.push_back('\\');
    test::Append(bytes, BoxBytes("graph"));
    test::Half(bytes, 237);
    test::Word(bytes, 2);  // the strip data, new in the stream
    test::Word(bytes, 237);
    test::Half(bytes, 2);
    test::Word(bytes, 0);
    test::Word(bytes, 0);  // an image without variable
    bytes.push_back(0);
    std::int32_t error = -1;
    test::DocumentPtr back = ReadBack(bytes, &error);
    ASSERT_EQ(error, 0);
    ASSERT_EQ(back->RowCount(), 1);
    auto* strip = dynamic_cast<NfoStripRow*>(back->Row(0));
    ASSERT_NE(strip, nullptr);
    auto* data = dynamic_cast<NfoStripData*>(strip->StripDataIfAny());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->HolderClass(), 237u);
    EXPECT_FALSE(data->Image().Exists());

    // Without its object the strip, and with it the document, is refused.
    Bytes missing = Head(2);
    missing.push_back('\\');
    test::Append(missing, BoxBytes("graph"));
    test::Half(missing, 237);
    test::Word(missing, 0);
    missing.push_back(0);
    back = ReadBack(missing, &error);
    EXPECT_EQ(error, kStreamErrNoMemory);
    EXPECT_EQ(back->RowCount(), 0);
}

TEST_F(NfoDocumentTest, AGenericStripKeepsItsWindowTypeAndMarksTheDocumentAsOlderFormat) {
    NfoDocument document;
    document.SetOwnsRows(true);
    document.AppendRow(NfoCreateStripRow(213));
    const Bytes first = Written(document);

    std::int32_t error = -1;
    test::DocumentPtr back = ReadBack(first, &error);
    ASSERT_EQ(error, 0);
    ASSERT_EQ(back->RowCount(), 1);
    auto* strip = dynamic_cast<NfoStripRow*>(back->Row(0));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->Kind(), kNfoGenericKind);
    EXPECT_EQ(strip->StoredType(), 213);
    EXPECT_EQ(strip->StripDataIfAny(), nullptr);
    EXPECT_TRUE(back->OlderFormat());
    EXPECT_EQ(QueuedNotices(kNfoUnknownDataMessage), 1u);
    EXPECT_EQ(Written(*back), first) << "213 goes back, never 233";
}

TEST_F(NfoDocumentTest, StripKindsFollowTheWindowTypeTheyWereMadeFor) {
    struct Case {
        std::uint16_t type;
        std::uint16_t kind;
    };
    for (const Case& c : {Case{214, 237}, Case{225, 237}, Case{228, 229}, Case{204, 204},
                          Case{205, kNfoGenericKind}, Case{240, kNfoGenericKind}}) {
        std::unique_ptr<NfoStripRow> row(NfoCreateStripRow(c.type));
        EXPECT_EQ(row->Kind(), c.kind) << c.type;
    }
    // A Graph strip keeps the set-up in the set-up-only holder.
    std::unique_ptr<NfoStripRow> graph(NfoCreateStripRow(204));
    auto* data = dynamic_cast<NfoStripData*>(graph->StripData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->ClassId(), kNfoSetupOnlyClass);
}

// ---- refused documents change nothing that is stored ----

class NfoRefusedDocumentTest : public NfoDocumentTest {
protected:
    static void SetFlags(std::uint8_t fill) {
        const Bytes flags(kOsSetupFlags1, fill);
        ASSERT_EQ(McsStoreVar("system", "StupFLG1", kOsTypeSetupFlags, kOsSetupFlags1,
                              flags.data()),
                  0);
        OsLoadSetupFlags();
    }

    // A document of every part that reading restores: rows, a strip with
    // its variable, a notebook folder and a set-up that is not the present one.
    Bytes WrittenUnderOtherSetup() {
        SetFlags(0x11);
        FinSetSetting(kFinDateFormat, 2);
        EXPECT_EQ(NfoClearNotebookFolder(), 0);
        EXPECT_EQ(Store("Nofo", "notes", 8, 0x5A), 0);
        NfoDocument document;
        document.SetOwnsRows(true);
        document.AppendRow(CalcRow("1+2"));
        NfoStripRow* strip = NfoCreateStripRow(237);
        auto* data = dynamic_cast<NfoStripData*>(strip->StripData());
        EXPECT_NE(data, nullptr);
        if (data != nullptr) {
            data->Image().Activate();
            EXPECT_EQ(Store(data->Image().Folder(), data->Image().Name().c_str(), 12, 0x33, 6), 0);
            data->Image().Commit();
        }
        document.AppendRow(strip);
        document.AppendRow(TextRow("notes"));
        Bytes bytes = Written(document);

        // The user's own state, which a refused document must leave alone.
        SetFlags(0x22);
        McsDeleteVar(kFinSettingsFolder, kFinSettingsName);
        EXPECT_EQ(NfoClearNotebookFolder(), 0);
        EXPECT_EQ(Store("Nofo", "mine", 4, 0x77), 0);
        EXPECT_EQ(Store("main", "keep", 4, 0x44), 0);
        return bytes;
    }
};

TEST_F(NfoRefusedDocumentTest, ARefusedDocumentLeavesTheFolderTheSetupAndEveryVariableAsTheyWere) {
    const Bytes whole = WrittenUnderOtherSetup();
    const test::StoredVariables before = test::EveryStoredVariable();
    ASSERT_TRUE(before.count("Nofo/mine"));
    ASSERT_FALSE(before.count("system/FinaForm"));

    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes newer = whole;
    newer[9] = 14;  // the version's low byte
    // The whole document as the one linked object of another (numbered
    // past the objects inside), which refuses it as no member once it has
    // read.
    Bytes inside;
    test::Word(inside, 100);
    test::Word(inside, 201);
    test::Half(inside, 13);
    test::Word(inside, 1);
    inside.insert(inside.end(), whole.begin(), whole.end());
    std::vector<Case> cases = {
        {"cut at its last byte", Bytes(whole.begin(), whole.end() - 1)},
        {"cut inside the folder block", Bytes(whole.begin(), whole.end() - 6)},
        {"cut after the set-up", Bytes(whole.begin(), whole.begin() + 90)},
        {"of a newer version", newer},
        {"inside a refused one", inside},
    };
    for (const Case& c : cases) {
        std::int32_t error = 0;
        test::DocumentPtr back = ReadBack(c.bytes, &error);
        EXPECT_NE(error, 0) << c.what;
        if (back) EXPECT_EQ(back->RowCount(), 0) << c.what;
        back.reset();
        EXPECT_EQ(test::StoredChanges(before, test::EveryStoredVariable()), "") << c.what;
        EXPECT_EQ(OsGetSetupFlagCache()[0], 0x22) << c.what;
    }

    // The whole document, read, brings its folder and its set-up along.
    std::int32_t error = -1;
    test::DocumentPtr back = ReadBack(whole, &error);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(back->RowCount(), 3);
    EXPECT_EQ(NfoFolderVarNames("Nofo"), std::vector<std::string>{"notes"});
    EXPECT_EQ(Data("Nofo", "notes"), Bytes(8, 0x5A));
    EXPECT_EQ(OsGetSetupFlagCache()[0], 0x11);
    EXPECT_EQ(FinGetSetting(kFinDateFormat), 2);
    EXPECT_EQ(Data("main", "keep"), Bytes(4, 0x44));
}

TEST_F(NfoRefusedDocumentTest, AnObjectTheStreamRefusesIsNeverReleasedAgain) {
    // The document's one linked object claims, in little-endian order, the
    // document's own number: the stream deletes the holder it had made.
    Bytes bytes = Head(13);
    bytes.resize(bytes.size() - 4);
    test::Word(bytes, 1);
    for (std::uint8_t b : {1, 0, 0, 0, 0xCA, 0, 0, 0, 0}) bytes.push_back(b);
    ASSERT_EQ(bytes.size(), 23u);
    const test::StoredVariables before = test::EveryStoredVariable();
    std::int32_t error = 0;
    test::DocumentPtr back = ReadBack(bytes, &error);
    EXPECT_NE(error, 0);
    back.reset();
    EXPECT_EQ(test::StoredChanges(before, test::EveryStoredVariable()), "");
}

}  // namespace
}  // namespace tl
