#!/usr/bin/env python3
"""The statistics commands' case table: each case types its lists and one
statistics command as Main command lines and names the result variables the
command must leave in "system", with values to 10 significant digits.

The values come from scipy.stats (distributions, tests, intervals), numpy
(polynomial fits) and Python's statistics and fractions modules; LinearReg
runs on NIST's Norris data with its certified values (Debian's python3-scipy
ships the file). Rerun (deterministic; scipy 1.10):
    /usr/bin/python3 tools/gen_prg_stat_cases.py > tests/data/program/stat_cases.txt

Format, one directive per line, cases separated by "===":
    > LINE            a Main command line that must succeed (lists, setup)
    $ LINE            the command under test, which must answer Done
    = NAME VALUE      a result variable of "system" and its value
    - NAME            a result variable that must not exist
    calc KIND FLAGS   the kind and flags recorded in "STATCALC"
Handheld characters are written as \\xHH escapes; NAME is a result keyword
as the token table spells it, or #HHHH for a result without a keyword.
"""
import math
import statistics
from fractions import Fraction
from pathlib import Path

import numpy as np
from scipy import stats

NORRIS = Path("/usr/lib/python3/dist-packages/scipy/stats/tests/data/nist_linregress/Norris.dat")

INF = "\\xEE\\x05"
NE = "\\xEE\\x11"
# Result keywords as the token table spells them.
N = {
    "xbar": "\\xEE\\x0C", "sumx": "\\xEC\\x78x", "sumx2": "\\xEC\\x78x\\xED\\xF2",
    "xsn": "x\\xED\\x78\\xEC\\xFE", "xsn1": "x\\xED\\x78\\xEC\\xFE\\xEC\\xFB\\xEC\\xF1",
    "ybar": "\\xEE\\x0D", "sumy": "\\xEC\\x78y", "sumy2": "\\xEC\\x78y\\xED\\xF2",
    "sumxy": "\\xEC\\x78xy", "ysn": "y\\xED\\x78\\xEC\\xFE",
    "ysn1": "y\\xED\\x78\\xEC\\xFE\\xEC\\xFB\\xEC\\xF1", "r2": "r\\xED\\xF2Corr",
    "xbar1": "\\xEE\\x0C\\xEC\\xF1", "xbar2": "\\xEE\\x0C\\xEC\\xF2",
    "x1sn1": "x\\xEC\\xF1\\xED\\x78\\xEC\\xFE\\xEC\\xFB\\xEC\\xF1",
    "x2sn1": "x\\xEC\\xF2\\xED\\x78\\xEC\\xFE\\xEC\\xFB\\xEC\\xF1",
    "xpsn1": "xp\\xED\\x78\\xEC\\xFE\\xEC\\xFB\\xEC\\xF1",
    "n1": "n\\xEC\\xF1Stat", "n2": "n\\xEC\\xF2Stat", "phat": "\\xEE\\x0E",
    "phat1": "\\xEE\\x0E\\xEC\\xF1", "phat2": "\\xEE\\x0E\\xEC\\xF2",
    "chi2": "\\xED\\x7C\\xED\\xF2value", "x1InvN": "x\\xEC\\xF1InvN", "x2InvN": "x\\xEC\\xF2InvN",
    "sx": "s\\xED\\xE6", "sx1": "s\\xED\\xE6\\xEC\\xF1", "sx2": "s\\xED\\xE6\\xEC\\xF2",
    "spx": "sp\\xED\\xE6", "seb": "#E4DC",
}


def name(key):
    return N.get(key, key)


def num(v):
    return f"{float(v):.10g}"


def lst(values):
    return "{" + ",".join(num(v) if not isinstance(v, str) else v for v in values) + "}"


class Case:
    def __init__(self, title):
        self.lines = [f"# {title}"]

    def setup(self, line):
        self.lines.append(f"> {line}")
        return self

    def run(self, line):
        self.lines.append(f"$ {line}")
        return self

    def eq(self, key, value):
        self.lines.append(f"= {name(key)} {num(value)}")
        return self

    def none(self, key):
        self.lines.append(f"- {name(key)}")
        return self

    def calc(self, kind, flags):
        self.lines.append(f"calc {kind} {flags}")
        return self


CASES = []


