#include "apps/spreadsheet/sheet_cell.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_result_text.h"
#include "algebra/text/cas_display_form.h"
#include "algebra/text/cas_math_box.h"
#include "algebra/text/cas_tree_text.h"
#include "algebra/text/cas_app_text_services.h"
#include "algebra/text/cas_app_tree_services.h"
#include "algebra/text/txt_tree_copy.h"
#include "apps/spreadsheet/sheet_formula.h"
#include "apps/spreadsheet/sheet_parse.h"
#include "algebra/kernel/cas_dispatch.h"
#include "apps/spreadsheet/sheet_eval.h"
#include "base/scope_exit.h"
#include "base/setup_flags.h"
#include "base/setup_snapshot.h"
#include "base/host_services.h"
#include "numbers/bcd_real.h"
#include "gui/gui_font_table.h"
#include "gui/gui_prompt.h"
#include "numbers/bcd_format.h"
#include "os/os_boxes.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr int kMsgErrorPrefix = 341;
constexpr int kMsgIncorrectArgument = 348;
constexpr int kMsgCircular = 401;
constexpr int kMsgInvalidReference = 1456;
constexpr int kMsgNoText = 415;

// Message strings carry their code in four bytes 0xF0 | nibble, read by
// position (they are no lead bytes of the handheld's character set).
std::string MessageString(const std::string& text, int code) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<char>(0xF0 | ((code >> (12 - 4 * i)) & 0xF));
    return s + text;
}

bool IsErrorTree(const ExprNode* t) { return t && t->kind == kExprError; }

// Setup flags switched for the duration of a computation. The snapshot that
// puts them back (and stores them into main memory) is taken only when one
// of them changes: a recalculation switches them once per cell.
class FlagSwitch {
public:
    FlagSwitch(std::initializer_list<std::pair<int, int>> flags) {
        for (const auto& [flag, value] : flags) {
            if (OsGetSetupFlag(flag) == value) continue;
            if (!snapshot_) snapshot_.emplace();
            OsSetSetupFlag(flag, static_cast<std::uint8_t>(value));
        }
    }
    ~FlagSwitch() {
        if (snapshot_) snapshot_->Commit();
    }
    FlagSwitch(const FlagSwitch&) = delete;
    FlagSwitch& operator=(const FlagSwitch&) = delete;

private:
    std::optional<SetupSnapshot> snapshot_;
};

std::string Message(int id) {
    const char* text = OsMessageText(id);
    return text ? text : "";
}

bool IsIntegerOf(const ExprNode* n, int value) {
    if (!n || n->kind != kExprInteger) return false;
    return value == 0 ? CasIsZero(n) != 0 : value == 1 ? CasIsOne(n) != 0 : CasIsMinusOne(n) != 0;
}

// Drops the arguments that `drop` picks, keeping at least one.
template <typename Pick>
void DropArgs(ExprNode* node, Pick drop) {
    while (node->argc > 1 && drop(node->args.first)) CasDropFirstArg(node);
    for (ArgCell* cell = node->args.rest; cell;)
        cell = node->argc > 1 && drop(cell->node) ? CasRemoveArgCell(node, cell) : cell->next;
}

// A formula as it was typed, before the writer's entry form: the parser
// reads a - b as a + (-1)b, so a product's factors -1 become one sign in
// front and its factors 1 go, and so do a sum's zero terms. Bottom up, in
// algebra memory.
ExprNode* EntryFormTree(ExprNode* tree, std::intptr_t) {
    if (!tree || !CasHasArgs(tree) || tree->kind == kExprString) return tree;
    CasVisitArgSlots(tree, [](ExprNode** slot) {
        *slot = EntryFormTree(*slot, 0);
        return false;
    });
    bool negative = false;
    if (tree->kind == kExprPlus) {
        DropArgs(tree, [](const ExprNode* t) { return IsIntegerOf(t, 0); });
    } else if (tree->kind == kExprTimes &&
               CasForSomeArg(tree, [](const ExprNode* f) { return !IsIntegerOf(f, 1) && !IsIntegerOf(f, -1); })) {
        DropArgs(tree, [&negative](const ExprNode* f) {
            if (IsIntegerOf(f, -1)) negative = !negative;
            return IsIntegerOf(f, 1) || IsIntegerOf(f, -1);
        });
    } else {
        return tree;
    }
    if (tree->argc == 1) tree = CasTakeFirstArgAndFree(tree);
    return negative ? CasNewNode1(kExprNegate, tree) : tree;
}

}  // namespace

