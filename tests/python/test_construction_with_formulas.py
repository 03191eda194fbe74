import json
import unittest

from zem import _native
from workbooks import Book, build, error, name, reported, sheet_id


def computed(book):
    engine, result = build(book)
    return reported(result, book.names_by_id()), result


def cell_ref(cell_id, row_absolute=False, col_absolute=False):
    return {"Cell": {"id": cell_id, "row_absolute": row_absolute, "col_absolute": col_absolute}}


class FormulasAcrossSheets(unittest.TestCase):
    def test_every_formula_is_computed_in_dependency_order_and_reported(self):
        book = Book()
        book.sheet("Inputs", {"A1": 4, "A2": 6, "B1": "=Report!A1*2"})
        book.sheet("Report", {"A1": "=SUM(Inputs!A1:A2)", "A2": "=A1+Inputs!B1", "A3": "='Other Sheet'!A1&\"!\""})
        book.sheet("Other Sheet", {"A1": "=Report!A2/2"})
        values, result = computed(book)
        self.assertEqual(values, {"Report!A1": 10, "Inputs!B1": 20, "Report!A2": 30, "Other Sheet!A1": 15,
                                  "Report!A3": "15!"})
        self.assertEqual(result["errors"], [])
        metrics = result["metrics"]
        self.assertEqual(metrics["cellsEvaluated"], 5)
        self.assertEqual(metrics["topoLevels"], 5)
        self.assertFalse(metrics["hasCircularRefs"])

    def test_a_formula_whose_stored_value_is_current_is_not_reported(self):
        book = Book()
        book.sheet("S", {"A1": 2, "A2": {"formula": "=A1*3", "value": 6}, "A3": {"formula": "=A1*4", "value": 1}})
        values, result = computed(book)
        self.assertEqual(values, {"S!A3": 8})
        self.assertEqual(result["metrics"]["cellsEvaluated"], 2)

    def test_references_to_empty_cells_and_missing_sheets(self):
        book = Book()
        book.sheet("S", {"A1": "=Z99+1", "A2": "=Nowhere!A1", "A3": "=COUNTBLANK(Y1:Y3)"})
        values, _ = computed(book)
        self.assertEqual(values["S!A1"], 1)
        self.assertEqual(values["S!A2"]["value"], "Ref")
        self.assertEqual(values["S!A3"], 3)

    def test_cycles_are_computed_once_and_flagged(self):
        book = Book()
        book.sheet("S", {"A1": "=B1+1", "B1": "=A1+1", "C1": "=A1*10"})
        values, result = computed(book)
        self.assertEqual(values, {"S!A1": 1, "S!B1": 2, "S!C1": 10})
        self.assertTrue(result["metrics"]["hasCircularRefs"])
        self.assertEqual(result["metrics"]["circularCellCount"], 2)


class DefinedNames(unittest.TestCase):
    def test_workbook_and_sheet_scopes(self):
        book = Book()
        first = book.sheet("First", {"A1": 3, "B1": "=Rate*10", "C1": "=Total"})
        book.sheet("Second", {"A1": 5, "B1": "=Rate*10", "C1": "=Total+1"})
        book.parts["namedRanges"] = [
            name("Rate", "=First!A1"),
            name("Rate", "=A1*100", scope=sheet_id(2)),  # shadows the workbook name on its sheet
            name("Total", "=SUM(First!A1,Second!A1)"),
            name("Unused", "=First!A1+1000", scope=first),
        ]
        values, result = computed(book)
        self.assertEqual(values, {"First!B1": 30, "Second!B1": 5000, "First!C1": 8, "Second!C1": 9})
        self.assertEqual(result["errors"], [])

    def test_a_name_stored_only_in_identity_form(self):
        book = Book()
        book.sheet("S", {"A1": 7, "B1": "=Seven*2"})
        refers_to = {"template": "{0}", "refs": [cell_ref(book.cell_id("S", "A1"), True, True)],
                     "is_dynamic_array": False, "is_volatile": False}
        book.parts["namedRanges"] = [name("Seven", None, refers_to=refers_to)]
        values, _ = computed(book)
        self.assertEqual(values, {"S!B1": 14})

    def test_names_that_refer_to_themselves_give_error_values_and_the_engine_still_works(self):
        book = Book()
        book.sheet("S", {"A1": "=Loop", "A2": "=Ping", "A3": "=1+1"})
        book.parts["namedRanges"] = [name("Loop", "=Loop+1"), name("Ping", "=Pong"), name("Pong", "=Ping")]
        engine, result = build(book)
        values = reported(result, book.names_by_id())
        self.assertEqual(values["S!A3"], 2)
        for at in ("S!A1", "S!A2"):
            self.assertEqual(values[at]["type"], "error", at)
        self.assertIsNone(engine.take_lifecycle_result())


