"""Workbook snapshots written by address, and the values an engine's first
recalculation reports for them, by sheet name and address."""

import json
import re

from zem import _native


def sheet_id(n):
    return f"00000000-0000-4000-8000-{n:012x}"


def position(address):
    letters, digits = re.fullmatch(r"([A-Z]+)(\d+)", address).groups()
    col = 0
    for letter in letters:
        col = col * 26 + ord(letter) - 64
    return int(digits) - 1, col - 1


def address(row, col):
    letters = ""
    col += 1
    while col:
        col, rest = divmod(col - 1, 26)
        letters = chr(65 + rest) + letters
    return f"{letters}{row + 1}"


class Book:
    """Sheets in order; cells given as {address: value or "=formula"}."""

    def __init__(self):
        self.sheets = []
        self.parts = {}
        self._next_cell = 1

    def sheet(self, name, cells, rows=100, cols=26):
        record = {"id": sheet_id(len(self.sheets) + 1), "name": name, "rows": rows, "cols": cols, "cells": []}
        for at, content in cells.items():
            row, col = position(at)
            cell = {"cellId": self.new_cell_id(), "row": row, "col": col, "value": None}
            if isinstance(content, dict):
                cell.update(content)
            elif isinstance(content, str) and content.startswith("="):
                cell["formula"] = content
            else:
                cell["value"] = content
            record["cells"].append(cell)
        self.sheets.append(record)
        return record["id"]

    def new_cell_id(self):
        self._next_cell += 1
        return f"00000000-0000-4000-9000-{self._next_cell:012x}"

    def cell_id(self, sheet_name, at):
        row, col = position(at)
        sheet = next(s for s in self.sheets if s["name"] == sheet_name)
        return next(c["cellId"] for c in sheet["cells"] if (c["row"], c["col"]) == (row, col))

    def text(self):
        return json.dumps({"sheets": self.sheets, **self.parts})

    def names_by_id(self):
        return {s["id"].replace("-", ""): s["name"] for s in self.sheets}


def name(text, expression=None, scope="Workbook", refers_to=None):
    """A defined-name record; `scope` is "Workbook" or a sheet identity."""
    return {"name": text, "scope": scope if scope == "Workbook" else {"Sheet": scope},
            "refers_to": refers_to or {"template": "", "refs": [], "is_dynamic_array": False, "is_volatile": False},
            "raw_expression": expression}


def reported(result, names_by_id):
    """The changed cells of a lifecycle result as {"Sheet!A1": value}."""
    values = {}
    for cell in result["changedCells"]:
        values[f"{names_by_id[cell['sheetId']]}!{address(cell['row'], cell['col'])}"] = cell["value"]
    return values


def build(book):
    """The engine and its first recalculation, read as JSON."""
    engine = _native.ComputeEngine(book.text())
    return engine, json.loads(engine.take_lifecycle_result())


def error(kind):
    return {"type": "error", "value": kind}
