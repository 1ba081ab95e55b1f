"""The thermodynamic data generator: it rewrites the committed files exactly, and refuses bad tables."""

import copy
import math
import os
import shutil
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "thermo_data"))

import generate  # noqa: E402
import substances  # noqa: E402
import tables  # noqa: E402

SOURCES = os.path.join(REPO, "data", "sources")


class Regeneration(unittest.TestCase):
    def test_committed_files_come_back_exactly(self):
        with tempfile.TemporaryDirectory() as tmp:
            os.makedirs(os.path.join(tmp, "data", "main"))
            shutil.copy(os.path.join(REPO, "data", "README.md"), os.path.join(tmp, "data", "README.md"))
            self.assertEqual(generate.main(["generate.py", SOURCES, tmp]), 0)
            for name in ("main/030-thermo.sql", "README.md"):
                with open(os.path.join(REPO, "data", name), encoding="utf-8") as a, \
                        open(os.path.join(tmp, "data", name), encoding="utf-8") as b:
                    self.assertEqual(a.read(), b.read(), name)


class Refusals(unittest.TestCase):
    def setUp(self):
        self.saved = {name: copy.deepcopy(getattr(tables, name)) for name in ("SOLIDS", "IONS", "AQUEOUS")}
        self.saved_nasa = copy.deepcopy(substances.NASA_METAL)
        self.saved_named = list(generate.NAMED)

    def tearDown(self):
        for name, value in self.saved.items():
            setattr(tables, name, value)
        substances.NASA_METAL[:] = self.saved_nasa
        generate.NAMED[:] = self.saved_named

    def refused(self, fragment):
        with self.assertRaises(generate.DataError) as ctx:
            generate.build(SOURCES)
        self.assertIn(fragment, str(ctx.exception))

    def test_good_tables_build(self):
        rows, _ = generate.build(SOURCES)
        self.assertGreaterEqual(len(rows), 300)

    def test_repeated_formula(self):
        tables.IONS.append(tables.IONS[1])
        self.refused("given twice")

    def test_unreadable_formula(self):
        tables.IONS.append(("Qq+", 1.0, None, 1.0, "x"))
        self.refused("does not read")

    def test_wrong_category(self):
        tables.SOLIDS.append(("AgF", "METAUX", {"S": (-204.6, None, 83.7, 52.0)}, {}, None, None, "x"))
        self.refused("category")

    def test_states_disagree_with_columns(self):
        tables.SOLIDS.append(("AgF", "METAL", {"S": (0.0, 0.0, 0.0, 0.0)}, {}, None, None, "x"))
        self.refused("disagree")

    def test_free_enthalpy_off(self):
        tables.IONS.append(("(HO2)-", -160.33, -40.0, 23.8, "x"))
        self.refused("dfG")

    def test_ellingham_element_row_with_oxygen(self):
        substances.NASA_METAL[:] = [e if e[0] != "Ag" else ("Ag", "=", "=", None, "Ag")
                                    for e in substances.NASA_METAL]
        self.refused("Ellingham")

    def test_missing_named_row(self):
        generate.NAMED.append("XeF6")
        self.refused("named row XeF6")

    def test_value_not_finite(self):
        tables.SOLIDS.append(("AgF", "METAL", {"S": (math.inf, None, 83.7, 52.0)}, {}, None, None, "x"))
        self.refused("not finite")


if __name__ == "__main__":
    unittest.main()
