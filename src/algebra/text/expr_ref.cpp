#include "algebra/text/expr_ref.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/text/cas_app_text_services.h"
#include "algebra/text/cas_app_tree_services.h"
#include "algebra/text/cas_command_line.h"
#include "algebra/text/expr_ref_heap.h"
#include "algebra/text/txt_tree_copy.h"
#include "base/os_busy_guard.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_value.h"

namespace tl {

namespace {

using FreeDeleter = ExprRefFreeDeleter;
using HeapTree = ExprRefHeapTree;

ExprNode* CopyToHeap(const ExprNode* tree) {
    return ExprRefCopyToHeap(tree);
}

BcdReal Undefined() {
    BcdReal value{};
    BcdSetUndefined(value);
    return value;
}

// The plain number format for the length of a scope: number-format flags in
// the cache only, and the kernel's plain-number word.
class PlainNumberScope {
public:
    PlainNumberScope() : plain_(CasPlainNumberText()) {
        OsCopySetupFlags(saved_);
        OsPokeSetupFlag(kFlagNumberMode, 0);
        OsPokeSetupFlag(kFlagNumberDetail, 1);
        CasSetPlainNumberText(1);
    }
    ~PlainNumberScope() {
        CasSetPlainNumberText(plain_);
        OsRestoreSetupFlags(saved_);
    }
    PlainNumberScope(const PlainNumberScope&) = delete;
    PlainNumberScope& operator=(const PlainNumberScope&) = delete;

private:
    std::uint8_t saved_[kOsSetupFlagCount];
    int plain_;
};

}  // namespace

const ExprNode* ExprRefTreeForUse(const ExprRefBody* body, ExprRefHeapTree& holder) {
    if (!body || !body->tree) return nullptr;
    if (body->evaluated != 0) return body->tree;
    holder.tree = CasEvaluateCopy(body->tree, std::malloc, std::free);
    return holder.tree;
}

// --- ExprTruth ---------------------------------------------------------------------

ExprTruth ExprTruth::Not() const {
    if (value == kUndecided) return {kUndecided};
    return {value == kTrue ? kFalse : kTrue};
}

ExprTruth ExprTruth::And(ExprTruth b) const {
    if (value == kFalse || b.value == kFalse) return {kFalse};
    if (value == kTrue && b.value == kTrue) return {kTrue};
    return {kUndecided};
}

ExprTruth ExprTruth::Or(ExprTruth b) const {
    if (value == kTrue || b.value == kTrue) return {kTrue};
    if (value == kUndecided || b.value == kUndecided) return {kUndecided};
    return {kFalse};
}

ExprTruth ExprTruth::Xor(ExprTruth b) const {
    if (value == kUndecided || b.value == kUndecided) return {kUndecided};
    return {value != b.value ? kTrue : kFalse};
}

// --- ExprRefBody -------------------------------------------------------------------

ExprRefBody* ExprRefBody::New() {
    auto* body = static_cast<ExprRefBody*>(std::calloc(1, sizeof(ExprRefBody)));
    if (body) body->shareCount = 1;
    return body;
}

ExprRefBody* ExprRefBody::Clone() const {
    ExprNode* copy = CopyToHeap(tree);
    if (tree && !copy) return nullptr;
    auto* body = static_cast<ExprRefBody*>(std::calloc(1, sizeof(ExprRefBody)));
    if (!body) {
        if (copy) CasFreeTreeWith(copy, std::free);
        return nullptr;
    }
    body->tree = copy;
    body->numericState = numericState;
    body->evaluated = evaluated;
    body->shareCount = 0;
    return body;
}

void ExprRefBody::FreeTree() {
    if (tree) CasFreeTreeWith(tree, std::free);
    tree = nullptr;
}

void ExprRefBody::Delete(ExprRefBody* body) {
    if (!body) return;
    body->FreeTree();
    std::free(body);
}

// --- construction and sharing ------------------------------------------------------

ExprRef::ExprRef(const ExprRef& other) {
    if (other.body_) Share(other.body_);
}

ExprRef::ExprRef(ExprRef&& other) noexcept : body_(other.body_) {
    other.body_ = nullptr;
}

ExprRef& ExprRef::operator=(ExprRef&& other) noexcept {
    if (this != &other) {
        Release();
        body_ = other.body_;
        other.body_ = nullptr;
    }
    return *this;
}

ExprRef::~ExprRef() {
    Release();
}

void ExprRef::Share(ExprRefBody* body) {
    if (body->shareCount < ExprRefBody::kMaxShares) {
        ++body->shareCount;
        body_ = body;
        return;
    }
    // The count is 8 bits wide: past it a handle keeps a clone of its own.
    body_ = body->Clone();
    if (body_) body_->shareCount = 1;
}

void ExprRef::Assign(const ExprRef& other) {
    if (body_ == other.body_) return;
    ExprRefBody* shared = other.body_;
    Release();
    if (shared) Share(shared);
}

void ExprRef::Release() {
    if (!body_) return;
    if (body_->shareCount < 2)
        ExprRefBody::Delete(body_);
    else
        --body_->shareCount;
    body_ = nullptr;
}

bool ExprRef::NewBody() {
    body_ = ExprRefBody::New();
    return body_ != nullptr;
}

void ExprRef::Unshare() {
    if (!body_ || body_->shareCount < 2) return;
    ExprRefBody* clone = body_->Clone();
    --body_->shareCount;
    body_ = clone;
    if (body_) body_->shareCount = 1;
}

ExprRef* ExprRef::Clone() const {
    auto* handle = new (std::nothrow) ExprRef;
    if (!handle || !body_) return handle;
    handle->body_ = body_->Clone();
    if (handle->body_) handle->body_->shareCount = 1;
    return handle;
}

ExprNode* ExprRef::MakeUnique() {
    if (!body_) return nullptr;
    Unshare();
    if (!body_) return nullptr;
    ExprNode* tree = body_->tree;
    body_->tree = nullptr;
    ExprRefBody::Delete(body_);
    body_ = nullptr;
    return tree;
}

ExprRef ExprRef::ExprRefFromTree(const ExprNode* tree) {
    ExprRef handle;
    handle.SetTree(CopyToHeap(tree));
    return handle;
}

ExprRef ExprRef::ExprRefFromValue(const BcdValue& value) {
    ExprRef handle;
    const BcdReal& real = value.Real();
    switch (BcdClassify(real)) {
        case kBcdClassPosInf:
            handle.SetTree(CasPlusInfinitySafe());
            break;
        case kBcdClassNegInf:
            handle.SetTree(CasMinusInfinitySafe());
            break;
        case kBcdClassFinite:
            handle.SetTree(CasRealNodeFromBcd(real));
            break;
        default:
            handle.SetTree(CasUndefinedSafe());
            break;
    }
    return handle;
}

ExprRef ExprRef::ExprRefFromBcd(const BcdReal& value) {
    ExprRef handle;
    handle.SetTree(CasRealNodeFromBcd(value));
    return handle;
}

ExprRef ExprRef::ExprRefFromInt(std::int32_t value) {
    BcdReal real{};
    BcdFromInt(value, real);
    return ExprRefFromBcd(real);
}

ExprRef ExprRef::ExprRefFromString(const char* text, int mode) {
    ExprRef handle;
    handle.ParseText(text, mode, nullptr, 1);
    return handle;
}

ExprRef ExprRef::ExprRefFromMbString(const MbString& text, int mode) {
    return ExprRefFromString(text.Text(), mode);
}

ExprRef ExprRef::ExprRefFromMbStringErr(const MbString& text, int* code, int mode,
                                        std::int32_t* errorPos, int fresh) {
    ExprRef handle;
    const int result = handle.ParseText(text.Text(), mode, errorPos, fresh);
    if (code) *code = result;
    return handle;
}

ExprRef ExprRef::MakePi() {
    ExprRef handle;
    handle.SetTree(CasPiSafe());
    return handle;
}

// --- tree access and setting ---------------------------------------------------------

void ExprRef::SetTree(ExprNode* tree) {
    Release();
    if (!tree) return;
    body_ = ExprRefBody::New();
    if (!body_) {
        CasFreeTreeWith(tree, std::free);
        return;
    }
    body_->tree = tree;
    body_->evaluated = 1;
}

const ExprNode* ExprRef::GetTree() const {
    return MainTree();
}

bool ExprRef::IsEmpty() const {
    return MainTree() == nullptr;
}

bool ExprRef::IsValid() const {
    const ExprNode* tree = MainTree();
    return tree && tree->kind != kExprError;
}

int ExprRef::GetKind() const {
    const ExprNode* tree = MainTree();
    return tree ? tree->kind : 0;
}

void ExprRef::SetBcd(const BcdReal& value) {
    SetTree(CasRealNodeFromBcd(value));
}

void ExprRef::SetStored(const std::uint8_t* stored, std::size_t available) {
    SetTree(stored ? CasReadStoredCheckedSafe(stored, available) : nullptr);
}

void ExprRef::SetName(const MbString& name) {
    SetTree(CasNameNodeSafe(name.Text()));
}

void ExprRef::SetString(const MbString& text) {
    OsBusyGuard busy;
    auto* node = static_cast<ExprNode*>(std::calloc(1, sizeof(ExprNode)));
    if (!node) {
        SetTree(nullptr);
        return;
    }
    node->kind = kExprString;
    node->flags = kExprFlagEvaluated;
    const std::size_t size = static_cast<std::size_t>(text.ByteLength());
    if (size > 0) {
        // An empty text is kept as a null pointer, as in every tree.
        node->text = static_cast<char*>(std::malloc(size + 1));
        if (!node->text) {
            std::free(node);
            SetTree(nullptr);
            return;
        }
        std::memcpy(node->text, text.Text(), size + 1);
    }
    SetTree(node);
}

int ExprRef::ParseText(const char* text, int mode, std::int32_t* errorPos, int fresh) {
    Release();
    if (errorPos) *errorPos = 0;
    const char* source = text ? text : "";
    const std::size_t size = std::strlen(source) + 1;
    // The command line writes into its line (a failure clears the first byte).
    std::unique_ptr<char, FreeDeleter> line(static_cast<char*>(std::malloc(size)));
    if (!line) return kCasInsufficientMemory;
    std::memcpy(line.get(), source, size);
    ExprNode* tree = nullptr;
    std::int32_t position = 0;
    const int code = CasEvalCommandLine(line.get(), &tree, CasCAllocator(),
                                        mode != 0 ? kCasLineStatement : 0, &position, fresh);
    if (errorPos) *errorPos = position;
    if (code != 0) tree = CasErrorNodeSafe(code);
    SetTree(tree);
    if (body_) body_->evaluated = static_cast<std::uint8_t>(mode & 0xFF);
    return code;
}

void ExprRef::RoundReals(int digits) {
    const ExprNode* tree = MainTree();
    if (!tree) return;
    ExprNode* copy = CopyToHeap(tree);
    if (copy) CasRoundReals(copy, digits);
    SetTree(copy);
}

void ExprRef::Substitute(const ExprRef& what, const ExprRef& by) {
    ExprNode* result = CasSubstituteSafe(MainTree(), what.MainTree(), by.MainTree());
    SetTree(result ? result : CasUndefinedSafe());
}

void ExprRef::Evaluate() {
    const ExprNode* tree = MainTree();
    if (!tree) return;
    SetTree(CasEvaluateCopy(tree, std::malloc, std::free));
}

// --- numbers and text ----------------------------------------------------------------

BcdReal ExprRef::ToBcd() const {
    const ExprNode* tree = MainTree();
    if (!tree) return Undefined();
    HeapTree approximated(CasApproximateCopy(tree));
    const ExprNode* node = approximated.tree;
    if (!node) return Undefined();
    bool negate = false;
    if (node->kind == kExprNegate && node->argc == 1 && node->args.first) {
        negate = true;
        node = node->args.first;
    }
    BcdReal value{};
    if (node->kind == kExprReal) {
        value = node->real;
        if (negate) BcdNegate(value);
    } else if (CasIsPlusInfinity(node)) {
        // A negated infinity is the other infinity, not the same one.
        negate ? BcdMakeNegInf(value) : BcdMakePosInf(value);
    } else if (CasIsMinusInfinity(node)) {
        negate ? BcdMakePosInf(value) : BcdMakeNegInf(value);
    } else {
        value = Undefined();
    }
    return value;
}

bool ExprRef::EqualsSmallInt(std::int8_t n) const {
    HeapTree holder;
    const ExprNode* tree = ExprRefTreeForUse(body_, holder);
    if (!tree) return false;
    if (tree->kind == kExprInteger) return CasIntegerSignCompare(tree, n) == 0;
    if (tree->kind != kExprReal) return false;
    BcdReal value = tree->real;
    BcdReal small{};
    BcdFromInt(n, small);
    return BcdEqualTest(value, small) == kBcdEqual;
}

int ExprRef::FormatText(MbString& out) const {
    out = MbString();
    const ExprNode* tree = MainTree();
    if (!tree || tree->kind == kExprError) return 0;
    HeapTree holder;
    const ExprNode* shown = ExprRefTreeForUse(body_, holder);
    if (!shown) return kCasInsufficientMemory;
    // An evaluation that failed on the copy: nothing to show, its code.
    if (shown->kind == kExprError) return CasErrorCodeOf(shown);
    std::int32_t code = 0;
    const int raw = body_->evaluated == 0 ? 1 : 0;
    std::unique_ptr<char, FreeDeleter> text(CasTreeToText2(shown, std::malloc, raw, &code));
    if (!text) return kCasInsufficientMemory;
    out = MbString(text.get());
    return code;
}

int ExprRef::FormatTextPlain(MbString& out) const {
    PlainNumberScope plain;
    return FormatText(out);
}

void ExprRef::GetText(MbString& out, int* code) const {
    MbString text;
    const int result = FormatTextPlain(text);
    out = text;
    if (code) *code = result;
}

MbString ExprRef::ToMbString() const {
    MbString out;
    GetText(out);
    return out;
}

int ExprRef::GetDisplayText(MbString& out) const {
    const ExprNode* tree = MainTree();
    if (tree && tree->kind == kExprString) {
        out = MbString(tree->text ? tree->text : "");
        return 0;
    }
    return FormatText(out);
}

void ExprRef::RoundedText(MbString& out, int digits) const {
    ExprRef rounded(*this);
    rounded.RoundReals(digits);
    rounded.GetText(out);
}

BcdReal ExprRefValueOfText(const MbString& text) {
    return ExprRef::ExprRefFromMbString(text, 1).ToBcdCopy();
}

}  // namespace tl
