// Small OS functions that several applications share.
#pragma once

#include <array>
#include <vector>

namespace tl {

// Writes ".RKA", the file suffix of add-in applications; returns out.
char* OsAddInSuffix(char* out);
// Copies a handheld text; every byte from 0x80 to 0xFE starts a two-byte
// character, which is copied whole. Returns out.
char* OsCopyMbText(char* out, const char* text);

// A function variable named alone (current folder) or as folder\name, cut to
// 18 bytes, zero-filled.
using OsFunctionVarEntry = std::array<char, 19>;
// Every function variable (type 72) of the folders: at most 88 folders and
// 300 entries per folder.
std::vector<OsFunctionVarEntry> OsListFunctionVars();

void OsScreenSize(int* width, int* height);

}  // namespace tl
