/* The expression grammar. Every production has one action; the precedence
   declarations settle every conflict, and bison checks that none is left. */
%require "3.8"
%define api.pure full
%define api.prefix {cas_yy}
%define api.value.type {tl::CasParseValue}
%define parse.error simple
%expect 0

%code requires {
#include "algebra/text/cas_scanner.h"
}

%code {
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/text/cas_parse_actions.h"
#include "algebra/text/cas_parser.h"

namespace {

int cas_yylex(CAS_YYSTYPE* value) {
    return tl::CasScanToken(value);
}

void cas_yyerror(const char*) {
    tl::CasSyntaxError();
}

}  // namespace

// The stacks start at 151 entries and grow from algebra memory, which raises
// 4 when it is exhausted.
#define YYINITDEPTH 151
#define YYMAXDEPTH 0x3FFFFFF
#define YYMALLOC tl::CasAlloc
#define YYFREE tl::CasFree
#define CAS_YYSTYPE_IS_TRIVIAL 1
}

%token <text> NAME 257
%token <node> STRING 258 REAL 259 INTEGER 260
%token E00B 261 FACTORIAL 262 PERCENT 263 E007 264 E008 265 E00A 266
%token E003 267 E002 268 E001 269 BAR 270 AND 271 OR 272 XOR 273 STORE 274 PRIME 275
%token <node> CONSTANT 277
%token <text> FUNCTION 278
%token AUTOCLOSE 279
%nterm <node> expr exprList

%destructor { tl::CasFreeTree($$); } <node>

%left STORE
%left BAR
%left OR XOR
%left AND
%left '=' '<' '>' E001 E002 E003
%left '+' '-' E00B
%left '*' '/'
%precedence PREFIX
%right '^'
%right FACTORIAL PERCENT E007 E008 E00A PRIME

%%

input
    : %empty
    | input expr ';'        { tl::CasSetParseResult($2); }
    ;

exprList
    : expr                  { $$ = tl::CasParseListStart($1); }
    | exprList ',' expr     { $$ = tl::CasParseListAppend($1, $3); }
    ;

closeParen : ')' | AUTOCLOSE ;
closeBracket : ']' | AUTOCLOSE ;
closeBrace : '}' | AUTOCLOSE ;

expr
    : NAME                                  { $$ = tl::CasParseName($1); }
    | '#' NAME                              { $$ = tl::CasParseIndirect(nullptr, $2); }
    | '#' NAME '\\' NAME                    { $$ = tl::CasParseIndirect($2, $4); }
    | NAME '\\' NAME                        { $$ = tl::CasParseQualifiedName($1, $3); }
    | NAME '[' exprList closeBracket        { $$ = tl::CasParseElement($1, $3); }
    | NAME '\\' NAME '[' exprList closeBracket
                                            { $$ = tl::CasParseQualifiedElement($1, $3, $5); }
    | NAME '(' exprList closeParen          { $$ = tl::CasParseNameCall($1, $3); }
    | NAME '(' closeParen                   { $$ = tl::CasParseNameCall($1, nullptr); }
    | NAME '\\' NAME '(' exprList closeParen
                                            { $$ = tl::CasParseQualifiedCall($1, $3, $5); }
    | NAME '\\' NAME '(' closeParen         { $$ = tl::CasParseQualifiedCall($1, $3, nullptr); }
    | FUNCTION '(' exprList closeParen      { $$ = tl::CasParseFunctionCall($1, $3); }
    | FUNCTION '(' closeParen               { $$ = tl::CasParseFunctionCall($1, nullptr); }
    | FUNCTION                              { $$ = tl::CasParseSymbol($1); }
    | CONSTANT
    | STRING
    | REAL
    | INTEGER
    | '(' expr closeParen                   { $$ = $2; }
    | '[' exprList closeBracket             { $$ = tl::CasParseBracketList($2); }
    | '{' closeBrace                        { $$ = tl::CasNewLeaf(tl::kExprList, 0); }
    | '{' exprList closeBrace               { $$ = tl::CasParseBraceList($2); }
    | expr '+' expr                         { $$ = tl::CasParseJoin($1, $3, tl::kExprPlus); }
    | expr '-' expr                         { $$ = tl::CasParseSubtract($1, $3); }
    | expr E00B expr                        { $$ = tl::CasParseNode247Pair($1, $3); }
    | expr '*' expr                         { $$ = tl::CasParseJoin($1, $3, tl::kExprTimes); }
    | expr '/' expr                         { $$ = tl::CasParseDivide($1, $3); }
    | expr '^' expr                         { $$ = tl::CasParsePower($1, $3); }
    | '-' expr %prec PREFIX                 { $$ = tl::CasParseNegate($2); }
    | '+' expr %prec PREFIX                 { $$ = $2; }
    | E00B expr %prec PREFIX                { $$ = tl::CasParseNode247($2); }
    | expr '=' expr                         { $$ = tl::CasParseEquation($1, $3); }
    | expr '<' expr                         { $$ = tl::CasParseInequalityPair($1, $3, 71); }
    | expr '>' expr                         { $$ = tl::CasParseInequalityPair($1, $3, 72); }
    | expr E003 expr                        { $$ = tl::CasParseInequalityPair($1, $3, 174); }
    | expr E002 expr                        { $$ = tl::CasParseInequalityPair($1, $3, 73); }
    | expr E001 expr                        { $$ = tl::CasParseInequalityPair($1, $3, 74); }
    | expr AND expr                         { $$ = tl::CasParseOperator(75, $1, $3); }
    | expr OR expr                          { $$ = tl::CasParseOperator(76, $1, $3); }
    | expr XOR expr                         { $$ = tl::CasParseOperator(78, $1, $3); }
    | expr BAR expr                         { $$ = tl::CasParseWith($1, $3); }
    | expr STORE expr                       { $$ = tl::CasParseStore($1, $3); }
    | expr FACTORIAL                        { $$ = tl::CasParseOperator(33, $1, nullptr); }
    | expr PERCENT                          { $$ = tl::CasParseOperator(198, $1, nullptr); }
    | expr E007                             { $$ = tl::CasParseOperator(184, $1, nullptr); }
    | expr E008                             { $$ = tl::CasParseOperator(185, $1, nullptr); }
    | expr E00A                             { $$ = tl::CasParseOperator(246, $1, nullptr); }
    | expr PRIME                            { $$ = tl::CasParsePrime($1, 1); }
    | expr PRIME PRIME                      { $$ = tl::CasParsePrime($1, 2); }
    | expr PRIME PRIME PRIME                { $$ = tl::CasParsePrime($1, 3); }
    | expr PRIME '(' exprList closeParen    { $$ = tl::CasParseUserCall(tl::CasParsePrime($1, 1), $4); }
    | expr PRIME PRIME '(' exprList closeParen
                                            { $$ = tl::CasParseUserCall(tl::CasParsePrime($1, 2), $5); }
    | expr PRIME PRIME PRIME '(' exprList closeParen
                                            { $$ = tl::CasParseUserCall(tl::CasParsePrime($1, 3), $6); }
    ;

%%

namespace tl {

int CasParserRun() {
    return cas_yyparse() == 0 ? 0 : 1;
}

}  // namespace tl
