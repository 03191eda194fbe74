"""Peak memory of building engines from sparse full-size sheets: one sheet
with a cell in the last row of each of its 16,384 columns, and 1,000 sheets
each with one cell in its far corner. Memory should follow the cells held,
not the sheets' declared size.

Run with PYTHONPATH=<build>/python. Each snapshot is built in a fresh process,
so that the peak resident size belongs to that one construction."""

import json
import subprocess
import sys
import time

LAST_ROW = 1048575
LAST_COL = 16383


def uuid(kind, index):
    return f"00000000-0000-4000-{kind:04x}-{index:012x}"


def full_sheet(index, cells):
    return {"id": uuid(0x9000, index), "name": f"S{index}", "rows": LAST_ROW + 1, "cols": LAST_COL + 1,
            "cells": [{"cellId": uuid(0x8000, cell), "row": row, "col": col, "value": 1} for cell, row, col in cells]}


SNAPSHOTS = {
    "16,384 columns with a cell in the last row": lambda: {
        "sheets": [full_sheet(0, [(col + 1, LAST_ROW, col) for col in range(LAST_COL + 1)])]},
    "1,000 sheets with a cell in the far corner": lambda: {
        "sheets": [full_sheet(s + 1, [(100_000 + s, LAST_ROW, LAST_COL)]) for s in range(1000)]},
}


def resident(field):
    with open("/proc/self/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1]) * 1024
    raise LookupError(field)


def one_run(name):
    from zem import _native

    text = json.dumps(SNAPSHOTS[name]())
    start = time.perf_counter()
    _native.ComputeEngine(text).take_lifecycle_result()
    print(json.dumps({"seconds": time.perf_counter() - start, "peak": resident("VmHWM")}))


def main():
    if sys.argv[1:2] == ["--one"]:
        one_run(sys.argv[2])
        return
    for name in SNAPSHOTS:
        out = subprocess.run([sys.executable, __file__, "--one", name], check=True, capture_output=True, text=True)
        run = json.loads(out.stdout)
        print(f"{name}: {run['seconds'] * 1000:.0f} ms, peak resident {run['peak'] / 2**20:.0f} MiB")


if __name__ == "__main__":
    main()
