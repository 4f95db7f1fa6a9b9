// The Sequence application's definitions: sequences a, b and c, each
// recursive (one of four recursion types with initial values) or explicit in
// n, kept in folder "system" under token names, with their selection in the
// list "Sequence". The editor writes them; the sequence table, the run
// window and the graph read them.
#pragma once

#include <cstdint>
#include <string>

namespace tl {

// Sequence type commands.
namespace SeqType {
constexpr int kNext = 3136;          // aₙ₊₁ from a₀
constexpr int kNextFromOne = 3137;   // aₙ₊₁ from a₁
constexpr int kTwoStep = 3138;       // aₙ₊₂ from a₀, a₁
constexpr int kTwoStepFromOne = 3139;  // aₙ₊₂ from a₁, a₂
constexpr int kExplicit = 3140;      // aₙE in n
}  // namespace SeqType

// The step variable and the range, as two-byte token codes in "system".
inline constexpr std::uint16_t kSeqStepCode = 0xE448;   // nSeq
inline constexpr std::uint16_t kSeqStartCode = 0xE445;  // SqStart
inline constexpr std::uint16_t kSeqEndCode = 0xE446;    // SqEnd

bool SeqIsType(int type);
bool SeqIsTwoStep(int type);
// The type in use: explicit when element 0 of "Sequence" is set, else 3136
// plus set-up flag 30.
int SeqCurrentType();

// The token code of a definition (initial 0) or of the initial-th initial
// value (1 to 3) of sequence 1 to 3; 0 for arguments outside those.
std::uint16_t SeqDefinitionCode(int type, int sequence, int initial);
// The same as a NUL-terminated variable name (empty for code 0).
void SeqDefinitionName(char buffer[3], int type, int sequence, int initial);
// The display name of an editor row: aₙ₊₁, aₙ₊₂ or aₙE (by type), or a₀, a₁,
// a₂ for an initial index, with the letter of the sequence.
std::string SeqLabelName(int type, int sequence, int initial);
// The current-term (aₙ), next-term (aₙ₊₁) and explicit-function (aₙE₀)
// variables of sequence 1 to 3.
std::uint16_t SeqCurrentTermCode(int sequence);
std::uint16_t SeqNextTermCode(int sequence);
std::uint16_t SeqExplicitFunctionCode(int sequence);

// 1 with the definition's display text and its selection when the variable
// exists; else 0 with selected false. 0 for types outside 3136-3140.
int SeqReadSettingForCommand(int sequence, std::string& text, bool& selected, int type);
// Stores the definition's display text (a string variable): 0 or the
// store's code.
int SeqWriteDefinition(int sequence, int type, const std::string& text);
// The selection byte of the type group in element sequence of "Sequence".
bool SeqIsSelected(int sequence, int type);
int SeqSetSelected(int sequence, int type, bool selected);
// Deletes the definition; with reset the three initial values become 0.
void SeqClearDefinition(int sequence, int type, bool reset);

// The definition in the form the algebra evaluates: n becomes nSeq (or the
// given step name), the terms become the state variables, aₙE the call of
// a's stored function at the step.
std::string SeqBuildFormula(const std::string& definition, const char* step = "nSeq");
// The multiplication sign after every name n directly before "(".
std::string SeqInsertTimesAfterN(const std::string& text);

}  // namespace tl
