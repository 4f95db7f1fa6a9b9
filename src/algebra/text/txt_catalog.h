// The catalog's pages: seven entries at a time of the functions, the system
// variables, the commands, the user's functions, or all of them merged with
// the library functions, each written ready to be typed into the input.
#pragma once

#include <cstdint>

namespace tl {

inline constexpr int kTxtCatalogRowBytes = 19;
inline constexpr int kTxtCatalogPageRows = 7;
inline constexpr int kTxtCatalogPageBytes = kTxtCatalogRowBytes * kTxtCatalogPageRows;
// Library names: 8 name bytes and a zero; at most this many are listed.
inline constexpr int kTxtCatalogNameBytes = 9;
inline constexpr int kTxtCatalogMaxNames = 300;

enum TxtCatalogPageType : int {
    kTxtPageFunctions = 0,
    kTxtPageSystemVars = 1,
    kTxtPageCommands = 2,
    kTxtPageUser = 3,  // the library functions, then the functions of all folders
    kTxtPageAll = 4,   // the built-in entries merged with the library functions
};

// Fills the 133-byte page with the entries from `position` on, or, given a
// letter ('A'-'Z', or '*' for entries that start with no ASCII letter), from
// the first entry at or after the letter, whose number becomes the position
// (-1 and an empty page when no entry qualifies). `libraryNames` holds rows of
// kTxtCatalogNameBytes, `folderFunctions` rows of kTxtCatalogRowBytes (page
// type 3 only); each block ends with an empty row and may be null. Returns
// the number of entries of the list, 0 for an unknown page type.
int TxtCatalogPage(char* page, const char* libraryNames, const char* folderFunctions, int type,
                   std::uint16_t letter, int* position);

// The functions of folder "library", sorted, in a new block of rows that ends
// with an empty row; null when no block could be had. Released with
// TxtCatalogFree, as is the caller's block of folder functions, which must be
// allocated with std::malloc.
char* TxtCatalogUserNames();
void TxtCatalogFree(void* block);

}  // namespace tl
