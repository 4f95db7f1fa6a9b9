// The bridge between the handheld's clipboard object and the desktop
// clipboard. Outwards, what the handheld copies reaches the desktop as
// Unicode text plus its picture, and the special copies put MathML; inwards,
// Paste Special lets the focused handheld object paste straight from the
// desktop clipboard through a clipboard object that answers from it, the
// handheld's own clipboard object untouched.
#pragma once

#include <QImage>
#include <memory>
#include <string>
#include <string_view>

#include "base/os_clip_data.h"

namespace tl {

class ClipboardPort;
class GuiPicture;

// Markup of an outward copy.
namespace HostMarkup {
constexpr int kUnicode = 0;
constexpr int kContent = 1;
constexpr int kPresentation = 2;
constexpr int kCombined = 3;
}  // namespace HostMarkup

struct HostClipboardState {
    // A test's port; null: the Qt clipboard.
    ClipboardPort* port = nullptr;
    // The bridge itself is using the clipboard: what the handheld puts on its
    // clipboard meanwhile is not mirrored.
    bool inUse = false;
};
HostClipboardState& HostClipboardGlobals();
void HostClipboardResetState();

// The desktop's HostPutClipboard: the handheld set a new clipboard object,
// mirrored as MathML in combined markup with the flag, else as Unicode text
// (and picture). Nothing while the bridge uses the clipboard.
void HostMirrorClipboard(OsClipData* clip, int mathml);
// Writes the object in the markup; false for no object, a clipboard that
// cannot be opened, or (Unicode) when not both text and picture were put.
bool HostWriteClipboard(OsClipData* clip, int markup);
// Copy Special: the focused object copies into a fresh clipboard object,
// which is written in the markup; the handheld's clipboard is left as it
// was. False without a presentation manager or focus object.
bool HostCopyClipboardAs(int markup);
// Handheld text (null: empty) as the desktop's only content.
bool HostCopyTextToClipboard(const char* text);

// Paste Special: message 35 to the focused object with the desktop
// clipboard as the handheld's clipboard meanwhile.
void HostPasteSpecial();
// Text, a picture or a drawing is on the desktop clipboard.
bool HostCanPasteSpecial();

// The desktop text as a handheld text object: the Unicode text (every LF
// removed), else none.
std::unique_ptr<OsClipText> HostReadUnicodeText(ClipboardPort& port);
// The byte text taken as handheld characters, else none.
std::unique_ptr<OsClipText> HostReadAnsiText(ClipboardPort& port);
// MathML on the desktop clipboard that the content or presentation reader takes.
bool HostClipboardHasMathML(ClipboardPort& port);

// The picture as a one-bit image, dark pixels black on white; null for an
// empty picture or one that is not plain one-bit rows.
QImage HostPictureToImage(const GuiPicture& picture);
// The image with each pixel dark where its colour is nearer black; false for
// an empty image or one past the size limit.
bool HostImageToPicture(const QImage& image, GuiPicture& out);

// A clipboard object without data of its own: it answers from the desktop
// clipboard at the moment of asking.
class HostClipboardSource final : public OsClipData {
public:
    explicit HostClipboardSource(ClipboardPort& port) : port_(port) {}

    bool IsKind(int kind) const override;
    int Dispatch(void* arg, int op) const override;
    // HostReadClipboard: the Unicode text, else the byte text, else empty.
    void GetText(MbString& out) const override;
    // HostReadMathML: the expression of the MathML; left alone when none.
    void GetExpr(RefHandle& out) const override;

private:
    ClipboardPort& port_;
};

}  // namespace tl
