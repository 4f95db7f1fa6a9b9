#include "convert/mathml/reader/mml_presentation_reader.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "convert/mathml/reader/mml_wide_to_calc_text.h"
#include "mathdisplay/mth_big_op_box.h"
#include "mathdisplay/mth_binary_box.h"
#include "mathdisplay/mth_function_box.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_unary_box.h"

namespace tl {

namespace {

constexpr std::uint32_t kIntegralChar = 0xEE53;
constexpr char16_t kFunctionApplication = 0x2061;

RefHandle TextRun(const MbString& text) {
    return RefHandle(MthTextBox::FromString(text));
}

MbString LinearOf(const RefHandle& box) {
    MthBox* b = MthBoxOf(box);
    return b != nullptr ? b->GetLinearText(nullptr) : MbString();
}

bool IsEmptyBox(const RefHandle& box) {
    return LinearOf(box).ByteLength() == 0;
}

bool IsEmptyRun(const RefHandle& box) {
    const MthTextBox* run = MthAsPlainText(MthBoxOf(box));
    return run != nullptr && run->Text().ByteLength() == 0;
}

// The box without the "d" it begins with: the variable row that the writer
// puts after an integrand (a lone "d" for an integral without a variable).
// Unset when the box does not begin so.
RefHandle WithoutLeadingD(const RefHandle& box) {
    MthBox* b = MthBoxOf(box);
    const MthTextBox* run = MthAsPlainText(b);
    if (run != nullptr) {
        const MbString& text = run->Text();
        if (text.ByteLength() < 1 || text.Text()[0] != 'd') return {};
        return TextRun(text.Mid(1));
    }
    MthRowBox* row = MthAsRow(b);
    if (row == nullptr || row->ChildCount() < 1) return {};
    const MthTextBox* head = MthAsPlainText(row->ChildAt(0));
    if (head == nullptr || head->Text().ByteLength() < 1 || head->Text().Text()[0] != 'd')
        return {};
    std::vector<RefHandle> rest;
    if (head->Text().ByteLength() > 1) rest.push_back(TextRun(head->Text().Mid(1)));
    for (int i = 1; i < row->ChildCount(); ++i) rest.push_back(row->Slot(i));
    if (rest.empty()) return TextRun(MbString());
    return rest.size() == 1 ? rest.front() : MthJoinRow(std::move(rest));
}

// The writer puts an integral as the integral sign with its limits, then the
// integrand, then "d" and the variable: the three read back as one box.
void MergeIntegrals(std::vector<RefHandle>& boxes) {
    for (std::size_t i = 0; i + 2 < boxes.size(); ++i) {
        MthBox* b = MthBoxOf(boxes[i]);
        if (b == nullptr || b->Kind() != MthKind::kIntegral) continue;
        auto* integral = static_cast<MthIntegralBox*>(b);
        if (!IsEmptyBox(integral->ChildAt(0)) || !IsEmptyBox(integral->ChildAt(3))) continue;
        RefHandle variable = WithoutLeadingD(boxes[i + 2]);
        if (!variable.IsSet()) continue;
        boxes[i] = RefHandle(
            new MthIntegralBox(boxes[i + 1], integral->ChildAt(1), integral->ChildAt(2), variable));
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                    boxes.begin() + static_cast<std::ptrdiff_t>(i) + 3);
    }
}

RefHandle Join(std::vector<RefHandle> boxes);

int KindOf(const RefHandle& box) {
    MthBox* b = MthBoxOf(box);
    return b != nullptr ? b->Kind() : MthKind::kBase;
}

bool IsLetterD(const RefHandle& box) {
    const MthTextBox* run = MthAsPlainText(MthBoxOf(box));
    return run != nullptr && run->Text().EqualsCStr("d");
}

// The box, or the boxes of a row (and of rows in it), in order.
void Flatten(const RefHandle& box, std::vector<RefHandle>& out) {
    MthRowBox* row = MthAsRow(MthBoxOf(box));
    if (row == nullptr) {
        if (box.IsSet()) out.push_back(box);
        return;
    }
    for (int i = 0; i < row->ChildCount(); ++i) Flatten(row->Slot(i), out);
}

RefHandle JoinRange(const std::vector<RefHandle>& boxes, std::size_t from, std::size_t to) {
    return Join(std::vector<RefHandle>(boxes.begin() + static_cast<std::ptrdiff_t>(from),
                                       boxes.begin() + static_cast<std::ptrdiff_t>(to)));
}

// The writer puts d/dx(f) as the fraction of "d" over "d" and the variable,
// then f in parentheses; the n-th derivative with the order as a power of
// both "d"s. Such a fraction gives its variable (and order, when it has one).
bool DerivativeFraction(const RefHandle& box, RefHandle& variable, RefHandle& order) {
    if (KindOf(box) != MthKind::kFraction) return false;
    const auto* fraction = static_cast<const MthFractionBox*>(MthBoxOf(box));
    std::vector<RefHandle> top, bottom;
    Flatten(fraction->First(), top);
    Flatten(fraction->Second(), bottom);
    if (top.empty() || !IsLetterD(top[0]) || top.size() > 2) return false;
    if (top.size() == 2) {
        // d^n over (d x)^n: the same order above and below.
        if (bottom.size() < 2 || KindOf(top[1]) != MthKind::kPower ||
            KindOf(bottom.back()) != MthKind::kPower ||
            LinearOf(top[1]).NotEqualsCStr(LinearOf(bottom.back()).Text()))
            return false;
        order = static_cast<const MthUnaryBox*>(MthBoxOf(top[1]))->Child();
        bottom.pop_back();
    } else {
        order = {};
    }
    // Text runs side by side read as one: "d" and x come back as "dx".
    variable = WithoutLeadingD(JoinRange(bottom, 0, bottom.size()));
    return variable.IsSet() && !IsEmptyBox(variable) && (top.size() == 1 || order.IsSet());
}

// The limit's arrow, as the conversion of pasted text gives it.
std::uint32_t ArrowCode() {
    static const std::uint32_t code = MmlWideToCalcText(u"\u2192").CharAtIndex(0);
    return code;
}

// The writer puts a limit as "lim" over the variable, an arrow and the point
// (munder), then the expression in parentheses. Such an munder gives a limit
// whose expression is still to come; anything else gives nothing.
RefHandle LimitHead(const std::vector<RefHandle>& children) {
    const MthTextBox* lim = children.size() == 2 ? MthAsPlainText(MthBoxOf(children[0])) : nullptr;
    if (lim == nullptr || !lim->Text().EqualsCStr("lim")) return {};
    std::vector<RefHandle> parts;
    Flatten(children[1], parts);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const MthTextBox* run = MthAsPlainText(MthBoxOf(parts[i]));
        if (run == nullptr) continue;
        const MbString& text = run->Text();
        for (int k = 0; k < text.CharCount(); ++k) {
            if (text.CharAtIndex(k) != ArrowCode()) continue;
            std::vector<RefHandle> variable(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(i));
            std::vector<RefHandle> point;
            if (k > 0) variable.push_back(TextRun(text.LeftChars(k)));
            if (k + 1 < text.CharCount()) point.push_back(TextRun(text.AfterChars(k + 1)));
            point.insert(point.end(), parts.begin() + static_cast<std::ptrdiff_t>(i) + 1, parts.end());
            const RefHandle v = Join(std::move(variable));
            const RefHandle at = Join(std::move(point));
            if (!v.IsSet() || !at.IsSet()) return {};
            return RefHandle(new MthLimitBox(TextRun(MbString()), v, at));
        }
    }
    return {};
}

