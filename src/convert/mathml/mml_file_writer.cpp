#include "convert/mathml/mml_file_writer.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "base/utf_text.h"
#include "convert/mathml/mml_converter.h"
#include "platform/file_replace.h"

namespace tl {

namespace {

constexpr std::u16string_view kXmlDeclaration = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr std::u16string_view kMathDocumentType =
    u"<!DOCTYPE math PUBLIC \"-//W3C//DTD MathML 2.0//EN\" "
    u"\"http://www.w3.org/Math/DTD/mathml2/mathml2.dtd\">\n";
constexpr std::u16string_view kPageStart =
    u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1 plus MathML 2.0//EN\" "
    u"\"http://www.w3.org/TR/MathML2/dtd/xhtml-math11-f.dtd\">\n"
    u"<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
    u"<head>\n"
    u"<title>Tallimor Manager MathML</title>\n"
    u"</head>\n"
    u"<body>\n"
    u"<p>\n";
constexpr std::u16string_view kPageEnd = u"</p>\n</body>\n</html>\n";

enum class Form { kBare, kXmlDocument, kXhtmlPage };

bool WriteForm(const std::filesystem::path& path, int flags, Form form, MmlFileSink& sink) {
    std::u16string math;
    if (!CMathMLConverter().WriteClipboardObject(math, flags, form != Form::kBare)) return false;
    switch (form) {
        case Form::kBare:
            return MmlWriteUtf8File(path, math, sink);
        case Form::kXmlDocument:
            return MmlWriteUtf8File(path, MmlConcat(MmlConcat(kXmlDeclaration, kMathDocumentType), math), sink);
        case Form::kXhtmlPage:
            return MmlWriteUtf8File(
                path, MmlConcat(MmlConcat(MmlConcat(kXmlDeclaration, kPageStart), math), kPageEnd), sink);
    }
    return false;
}

bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

}  // namespace

bool MmlAtomicFileSink::Write(const std::filesystem::path& path, std::string_view bytes) {
    if (path.empty() || path.filename().empty()) return false;
    return !AtomicReplaceFile(path.string(), bytes).Failed();
}

MmlFileSink& MmlDefaultFileSink() {
    static MmlAtomicFileSink sink;
    return sink;
}

bool MmlWriteUtf8File(const std::filesystem::path& path, std::u16string_view text, MmlFileSink& sink) {
    return sink.Write(path, Utf8FromUtf16(text));
}

std::u16string MmlConcat(std::u16string_view first, std::u16string_view second) {
    std::u16string out;
    out.reserve(first.size() + second.size());
    out += first;
    out += second;
    return out;
}

bool MmlWriteBare(const std::filesystem::path& path, int flags, MmlFileSink& sink) {
    return WriteForm(path, flags, Form::kBare, sink);
}

bool MmlWriteXmlDocument(const std::filesystem::path& path, int flags, MmlFileSink& sink) {
    return WriteForm(path, flags, Form::kXmlDocument, sink);
}

bool MmlWriteXhtmlPage(const std::filesystem::path& path, int flags, MmlFileSink& sink) {
    return WriteForm(path, flags, Form::kXhtmlPage, sink);
}

bool MmlWriteExportFile(const std::filesystem::path& path, MmlFileSink& sink) {
    std::string extension = path.extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    if (SameNoCase(extension, "xhtml")) return MmlWriteXhtmlPage(path, MmlMarkup::kPresentation, sink);
    if (SameNoCase(extension, "xml")) return MmlWriteXmlDocument(path, MmlMarkup::kPresentation, sink);
    return MmlWriteBare(path, MmlMarkup::kPresentation, sink);
}

}  // namespace tl
