#include "host/qt/host_clipboard_port.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>

#include "host/qt/host_clipboard.h"

namespace tl {

namespace {

const QString kMathMLType = QStringLiteral("application/mathml+xml");

}  // namespace

QtClipboardPort::QtClipboardPort() = default;
QtClipboardPort::~QtClipboardPort() = default;

const QMimeData* QtClipboardPort::Current() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

bool QtClipboardPort::Open() {
    if (QGuiApplication::clipboard() == nullptr) return false;
    // A use inside a use joins the outer one.
    if (depth_++ > 0) return true;
    pending_ = std::make_unique<QMimeData>();
    emptied_ = false;
    return true;
}

void QtClipboardPort::Close() {
    if (depth_ == 0 || --depth_ > 0) return;
    std::unique_ptr<QMimeData> put = std::move(pending_);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!put || !clipboard || (!emptied_ && put->formats().isEmpty())) return;
    // Setting replaces every format: what the clipboard held and was not
    // emptied is carried over beneath the new formats.
    if (const QMimeData* old = Current(); old && !emptied_) {
        const QStringList formats = old->formats();
        for (const QString& format : formats)
            if (!put->hasFormat(format)) put->setData(format, old->data(format));
    }
    clipboard->setMimeData(put.release());
}

void QtClipboardPort::Empty() {
    if (!pending_) return;
    pending_->clear();
    emptied_ = true;
}

bool QtClipboardPort::PutUnicodeText(const std::u16string& text) {
    if (!pending_) return false;
    pending_->setText(QString::fromStdU16String(text));
    return true;
}

bool QtClipboardPort::PutImage(const QImage& image) {
    if (!pending_ || image.isNull()) return false;
    pending_->setImageData(image);
    return true;
}

bool QtClipboardPort::PutMathML(const std::u16string& math) {
    if (!pending_) return false;
    const QString text = QString::fromStdU16String(math);
    pending_->setText(text);
    pending_->setData(kMathMLType, text.toUtf8());
    return true;
}

bool QtClipboardPort::HasMathML() const {
    const QMimeData* data = Current();
    return data && data->hasFormat(kMathMLType);
}

std::u16string QtClipboardPort::MathML() const {
    const QMimeData* data = Current();
    return data ? QString::fromUtf8(data->data(kMathMLType)).toStdU16String() : std::u16string();
}

bool QtClipboardPort::HasUnicodeText() const {
    const QMimeData* data = Current();
    return data && data->hasText();
}

std::u16string QtClipboardPort::UnicodeText() const {
    const QMimeData* data = Current();
    return data ? data->text().toStdU16String() : std::u16string();
}

bool QtClipboardPort::HasImage() const {
    const QMimeData* data = Current();
    return data && data->hasImage();
}

QImage QtClipboardPort::Image() const {
    const QMimeData* data = Current();
    return data ? qvariant_cast<QImage>(data->imageData()) : QImage();
}

ClipboardPort& HostClipboardPort() {
    static QtClipboardPort qt;
    ClipboardPort* installed = HostClipboardGlobals().port;
    return installed ? *installed : qt;
}

void HostSetClipboardPort(ClipboardPort* port) {
    HostClipboardGlobals().port = port;
}

}  // namespace tl
