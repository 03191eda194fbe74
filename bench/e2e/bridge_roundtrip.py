"""Time of one bare method call from Python to the engine thread and back.

Run with PYTHONPATH=<build>/python; uses the test-only _bridge_probe module
built into <build>/testing."""

import pathlib
import sys
import time

from zem import _native

sys.path.insert(0, str(pathlib.Path(_native.__file__).resolve().parents[2] / "testing"))
import _bridge_probe  # noqa: E402

CALLS = 200_000


def per_call(call):
    best = float("inf")
    for _ in range(5):
        start = time.perf_counter()
        for _ in range(CALLS):
            call()
        best = min(best, (time.perf_counter() - start) / CALLS)
    return best


def main():
    engine = _bridge_probe.ProbeEngine("bench")
    take = engine.take_lifecycle_result  # no engine thread: the Python side alone
    figures = {
        "query, no arguments (engine thread)": per_call(engine.nothing),
        "query, one u32 argument (engine thread)": per_call(lambda: engine.echo_u32(7)),
        "local method, no engine thread": per_call(take),
    }
    for name, seconds in figures.items():
        print(f"{name}: {seconds * 1e6:.2f} us per call")


if __name__ == "__main__":
    main()
