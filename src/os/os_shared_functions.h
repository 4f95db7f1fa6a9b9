// Small OS functions that several applications share.
#pragma once

#include <array>
#include <vector>

namespace tl {

// Writes ".RKA", the file suffix of add-in applications; returns out.
char* OsAddInSuffix(char* out);

// A function variable named alone (current folder) or as folder\name, cut to
// 18 bytes, zero-filled.
using OsFunctionVarEntry = std::array<char, 19>;
// Every function variable (type 72) of the folders: at most 88 folders and
// 300 entries per folder.
std::vector<OsFunctionVarEntry> OsListFunctionVars();

void OsScreenSize(int* width, int* height);

}  // namespace tl