class TablesWithStructuredReferences(unittest.TestCase):
    def table(self, name_, columns, sheet, first, last, totals=False):
        return {"name": name_, "columns": columns, "sheet": sheet, "start_row": first[0], "start_col": first[1],
                "end_row": last[0], "end_col": last[1], "has_headers": True, "has_totals": totals}

    def test_columns_rows_and_this_row_references(self):
        book = Book()
        data = book.sheet("Data", {
            "A1": "Item", "B1": "Qty", "C1": "Price", "D1": "Amount",
            "A2": "pen", "B2": 2, "C2": 1.5, "D2": "=[@Qty]*[@Price]",
            "A3": "ink", "B3": 3, "C3": 4, "D3": "=[@Qty]*[@Price]",
        })
        book.sheet("Summary", {"A1": "=SUM(Sales[Amount])", "A2": "=COUNTA(Sales[Item])",
                               "A3": "=ROWS(Sales[#Data])", "A4": "=SUM(Sales[[Qty]:[Price]])"})
        book.parts["tables"] = [self.table("Sales", ["Item", "Qty", "Price", "Amount"], data, (0, 0), (2, 3))]
        values, result = computed(book)
        self.assertEqual(values, {"Data!D2": 3, "Data!D3": 12, "Summary!A1": 15, "Summary!A2": 2,
                                  "Summary!A3": 2, "Summary!A4": 10.5})
        self.assertEqual(result["errors"], [])

    def test_overlapping_tables_and_unknown_columns_still_build(self):
        book = Book()
        data = book.sheet("Data", {"A1": "x", "B1": "y", "A2": 1, "B2": 2, "A3": 3, "B3": 4,
                                   "D1": "=SUM(Left[x])", "D2": "=SUM(Right[y])", "D3": "=SUM(Left[nope])"})
        book.parts["tables"] = [self.table("Left", ["x", "y"], data, (0, 0), (2, 1)),
                                self.table("Right", ["x", "y"], data, (0, 0), (2, 1))]
        values, _ = computed(book)
        self.assertEqual(values["Data!D1"], 4)
        self.assertEqual(values["Data!D2"], 6)
        self.assertEqual(values["Data!D3"]["type"], "error")


class IdentityFormulas(unittest.TestCase):
    def test_cells_with_only_an_identity_formula_are_computed(self):
        book = Book()
        book.sheet("S", {"A1": 6, "A2": 7})
        a1, a2 = book.cell_id("S", "A1"), book.cell_id("S", "A2")
        book.sheet("T", {})
        book.sheets[1]["cells"] = [
            {"cellId": book.new_cell_id(), "row": 0, "col": 0, "value": None,
             "identityFormula": {"template": "{0}*{1}", "refs": [cell_ref(a1), cell_ref(a2, True, True)],
                                 "is_dynamic_array": False, "is_volatile": False}},
            {"cellId": book.new_cell_id(), "row": 1, "col": 0, "value": None,
             "identityFormula": {"template": "SUM({0})",
                                 "refs": [{"Range": {"start_id": a1, "end_id": a2, "start_row_absolute": False,
                                                     "start_col_absolute": False, "end_row_absolute": False,
                                                     "end_col_absolute": False}}],
                                 "is_dynamic_array": False, "is_volatile": False}},
            # The text wins over the identity form when a cell has both.
            {"cellId": book.new_cell_id(), "row": 2, "col": 0, "value": None, "formula": "=S!A1-1",
             "identityFormula": {"template": "{0}", "refs": [cell_ref(a2)], "is_dynamic_array": False,
                                 "is_volatile": False}},
        ]
        values, _ = computed(book)
        self.assertEqual(values, {"T!A1": 42, "T!A2": 13, "T!A3": 5})


