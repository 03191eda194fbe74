import json
import unittest

from zem import _native

SHEET = "00000000-0000-0000-0000-000000000001"
OTHER = "00000000-0000-0000-0000-000000000002"
SHEET_HEX = f"{1:032x}"
OTHER_HEX = f"{2:032x}"


def engine():
    snapshot = {"sheets": [{"id": s, "name": n, "rows": 1, "cols": 1, "cells": []}
                           for s, n in ((SHEET, "A"), (OTHER, "B"))]}
    built = _native.ComputeEngine(json.dumps(snapshot))
    built.take_lifecycle_result()
    return built


def listing(built):
    return sorted(json.loads(built.compute_get_registered_viewports()))


class ViewportRegistry(unittest.TestCase):
    def test_register_update_and_unregister(self):
        built = engine()
        result = json.loads(built.compute_register_viewport("main", json.dumps(SHEET), 0, 0, 50, 20))
        self.assertEqual(result["recalc"]["changedCells"], [])
        built.compute_register_viewport("Main", json.dumps(SHEET), 5, 5, 1, 1)
        built.compute_register_viewport("main", json.dumps(OTHER), 1, 2, 3, 4)
        self.assertEqual(listing(built), [["Main", SHEET_HEX, 5, 5, 1, 1], ["main", OTHER_HEX, 1, 2, 3, 4]])
        built.compute_update_viewport_bounds("main", 10, 11, 12, 13)
        built.compute_update_viewport_bounds("never", 1, 1, 1, 1)
        self.assertEqual(listing(built), [["Main", SHEET_HEX, 5, 5, 1, 1], ["main", OTHER_HEX, 10, 11, 12, 13]])
        built.compute_unregister_viewport("Main")
        built.compute_unregister_viewport("unknown")
        self.assertEqual(listing(built), [["main", OTHER_HEX, 10, 11, 12, 13]])

    def test_resetting_a_sheet_drops_all_its_entries(self):
        built = engine()
        for name, sheet in (("a", SHEET), ("b", SHEET), ("c", OTHER)):
            built.compute_register_viewport(name, json.dumps(sheet), 0, 0, 1, 1)
        built.compute_reset_sheet_viewports(json.dumps(SHEET))
        self.assertEqual(listing(built), [["c", OTHER_HEX, 0, 0, 1, 1]])
        built.compute_reset_viewport_state(sheet_id=json.dumps(OTHER))
        self.assertEqual(built.compute_get_registered_viewports(), "[]")


if __name__ == "__main__":
    unittest.main()
