#include "convert/mathml/mml_presentation_writer.h"

#include "convert/mathml/mml_vocabulary.h"
#include "mathdisplay/mth_grid_box.h"

namespace tl {

namespace {

using V = MmlVocabulary;

}  // namespace

void MmlPresentationWriter::WriteNested(MthBox* box) {
    if (box == nullptr) return;
    MmlXmlWriter nested(writer_.Style());
    nested.SetIndent(writer_.CopyIndent());
    MmlPresentationWriter(nested).Run(box);
    writer_.AppendWriter(nested);
}

void MmlPresentationWriter::Element(std::u16string_view name, std::u16string_view text) {
    writer_.StartTagPlain(name);
    writer_.WriteTextLine(text);
    writer_.EndTag(name);
}

void MmlPresentationWriter::Row(MthBox* box) {
    writer_.StartTagPlain(V::kMrow);
    WriteNested(box);
    writer_.EndTag(V::kMrow);
}

void MmlPresentationWriter::Enclosed(std::u16string_view open, MthBox* box,
                                     std::u16string_view close) {
    writer_.StartTagPlain(V::kMrow);
    Element(V::kMo, open);
    WriteNested(box);
    Element(V::kMo, close);
    writer_.EndTag(V::kMrow);
}

bool MmlPresentationWriter::OnBox(MthBox& box, bool begin) {
    return begin ? Begin(box) : End(box);
}

bool MmlPresentationWriter::Begin(MthBox& box) {
    const int kind = box.Kind();
    switch (kind) {
        case MthKind::kText:
        case MthKind::kValueText: {
            // A number kept with its value is a text run too: its text is the
            // element of a list or an operand like any other.
            // An empty run is an empty slot of a template: nothing to show.
            const MbString text = box.GetLinearText(nullptr);
            if (text.ByteLength() > 0) Element(V::kMi, converter_.TextToWide(text));
            return true;
        }
        case MthKind::kSqrt:
            writer_.StartTagPlain(V::kMrow);
            writer_.StartTagPlain(V::kMsqrt);
            return true;
        case MthKind::kParen:
        case MthKind::kAbs:
            writer_.StartTagPlain(V::kMrow);
            Element(V::kMo, kind == MthKind::kParen ? V::kOpenParen : V::kVerticalBar);
            return true;
        case MthKind::kPower:
            PowerBegin();
            return true;
        case MthKind::kBracket:
            writer_.StartTagPlain(V::kMrow);
            Element(V::kMo, V::kOpenBracket);
            writer_.StartTagPlain(V::kMrow);
            return true;
        case MthKind::kBrace:
            writer_.StartTagPlain(V::kMrow);
            Element(V::kMo, V::kOpenBrace);
            return true;
        case MthKind::kGrid:
            Matrix(box);
            return false;
        default:
            break;
    }
    const MmlChildCollector children(&box);
    switch (kind) {
        case MthKind::kFraction:
        case MthKind::kRoot: {
            // Radicand and index each in an mrow: mroot takes exactly two.
            const std::u16string_view name = kind == MthKind::kFraction ? V::kMfrac : V::kMroot;
            writer_.StartTagPlain(V::kMrow);
            writer_.StartTagPlain(name);
            Row(children.Child(0));
            Row(children.Child(1));
            writer_.EndTag(name);
            writer_.EndTag(V::kMrow);
            return false;
        }
        case MthKind::kSum:
        case MthKind::kProduct:
            BigOperator(children, kind == MthKind::kSum ? V::kSummationSign : V::kProductSign);
            return false;
        case MthKind::kLimit:
            Limit(children);
            return false;
        case MthKind::kDeriv:
            writer_.StartTagPlain(V::kMfrac);
            Element(V::kMi, V::kLetterD);
            writer_.StartTagPlain(V::kMrow);
            Element(V::kMi, V::kLetterD);
            WriteNested(children.Child(1));
            writer_.EndTag(V::kMrow);
            writer_.EndTag(V::kMfrac);
            Enclosed(V::kOpenParen, children.Child(0), V::kCloseParen);
            return false;
        case MthKind::kIntegral:
            Integral(children);
            return false;
        case MthKind::kSimulEq:
            writer_.StartTagPlain(V::kMsub);
            writer_.StartTagPlain(V::kMrow);
            Element(V::kMo, V::kOpenBrace);
            WriteNested(children.Child(0));
            Element(V::kMo, V::kVerticalBar);
            writer_.EndTag(V::kMrow);
            Row(children.Child(1));
            writer_.EndTag(V::kMsub);
            return false;
        case MthKind::kLogBase:
            writer_.StartTagPlain(V::kMsub);
            writer_.StartTagPlain(V::kMrow);
            Element(V::kMi, V::kLogText);
            writer_.EndTag(V::kMrow);
            Row(children.Child(1));
            writer_.EndTag(V::kMsub);
            Element(V::kMo, V::kOpenParen);
            WriteNested(children.Child(0));
            Element(V::kMo, V::kCloseParen);
            return false;
        case MthKind::kDelta:
        case MthKind::kGamma:
        case MthKind::kHeaviside:
            writer_.StartTagPlain(V::kMrow);
            Element(V::kMo, kind == MthKind::kDelta   ? V::kSmallDelta
                            : kind == MthKind::kGamma ? V::kCapitalGamma
                                                      : V::kLetterH);
            WriteNested(children.Child(0));
            writer_.EndTag(V::kMrow);
            return false;
        case MthKind::kDeltaOrder:
            DeltaWithOrder(children);
            return false;
        case MthKind::kFourier:
        case MthKind::kInvFourier:
            Transform(children, V::kScriptF, kind == MthKind::kInvFourier);
            return false;
        case MthKind::kLaplace:
        case MthKind::kInvLaplace:
            Transform(children, V::kScriptL, kind == MthKind::kInvLaplace);
            return false;
        case MthKind::kNthDeriv:
            NthDerivative(children);
            return false;
        default:
            return true;
    }
}

bool MmlPresentationWriter::End(MthBox& box) {
    switch (box.Kind()) {
        case MthKind::kSqrt:
            writer_.EndTag(V::kMsqrt);
            writer_.EndTag(V::kMrow);
            break;
        case MthKind::kParen:
        case MthKind::kAbs:
            Element(V::kMo, box.Kind() == MthKind::kParen ? V::kCloseParen : V::kVerticalBar);
            writer_.EndTag(V::kMrow);
            break;
        case MthKind::kPower:
            writer_.EndTag(V::kMrow);
            writer_.EndTag(V::kMsup);
            break;
        case MthKind::kGrid:
            writer_.EndTag(V::kMtable);
            break;
        case MthKind::kBracket:
            writer_.EndTag(V::kMrow);
            Element(V::kMo, V::kCloseBracket);
            writer_.EndTag(V::kMrow);
            break;
        case MthKind::kBrace:
            Element(V::kMo, V::kCloseBrace);
            writer_.EndTag(V::kMrow);
            break;
        default:
            break;
    }
    return true;
}

// The base is the box before this one at its depth, already written: its
// markup moves into the msup by inserting the opening tags before it.
void MmlPresentationWriter::PowerBegin() {
    int at = InsertPosition();
    NoteInsertion(at, writer_.StartTagPlain(V::kMrow, false, at));
    at = InsertPosition();
    NoteInsertion(at, writer_.StartTagPlain(V::kMsup, false, at));
    writer_.EndTag(V::kMrow);
    writer_.StartTagPlain(V::kMrow);
}

void MmlPresentationWriter::BigOperator(const MmlChildCollector& children,
                                        std::u16string_view sign) {
    MthBox* body = children.Child(0);
    MthBox* variable = children.Child(1);
    MthBox* lower = children.Child(2);
    writer_.StartTagPlain(V::kMrow);
    writer_.StartTagPlain(V::kMunderover);
    Element(V::kMo, sign);
    writer_.StartTagPlain(V::kMrow);
    if (variable != nullptr) {
        WriteNested(variable);
        if (lower != nullptr) Element(V::kMo, V::kEqualsSign);
    }
    WriteNested(lower);
    writer_.EndTag(V::kMrow);
    Row(children.Child(3));
    writer_.EndTag(V::kMunderover);
    writer_.EndTag(V::kMrow);
    if (body != nullptr) Enclosed(V::kOpenParen, body, V::kCloseParen);
}

void MmlPresentationWriter::Limit(const MmlChildCollector& children) {
    writer_.StartTagPlain(V::kMrow);
    writer_.StartTagPlain(V::kMunder);
    writer_.StartTagPlain(V::kMrow);
    Element(V::kMi, V::kLimText);
    writer_.EndTag(V::kMrow);
    writer_.StartTagPlain(V::kMrow);
    WriteNested(children.Child(1));
    Element(V::kMo, V::kRightArrow);
    WriteNested(children.Child(2));
    writer_.EndTag(V::kMrow);
    writer_.EndTag(V::kMunder);
    writer_.EndTag(V::kMrow);
    if (MthBox* expression = children.Child(0)) Enclosed(V::kOpenParen, expression, V::kCloseParen);
}

void MmlPresentationWriter::Integral(const MmlChildCollector& children) {
    writer_.StartTagPlain(V::kMrow);
    writer_.StartTagPlain(V::kMunderover);
    Element(V::kMo, V::kIntegralSign);
    Row(children.Child(2));
    Row(children.Child(3));
    writer_.EndTag(V::kMunderover);
    writer_.EndTag(V::kMrow);
    if (MthBox* integrand = children.Child(0)) Row(integrand);
    if (MthBox* variable = children.Child(1)) {
        writer_.StartTagPlain(V::kMrow);
        Element(V::kMi, V::kLetterD);
        WriteNested(variable);
        writer_.EndTag(V::kMrow);
    }
}

void MmlPresentationWriter::Matrix(MthBox& box) {
    writer_.StartTagPlain(V::kMtable);
    MthGridBox* grid = box.AsGrid();
    if (grid == nullptr) return;
    const auto rows = static_cast<std::int16_t>(grid->RowCount());
    const auto columns = static_cast<std::int16_t>(grid->ColumnCount());
    for (int r = 0; r < rows; ++r) {
        writer_.StartTagPlain(V::kMtr);
        for (int c = 0; c < columns; ++c) {
            writer_.StartTagPlain(V::kMtd);
            WriteNested(grid->CellAt(r, c));
            writer_.EndTag(V::kMtd);
        }
        writer_.EndTag(V::kMtr);
    }
}

// Brackets stand as operators of their own around the nested markup, which
// an mo cannot hold.
void MmlPresentationWriter::DeltaWithOrder(const MmlChildCollector& children) {
    MthBox* argument = children.Child(0);
    MthBox* order = children.Child(1);
    if (order != nullptr) writer_.StartTagPlain(V::kMsup);
    writer_.StartTagPlain(V::kMrow);
    Element(V::kMi, V::kSmallDelta);
    writer_.EndTag(V::kMrow);
    writer_.StartTagPlain(V::kMrow);
    if (order != nullptr) {
        Element(V::kMo, V::kOpenParen);
        WriteNested(order);
        Element(V::kMo, V::kCloseParen);
    }
    writer_.EndTag(V::kMrow);
    if (order != nullptr) writer_.EndTag(V::kMsup);
    writer_.StartTagPlain(V::kMrow);
    if (argument != nullptr) {
        Element(V::kMo, V::kOpenParen);
        WriteNested(argument);
        Element(V::kMo, V::kCloseParen);
    }
    writer_.EndTag(V::kMrow);
}

void MmlPresentationWriter::Transform(const MmlChildCollector& children,
                                      std::u16string_view letter, bool inverse) {
    const std::u16string_view script = inverse ? V::kMsubsup : V::kMsub;
    writer_.StartTagPlain(script);
    writer_.StartTagPlain(V::kMrow);
    Element(V::kMi, letter);
    writer_.EndTag(V::kMrow);
    Row(children.Child(1));
    if (inverse) {
        writer_.StartTagPlain(V::kMrow);
        Element(V::kMn, V::kMinusOne);
        writer_.EndTag(V::kMrow);
    }
    writer_.EndTag(script);
    Enclosed(V::kOpenParen, children.Child(0), V::kCloseParen);
    Enclosed(V::kOpenBracket, children.Child(2), V::kCloseBracket);
}

// The variable and the order stand in mrow elements: an mi holds text only.
void MmlPresentationWriter::NthDerivative(const MmlChildCollector& children) {
    MthBox* order = children.Child(2);
    writer_.StartTagPlain(V::kMfrac);
    writer_.StartTagPlain(V::kMsup);
    writer_.StartTagPlain(V::kMrow);
    Element(V::kMi, V::kLetterD);
    writer_.EndTag(V::kMrow);
    Row(order);
    writer_.EndTag(V::kMsup);
    writer_.StartTagPlain(V::kMrow);
    writer_.StartTagPlain(V::kMsup);
    writer_.StartTagPlain(V::kMrow);
    Element(V::kMi, V::kLetterD);
    Row(children.Child(1));
    writer_.EndTag(V::kMrow);
    Row(order);
    writer_.EndTag(V::kMsup);
    writer_.EndTag(V::kMrow);
    writer_.EndTag(V::kMfrac);
    Enclosed(V::kOpenParen, children.Child(0), V::kCloseParen);
}

}  // namespace tl
