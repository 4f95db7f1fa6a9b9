// The tables and solving rules of the interest, amortization, date,
// depreciation and bond pages: what each page shows, which inputs a target
// needs, the checks with their messages, and the engine call. The page windows
// supply the inputs (committing typed text first) and show the outcome.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/financial/fin_page_data.h"
#include "numbers/bcd_types.h"

namespace tl {

enum FinPageNumber : std::int32_t {
    kFinPageSimpleInterest = 0,
    kFinPageCompoundInterest = 1,
    kFinPageCashFlow = 2,
    kFinPageAmortization = 3,
    kFinPageInterestConversion = 4,
    kFinPageCostSellMargin = 5,
    kFinPageDayCount = 6,
    kFinPageDepreciation = 7,
    kFinPageBond = 8,
    kFinPageBreakEven = 9,
    kFinPageMarginOfSafety = 10,
    kFinPageOperatingLeverage = 11,
    kFinPageFinancialLeverage = 12,
    kFinPageCombinedLeverage = 13,
    kFinPageQuantityConversion = 14,
    kFinPageTopics = 15,
};

// Field ids, the same quantity on every page.
enum FinFieldId : std::int32_t {
    kFinFieldDays = 0, kFinFieldRate = 1, kFinFieldPv = 2, kFinFieldSi = 3, kFinFieldSfv = 4,
    kFinFieldN = 5, kFinFieldPmt = 6, kFinFieldFv = 7, kFinFieldPy = 8, kFinFieldCy = 9,
    kFinFieldCash = 10, kFinFieldNpv = 11, kFinFieldIrr = 12, kFinFieldPbp = 13, kFinFieldNfv = 14,
    kFinFieldPm1 = 15, kFinFieldPm2 = 16, kFinFieldBal = 17, kFinFieldInt = 18,
    kFinFieldPrn = 19, kFinFieldSumInt = 20, kFinFieldSumPrn = 21, kFinFieldEff = 22,
    kFinFieldApr = 23, kFinFieldCost = 24, kFinFieldSell = 25, kFinFieldMargin = 26,
    kFinFieldMonth1 = 27, kFinFieldDay1 = 28,
    kFinFieldYear1 = 29, kFinFieldMonth2 = 30, kFinFieldDay2 = 31, kFinFieldYear2 = 32,
    kFinFieldShiftForward = 34, kFinFieldShiftBack = 35, kFinFieldJ = 36, kFinFieldYr1 = 37,
    kFinFieldSl = 38, kFinFieldFp = 39, kFinFieldSyd = 40, kFinFieldDb = 41, kFinFieldRdv = 42,
    kFinFieldCpn = 43, kFinFieldPrc = 44, kFinFieldYld = 45,
    // Business quantities: unit price, variable cost per unit, fixed cost,
    // profit, break-even quantity and sales, profit ratio, sales, the margin
    // of safety's break-even sales and margin, variable cost, the leverages,
    // earnings, interest, and the sales and manufacturing quantities.
    kFinFieldUnitPrice = 46, kFinFieldVcu = 47, kFinFieldFc = 48, kFinFieldPrf = 49,
    kFinFieldQbe = 50, kFinFieldSbe = 51, kFinFieldRatio = 52, kFinFieldSal = 53,
    kFinFieldMosSbe = 54, kFinFieldMos = 55, kFinFieldVc = 56, kFinFieldDol = 57,
    kFinFieldEbit = 58, kFinFieldInterest = 59, kFinFieldDfl = 60, kFinFieldDcl = 61,
    kFinFieldSalesQty = 62, kFinFieldMadeQty = 63,
};

enum class FinFieldKind : std::uint8_t {
    kValue,
    kInteger,
    kSolvable,
    kSolvableInteger,
    kButton,     // a label button without a field
    kDatePart,   // month, day or year of a date row
    kList,       // a button that picks the values from a list variable
};

// A heading row placed above the field's row.
struct FinHeading {
    std::int32_t before;
    const char* text;
};

struct FinPageLayout {
    const char* title;
    const FinFieldSpec* fields;
    const FinFieldKind* kinds;  // parallel to fields
    const FinSettingSpec* settings;
    // Date rows: the first year's range is 1901-2099, or 1902-2097 when narrow.
    bool narrowYears;
    const FinHeading* headings;  // null, or ended by before = -1
    // The topic list: a button per topic instead of rows.
    bool topics;
};

// The title of page 0-15 ("" outside).
const char* FinPageTitle(std::int32_t page);

// Null for a page these rules do not describe.
const FinPageLayout* FinPageLayoutOf(std::int32_t page);

inline constexpr std::int32_t kFinMsgCorrectInput = 1885;
inline constexpr std::int32_t kFinMsgMissingInput = 1886;

// One solve: ok stays 1 until the solve succeeds or an input is refused.
struct FinSolveStatus {
    bool ok = true;
    std::int32_t message = kFinMsgMissingInput;
};

class FinPageInputs {
public:
    virtual ~FinPageInputs() = default;
    // Commits the field's text, then its first value (null when empty); a
    // refused text clears status.ok and gives null.
    virtual const BcdReal* GetValues(FinSolveStatus& status, std::int32_t id) = 0;
    // A result beside the solved one (RDV, INT, Cost, a shifted date).
    virtual void SetFieldValue(std::int32_t id, const BcdReal& value) = 0;
    virtual std::int32_t Setting(std::int32_t position) const = 0;
    // Every value of a field (Cash holds up to 80); null when it has none.
    virtual const std::vector<BcdReal>* AllValues(std::int32_t id) = 0;
};

// 1 with the solved value in result (status.ok cleared); 0 otherwise, with
// status.message set for a rule or an engine failure.
int FinComputePage(std::int32_t page, FinPageInputs& inputs, FinSolveStatus& status,
                   std::int32_t field, BcdReal& result);

// Inputs read straight from a record, for pages with nothing typed pending.
class FinRecordInputs : public FinPageInputs {
public:
    explicit FinRecordInputs(FinPageData& record) : record_(record) {}
    const BcdReal* GetValues(FinSolveStatus& status, std::int32_t id) override;
    void SetFieldValue(std::int32_t id, const BcdReal& value) override;
    std::int32_t Setting(std::int32_t position) const override;
    const std::vector<BcdReal>* AllValues(std::int32_t id) override;

private:
    FinPageData& record_;
};

// The solve protocol without a window: compute, then store the result as the
// field's only value. A failed solve changes nothing of the target.
FinSolveStatus FinSolve(std::int32_t page, FinPageInputs& inputs, std::int32_t field);

}  // namespace tl