def case(title):
    c = Case(title)
    CASES.append(c)
    return c


def two_sided(z_sf):
    return min(1.0, 2 * z_sf)


def distributions():
    n = stats.norm
    case("NormPD: x, sigma, mu").run("NormPD 1.5,2,0.5").eq("prob", n.pdf(1.5, 0.5, 2)).calc(118, 1)
    case("NormCD from minus infinity: no zLower").run(f"NormCD -{INF},1.96,1,0") \
        .eq("prob", n.cdf(1.96)).eq("zUpper", 1.96).none("zLower").calc(119, 1)
    case("NormCD between bounds").run("NormCD -1,2,2,0.5").eq("prob", n.cdf(2, 0.5, 2) - n.cdf(-1, 0.5, 2)) \
        .eq("zLower", -0.75).eq("zUpper", 0.75).calc(119, 1)
    case("InvNormCD left tail").run('InvNormCD "L",0.3,2,1').eq("x1InvN", n.ppf(0.3, 1, 2)) \
        .none("x2InvN").calc(120, 17)
    case("InvNormCD right tail").run('InvNormCD "R",0.3,2,1').eq("x1InvN", n.isf(0.3, 1, 2)).calc(120, 17)
    case("InvNormCD central: the smaller bound first").run('InvNormCD "C",0.95,1,0') \
        .eq("x1InvN", n.ppf(0.025)).eq("x2InvN", n.isf(0.025)).calc(120, 33)
    t = stats.t
    case("TPD").run("TPD 0.5,4").eq("prob", t.pdf(0.5, 4)).calc(121, 1)
    case("TCD stores the bounds").run("TCD -1,2.5,4").eq("prob", t.cdf(2.5, 4) - t.cdf(-1, 4)) \
        .eq("tLower", -1).eq("tUpper", 2.5).calc(122, 1)
    c2 = stats.chi2
    case("ChiPD").run("ChiPD 2,3").eq("prob", c2.pdf(2, 3)).calc(124, 1)
    case("ChiCD").run("ChiCD 1,4,3").eq("prob", c2.cdf(4, 3) - c2.cdf(1, 3)).calc(125, 1)
    case("ChiCD to infinity").run(f"ChiCD 2,{INF},5").eq("prob", c2.sf(2, 5)).calc(125, 1)
    f = stats.f
    case("FPD: numerator, then denominator df").run("FPD 1.5,4,7").eq("prob", f.pdf(1.5, 4, 7)).calc(126, 1)
    case("FCD").run("FCD 0.5,2,4,7").eq("prob", f.cdf(2, 4, 7) - f.cdf(0.5, 4, 7)).calc(127, 1)
    b = stats.binom
    case("BinomialPD: x, trials, p").run("BinomialPD 3,10,0.5").eq("prob", b.pmf(3, 10, 0.5)).calc(128, 1)
    case("BinomialCD without a lower bound").run("BinomialCD 3,10,0.5").eq("prob", b.cdf(3, 10, 0.5)).calc(129, 1)
    case("BinomialCD with a lower bound").run("BinomialCD 1,3,10,0.5") \
        .eq("prob", b.cdf(3, 10, 0.5) - b.cdf(0, 10, 0.5)).calc(129, 1)
    p = stats.poisson
    case("PoissonPD").run("PoissonPD 2,3.5").eq("prob", p.pmf(2, 3.5)).calc(130, 1)
    case("PoissonCD without a lower bound").run("PoissonCD 4,3.5").eq("prob", p.cdf(4, 3.5)).calc(131, 1)
    case("PoissonCD with a lower bound").run("PoissonCD 2,4,3.5").eq("prob", p.cdf(4, 3.5) - p.cdf(1, 3.5)) \
        .calc(131, 1)
    g = stats.geom
    case("GeoPD: the trial of the first success").run("GeoPD 3,0.25").eq("prob", g.pmf(3, 0.25)).calc(132, 1)
    case("GeoCD without a lower bound").run("GeoCD 4,0.25").eq("prob", g.cdf(4, 0.25)).calc(133, 1)
    case("GeoCD with a lower bound").run("GeoCD 2,4,0.25").eq("prob", g.cdf(4, 0.25) - g.cdf(1, 0.25)) \
        .calc(133, 1)
    case("InvChiCD: the upper-tail area").run("InvChiCD 0.05,3").eq("xInv", c2.isf(0.05, 3)).calc(134, 1)
    case("InvTCD: the upper-tail area").run("InvTCD 0.05,10").eq("xInv", t.isf(0.05, 10)).calc(135, 1)
    case("InvFCD: the upper-tail area").run("InvFCD 0.05,4,7").eq("xInv", f.isf(0.05, 4, 7)).calc(136, 1)
    case("InvBinomialCD").run("InvBinomialCD 0.5,10,0.3").eq("xInv", b.ppf(0.5, 10, 0.3)).calc(137, 1)
    case("InvPoissonCD").run("InvPoissonCD 0.7,3.5").eq("xInv", p.ppf(0.7, 3.5)).calc(138, 1)
    case("InvGeoCD").run("InvGeoCD 0.6,0.25").eq("xInv", g.ppf(0.6, 0.25)).calc(139, 1)
    h = stats.hypergeom  # hypergeom(M population, n successes, N draws)
    case("hypergeoPD: x, draws, successes, population").run("hypergeoPD 2,5,10,30") \
        .eq("prob", h.pmf(2, 30, 10, 5)).calc(140, 1)
    case("hypergeoCD").run("hypergeoCD 1,3,5,10,30").eq("prob", h.cdf(3, 30, 10, 5) - h.cdf(0, 30, 10, 5)) \
        .calc(141, 1)
    case("invHypergeoCD").run("invHypergeoCD 0.5,5,10,30").eq("xInv", h.ppf(0.5, 30, 10, 5)).calc(142, 1)


