"""Values of the usual tables, for what the NASA Glenn file does not hold.

Energies in kJ/mol, entropies and heat capacities in J/(K.mol), temperatures in K, all at 298.15 K and
1 bar. A free enthalpy of formation given as None is computed from the enthalpy and the entropies.
"""

NBS = "NBS Tables of Chemical Thermodynamic Properties (Wagman et al., 1982)"
CODATA = "CODATA Key Values for Thermodynamics (Cox et al., 1989)"
CRC = "CRC Handbook of Chemistry and Physics (melting and boiling points, enthalpies of fusion and vaporisation)"

# Dissolved ions (standard state 1 mol/kg, conventions of H+): (formula, dfH, dfG, S, source).
IONS = [
    ("H+", 0.0, 0.0, 0.0, CODATA),
    ("HO-", -230.015, -157.220, -10.90, CODATA),
    ("Li+", -278.47, -292.918, 12.24, CODATA),
    ("Na+", -240.34, -261.953, 58.45, CODATA),
    ("K+", -252.14, -282.510, 101.20, CODATA),
    ("(NH4)+", -133.26, -79.398, 111.17, CODATA),
    ("Ag+", 105.79, 77.096, 73.45, CODATA),
    ("Cu+", 71.67, 49.98, 40.6, NBS),
    ("Cu2+", 64.9, 65.04, -98.0, CODATA),
    ("Zn2+", -153.39, -147.203, -109.8, CODATA),
    ("Cd2+", -75.92, -77.733, -72.8, CODATA),
    ("Hg2+", 170.21, 164.667, -36.19, CODATA),
    ("(Hg2)2+", 166.87, 153.567, 65.74, CODATA),
    ("Pb2+", 0.92, -24.238, 18.5, CODATA),
    ("Sn2+", -8.9, -27.39, -16.7, CODATA),
    ("Fe2+", -89.1, -78.90, -137.7, NBS),
    ("Fe3+", -48.5, -4.7, -315.9, NBS),
    ("Ni2+", -54.0, -45.6, -128.9, NBS),
    ("Co2+", -58.2, -54.4, -113.0, NBS),
    ("Mn2+", -220.75, -228.1, -73.6, NBS),
    ("Mg2+", -467.0, -455.375, -137.0, CODATA),
    ("Ca2+", -543.0, -552.806, -56.2, CODATA),
    ("Sr2+", -550.90, -563.86, -31.5, CODATA),
    ("Ba2+", -532.5, -555.36, 8.4, CODATA),
    ("Al3+", -538.4, -491.507, -325.0, CODATA),
    ("F-", -335.35, -281.52, -13.8, CODATA),
    ("Cl-", -167.08, -131.218, 56.60, CODATA),
    ("Br-", -121.41, -103.85, 82.55, CODATA),
    ("I-", -56.78, -51.72, 106.45, CODATA),
    ("HS-", -16.3, 12.2, 67.0, CODATA),
    ("S2-", 33.1, 85.8, -14.6, NBS),
    ("(SO4)2-", -909.34, -744.004, 18.50, CODATA),
    ("(HSO4)-", -886.9, -755.315, 131.7, CODATA),
    ("(SO3)2-", -635.5, -486.5, -29.0, NBS),
    ("(S2O3)2-", -652.3, -522.5, 67.0, NBS),
    ("(NO3)-", -206.85, -110.794, 146.70, CODATA),
    ("(NO2)-", -104.6, -32.2, 123.0, NBS),
    ("(CO3)2-", -675.23, -527.900, -50.0, CODATA),
    ("(HCO3)-", -689.93, -586.845, 98.4, CODATA),
    ("(PO4)3-", -1277.4, -1018.7, -222.0, NBS),
    ("(HPO4)2-", -1292.14, -1089.15, -33.5, NBS),
    ("(H2PO4)-", -1296.29, -1130.28, 90.4, NBS),
    ("(MnO4)-", -541.4, -447.2, 191.2, NBS),
    ("(CrO4)2-", -881.15, -727.75, 50.21, NBS),
    ("(Cr2O7)2-", -1490.3, -1301.1, 261.9, NBS),
    ("(ClO4)-", -129.33, -8.52, 182.0, NBS),
    ("(ClO3)-", -103.97, -7.95, 162.3, NBS),
    ("ClO-", -107.1, -36.8, 42.0, NBS),
    ("(IO3)-", -221.3, -128.0, 118.4, NBS),
    ("(BrO3)-", -67.07, 18.60, 161.71, NBS),
    ("CN-", 150.6, 172.4, 94.1, NBS),
    ("SCN-", 76.44, 92.71, 144.3, NBS),
    ("CH3COO-", -486.01, -369.31, 86.6, NBS),
    ("HCOO-", -425.55, -351.0, 92.0, NBS),
    ("(C2O4)2-", -825.1, -673.9, 45.6, NBS),
    ("(Ag(NH3)2)+", -111.29, -17.12, 245.2, NBS),
    ("(Cu(NH3)4)2+", -348.5, -111.07, 273.6, NBS),
    ("(Fe(CN)6)3-", 561.9, 729.4, 270.3, NBS),
    ("(Fe(CN)6)4-", 455.6, 695.08, 95.0, NBS),
    ("(Al(OH)4)-", -1502.5, -1305.3, 102.9, NBS),
]

