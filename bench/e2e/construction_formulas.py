"""Building engines whose snapshots hold formulas, through the Python
constructor: the time from JSON text to a computed engine with its lifecycle
result taken. The JSON text is built before timing.

  chain:   A(i) = A(i-1) + 1 down 100,000 rows
  sums:    100,000 rows of 10 numbers, a SUM per row and a total
  lookups: 20,000 exact VLOOKUPs over a 20,000-row table

Run with PYTHONPATH=<build>/python; `--only NAME` runs one workload and
`--runs N` sets the number of runs (default 5)."""

import argparse
import json
import statistics
import time

SHEET = "00000000-0000-4000-8000-000000000001"


def cell_id(n):
    return f"00000000-0000-4000-9000-{n:012x}"


def snapshot(rows, cols, cells):
    body = ",".join(json.dumps(c, separators=(",", ":")) for c in cells)
    return (f'{{"sheets":[{{"id":"{SHEET}","name":"Sheet1","rows":{rows},"cols":{cols},'
            f'"cells":[{body}]}}]}}')


def numbered(cells):
    for n, (row, col, value, formula) in enumerate(cells):
        record = {"cellId": cell_id(n + 1), "row": row, "col": col, "value": value}
        if formula is not None:
            record["formula"] = formula
        yield record


def chain():
    rows = 100_000
    cells = [(0, 0, 1, None)] + [(r, 0, None, f"=A{r}+1") for r in range(1, rows)]
    return snapshot(rows, 1, numbered(cells))


def sums():
    rows, cols = 100_000, 10
    cells = [(r, c, r + c, None) for r in range(rows) for c in range(cols)]
    cells += [(r, cols, None, f"=SUM(A{r + 1}:J{r + 1})") for r in range(rows)]
    cells.append((rows, cols, None, f"=SUM(K1:K{rows})"))
    return snapshot(rows + 1, cols + 1, numbered(cells))


def lookups():
    rows = 20_000
    cells = [(r, 0, r, None) for r in range(rows)] + [(r, 1, r * 2, None) for r in range(rows)]
    cells += [(r, 2, (r * 7919) % rows, None) for r in range(rows)]
    cells += [(r, 3, None, f"=VLOOKUP(C{r + 1},$A$1:$B${rows},2,FALSE)") for r in range(rows)]
    return snapshot(rows, 4, numbered(cells))


WORKLOADS = {"chain": chain, "sums": sums, "lookups": lookups}


def measure(text, runs):
    from zem import _native

    times = []
    for _ in range(runs):
        start = time.perf_counter()
        engine = _native.ComputeEngine(text)
        result = engine.take_lifecycle_result()
        times.append((time.perf_counter() - start) * 1000)
        del engine
    return times, json.loads(result)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--only", choices=list(WORKLOADS))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    for name in [args.only] if args.only else list(WORKLOADS):
        text = WORKLOADS[name]()
        times, result = measure(text, args.runs)
        print(f"{name}: median {statistics.median(times):.0f} ms (runs: {', '.join(f'{t:.0f}' for t in times)}); "
              f"{len(text) / 1e6:.1f} MB of JSON, {result['metrics']['cellsEvaluated']} cells evaluated")


if __name__ == "__main__":
    main()
