import json
import unittest

from zem import _native

SHEET = "00000000-0000-0000-0000-000000000001"
SHEET_ARG = json.dumps(SHEET)
SHEET_HEX = "00000000000000000000000000000001"
OTHER_SHEET_ARG = json.dumps("00000000-0000-0000-0000-0000000000ff")


def hex_id(n):
    return f"{n:032x}"


def engine_with(cells, rows=4, cols=3):
    """An engine over one sheet "Sheet1" holding `cells` as (identity number, row, col, value)."""
    snapshot = {"sheets": [{
        "id": SHEET, "name": "Sheet1", "rows": rows, "cols": cols,
        "cells": [{"cellId": hex_id(n), "row": r, "col": c, "value": v} for n, r, c, v in cells],
    }]}
    engine = _native.ComputeEngine(json.dumps(snapshot))
    engine.take_lifecycle_result()
    return engine


CELLS = [
    (2, 0, 0, 42),
    (3, 0, 1, "text"),
    (4, 1, 0, True),
    (5, 1, 1, {"type": "error", "value": "Na"}),
    (6, 2, 0, None),
    (7, 2, 2, 0.5),
]


class CellDataByPosition(unittest.TestCase):
    def test_stored_cells_show_their_typed_raw_value(self):
        engine = engine_with(CELLS)
        cases = [
            (0, 0, {"cell_id": hex_id(2), "row": 0, "col": 0, "raw": {"type": "number", "value": 42.0}}),
            (0, 1, {"cell_id": hex_id(3), "row": 0, "col": 1, "raw": {"type": "text", "value": "text"}}),
            (1, 0, {"cell_id": hex_id(4), "row": 1, "col": 0, "raw": {"type": "boolean", "value": True}}),
            (1, 1, {"cell_id": hex_id(5), "row": 1, "col": 1, "raw": {"type": "error", "value": "#N/A"}}),
            (2, 0, {"cell_id": hex_id(6), "row": 2, "col": 0}),
        ]
        for row, col, expected in cases:
            with self.subTest(row=row, col=col):
                self.assertEqual(json.loads(engine.compute_get_cell_data(SHEET_ARG, row, col)), expected)

    def test_text_is_compact_with_fractions_kept(self):
        engine = engine_with(CELLS)
        self.assertEqual(engine.compute_get_cell_data(SHEET_ARG, 0, 0),
                         '{"cell_id":"%s","row":0,"col":0,"raw":{"type":"number","value":42.0}}' % hex_id(2))

    def test_nothing_there_is_null(self):
        engine = engine_with(CELLS)
        for args in [(SHEET_ARG, 3, 0), (SHEET_ARG, 0, 2), (SHEET_ARG, 100, 100), (OTHER_SHEET_ARG, 0, 0)]:
            with self.subTest(args=args):
                self.assertEqual(engine.compute_get_cell_data(*args), "null")

    def test_keywords_and_argument_errors(self):
        engine = engine_with(CELLS)
        self.assertEqual(engine.compute_get_cell_data(col=0, row=0, sheet_id=SHEET_ARG),
                         engine.compute_get_cell_data(SHEET_ARG, 0, 0))
        with self.assertRaises(ValueError):
            engine.compute_get_cell_data(SHEET, 0, 0)
        with self.assertRaises(OverflowError) as caught:
            engine.compute_get_cell_data(SHEET_ARG, -1, 0)
        self.assertEqual(str(caught.exception), "out of range integral type conversion attempted")
        with self.assertRaises(TypeError) as caught:
            engine.compute_get_cell_data(SHEET_ARG, "0", 0)
        self.assertTrue(str(caught.exception).startswith("argument 'row': "))


class CellDataByIdentity(unittest.TestCase):
    def test_identity_texts(self):
        engine = engine_with([(0xABC, 1, 2, 7)])
        found = '{"cell_id":"%s","row":1,"col":2,"raw":{"type":"number","value":7.0}}' % hex_id(0xABC)
        cases = [("abc", found), ("ABC", found), ("+abc", found), ("0" * 40 + "abc", found),
                 ("", "null"), ("+", "null"), ("-abc", "null"), ("xyz", "null"), ("abd", "null")]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(engine.compute_get_cell_data_by_id_hex(SHEET_ARG, text), expected)
        self.assertEqual(engine.compute_get_cell_data_by_id_hex(OTHER_SHEET_ARG, "abc"), "null")


