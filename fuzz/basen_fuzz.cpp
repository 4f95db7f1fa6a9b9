// Base-N lines as the user types them, evaluated in every base, with an
// Answer text from the input for "ans". Every result fits its buffer; a
// failure leaves it empty; the kernel ends at depth 0; and a result with its
// base letter reads back as itself.
//
// Input: a selector byte (bits 0-1 the base, bit 2 an Answer is there), then
// the line, and after a zero byte the Answer text.
#include <cstdint>
#include <cstring>
#include <string>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "fuzz_support.h"
#include "algebra/basen/basen_digits.h"
#include "algebra/basen/basen_evaluate.h"

namespace {

using namespace tl;

std::string gAnswer;
bool gHasAnswer = false;

int ReadAnswer(char* buffer) {
    if (!gHasAnswer) return -1;
    if (gAnswer.size() > static_cast<std::size_t>(kCasTextBufferSize)) return 4;
    std::memcpy(buffer, gAnswer.c_str(), gAnswer.size() + 1);
    return 0;
}

std::string Evaluate(const std::string& line, int base, int& code) {
    char out[kBcdBaseNOutputBytes + 8];
    std::memset(out, '#', sizeof out);
    code = BcdBaseNEvaluate(line.c_str(), out, base);
    fuzz::Expect(std::memchr(out, 0, kBcdBaseNOutputBytes) != nullptr, "the result fits its buffer");
    fuzz::Expect(std::memcmp(out + kBcdBaseNOutputBytes, "########", 8) == 0,
                 "nothing is written past the buffer");
    fuzz::Expect(CasErrorDepth() == 0, "the error level is left");
    fuzz::Expect(code == 0 || code == 2 || code == 4 || code == 28, "a Base-N result code");
    fuzz::Expect(code == 0 || out[0] == '\0', "a failure writes no result");
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CasResetKernelState();
    fuzz::Input input(data, size);
    const std::uint8_t selector = input.Byte();
    constexpr int kBases[] = {2, 8, 10, 16};
    const int base = kBases[selector & 3];
    const std::vector<std::uint8_t> rest = input.Rest();
    const std::string bytes(rest.begin(), rest.end());
    const std::size_t split = bytes.find('\0');
    const std::string line = bytes.substr(0, split);
    gHasAnswer = (selector & 4) != 0;
    gAnswer = split == std::string::npos ? "" : bytes.substr(split + 1);
    gAnswer = gAnswer.substr(0, gAnswer.find('\0'));
    CasServices services{};
    services.readAnswerText = ReadAnswer;
    CasSetServices(services);

    int code = 0;
    const std::string result = Evaluate(line, base, code);
    if (code == 0 && result != "Undefined" && !result.empty() &&
        result.back() == BcdBaseNLetter(base)) {
        int again = 0;
        fuzz::Expect(Evaluate(result, base, again) == result && again == 0,
                     "a result reads back as itself");
    }
    return 0;
}
