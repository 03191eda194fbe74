import importlib.util
import unittest

from zem import _native
import zem


class ModuleSurface(unittest.TestCase):
    def test_module_exports_only_the_engine_class(self):
        self.assertIsInstance(_native.__all__, list)
        self.assertEqual(_native.__all__[-1], "ComputeEngine")
        self.assertEqual(_native.__doc__, "")
        public = [name for name in dir(_native) if not name.startswith("__")]
        self.assertEqual(public, ["ComputeEngine"])
        self.assertIs(zem.ComputeEngine, _native.ComputeEngine)

    def test_class_identity(self):
        engine = _native.ComputeEngine
        self.assertEqual(engine.__module__, "builtins")
        self.assertEqual(engine.__name__, "ComputeEngine")
        self.assertEqual(engine.__bases__, (object,))

    def test_text_signatures(self):
        engine = _native.ComputeEngine
        cases = [
            (engine, "(snapshot)"),
            (engine.init_from_doc_state, "(state)"),
            (engine.take_lifecycle_result, "($self)"),
        ]
        for method, signature in cases:
            with self.subTest(method=method):
                self.assertEqual(method.__text_signature__, signature)

    def test_init_from_doc_state_is_static(self):
        self.assertIsInstance(_native.ComputeEngine.__dict__["init_from_doc_state"], staticmethod)


class ModuleExecution(unittest.TestCase):
    """The execution step run on fresh module objects with a prepared __all__."""

    def execute(self, prepare):
        module_spec = importlib.util.find_spec("zem._native")
        module = importlib.util.module_from_spec(module_spec)
        prepare(module)
        module_spec.loader.exec_module(module)
        return module

    def test_all_is_created_or_extended(self):
        cases = [
            (lambda m: None, ["ComputeEngine"]),
            (lambda m: setattr(m, "__all__", ["A"]), ["A", "ComputeEngine"]),
        ]
        for prepare, expected in cases:
            module = self.execute(prepare)
            self.assertEqual(module.__all__, expected)
            self.assertIs(module.ComputeEngine, _native.ComputeEngine)

    def test_an_all_that_is_no_list_fails_the_import(self):
        with self.assertRaises(TypeError) as caught:
            self.execute(lambda m: setattr(m, "__all__", ("A",)))
        self.assertEqual(str(caught.exception), "'tuple' object is not an instance of 'list'")


class ConstructorArguments(unittest.TestCase):
    def test_binding_and_type_errors(self):
        cases = [
            ((), {}, "ComputeEngine.__new__() missing 1 required positional argument: 'snapshot'"),
            (("{}", "{}"), {}, "ComputeEngine.__new__() takes 1 positional arguments but 2 were given"),
            ((), {"snapshot": "{}", "extra": 1}, "ComputeEngine.__new__() got an unexpected keyword argument 'extra'"),
            (("{}",), {"snapshot": "{}"}, "ComputeEngine.__new__() got multiple values for argument 'snapshot'"),
            ((b"{}",), {}, "argument 'snapshot': 'bytes' object is not an instance of 'str'"),
            ((None,), {}, "argument 'snapshot': 'None' is not an instance of 'str'"),
        ]
        for args, kwargs, text in cases:
            with self.subTest(args=args, kwargs=kwargs):
                with self.assertRaises(TypeError) as caught:
                    _native.ComputeEngine(*args, **kwargs)
                self.assertEqual(str(caught.exception), text)

    def test_init_from_doc_state_refuses_text_and_non_sequences(self):
        cases = [
            ("state", TypeError, "argument 'state': Can't extract `str` to `Vec`"),
            (3, TypeError, "argument 'state': 'int' object is not an instance of 'Sequence'"),
            ([1, 256], OverflowError, "out of range integral type conversion attempted"),
        ]
        for state, error, text in cases:
            with self.subTest(state=state):
                with self.assertRaises(error) as caught:
                    _native.ComputeEngine.init_from_doc_state(state)
                self.assertEqual(str(caught.exception), text)


if __name__ == "__main__":
    unittest.main()
