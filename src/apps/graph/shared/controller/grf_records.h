// The graph-family setting records: small lists in folder "system" whose
// 4-byte elements each hold one signed byte ("Graph2D", "ViewWindow",
// "Graph3D", "Sequence"), and the list "Modify" of the two coefficient names
// that Dynamic Graph varies. The OS reset of graph data creates them; these
// accessors never do.
#pragma once

#include <cstdint>

namespace tl {

inline constexpr const char* kGrfGraph2DRecord = "Graph2D";
inline constexpr const char* kGrfViewWindowRecord = "ViewWindow";
inline constexpr const char* kGrfGraph3DRecord = "Graph3D";
inline constexpr const char* kGrfSequenceRecord = "Sequence";
inline constexpr const char* kGrfModifyRecord = "Modify";

// Readers answer the stored byte sign-extended (0 when the record or the
// element cannot be read); writers store the value's low byte and answer the
// main memory's code of the list write (0 on success), changing nothing on
// failure.
int GrfGetGraph2DSetting0();  // the graph editor's sheet, 0 to 4
int GrfSetGraph2DSetting0(int value);
int GrfGetGraph2DSetting1();  // Dynamic Graph: non-zero "Auto", zero "Manual"
int GrfSetGraph2DSetting1(int value);
int GrfGetViewWindowSetting0();  // automatic view window
int GrfSetViewWindowSetting0(int value);
int GrfGetViewXLog();
int GrfSetViewXLog(int value);
int GrfGetViewYLog();
int GrfSetViewYLog(int value);
int GrfGetGraph3DSetting0();
int GrfSetGraph3DSetting0(int value);
int GrfGetSequenceSetting0();
int GrfSetSequenceSetting0(int value);
int GrfGetSequenceSetting4();
int GrfSetSequenceSetting4(int value);

// The coefficient names of "Modify": element 0 or 1, at most 12 bytes. The
// reader leaves an empty text when the element cannot be read.
inline constexpr int kGrfModifyNameBytes = 12;
void GrfGetModifyName(int index, char out[kGrfModifyNameBytes + 1]);
int GrfSetModifyName(int index, const char* name);

}  // namespace tl
