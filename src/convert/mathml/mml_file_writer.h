// MathML export files: bare MathML (.mml), an XML document with the MathML
// 2.0 document type (.xml) and an XHTML 1.1 plus MathML 2.0 page (.xhtml), of
// the handheld's clipboard object, always UTF-8 without a byte-order mark.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tl {

// Where the files' bytes go; the library itself stays free of the desktop.
class MmlFileSink {
public:
    virtual ~MmlFileSink() = default;
    // The bytes as the whole new content of the file; false when it cannot
    // be written, the old file (if any) then left as it was.
    virtual bool Write(const std::filesystem::path& path, std::string_view bytes) = 0;
};

// Writes a temporary file beside the target and renames it over the target.
class MmlAtomicFileSink : public MmlFileSink {
public:
    bool Write(const std::filesystem::path& path, std::string_view bytes) override;
};

MmlFileSink& MmlDefaultFileSink();

bool MmlWriteUtf8File(const std::filesystem::path& path, std::u16string_view text,
                      MmlFileSink& sink = MmlDefaultFileSink());
std::u16string MmlConcat(std::u16string_view first, std::u16string_view second);

// Each converts the clipboard object first; when that fails no file is
// created or touched and the answer is false.
bool MmlWriteBare(const std::filesystem::path& path, int flags,
                  MmlFileSink& sink = MmlDefaultFileSink());
bool MmlWriteXmlDocument(const std::filesystem::path& path, int flags,
                         MmlFileSink& sink = MmlDefaultFileSink());
bool MmlWriteXhtmlPage(const std::filesystem::path& path, int flags,
                       MmlFileSink& sink = MmlDefaultFileSink());

// The export command's choice: presentation markup as an XHTML page for the
// extension "xhtml", an XML document for "xml" (in any letter case), else
// bare MathML.
bool MmlWriteExportFile(const std::filesystem::path& path, MmlFileSink& sink = MmlDefaultFileSink());

}  // namespace tl
