#!/usr/bin/env python3
"""Writes data/main/010-classification.sql, the element table [Classification] of the main database.

Symbols, English names, masses, discovery years, first ionisation energies, electron affinities,
electronegativities, covalent and Van der Waals radii and melting and boiling points come from
data/sources/blue-obelisk-elements.xml (MIT licence, see data/sources/LICENSE-blue-obelisk). The columns that
file lacks come from the table below, whose sources are named with it. The build does not run this tool:
its output is committed. Python 3 standard library only.

    python3 tools/gen_classification.py [--source XML] [--output SQL]
"""

import argparse
import pathlib
import sys
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent
CML = "{http://www.xml-cml.org/schema}"
ELEMENT_COUNT = 103

# Molar volume of an ideal gas at 298.15 K and 1 bar, cm3/mol: R.T/p with R = 8.314462618 J/(mol.K).
GAS_MOLAR_VOLUME = 8.314462618 * 298.15 / 1e5 * 1e6
# Mean molar mass of dry air, g/mol: the reference of a gas's relative density.
AIR_MOLAR_MASS = 28.96
# Atoms per molecule of the elements that are gases at 298 K.
GAS_ATOMICITY = {1: 2, 7: 2, 8: 2, 9: 2, 17: 2}

# Per element, columns separated by "|":
#   Z | French name | abundance | density | atomic radius | covalent radius | ionic radii
#     | thermal conductivity | electrical resistivity | heat capacity
# An empty cell is a value the sources lack (written 0, which the element sheet shows as "--").
# - abundance: mass fraction in the Earth's crust, mg/kg (CRC Handbook of Chemistry and Physics,
#   "Abundance of elements in the Earth's crust and in the sea").
# - density: g/cm3 near 25 degC for solids and liquids (CRC Handbook, "Physical constants of inorganic
#   compounds", the element's usual form); gases get their density relative to air, computed below.
# - atomic radius: empirical radius in pm (J. C. Slater, J. Chem. Phys. 41, 3199 (1964)).
# - covalent radius: pm, only where the Blue Obelisk file has none (B. Cordero et al., Dalton Trans. 2008,
#   2832).
# - ionic radii: "charge:radius" pairs in pm, effective ionic radii for coordination 6, high spin where it
#   matters (R. D. Shannon, Acta Cryst. A32, 751 (1976)); N3- is the coordination-4 value, the only one given.
# - thermal conductivity: W/(m.K) near 300 K (CRC Handbook, "Thermal conductivity of the elements").
# - electrical resistivity: nOhm.m at 20 degC (CRC Handbook, "Electrical resistivity of pure metals"); the
#   table stores the conductivity 1000/resistivity in 10^6 S/m.
# - heat capacity: Cp at 25 degC in J/(mol.K), per mole of the element in its standard state (H2, N2, O2,
#   F2, Cl2, Br2, I2 per mole of molecules) (CRC Handbook, "Heat capacity of the elements at 25 degC").
TABLE = """
1|Hydrogène|1400||25|||0.1805||28.836
2|Hélium|0.008|||||0.1513||20.786
3|Lithium|20|0.534|145||1:76|84.8|92.8|24.860
4|Béryllium|2.8|1.85|105||2:45|200|36|16.443
5|Bore|10|2.34|85||3:27|27||11.087
6|Carbone|200|2.267|70||4:16|||8.517
7|Azote|19||65||-3:146,3:16|0.02583||29.124
8|Oxygène|461000||60||-2:140|0.02658||29.378
9|Fluor|585||50||-1:133|0.0277||31.304
10|Néon|0.005|||||0.0491||20.786
11|Sodium|23600|0.968|180||1:102|142|47.7|28.230
12|Magnésium|23300|1.738|150||2:72|156|43.9|24.869
13|Aluminium|82300|2.70|125||3:53.5|237|26.5|24.200
14|Silicium|282000|2.3296|110||4:40|149||19.789
15|Phosphore|1050|1.823|100||3:44|0.236||23.824
16|Soufre|350|2.07|100||-2:184,4:37|0.205||22.75
17|Chlore|145||100||-1:181|0.0089||33.949
18|Argon|3.5|||||0.01772||20.786
19|Potassium|20900|0.862|220||1:138|102.5|72|29.600
20|Calcium|41500|1.55|180||2:100|201|33.6|25.929
21|Scandium|22|2.985|160||3:74.5|15.8|562|25.52
22|Titane|5650|4.506|140||2:86,3:67,4:60.5|21.9|420|25.060
23|Vanadium|120|6.11|135||2:79,3:64,4:58|30.7|197|24.89
24|Chrome|102|7.15|140||2:80,3:61.5,4:55|93.9|125|23.35
25|Manganèse|950|7.21|140||2:83,3:64.5,4:53|7.81|1440|26.32
26|Fer|56300|7.874|140||2:78,3:64.5,4:58.5|80.4|96.1|25.10
27|Cobalt|25|8.90|135||2:74.5,3:61,4:53|100|62.4|24.81
28|Nickel|84|8.908|135||2:69,3:60,4:48|90.9|69.3|26.07
29|Cuivre|60|8.96|135||1:77,2:73,3:54|401|16.78|24.440
30|Zinc|70|7.14|135||2:74|116|59.0|25.390
31|Gallium|19|5.91|130||3:62|40.6|140|25.86
32|Germanium|1.5|5.323|125||2:73,4:53|60.2||23.222
33|Arsenic|1.8|5.727|115||3:58|50.2||24.64
34|Sélénium|0.05|4.81|115||-2:198,4:50|0.52||25.363
35|Brome|2.4|3.1028|115||-1:196|0.122||75.69
36|Krypton|0.0001|||||0.00943||20.786
37|Rubidium|90|1.532|235||1:152|58.2|128|31.060
38|Strontium|370|2.64|200||2:118|35.4|132|26.4
39|Yttrium|33|4.472|180||3:90|17.2|596|26.53
40|Zirconium|165|6.52|155||4:72|22.6|421|25.36
41|Niobium|20|8.57|145||3:72,4:68|53.7|152|24.60
42|Molybdène|1.2|10.28|145||3:69,4:65|138|53.4|24.06
43|Technétium||11.5|135||4:64.5|50.6|200|24.27
44|Ruthénium|0.001|12.45|130||3:68,4:62|117|71|24.06
45|Rhodium|0.001|12.41|135||3:66.5,4:60|150|43.3|24.98
46|Palladium|0.015|12.023|140||2:86,3:76,4:61.5|71.8|105.4|25.98
47|Argent|0.075|10.49|160||1:115,2:94,3:75|429|15.87|25.350
48|Cadmium|0.15|8.65|155||2:95|96.6|72.7|26.020
49|Indium|0.25|7.31|155||3:80|81.8|83.7|26.74
50|Étain|2.3|7.287|145||4:69|66.8|115|27.112
51|Antimoine|0.2|6.697|145||3:76|24.4|417|25.23
52|Tellure|0.001|6.24|140||-2:221,4:97|2.35||25.73
53|Iode|0.45|4.933|140||-1:220|0.449||54.44
54|Xénon|0.00003|||||0.00565||20.786
55|Césium|3|1.93|260||1:167|35.9|205|32.210
56|Baryum|425|3.51|215||2:135|18.4|332|28.07
57|Lanthane|39|6.162|195||3:103.2|13.4|615|27.11
58|Cérium|66.5|6.770|185|204|3:101,4:87|11.3|828|26.94
59|Praséodyme|9.2|6.77|185|203|3:99,4:85|12.5|700|27.20
60|Néodyme|41.5|7.01|185|201|3:98.3|16.5|643|27.45
61|Prométhium||7.26|185|199|3:97|17.9||
62|Samarium|7.05|7.52|185|198|3:95.8|13.3|940|29.54
63|Europium|2.0|5.264|185|198|2:117,3:94.7|13.9|900|27.66
64|Gadolinium|6.2|7.90|180|196|3:93.8|10.6|1310|37.03
65|Terbium|1.2|8.23|175|194|3:92.3,4:76|11.1|1150|28.91
66|Dysprosium|5.2|8.54|175|192|2:107,3:91.2|10.7|926|27.7
67|Holmium|1.3|8.79|175|192|3:90.1|16.2|814|27.15
68|Erbium|3.5|9.066|175|189|3:89|14.5|860|28.12
69|Thulium|0.52|9.32|175|190|2:103,3:88|16.9|676|27.03
70|Ytterbium|3.2|6.90|175|187|2:102,3:86.8|38.5|250|26.74
71|Lutécium|0.8|9.841|175||3:86.1|16.4|582|26.86
72|Hafnium|3.0|13.31|155||4:71|23.0|331|25.73
73|Tantale|2.0|16.69|145||3:72,4:68|57.5|131|25.36
74|Tungstène|1.25|19.25|135||4:66|173|52.8|24.27
75|Rhénium|0.0007|21.02|135||4:63|48.0|193|25.48
76|Osmium|0.0015|22.59|130||4:63|87.6|81.2|24.7
77|Iridium|0.001|22.56|135||3:68,4:62.5|147|47.1|25.10
78|Platine|0.005|21.45|135||2:80,4:62.5|71.6|105|25.86
79|Or|0.004|19.30|135||1:137,3:85|318|22.14|25.418
80|Mercure|0.085|13.534|150||1:119,2:102|8.30|961|27.983
81|Thallium|0.85|11.85|190||1:150,3:88.5|46.1|150|26.32
82|Plomb|14|11.34|180||2:119,4:77.5|35.3|208|26.650
83|Bismuth|0.0085|9.78|160||3:103|7.97|1290|25.52
84|Polonium|2e-10|9.196|190|140|4:94|20|400|
85|Astate||||150||||
86|Radon|4e-13|||||0.00361||20.786
87|Francium||||260|1:180|||
88|Radium|9e-7|5.5|215|221||18.6||
89|Actinium|5.5e-10|10.07|195|215|3:112|12||27.2
90|Thorium|9.6|11.72|180|206|4:94|54.0|157|26.230
91|Protactinium|1.4e-6|15.37|180|200|3:104,4:90|47|177|
92|Uranium|2.7|19.1|175|196|3:102.5,4:89|27.5|280|27.665
93|Neptunium||20.45|175|190|2:110,3:101,4:87|6.3|1220|29.46
94|Plutonium||19.816|175|187|3:100,4:86|6.74|1460|35.5
95|Américium||12|175|180|3:97.5,4:85|||
96|Curium||13.51||169|3:97,4:85|||
97|Berkélium||14.78|||3:96,4:83|||
98|Californium||15.1|||3:95,4:82.1|||
99|Einsteinium||8.84||||||
100|Fermium||||||||
101|Mendélévium||||||||
102|Nobélium||||||||
103|Lawrencium||||||||
"""

