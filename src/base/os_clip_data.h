// The handheld's clipboard objects: a base that answers which kinds of data it
// can give and hands out its text, and the plain text object. The OS adds the
// rest of the family; the toolkit derives its picture object from the base.
#pragma once

#include <memory>

#include "base/mb_string.h"

namespace tl {

class OsClipData {
public:
    OsClipData() = default;
    OsClipData(const OsClipData&) = delete;
    OsClipData& operator=(const OsClipData&) = delete;
    virtual ~OsClipData() = default;

    // Whether the object can give data of the kind (0 to 12).
    virtual bool IsKind(int kind) const;
    // The object's text into out; false (out unchanged) when it holds none.
    virtual bool CopyText(MbString& out) const;
};

// A requester's slot for a clipboard object: assigning a new one deletes the
// one it held.
using OsClipSlot = std::unique_ptr<OsClipData>;

class OsClipText : public OsClipData {
public:
    explicit OsClipText(const char* text) : text_(text) {}
    explicit OsClipText(const MbString& text) : text_(text) {}
    static std::unique_ptr<OsClipText> OsClipTextFromString(const MbString& text) {
        return std::make_unique<OsClipText>(text);
    }

    // Kind 0 (text) always; 8 when the text holds a line break; 2 when it
    // holds any text.
    bool IsKind(int kind) const override;
    bool CopyText(MbString& out) const override;
    const MbString& Text() const { return text_; }

private:
    MbString text_;
};

}  // namespace tl
