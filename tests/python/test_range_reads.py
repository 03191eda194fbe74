import json
import unittest

from zem import _native

SHEET = "00000000-0000-0000-0000-000000000001"
SHEET_ARG = json.dumps(SHEET)
SHEET_HEX = "00000000000000000000000000000001"


def hex_id(n):
    return f"{n:032x}"


def engine_with(cells):
    snapshot = {"sheets": [{
        "id": SHEET, "name": "Data", "rows": 3, "cols": 3,
        "cells": [{"cellId": hex_id(n), "row": r, "col": c, "value": v} for n, r, c, v in cells],
    }]}
    engine = _native.ComputeEngine(json.dumps(snapshot))
    engine.take_lifecycle_result()
    return engine


CELLS = [(2, 0, 0, 1.5), (3, 0, 1, "x"), (4, 1, 0, False), (5, 1, 1, {"type": "error", "value": "Div0"}),
         (6, 2, 2, None)]


class RawValues(unittest.TestCase):
    def test_plain_text_of_each_kind(self):
        engine = engine_with(CELLS)
        cases = [((0, 0), "1.5"), ((0, 1), "x"), ((1, 0), "FALSE"), ((1, 1), "#DIV/0!"), ((2, 2), ""),
                 ((2, 0), ""), ((99, 99), "")]
        for (row, col), expected in cases:
            with self.subTest(row=row, col=col):
                self.assertEqual(engine.compute_get_raw_value(SHEET_ARG, row, col), expected)


class RangeWithIdentity(unittest.TestCase):
    def test_cells_with_content_row_by_row(self):
        engine = engine_with(CELLS)
        text = engine.compute_get_range_with_identity(SHEET_ARG, 0, 0, 2, 2)
        self.assertEqual(json.loads(text), [
            {"cellId": hex_id(2), "row": 0, "col": 0, "value": 1.5, "displayString": "1.5"},
            {"cellId": hex_id(3), "row": 0, "col": 1, "value": "x", "displayString": "x"},
            {"cellId": hex_id(4), "row": 1, "col": 0, "value": False, "displayString": "FALSE"},
            {"cellId": hex_id(5), "row": 1, "col": 1, "value": "#DIV/0!",
             "displayString": "#DIV/0!"},
        ])
        self.assertNotIn("formulaText", text)

    def test_upside_down_or_empty_rectangles(self):
        engine = engine_with(CELLS)
        self.assertEqual(engine.compute_get_range_with_identity(SHEET_ARG, 2, 0, 0, 2), "[]")
        self.assertEqual(engine.compute_get_range_with_identity(SHEET_ARG, 0, 2, 2, 0), "[]")
        self.assertEqual(engine.compute_get_range_with_identity(SHEET_ARG, 2, 0, 2, 2), "[]")
        self.assertEqual(engine.compute_get_range_with_identity(json.dumps(hex_id(9)), 0, 0, 2, 2), "[]")


class CellPositions(unittest.TestCase):
    def test_one_answer_per_text_in_order(self):
        engine = engine_with(CELLS)
        found = '{"sheetId":"%s","sheetName":"Data","row":1,"col":1}' % SHEET_HEX
        self.assertEqual(engine.compute_resolve_cell_positions(json.dumps(["99", "5", "", "+5"])),
                         "[null,%s,null,%s]" % (found, found))
        self.assertEqual(engine.compute_resolve_cell_positions("[]"), "[]")
        for bad in ["5", '["5"] x', "[5]"]:
            with self.subTest(bad=bad):
                with self.assertRaises(ValueError):
                    engine.compute_resolve_cell_positions(bad)


if __name__ == "__main__":
    unittest.main()