void SheetPackedTree::Free::operator()(std::uint8_t* p) const { std::free(p); }

SheetPackedTree::SheetPackedTree(const ExprNode* tree) {
    const std::size_t size = CasTreeBlockSize(tree);
    if (size == 0) return;
    auto* block = static_cast<std::uint8_t*>(std::calloc(1, size));
    if (!block) return;
    std::uint8_t* cursor = block;
    root_ = CasPackTree(tree, &cursor);
    block_.reset(block);
}

ExprNode* SheetPackedTree::CopyOut() const {
    return root_ ? CasCopyTreeWith(root_, std::malloc, std::free) : nullptr;
}

// --- format -----------------------------------------------------------------

SheetCellFormat* SheetCellFormat::Clone() const {
    auto* copy = new SheetCellFormat;
    copy->attributes_ = attributes_ & ~(0x7Fu << 8);
    return copy;
}

int SheetCellFormat::EffectiveMode() const {
    return Mode() == 3 ? OsGetSetupFlag(kFlagNumberMode) : Mode();
}

int SheetCellFormat::EffectiveDigits() const {
    return Mode() == 3 ? OsGetSetupFlag(kFlagNumberDetail) : Digits();
}

void SheetCellFormat::CopyFormat(const SheetCellFormat& other) {
    const std::uint32_t mask = 0xFFu | (0x3FFFu << 15) | (1u << 30) | (1u << 31);
    attributes_ = (attributes_ & ~mask) | (other.attributes_ & mask);
}

// --- cell -------------------------------------------------------------------

SheetCellFormat* SheetCell::Clone() const {
    auto* copy = new SheetCell;
    copy->attributes_ = (attributes_ & ~(0x7Fu << 8)) | kCellMarker;
    copy->SetCalcState(kSheetCalcDirty);
    copy->input_ = SheetPackedTree(input_.Root());
    copy->result_ = SheetPackedTree(result_.Root());
    copy->text_ = text_;
    copy->hasText_ = hasText_;
    return copy;
}

int SheetCell::ContentKind() const {
    if (!input_) return hasText_ && !text_.empty() ? kSheetText : kSheetEmpty;
    return (input_.Root()->flags & kSheetFlagFormula) ? kSheetFormula : kSheetValue;
}

bool SheetCell::HasNumberResult() const {
    return result_ && result_.Root()->kind != kExprString;
}

ExprRef SheetCell::ResultTree() const {
    return result_ ? ExprRef::ExprRefFromTree(result_.Root()) : ExprRef();
}

BcdReal SheetCell::ResultAsBcd() const {
    BcdReal zero{};
    BcdMakeZero(zero);
    if (!HasNumberResult()) return zero;
    return ResultTree().ToBcd();
}

bool SheetCell::ResultIsFinite() const {
    if (!HasNumberResult() || !(result_.Root()->flags & kSheetFlagNumeric)) return false;
    const BcdReal v = ResultAsBcd();
    return BcdGetErrorCode(v) == 0 && BcdGetExponent(v) != 5000;
}

RefHandle SheetCell::ResultBox() const {
    CasMathBoxMaker* maker = CasGetMathBoxMaker();
    if (!maker) return RefHandle();
    const ExprNode* r = result_.Root();
    if (!r || r->kind == kExprString) return maker->Text(MbString(DisplayText().c_str()));
    int code = SheetTreeErrorCode(r);
    if (code == 0) {
        RefHandle box;
        bool tooLong = false;
        const FlagSwitch normal1({{kFlagNumberMode, 0}, {kFlagNumberDetail, 1}});
        const int raised = CasWithErrorLevel([&] {
            ExprNode* copy = CasCopyTree(r);
            if (CasTextLength(copy) >= kCasAppTextLimit + 1) {
                tooLong = true;
                return;
            }
            copy = CasPrepareForOutput(copy, 1);
            CasTreeToMathBox(box, copy);
        });
        if (raised == 0 && !tooLong) return box;
        code = tooLong ? 4 : raised;
    }
    std::vector<RefHandle> lines;
    lines.push_back(maker->Text(MbString(Message(kMsgErrorPrefix).c_str())));
    lines.push_back(maker->Text(MbString((" " + SheetErrorText(code, false)).c_str())));
    return maker->Grid(2, 1, std::move(lines));
}

