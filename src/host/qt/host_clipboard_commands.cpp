#include "host/qt/host_clipboard_commands.h"

#include <filesystem>
#include <string>

#include "base/host_bridge.h"
#include "convert/mathml/mml_file_writer.h"
#include "host/qt/host_clipboard.h"
#include "host/qt/host_frame.h"
#include "host/qt/host_ui.h"

namespace tl {

namespace {

// Notes whether the writer got as far as the file and whether that worked:
// no MathML to write is not a failure to report.
class ReportingSink final : public MmlFileSink {
public:
    bool Write(const std::filesystem::path& path, std::string_view bytes) override {
        attempted = true;
        written = MmlDefaultFileSink().Write(path, bytes);
        return written;
    }

    bool attempted = false;
    bool written = false;
};

int MarkupOf(std::uint32_t id) {
    switch (id) {
        case ClipCmd::kCopyContent:
            return HostMarkup::kContent;
        case ClipCmd::kCopyPresentation:
            return HostMarkup::kPresentation;
        case ClipCmd::kCopyCombined:
            return HostMarkup::kCombined;
        default:
            return HostMarkup::kUnicode;
    }
}

}  // namespace

void HostExportMathML() {
    if (!HostIsHandheldActive()) return;
    HostFileDialogRequest request;
    request.save = true;
    request.defaultExtension = "mml";
    request.flags = kFileHideReadOnly | kFileOverwritePrompt;
    request.filter = "MathML (*.mml)|*.mml|XHTML (*.xhtml)|*.xhtml|XML (*.xml)|*.xml|All Files|*.*||";
    const std::string path = HostCurrentUi().FileDialog(request);
    if (path.empty()) return;
    ReportingSink sink;
    MmlWriteExportFile(std::filesystem::path(path), sink);
    if (sink.attempted && !sink.written) HostErrorBox("The file " + path + " could not be written.");
}

bool HostClipboardCommand(std::uint32_t id) {
    switch (id) {
        case ClipCmd::kPasteSpecial:
            if (HostIsHandheldActive()) HostPasteSpecial();
            return true;
        case ClipCmd::kCopyContent:
        case ClipCmd::kCopyPresentation:
        case ClipCmd::kCopyCombined:
        case ClipCmd::kCopyUnicode:
            if (HostIsHandheldActive()) HostCopyClipboardAs(MarkupOf(id));
            return true;
        case ClipCmd::kExportMathML:
            HostExportMathML();
            return true;
        default:
            return false;
    }
}

bool HostClipboardUpdateCommand(std::uint32_t id, HostCommandUi& ui) {
    switch (id) {
        case ClipCmd::kPasteSpecial:
            ui.handled = true;
            ui.enabled = HostIsHandheldActive() && HostCanPasteSpecial();
            return true;
        case ClipCmd::kCopyContent:
        case ClipCmd::kCopyPresentation:
        case ClipCmd::kCopyCombined:
        case ClipCmd::kCopyUnicode:
        case ClipCmd::kExportMathML:
            ui.handled = true;
            ui.enabled = HostIsHandheldActive() != 0;
            return true;
        default:
            return false;
    }
}

}  // namespace tl
