#include "host/qt/host_rtf_output.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "base/host_bridge.h"
#include "convert/rtf/rtf_writer.h"
#include "host/qt/host_frame.h"
#include "host/qt/host_print.h"
#include "host/qt/host_ui.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_screen_halves.h"
#include "platform/file_replace.h"

namespace tl {

namespace {

// Window types whose pages print as Rich Text: Notefolio, Program Editor, Main.
constexpr uint8_t kPrintableTypes[] = {201, 214, 203};

QByteArray Bytes(std::string_view text) {
    return QByteArray(text.data(), qsizetype(text.size()));
}

}  // namespace

bool HostRtfSink::PutOnClipboard(std::string_view document) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/rtf"), Bytes(document));
    data->setData(QStringLiteral("Rich Text Format"), Bytes(document));
    clipboard->setMimeData(data);
    return true;
}

bool HostRtfSink::WriteFile(const std::string& path, std::string_view bytes) {
    if (path.empty()) return false;
    return !AtomicReplaceFile(path, bytes).Failed();
}

OsAppView* HostPrintableWindow() {
    OsApplication* app = OsCurrentApplication();
    OsAppView* active = app ? app->ActiveWindow() : nullptr;
    if (active == nullptr) return nullptr;
    bool printable = false;
    for (uint8_t type : kPrintableTypes) printable = printable || active->TypeCode() == type;
    if (!printable) return nullptr;
    // A window in a screen half prints as the LCD picture.
    if (active->Frame() != OsFullAppRect()) return nullptr;
    return active;
}

void HostCopyPageAsRtf(int scale) {
    if (!HostIsHandheldActive() || OsCurrentApplication() == nullptr) return;
    OsAppView* window = HostPrintableWindow();
    if (window == nullptr) return;
    int dpiX = 96, dpiY = 96;
    if (CHostFrame* frame = HostMainFrame(); frame && frame->Widget()) {
        dpiX = frame->Widget()->logicalDpiX();
        dpiY = frame->Widget()->logicalDpiY();
    }
    CRtfWriter writer(scale, 0, dpiX, dpiY);
    window->WriteRtf(writer);
    HostRtfSink sink;
    if (!writer.CopyToClipboard(sink)) HostErrorBox("The page could not be put on the clipboard.");
}

QString HostPrintFilePath() {
    // One private folder for the life of the program: a second print
    // overwrites the file, and no other user can put a file in its place.
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        auto made = std::make_unique<QTemporaryDir>();
        return made;
    }();
    if (!dir->isValid()) return QString();
    return dir->filePath(QStringLiteral("printout.rtf"));
}

bool HostRtfCommand(uint32_t id) {
    switch (id) {
        case RtfCmd::kPrint:
            if (HostIsHandheldActive()) HostPrintApplicationPage();
            return true;
        case RtfCmd::kCopyPageX1:
        case RtfCmd::kCopyPageX2:
            HostCopyPageAsRtf(id == RtfCmd::kCopyPageX1 ? 1 : 2);
            return true;
        default:
            return false;
    }
}

bool HostRtfUpdateCommand(uint32_t id, HostCommandUi& ui) {
    if (id != RtfCmd::kPrint && id != RtfCmd::kCopyPageX1 && id != RtfCmd::kCopyPageX2)
        return false;
    ui.handled = true;
    ui.enabled = HostIsHandheldActive() != 0;
    return true;
}

}  // namespace tl