void SheetCell::DropContent(bool full) {
    SetCalcState(kSheetCalcDirty);
    result_ = SheetPackedTree();
    if (full) {
        input_ = SheetPackedTree();
        text_.clear();
        hasText_ = false;
    }
}

void SheetCell::ClearContent() {
    DropContent(true);
    SetMessageFlag(false);
}

void SheetCell::StoreInput(ExprNode* tree, bool formula) {
    if (tree) {
        SheetClassifyTree(tree);
        if (formula) tree->flags |= kSheetFlagFormula;
        else tree->flags &= static_cast<std::uint8_t>(~kSheetFlagFormula);
    }
    input_ = SheetPackedTree(tree);
    CasFreeTreeWith(tree, std::free);
}

void SheetCell::SetText(const std::string& text) {
    DropContent(true);
    text_ = text;
    hasText_ = true;
}

void SheetCell::SetFormula(ExprNode* tree) {
    DropContent(true);
    StoreInput(tree, true);
}

void SheetCell::SetValue(ExprNode* tree) {
    DropContent(true);
    StoreInput(tree, false);
}

void SheetCell::SetValueOrMessage(ExprNode* tree, int code) {
    if (tree && tree->kind == kExprString) {
        const std::string text = tree->text ? tree->text : "";
        CasFreeTreeWith(tree, std::free);
        SetMessage(text, code);
        return;
    }
    DropContent(false);
    StoreInput(tree, false);
}

void SheetCell::SetMessage(const std::string& text, int code) {
    DropContent(false);
    const std::string message = MessageString(text, code);
    ExprNode* node = static_cast<ExprNode*>(std::calloc(1, sizeof(ExprNode)));
    node->kind = kExprString;
    node->flags = kExprFlagEvaluated;
    node->text = static_cast<char*>(std::malloc(message.size() + 1));
    std::memcpy(node->text, message.c_str(), message.size() + 1);
    StoreInput(node, false);
    SetMessageFlag(true);
    if (code != 0) {
        SetResultAsIs(CasErrorNodeSafe(code));
        text_ = "#REF";
        hasText_ = true;
    }
}

int SheetCell::MessageCode() const {
    if (!IsMessage() || !input_ || input_.Root()->kind != kExprString || !input_.Root()->text) return 0;
    const char* t = input_.Root()->text;
    if (std::strlen(t) < 4) return 0;
    int code = 0;
    for (int i = 0; i < 4; ++i) code = (code << 4) | (static_cast<unsigned char>(t[i]) & 0xF);
    return code;
}

std::string SheetCell::MessageText() const {
    if (!IsMessage() || !input_ || input_.Root()->kind != kExprString || !input_.Root()->text) return "";
    const std::string t = input_.Root()->text;
    return t.size() >= 4 ? t.substr(4) : "";
}

void SheetCell::SetResultAsIs(ExprNode* tree) {
    result_ = SheetPackedTree(tree);
    CasFreeTreeWith(tree, std::free);
    const std::string text = FormatResultText();
    text_ = text;
    hasText_ = result_.Root() != nullptr;
    if (result_ && SheetTreeErrorCode(result_.Root()) == 1) SetCalcState(kSheetCalcDirty);
}

void SheetCell::SetResult(ExprNode* tree) {
    if (!tree || IsErrorTree(tree)) {
        SetResultAsIs(tree);
        return;
    }
    SheetClassifyTree(tree);
    tree->flags &= static_cast<std::uint8_t>(~kSheetFlagFormula);
    ExprNode* outcome = nullptr;
    {
        const FlagSwitch decimal({{kFlagDecimal, Decimal() ? 1 : 0}});
        const CasNodeHook previous = CasGetEvaluateHook();
        const ScopeExit restore([previous] { CasSetEvaluateHook(previous); });
        CasSetEvaluateHook(SheetEvalHook);
        outcome = CasEvalForAppSafe(tree, Decimal() ? 1 : 0);
    }
    result_ = SheetPackedTree(outcome);
    CasFreeTreeWith(outcome, std::free);
    // Decimal results are formatted when drawn, for the column's width.
    if (result_ && result_.Root()->kind == kExprReal) {
        text_.clear();
        hasText_ = false;
    } else {
        text_ = FormatResultText();
        hasText_ = true;
    }
    if (result_ && SheetTreeErrorCode(result_.Root()) == 1) SetCalcState(kSheetCalcDirty);
}

