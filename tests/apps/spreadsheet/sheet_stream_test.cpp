// The stored sheet: the bytes of its header, object record and records, a
// golden sheet, round trips, old and damaged records, chart settings and the
// options variable.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "apps/spreadsheet/chart_settings.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_options.h"
#include "apps/spreadsheet/sheet_stream.h"
#include "base/app_data_header.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/stream_errors.h"
#include "base/var_stream.h"
#include "sheet_fixture.h"

namespace tl::test {
namespace {

constexpr const char* kFolder = "system";

class SheetStreamTest : public SheetTest {
protected:
    static std::vector<std::uint8_t> Stored(const char* name, const char* folder = kFolder) {
        McsAddr data = 0;
        std::uint32_t size = 0;
        if (McsFindVar(folder, name, nullptr, nullptr, &data, &size)) return {};
        const std::uint8_t* p = McsPtr(data, size);
        return std::vector<std::uint8_t>(p, p + size);
    }
    static void Put(const char* name, std::vector<std::uint8_t> bytes, const char* folder = kFolder) {
        bytes.resize((bytes.size() + 3) & ~std::size_t{3});
        McsUnlockVar(folder, name);
        McsDeleteVar(folder, name);
        ASSERT_EQ(McsStoreVar(folder, name, kSheetVarType, static_cast<std::uint32_t>(bytes.size()),
                              bytes.data()),
                  0);
    }
    // Both passes of a writer into a variable.
    static std::vector<std::uint8_t> Written(const std::function<void(DataOutStream&)>& write) {
        {
            VarOutStream out("tmpw", kFolder, kSheetVarType);
            write(out);
            out.Finish();
            write(out);
            EXPECT_EQ(out.GetError(), 0);
            out.Close();
        }
        return Stored("tmpw");
    }
    static std::vector<std::uint8_t> Save(SheetDocument& doc) {
        EXPECT_EQ(SheetSaveVar(doc, "sss", kFolder), 0);
        return Stored("sss");
    }
    static std::uint32_t Be32(const std::vector<std::uint8_t>& b, std::size_t at) {
        return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
               (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
    }
    // A plain (version 1 or 2) record around a body the test writes.
    static void WriteOldSheet(DataOutStream& out, int version,
                              const std::function<void(DataOutStream&)>& body) {
        AppDataHeader("Spreadsheet", "Sheet", 1, 0).WriteTo(out);
        out.WriteU32(1);
        out.WriteU32(200);
        out.WriteU32(0);
        out.WriteU32(228);
        out.WriteU16(static_cast<std::uint16_t>(version));
        out.WriteU32(0);
        body(out);
    }
    // Rows, columns, orientation, empty format lists.
    static void BodyHead(DataOutStream& out, int rows, int columns) {
        out.WriteU16(static_cast<std::uint16_t>(rows));
        out.WriteU16(static_cast<std::uint16_t>(columns));
        out.WriteByte(0);
        out.WriteU16(0);
        out.WriteU16(0);
    }
    // A column of one text cell in the default format.
    static void TextColumn(DataOutStream& out, std::uint32_t length, const std::string& text) {
        out.WriteByte(1);
        out.WriteU16(1);
        out.WriteByte(1);
        out.WriteByte(0x14);  // mode 1, alignment 1 (the default word's bits)
        out.WriteByte(0x40);  // expression entry
        out.WriteByte(1);
        out.WriteU32(length);
        out.Write(text.data(), static_cast<int>(text.size()));
    }
    std::int32_t Load(SheetDocument& target, const std::vector<std::uint8_t>& bytes) {
        Put("sld", bytes);
        return SheetLoadVar(target, "sld", kFolder);
    }
    static std::string Edit(const SheetDocument& doc, int row, int column) {
        const SheetCell* cell = doc.CellAt(row, column);
        return cell ? cell->EditText() : "none";
    }

    // A sheet with every kind of content, formats and a chart.
    void FillComplete(SheetDocument& doc) {
        doc.SetCellText("ab", 1, 1, 2);
        doc.SetCellText("3", 2, 1, 2);
        doc.SetCellText("=A2+1", 3, 1, 2);
        doc.SetCellText("=sum(A1:$B$3)", 4, 2, 2);
        doc.SetCellText("1.5", 5, 3, 2);
        doc.CellAt(5, 3)->SetMode(0);
        doc.CellAt(5, 3)->SetDigits(3);
        doc.CellAt(2, 1)->SetFont(28);
        auto* column = doc.NewFormat();
        column->SetSize(60);
        column->SetAlignment(2);
        doc.ColumnFormats().SetEntry(2, column);
        auto* row = doc.NewFormat();
        row->SetSize(11);
        row->SetDecimal(true);
        doc.RowFormats().SetEntry(3, row);
        doc.DefaultCell()->SetFont(28);
        auto* chart = new ChartSettings(ChartSource(&doc, SheetRange::Make(1, 1, 3, 2), 1));
        chart->kind = 14;
        chart->flags = 0x0104;
        chart->regressions.push_back({0x01020304, 1});
        chart->marked = {0, 1};
        chart->binStart = BcdValue::BcdValFromInt(2);
        chart->binWidth = BcdValue::BcdValFromInt(5);
        doc.SetChart(chart);
    }
};

TEST_F(SheetStreamTest, ANewSheetWritesHeaderObjectRecordAndPackedBody) {
    SheetDocument doc;
    doc.SetCellText("ab", 1, 1, 2);
    const std::vector<std::uint8_t> b = Save(doc);
    ASSERT_GT(b.size(), 43u);
    std::uint8_t header[AppDataHeader::kStoredBytes];
    ASSERT_EQ(AppDataHeader("Spreadsheet", "Sheet", 1, 0).Encode(header), 0);
    EXPECT_TRUE(std::equal(header, header + 26, b.begin()));
    EXPECT_EQ(Be32(b, 26), 1u);    // object index
    EXPECT_EQ(Be32(b, 30), 200u);  // sized form
    EXPECT_EQ(Be32(b, 38), 228u);
    EXPECT_EQ(b[42], 0);  // version 3
    EXPECT_EQ(b[43], 3);
    EXPECT_EQ(Be32(b, 44), 0u);  // members
    EXPECT_EQ(b[48], 3);         // packing
    // The size counts every stored byte after the type. The variable holds
    // whole words, so up to three zero bytes may follow.
    const std::uint32_t size = Be32(b, 34);
    EXPECT_LE(42 + size, b.size());
    EXPECT_GT(42 + size + 4, b.size());

    SheetDocument back;
    ASSERT_EQ(SheetLoadVar(back, "sss", kFolder), 0);
    EXPECT_EQ(Edit(back, 1, 1), "ab");
    EXPECT_EQ(Save(back), b);
}

TEST_F(SheetStreamTest, ACompleteSheetMatchesItsGoldenBytes) {
    SheetDocument doc;
    FillComplete(doc);
    const std::vector<std::uint8_t> bytes = Save(doc);
    const std::string path = std::string(TL_TEST_DATA_DIR) + "/spreadsheet/sheet_complete.bin";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const std::string actual = std::string(TL_TEST_OUTPUT_DIR) + "/sheet_complete.actual.bin";
        std::filesystem::create_directories(TL_TEST_OUTPUT_DIR);
        std::ofstream(actual, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        FAIL() << "no golden " << path << "; the bytes written are in " << actual;
    }
    const std::vector<std::uint8_t> golden((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, golden);

    // The golden reads back to the same sheet.
    SheetDocument back;
    ASSERT_EQ(Load(back, golden), 0);
    EXPECT_EQ(Edit(back, 4, 2), "=sum(A1:$B$3)");
}

TEST_F(SheetStreamTest, ARoundTripKeepsContentsAndFormatsButNoResults) {
    SheetDocument doc;
    FillComplete(doc);
    const std::vector<std::uint8_t> first = Save(doc);
    SheetDocument back;
    back.SetNeedsRecalc(false);
    ASSERT_EQ(SheetLoadVar(back, "sss", kFolder), 0);
    EXPECT_TRUE(back.NeedsRecalc());
    EXPECT_FALSE(back.Modified());
    EXPECT_EQ(back.RowsInUse(), 5);
    EXPECT_EQ(back.ColumnsInUse(), 3);
    for (auto [row, column, text] : std::vector<std::tuple<int, int, std::string>>{
             {1, 1, "ab"}, {2, 1, "3"}, {3, 1, "=A2+1"}, {4, 2, "=sum(A1:$B$3)"}, {5, 3, "1.5"}}) {
        SCOPED_TRACE(text);
        const SheetCell* was = doc.CellAt(row, column);
        const SheetCell* cell = back.CellAt(row, column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->EditText(), text);
        EXPECT_EQ(cell->ContentKind(), was->ContentKind());
        EXPECT_EQ(cell->CalcState(), kSheetCalcDirty);
        EXPECT_EQ(cell->Result(), nullptr);
        EXPECT_EQ(cell->Attributes() & 0xDC0F8000u, was->Attributes() & 0xDC0F8000u);
    }
    EXPECT_EQ(back.ColumnFormats().SizeAt(2), 60);
    EXPECT_EQ(back.ColumnFormats().Entry(2)->Alignment(), 2);
    EXPECT_TRUE(back.RowFormats().Entry(3)->Decimal());
    EXPECT_EQ(back.DefaultCell()->Font(), 28);
    ASSERT_NE(back.Chart(), nullptr);
    EXPECT_EQ(back.Chart()->source, doc.Chart()->source);
    EXPECT_EQ(back.Chart()->source.document, &back);  // told about its document
    EXPECT_EQ(back.Chart()->regressions, doc.Chart()->regressions);
    EXPECT_EQ(back.Chart()->marked, doc.Chart()->marked);
    EXPECT_TRUE(back.Chart()->binWidth == 5);
    EXPECT_EQ(back.Chart()->flags, 0x0104);
    EXPECT_EQ(Save(back), first);
}

// A cell kept as typed with its error, and a quoted text in an expression
// cell, are message cells: they come back as messages with their codes.
TEST_F(SheetStreamTest, MessageCellsKeepTheirFlagCodeAndTextThroughASave) {
    SheetDocument doc;
    doc.SetCellText("=A1&\"!\"", 1, 1, 2);
    doc.SetCellText("=1+", 2, 1, 2);
    auto* quoted = new SheetCell;
    quoted->SetExpressionEntry(true);
    quoted->SetFromText("\"ab\"", nullptr, false, true);
    doc.PutCell(3, 1, quoted);
    struct Case {
        int row;
        std::string edit;
    } cases[] = {{1, "=A1&\"!\""}, {2, "=1+"}, {3, "\"ab\""}};
    for (const Case& c : cases) {
        const SheetCell* cell = doc.CellAt(c.row, 1);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(cell->IsMessage()) << c.edit;
    }
    const std::vector<std::uint8_t> first = Save(doc);
    SheetDocument back;
    ASSERT_EQ(SheetLoadVar(back, "sss", kFolder), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        const SheetCell* was = doc.CellAt(c.row, 1);
        const SheetCell* cell = back.CellAt(c.row, 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->IsMessage());
        EXPECT_EQ(cell->MessageCode(), was->MessageCode());
        EXPECT_EQ(cell->MessageText(), was->MessageText());
        EXPECT_EQ(cell->EditText(), c.edit);
    }
    EXPECT_NE(back.CellAt(1, 1)->MessageCode(), 0);
    EXPECT_EQ(Save(back), first);
}

TEST_F(SheetStreamTest, AVersionOneSheetReadsWithANewDefaultCell) {
    const auto bytes = Written([](DataOutStream& out) {
        WriteOldSheet(out, 1, [](DataOutStream& o) {
            BodyHead(o, 1, 1);
            TextColumn(o, 2, "hi");
            o.WriteByte(0);  // no chart; no default cell follows
        });
    });
    SheetDocument doc;
    doc.DefaultCell()->SetFont(28);
    ASSERT_EQ(Load(doc, bytes), 0);
    EXPECT_EQ(Edit(doc, 1, 1), "hi");
    EXPECT_EQ(doc.DefaultCell()->Attributes() & ~(0x7Fu << 8),
              SheetCell().Attributes() & ~(0x7Fu << 8));
}

TEST_F(SheetStreamTest, AVersionTwoSheetsChartHasNoBinsAndItsDefaultCellFollows) {
    const auto bytes = Written([](DataOutStream& out) {
        WriteOldSheet(out, 2, [](DataOutStream& o) {
            BodyHead(o, 1, 1);
            TextColumn(o, 2, "hi");
            o.WriteByte(1);
            ChartSource(nullptr, SheetRange::Make(1, 1, 3, 1), 0).WriteTo(o);
            for (int i = 0; i < 4; ++i) BcdValue::BcdValFromInt(i).WriteTo(o);
            o.WriteU32(13);
            o.WriteU32(2);
            o.WriteU16(0x0300);  // flags 3, low byte first
            o.WriteU32(0);
            o.WriteU32(0);
            // No bins: the default cell's record follows, font 28.
            o.WriteByte(0x14);
            o.WriteByte(0x80);
            o.WriteByte(0);
        });
    });
    SheetDocument doc;
    ASSERT_EQ(Load(doc, bytes), 0);
    ASSERT_NE(doc.Chart(), nullptr);
    EXPECT_EQ(doc.Chart()->kind, 13);
    EXPECT_EQ(doc.Chart()->axesMode, 2);
    EXPECT_EQ(doc.Chart()->flags, 3);
    EXPECT_TRUE(doc.Chart()->binStart == 0);
    EXPECT_TRUE(doc.Chart()->binWidth == 0);
    EXPECT_TRUE(doc.Chart()->yRange.hi == 3);
    EXPECT_EQ(doc.DefaultCell()->Font(), 28);
}

TEST_F(SheetStreamTest, DamagedSheetsAreStreamErrorsAndLeaveTheDocument) {
    auto old = [](int rows, int columns, std::uint32_t length, std::string text) {
        return Written([=](DataOutStream& out) {
            WriteOldSheet(out, 2, [=](DataOutStream& o) {
                BodyHead(o, rows, columns);
                TextColumn(o, length, text);
                o.WriteByte(0);
            });
        });
    };
    SheetDocument good;
    FillComplete(good);
    std::vector<std::uint8_t> newer = Save(good);
    newer[43] = 4;
    std::vector<std::uint8_t> cut = Save(good);
    cut.resize((cut.size() - 8) & ~std::size_t{3});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::int32_t error;  // 0: any error
    } cases[] = {
        {"text over 0x7FFF", old(1, 1, 0x8000, "x"), kStreamErrShortRead},
        {"1000 rows in use", old(1000, 1, 1, "x"), 0},
        {"65 columns in use", old(1, 65, 1, "x"), 0},
        {"version 4", newer, kStreamErrNewerVersion},
        {"cut off", cut, 0},
        {"short text", old(1, 1, 40, "x"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SheetDocument doc;
        doc.SetCellText("keep", 1, 1, 2);
        const std::int32_t error = Load(doc, c.bytes);
        if (c.error != 0)
            EXPECT_EQ(error, c.error);
        else
            EXPECT_NE(error, 0);
        EXPECT_EQ(Edit(doc, 1, 1), "keep");
        EXPECT_EQ(doc.Chart(), nullptr);
    }
}

TEST_F(SheetStreamTest, ChartSettingsStoreFlagsAndModelCodesLowByteFirst) {
    ChartSettings s;
    EXPECT_EQ(s.flags, ChartSettings::kFlagAutoBins);
    EXPECT_EQ(s.axesMode, 0);
    s.flags = 0x0104;
    s.regressions.push_back({0x0A0B0C0D, 2});
    const auto b = Written([&](DataOutStream& out) { s.WriteTo(out); });
    constexpr std::size_t kFlags = 22 + 48 + 8;
    EXPECT_EQ(b[kFlags], 0x04);
    EXPECT_EQ(b[kFlags + 1], 0x01);
    EXPECT_EQ(Be32(b, kFlags + 2), 1u);
    EXPECT_EQ(b[kFlags + 6], 0x0D);
    EXPECT_EQ(b[kFlags + 9], 0x0A);
    EXPECT_EQ(Be32(b, kFlags + 10), 2u);

    // Version 2 has no bins: they stay 0.
    s.binStart = BcdValue::BcdValFromInt(4);
    const auto withBins = Written([&](DataOutStream& out) { s.WriteTo(out); });
    Put("cs", withBins);
    VarInStream in("cs", kFolder, kSheetVarType);
    ChartSettings v2;
    v2.ReadFrom(in, 2);
    EXPECT_EQ(in.GetError(), 0);
    EXPECT_TRUE(v2.binStart == 0);
    EXPECT_EQ(v2.flags, 0x0104);
    EXPECT_EQ(v2.regressions, s.regressions);
}

TEST_F(SheetStreamTest, ChartArrayCountsBeyondTheStreamAreErrors) {
    for (std::uint32_t count : {65u, 3u, 0x7FFFFFFFu}) {
        SCOPED_TRACE(count);
        const auto b = Written([&](DataOutStream& out) {
            ChartSettings().source.WriteTo(out);
            for (int i = 0; i < 4; ++i) BcdValue::BcdValFromInt(i).WriteTo(out);
            out.WriteU32(1);
            out.WriteU32(0);
            out.WriteU16(0);
            out.WriteU32(count);  // regressions
            out.WriteU32(0);
        });
        Put("cs", b);
        VarInStream in("cs", kFolder, kSheetVarType);
        ChartSettings s;
        s.ReadFrom(in, 3);
        EXPECT_NE(in.GetError(), 0);
        EXPECT_LE(s.regressions.size(), 3u);
    }
}

TEST_F(SheetStreamTest, ChartSettingsHandlesShareAndMakeUnique) {
    ChartSettingsRef a(new ChartSettings);
    ChartSettingsRef b = a;
    EXPECT_EQ(a->UseCount(), 2);
    b.MakeUnique();
    EXPECT_NE(a.Get(), b.Get());
    EXPECT_EQ(a->UseCount(), 1);
    EXPECT_EQ(b->UseCount(), 1);
    b->kind = 11;
    EXPECT_EQ(a->kind, 0);
    a.Assign(b.Get());
    EXPECT_EQ(b->UseCount(), 2);
}

TEST_F(SheetStreamTest, ChartSourceNormalisesItsOrigin) {
    const ChartSource s(nullptr, SheetRange::Make(5, 0, 2, 3), 0);
    const SheetRange& r = s.origin;
    EXPECT_EQ(r.row1, 2);
    EXPECT_EQ(r.row2, 5);
    EXPECT_EQ(r.col1, 1);
    EXPECT_EQ(r.col2, 64);
    EXPECT_EQ(s.given.row1, 5);
    const SheetRange whole = ChartSource::NormaliseOrigin(SheetRange::Make(0, 2, 1200, 3));
    EXPECT_EQ(whole.row1, 1);
    EXPECT_EQ(whole.row2, 999);
}

TEST_F(SheetStreamTest, OptionsMoveOutOfTheLegacyFolderAndDefaultWhenUnreadable) {
    SheetOptions options;
    options.Load();  // missing
    EXPECT_EQ(options.scrollBars, 1);
    EXPECT_EQ(options.cursorMovement, 1u);

    options.scrollBars = 0;
    options.cursorMovement = 2;
    ASSERT_EQ(options.Save(), 0);
    const auto saved = Stored(kSheetOptionsName);
    ASSERT_EQ(McsCreateFolder(kSheetLegacyFolder, nullptr), 0);
    ASSERT_EQ(McsMoveVar(kSheetOptionsFolder, kSheetOptionsName, kSheetLegacyFolder, kSheetOptionsName), 0);
    SheetOptions moved;
    moved.Load();
    EXPECT_EQ(moved.scrollBars, 0);
    EXPECT_EQ(moved.cursorMovement, 2u);
    EXPECT_EQ(Stored(kSheetOptionsName), saved);
    int index = 0;
    EXPECT_NE(McsFindFolder(kSheetLegacyFolder, nullptr, &index), 0);

    auto newer = saved;
    newer[27] = 2;  // version 2
    Put(kSheetOptionsName, newer);
    SheetOptions fresh;
    fresh.Load();
    EXPECT_EQ(fresh.scrollBars, 1);
    EXPECT_EQ(fresh.cursorMovement, 1u);
}

}  // namespace
}  // namespace tl::test

namespace tl::test {
namespace {

// Found by the fuzzer: two columns in use without column objects.
TEST_F(SheetStreamTest, ASheetThatReadsWritesTheSameBytesTwice) {
    const std::vector<std::uint8_t> bytes = {0x0c,0x08,0x01,0x00,0x53,0x70,0x72,0x65,0x61,0x64,0x73,0x68,0x65,0x65,0x74,0x00,0x53,0x68,0x65,0x65,0x74,0x00,0x00,0x00,0x01,0x00,0x00,0x00,0x00,0x01,0x00,0x00,0x00,0xc8,0x00,0x00,0x00,0x44,0x00,0x00,0x00,0xe4,0x00,0x03,0x00,0x00,0x00,0x00,0x03,0x16,0x00,0x02,0x00,0x02,0x00,0x00,0x03,0x01,0x14,0x1c,0x02,0xe0,0x09,0x01,0x3c,0x1e,0xc0,0x00,0x00,0x04,0x01,0x0b,0x88,0x0d,0x14,0x00,0x01,0x28,0x1c,0xc0,0x00,0x01,0x00,0x01,0x01,0x1c,0xc0,0x01,0x00,0x00,0x00,0x00,0x00,0x00,0xe4,0x00,0x03,0x00,0x00,0x00,0x00,0x03,0x16,0x00,0x02,0x00,0x02,0x00,0x00,0x03,0x01,0x14,0x1c,0x02,0xe0,0x09,0x02,0x61,0x62,0x01,0x86,0x2e,0x02,0x01,0x1e,0x8a,0x0e,0x05,0x03,0x78,0x20,0x79,0x00,0x86,0x20,0x00,0x00};
    SheetDocument doc;
    if (Load(doc, bytes) != 0) return;
    const std::vector<std::uint8_t> first = Save(doc);
    SheetDocument again;
    ASSERT_EQ(SheetLoadVar(again, "sss", kFolder), 0);
    EXPECT_EQ(Save(again), first);
}

// Found by the fuzzer: a sheet whose member is another sheet. A sheet has no
// members; the count is refused before any object is made.
TEST_F(SheetStreamTest, ASheetWithMembersIsRefused) {
    const std::vector<std::uint8_t> bytes = {0x0c,0x08,0x01,0x00,0x53,0x70,0x72,0x65,0x61,0x64,0x73,0x68,0x65,0x65,0x74,0x00,0x53,0x68,0x65,0x65,0x74,0x00,0x00,0x00,0x01,0x00,0x00,0x00,0x00,0x01,0x00,0x00,0x00,0xc8,0x00,0x00,0x00,0x44,0x00,0x00,0x00,0xe4,0x00,0x03,0x00,0x00,0x00,0xc8,0x00,0x00,0x00,0x44,0x00,0x00,0x00,0xe4,0x00,0x03,0x00,0x00,0x00,0x00,0x03,0x16,0x00,0x02,0x00,0x02,0x00,0x00,0x03,0x01,0x14,0x1c,0x02,0xe0,0x09,0x01,0x3c,0x1e,0xc0,0x00,0x00,0x04,0x01,0x0b,0x88,0x0d,0x14,0x00,0x01,0x28,0x1c,0xc0,0x00,0x01,0x00,0x01,0x01,0x1c,0xc0,0x01,0x00,0x00,0x00,0x02,0x61,0x62,0x01,0x86,0x2e,0x02,0x01,0x1e,0x8a,0x0e,0x05,0x03,0x00,0x00,0x00,0x03,0x16,0x00,0x02,0x00,0x02,0x00,0x00,0x03,0x01,0x14,0x1c,0x02,0xe0,0x09,0x01,0x3c,0x1e,0xc0,0x00,0x00,0x04,0x01,0x0b,0x88,0x0d,0x14,0x00,0x01,0x28,0x1c,0xc0,0x00,0x01,0x00,0x01,0x01,0x1c,0xc0,0x01,0x00,0x00,0x00,0x02,0x61,0x62,0x01,0x86,0x2e,0x02,0x01,0x1e,0x8a,0x0e,0x05,0x03,0x78,0x20,0x79,0x00,0x86,0x20,0x00,0x00};
    SheetDocument doc;
    EXPECT_EQ(Load(doc, bytes), kStreamErrUnknownData);
}

}  // namespace
}  // namespace tl::test
