#include "convert/mathml/mml_file_writer.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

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

void AppendUtf8(std::string& out, char32_t c) {
    if (c <= 0x7F) {
        out += static_cast<char>(c);
    } else if (c <= 0x7FF) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c <= 0xFFFF) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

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

std::string MmlEncodeUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

bool MmlWriteUtf8File(const std::filesystem::path& path, std::u16string_view text, MmlFileSink& sink) {
    return sink.Write(path, MmlEncodeUtf8(text));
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