LICENCE_NOTICE = """\
-- Element table [Classification] of the main database. GENERATED by tools/gen_classification.py from
-- data/sources/blue-obelisk-elements.xml and the tool's own table: edit the tool, not this file.
--
-- Derived from the Blue Obelisk Data Repository (Blue Obelisk Element Repository, The Blue Obelisk
-- Movement), distributed under the MIT License; its copyright and permission notice are kept in
-- data/sources/LICENSE-blue-obelisk and apply to the values taken from it.
--
-- Units: molar mass g/mol; molar volume cm3/mol; radii nm; first ionisation potential eV; electron
-- affinity kJ/mol (text); temperatures K; density g/cm3 (gases: relative to air); abundance mg/kg of the
-- Earth's crust; electrical conductivity 10^6 S/m; thermal conductivity W/(m.K); heat capacity J/(mol.K).
-- 0 (or an empty text) is a value the sources lack.
"""

SCHEMA = """\
CREATE TABLE [Classification] (
    [Z] DOUBLE NOT NULL PRIMARY KEY,
    [Symbole] TEXT NOT NULL UNIQUE,
    [Nom] TEXT NOT NULL,
    [Name] TEXT NOT NULL,
    [Decouverte] DOUBLE NOT NULL,
    [Etat] TEXT NOT NULL,
    [Abondance] DOUBLE NOT NULL,
    [Masse] DOUBLE NOT NULL,
    [Vmolaire] DOUBLE NOT NULL,
    [Ratomique] DOUBLE NOT NULL,
    [Rcovalent] DOUBLE NOT NULL,
    [RVderW] DOUBLE NOT NULL,
    [R(-4)] DOUBLE NOT NULL,
    [R(-3)] DOUBLE NOT NULL,
    [R(-2)] DOUBLE NOT NULL,
    [R(-1)] DOUBLE NOT NULL,
    [R(1)] DOUBLE NOT NULL,
    [R(2)] DOUBLE NOT NULL,
    [R(3)] DOUBLE NOT NULL,
    [R(4)] DOUBLE NOT NULL,
    [PI1] DOUBLE NOT NULL,
    [AE] TEXT NOT NULL,
    [Electronegativite] DOUBLE NOT NULL,
    [Densite] DOUBLE NOT NULL,
    [Teb] DOUBLE NOT NULL,
    [Tfus] DOUBLE NOT NULL,
    [Conductivite_electrique] DOUBLE NOT NULL,
    [Conductivite_thermique] DOUBLE NOT NULL,
    [Capacite_calorifique] DOUBLE NOT NULL
);
"""

