#include "apps/notefolio/nfo_folder_block.h"

#include <cstring>
#include <string>
#include <vector>

#include "apps/notefolio/nfo_stream_bytes.h"
#include "apps/notefolio/nfo_var_image.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/mb_string.h"
#include "base/mcs_status.h"
#include "base/mcs_swap.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/stream_byte_order.h"
#include "os/dialogs/kit/gui_progress.h"
#include "os/os_error_maps.h"

namespace tl {

namespace {

// Sizes from this bound up are not worth skipping: the stream is refused.
constexpr std::uint32_t kSkipLimit = 0x40000000;

void WriteText(DataOutStream& out, const char* text) {
    MbString(text).WriteTo(out);
}

}  // namespace

int NfoClearNotebookFolder(const char* folder) {
    if (folder == nullptr || folder[0] == 0) return kMcsErrNoFolder;
    if (McsFindFolder(folder, nullptr, nullptr) != 0) return McsCreateFolder(folder, nullptr);
    return OsEmptyFolder(folder);
}

void NfoWriteVarRef(DataOutStream& out, const char* folder, const char* name, bool withFolder) {
    if (withFolder) WriteText(out, folder);
    WriteText(out, name);
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    const int r = McsFindVar(folder, name, &type, nullptr, &data, &size);
    const std::uint8_t* bytes = r == 0 ? McsPtr(data, size) : nullptr;
    out.WriteByte(type);
    if (bytes == nullptr || size == 0) {
        out.WriteU32(0);
        if (r != 0) out.SetError(r);
        return;
    }
    // Converted on a copy: the variable keeps this system's order.
    std::vector<std::uint8_t> copy(bytes, bytes + size);
    if (!StreamGetNativeOrder() &&
        McsSwapVarData(folder, name, copy.data(), size, type, kMcsSwapToHandheld)) {
        out.WriteU32(0);
        out.SetError(kMcsErrSwapCorrupt);
        return;
    }
    out.WriteU32(size);
    out.Write(copy.data(), int(size));
}

bool NfoReadVarRef(DataInStream& in, const char* folder, NfoStagedFolder::Record& record) {
    MbString stored;
    if (stored.ReadFrom(in) != 0) return false;
    record.name.assign(stored.Text(), strnlen(stored.Text(), kMcsNameBytes));
    record.type = in.ReadByte();
    const std::uint32_t size = in.ReadU32();
    record.bytes.clear();
    record.skippedCode = 0;
    if (in.HasError()) return false;
    if (size > kNfoMaxCountedBytes) {
        // Larger than the whole main memory: it can never be made.
        if (size >= kSkipLimit) {
            in.SetError(kMcsErrNoMemoryCreate);
            return false;
        }
        record.skippedCode = kMcsErrNoMemoryCreate;
        return NfoSkipCounted(in, size);
    }
    if (!NfoReadCounted(in, size, record.bytes)) return false;
    record.bytes.resize((size + 3) & ~std::uint32_t{3}, 0);
    if (!StreamIsNoSwap() &&
        McsSwapVarData(folder, record.name.c_str(), record.bytes.data(),
                       std::uint32_t(record.bytes.size()), record.type, kMcsSwapToSystem)) {
        in.SetError(kMcsErrSwapCorrupt);
        return false;
    }
    return true;
}

int NfoStoreVarRef(const char* folder, const NfoStagedFolder::Record& record) {
    int r = record.skippedCode;
    if (r == 0)
        r = McsStoreVar(folder, record.name.c_str(), record.type,
                        std::uint32_t(record.bytes.size()), record.bytes.data());
    if (r != 0) OsPostDocumentChanged(std::uint16_t(OsMemoryErrorMessage(r)));
    return r;
}

void NfoReadVarRef(DataInStream& in, const char* folder) {
    NfoStagedFolder::Record record;
    if (NfoReadVarRef(in, folder, record)) NfoStoreVarRef(folder, record);
}

void NfoWriteNotebookFolder(DataOutStream& out) {
    WriteText(out, kNfoNotebookFolder);
    const std::vector<std::string> names = NfoFolderVarNames(kNfoNotebookFolder);
    out.WriteU32(std::uint32_t(names.size()));
    for (const std::string& name : names) NfoWriteVarRef(out, kNfoNotebookFolder, name.c_str(), false);
}

void NfoReadNotebookFolder(DataInStream& in, NfoStagedFolder& staged) {
    // The stored name is read but never followed: a file must not choose
    // which folder of the handheld gets emptied.
    staged.records.clear();
    MbString stored;
    if (stored.ReadFrom(in) != 0) return;
    const std::uint32_t count = in.ReadU32();
    for (std::uint32_t i = 0; i < count && in.IsGood(); ++i) {
        NfoStagedFolder::Record record;
        if (NfoReadVarRef(in, kNfoNotebookFolder, record)) staged.records.push_back(std::move(record));
    }
}

int NfoRestoreNotebookFolder(const NfoStagedFolder& staged) {
    if (int r = NfoClearNotebookFolder(kNfoNotebookFolder)) return r;
    for (const NfoStagedFolder::Record& record : staged.records)
        NfoStoreVarRef(kNfoNotebookFolder, record);
    return 0;
}

void NfoReadNotebookFolder(DataInStream& in) {
    NfoStagedFolder staged;
    NfoReadNotebookFolder(in, staged);
    if (in.HasError()) return;
    if (int r = NfoRestoreNotebookFolder(staged)) in.SetError(r);
}

}  // namespace tl
