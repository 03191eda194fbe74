"""A small end-to-end example of the engine: build one from a snapshot with a
formula, read cells back, evaluate an expression and hand the workbook to a replica."""

import json

import zem

SHEET = "00000000-0000-0000-0000-000000000001"
sheet_arg = json.dumps(SHEET)

snapshot = {
    "sheets": [
        {
            "id": SHEET,
            "name": "Prices",
            "rows": 100,
            "cols": 26,
            "cells": [
                {"cellId": "00000000-0000-0000-0000-000000000101", "row": 0, "col": 0, "value": "Item"},
                {"cellId": "00000000-0000-0000-0000-000000000102", "row": 0, "col": 1, "value": "Price"},
                {"cellId": "00000000-0000-0000-0000-000000000103", "row": 1, "col": 0, "value": "Tea"},
                {"cellId": "00000000-0000-0000-0000-000000000104", "row": 1, "col": 1, "value": 12.5},
                {"cellId": "00000000-0000-0000-0000-000000000105", "row": 2, "col": 0, "value": "Coffee"},
                {"cellId": "00000000-0000-0000-0000-000000000106", "row": 2, "col": 1, "value": 7.25},
                {"cellId": "00000000-0000-0000-0000-000000000107", "row": 3, "col": 0, "value": "Total"},
                {"cellId": "00000000-0000-0000-0000-000000000108", "row": 3, "col": 1, "value": None,
                 "formula": "=ROUND(SUM(B2:B3)*1.2,2)"},
            ],
        }
    ]
}

engine = zem.ComputeEngine(json.dumps(snapshot))
first = json.loads(engine.take_lifecycle_result())
print(f"Built an engine; its first recalculation computed {len(first['changedCells'])} formula cell(s).")

print(f"Sheets: {json.loads(engine.compute_get_sheet_order())}")
print("What the grid shows:")
for row in range(4):
    shown = [engine.compute_get_display_value(sheet_arg, row, col) for col in range(2)]
    print(f"  row {row + 1}: {shown[0]:<8} {shown[1]:>6}")

formula = json.loads(engine.compute_get_cell_data(sheet_arg, 3, 1))["formula"]
print(f"B4 holds ={formula}")
average = json.loads(engine.compute_evaluate_expression(sheet_arg, "=AVERAGE(B2:B3)"))
print(f"=AVERAGE(B2:B3) evaluates to {average}")

update = engine.compute_sync_full_state()
print(f"The whole workbook as one update for a new replica: {len(update)} bytes")
