-- The functions delivered with the calculator, defined at start-up (action 1). "^" is a power in a
-- definition. Textbook relations (25 °C where a temperature is implied: RT.ln(10)/F = 0.0591597 V; R in
-- J/(mol.K), CODATA 2018).
INSERT INTO [Collection] ([ID], [Nom], [Type], [Action], [Auteur], [Syntaxe], [Description], [Aide], [Appel], [Definition]) VALUES
    (1, 'pHAcideFort', 'Acide-base', 1, 'AD', 'pHAcideFort(c)', 'pH d''une solution d''acide fort de concentration c (mol/L), c > 1e-6', '-1', 'pHAcideFort(c)', '-log10(c)'),
    (2, 'pHBaseForte', 'Acide-base', 1, 'AD', 'pHBaseForte(c)', 'pH d''une solution de base forte de concentration c (mol/L), c > 1e-6', '-1', 'pHBaseForte(c)', '14+log10(c)'),
    (3, 'pHAcideFaible', 'Acide-base', 1, 'AD', 'pHAcideFaible(pKa, c)', 'pH d''un acide faible peu dissocié : (pKa - log c)/2', '-1', 'pHAcideFaible(pKa, c)', '0.5*(pKa-log10(c))'),
    (4, 'pHBaseFaible', 'Acide-base', 1, 'AD', 'pHBaseFaible(pKa, c)', 'pH d''une base faible peu protonée : 7 + (pKa + log c)/2', '-1', 'pHBaseFaible(pKa, c)', '7+0.5*(pKa+log10(c))'),
    (5, 'Henderson', 'Acide-base', 1, 'AD', 'Henderson(pKa, ca, cb)', 'pH d''un tampon : pKa + log(cb/ca)', '-1', 'Henderson(pKa, ca, cb)', 'pKa+log10(cb/ca)'),
    (6, 'GranAFortBForte', 'Acide-base', 1, 'AD', 'GranAFortBForte(v0, v, pH)', 'Fonction de Gran d''un dosage d''acide fort par une base forte : (v0 + v).10^-pH', '-1', 'GranAFortBForte(v0, v, pH)', '(v0+v)*10^(-pH)'),
    (7, 'GranAfaibleBForte', 'Acide-base', 1, 'AD', 'GranAfaibleBForte(v, pH)', 'Fonction de Gran d''un dosage d''acide faible par une base forte : v.10^-pH', '-1', 'GranAfaibleBForte(v, pH)', 'v*10^(-pH)'),
    (8, 'Nernst', 'Oxydoréduction', 1, 'AD', 'Nernst(E0, n, ox, red)', 'Potentiel d''un couple à 25 °C : E0 + 0,0592/n.log(ox/red)', '-1', 'Nernst(E0, n, ox, red)', 'E0+0.0591597/n*log10(ox/red)'),
    (9, 'Dilution', 'Solutions', 1, 'AD', 'Dilution(c1, v1, v2)', 'Concentration après dilution de v1 d''une solution c1 jusqu''au volume v2', '-1', 'Dilution(c1, v1, v2)', 'c1*v1/v2'),
    (10, 'Concentration', 'Solutions', 1, 'AD', 'Concentration(n, v)', 'Concentration molaire de n mol dans v L', '-1', 'Concentration(n, v)', 'n/v'),
    (11, 'PressionGazParfait', 'Gaz', 1, 'AD', 'PressionGazParfait(n, T, V)', 'Pression (Pa) de n mol de gaz parfait à T (K) dans V (m3)', '-1', 'PressionGazParfait(n, T, V)', 'n*8.314462618*T/V'),
    (12, 'VolumeGazParfait', 'Gaz', 1, 'AD', 'VolumeGazParfait(n, T, P)', 'Volume (m3) de n mol de gaz parfait à T (K) sous P (Pa)', '-1', 'VolumeGazParfait(n, T, P)', 'n*8.314462618*T/P'),
    (13, 'Arrhenius', 'Cinétique', 1, 'AD', 'Arrhenius(A, Ea, T)', 'Constante de vitesse : A.exp(-Ea/RT), Ea en J/mol', '-1', 'Arrhenius(A, Ea, T)', 'A*exp(-Ea/(8.314462618*T))'),
    (14, 'DemiVie1', 'Cinétique', 1, 'AD', 'DemiVie1(k)', 'Temps de demi-réaction d''une réaction d''ordre 1 : ln 2 / k', '-1', 'DemiVie1(k)', 'ln(2)/k'),
    (15, 'EnthalpieLibre', 'Thermochimie', 1, 'AD', 'EnthalpieLibre(dH, T, dS)', 'ΔG = ΔH - T.ΔS (mêmes unités d''énergie)', '-1', 'EnthalpieLibre(dH, T, dS)', 'dH-T*dS'),
    (16, 'ConstanteEquilibre', 'Thermochimie', 1, 'AD', 'ConstanteEquilibre(dG, T)', 'K = exp(-ΔrG°/RT), ΔrG° en J/mol', '-1', 'ConstanteEquilibre(dG, T)', 'exp(-dG/(8.314462618*T))'),
    (17, 'BeerLambert', 'Spectroscopie', 1, 'AD', 'BeerLambert(eps, l, c)', 'Absorbance A = ε.l.c', '-1', 'BeerLambert(eps, l, c)', 'eps*l*c'),
    (18, 'Absorbance', 'Spectroscopie', 1, 'AD', 'Absorbance(T)', 'Absorbance d''une solution de transmittance T : -log T', '-1', 'Absorbance(T)', '-log10(T)');
