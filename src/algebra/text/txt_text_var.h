// Program (type 71) and function (type 72) variables as the editors meet
// them: the header words, the stored definition's body, and the editor that
// opens a variable with its texts.
//
// Header: source length (0 for a stored definition), compiled length (the
// definition area's length for a stored definition), edit type (0-2 for the
// program editor, 3 for a stored definition), then the source area at 12 or
// the definition word at 12 and the definition area at 16. Words are 32-bit,
// least significant byte first.
#pragma once

#include <cstdint>

namespace tl {

inline constexpr std::uint8_t kTxtProgramVarType = 71;   // 'G'
inline constexpr std::uint8_t kTxtFunctionVarType = 72;  // 'H'
inline constexpr std::uint32_t kTxtVarHeaderBytes = 12;
inline constexpr std::uint32_t kTxtDefinitionOffset = 16;
inline constexpr std::uint32_t kTxtStoredDefinition = 3;

enum TxtVarCode : int {
    kTxtVarUnreadable = 4,    // missing, or a main-memory operation failed
    kTxtVarNotWritable = 47,  // locked or protected
    kTxtVarWrongType = 32,
};

// A main-memory status as the text services report it: 0, 47 for a locked or
// protected variable, 4 for any other failure.
int TxtMainMemoryCode(int status);

// A header word at `offset`.
int TxtReadVarHeaderWord(const char* folder, const char* name, std::uint32_t offset,
                         std::uint32_t* word);
int TxtWriteVarHeaderWord(const char* folder, const char* name, std::uint32_t offset,
                          std::uint32_t word);

// The word at offset 8 (edit type) and at offset 12 (definition word).
int TxtReadVarEditType(const char* folder, const char* name, std::uint32_t* word);
int TxtReadVarWord(const char* folder, const char* name, std::uint32_t* word);
int CasWriteVarWord(const char* folder, const char* name, std::uint32_t word);

// For a stored definition: the offset of its body in the variable (17 + the
// parameter list's length) and the body's length (the area's length less the
// parameter list and its zero byte).
int TxtReadTextVarInfo(const char* folder, const char* name, std::uint32_t* bodyOffset,
                       std::uint32_t* bodyLength);

// The type with which the program editor opens the variable (`size` bytes of
// data), and its texts: the parameter text and the body that follows its zero
// byte, or null for none. By edit type: 0 gives 2, 1 gives 0 (1 and no texts
// for an empty source), 2 gives 3, 3 gives 4 with the definition area's
// texts, any other 1 and no texts. A parameter text that does not end inside
// the variable gives no texts. 32 when the type is neither 71 nor 72. The
// texts point into the data.
int TxtTextVarMode(const std::uint8_t* data, std::uint32_t size, std::uint8_t type,
                   const char** first, const char** second, int* editorType);
// The same for a variable in main memory; 4 when it is missing.
int TxtGetTextVarMode(const char* folder, const char* name, const char** first, const char** second,
                      int* editorType);

}  // namespace tl
