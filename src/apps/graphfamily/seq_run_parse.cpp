#include "apps/graphfamily/seq_run_parse.h"

#include <cstdint>

#include "algebra/text/txt_chars.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graphfamily/seq_definitions.h"
#include "apps/graphfamily/seq_table_compute.h"
#include "base/mb_string.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"

namespace tl {

namespace {

std::size_t Width(const std::string& t, std::size_t i) {
    return std::uint8_t(t[i]) >= 0x80 && i + 1 < t.size() ? 2 : 1;
}

bool NameCharAt(const std::string& t, std::size_t i) {
    return i < t.size() && !TxtIsDelimiter(t.c_str() + i);
}

// The sequence or initial-value name written at i in display text, as the
// token it stands for (aₙ 0xE436, aₙ₊₁ 0xE437, aₙ₊₂ 0xE438, aₙE 0xE455, a₀
// 0xE449, ... for b and c); 0 for anything else. Its length in length.
std::uint16_t CodeAt(const std::string& t, std::size_t i, std::size_t* length = nullptr) {
    if (i >= t.size() || t[i] < 'a' || t[i] > 'c') return 0;
    if (i > 0 && NameCharAt(t, i - 1) && std::uint8_t(t[i - 1]) < 0x80) return 0;
    const int s = t[i] - 'a';
    std::uint16_t code = 0;
    std::size_t j = i + 1;
    if (t.compare(j, 2, "\xEC\xFE") == 0) {
        j += 2;
        if (t.compare(j, 4, "\xEC\xFA\xEC\xF1") == 0) {
            code = std::uint16_t(0xE437 + 5 * s);
            j += 4;
        } else if (t.compare(j, 4, "\xEC\xFA\xEC\xF2") == 0) {
            code = std::uint16_t(0xE438 + 5 * s);
            j += 4;
        } else if (j < t.size() && t[j] == 'E') {
            code = std::uint16_t(0xE455 + s);
            ++j;
        } else {
            code = std::uint16_t(0xE436 + 5 * s);
        }
    } else if (t.compare(j, 1, "\xEC") == 0 && j + 1 < t.size() &&
               std::uint8_t(t[j + 1]) >= 0xF0 && std::uint8_t(t[j + 1]) <= 0xF2) {
        code = std::uint16_t(0xE449 + 3 * s + (std::uint8_t(t[j + 1]) - 0xF0));
        j += 2;
    }
    if (code == 0 || NameCharAt(t, j)) return 0;
    if (length) *length = j - i;
    return code;
}

// A sequence token: its sequence (1-3) and type; false for another.
bool SequenceToken(std::uint16_t code, int& sequence, int& type) {
    const int flag = OsGetSetupFlag(kFlagRecursionType);
    if (code >= 0xE455 && code <= 0xE457) {
        sequence = code - 0xE455 + 1;
        type = SeqType::kExplicit;
        return true;
    }
    for (int s = 0; s < 3; ++s) {
        const int base = 0xE436 + 5 * s;
        if (code < base || code > base + 2) continue;
        sequence = s + 1;
        switch (code - base) {
            case 0:
                type = SeqType::kNext + (flag >= 0 && flag <= 3 ? flag : 0);
                break;
            case 1:
                type = flag == 1 ? SeqType::kNextFromOne : SeqType::kNext;
                break;
            default:
                type = flag == 3 ? SeqType::kTwoStepFromOne : SeqType::kTwoStep;
                break;
        }
        return true;
    }
    return false;
}

bool Defined(int sequence, int type, std::string* text = nullptr) {
    std::string t;
    bool selected = false;
    if (SeqReadSettingForCommand(sequence, t, selected, type) == 0) return false;
    if (text) *text = t;
    return true;
}

std::string NumberText(const BcdReal& value) {
    char text[kBcdTextCapacity] = {};
    BcdToTextNormalZ(value, text);
    return text;
}

// An index argument: the token text up to the stop character at depth 0.
bool IndexArgument(const std::string& t, std::size_t& i, char stop, int& value) {
    int depth = 0;
    const std::size_t from = i;
    for (; i < t.size(); i += Width(t, i)) {
        const char c = t[i];
        if (c == '(' || c == '{') ++depth;
        if ((c == ')' || c == '}') && depth > 0) {
            --depth;
            continue;
        }
        if (depth == 0 && c == stop) break;
        if (depth == 0 && (c == ',' || c == ')')) return false;
    }
    if (i >= t.size() || i == from) return false;
    BcdReal v{};
    if (GrfTextToReal(t.substr(from, i - from).c_str(), v, true) != 0) return false;
    std::int32_t whole = 0;
    if (BcdToIntChecked(v, whole) != 0 || !GrfEqual(GrfRealInt(whole), v)) return false;
    value = whole;
    ++i;
    return true;
}

// Σ(seq) or Σ(seq, first, last) at i: the value's token text.
bool SumForm(const std::string& t, std::size_t& i, std::string& out) {
    std::size_t j = i + 3;
    int sequence = 0, type = 0;
    std::size_t length = 0;
    if (!SequenceToken(CodeAt(t, j, &length), sequence, type) || !Defined(sequence, type))
        return false;
    j += length;
    int first = -1, last = -1;
    if (j < t.size() && t[j] == ',') {
        ++j;
        if (!IndexArgument(t, j, ',', first) || !IndexArgument(t, j, ')', last)) return false;
        if (first < 0 || last < first) return false;
    } else if (j < t.size() && t[j] == ')') {
        ++j;
    } else {
        return false;
    }
    BcdReal sum{};
    if (SeqSumTerms(sequence, sum, first, last, type) != 0 || !GrfIsFinite(sum)) return false;
    out = NumberText(sum);
    i = j;
    return true;
}

// One element or a {list} of elements at j, each written by the writer.
template <typename Element>
bool OneOrList(const std::string& t, std::size_t& j, std::string& out, Element element) {
    if (j < t.size() && t[j] == '{') {
        out += "{";
        ++j;
        for (bool firstOne = true;; firstOne = false) {
            if (!firstOne) out += ",";
            std::size_t length = 0;
            if (!element(CodeAt(t, j, &length), out)) return false;
            j += length;
            if (j < t.size() && t[j] == ',') {
                ++j;
                continue;
            }
            if (j < t.size() && t[j] == '}') {
                ++j;
                out += "}";
                return true;
            }
            return false;
        }
    }
    std::size_t length = 0;
    if (!element(CodeAt(t, j, &length), out)) return false;
    j += length;
    return true;
}

bool RSolveForm(const std::string& t, std::size_t& i, std::string& out) {
    std::size_t j = i + 7;
    std::string text = "rSolve(";
    const auto recursion = [](std::uint16_t code, std::string& o) {
        int sequence = 0, type = 0;
        std::string definition;
        if (code >= 0xE455 || !SequenceToken(code, sequence, type) ||
            !Defined(sequence, type, &definition))
            return false;
        o += SeqLabelName(type, sequence, 0) + "=" + definition;
        return true;
    };
    const auto initial = [](std::uint16_t code, std::string& o) {
        if (code < 0xE449 || code > 0xE451) return false;
        BcdReal value{};
        if (GrfReadCodeNumber(code, &value) != 0 || !GrfIsFinite(value)) return false;
        const int index = code - 0xE449;
        o += SeqLabelName(SeqType::kNext, index / 3 + 1, index % 3 + 1) + "=" + NumberText(value);
        return true;
    };
    if (!OneOrList(t, j, text, recursion)) return false;
    if (j >= t.size() || t[j] != ',') return false;
    ++j;
    text += ",";
    if (!OneOrList(t, j, text, initial)) return false;
    if (j >= t.size() || t[j] != ')') return false;
    ++j;
    out = text + ")";
    i = j;
    return true;
}

}  // namespace

int SeqParseDefinition(const std::string& entry, std::string& out) {
    out = entry;
    // The forms are found in the display text: the tokenizer would refuse a
    // sum of one or three arguments before they could be rewritten.
    const std::string& t = entry;
    std::string result;
    bool rewritten = false;
    for (std::size_t i = 0; i < t.size();) {
        std::string piece;
        const bool sum = t.compare(i, 3, "\xEE\x51(") == 0;
        const bool rsolve = t.compare(i, 7, "rSolve(") == 0 && !(i > 0 && NameCharAt(t, i - 1));
        if ((sum && SumForm(t, i, piece)) || (rsolve && RSolveForm(t, i, piece))) {
            result += piece;
            rewritten = true;
            continue;
        }
        const std::size_t w = Width(t, i);
        result.append(t, i, w);
        i += w;
    }
    if (!rewritten) return 1;
    out = result;
    return 0;
}

}  // namespace tl