# Dissolved neutral species, kept in the row of the same formula: formula -> (dfH, dfG, S, source).
AQUEOUS = {
    "NH3": (-80.29, -26.50, 111.3, NBS),
    "CO2": (-413.26, -385.974, 119.36, CODATA),
    "O2": (-11.7, 16.4, 110.9, NBS),
    "H2": (-4.2, 17.6, 57.7, NBS),
    "N2": (-10.5, 18.7, 95.8, NBS),
    "H2S": (-38.6, -27.92, 126.0, CODATA),
    "SO2": (-322.98, -300.676, 161.9, NBS),
    "Cl2": (-23.4, 6.94, 121.0, NBS),
    "Br2": (-2.59, 3.93, 130.5, NBS),
    "I2": (22.6, 16.40, 137.2, NBS),
    "HF": (-320.08, -296.82, 88.7, NBS),
    "HCN": (107.1, 119.7, 124.7, NBS),
    "HOCl": (-120.9, -79.9, 142.0, NBS),
    "H2O2": (-191.17, -134.03, 143.9, NBS),
    "CH3OH": (-245.931, -175.31, 133.1, NBS),
    "C2H5OH": (-288.3, -181.64, 148.5, NBS),
    "CH3COOH": (-485.76, -396.46, 178.7, NBS),
    "HCOOH": (-425.43, -372.3, 163.0, NBS),
}

