"""The road every method call takes, driven through the test-only engine
class of _bridge_probe, which is built from the same declarations."""

import gc
import threading
import time
import unittest

from probe import ProbeEngine, bridge_probe, engine_threads

OUT_OF_RANGE = "out of range integral type conversion attempted"
ENGINE_GONE = "bridge delegate: engine dispatch failed: EngineShutdown"


class Index:
    def __init__(self, value):
        self.value = value

    def __index__(self):
        return self.value


class Real:
    def __float__(self):
        return 2.5


class Text(str):
    pass


def raises(error, text=None, prefix=None):
    return ("raises", error, text, prefix)


class Bridge(unittest.TestCase):
    def setUp(self):
        self.engine = ProbeEngine("p")

    def check(self, call, expected):
        if isinstance(expected, tuple) and expected and expected[0] == "raises":
            _, error, text, prefix = expected
            with self.assertRaises(error) as caught:
                call()
            self.assertIs(type(caught.exception), error)
            if text is not None:
                self.assertEqual(str(caught.exception), text)
            if prefix is not None:
                self.assertTrue(str(caught.exception).startswith(prefix), str(caught.exception))
            return caught.exception
        result = call()
        self.assertEqual(result, expected)
        self.assertIs(type(result), type(expected))
        return result


class Binding(Bridge):
    def test_arity_and_keyword_messages(self):
        e = self.engine
        cases = [
            (lambda: e.echo_u32(1, 2), "ProbeEngine.echo_u32() takes 1 positional arguments but 2 were given"),
            (lambda: e.nothing(1), "ProbeEngine.nothing() takes 0 positional arguments but 1 was given"),
            (lambda: e.echo_u32(valu=1), "ProbeEngine.echo_u32() got an unexpected keyword argument 'valu'"),
            (lambda: e.echo_u32(1, value=1), "ProbeEngine.echo_u32() got multiple values for argument 'value'"),
            (lambda: e.echo_u32(), "ProbeEngine.echo_u32() missing 1 required positional argument: 'value'"),
            (lambda: e.record(1, 2, 3, 4.0, True),
             "ProbeEngine.record() missing 2 required positional arguments: 'name' and 'data'"),
            (lambda: e.record(),
             "ProbeEngine.record() missing 7 required positional arguments: "
             "'row', 'year', 'stamp', 'ratio', 'flag', 'name', and 'data'"),
            (lambda: bridge_probe.ProbeEngine.open(), "ProbeEngine.open() missing 1 required positional argument: 'label'"),
        ]
        for call, text in cases:
            with self.subTest(text=text):
                self.check(call, raises(TypeError, text))

    def test_arguments_by_position_or_keyword_alike(self):
        expected = "p row=1 year=-2 stamp=3 ratio=0.5 flag=true name=n data=2"
        self.assertEqual(self.engine.record(1, -2, 3, 0.5, True, "n", b"ab"), expected)
        self.assertEqual(
            self.engine.record(data=b"ab", name="n", flag=True, ratio=0.5, stamp=3, year=-2, row=1), expected)
        self.assertEqual(self.engine.record(1, -2, 3, 0.5, True, data=b"ab", name="n"), expected)

    def test_text_signatures(self):
        cases = [
            (ProbeEngine, "(label)"),
            (ProbeEngine.open, "(label)"),
            (ProbeEngine.nothing, "($self)"),
            (ProbeEngine.echo_u32, "($self, value)"),
            (ProbeEngine.record, "($self, row, year, stamp, ratio, flag, name, data)"),
            (ProbeEngine.json_kinds, "($self, rows, names, limit, axis, any)"),
        ]
        for method, signature in cases:
            with self.subTest(signature=signature):
                self.assertEqual(method.__text_signature__, signature)

    def test_a_method_applied_to_another_object_is_refused(self):
        with self.assertRaises(TypeError):
            ProbeEngine.echo_u32(object(), 1)


