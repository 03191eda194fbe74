"""A small end-to-end example of the engine: build one from a snapshot
without formulas and print the result of its first recalculation."""

import json

import zem

snapshot = {
    "sheets": [
        {
            "id": "00000000-0000-0000-0000-000000000001",
            "name": "Sheet1",
            "cells": [],
            "rows": 100,
            "cols": 26,
        }
    ]
}

try:
    engine = zem.ComputeEngine(json.dumps(snapshot))
except RuntimeError as error:
    # Construction from a snapshot waits for units that are still being built.
    print(f"zem could not build an engine yet: {error}")
else:
    print(engine.take_lifecycle_result())