std::string SheetCell::FormatResultText() const {
    const ExprNode* r = result_.Root();
    if (!r) return "";
    if (const int code = SheetTreeErrorCode(r))
        return code == kSheetInvalidReference || code == kSheetCircular ? "#REF" : "#ERR";
    if (r->kind == kExprString) return r->text ? r->text : "";
    std::string text;
    int failed = 0;
    {
        const FlagSwitch format({{kFlagNumberDetail, EffectiveDigits()}, {kFlagNumberMode, EffectiveMode()}});
        failed = SheetTreeToText(r, &text, false);
    }
    return failed != 0 ? "#ERR" : text;
}

bool SheetCell::ShiftForCopy(int rowOffset, int columnOffset) {
    if (!input_ || !(input_.Root()->flags & kSheetFlagReferences)) return false;
    ExprNode* copy = input_.CopyOut();
    if (!copy) return false;
    if (!SheetShiftTreeForCopy(copy, rowOffset, columnOffset)) {
        CasFreeTreeWith(copy, std::free);
        return false;
    }
    input_ = SheetPackedTree(copy);
    CasFreeTreeWith(copy, std::free);
    return true;
}

bool SheetCell::ShiftForInsert(SheetRelocation& relocation) {
    if (!input_ || !(input_.Root()->flags & kSheetFlagReferences)) return false;
    ExprNode* copy = input_.CopyOut();
    if (!copy) return false;
    if (!SheetShiftTreeForInsert(copy, relocation)) {
        CasFreeTreeWith(copy, std::free);
        return false;
    }
    input_ = SheetPackedTree(copy);
    CasFreeTreeWith(copy, std::free);
    SetCalcState(kSheetCalcDirty);
    return true;
}

int SheetClassifyInput(const char* text, std::int32_t* errorPos, int* kind, ExprNode** tree, bool show) {
    if (errorPos) *errorPos = 0;
    *kind = kSheetText;
    *tree = nullptr;
    if (!text) return 0;
    int status = 0;
    std::int32_t position = 0;
    if (text[0] == '=') {
        *kind = kSheetFormula;
        status = SheetParseCellText(text + 1, &position, tree);
        if (status == 134) status = 0;
        if (status != 0) ++position;
    } else {
        status = SheetParseCellText(text, &position, tree);
        if (*tree && (status == 0 || status == 15)) *kind = kSheetValue;
    }
    if (errorPos) *errorPos = position;
    if (status != 0 && show) SheetShowCellError(status);
    return status;
}

int SheetCell::SetFromText(const char* text, std::int32_t* errorPos, bool showErrors, bool keepOnError) {
    if (errorPos) *errorPos = 0;
    ClearContent();
    if (!text || !*text) return 0;
    ExprNode* tree = nullptr;
    int kind = kSheetText;
    int status = SheetClassifyInput(text, errorPos, &kind, &tree, false);
    const bool entry = ExpressionEntry();
    if (kind == kSheetValue && entry && tree && (tree->flags & kSheetFlagReferences))
        status = kSheetMsgReferenceInFormulaOnly;
    if (status != 0 && status != 15 && !keepOnError && kind != kSheetText) {
        CasFreeTreeWith(tree, std::free);
        if (showErrors) SheetShowCellError(status);
        return status;
    }
    switch (kind) {
        case kSheetText:
            CasFreeTreeWith(tree, std::free);
            if (status != 0 && entry) SetMessage(text, status);
            else SetText(text);
            return 0;
        case kSheetFormula:
            if (status != 0) {
                CasFreeTreeWith(tree, std::free);
                SetMessage(text, status);
                return status == 15 ? 0 : status;
            }
            StoreInput(tree, true);
            return 0;
        default:
            if (status == 15) {
                CasFreeTreeWith(tree, std::free);
                SetMessage(text, 15);
                return 0;
            }
            if (status != 0 && entry) {
                CasFreeTreeWith(tree, std::free);
                SetMessage(text, status);
                return status;
            }
            if (tree && (tree->kind == kExprInteger || tree->kind == kExprReal ||
                         (entry && !(tree->flags & kSheetFlagReferences)))) {
                SetValueOrMessage(tree, 0);
            } else {
                CasFreeTreeWith(tree, std::free);
                SetText(text);
            }
            return status;
    }
}