# Substances the NASA Glenn file lacks: (formula, category, {state: (dfH, dfG, S, Cp)}, transitions,
# Ellingham O2, Ellingham Cl2, source). States "S" solid, "L" liquid, "G" gas; transitions: tfus, lfus,
# tvap, lvap (K, kJ/mol) where the tables give them.
SOLIDS = [
    ("C(dia)", "NONMETAL", {"S": (1.895, 2.900, 2.377, 6.113)}, {}, None, None, NBS),
    ("Au", "METAL", {"S": (0.0, 0.0, 47.40, 25.418)}, {"tfus": 1337.33, "lfus": 12.72}, None, None, NBS + "; " + CRC),
    ("Bi", "METAL", {"S": (0.0, 0.0, 56.74, 25.52)}, {"tfus": 544.55, "lfus": 11.30, "tvap": 1837.0, "lvap": 151.0}, None, None, NBS + "; " + CRC),
    ("Pt", "METAL", {"S": (0.0, 0.0, 41.63, 25.86)}, {"tfus": 2041.4, "lfus": 22.17}, None, None, NBS + "; " + CRC),
    ("Ag2O", "METAL", {"S": (-31.05, -11.20, 121.3, 65.86)}, {}, "Ag", None, NBS),
    ("AgCl", "METAL", {"S": (-127.068, -109.789, 96.2, 50.79)}, {"tfus": 728.0, "lfus": 13.2}, None, "Ag", NBS + "; " + CRC),
    ("AgBr", "METAL", {"S": (-100.37, -96.90, 107.1, 52.38)}, {"tfus": 705.0, "lfus": 9.16}, None, None, NBS + "; " + CRC),
    ("AgI", "METAL", {"S": (-61.84, -66.19, 115.5, 56.82)}, {}, None, None, NBS),
    ("Ag2S", "METAL", {"S": (-32.59, -40.67, 144.01, 76.53)}, {}, None, None, NBS),
    ("ZnO", "METAL", {"S": (-350.46, -320.479, 43.65, 40.25)}, {}, "Zn", None, CODATA),
    ("ZnS", "METAL", {"S": (-205.98, -201.29, 57.7, 46.0)}, {}, None, None, NBS),
    ("ZnCl2", "METAL", {"S": (-415.05, -369.398, 111.46, 71.34)}, {"tfus": 563.0, "lfus": 10.25}, None, "Zn", NBS + "; " + CRC),
    ("FeO", "METAL", {"S": (-272.0, -251.4, 60.75, 49.92)}, {"tfus": 1650.0, "lfus": 24.06}, "Fe", None, NBS + "; " + CRC),
    ("CoO", "METAL", {"S": (-237.94, -214.20, 52.97, 55.23)}, {}, "Co", None, NBS),
    ("Co3O4", "METAL", {"S": (-891.0, None, 102.5, 123.4)}, {}, "Co", None, NBS),
    # The NASA Glenn file holds the gas molecule NiO only.
    ("NiO", "METAL", {"S": (-239.7, -211.7, 37.99, 44.31)}, {}, "Ni", None, NBS),
    ("MnO", "METAL", {"S": (-385.22, -362.90, 59.71, 45.44)}, {"tfus": 2115.0, "lfus": 54.4}, "Mn", None, NBS + "; " + CRC),
    ("Mn3O4", "METAL", {"S": (-1387.8, -1283.2, 155.6, 139.66)}, {}, "Mn", None, NBS),
    ("Mn2O3", "METAL", {"S": (-959.0, -881.1, 110.5, 107.65)}, {}, "Mn", None, NBS),
    ("MnO2", "METAL", {"S": (-520.03, -465.14, 53.05, 54.14)}, {}, "Mn", None, NBS),
    ("MnCl2", "METAL", {"S": (-481.29, -440.50, 118.24, 72.93)}, {"tfus": 923.0, "lfus": 30.7}, None, None, NBS + "; " + CRC),
    ("NiCl2", "METAL", {"S": (-305.332, -259.032, 97.65, 71.67)}, {}, None, None, NBS),
    ("CoCl2", "METAL", {"S": (-312.5, -269.8, 109.16, 78.49)}, {}, None, None, NBS),
    ("CrCl3", "METAL", {"S": (-556.5, -486.1, 123.0, 91.80)}, {}, None, None, NBS),
    ("Hg2Cl2", "METAL", {"S": (-265.22, -210.745, 192.5, 102.0)}, {}, None, None, NBS),
    ("HgS", "METAL", {"S": (-58.2, -50.6, 82.4, 48.41)}, {}, None, None, NBS),
    ("ZrCl4", "METAL", {"S": (-980.52, -889.9, 181.6, 119.8)}, {}, None, None, NBS),
    ("PbI2", "METAL", {"S": (-175.48, -173.64, 174.85, 77.36)}, {"tfus": 683.0}, None, None, NBS + "; " + CRC),
    ("PbSO4", "METAL", {"S": (-919.94, -813.14, 148.57, 103.207)}, {}, None, None, NBS),
    ("C6H12O6", "ORGA", {"S": (-1273.3, None, 212.1, 218.6)}, {}, None, None, CRC + " (alpha-D-glucose)"),
    ("C12H22O11", "ORGA", {"S": (-2226.1, None, 360.2, 424.3)}, {}, None, None, CRC + " (sucrose)"),
    ("CO(NH2)2", "ORGA", {"S": (-333.51, -197.33, 104.60, 93.14)}, {"tfus": 406.0, "lfus": 14.6}, None, None, NBS + "; " + CRC),
    ("C6H5COOH", "ORGA", {"S": (-385.2, None, 167.6, 146.8)}, {"tfus": 395.5, "lfus": 18.0}, None, None, CRC),
    ("(NH4)2SO4", "DIVERS", {"S": (-1180.85, -901.67, 220.1, 187.49)}, {}, None, None, NBS),
    ("NaHCO3", "DIVERS", {"S": (-950.81, None, 101.7, 87.61)}, {}, None, None, NBS),
    ("KMnO4", "DIVERS", {"S": (-837.2, -737.6, 171.71, 117.57)}, {}, None, None, NBS),
    ("K2Cr2O7", "DIVERS", {"S": (-2061.5, -1881.8, 291.2, 219.24)}, {"tfus": 671.0}, None, None, NBS + "; " + CRC),
    ("KClO3", "DIVERS", {"S": (-397.73, -296.25, 143.1, 100.25)}, {"tfus": 629.0}, None, None, NBS + "; " + CRC),
    ("CaC2", "DIVERS", {"S": (-59.8, -64.9, 69.96, 62.72)}, {}, None, None, NBS),
    ("AgNO3", "DIVERS", {"S": (-124.39, -33.41, 140.92, 93.05)}, {"tfus": 485.0, "lfus": 11.5}, None, None, NBS + "; " + CRC),
]

