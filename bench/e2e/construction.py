"""Building an engine from a snapshot of one sheet holding 100,000 rows of
10 numbers (1,000,000 cells, no formulas): the time from JSON text to the
lifecycle result, and the peak memory per cell of a process doing only that.

Run with PYTHONPATH=<build>/python. Each run is a fresh process, so that the
peak resident size belongs to that one construction."""

import gc
import json
import statistics
import subprocess
import sys
import time

ROWS = 100_000
COLS = 10
RUNS = 5


def snapshot_text():
    # Written piece by piece: a tree of a million dicts would dwarf the peak being measured.
    cells = ",".join(
        json.dumps({"cellId": f"00000000-0000-4000-8000-{row * COLS + col + 2:012x}", "row": row, "col": col,
                    "value": row * 0.5 + col})
        for row in range(ROWS)
        for col in range(COLS)
    )
    return (f'{{"sheets":[{{"id":"00000000-0000-4000-8000-000000000001","name":"Sheet1",'
            f'"rows":{ROWS},"cols":{COLS},"cells":[{cells}]}}]}}')


def resident(field):
    with open("/proc/self/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1]) * 1024
    raise LookupError(field)


def one_run():
    from zem import _native

    text = snapshot_text()
    gc.collect()
    # Forget the high-water mark of building the text; the text itself stays counted.
    try:
        with open("/proc/self/clear_refs", "w") as refs:
            refs.write("5")
    except OSError:
        pass
    before = resident("VmRSS")
    start = time.perf_counter()
    engine = _native.ComputeEngine(text)
    engine.take_lifecycle_result()
    seconds = time.perf_counter() - start
    peak = max(resident("VmHWM"), before)
    print(json.dumps({"seconds": seconds, "peak": peak, "before": before, "text": len(text)}))


def main():
    if sys.argv[1:] == ["--one"]:
        one_run()
        return
    runs = []
    for _ in range(RUNS):
        out = subprocess.run([sys.executable, __file__, "--one"], check=True, capture_output=True, text=True)
        runs.append(json.loads(out.stdout))
    cells = ROWS * COLS
    times = [r["seconds"] * 1000 for r in runs]
    peaks = [r["peak"] / cells for r in runs]
    added = [(r["peak"] - r["before"]) / cells for r in runs]
    print(f"snapshot: {cells} cells, {runs[0]['text'] / 1e6:.1f} MB of JSON")
    print(f"construction: median {statistics.median(times):.0f} ms (runs: {', '.join(f'{t:.0f}' for t in times)})")
    print(f"peak memory: median {statistics.median(peaks):.0f} bytes per cell "
          f"({statistics.median(added):.0f} above the process before construction)")


if __name__ == "__main__":
    main()
