#include "algebra/text/txt_catalog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "algebra/text/txt_catalog_order.h"
#include "algebra/text/txt_catalog_table.h"
#include "base/os_var_services.h"

namespace tl {

namespace {

constexpr std::uint8_t kFunctionVarType = 72;

// Numbers the entries of one list as they come and writes those that fall on
// the page.
class PageWriter {
public:
    PageWriter(char* page, std::uint16_t letter, int* position)
        : page_(page), letter_(letter), position_(position) {}

    void Add(const char* text, int style) {
        if (!fixed_) {
            fixed_ = letter_ ? TxtCatalogLetterFilter(text, letter_) >= 0 : number_ == *position_;
            if (fixed_ && letter_) *position_ = number_;
        }
        if (fixed_ && number_ - *position_ < kTxtCatalogPageRows)
            WriteRow(page_ + (number_ - *position_) * kTxtCatalogRowBytes, text, style);
        ++number_;
    }
    int Count() const { return number_; }

private:
    // The page was zeroed, so the row's NUL is in place.
    static void WriteRow(char* row, const char* text, int style) {
        char* out = row;
        char* const last = row + kTxtCatalogRowBytes - 1;
        auto put = [&](char c) {
            if (out < last) *out++ = c;
        };
        if (style == kTxtStyleInfix) put(' ');
        for (const char* t = text; *t; ++t) put(*t);
        if (style == kTxtStyleParen) put('(');
        if (style == kTxtStyleBlank || style == kTxtStyleInfix) put(' ');
    }

    char* page_;
    std::uint16_t letter_;
    int* position_;
    int number_ = 0;
    bool fixed_ = false;
};

// The rows of a user block, each taken as a text of at most rowBytes - 1
// bytes, up to the empty row that ends the block.
class RowCursor {
public:
    RowCursor(const char* block, int rowBytes) : row_(block), rowBytes_(rowBytes) { Load(); }

    bool AtEnd() const { return text_[0] == '\0'; }
    const char* Text() const { return text_; }
    void Advance() {
        row_ += rowBytes_;
        Load();
    }

private:
    void Load() {
        std::memset(text_, 0, sizeof text_);
        if (row_) std::memcpy(text_, row_, strnlen(row_, static_cast<std::size_t>(rowBytes_ - 1)));
    }

    const char* row_;
    int rowBytes_;
    char text_[kTxtCatalogRowBytes] = {};
};

void AddBuiltIns(PageWriter& page, int list) {
    for (const TxtCatalogEntry& e : kTxtCatalogEntries) {
        if (e.list != list) continue;
        int style = e.style;  // commands keep their style
        if (list == kTxtListFunctions) style = kTxtStyleParen;
        if (list == kTxtListSystemVars) style = kTxtStyleAlone;
        page.Add(e.text, style);
    }
}

void AddUserRows(PageWriter& page, const char* block, int rowBytes) {
    for (RowCursor row(block, rowBytes); !row.AtEnd(); row.Advance())
        page.Add(row.Text(), kTxtStyleParen);
}

// Two cursors, over the all list and the sorted library names. A library name
// equal to a built-in entry comes right after it, and both cursors move on.
void AddMerged(PageWriter& page, const char* libraryNames) {
    const TxtCatalogEntry* entry = kTxtCatalogEntries;
    const TxtCatalogEntry* const end = entry + kTxtCatalogBuiltIns;
    RowCursor name(libraryNames, kTxtCatalogNameBytes);
    while (entry != end || !name.AtEnd()) {
        const int order = name.AtEnd()   ? -1
                          : entry == end ? 1
                                         : TxtCatalogMergeCompare(entry->text, name.Text());
        if (order <= 0) {
            page.Add(entry->text, entry->style);
            ++entry;
        }
        if (order >= 0) {
            page.Add(name.Text(), kTxtStyleParen);
            name.Advance();
        }
    }
}

}  // namespace

int TxtCatalogPage(char* page, const char* libraryNames, const char* folderFunctions, int type,
                   std::uint16_t letter, int* position) {
    std::memset(page, 0, kTxtCatalogPageBytes);
    if (letter) *position = -1;
    PageWriter writer(page, letter, position);
    switch (type) {
        case kTxtPageFunctions:
        case kTxtPageSystemVars:
        case kTxtPageCommands:
            AddBuiltIns(writer, type);
            break;
        case kTxtPageUser:
            AddUserRows(writer, libraryNames, kTxtCatalogNameBytes);
            AddUserRows(writer, folderFunctions, kTxtCatalogRowBytes);
            break;
        case kTxtPageAll:
            AddMerged(writer, libraryNames);
            break;
        default:
            return 0;
    }
    return writer.Count();
}

char* TxtCatalogUserNames() {
    const char* library = kOsWellKnownNames[kOsNameLibrary];
    const int count = std::min(OsCountVarsOfType(library, kFunctionVarType), kTxtCatalogMaxNames);
    auto* block =
        static_cast<char*>(std::calloc(static_cast<std::size_t>(count) + 1, kTxtCatalogNameBytes));
    if (!block) return nullptr;
    if (count > 0) {
        const int listed = OsListVarsOfType(library, kFunctionVarType,
                                            reinterpret_cast<char(*)[kTxtCatalogNameBytes]>(block));
        TxtCatalogSort(block, std::min(listed, count));
    }
    return block;
}

void TxtCatalogFree(void* block) {
    std::free(block);
}

}  // namespace tl