# Condensed states of substances whose gas alone the NASA Glenn file holds: formula -> (state, (dfH, dfG, S,
# Cp), transitions, source). The transitions are the tables' own.
CONDENSED = {
    "CH3COOH": ("L", (-484.5, None, 159.8, 123.3), {"tfus": 289.79, "lfus": 11.73, "tvap": 391.1, "lvap": 23.70}, NBS + "; " + CRC),
    "CH3COCH3": ("L", (-248.4, None, 199.8, 126.3), {"tfus": 178.45, "lfus": 5.77, "tvap": 329.2, "lvap": 29.10}, NBS + "; " + CRC),
    "HCOOH": ("L", (-425.0, None, 129.0, 99.04), {"tfus": 281.45, "lfus": 12.68, "tvap": 374.0, "lvap": 22.69}, NBS + "; " + CRC),
    "CH3CHO": ("L", (-192.2, None, 160.2, 89.0), {"tvap": 293.3, "lvap": 25.76}, NBS + "; " + CRC),
    "CH3CH2CH2OH": ("L", (-302.6, None, 193.6, 143.96), {"tfus": 148.76, "lfus": 5.37, "tvap": 370.3, "lvap": 41.44}, CRC),
    "CH3CH(OH)CH3": ("L", (-318.1, None, 181.1, 156.5), {"tfus": 185.25, "lfus": 5.41, "tvap": 355.4, "lvap": 39.85}, CRC),
    "CCl4": ("L", (-128.2, None, 216.2, 130.7), {"tfus": 250.53, "lfus": 2.56, "tvap": 349.8, "lvap": 29.82}, CRC),
    "CHCl3": ("L", (-134.1, None, 201.7, 114.2), {"tfus": 209.74, "lfus": 8.8, "tvap": 334.3, "lvap": 29.24}, CRC),
    "CH2Cl2": ("L", (-124.2, None, 177.8, 101.2), {"tfus": 175.95, "lfus": 4.60, "tvap": 313.0, "lvap": 28.06}, CRC),
    "C6H12": ("L", (-156.4, None, 204.4, 154.9), {"tfus": 279.74, "lfus": 2.68, "tvap": 353.9, "lvap": 29.97}, CRC),
    "C5H12": ("L", (-173.5, None, 263.5, 167.2), {"tfus": 143.48, "lfus": 8.40, "tvap": 309.2, "lvap": 25.79}, CRC),
    "C6H5CH2CH3": ("L", (-12.3, None, 255.2, 183.2), {"tfus": 178.19, "lfus": 9.18, "tvap": 409.3, "lvap": 35.57}, CRC),
    "C6H5CHCH2": ("L", (103.4, None, 237.6, 182.0), {"tfus": 242.5, "lfus": 10.95, "tvap": 418.3, "lvap": 36.8}, CRC),
    "C6H5OH": ("S", (-165.1, None, 144.0, 127.4), {"tfus": 314.0, "lfus": 11.5, "tvap": 455.0, "lvap": 45.69}, CRC),
    "C10H8": ("S", (78.53, None, 167.39, 165.72), {"tfus": 353.4, "lfus": 19.01, "tvap": 491.1, "lvap": 43.2}, NBS + "; " + CRC),
    "HNO3": ("L", (-174.10, -80.71, 155.60, 109.87), {"tfus": 231.55, "lfus": 10.48, "tvap": 356.0, "lvap": 39.1}, NBS + "; " + CRC),
    "SiCl4": ("L", (-687.0, -619.84, 239.7, 145.31), {"tfus": 204.41, "lfus": 7.60, "tvap": 330.8, "lvap": 29.7}, NBS + "; " + CRC),
    "CS2": ("L", (89.70, 65.27, 151.34, 75.7), {"tfus": 161.05, "lfus": 4.39, "tvap": 319.4, "lvap": 26.74}, NBS + "; " + CRC),
    "CH3CN": ("L", (31.38, 77.16, 149.62, 91.46), {"tfus": 229.33, "lfus": 8.16, "tvap": 354.8, "lvap": 29.75}, NBS + "; " + CRC),
}

