// Every element name, attribute, attribute value, operator text and piece of
// XML punctuation that the MathML writers emit. The readers spell their own.
#pragma once

#include <string_view>

namespace tl {

struct MmlVocabulary {
    using Text = std::u16string_view;

    // Content elements.
    static constexpr Text kAbs = u"abs";
    static constexpr Text kAnd = u"and";
    static constexpr Text kApply = u"apply";
    static constexpr Text kArccos = u"arccos";
    static constexpr Text kArccosh = u"arccosh";
    static constexpr Text kArcsin = u"arcsin";
    static constexpr Text kArcsinh = u"arcsinh";
    static constexpr Text kArctan = u"arctan";
    static constexpr Text kArctanh = u"arctanh";
    static constexpr Text kBvar = u"bvar";
    static constexpr Text kCi = u"ci";
    static constexpr Text kCn = u"cn";
    static constexpr Text kCondition = u"condition";
    static constexpr Text kCos = u"cos";
    static constexpr Text kCosh = u"cosh";
    static constexpr Text kDegree = u"degree";
    static constexpr Text kDeterminant = u"determinant";
    static constexpr Text kDiff = u"diff";
    static constexpr Text kDivide = u"divide";
    static constexpr Text kEq = u"eq";
    static constexpr Text kExponentiale = u"exponentiale";
    static constexpr Text kFactorial = u"factorial";
    static constexpr Text kFalse = u"false";
    static constexpr Text kFn = u"fn";
    static constexpr Text kGcd = u"gcd";
    static constexpr Text kGeq = u"geq";
    static constexpr Text kGt = u"gt";
    static constexpr Text kImaginaryi = u"imaginaryi";
    static constexpr Text kInfinity = u"infinity";
    static constexpr Text kInt = u"int";
    static constexpr Text kLcm = u"lcm";
    static constexpr Text kLeq = u"leq";
    static constexpr Text kLimit = u"limit";
    static constexpr Text kList = u"list";
    static constexpr Text kLn = u"ln";
    static constexpr Text kLog = u"log";
    static constexpr Text kLogbase = u"logbase";
    static constexpr Text kLowlimit = u"lowlimit";
    static constexpr Text kLt = u"lt";
    static constexpr Text kMatrix = u"matrix";
    static constexpr Text kMatrixrow = u"matrixrow";
    static constexpr Text kMax = u"max";
    static constexpr Text kMean = u"mean";
    static constexpr Text kMedian = u"median";
    static constexpr Text kMin = u"min";
    static constexpr Text kMinus = u"minus";
    static constexpr Text kMode = u"mode";
    static constexpr Text kNeq = u"neq";
    static constexpr Text kNot = u"not";
    static constexpr Text kOr = u"or";
    static constexpr Text kPi = u"pi";
    static constexpr Text kPlus = u"plus";
    static constexpr Text kPower = u"power";
    static constexpr Text kProduct = u"product";
    static constexpr Text kRem = u"rem";
    static constexpr Text kRoot = u"root";
    static constexpr Text kSdev = u"sdev";
    static constexpr Text kSep = u"sep";
    static constexpr Text kSin = u"sin";
    static constexpr Text kSinh = u"sinh";
    static constexpr Text kSum = u"sum";
    static constexpr Text kTan = u"tan";
    static constexpr Text kTanh = u"tanh";
    static constexpr Text kTendsto = u"tendsto";
    static constexpr Text kTimes = u"times";
    static constexpr Text kTrue = u"true";
    static constexpr Text kUplimit = u"uplimit";
    static constexpr Text kVariance = u"variance";
    static constexpr Text kXor = u"xor";

    // The one attribute and its values, quotes included.
    static constexpr Text kType = u"type";
    static constexpr Text kIntegerValue = u"\"integer\"";
    static constexpr Text kRationalValue = u"\"rational\"";
    static constexpr Text kRealValue = u"\"real\"";
    // The directions of a one-sided limit.
    static constexpr Text kAboveValue = u"\"above\"";
    static constexpr Text kBelowValue = u"\"below\"";

    // Presentation elements.
    static constexpr Text kMfrac = u"mfrac";
    static constexpr Text kMi = u"mi";
    static constexpr Text kMn = u"mn";
    static constexpr Text kMo = u"mo";
    static constexpr Text kMroot = u"mroot";
    static constexpr Text kMrow = u"mrow";
    static constexpr Text kMsqrt = u"msqrt";
    static constexpr Text kMsub = u"msub";
    static constexpr Text kMsubsup = u"msubsup";
    static constexpr Text kMsup = u"msup";
    static constexpr Text kMtable = u"mtable";
    static constexpr Text kMtd = u"mtd";
    static constexpr Text kMtr = u"mtr";
    static constexpr Text kMunder = u"munder";
    static constexpr Text kMunderover = u"munderover";

    // Operator texts.
    static constexpr Text kEqualsSign = u"=";
    static constexpr Text kOpenBrace = u"{";
    static constexpr Text kOpenBracket = u"[";
    static constexpr Text kOpenParen = u"(";
    static constexpr Text kVerticalBar = u"\u007C";
    static constexpr Text kCloseBrace = u"}";
    static constexpr Text kCloseBracket = u"]";
    static constexpr Text kCloseParen = u")";
    static constexpr Text kLetterD = u"d";
    static constexpr Text kIntegralSign = u"\u222B";
    static constexpr Text kProductSign = u"\u220F";
    static constexpr Text kRightArrow = u"\u2192";
    static constexpr Text kSummationSign = u"\u2211";
    static constexpr Text kScriptF = u"\u2131";
    static constexpr Text kScriptL = u"\u2112";
    static constexpr Text kSmallDelta = u"\u03B4";
    static constexpr Text kCapitalGamma = u"\u0393";
    static constexpr Text kLetterH = u"H";
    static constexpr Text kLimText = u"lim";
    static constexpr Text kLogText = u"log";
    static constexpr Text kMinusOne = u"-1";

    // XML punctuation.
    static constexpr Text kLineFeed = u"\n";
    static constexpr Text kAttributeEquals = u"=";
    static constexpr Text kTagOpen = u"<";
    static constexpr Text kTagClose = u">";
    static constexpr Text kSlash = u"/";
    static constexpr Text kBlank = u" ";
    static constexpr Text kTab = u"\t";
};

}  // namespace tl
