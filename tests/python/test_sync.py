import json
import unittest

from zem import _native

SHEET = "00000000-0000-0000-0000-000000000001"


def engine():
    snapshot = {"sheets": [{"id": SHEET, "name": "Sheet1", "rows": 2, "cols": 2,
                            "cells": [{"cellId": "00000000000000000000000000000002", "row": 0, "col": 0,
                                       "value": 1}]}]}
    built = _native.ComputeEngine(json.dumps(snapshot))
    built.take_lifecycle_result()
    return built


def decode_state_vector(data):
    """The {client: clock} map of an encoded state vector."""
    values, at = [], 0
    while at < len(data):
        n, shift = 0, 0
        while True:
            byte = data[at]
            at += 1
            n |= (byte & 0x7F) << shift
            shift += 7
            if byte < 0x80:
                break
        values.append(n)
    count, pairs = values[0], values[1:]
    return {pairs[2 * i]: pairs[2 * i + 1] for i in range(count)}


class StateVectorsAndDiffs(unittest.TestCase):
    def test_state_vector_names_the_writing_client(self):
        state = decode_state_vector(engine().compute_encode_state_vector())
        self.assertEqual(len(state), 1)
        self.assertGreater(next(iter(state.values())), 0)

    def test_empty_state_vector_asks_for_everything(self):
        built = engine()
        whole = built.compute_sync_full_state()
        self.assertGreater(len(whole), 100)
        for remote in [b"\x00", bytearray(b"\x00"), [0]]:
            with self.subTest(remote=remote):
                self.assertEqual(built.compute_encode_diff(remote), whole)

    def test_own_state_vector_asks_for_nothing(self):
        built = engine()
        nothing = built.compute_encode_diff(built.compute_encode_state_vector())
        # No structs, only the delete set that every update carries.
        self.assertEqual(nothing[0], 0)
        self.assertLess(len(nothing), 32)

    def test_refusals(self):
        built = engine()
        prefix = "Evaluation error: sync encode_diff failed: Failed to decode state vector: "
        with self.assertRaises(RuntimeError) as caught:
            built.compute_encode_diff(b"\x00" * (1048576 + 1))
        self.assertEqual(str(caught.exception), prefix + "state vector too large: 1048577 bytes (max 1048576)")
        for remote in [b"", b"\x05", b"\xff\xff"]:
            with self.subTest(remote=remote):
                with self.assertRaises(RuntimeError) as caught:
                    built.compute_encode_diff(remote)
                self.assertTrue(str(caught.exception).startswith(prefix), str(caught.exception))
        # Exactly the limit passes the size check and fails only in decoding.
        with self.assertRaises(RuntimeError) as caught:
            built.compute_encode_diff(b"\xff" * 1048576)
        self.assertNotIn("too large", str(caught.exception))
        with self.assertRaises(TypeError) as caught:
            built.compute_encode_diff("\x00")
        self.assertEqual(str(caught.exception), "argument 'remote_sv': Can't extract `str` to `Vec`")
        with self.assertRaises(OverflowError):
            built.compute_encode_diff([256])
        self.assertEqual(built.compute_encode_diff(built.compute_encode_state_vector())[0], 0)


if __name__ == "__main__":
    unittest.main()
