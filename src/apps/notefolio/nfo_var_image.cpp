#include "apps/notefolio/nfo_var_image.h"

#include <cstring>

#include "apps/notefolio/nfo_state.h"
#include "algebra/matrix/stat_random.h"
#include "apps/notefolio/nfo_stream_bytes.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/mcs_status.h"
#include "base/mcs_swap.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/setup_state.h"
#include "base/setup_system_data.h"
#include "base/stream_byte_order.h"
#include "base/system_backup.h"
#include "os/os_version_migration.h"

namespace tl {

namespace {

constexpr const char* kSystem = "system";
constexpr const char* kLocal1 = "@LOCAL1";

std::uint16_t ModeWord(DataInStream& in) {
    const std::uint16_t mode = in.SwapMode(0);
    in.SwapMode(mode);
    return mode;
}

// Six capital letters from two steps of the calculator's generator.
std::string DrawName() {
    std::string name;
    for (int group = 0; group < 2; ++group) {
        const unsigned r = unsigned(CasRandomStep());
        name += char('A' + r % 26);
        name += char('A' + (r / 26) % 26);
        name += char('A' + (r / 676) % 26);
    }
    return name;
}

}  // namespace

NfoVarImage::NfoVarImage(std::uint16_t kind, std::uint8_t type, std::uint8_t minimumSize)
    : kind_(kind), type_(type), minimumSize_(minimumSize) {}

NfoVarImage::~NfoVarImage() {
    DeleteVar();
}

std::uint32_t NfoVarImage::LookUpSize(std::uint8_t* type) const {
    if (name_.empty()) return 0;
    std::uint32_t size = 0;
    std::uint8_t found = 0;
    if (McsFindVar(Folder(), name_.c_str(), &found, nullptr, nullptr, &size) != 0) return 0;
    if (type != nullptr) *type = found;
    return size;
}

bool NfoVarImage::Exists() const {
    return !name_.empty() && size_ >= minimumSize_ &&
           McsFindVar(Folder(), name_.c_str(), nullptr, nullptr, nullptr, nullptr) == 0;
}

int NfoVarImage::ChooseName() {
    if (!name_.empty() && !OsVarExists(Folder(), name_.c_str())) return 0;
    for (int draw = 0; draw < kNfoMaxNameDraws; ++draw) {
        std::string name = DrawName();
        if (!OsVarExists(Folder(), name.c_str())) {
            name_ = std::move(name);
            return 0;
        }
    }
    return kNfoNameFull;
}

void NfoVarImage::DeleteVar() {
    if (!Exists()) return;
    McsDeleteVar(Folder(), name_.c_str());
    size_ = 0;
}

int NfoVarImage::Activate() {
    if (Exists()) return 0;
    const int r = ChooseName();
    size_ = LookUpSize();
    return r;
}

int NfoVarImage::Commit() {
    NotifyWindow();
    size_ = LookUpSize();
    legacy_ = 0;
    return 0;
}

int NfoVarImage::SwapBytes(int direction) {
    if (name_.empty()) return kMcsErrNoVar;
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (int r = McsFindVar(Folder(), name_.c_str(), &type, nullptr, &data, &size)) return r;
    std::uint8_t* bytes = McsPtr(data, size);
    if (bytes == nullptr) return kMcsErrBookkeeping;
    return McsSwapVarData(Folder(), name_.c_str(), bytes, size, type, direction);
}

void NfoVarImage::WriteTo(DataOutStream& out) {
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t present = 0;
    const bool found =
        !name_.empty() && McsFindVar(Folder(), name_.c_str(), &type, nullptr, &data, &present) == 0;
    if (size_ <= minimumSize_ || !found || present != size_) {
        out.WriteU32(0);
        return;
    }
    type_ = type;
    // Converted on a copy: the variable itself keeps this system's order.
    const std::uint8_t* bytes = McsPtr(data, present);
    std::vector<std::uint8_t> copy(bytes, bytes + (bytes != nullptr ? present : 0));
    if (copy.size() != present) {
        out.SetError(kMcsErrBookkeeping);
        return;
    }
    if (!StreamGetNativeOrder() &&
        McsSwapVarData(Folder(), name_.c_str(), copy.data(), present, type, kMcsSwapToHandheld)) {
        out.SetError(kMcsErrSwapCorrupt);
        return;
    }
    out.WriteU32(present);
    out.WriteByte(type);
    out.WriteByte(legacy_);
    out.Write(copy.data(), int(present));
}

void NfoVarImage::ReadFrom(DataInStream& in) {
    const std::uint16_t mode = ModeWord(in);
    // Every change of the main memory may move the variable being read:
    // the stream finds its place again after each.
    if (Exists()) {
        DeleteVar();
        in.Refresh();
    }
    if (int r = ChooseName()) {
        in.SetError(r);
        return;
    }
    const std::uint32_t size = in.ReadU32();
    size_ = 0;
    if (in.HasError() || size <= minimumSize_) return;
    if (mode > 2) {
        type_ = in.ReadByte();
        if (mode == 3)
            legacy_ = type_ == kNfoTypeAppData ? 1 : 0;
        else
            legacy_ = in.ReadByte();
        if (legacy_) NfoSetOlderFormatSeen();
    }
    std::vector<std::uint8_t> bytes;
    if (!NfoReadCounted(in, size, bytes)) return;
    if (!StreamIsNoSwap() && McsSwapVarData(Folder(), name_.c_str(), bytes.data(), size, type_,
                                            kMcsSwapToSystem)) {
        in.SetError(kMcsErrSwapCorrupt);
        return;
    }
    int r = McsStoreVar(Folder(), name_.c_str(), type_, size, bytes.data());
    if (r == 0 && LookUpSize() != size) r = kMcsErrWriteCount;
    if (r != 0) McsDeleteVar(Folder(), name_.c_str());
    in.Refresh();
    if (r != 0) {
        in.SetError(r);
        return;
    }
    size_ = size;
}

int NfoSystemImage::Activate() {
    if (int r = McsUnlockFolder(kSystem)) return r;
    if (!Exists()) {
        OsInitSystemData();
        return 0;
    }
    std::uint8_t type = 0;
    LookUpSize(&type);
    const int r = type == kNfoTypeFolderImage ? OsRestoreSystemFolderImage(Folder(), name_.c_str())
                                              : OsRestoreSystemFolder(Folder(), name_.c_str());
    if (r != 0) return r;
    OsCheckOsVersion();
    int moved = 0;
    if (NfoRepairSystemVars(&moved)) NfoSetOlderFormatSeen();
    return moved;
}

int NfoSystemImage::Commit() {
    DeleteVar();
    size_ = 0;
    if (int r = ChooseName()) return r;
    legacy_ = 0;
    if (int r = OsBackupSystemFolder(Folder(), name_.c_str())) {
        McsDeleteVar(Folder(), name_.c_str());
        return r;
    }
    std::uint8_t type = 0;
    std::uint32_t size = 0;
    if (int r = McsFindVar(Folder(), name_.c_str(), &type, nullptr, nullptr, &size)) return r;
    size_ = size;
    if (size == minimumSize_ || type != kNfoTypeAppData) {
        McsDeleteVar(Folder(), name_.c_str());
        size_ = 0;
        return size == minimumSize_ ? kMcsErrGrowCount : kOsErrNotAppData;
    }
    return 0;
}

void NfoSystemImage::ReadFrom(DataInStream& in) {
    // Streams without a type byte carry the raw folder image.
    type_ = kNfoTypeFolderImage;
    NfoVarImage::ReadFrom(in);
}

int NfoImageWithSetup::Activate() {
    const int r = NfoVarImage::Activate();
    const int s = setup_.Activate();
    return r != 0 ? r : s;
}

int NfoImageWithSetup::Commit() {
    const int r = NfoVarImage::Commit();
    const int s = setup_.Commit();
    return r != 0 ? r : s;
}

void NfoImageWithSetup::ReadFrom(DataInStream& in) {
    NfoVarImage::ReadFrom(in);
    if (ModeWord(in) > 1) setup_.ReadFrom(in);
}

void NfoImageWithSetup::WriteTo(DataOutStream& out) {
    NfoVarImage::WriteTo(out);
    setup_.WriteTo(out);
}

std::vector<std::string> NfoFolderVarNames(const char* folder) {
    std::vector<std::string> names;
    McsAddr entry = 0;
    if (McsFindFolder(folder, &entry, nullptr) != 0) return names;
    const McsFolderEntry e = McsReadFolderEntry(entry);
    for (std::uint32_t k = 0; k < e.count; ++k) {
        const McsVarRecord record = McsReadVarRecord(e.region + k * kMcsRecordBytes);
        names.emplace_back(record.name, strnlen(record.name, kMcsNameBytes));
    }
    return names;
}

int NfoMoveFolderVars(const char* source, const char* target) {
    if (int r = McsFindFolder(source, nullptr, nullptr)) return r;
    if (int r = McsFindFolder(target, nullptr, nullptr)) return r;
    int result = 0;
    // A second round takes what the first could not move.
    for (int round = 0; round < 2; ++round) {
        result = 0;
        for (const std::string& name : NfoFolderVarNames(source)) {
            McsDeleteVar(target, name.c_str());
            if (int r = McsMoveVar(source, name.c_str(), target, name.c_str())) result = r;
        }
    }
    return result;
}

bool NfoRepairSystemVars(int* moveResult) {
    static const char* const kNeeded[] = {"Sheet",   "Modify",  "Graph2D",  "ViewWind",
                                          "Sheet3D", "Graph3D", "Sequence", "\xE4\x5D",
                                          "\xE4\x5E", "\xE4\x5F", "\xE4\x60", "\xE4\x61",
                                          "\xE4\x62"};
    if (moveResult != nullptr) *moveResult = 0;
    bool complete = true;
    for (const char* name : kNeeded) complete = complete && OsVarExists(kSystem, name);
    if (complete) return false;
    OsEmptyFolder(kLocal1);
    NfoMoveFolderVars(kSystem, kLocal1);
    OsSetupState& state = OsSetupGlobals();
    if (state.registerAppData) state.registerAppData();
    if (state.rebuildAppData) state.rebuildAppData();
    const int back = NfoMoveFolderVars(kLocal1, kSystem);
    // Emptying after a failed move back would delete system variables.
    if (back == 0) OsEmptyFolder(kLocal1);
    if (moveResult != nullptr) *moveResult = back;
    return true;
}

}  // namespace tl
