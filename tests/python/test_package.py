import unittest


class PackageImport(unittest.TestCase):
    def test_extension_loads_from_the_package(self):
        import zem
        from zem import _native

        self.assertEqual(_native.__name__, "zem._native")
        self.assertTrue(_native.__file__.endswith(".so"))
        self.assertIs(zem._native, _native)


if __name__ == "__main__":
    unittest.main()
