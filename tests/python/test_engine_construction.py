import gc
import json
import os
import subprocess
import sys
import time
import unittest

from zem import _native
from probe import engine_threads

SHEET_ID = "00000000-0000-0000-0000-000000000001"
CELL_ID = "00000000-0000-0000-0000-000000000002"

METRICS = (
    '{"cellsEvaluated":0,"cellsSkippedClean":0,"cellsWithErrors":0,"topoLevels":0,"maxDepsPerCell":0,'
    '"totalDepEdges":0,"rangeScans":0,"rangeScanTotalCells":0,"rangeScanMaxCells":0,"cacheHits":0,'
    '"cacheMisses":0,"cacheRebuilds":0,"cacheEvictions":0,"aggPrepassGroups":0,"aggPrepassCells":0,'
    '"levelsParallel":0,"levelsSequential":0,"parallelBatchCells":0,"hashmapInserts":0,'
    '"hashmapCapacityGrows":0,"projectionsRegistered":0,"projectionsMaterialized":0,"projectionConflicts":0,'
    '"timedOut":false,"hasCircularRefs":false,"iterativeConverged":false,"iterativeIterations":0,'
    '"iterativeMaxDelta":0.0,"circularCellCount":0}'
)
# A first recalculation with nothing registered.
NOTHING_RECALCULATED = (
    '{"changedCells":[],"projectionChanges":[],"errors":[],"validationAnnotations":[],"metrics":' + METRICS + "}"
)


def sheet(**changes):
    record = {"id": SHEET_ID, "name": "Sheet1", "rows": 3, "cols": 2, "cells": []}
    record.update(changes)
    return record


def cell(**changes):
    record = {"cellId": CELL_ID, "row": 0, "col": 0, "value": 1}
    record.update(changes)
    return record


def workbook(**changes):
    record = {"sheets": [sheet()]}
    record.update(changes)
    return json.dumps(record)


def expect_refusals(test, error, cases):
    """Each (snapshot text, message) pair fails construction with `error` and exactly that message."""
    for text, message in cases:
        with test.subTest(snapshot=text):
            with test.assertRaises(error) as caught:
                _native.ComputeEngine(text)
            test.assertEqual(str(caught.exception), message)


class SnapshotsWithoutFormulas(unittest.TestCase):
    def test_each_builds_an_engine_whose_first_result_is_an_empty_recalculation(self):
        cases = [
            '{"sheets": []}',
            "[[]]",
            ' \n{"sheets": [], "comment": {"nested": [1, 2]}} \t',
            '[[], [], [], [], [], true, 7, 0.5, {"calcMode": "manual"}]',
            workbook(),
            json.dumps([[[SHEET_ID, "Sheet1", 1, 1, [[CELL_ID, 0, 0, "text"]]]]]),
            workbook(sheets=[sheet(cells=[
                cell(value=1.5),
                cell(cellId="00000000-0000-0000-0000-000000000003", row=1, value="text", formula=None),
                cell(cellId="{00000000-0000-0000-0000-000000000004}", row=2, value=True),
                cell(cellId="00000000000000000000000000000005", col=1, value={"type": "error", "value": "Na"}),
                cell(cellId="urn:uuid:00000000-0000-0000-0000-000000000006", row=1, col=1, value=None),
            ])], tables=[{"name": "T", "columns": ["a"], "sheet": SHEET_ID, "start_row": 0, "start_col": 0,
                          "end_row": 2, "end_col": 0, "has_headers": True, "has_totals": False}],
                calculationSettings=None, iterativeCalc=True, maxIterations=4294967295, maxChange=1e-9),
        ]
        for text in cases:
            with self.subTest(snapshot=text):
                engine = _native.ComputeEngine(text)
                self.assertEqual(engine.take_lifecycle_result(), NOTHING_RECALCULATED)
                self.assertIsNone(engine.take_lifecycle_result())

    def test_the_snapshot_may_be_given_by_keyword(self):
        engine = _native.ComputeEngine(snapshot='{"sheets": []}')
        self.assertIsInstance(engine, _native.ComputeEngine)

    def test_each_engine_runs_its_thread_until_the_object_is_deleted(self):
        before = engine_threads()
        engine = _native.ComputeEngine(workbook())
        started = engine_threads() - before
        self.assertEqual(len(started), 1)
        del engine
        gc.collect()
        deadline = time.monotonic() + 10
        while started & engine_threads() and time.monotonic() < deadline:
            time.sleep(0.01)
        self.assertFalse(started & engine_threads())


