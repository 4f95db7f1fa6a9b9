#!/usr/bin/env python3
"""Cases for the sheet's cell and range texts.

How the expected texts are made, independently of the C++ code: a column
number is written in bijective base 26 (digits A=1 .. Z=26, no zero digit),
computed here by repeated divmod with the borrow of that numeral system; a
reference text is "$" for an absolute column, the letters, "$" for an
absolute row, the row in decimal. Absolute parts are stored negative.

Lines, tab-separated:
    col     <column>  <letters>                    every column 1..64
    cell    <row> <column> <text>                  corners of the sheet in
                                                   every absolute combination
    range   <row1> <col1> <row2> <col2> <text>     pairs of those corners,
                                                   first corner above-left,
                                                   as a formula writes them
    reject  <text>                                 texts that read as no
                                                   reference at all

Rerun (the output is deterministic):
    python3 tools/gen_sheet_ref_cases.py > tests/data/sheet_ref_cases.txt
"""

ROWS, COLUMNS = 999, 64


def letters(column):
    out = ""
    while column > 0:
        column, digit = divmod(column - 1, 26)
        out = chr(ord("A") + digit) + out
    return out


def cell_text(row, column):
    text = ("$" if column < 0 else "") + letters(abs(column))
    return text + ("$" if row < 0 else "") + str(abs(row))


def main():
    for column in range(1, COLUMNS + 1):
        print(f"col\t{column}\t{letters(column)}")
    corner_rows = [1, 9, 10, 99, 100, ROWS]
    corner_columns = [1, 26, 27, 52, 53, COLUMNS]
    cells = []
    for row in corner_rows:
        for column in corner_columns:
            for sr in (1, -1):
                for sc in (1, -1):
                    cells.append((sr * row, sc * column))
    for row, column in cells:
        print(f"cell\t{row}\t{column}\t{cell_text(row, column)}")
    for r1, c1 in cells[::7]:
        for r2, c2 in cells[::5]:
            if abs(r2) < abs(r1) or abs(c2) < abs(c1):
                continue
            text = cell_text(r1, c1) + ":" + cell_text(r2, c2)
            print(f"range\t{r1}\t{c1}\t{r2}\t{c2}\t{text}")
    over = letters(COLUMNS + 1)
    for text in [over + "1", "A" + str(ROWS + 1), "A0", "1A", "$$A1", "A", "12",
                 letters(26 * 26 + 1) + "1", "ZZ1", "A$$1"]:
        print(f"reject\t{text}")


if __name__ == "__main__":
    main()