# Values at 298.15 K of the condensed state that replace those of the NASA Glenn file where the usual tables
# contradict it by tens of kJ/mol: formula -> (dfH, dfG, S, source). The file's condensed records of the
# substance are moved to them, so that they keep their heat capacities, transitions and latent heats.
CORRECTED = {
    # The file's CuCL(a), CuCL(b) and CuCL(L) carry the enthalpy of formation of CuO(cr), -155.6448 kJ/mol
    # (-138.1 kJ/mol in the NIST-JANAF tables).
    "CuCl": (-137.2, -119.86, 86.2, NBS),
    # The file's K2O2(cr) and K2O2(L) (Gurvich, 1982) give -443.0 kJ/mol.
    "K2O2": (-494.1, -425.1, 102.1, NBS),
}

# Melting and normal boiling points (K, at 1 atm) with the heats of fusion and of vaporisation at those
# temperatures (kJ/mol), for the liquids at 25 degrees C and the molecular solids melting below 300 degrees C
# whose transitions the NASA Glenn file misses or gives wrong: formula -> {tfus, lfus, tvap, lvap}. A transition
# replaces the file's, temperature and heat together, only where the file has none, is more than
# TOL_TRANSITION off or has a heat that is zero or more than TOL_LATENT off; a heat left out keeps the file's
# (the tables give none at that temperature). Temperatures are the tables' degrees Celsius + 273.15.
TRANSITIONS = {
    "N2H4": {"tfus": 274.55, "lfus": 12.66, "tvap": 386.70},                    # 1.4 / 113.55 degrees C
    # Boils at 337 degrees C as it decomposes into SO3 and water (the tables' value, where the file's vapour
    # of H2SO4 molecules boils near 357 degrees C).
    "H2SO4": {"tfus": 283.46, "lfus": 10.71, "tvap": 610.15},                   # 10.31 / 337
    "S2Cl2": {"tvap": 410.25},                                                  # 137.1
    "SnCl4": {"tfus": 239.08, "lfus": 9.20, "tvap": 387.30},                    # -34.07 / 114.15
    "C6H14": {"tfus": 177.80, "lfus": 13.08, "tvap": 341.88, "lvap": 28.85},    # -95.35 / 68.73
    "C7H16": {"tfus": 182.60, "lfus": 14.03, "tvap": 371.53, "lvap": 31.77},    # -90.55 / 98.38
    "C8H18": {"tfus": 216.42, "lfus": 20.74, "tvap": 398.77, "lvap": 34.41},    # -56.73 / 125.62
    "C6H6": {"tfus": 278.64, "lfus": 9.87, "tvap": 353.24, "lvap": 30.72},      # 5.49 / 80.09
    "C6H5CH3": {"tfus": 178.20, "lfus": 6.64, "tvap": 383.78, "lvap": 33.18},   # -94.95 / 110.63
    "C6H5NH2": {"tfus": 267.13, "lfus": 10.54, "tvap": 457.32, "lvap": 41.84},  # -6.02 / 184.17
    "CH3OH": {"tfus": 175.62, "lfus": 3.215, "tvap": 337.75, "lvap": 35.21},    # -97.53 / 64.6
    "C2H5OH": {"tfus": 159.01, "lfus": 4.931, "tvap": 351.44, "lvap": 38.56},   # -114.14 / 78.29
    # Decomposes before it boils; 150.2 degrees C is the tables' boiling point.
    "H2O2": {"tfus": 272.72, "lfus": 12.50, "tvap": 423.35},                    # -0.43 / 150.2
    "Fe(CO)5": {"tvap": 376.15},                                                # 103
}