class UnreadableSnapshots(unittest.TestCase):
    def test_reading_failures_raise_value_error_with_the_readers_message(self):
        cases = [
            ("", "EOF while parsing a value at line 1 column 0"),
            ("{}", "missing field `sheets` at line 1 column 2. No fields were provided"),
            ('{"tables": []}', "missing field `sheets` at line 1 column 14. Provided fields: [tables]"),
            ('{"sheets": [], "sheets": []}', "duplicate field `sheets` at line 1 column 23"),
            ('{"sheets": []} x', "trailing characters at line 1 column 16"),
            ("null", "invalid type: null, expected struct WorkbookSnapshot at line 1 column 4"),
            ("[]", "invalid length 0, expected struct WorkbookSnapshot with 9 elements at line 1 column 2"),
            ('{"sheets": {}}', "invalid type: map, expected a sequence at line 1 column 11"),
            ('{"sheets":{}}', "invalid type: map, expected a sequence at line 1 column 10"),
            ('{"sheets":[],"sheets":[]}', "duplicate field `sheets` at line 1 column 21"),
            ('{"sheets": [7]}', "invalid type: integer `7`, expected struct SheetSnapshot at line 1 column 13"),
            ('{"sheets": [], "maxIterations": -1}', "invalid value: integer `-1`, expected u32 at line 1 column 34"),
            ('{"sheets": [], "iterativeCalc": 1}', "invalid type: integer `1`, expected a boolean at line 1 column 33"),
            ('{"sheets": [], "maxChange": "x"}', 'invalid type: string "x", expected f64 at line 1 column 31'),
            ('{"sheets": [], "calculationSettings": {"calcMode": "never"}}',
             "unknown variant `never`, expected one of `auto`, `autoNoTable`, `manual` at line 1 column 58"),
            ('{"sheets": [["s", "n", 1]]}',
             "invalid length 3, expected struct SheetSnapshot with 5 elements at line 1 column 25"),
            (json.dumps({"sheets": [{"id": SHEET_ID, "name": "n", "cols": 1, "cells": []}]}),
             "missing field `rows` at line 1 column 95. Provided fields: [sheets]"),
            (workbook(sheets=[sheet(cells=[["c", 1, 2]])]),
             "invalid length 3, expected struct CellData with 7 elements at line 1 column 120"),
            (workbook(sheets=[sheet(cells=[cell(row=1.5)])]),
             "invalid type: floating point `1.5`, expected u32 at line 1 column 170"),
            (workbook(sheets=[sheet(cells=[{"cellId": "c", "row": 0, "col": 0}])]),
             "missing field `value` at line 1 column 144. Provided fields: [sheets]"),
        ]
        expect_refusals(self, ValueError, cases)


class RefusedSnapshots(unittest.TestCase):
    def test_identities_and_sizes_the_document_cannot_hold_raise_runtime_error(self):
        cases = [
            (workbook(sheets=[sheet(id="Sheet1")]), "UUID parse error: invalid character: found `S` at 1"),
            (workbook(sheets=[sheet(cells=[cell(cellId="A1")])]),
             "UUID parse error: invalid length: expected length 32 for simple format, found 2"),
            (workbook(sheets=[sheet(rows=1048577)]),
             f"Invalid input: sheet {SHEET_ID} declares 1048577 rows and 2 columns (at most 1048576 and 16384)"),
            (workbook(sheets=[sheet(cells=[cell(row=4294967295)])]),
             f"Invalid input: cell {CELL_ID} at row 4294967295, column 0 lies outside the sheet "
             "(1048576 rows, 16384 columns)"),
        ]
        expect_refusals(self, RuntimeError, cases)


