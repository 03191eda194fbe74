"""Loads the test-only extension _bridge_probe, built beside the package."""

import importlib
import pathlib
import sys

from zem import _native

_testing = pathlib.Path(_native.__file__).resolve().parents[2] / "testing"
if str(_testing) not in sys.path:
    sys.path.insert(0, str(_testing))

bridge_probe = importlib.import_module("_bridge_probe")
ProbeEngine = bridge_probe.ProbeEngine


def engine_threads():
    """The ids of this process's threads named compute-engine."""
    found = set()
    for comm in pathlib.Path("/proc/self/task").glob("*/comm"):
        try:
            if comm.read_text().strip() == "compute-engine":
                found.add(comm.parent.name)
        except (FileNotFoundError, ProcessLookupError):
            pass  # the thread ended while we looked
    return found
