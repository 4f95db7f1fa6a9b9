// Result codes of the algebra kernel (signed 16-bit). 1 to 199 are errors,
// except 18 and 106, which are results; 200 is the message error; 201 and up
// are results that are not errors.
#pragma once

namespace tl {

enum CasResultCode : int {
    kCasBreak = 1,
    kCasInvalidSyntax = 2,
    kCasInsufficientMemory = 4,
    kCasUnreadableVariable = 8,
    kCasInvalidDimension = 9,
    kCasOverflow = 15,
    kCasDomain = 16,
    kCasNonReal = 17,
    kCasNoSolution = 18,
    kCasNotFound = 21,
    kCasCantSolve = 27,
    kCasTimedOut = 29,
    kCasNumberError = 33,  // a number-engine error without a code of its own
    kCasReservedName = 35,
    kCasWrongArgumentType = 43,
    kCasArgumentCount = 45,
    kCasDependentValue = 46,
    kCasNotWritten = 47,
    kCasUndefinedVariable = 65,
    kCasDone = 106,
    kCasShownWithoutPrefix = 151,
    kCasMessageError = 200,
    kCasUndefined = 201,
    kCasInfinity = 202,
    kCasIdentity = 241,
    kCasTrue = 246,
    kCasFalse = 247,
};

}  // namespace tl
