#include "apps/spreadsheet/sheet_stream.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "algebra/text/expr_ref.h"
#include "algebra/text/txt_tree_copy.h"
#include "apps/spreadsheet/sheet_document.h"
#include "base/app_data_header.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/object_registry.h"
#include "base/os_busy_guard.h"
#include "base/stream_errors.h"
#include "base/stream_packer.h"
#include "base/var_stream.h"

namespace tl {

namespace {

constexpr int kFormatRecordBytes = 4;
constexpr int kCellRecordBytes = 2;
// A column holds rows 1-999; the format lists have an entry 0 for the
// header row or column.
constexpr int kMaxColumnEntries = kSheetRows;
constexpr int kMaxRowFormatEntries = kSheetRows + 1;
constexpr int kMaxColumnFormatEntries = kSheetColumns + 1;

AppDataHeader SheetHeader() { return AppDataHeader("Spreadsheet", "Sheet", 1, 0); }

// The format bits both records share, from digits to the message flag.
void PutFormatBits(BitWriter& bits, const SheetCellFormat& f) {
    bits.Put(static_cast<std::uint32_t>(f.Digits()), 4);
    bits.Put(static_cast<std::uint32_t>(f.Mode()), 2);
    bits.Put(static_cast<std::uint32_t>(f.Alignment()), 2);
    bits.Put(f.Font() == 28 ? 1 : 0, 1);
    bits.Put(f.Decimal() ? 1 : 0, 1);
    bits.Put(f.ExpressionEntry() ? 1 : 0, 1);
    bits.Put(f.IsMessage() ? 1 : 0, 1);
}

void GetFormatBits(BitReader& bits, SheetCellFormat& f) {
    f.SetDigits(static_cast<int>(bits.Get(4)));
    f.SetMode(static_cast<int>(bits.Get(2)));
    f.SetAlignment(static_cast<int>(bits.Get(2)));
    f.SetFont(bits.Get(1) ? 28 : 27);
    f.SetDecimal(bits.Get(1) != 0);
    f.SetExpressionEntry(bits.Get(1) != 0);
    f.SetMessageFlag(bits.Get(1) != 0);
}

bool CountOk(DataInStream& in, int count, int limit) {
    if (count <= limit) return true;
    in.LatchError(kStreamErrUnknownData);
    return false;
}

}  // namespace

// --- records ----------------------------------------------------------------

void SheetWriteFormatRecord(DataOutStream& out, const SheetCellFormat& format) {
    BitWriter& bits = out.Bits();
    bits.SetBlockSize(kFormatRecordBytes);
    bits.Put(static_cast<std::uint32_t>(format.Size()), 8);
    PutFormatBits(bits, format);
    bits.Put(0, 12);
    bits.Flush();
}

void SheetReadFormatRecord(DataInStream& in, SheetCellFormat& format) {
    BitReader& bits = in.Bits();
    bits.SetBlockSize(kFormatRecordBytes);
    format.SetSize(static_cast<int>(bits.Get(8)));
    GetFormatBits(bits, format);
    bits.Get(12);
    bits.Reset();
}

void SheetWriteCellRecord(DataOutStream& out, const SheetCell& cell) {
    BitWriter& bits = out.Bits();
    bits.SetBlockSize(kCellRecordBytes);
    PutFormatBits(bits, cell);
    bits.Put(0, 4);
    bits.Flush();
    const int kind = cell.ContentKind();
    out.WriteByte(static_cast<std::uint8_t>(kind));
    if (kind == kSheetText) {
        const std::string& text = *cell.Text();
        out.WriteU32(static_cast<std::uint32_t>(text.size()));
        out.Write(text.data(), static_cast<int>(text.size()));
    } else if (kind == kSheetFormula || kind == kSheetValue) {
        out.WriteByte(1);
        ExprRef::ExprRefFromTree(cell.Input()).WriteTo(out);
    }
}

void SheetReadCellRecord(DataInStream& in, SheetCell& cell) {
    BitReader& bits = in.Bits();
    bits.SetBlockSize(kCellRecordBytes);
    GetFormatBits(bits, cell);
    bits.Get(4);
    bits.Reset();
    // Clearing the content clears the message flag the record just gave.
    const bool message = cell.IsMessage();
    cell.ClearContent();
    const int kind = in.ReadByte();
    if (kind == kSheetText) {
        const std::uint32_t length = in.ReadU32();
        if (!in.IsGood()) return;
        if (length > kSheetMaxTextBytes) {
            in.SetError(kStreamErrShortRead);
            return;
        }
        std::string text(length, '\0');
        in.Read(text.data(), static_cast<int>(length));
        if (in.IsGood()) cell.SetText(text);
    } else if (kind == kSheetFormula || kind == kSheetValue) {
        if (in.ReadByte() != 0) {
            ExprRef input;
            input.ReadFrom(in);
            ExprNode* tree = input.MakeUnique();
            if (tree && in.IsGood()) {
                if (kind == kSheetFormula)
                    cell.SetFormula(tree);
                else
                    cell.SetValue(tree);
            } else if (tree) {
                CasFreeTreeWith(tree, std::free);
            }
        }
    }
    cell.SetMessageFlag(message);
    cell.SetCalcState(kSheetCalcDirty);
}

void SheetWriteList(DataOutStream& out, const SheetCellList& list, bool cells) {
    out.WriteU16(static_cast<std::uint16_t>(list.EntryCount()));
    for (int i = 0; i < list.EntryCount(); ++i) {
        const SheetCellFormat* entry = list.Entry(i);
        if (!entry) {
            out.WriteByte(0);
            continue;
        }
        out.WriteByte(1);
        if (cells && entry->IsCell())
            SheetWriteCellRecord(out, *static_cast<const SheetCell*>(entry));
        else if (cells)
            SheetWriteCellRecord(out, SheetCell());
        else
            SheetWriteFormatRecord(out, *entry);
    }
}

void SheetReadList(DataInStream& in, SheetCellList& list, bool cells, int maxEntries) {
    list.ReleaseAll();
    const int count = in.ReadU16();
    if (!in.IsGood() || !CountOk(in, count, maxEntries)) return;
    for (int i = 0; i < count && in.IsGood(); ++i) {
        if (in.ReadByte() == 0 || !in.IsGood()) continue;
        if (cells) {
            auto* cell = new SheetCell;
            list.SetEntry(i, cell);
            SheetReadCellRecord(in, *cell);
        } else {
            auto* format = new SheetCellFormat;
            list.SetEntry(i, format);
            SheetReadFormatRecord(in, *format);
        }
    }
}

// --- the document's record --------------------------------------------------

void SheetDocument::WriteTo(DataOutStream& out) {
    out.WriteU32(ObjectFactory::kSizedClassId);
    const int mode = out.SetPacking(StreamPacker::kModePlain);
    out.WriteU32(measuredSize_);
    out.SetPacking(mode);
    StreamPacker* packer = out.GetPacker();
    const std::int32_t start = packer ? packer->OutputCount() : 0;
    StoredCollection::WriteTo(out);
    Write(out);
    // The sizing pass measures what the writing pass stores.
    if (!out.IsWritingPass() && packer)
        measuredSize_ = static_cast<std::uint32_t>(packer->OutputCount() - start - 4);
}

void SheetDocument::Write(DataOutStream& out) {
    OsBusyGuard busy;
    const int old = out.SetPackedMode(StreamPacker::kModePacked);
    const int columns = std::min(columnsInUse_, EntryCount());
    out.WriteU16(static_cast<std::uint16_t>(rowsInUse_));
    out.WriteU16(static_cast<std::uint16_t>(columns));
    out.WriteByte(static_cast<std::uint8_t>(seriesOrientation_ != 0));
    SheetWriteList(out, columnFormats_, false);
    SheetWriteList(out, rowFormats_, false);
    for (int c = 1; c <= columns; ++c) {
        const SheetColumn* column = ColumnAt(c);
        out.WriteByte(column ? 1 : 0);
        if (column) SheetWriteList(out, *column, true);
    }
    out.WriteByte(chart_ ? 1 : 0);
    if (chart_) chart_->WriteTo(out);
    SheetWriteCellRecord(out, *DefaultCell());
    out.SetPacking(old);
    modified_ = false;
}

void SheetDocument::ReadFrom(DataInStream& in) {
    OsBusyGuard busy;
    Reset();
    needsRecalc_ = true;
    // The collection's header. A sheet never has members: objects read as
    // members would be left to nobody, so any count but 0 is refused.
    const int version = in.ReadU16();
    if (!in.IsGood()) return;
    if (version > kVersion) {
        in.LatchError(kStreamErrNewerVersion);
        return;
    }
    if (in.ReadU32() != 0 || !in.IsGood()) {
        if (in.IsGood()) in.LatchError(kStreamErrUnknownData);
        return;
    }
    int old = -1;
    if (version > 2) old = in.ReadPackingMode();
    if (in.IsGood()) ReadBody(in, version);
    if (old >= 0) in.SetPacking(old);
}

void SheetDocument::ReadBody(DataInStream& in, int version) {
    const int rows = in.ReadU16();
    const int columns = in.ReadU16();
    if (!in.IsGood()) return;
    // Counts from outside bound every loop below.
    if (rows > kSheetRows || columns > kSheetColumns) {
        in.LatchError(kStreamErrUnknownData);
        return;
    }
    seriesOrientation_ = in.ReadByte() != 0 ? 1 : 0;
    SheetReadList(in, columnFormats_, false, kMaxColumnFormatEntries);
    SheetReadList(in, rowFormats_, false, kMaxRowFormatEntries);
    // Columns without an object still count: written back, they are there.
    ReleaseAll();
    Resize(columns);
    for (int c = 0; c < columns && in.IsGood(); ++c) {
        if (in.ReadByte() == 0 || !in.IsGood()) continue;
        auto* column = new SheetColumn;
        SetEntry(c, column);
        SheetReadList(in, *column, true, kMaxColumnEntries);
    }
    rowsInUse_ = rows;
    columnsInUse_ = columns;
    EnsureFirstCell();
    modified_ = false;
    chart_.Release();
    // A read past an error would replace the error's code.
    if (!in.IsGood()) return;
    if (in.ReadByte() != 0 && in.IsGood()) {
        auto* settings = new ChartSettings;
        settings->ReadFrom(in, version);
        settings->source.document = this;
        if (in.IsGood())
            chart_.Assign(settings);
        else
            delete settings;
    }
    if (version > 1 && in.IsGood()) SheetReadCellRecord(in, *DefaultCell());
}

void SheetDocument::InstallFrom(const SheetDocument& read) {
    CopyFrom(read);
    seriesOrientation_ = read.seriesOrientation_;
    chart_ = read.chart_;
    if (chart_) chart_->source.document = this;
    needsRecalc_ = true;
    modified_ = false;
}

StoredObject* SheetDocumentFactory::Make(std::uint32_t classId) {
    if (classId != kTypeId) return nullptr;
    return new (std::nothrow) SheetDocument(1, 1);
}

// --- the stored sheet -------------------------------------------------------

void SheetWriteStored(DataOutStream& out, SheetDocument& document) {
    SheetHeader().WriteTo(out);
    out.WriteObject(&document);
}

SheetDocument* SheetReadStored(DataInStream& in) {
    ObjectRegistry registry;
    registry.Add(new SheetDocumentFactory);
    ObjectFactory* previous = in.Factory();
    in.SetFactory(&registry);
    AppDataHeader header = SheetHeader();
    header.ReadFrom(in);
    StoredObject* object = in.IsGood() ? in.ReadObject() : nullptr;
    in.SetFactory(previous);
    auto* document = dynamic_cast<SheetDocument*>(object);
    if (object && !document) {
        delete object;
        if (in.IsGood()) in.LatchError(kStreamErrUnknownData);
    }
    if (document && !in.IsGood()) {
        delete document;
        return nullptr;
    }
    if (!document && in.IsGood()) in.LatchError(kStreamErrUnknownData);
    return document;
}

std::int32_t SheetSaveVar(SheetDocument& document, const char* name, const char* folder) {
    return VarWriteWhole(name, folder, kSheetVarType,
                         [&document](DataOutStream& out) { SheetWriteStored(out, document); });
}

std::int32_t SheetLoadVar(SheetDocument& target, const char* name, const char* folder) {
    VarInStream in(name, folder, kSheetVarType);
    std::unique_ptr<SheetDocument> read(SheetReadStored(in));
    const std::int32_t error = in.GetError();
    in.Close();
    if (!read) return error != 0 ? error : kStreamErrUnknownData;
    target.InstallFrom(*read);
    return 0;
}

}  // namespace tl
