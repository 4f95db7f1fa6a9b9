// The 52 one-byte setup flags: flags 0 to 39 in "StupFLG1" of "system", read
// through a cache; flags 40 to 51 in "StupFLG2" of "@REV3", read from the
// variable itself. Also the bit fields packed into flags 35, 38 and 39.
#pragma once

#include <cstdint>

#include "base/setup_state.h"

namespace tl {

inline constexpr int kOsSetupFlags1 = 40;  // bytes of "StupFLG1"
inline constexpr int kOsSetupFlags2 = 12;  // bytes of "StupFLG2"
inline constexpr std::uint8_t kOsTypeSetupFlags = 5;

// Flags with a name of their own in the code that reads them.
enum OsSetupFlag : int {
    kFlagNumberMode = 0,
    kFlagNumberDetail = 1,
    kFlagAngleUnit = 2,
    kFlagComplex = 3,
    kFlagDecimal = 4,
    kFlagAssistant = 5,
    kFlagSecondDerivative = 10,
    kFlagGraphFunction = 13,
    kFlagCoordinates = 14,
    kFlagGridPoints = 15,
    kFlagAxes = 16,
    kFlagLabels = 17,
    kFlagLeadingCursor = 18,
    kFlagSimulGraph = 21,
    kFlagDerivative = 22,  // the tables carry the derivative column
    kFlagDrawPlot = 25,
    kFlagSketchLine = 26,     // what a finished sketch line shows
    kFlagRecursionType = 30,  // the sequences' recursion; 1 and 3 start at a1
    kFlagRelation = 31,       // the graph type the editors and tables show
    kFlagTermOrder = 32,
    kFlagQuartiles = 34,
    kFlagAdvanced = 35,
    kFlagFftScaling = 36,
    kFlagVarsReal = 37,
    kFlagGeometry1 = 38,
    kFlagGeometry2 = 39,
    kFlagPlaySpeed = 44,
    kFlagRegression = 51,
};

std::uint8_t* OsGetSetupFlagCache();
// Flags below 40 from the cache, 40 to 51 from "StupFLG2" (the cache byte when
// that cannot be read); 0 for a flag outside 0 to 51.
int OsGetSetupFlag(int flag);
// Cache, settings-changed hook, then the stored byte; 1 when the stored byte
// already held the value, else 0 (also when it cannot be read or written).
int OsSetSetupFlag(int flag, std::uint8_t value);
int OsLoadSetupFlags();
void OsDefaultSetupFlags();
int OsStoreSetupFlags(const std::uint8_t flags[kOsSetupFlagCount]);
void OsCopySetupFlags(std::uint8_t out[kOsSetupFlagCount]);
void OsCopySetupFlagsB(std::uint8_t out[kOsSetupFlagCount]);
int OsCopySetupFlagsC(std::uint8_t out[kOsSetupFlagCount]);
void OsRestoreSetupFlags(const std::uint8_t flags[kOsSetupFlagCount]);
void OsPokeSetupFlag(int flag, std::uint8_t value);
// A null hook restores the default, which does nothing.
void OsSetSettingsChangedHook(void (*hook)());

// Flag 35: selector 0 the transform definition (reads bits 0-6, writes bits
// 0-3), selector 1 "Assume positive real" (bit 7). -1 for another selector.
int OsGetFlag35Field(int selector);
void OsSetFlag35Field(int selector, int value);
// Flags 38 and 39: 0 number format, 1 measure angle, 2 function angle, 3 axes,
// 4 integer grid. -1 for another selector.
int OsGetFlags3839Field(int selector);
void OsSetFlags3839Field(int selector, int value);
// The geometry angle units in the system's coding (0 degrees, 1 radians, 2
// grads); a field of 0 follows flag 2.
int OsGetFlag38Mode();
int OsGetFlag39Mode();
// The geometry axes: 0 off, 1 on, 2 with numbers.
int OsGetFlag39Mode23();
void OsSetFlag39Mode23(int mode);
void OsGetGeometryNumberFormat(int* mode, int* detail);

}  // namespace tl
