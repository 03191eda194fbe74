"""A small end-to-end example of the engine: build one from a snapshot
without formulas and print the result of its first recalculation."""

import json

import zem

snapshot = {
    "sheets": [
        {
            "id": "00000000-0000-0000-0000-000000000001",
            "name": "Sheet1",
            "rows": 100,
            "cols": 26,
            "cells": [
                {"cellId": "00000000-0000-0000-0000-000000000101", "row": 0, "col": 0, "value": "Price"},
                {"cellId": "00000000-0000-0000-0000-000000000102", "row": 1, "col": 0, "value": 12.5},
            ],
        }
    ]
}

engine = zem.ComputeEngine(json.dumps(snapshot))
print(engine.take_lifecycle_result())
