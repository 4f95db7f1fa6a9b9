#!/usr/bin/env python3
"""Cases for the fast numeric tree evaluator: random trees of the numeric
operations with values for x and y, and the tree's value to 30 digits.

How the expected values are made, independently of the C++ code: mpmath
(python3-mpmath; needed only to rerun this script) evaluates each tree at
40 digits. The constants pi and e of a tree are the 15-digit decimal values
that the algebra keeps in their nodes, so those are what mpmath uses too.

Only well-conditioned cases are kept: each tree is evaluated five more times
with every operation's operands and result disturbed by a relative 2e-13
(more than the number engine's 13-digit double back-end rounds away); a tree
whose value then moves by more than 5e-13 relative, leaves the domain of a
function (trigonometry beyond 1e8 radians included), or grows beyond 1e40 or
below 1e-30 in magnitude is drawn again. So the evaluator must agree with
every case to 12 significant digits on either back-end.

Trees are written in the tests' prefix notation (tests/support/tree_text.h):
plus, times, minus, div, neg, pow, sqrt, rat, pi, e, k<kind> for the
functions by kind number (16 abs, 18 exp, 19 ln, 20 log, 21-26 sin to atan in
radians, 27-29 sinh to tanh, 123 reciprocal).

Lines: tree <TAB> x <TAB> y <TAB> value

Rerun (the output is deterministic):
    python3 tools/gen_eval_tree_cases.py > tests/data/eval_tree_cases.txt
"""

import random

import mpmath

mpmath.mp.dps = 40
PI = mpmath.mpf("3.14159265358979")
E = mpmath.mpf("2.71828182845904")

UNARY = {
    "neg": lambda a: -a,
    "sqrt": lambda a: mpmath.sqrt(a) if a >= 0 else None,
    "k16": abs,
    "k18": lambda a: mpmath.exp(a) if a < 80 else None,
    "k19": lambda a: mpmath.log(a) if a > 0 else None,
    "k20": lambda a: mpmath.log10(a) if a > 0 else None,
    "k21": lambda a: mpmath.sin(a) if abs(a) < 1e8 else None,
    "k22": lambda a: mpmath.cos(a) if abs(a) < 1e8 else None,
    "k23": lambda a: mpmath.tan(a) if abs(a) < 1e8 else None,
    "k24": lambda a: mpmath.asin(a) if abs(a) <= 1 else None,
    "k25": lambda a: mpmath.acos(a) if abs(a) <= 1 else None,
    "k26": mpmath.atan,
    "k27": lambda a: mpmath.sinh(a) if abs(a) < 80 else None,
    "k28": lambda a: mpmath.cosh(a) if abs(a) < 80 else None,
    "k29": mpmath.tanh,
    "k123": lambda a: 1 / a if a != 0 else None,
}
BINARY = {
    "minus": lambda a, b: a - b,
    "div": lambda a, b: a / b if b != 0 else None,
    "pow": lambda a, b: a ** b if a > 0 or (a < 0 and b == int(b)) else None,
}
NARY = {"plus": sum, "times": lambda xs: mpmath.fprod(xs)}


def number_text(rng):
    kind = rng.random()
    if kind < 0.3:
        return str(rng.randint(1, 20))
    if kind < 0.35:
        return str(rng.randint(10**15, 10**20))  # several magnitude bytes
    if kind < 0.4:
        return "rat(%d,%d)" % (rng.randint(1, 30), rng.randint(2, 30))
    mantissa = rng.randint(1, 999999)
    return "%s%d.%d" % ("-" if rng.random() < 0.3 else "", mantissa // 1000, mantissa % 1000)


def leaf(rng):
    r = rng.random()
    if r < 0.45:
        return rng.choice(["x", "y"])
    if r < 0.5:
        return rng.choice(["pi", "e"])
    return number_text(rng)


def tree(rng, depth):
    if depth == 0 or rng.random() < 0.25:
        return leaf(rng)
    r = rng.random()
    if r < 0.4:
        return "%s(%s)" % (rng.choice(sorted(UNARY)), tree(rng, depth - 1))
    if r < 0.7:
        op = rng.choice(sorted(BINARY))
        if op == "pow":
            return "pow(%s,%s)" % (tree(rng, depth - 1), rng.choice(["2", "3", "-1", "0.5", "1.5"]))
        return "%s(%s,%s)" % (op, tree(rng, depth - 1), tree(rng, depth - 1))
    op = rng.choice(sorted(NARY))
    return "%s(%s)" % (op, ",".join(tree(rng, depth - 1) for _ in range(rng.randint(2, 4))))


def split_args(text):
    args, level, start = [], 0, 0
    for i, c in enumerate(text):
        if c == "(":
            level += 1
        elif c == ")":
            level -= 1
        elif c == "," and level == 0:
            args.append(text[start:i])
            start = i + 1
    args.append(text[start:])
    return [a for a in args if a]


class Domain(Exception):
    pass


def evaluate(text, env, noise):
    def disturb(v):
        if v is None:
            raise Domain()
        return v * (1 + noise()) if noise else v

    if "(" not in text:
        if text in env:
            return env[text]
        if text == "pi":
            return PI
        if text == "e":
            return E
        return mpmath.mpf(text)
    name, inner = text[: text.index("(")], text[text.index("(") + 1 : -1]
    args = [disturb(evaluate(a, env, noise)) for a in split_args(inner)]
    if name == "rat":
        return disturb(args[0] / args[1])
    if name in UNARY:
        return disturb(UNARY[name](args[0]))
    if name in BINARY:
        return disturb(BINARY[name](args[0], args[1]))
    return disturb(NARY[name](args))


def main():
    rng = random.Random(145)
    noise_rng = random.Random(146)
    kept = 0
    while kept < 400:
        text = tree(rng, rng.randint(1, 4))
        xs = "%d.%03d" % (rng.randint(0, 4), rng.randint(0, 999))
        ys = "%s%d.%03d" % ("-" if rng.random() < 0.3 else "", rng.randint(0, 4), rng.randint(1, 999))
        env = {"x": mpmath.mpf(xs), "y": mpmath.mpf(ys)}
        try:
            exact = evaluate(text, env, None)
            if not isinstance(exact, mpmath.mpf) or not mpmath.isfinite(exact):
                continue
            if exact != 0 and not (mpmath.mpf("1e-30") < abs(exact) < mpmath.mpf("1e40")):
                continue
            stable = True
            for _ in range(5):
                noisy = evaluate(text, env, lambda: mpmath.mpf(noise_rng.uniform(-2e-13, 2e-13)))
                if abs(noisy - exact) > mpmath.mpf("5e-13") * abs(exact):
                    stable = False
                    break
            if not stable:
                continue
        except (Domain, ZeroDivisionError, ValueError, OverflowError):
            continue
        print("%s\t%s\t%s\t%s" % (text, xs, ys, mpmath.nstr(exact, 30, strip_zeros=False)))
        kept += 1


if __name__ == "__main__":
    main()
