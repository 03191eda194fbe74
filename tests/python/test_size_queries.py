import json
import unittest

from zem import _native

SHEET = json.dumps("00000000-0000-0000-0000-000000000001")


def engine():
    built = _native.ComputeEngine(json.dumps({"sheets": [{"id": json.loads(SHEET), "name": "S", "rows": 2,
                                                          "cols": 3, "cells": []}]}))
    built.take_lifecycle_result()
    return built


class SizeQueries(unittest.TestCase):
    def test_a_new_sheet_answers_the_defaults(self):
        built = engine()
        self.assertEqual(built.compute_get_col_width_chars_query(SHEET, 1), 8.43)
        self.assertEqual(built.compute_get_col_width_query(SHEET, 1), 72.0)
        self.assertEqual(built.compute_get_col_widths_batch_chars(SHEET, 0, 1), "[[0,8.43],[1,8.43]]")
        self.assertEqual(built.compute_get_col_widths_batch(sheet_id=SHEET, start_col=2, end_col=2), "[[2,72.0]]")
        self.assertEqual(built.compute_get_default_col_width_chars(SHEET), 8.43)
        self.assertEqual(built.compute_get_default_col_width(SHEET), 72.0)
        self.assertEqual(built.compute_get_default_row_height(SHEET), 20.0)
        self.assertEqual(built.compute_get_hidden_rows(SHEET), "[]")
        self.assertEqual(built.compute_get_hidden_columns(SHEET), "[]")
        self.assertEqual(built.compute_get_frozen_panes_query(SHEET), '{"rows":0,"cols":0}')

    def test_a_bad_integer_is_reported_before_the_sheet(self):
        built = engine()
        with self.assertRaises(OverflowError):
            built.compute_get_col_width_query("not json", -1)
        with self.assertRaises(ValueError):
            built.compute_get_col_width_query("not json", 1)


if __name__ == "__main__":
    unittest.main()
