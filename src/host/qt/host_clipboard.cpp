#include "host/qt/host_clipboard.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cmath>
#include <cstring>

#include "algebra/text/expr_ref.h"
#include "base/gui_bitmap.h"
#include "convert/mathml/mml_converter.h"
#include "gui/gui_message.h"
#include "gui/gui_object.h"
#include "gui/gui_picture.h"
#include "gui/gui_presentation_manager.h"
#include "host/qt/host_clipboard_port.h"
#include "host/qt/host_clipboard_text.h"
#include "host/qt/host_text_bridge.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_check.h"
#include "mathdisplay/os_clip_expr.h"
#include "os/os_clip_holder.h"

namespace tl {

namespace {

// The bridge's own use of the clipboard, for the length of a scope.
class InUse {
public:
    InUse() : was_(HostClipboardGlobals().inUse) { HostClipboardGlobals().inUse = true; }
    ~InUse() { HostClipboardGlobals().inUse = was_; }
    InUse(const InUse&) = delete;
    InUse& operator=(const InUse&) = delete;

private:
    bool was_;
};

// One open of the port, closed with the scope.
class OpenPort {
public:
    explicit OpenPort(ClipboardPort& port) : port_(port), open_(port.Open()) {}
    ~OpenPort() {
        if (open_) port_.Close();
    }
    OpenPort(const OpenPort&) = delete;
    OpenPort& operator=(const OpenPort&) = delete;
    explicit operator bool() const { return open_; }

private:
    ClipboardPort& port_;
    bool open_;
};

// The MathML writer numbers the markups the other way round.
int WriterFlags(int markup) {
    switch (markup) {
        case HostMarkup::kContent:
            return MmlMarkup::kContent;
        case HostMarkup::kPresentation:
            return MmlMarkup::kPresentation;
        default:
            return MmlMarkup::kCombined;
    }
}

std::string_view View(const MbString& text) {
    return {text.Text(), std::size_t(text.ByteLength())};
}

// HostNormaliseLine: a line that parses is replaced by the algebra's text of
// it; one that does not stays.
std::string NormaliseLine(std::string_view line) {
    const std::string copy(line);
    int code = 0;
    const ExprRef parsed = ExprRef::ExprRefFromMbStringErr(MbString(copy.c_str()), &code, 0, nullptr, 1);
    if (code != 0 || parsed.IsEmpty() || !parsed.IsValid()) return copy;
    MbString text;
    int printed = 0;
    parsed.GetText(text, &printed);
    return printed == 0 && text.ByteLength() > 0 ? std::string(View(text)) : copy;
}

// HostNormaliseLines: every CR-separated line normalised.
std::string NormaliseLines(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cr = text.find('\r', start);
        out += NormaliseLine(text.substr(start, cr == std::string_view::npos ? cr : cr - start));
        if (cr == std::string_view::npos) return out;
        out += '\r';
        start = cr + 1;
    }
}

std::string LinearText(const RefHandle& box) {
    MthBox* root = MthBoxOf(box);
    return root ? std::string(View(root->GetLinearText(nullptr))) : std::string();
}

// HostPutHandheldText: CR LF line ends, then Unicode.
bool PutHandheldText(ClipboardPort& port, std::string_view text) {
    return port.PutUnicodeText(HostHandheldTextToUnicode(HostCrToCrLf(text)));
}

// HostPutMathML: the object's 2D math, else its expression, in the markup.
bool PutMathML(ClipboardPort& port, const OsClipData& clip, int markup, bool empty) {
    RefHandle box;
    if (clip.IsKind(OsClipKind::kExprWithLineBreak))
        clip.Dispatch(&box, OsClipKind::kExprWithLineBreak);
    else if (clip.IsKind(OsClipKind::kExpr))
        clip.GetExpr(box);
    else
        return false;
    if (!box.IsSet()) return false;
    std::u16string math;
    if (!CMathMLConverter().WriteDocument(box, math, WriterFlags(markup), false)) return false;
    if (empty) port.Empty();
    return port.PutMathML(math);
}

// HostPutClipText: the object's text, else the linear text of its math.
bool PutClipText(ClipboardPort& port, const OsClipData& clip, bool empty) {
    std::string text;
    if (clip.IsKind(OsClipKind::kText) || clip.IsKind(OsClipKind::kTextWithLineBreak)) {
        MbString got;
        clip.Dispatch(&got, OsClipKind::kText);
        text = View(got);
    } else if (clip.IsKind(OsClipKind::kExprWithLineBreak)) {
        RefHandle box;
        clip.Dispatch(&box, OsClipKind::kExprWithLineBreak);
        text = NormaliseLines(LinearText(box));
    } else if (clip.IsKind(OsClipKind::kExpr)) {
        RefHandle box;
        clip.GetExpr(box);
        text = LinearText(box);
        if (box.IsSet() && MthCheckTree(box) != 1) text = NormaliseLine(text);
    }
    if (text.empty()) return false;
    if (empty) port.Empty();
    return PutHandheldText(port, text);
}

// HostPutPicture.
bool PutPicture(ClipboardPort& port, const OsClipData& clip, bool empty) {
    if (!clip.IsKind(OsClipKind::kPicture)) return false;
    GuiPicture picture;
    clip.Dispatch(&picture, OsClipKind::kPicture);
    const QImage image = HostPictureToImage(picture);
    if (image.isNull()) return false;
    if (empty) port.Empty();
    return port.PutImage(image);
}

// HostReadBitmap.
bool ReadBitmap(ClipboardPort& port, GuiPicture& out) {
    return port.HasImage() && HostImageToPicture(port.Image(), out);
}

// HostReadMetafile: played at the screen's pixels per millimetre.
bool ReadMetafile(ClipboardPort& port, GuiPicture& out) {
    if (!port.HasMetafile()) return false;
    const QSizeF mm = port.MetafileSizeMm();
    double perMmX = 96 / 25.4, perMmY = 96 / 25.4;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSizeF physical = screen->physicalSize();
        if (physical.width() > 0 && physical.height() > 0) {
            perMmX = screen->geometry().width() / physical.width();
            perMmY = screen->geometry().height() / physical.height();
        }
    }
    const double w = std::round(mm.width() * perMmX), h = std::round(mm.height() * perMmY);
    if (!(w >= 1 && h >= 1 && w <= kHostMaxClipboardPictureSide && h <= kHostMaxClipboardPictureSide))
        return false;
    QImage image(int(w), int(h), QImage::Format_ARGB32);
    image.fill(Qt::white);
    bool played = false;
    {
        QPainter painter(&image);
        played = port.PlayMetafile(painter, QRectF(0, 0, w, h));
    }
    return played && HostImageToPicture(image, out);
}

