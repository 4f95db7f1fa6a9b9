// What each calculation kind shows: its title, formula line and the labelled
// values in display order.
#include <cstdint>
#include <iterator>

#include "apps/statistics/stat_result_page.h"
#include "base/setup_flags.h"
#include "os/os_messages.h"
#include "stats/stat_result_vars.h"
#include "stats/stat_sys_vars.h"

namespace tl {

namespace {

// Labels in the handheld's characters.
#define TL_XBAR "\xEE\x0C"
#define TL_YBAR "\xEE\x0D"
#define TL_PHAT "\xEE\x0E"
#define TL_SUM "\xEC\x78"
#define TL_SIGMA "\xED\x78"
#define TL_MU "\xED\x72"
#define TL_SUBX "\xED\xE6"
#define TL_SUBY "\xED\xE7"
#define TL_SUB1 "\xEC\xF1"
#define TL_SUB2 "\xEC\xF2"
#define TL_SUB3 "\xEC\xF3"
#define TL_SQ "\xED\xF2"
#define TL_CUBE "\xED\xF3"
#define TL_POW4 "\xED\xF4"
#define TL_DOT "\xEE\x92"
#define TL_E "\xEE\x02"
#define TL_CHI "\xED\x7C"
#define TL_NE "\xEE\x11"

// When a line shows.
enum When : std::uint8_t {
    kAlways,
    kListOnly,    // data given as lists (flag byte A zero)
    kPooledOnly,  // pooled (flag byte B nonzero)
    kBothTails,   // both boundaries computed (flag byte A zero)
};

struct Line {
    const char* label;
    std::int8_t value;  // -1: the hypothesis line of the kind
    When when = kAlways;
};

// Where the reals start and which leading fields a kind has.
enum Lead : std::uint8_t {
    kPlain,       // reals from byte 0
    kHeaderAlt,   // flag A, flag B, a word, the alternative code
    kHeader,      // flag A, flag B, a word
    kAlt,         // the alternative code
};

struct KindPage {
    int kind;
    int title;
    const char* formula;  // null: none; "" with data: the "Data=" line
    bool data;
    Lead lead;
    const char* second;  // the right side of a hypothesis text line
    Line lines[19];
};

const KindPage kPages[] = {
    {2, 544, nullptr, false, kPlain, nullptr,
     {{TL_XBAR, 1}, {TL_SUM "x", 2}, {TL_SUM "x" TL_SQ, 3}, {TL_SIGMA TL_SUBX, 4},
      {"s" TL_SUBX, 5}, {"n", 0}, {TL_YBAR, 6}, {TL_SUM "y", 7}, {TL_SUM "y" TL_SQ, 8},
      {TL_SIGMA TL_SUBY, 9}, {"s" TL_SUBY, 10}, {TL_SUM "xy", 11}, {"minX", 12}, {"maxX", 13},
      {"minY", 14}, {"maxY", 15}}},
    {4, 546, "y=a" TL_DOT "x+b", false, kPlain, nullptr, {{"a", 0}, {"b", 1}}},
    {5, 547, "y=a" TL_DOT "x" TL_SQ "+b" TL_DOT "x+c", false, kPlain, nullptr,
     {{"a", 0}, {"b", 1}, {"c", 2}, {"r" TL_SQ, 6}, {"MSe", 7}}},
    {6, 548, "y=a" TL_DOT "x" TL_CUBE "+b" TL_DOT "x" TL_SQ "+c" TL_DOT "x+d", false, kPlain,
     nullptr, {{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}, {"r" TL_SQ, 6}, {"MSe", 7}}},
    {7, 549,
     "y=a" TL_DOT "x" TL_POW4 "+b" TL_DOT "x" TL_CUBE "+c" TL_DOT "x" TL_SQ "+d" TL_DOT "x+e",
     false, kPlain, nullptr,
     {{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}, {"e", 4}, {"r" TL_SQ, 6}, {"MSe", 7}}},
    {8, 550, "y=a+b" TL_DOT "ln(x)", false, kPlain, nullptr,
     {{"a", 0}, {"b", 1}, {"r", 5}, {"r" TL_SQ, 6}, {"MSe", 7}}},
    {9, 551, "y=a" TL_DOT TL_E "^(b" TL_DOT "x)", false, kPlain, nullptr,
     {{"a", 0}, {"b", 1}, {"r", 5}, {"r" TL_SQ, 6}, {"MSe", 7}}},
    {10, 552, "y=a" TL_DOT "b^x", false, kPlain, nullptr,
     {{"a", 0}, {"b", 1}, {"r", 5}, {"r" TL_SQ, 6}, {"MSe", 7}}},
    {11, 553, "y=a" TL_DOT "x^b", false, kPlain, nullptr,
     {{"a", 0}, {"b", 1}, {"r", 5}, {"r" TL_SQ, 6}, {"MSe", 7}}},
    {12, 554, "y=a" TL_DOT "sin(b" TL_DOT "x+c)+d", false, kPlain, nullptr,
     {{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}, {"MSe", 7}}},
    {13, 555, "y=c/(1+a" TL_DOT TL_E "^(-b" TL_DOT "x))", false, kPlain, nullptr,
     {{"a", 0}, {"b", 1}, {"c", 2}, {"MSe", 7}}},
    {100, 595, "", true, kHeaderAlt, nullptr,
     {{TL_MU, -1}, {"z", 1}, {"prob", 2}, {TL_XBAR, 3}, {"s" TL_SUBX, 4, kListOnly}, {"n", 5}}},
    {101, 596, "", true, kHeaderAlt, TL_MU TL_SUB2,
     {{TL_MU TL_SUB1, -1}, {"z", 0}, {"prob", 1}, {TL_XBAR TL_SUB1, 2}, {TL_XBAR TL_SUB2, 3},
      {"s" TL_SUBX TL_SUB1, 4, kListOnly}, {"s" TL_SUBX TL_SUB2, 5, kListOnly}, {"n" TL_SUB1, 6},
      {"n" TL_SUB2, 7}}},
    {102, 597, nullptr, false, kAlt, nullptr,
     {{"Prop", -1}, {"z", 1}, {"prob", 2}, {TL_PHAT, 3}, {"n", 4}}},
    {103, 598, nullptr, false, kAlt, "p" TL_SUB2,
     {{"p" TL_SUB1, -1}, {"z", 0}, {"prob", 1}, {TL_PHAT TL_SUB1, 2}, {TL_PHAT TL_SUB2, 3},
      {TL_PHAT, 4}, {"n" TL_SUB1, 5}, {"n" TL_SUB2, 6}}},
    {104, 599, "", true, kHeaderAlt, nullptr,
     {{TL_MU, -1}, {"t", 1}, {"prob", 2}, {TL_XBAR, 3}, {"s" TL_SUBX, 4}, {"n", 5}}},
    {105, 600, "", true, kHeaderAlt, TL_MU TL_SUB2,
     {{TL_MU TL_SUB1, -1}, {"t", 0}, {"prob", 1}, {"df", 2}, {TL_XBAR TL_SUB1, 3},
      {TL_XBAR TL_SUB2, 4}, {"s" TL_SUBX TL_SUB1, 5}, {"s" TL_SUBX TL_SUB2, 6},
      {"sp" TL_SUBX, 7, kPooledOnly}, {"n" TL_SUB1, 8}, {"n" TL_SUB2, 9}}},
    {106, 601, "\xED\x5B=a+b" TL_DOT "x", false, kAlt, nullptr,
     {{"", -1}, {"t", 0}, {"prob", 1}, {"df", 2}, {"a", 3}, {"b", 4}, {"s", 5}, {"r", 6},
      {"r" TL_SQ, 7}, {"SEb", 8}}},
    {107, 602, nullptr, false, kPlain, nullptr, {{TL_CHI TL_SQ, 0}, {"prob", 1}, {"df", 2}}},
    {143, 2238, nullptr, false, kPlain, nullptr, {{TL_CHI TL_SQ, 0}, {"prob", 1}, {"df", 2}}},
    {108, 603, "", true, kHeaderAlt, TL_SIGMA TL_SUB2,
     {{TL_SIGMA TL_SUB1, -1}, {"F", 0}, {"prob", 1}, {TL_XBAR TL_SUB1, 2, kListOnly},
      {TL_XBAR TL_SUB2, 3, kListOnly}, {"s" TL_SUBX TL_SUB1, 4}, {"s" TL_SUBX TL_SUB2, 5},
      {"n" TL_SUB1, 6}, {"n" TL_SUB2, 7}}},
    {109, 604, nullptr, false, kPlain, nullptr,
     {{"A df", 0}, {"A MS", 4}, {"A SS", 2}, {"A F", 6}, {"A p", 7}, {"Errdf", 1},
      {"ErrMS", 5}, {"ErrSS", 3}}},
    {110, 605, nullptr, false, kPlain, nullptr,
     {{"A df", 0}, {"A MS", 8}, {"A SS", 4}, {"A F", 12}, {"A p", 15}, {"B df", 1},
      {"B MS", 9}, {"B SS", 5}, {"B F", 13}, {"B p", 16}, {"AB df", 2}, {"AB MS", 10},
      {"AB SS", 6}, {"AB F", 14}, {"AB p", 17}, {"Errdf", 3}, {"ErrMS", 11}, {"ErrSS", 7}}},
    {111, 605, nullptr, false, kPlain, nullptr,
     {{"A df", 0}, {"A MS", 8}, {"A SS", 4}, {"A F", 12}, {"A p", 15}, {"B df", 1},
      {"B MS", 9}, {"B SS", 5}, {"B F", 13}, {"B p", 16}, {"Errdf", 3}, {"ErrMS", 11},
      {"ErrSS", 7}}},
    {112, 606, "", true, kHeader, nullptr,
     {{"Lower", 0}, {"Upper", 1}, {TL_XBAR, 2}, {"s" TL_SUBX, 3, kListOnly}, {"n", 4}}},
    {113, 607, "", true, kHeader, nullptr,
     {{"Lower", 0}, {"Upper", 1}, {TL_XBAR TL_SUB1, 2}, {TL_XBAR TL_SUB2, 3},
      {"s" TL_SUBX TL_SUB1, 4, kListOnly}, {"s" TL_SUBX TL_SUB2, 5, kListOnly}, {"n" TL_SUB1, 6},
      {"n" TL_SUB2, 7}}},
    {114, 608, nullptr, false, kPlain, nullptr,
     {{"Lower", 0}, {"Upper", 1}, {TL_PHAT, 2}, {"n", 3}}},
    {115, 609, nullptr, false, kPlain, nullptr,
     {{"Lower", 0}, {"Upper", 1}, {TL_PHAT TL_SUB1, 2}, {TL_PHAT TL_SUB2, 3}, {"n" TL_SUB1, 4},
      {"n" TL_SUB2, 5}}},
    {116, 610, "", true, kHeader, nullptr,
     {{"Lower", 0}, {"Upper", 1}, {TL_XBAR, 2}, {"s" TL_SUBX, 3}, {"n", 4}}},
    {117, 611, "", true, kHeader, nullptr,
     {{"Lower", 0}, {"Upper", 1}, {"df", 2}, {TL_XBAR TL_SUB1, 3}, {TL_XBAR TL_SUB2, 4},
      {"s" TL_SUBX TL_SUB1, 5}, {"s" TL_SUBX TL_SUB2, 6}, {"sp" TL_SUBX, 7, kPooledOnly},
      {"n" TL_SUB1, 8}, {"n" TL_SUB2, 9}}},
    {118, 612, nullptr, false, kPlain, nullptr, {{"prob", 0}}},
    {119, 613, nullptr, false, kPlain, nullptr, {{"prob", 0}, {"zLower", 1}, {"zUpper", 2}}},
    {120, 614, nullptr, false, kHeader, nullptr,
     {{"x" TL_SUB1 "InvN", 0}, {"x" TL_SUB2 "InvN", 1, kBothTails}}},
    {121, 615, nullptr, false, kPlain, nullptr, {{"prob", 0}}},
    {122, 616, nullptr, false, kPlain, nullptr, {{"prob", 0}, {"tLower", 1}, {"tUpper", 2}}},
    {124, 617, nullptr, false, kPlain, nullptr, {{"prob", 0}}},
    {125, 618, nullptr, false, kPlain, nullptr, {{"prob", 0}}},
    {126, 619, nullptr, false, kPlain, nullptr, {{"prob", 0}}},
    {127, 620, nullptr, false, kPlain, nullptr, {{"prob", 0}}},
    {128, 621, nullptr, false, kPlain, nullptr, {{"prob", 0}}},
    {129, 622, nullptr, false, kPlain, nullptr, {{"prob", 0}}},
    {130, 623, nullptr, false, kPlain, nullptr, {{"prob", 0}}},
    {131, 624, nullptr, false, kPlain, nullptr, {{"prob", 0}}},
    {132, 625, nullptr, false, kPlain, nullptr, {{"prob", 0}}},
    {133, 626, nullptr, false, kPlain, nullptr, {{"prob", 0}}},
    {140, 2215, nullptr, false, kPlain, nullptr, {{"prob", 0}}},
    {141, 2216, nullptr, false, kPlain, nullptr, {{"prob", 0}}},
    {134, 2166, nullptr, false, kPlain, nullptr, {{"xInv", 0}}},
    {135, 2167, nullptr, false, kPlain, nullptr, {{"xInv", 0}}},
    {136, 2168, nullptr, false, kPlain, nullptr, {{"xInv", 0}}},
    {137, 2169, nullptr, false, kPlain, nullptr, {{"xInv", 0}}},
    {138, 2170, nullptr, false, kPlain, nullptr, {{"xInv", 0}}},
    {139, 2171, nullptr, false, kPlain, nullptr, {{"xInv", 0}}},
    {142, 2217, nullptr, false, kPlain, nullptr, {{"xInv", 0}}},
};

const KindPage* FindPage(int kind) {
    for (const KindPage& p : kPages)
        if (p.kind == kind) return &p;
    return nullptr;
}

int LeadBytes(Lead lead) {
    switch (lead) {
        case kHeaderAlt: return 8;
        case kHeader: case kAlt: return 4;
        default: return 0;
    }
}

// The alternative code sits after the flag bytes and word, or first.
int AlternativeOf(const StatValueArea& values, Lead lead) {
    const std::uint8_t* p = values.Bytes() + (lead == kHeaderAlt ? 4 : 0);
    return int(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
               std::uint32_t(p[3]) << 24);
}

}  // namespace

int StatResultBuilder::Build(int kind, const StatValueArea& values) {
    switch (kind) {
        case kStatKindOneVar:
            return OneVariable(values);
        case kStatKindTwoVar:
            TwoVariable(values);
            return 0;
        case kStatKindLinear: case kStatKindLinearAB:
        case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 13:
            Regression(kind, values);
            return 0;
        default:
            if (kind >= kStatKindFirstTest && kind <= kStatKindLastTest) Test(kind, values);
            return 0;
    }
}

int StatResultBuilder::OneVariable(const StatValueArea& v) {
    page_.BeginPage(x_, y_, OsMessageText(543), nullptr);
    page_.AddValueLine(TL_XBAR, v.Get(1), true, kStatRelEqual);
    const Line lines[] = {{TL_SUM "x", 2}, {TL_SUM "x" TL_SQ, 3}, {TL_SIGMA TL_SUBX, 4},
                          {"s" TL_SUBX, 5}, {"n", 0}, {"minX", 6}, {"Q" TL_SUB1, 7},
                          {"Med", 8}, {"Q" TL_SUB3, 9}, {"maxX", 10}};
    for (const Line& l : lines) page_.AddValueLine(l.label, v.Get(l.value), false, kStatRelEqual);
    const int modes =
        page_.AddModeLines("Mode", StatResultCode(StatResult::kModeList), false, kStatRelEqual);
    if (modes != 0) return modes;
    page_.AddValueLine("ModeN", v.Get(11), false, kStatRelEqual);
    page_.AddValueLine("ModeF", v.Get(12), false, kStatRelEqual);
    return 0;
}

void StatResultBuilder::TwoVariable(const StatValueArea& values) {
    Test(kStatKindTwoVar, values);
}

void StatResultBuilder::Regression(int kind, const StatValueArea& v) {
    if (kind != kStatKindLinear && kind != kStatKindLinearAB) {
        Test(kind, v);
        return;
    }
    StatLinearPageState& linear = StatLinearPage();
    linear.kind = kind;
    linear.x = x_;
    linear.y = y_;
    linear.values = v;
    linear.page = &page_;
    OsSetSetupFlag(kFlagRegression, kind == kStatKindLinear ? 0 : 1);
    page_.BeginPage(x_, y_, OsMessageText(545), nullptr);
    // The engine keeps the slope first; the second form shows the intercept as a.
    const BcdReal a = v.Get(kind == kStatKindLinear ? 0 : 1);
    const BcdReal b = v.Get(kind == kStatKindLinear ? 1 : 0);
    page_.AddValueLine("a", a, true, kStatRelEqual);
    page_.AddValueLine("b", b, false, kStatRelEqual);
    page_.AddValueLine("r", v.Get(5), false, kStatRelEqual);
    page_.AddValueLine("r" TL_SQ, v.Get(6), false, kStatRelEqual);
    page_.AddValueLine("MSe", v.Get(7), false, kStatRelEqual);
    StatWriteResultVar(StatResultCode(StatResult::kACoef), a);
    StatWriteResultVar(StatResultCode(StatResult::kBCoef), b);
}

void StatResultBuilder::Test(int kind, const StatValueArea& v) {
    const KindPage* p = FindPage(kind);
    if (!p) return;
    const std::uint8_t flagA = p->lead == kHeader || p->lead == kHeaderAlt ? v.Bytes()[0] : 0;
    const std::uint8_t flagB = p->lead == kHeader || p->lead == kHeaderAlt ? v.Bytes()[1] : 0;
    if (p->data)
        page_.BeginDataPage(x_, y_, p->title, flagA);
    else
        page_.BeginPage(x_, y_, OsMessageText(p->title), p->formula);
    const int lead = LeadBytes(p->lead);
    const int alternative = p->lead == kHeaderAlt || p->lead == kAlt ? AlternativeOf(v, p->lead) : 0;
    bool first = true;
    for (const Line& l : p->lines) {
        if (!l.label) break;
        if ((l.when == kListOnly || l.when == kBothTails) && flagA != 0) continue;
        if (l.when == kPooledOnly && flagB == 0) continue;
        if (l.value >= 0) {
            page_.AddValueLine(l.label, v.GetAt(lead + l.value * kStatSlotBytes), first,
                               kStatRelEqual);
        } else if (kind == 106) {
            const char* beta = alternative == kStatRelGreater ? "\xED\x68>0 &"
                               : alternative == kStatRelLess  ? "\xED\x68<0 &"
                                                              : "\xED\x68" TL_NE "0 &";
            const char* rho = alternative == kStatRelGreater ? "\xED\x77>0"
                              : alternative == kStatRelLess  ? "\xED\x77<0"
                                                             : "\xED\x77" TL_NE "0";
            page_.AddTextLine(beta, rho, first, kStatRelNone);
        } else if (p->second) {
            page_.AddTextLine(l.label, p->second, first, alternative);
        } else {
            page_.AddValueLine(l.label, v.GetAt(lead), first, alternative);
        }
        first = false;
    }
}

}  // namespace tl