QUERIES = """\
INSERT INTO MSysQueries ([Name], [SQL]) VALUES
    ('GetElementByZ', 'SELECT * FROM [Classification] WHERE [Z] = :z'),
    ('GetElementBySymbole', 'SELECT * FROM [Classification] WHERE [Symbole] = :symbole');
"""

# 1 eV per particle in kJ/mol (CODATA: e.N_A).
EV_TO_KJ_PER_MOL = 96.48533212


def read_source(path):
    """The Blue Obelisk values of elements 1 to 103, by atomic number."""
    elements = {}
    for atom in ET.parse(path).getroot().iter(CML + "atom"):
        values = {}
        for child in atom:
            ref = child.get("dictRef", "")
            if not ref.startswith("bo:"):
                continue
            key = ref[3:]
            if child.tag == CML + "label":
                if key == "name" and child.get("{http://www.w3.org/XML/1998/namespace}lang") not in (None, "en"):
                    continue
                values[key] = child.get("value")
            else:
                values[key] = (child.text or "").strip()
        z = int(values["atomicNumber"])
        if 1 <= z <= ELEMENT_COUNT:
            elements[z] = values
    missing = [z for z in range(1, ELEMENT_COUNT + 1) if z not in elements]
    if missing:
        raise SystemExit(f"elements missing from the source: {missing}")
    return elements


