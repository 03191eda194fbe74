"""A small end-to-end example of the engine."""

import zem
from zem import _native

print(f"zem loaded from {_native.__file__}")