A = [5.1, 4.9, 5.6, 5.8, 6.0, 5.2, 5.5]
B = [4.8, 5.0, 4.7, 5.3, 5.1, 4.6]
X = [1, 2, 3, 4, 5, 6, 7, 8]
Y = [2.1, 3.9, 6.2, 7.8, 10.1, 12.2, 13.8, 16.1]


def lists(c):
    return c.setup(f"{lst(A)}->list1").setup(f"{lst(B)}->list2")


def sd(v):
    return statistics.stdev(v)


def tests():
    na, nb = len(A), len(B)
    ma, mb = statistics.fmean(A), statistics.fmean(B)
    sa, sb = sd(A), sd(B)
    z = (ma - 5) / (0.5 / math.sqrt(na))
    lists(case("OneSampleZTest data form stores sx")).run(f'OneSampleZTest "{NE}",5,0.5,list1') \
        .eq("Zvalue", z).eq("prob", two_sided(stats.norm.sf(abs(z)))).eq("xbar", ma) \
        .eq("xsn1", sa).eq("nStat", na).eq("sx", sa).calc(100, 2)
    z = (5.3 - 5) / (0.5 / math.sqrt(20))
    case("OneSampleZTest stats form, greater").run('OneSampleZTest ">",5,0.5,5.3,20') \
        .eq("Zvalue", z).eq("prob", stats.norm.sf(z)).eq("xbar", 5.3).eq("nStat", 20) \
        .none("xsn1").none("sx").calc(100, 257)
    r = stats.ttest_1samp(A, 5.5, alternative="less")
    lists(case("OneSampleTTest data form, less")).run('OneSampleTTest "<",5.5,list1') \
        .eq("Tvalue", r.statistic).eq("prob", r.pvalue).eq("xbar", ma).eq("xsn1", sa) \
        .eq("sx", sa).eq("nStat", na).calc(104, 514)
    z = (ma - mb) / math.sqrt(0.5 ** 2 / na + 0.4 ** 2 / nb)
    lists(case("TwoSampleZTest data form")).run(f'TwoSampleZTest "{NE}",0.5,0.4,list1,list2') \
        .eq("Zvalue", z).eq("prob", two_sided(stats.norm.sf(abs(z)))).eq("xbar1", ma).eq("xbar2", mb) \
        .eq("sx1", sa).eq("sx2", sb).eq("n1", na).eq("n2", nb).calc(101, 2)
    r = stats.ttest_ind(A, B, equal_var=False)
    v1, v2 = sa ** 2 / na, sb ** 2 / nb
    welch = (v1 + v2) ** 2 / (v1 ** 2 / (na - 1) + v2 ** 2 / (nb - 1))
    lists(case("TwoSampleTTest data form, unpooled")).run(f'TwoSampleTTest "{NE}",list1,list2') \
        .eq("Tvalue", r.statistic).eq("prob", r.pvalue).eq("df", welch).eq("xbar1", ma) \
        .eq("x1sn1", sa).eq("x2sn1", sb).eq("n2", nb).none("spx").calc(105, 6)
    sp = math.sqrt((9 * 0.4 ** 2 + 11 * 0.5 ** 2) / 20)
    tv = (5.4 - 5.0) / (sp * math.sqrt(1 / 10 + 1 / 12))
    case("TwoSampleTTest stats form, pooled").run('TwoSampleTTest ">",5.4,0.4,10,5.0,0.5,12,On') \
        .eq("Tvalue", tv).eq("prob", stats.t.sf(tv, 20)).eq("df", 20).eq("xpsn1", sp).eq("spx", sp) \
        .eq("sx1", 0.4).eq("n2", 12).calc(105, 265)
    fv = sa ** 2 / sb ** 2
    pf = 2 * min(stats.f.cdf(fv, na - 1, nb - 1), stats.f.sf(fv, na - 1, nb - 1))
    lists(case("TwoSampleFTest data form")).run(f'TwoSampleFTest "{NE}",list1,list2') \
        .eq("Fvalue", fv).eq("prob", pf).eq("x1sn1", sa).eq("xbar2", mb).eq("n1", na).calc(108, 2)
    z = (0.55 - 0.5) / math.sqrt(0.25 / 100)
    case("OnePropZTest").run(f'OnePropZTest "{NE}",0.5,55,100').eq("Zvalue", z) \
        .eq("prob", two_sided(stats.norm.sf(abs(z)))).eq("phat", 0.55).eq("nStat", 100).calc(102, 1)
    p1, p2, pp = 30 / 100, 45 / 120, 75 / 220
    z = (p1 - p2) / math.sqrt(pp * (1 - pp) * (1 / 100 + 1 / 120))
    case("TwoPropZTest").run('TwoPropZTest "<",30,100,45,120').eq("Zvalue", z) \
        .eq("prob", stats.norm.cdf(z)).eq("phat1", p1).eq("phat2", p2).eq("phat", pp).calc(103, 513)
    zc = stats.norm.isf(0.025)
    lists(case("OneSampleZInt data form")).run("OneSampleZInt 0.95,0.5,list1") \
        .eq("LInterval", ma - zc * 0.5 / math.sqrt(na)).eq("RInterval", ma + zc * 0.5 / math.sqrt(na)) \
        .eq("xbar", ma).eq("sx", sa).calc(112, 2)
    tc = stats.t.isf(0.05, na - 1)
    lists(case("OneSampleTInt data form")).run("OneSampleTInt 0.9,list1") \
        .eq("LInterval", ma - tc * sa / math.sqrt(na)).eq("RInterval", ma + tc * sa / math.sqrt(na)) \
        .eq("nStat", na).calc(116, 2)
    half = zc * math.sqrt(0.5 ** 2 / na + 0.4 ** 2 / nb)
    lists(case("TwoSampleZInt data form")).run("TwoSampleZInt 0.95,0.5,0.4,list1,list2") \
        .eq("LInterval", ma - mb - half).eq("RInterval", ma - mb + half).calc(113, 2)
    half = stats.t.isf(0.025, welch) * math.sqrt(v1 + v2)
    lists(case("TwoSampleTInt data form, unpooled")).run("TwoSampleTInt 0.95,list1,list2") \
        .eq("LInterval", ma - mb - half).eq("RInterval", ma - mb + half).eq("df", welch).calc(117, 6)
    half = zc * math.sqrt(0.55 * 0.45 / 100)
    case("OnePropZInt").run("OnePropZInt 0.95,55,100").eq("LInterval", 0.55 - half) \
        .eq("RInterval", 0.55 + half).eq("phat", 0.55).calc(114, 1)
    half = zc * math.sqrt(p1 * (1 - p1) / 100 + p2 * (1 - p2) / 120)
    case("TwoPropZInt").run("TwoPropZInt 0.95,30,100,45,120").eq("LInterval", p1 - p2 - half) \
        .eq("RInterval", p1 - p2 + half).eq("n2", 120).calc(115, 1)
    lr = stats.linregress(X, Y)
    n = len(X)
    resid = [y - (lr.intercept + lr.slope * x) for x, y in zip(X, Y)]
    s = math.sqrt(sum(e * e for e in resid) / (n - 2))
    tv = lr.slope / lr.stderr
    case("LinRegTTest: a + b x").setup(f"{lst(X)}->list3").setup(f"{lst(Y)}->list4") \
        .run(f'LinRegTTest "{NE}",list3,list4').eq("Tvalue", tv).eq("prob", lr.pvalue).eq("df", n - 2) \
        .eq("aCoef", lr.intercept).eq("bCoef", lr.slope).eq("sStat", s).eq("rCorr", lr.rvalue) \
        .eq("r2", lr.rvalue ** 2).eq("seb", lr.stderr).calc(106, 2)
    obs = [[10, 20, 30], [25, 15, 20]]
    chi, pv, dof, _ = stats.chi2_contingency(obs, correction=False)
    case("ChiTest on a matrix").run("ChiTest [[10,20,30][25,15,20]]").eq("chi2", chi).eq("prob", pv) \
        .eq("df", dof).calc(107, 1)
    o, e = [12, 18, 25, 45], [20, 20, 25, 35]
    chi = sum((a - b) ** 2 / b for a, b in zip(o, e))
    case("ChiGOFTest").setup(f"{lst(o)}->list5").setup(f"{lst(e)}->list6").run("ChiGOFTest list5,list6,3") \
        .eq("chi2", chi).eq("prob", stats.chi2.sf(chi, 3)).eq("df", 3).calc(143, 2)
    factor = [1, 1, 1, 2, 2, 2, 3, 3, 3, 3]
    data = [6.1, 5.8, 6.4, 7.2, 7.0, 7.5, 5.0, 5.4, 5.1, 4.9]
    groups = [[d for f_, d in zip(factor, data) if f_ == k] for k in (1, 2, 3)]
    fv, pv = stats.f_oneway(*groups)
    grand = statistics.fmean(data)
    ssa = sum(len(g) * (statistics.fmean(g) - grand) ** 2 for g in groups)
    sse = sum(sum((x - statistics.fmean(g)) ** 2 for x in g) for g in groups)
    case("OneWayANOVA: factor list, then data").setup(f"{lst(factor)}->list1").setup(f"{lst(data)}->list2") \
        .run("OneWayANOVA list1,list2").eq("FvalueA", fv).eq("probA", pv).eq("dfA", 2).eq("SumSA", ssa) \
        .eq("MeanSA", ssa / 2).eq("dfErr", 7).eq("SumSErr", sse).eq("MeanSErr", sse / 7).calc(109, 1)
    two_way()