class ArgumentKinds(Bridge):
    def test_each_kind_accepts_and_refuses_as_the_host_expects(self):
        e = self.engine
        cases = [
            (e.echo_u32, 0, 0),
            (e.echo_u32, 4294967295, 4294967295),
            (e.echo_u32, True, 1),
            (e.echo_u32, Index(7), 7),
            (e.echo_u32, -1, raises(OverflowError, OUT_OF_RANGE)),
            (e.echo_u32, 4294967296, raises(OverflowError, OUT_OF_RANGE)),
            (e.echo_u32, 2**63, raises(OverflowError)),
            (e.echo_u32, 1.5, raises(TypeError, prefix="argument 'value': ")),
            (e.echo_u32, "1", raises(TypeError, prefix="argument 'value': ")),
            (e.echo_i32, -2**31, -2**31),
            (e.echo_i32, 2**31, raises(OverflowError, OUT_OF_RANGE)),
            (e.echo_i64, -2**63, -2**63),
            (e.echo_i64, 2**63, raises(OverflowError)),
            (e.echo_f64, 3, 3.0),
            (e.echo_f64, Real(), 2.5),
            (e.echo_f64, "x", raises(TypeError, "argument 'value': must be real number, not str")),
            (e.echo_flag, True, True),
            (e.echo_flag, False, False),
            (e.echo_flag, 1, raises(TypeError, "argument 'value': 'int' object is not an instance of 'bool'")),
            (e.echo_flag, None, raises(TypeError, "argument 'value': 'None' is not an instance of 'bool'")),
            (e.echo_text, "h\u00e9", "h\u00e9"),
            (e.echo_text, Text("sub"), "sub"),
            (e.echo_text, 1, raises(TypeError, "argument 'value': 'int' object is not an instance of 'str'")),
            (e.echo_text, "\ud800", raises(UnicodeEncodeError)),
            (e.echo_bytes, b"ab", b"ab"),
            (e.echo_bytes, bytearray(b"ab"), b"ab"),
            (e.echo_bytes, [0, 255], b"\x00\xff"),
            (e.echo_bytes, (1, 2), b"\x01\x02"),
            (e.echo_bytes, "ab", raises(TypeError, "argument 'value': Can't extract `str` to `Vec`")),
            (e.echo_bytes, 3, raises(TypeError, "argument 'value': 'int' object is not an instance of 'Sequence'")),
            (e.echo_bytes, [256], raises(OverflowError, OUT_OF_RANGE)),
            (e.echo_bytes, [-1], raises(OverflowError, OUT_OF_RANGE)),
        ]
        for method, value, expected in cases:
            with self.subTest(method=method.__name__, value=value):
                self.check(lambda: method(value), expected)

    def test_a_prefixed_type_error_keeps_the_original_as_its_cause(self):
        error = self.check(lambda: self.engine.echo_u32(1.5), raises(TypeError))
        self.assertIsInstance(error.__cause__, TypeError)
        self.assertEqual(str(error), f"argument 'value': {error.__cause__}")

    def test_arguments_convert_in_signature_order_and_the_first_failure_wins(self):
        e = self.engine
        cases = [
            (lambda: e.record(1.5, 2**40, 0, 0.0, 1, 2, 3), raises(TypeError, prefix="argument 'row': ")),
            (lambda: e.record(0, 2**40, 0, 0.0, 1, 2, 3), raises(OverflowError, OUT_OF_RANGE)),
            (lambda: e.record(0, 0, 0, 0.0, 1, 2, 3), raises(TypeError, prefix="argument 'flag': ")),
            (lambda: e.record(0, 0, 0, 0.0, True, 2, 3), raises(TypeError, prefix="argument 'name': ")),
        ]
        for call, expected in cases:
            self.check(call, expected)


SPAN = '{"start": {"row": 1, "col": 2}, "end": [3, 4]}'
UUID = "00000000-0000-0000-0000-000000000005"


