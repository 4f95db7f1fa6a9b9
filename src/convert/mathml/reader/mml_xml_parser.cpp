#include "convert/mathml/reader/mml_xml_parser.h"

#include <expat.h>

#include <utility>

#include "base/utf_text.h"

namespace tl {

namespace {

CMmlXmlParser* ParserOf(void* userData) {
    return static_cast<CMmlXmlParser*>(userData);
}

void XMLCALL MmlXmlStartElement(void* userData, const XML_Char* name, const XML_Char** pairs) {
    CMmlXmlParser* parser = ParserOf(userData);
    if (parser == nullptr) return;
    MmlAttributeMap attributes;
    for (int i = 0; pairs != nullptr && pairs[i] != nullptr && pairs[i + 1] != nullptr; i += 2)
        attributes[Utf16FromUtf8(pairs[i])] = Utf16FromUtf8(pairs[i + 1]);
    parser->OnStartElement(Utf16FromUtf8(name), std::move(attributes));
}

void XMLCALL MmlXmlEndElement(void* userData, const XML_Char* name) {
    if (CMmlXmlParser* parser = ParserOf(userData)) parser->OnEndElement(Utf16FromUtf8(name));
}

void XMLCALL MmlXmlCharacterData(void* userData, const XML_Char* characters, int count) {
    if (CMmlXmlParser* parser = ParserOf(userData); parser != nullptr && count > 0)
        parser->OnCharacters(
            Utf16FromUtf8(std::string_view(characters, static_cast<std::size_t>(count))));
}

void XMLCALL MmlXmlSkippedEntity(void* userData, const XML_Char* name, int /*isParameter*/) {
    if (CMmlXmlParser* parser = ParserOf(userData)) parser->OnSkippedEntity(Utf16FromUtf8(name));
}

}  // namespace

CMmlXmlParser::~CMmlXmlParser() {
    if (parser_ != nullptr) XML_ParserFree(parser_);
    ClearHandlers();
}

bool CMmlXmlParser::Prepare() {
    if (parser_ != nullptr) {
        XML_ParserReset(parser_, nullptr);
    } else {
        parser_ = XML_ParserCreate(nullptr);
    }
    if (parser_ == nullptr) return false;
    // A reset forgets the handlers, so they are installed on both paths.
    XML_SetElementHandler(parser_, MmlXmlStartElement, MmlXmlEndElement);
    XML_SetCharacterDataHandler(parser_, MmlXmlCharacterData);
    XML_SetSkippedEntityHandler(parser_, MmlXmlSkippedEntity);
    XML_SetUserData(parser_, this);
    return true;
}

bool CMmlXmlParser::Parse(std::u16string_view text) {
    if (!Prepare()) return false;
    textStack_.clear();
    attributeStack_.clear();
    text_.clear();
    depth_ = 0;
    stopped_ = false;
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return false;
    const XML_Status status =
        XML_Parse(parser_, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE);
    return status == XML_STATUS_OK && !stopped_;
}

void CMmlXmlParser::Stop() {
    if (stopped_ || parser_ == nullptr) return;
    stopped_ = true;
    XML_StopParser(parser_, XML_FALSE);
}

void CMmlXmlParser::AddHandler(const std::u16string& name,
                               std::unique_ptr<CMmlElementHandler> handler) {
    handlers_[name] = std::move(handler);
}

CMmlElementHandler* CMmlXmlParser::FindHandler(std::u16string_view name) const {
    const auto it = handlers_.find(name);
    return it != handlers_.end() ? it->second.get() : nullptr;
}

void CMmlXmlParser::ClearHandlers() {
    handlers_.clear();
}

void CMmlXmlParser::AddEntity(const std::u16string& name, char16_t code) {
    entities_[name] = code;
}

void CMmlXmlParser::OnStartElement(const std::u16string& name, MmlAttributeMap attributes) {
    if (stopped_) return;
    if (++depth_ > kMmlMaxDepth) {
        Stop();
        return;
    }
    textStack_.push_back(std::move(text_));
    text_.clear();
    if (CMmlElementHandler* handler = FindHandler(name)) handler->OnStart(name, attributes);
    attributeStack_.push_back(std::move(attributes));
}

void CMmlXmlParser::OnEndElement(const std::u16string& name) {
    if (stopped_) return;
    --depth_;
    MmlAttributeMap attributes;
    if (!attributeStack_.empty()) {
        attributes = std::move(attributeStack_.back());
        attributeStack_.pop_back();
    }
    if (CMmlElementHandler* handler = FindHandler(name)) handler->OnEnd(name, text_, attributes);
    if (stopped_) return;
    if (!textStack_.empty()) {
        text_ = std::move(textStack_.back());
        textStack_.pop_back();
    } else {
        text_.clear();
    }
}

void CMmlXmlParser::OnCharacters(std::u16string_view characters) {
    if (!stopped_) text_ += characters;
}

void CMmlXmlParser::OnSkippedEntity(const std::u16string& name) {
    if (stopped_) return;
    const auto it = entities_.find(name);
    if (it != entities_.end() && it->second != 0)
        text_ += it->second;
    else
        text_ += name;
}

}  // namespace tl
