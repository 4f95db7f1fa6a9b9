#include "support/kind_names.h"

namespace tl::test {

namespace {

struct KindName {
    int kind;
    const char* name;
};

// In kind order; "collect" names 57 and 58.
constexpr KindName kNames[] = {
    {15, "signum"},       {16, "abs"},         {17, "arg"},
    {18, "exp"},          {19, "ln"},          {20, "log"},
    {21, "sin"},          {22, "cos"},         {23, "tan"},
    {27, "sinh"},         {28, "cosh"},        {29, "tanh"},
    {34, "diff"},         {36, "lim"},         {37, "taylor"},
    {38, "arcLen"},       {41, "sequence"},    {42, "sumSeq"},
    {43, "ans"},          {44, "numerator"},   {45, "denominator"},
    {46, "exchange"},     {47, "getLeft"},     {48, "getRight"},
    {49, "absExpand"},    {50, "andConnect"},  {51, "arrange"},
    {52, "replace"},      {53, "rewrite"},     {54, "eliminate"},
    {56, "approx"},       {57, "collect"},     {58, "collect"},
    {59, "gcd"},          {60, "combine"},     {61, "expand"},
    {62, "factor"},       {63, "tCollect"},    {64, "tExpand"},
    {65, "simplify"},     {66, "solve"},       {67, "tanLine"},
    {68, "expToTrig"},    {69, "trigToExp"},   {77, "not"},
    {80, "rFactor"},      {81, "cExpand"},     {82, "Identity"},
    {83, "No Solution"},  {85, "Undefined"},   {96, "dSolve"},
    {97, "const"},        {98, "constn"},      {99, "max"},
    {100, "mean"},        {101, "median"},     {102, "min"},
    {103, "percent"},     {104, "nCr"},        {105, "nPr"},
    {106, "conjg"},       {107, "cuml"},       {108, "sum"},
    {109, "prod"},        {111, "sortA"},      {112, "sortD"},
    {113, "seq"},         {114, "invert"},     {115, "mod"},
    {130, "det"},         {131, "trn"},        {132, "dim"},
    {133, "augment"},     {134, "ident"},      {135, "fill"},
    {136, "matToList"},   {137, "listToMat"},  {139, "crossP"},
    {140, "dotP"},        {141, "colDim"},     {142, "rowDim"},
    {143, "swap"},        {144, "rotate"},     {145, "shift"},
    {146, "polyEval"},    {147, "diag"},       {148, "mRow"},
    {149, "mRowAdd"},     {150, "rowAdd"},     {151, "ref"},
    {152, "rref"},        {153, "stdDev"},     {154, "variance"},
    {155, "subMat"},      {156, "norm"},       {157, "colNorm"},
    {158, "rowNorm"},     {159, "unitV"},      {160, "eigVl"},
    {161, "eigVc"},       {162, "LU"},         {163, "QR"},
    {164, "subList"},     {165, "angle"},      {166, "element"},
    {167, "lcm"},         {168, "conicsForm"}, {169, "compToPol"},
    {170, "compToTrig"},  {171, "re"},         {172, "im"},
    {178, "mode"},        {179, "apply"},      {180, "select"},
    {181, "int"},         {182, "intg"},       {183, "frac"},
    {189, "dms"},         {190, "toDMS"},      {191, "propFrac"},
    {192, "toCyl"},       {193, "toPol"},      {194, "toRect"},
    {195, "toSph"},       {196, "normal"},     {197, "rSolve"},
    {199, "fMin"},        {200, "fMax"},       {201, "factorOut"},
    {202, "judge"},       {203, "toFrac"},     {204, "fRound"},
    {205, "sRound"},      {206, "piecewise"},  {207, "plotTest"},
    {208, "pxlTest"},     {209, "rand"},       {210, "strToExp"},
    {211, "FALSE"},       {212, "TRUE"},       {214, "rangeAppoint"},
    {215, "move"},        {216, "cursor"},     {217, "insert"},
    {218, "completeSqr"}, {219, "laplace"},    {220, "done"},
    {221, "randList"},    {222, "invLaplace"}, {223, "percentile"},
    {224, "FFT"},         {225, "IFFT"},       {226, "heaviside"},
    {227, "delta"},       {228, "fourier"},    {229, "invFourier"},
    {235, "iFunc"},       {239, "finCalc"},    {240, "getFinVal"},
    {241, "rank"},        {243, "gamma"},      {244, "impDiff"},
};

}  // namespace

const char* TestFunctionName(int kind) {
    for (const KindName& k : kNames)
        if (k.kind == kind) return k.name;
    return nullptr;
}

int TestLookupFunctionName(std::string_view name) {
    for (const KindName& k : kNames)
        if (name == k.name) return k.kind;
    return 0;
}

}  // namespace tl::test