// A limit read from its munder takes the parenthesised expression after it.
void MergeLimits(std::vector<RefHandle>& boxes) {
    for (std::size_t i = 0; i + 1 < boxes.size(); ++i) {
        if (KindOf(boxes[i]) != MthKind::kLimit || KindOf(boxes[i + 1]) != MthKind::kParen) continue;
        auto* limit = static_cast<MthLimitBox*>(MthBoxOf(boxes[i]));
        if (!IsEmptyRun(limit->ChildAt(MthLimitBox::kExpression))) continue;
        const RefHandle expression = static_cast<const MthUnaryBox*>(MthBoxOf(boxes[i + 1]))->Child();
        boxes[i] = RefHandle(new MthLimitBox(expression, limit->ChildAt(MthLimitBox::kVariable),
                                             limit->ChildAt(MthLimitBox::kApproach)));
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
}

void MergeDerivatives(std::vector<RefHandle>& boxes) {
    for (std::size_t i = 0; i + 1 < boxes.size(); ++i) {
        RefHandle variable, order;
        if (KindOf(boxes[i + 1]) != MthKind::kParen || !DerivativeFraction(boxes[i], variable, order))
            continue;
        const RefHandle expression = static_cast<const MthUnaryBox*>(MthBoxOf(boxes[i + 1]))->Child();
        if (order.IsSet())
            boxes[i] = RefHandle(new MthFunctionBox(MthKind::kNthDeriv, {expression, variable, order}));
        else
            boxes[i] = RefHandle(new MthDerivBox(expression, variable));
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
}

RefHandle Join(std::vector<RefHandle> boxes) {
    std::erase_if(boxes, [](const RefHandle& box) { return !box.IsSet(); });
    MergeIntegrals(boxes);
    MergeDerivatives(boxes);
    MergeLimits(boxes);
    // Empty rows hold their places only for the merge above (an integral's
    // empty integrand); beside other boxes they are nothing.
    if (std::any_of(boxes.begin(), boxes.end(),
                    [](const RefHandle& box) { return !IsEmptyRun(box); }))
        std::erase_if(boxes, IsEmptyRun);
    else if (boxes.size() > 1)
        boxes.resize(1);
    if (boxes.empty()) return {};
    if (boxes.size() == 1) return boxes.front();
    return MthJoinRow(std::move(boxes));
}

class CMmlPresentationHandler : public CMmlElementHandler {
public:
    explicit CMmlPresentationHandler(CMmlPresentationReader* reader) : CMmlElementHandler(reader) {}

protected:
    CMmlPresentationReader& Reader() const {
        return *static_cast<CMmlPresentationReader*>(reader_);
    }
    // Closes the element's level and pushes its box, if it made one.
    void Finish(const RefHandle& box) const {
        Reader().CloseLevel();
        if (box.IsSet()) Reader().PushBox(box);
    }
};

class CMmlLayoutHandler : public CMmlPresentationHandler {
public:
    using CMmlPresentationHandler::CMmlPresentationHandler;
    void OnStart(const std::u16string&, const MmlAttributeMap&) override { Reader().OpenLevel(); }
};

class CMmlMathHandler : public CMmlPresentationHandler {
public:
    using CMmlPresentationHandler::CMmlPresentationHandler;
    // A math element that parses counts as read even when it yields no box.
    void OnStart(const std::u16string&, const MmlAttributeMap&) override {
        Reader().SetFinished(true);
    }
    void OnEnd(const std::u16string&, const std::u16string&, const MmlAttributeMap&) override {
        const RefHandle r = Reader().JoinChildren();
        if (r.IsSet()) Reader().SetResult(r);
        Reader().SetFinished(true);
    }
};

class CMmlTokenHandler : public CMmlPresentationHandler {
public:
    using CMmlPresentationHandler::CMmlPresentationHandler;
    void OnEnd(const std::u16string&, const std::u16string& text, const MmlAttributeMap&) override {
        Reader().PushBox(TextRun(Reader().ToMbString(text)));
    }
};

class CMmlOperatorHandler : public CMmlTokenHandler {
public:
    using CMmlTokenHandler::CMmlTokenHandler;
    void OnEnd(const std::u16string& name, const std::u16string& text,
               const MmlAttributeMap& attributes) override {
        if (!text.empty() && text.front() == kFunctionApplication) return;
        CMmlTokenHandler::OnEnd(name, text, attributes);
    }
};

class CMmlStringHandler : public CMmlPresentationHandler {
public:
    using CMmlPresentationHandler::CMmlPresentationHandler;
    void OnEnd(const std::u16string&, const std::u16string& text,
               const MmlAttributeMap& attributes) override {
        const auto quote = [&](std::u16string_view name) {
            const auto it = attributes.find(name);
            return Reader().ToMbString(it != attributes.end() ? std::u16string_view(it->second)
                                                              : u"\"");
        };
        const MbString left = quote(u"lquote");
        const MbString body = Reader().ToMbString(text);
        const MbString right = quote(u"rquote");
        Reader().PushBox(TextRun(MbString::Concat(MbString::Concat(left, body), right)));
    }
};

class CMmlRowHandler : public CMmlLayoutHandler {
public:
    using CMmlLayoutHandler::CMmlLayoutHandler;
    void OnEnd(const std::u16string& name, const std::u16string&, const MmlAttributeMap&) override {
        CMmlPresentationReader& reader = Reader();
        const int n = reader.ChildCount();
        // An empty mrow keeps its place as an empty run: the writer puts an
        // integral's empty integrand so. (An empty mtd still gives no cell.)
        RefHandle r = n == 0 && name == u"mrow" ? TextRun(MbString()) : reader.JoinChildren();
        if (n >= 3) {
            const MbString first = LinearOf(reader.ChildAt(0));
            const MbString last = LinearOf(reader.ChildAt(n - 1));
            const bool parens = first.EqualsCStr("(") && last.EqualsCStr(")");
            // The writer puts a matrix in brackets.
            const bool brackets = first.EqualsCStr("[") && last.EqualsCStr("]");
            const RefHandle second = reader.ChildAt(1);
            if (first.EqualsCStr("|") && last.EqualsCStr("|")) {
                r = RefHandle(new MthAbsBox(reader.JoinChildRange(1, n - 2)));
            } else if ((parens || brackets) && MthBoxOf(second)->Kind() == MthKind::kGrid) {
                r = RefHandle(new MthBracketBox(second));
            } else if (parens) {
                r = RefHandle(new MthParenBox(reader.JoinChildRange(1, n - 2)));
            }
        }
        Finish(r);
    }
};

class CMmlFencedHandler : public CMmlLayoutHandler {
public:
    using CMmlLayoutHandler::CMmlLayoutHandler;
    void OnEnd(const std::u16string&, const std::u16string&,
               const MmlAttributeMap& attributes) override {
        const auto it = attributes.find(std::u16string_view(u"separators"));
        RefHandle r = Reader().JoinWithSeparators(
            it != attributes.end() ? std::u16string_view(it->second) : u",");
        if (r.IsSet()) r = RefHandle(new MthBraceBox(r));
        Finish(r);
    }
};

// mfrac and mroot: exactly two children. An msup child gives its base and a
// power box, which count as one (the n-th derivative's "d" and its order).
template <class B>
class CMmlPairHandler : public CMmlLayoutHandler {
public:
    using CMmlLayoutHandler::CMmlLayoutHandler;
    void OnEnd(const std::u16string&, const std::u16string&, const MmlAttributeMap&) override {
        CMmlPresentationReader& reader = Reader();
        std::vector<std::vector<RefHandle>> parts;
        for (int i = 0; i < reader.ChildCount(); ++i) {
            const RefHandle child = reader.ChildAt(i);
            if (parts.empty() || KindOf(child) != MthKind::kPower) parts.emplace_back();
            parts.back().push_back(child);
        }
        RefHandle r;
        if (parts.size() == 2) {
            const RefHandle first = Join(std::move(parts[0]));
            const RefHandle second = Join(std::move(parts[1]));
            r = RefHandle(new B(first.IsSet() ? first : TextRun(MbString()),
                                second.IsSet() ? second : TextRun(MbString())));
        }
        Finish(r);
    }
};

// munder is transparent (its children stand in the enclosing level), but for
// the writer's limit.
class CMmlUnderHandler : public CMmlLayoutHandler {
public:
    using CMmlLayoutHandler::CMmlLayoutHandler;
    void OnEnd(const std::u16string&, const std::u16string&, const MmlAttributeMap&) override {
        CMmlPresentationReader& reader = Reader();
        std::vector<RefHandle> children;
        for (int i = 0; i < reader.ChildCount(); ++i) children.push_back(reader.ChildAt(i));
        const RefHandle limit = LimitHead(children);
        reader.CloseLevel();
        if (limit.IsSet()) {
            reader.PushBox(limit);
            return;
        }
        for (const RefHandle& child : children) reader.PushBox(child);
    }
};

class CMmlSqrtHandler : public CMmlLayoutHandler {
public:
    using CMmlLayoutHandler::CMmlLayoutHandler;
    void OnEnd(const std::u16string&, const std::u16string&, const MmlAttributeMap&) override {
        RefHandle r;
        if (Reader().ChildCount() >= 1) r = RefHandle(new MthSqrtBox(Reader().JoinChildren()));
        Finish(r);
    }
};

// The handheld's power box stands after its base and holds the exponent.
class CMmlSuperscriptHandler : public CMmlLayoutHandler {
public:
    using CMmlLayoutHandler::CMmlLayoutHandler;
    void OnEnd(const std::u16string&, const std::u16string&, const MmlAttributeMap&) override {
        CMmlPresentationReader& reader = Reader();
        if (reader.ChildCount() != 2) {
            reader.CloseLevel();
            return;
        }
        const RefHandle base = reader.ChildAt(0);
        const RefHandle exponent = reader.ChildAt(1);
        reader.CloseLevel();
        reader.PushBox(base);
        reader.PushBox(RefHandle(new MthPowerBox(exponent)));
    }
};

class CMmlScriptHandler : public CMmlLayoutHandler {
public:
    using CMmlLayoutHandler::CMmlLayoutHandler;
    void OnEnd(const std::u16string&, const std::u16string&, const MmlAttributeMap&) override {
        CMmlPresentationReader& reader = Reader();
        const MbString base = LinearOf(reader.ChildAt(0));
        RefHandle r;
        if (base.CharAt(base.Text()) == kIntegralChar)
            r = RefHandle(new MthIntegralBox(reader.ChildAt(3), reader.ChildAt(1),
                                             reader.ChildAt(2), reader.ChildAt(4)));
        else
            r = reader.JoinChildren();
        Finish(r);
    }
};

class CMmlPhantomHandler : public CMmlLayoutHandler {
public:
    using CMmlLayoutHandler::CMmlLayoutHandler;
    void OnEnd(const std::u16string&, const std::u16string&, const MmlAttributeMap&) override {
        const int n = LinearOf(Reader().JoinChildren()).CharCount();
        Reader().CloseLevel();
        if (n > 0)
            Reader().PushBox(
                TextRun(MbString(std::string(static_cast<std::size_t>(n), ' ').c_str())));
    }
};

class CMmlTableRowHandler : public CMmlLayoutHandler {
public:
    using CMmlLayoutHandler::CMmlLayoutHandler;
    void OnEnd(const std::u16string&, const std::u16string&, const MmlAttributeMap&) override {
        Finish(Reader().ChildrenAsGridRow());
    }
};

class CMmlTableHandler : public CMmlLayoutHandler {
public:
    using CMmlLayoutHandler::CMmlLayoutHandler;
    void OnEnd(const std::u16string&, const std::u16string&, const MmlAttributeMap&) override {
        CMmlPresentationReader& reader = Reader();
        const int rows = reader.ChildCount();
        const RefHandle first = reader.ChildAt(0);
        MthBox* c0 = MthBoxOf(first);
        RefHandle r;
        if (c0->Kind() == MthKind::kGrid) {
            const int columns = c0->AsGrid()->ColumnCount();
            // Every cell takes at least a byte of the line the box stands for.
            if (static_cast<long long>(rows) * columns > MbString::kMaxBytes) {
                reader.Abandon();
                return;
            }
            if (rows > 0 && columns > 0) {
                auto* grid = new MthGridBox(rows, columns);
                r = RefHandle(grid);
                for (int i = 0; i < rows; ++i) {
                    const RefHandle child = reader.ChildAt(i);
                    MthBox* row = MthBoxOf(child);
                    if (row->Kind() != MthKind::kGrid) continue;
                    MthGridBox* cells = row->AsGrid();
                    for (int j = 0; j < columns && j < cells->ColumnCount(); ++j)
                        grid->SetCell(i, j, cells->Cell(0, j));
                }
            }
        }
        Finish(r);
    }
};

}  // namespace

void CMmlPresentationReader::OpenLevel() {
    levels_.push_back(std::move(children_));
    children_.clear();
}

void CMmlPresentationReader::CloseLevel() {
    if (levels_.empty()) {
        children_.clear();
        return;
    }
    children_ = std::move(levels_.back());
    levels_.pop_back();
}

RefHandle CMmlPresentationReader::ChildAt(int index) const {
    if (index < 0 || index >= ChildCount()) return TextRun(MbString());
    return children_[static_cast<std::size_t>(index)];
}

RefHandle CMmlPresentationReader::JoinChildren() const {
    return Join(children_);
}

RefHandle CMmlPresentationReader::JoinChildRange(int first, int last) const {
    if (first == last) return ChildAt(first);
    if (children_.empty() || first < 0 || last < 0 || first >= ChildCount() || last >= ChildCount())
        return {};
    std::vector<RefHandle> range;
    const int step = last > first ? 1 : -1;
    for (int i = first;; i += step) {
        range.push_back(children_[static_cast<std::size_t>(i)]);
        if (i == last) break;
    }
    return Join(std::move(range));
}

RefHandle CMmlPresentationReader::ChildrenAsGridRow() {
    const int n = ChildCount();
    if (n == 0) return {};
    if (n > MbString::kMaxBytes) {
        Abandon();
        return {};
    }
    auto* grid = new MthGridBox(1, n);
    RefHandle r(grid);
    for (int i = 0; i < n; ++i) grid->SetCell(0, i, children_[static_cast<std::size_t>(i)]);
    return r;
}

RefHandle CMmlPresentationReader::JoinWithSeparators(std::u16string_view separators) const {
    if (children_.empty()) return {};
    std::vector<RefHandle> boxes{children_.front()};
    for (std::size_t i = 1; i < children_.size(); ++i) {
        if (!separators.empty()) {
            const char16_t separator = separators[std::min(i - 1, separators.size() - 1)];
            boxes.push_back(TextRun(MmlWideToCalcText(std::u16string_view(&separator, 1))));
        }
        boxes.push_back(children_[i]);
    }
    return Join(std::move(boxes));
}

void CMmlPresentationReader::BuildElementMap() {
    CMmlXmlParser& xml = Xml();
    xml.AddHandler(u"math", std::make_unique<CMmlMathHandler>(this));
    xml.AddHandler(u"mfenced", std::make_unique<CMmlFencedHandler>(this));
    xml.AddHandler(u"mfrac", std::make_unique<CMmlPairHandler<MthFractionBox>>(this));
    xml.AddHandler(u"mroot", std::make_unique<CMmlPairHandler<MthRootBox>>(this));
    for (const char16_t* name : {u"mi", u"mn", u"mtext"})
        xml.AddHandler(name, std::make_unique<CMmlTokenHandler>(this));
    xml.AddHandler(u"mo", std::make_unique<CMmlOperatorHandler>(this));
    xml.AddHandler(u"mphantom", std::make_unique<CMmlPhantomHandler>(this));
    for (const char16_t* name : {u"mrow", u"mtd"})
        xml.AddHandler(name, std::make_unique<CMmlRowHandler>(this));
    xml.AddHandler(u"ms", std::make_unique<CMmlStringHandler>(this));
    xml.AddHandler(u"msqrt", std::make_unique<CMmlSqrtHandler>(this));
    for (const char16_t* name : {u"msub", u"msubsup", u"munderover"})
        xml.AddHandler(name, std::make_unique<CMmlScriptHandler>(this));
    xml.AddHandler(u"msup", std::make_unique<CMmlSuperscriptHandler>(this));
    xml.AddHandler(u"munder", std::make_unique<CMmlUnderHandler>(this));
    xml.AddHandler(u"mtable", std::make_unique<CMmlTableHandler>(this));
    xml.AddHandler(u"mtr", std::make_unique<CMmlTableRowHandler>(this));
}

}  // namespace tl
