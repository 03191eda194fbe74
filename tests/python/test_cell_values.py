import json
import unittest

from zem import _native

SHEET = "00000000-0000-0000-0000-000000000001"
SHEET_ARG = json.dumps(SHEET)
UNKNOWN = json.dumps("00000000-0000-0000-0000-0000000000ff")


def engine():
    cells = [(2, 0, 0, 2.5), (3, 0, 1, "=not a formula"), (4, 1, 0, {"type": "error", "value": "Div0"}),
             (5, 1, 1, [[1, 2]])]
    snapshot = {"sheets": [{"id": SHEET, "name": "S", "rows": 3, "cols": 3,
                            "cells": [{"cellId": f"{n:032x}", "row": r, "col": c, "value": v}
                                      for n, r, c, v in cells]}]}
    built = _native.ComputeEngine(json.dumps(snapshot))
    built.take_lifecycle_result()
    return built


DEFAULT_FORMAT = {"fontFamily": "Calibri", "fontSize": 11.0, "fontColor": "#000000", "bold": False, "italic": False,
                  "underlineType": "none", "strikethrough": False, "horizontalAlign": "general",
                  "verticalAlign": "bottom", "wrapText": False, "locked": True, "hidden": False}


class SingleCellQueries(unittest.TestCase):
    def test_values_and_raw_data(self):
        built = engine()
        cases = [
            ((0, 0), "2.5", '{"raw":2.5}'),
            ((1, 0), '{"type":"error","value":"Div0"}', '{"raw":{"type":"error","value":"Div0"}}'),
            ((2, 2), "null", "null"),
        ]
        for (row, col), value, raw in cases:
            with self.subTest(row=row, col=col):
                self.assertEqual(built.compute_get_cell_value(SHEET_ARG, row, col), value)
                for include in (True, False):
                    self.assertEqual(built.compute_get_raw_cell_data(SHEET_ARG, row, col, include), raw)
        self.assertEqual(built.compute_get_cell_value(UNKNOWN, 0, 0), "null")
        with self.assertRaises(TypeError):
            built.compute_get_raw_cell_data(SHEET_ARG, 0, 0, 1)

    def test_cell_info(self):
        built = engine()
        self.assertEqual(json.loads(built.compute_get_cell_info(SHEET_ARG, 0, 0)),
                         {"value": 2.5, "formula": None, "format": DEFAULT_FORMAT, "formatted": "2.5"})
        # Text that looks like a formula is reported as one.
        self.assertEqual(json.loads(built.compute_get_cell_info(SHEET_ARG, 0, 1))["formula"], "=not a formula")
        self.assertEqual(built.compute_get_cell_info(SHEET_ARG, 2, 2), "null")
        self.assertEqual(built.compute_get_cell_info(UNKNOWN, 0, 0), "null")

    def test_editor_text_and_formula_by_identity(self):
        built = engine()
        self.assertEqual(built.compute_get_value_for_editing(SHEET_ARG, 0, 0), "2.5")
        self.assertEqual(built.compute_get_value_for_editing(SHEET_ARG, 1, 0), "#DIV/0!")
        self.assertEqual(built.compute_get_value_for_editing(SHEET_ARG, 2, 2), "")
        self.assertEqual(built.compute_get_value_for_editing(UNKNOWN, 0, 0), "")
        self.assertEqual(built.compute_get_formula(json.dumps(f"{2:032x}")), "null")


if __name__ == "__main__":
    unittest.main()
