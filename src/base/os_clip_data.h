// The handheld's clipboard objects: what the toolkit keeps as its clipboard,
// hands to the desktop clipboard and pastes from. A paste target asks an
// object whether it has a kind of data and fetches it through Dispatch with
// the kind as operation code.
#pragma once

#include <memory>

#include "base/mb_string.h"
#include "base/ref_counted.h"

namespace tl {

class DataInStream;
class DataOutStream;
class GuiPicture;  // gui/gui_picture.h; only passed through here

// Kinds a clipboard object may answer to; also the operation codes of
// OsClipData::Dispatch.
namespace OsClipKind {
constexpr int kText = 0;
constexpr int kExpr = 1;  // a 2D math box tree
constexpr int kHoldsData = 2;
constexpr int kTextWithLineBreak = 8;
constexpr int kExprWithLineBreak = 9;
constexpr int kPicture = 11;
}  // namespace OsClipKind

// A data object attached to a clipboard object; the clipboard object owns it.
class OsClipAttached {
public:
    virtual ~OsClipAttached() = default;
    // Its value into the caller's slot.
    virtual void GetValue(void* out) const = 0;
};

class OsClipData;

// What the clipboard objects need of the natural display (OsClipServices)
// is kept with the base library's state.
OsClipServices& OsClipHooks();

// The base of every clipboard object. An empty one answers no kind at all.
class OsClipData {
public:
    OsClipData() = default;
    explicit OsClipData(std::unique_ptr<OsClipAttached> attached)
        : attached_(std::move(attached)) {}
    virtual ~OsClipData() = default;
    OsClipData(const OsClipData&) = delete;
    OsClipData& operator=(const OsClipData&) = delete;

    // Kind 2 while a data object is attached.
    virtual bool IsKind(int kind) const;
    // Op 0/8: arg is an MbString*; 1/9: a RefHandle*; 2: the slot the
    // attached value goes to; 11: a GuiPicture* to render into. Other codes up
    // to 11 do nothing and answer 0; codes above 11 answer the code.
    virtual int Dispatch(void* arg, int op) const;
    // The object as text: the linear text of its expression (the result's
    // display text when the tree fails the 2D check); empty without one.
    virtual void GetText(MbString& out) const;
    // GetText with tabs turned into blanks.
    void GetPlainText(MbString& out) const;
    // The object's expression; the handle is left alone when there is none.
    virtual void GetExpr(RefHandle& out) const;
    void GetAttached(void* out) const;

    const OsClipAttached* Attached() const { return attached_.get(); }
    // Empties the picture, then draws the expression into it.
    void RenderToPicture(GuiPicture& picture) const;

private:
    std::unique_ptr<OsClipAttached> attached_;
};

// A clipboard object holding a text.
class OsClipText : public OsClipData {
public:
    explicit OsClipText(const char* text);
    static std::unique_ptr<OsClipText> OsClipTextFromString(const MbString& text);

    // Text always; text with a line break when it holds a carriage return or a
    // line feed; kind 2 with an attached object.
    bool IsKind(int kind) const override;
    void GetText(MbString& out) const override;
    const MbString& Text() const { return text_; }

private:
    MbString text_;
};

}  // namespace tl
