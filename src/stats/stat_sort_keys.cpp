#include "stats/stat_sort_keys.h"

#include <cstring>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/text/cas_stored_services.h"
#include "base/host_services.h"
#include "base/mb_text.h"
#include "base/mcs_list.h"
#include "base/os_busy_guard.h"
#include "numbers/bcd_real.h"
#include "stats/stat_element.h"

namespace tl {

namespace {

// The text of a stored expression: a string's own text, else its display
// text. False when it has none.
bool ExpressionText(const StatElement& e, std::string& out) {
    if (!StatElementHoldsExpr(e)) return false;
    const std::uint8_t* stored = e.bytes.data();
    OsBusyGuard busy;
    char* text = CasStoredKind(stored) == kCasStoredString ? CasStoredStringText(stored, 1)
                                                           : CasStoredToTextSafe(stored);
    if (!text) return false;
    out = text;
    // Texts come in algebra memory: a sort may ask for thousands.
    CasFree(text);
    return true;
}

bool IsNumberClass(int c) {
    return c == kBcdClassFinite || c == kBcdClassPosInf || c == kBcdClassNegInf;
}

// The class of a number; of a complex one, an error in either part, else the
// part that is not a number.
int ClassOf(const StatSortKey& k) {
    const int re = BcdClassify(k.value.re);
    if (!k.complex) return re;
    const int im = BcdClassify(k.value.im);
    if (re == kBcdClassError || im == kBcdClassError) return kBcdClassError;
    return IsNumberClass(re) ? im : re;
}

bool Usable(int cls) {
    return cls != kBcdClassTrue && cls != kBcdClassFalse && cls != kBcdClassError;
}

int CompareNumbers(const StatSortKey& a, const StatSortKey& b, int& code) {
    int answer = 0;
    if (!a.complex && !b.complex) {
        BcdReal copy = a.value.re;
        answer = BcdCompare(copy, b.value.re);
    } else {
        BcdComplex copy = a.value;
        answer = BcdComplexCompareAbs(copy, b.value);
    }
    if (answer != kBcdNotComparable) return answer;
    const int ca = ClassOf(a);
    const int cb = ClassOf(b);
    if (ca != kBcdClassError) {
        if (ca == cb) return kBcdEqual;
        if (ca == kBcdClassUndefined) return kBcdGreater;
        if (cb == kBcdClassUndefined) return kBcdLess;
    }
    code = kCasDomain;
    return kBcdNotComparable;
}

}  // namespace

StatSortKey StatReadSortKey(const StatListRef& list, int index) {
    StatSortKey key;
    StatElement e;
    if (StatCopyElement(list, index, e) != 0) return key;
    if (StatElementComplex(e, key.value)) {
        key.form = StatSortKey::kNumber;
        key.complex = e.kind == kMcsKindComplex;
        return key;
    }
    key.code = kCasDomain;
    if (e.kind == kMcsKindString) {
        key.form = StatSortKey::kString;
        key.text.assign(e.bytes.begin(), e.bytes.end());
        key.text.resize(strnlen(key.text.c_str(), key.text.size()));
        return key;
    }
    if (e.kind == kMcsKindReal || e.kind == kMcsKindComplex) {
        key.code = kCasInsufficientMemory;  // too short for its number
        return key;
    }
    if (e.kind != kMcsKindStoredExpr) return key;
    const int status = StatEvalElement(e, key.value);
    if (status == kCasOverflow) {
        key.code = kCasOverflow;
        return key;
    }
    if (status == 0) {
        key.form = StatSortKey::kNumber;
        key.complex = BcdComplexIsReal(key.value) != 1;
        return key;
    }
    if (ExpressionText(e, key.text)) key.form = StatSortKey::kString;
    return key;
}

int StatCompareElements(const StatSortKey& a, const StatSortKey& b, int& code) {
    if (int k = HostPollBreak()) {
        code = k;
        return kBcdNotComparable;
    }
    for (const StatSortKey* k : {&a, &b}) {
        if (k->form == StatSortKey::kUnreadable) {
            code = k->code;
            return kBcdNotComparable;
        }
    }
    if (a.form == StatSortKey::kNumber && b.form == StatSortKey::kNumber)
        return CompareNumbers(a, b, code);
    if (a.form == StatSortKey::kNumber) return kBcdLess;
    if (b.form == StatSortKey::kNumber) return kBcdGreater;
    const int order = MbStrCompare(a.text.c_str(), b.text.c_str());
    return order < 0 ? kBcdLess : order > 0 ? kBcdGreater : kBcdEqual;
}

int StatCheckSortList(const StatListRef& list, int n) {
    for (int i = 0; i < n; ++i) {
        if (int code = HostPollBreak()) return code;
        StatElement e;
        if (StatCopyElement(list, i, e) != 0) return kCasInsufficientMemory;
        StatSortKey number;
        if (StatElementComplex(e, number.value)) {
            number.complex = e.kind == kMcsKindComplex;
            if (!Usable(ClassOf(number))) return kCasDomain;
            continue;
        }
        if (e.kind == kMcsKindString) continue;
        if (e.kind == kMcsKindReal || e.kind == kMcsKindComplex) return kCasInsufficientMemory;
        if (e.kind != kMcsKindStoredExpr) return kCasDomain;
        const int status = StatEvalElement(e, number.value);
        if (status == kCasOverflow) return kCasOverflow;
        number.complex = true;
        if (status == 0 && Usable(ClassOf(number))) continue;
        std::string text;
        if (!ExpressionText(e, text)) return kCasDomain;
    }
    return 0;
}

}  // namespace tl
