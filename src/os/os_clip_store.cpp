#include "os/os_clip_store.h"

#include "base/stream_errors.h"
#include "base/stream_packer.h"
#include "base/var_stream.h"
#include "gui/gui_clipboard_picture.h"
#include "gui/gui_picture.h"

namespace tl {

namespace {

// An expression kind with its tree, or the empty kind when the object gives
// no tree (or none can be stored).
void WriteExpr(const OsClipData& clip, DataOutStream& out, int kind) {
    RefHandle tree;
    if (kind == OsClipKind::kExprWithLineBreak)
        clip.Dispatch(&tree, kind);
    else
        clip.GetExpr(tree);
    const auto writeTree = OsClipHooks().writeTree;
    if (!tree.IsSet() || !writeTree) {
        out.WriteU16(kOsClipStoredEmpty);
        return;
    }
    out.WriteU16(static_cast<std::uint16_t>(kind));
    writeTree(tree, out);
}

}  // namespace

void OsWriteClip(const OsClipData& clip, DataOutStream& out) {
    out.WriteU16(kOsClipStoredVersion);
    if (clip.IsKind(OsClipKind::kExprWithLineBreak)) {
        WriteExpr(clip, out, OsClipKind::kExprWithLineBreak);
    } else if (clip.IsKind(OsClipKind::kExpr)) {
        WriteExpr(clip, out, OsClipKind::kExpr);
    } else if (clip.IsKind(OsClipKind::kText)) {
        MbString text;
        clip.Dispatch(&text, OsClipKind::kText);
        out.WriteU16(OsClipKind::kText);
        text.WriteTo(out);
    } else if (clip.IsKind(OsClipKind::kPicture)) {
        GuiPicture picture;
        clip.Dispatch(&picture, OsClipKind::kPicture);
        out.WriteU16(OsClipKind::kPicture);
        picture.Write(out, StreamPacker::kModePacked);
    } else {
        out.WriteU16(kOsClipStoredEmpty);
    }
}

std::unique_ptr<OsClipData> OsReadClip(DataInStream& in) {
    const std::uint16_t version = in.ReadU16();
    const std::uint16_t kind = in.ReadU16();
    if (in.HasError() || version != kOsClipStoredVersion) return nullptr;
    switch (kind) {
        case OsClipKind::kText: {
            MbString text;
            text.ReadFrom(in);
            if (in.HasError()) return nullptr;
            return OsClipText::OsClipTextFromString(text);
        }
        case OsClipKind::kExpr:
        case OsClipKind::kExprWithLineBreak: {
            const auto read = OsClipHooks().readExprClip;
            if (!read) return nullptr;
            std::unique_ptr<OsClipData> clip = read(in);
            if (in.HasError()) return nullptr;
            return clip;
        }
        case OsClipKind::kPicture: {
            GuiPicture picture;
            picture.Load(in);
            if (in.HasError()) return nullptr;
            return std::make_unique<GuiClipboardPicture>(picture);
        }
        case kOsClipStoredEmpty:
            return std::make_unique<OsClipData>();
        default:
            in.LatchError(kStreamErrUnknownData);
            return std::make_unique<OsClipData>();
    }
}

bool OsSaveClipData(const OsClipData* clip) {
    VarOutStream out(kOsClipDataName, kOsClipDataFolder, kOsClipDataType);
    if (!clip) {
        out.DeleteTarget();
        return false;
    }
    // The first pass sizes the variable; Finish creates it at that size.
    out.SetPacking(StreamPacker::kModePlain);
    OsWriteClip(*clip, out);
    out.Finish();
    if (!out.IsOpen()) return false;  // nothing was written
    out.SetPacking(StreamPacker::kModePlain);
    OsWriteClip(*clip, out);
    return out.IsGood();
}

std::unique_ptr<OsClipData> OsLoadClipData() {
    VarInStream in(kOsClipDataName, kOsClipDataFolder, kOsClipDataType);
    std::unique_ptr<OsClipData> clip = OsReadClip(in);
    in.Close();
    return clip;
}

}  // namespace tl
