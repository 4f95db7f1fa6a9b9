// The content-markup reader: content MathML turned bottom-up into one line of
// handheld command-line text (a sum of x and 1 becomes (x+1)), which the
// algebra then turns into a natural-display box. Each apply, container and
// math element collects the pieces of its children in a frame; an operator
// element names its apply's frame and builds the apply's piece at its end.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "convert/mathml/reader/mml_reader.h"

namespace tl {

struct MmlApplyFrame {
    // A container's or math's element name; an apply's operator once named.
    std::u16string name;
    std::vector<std::u16string> arguments;
    // The last piece under each key; the argument list keeps them all.
    std::map<std::u16string, std::u16string, std::less<>> named;

    int Count() const { return static_cast<int>(arguments.size()); }
    // Trimmed of blanks and line breaks; empty out of range or absent.
    std::u16string Arg(int index) const;
    std::u16string Named(std::u16string_view key) const;
    // a1 op a2 op ...; empty below two arguments.
    std::u16string JoinArgs(std::u16string_view op) const;
    // name(a1,a2,...), the arguments in braces when 0 <= braceIndex <= Count().
    std::u16string FunctionCall(std::u16string_view function, int braceIndex) const;
    // name(a1).
    std::u16string UnaryCall(std::u16string_view function) const;
    // name(a1,a2), or name(a1, {a2,...}) from three arguments up.
    std::u16string ListCall(std::u16string_view function) const;
    // The arguments from `first` on, separated by `separator`.
    std::u16string Joined(int first, std::u16string_view separator) const;
};

class CMmlContentReader : public CMmlReader {
public:
    void BuildElementMap() override;

    void PushFrame(std::u16string name) {
        frames_.push_back(MmlApplyFrame{std::move(name), {}, {}});
    }
    MmlApplyFrame PopFrame();
    void AddToTop(const std::u16string& key, const std::u16string& text);
    std::u16string TopName() const {
        return frames_.empty() ? std::u16string() : frames_.back().name;
    }
    void SetTopName(const std::u16string& name) {
        if (!frames_.empty()) frames_.back().name = name;
    }

    // The line of the math element's first piece handed to the algebra;
    // true when it gave a box.
    bool FinishText(const std::u16string& text);
    // The last line FinishText was given, as Unicode text.
    const std::u16string& Line() const { return line_; }

private:
    std::deque<MmlApplyFrame> frames_;
    std::u16string line_;
};

class CMmlContentHandler : public CMmlElementHandler {
public:
    explicit CMmlContentHandler(CMmlContentReader* reader) : CMmlElementHandler(reader) {}
    // The apply's piece from its frame; empty when the frame does not suit.
    virtual std::u16string Build(const MmlApplyFrame& /*frame*/) { return {}; }

protected:
    CMmlContentReader& Reader() const { return *static_cast<CMmlContentReader*>(reader_); }
};

// Enters the handlers of the operator and symbol elements.
void MmlAddContentOperators(CMmlContentReader& reader);

}  // namespace tl
