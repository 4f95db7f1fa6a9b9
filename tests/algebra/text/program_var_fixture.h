// Program and function variables in a freshly formatted main memory, and a
// recording fake of the program language: its block compiler counts open
// blocks and writes each block word, its labels and jumps are checked by name,
// its normaliser drops blanks, and it creates stored definitions.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "algebra/text/txt_program_hooks.h"
#include "algebra/text/txt_text_var.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "text_fixture.h"

namespace tl::test {

inline std::string Le32(std::uint32_t w) {
    return {static_cast<char>(w), static_cast<char>(w >> 8), static_cast<char>(w >> 16),
            static_cast<char>(w >> 24)};
}

inline std::string PadToWords(std::string bytes) {
    bytes.resize((bytes.size() + 3) & ~std::size_t{3}, '\0');
    return bytes;
}

// The variable as the program editor creates it: header, then the parameter
// text, its zero byte and the body ending with FF.
inline std::string ProgramBytes(const std::string& params, const std::string& body,
                                std::uint32_t editType = 0) {
    const std::string source = params + '\0' + body + '\xFF';
    return PadToWords(Le32(static_cast<std::uint32_t>(source.size())) + Le32(0) + Le32(editType) +
                      source);
}

struct FakeLanguage {
    struct Created {
        std::string params, tokens;
        std::uint32_t word;
        bool checkOff;
    };
    std::vector<std::string> calls;
    std::vector<std::string> labels, gotos;
    std::vector<TxtCompileContext> atCommand;  // the context as each block word arrived
    std::vector<Created> created;
    int createResult = 0;
};

class ProgramVarTest : public TextTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static int Store(const char* name, const std::string& bytes,
                     std::uint8_t type = kTxtProgramVarType) {
        return McsStoreVar("main", name, type, static_cast<std::uint32_t>(bytes.size()),
                           reinterpret_cast<const std::uint8_t*>(bytes.data()));
    }
    static std::string Data(const char* name) {
        McsAddr data = 0;
        std::uint32_t size = 0;
        if (McsFindVar("main", name, nullptr, nullptr, &data, &size)) return {};
        return std::string(reinterpret_cast<const char*>(McsPtr(data, size)), size);
    }

    FakeLanguage fake;
};

}  // namespace tl::test