std::unique_ptr<OsClipText> TextObject(const std::string& text) {
    return std::make_unique<OsClipText>(text.c_str());
}

// HostReadClipboard's text object: Unicode first, then the byte text.
std::unique_ptr<OsClipText> ReadText(ClipboardPort& port) {
    if (auto text = HostReadUnicodeText(port)) return text;
    return HostReadAnsiText(port);
}

// The MathML readers on the clipboard's Unicode text: the content reader
// first, the presentation reader when that refuses it.
bool ReadMathML(ClipboardPort& port, RefHandle& out) {
    const OpenPort open(port);
    if (!open) return false;
    const auto read = [&out](const std::u16string& text) {
        return CMathMLConverter::MmlPasteContent(text.c_str(), out) == 1 ||
               CMathMLConverter::MmlPastePresentation(text.c_str(), out) == 1;
    };
    // Other programs offer MathML under its registered type, often beside a
    // text that is no MathML.
    if (port.HasMathML() && read(port.MathML())) return true;
    return port.HasUnicodeText() && read(port.UnicodeText());
}

}  // namespace

HostClipboardState& HostClipboardGlobals() {
    static HostClipboardState state;
    return state;
}

void HostClipboardResetState() {
    HostClipboardGlobals() = HostClipboardState();
}

void HostMirrorClipboard(OsClipData* clip, int mathml) {
    if (HostClipboardGlobals().inUse) return;
    HostWriteClipboard(clip, mathml ? HostMarkup::kCombined : HostMarkup::kUnicode);
}

bool HostWriteClipboard(OsClipData* clip, int markup) {
    if (clip == nullptr) return false;
    const InUse inUse;
    ClipboardPort& port = HostClipboardPort();
    const OpenPort open(port);
    if (!open) return false;
    if (markup != HostMarkup::kUnicode && PutMathML(port, *clip, markup, true)) {
        PutPicture(port, *clip, false);
        return true;
    }
    const bool text = PutClipText(port, *clip, true);
    const bool picture = PutPicture(port, *clip, !text);
    return text && picture;
}

bool HostCopyClipboardAs(int markup) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (pm == nullptr || pm->GetFocusObject() == nullptr) return false;
    const InUse inUse;
    OsClipHolder holder;
    OsCaptureCopy(holder, nullptr);
    // The queue ran: the handheld may have gone meanwhile.
    pm = GuiGetPresentationManager();
    const bool written = pm != nullptr && HostWriteClipboard(pm->GetClipboard(), markup);
    // The user's object back; the copy goes with the holder.
    GuiSwapClipboard(holder.Slot());
    return written;
}

