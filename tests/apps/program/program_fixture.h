// The program language on the headless host: a fresh main memory, the
// algebra's memory and text buffer, the libraries below it registered as the
// program's start-up does, and helpers that store and compile programs, run
// them and evaluate command lines as Main does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "apps/program/prg_run.h"
#include "apps/program/prg_value.h"
#include "base/headless_host.h"

namespace tl::test {

// Program text as typed: "->" is the store arrow, a line break ends a line.
std::string Src(std::string_view typed);
// The token form of a command line as typed ("" when it does not tokenize).
std::string Tokens(std::string_view typed);
// A variable's data, or "<none>" when it is missing.
std::string VarBytes(const char* name, const char* folder = "main");
// A value's display text ("" when it has none).
std::string ShownValue(PrgValue& value);

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest();
    ~ProgramTest() override;

    // Stores a program (type 71, kind 1) or function with its source and
    // compiles it; the compiler's code, *position the error position.
    int Compile(const char* name, std::string_view params, std::string_view body,
                std::uint8_t type = 71, std::uint32_t kind = 1, int* position = nullptr);
    // The compiled area (parameter list and body), or "" when not compiled.
    static std::string Area(const char* name, const char* folder = "main");
    // The header word at the offset.
    static std::uint32_t HeaderWord(const char* name, std::uint32_t offset,
                                    const char* folder = "main");

    // Runs the program with the arguments typed (as in "f(1,2)"); the run's
    // status, the place of an error in `place`.
    int Run(const char* name, std::string_view args = "");
    // A command line as Main runs it: the value's text, or "#" and the code.
    std::string Line(std::string_view typed);
    // The value of a variable (or any expression) as text.
    std::string Value(std::string_view expression);

    HeadlessHost host;
    PrgErrorPlace place;
    PrgValue result;
};

}  // namespace tl::test
