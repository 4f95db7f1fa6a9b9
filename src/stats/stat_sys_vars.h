// The statistics variables of folder "system": the last answer "STATANS",
// the calculation state "STATCALC", the StatGraph settings "STATSYS" and the
// result variables named by command-token codes. Plain functions on the main
// memory; multi-byte fields are kept in this system's byte order (the main
// memory's converter turns them big-endian in stored images). Failures are
// main-memory status bytes or truth values, as each function says.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

inline constexpr const char* kStatAnsName = "STATANS";
inline constexpr const char* kStatCalcName = "STATCALC";
inline constexpr const char* kStatSysName = "STATSYS";
inline constexpr std::uint8_t kStatTypeReal = 1;
inline constexpr std::uint8_t kStatTypeAppData = 78;

// ---- "STATANS": one real ----

bool StatWriteAnswer(const BcdReal& value);
bool StatReadAnswer(BcdReal& out);
int StatDeleteAnswer();
// Data and record bytes; 0 when missing.
std::uint32_t StatAnsVarBytes();

// ---- "STATCALC": kind and flags of the calculation behind the results ----

bool StatWriteCalcState(std::int32_t kind, std::uint32_t flags);
// 0 when the variable is missing.
std::int32_t StatReadCalcKind();
std::uint32_t StatReadCalcFlags();
bool StatClearCalcState();
std::uint32_t StatCalcVarBytes();

// ---- "STATSYS": record count, Graph Function switch, 60-byte records ----

inline constexpr int kStatSysRecords = 10;
inline constexpr std::uint32_t kStatSysHeaderBytes = 4;
inline constexpr std::uint32_t kStatGraphRecordBytes = 60;

enum StatGraphType : std::int32_t {
    kStatGraphNone = 0,
    kStatGraphScatter = 1,
    kStatGraphXyLine = 2,
    kStatGraphNPPlot = 3,
    kStatGraphHistogram = 4,
    kStatGraphMedBox = 5,
    kStatGraphModBox = 6,
    kStatGraphNDist = 7,
    kStatGraphBroken = 8,
    kStatGraphLinearR = 9,
    kStatGraphMedMed = 10,
    kStatGraphQuadR = 11,
    kStatGraphCubicR = 12,
    kStatGraphQuartR = 13,
    kStatGraphLogR = 14,
    kStatGraphExpR = 15,
    kStatGraphAbExpR = 16,
    kStatGraphPowerR = 17,
    kStatGraphSinR = 18,
    kStatGraphLogisticR = 19,
};

enum StatGraphMark : std::int32_t {
    kStatMarkSquare = 1,
    kStatMarkCross = 2,
    kStatMarkLDot = 3,
    kStatMarkDot = 4,
};

// One StatGraph in memory. Record 0 of "STATSYS" is the Previous Reg graph,
// records 1 to 9 StatGraph1 to StatGraph9.
class StatGraphSetting {
public:
    // Off, Scatter, XList "system"/list1, YList "system"/list2, frequency 1
    // (folder "system", empty name), square marks.
    StatGraphSetting();

    // 0; the main-memory status when "STATSYS" is missing (the record is
    // left as it was); -1 for a record the variable does not hold, and the
    // record takes the default values.
    int Read(int index);
    // Writes the record's fields; the same results, nothing written on
    // failure. The count and the Graph Function switch are left alone.
    int Write(int index) const;

    std::uint8_t on = 0;
    std::int32_t type = kStatGraphScatter;
    char xFolder[9] = {};
    char xName[9] = {};
    char yFolder[9] = {};
    char yName[9] = {};
    char freqFolder[9] = {};
    char freqName[9] = {};  // empty: frequency 1
    std::int32_t mark = kStatMarkSquare;
};

// True when the Graph Function switch is on; false when "STATSYS" is missing.
bool StatSysReadFlag();
// False when "STATSYS" is missing (it is not created here).
bool StatSysWriteFlag(bool on);
// Nothing when "STATSYS" holds n records; otherwise stores it anew with n
// default records (record 0 off with no type, record 1 on). The store's
// status.
int StatEnsureStatSys(int n);
// Deletes "STATSYS" and makes it anew with n records.
int StatSysReset(int n);

// ---- Result variables: reals of "system" named by a token code ----

bool StatResultVarExists(std::uint16_t code, std::uint8_t* type);
int StatDeleteResultVar(std::uint16_t code);
// True with the value for a real; otherwise false and an error value: 32 for
// a variable of another type, 14 for one missing or unreadable.
bool StatReadResultVar(std::uint16_t code, BcdReal& out);
// Overwrites a real; stores a new one when missing (or the overwrite fails).
// False when a variable of another type has the name or the store fails.
bool StatWriteResultVar(std::uint16_t code, const BcdReal& value);
// Deletes the variable, then stores the value unless it is an error value:
// the value's error code (0 for a number), or 4 when the store fails.
int StatStoreResultValue(std::uint16_t code, const BcdReal& value);
// Element count of a result list; 0 for anything else.
int StatResultListLength(std::uint16_t code);
bool StatReadResultListElement(std::uint16_t code, int n, BcdReal& out);

}  // namespace tl
