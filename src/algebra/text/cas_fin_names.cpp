#include "algebra/text/cas_fin_names.h"

#include <iterator>

namespace tl {

namespace {

inline constexpr int kNoneShown = 0x7FFF;

struct Group {
    int group;
    const CasFinName* rows;
    int count;
};

constexpr CasFinName Whole(const char* name) {
    return {name, true, false, 1, 0};
}
constexpr CasFinName Skip(const char* name, int skip) {
    return {name, false, false, 1, skip};
}
constexpr CasFinName From(const char* name, int from) {
    return {name, false, false, from, 0};
}
constexpr CasFinName Cash(const char* name, int from) {
    return {name, false, true, from, 0};
}

constexpr CasFinName kCdf[] = {
    Whole("chiCDf"),      Whole("tCDf"),        Whole("fCDf"),          Whole("binomialCDf"),
    Whole("poissonCDf"),  Whole("geoCDf"),      Whole("normCDf"),       Whole("binomialPDf"),
    Whole("normPDf"),     Whole("chiPDf"),      Whole("tPDf"),          Whole("fPDf"),
    Whole("poissonPDf"),  Whole("geoPDf"),      Whole("hypergeoPDf"),   Whole("hypergeoCDf"),
};
constexpr CasFinName kInverse[] = {
    Whole("invChiCDf"),     Whole("invTCDf"),   Whole("invFCDf"),    Whole("invBinomialCDf"),
    Whole("invPoissonCDf"), Whole("invGeoCDf"), Whole("invNormCDf"), Whole("invHypergeoCDf"),
};
constexpr CasFinName kSimple[] = {Skip("simpInt", 0), Skip("simpFV", 0)};
constexpr CasFinName kCompound[] = {From("cmpdN", 2), Skip("cmpdIR", 2), Skip("cmpdPV", 3),
                                    Skip("cmpdPmt", 4), Skip("cmpdFV", 5)};
constexpr CasFinName kCash[] = {Cash("cashNPV", 1), Cash("cashIRR", kNoneShown),
                                Cash("cashPBP", 1), Cash("cashNFV", 1)};
constexpr CasFinName kAmort[] = {Skip("amortBal", 0), Skip("amortInt", 0), Skip("amortPrn", 0),
                                 Skip("amortSumInt", 0), Skip("amortSumPrn", 0)};
constexpr CasFinName kConv[] = {Skip("convEff", 0), Skip("convNom", 0)};
constexpr CasFinName kPrice[] = {From("priceCost", 2), Skip("priceSell", 2),
                                 Skip("priceMargin", 3)};
constexpr CasFinName kDays[] = {Skip("dayCount", 0)};
constexpr CasFinName kBond[] = {Skip("bondPriceDate", 7), Skip("bondYieldDate", 7),
                                From("bondPriceTerm", 7), From("bondYieldTerm", 7)};

constexpr Group kGroups[] = {
    {98, kCdf, static_cast<int>(std::size(kCdf))},
    {99, kInverse, static_cast<int>(std::size(kInverse))},
    {0, kSimple, static_cast<int>(std::size(kSimple))},
    {1, kCompound, static_cast<int>(std::size(kCompound))},
    {2, kCash, static_cast<int>(std::size(kCash))},
    {3, kAmort, static_cast<int>(std::size(kAmort))},
    {4, kConv, static_cast<int>(std::size(kConv))},
    {5, kPrice, static_cast<int>(std::size(kPrice))},
    {16, kBond, static_cast<int>(std::size(kBond))},
};

inline constexpr int kDayCountGroup = 15;  // one name whatever the subcode

}  // namespace

const CasFinName* CasFindFinName(int group, int subcode) {
    if (group == kDayCountGroup) return &kDays[0];
    for (const Group& g : kGroups)
        if (g.group == group) return subcode >= 0 && subcode < g.count ? &g.rows[subcode] : nullptr;
    return nullptr;
}

bool CasFinElementShown(const CasFinName& row, int position) {
    return position >= row.from && position != row.skip;
}

}  // namespace tl
