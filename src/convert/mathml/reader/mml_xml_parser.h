// The XML layer under the MathML readers: one expat parser fed the clipboard
// text as UTF-16LE bytes, element names dispatched to handler objects, the
// text of each element collected apart from its children's, and named
// entities that no DTD declares resolved from a table.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct XML_ParserStruct;

namespace tl {

class CMmlReader;

// Attribute name to value, built afresh for every start tag.
using MmlAttributeMap = std::map<std::u16string, std::u16string, std::less<>>;

// Deeper nesting fails the parse: the boxes and lines built from it would be
// walked recursively, and nothing the handheld shows nests this far.
inline constexpr int kMmlMaxDepth = 512;

class CMmlElementHandler {
public:
    explicit CMmlElementHandler(CMmlReader* reader) : reader_(reader) {}
    virtual ~CMmlElementHandler() = default;
    CMmlElementHandler(const CMmlElementHandler&) = delete;
    CMmlElementHandler& operator=(const CMmlElementHandler&) = delete;

    virtual void OnStart(const std::u16string& /*name*/, const MmlAttributeMap& /*attributes*/) {}
    // `text` is the element's own character data, its children's left out.
    virtual void OnEnd(const std::u16string& /*name*/, const std::u16string& /*text*/,
                       const MmlAttributeMap& /*attributes*/) {}

protected:
    CMmlReader* reader_;
};

class CMmlXmlParser {
public:
    CMmlXmlParser() = default;
    virtual ~CMmlXmlParser();
    CMmlXmlParser(const CMmlXmlParser&) = delete;
    CMmlXmlParser& operator=(const CMmlXmlParser&) = delete;

    // Creates or resets the parser; false when none could be made.
    bool Prepare();
    // The whole text in one final call; true when expat accepts it.
    bool Parse(std::u16string_view text);
    // Ends the parse from inside a handler; Parse then answers false.
    void Stop();

    void AddHandler(const std::u16string& name, std::unique_ptr<CMmlElementHandler> handler);
    CMmlElementHandler* FindHandler(std::u16string_view name) const;
    void ClearHandlers();
    void AddEntity(const std::u16string& name, char16_t code);
    void ClearEntities() { entities_.clear(); }

    void OnStartElement(const std::u16string& name, MmlAttributeMap attributes);
    void OnEndElement(const std::u16string& name);
    void OnCharacters(std::u16string_view characters);
    void OnSkippedEntity(const std::u16string& name);

private:
    XML_ParserStruct* parser_ = nullptr;
    std::map<std::u16string, std::unique_ptr<CMmlElementHandler>, std::less<>> handlers_;
    std::deque<std::u16string> textStack_;
    std::u16string text_;
    std::deque<MmlAttributeMap> attributeStack_;
    std::map<std::u16string, char16_t, std::less<>> entities_;
    int depth_ = 0;
    bool stopped_ = false;
};

}  // namespace tl
