// The MathML converter: a natural-display box as one math element in content
// markup (from the expression its linear text parses to), presentation markup
// (from the box tree) or both, the content in a semantics element with the
// presentation as its annotation. Made on the stack for one export or copy.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "algebra/kernel/expr_node.h"
#include "algebra/text/expr_ref.h"
#include "base/ref_counted.h"
#include "convert/charset/calc_char_converter.h"
#include "convert/mathml/mml_xml_writer.h"

namespace tl {

// Bits of the markup flags.
namespace MmlMarkup {
constexpr int kPresentation = 1;
constexpr int kContent = 2;
constexpr int kCombined = kPresentation | kContent;
}  // namespace MmlMarkup

class CMathMLConverter {
public:
    CMathMLConverter() = default;
    virtual ~CMathMLConverter() = default;

    // The handheld's clipboard object, readied by the copy message first;
    // false while the handheld is not up, without an object or box, or as
    // WriteDocument answers.
    bool WriteClipboardObject(std::u16string& out, int flags, bool withNamespace);
    // One math element for the box, replacing out. The namespace switch also
    // selects named entities: only the document forms that carry it declare
    // the MathML document type. False, out unchanged, for an empty handle and
    // when nothing of the asked markup can be written (content alone of a
    // text that does not parse).
    bool WriteDocument(const RefHandle& box, std::u16string& out, int flags, bool withNamespace);

    // Pasting MathML (the NUL-terminated clipboard text): 1 with the box in
    // `out`, else 0 with `out` untouched. The clipboard tries the content
    // reader first and the presentation reader when that gives nothing.
    static std::uint8_t MmlPasteContent(const char16_t* text, RefHandle& out);
    static std::uint8_t MmlPastePresentation(const char16_t* text, RefHandle& out);

    // Content markup of the expression's tree. False when a part could not be
    // written; what was written stays, its elements closed.
    bool WriteExpression(const ExprRef& expression, MmlXmlWriter& writer);
    bool WriteNode(const ExprNode* node, MmlXmlWriter& writer);
    // The arguments in order, up to the first that fails.
    bool WriteChildren(const ExprNode* node, MmlXmlWriter& writer);

private:
    bool Apply(const ExprNode* node, std::u16string_view op, MmlXmlWriter& w);
    bool Aggregate(const ExprNode* node, std::u16string_view op, MmlXmlWriter& w);
    bool Holding(std::u16string_view element, const ExprNode* node, MmlXmlWriter& w);
    bool Number(std::u16string_view type, const std::u16string& text, MmlXmlWriter& w);
    bool Integer(const ExprNode* node, MmlXmlWriter& w);
    bool Real(const ExprNode* node, MmlXmlWriter& w);
    bool Rational(const ExprNode* node, MmlXmlWriter& w);
    bool Name(const ExprNode* node, MmlXmlWriter& w);
    bool Infinity(const ExprNode* node, MmlXmlWriter& w);
    bool List(const ExprNode* node, MmlXmlWriter& w);
    bool Matrix(const ExprNode* node, MmlXmlWriter& w);
    bool Derivative(const ExprNode* node, MmlXmlWriter& w);
    bool Integral(const ExprNode* node, MmlXmlWriter& w);
    bool Limit(const ExprNode* node, MmlXmlWriter& w);
    bool SumOrProduct(const ExprNode* node, std::u16string_view op, MmlXmlWriter& w);
    bool Log(const ExprNode* node, MmlXmlWriter& w);
    bool Call(const ExprNode* node, MmlXmlWriter& w);
    bool Other(const ExprNode* node, MmlXmlWriter& w);
    // apply, fn holding ci holding the name, the arguments' writer, apply.
    template <typename Arguments>
    bool NamedApply(const std::u16string& name, Arguments&& arguments, MmlXmlWriter& w);

    std::deque<bool> listFlags_;
    CalcCharConverter converter_;
    std::int32_t matrixDepth_ = 0;
};

}  // namespace tl