class DataTableRegions(unittest.TestCase):
    def test_a_two_input_table_fills_its_region(self):
        book = Book()
        book.sheet("S", {"D1": 1, "E1": 1, "A1": "=D1*E1", "A2": 1, "A3": 2, "B1": 10, "C1": 20,
                         "B2": "=TABLE(D1,E1)", "C2": "=TABLE(D1,E1)", "B3": "=TABLE(D1,E1)", "C3": "=TABLE(D1,E1)"})
        book.parts["dataTableRegions"] = [{"sheet": sheet_id(1).replace("-", ""), "rowInputRef": "D1",
                                           "colInputRef": "E1", "startRow": 1, "startCol": 1, "endRow": 2,
                                           "endCol": 2}]
        values, _ = computed(book)
        self.assertEqual(values, {"S!A1": 1, "S!B2": 10, "S!C2": 20, "S!B3": 20, "S!C3": 40})


class BadInput(unittest.TestCase):
    def test_formulas_that_do_not_parse_keep_name_errors_and_the_rest_computes(self):
        book = Book()
        book.sheet("S", {"A1": {"formula": "=1+", "value": 5}, "A2": "=SUM(1,", "A3": "=A1+1", "A4": "=\"open"})
        values, result = computed(book)
        self.assertEqual(values["S!A1"], error("Name"))
        self.assertEqual(values["S!A3"], error("Name"))
        self.assertEqual(values["S!A2"], 1)  # an unclosed call is closed
        self.assertEqual(values["S!A4"], error("Name"))  # an unclosed text
        self.assertEqual(result["metrics"]["cellsEvaluated"], 2)

    def test_a_thousand_sheets_each_reading_the_one_before(self):
        book = Book()
        book.sheet("S0", {"A1": 1})
        for n in range(1, 1000):
            book.sheet(f"S{n}", {"A1": f"=S{n - 1}!A1+1"}, rows=1, cols=1)
        values, result = computed(book)
        self.assertEqual(len(values), 999)
        self.assertEqual(values["S999!A1"], 1000)
        self.assertEqual(result["metrics"]["topoLevels"], 999)

    def test_formulas_and_names_of_a_megabyte_are_kept_as_text_with_an_error(self):
        long_sum = "=" + "+".join(["A1"] * 350_000)
        self.assertGreater(len(long_sum), 1_000_000)
        book = Book()
        book.sheet("S", {"A1": 1, "B1": long_sum, "B2": "=" + "(" * 200 + "1", "B3": "=B1+1", "B4": "=Big",
                         "B5": "=A1+1"})
        book.parts["namedRanges"] = [name("Big", long_sum)]
        engine, result = build(book)
        values = reported(result, book.names_by_id())
        self.assertEqual(values["S!B1"], {**error("Name"), "message": "formula is longer than 8192 characters"})
        self.assertEqual(values["S!B2"], error("Name"))  # nested beyond the parser's depth
        self.assertEqual(values["S!B3"]["value"], "Name")
        self.assertEqual(values["S!B4"]["type"], "error")
        self.assertEqual(values["S!B5"], 2)
        self.assertIsNone(engine.take_lifecycle_result())


if __name__ == "__main__":
    unittest.main()
