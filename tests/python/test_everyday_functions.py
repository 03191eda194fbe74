import unittest

from workbooks import Book, address, build, error, reported

# Inputs on the sheet every formula below reads.
INPUTS = {"A1": 5, "A2": -2.5, "A3": "Hello World", "A4": True, "A5": "", "A6": 12}

# Formula -> the value the first recalculation reports for it.
CASES = [
    ("=ROW()", 1),  # the row of the formula itself: the first case sits in C1
    ('=IF(A1>3,"big","small")', "big"),
    ('=IF(A2>0,"pos")', False),
    ('=IFS(A1<0,"neg",A1<10,"small",TRUE,"large")', "small"),
    ('=IFS(A1>100,"x")', error("Na")),
    ('=IFERROR(1/0,"div")', "div"),
    ("=IFERROR(A1*2,0)", 10),
    ('=IFERROR(VLOOKUP("x",A1:A6,1,FALSE),"none")', "none"),
    ("=AND(A1>0,A4)", True),
    ("=OR(A1<0,FALSE)", False),
    ("=NOT(A4)", False),
    ("=ROW(B7)", 7),
    ("=COLUMN(D1)", 4),
    ("=ROWS(A1:C4)", 4),
    ("=COLUMNS(A1:C4)", 3),
    ("=ROUND(2.5,0)", 3),
    ("=ROUND(-2.5,0)", -3),
    ("=ROUND(1234.5,-2)", 1200),
    ("=ROUNDUP(1.21,1)", 1.3),
    ("=ROUNDDOWN(1.29,1)", 1.2),
    ("=MROUND(10,3)", 9),
    ("=INT(A2)", -3),
    ("=TRUNC(A2)", -2),
    ("=CEILING(4.2,1)", 5),
    ("=FLOOR(4.8,1)", 4),
    ("=ABS(A2)", 2.5),
    ("=MOD(-7,3)", 2),
    ("=POWER(2,10)", 1024),
    ("=SQRT(A6+4)", 4),
    ("=SUM(A1,A2,A6)", 14.5),
    ("=AVERAGE(A1,A6)", 8.5),
    ("=MAX(A1:A6)", 12),
    ("=COUNT(A1:A6)", 3),
    ("=COUNTA(A1:A6)", 6),  # empty text counts
    ('=CONCATENATE("a","b",1)', "ab1"),
    ('="x"&A1', "x5"),
    ('=CONCAT("a",A1,"b")', "a5b"),
    ('="<"&A5&">"', "<>"),
    ("=LEFT(A3,5)", "Hello"),
    ("=RIGHT(A3,5)", "World"),
    ("=MID(A3,7,3)", "Wor"),
    ("=LEN(A3)", 11),
    ('=UPPER("abc")', "ABC"),
    ("=LOWER(A3)", "hello world"),
    ('=PROPER("hello world")', "Hello World"),
    ('=TRIM("  a   b ")', "a b"),
    ('=SUBSTITUTE(A3,"World","There")', "Hello There"),
    ('=FIND("o",A3)', 5),
    ('=SEARCH("w",A3)', 7),
    ('=REPT("ab",3)', "ababab"),
    ('=TEXT(1234.5,"0.00")', "1234.50"),
    ('=VALUE("12.5")', 12.5),
    ("=DATE(2024,2,29)", 45351),
    ("=YEAR(DATE(2024,2,29))", 2024),
    ("=MONTH(DATE(2024,2,29))", 2),
    ("=DAY(DATE(2024,3,0))", 29),
    ("=WEEKDAY(DATE(2024,1,1))", 2),
    ("=WEEKDAY(DATE(2024,1,1),2)", 1),
    ("=EDATE(DATE(2024,1,31),1)", 45351),
    ("=EOMONTH(DATE(2024,1,15),1)", 45351),
    ("=DAYS(DATE(2024,3,1),DATE(2024,2,1))", 29),
    ("=1/0", error("Div0")),
    ("=SQRT(-1)", error("Num")),
    ('=VLOOKUP("nope",A1:A6,1,FALSE)', error("Na")),
]


class EverydayFunctionsThroughConstruction(unittest.TestCase):
    def test_each_formula_computes_its_value(self):
        book = Book()
        cells = dict(INPUTS)
        # One formula per row of column C, from row 1.
        for row, (formula, _) in enumerate(CASES):
            cells[address(row, 2)] = formula
        book.sheet("S", cells)
        engine, result = build(book)
        values = reported(result, book.names_by_id())
        for row, (formula, expected) in enumerate(CASES):
            with self.subTest(formula=formula):
                got = values.get(f"S!{address(row, 2)}")
                if isinstance(got, dict):
                    got = {"type": got["type"], "value": got["value"]}
                if isinstance(expected, bool):
                    self.assertIs(got, expected)
                elif isinstance(expected, float):
                    self.assertAlmostEqual(got, expected, places=12)
                else:
                    self.assertEqual(got, expected)

if __name__ == "__main__":
    unittest.main()