def two_way():
    # Balanced, two observations per cell: the classical sums of squares.
    a_levels, b_levels = [1, 2], [1, 2, 3]
    cells = {(1, 1): [4.1, 4.5], (1, 2): [5.2, 5.0], (1, 3): [6.3, 6.9],
             (2, 1): [4.8, 5.4], (2, 2): [6.1, 6.5], (2, 3): [6.0, 6.6]}
    fa, fb, y = [], [], []
    for (i, j), vs in cells.items():
        for v in vs:
            fa.append(i), fb.append(j), y.append(v)
    grand = statistics.fmean(y)
    r = 2
    ma = {i: statistics.fmean([v for (a, b), vs in cells.items() if a == i for v in vs]) for i in a_levels}
    mb = {j: statistics.fmean([v for (a, b), vs in cells.items() if b == j for v in vs]) for j in b_levels}
    ssa = len(b_levels) * r * sum((ma[i] - grand) ** 2 for i in a_levels)
    ssb = len(a_levels) * r * sum((mb[j] - grand) ** 2 for j in b_levels)
    ssab = r * sum((statistics.fmean(cells[(i, j)]) - ma[i] - mb[j] + grand) ** 2
                   for i in a_levels for j in b_levels)
    sse = sum((v - statistics.fmean(vs)) ** 2 for vs in cells.values() for v in vs)
    dfe = len(y) - len(cells)
    mse = sse / dfe
    c = case("TwoWayANOVA with repetition: 18 results, kind 110")
    c.setup(f"{lst(fa)}->list1").setup(f"{lst(fb)}->list2").setup(f"{lst(y)}->list3")
    c.run("TwoWayANOVA list1,list2,list3")
    for key, ss, df in (("A", ssa, 1), ("B", ssb, 2), ("AB", ssab, 2)):
        c.eq(f"SumS{key}", ss).eq(f"df{key}", df).eq(f"MeanS{key}", ss / df)
        c.eq(f"Fvalue{key}", ss / df / mse).eq(f"prob{key}", stats.f.sf(ss / df / mse, df, dfe))
    c.eq("dfErr", dfe).eq("SumSErr", sse).eq("MeanSErr", mse).calc(110, 1)
    # One observation per cell: no interaction term.
    single = {(1, 1): 4.1, (1, 2): 5.2, (1, 3): 6.3, (2, 1): 4.8, (2, 2): 6.1, (2, 3): 6.0}
    fa = [k[0] for k in single]
    fb = [k[1] for k in single]
    y = list(single.values())
    grand = statistics.fmean(y)
    ma = {i: statistics.fmean([v for k, v in single.items() if k[0] == i]) for i in a_levels}
    mb = {j: statistics.fmean([v for k, v in single.items() if k[1] == j]) for j in b_levels}
    ssa = 3 * sum((ma[i] - grand) ** 2 for i in a_levels)
    ssb = 2 * sum((mb[j] - grand) ** 2 for j in b_levels)
    sse = sum((v - grand) ** 2 for v in y) - ssa - ssb
    mse = sse / 2
    c = case("TwoWayANOVA without repetition: 13 results, kind 111")
    c.setup(f"{lst(fa)}->list1").setup(f"{lst(fb)}->list2").setup(f"{lst(y)}->list3")
    c.run("TwoWayANOVA list1,list2,list3")
    for key, ss, df in (("A", ssa, 1), ("B", ssb, 2)):
        c.eq(f"SumS{key}", ss).eq(f"df{key}", df).eq(f"Fvalue{key}", ss / df / mse)
        c.eq(f"prob{key}", stats.f.sf(ss / df / mse, df, 2))
    c.eq("SumSErr", sse).eq("dfErr", 2).none("SumSAB").none("FvalueAB").calc(111, 1)


