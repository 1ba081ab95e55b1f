#!/usr/bin/env python3
"""Writes the species tables of the main database: data/main/020-species.sql, and the species id map of
data/README.md (between its "species-ids" markers).

Usage: generate.py [SOURCES_DIR [REPOSITORY_DIR]]

SOURCES_DIR (by default the repository's data/sources) holds llnl.dat, minteq.v4.dat and phreeqc.dat, and blue-obelisk-elements.xml unless the
repository's data/sources has it. The script checks
the data before writing anything: formulas that read, charges and masses that follow from them, forms
that differ by one proton each, rising pKa, precipitates without charge, half-equations balanced on every
element and on the charge, and every species id that the program's built-in tables name.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches

import chem  # noqa: E402
import geochem  # noqa: E402
from complexes import COMPLEXES  # noqa: E402
from redox import CYCLE, EQUATIONS  # noqa: E402
from species import GENERIC_MASS, SPECIES, SYSTEM_SYMBOLS  # noqa: E402
from values import TABLE, e0_from  # noqa: E402

# Species ids named by the program's built-in compounds (with their grid placements), electrodes and redox
# systems.
COMPOUND_SPECIES = [1, 2, 8, 7, 14, 16, 17, 50, 74, 38, 39, 6, 50, 25, 79, 12, 145]
PLACEMENTS = """72 3/2/1; 32 3/11/4; 33 3/10/3; 73 3/2/2; 43 3/13/1; 27 3/15/2; 55 3/15/3; 121 3/24/4; 5 3/0/0;
6 3/0/1; 24 3/1/0; 25 3/1/1; 91 3/2/0; 102 3/3/0; 83 3/3/1; 84 3/3/2; 92 3/4/0; 79 3/4/1; 93 3/5/0; 36 3/6/1;
95 3/7/0; 80 3/7/1; 53 3/8/0; 31 3/8/1; 30 3/8/2; 97 3/9/0; 85 3/9/1; 86 3/9/2; 35 3/10/0; 54 3/10/1;
34 3/10/2; 19 3/11/0; 20 3/11/1; 21 3/11/2; 11 3/12/0; 12 3/12/1; 13 3/12/2; 42 3/13/0; 44 3/13/2;
100 3/14/0; 37 3/14/1; 29 3/15/0; 28 3/15/1; 56 3/15/4; 106 3/16/0; 7 3/16/1; 101 3/17/0; 81 3/17/1;
110 3/17/2; 103 3/18/0; 112 3/18/1; 105 3/19/0; 82 3/19/1; 116 3/19/2; 98 3/20/0; 87 3/20/1; 88 3/21/1;
89 3/22/1; 107 3/23/0; 120 3/23/1; 90 3/23/2; 119 3/23/3; 108 3/24/0; 124 3/24/1; 123 3/24/2; 122 3/24/3;
22 3/25/0; 23 3/25/1; 109 3/26/0; 125 3/26/1; 26 0/5/0; 58 0/9/0; 51 0/6/0; 50 0/7/0; 15 0/3/0; 61 0/11/0;
14 0/2/0; 10 0/12/0; 41 0/8/0; 16 0/4/0; 47 0/10/0; 111 1/2/2; 49 1/3/2; 60 1/5/2; 118 1/5/3; 117 1/5/0;
77 1/5/1; 38 1/2/1; 94 1/2/0; 8 1/1/1; 9 1/1/0; 74 1/0/1; 99 1/0/0; 114 1/7/1; 113 1/7/0; 39 1/3/1;
40 1/3/0; 57 1/6/0; 52 1/6/1; 48 1/4/0; 78 1/4/1; 128 4/0/0; 127 4/1/0; 126 4/2/0; 129 4/3/0; 133 4/5/0;
134 4/5/1; 130 4/4/0; 131 4/4/1; 132 4/4/2; 136 4/7/0; 138 4/8/0; 137 4/7/1; 139 4/8/1; 135 4/6/0;
64 2/3/0; 62 2/1/0; 17 2/0/0; 63 2/2/0; 67 2/7/0; 75 2/13/0; 65 2/12/0; 68 2/4/0; 69 2/6/0; 66 2/10/0;
70 2/11/0; 76 2/9/0; 71 2/8/0; 18 2/5/0; 140 2/15/0; 144 2/16/0; 145 1/8/0; 146 2/14/0"""
# Cells that the named compounds take: (family, row, column).
NAMED_CELLS = [(0, 0, 0), (0, 1, 0), (0, 0, 2), (0, 1, 2), (0, 2, 2), (0, 4, 3), (2, 0, 3), (0, 7, 1),
               (1, 0, 4), (1, 1, 4), (1, 2, 4), (1, 3, 4), (3, 0, 4), (3, 1, 3), (3, 1, 4), (3, 4, 4),
               (0, 2, 4), (3, 12, 4), (1, 8, 4)]
ELECTRODE_SPECIES = [6, 21, 23, 8]
SYSTEM_REFERENCES = [1, 5, 11, 19, 24, 22, 42, 29, 35, 31, 9, 40, 48, 50, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100,
                     101, 102, 103, 104, 105, 106, 107, 108, 109, 140, 137, 139]

NATURES = {1: "metal or molecule", 2: "base", 3: "acid-base", 4: "Lewis acid", 5: "Lewis acid, acid-base"}
STATES = {0: "dissolved", 1: "solid", 2: "liquid", 3: "gas"}


class DataError(Exception):
    pass


def placements():
    out = []
    for item in PLACEMENTS.replace("\n", " ").split(";"):
        sid, where = item.split()
        out.append((int(sid), tuple(int(x) for x in where.split("/"))))
    return out


def fmt(x, decimals):
    text = "%.*f" % (decimals, x)
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def aligned(prefix, rows):
    """INSERT lines whose values line up in columns; rows are (values, trailing comment or None) or a
    comment line (a str)."""
    widths = {}
    for row in rows:
        if isinstance(row, str):
            continue
        for i, v in enumerate(row[0]):
            widths[i] = max(widths.get(i, 0), len(v))
    out = []
    for row in rows:
        if isinstance(row, str):
            out.append(row)
            continue
        values, comment = row
        last = len(values) - 1
        cells = []
        for i, v in enumerate(values):
            cell = v + ("," if i < last else "")
            width = widths[i] + (1 if i < last else 0)
            cells.append(cell.ljust(width) if v.startswith("'") else cell.rjust(width))
        line = "%s (%s);" % (prefix, " ".join(cells))
        if comment:
            line += " -- " + comment
        out.append(line.rstrip())
    return out


def sql_text(s):
    return "'" + s.replace("'", "''") + "'"


def same_species(name, formula, masses):
    """Whether a data-file species name and a formula differ at most by water (None when unreadable)."""
    body = name
    charge = 0
    for suffix in ("(g)", "(l)", "(s)"):
        body = body.replace(suffix, "")
    tail = ""
    while body and (body[-1].isdigit() or body[-1] in "+-") and any(c in "+-" for c in body):
        tail = body[-1] + tail
        body = body[:-1]
        if tail[0] in "+-":
            break
    if tail:
        charge = (1 if tail[0] == "+" else -1) * (int(tail[1:]) if tail[1:] else 1)
    try:
        a = chem.composition(body, masses)
        b = chem.composition(formula, masses)
    except chem.FormulaError:
        return None
    if charge != chem.charge_of(formula):
        return False
    for el in set(a) | set(b):
        if el not in ("H", "O") and a.get(el, 0) != b.get(el, 0):
            return False
    return a.get("H", 0) - 2 * a.get("O", 0) == b.get("H", 0) - 2 * b.get("O", 0)


def build(sources, repo):
    elements = os.path.join(sources, "blue-obelisk-elements.xml")
    if not os.path.exists(elements):
        elements = os.path.join(repo, "data", "sources", "blue-obelisk-elements.xml")
    masses = chem.load_element_masses(elements)
    dbs = {name: geochem.Database(os.path.join(sources, name))
           for name in ("llnl.dat", "minteq.v4.dat", "phreeqc.dat")}
    errors = []
    warnings = []
    by_id = {}
    for sp in SPECIES:
        if sp.id in by_id:
            errors.append("species %d given twice" % sp.id)
        if not 0 < sp.id < 1000:
            errors.append("species id %d outside 1..999" % sp.id)
        by_id[sp.id] = sp

    # Species rows.
    rows = []
    for sp in SPECIES:
        base = sp.formulas[0]
        charge = chem.charge_of(base)
        if sp.generic:
            mass = GENERIC_MASS
        else:
            try:
                mass = chem.molar_mass(base, masses)
                comp0 = chem.composition(base, masses)
                for i, f in enumerate(sp.formulas):
                    comp = chem.composition(f, masses)
                    expected = dict(comp0)
                    expected["H"] = expected.get("H", 0) + i
                    if {k: v for k, v in comp.items() if v} != {k: v for k, v in expected.items() if v}:
                        errors.append("%d: form %d %s is not %s with %d H+" % (sp.id, i, f, base, i))
                    if chem.charge_of(f) != charge + i:
                        errors.append("%d: form %d %s has charge %d" % (sp.id, i, f, chem.charge_of(f)))
            except chem.FormulaError as e:
                errors.append("%d: %s" % (sp.id, e))
                mass = 0.0
        if len(sp.formulas) > 5:
            errors.append("%d: more than five forms" % sp.id)
        pkas = []
        sources_used = set()
        for v in sp.pka:
            if v is None:
                pkas.append(None)
                continue
            x, src = v.resolve(dbs)
            pkas.append(x)
            sources_used.add(src)
        if sp.id == 32:
            x = dbs["llnl.dat"].log_k({"CrO4-2": -2, "H+": -2, "Cr2O7-2": 1, "H2O": 1}) / 2
            pkas = [x]
            sources_used.add("llnl.dat")
        for i in range(1, min(sp.nbh, len(pkas))):
            if pkas[i] <= pkas[i - 1]:
                errors.append("%d: pKa not rising: %s" % (sp.id, pkas))
        if len(pkas) < sp.nbh:
            errors.append("%d: %d forms but %d pKa" % (sp.id, sp.nbh + 1, len(pkas)))
        gammas = []
        for i, v in enumerate(sp.gamma):
            if v is None:
                gammas.append(0.0)
                continue
            x, src = v.resolve(dbs)
            gammas.append(x)
            sources_used.add(src)
            if chem.charge_of(sp.formulas[i]) == 0:
                errors.append("%d: conductivity given for the neutral form %d" % (sp.id, i))
        if sp.gamma and len(sp.gamma) != len(sp.formulas):
            errors.append("%d: %d conductivities for %d forms" % (sp.id, len(sp.gamma), len(sp.formulas)))
        rows.append(dict(sp=sp, charge=charge, mass=mass, pka=pkas, gamma=gammas, sources=sources_used))

    # Gases point back to their dissolved species; volatile species carry the Henry constant.
    gas_of = {sp.gaz: sp.id for sp in SPECIES if sp.gaz > 0}
    for sp in SPECIES:
        if sp.gaz > 0 and (sp.gaz not in by_id or by_id[sp.gaz].etat != 3):
            errors.append("%d: gas %d is not a gaseous species" % (sp.id, sp.gaz))

    # Half-equations.
    eq_rows = []
    seen_pairs = set()
    redox_members = set()
    for eq in EQUATIONS:
        for sid in (eq.ox, eq.red, eq.third):
            if sid is not None and sid not in by_id:
                errors.append("equation %s/%s: no species %s" % (eq.ox, eq.red, sid))
        if eq.ox not in by_id or eq.red not in by_id:
            continue
        ox, red = by_id[eq.ox], by_id[eq.red]
        third = by_id[eq.third] if eq.third else None
        if (eq.ox, eq.red) in seen_pairs:
            errors.append("equation %d/%d given twice" % (eq.ox, eq.red))
        seen_pairs.add((eq.ox, eq.red))
        if ox.system is None or ox.system != red.system:
            errors.append("equation %d/%d: oxidant and reductant of different systems" % (eq.ox, eq.red))
        if eq.element is None:
            coeffs = {"ox": 1, "red": 1, "autre": 0, "H2O": 0, "H": 0,
                      "e": int(round(ox.degre - red.degre))}
        else:
            try:
                coeffs = chem.balance_half(ox.own, red.own, eq.element, masses, third.own if third else None)
            except chem.FormulaError as e:
                errors.append("equation %d/%d: %s" % (eq.ox, eq.red, e))
                continue
            if not chem.check_balanced(ox.own, red.own, coeffs, masses, third.own if third else None):
                errors.append("equation %d/%d does not balance" % (eq.ox, eq.red))
            n_el_ox = chem.composition(ox.own, masses).get(eq.element, 0) * coeffs["ox"]
            if abs((ox.degre - red.degre) * n_el_ox - coeffs["e"]) > 1e-9:
                errors.append("equation %d/%d: %d electrons but degrees %s and %s"
                              % (eq.ox, eq.red, coeffs["e"], ox.degre, red.degre))
        if eq.source == TABLE:
            e0, src = eq.value, TABLE
        elif eq.source == CYCLE:
            e0, src = None, CYCLE  # once every other row has its potential
        else:
            db = dbs[eq.source]
            names = list(eq.names)
            for name, sp in zip(names, (ox, red, third)):
                if sp is None:
                    continue
                same = same_species(name, sp.own, masses)
                if same is False:
                    errors.append("equation %d/%d: %s is not %s" % (eq.ox, eq.red, name, sp.own))
            e0 = e0_from(db, names[0], names[1], coeffs, names[2] if len(names) > 2 else None)
            src = eq.source
        # The potential of the dissolved form: its formation enthalpy differs from the gas's or the solid's
        # by -RT ln K, K its Henry constant or solubility.
        for role, k in eq.dissous:
            nu = coeffs["ox"] if role == "ox" else coeffs["red"]
            e0 += (-1 if role == "ox" else 1) * geochem.NERNST * nu * math.log10(k) / coeffs["e"]
        if eq.note:
            src += " (" + eq.note + ")"
        redox_members.update((eq.ox, eq.red))
        eq_rows.append(dict(eq=eq, ox=ox, red=red, third=third, coeffs=coeffs, e0=e0, source=src, decimals=3,
                            text=chem.format_half(ox.own, red.own, coeffs, third.own if third else None)))
    closing_cycles(eq_rows, errors)
    for sp in SPECIES:
        if sp.system is not None and sp.id not in redox_members and sp.etat != 3 \
                and sp.id not in (4, 45):
            warnings.append("%d %s: redox system %d but no half-equation" % (sp.id, sp.own, sp.system))

    # Complexes and precipitates.
    cplx_rows = []
    seen = set()
    for c in COMPLEXES:
        if c.cation not in by_id or c.ligand not in by_id:
            errors.append("complex %d/%d: unknown species" % (c.cation, c.ligand))
            continue
        if (c.cation, c.ligand) in seen:
            errors.append("complex %d/%d given twice" % (c.cation, c.ligand))
        seen.add((c.cation, c.ligand))
        cat, lig = by_id[c.cation], by_id[c.ligand]
        betas = []
        srcs = set()
        for v in c.betas:
            if v is None:
                betas.append(0.0)
            else:
                x, src = v.resolve(dbs)
                betas.append(x)
                srcs.add(src)
        pks = 0.0
        if c.pks is not None:
            pks, src = c.pks.resolve(dbs)
            srcs.add(src)
            if c.cc * chem.charge_of(cat.formulas[0]) + c.cl * chem.charge_of(lig.formulas[0]) != 0:
                errors.append("precipitate %d/%d with coefficients %d, %d is charged"
                              % (c.cation, c.ligand, c.cc, c.cl))
        if not any(betas) and not pks:
            errors.append("complex %d/%d holds nothing" % (c.cation, c.ligand))
        cplx_rows.append(dict(c=c, cat=cat, lig=lig, betas=betas, pks=pks, sources=srcs))

    # Every id that the built-in tables name.
    named = set(COMPOUND_SPECIES) | set(ELECTRODE_SPECIES) | set(SYSTEM_REFERENCES)
    named |= {sid for sid, _ in placements()}
    for sid in sorted(named):
        if sid not in by_id:
            errors.append("species %d named by the built-in tables is missing" % sid)
    warnings += grid_overlaps(by_id)

    if errors:
        raise DataError("\n".join(errors))
    redox_ids = redox_members
    return dict(rows=rows, eqs=eq_rows, cplx=cplx_rows, warnings=warnings, gas_of=gas_of,
                redox=redox_ids, by_id=by_id)


# A potential that closes a cycle keeps a fourth decimal: rounded to the millivolt like the others, it would
# miss the cycle by up to 0.5 mV, which a diagram shows where the middle degree dismutates.
CYCLE_DECIMALS = 4


def closing_cycles(eq_rows, errors):
    """The potentials of the rows that close a cycle. Per atom of the element, a couple's free enthalpy of
    reduction is -F (d_ox - d_red) E0; the rows that link each species s to the third species v give
    phi(s) = (d_s - d_v) E0(s, v), and E0 = (phi(ox) - phi(red)) / (d_ox - d_red)."""
    by_pair = {}
    for r in eq_rows:
        if r["e0"] is not None:
            by_pair[frozenset((r["ox"].id, r["red"].id))] = r
    for r in eq_rows:
        if r["e0"] is not None:
            continue
        eq = r["eq"]
        phi = {}
        for sp in (r["ox"], r["red"]):
            link = by_pair.get(frozenset((sp.id, eq.via)))
            if link is None or link["third"] is not None:
                errors.append("equation %d/%d: no row links %d to %d" % (eq.ox, eq.red, sp.id, eq.via))
                break
            via = link["red"] if link["ox"].id == sp.id else link["ox"]
            # From the potentials as shipped, so that the three rows agree as the program reads them.
            phi[sp.id] = (sp.degre - via.degre) * float(fmt(link["e0"], link["decimals"]))
        else:
            r["e0"] = (phi[eq.ox] - phi[eq.red]) / (r["ox"].degre - r["red"].degre)
            r["decimals"] = CYCLE_DECIMALS
            r["source"] = "%s (par %s)" % (r["source"], via.own)


def grid_overlaps(by_id):
    """Cells that two built-in compounds would share, as the compound list lays the forms out."""
    taken = {cell: "compound" for cell in NAMED_CELLS}
    max_row = {}
    for cell in NAMED_CELLS:
        max_row[cell[0]] = max(max_row.get(cell[0], -1), cell[1])
    out = []
    for sid, (fam, row, col) in placements():
        sp = by_id.get(sid)
        if sp is None:
            continue
        n = sp.nbh if sp.nature == 3 else 0
        if n and n + col + 1 > 5:
            row, col = max_row.get(fam, -1) + 1, 0
        for i in range(n + 1):
            cell = (fam, row, col + i)
            if cell in taken:
                out.append("species %d form %d at %s over %s" % (sid, i, cell, taken[cell]))
            taken[cell] = "species %d" % sid
        max_row[fam] = max(max_row.get(fam, -1), row)
    return out


SPECIES_COLUMNS = """-- Columns: ID, formuleBase, nature, charge, masse (g/mol), gamma0 (mS.m2/mol), etat, propRedox, cache, nbH_max,
-- formule1..4, pKa1..4, gamma1..4, typeProbleme, Henry (mol/(L.bar)), idGAZ, autoAcide, degre, refRedox."""


def species_sql(data):
    out = []
    out.append("""CREATE TABLE DataEspeceListe (
    ID INTEGER PRIMARY KEY,
    formuleBase TEXT NOT NULL DEFAULT '',
    nature SMALLINT NOT NULL DEFAULT 1,
    charge SMALLINT NOT NULL DEFAULT 0,
    masse FLOAT NOT NULL DEFAULT 0,
    gamma0 FLOAT NOT NULL DEFAULT 0,
    etat INTEGER NOT NULL DEFAULT 0,
    propRedox SMALLINT NOT NULL DEFAULT 0,
    cache SMALLINT NOT NULL DEFAULT 0,
    nbH_max SMALLINT NOT NULL DEFAULT 0,
    formule1 TEXT NOT NULL DEFAULT '',
    formule2 TEXT NOT NULL DEFAULT '',
    formule3 TEXT NOT NULL DEFAULT '',
    formule4 TEXT NOT NULL DEFAULT '',
    pKa1 FLOAT NOT NULL DEFAULT 0,
    pKa2 FLOAT NOT NULL DEFAULT 0,
    pKa3 FLOAT NOT NULL DEFAULT 0,
    pKa4 FLOAT NOT NULL DEFAULT 0,
    gamma1 FLOAT NOT NULL DEFAULT 0,
    gamma2 FLOAT NOT NULL DEFAULT 0,
    gamma3 FLOAT NOT NULL DEFAULT 0,
    gamma4 FLOAT NOT NULL DEFAULT 0,
    typeProbleme FLOAT NOT NULL DEFAULT 0,
    Henry FLOAT NOT NULL DEFAULT 0,
    idGAZ SMALLINT NOT NULL DEFAULT -1,
    autoAcide SMALLINT NOT NULL DEFAULT 1,
    degre FLOAT NOT NULL DEFAULT 0,
    refRedox SMALLINT NOT NULL DEFAULT -1
);
""")
    out.append(SPECIES_COLUMNS)
    rows = []
    group = None
    for r in data["rows"]:
        sp = r["sp"]
        if sp.group != group:
            group = sp.group
            rows.append("\n-- " + group)
        forms = sp.formulas + [""] * (5 - len(sp.formulas))
        pkas = [x if x is not None else 0.0 for x in r["pka"]] + [0.0] * 4
        gammas = r["gamma"] + [0.0] * 5
        typ = sp.typ
        henry = sp.henry
        gaz = sp.gaz
        nature = sp.nature
        auto = 1
        ref = sp.system if sp.system is not None else -1
        if sp.etat == 3 and sp.id in data["gas_of"]:
            # A gas points back to its dissolved species; one with acid properties has nature 5.
            gaz = data["gas_of"][sp.id]
            dissolved = data["by_id"][gaz]
            acid = dissolved.nature == 3 and chem.charge_of(dissolved.own) == 0
            nature = 5 if acid else 1
            auto = 1 if acid else 0
        elif sp.gaz > 0:
            typ = 1  # the neutral form is volatile
        prop = 1 if sp.id in data["redox"] else 0
        values = [
            str(sp.id), sql_text(forms[0]), str(nature), str(r["charge"]), fmt(r["mass"], 3), fmt(gammas[0], 2),
            str(sp.etat), str(prop), "0", str(sp.nbh), sql_text(forms[1]), sql_text(forms[2]),
            sql_text(forms[3]), sql_text(forms[4]), fmt(pkas[0], 2), fmt(pkas[1], 2), fmt(pkas[2], 2),
            fmt(pkas[3], 2), fmt(gammas[1], 2), fmt(gammas[2], 2), fmt(gammas[3], 2), fmt(gammas[4], 2),
            str(typ), fmt(henry, 6), str(gaz), str(auto), fmt(sp.degre, 2), str(ref),
        ]
        rows.append((values, ", ".join(sorted(r["sources"]))))
    out += aligned("INSERT INTO DataEspeceListe VALUES", rows)
    return "\n".join(out) + "\n"


def complexes_sql(data):
    out = ["""CREATE TABLE DataCplxListe (
    cationID INTEGER NOT NULL,
    ligandID INTEGER NOT NULL,
    formuleCation TEXT NOT NULL DEFAULT '',
    formuleLigand TEXT NOT NULL DEFAULT '',
    coeffLigandPcpt SMALLINT NOT NULL DEFAULT 0,
    coeffCationPcpt SMALLINT NOT NULL DEFAULT 0,
    pKs DOUBLE NOT NULL DEFAULT 0,
    autoPcpt SMALLINT NOT NULL DEFAULT 0,
    logBeta1 FLOAT NOT NULL DEFAULT 0,
    autoCplx1 SMALLINT NOT NULL DEFAULT 0,
    logBeta2 FLOAT NOT NULL DEFAULT 0,
    autoCplx2 SMALLINT NOT NULL DEFAULT 0,
    logBeta3 FLOAT NOT NULL DEFAULT 0,
    autoCplx3 SMALLINT NOT NULL DEFAULT 0,
    logBeta4 FLOAT NOT NULL DEFAULT 0,
    autoCplx4 SMALLINT NOT NULL DEFAULT 0,
    logBeta5 FLOAT NOT NULL DEFAULT 0,
    autoCplx5 SMALLINT NOT NULL DEFAULT 0,
    logBeta6 FLOAT NOT NULL DEFAULT 0,
    autoCplx6 SMALLINT NOT NULL DEFAULT 0,
    UNIQUE (cationID, ligandID)
);
-- Columns: cationID, ligandID, formuleCation, formuleLigand, coeffLigandPcpt, coeffCationPcpt, pKs, autoPcpt,
-- then logBeta1, autoCplx1 ... logBeta6, autoCplx6 (cumulative constants M + n L = MLn)."""]
    rows = []
    group = None
    for r in data["cplx"]:
        c = r["c"]
        if c.group != group:
            group = c.group
            rows.append("\n-- " + group)
        has_pcpt = r["pks"] != 0
        values = [str(c.cation), str(c.ligand), sql_text(r["cat"].formulas[0]), sql_text(r["lig"].formulas[0]),
                  str(c.cl if has_pcpt else 0), str(c.cc if has_pcpt else 0), fmt(r["pks"], 2),
                  "1" if has_pcpt else "0"]
        for b in r["betas"]:
            values += [fmt(b, 2), "1" if b else "0"]
        rows.append((values, ", ".join(sorted(r["sources"]))))
    out += aligned("INSERT INTO DataCplxListe VALUES", rows)
    return "\n".join(out) + "\n"


def redox_sql(data):
    out = ["""CREATE TABLE EquationRedoxListe (
    ID INTEGER NOT NULL,
    redID INTEGER NOT NULL,
    oxID INTEGER NOT NULL,
    refRedoxID INTEGER NOT NULL DEFAULT 0,
    idAutre INTEGER NOT NULL DEFAULT 0,
    formuleOx TEXT NOT NULL DEFAULT '',
    formuleRed TEXT NOT NULL DEFAULT '',
    formuleAutre TEXT NOT NULL DEFAULT '',
    E0 FLOAT NOT NULL DEFAULT 0,
    nNernst SMALLINT NOT NULL DEFAULT 0,
    coeffOx SMALLINT NOT NULL DEFAULT 0,
    coeffRed SMALLINT NOT NULL DEFAULT 0,
    coeffH SMALLINT NOT NULL DEFAULT 0,
    coeffH2O SMALLINT NOT NULL DEFAULT 0,
    coeffH2 SMALLINT NOT NULL DEFAULT 0,
    coeffO2 SMALLINT NOT NULL DEFAULT 0,
    coeffAutre SMALLINT NOT NULL DEFAULT 0,
    fAutoRedox SMALLINT NOT NULL DEFAULT 0,
    fDataCinRedox SMALLINT NOT NULL DEFAULT 0,
    j0 FLOAT NOT NULL DEFAULT -3,
    diffusionOx FLOAT NOT NULL DEFAULT -1,
    diffusionRed FLOAT NOT NULL DEFAULT -1,
    diffusionAutre FLOAT NOT NULL DEFAULT -1,
    alpha FLOAT NOT NULL DEFAULT 0.5,
    intensiteFlade FLOAT NOT NULL DEFAULT 0,
    potentielFlade FLOAT NOT NULL DEFAULT 0,
    UNIQUE (redID, oxID)
);
-- Columns: ID (redID x 1000 + oxID), redID, oxID, refRedoxID, idAutre, formuleOx, formuleRed, formuleAutre,
-- E0 (V), nNernst, coeffOx, coeffRed, coeffH, coeffH2O, coeffH2, coeffO2, coeffAutre, fAutoRedox,
-- fDataCinRedox, j0, diffusionOx, diffusionRed, diffusionAutre, alpha, intensiteFlade, potentielFlade.
-- H+, H2O and the third species count negative on the oxidant's side; no kinetic data, hence the defaults
-- (j0 -3, diffusion coefficients -1, alpha 0.5)."""]
    rows = []
    group = None
    for r in data["eqs"]:
        eq, k = r["eq"], r["coeffs"]
        if eq.group != group:
            group = eq.group
            rows.append("\n-- " + group)
        third = r["third"]
        values = [str(eq.red * 1000 + eq.ox), str(eq.red), str(eq.ox), str(r["ox"].system),
                  str(third.id if third else 0), sql_text(r["ox"].own), sql_text(r["red"].own),
                  sql_text(third.own if third else ""), fmt(r["e0"], r["decimals"]), str(k["e"]), str(k["ox"]), str(k["red"]),
                  str(k["H"]), str(k["H2O"]), "0", "0", str(k["autre"]), "1", "0", "-3", "-1", "-1", "-1", "0.5",
                  "0", "0"]
        rows.append((values, r["text"] + " (" + r["source"] + ")"))
    out += aligned("INSERT INTO EquationRedoxListe VALUES", rows)
    return "\n".join(out) + "\n"


def id_map(data):
    lines = ["| id | base formula | own formula | nature | state | redox system |",
             "|---:|---|---|---|---|---|"]
    for r in sorted(data["rows"], key=lambda r: r["sp"].id):
        sp = r["sp"]
        system = ("%d (%s)" % (sp.system, SYSTEM_SYMBOLS[sp.system])) if sp.system else ""
        lines.append("| %d | %s | %s | %d %s | %s | %s |" % (
            sp.id, sp.formulas[0], sp.own if sp.nbh else "", sp.nature, NATURES[sp.nature], STATES[sp.etat],
            system))
    return "\n".join(lines)


def main(argv):
    repo = argv[2] if len(argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "..")
    sources = argv[1] if len(argv) > 1 else os.path.join(repo, "data", "sources")
    try:
        data = build(sources, repo)
    except DataError as e:
        print(e, file=sys.stderr)
        return 1
    for w in data["warnings"]:
        print("note:", w, file=sys.stderr)
    header = ("-- Species, complexes and precipitates, and half-equations of the aqueous-solution database.\n"
              "-- Generated by tools/species_data/generate.py from the tables of that folder and the sources named\n"
              "-- in data/README.md: edit those tables, not this file. Each row names the source of its values.\n"
              "-- Molar masses derive from the Blue Obelisk Data Repository (The Blue Obelisk Movement), distributed\n"
              "-- under the MIT License; its copyright and permission notice are kept in data/sources/LICENSE-blue-obelisk.\n\n")
    sql = header + species_sql(data) + "\n" + complexes_sql(data) + "\n" + redox_sql(data)
    path = os.path.join(repo, "data", "main", "020-species.sql")
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.write(sql)
    os.replace(tmp, path)
    readme = os.path.join(repo, "data", "README.md")
    begin, end = "<!-- species-ids:begin -->", "<!-- species-ids:end -->"
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    if begin in text and end in text:
        head, rest = text.split(begin, 1)
        _, tail = rest.split(end, 1)
        text = head + begin + "\n" + id_map(data) + "\n" + end + tail
        with open(readme + ".tmp", "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        os.replace(readme + ".tmp", readme)
    print("%d species, %d complex entries, %d half-equations" % (len(data["rows"]), len(data["cplx"]),
                                                              len(data["eqs"])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
