// Item names: the rules a new name must pass, the renames of the kinds that
// live in files, the type texts of the list columns, the display order, and
// the LastDocumentPath setting that marks the running document.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "exchange/items/xch_item.h"

namespace tl {

// Longest names the rename dialog takes.
inline constexpr int kXchPcNameLimit = 255;       // PC files and virtual handhelds
inline constexpr int kXchHandheldNameLimit = 90;  // a real handheld's own name

// The display name of a handheld variable type ("Unknown" for a code not in
// the table).
std::string XchVariableTypeName(std::uint8_t type);

// The general rules, in order: no leading ".", none of \/:*?"<>|, not blank.
// The first rule broken is shown ("Invalid Name") and gives 0.
int XchValidateFileName(const std::string& name);
// A real handheld's own name: printable ASCII only, then the general rules.
int XchValidateHandheldName(const std::string& name);

// Case-blind (ASCII) order of two display names, each without a leading
// read-only mark; <0, 0 or >0.
int XchCompareDisplayNames(const std::string& a, const std::string& b);
// The views' order: the Handheld Assistant folder, the Active Document
// folder, PC folders, then the rest by display name. The parameter is unused.
int XchCompareItems(CExchangeItemRef a, CExchangeItemRef b, long parameter);

// The document the virtual handheld runs, from the settings; empty when none.
std::string XchLastDocumentPath();
// 1 when the path is that document's (paths compare exactly: the file system
// tells names apart by case).
int XchIsLastDocument(const std::string& path);
// The folder holding that document.
std::string XchLastDocumentFolder();

// Column 1 of the kinds whose type text is fixed; empty for the others.
std::string XchFixedTypeText(int kind);
// Column 2 of a file on the PC: its size as the handheld items show theirs
// ("999 bytes", "1 K", "1 M"; "1 G" and up past that); empty when the path
// names no file.
std::string XchPcFileSizeText(const std::string& path);
// Column 1 of a handheld folder in a store of that kind.
std::string XchFolderTypeText(std::uint32_t storeKind);
// Column 1 of an alias to an item whose column 1 is given.
std::string XchAliasTypeText(const std::string& aliased);

// The rename of a handheld folder or file: nothing to do for its own display
// name; else the stored name becomes the new name and the suffix, which no
// sibling may have yet (the duplicate text says so), once the back-end has
// renamed it. 1 when renamed.
int XchRenameInParent(CExchangeItem& item, const std::string& newName, const std::string& suffix,
                      const char* duplicateText);

// The rename of an ".fls" or ".mcs" image whose stored name is its path: the
// file is renamed beside itself (keeping its extension) without replacing
// another, then the back-end is told; when it refuses, the file gets its old
// name back. 1 when renamed.
int XchRenameImageFile(CExchangeItem& item, const std::string& newName);
// The same for an image whose file lies at that path; the new path, or empty
// when nothing was renamed. The caller takes the new stored name and raises
// event 3.
std::string XchRenameImageFileAt(CExchangeItem& item, const std::string& path, const std::string& newName);
// The rename of a ".vtl" document: the back-end renames the file, the
// session learns its new path, and the running document follows when it was
// this one. 1 when renamed.
int XchRenameVirtualHandheld(CExchangeItem& item, const std::string& newName);

// How the host makes a .vtl file the running document (start-up connects it).
void XchSetActivateDocument(std::function<void(const std::string& path)> activate);

}  // namespace tl
