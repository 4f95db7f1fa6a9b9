#include "convert/mathml/reader/mml_reader.h"

#include <string>

#include "convert/mathml/mml_entity_table.h"
#include "convert/mathml/reader/mml_wide_to_calc_text.h"

namespace tl {

namespace {

// The document type the XML export writes. Naming an external DTD (which is
// never read) makes expat report undeclared entities instead of failing.
constexpr std::u16string_view kMathDoctype =
    u"<!DOCTYPE math PUBLIC \"-//W3C//DTD MathML 2.0//EN\" "
    u"\"http://www.w3.org/Math/DTD/mathml2/mathml2.dtd\">";

bool IsXmlBlank(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n';
}

// The text from its first "<" to its last ">", when both exist in that order.
std::u16string_view TrimToMarkup(std::u16string_view text) {
    const std::size_t first = text.find(u'<');
    const std::size_t last = text.rfind(u'>');
    if (first == std::u16string_view::npos || last == std::u16string_view::npos || first > last)
        return text;
    return text.substr(first, last - first + 1);
}

// A leading XML declaration names the encoding of the file it came from,
// which the UTF-16 text handed to expat no longer has.
std::u16string_view DropXmlDeclaration(std::u16string_view text) {
    if (text.substr(0, 5) != u"<?xml" || text.size() < 6 || !IsXmlBlank(text[5])) return text;
    const std::size_t end = text.find(u"?>");
    if (end == std::u16string_view::npos) return text;
    std::size_t next = end + 2;
    while (next < text.size() && IsXmlBlank(text[next])) ++next;
    return text.substr(next);
}

}  // namespace

std::u16string MmlTrimBlanks(std::u16string_view text) {
    std::size_t from = 0;
    std::size_t to = text.size();
    while (from < to && IsXmlBlank(text[from])) ++from;
    while (to > from && IsXmlBlank(text[to - 1])) --to;
    return std::u16string(text.substr(from, to - from));
}

CMmlReader::~CMmlReader() {
    xml_.ClearHandlers();
    result_.Release();
}

void CMmlReader::AddEntities() {
    // Every name the writer escapes with reads back as its character.
    for (const MmlEntity& entity : kMmlEntities) {
        std::u16string_view text = entity.text;
        if (text.size() < 3 || text[1] == u'#') continue;
        xml_.AddEntity(std::u16string(text.substr(1, text.size() - 2)), entity.unit);
    }
    const std::pair<const char16_t*, char16_t> names[] = {
        {u"ee", 0x2147},         {u"ExponentialE", 0x2147}, {u"gamma", 0x03B3}, {u"ii", 0x2148},
        {u"ImaginaryI", 0x2148}, {u"infin", 0x221E},        {u"phi", 0x03C6},   {u"pi", 0x03C0},
    };
    for (const auto& [name, unit] : names) xml_.AddEntity(name, unit);
}

std::uint8_t CMmlReader::MmlParseText(std::u16string_view text, RefHandle& out) {
    finished_ = false;
    tooLong_ = false;
    pastedBytes_ = 0;
    xml_.ClearHandlers();
    BuildElementMap();
    xml_.ClearEntities();
    AddEntities();

    const std::u16string_view markup = DropXmlDeclaration(TrimToMarkup(text));
    std::u16string document;
    if (markup.find(u"!DOCTYPE") == std::u16string_view::npos) document = kMathDoctype;
    document += markup;

    if (!xml_.Parse(document) || !finished_ || tooLong_) return 0;
    out.Assign(result_);
    return 1;
}

MbString CMmlReader::ToMbString(std::u16string_view text) {
    std::u16string kept;
    kept.reserve(text.size());
    for (char16_t unit : text)
        if (unit != u'\t' && unit != u'\n' && unit != u'\r') kept += unit;
    std::size_t from = 0;
    std::size_t to = kept.size();
    while (from < to && kept[from] == u' ') ++from;
    while (to > from && kept[to - 1] == u' ') --to;
    std::string bytes;
    if (!MmlWideToCalcBytes(std::u16string_view(kept).substr(from, to - from), bytes) ||
        (pastedBytes_ += static_cast<int>(bytes.size())) > MbString::kMaxBytes) {
        Abandon();
        return MbString();
    }
    return MbString(bytes.c_str());
}

void CMmlReader::Abandon() {
    tooLong_ = true;
    xml_.Stop();
}

}  // namespace tl
