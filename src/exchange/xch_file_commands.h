// The commands that bring PC files into the item tree (New Folder, Import,
// Activate Document, the add-in chooser) and the open-file choosers they use.
#pragma once

#include <string>

#include "exchange/items/xch_item.h"

namespace tl {

class CQExchangeDocument;
class XchWindow;

inline constexpr int kXchCmdActivateDocument = 33084;

inline constexpr char kXchExportedDataFilter[] = "Exported Tallimor Data (*.xtl)|*.xtl||";
inline constexpr char kXchComputerImportFilter[] =
    "Virtual Tallimor Files (*.vtl)|*.vtl|Old Data Files (*.fls;*.mcs)|*.fls;*.mcs|"
    "Flash Files (*.fls)|*.fls|MCS Files (*.mcs)|*.mcs||";
inline constexpr char kXchAssistantImportFilter[] =
    "All Import Data (*.xtl;*.fls;*.mcs)|*.xtl;*.fls;*.mcs|Exported Tallimor Data (*.xtl)|*xtl|"
    "Flash Files (*.fls)|*.fls|MCS Files (*.mcs)|*.mcs||";
inline constexpr char kXchVirtualHandheldFilter[] = "Virtual Tallimor Files (*.vtl)|*.vtl||";
inline constexpr char kXchAddinFilter[] = "Tallimor Addin Files (*.tla;*.lng)|*.tla;*.lng||";

// Whether the last component of the path matches the pattern, case-blind.
bool XchMatchesPattern(const std::string& path, const char* pattern);

// A "Name|patterns|...||" filter as a Qt name filter: one "Name (p1 p2)"
// per pair, joined with ";;"; patterns stay as written.
std::string XchQtFileFilter(const std::string& filter);

// The choosers: the chosen path when it is of their kinds, else empty.
std::string XchChooseExportedDataFile();
std::string XchChooseComputerImportFile();
std::string XchChooseAssistantImportFile();

// The open dialog titled title (initial folder: the given one, else the last
// image folder); 1 with path set when the chosen file matches the pattern.
// Another file says "%s is not a valid %s file" with its name and typeName.
int XchChooseFileOfType(XchWindow* owner, const std::string& title, const std::string& folder,
                        const std::string& defaultExtension, int flags, const char* pattern,
                        const char* filter, const std::string& typeName, std::string& path);

// Makes "New Virtual Tallimor.vtl" (numbered when taken) in the PC folder:
// an empty virtual handheld document, shown and selected (events 18, 19).
// None for another item or when it cannot be made.
CExchangeItemRef XchAddVirtualHandheld(CQExchangeDocument& document, XchWindow* mainWindow,
                                       CExchangeItemRef folder);

// Installs the handlers of New Folder, Import, Activate Document, Add
// Virtual Tallimor and Install Add-in.
void XchAddFileCommands(CQExchangeDocument& document);

}  // namespace tl