int SheetCell::SetFromTextQuiet(const char* text) {
    const int status = SetFromText(text, nullptr, false, true);
    SetCalcState(kSheetCalcDirty);
    return status;
}

void SheetCell::SetFromTree(const ExprNode* tree) {
    if (!tree) return;
    ExprNode* copy = CasCopyTreeWith(tree, std::malloc, std::free);
    if (!copy) return;
    SheetClassifyTree(copy);
    if (copy->kind == kExprString) {
        const std::string text = copy->text ? copy->text : "";
        CasFreeTreeWith(copy, std::free);
        SetText(text);
    } else if (copy->flags & kSheetFlagNumeric) {
        SetValue(copy);
    } else {
        SetFormula(copy);
    }
}

ExprNode* SheetCell::InputValue() const {
    if (IsMessage()) {
        const int code = MessageCode();
        if (code != 0) return CasErrorNodeSafe(code);
        ExprNode* node = static_cast<ExprNode*>(std::calloc(1, sizeof(ExprNode)));
        const std::string text = MessageText();
        node->kind = kExprString;
        node->flags = kExprFlagEvaluated;
        if (!text.empty()) {
            node->text = static_cast<char*>(std::malloc(text.size() + 1));
            std::memcpy(node->text, text.c_str(), text.size() + 1);
        }
        return node;
    }
    return input_.CopyOut();
}

std::string SheetCell::EditText() const {
    if (IsMessage()) {
        if (MessageCode() != 0) return MessageText();
        return "\"" + MessageText() + "\"";
    }
    if (input_) {
        std::string text;
        if (IsFormula()) {
            ExprNode* named = SheetFormulaToText(input_.Root());
            SheetTreeToText(named, &text, true);
            CasFreeTreeWith(named, std::free);
            return "=" + text;
        }
        SheetTreeToText(input_.Root(), &text, true);
        return text;
    }
    if (result_ && result_.Root()->kind != kExprString && !SheetTreeErrorCode(result_.Root())) {
        std::string text;
        SheetTreeToText(result_.Root(), &text, false);
        return text;
    }
    return text_;
}

std::string SheetCell::ValueText() const {
    if (HasNumberResult()) {
        std::string text;
        SheetTreeToTextNormal(result_.Root(), &text);
        return text;
    }
    return text_;
}

std::string SheetCell::DisplayText() const {
    if (hasText_) return text_;
    if (result_) return FormatResultText();
    return "";
}

int SheetFormatModeForText(int mode, int digits) {
    switch (mode) {
        case 1: return kBcdModeFix;
        case 2: return kBcdModeSci;
        default: return digits == 2 ? kBcdModeNormal2 : kBcdModeNormal1;
    }
}

std::string SheetCell::ShownText(int pixels) const {
    const ExprNode* r = result_.Root();
    if (!r || r->kind != kExprReal) return DisplayText();
    const int zero = GuiTextWidth("0", Font());
    const int chars = zero > 0 ? (pixels - 2) / zero : 0;
    const int mode = EffectiveMode();
    const int digits = EffectiveDigits();
    char out[kBcdTextCapacity] = {};
    BcdFormatByMode(r->real, out, chars, SheetFormatModeForText(mode, digits), digits);
    return out;
}

void SheetCell::DrawText(GuiPrompt& painter) const {
    const GuiRect& box = painter.Frame();
    drawnText_ = ShownText(box.right - box.left + 1);
    painter.SetText(drawnText_.c_str());
}

int SheetCell::PreferredWidth() const {
    if (!input_ && ContentKind() != kSheetText) return 0;
    return GuiTextWidth(DisplayText().c_str(), Font()) + 4;
}

void SheetCell::RefreshText() {
    if (result_ && result_.Root()->kind != kExprReal) {
        text_ = FormatResultText();
        hasText_ = true;
    } else {
        text_.clear();
        hasText_ = false;
    }
}

