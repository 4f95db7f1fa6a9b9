#!/usr/bin/env python3
"""Writes tests/data/graphfamily/sequence_cases.txt: ten sequence tables
(each recursion type and the explicit type, explicit sequences calling one
another) with the terms, running sums and derived columns the Sequence
table must show.

The terms come from sympy's rsolve closed forms (explicit ones from the
formula itself), evaluated exactly; the Fibonacci cases are also checked
against the first terms of OEIS A000045. Run with python3 and sympy 1.11 or
later:  python3 tools/gen_sequence_cases.py > tests/data/graphfamily/sequence_cases.txt

Definition texts use {a} for the current term, {a1} for the next term and
{aE} for an explicit sequence's call; the test turns them into the
handheld's characters.
"""
import sympy as sp

n = sp.symbols("n", integer=True)
f = sp.Function("f")

FIB = [0, 1, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89]  # OEIS A000045


def solve(rec, init):
    return sp.simplify(sp.rsolve(rec, f(n), init))


# (type, start, end, derived, {seq: definition}, {seq: initial values},
#  {seq: closed form in n}, selected sequences)
CASES = [
    (3136, 0, 9, 1, {"a": "{a}+2"}, {"a": [1]},
     {"a": solve(f(n + 1) - f(n) - 2, {f(0): 1})}, "a"),
    (3136, 0, 9, 2, {"a": "2{a}+1"}, {"a": [0]},
     {"a": solve(f(n + 1) - 2 * f(n) - 1, {f(0): 0})}, "a"),
    (3136, 0, 8, 4, {"a": "{a}+{b}", "b": "3{b}"}, {"a": [1], "b": [1]},
     {"a": (3**n + 1) / 2, "b": solve(f(n + 1) - 3 * f(n), {f(0): 1})}, "ab"),
    (3137, 1, 9, 1, {"a": "{a}+n"}, {"a": [0, 1]},
     {"a": solve(f(n + 1) - f(n) - n, {f(1): 1})}, "a"),
    (3138, 0, 11, 0, {"a": "{a1}+{a}"}, {"a": [0, 1]},
     {"a": solve(f(n + 2) - f(n + 1) - f(n), {f(0): 0, f(1): 1})}, "a"),
    (3138, 0, 9, 3, {"a": "{a1}+2{a}"}, {"a": [1, 1]},
     {"a": solve(f(n + 2) - f(n + 1) - 2 * f(n), {f(0): 1, f(1): 1})}, "a"),
    (3139, 1, 11, 0, {"a": "{a1}+{a}"}, {"a": [0, 1, 1]},
     {"a": solve(f(n + 2) - f(n + 1) - f(n), {f(1): 1, f(2): 1})}, "a"),
    (3139, 1, 9, 2, {"a": "3{a1}-2{a}"}, {"a": [0, 1, 3]},
     {"a": solve(f(n + 2) - 3 * f(n + 1) + 2 * f(n), {f(1): 1, f(2): 3})}, "a"),
    (3140, 0, 9, 1, {"a": "n^2+1", "b": "{aE}*2"}, {},
     {"a": n**2 + 1, "b": 2 * (n**2 + 1)}, "ab"),
    (3140, 0, 9, 0, {"a": "2^n", "b": "{aE}+n", "c": "{bE}-{aE}"}, {},
     {"a": 2**n, "b": 2**n + n, "c": n}, "abc"),
]


def first_index(t):
    return 0 if t in (3136, 3138, 3140) else 1


def fmt(v):
    if v is None:
        return "U"
    v = sp.nsimplify(v)
    if v.is_Integer:
        return str(int(v))
    return sp.Float(v, 14).__str__()


def main():
    for k, (t, start, end, derived, defs, inits, forms, sel) in enumerate(CASES):
        term = {s: [sp.simplify(forms[s].subs(n, i)) for i in range(0, end + 1)] for s in forms}
        if t in (3138, 3139) and defs["a"] == "{a1}+{a}":
            for i in range(first_index(t), end + 1):
                assert term["a"][i] == FIB[i], (k, i)
        print(f"case {t} {start} {end} {derived} {sel}")
        for s in "abc":
            if s in defs:
                print(f"def {s} {defs[s]}")
            if s in inits:
                print(f"init {s} " + " ".join(str(x) for x in inits[s]))
        prev = {}
        prevd = {}
        for i in range(start, end + 1):
            cells = [str(i)]
            for s in sel:
                t_i = term[s][i]
                total = sum(term[s][first_index(t):i + 1])
                cells += [fmt(t_i), fmt(total)]
                row = i - start
                if derived in (1, 2, 4):
                    if row == 0:
                        cells.append("U")
                    else:
                        p = term[s][i - 1]
                        if derived == 1:
                            cells.append(fmt(t_i - p))
                        elif derived == 2:
                            cells.append(fmt(t_i / p) if p != 0 else "E")
                        else:
                            cells.append(fmt(t_i + p))
                elif derived == 3:
                    if row == 0:
                        cells += ["U", "U"]
                    else:
                        d = t_i - term[s][i - 1]
                        q = "U" if row == 1 else (fmt(d / prevd[s]) if prevd[s] != 0 else "E")
                        cells += [fmt(d), q]
                        prevd[s] = d
                    if row == 0:
                        prevd[s] = None
            print("row " + " ".join(cells))
        print("end")


if __name__ == "__main__":
    main()
