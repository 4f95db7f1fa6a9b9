#include "apps/statistics/stat_command_table.h"

#include <cstring>
#include <iterator>

#include "os/os_messages.h"

namespace tl {

namespace {

// Rows by command: caption message or name, kind, group, help message.
// 0 OneSampleZTest
constexpr StatFieldDesc kIn0[] = {
    {1887, nullptr, 6, 0, 1924},
    {0,
     "\xED\x72"
     "\xEC\xF0",
     2, 0, 1919},
    {0, "\xED\x78", 2, 0, 1946},
    {593, nullptr, 3, 1, 1894},
    {2076, nullptr, 4, 1, 1905},
    {0, "\xEE\x0C", 2, 2, 2209},
    {0, "n", 5, 2, 1939},
};
constexpr StatFieldDesc kOut0[] = {
    {0, "\xED\x72", 2, 0, 1924},
    {0, "z", 1, 0, 2014},
    {0, "prob", 1, 0, 2015},
    {0, "\xEE\x0C", 1, 0, 2209},
    {0,
     "s"
     "\xED\xE6",
     1, 1, 1941},
    {0, "n", 1, 0, 1939},
};
// 1 TwoSampleZTest
constexpr StatFieldDesc kIn1[] = {
    {1889, nullptr, 6, 0, 1926},
    {0,
     "\xED\x78"
     "\xEC\xF1",
     2, 0, 1929},
    {0,
     "\xED\x78"
     "\xEC\xF2",
     2, 0, 1930},
    {2070, nullptr, 3, 1, 1910},
    {2071, nullptr, 3, 1, 1911},
    {2072, nullptr, 4, 1, 1906},
    {2073, nullptr, 4, 1, 1907},
    {0,
     "\xEE\x0C"
     "\xEC\xF1",
     2, 2, 1916},
    {0,
     "n"
     "\xEC\xF1",
     5, 2, 1943},
    {0,
     "\xEE\x0C"
     "\xEC\xF2",
     2, 2, 1917},
    {0,
     "n"
     "\xEC\xF2",
     5, 2, 1944},
};
constexpr StatFieldDesc kOut1[] = {
    {0,
     "\xED\x72"
     "\xEC\xF1",
     3, 0, 1926},
    {0, "z", 1, 0, 2014},
    {0, "prob", 1, 0, 2015},
    {0,
     "\xEE\x0C"
     "\xEC\xF1",
     1, 0, 1916},
    {0,
     "\xEE\x0C"
     "\xEC\xF2",
     1, 0, 1917},
    {0,
     "s"
     "\xED\xE6"
     "\xEC\xF1",
     1, 1, 1949},
    {0,
     "s"
     "\xED\xE6"
     "\xEC\xF2",
     1, 1, 1952},
    {0,
     "n"
     "\xEC\xF1",
     1, 0, 1943},
    {0,
     "n"
     "\xEC\xF2",
     1, 0, 1944},
};
// 2 OnePropZTest
constexpr StatFieldDesc kIn2[] = {
    {1935, nullptr, 6, 0, 1937},
    {0,
     "p"
     "\xEC\xF0",
     2, 0, 1902},
    {0, "x", 5, 0, 1942},
    {0, "n", 5, 0, 1939},
};
constexpr StatFieldDesc kOut2[] = {
    {1935, nullptr, 2, 0, 1937}, {0, "z", 1, 0, 2014}, {0, "prob", 1, 0, 2015},
    {0, "\xEE\x0E", 1, 0, 2050}, {0, "n", 1, 0, 1939},
};
// 3 TwoPropZTest
constexpr StatFieldDesc kIn3[] = {
    {1922, nullptr, 6, 0, 1938},
    {0,
     "x"
     "\xEC\xF1",
     2, 0, 1896},
    {0,
     "n"
     "\xEC\xF1",
     5, 0, 1943},
    {0,
     "x"
     "\xEC\xF2",
     2, 0, 1897},
    {0,
     "n"
     "\xEC\xF2",
     5, 0, 1944},
};
constexpr StatFieldDesc kOut3[] = {
    {0,
     "p"
     "\xEC\xF1",
     3, 0, 1938},
    {0, "z", 1, 0, 2014},
    {0, "prob", 1, 0, 2015},
    {0,
     "\xEE\x0E"
     "\xEC\xF1",
     1, 0, 2017},
    {0,
     "\xEE\x0E"
     "\xEC\xF2",
     1, 0, 2018},
    {0, "\xEE\x0E", 1, 0, 2050},
    {0,
     "n"
     "\xEC\xF1",
     1, 0, 1943},
    {0,
     "n"
     "\xEC\xF2",
     1, 0, 1944},
};
// 4 OneSampleTTest
constexpr StatFieldDesc kIn4[] = {
    {1887, nullptr, 6, 0, 1925},
    {0,
     "\xED\x72"
     "\xEC\xF0",
     2, 0, 1919},
    {593, nullptr, 3, 1, 1894},
    {2076, nullptr, 4, 1, 1905},
    {0, "\xEE\x0C", 2, 2, 2209},
    {0,
     "s"
     "\xED\xE6",
     2, 2, 1941},
    {0, "n", 5, 2, 1939},
};
constexpr StatFieldDesc kOut4[] = {
    {0, "\xED\x72", 2, 0, 1925},
    {0, "t", 1, 0, 2019},
    {0, "prob", 1, 0, 2015},
    {0, "\xEE\x0C", 1, 0, 2209},
    {0,
     "s"
     "\xED\xE6",
     1, 0, 1941},
    {0, "n", 1, 0, 1939},
};
// 5 TwoSampleTTest
constexpr StatFieldDesc kIn5[] = {
    {1889, nullptr, 6, 0, 1936},
    {2070, nullptr, 3, 1, 1910},
    {2071, nullptr, 3, 1, 1911},
    {2072, nullptr, 4, 1, 1906},
    {2073, nullptr, 4, 1, 1907},
    {0,
     "\xEE\x0C"
     "\xEC\xF1",
     2, 2, 1916},
    {0,
     "s"
     "\xED\xE6"
     "\xEC\xF1",
     2, 2, 1949},
    {0,
     "n"
     "\xEC\xF1",
     5, 2, 1943},
    {0,
     "\xEE\x0C"
     "\xEC\xF2",
     2, 2, 1917},
    {0,
     "s"
     "\xED\xE6"
     "\xEC\xF2",
     2, 2, 1952},
    {0,
     "n"
     "\xEC\xF2",
     5, 2, 1944},
    {1923, nullptr, 7, 0, 1921},
};
constexpr StatFieldDesc kOut5[] = {
    {0,
     "\xED\x72"
     "\xEC\xF1",
     3, 0, 1936},
    {0, "t", 1, 0, 2019},
    {0, "prob", 1, 0, 2015},
    {0, "df", 1, 0, 2210},
    {0,
     "\xEE\x0C"
     "\xEC\xF1",
     1, 0, 1916},
    {0,
     "\xEE\x0C"
     "\xEC\xF2",
     1, 0, 1917},
    {0,
     "s"
     "\xED\xE6"
     "\xEC\xF1",
     1, 0, 1949},
    {0,
     "s"
     "\xED\xE6"
     "\xEC\xF2",
     1, 0, 1952},
    {0, "sp", 1, 3, 2020},
    {0,
     "n"
     "\xEC\xF1",
     1, 0, 1943},
    {0,
     "n"
     "\xEC\xF2",
     1, 0, 1944},
};
// 6 LinRegTTest
constexpr StatFieldDesc kIn6[] = {
    {1888, nullptr, 6, 0, 1954},
    {2074, nullptr, 3, 0, 1956},
    {2075, nullptr, 3, 0, 1957},
    {2076, nullptr, 4, 0, 1905},
};
constexpr StatFieldDesc kOut6[] = {
    {0,
     "\xED\x5B"
     "=a+b"
     "\xEE\x92"
     "x",
     6, 0, 1954},
    {0,
     "\xED\x68"
     "%s0 & "
     "\xED\x77"
     "%s0",
     4, 0, 1954},
    {0, "t", 1, 0, 2019},
    {0, "prob", 1, 0, 2015},
    {0, "df", 1, 0, 2210},
    {0, "a", 1, 0, 2021},
    {0, "b", 1, 0, 2022},
    {0, "se", 1, 0, 2023},
    {0, "r", 1, 0, 2024},
    {0,
     "r"
     "\xED\xF2",
     1, 0, 2025},
    {0, "SEb", 1, 0, 2026},
};
// 7 ChiTest
constexpr StatFieldDesc kIn7[] = {
    {2081, nullptr, 2, 0, 1918},
};
constexpr StatFieldDesc kOut7[] = {
    {0,
     "\xED\x7C"
     "\xED\xF2",
     1, 0, 2027},
    {0, "prob", 1, 0, 2015},
    {0, "df", 1, 0, 2210},
    {2068, nullptr, 5, 5, 2028},
    {2069, nullptr, 5, 5, 2029},
};
// 8 TwoSampleFTest
constexpr StatFieldDesc kIn8[] = {
    {1890, nullptr, 6, 0, 1931},
    {2070, nullptr, 3, 1, 1910},
    {2071, nullptr, 3, 1, 1911},
    {2072, nullptr, 4, 1, 1906},
    {2073, nullptr, 4, 1, 1907},
    {0,
     "s"
     "\xED\xE6"
     "\xEC\xF1",
     2, 2, 1949},
    {0,
     "n"
     "\xEC\xF1",
     5, 2, 1943},
    {0,
     "s"
     "\xED\xE6"
     "\xEC\xF2",
     2, 2, 1952},
    {0,
     "n"
     "\xEC\xF2",
     5, 2, 1944},
};
constexpr StatFieldDesc kOut8[] = {
    {0,
     "\xED\x78"
     "\xEC\xF1",
     3, 0, 1931},
    {1070, nullptr, 1, 0, 2016},
    {0, "prob", 1, 0, 2015},
    {0,
     "\xEE\x0C"
     "\xEC\xF1",
     1, 1, 1916},
    {0,
     "\xEE\x0C"
     "\xEC\xF2",
     1, 1, 1917},
    {0,
     "s"
     "\xED\xE6"
     "\xEC\xF1",
     1, 0, 1949},
    {0,
     "s"
     "\xED\xE6"
     "\xEC\xF2",
     1, 0, 1952},
    {0,
     "n"
     "\xEC\xF1",
     1, 0, 1943},
    {0,
     "n"
     "\xEC\xF2",
     1, 0, 1944},
};
// 9 OneWayANOVA
constexpr StatFieldDesc kIn9[] = {
    {593, nullptr, 8, 0, 1912}, {593, nullptr, 8, 0, 1912}, {593, nullptr, 8, 0, 1912},
    {593, nullptr, 8, 0, 1912}, {593, nullptr, 8, 0, 1912}, {593, nullptr, 8, 0, 1912},
};
constexpr StatFieldDesc kOut9[] = {
    {0, "A df", 1, 0, 2030},  {0, "Errdf", 1, 0, 2033}, {0, "A SS", 1, 0, 2034},
    {0, "ErrSS", 1, 0, 2037}, {0, "A MS", 1, 0, 2038},  {0, "ErrMS", 1, 0, 2041},
    {0, "A F", 1, 0, 2042},   {0, "A p", 1, 0, 2045},
};
// 10 TwoWayANOVA
constexpr StatFieldDesc kIn10[] = {
    {1903, nullptr, 3, 0, 1908},
    {1904, nullptr, 3, 0, 1909},
    {1901, nullptr, 3, 0, 1912},
};
constexpr StatFieldDesc kOut10[] = {
    {0, "A df", 1, 0, 2030},  {0, "B df", 1, 0, 2031},  {0, "AB df", 1, 0, 2032},
    {0, "Errdf", 1, 0, 2033}, {0, "A SS", 1, 0, 2034},  {0, "B SS", 1, 0, 2035},
    {0, "AB SS", 1, 0, 2036}, {0, "ErrSS", 1, 0, 2037}, {0, "A MS", 1, 0, 2038},
    {0, "B MS", 1, 0, 2039},  {0, "AB MS", 1, 0, 2040}, {0, "ErrMS", 1, 0, 2041},
    {0, "A F", 1, 0, 2042},   {0, "B F", 1, 0, 2043},   {0, "AB F", 1, 0, 2044},
    {0, "A p", 1, 0, 2045},   {0, "B p", 1, 0, 2046},   {0, "AB p", 1, 0, 2047},
};
// 11 OneSampleZInt
constexpr StatFieldDesc kIn11[] = {
    {1891, nullptr, 2, 0, 1892}, {0, "\xED\x78", 2, 0, 1946}, {593, nullptr, 3, 1, 1912},
    {2076, nullptr, 4, 1, 1905}, {0, "\xEE\x0C", 2, 2, 2209}, {0, "n", 5, 2, 1939},
};
constexpr StatFieldDesc kOut11[] = {
    {747, nullptr, 1, 0, 2048},
    {748, nullptr, 1, 0, 2049},
    {0, "\xEE\x0C", 1, 0, 2209},
    {0,
     "s"
     "\xED\xE6",
     1, 1, 1941},
    {0, "n", 1, 0, 1939},
};
// 12 TwoSampleZInt
constexpr StatFieldDesc kIn12[] = {
    {1891, nullptr, 2, 0, 1892},
    {0,
     "\xED\x78"
     "\xEC\xF1",
     2, 0, 1929},
    {0,
     "\xED\x78"
     "\xEC\xF2",
     2, 0, 1930},
    {2070, nullptr, 3, 1, 1910},
    {2071, nullptr, 3, 1, 1911},
    {2072, nullptr, 4, 1, 1906},
    {2073, nullptr, 4, 1, 1907},
    {0,
     "\xEE\x0C"
     "\xEC\xF1",
     2, 2, 1916},
    {0,
     "n"
     "\xEC\xF1",
     5, 2, 1943},
    {0,
     "\xEE\x0C"
     "\xEC\xF2",
     2, 2, 1917},
    {0,
     "n"
     "\xEC\xF2",
     5, 2, 1944},
};
constexpr StatFieldDesc kOut12[] = {
    {747, nullptr, 1, 0, 2048},
    {748, nullptr, 1, 0, 2049},
    {0,
     "\xEE\x0C"
     "\xEC\xF1",
     1, 0, 1916},
    {0,
     "\xEE\x0C"
     "\xEC\xF2",
     1, 0, 1917},
    {0,
     "s"
     "\xED\xE6"
     "\xEC\xF1",
     1, 1, 1947},
    {0,
     "s"
     "\xED\xE6"
     "\xEC\xF2",
     1, 1, 1950},
    {0,
     "n"
     "\xEC\xF1",
     1, 0, 1943},
    {0,
     "n"
     "\xEC\xF2",
     1, 0, 1944},
};
// 13 OnePropZInt
constexpr StatFieldDesc kIn13[] = {
    {1891, nullptr, 2, 0, 1892},
    {0, "x", 5, 0, 1893},
    {0, "n", 5, 0, 1939},
};
constexpr StatFieldDesc kOut13[] = {
    {747, nullptr, 1, 0, 2048},
    {748, nullptr, 1, 0, 2049},
    {0, "\xEE\x0E", 1, 0, 2050},
    {0, "n", 1, 0, 1939},
};
// 14 TwoPropZInt
constexpr StatFieldDesc kIn14[] = {
    {1891, nullptr, 2, 0, 1892},
    {0,
     "x"
     "\xEC\xF1",
     2, 0, 1896},
    {0,
     "n"
     "\xEC\xF1",
     5, 0, 1943},
    {0,
     "x"
     "\xEC\xF2",
     2, 0, 1897},
    {0,
     "n"
     "\xEC\xF2",
     5, 0, 1944},
};
constexpr StatFieldDesc kOut14[] = {
    {747, nullptr, 1, 0, 2048},
    {748, nullptr, 1, 0, 2049},
    {0,
     "\xEE\x0E"
     "\xEC\xF1",
     1, 0, 2017},
    {0,
     "\xEE\x0E"
     "\xEC\xF2",
     1, 0, 2018},
    {0,
     "n"
     "\xEC\xF1",
     1, 0, 1943},
    {0,
     "n"
     "\xEC\xF2",
     1, 0, 1944},
};
// 15 OneSampleTInt
constexpr StatFieldDesc kIn15[] = {
    {1891, nullptr, 2, 0, 1892},
    {593, nullptr, 3, 1, 1912},
    {2076, nullptr, 4, 1, 1905},
    {0, "\xEE\x0C", 2, 2, 2209},
    {0,
     "s"
     "\xED\xE6",
     2, 2, 1940},
    {0, "n", 5, 2, 1939},
};
constexpr StatFieldDesc kOut15[] = {
    {747, nullptr, 1, 0, 2048},
    {748, nullptr, 1, 0, 2049},
    {0, "\xEE\x0C", 1, 0, 2209},
    {0,
     "s"
     "\xED\xE6",
     1, 0, 1940},
    {0, "n", 1, 0, 1939},
};
// 16 TwoSampleTInt
constexpr StatFieldDesc kIn16[] = {
    {1891, nullptr, 2, 0, 1892},
    {2070, nullptr, 3, 1, 1910},
    {2071, nullptr, 3, 1, 1911},
    {2072, nullptr, 4, 1, 1906},
    {2073, nullptr, 4, 1, 1907},
    {0,
     "\xEE\x0C"
     "\xEC\xF1",
     2, 2, 1916},
    {0,
     "s"
     "\xED\xE6"
     "\xEC\xF1",
     2, 2, 1947},
    {0,
     "n"
     "\xEC\xF1",
     5, 2, 1943},
    {0,
     "\xEE\x0C"
     "\xEC\xF2",
     2, 2, 1917},
    {0,
     "s"
     "\xED\xE6"
     "\xEC\xF2",
     2, 2, 1950},
    {0,
     "n"
     "\xEC\xF2",
     5, 2, 1944},
    {1923, nullptr, 7, 0, 1921},
};
constexpr StatFieldDesc kOut16[] = {
    {747, nullptr, 1, 0, 2048},
    {748, nullptr, 1, 0, 2049},
    {0, "df", 1, 0, 2210},
    {0,
     "\xEE\x0C"
     "\xEC\xF1",
     1, 0, 1916},
    {0,
     "\xEE\x0C"
     "\xEC\xF2",
     1, 0, 1917},
    {0,
     "s"
     "\xED\xE6"
     "\xEC\xF1",
     1, 0, 1947},
    {0,
     "s"
     "\xED\xE6"
     "\xEC\xF2",
     1, 0, 1950},
    {0, "sp", 1, 3, 2020},
    {0,
     "n"
     "\xEC\xF1",
     1, 0, 1943},
    {0,
     "n"
     "\xEC\xF2",
     1, 0, 1944},
};
// 17 NormPD
constexpr StatFieldDesc kIn17[] = {
    {0, "x", 2, 0, 1895},
    {0, "\xED\x78", 2, 0, 1946},
    {0, "\xED\x72", 2, 0, 1914},
};
constexpr StatFieldDesc kOut17[] = {
    {0, "prob", 1, 0, 2051},
    {0, "x", 1, 6, 1895},
    {0, "\xED\x78", 1, 6, 1946},
    {0, "\xED\x72", 1, 6, 1914},
};
// 18 NormCD
constexpr StatFieldDesc kIn18[] = {
    {747, nullptr, 2, 0, 1913},
    {748, nullptr, 2, 0, 1955},
    {0, "\xED\x78", 2, 0, 1946},
    {0, "\xED\x72", 2, 0, 1914},
};
constexpr StatFieldDesc kOut18[] = {
    {0, "prob", 1, 0, 2211},     {2077, nullptr, 1, 0, 2052}, {2078, nullptr, 1, 0, 2053},
    {0, "\xED\x78", 1, 6, 1946}, {0, "\xED\x72", 1, 6, 1914},
};
// 19 InvNormCD
constexpr StatFieldDesc kIn19[] = {
    {1953, nullptr, 9, 0, 1934},
    {0, "prob", 2, 0, 1933},
    {0, "\xED\x78", 2, 0, 1946},
    {0, "\xED\x72", 2, 0, 1914},
};
constexpr StatFieldDesc kOut19[] = {
    {0,
     "x"
     "\xEC\xF1"
     "InvN",
     1, 0, 2055},
    {0,
     "x"
     "\xEC\xF2"
     "InvN",
     1, 3, 2054},
    {0, "prob", 1, 6, 1933},
    {0, "\xED\x78", 1, 6, 1946},
    {0, "\xED\x72", 1, 6, 1914},
};
// 20 TPD
constexpr StatFieldDesc kIn20[] = {
    {0, "x", 2, 0, 1895},
    {0, "df", 2, 0, 2210},
};
constexpr StatFieldDesc kOut20[] = {
    {0, "prob", 1, 0, 2056},
    {0, "x", 1, 6, 1895},
    {0, "df", 1, 6, 2210},
};
// 21 TCD
constexpr StatFieldDesc kIn21[] = {
    {747, nullptr, 2, 0, 1913},
    {748, nullptr, 2, 0, 1955},
    {0, "df", 2, 0, 2210},
};
constexpr StatFieldDesc kOut21[] = {
    {0, "prob", 1, 0, 2057},
    {2079, nullptr, 1, 0, 1913},
    {2080, nullptr, 1, 0, 1955},
    {0, "df", 1, 6, 2210},
};
// 22 ChiPD
constexpr StatFieldDesc kIn22[] = {
    {0, "x", 2, 0, 1895},
    {0, "df", 2, 0, 1898},
};
constexpr StatFieldDesc kOut22[] = {
    {0, "prob", 1, 0, 2058},
    {0, "x", 1, 6, 1895},
    {0, "df", 1, 6, 1898},
};
// 23 ChiCD
constexpr StatFieldDesc kIn23[] = {
    {747, nullptr, 2, 0, 1913},
    {748, nullptr, 2, 0, 1955},
    {0, "df", 2, 0, 1898},
};
constexpr StatFieldDesc kOut23[] = {
    {0, "prob", 1, 0, 2059},
    {747, nullptr, 1, 6, 1913},
    {748, nullptr, 1, 6, 1955},
    {0, "df", 1, 6, 1898},
};
// 24 FPD
constexpr StatFieldDesc kIn24[] = {
    {0, "x", 2, 0, 1895},
    {0, "n:df", 2, 0, 1900},
    {0, "d:df", 2, 0, 1899},
};
constexpr StatFieldDesc kOut24[] = {
    {0, "prob", 1, 0, 2060},
    {0, "x", 1, 6, 1895},
    {0, "n:df", 1, 6, 1900},
    {0, "d:df", 1, 6, 1899},
};
// 25 FCD
constexpr StatFieldDesc kIn25[] = {
    {747, nullptr, 2, 0, 1913},
    {748, nullptr, 2, 0, 1955},
    {0, "n:df", 2, 0, 1900},
    {0, "d:df", 2, 0, 1899},
};
constexpr StatFieldDesc kOut25[] = {
    {0, "prob", 1, 0, 2061}, {747, nullptr, 1, 6, 1913}, {748, nullptr, 1, 6, 1955},
    {0, "n:df", 1, 6, 1900}, {0, "d:df", 1, 6, 1899},
};
// 26 BinomialPD
constexpr StatFieldDesc kIn26[] = {
    {0, "x", 2, 0, 1945},
    {2082, nullptr, 2, 0, 1920},
    {0, "pos", 2, 0, 1932},
};
constexpr StatFieldDesc kOut26[] = {
    {0, "prob", 1, 0, 2062},
    {0, "x", 1, 6, 1945},
    {2082, nullptr, 1, 6, 1920},
    {0, "pos", 1, 6, 1932},
};
// 27 BinomialCD
constexpr StatFieldDesc kIn27[] = {
    {747, nullptr, 2, 0, 1913},
    {748, nullptr, 2, 0, 1955},
    {2082, nullptr, 2, 0, 1920},
    {0, "pos", 2, 0, 1932},
};
constexpr StatFieldDesc kOut27[] = {
    {0, "prob", 1, 0, 2063},     {747, nullptr, 1, 6, 1913}, {748, nullptr, 1, 6, 1955},
    {2082, nullptr, 1, 6, 1920}, {0, "pos", 1, 6, 1932},
};
// 28 PoissonPD
constexpr StatFieldDesc kIn28[] = {
    {0, "x", 2, 0, 1945},
    {0, "\xED\x71", 2, 0, 1915},
};
constexpr StatFieldDesc kOut28[] = {
    {0, "prob", 1, 0, 2064},
    {0, "x", 1, 6, 1945},
    {0, "\xED\x71", 1, 6, 1915},
};
// 29 PoissonCD
constexpr StatFieldDesc kIn29[] = {
    {747, nullptr, 2, 0, 1913},
    {748, nullptr, 2, 0, 1955},
    {0, "\xED\x71", 2, 0, 1915},
};
constexpr StatFieldDesc kOut29[] = {
    {0, "prob", 1, 0, 2065},
    {747, nullptr, 1, 6, 1913},
    {748, nullptr, 1, 6, 1955},
    {0, "\xED\x71", 1, 6, 1915},
};
// 30 GeoPD
constexpr StatFieldDesc kIn30[] = {
    {0, "x", 2, 0, 1945},
    {0, "pos", 2, 0, 1932},
};
constexpr StatFieldDesc kOut30[] = {
    {0, "prob", 1, 0, 2066},
    {0, "x", 1, 6, 1945},
    {0, "pos", 1, 6, 1932},
};
// 31 GeoCD
constexpr StatFieldDesc kIn31[] = {
    {747, nullptr, 2, 0, 1913},
    {748, nullptr, 2, 0, 1955},
    {0, "pos", 2, 0, 1932},
};
constexpr StatFieldDesc kOut31[] = {
    {0, "prob", 1, 0, 2067},
    {747, nullptr, 1, 6, 1913},
    {748, nullptr, 1, 6, 1955},
    {0, "pos", 1, 6, 1932},
};
// 32 InvChiCD
constexpr StatFieldDesc kIn32[] = {
    {0, "prob", 2, 0, 1933},
    {0, "df", 2, 0, 1898},
};
constexpr StatFieldDesc kOut32[] = {
    {0, "xInv", 1, 0, 1895},
    {0, "prob", 1, 6, 1933},
    {0, "df", 1, 6, 1898},
};
// 33 InvTCD
constexpr StatFieldDesc kIn33[] = {
    {0, "prob", 2, 0, 1933},
    {0, "df", 2, 0, 2210},
};
constexpr StatFieldDesc kOut33[] = {
    {0, "xInv", 1, 0, 1895},
    {0, "prob", 1, 6, 1933},
    {0, "df", 1, 6, 2210},
};
// 34 InvFCD
constexpr StatFieldDesc kIn34[] = {
    {0, "prob", 2, 0, 1933},
    {0, "n:df", 2, 0, 1900},
    {0, "d:df", 2, 0, 1899},
};
constexpr StatFieldDesc kOut34[] = {
    {0, "xInv", 1, 0, 1895},
    {0, "prob", 1, 6, 1933},
    {0, "n:df", 1, 6, 1900},
    {0, "d:df", 1, 6, 1899},
};
// 35 InvBinomialCD
constexpr StatFieldDesc kIn35[] = {
    {0, "prob", 2, 0, 1933},
    {2082, nullptr, 2, 0, 1920},
    {0, "pos", 2, 0, 1932},
};
constexpr StatFieldDesc kOut35[] = {
    {0, "xInv", 1, 0, 1895},  {0, "prob", 1, 6, 1933},       {2082, nullptr, 1, 6, 1920},
    {0, "pos", 1, 6, 1932},   {0, "----------", 7, 0, 1895}, {0, "prob-", 6, 0, 1895},
    {0, "*xInv", 1, 5, 1895},
};
// 36 InvPoissonCD
constexpr StatFieldDesc kIn36[] = {
    {0, "prob", 2, 0, 1933},
    {0, "\xED\x71", 2, 0, 1915},
};
constexpr StatFieldDesc kOut36[] = {
    {0, "xInv", 1, 0, 1895},       {0, "prob", 1, 6, 1933},  {0, "\xED\x71", 1, 6, 1915},
    {0, "----------", 7, 0, 1895}, {0, "prob-", 6, 0, 1895}, {0, "*xInv", 1, 5, 1895},
};
// 37 InvGeoCD
constexpr StatFieldDesc kIn37[] = {
    {0, "prob", 2, 0, 1933},
    {0, "pos", 2, 0, 1932},
};
constexpr StatFieldDesc kOut37[] = {
    {0, "xInv", 1, 0, 1895},       {0, "prob", 1, 6, 1933},  {0, "pos", 1, 6, 1932},
    {0, "----------", 7, 0, 1895}, {0, "prob-", 6, 0, 1895}, {0, "*xInv", 1, 5, 1895},
};
// 53 hypergeoPD
constexpr StatFieldDesc kIn53[] = {
    {0, "x", 2, 0, 2221},
    {0, "n", 2, 0, 2222},
    {0, "M", 2, 0, 2223},
    {0, "N", 2, 0, 2224},
};
constexpr StatFieldDesc kOut53[] = {
    {0, "prob", 1, 0, 2066}, {0, "x", 1, 6, 2221}, {0, "n", 1, 6, 2222},
    {0, "M", 1, 6, 2223},    {0, "N", 1, 6, 2224},
};
// 54 hypergeoCD
constexpr StatFieldDesc kIn54[] = {
    {747, nullptr, 2, 0, 1913}, {748, nullptr, 2, 0, 1955}, {0, "n", 2, 0, 2222},
    {0, "M", 2, 0, 2223},       {0, "N", 2, 0, 2224},
};
constexpr StatFieldDesc kOut54[] = {
    {0, "prob", 1, 0, 2067}, {747, nullptr, 1, 6, 1913}, {748, nullptr, 1, 6, 1955},
    {0, "n", 1, 6, 2222},    {0, "M", 1, 6, 2223},       {0, "N", 1, 6, 2224},
};
// 55 invHypergeoCD
constexpr StatFieldDesc kIn55[] = {
    {0, "prob", 2, 0, 1933},
    {0, "n", 2, 0, 2222},
    {0, "M", 2, 0, 2223},
    {0, "N", 2, 0, 2224},
};
constexpr StatFieldDesc kOut55[] = {
    {0, "xInv", 1, 0, 2221},  {0, "prob", 1, 6, 1933},  {0, "n", 1, 6, 2222},
    {0, "M", 1, 6, 2223},     {0, "N", 1, 6, 2224},     {0, "----------", 7, 0, 1895},
    {0, "prob-", 6, 0, 1895}, {0, "*xInv", 1, 5, 2221},
};
// 56 ChiGOFTest
constexpr StatFieldDesc kIn56[] = {
    {2068, nullptr, 3, 1, 1910}, {2069, nullptr, 3, 1, 1911}, {2068, nullptr, 1, 2, 1910},
    {2069, nullptr, 1, 2, 1911}, {0, "df", 1, 0, 2210},
};
constexpr StatFieldDesc kOut56[] = {
    {0,
     "\xED\x7C"
     "\xED\xF2",
     1, 0, 2027},
    {0, "prob", 1, 0, 2015},
    {0, "df", 1, 0, 2210},
    {0, "Contrib", 5, 5, 2242},
};

}  // namespace

const StatCommandRecord kStatCommandTable[kStatCommandCount] = {
    {7, kIn0, 6, kOut0, 4, 1, 1958, "OneSampleZTest"},     // 0
    {11, kIn1, 9, kOut1, 4, 1, 1959, "TwoSampleZTest"},    // 1
    {4, kIn2, 5, kOut2, 0, 0, 1960, "OnePropZTest"},       // 2
    {5, kIn3, 8, kOut3, 0, 0, 1961, "TwoPropZTest"},       // 3
    {7, kIn4, 6, kOut4, 4, 1, 1962, "OneSampleTTest"},     // 4
    {12, kIn5, 11, kOut5, 4, 1, 1963, "TwoSampleTTest"},   // 5
    {4, kIn6, 11, kOut6, 0, 0, 1964, "LinRegTTest"},       // 6
    {1, kIn7, 5, kOut7, 0, 0, 1965, "ChiTest"},            // 7
    {9, kIn8, 9, kOut8, 4, 1, 1966, "TwoSampleFTest"},     // 8
    {6, kIn9, 8, kOut9, 0, 0, 1967, "OneWayANOVA"},        // 9
    {3, kIn10, 18, kOut10, 0, 0, 1968, "TwoWayANOVA"},     // 10
    {6, kIn11, 5, kOut11, 4, 1, 1969, "OneSampleZInt"},    // 11
    {11, kIn12, 8, kOut12, 4, 1, 1970, "TwoSampleZInt"},   // 12
    {3, kIn13, 4, kOut13, 0, 0, 1971, "OnePropZInt"},      // 13
    {5, kIn14, 6, kOut14, 0, 0, 1972, "TwoPropZInt"},      // 14
    {6, kIn15, 5, kOut15, 4, 1, 1973, "OneSampleTInt"},    // 15
    {12, kIn16, 10, kOut16, 4, 1, 1974, "TwoSampleTInt"},  // 16
    {3, kIn17, 4, kOut17, 0, 0, 1975, "NormPD"},           // 17
    {4, kIn18, 5, kOut18, 0, 0, 1976, "NormCD"},           // 18
    {4, kIn19, 5, kOut19, 4, 0, 1977, "InvNormCD"},        // 19
    {2, kIn20, 3, kOut20, 0, 0, 1978, "TPD"},              // 20
    {3, kIn21, 4, kOut21, 0, 0, 1979, "TCD"},              // 21
    {2, kIn22, 3, kOut22, 0, 0, 1980, "ChiPD"},            // 22
    {3, kIn23, 4, kOut23, 0, 0, 1981, "ChiCD"},            // 23
    {3, kIn24, 4, kOut24, 0, 0, 1982, "FPD"},              // 24
    {4, kIn25, 5, kOut25, 0, 0, 1983, "FCD"},              // 25
    {3, kIn26, 4, kOut26, 0, 0, 1984, "BinomialPD"},       // 26
    {4, kIn27, 5, kOut27, 0, 0, 1985, "BinomialCD"},       // 27
    {2, kIn28, 3, kOut28, 0, 0, 1986, "PoissonPD"},        // 28
    {3, kIn29, 4, kOut29, 0, 0, 1987, "PoissonCD"},        // 29
    {2, kIn30, 3, kOut30, 0, 0, 1988, "GeoPD"},            // 30
    {3, kIn31, 4, kOut31, 0, 0, 1989, "GeoCD"},            // 31
    {2, kIn32, 3, kOut32, 0, 0, 2160, "InvChiCD"},         // 32
    {2, kIn33, 3, kOut33, 0, 0, 2161, "InvTCD"},           // 33
    {3, kIn34, 4, kOut34, 0, 0, 2162, "InvFCD"},           // 34
    {3, kIn35, 7, kOut35, 0, 0, 2163, "InvBinomialCD"},    // 35
    {2, kIn36, 6, kOut36, 0, 0, 2164, "InvPoissonCD"},     // 36
    {2, kIn37, 6, kOut37, 0, 0, 2165, "InvGeoCD"},         // 37
    {},                                                    // 38
    {},                                                    // 39
    {},                                                    // 40
    {},                                                    // 41
    {},                                                    // 42
    {},                                                    // 43
    {},                                                    // 44
    {},                                                    // 45
    {},                                                    // 46
    {},                                                    // 47
    {},                                                    // 48
    {},                                                    // 49
    {},                                                    // 50
    {},                                                    // 51
    {},                                                    // 52
    {4, kIn53, 5, kOut53, 0, 0, 2218, "hypergeoPD"},       // 53
    {5, kIn54, 6, kOut54, 0, 0, 2219, "hypergeoCD"},       // 54
    {4, kIn55, 8, kOut55, 0, 0, 2220, "invHypergeoCD"},    // 55
    {5, kIn56, 4, kOut56, 0, 0, 2241, "ChiGOFTest"},       // 56
};

namespace {

constexpr StatCommandRecord kNoCommand = {};

constexpr std::int16_t kWizardTextIds[kStatWizardTextCount] = {
    0,    40,   2083, 1990, 595,  596,  597,  598,  599,  600,  601,  602,  603,  604, 605, 2101,
    2102, 2103, 2104, 2105, 2106, 612,  613,  614,  615,  616,  617,  618,  619,  620, 621, 622,
    623,  624,  625,  626,  2166, 2167, 2168, 2169, 2170, 2171, 1991, 131,  593,  594, 173, 719,
    1991, 1993, 1994, 2239, 1995, 840,  1450, 141,  140,  2215, 2216, 2217, 2238, 117,
};

constexpr int kTests[] = {0, 1, 2, 3, 4, 5, 6, 7, 56, 8, 9, 10};
constexpr int kIntervals[] = {11, 12, 13, 14, 15, 16};
constexpr int kDistributions[] = {17, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 53, 54};
constexpr int kInverses[] = {19, 33, 32, 34, 35, 36, 37, 55};

constexpr StatGraphKind kGraphKinds[kStatCommandCount] = {
    {1, 0}, {1, 1}, {1, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 9}, {3, 0}, {4, 1}, {8, 0}, {0, 0}, {1, 6},
    {1, 7}, {1, 4}, {1, 5}, {2, 6}, {2, 7}, {1, 2}, {1, 3}, {1, 8}, {2, 2}, {2, 3}, {3, 2}, {3, 3},
    {4, 2}, {4, 3}, {5, 2}, {5, 3}, {6, 2}, {6, 3}, {7, 2}, {7, 3}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {9, 2}, {9, 3}, {0, 0}, {3, 0},
};

constexpr int kOneWayOrder[] = {0, 4, 2, 6, 7, 1, 5, 3};
constexpr int kTwoWayOrder[] = {0, 8, 4, 12, 15, 1, 9, 5, 13, 16, 2, 10, 6, 14, 17, 3, 11, 7};

const char* Message(int id) {
    const char* text = OsGetMessage(id);
    return text ? text : "";
}

bool Visible(const StatFieldDesc& row) {
    return row.group == StatGroup::kAlways || row.group == StatGroup::kVariableForm;
}

}  // namespace

const StatCommandRecord& StatCommand(int command) {
    if (command < 0 || command >= kStatCommandCount) return kNoCommand;
    return kStatCommandTable[command];
}

const char* StatFieldCaption(const StatFieldDesc& row) {
    if (row.caption != 0) return Message(row.caption);
    return row.name ? row.name : "";
}

int StatCountVisibleField(const StatFieldDesc* rows, int count, int n) {
    for (int i = 0; i < count; ++i)
        if (Visible(rows[i]) && n-- == 0) return i;
    return count;
}

const char* StatCmdFieldText(int command, int n, bool description) {
    const int row = command - 620;
    if (!((row >= 17 && row <= 37) || (row >= 53 && row <= 56)) || n < 0) return nullptr;
    const StatCommandRecord& c = kStatCommandTable[row];
    const int i = StatCountVisibleField(c.inputs, c.inputCount, n);
    if (i >= c.inputCount) return nullptr;
    return description ? Message(c.inputs[i].description) : StatFieldCaption(c.inputs[i]);
}

int StatWizardTextId(int n) {
    return n > 0 && n < kStatWizardTextCount ? kWizardTextIds[n] : 0;
}

const char* StatWizardTextGet(int n) {
    const int id = StatWizardTextId(n);
    return id ? Message(id) : "";
}

int StatCommandTextIndex(int command) {
    return StatCommand(command).name ? command + 4 : 0;
}

const char* StatCommandDisplayName(int command) {
    return StatWizardTextGet(StatCommandTextIndex(command));
}

static const int* Category(int category, int& count) {
    switch (category) {
        case 0:
            count = int(std::size(kTests));
            return kTests;
        case 1:
            count = int(std::size(kIntervals));
            return kIntervals;
        case 2:
            count = int(std::size(kDistributions));
            return kDistributions;
        case 3:
            count = int(std::size(kInverses));
            return kInverses;
        default:
            count = 0;
            return nullptr;
    }
}

int StatCategoryCount(int category) {
    int count = 0;
    Category(category, count);
    return count;
}

int StatCategoryCommand(int category, int position) {
    int count = 0;
    const int* list = Category(category, count);
    return position >= 0 && position < count ? list[position] : -1;
}

bool StatIsTestOrInterval(int command) {
    return (command >= 0 && command <= 16) || command == StatCmd::kChiGofTest;
}

StatGraphKind StatDistGraphKind(int command) {
    if (command < 0 || command >= kStatCommandCount) return {0, 0};
    return kGraphKinds[command];
}

bool StatHasGraphButton(int command) {
    if (command == StatCmd::kTwoWayAnova || (command >= 11 && command <= 16) ||
        (command >= 32 && command <= 37) || command == 55)
        return false;
    return StatDistGraphKind(command).family != 0;
}

int StatOutputOrder(int command, int position) {
    const StatCommandRecord& c = StatCommand(command);
    if (position <= 0 || position >= c.outputCount) return position;
    if (command == StatCmd::kOneWayAnova) return kOneWayOrder[position];
    if (command == StatCmd::kTwoWayAnova) return kTwoWayOrder[position];
    return position;
}

int StatOutputBytes(const StatFieldDesc& row) {
    if (row.group == StatGroup::kOwnPage) return 0;
    switch (row.kind) {
        case StatOutKind::kValue:
            return 12;
        case StatOutKind::kCondValue:
            return 16;
        case StatOutKind::kCondPair:
        case StatOutKind::kCondFormat:
        case StatOutKind::kMatrix:
            return 4;
        default:
            return 0;
    }
}

int StatOutputOffset(int command, int row) {
    const StatCommandRecord& c = StatCommand(command);
    int offset = c.resultOffset;
    for (int i = 0; i < row && i < c.outputCount; ++i) offset += StatOutputBytes(c.outputs[i]);
    return offset;
}

const char* StatDefaultFieldText(int command, int row, bool cellMode) {
    const StatCommandRecord& c = StatCommand(command);
    if (row < 0 || row >= c.inputCount) return "";
    const StatFieldDesc& r = c.inputs[row];
    if (command == StatCmd::kNormPD || command == StatCmd::kNormCD ||
        command == StatCmd::kInvNormCD) {
        if (r.name && std::strcmp(r.name, "\xED\x78") == 0) return "1";
        if (r.name && std::strcmp(r.name, "\xED\x72") == 0) return "0";
    }
    if (command == StatCmd::kLinRegTTest && cellMode && r.kind == StatInKind::kFrequency)
        return "1";
    return "";
}

const char* StatCommandHelp(int command) {
    const StatCommandRecord& c = StatCommand(command);
    return c.description ? Message(c.description) : "";
}

const char* StatInputHelp(int command, int row) {
    const StatCommandRecord& c = StatCommand(command);
    return row >= 0 && row < c.inputCount ? Message(c.inputs[row].description) : "";
}

const char* StatOutputHelp(int command, int row) {
    const StatCommandRecord& c = StatCommand(command);
    return row >= 0 && row < c.outputCount ? Message(c.outputs[row].description) : "";
}

std::string StatHelpSummary(const char* help) {
    std::string out;
    for (int i = 0; help && help[i] && help[i] != '\r' && i < 22; ++i) out += help[i];
    return out + "\xEE\x8F";
}

}  // namespace tl