void SheetCell::Reenter() {
    if (IsFormula() || (!input_ && !hasText_)) return;
    if (HostPollBreak() != 0 || ResultHasBreak()) return;
    const std::string text = EditText();
    SetFromTextQuiet(text.c_str());
}

bool SheetCell::ResultHasBreak() const {
    return result_ && result_.Root()->kind == kExprError && SheetTreeErrorCode(result_.Root()) == 1;
}

// --- handle -----------------------------------------------------------------

namespace {

void Raise(SheetCellFormat* object) {
    if (object && object->Count() < SheetCellFormat::kCountMax) object->SetCount(object->Count() + 1);
}

}  // namespace

void SheetCellHandle::Attach(SheetCellFormat* object) {
    object_ = object;
    Raise(object_);
}

void SheetCellHandle::Release() {
    if (!object_) return;
    const int count = object_->Count();
    if (count < 2) delete object_;
    else if (count != SheetCellFormat::kCountMax) object_->SetCount(count - 1);
    object_ = nullptr;
}

SheetCellHandle& SheetCellHandle::operator=(const SheetCellHandle& other) {
    SheetCellFormat* keep = other.object_;
    Raise(keep);  // attach before release
    Release();
    object_ = keep;
    return *this;
}

void SheetCellHandle::Reset(SheetCellFormat* object) {
    Raise(object);
    Release();
    object_ = object;
}

void SheetCellHandle::MakeUnique() {
    if (!object_ || object_->Count() < 2) return;
    Reset(object_->Clone());
}

// --- texts ------------------------------------------------------------------

std::string SheetErrorText(int code, bool withPrefix) {
    std::string text;
    int id = 0;
    if (code == 8) id = kMsgIncorrectArgument;
    else if (code == kSheetInvalidReference) id = kMsgInvalidReference;
    else if (code == kSheetCircular) id = kMsgCircular;
    else if (code < 501) id = OsErrorMessageId(code);
    if (id != 0 && id != kMsgNoText) text = Message(id);
    if (text.empty()) {
        char buffer[kCasAppTextLimit + 1];
        text = CasResultText(buffer, code);
        const std::string prefix = Message(kMsgErrorPrefix);
        if (!prefix.empty() && text.rfind(prefix, 0) == 0) text.erase(0, prefix.size());
    }
    return withPrefix ? Message(kMsgErrorPrefix) + text : text;
}

void SheetShowCellError(int code) {
    if (code == 0) return;
    if (code < 501) {
        CasShowError(code);
        return;
    }
    OsMessageBox(Message(kOsErrorTitleMessageId).c_str(), Message(code).c_str(), false);
}

int SheetTreeToTextNormal(const ExprNode* tree, std::string* out) {
    int code = 0;
    {
        const FlagSwitch normal1({{kFlagNumberMode, 0}, {kFlagNumberDetail, 1}});
        code = SheetTreeToText(tree, out, true);
    }
    for (std::size_t at = 0; (at = out->find("\xED\xEB", at)) != std::string::npos;)
        out->replace(at, 2, "$");
    return code;
}

int SheetTreeToText(const ExprNode* tree, std::string* out, bool entryForm) {
    out->clear();
    if (!tree) return 0;
    if (tree->kind == kExprError) {
        const int code = SheetTreeErrorCode(tree);
        if (code != 0) {
            *out = code == 1 ? "Break" : SheetErrorText(code, false);
            return code;
        }
    }
    std::int32_t code = 0;
    ExprNode* typed = nullptr;
    if (entryForm) {
        if (ExprNode* copy = CasCopyTreeWith(tree, std::malloc, std::free))
            typed = CasApplyBinarySafe(copy, 0, EntryFormTree);
        if (typed) tree = typed;
    }
    char* text = CasTreeToText2(tree, std::malloc, entryForm ? 1 : 0, &code);
    if (typed) CasFreeTreeWith(typed, std::free);
    std::string written = text ? text : "";
    std::free(text);
    if (code != 0) {
        *out = SheetErrorText(code, false);
        return code;
    }
    // The writer's multiplication dot becomes the cross the sheet shows.
    for (std::size_t at = 0; (at = written.find("\xEE\x10", at)) != std::string::npos; at += 2)
        written.replace(at, 2, "\xEE\x92");
    *out = written;
    return 0;
}

}  // namespace tl
