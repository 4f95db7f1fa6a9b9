// A stored sheet from outside (a variable that came over the link or out of a
// file): header, the document's object record, its packed body and the chart
// settings. Whatever the bytes, reading either installs a whole sheet or
// leaves the document as it was, and never changes main memory; a sheet that
// reads cleanly writes, reads and writes the same bytes, and its bounds stay
// on the sheet. Everything runs once more with main memory nearly full: a
// write that does not fit leaves the variable it was to replace as it was.
#include <cstdint>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_stream.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "fuzz_support.h"
#include "handheld/handheld.h"
#include "support/mcs_stored_vars.h"

namespace {

using namespace tl;

constexpr const char* kFolder = "system";

std::vector<std::uint8_t> Stored(const char* name) {
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(kFolder, name, nullptr, nullptr, &data, &size)) return {};
    const std::uint8_t* p = McsPtr(data, size);
    return std::vector<std::uint8_t>(p, p + size);
}

// Reads the input from "SSLoad" and writes what reads as "sa" and "sb".
void ReadAndWrite() {
    SheetDocument doc;
    doc.SetCellText("keep", 2, 3, 2);
    const test::StoredVariables before = test::EveryStoredVariable();
    const std::int32_t error = SheetLoadVar(doc, "SSLoad", kFolder);
    fuzz::Expect(test::EveryStoredVariable() == before, "reading changes no variable");
    fuzz::Expect(doc.RowsInUse() <= kSheetRows && doc.ColumnsInUse() <= kSheetColumns,
                 "the bounds stay on the sheet");
    if (error != 0) {
        const SheetCell* kept = doc.CellAt(2, 3);
        fuzz::Expect(kept && kept->EditText() == "keep" && !doc.Chart(), "a refused sheet leaves the document");
        return;
    }
    const std::vector<std::uint8_t> old = Stored("sa");
    if (SheetSaveVar(doc, "sa", kFolder) != 0) {
        fuzz::Expect(Stored("sa") == old, "a write that fails leaves the variable as it was");
        return;
    }
    SheetDocument again;
    fuzz::Expect(SheetLoadVar(again, "sa", kFolder) == 0, "a written sheet reads");
    const std::vector<std::uint8_t> oldB = Stored("sb");
    if (SheetSaveVar(again, "sb", kFolder) != 0) {
        fuzz::Expect(Stored("sb") == oldB, "a write that fails leaves the variable as it was");
        return;
    }
    fuzz::Expect(Stored("sa") == Stored("sb"), "written again it gives the same bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HandheldResetAll();
    fuzz::FreshBase();
    CasMemoryReset();
    HandheldRegisterAll();
    // Variables hold whole words.
    std::vector<std::uint8_t> bytes(data, data + size);
    bytes.resize((bytes.size() + 3) & ~std::size_t{3});
    if (bytes.empty()) bytes.assign(4, 0);
    if (McsStoreVar(kFolder, "SSLoad", kSheetVarType, static_cast<std::uint32_t>(bytes.size()), bytes.data()) ==
        0) {
        ReadAndWrite();
        // Main memory nearly full: a filler leaves less than the sheet again.
        const std::uint32_t free = McsGetDataArea(nullptr);
        const std::uint32_t leave = static_cast<std::uint32_t>(bytes.size() / 2) + 64;
        if (free > leave + 2 * kMcsRecordBytes &&
            McsStoreVar("main", "filler", 0x2A, (free - leave - kMcsRecordBytes) & ~3u, nullptr) == 0)
            ReadAndWrite();
    }
    fuzz::Expect(fuzz::StoreCheck() == 0, "the main memory stays sound");
    HandheldResetAll();
    return 0;
}
