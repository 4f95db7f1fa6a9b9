#include "stats/stat_sys_vars.h"

#include <vector>

#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"
#include "stats/stat_list_elements.h"
#include "stats/stat_list_ref.h"
#include "stats/stat_var_bytes.h"

namespace tl {

namespace {

const char* const kSys = kStatSystemFolder;

std::uint32_t VarBytes(const char* name) {
    std::uint32_t size = 0;
    if (McsFindVar(kSys, name, nullptr, nullptr, nullptr, &size) != 0) return 0;
    return size + kMcsRecordBytes;
}

// ---- "STATSYS" records ----

// Record offsets.
constexpr std::uint32_t kRecOn = 0;
constexpr std::uint32_t kRecType = 4;
constexpr std::uint32_t kRecNames = 8;
constexpr std::uint32_t kRecMark = 56;

std::uint32_t RecordOffset(int index) {
    return kStatSysHeaderBytes + kStatGraphRecordBytes * static_cast<std::uint32_t>(index);
}

// The status of the lookup; with 0, whether the variable holds record i.
// The stored count alone is not enough: a damaged document may claim more
// records than its data holds.
int LocateRecord(int index, bool& held) {
    held = false;
    std::uint32_t size = 0;
    if (int r = McsFindVar(kSys, kStatSysName, nullptr, nullptr, nullptr, &size)) return r;
    std::uint32_t count = 0;
    if (size >= kStatSysHeaderBytes) StatReadWord(kSys, kStatSysName, 0, 2, count);
    held = index >= 0 && static_cast<std::uint32_t>(index) < count &&
           RecordOffset(index) + kStatGraphRecordBytes <= size;
    return 0;
}

void EncodeRecord(const StatGraphSetting& s, std::uint8_t* out) {
    StatPutLe(out + kRecOn, s.on ? 1 : 0, 4);
    StatPutLe(out + kRecType, static_cast<std::uint32_t>(s.type), 4);
    const char* names[6] = {s.xFolder, s.xName, s.yFolder, s.yName, s.freqFolder, s.freqName};
    for (int k = 0; k < 6; ++k) StatPutNameField(out + kRecNames + 8 * k, names[k]);
    StatPutLe(out + kRecMark, static_cast<std::uint32_t>(s.mark), 4);
}

void DecodeRecord(const std::uint8_t* in, StatGraphSetting& s) {
    s.on = StatGetLe(in + kRecOn, 4) != 0 ? 1 : 0;
    s.type = static_cast<std::int32_t>(StatGetLe(in + kRecType, 4));
    char* names[6] = {s.xFolder, s.xName, s.yFolder, s.yName, s.freqFolder, s.freqName};
    for (int k = 0; k < 6; ++k) StatGetNameField(in + kRecNames + 8 * k, names[k]);
    s.mark = static_cast<std::int32_t>(StatGetLe(in + kRecMark, 4));
}

// ---- result variables ----

struct CodeName {
    char name[3] = {};
    explicit CodeName(std::uint16_t code) { OsCodeName(code, name); }
};

BcdReal ErrorValue(int code) {
    BcdReal r{};
    BcdMakeError(code, r);
    return r;
}

}  // namespace

// ---- "STATANS" ----

bool StatWriteAnswer(const BcdReal& value) {
    std::uint8_t bytes[kOsRealBytes];
    OsRealToBytes(value, bytes);
    if (McsFindVar(kSys, kStatAnsName, nullptr, nullptr, nullptr, nullptr) != 0 &&
        McsStoreVar(kSys, kStatAnsName, kStatTypeReal, kOsRealBytes, bytes) != 0)
        return false;
    return McsWriteBytes(kSys, kStatAnsName, 0, kOsRealBytes, bytes) == 0;
}

bool StatReadAnswer(BcdReal& out) {
    std::uint8_t bytes[kOsRealBytes];
    if (McsReadBytes(kSys, kStatAnsName, 0, kOsRealBytes, bytes) != 0) return false;
    out = OsRealFromBytes(bytes);
    return true;
}

int StatDeleteAnswer() {
    return McsDeleteVar(kSys, kStatAnsName);
}

std::uint32_t StatAnsVarBytes() {
    return VarBytes(kStatAnsName);
}

// ---- "STATCALC" ----

bool StatWriteCalcState(std::int32_t kind, std::uint32_t flags) {
    if (McsFindVar(kSys, kStatCalcName, nullptr, nullptr, nullptr, nullptr) == 0) {
        if (StatWriteWord(kSys, kStatCalcName, 0, 4, static_cast<std::uint32_t>(kind)) != 0)
            return false;
    } else {
        std::uint8_t words[8] = {};
        StatPutLe(words, static_cast<std::uint32_t>(kind), 4);
        if (McsStoreVar(kSys, kStatCalcName, kStatTypeAppData, sizeof words, words) != 0)
            return false;
    }
    return StatWriteWord(kSys, kStatCalcName, 4, 4, flags) == 0;
}

std::int32_t StatReadCalcKind() {
    std::uint32_t v = 0;
    StatReadWord(kSys, kStatCalcName, 0, 4, v);
    return static_cast<std::int32_t>(v);
}

std::uint32_t StatReadCalcFlags() {
    std::uint32_t v = 0;
    StatReadWord(kSys, kStatCalcName, 4, 4, v);
    return v;
}

bool StatClearCalcState() {
    return StatWriteCalcState(0, 0);
}

std::uint32_t StatCalcVarBytes() {
    return VarBytes(kStatCalcName);
}

// ---- "STATSYS" ----

StatGraphSetting::StatGraphSetting() {
    std::strncpy(xFolder, kSys, 8);
    std::strncpy(yFolder, kSys, 8);
    std::strncpy(freqFolder, kSys, 8);
    StatDefaultListName(1, xName);
    StatDefaultListName(2, yName);
}

int StatGraphSetting::Read(int index) {
    bool held = false;
    if (int r = LocateRecord(index, held)) return r;
    if (!held) {
        *this = StatGraphSetting();
        return -1;
    }
    std::uint8_t bytes[kStatGraphRecordBytes];
    if (int r = McsReadBytes(kSys, kStatSysName, RecordOffset(index), sizeof bytes, bytes))
        return r;
    DecodeRecord(bytes, *this);
    return 0;
}

int StatGraphSetting::Write(int index) const {
    bool held = false;
    if (int r = LocateRecord(index, held)) return r;
    if (!held) return -1;
    std::uint8_t bytes[kStatGraphRecordBytes];
    EncodeRecord(*this, bytes);
    return McsWriteBytes(kSys, kStatSysName, RecordOffset(index), sizeof bytes, bytes);
}

bool StatSysReadFlag() {
    std::uint32_t v = 0;
    return StatReadWord(kSys, kStatSysName, 2, 2, v) == 0 && v != 0;
}

bool StatSysWriteFlag(bool on) {
    return StatWriteWord(kSys, kStatSysName, 2, 2, on ? 1 : 0) == 0;
}

int StatEnsureStatSys(int n) {
    if (n < 0 || n > 0xFFFF) return kMcsErrGrowCount;
    std::uint32_t count = 0;
    if (McsFindVar(kSys, kStatSysName, nullptr, nullptr, nullptr, nullptr) == 0 &&
        StatReadWord(kSys, kStatSysName, 0, 2, count) == 0 &&
        count == static_cast<std::uint32_t>(n))
        return 0;
    std::vector<std::uint8_t> data(RecordOffset(n), 0);
    StatPutLe(data.data(), static_cast<std::uint32_t>(n), 2);
    for (int i = 0; i < n; ++i) {
        StatGraphSetting s;
        s.on = i == 1 ? 1 : 0;
        s.type = i == 0 ? kStatGraphNone : kStatGraphScatter;
        EncodeRecord(s, data.data() + RecordOffset(i));
    }
    // Application data cannot be stored over in place.
    McsDeleteVar(kSys, kStatSysName);
    return McsStoreVar(kSys, kStatSysName, kStatTypeAppData,
                       static_cast<std::uint32_t>(data.size()), data.data());
}

int StatSysReset(int n) {
    McsDeleteVar(kSys, kStatSysName);
    return StatEnsureStatSys(n);
}

// ---- result variables ----

bool StatResultVarExists(std::uint16_t code, std::uint8_t* type) {
    const CodeName v(code);
    return McsFindVar(kSys, v.name, type, nullptr, nullptr, nullptr) == 0;
}

int StatDeleteResultVar(std::uint16_t code) {
    const CodeName v(code);
    return McsDeleteVar(kSys, v.name);
}

bool StatReadResultVar(std::uint16_t code, BcdReal& out) {
    constexpr int kOtherType = 32;
    constexpr int kMissing = 14;
    const CodeName v(code);
    std::uint8_t type = 0;
    std::uint8_t bytes[kOsRealBytes];
    if (McsFindVar(kSys, v.name, &type, nullptr, nullptr, nullptr) != 0) {
        out = ErrorValue(kMissing);
        return false;
    }
    if (type != kStatTypeReal) {
        out = ErrorValue(kOtherType);
        return false;
    }
    if (McsReadBytes(kSys, v.name, 0, kOsRealBytes, bytes) != 0) {
        out = ErrorValue(kMissing);
        return false;
    }
    out = OsRealFromBytes(bytes);
    return true;
}

bool StatWriteResultVar(std::uint16_t code, const BcdReal& value) {
    const CodeName v(code);
    std::uint8_t bytes[kOsRealBytes];
    OsRealToBytes(value, bytes);
    std::uint8_t type = 0;
    const int found = McsFindVar(kSys, v.name, &type, nullptr, nullptr, nullptr);
    if (found == 0 && type != kStatTypeReal) return false;
    if (found == 0 && McsWriteBytes(kSys, v.name, 0, kOsRealBytes, bytes) == 0) return true;
    return McsStoreVar(kSys, v.name, kStatTypeReal, kOsRealBytes, bytes) == 0;
}

int StatStoreResultValue(std::uint16_t code, const BcdReal& value) {
    const CodeName v(code);
    McsDeleteVar(kSys, v.name);
    if (int error = BcdGetErrorCode(value)) return error;
    std::uint8_t bytes[kOsRealBytes];
    OsRealToBytes(value, bytes);
    return McsStoreVar(kSys, v.name, kStatTypeReal, kOsRealBytes, bytes) == 0 ? 0 : 4;
}

int StatResultListLength(std::uint16_t code) {
    const CodeName v(code);
    const int n = StatListLength(kSys, v.name);
    return n < 0 ? 0 : n;
}

bool StatReadResultListElement(std::uint16_t code, int n, BcdReal& out) {
    const CodeName v(code);
    return StatReadListElement(kSys, v.name, n, out) == 0;
}

}  // namespace tl
