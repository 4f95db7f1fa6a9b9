#include "convert/mathml/reader/mml_content_reader.h"

#include <memory>

#include "algebra/text/cas_line_convert.h"

namespace tl {

namespace {

bool IsSplitBlank(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == u'\n';
}

// The two parts of a typed number's text, split at the first blank, tab or
// line feed after its first word; false when there is none.
bool MmlSplitAtBlank(std::u16string_view text, std::u16string& first, std::u16string& second) {
    std::size_t start = 0;
    while (start < text.size() && IsSplitBlank(text[start])) ++start;
    std::size_t split = start;
    while (split < text.size() && !IsSplitBlank(text[split])) ++split;
    if (split >= text.size()) return false;
    first = MmlTrimBlanks(text.substr(start, split - start));
    second = MmlTrimBlanks(text.substr(split));
    return true;
}

std::u16string AttributeOf(const MmlAttributeMap& attributes, std::u16string_view name) {
    const auto it = attributes.find(name);
    return it != attributes.end() ? it->second : std::u16string();
}

class CMmlApplyHandler : public CMmlContentHandler {
public:
    using CMmlContentHandler::CMmlContentHandler;
    void OnStart(const std::u16string&, const MmlAttributeMap&) override { Reader().PushFrame({}); }
    void OnEnd(const std::u16string&, const std::u16string&, const MmlAttributeMap&) override {
        const MmlApplyFrame frame = Reader().PopFrame();
        std::u16string piece;
        auto* op = frame.name.empty()
                       ? nullptr
                       : dynamic_cast<CMmlContentHandler*>(Reader().Xml().FindHandler(frame.name));
        piece = op != nullptr ? op->Build(frame) : frame.Arg(0);
        if (!piece.empty()) Reader().AddToTop(frame.name, piece);
    }
};

enum class ContainerKind {
    kFirst,
    kBvar,
    kDeclare,
    kInterval,
    kLambda,
    kBraces,
    kBrackets,
    kVector
};

class CMmlContainerHandler : public CMmlContentHandler {
public:
    CMmlContainerHandler(CMmlContentReader* reader, ContainerKind kind)
        : CMmlContentHandler(reader), kind_(kind) {}
    void OnStart(const std::u16string& name, const MmlAttributeMap&) override {
        Reader().PushFrame(name);
    }
    void OnEnd(const std::u16string& name, const std::u16string&,
               const MmlAttributeMap& attributes) override {
        const MmlApplyFrame frame = Reader().PopFrame();
        if (frame.Count() == 0) {
            if (kind_ == ContainerKind::kBraces) Reader().AddToTop(name, u"{}");
            return;
        }
        switch (kind_) {
            case ContainerKind::kFirst:
                Reader().AddToTop(name, frame.Arg(0));
                break;
            case ContainerKind::kBvar:
                Reader().AddToTop(name, frame.Arg(0));
                if (const std::u16string degree = frame.Named(u"degree"); !degree.empty())
                    Reader().AddToTop(u"degree", degree);
                break;
            case ContainerKind::kDeclare:
                Reader().AddToTop(
                    name, frame.Count() == 1 ? frame.Arg(0) : frame.Arg(0) + u"=" + frame.Arg(1));
                break;
            case ContainerKind::kInterval: {
                if (frame.Count() != 2) return;
                const std::u16string closure = AttributeOf(attributes, u"closure");
                const bool openLeft = closure == u"open" || closure == u"open-closed";
                const bool openRight = closure == u"open" || closure == u"closed-open";
                Reader().AddToTop(name, std::u16string(openLeft ? u"(" : u"[") + frame.Arg(0) +
                                            u"," + frame.Arg(1) + (openRight ? u")" : u"]"));
                break;
            }
            case ContainerKind::kLambda:
                Reader().AddToTop(name, u"lambda(" + frame.Joined(0, u",") + u")");
                break;
            case ContainerKind::kBraces:
                Reader().AddToTop(name, u"{" + frame.Joined(0, u",") + u"}");
                break;
            case ContainerKind::kBrackets:
                Reader().AddToTop(name, u"[" + frame.Joined(0, u",") + u"]");
                break;
            case ContainerKind::kVector: {
                std::u16string piece = u"[";
                for (int i = 0; i < frame.Count(); ++i)
                    piece += (i > 0 ? u",[" : u"[") + frame.Arg(i) + u"]";
                Reader().AddToTop(name, piece + u"]");
                break;
            }
        }
    }

private:
    ContainerKind kind_;
};

class CMmlContentMathHandler : public CMmlContentHandler {
public:
    using CMmlContentHandler::CMmlContentHandler;
    void OnStart(const std::u16string&, const MmlAttributeMap&) override {
        Reader().PushFrame(u"math");
        Reader().SetFinished(true);
    }
    void OnEnd(const std::u16string&, const std::u16string&, const MmlAttributeMap&) override {
        const MmlApplyFrame frame = Reader().PopFrame();
        Reader().SetFinished(Reader().FinishText(frame.Arg(0)));
    }
};

class CMmlIdentHandler : public CMmlContentHandler {
public:
    using CMmlContentHandler::CMmlContentHandler;
    void OnStart(const std::u16string&, const MmlAttributeMap& attributes) override {
        const auto type = attributes.find(std::u16string_view(u"type"));
        if (type != attributes.end() && Reader().TopName().empty())
            Reader().SetTopName(type->second);
    }
    void OnEnd(const std::u16string&, const std::u16string& text, const MmlAttributeMap&) override {
        Reader().AddToTop(u"ci", text);
    }
};

class CMmlNumberHandler : public CMmlContentHandler {
public:
    using CMmlContentHandler::CMmlContentHandler;
    void OnEnd(const std::u16string&, const std::u16string& text,
               const MmlAttributeMap& attributes) override {
        const std::u16string type = AttributeOf(attributes, u"type");
        std::u16string piece = text;
        if (type == u"rational" || type == u"complex-cartesian" || type == u"complex-polar" ||
            type == u"e-notation") {
            std::u16string first;
            std::u16string second;
            piece.clear();
            if (MmlSplitAtBlank(text, first, second)) {
                if (type == u"rational")
                    piece = first + u"/" + second;
                else if (type == u"complex-cartesian")
                    piece = first + u"+" + second + u"*\x2148";
                else if (type == u"complex-polar")
                    piece = first + u"*\x2147^(\x2148*" + second + u")";
                else
                    piece = first + u"E" + second;
            }
        }
        Reader().AddToTop(u"cn", piece);
    }
};

}  // namespace

std::u16string MmlApplyFrame::Arg(int index) const {
    if (index < 0 || index >= Count()) return {};
    return MmlTrimBlanks(arguments[static_cast<std::size_t>(index)]);
}

std::u16string MmlApplyFrame::Named(std::u16string_view key) const {
    const auto it = named.find(key);
    return it != named.end() ? MmlTrimBlanks(it->second) : std::u16string();
}

std::u16string MmlApplyFrame::Joined(int first, std::u16string_view separator) const {
    std::u16string out;
    for (int i = first; i < Count(); ++i) {
        if (i > first) out += separator;
        out += Arg(i);
    }
    return out;
}

std::u16string MmlApplyFrame::JoinArgs(std::u16string_view op) const {
    return Count() < 2 ? std::u16string() : Joined(0, op);
}

std::u16string MmlApplyFrame::FunctionCall(std::u16string_view function, int braceIndex) const {
    const bool braces = braceIndex >= 0 && braceIndex <= Count();
    std::u16string out(function);
    out += braces ? u"({" : u"(";
    out += Joined(0, u",");
    out += braces ? u"})" : u")";
    return out;
}

std::u16string MmlApplyFrame::UnaryCall(std::u16string_view function) const {
    return std::u16string(function) + u"(" + Arg(0) + u")";
}

std::u16string MmlApplyFrame::ListCall(std::u16string_view function) const {
    if (Count() == 2) return std::u16string(function) + u"(" + Arg(0) + u"," + Arg(1) + u")";
    return std::u16string(function) + u"(" + Arg(0) + u", {" + Joined(1, u",") + u"})";
}

MmlApplyFrame CMmlContentReader::PopFrame() {
    if (frames_.empty()) return {};
    MmlApplyFrame frame = std::move(frames_.back());
    frames_.pop_back();
    return frame;
}

void CMmlContentReader::AddToTop(const std::u16string& key, const std::u16string& text) {
    if (frames_.empty()) return;
    frames_.back().arguments.push_back(text);
    frames_.back().named[key] = text;
}

bool CMmlContentReader::FinishText(const std::u16string& text) {
    line_ = text;
    if (text.empty()) return false;
    const MbString line = ToMbString(text);
    if (line.ByteLength() == 0) return false;
    RefHandle box;
    CasEvalLineToMathBox(box, line, 0, 0, 1, nullptr, nullptr);
    if (!box.IsSet()) return false;
    SetResult(box);
    return true;
}

void CMmlContentReader::BuildElementMap() {
    CMmlXmlParser& xml = Xml();
    for (const char16_t* name : {u"apply", u"reln"})
        xml.AddHandler(name, std::make_unique<CMmlApplyHandler>(this));
    const std::pair<const char16_t*, ContainerKind> containers[] = {
        {u"condition", ContainerKind::kFirst},    {u"logbase", ContainerKind::kFirst},
        {u"lowlimit", ContainerKind::kFirst},     {u"uplimit", ContainerKind::kFirst},
        {u"momentabout", ContainerKind::kFirst},  {u"degree", ContainerKind::kFirst},
        {u"bvar", ContainerKind::kBvar},          {u"declare", ContainerKind::kDeclare},
        {u"interval", ContainerKind::kInterval},  {u"lambda", ContainerKind::kLambda},
        {u"list", ContainerKind::kBraces},        {u"set", ContainerKind::kBraces},
        {u"piece", ContainerKind::kBraces},       {u"piecewise", ContainerKind::kBraces},
        {u"otherwise", ContainerKind::kBraces},   {u"matrix", ContainerKind::kBrackets},
        {u"matrixrow", ContainerKind::kBrackets}, {u"vector", ContainerKind::kVector},
    };
    for (const auto& [name, kind] : containers)
        xml.AddHandler(name, std::make_unique<CMmlContainerHandler>(this, kind));
    xml.AddHandler(u"math", std::make_unique<CMmlContentMathHandler>(this));
    xml.AddHandler(u"ci", std::make_unique<CMmlIdentHandler>(this));
    xml.AddHandler(u"cn", std::make_unique<CMmlNumberHandler>(this));
    MmlAddContentOperators(*this);
}

}  // namespace tl
