// Exported-data files (.xtl): one variable of a handheld's main memory, or one
// file of its flash store, outside any document. The record CExportedData
// holds what one file carries, installs it into the running virtual handheld
// and says where it went; the write-back target remembers the file last
// opened, so that saving its item again rewrites the file.
//
// The file: "VTL.XDATA" and a NUL; the kind as 8 hex digits; the folder and
// the name each as a length byte (2 hex digits, bytes with the NUL) and their
// bytes with the NUL; the header and the data each as a size (8 hex digits)
// and their bytes; a check byte (2 hex digits) that makes the values of
// everything sum to 0 modulo 256.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/items/xch_backend.h"

namespace tl {

inline constexpr char kXtlMagic[] = "VTL.XDATA";
inline constexpr std::size_t kXtlMagicBytes = 10;  // with its NUL
// A name with its NUL must fit the length byte.
inline constexpr std::size_t kXtlNameMaxBytes = 254;
// A variable's header, and its type byte.
inline constexpr std::size_t kXtlVariableHeaderBytes = 49;
inline constexpr std::size_t kXtlTypeByte = 36;
// A flash file's header: 8 bytes, the last the length of the path after it.
inline constexpr std::size_t kXtlFlashHeaderBytes = 8;

// Application numbers that an import makes the one to launch.
inline constexpr int kXchAppNotefolio = 2;
inline constexpr int kXchAppSpreadsheet = 4;
inline constexpr int kXchAppGeometry = 7;
inline constexpr int kXchAppPictureEditor = 13;
inline constexpr int kXchAppProgram = 14;

// Writes the file whole (a failed write leaves what was there); 1 on success.
// Names of 255 bytes or more, and an empty header or data, write nothing and
// give 0.
int XchWriteXtl(const std::string& path, std::uint32_t kind, const std::string& folder,
                const std::string& name, const XchBytes& header, const XchBytes& data);

class CExportedData {
public:
    CExportedData() = default;

    // 1 when the whole file up to its check byte was read and the byte
    // matched; only then does the record take the file's contents. Sizes are
    // checked against what the file holds before anything is allocated; a
    // variable's header must be 49 bytes, a flash file's 8 and its path.
    int Read(const std::string& path);
    // Installs the item into the running virtual handheld; 1 when it is
    // there. A refused or failed import is reported and changes nothing.
    int Import();
    int ImportFlashFile();
    int ImportVariable();
    // The application that shows a variable of that type, when there is one.
    void SetApplicationForType(std::uint8_t type);
    // Whether the imported variable holds a Spreadsheet sheet.
    int IsSpreadsheetData();
    // Makes the application the one to launch, with the item as its last used
    // file, or says where the item went. Always 1.
    int ReportImport();

    // "Notefolio" for a flash file, the variable's type name, else "".
    std::string TypeName() const;
    std::string FolderName() const { return folder_; }
    std::string VariableName() const { return name_; }
    std::uint32_t DataSize() const { return static_cast<std::uint32_t>(data_.size()); }
    void GetHeader(XchBytes& out) const { out = header_; }
    void GetData(XchBytes& out) const { out = data_; }
    std::uint32_t Kind() const { return kind_; }
    int ApplicationNumber() const { return application_; }

private:
    std::uint32_t kind_ = 0;
    std::string folder_;
    std::string name_;
    std::int32_t application_ = 0;
    XchBytes header_;
    XchBytes data_;
};

// The file that saves of its item are written back into: set after a
// successful open, cleared when the running document changes.
void XchSetWriteBackTarget(const std::string& path, const CExportedData& record);
void XchClearWriteBackTarget();

// Fills the host's reader of exported-data files; called once at start-up.
void XchRegisterServices();

}  // namespace tl
