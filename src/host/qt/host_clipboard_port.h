// The desktop clipboard as the clipboard bridge sees it: a set of formats
// written between an open and a close, and read at the moment of asking.
// The Qt port keeps Unicode text as text/plain, MathML also under its
// registered type application/mathml+xml, and pictures as images; the
// byte text without a code page and drawn pictures (metafiles) have no
// source there and answer nothing, but a test's port may offer them.
#pragma once

#include <QImage>
#include <QSizeF>
#include <memory>
#include <string>

class QMimeData;
class QPainter;
class QRectF;

namespace tl {

class ClipboardPort {
public:
    virtual ~ClipboardPort() = default;

    // One use of the clipboard; false when it cannot be had. What was put
    // reaches the clipboard at the close.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // Drops everything the clipboard held.
    virtual void Empty() = 0;
    // False when the format could not be put.
    virtual bool PutUnicodeText(const std::u16string& text) = 0;
    virtual bool PutImage(const QImage& image) = 0;
    // MathML under the type other programs look for; the text goes too.
    virtual bool PutMathML(const std::u16string& math) { return PutUnicodeText(math); }

    virtual bool HasUnicodeText() const = 0;
    virtual std::u16string UnicodeText() const = 0;
    virtual bool HasAnsiText() const { return false; }
    virtual std::string AnsiText() const { return {}; }
    virtual bool HasImage() const = 0;
    virtual QImage Image() const = 0;
    // MathML offered under its registered type (not as text).
    virtual bool HasMathML() const { return false; }
    virtual std::u16string MathML() const { return {}; }
    virtual bool HasMetafile() const { return false; }
    // The drawing's frame in millimetres.
    virtual QSizeF MetafileSizeMm() const { return {}; }
    // Draws the metafile into the rectangle; false when it does not play.
    virtual bool PlayMetafile(QPainter&, const QRectF&) const { return false; }
};

// The application's clipboard through QClipboard.
class QtClipboardPort final : public ClipboardPort {
public:
    QtClipboardPort();
    ~QtClipboardPort() override;

    bool Open() override;
    void Close() override;
    void Empty() override;
    bool PutUnicodeText(const std::u16string& text) override;
    bool PutImage(const QImage& image) override;
    bool PutMathML(const std::u16string& math) override;

    bool HasUnicodeText() const override;
    std::u16string UnicodeText() const override;
    bool HasMathML() const override;
    std::u16string MathML() const override;
    bool HasImage() const override;
    QImage Image() const override;

private:
    const QMimeData* Current() const;

    // What is put during one use, and whether the old content goes.
    std::unique_ptr<QMimeData> pending_;
    bool emptied_ = false;
    int depth_ = 0;
};

// The installed port: a test's, or the Qt one.
ClipboardPort& HostClipboardPort();
void HostSetClipboardPort(ClipboardPort* port);

}  // namespace tl
