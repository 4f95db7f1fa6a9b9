#include "apps/graph/shared/controller/grf_records.h"

#include <cstring>

#include "base/mcs_list.h"

namespace tl {

namespace {

constexpr const char* kSystem = "system";
constexpr std::uint32_t kSettingBytes = 4;

int Read(const char* record, int index) {
    std::uint8_t element[kSettingBytes] = {};
    int kind = 0;
    if (OsReadListElement(kSystem, record, kSettingBytes, index, &kind, element) != 0) return 0;
    return static_cast<std::int8_t>(element[0]);
}

int Write(const char* record, int index, int value) {
    const std::uint8_t element[kSettingBytes] = {static_cast<std::uint8_t>(value), 0, 0, 0};
    return OsSetListElement(kSystem, record, kSettingBytes, index, kMcsKindString, element);
}

}  // namespace

int GrfGetGraph2DSetting0() {
    return Read(kGrfGraph2DRecord, 0);
}
int GrfSetGraph2DSetting0(int value) {
    return Write(kGrfGraph2DRecord, 0, value);
}
int GrfGetGraph2DSetting1() {
    return Read(kGrfGraph2DRecord, 1);
}
int GrfSetGraph2DSetting1(int value) {
    return Write(kGrfGraph2DRecord, 1, value);
}
int GrfGetViewWindowSetting0() {
    return Read(kGrfViewWindowRecord, 0);
}
int GrfSetViewWindowSetting0(int value) {
    return Write(kGrfViewWindowRecord, 0, value);
}
int GrfGetViewXLog() {
    return Read(kGrfViewWindowRecord, 1);
}
int GrfSetViewXLog(int value) {
    return Write(kGrfViewWindowRecord, 1, value);
}
int GrfGetViewYLog() {
    return Read(kGrfViewWindowRecord, 2);
}
int GrfSetViewYLog(int value) {
    return Write(kGrfViewWindowRecord, 2, value);
}
int GrfGetGraph3DSetting0() {
    return Read(kGrfGraph3DRecord, 0);
}
int GrfSetGraph3DSetting0(int value) {
    return Write(kGrfGraph3DRecord, 0, value);
}
int GrfGetSequenceSetting0() {
    return Read(kGrfSequenceRecord, 0);
}
int GrfSetSequenceSetting0(int value) {
    return Write(kGrfSequenceRecord, 0, value);
}
int GrfGetSequenceSetting4() {
    return Read(kGrfSequenceRecord, 4);
}
int GrfSetSequenceSetting4(int value) {
    return Write(kGrfSequenceRecord, 4, value);
}

void GrfGetModifyName(int index, char out[kGrfModifyNameBytes + 1]) {
    std::uint8_t element[kGrfModifyNameBytes] = {};
    int kind = 0;
    out[0] = 0;
    if (OsReadListElement(kSystem, kGrfModifyRecord, kGrfModifyNameBytes, index, &kind, element) !=
        0)
        return;
    std::memcpy(out, element, kGrfModifyNameBytes);
    out[kGrfModifyNameBytes] = 0;
}

int GrfSetModifyName(int index, const char* name) {
    std::uint8_t element[kGrfModifyNameBytes] = {};
    std::memcpy(element, name, strnlen(name, kGrfModifyNameBytes));
    return OsSetListElement(kSystem, kGrfModifyRecord, kGrfModifyNameBytes, index, kMcsKindString,
                            element);
}

}  // namespace tl
