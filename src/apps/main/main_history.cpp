#include "apps/main/main_history.h"

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/mcs_store.h"
#include "base/var_stream.h"

namespace tl {

namespace {

// The variable device rounds a variable up to whole 4-byte words.
constexpr std::uint32_t kPadding = 4;

}  // namespace

void MainWriteHistoryRows(DataOutStream& out, int rows, const MainRowWriter& write) {
    out.WriteU16(static_cast<std::uint16_t>(rows));
    for (int i = 0; i < rows; ++i) {
        out.WriteByte(kMainRowMarker);
        write(i, out);
    }
}

bool MainReadHistoryRows(DataInStream& in, std::uint32_t size, const MainRowReader& read) {
    const std::uint16_t rows = in.ReadU16();
    if (in.HasError() || rows < 2 || rows % 2 != 0 || rows > kMainMaxHistoryRows) return false;
    for (int i = 0; i < rows; ++i) {
        if (in.ReadByte() != kMainRowMarker || in.HasError()) return false;
        if (!read(i, in) || in.HasError()) return false;
    }
    const std::uint32_t used = in.TotalRead();
    return used <= size && size - used < kPadding;
}

std::uint32_t MainHistoryStoredSize(int rows, const MainRowWriter& write) {
    // The sizing pass alone: the device is never opened.
    VarOutStream counter(kMainHistoryType);
    MainWriteHistoryRows(counter, rows, write);
    return static_cast<std::uint32_t>(counter.SizingCount());
}

int MainSaveHistory(const char* folder, const char* name, int rows, const MainRowWriter& write) {
    return VarWriteWhole(name, folder, kMainHistoryType, [rows, &write](DataOutStream& out) {
        MainWriteHistoryRows(out, rows, write);
    });
}

MainHistoryLoad MainLoadHistory(const char* folder, const char* name, const MainRowReader& read) {
    std::uint8_t type = 0;
    std::uint32_t size = 0;
    if (McsFindVar(folder, name, &type, nullptr, nullptr, &size) != 0)
        return MainHistoryLoad::kMissing;
    if (type != kMainHistoryType) return MainHistoryLoad::kDamaged;
    VarInStream in(name, folder, kMainHistoryType);
    const bool ok = MainReadHistoryRows(in, size, read);
    in.Close();
    return ok ? MainHistoryLoad::kLoaded : MainHistoryLoad::kDamaged;
}

}  // namespace tl
