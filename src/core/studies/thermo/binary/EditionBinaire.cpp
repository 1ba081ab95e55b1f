/*
 * Translates a binary study into the texts of its set-up dialog and back. GetSaisie formats the
 * stored values, and StoreSimulation parses the texts, writes them into the study, checks them and
 * sets its validity flag. Failed checks are numbers that index kMessages. A temperature that is
 * not known travels as 0 K: it shows as an empty field, an unreadable field is stored that way,
 * and MessageTemperatureInconnue looks for it in the study. GetChampsTransition supplies a
 * component's fields from the thermodynamic table, or else from the study or the defaults.
 */
#include "core/studies/thermo/binary/EditionBinaire.h"

#include "core/numeric/Matrice.h"
#include "core/species/DataThermo.h"
#include "core/text/NumberFormat.h"

#include <algorithm>

namespace EditionBinaire {

namespace {

// Indexed by check number, so the order is tied to the numbers passed in StoreSimulation: an entry
// inserted in the middle would shift the messages after it. Entry 0 stands for no failure.
const char* const kMessages[] = {
    "",
    "Champ << Coefficient d'activité >> vide ou mal saisi !",
    "Champ << Abscisse de l'azéotrope >> vide ou mal saisi !",
    "Champ << Température de l'azéotrope >> vide ou mal saisi !",
    "Champ << >> vide ou mal saisi !",
    "Champ << >> vide ou mal saisi !",
    "Champ << >> vide ou mal saisi !",
    "Champ << >> vide ou mal saisi !",
    "Champ << Abscisse de l'eutectique (ou de l'hétéroazéotrope) >> vide ou mal saisi !",
    "Champ << Température de l'eutectique (ou de l'hétéroazéotrope) >> vide ou mal saisi !",
    "Cellule << Fraction molaire (ou massique) >> du tableau descriptif des composés définis vide ou mal saisie !",
    "Cellule << Température de fusion >> du tableau descriptif des composés définis vide ou mal saisie !",
    "Cellule << Enthalpie standard de fusion >> du tableau descriptif des composés définis vide ou mal saisie !",
    "Cellule << Fraction molaire (ou massique) du tableau descriptif des eutectiques vide ou mal saisie !",
    "Cellule << Température de fusion >> du tableau descriptif des eutectiques vide ou mal saisie !",
    "Champ << Masse moléculaire de A >> vide ou mal saisi !",
    "Champ << Température de fusion (ou d'ébullition) de A>> vide ou mal saisi !",
    "Champ << Enthalpie standard de fusion (ou d'ébullition) de A >> vide ou mal saisi !",
    "Champ << Masse moléculaire de B >> vide ou mal saisi !",
    "Champ << Température de fusion (ou d'ébullition) de B >> vide ou mal saisi !",
    "Champ << Enthalpie standard de fusion (ou d'ébullition) de B >> vide ou mal saisi !",
    "Cellule << Nom du composé défini >> vide !",
    "Une fraction molaire (ou massique) est négative (ou nulle) !",
    "Une fraction molaire (ou massique) est supérieure (ou égale) à 1 !",
    "La température de l'azéotrope ne peut pas être comprise entre les températures TA et TB !",
    "La température de l'eutectique (ou de l'hétéroazéotrope) est nécessairement plus petites que TA et TB ! ",
    "L'ordre des fractions molaires (ou massiques) pour les composés définis et eutectiques n'est pas correct !",
    "La pression saturante de A doit être strictement positive !",
    "La pression saturante de B doit être strictement positive !",
    "La température de fusion (ou d'ébullition) de A doit être supérieure à -273 °C !",
    "La température de fusion (ou d'ébullition) de B doit être supérieure à -273 °C !",
};
constexpr int kNbMessages = int(sizeof(kMessages) / sizeof(kMessages[0]));

// Bounds are included and may come in either order: 90 lies between 100 and 80.
bool entre(double v, double a, double b) {
    return v >= std::min(a, b) && v <= std::max(a, b);
}

// Reads a field; an unreadable one records its check and reads 0.
struct Lecteur {
    // Number of the last failed check, 0 while none has failed. A later failure replaces an
    // earlier one, and a success does not reset it.
    int echec = 0;
    bool lu = true; // the last field read was a number
    double lire(const std::string& texte, int check) {
        double v = 0.0;
        lu = LireNombreSaisi(texte, v);
        if (!lu) {
            echec = check;
            v = 0.0;
        }
        return v;
    }
    // A false condition leaves an earlier failure in place.
    void si(bool condition, int check) {
        if (condition) echec = check;
    }
};

std::string fixe(double x, int decimales) {
    return FormatNombreFixe(x, decimales);
}

// Same 273 offset as in BinairePhases.cpp; the two must agree.
constexpr double kZeroCelsius = 273.0;

// A temperature stored at 0 K or below is one the data do not hold: it shows empty, so that "Valider" asks for it.
std::string texteTemperature(double celsius, int decimales = 1) {
    return celsius > -kZeroCelsius ? fixe(celsius, decimales) : std::string();
}

bool connue(double kelvin) {
    return kelvin > 0.0;
}

// A temperature field that cannot be read is stored as one the data do not hold (0 K), never as 0 °C, which
// would show again as a value and be taken at the next "Valider".
constexpr double kInconnue = -kZeroCelsius;

// The argument continues « La température », so it comes with its own preposition, as in « de
// fusion de A ».
std::string manque(const std::string& quoi) {
    return "La température " + quoi + " n'est pas connue : saisissez-la dans « Simulation étudiée... » avant de "
           "tracer le diagramme.";
}

} // namespace

// Any study that is neither isobaric nor isothermal liquid-vapour falls to the solid-liquid tab.
int GetOnglet(const CBinaire& binaire) {
    if (binaire.IsLiquideGazIsobare()) return 0;
    if (binaire.IsLiquideGazIsotherme()) return 1;
    return 2;
}

// The radios do not follow the order of the kinds: kinds 3 and 13 are choice 4, kinds 4 and 14 are
// choice 3. The switch on the choice in StoreSimulation is the reverse mapping and must change
// with this one.
int GetChoixType(int typeBinaire) {
    switch (typeBinaire) {
    case 0: case 10: return 0;
    case 1: case 11: return 1;
    case 2: case 12: return 2;
    case 4: case 14: return 3;
    case 3: case 13: return 4;
    case 15: return 5;
    default: return -1;
    }
}

// Zero, negative and too large numbers all give an empty text.
std::string GetMessage(int check) {
    return check > 0 && check < kNbMessages ? kMessages[check] : std::string();
}

Saisie GetSaisie(const CBinaire& b) {
    Saisie s;
    s.onglet = GetOnglet(b);
    s.unite = b.GetUniteAbscisse() != 0 ? 1 : 0;
    double masse = 0.0, t = 0.0, p = 0.0, l = 0.0;
    const bool isotherme = s.onglet == 1;
    const std::string defautL = b.IsSolideLiquide() ? "30" : "40";
    // One pass for A (true), then one for B.
    for (bool a : {true, false}) {
        std::string formule;
        b.GetConstituant(a, formule, masse, t, p, l);
        // On the isothermal tab the fields hold the saturation pressures.
        std::string lt = isotherme ? fixe(p, 1) : texteTemperature(t);
        std::string ll = fixe(l, 1);
        // A heat of 0 at constant pressure means that none was given, so the tab's default is
        // shown in its place.
        if (b.m_typeIso == 0 && l == 0.0) ll = defautL;
        (a ? s.formuleA : s.formuleB) = formule;
        (a ? s.masseA : s.masseB) = fixe(masse, 1);
        (a ? s.tA : s.tB) = lt;
        (a ? s.lA : s.lB) = ll;
    }
    // Fields of the kinds the study does not have get neutral starting texts; the switch below
    // overwrites those of its own kind.
    s.w = s.xAzeotrope = s.tAzeotrope = s.xMiscibilite = s.tMiscibilite = s.limiteGauche = "0";
    s.xEutectique = s.tEutectique = "0";
    s.limiteDroite = "1";
    // An invariant point's temperature the study does not hold shows empty too, never 0 °C.
    if (!isotherme) s.tAzeotrope = s.tMiscibilite = s.tEutectique = "";
    s.choix = GetChoixType(b.m_typeBinaire);
    double x = 0.0, v = 0.0, la = 0.0, lb = 0.0;
    switch (b.m_typeBinaire) {
    // Stored a thousand times larger than shown: 2500 appears as 2.5, and StoreSimulation
    // multiplies by 1000 on the way back.
    case 1: case 11: s.w = fixe(b.m_coeffActivite * 0.001, 1); break;
    case 2: case 12:
        if (b.m_typeIso == 1) b.GetAzeotropeIsotherme(x, v);
        else b.GetAzeotropeIsobare(x, v);
        s.xAzeotrope = fixe(x, 2);
        // On the isothermal tab v is a pressure, so the rule that empties unknown temperatures
        // does not apply to it.
        s.tAzeotrope = b.m_typeIso == 1 ? fixe(v, 1) : texteTemperature(v);
        break;
    case 3: case 13:
        b.GetEutectique(x, v);
        s.xEutectique = fixe(x, 2);
        s.tEutectique = texteTemperature(v);
        break;
    case 4: case 14:
        b.GetMiscibilitePartielleLiquides(la, lb, x, v);
        s.limiteGauche = fixe(la, 2);
        s.limiteDroite = fixe(lb, 2);
        s.xMiscibilite = fixe(x, 2);
        s.tMiscibilite = texteTemperature(v, 2);
        break;
    case 15: {
        std::vector<std::string> formules;
        matrice c(0, 0), e(0, 0);
        b.GetComposesDefinisValeurs(formules, c, e);
        const int n = static_cast<int>(formules.size());
        for (int i = 0; i < n; ++i)
            s.composes.push_back(std::array<std::string, 4>{formules[std::size_t(i)], fixe(c.GetElement(i, 0), 2),
                                                            texteTemperature(c.GetElement(i, 1)),
                                                            fixe(c.GetElement(i, 2), 1)});
        // There is one more eutectic than compounds. The loop also stops at the rows the table
        // really has, and gives nothing when there are no compounds.
        for (int i = 0; n > 0 && i <= n && i < e.GetNbLignes(); ++i)
            s.eutectiques.push_back(
                std::array<std::string, 2>{fixe(e.GetElement(i, 0), 2), texteTemperature(e.GetElement(i, 1))});
        break;
    }
    default: break;
    }
    return s;
}

// Two stored values mean no transition: 0 K or less, and kTemperatureJamais or more. In between,
// 373 K is shown as 100 °C.
std::string TexteTemperatureTable(double kelvin) {
    return connue(kelvin) && kelvin < kTemperatureJamais ? fixe(kelvin - kZeroCelsius, 1) : std::string();
}

// A heat means nothing without its transition, so it is shown only beside a known temperature.
// Written as !(joules > 0.0), the test also rejects a value that is not a number. 40700 J gives
// 40.7 kJ.
std::string TexteChaleurTable(double kelvin, double joules) {
    return TexteTemperatureTable(kelvin).empty() || !(joules > 0.0) ? std::string() : fixe(joules * 0.001, 1);
}

// The sources are tried in order: the table's record if the pointer is not null, then the study's
// values if they belong to the same transition, otherwise the default heat with an empty
// temperature.
ChampsTransition GetChampsTransition(const CBinaire& b, bool a, bool fusion, bool fusionStockee,
                                     const CDataThermo* table) {
    ChampsTransition c;
    const double defautL = fusion ? 30.0 : 40.0;
    const char* texteDefautL = fusion ? "30" : "40";
    if (table) {
        const double t = fusion ? table->m_tfus : table->m_tvap;
        const double l = fusion ? table->m_lfus : table->m_lvap;
        c.texteT = TexteTemperatureTable(t);
        c.texteL = TexteChaleurTable(t, l);
        // The numbers are filled in even when the texts are empty: an unknown 0 K leaves -273
        // here. Whether a value exists is told by the text.
        c.t = t - kZeroCelsius;
        c.l = l * 0.001;
        return c;
    }
    // Defaults go in first, so that the early return below already leaves a complete result.
    c.texteL = texteDefautL;
    c.l = defautL;
    // The study keeps one transition per component: another tab's is no value for this one.
    if (fusion != fusionStockee) return c;
    std::string formule;
    double masse = 0.0, p = 0.0;
    // The study's temperature and heat are read straight into the result, over the default heat,
    // which is why a heat of 0 is replaced again just after.
    b.GetConstituant(a, formule, masse, c.t, p, c.l);
    c.texteT = texteTemperature(c.t);
    if (c.l == 0.0) {
        c.l = defautL;
        c.texteL = texteDefautL;
    } else {
        c.texteL = fixe(c.l, 1);
    }
    return c;
}

// Names the first temperature found missing: A, then B, then those the kind needs. Kinds without a
// case of their own, such as the ideal one, depend on A and B alone.
std::string MessageTemperatureInconnue(const CBinaire& b) {
    // Only diagrams at constant pressure are checked for missing temperatures.
    if (b.m_typeIso != 0) return {};
    const char* transition = b.IsSolideLiquide() ? "de fusion" : "d'ébullition";
    if (!connue(b.m_tA)) return manque(std::string(transition) + " de A");
    if (!connue(b.m_tB)) return manque(std::string(transition) + " de B");
    switch (b.m_typeBinaire) {
    // The azeotrope, the heteroazeotrope and the eutectic share the field m_tAz; the cases differ
    // by the wording of the message.
    case CBinaire::kAzeotrope:
    case CBinaire::kSolideAzeotrope:
        if (!connue(b.m_tAz)) return manque("de l'azéotrope");
        break;
    case CBinaire::kNonMiscibles:
        if (!connue(b.m_tAz)) return manque("de l'hétéroazéotrope");
        break;
    case CBinaire::kEutectique:
        if (!connue(b.m_tAz)) return manque("de l'eutectique");
        break;
    case CBinaire::kComposesDefinis:
        // Column 1 holds the temperatures, in kelvin, in both tables.
        for (int i = 0; i < b.m_composes.GetNbLignes(); ++i)
            if (!connue(b.m_composes.GetElement(i, 1))) return manque("de fusion d'un composé défini");
        for (int i = 0; i < b.m_eutectiques.GetNbLignes(); ++i)
            if (!connue(b.m_eutectiques.GetElement(i, 1))) return manque("d'un eutectique");
        break;
    default: break;
    }
    return {};
}

// Values are written as they are read and the verdict comes at the end, so a refused entry still
// changes the study. Callers must rely on the result or the validity flag, not on the study having
// stayed as it was.
bool StoreSimulation(CBinaire& b, const Saisie& s, std::string& message) {
    Lecteur r;
    b.SetUniteAbscisse(s.unite);
    const bool isotherme = s.onglet == 1;
    double tA = 0.0, tB = 0.0;
    for (bool a : {true, false}) {
        // Three consecutive checks per component: mass, temperature or pressure, heat. They are 15
        // to 17 for A and 18 to 20 for B.
        const int base = a ? 15 : 18;
        const double masse = r.lire(a ? s.masseA : s.masseB, base);
        const double v = r.lire(a ? s.tA : s.tB, base + 1);
        // Kept aside because reading the heat below overwrites r.lu.
        const bool tLu = r.lu;
        r.si(isotherme && r.lu && !(v > 0.0), a ? 27 : 28);
        // A new study's components stand at 0 K: nothing can be computed from them, so "Valider" must not take them.
        r.si(!isotherme && r.lu && !(v > -273.0), a ? 29 : 30);
        const double l = r.lire(a ? s.lA : s.lB, base + 2);
        std::string f;
        double m0 = 0.0, t0 = 0.0, p0 = 0.0, l0 = 0.0;
        // The former values must be read before SetConstituant replaces them: they serve for the
        // isothermal tab and for the comparisons below.
        b.GetConstituant(a, f, m0, t0, p0, l0);
        double& tStocke = a ? b.m_tA : b.m_tB;
        double& lStocke = a ? b.m_lA : b.m_lB;
        // Copies, not references: tStocke and lStocke refer to the very members that
        // SetConstituant is about to change.
        const double tAvant = tStocke, lAvant = lStocke;
        // The isothermal tab types saturation pressures; the temperatures and heats stay as they were.
        if (isotherme) b.SetConstituant(a, a ? s.formuleA : s.formuleB, masse, t0, v, l0);
        else b.SetConstituant(a, a ? s.formuleA : s.formuleB, masse, tLu ? v : kInconnue, 1.0, l);
        // A value given back as it was shown keeps its stored digits: the unit conversions back and forth could
        // move its last one.
        if (isotherme || (tLu && v == t0)) tStocke = tAvant;
        // An unchanged heat gets its stored digits back in the same way.
        if (isotherme || l == l0) lStocke = lAvant;
        (a ? tA : tB) = v;
    }

    if (isotherme) {
        b.m_typeIso = 1;
        b.m_pressionReference = 1.0;
    } else {
        b.m_typeIso = 0;
        b.m_temperatureReference = 298.0;
    }
    // The solid-liquid kinds are the liquid-vapour ones plus 10: an azeotrope is 2 on the first
    // two tabs and 12 on the third.
    const int decalage = s.onglet == 2 ? 10 : 0;
    auto azeotrope = [&] {
        // A range is checked only on a value that was read, so that the message names the unreadable field.
        const double x = r.lire(s.xAzeotrope, 2);
        const bool xLu = r.lu;
        const double v = r.lire(s.tAzeotrope, 3);
        const bool vLu = r.lu;
        if (isotherme) b.SetAzeotropeIsotherme(x, v);
        else b.SetAzeotropeIsobare(x, vLu ? v : kInconnue);
        // 0 and 1 are refused too: an azeotrope at either end would be a pure component.
        r.si(xLu && x <= 0.0, 22);
        r.si(xLu && x >= 1.0, 23);
        // The azeotrope is an extremum, so it must lie outside the interval of the pure
        // components, ends included: between 80 and 100, 90 and 80 are refused and 78 passes. On
        // the isothermal tab the three values are pressures and the same rule holds.
        r.si(vLu && entre(v, tA, tB), 24);
    };
    switch (s.choix) {
    case 0:
        b.m_typeBinaire = decalage;
        // An ideal mixture has no interaction term, so a coefficient left by a former kind is
        // cleared.
        b.m_coeffActivite = 0.0;
        break;
    case 1:
        b.m_typeBinaire = decalage + 1;
        b.m_coeffActivite = r.lire(s.w, 1) * 1000.0;
        break;
    case 2:
        b.m_typeBinaire = decalage + 2;
        azeotrope();
        break;
    case 3:
        // This kind does not exist on the isothermal tab: the study keeps the kind it had.
        if (isotherme) break;
        b.m_typeBinaire = decalage + 4;
        {
            const double la = r.lire(s.limiteGauche, 4);
            const double lb = r.lire(s.limiteDroite, 5);
            const double x = r.lire(s.xMiscibilite, 6);
            const double t = r.lire(s.tMiscibilite, 7);
            // r.lu speaks of the last field read, so the temperature has to be read last.
            b.SetMiscibilitePartielleLiquides(la, lb, x, r.lu ? t : kInconnue);
        }
        break;
    case 4:
        if (isotherme) break;
        b.m_typeBinaire = decalage + 3;
        {
            const double x = r.lire(s.xEutectique, 8);
            const bool xLu = r.lu;
            const double t = r.lire(s.tEutectique, 9);
            const bool tLu = r.lu;
            b.SetEutectique(x, tLu ? t : kInconnue);
            r.si(xLu && x <= 0.0, 22);
            r.si(xLu && x >= 1.0, 23);
            // The eutectic must be strictly below both pure components: with 80 and 100, 80 is
            // refused and 79 passes.
            r.si(tLu && t >= std::min(tA, tB), 25);
        }
        break;
    case 5: {
        if (s.onglet != 2) break;
        b.m_typeBinaire = CBinaire::kComposesDefinis;
        const int n = static_cast<int>(s.composes.size());
        // n compounds need exactly n + 1 eutectics. Leaving here also protects the loop below,
        // which indexes both grids from n.
        if (n <= 0 || n > CBinaire::kMaxComposes || s.eutectiques.size() != std::size_t(n) + 1) {
            message = kMessageComposeRequis;
            b.SetDefini(0);
            return false;
        }
        std::vector<std::string> noms;
        // Compounds have composition, temperature and heat as columns; eutectics have composition
        // and temperature.
        matrice c(n, 3), e(n + 1, 2);
        bool nomInterdit = false;
        // One turn more than there are compounds, for the last eutectic; the i < n tests protect
        // the compound rows.
        for (int i = 0; i <= n; ++i) {
            if (i < n) {
                const auto& ligne = s.composes[std::size_t(i)];
                if (ligne[0].empty()) r.echec = 21;
                else noms.push_back(ligne[0]);
                // These separate the stored texts of a collection.
                if (ligne[0].find_first_of(";#") != std::string::npos) nomInterdit = true;
                c.GetElement(i, 0) = r.lire(ligne[1], 10);
                c.GetElement(i, 1) = r.lire(ligne[2], 11);
                // Must stay between the two reads: after the next one, r.lu would speak of the
                // heat.
                if (!r.lu) c.GetElement(i, 1) = kInconnue;
                c.GetElement(i, 2) = r.lire(ligne[3], 12);
            }
            const auto& eut = s.eutectiques[std::size_t(i)];
            e.GetElement(i, 0) = r.lire(eut[0], 13);
            e.GetElement(i, 1) = r.lire(eut[1], 14);
            if (!r.lu) e.GetElement(i, 1) = kInconnue;
            if (i < n) {
                // Here 0 and 1 themselves pass, unlike for an azeotrope.
                r.si(c.GetElement(i, 0) < 0.0, 22);
                r.si(c.GetElement(i, 0) > 1.0, 23);
            }
            r.si(e.GetElement(i, 0) < 0.0, 22);
            r.si(e.GetElement(i, 0) > 1.0, 23);
        }
        // Compositions must alternate from left to right: eutectic 0, compound 0, eutectic 1, and
        // so on. One compound at 0.5 with eutectics at 0.2 and 0.8 passes; with 0.6 and 0.8 it
        // fails on this first test.
        bool ordre = e.GetElement(0, 0) >= 0.0 && e.GetElement(0, 0) <= c.GetElement(0, 0);
        for (int i = 1; i < n; ++i)
            ordre = ordre && c.GetElement(i - 1, 0) < c.GetElement(i, 0) && e.GetElement(i - 1, 0) < e.GetElement(i, 0) && c.GetElement(i - 1, 0) <= e.GetElement(i, 0) &&
                    e.GetElement(i, 0) <= c.GetElement(i, 0);
        // Closes the chain on the right: the last eutectic lies between the last compound and 1.
        ordre = ordre && c.GetElement(n - 1, 0) <= e.GetElement(n, 0) && e.GetElement(n, 0) <= 1.0;
        // Checked after the cells, so a wrong order replaces the message of an unreadable cell.
        r.si(!ordre, 26);
        b.SetComposesDefinisValeurs(noms, c, e);
        // The forbidden characters have a message outside the numbered table, given only when no
        // numbered check has failed.
        if (nomInterdit && r.echec == 0) {
            message = kMessageNomCompose;
            b.SetDefini(0);
            return false;
        }
        break;
    }
    default: break;
    }
    // The flag becomes 1 at this one place, after the checks of the chosen kind have run.
    if (r.echec == 0) {
        message.clear();
        b.SetDefini(1);
        return true;
    }
    message = GetMessage(r.echec);
    b.SetDefini(0);
    return false;
}

} // namespace EditionBinaire