def one_var(c, data):
    xs = [Fraction(str(v)) for v in data]
    n = len(xs)
    m = sum(xs) / n
    ss = sum((x - m) ** 2 for x in xs)
    c.eq("nStat", n).eq("xbar", m).eq("sumx", sum(xs)).eq("sumx2", sum(x * x for x in xs))
    c.eq("xsn", math.sqrt(ss / n)).eq("xsn1", math.sqrt(ss / (n - 1))).eq("sx", math.sqrt(ss / (n - 1)))
    c.eq("minX", min(xs)).eq("maxX", max(xs)).eq("MedStat", statistics.median(xs))


def fit_stats(c, y, predicted, params):
    sse = sum((a - b) ** 2 for a, b in zip(y, predicted))
    mean = statistics.fmean(y)
    sst = sum((a - mean) ** 2 for a in y)
    c.eq("r2", 1 - sse / sst).eq("MSe", sse / (len(y) - params))


def calculations():
    c = lists(case("OneVariable on list1"))
    c.run("OneVariable list1")
    one_var(c, A)
    c.calc(1, 0)
    freq = [1, 2, 1, 3, 1, 1, 2]
    c = lists(case("OneVariable with a frequency list")).setup(f"{lst(freq)}->list6")
    c.run("OneVariable list1,list6")
    one_var(c, [v for v, k in zip(A, freq) for _ in range(k)])
    c.calc(1, 0)
    c = lists(case("OneVariable: an empty first argument is list1; a number frequency counts once"))
    c.run("OneVariable ,3")
    one_var(c, A)
    xs, ys = X, Y
    c = case("TwoVariable").setup(f"{lst(xs)}->list3").setup(f"{lst(ys)}->list4")
    c.run("TwoVariable list3,list4")
    fy = [Fraction(str(v)) for v in ys]
    c.eq("nStat", len(xs)).eq("xbar", statistics.fmean(xs)).eq("ybar", sum(fy) / len(fy))
    c.eq("sumy", sum(fy)).eq("sumy2", sum(v * v for v in fy)).eq("sumxy", sum(x * y for x, y in zip(xs, fy)))
    c.eq("ysn1", statistics.stdev(fy)).eq("ysn", statistics.pstdev(fy)).eq("minY", min(fy)).eq("maxY", max(fy))
    c.calc(2, 0)
    # NIST Norris, with the certified values.
    rows = [line.split() for line in NORRIS.read_text().splitlines()]
    data = [(float(r[0]), float(r[1])) for r in rows[60:] if len(r) == 2]
    assert len(data) == 36
    c = case("LinearReg on NIST Norris: y = a x + b")
    c.setup(f"{lst([x for _, x in data])}->list1").setup(f"{lst([y for y, _ in data])}->list2")
    c.run("LinearReg list1,list2")
    c.eq("aCoef", 1.00211681802045).eq("bCoef", -0.262323073774029)
    c.eq("r2", 0.999993745883712).eq("rCorr", math.sqrt(0.999993745883712))
    c.eq("MSe", 0.884796396144373 ** 2).none("residual").calc(3, 0)
    px = [1, 2, 3, 4, 5, 6, 7, 8, 9]
    py = [3.2, 6.9, 13.1, 21.0, 31.2, 43.1, 56.8, 72.9, 91.0]
    for cmd, kind, degree in (("QuadReg", 5, 2), ("CubicReg", 6, 3), ("QuartReg", 7, 4)):
        coef = np.polyfit(px, py, degree)
        c = case(f"{cmd}: coefficients from the highest power").setup(f"{lst(px)}->list1").setup(f"{lst(py)}->list2")
        c.run(f"{cmd} list1,list2")
        for key, value in zip(("aCoef", "bCoef", "cCoef", "dCoef", "eCoef"), coef):
            c.eq(key, value)
        fit_stats(c, py, np.polyval(coef, px), degree + 1)
        c.calc(kind, 0)
    lx = [1, 2, 3, 4, 5, 6]
    ly = [1.1, 2.5, 3.2, 3.9, 4.2, 4.6]
    r = stats.linregress(np.log(lx), ly)
    c = case("LogReg: y = a + b ln x").setup(f"{lst(lx)}->list1").setup(f"{lst(ly)}->list2")
    c.run("LogReg list1,list2").eq("aCoef", r.intercept).eq("bCoef", r.slope).eq("rCorr", r.rvalue)
    c.eq("r2", r.rvalue ** 2).calc(8, 0)
    ey = [2.9, 4.1, 6.2, 8.8, 12.1, 17.9]
    r = stats.linregress(lx, np.log(ey))
    c = case("ExpReg: y = a e^(b x)").setup(f"{lst(lx)}->list1").setup(f"{lst(ey)}->list2")
    c.run("ExpReg list1,list2").eq("aCoef", math.exp(r.intercept)).eq("bCoef", r.slope)
    c.eq("rCorr", r.rvalue).eq("r2", r.rvalue ** 2).calc(9, 0)
    c = case("abExpReg: y = a b^x").setup(f"{lst(lx)}->list1").setup(f"{lst(ey)}->list2")
    c.run("abExpReg list1,list2").eq("aCoef", math.exp(r.intercept)).eq("bCoef", math.exp(r.slope))
    c.eq("rCorr", r.rvalue).calc(10, 0)
    r = stats.linregress(np.log(lx), np.log(ey))
    c = case("PowerReg: y = a x^b").setup(f"{lst(lx)}->list1").setup(f"{lst(ey)}->list2")
    c.run("PowerReg list1,list2").eq("aCoef", math.exp(r.intercept)).eq("bCoef", r.slope)
    c.eq("rCorr", r.rvalue).calc(11, 0)


def main():
    print(__doc__.split("\n\n")[0].replace('"""', "").replace("The", "# The", 1).replace("\n", "\n# "))
    print("# Made by tools/gen_prg_stat_cases.py (scipy " + __import__("scipy").__version__ + "); do not edit.")
    distributions()
    tests()
    calculations()
    print("\n===\n".join("\n".join(c.lines) for c in CASES))


if __name__ == "__main__":
    main()
