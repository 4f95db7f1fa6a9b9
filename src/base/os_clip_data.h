// The handheld's clipboard objects: what the toolkit keeps as its clipboard,
// hands to the desktop clipboard and pastes from.
#pragma once

#include <memory>

#include "base/mb_string.h"

namespace tl {

// Kinds a clipboard object may answer to.
namespace OsClipKind {
constexpr int kText = 0;
constexpr int kHoldsData = 2;
constexpr int kTextWithLineBreak = 8;
}  // namespace OsClipKind

// The base of every clipboard object. It owns what it holds.
class OsClipData {
public:
    OsClipData() = default;
    virtual ~OsClipData() = default;
    OsClipData(const OsClipData&) = delete;
    OsClipData& operator=(const OsClipData&) = delete;

    virtual bool IsKind(int kind) const;
    // The object as text; empty when it holds none.
    virtual void GetText(MbString& out) const;
};

// A clipboard object holding a text.
class OsClipText : public OsClipData {
public:
    explicit OsClipText(const char* text);
    static std::unique_ptr<OsClipText> OsClipTextFromString(const MbString& text);

    // Text always; text with a line break when it holds a carriage return or a
    // line feed.
    bool IsKind(int kind) const override;
    void GetText(MbString& out) const override;
    const MbString& Text() const { return text_; }

private:
    MbString text_;
};

}  // namespace tl
