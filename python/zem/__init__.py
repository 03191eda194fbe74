"""zem: the computation engine of a spreadsheet application."""

from zem import _native  # noqa: F401
