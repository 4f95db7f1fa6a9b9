// The control-flow compiler that the tokenizer calls while it compiles a
// program variable: each block command becomes internal control codes with
// 4-byte jump offsets, the jumps are recorded as label references and their
// targets as label definitions, and once every statement is written the
// references are patched with the offsets of their definitions. One
// compilation runs at a time; its state lives in the program language's
// state record.
#pragma once

#include <cstdint>

#include "algebra/text/txt_block_hooks.h"
#include "algebra/text/txt_token.h"

namespace tl {

inline constexpr int kPrgMaxBlocks = 300;  // open blocks, and loop targets
inline constexpr int kPrgMaxLabels = 300;  // each of references and definitions
inline constexpr int kPrgLabelNameBytes = 12;
inline constexpr int kPrgTargetBytes = 9;  // a Break or Skip target's name and NUL
inline constexpr int kPrgMaxParams = 99;

// A label: a prefix and a block id, or a user's label name; and a position.
// For a reference the position is where the 4-byte offset is patched (from
// the variable's data start); for a definition it is the offset itself.
struct TxtCompileLabel {
    char name[kPrgLabelNameBytes];
    std::uint32_t position;
};
using PrgLabelRecord = TxtCompileLabel;

struct PrgBlockEntry {
    std::uint16_t token;
    std::uint16_t id;
    std::uint16_t outer;
};

struct PrgTargetEntry {
    char breakTarget[kPrgTargetBytes];
    char skipTarget[kPrgTargetBytes];
};

struct PrgCompileState {
    PrgBlockEntry blocks[kPrgMaxBlocks];
    int blockDepth;
    PrgTargetEntry targets[kPrgMaxBlocks];
    int targetDepth;
    PrgLabelRecord references[kPrgMaxLabels];
    int referenceCount;
    PrgLabelRecord definitions[kPrgMaxLabels];
    int definitionCount;
    char breakTarget[kPrgTargetBytes];
    char skipTarget[kPrgTargetBytes];
    std::uint16_t blockToken;  // the innermost open block's clause, 0 at the top level
    std::uint16_t blockId;
    std::uint16_t outerId;  // the innermost If or Switch
    std::uint16_t idCounter;
    bool switchOpen;
};

// The block compiler's hooks (registered as the text layer's block hooks).
// The keyword: a block command E810-E824.
int PrgCompileKeyword(TxtCompileContext& context, std::uint16_t keyword, TxtHookOutput out);
// The clause that completes the statement's pending keyword.
int PrgCompileStatementEnd(TxtCompileContext& context, std::uint16_t pending, TxtHookOutput out);
// The label name after Goto or Lbl.
int PrgCompileGotoLbl(TxtCompileContext& context, std::uint16_t pending, const TxtToken& token,
                      TxtHookOutput out);

// The program hooks of the compile driver.
void TxtInitWorkArea(TxtCompileContext& context);
// Orders the definitions by their first 9 name bytes, keeping equal names in
// the order they were made.
void PrgCompileSortLabels(PrgLabelRecord* labels, int count);
// Writes each reference's target offset into the compiled variable: 0, 5
// for a label without a definition, 4 when the write fails.
int PrgCompileResolveLabels(const char* folder, const char* name, TxtCompileContext& context);
// The parameter text normalised: names checked and joined by commas, then a
// NUL, into `out` (room for kTxtLineBytes). 0, 45 for more than 99 names,
// 38 an empty or malformed name, 39 a name over 8 bytes, 35 a keyword.
int PrgCompileParamList(const char* text, int length, char* out);

}  // namespace tl
