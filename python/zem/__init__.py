"""zem: the computation engine of a spreadsheet application."""

from zem._native import ComputeEngine

__all__ = ["ComputeEngine"]