def number(values, key):
    text = values.get(key, "")
    try:
        return float(text)
    except ValueError:
        return 0.0


def read_table():
    rows = {}
    for line in TABLE.strip().splitlines():
        cells = line.split("|")
        if len(cells) != 10:
            raise SystemExit(f"bad table line: {line}")
        z = int(cells[0])
        ions = {}
        for pair in filter(None, cells[6].split(",")):
            charge, radius = pair.split(":")
            charge = int(charge)
            if charge == 0 or not -4 <= charge <= 4:
                raise SystemExit(f"element {z}: no column for charge {charge}")
            ions[charge] = float(radius)
        cell = lambda i: float(cells[i]) if cells[i] else 0.0  # noqa: E731
        rows[z] = {
            "nom": cells[1],
            "abondance": cell(2),
            "densite": cell(3),
            "ratomique_pm": cell(4),
            "rcovalent_pm": cell(5),
            "ions_pm": ions,
            "conductivite_thermique": cell(7),
            "resistivite": cell(8),
            "capacite": cell(9),
        }
    if sorted(rows) != list(range(1, ELEMENT_COUNT + 1)):
        raise SystemExit("the table must hold elements 1 to 103 once each")
    return rows


def state(tfus, teb):
    """Physical state at 298.15 K and 1 bar from the melting and boiling points (a missing point: solid)."""
    if teb and teb < 298.15:
        return "gaz"
    if tfus and tfus < 298.15:
        return "liquide"
    return "solide"


def sql_number(value):
    text = format(value, ".8g")
    return text if text not in ("-0", "nan") else "0"


def sql_text(text):
    return "'" + text.replace("'", "''") + "'"


def build_row(z, source, extra):
    masse = number(source, "mass")
    tfus = number(source, "meltingpoint")
    teb = number(source, "boilingpoint")
    etat = state(tfus, teb)
    if etat == "gaz":
        densite = GAS_ATOMICITY.get(z, 1) * masse / AIR_MOLAR_MASS
        vmolaire = GAS_MOLAR_VOLUME
    else:
        densite = extra["densite"]
        vmolaire = masse / densite if densite else 0.0
    rcovalent = number(source, "radiusCovalent") / 10 or extra["rcovalent_pm"] / 1000
    affinite = number(source, "electronAffinity")
    ae = format(round(affinite * EV_TO_KJ_PER_MOL, 1), ".1f") if affinite else ""
    ions = [extra["ions_pm"].get(charge, 0.0) / 1000 for charge in (-4, -3, -2, -1, 1, 2, 3, 4)]
    conductivite = 1000.0 / extra["resistivite"] if extra["resistivite"] else 0.0
    values = [
        sql_number(z),
        sql_text(source["symbol"]),
        sql_text(extra["nom"]),
        sql_text(source["name"]),
        sql_number(number(source, "discoveryDate")),
        sql_text(etat),
        sql_number(extra["abondance"]),
        sql_number(masse),
        sql_number(round(vmolaire, 3)),
        sql_number(extra["ratomique_pm"] / 1000),
        sql_number(rcovalent),
        sql_number(number(source, "radiusVDW") / 10),
        *[sql_number(r) for r in ions],
        sql_number(number(source, "ionization")),
        sql_text(ae),
        sql_number(number(source, "electronegativityPauling")),
        sql_number(round(densite, 4)),
        sql_number(teb),
        sql_number(tfus),
        sql_number(round(conductivite, 4)),
        sql_number(extra["conductivite_thermique"]),
        sql_number(extra["capacite"]),
    ]
    return "    (" + ", ".join(values) + ")"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=ROOT / "data/sources/blue-obelisk-elements.xml", type=pathlib.Path)
    parser.add_argument("--output", default=ROOT / "data/main/010-classification.sql", type=pathlib.Path)
    args = parser.parse_args(argv)
    source = read_source(args.source)
    table = read_table()
    rows = [build_row(z, source[z], table[z]) for z in range(1, ELEMENT_COUNT + 1)]
    text = (LICENCE_NOTICE + "\n" + SCHEMA + "\nINSERT INTO [Classification] VALUES\n" + ",\n".join(rows) + ";\n\n"
            + QUERIES)
    args.output.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
