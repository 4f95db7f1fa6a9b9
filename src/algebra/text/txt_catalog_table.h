// The catalog's built-in entries: every function, system variable and command
// the user can pick from the soft keyboard's catalog, in the fixed order of
// the all list. The entries live in tools/data/catalog_entries.txt and the
// table is generated from them at build time.
#pragma once

#include <cstdint>

namespace tl {

// The list an entry belongs to; each is also the page type that shows it alone.
enum TxtCatalogList : std::uint8_t {
    kTxtListFunctions = 0,
    kTxtListSystemVars = 1,
    kTxtListCommands = 2,
};

// How an entry is written into a page row.
enum TxtCatalogStyle : std::uint8_t {
    kTxtStyleAlone = 0,
    kTxtStyleParen = 1,  // the text and "("
    kTxtStyleBlank = 2,  // the text and a blank
    kTxtStyleInfix = 3,  // a blank, the text and a blank
};

struct TxtCatalogEntry {
    const char* text;
    std::uint8_t list;
    std::uint8_t style;  // in the all list; a command keeps it on the commands page
};

inline constexpr int kTxtCatalogFunctions = 214;
inline constexpr int kTxtCatalogSystemVars = 194;
inline constexpr int kTxtCatalogCommands = 307;
inline constexpr int kTxtCatalogBuiltIns =
    kTxtCatalogFunctions + kTxtCatalogSystemVars + kTxtCatalogCommands;

extern const TxtCatalogEntry kTxtCatalogEntries[kTxtCatalogBuiltIns];

}  // namespace tl