class JsonArguments(Bridge):
    def test_sheet_identifiers_are_json_strings_holding_a_uuid(self):
        e = self.engine
        cases = [
            (f'"{UUID}"', "00000000000000000000000000000005"),
            ('"00000000000000000000000000000005"', "00000000000000000000000000000005"),
            (f'"{{{UUID}}}"', "00000000000000000000000000000005"),
            (f'" urn:uuid:{UUID}"'.replace(" ", ""), "00000000000000000000000000000005"),
            (f' "{UUID.upper()}" ', "00000000000000000000000000000005"),
            (UUID, raises(ValueError, prefix="invalid number at line 1 column")),
            ('"x"', raises(ValueError, "invalid character: found `x` at 1 at line 1 column 3")),
            (f'"{UUID}" x', raises(ValueError, "trailing characters at line 1 column 40")),
            (None, raises(TypeError, "argument 'sheet_id': 'None' is not an instance of 'str'")),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.check(lambda: e.sheet_hex(text), expected)

    def test_records_read_with_the_readers_messages_completed_for_missing_fields(self):
        e = self.engine
        cases = [
            (SPAN, "[[1,2],[3,4]]"),
            ("[[1, 2], [3, 4]]", "[[1,2],[3,4]]"),
            ('{"extra": true, "end": [3, 4], "start": [1, 2]}', "[[1,2],[3,4]]"),
            ("{}", raises(ValueError, "missing field `start` at line 1 column 2. No fields were provided")),
            ('{"a": 1, "b": 2}',
             raises(ValueError, "missing field `start` at line 1 column 16. Provided fields: [a, b]")),
            ('{"start": {"row": 1}}',
             raises(ValueError, "missing field `col` at line 1 column 20. Provided fields: [start]")),
            ("[[1, 2]]", raises(ValueError, "invalid length 1, expected struct ProbeSpan with 2 elements "
                                            "at line 1 column 8")),
            ('{"start": [1, 2], "end": [3, 4], "start": [0, 0]}',
             raises(ValueError, "duplicate field `start` at line 1 column 40")),
            ('{"start": [1, -2], "end": [3, 4]}', raises(ValueError, prefix="invalid value: integer `-2`")),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.check(lambda: e.span_corners(text), expected)

    def test_lists_optionals_enumerations_and_any_value(self):
        e = self.engine
        cases = [
            (("[1, 2]", '["a", "b"]', "null", '"Row"', '{"z": 1, "a": [1.5]}'),
             'rows=2 names=a|b limit=none axis=row any={"z":1,"a":[1.5]}'),
            (("[]", "[]", "7", '"Col"', "null"), "rows=0 names= limit=7 axis=col any=null"),
            (("[1]", "[]", "null", '"Diag"', "1"),
             raises(ValueError, "unknown variant `Diag`, expected `Row` or `Col` at line 1 column 6")),
            (("[1.5]", "[]", "null", '"Row"', "1"), raises(ValueError, prefix="invalid type: floating point `1.5`")),
            (("[]", "[1]", "null", '"Row"', "1"), raises(ValueError, prefix="invalid type: integer `1`")),
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                self.check(lambda: e.json_kinds(*args), expected)

    def test_nesting_is_limited_to_128_levels(self):
        e = self.engine
        nested = lambda depth: "[" * depth + "]" * depth
        self.assertTrue(e.json_kinds("[]", "[]", "null", '"Row"', nested(127)).startswith("rows=0"))
        self.check(lambda: e.json_kinds("[]", "[]", "null", '"Row"', nested(128)),
                   raises(ValueError, "recursion limit exceeded at line 1 column 128"))

    def test_python_conversions_all_come_before_any_json_reading(self):
        e = self.engine
        self.check(lambda: e.span_then_row("{}", 1.5), raises(TypeError, prefix="argument 'row': "))
        self.check(lambda: e.span_then_row("{}", -1), raises(OverflowError, OUT_OF_RANGE))
        self.check(lambda: e.span_then_row("{}", 1), raises(ValueError, prefix="missing field `start`"))
        self.assertEqual(e.span_then_row(SPAN, 9), 9)


class ResultKinds(Bridge):
    def test_each_reply_type_becomes_its_python_value(self):
        e = self.engine
        cases = [
            (lambda: e.echo_u32(5), 5),
            (lambda: e.echo_i64(-5), -5),
            (lambda: e.echo_f64(0.25), 0.25),
            (lambda: e.echo_flag(True), True),
            (lambda: e.echo_text("t"), "t"),
            (lambda: e.echo_bytes(b""), b""),
            (lambda: e.diagonal(0), "[]"),
            (lambda: e.diagonal(3), "[[0,0],[1,2],[2,4]]"),
            (lambda: e.nothing(), None),
            (lambda: e.label_if(True), "p"),
            (lambda: e.label_if(False), None),
            (lambda: e.span_of(2), '{"start":{"row":2,"col":0},"end":{"row":2,"col":9}}'),
            (lambda: e.any_of(' {"b": [1, 2.5, "x"], "a": null} '), '{"b":[1,2.5,"x"],"a":null}'),
        ]
        for call, expected in cases:
            self.check(call, expected)


class Families(Bridge):
    def test_change_family_errors_raise_runtime_error(self):
        self.check(lambda: self.engine.refuse("engine"), raises(RuntimeError, "Sheet not found: S"))
        self.check(lambda: self.engine.refuse("bridge"), raises(RuntimeError, "Evaluation error: Sheet not found: S"))
        self.assertIsNone(self.engine.nothing())


class AccessFlag(Bridge):
    def test_reentrant_calls_meet_the_flag_and_it_is_released_afterwards(self):
        e = self.engine

        class CallsBack:
            def __init__(self, call):
                self.call = call

            def __index__(self):
                self.call()
                return 0

        cases = [
            (lambda: e.echo_u32(CallsBack(e.take_lifecycle_result)), "Already borrowed"),
            (lambda: e.record(CallsBack(e.nothing), 0, 0, 0.0, True, "n", b""), "Already mutably borrowed"),
            (lambda: e.record(CallsBack(e.take_lifecycle_result), 0, 0, 0.0, True, "n", b""), "Already borrowed"),
        ]
        for call, text in cases:
            with self.subTest(text=text):
                self.check(call, raises(RuntimeError, text))
        self.assertEqual(e.echo_u32(CallsBack(e.nothing)), 0)
        self.assertIsInstance(e.take_lifecycle_result(), str)


class Lifecycle(Bridge):
    def test_lifecycle_result_is_taken_once_and_the_engine_keeps_working(self):
        self.assertEqual(self.engine.take_lifecycle_result(), '{"started":"p"}')
        self.assertIsNone(self.engine.take_lifecycle_result())
        self.assertEqual(self.engine.echo_u32(3), 3)

    def test_static_construction_gives_an_engine_of_the_class(self):
        engine = ProbeEngine.open("q")
        self.assertIs(type(engine), ProbeEngine)
        self.assertEqual(engine.label_if(True), "q")

    def test_each_engine_has_its_thread_which_ends_when_the_object_is_deleted(self):
        def wait_for(condition):
            deadline = time.monotonic() + 10
            while not condition() and time.monotonic() < deadline:
                time.sleep(0.01)

        before = engine_threads()
        engine = ProbeEngine("t")
        started = engine_threads() - before
        self.assertEqual(len(started), 1)
        del engine
        gc.collect()
        wait_for(lambda: not started & engine_threads())
        self.assertFalse(started & engine_threads())

    def test_calls_from_two_python_threads_each_get_their_own_reply(self):
        results = {}

        def work(origin):
            results[origin] = [self.engine.echo_u32(origin * 1000 + i) for i in range(500)]

        threads = [threading.Thread(target=work, args=(origin,)) for origin in (1, 2)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        for origin in (1, 2):
            self.assertEqual(results[origin], [origin * 1000 + i for i in range(500)])


class Faults(Bridge):
    def test_a_fault_on_the_calling_thread_raises_the_fatal_fault_exception(self):
        error = self.check(self.engine.fault_here, raises(type(self.catch_fatal(self.engine.fault_here))))
        self.assertEqual(str(error), "probe fault on the calling thread")
        self.assertTrue(issubclass(type(error), BaseException))
        self.assertFalse(issubclass(type(error), Exception))
        self.assertEqual(self.engine.echo_u32(1), 1)

    def test_running_out_of_memory_raises_memory_error(self):
        self.check(self.engine.exhaust_memory, raises(MemoryError))
        self.assertEqual(self.engine.echo_u32(1), 1)

    def test_after_an_engine_fault_changes_raise_runtime_error_and_queries_the_fatal_fault(self):
        for fault in ("fault_change", "fault_query"):
            with self.subTest(fault=fault):
                engine = ProbeEngine("f")
                try:
                    getattr(engine, fault)()
                except Exception as error:  # the change family
                    self.assertEqual(fault, "fault_change")
                    self.assertIs(type(error), RuntimeError)
                    self.assertEqual(str(error), "Evaluation error: engine shut down")
                except BaseException as error:  # the query family, past a handler for Exception
                    self.assertEqual(fault, "fault_query")
                    self.assertEqual(str(error), ENGINE_GONE)
                self.check(lambda: engine.refuse("engine"), raises(RuntimeError, "Evaluation error: engine shut down"))
                fatal = self.catch_fatal(engine.nothing)
                self.assertEqual(str(fatal), ENGINE_GONE)
                self.assertFalse(isinstance(fatal, Exception))
                self.assertEqual(engine.take_lifecycle_result(), '{"started":"f"}')
                del engine

    def test_the_fatal_fault_class_is_no_module_attribute(self):
        fatal = type(self.catch_fatal(self.engine.fault_here))
        from zem import _native
        for module in (_native, bridge_probe):
            self.assertNotIn(fatal, [getattr(module, name) for name in dir(module)])

    @staticmethod
    def catch_fatal(call):
        try:
            call()
        except Exception:
            raise AssertionError("a fatal fault must pass a handler for Exception")
        except BaseException as error:
            return error
        raise AssertionError("no fault raised")


if __name__ == "__main__":
    unittest.main()
