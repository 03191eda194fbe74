import json
import unittest

from zem import _native

SHEET = "00000000-0000-0000-0000-000000000001"
SHEET_ARG = json.dumps(SHEET)
OTHER_SHEET_ARG = json.dumps("00000000-0000-0000-0000-0000000000ff")


def engine_with(cells, **workbook):
    snapshot = {"sheets": [{
        "id": SHEET, "name": "Sheet1", "rows": 4, "cols": 3,
        "cells": [{"cellId": f"{n:032x}", "row": r, "col": c, "value": v} for n, r, c, v in cells],
    }]}
    snapshot.update(workbook)
    engine = _native.ComputeEngine(json.dumps(snapshot))
    engine.take_lifecycle_result()
    return engine


CELLS = [
    (2, 0, 0, 42),
    (3, 0, 1, ""),
    (4, 1, 0, True),
    (5, 1, 1, {"type": "error", "value": "Na"}),
    (6, 1, 2, {"type": "error", "value": "Circ"}),
    (7, 2, 0, 1234.5),
    (8, 2, 1, "plain"),
]


class DisplayAndEffectiveValues(unittest.TestCase):
    def test_each_kind(self):
        engine = engine_with(CELLS)
        cases = [
            (0, 0, "42", {"type": "number", "value": 42.0}),
            (0, 1, "", {"type": "text", "value": ""}),
            (1, 0, "TRUE", {"type": "boolean", "value": True}),
            (1, 1, "#N/A", {"type": "error", "value": "#N/A"}),
            (1, 2, "#REF!", {"type": "error", "value": "#REF!"}),
            (2, 0, "1234.5", {"type": "number", "value": 1234.5}),
            (2, 1, "plain", {"type": "text", "value": "plain"}),
        ]
        for row, col, shown, held in cases:
            with self.subTest(row=row, col=col):
                self.assertEqual(engine.compute_get_display_value(SHEET_ARG, row, col), shown)
                self.assertEqual(engine.compute_format_cell_value_for_display(SHEET_ARG, row, col), shown)
                self.assertEqual(json.loads(engine.compute_get_effective_value(SHEET_ARG, row, col)), held)

    def test_nothing_there(self):
        engine = engine_with(CELLS)
        for args in [(SHEET_ARG, 3, 2), (SHEET_ARG, 500, 500), (OTHER_SHEET_ARG, 0, 0)]:
            with self.subTest(args=args):
                self.assertEqual(engine.compute_get_display_value(*args), "")
                self.assertEqual(engine.compute_get_effective_value(*args), "null")


class ExpressionEvaluation(unittest.TestCase):
    def test_results(self):
        engine = engine_with(CELLS)
        cases = [
            ("1+2", 3), ("=1+2", 3), ("  =1+2", 3), ("A1*2", 84), ("=Sheet1!A1+A3", 1276.5),
            ("{1,2;3,4}", 1), ("C4", 0), ('"a"&"b"', "ab"), ("1/0", {"type": "error", "value": "Div0"}),
            ("B2", {"type": "error", "value": "Na"}), ("A2", True),
        ]
        for expression, expected in cases:
            with self.subTest(expression=expression):
                self.assertEqual(json.loads(engine.compute_evaluate_expression(SHEET_ARG, expression)), expected)

    def test_parse_failures(self):
        engine = engine_with(CELLS)
        for expression in ["", "=", "   ", "1+"]:
            with self.subTest(expression=expression):
                with self.assertRaises(RuntimeError) as caught:
                    engine.compute_evaluate_expression(SHEET_ARG, expression)
                self.assertTrue(str(caught.exception).startswith(
                    "Evaluation error: Failed to parse expression: Parse error at position "), str(caught.exception))
        with self.assertRaises(RuntimeError) as caught:
            engine.compute_evaluate_expression(SHEET_ARG, "")
        self.assertEqual(str(caught.exception),
                         "Evaluation error: Failed to parse expression: Parse error at position 1: formula is empty")


if __name__ == "__main__":
    unittest.main()
