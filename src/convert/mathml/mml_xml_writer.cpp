#include "convert/mathml/mml_xml_writer.h"

#include <algorithm>
#include <iterator>

#include "convert/mathml/mml_entity_table.h"
#include "convert/mathml/mml_vocabulary.h"

namespace tl {

namespace {

using V = MmlVocabulary;

const MmlEntity* EntityOf(char16_t unit) {
    const MmlEntity* end = std::end(kMmlEntities);
    const MmlEntity* at = std::lower_bound(std::begin(kMmlEntities), end, unit,
                                           [](const MmlEntity& e, char16_t u) { return e.unit < u; });
    return at != end && at->unit == unit ? at : nullptr;
}

// XML itself defines these; every other name needs the document type.
bool IsXmlEntity(std::u16string_view text) {
    return text == u"&amp;" || text == u"&lt;" || text == u"&gt;" || text == u"&quot;" ||
           text == u"&apos;";
}

void AppendNumeric(std::u16string& out, char16_t unit) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    out += u"&#x";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
    out += u';';
}

void AppendEscaped(std::u16string& out, char16_t unit, MmlEntityStyle style) {
    const MmlEntity* entity = EntityOf(unit);
    if (entity == nullptr) {
        out += unit;
        return;
    }
    const std::u16string_view text = entity->text;
    const bool named = text.size() > 2 && text[0] == u'&' && text[1] != u'#';
    if (style == MmlEntityStyle::kNumeric && named && !IsXmlEntity(text))
        AppendNumeric(out, unit);
    else
        out += text;
}

}  // namespace

std::u16string MmlEscapeText(std::u16string_view text, MmlEntityStyle style) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t unit : text) AppendEscaped(out, unit, style);
    return out;
}

int MmlXmlWriter::StartTag(std::u16string_view name, const MmlAttributes& attributes, bool empty,
                           int insertAt) {
    std::u16string line = indent_;
    line += V::kTagOpen;
    line += name;
    for (const auto& [key, value] : attributes) {
        line += V::kBlank;
        line += key;
        line += V::kAttributeEquals;
        line += value;
    }
    if (empty) line += V::kSlash;
    line += V::kTagClose;
    line += V::kLineFeed;
    if (insertAt >= 0 && insertAt < Length())
        text_.insert(static_cast<std::size_t>(insertAt), line);
    else
        text_ += line;
    if (!empty) Indent();
    return static_cast<int>(line.size());
}

int MmlXmlWriter::StartTagPlain(std::u16string_view name, bool empty, int insertAt) {
    return StartTag(name, MmlAttributes{}, empty, insertAt);
}

void MmlXmlWriter::EndTag(std::u16string_view name) {
    Outdent();
    text_ += indent_;
    text_ += V::kTagOpen;
    text_ += V::kSlash;
    text_ += name;
    text_ += V::kTagClose;
    text_ += V::kLineFeed;
}

void MmlXmlWriter::Outdent() {
    if (!indent_.empty()) indent_.pop_back();
}

void MmlXmlWriter::WriteTextLine(std::u16string_view text) {
    text_ += indent_;
    for (char16_t unit : text) AppendEscaped(text_, unit, style_);
    text_ += V::kLineFeed;
}

void MmlXmlWriter::AppendWriter(const MmlXmlWriter& other) {
    if (&other != this) text_ += other.text_;
}

}  // namespace tl
