import json
import unittest

from zem import _native

FIRST = "00000000-0000-0000-0000-00000000000a"
SECOND = "00000000-0000-0000-0000-00000000000b"
FIRST_HEX = f"{0xa:032x}"
SECOND_HEX = f"{0xb:032x}"
UNKNOWN = json.dumps("00000000-0000-0000-0000-0000000000ff")


def engine():
    snapshot = {"sheets": [{"id": FIRST, "name": 'Q"1\\', "rows": 1, "cols": 1, "cells": []},
                           {"id": SECOND, "name": "Data", "rows": 1, "cols": 1, "cells": []}]}
    built = _native.ComputeEngine(json.dumps(snapshot))
    built.take_lifecycle_result()
    return built


class SheetQueries(unittest.TestCase):
    def test_a_sheet_with_its_defaults(self):
        built = engine()
        self.assertEqual(built.compute_get_sheet_meta(json.dumps(SECOND)),
                         '{"id":"%s","name":"Data","defaultRowHeight":15.0,"defaultColWidth":8.43,'
                         '"frozenRows":0,"frozenCols":0,"hidden":false}' % SECOND_HEX)
        self.assertEqual(built.compute_get_sheet_name(json.dumps(FIRST)), '"Q\\"1\\\\"')
        self.assertEqual(built.compute_get_sheet_index(json.dumps(SECOND)), "1")
        self.assertIs(built.compute_is_sheet_hidden(json.dumps(SECOND)), False)
        self.assertEqual(built.compute_get_tab_color_query(json.dumps(SECOND)), "null")
        self.assertEqual(built.compute_get_view_options_query(json.dumps(SECOND)),
                         '{"showGridlines":true,"showRowHeaders":true,"showColumnHeaders":true,'
                         '"rightToLeft":false,"showFormulas":false,"showZeros":true}')
        self.assertEqual(built.compute_get_scroll_position_query(json.dumps(SECOND)), '{"topRow":0,"leftCol":0}')

    def test_identity_forms_reach_the_same_sheet(self):
        built = engine()
        for form in [SECOND, SECOND_HEX, "{%s}" % SECOND, SECOND.upper()]:
            with self.subTest(form=form):
                self.assertEqual(built.compute_get_sheet_name(json.dumps(form)), '"Data"')
        with self.assertRaises(ValueError):
            built.compute_get_sheet_name(SECOND_HEX)

    def test_lists_in_workbook_order(self):
        built = engine()
        both = '["%s","%s"]' % (FIRST_HEX, SECOND_HEX)
        self.assertEqual(built.compute_get_sheet_order(), both)
        self.assertEqual(built.compute_get_all_sheet_ids(), both)
        self.assertEqual(built.compute_get_visible_sheet_ids(), both)
        self.assertEqual(built.compute_get_hidden_sheet_ids(), "[]")
        self.assertEqual(built.compute_count_visible_sheets(), 2)
        self.assertEqual(built.compute_get_first_sheet_id(), '"%s"' % FIRST_HEX)

    def test_unknown_sheet(self):
        built = engine()
        for method in ["compute_get_sheet_meta", "compute_get_sheet_name", "compute_get_sheet_index",
                       "compute_get_tab_color_query"]:
            with self.subTest(method=method):
                self.assertEqual(getattr(built, method)(UNKNOWN), "null")
        self.assertIs(built.compute_is_sheet_hidden(UNKNOWN), False)
        self.assertEqual(built.compute_get_scroll_position_query(UNKNOWN), '{"topRow":0,"leftCol":0}')

    def test_no_sheets(self):
        built = _native.ComputeEngine('{"sheets":[]}')
        self.assertEqual(built.compute_get_sheet_order(), "[]")
        self.assertEqual(built.compute_get_first_sheet_id(), "null")
        self.assertEqual(built.compute_count_visible_sheets(), 0)


if __name__ == "__main__":
    unittest.main()
