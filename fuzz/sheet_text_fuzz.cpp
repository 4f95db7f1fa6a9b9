// Text pasted into a sheet from outside (the clipboard, a dropped text):
// tab-separated fields on lines, each entered into its cell. Cell references
// read from any text stay inside the sheet and write back to a text that
// reads as the same reference; the range rewriting of an entry keeps the
// text around the ranges; a paste never stores a cell outside 999 x 64 and
// leaves the bounds of the sheet on its cells. The pasted sheet, stored and
// read back, writes the same bytes and has the same cells: entries kept as
// typed with their errors stay message cells with their codes.
//
// Input: two bytes for the row and the column pasted at (each taken modulo
// the sheet's size plus one, so the edges and just past them are reached),
// then the text.
#include <cstdint>
#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_formula.h"
#include "apps/spreadsheet/sheet_ref.h"
#include "apps/spreadsheet/sheet_stream.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "fuzz_support.h"
#include "handheld/handheld.h"

namespace {

using namespace tl;

void CheckReference(const std::string& text) {
    SheetCellRef ref;
    std::size_t used = 0;
    const int kind = SheetReadCellRef(text.c_str(), &ref, &used);
    if (kind == 0) return;
    fuzz::Expect(used <= text.size(), "a reference reads inside its text");
    fuzz::Expect(ref.RowMagnitude() >= 1 && ref.RowMagnitude() <= kSheetRows, "the row lies on the sheet");
    fuzz::Expect(ref.ColumnMagnitude() >= 1 && ref.ColumnMagnitude() <= kSheetColumns,
                 "the column lies on the sheet");
    SheetCellRef again;
    fuzz::Expect(SheetReadCellRef(ref.ToText().c_str(), &again) == 1, "its text reads back whole");
    fuzz::Expect(again.row == ref.row && again.column == ref.column, "as the same reference");
}

std::vector<std::uint8_t> Stored(const char* name) {
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar("system", name, nullptr, nullptr, &data, &size)) return {};
    const std::uint8_t* p = McsPtr(data, size);
    return std::vector<std::uint8_t>(p, p + size);
}

void CheckStoredForm(SheetDocument& doc) {
    if (SheetSaveVar(doc, "sa", "system") != 0) return;
    SheetDocument back;
    fuzz::Expect(SheetLoadVar(back, "sa", "system") == 0, "a written sheet reads");
    for (int c = 1; c <= doc.ColumnsInUse(); ++c) {
        for (int r = 1; r <= doc.RowsInUse(); ++r) {
            const SheetCell* was = doc.CellAt(r, c);
            const SheetCell* cell = back.CellAt(r, c);
            if (!was || was->ContentKind() == kSheetEmpty) continue;
            fuzz::Expect(cell != nullptr, "a cell with content comes back");
            if (!cell) continue;
            fuzz::Expect(cell->IsMessage() == was->IsMessage() && cell->MessageCode() == was->MessageCode(),
                         "a message cell comes back with its code");
            fuzz::Expect(cell->EditText() == was->EditText(), "a cell comes back as typed");
        }
    }
    fuzz::Expect(SheetSaveVar(back, "sb", "system") == 0 && Stored("sa") == Stored("sb"),
                 "read and written it gives the same bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HandheldResetAll();
    fuzz::FreshBase();
    CasMemoryReset();
    HandheldRegisterAll();
    CasTextBufferOpen();
    fuzz::Input in(data, size);
    const int row = in.Byte() * 4 % (kSheetRows + 2);
    const int column = in.Byte() % (kSheetColumns + 2);
    const std::vector<std::uint8_t> rest = in.Rest();
    const std::string text(rest.begin(), rest.end());

    CheckReference(text);
    const std::string rewritten = SheetRewriteRanges(text);
    if (rewritten.find("(range(cell(") == std::string::npos)
        fuzz::Expect(rewritten == text, "without a range the entry is left alone");

    if (text.size() <= 4096) {
        SheetDocument doc;
        doc.PasteText(text, SheetPackPosition(row, column));
        fuzz::Expect(doc.RowsInUse() <= kSheetRows && doc.ColumnsInUse() <= kSheetColumns,
                     "the bounds stay on the sheet");
        for (int c = 1; c <= doc.EntryCount(); ++c) {
            const SheetColumn* col = doc.ColumnAt(c);
            if (!col) continue;
            fuzz::Expect(c <= doc.ColumnsInUse() || col->EntryCount() == 0, "cells lie inside the bounds");
            for (int r = 1; r <= col->EntryCount(); ++r)
                if (col->CellAtRow(r)) fuzz::Expect(r <= doc.RowsInUse(), "cells lie inside the rows in use");
        }
        CheckStoredForm(doc);
    }
    CasTextBufferClose();
    HandheldResetAll();
    return 0;
}