bool HostCopyTextToClipboard(const char* text) {
    ClipboardPort& port = HostClipboardPort();
    const OpenPort open(port);
    if (!open) return false;
    port.Empty();
    return PutHandheldText(port, text ? text : "");
}

void HostPasteSpecial() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (pm == nullptr) return;
    const InUse inUse;
    std::unique_ptr<OsClipData> aside;
    pm->TakeClipboardText("", aside);
    pm->SetClipboard(std::make_unique<HostClipboardSource>(HostClipboardPort()), false);
    if (GuiObject* focus = pm->GetFocusObject()) {
        GuiMessage paste;
        paste.type = GuiMsg::kPaste;
        paste.data = GuiMsg::kPaste;
        paste.target = focus;
        focus->Message(paste);
    }
    // What was installed meanwhile goes with `aside`.
    GuiSwapClipboard(aside);
}

bool HostCanPasteSpecial() {
    ClipboardPort& port = HostClipboardPort();
    const OpenPort open(port);
    return open && (port.HasAnsiText() || port.HasUnicodeText() || port.HasMathML() ||
                    port.HasImage() || port.HasMetafile());
}

std::unique_ptr<OsClipText> HostReadUnicodeText(ClipboardPort& port) {
    const OpenPort open(port);
    if (!open || !port.HasUnicodeText()) return nullptr;
    return TextObject(HostUnicodeToHandheldText(port.UnicodeText()));
}

std::unique_ptr<OsClipText> HostReadAnsiText(ClipboardPort& port) {
    const OpenPort open(port);
    if (!open || !port.HasAnsiText()) return nullptr;
    return TextObject(HostAnsiToHandheldText(port.AnsiText()));
}

bool HostClipboardHasMathML(ClipboardPort& port) {
    RefHandle box;
    return ReadMathML(port, box);
}

QImage HostPictureToImage(const GuiPicture& picture) {
    const GuiBitmap* bitmap = picture.Bitmap();
    if (bitmap == nullptr || bitmap->data == nullptr || bitmap->bitsPerPixel != 1 ||
        (bitmap->flags & GuiBitmap::kRunLength) != 0 || bitmap->width == 0 || bitmap->height == 0)
        return {};
    QImage image(bitmap->width, bitmap->height, QImage::Format_Mono);
    if (image.isNull()) return {};
    // Entry 1, a set bit, is a dark handheld pixel.
    image.setColorCount(2);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    const std::size_t rowBytes = (std::size_t(bitmap->width) + 7) / 8;
    for (int y = 0; y < bitmap->height; ++y)
        std::memcpy(image.scanLine(y), bitmap->data + std::size_t(y) * rowBytes, rowBytes);
    return image;
}

bool HostImageToPicture(const QImage& image, GuiPicture& out) {
    if (image.isNull() || image.width() > kHostMaxClipboardPictureSide ||
        image.height() > kHostMaxClipboardPictureSide)
        return false;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull()) return false;
    return HostPictureFromArgb(reinterpret_cast<const std::uint32_t*>(argb.constBits()), argb.width(),
                               argb.height(), std::size_t(argb.bytesPerLine()) / 4, out);
}

bool HostClipboardSource::IsKind(int kind) const {
    switch (kind) {
        case OsClipKind::kText: {
            const OpenPort open(port_);
            return open && (port_.HasAnsiText() || port_.HasUnicodeText());
        }
        case OsClipKind::kExpr:
            return HostClipboardHasMathML(port_);
        case OsClipKind::kTextWithLineBreak: {
            const std::unique_ptr<OsClipText> text = ReadText(port_);
            return text && std::string_view(text->Text().Text()).find_first_of("\r\n") != std::string_view::npos;
        }
        case OsClipKind::kPicture: {
            const OpenPort open(port_);
            return open && (port_.HasImage() || port_.HasMetafile());
        }
        default:
            return OsClipData::IsKind(kind);
    }
}

int HostClipboardSource::Dispatch(void* arg, int op) const {
    if (op != OsClipKind::kPicture) return OsClipData::Dispatch(arg, op);
    auto* target = static_cast<GuiPicture*>(arg);
    if (target == nullptr) return 0;
    GuiPicture picture;
    const OpenPort open(port_);
    if (open && (ReadBitmap(port_, picture) || ReadMetafile(port_, picture)))
        target->Assign(picture);
    else
        target->Free();
    return 0;
}

void HostClipboardSource::GetText(MbString& out) const {
    const std::unique_ptr<OsClipText> text = ReadText(port_);
    out = text ? text->Text() : MbString();
}

void HostClipboardSource::GetExpr(RefHandle& out) const {
    RefHandle box;
    if (!ReadMathML(port_, box)) return;
    const OsClipExpr expression(box);
    expression.GetExpr(out);
}

}  // namespace tl
