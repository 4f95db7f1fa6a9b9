// What each operator and symbol element of content markup makes of its
// apply's pieces. Characters stay Unicode here; the line's conversion turns
// them into handheld characters.
#include <memory>

#include "convert/mathml/reader/mml_content_reader.h"

namespace tl {

namespace {

constexpr std::u16string_view kInverse = u"\x207B\x00B9";

std::u16string Paren(const std::u16string& piece) {
    return u"(" + piece + u")";
}

// Each argument in parentheses, joined by the operator.
std::u16string ParenJoin(const MmlApplyFrame& frame, std::u16string_view op) {
    std::u16string out;
    for (int i = 0; i < frame.Count(); ++i) {
        if (i > 0) out += op;
        out += Paren(frame.Arg(i));
    }
    return out;
}

// lowlimit,uplimit when both exist, else the interval child without its
// brackets.
std::u16string RangeOf(const MmlApplyFrame& frame) {
    const std::u16string lower = frame.Named(u"lowlimit");
    const std::u16string upper = frame.Named(u"uplimit");
    if (!lower.empty() && !upper.empty()) return lower + u"," + upper;
    const std::u16string interval = frame.Named(u"interval");
    return interval.size() >= 2 ? interval.substr(1, interval.size() - 2) : std::u16string();
}

std::u16string Last(const MmlApplyFrame& frame) {
    return frame.Arg(frame.Count() - 1);
}

// Handlers that name their apply at the start.
class CMmlOperatorBase : public CMmlContentHandler {
public:
    using CMmlContentHandler::CMmlContentHandler;
    void OnStart(const std::u16string& name, const MmlAttributeMap&) override {
        Reader().SetTopName(name);
    }
};

using MmlRule = std::u16string (*)(const MmlApplyFrame&);

class CMmlContentOpHandler : public CMmlOperatorBase {
public:
    CMmlContentOpHandler(CMmlContentReader* reader, MmlRule rule)
        : CMmlOperatorBase(reader), rule_(rule) {}
    std::u16string Build(const MmlApplyFrame& frame) override { return rule_(frame); }

private:
    MmlRule rule_;
};

class CMmlInfixHandler : public CMmlOperatorBase {
public:
    CMmlInfixHandler(CMmlContentReader* reader, std::u16string op)
        : CMmlOperatorBase(reader), op_(std::move(op)) {}
    std::u16string Build(const MmlApplyFrame& frame) override { return frame.JoinArgs(op_); }

private:
    std::u16string op_;
};

class CMmlCharInfixHandler : public CMmlOperatorBase {
public:
    CMmlCharInfixHandler(CMmlContentReader* reader, char16_t op)
        : CMmlOperatorBase(reader), op_(op) {}
    std::u16string Build(const MmlApplyFrame& frame) override {
        return frame.Joined(0, std::u16string_view(&op_, 1));
    }

private:
    char16_t op_;
};

class CMmlBigOpHandler : public CMmlOperatorBase {
public:
    CMmlBigOpHandler(CMmlContentReader* reader, char16_t sign)
        : CMmlOperatorBase(reader), sign_(sign) {}
    std::u16string Build(const MmlApplyFrame& frame) override {
        if (frame.Count() < 3) return {};
        return std::u16string(1, sign_) + u"(" + Last(frame) + u"," + frame.Named(u"bvar") + u"," +
               RangeOf(frame) + u")";
    }

private:
    char16_t sign_;
};

class CMmlFunctionHandler : public CMmlOperatorBase {
public:
    CMmlFunctionHandler(CMmlContentReader* reader, std::u16string function)
        : CMmlOperatorBase(reader), function_(std::move(function)) {}
    std::u16string Build(const MmlApplyFrame& frame) override {
        if (frame.Count() == 0) return {};
        return frame.FunctionCall(function_.empty() ? frame.name : function_, -1);
    }

private:
    std::u16string function_;
};

class CMmlSymbolHandler : public CMmlContentHandler {
public:
    CMmlSymbolHandler(CMmlContentReader* reader, std::u16string symbol)
        : CMmlContentHandler(reader), symbol_(std::move(symbol)) {}
    void OnStart(const std::u16string& name, const MmlAttributeMap&) override {
        Reader().AddToTop(name, symbol_);
    }

private:
    std::u16string symbol_;
};

class CMmlTendsToHandler : public CMmlOperatorBase {
public:
    using CMmlOperatorBase::CMmlOperatorBase;
    void OnStart(const std::u16string& name, const MmlAttributeMap& attributes) override {
        CMmlOperatorBase::OnStart(name, attributes);
        const auto type = attributes.find(std::u16string_view(u"type"));
        const std::u16string value = type != attributes.end() ? type->second : std::u16string();
        Reader().AddToTop(u"type", value == u"below" ? u"-1" : value == u"above" ? u"1" : u"0");
    }
    std::u16string Build(const MmlApplyFrame& frame) override {
        if (frame.Count() < 3) return {};
        return u"{" + frame.Arg(1) + u"," + frame.Arg(2) + u"," + frame.Arg(0) + u"}";
    }
};

// Reciprocal functions are written through their base function; inverse
// ones through the base and the handheld's inverse character.
class CMmlTrigHandler : public CMmlOperatorBase {
public:
    using CMmlOperatorBase::CMmlOperatorBase;
    std::u16string Build(const MmlApplyFrame& frame) override {
        std::u16string name = frame.name;
        const bool inverse = name.rfind(u"arc", 0) == 0;
        if (inverse) name.erase(0, 3);
        static constexpr std::pair<std::u16string_view, std::u16string_view> kReciprocals[] = {
            {u"sec", u"cos"},   {u"csc", u"sin"},   {u"cot", u"tan"},
            {u"sech", u"cosh"}, {u"csch", u"sinh"}, {u"coth", u"tanh"},
        };
        bool reciprocal = false;
        for (const auto& [element, base] : kReciprocals) {
            if (name == element) {
                name = base;
                reciprocal = true;
            }
        }
        const std::u16string argument = frame.Arg(0);
        std::u16string out = name;
        if (inverse) out += kInverse;
        if (inverse && reciprocal) {
            // The inverse of a reciprocal: arcsec(x) is arccos(1/x).
            if (!argument.empty()) out += u"((1/" + argument + u"))";
            return out;
        }
        if (!argument.empty()) out += Paren(argument);
        return reciprocal ? u"(1/" + out + u")" : out;
    }
};

std::u16string Plus(const MmlApplyFrame& f) {
    return f.Count() < 1 ? std::u16string() : Paren(f.Joined(0, u"+"));
}
std::u16string Times(const MmlApplyFrame& f) {
    return f.Count() < 1 ? std::u16string() : ParenJoin(f, u"*");
}
std::u16string Minus(const MmlApplyFrame& f) {
    if (f.Count() == 1) return u"-" + Paren(f.Arg(0));
    return f.Count() == 2 ? ParenJoin(f, u"-") : std::u16string();
}
std::u16string Divide(const MmlApplyFrame& f) {
    return f.Count() < 2 ? std::u16string() : Paren(f.Arg(0)) + u"/" + Paren(f.Arg(1));
}
std::u16string Power(const MmlApplyFrame& f) {
    return f.Count() < 2 ? std::u16string() : Paren(f.Arg(0)) + u"^" + Paren(f.Arg(1));
}
std::u16string Exp(const MmlApplyFrame& f) {
    return f.Count() != 1 ? std::u16string() : u"\x2147^" + Paren(f.Arg(0));
}
std::u16string Root(const MmlApplyFrame& f) {
    if (f.Count() < 1) return {};
    if (f.Count() == 1) return u"\x221A" + Paren(f.Arg(0));
    return f.Arg(1) + u"^(1/" + f.Arg(0) + u")";
}
std::u16string Card(const MmlApplyFrame& f) {
    return f.Count() < 1 ? std::u16string() : u"|" + f.Arg(0) + u"|";
}
std::u16string Factorial(const MmlApplyFrame& f) {
    return Paren(f.Arg(0)) + u"!";
}
std::u16string Inverse(const MmlApplyFrame& f) {
    return f.Count() < 1 ? std::u16string() : f.Arg(0) + std::u16string(kInverse);
}
std::u16string Rem(const MmlApplyFrame& f) {
    return f.Count() < 2 ? std::u16string() : f.FunctionCall(u"mod", 3);
}
std::u16string Max(const MmlApplyFrame& f) {
    return f.Count() < 2 ? std::u16string() : f.FunctionCall(f.name, 3);
}
std::u16string ListCall(const MmlApplyFrame& f) {
    return f.Count() < 2 ? std::u16string() : f.ListCall(f.name);
}
std::u16string Statistic(const MmlApplyFrame& f) {
    if (f.Count() < 1) return {};
    return f.FunctionCall(f.name == u"sdev" ? std::u16string(u"stdDev") : f.name, 0);
}
std::u16string Fn(const MmlApplyFrame& f) {
    return f.Count() < 1 ? std::u16string() : f.Arg(0) + Paren(f.Joined(1, u","));
}
std::u16string Exists(const MmlApplyFrame& f) {
    return u"\x2203" + f.Joined(0, u",");
}
std::u16string ForAll(const MmlApplyFrame& f) {
    return u"\x2200" + f.Joined(0, u",");
}
std::u16string Log(const MmlApplyFrame& f) {
    if (f.Count() < 1) return {};
    const std::u16string base = f.Named(u"logbase");
    return base.empty() ? u"log(" + Last(f) + u")" : u"log(" + base + u"," + Last(f) + u")";
}
std::u16string Diff(const MmlApplyFrame& f) {
    const std::u16string body = Last(f);
    if (body.empty()) return {};
    std::u16string out = u"diff(" + body;
    if (const std::u16string bvar = f.Named(u"bvar"); !bvar.empty()) out += u"," + bvar;
    if (const std::u16string degree = f.Named(u"degree"); !degree.empty()) out += u"," + degree;
    return out + u")";
}
std::u16string Int(const MmlApplyFrame& f) {
    if (f.Count() < 2) return {};
    const std::u16string head = u"\x222B(" + Last(f) + u"," + f.Named(u"bvar");
    if (f.Count() == 2) return head + u")";
    const std::u16string range = RangeOf(f);
    return range.empty() ? std::u16string() : head + u"," + range + u")";
}
std::u16string Limit(const MmlApplyFrame& f) {
    if (f.Count() < 2) return {};
    const auto condition = f.named.find(std::u16string_view(u"condition"));
    if (condition == f.named.end()) {
        const std::u16string bvar = f.Named(u"bvar");
        const std::u16string lower = f.Named(u"lowlimit");
        if (bvar.empty() || lower.empty()) return {};
        return u"lim(" + Last(f) + u"," + bvar + u"," + lower + u")";
    }
    std::u16string text = MmlTrimBlanks(condition->second);
    std::size_t from = 0;
    std::size_t to = text.size();
    while (from < to && (text[from] == u'(' || text[from] == u'{')) ++from;
    while (to > from && (text[to - 1] == u')' || text[to - 1] == u'}')) --to;
    return u"lim(" + Last(f) + u"," + text.substr(from, to - from) + u")";
}
template <const char16_t* kName>
std::u16string Unary(const MmlApplyFrame& f) {
    return f.UnaryCall(kName);
}
constexpr char16_t kAbs[] = u"abs";
constexpr char16_t kArg[] = u"arg";
constexpr char16_t kConjg[] = u"conjg";
constexpr char16_t kIm[] = u"im";
constexpr char16_t kRe[] = u"re";
constexpr char16_t kLn[] = u"ln";
constexpr char16_t kNot[] = u"not";

}  // namespace

void MmlAddContentOperators(CMmlContentReader& reader) {
    CMmlXmlParser& xml = reader.Xml();
    CMmlContentReader* r = &reader;

    const std::pair<const char16_t*, const char16_t*> infix[] = {
        {u"and", u" and "},
        {u"or", u" or "},
        {u"xor", u" xor "},
        {u"eq", u"="},
        {u"gt", u">"},
        {u"lt", u"<"},
        {u"factorof", u"|"},
        {u"approx", u"\x2248"},
        {u"equivalent", u"\x2261"},
        {u"geq", u"\x2265"},
        {u"leq", u"\x2264"},
        {u"neq", u"\x2260"},
        {u"outerproduct", u"\x2297"},
    };
    for (const auto& [name, op] : infix)
        xml.AddHandler(name, std::make_unique<CMmlInfixHandler>(r, op));

    const std::pair<const char16_t*, char16_t> charInfix[] = {
        {u"cartesianproduct", 0x00D7}, {u"implies", 0x21D2},  {u"in", 0x2208},
        {u"intersect", 0x22C2},        {u"notin", 0x2209},    {u"notprsubset", 0x2284},
        {u"notsubset", 0x2288},        {u"prsubset", 0x2282}, {u"setdiff", 0x005C},
        {u"subset", 0x2286},           {u"union", 0x22C3},
    };
    for (const auto& [name, op] : charInfix)
        xml.AddHandler(name, std::make_unique<CMmlCharInfixHandler>(r, op));

    const std::pair<const char16_t*, const char16_t*> functions[] = {
        {u"determinant", u"det"},
        {u"divergence", u"div"},
        {u"scalarproduct", u"dotP"},
        {u"vectorproduct", u"crossP"},
        {u"ceiling", u""},
        {u"curl", u""},
        {u"floor", u""},
        {u"grad", u""},
        {u"laplacian", u""},
        {u"moment", u""},
        {u"partialdiff", u""},
        {u"selector", u""},
        {u"transpose", u""},
    };
    for (const auto& [name, function] : functions)
        xml.AddHandler(name, std::make_unique<CMmlFunctionHandler>(r, function));

    const std::pair<const char16_t*, const char16_t*> symbols[] = {
        {u"complexes", u"\x2102"},  {u"emptyset", u"0"},
        {u"eulergamma", u"\x03B3"}, {u"exponentiale", u"\x2147"},
        {u"imaginaryi", u"\x2148"}, {u"infinity", u"\x221E"},
        {u"integers", u"\x2124"},   {u"naturalnumbers", u"\x2115"},
        {u"pi", u"\x03C0"},         {u"primes", u"P"},
        {u"rationals", u"\x211A"},  {u"reals", u"\x211D"},
        {u"codomain", u"codomain"}, {u"domain", u"domain"},
        {u"false", u"FALSE"},       {u"ident", u"id"},
        {u"image", u"image"},       {u"notanumber", u"NaN"},
        {u"true", u"TRUE"},
    };
    for (const auto& [name, symbol] : symbols)
        xml.AddHandler(name, std::make_unique<CMmlSymbolHandler>(r, symbol));

    const std::pair<const char16_t*, MmlRule> rules[] = {
        {u"abs", Unary<kAbs>},
        {u"arg", Unary<kArg>},
        {u"conjugate", Unary<kConjg>},
        {u"imaginary", Unary<kIm>},
        {u"real", Unary<kRe>},
        {u"ln", Unary<kLn>},
        {u"not", Unary<kNot>},
        {u"card", Card},
        {u"factorial", Factorial},
        {u"inverse", Inverse},
        {u"exp", Exp},
        {u"plus", Plus},
        {u"times", Times},
        {u"minus", Minus},
        {u"divide", Divide},
        {u"quotient", Divide},
        {u"power", Power},
        {u"root", Root},
        {u"rem", Rem},
        {u"max", Max},
        {u"min", Max},
        {u"gcd", ListCall},
        {u"lcm", ListCall},
        {u"mean", Statistic},
        {u"median", Statistic},
        {u"mode", Statistic},
        {u"variance", Statistic},
        {u"sdev", Statistic},
        {u"fn", Fn},
        {u"exists", Exists},
        {u"forall", ForAll},
        {u"log", Log},
        {u"diff", Diff},
        {u"int", Int},
        {u"limit", Limit},
    };
    for (const auto& [name, rule] : rules)
        xml.AddHandler(name, std::make_unique<CMmlContentOpHandler>(r, rule));
    xml.AddHandler(u"sum", std::make_unique<CMmlBigOpHandler>(r, 0x2211));
    xml.AddHandler(u"product", std::make_unique<CMmlBigOpHandler>(r, 0x220F));
    xml.AddHandler(u"tendsto", std::make_unique<CMmlTendsToHandler>(r));

    for (const char16_t* name :
         {u"sin",     u"cos",     u"tan",     u"sec",     u"csc",     u"cot",
          u"sinh",    u"cosh",    u"tanh",    u"sech",    u"csch",    u"coth",
          u"arcsin",  u"arccos",  u"arctan",  u"arcsec",  u"arccsc",  u"arccot",
          u"arcsinh", u"arccosh", u"arctanh", u"arcsech", u"arccsch", u"arccoth"})
        xml.AddHandler(name, std::make_unique<CMmlTrigHandler>(r));
}

}  // namespace tl
