// The names that finCalc nodes (distributions and financial calculations)
// are shown with, and which elements of their value list each one shows.
#pragma once

namespace tl {

struct CasFinName {
    const char* name;
    bool wholeList;  // the list written whole, as a function's arguments
    bool cashFlow;   // a fourth argument (the cash flows) follows the elements
    int from;        // the first element shown (counted from 1)
    int skip;        // an element left out; 0 for none
};

// The row of a group and subcode; null when they have none.
const CasFinName* CasFindFinName(int group, int subcode);
// Element `position` (counted from 1) of the value list is written.
bool CasFinElementShown(const CasFinName& row, int position);

}  // namespace tl
