-- The constants delivered with the calculator. Values: CODATA 2018 recommended values (exact since the 2019
-- SI for NA, h, c, kB and the elementary charge), SI units unless noted; Kw at 25 °C; the molar volume of an
-- ideal gas at 273.15 K and 101.325 kPa in L/mol; standard gravity.
INSERT INTO [Collection] ([ID], [Nom], [Valeur], [Auteur]) VALUES
    (1, 'R', '8.314462618', 'AD'),
    (2, 'F', '96485.33212', 'AD'),
    (3, 'NA', '6.02214076e23', 'AD'),
    (4, 'h', '6.62607015e-34', 'AD'),
    (5, 'c', '299792458.0', 'AD'),
    (6, 'kB', '1.380649e-23', 'AD'),
    (7, 'qe', '1.602176634e-19', 'AD'),
    (8, 'me', '9.1093837015e-31', 'AD'),
    (9, 'mp', '1.67262192369e-27', 'AD'),
    (10, 'uma', '1.66053906660e-27', 'AD'),
    (11, 'eps0', '8.8541878128e-12', 'AD'),
    (12, 'sigmaSB', '5.670374419e-8', 'AD'),
    (13, 'Vm', '22.41396954', 'AD'),
    (14, 'Kw', '1.0e-14', 'AD'),
    (15, 'g0', '9.80665', 'AD'),
    (16, 'P0', '100000.0', 'AD'),
    (17, 'Patm', '101325.0', 'AD'),
    (18, 'T0', '273.15', 'AD'),
    (19, 'pi', '3.141592653589793', 'AD'),
    (20, 'ln10', '2.302585092994046', 'AD');