# Builds the engine from the snapshot on stdin with the process held to the
# given CPUs, and prints the lifecycle result or the refusal.
ON_CPUS = """
import os, sys
os.sched_setaffinity(0, {cpus})
from zem import _native
try:
    print(_native.ComputeEngine(sys.stdin.read()).take_lifecycle_result())
except Exception as error:
    print(type(error).__name__, error)
"""


def construct_on(cpus, text):
    done = subprocess.run([sys.executable, "-c", ON_CPUS.format(cpus=sorted(cpus))], input=text, text=True,
                          capture_output=True, check=True, timeout=120)
    return done.stdout


class ConstructionOnOneAndManyCores(unittest.TestCase):
    def test_gives_the_same_result_or_refusal_whatever_the_cores(self):
        cells = [cell(cellId=f"00000000-0000-4000-8000-{i + 16:012x}", row=i // 4, col=i % 4, value=i * 0.5)
                 for i in range(50_000)]

        def with_changes(**changes):
            changed = [dict(c) for c in cells]
            for at, change in changes.items():
                changed[int(at[1:])].update(change)
            return workbook(sheets=[sheet(rows=12_500, cols=4, cells=changed)])

        cases = [
            (with_changes(), NOTHING_RECALCULATED),
            # Unreadable identities far apart: the first in the list is reported.
            (with_changes(c40000={"cellId": "late"}, c20000={"cellId": "early!"}),
             "RuntimeError UUID parse error: invalid character: found `r` at 3"),
            (with_changes(c45000={"cellId": "late"}, c100={"row": 1048576}),
             "RuntimeError UUID parse error: invalid character: found `l` at 1"),
        ]
        every_cpu = os.sched_getaffinity(0)
        for text, expected in cases:
            with self.subTest(expected=expected):
                self.assertEqual(construct_on({min(every_cpu)}, text), expected + "\n")
                self.assertEqual(construct_on(every_cpu, text), expected + "\n")


# Builds the engine from the snapshot on stdin with the address space held
# to the given number of bytes, and prints the lifecycle result or the failure.
WITHIN_MEMORY = """
import resource, sys
text = sys.stdin.read()
resource.setrlimit(resource.RLIMIT_AS, ({limit}, {limit}))
from zem import _native
try:
    print(_native.ComputeEngine(text).take_lifecycle_result())
except BaseException as error:
    print(type(error).__name__, error)
"""


class SparseSheetsInBoundedMemory(unittest.TestCase):
    @unittest.skipIf(os.environ.get("ZEM_SANITIZED"), "the sanitizers reserve more address space than the bound")
    def test_cells_in_the_far_corners_of_full_size_sheets_cost_memory_by_the_cells(self):
        def far_sheet(index, cells):
            return sheet(id=f"00000000-0000-4000-9000-{index:012x}", name=f"S{index}", rows=1048576, cols=16384,
                         cells=cells)

        def far_cell(index, row, col):
            return cell(cellId=f"00000000-0000-4000-8000-{index:012x}", row=row, col=col)

        # One sheet with a cell at the last row of every column, and a
        # thousand sheets with a cell in the far corner: a row or column
        # identity held per line would need tens of gigabytes.
        last_row = far_sheet(0, [far_cell(col + 1, 1048575, col) for col in range(16384)])
        corners = [far_sheet(s + 1, [far_cell(100_000 + s, 1048575, 16383)]) for s in range(1000)]
        done = subprocess.run([sys.executable, "-c", WITHIN_MEMORY.format(limit=3 << 30)],
                              input=workbook(sheets=[last_row] + corners), text=True, capture_output=True,
                              check=True, timeout=120)
        self.assertEqual(done.stdout, NOTHING_RECALCULATED + "\n")


if __name__ == "__main__":
    unittest.main()
