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
        self.saved = {name: copy.deepcopy(getattr(tables, name))
                      for name in ("SOLIDS", "IONS", "AQUEOUS", "CONDENSED", "CORRECTED", "TRANSITIONS")}
        self.saved_nasa = copy.deepcopy(substances.NASA_METAL)
        self.saved_nonmetal = copy.deepcopy(substances.NASA)
        self.saved_named = list(generate.NAMED)

    def tearDown(self):
        for name, value in self.saved.items():
            setattr(tables, name, value)
        substances.NASA_METAL[:] = self.saved_nasa
        substances.NASA[:] = self.saved_nonmetal
        generate.NAMED[:] = self.saved_named

    def replace_entry(self, entries, formula, entry):
        entries[:] = [entry if e[0] == formula else e for e in entries]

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

    # FeCl3 with the file's gas record, whose enthalpy puts the gas below the solid at every temperature.
    def test_CondensedPhaseShipped_metal_row_as_its_gas_refused(self):
        self.replace_entry(substances.NASA_METAL, "FeCl3", ("FeCl3", "=", "=", None, "Fe"))
        self.refused("metal group must be solid or liquid")

    def test_CondensedPhaseShipped_condensed_records_left_out_refused(self):
        self.replace_entry(substances.NASA, "S2Cl2", ("S2Cl2", "=", None, None, None))
        self.refused("S2CL2(L)")

    def test_CondensedPhaseShipped_listed_liquid_as_its_gas_refused(self):
        del tables.CONDENSED["SiCl4"]
        self.refused("SiCl4: solid or liquid at 25 degrees C")

    def test_CondensedPhaseShipped_correction_within_the_file_refused(self):
        tables.CORRECTED["NaCl"] = (-411.15, -384.14, 72.13, "x")
        self.refused("keep the file's values")

    # The usual tables' transitions replace the file's only where these are missing or off, never an Ellingham
    # row's, and always with a heat.
    def test_ClassicTransitionsAsTables_refusals(self):
        cases = [
            ("Br2", {"tfus": 265.95, "lfus": 10.57, "tvap": 331.95, "lvap": 29.96}, "keep its values"),
            ("TiCl4", {"tvap": 409.6, "lvap": 36.2}, "Ellingham row"),
            ("S2Cl2", {"tfus": 193.15}, "gives no heat"),
            ("CS2", {"tfus": 161.05, "lfus": 4.39}, "already comes from the tables"),
            ("C6H6", {"lfus": 9.87}, "transitions of C6H6"),
            ("C6H6", {"tfus": 278.64, "hfus": 9.87}, "transitions of C6H6"),
            ("XeF6", {"tvap": 348.0, "lvap": 30.0}, "no such row"),
        ]
        for formula, given, fragment in cases:
            with self.subTest(formula=formula, given=given):
                tables.TRANSITIONS = dict(self.saved["TRANSITIONS"])
                tables.TRANSITIONS[formula] = given
                self.refused(fragment)


class ClassicTransitionsAsTables(unittest.TestCase):
    def test_ClassicTransitionsAsTables_rows_name_the_tables(self):
        rows = {r.formula: r for r in generate.build(SOURCES)[0]}
        for formula in tables.TRANSITIONS:
            with self.subTest(formula):
                self.assertIn(tables.CRC, rows[formula].sources)
        # The tables' values where the file's were off; a heat that the entry leaves out stays the file's.
        benzene = rows["C6H6"]
        self.assertEqual((benzene.tfus, benzene.lfus, benzene.tvap, benzene.lvap), (278.64, 9.87, 353.24, 30.72))
        hydrazine = rows["N2H4"]
        self.assertEqual(hydrazine.tvap, 386.70)
        self.assertAlmostEqual(hydrazine.lvap, 40.304, delta=0.001)
        self.assertNotIn(tables.CRC, rows["TiCl4"].sources)


# Solids and liquids at 25 degrees C and 1 bar that a classroom uses, outside the metal group (whose rows all are).
COMMON_CONDENSED = ["H2O", "Br2", "I2", "C", "S", "P", "SiO2", "H2SO4", "HNO3", "H2O2", "SiCl4", "CS2", "S2Cl2",
                    "CH3OH", "C2H5OH", "C6H6", "C6H5CH3", "CCl4", "CHCl3", "CH3COOH", "CH3COCH3", "CH3CN",
                    "C6H12O6", "CO(NH2)2", "NH4Cl", "NH4NO3", "KMnO4", "NaHCO3"]

# Enthalpies of formation of the state at 298.15 K in the usual tables (NBS, Wagman et al., 1982), kJ/mol.
USUAL_TABLES = {"NiO": -239.7, "FeCl3": -399.49, "CuCl": -137.2}


class CondensedPhaseShipped(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        rows, _ = generate.build(SOURCES)
        cls.rows = {r.formula: r for r in rows}

    def state(self, row):
        return generate.state_at(row, generate.T0)

    def test_CondensedPhaseShipped_metal_group_and_common_substances(self):
        metal = [r for r in self.rows.values() if r.category == "METAL"]
        self.assertGreater(len(metal), 100)
        for row in metal + [self.rows[f] for f in COMMON_CONDENSED]:
            with self.subTest(row.formula):
                self.assertIn(self.state(row), ("S", "L"))
                self.assertIn(self.state(row), row.states)

    def test_CondensedPhaseShipped_against_the_usual_tables(self):
        for formula, dfh in USUAL_TABLES.items():
            with self.subTest(formula):
                row = self.rows[formula]
                self.assertEqual(self.state(row), "S")
                self.assertAlmostEqual(row.states["S"][0], dfh, delta=2.0)
                self.assertTrue(any("NBS" in s or "NASA" in s for s in row.sources))
        # A row replaced from the tables names them.
        self.assertTrue(any("NBS" in s for s in self.rows["CuCl"].sources))
        self.assertTrue(any("NBS" in s for s in self.rows["NiO"].sources))


if __name__ == "__main__":
    unittest.main()
