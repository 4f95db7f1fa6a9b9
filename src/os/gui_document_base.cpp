#include "base/data_out_stream.h"
#include "base/stream_packer.h"
#include "os/os_app_view.h"

namespace tl {

namespace {
// What the stream has counted so far in the pass it is in.
std::uint32_t Counted(const DataOutStream& out) {
    return out.IsWritingPass() ? out.BytesWritten() : std::uint32_t(out.SizingCount());
}
}  // namespace

void GuiDocumentBase::WriteTo(DataOutStream& out) {
    out.WriteU32(kSizedTag);
    const int mode = out.SetPacking(StreamPacker::kModePlain);
    out.WriteU32(storedSize_);
    out.SetPacking(mode);
    const std::uint32_t start = Counted(out);
    StoredCollection::WriteTo(out);
    WriteData(out);
    // The sizing pass measures what the writing pass then stores: the size
    // word carries this write's length, so a reader that does not know the
    // class steps over exactly this record. The class id is not counted.
    const std::uint32_t length = Counted(out) - start;
    storedSize_ = length >= 4 ? length - 4 : 0;
}

}  // namespace tl
