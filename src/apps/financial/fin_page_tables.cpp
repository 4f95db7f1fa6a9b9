// The field and setting tables of the Financial window's pages.
#include "apps/financial/fin_page_rules.h"

namespace tl {

namespace {

using K = FinFieldKind;

// Labels and choices of the settings, by position.
const char* const kPaymentShort[] = {"Begin", "End", nullptr};
const char* const kPaymentChoices[] = {"Beginning of period", "End of period", nullptr};
const char* const kDaysShort[] = {"360", "365", nullptr};
const char* const kDaysChoices[] = {"360 days", "365 days", nullptr};
const char* const kOddShort[] = {"CI", "SI", "", nullptr};
const char* const kOddChoices[] = {"Compound (CI)", "Simple (SI)", "Off", nullptr};
const char* const kCompoundShort[] = {"Annu", "Semi", nullptr};
const char* const kCompoundChoices[] = {"Annual", "Semi-annual", nullptr};
const char* const kIntervalShort[] = {"Term", "Date", nullptr};
const char* const kIntervalChoices[] = {"Term", "Date", nullptr};
const char* const kProfitShort[] = {"PRF", "r%", nullptr};
const char* const kProfitChoices[] = {"Amount (PRF)", "Ratio (r%)", nullptr};
const char* const kBreakShort[] = {"Qty", "Sales", nullptr};
const char* const kBreakChoices[] = {"Quantity", "Sales", nullptr};

constexpr FinSettingSpec kAllSettings[] = {
    {0, kPaymentShort, "Payment Date", kPaymentChoices},
    {1, kDaysShort, "Days in Year", kDaysChoices},
    {2, kOddShort, "Odd Period", kOddChoices},
    {3, kCompoundShort, "Compounding Frequency", kCompoundChoices},
    {4, kIntervalShort, "Bond Interval", kIntervalChoices},
    {5, kProfitShort, "Profit Amount/Ratio", kProfitChoices},
    {6, kBreakShort, "Break-Even Value", kBreakChoices},
};

constexpr FinSettingSpec kEnd = {-1, nullptr, nullptr, nullptr};
constexpr FinSettingSpec S(int position) {
    return kAllSettings[position];
}

const FinFieldSpec kSimpleFields[] = {
    {0, "Days", 2084}, {1, "I%", 1803}, {2, "PV", 1804}, {3, "SI", 1805}, {4, "SFV", 1806},
    {-1, nullptr, 0}};
const FinFieldKind kSimpleKinds[] = {K::kValue, K::kValue, K::kValue, K::kSolvable, K::kSolvable};
const FinSettingSpec kSimpleSettings[] = {S(1), kEnd};

const FinFieldSpec kCompoundFields[] = {
    {5, "N", 2195},   {1, "I%", 1803},  {2, "PV", 2198}, {6, "PMT", 1807},
    {7, "FV", 1808},  {8, "P/Y", 2203}, {9, "C/Y", 1810}, {-1, nullptr, 0}};
const FinFieldKind kCompoundKinds[] = {K::kSolvable, K::kSolvable, K::kSolvable, K::kSolvable,
                                       K::kSolvable, K::kInteger,  K::kInteger};
const FinSettingSpec kCompoundSettings[] = {S(2), S(0), kEnd};

const FinFieldSpec kAmortFields[] = {
    {15, "PM1", 1816},          {16, "PM2", 1817},          {1, "I%", 1803},
    {2, "PV", 2199},            {6, "PMT", 2201},           {8, "P/Y", 1809},
    {9, "C/Y", 1810},           {17, "BAL", 1818},          {18, "INT", 1819},
    {19, "PRN", 1820},          {20, "\xEC\x78INT", 1821},  {21, "\xEC\x78PRN", 1822},
    {-1, nullptr, 0}};
const FinFieldKind kAmortKinds[] = {K::kInteger,  K::kInteger,  K::kValue,    K::kValue,
                                    K::kValue,    K::kInteger,  K::kInteger,  K::kSolvable,
                                    K::kSolvable, K::kSolvable, K::kSolvable, K::kSolvable};
const FinSettingSpec kAmortSettings[] = {S(0), kEnd};

const FinFieldSpec kConversionFields[] = {
    {5, "N", 1810}, {22, "EFF", 1823}, {23, "APR", 1824}, {-1, nullptr, 0}};
const FinFieldKind kConversionKinds[] = {K::kValue, K::kSolvable, K::kSolvable};
const FinSettingSpec kNoSettings[] = {kEnd};

const FinFieldSpec kDayCountFields[] = {
    {27, "d1", 2085}, {28, nullptr, 2086}, {29, nullptr, 2277},
    {30, "d2", 2085}, {31, nullptr, 2086}, {32, nullptr, 2277},
    {0, "Days", 1830}, {34, "d2 = d1+Days", 0}, {35, "d1 = d2-Days", 0}, {-1, nullptr, 0}};
const FinFieldKind kDayCountKinds[] = {K::kDatePart, K::kDatePart, K::kDatePart,
                                       K::kDatePart, K::kDatePart, K::kDatePart,
                                       K::kSolvableInteger, K::kButton, K::kButton};
const FinSettingSpec kDayCountSettings[] = {S(1), kEnd};

const FinFieldSpec kDepreciationFields[] = {
    {5, "N", 2088},    {1, "I%", 1803},  {2, "PV", 2200},  {7, "FV", 2202},
    {36, "j", 1833},   {37, "YR1", 1834}, {38, "SL", 1835}, {39, "FP", 1836},
    {40, "SYD", 1837}, {41, "DB", 1838}, {42, "RDV", 1839}, {-1, nullptr, 0}};
const FinFieldKind kDepreciationKinds[] = {K::kValue,    K::kValue,    K::kValue,    K::kValue,
                                           K::kInteger,  K::kInteger,  K::kSolvable, K::kSolvable,
                                           K::kSolvable, K::kSolvable, K::kValue};

const FinFieldSpec kBondFields[] = {
    {27, "d1", 2085},   {28, nullptr, 2086}, {29, nullptr, 2087},
    {30, "d2", 2085},   {31, nullptr, 2086}, {32, nullptr, 2087},
    {5, "N", 2196},     {42, "RDV", 2089},   {43, "CPN", 1840}, {44, "PRC", 1841},
    {45, "YLD", 1842},  {18, "INT", 2090},   {24, "Cost", 2091}, {-1, nullptr, 0}};
const FinFieldKind kBondKinds[] = {K::kDatePart, K::kDatePart, K::kDatePart, K::kDatePart,
                                   K::kDatePart, K::kDatePart, K::kValue,    K::kValue,
                                   K::kValue,    K::kSolvable, K::kSolvable, K::kValue,
                                   K::kValue};
const FinSettingSpec kBondSettings[] = {S(1), S(3), S(4), kEnd};

const FinFieldSpec kCashFields[] = {
    {10, "Cash", 1811}, {1, "I%", 2197}, {11, "NPV", 1812}, {12, "IRR", 1813},
    {13, "PBP", 1814},  {14, "NFV", 1815}, {-1, nullptr, 0}};
const FinFieldKind kCashKinds[] = {K::kList,     K::kValue,    K::kSolvable,
                                   K::kSolvable, K::kSolvable, K::kSolvable};

const FinFieldSpec kCostFields[] = {
    {24, "Cost", 1825}, {25, "Sell", 1826}, {26, "Margin", 1827}, {-1, nullptr, 0}};

const FinFieldSpec kBreakEvenFields[] = {
    {46, "PRC", 1843}, {47, "VCU", 1844}, {48, "FC", 1845}, {49, "PRF", 1846},
    {50, "QBE", 1847}, {51, "SBE", 1848}, {52, "r%", 1849}, {-1, nullptr, 0}};
const FinSettingSpec kBreakEvenSettings[] = {S(5), S(6), kEnd};

const FinFieldSpec kSafetyFields[] = {
    {53, "SAL", 1850}, {54, "SBE", 2092}, {55, "MOS", 1851}, {-1, nullptr, 0}};
const FinFieldSpec kOperatingFields[] = {
    {53, "SAL", 2093}, {56, "VC", 1852}, {48, "FC", 1845}, {57, "DOL", 1853}, {-1, nullptr, 0}};
const FinFieldSpec kFinancialFields[] = {
    {58, "EBIT", 1854}, {59, "INT", 1855}, {60, "DFL", 1856}, {-1, nullptr, 0}};
const FinFieldSpec kCombinedFields[] = {
    {53, "SAL", 1850}, {56, "VC", 1852}, {48, "FC", 1845}, {59, "INT", 1855},
    {61, "DCL", 1857}, {-1, nullptr, 0}};
const FinFieldSpec kQuantityFields[] = {
    {53, "SAL", 1850}, {46, "PRC", 1843}, {62, "QTY", 1858},
    {56, "VC", 2204},  {47, "VCU", 1844}, {63, "QTY", 2094}, {-1, nullptr, 0}};
const FinHeading kQuantityHeadings[] = {{53, "Sales"}, {56, "Manufacturing"}, {-1, nullptr}};

// Every row of a business page can be solved from the others.
const FinFieldKind kAllSolvable[] = {K::kSolvable, K::kSolvable, K::kSolvable, K::kSolvable,
                                     K::kSolvable, K::kSolvable, K::kSolvable};

const FinFieldSpec kNoFields[] = {{-1, nullptr, 0}};
const FinFieldKind kNoKinds[] = {K::kValue};

// By page number.
const FinPageLayout kLayouts[kFinPageTopics + 1] = {
    {"Simple Interest", kSimpleFields, kSimpleKinds, kSimpleSettings, false, nullptr, false},
    {"Compound Interest", kCompoundFields, kCompoundKinds, kCompoundSettings, false, nullptr,
     false},
    {"Cash Flow", kCashFields, kCashKinds, kNoSettings, false, nullptr, false},
    {"Amortization", kAmortFields, kAmortKinds, kAmortSettings, false, nullptr, false},
    {"Interest Conversion", kConversionFields, kConversionKinds, kNoSettings, false, nullptr,
     false},
    {"Cost/Sell/Margin", kCostFields, kAllSolvable, kNoSettings, false, nullptr, false},
    {"Day Count", kDayCountFields, kDayCountKinds, kDayCountSettings, false, nullptr, false},
    {"Depreciation", kDepreciationFields, kDepreciationKinds, kNoSettings, false, nullptr, false},
    {"Bond Calculation", kBondFields, kBondKinds, kBondSettings, true, nullptr, false},
    {"Break-Even Point", kBreakEvenFields, kAllSolvable, kBreakEvenSettings, false, nullptr,
     false},
    {"Margin of Safety", kSafetyFields, kAllSolvable, kNoSettings, false, nullptr, false},
    {"Operating Leverage", kOperatingFields, kAllSolvable, kNoSettings, false, nullptr, false},
    {"Financial Leverage", kFinancialFields, kAllSolvable, kNoSettings, false, nullptr, false},
    {"Combined Leverage", kCombinedFields, kAllSolvable, kNoSettings, false, nullptr, false},
    {"Quantity Conversion", kQuantityFields, kAllSolvable, kNoSettings, false, kQuantityHeadings,
     false},
    {"Financial", kNoFields, kNoKinds, kNoSettings, false, nullptr, true},
};

}  // namespace

const FinPageLayout* FinPageLayoutOf(std::int32_t page) {
    return page >= 0 && page <= kFinPageTopics ? &kLayouts[page] : nullptr;
}

const char* FinPageTitle(std::int32_t page) {
    const FinPageLayout* layout = FinPageLayoutOf(page);
    return layout != nullptr ? layout->title : "";
}

}  // namespace tl
