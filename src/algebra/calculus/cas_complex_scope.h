// The complex-calculation switch set for a scope and put back on every way
// out, a raise included.
#pragma once

#include "algebra/kernel/cas_modes.h"

namespace tl {

class CasComplexCalcScope {
public:
    explicit CasComplexCalcScope(int on) : saved_(CasComplexCalc()) { CasSetComplexCalc(on); }
    ~CasComplexCalcScope() { CasSetComplexCalc(saved_); }
    CasComplexCalcScope(const CasComplexCalcScope&) = delete;
    CasComplexCalcScope& operator=(const CasComplexCalcScope&) = delete;

private:
    int saved_;
};

}  // namespace tl
