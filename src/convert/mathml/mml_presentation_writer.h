// Presentation MathML written from a 2D box tree. Operators are not analysed:
// every text box becomes one mi holding its whole linear text, and brackets
// appear where a bracketing box or a template writes them. Sub-boxes that
// need markup around them are written by a fresh visitor into a fresh writer
// and appended.
#pragma once

#include <string_view>

#include "convert/mathml/mml_box_visitor.h"

namespace tl {

class MmlPresentationWriter : public MmlBoxVisitor {
public:
    using MmlBoxVisitor::MmlBoxVisitor;

protected:
    bool OnBox(MthBox& box, bool begin) override;

private:
    // A sub-box at the current indentation, by a visitor of its own.
    void WriteNested(MthBox* box);
    // start name, text, end name.
    void Element(std::u16string_view name, std::u16string_view text);
    // An mrow of the sub-box.
    void Row(MthBox* box);
    // An mrow of an opening operator, the sub-box and a closing operator.
    void Enclosed(std::u16string_view open, MthBox* box, std::u16string_view close);

    bool Begin(MthBox& box);
    bool End(MthBox& box);
    void PowerBegin();
    void BigOperator(const MmlChildCollector& children, std::u16string_view sign);
    void Limit(const MmlChildCollector& children);
    void Integral(const MmlChildCollector& children);
    // Every row and cell; the end of the box closes the table.
    void Matrix(MthBox& box);
    void DeltaWithOrder(const MmlChildCollector& children);
    void Transform(const MmlChildCollector& children, std::u16string_view letter, bool inverse);
    void NthDerivative(const MmlChildCollector& children);
};

}  // namespace tl
