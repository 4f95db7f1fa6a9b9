#include "host/qt/lcd_drop.h"

#include <QDrag>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <memory>

#include "base/host_bridge.h"
#include "base/os_clip_data.h"
#include "gui/gui_dragged_clip.h"
#include "gui/gui_presentation_manager.h"
#include "documents/document_paths.h"
#include "host/qt/bitmap_import_wizard.h"
#include "host/qt/host_text_bridge.h"
#include "host/qt/tallimor_document.h"
#include "os/os_application.h"
#include "os/os_clip_holder.h"

namespace tl {

namespace {

// Tells the focus object that its pen stroke went out of the handheld.
constexpr std::uint16_t kPenReleased = 65;

struct DragState {
    bool dragOut = false;
    HostDragRunner runner;
};

DragState& State() {
    static DragState state;
    return state;
}

void RunQtDrag(QWidget* source, QMimeData* data) {
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

// Ends the stroke in the handheld: the pen's owner forgets it, and the
// object that had the focus gets it back.
void EndPenInHandheld() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!pm) return;
    GuiObject* focus = pm->GetFocusObject();
    if (focus) {
        GuiMessage m;
        m.type = kPenReleased;
        m.target = focus;
        focus->Message(m);
    }
    if (!pm->StrokeOwner()) return;
    if (OsApplication* app = OsCurrentApplication()) app->BeginTextDrop("");
    GuiSetPointerOwner(nullptr);
    if (focus) GuiSetFocus(focus);
}

bool IsDocument(const std::string& path) {
    return HostPathHasExtension(path, ".vtl") || HostPathHasExtension(path, ".fls") ||
           HostPathHasExtension(path, ".mcs");
}

}  // namespace

bool HostDragOutActive() {
    return State().dragOut;
}

void HostSetDragRunner(HostDragRunner runner) {
    State().runner = std::move(runner);
}

std::string HostFetchDraggedText() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!pm) return {};
    if (GuiObject* owner = pm->StrokeOwner()) {
        const std::unique_ptr<OsClipData> slot = GuiRequestDraggedClip(owner, nullptr);
        if (slot && slot->IsKind(OsClipKind::kText)) {
            MbString text;
            slot->GetText(text);
            if (text.ByteLength() > 0) return std::string(text.Text(), text.ByteLength());
        }
    }
    // The selection copied into a clipboard of its own; the user's clipboard
    // object is put back afterwards.
    OsClipHolder holder;
    OsCaptureCopy(holder, nullptr);
    MbString text;
    pm = GuiGetPresentationManager();
    if (!pm) return {};
    pm->GetClipboardText(text);
    GuiSwapClipboard(holder.Slot());
    return std::string(text.Text(), text.ByteLength());
}

void HostDragOut(QWidget* source) {
    State().dragOut = true;
    const std::string text = HostIsHandheldActive() ? HostFetchDraggedText() : std::string();
    if (!text.empty()) {
        const std::u16string unicode = HostHandheldTextToUnicode(HostDragOutText(text));
        auto* data = new QMimeData;
        data->setText(QString::fromStdU16String(unicode));
        if (State().runner)
            State().runner(source, data);
        else
            RunQtDrag(source, data);
    }
    if (HostIsHandheldActive()) EndPenInHandheld();
    State().dragOut = false;
}

std::vector<std::string> HostDroppedPaths(const QMimeData& data) {
    std::vector<std::string> paths;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile()) continue;
        const std::string path = url.toLocalFile().toStdString();
        std::error_code error;
        if (path.empty() || path.find('\0') != std::string::npos ||
            !std::filesystem::path(path).is_absolute() ||
            !std::filesystem::is_regular_file(path, error))
            continue;
        paths.push_back(path);
    }
    return paths;
}

bool HostCanDropFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        if (IsDocument(path) || HostPathHasExtension(path, ".xtl") ||
            HostPathHasExtension(path, ".bmp"))
            return true;
    return false;
}

void HostDropFiles(const std::vector<std::string>& paths) {
    bool bitmaps = false;
    for (const std::string& path : paths) {
        if (IsDocument(path)) {
            if (CQTallimorDocument* document = HostGetDocument())
                document->OpenForHandheld(path, true);
        } else if (HostPathHasExtension(path, ".xtl")) {
            HostImportXtl(path);
        } else if (HostPathHasExtension(path, ".bmp")) {
            bitmaps = true;
        }
    }
    if (bitmaps) HostImportDroppedBitmaps(paths);
}

bool HostBeginTextDrop(std::u16string_view text) {
    if (!HostIsHandheldActive()) return false;
    OsApplication* app = OsCurrentApplication();
    if (!app) return false;
    const std::string bytes = HostUnicodeToHandheldText(text);
    app->BeginTextDrop(bytes.c_str());
    return true;
}

}  // namespace tl