class WholeSheetAndRanges(unittest.TestCase):
    def test_all_cells_lists_every_placed_cell(self):
        engine = engine_with(CELLS)
        listed = sorted(json.loads(engine.compute_get_all_cells_doc(SHEET_ARG)), key=lambda e: e["cell_id"])
        self.assertEqual(listed, [
            {"cell_id": hex_id(2), "row": 0, "col": 0, "value": {"type": "number", "value": 42.0}},
            {"cell_id": hex_id(3), "row": 0, "col": 1, "value": {"type": "text", "value": "text"}},
            {"cell_id": hex_id(4), "row": 1, "col": 0, "value": {"type": "boolean", "value": True}},
            {"cell_id": hex_id(5), "row": 1, "col": 1, "value": {"type": "error", "value": "#N/A"}},
            {"cell_id": hex_id(6), "row": 2, "col": 0},
            {"cell_id": hex_id(7), "row": 2, "col": 2, "value": {"type": "number", "value": 0.5}},
        ])
        self.assertEqual(engine.compute_get_all_cells_doc(OTHER_SHEET_ARG), "[]")

    def test_range_elements_cover_every_position(self):
        engine = engine_with(CELLS)
        text = engine.compute_get_cells_in_range_doc(SHEET_ARG, 0, 1, 1, 2)
        self.assertEqual(json.loads(text), [
            {"cell_id": hex_id(3), "row": 0, "col": 1, "has_data": True, "value": {"type": "text", "value": "text"}},
            {"row": 0, "col": 2, "has_data": False},
            {"cell_id": hex_id(5), "row": 1, "col": 1, "has_data": True, "value": {"type": "error", "value": "#N/A"}},
            {"row": 1, "col": 2, "has_data": False},
        ])
        self.assertEqual(engine.compute_get_cells_in_range_doc(SHEET_ARG, 1, 2, 0, 1), text)
        beyond = json.loads(engine.compute_get_cells_in_range_doc(SHEET_ARG, 10, 0, 10, 1))
        self.assertEqual(beyond, [{"row": 10, "col": 0, "has_data": False}, {"row": 10, "col": 1, "has_data": False}])
        unknown = json.loads(engine.compute_get_cells_in_range_doc(OTHER_SHEET_ARG, 0, 0, 0, 0))
        self.assertEqual(unknown, [{"row": 0, "col": 0, "has_data": False}])

    def test_identities_in_a_range(self):
        engine = engine_with(CELLS)
        expected = json.dumps([hex_id(2), hex_id(3), hex_id(4), hex_id(5)], separators=(",", ":"))
        self.assertEqual(engine.compute_get_cells_in_range(SHEET_ARG, 0, 0, 1, 2), expected)
        self.assertEqual(engine.compute_get_cells_in_range(SHEET_ARG, 1, 2, 0, 0), expected)
        self.assertEqual(engine.compute_get_cells_in_range(SHEET_ARG, 0, 0, 4294967295, 4294967295),
                         json.dumps([hex_id(n) for n in (2, 3, 4, 5, 6, 7)], separators=(",", ":")))
        self.assertEqual(engine.compute_get_cells_in_range(SHEET_ARG, 50, 0, 60, 2), "[]")
        self.assertEqual(engine.compute_get_cells_in_range(OTHER_SHEET_ARG, 0, 0, 1, 1), "[]")


class IdentitiesAndPositions(unittest.TestCase):
    def test_counts(self):
        engine = engine_with(CELLS)
        self.assertEqual(engine.compute_get_cell_count(SHEET_ARG), 6)
        self.assertEqual(engine.compute_get_cell_count(OTHER_SHEET_ARG), 0)

    def test_identity_at_a_position(self):
        engine = engine_with(CELLS)
        for method in (engine.compute_get_cell_id_at, engine.compute_get_cell_id_at_doc):
            with self.subTest(method=method.__name__):
                self.assertEqual(method(SHEET_ARG, 0, 1), '"%s"' % hex_id(3))
                self.assertEqual(method(SHEET_ARG, 0, 2), "null")
                self.assertEqual(method(SHEET_ARG, 4000, 0), "null")
                self.assertEqual(method(OTHER_SHEET_ARG, 0, 1), "null")

    def test_position_of_an_identity(self):
        engine = engine_with(CELLS)
        self.assertEqual(engine.compute_get_cell_position(OTHER_SHEET_ARG, "7"),
                         '{"sheetId":"%s","sheetName":"Sheet1","row":2,"col":2}' % SHEET_HEX)
        for text in ["99", "", "-7", "g"]:
            with self.subTest(text=text):
                self.assertEqual(engine.compute_get_cell_position(SHEET_ARG, text), "null")
        with self.assertRaises(ValueError):
            engine.compute_get_cell_position("not json", "7")


if __name__ == "__main__":
    unittest.main()
