// The frames' clipboard commands: Paste Special, the MathML and Unicode
// copies of "&Copy Special" and "&Export MathML...". Each acts only while
// the handheld waits for input, since each runs the handheld's queue.
#pragma once

#include <cstdint>

namespace tl {

struct HostCommandUi;

namespace ClipCmd {
constexpr std::uint32_t kPasteSpecial = 32832;
constexpr std::uint32_t kCopyContent = 33025;
constexpr std::uint32_t kCopyPresentation = 33026;
constexpr std::uint32_t kCopyCombined = 33027;
constexpr std::uint32_t kExportMathML = 33031;
constexpr std::uint32_t kCopyUnicode = 33034;
}  // namespace ClipCmd

// The save dialog, then the file in the form its extension asks for: an
// XHTML page for "xhtml", an XML document for "xml", else bare MathML. A
// file that cannot be written shows the error box.
void HostExportMathML();

// False for other ids.
bool HostClipboardCommand(std::uint32_t id);
bool HostClipboardUpdateCommand(std::uint32_t id, HostCommandUi& ui);

}  // namespace tl
