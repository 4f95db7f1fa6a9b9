// Program and function variables as main memory holds them (a .vtl document
// or a transfer may bring any bytes): the editor's texts, the stored
// definition's body and the header words. The texts lie inside the variable
// and end there; the body of a stored definition lies inside its area; the
// block stays sound.
//
// Input: a type byte (even: program, odd: function, bit 1: some other type),
// then the variable's data.
#include <cstdint>
#include <cstring>
#include <vector>

#include "algebra/text/txt_program_store.h"
#include "algebra/text/txt_state.h"
#include "algebra/text/txt_text_var.h"
#include "base/mcs_vars.h"
#include "fuzz_support.h"

namespace {

using namespace tl;

// A text that starts at `text` must end (with `ends`) before `end`.
bool EndsInside(const char* text, const std::uint8_t* begin, const std::uint8_t* end,
                bool programBody) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(text);
    if (p < begin || p >= end) return false;
    for (; p < end; ++p)
        if (*p == 0 || (programBody && *p == 0xFF)) return true;
    return false;
}

void CheckTexts(const std::uint8_t* data, std::uint32_t size, std::uint8_t type) {
    const char* first = nullptr;
    const char* second = nullptr;
    int editor = -1;
    const int code = TxtTextVarMode(data, size, type, &first, &second, &editor);
    fuzz::Expect(code == 0 || code == kTxtVarWrongType, "a text-mode code");
    fuzz::Expect((first == nullptr) == (second == nullptr), "both texts or none");
    if (!first) return;
    fuzz::Expect(EndsInside(first, data, data + size, false), "the parameter text ends inside");
    fuzz::Expect(EndsInside(second, data, data + size, true), "the body ends inside");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshBase();
    TxtResetState();
    fuzz::Input input(data, size);
    const std::uint8_t selector = input.Byte();
    const std::uint8_t type = (selector & 2) ? 10 : (selector & 1) ? kTxtFunctionVarType
                                                                   : kTxtProgramVarType;
    const std::vector<std::uint8_t> bytes = input.Rest();
    if (bytes.size() > 0x10000) return 0;
    const auto length = static_cast<std::uint32_t>(bytes.size());

    // An exact-size copy, so that a read past the variable is seen at once.
    std::vector<std::uint8_t> exact(bytes);
    CheckTexts(exact.empty() ? nullptr : exact.data(), length, type);

    if (McsStoreVar("main", "prog", type, length, bytes.data())) return 0;
    const char* first = nullptr;
    const char* second = nullptr;
    int editor = -1;
    TxtGetTextVarMode("main", "prog", &first, &second, &editor);
    std::uint32_t bodyOffset = 0, bodyLength = 0;
    if (TxtReadTextVarInfo("main", "prog", &bodyOffset, &bodyLength) == 0)
        fuzz::Expect(std::uint64_t{bodyOffset} + bodyLength <= length, "the body lies inside");
    std::uint32_t word = 0;
    TxtReadVarEditType("main", "prog", &word);
    TxtReadVarWord("main", "prog", &word);
    int position = -1;
    // No program language is registered: nothing may change.
    fuzz::Expect(TxtWriteTextVar("main", "prog", &position) != 0, "no language compiles nothing");
    fuzz::Expect(fuzz::StoreCheck() == 0, "the block stays sound");
    return 0;
}
