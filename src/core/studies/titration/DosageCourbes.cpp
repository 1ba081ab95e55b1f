// The curves of a titration in a 2D graph, drawn from its results or from the stored curves of a family.

#include "core/studies/titration/Dosage.h"

#include "core/calculator/Calculateur.h"
#include "core/studies/titration/DernierTraceDosage.h"
#include "core/studies/titration/PointsDosage.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Legende.h"
#include "core/simulation/DataReseau.h"
#include "core/simulation/LectureReseau.h"
#include "core/simulation/LegendeReseau.h"
#include "core/simulation/ReseauVisible.h"
#include "core/species/DataIndicateur.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/Couleurs.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"
#include "core/text/TitreGrandeur.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Codes compared with CDataAxe::m_grandeur. CalculReseau tests the same quantities with the
// literals 1, 2 and 21, so a change of value here has to be made there too.
constexpr int kGrandeurVolume = 0;
constexpr int kGrandeurVolumeReduit = 1;
constexpr int kGrandeurPH = 2;
constexpr int kGrandeurConductivite = 3;
constexpr int kGrandeurPourcentage = 4;
constexpr int kGrandeurConcentration = 5;
constexpr int kGrandeurQuantite = 8;
constexpr int kGrandeurPersonnelle = 19;
constexpr int kGrandeurPotentiel = 21;

// Codes compared with CDataAxe::m_transformation. What they mean depends on the quantity of the
// axis: the derivatives go with the pH and the potential, the dilution codes with the
// conductivity, the logarithms with the concentrations.
constexpr int kDerivee = 1100;
constexpr int kDeriveeSeconde = 1200;
constexpr int kDilution = 1620;
constexpr int kDilutionEtBrute = 1621;
constexpr int kLog = 1600;
constexpr int kMoinsLog = 1610;

// Two codes stand for an untransformed quantity, so a test for the raw curve has to go through
// both.
bool estBrute(int variante) {
    return variante == -1 || variante == 1000;
}

// A variant other than log or p gives the plain brackets: for a species A, "log[A]", "p[A]" or
// "[A]".
std::string legendeConcentration(int variante, const std::string& label) {
    return (variante == kLog ? "log[" : variante == kMoinsLog ? "p[" : "[") + label + "]";
}

// A logarithm has no unit: a log or p concentration axis is titled with the species it is taken of (empty
// for any other axis, or when it selects none).
std::string titreLogConcentrations(const CDataAxe& axe, const std::vector<std::string>& labels) {
    std::string titre;
    if (axe.m_grandeur != kGrandeurConcentration || (axe.m_transformation != kLog && axe.m_transformation != kMoinsLog))
        return titre;
    // The labels are taken in the order of the species, not of their selection: with species 0 and
    // 2 selected among A, B, C, a log axis is titled "log[A], log[C]".
    for (std::size_t j = 0; j < labels.size(); ++j)
        if (axe.IsInListeCourbes(static_cast<int>(j)))
            titre += (titre.empty() ? "" : ", ") + legendeConcentration(axe.m_transformation, labels[j]);
    return titre;
}

// One value for the whole application: a titration switching between a family and a single curve makes
// its next plot start again as if it had never been drawn.
bool s_dernierTraceReseau = false;

// The decade is derived from the maximum, so the two have to change together.
void imposerEchellePH(CEchelle& echelle) {
    echelle.m_mode = CEchelle::kImposee;
    echelle.m_minimum = 0.0;
    echelle.m_maximum = 14.0;
    echelle.m_decade = CEchelle::Decade(14.0);
}

// The numbers of a ","-cut text; empty or unreadable cells read 0.
std::vector<double> lireCellules(const std::string& texte) {
    std::vector<std::string> cellules;
    SplitString(texte, ",", cellules);
    std::vector<double> valeurs;
    for (const std::string& c : cellules)
        valeurs.push_back(ParseNombre(c));
    return valeurs;
}

// The percentage table text: rows cut at "#", then cells; missing cells read 0.
std::vector<std::vector<double>> lireTablePourcentages(const std::string& texte) {
    std::vector<std::string> lignes;
    SplitString(texte, "#", lignes);
    std::vector<std::vector<double>> table;
    for (const std::string& ligne : lignes)
        table.push_back(lireCellules(ligne));
    return table;
}

// The row is tested before its length is read, so rows of unequal length and rows that do not
// exist both read 0. The percentage curves rely on this for composition texts and selection tables
// shorter than the list of species.
double cellule(const std::vector<std::vector<double>>& table, std::size_t i, std::size_t j) {
    return i < table.size() && j < table[i].size() ? table[i][j] : 0.0;
}

} // namespace

// Gives the column names a personal function can use, with one hidden flag per name. The order is
// that of the table built in GetCourbes: V, pH or E, G, the concentrations, then the amounts. With
// two species and one precipitate in a general titration, the names are V, pH, G, c1, c2, n1, n2,
// n3: eight columns.
void CDosage::colonnesFonction(std::vector<std::string>& noms, std::vector<bool>& cachees) const {
    const int nbLabels = static_cast<int>(m_dataPb.m_nomsElementaires.size());
    // The same rule as labelsQuantites in GetCourbes: precipitates count as amounts in the general
    // kind only. If the two differed, the names would no longer match the columns of the table.
    int nbQuantites = nbLabels;
    if (GetTypeDosage() != kDosageAcide && GetTypeDosage() != kDosageRedox)
        nbQuantites += static_cast<int>(m_dataPb.m_nomsPcpt.size());
    noms = NomsFonctionDosage(GetTypeDosage() == kDosageRedox, nbLabels, nbQuantites);
    // V0 comes last in the list, so removing the last name leaves the columns of the table; the
    // formula calls receive V0 apart, with its value.
    noms.pop_back(); // V0, a parameter
    cachees.assign(noms.size(), HasConcentrationCacheeEnModeEleve());
    // V, the pH or potential and the conductivity stay readable when the concentrations are
    // hidden. The bound keeps the fill inside a list shorter than three.
    std::fill_n(cachees.begin(), std::min<std::size_t>(3, cachees.size()), false);
}

// True for the species whose concentration the titration follows, and for no species at all when
// the main quantity is something else, such as the pH or the potential.
bool CDosage::estCourbePrincipale(int label) const {
    return m_dataPb.m_codePrincipal == kGrandeurConcentration && label == m_dataPb.m_indexPrincipal;
}

std::vector<std::vector<std::string>> CDosage::GetListesLabelsGraphe() const {
    return {m_dataPb.m_nomsElementaires, m_dataPb.m_nomsCplx, m_dataPb.m_nomsPcpt, m_dataPb.m_nomsCombines};
}

// Adds the colour-change zones of the indicators selected on the axis. It adds to the zones
// already there: callers empty the list first, or each redraw would pile them up.
void CDosage::AjouteZonesIndicateurs(const CDataAxe& axe, int type, CDataGraphe& graphe) {
    const CSorvekDataBase* base = GetSorvekDataBase();
    if (!base) return;
    const CDataIndicateurListe indicateurs = base->GetIndicateurListe()->GetByType(type);
    for (int i = 0; i < indicateurs.GetSize(); ++i) {
        // The selection holds positions in the list filtered by type, not in the whole indicator
        // list of the database.
        if (!axe.IsInListeIndicateurs(i)) continue;
        const InfoIndicateur& info = indicateurs.GetAt(i)->m_info;
        auto zone = std::make_unique<CZoneIndicateur>();
        zone->m_id = type;
        zone->SetNom(info.nom);
        zone->SetValeurs(info.zoneMin, info.pKa, info.zoneMax);
        const COLORREF premiere = info.couleur[0];
        const COLORREF derniere = info.couleur[1];
        zone->SetCouleurs(premiere, static_cast<COLORREF>((static_cast<unsigned long long>(premiere) + derniere) / 2),
                          derniere);
        graphe.m_zones.Add(std::move(zone));
    }
}

// Turns the current results into the curves an axis asks for, for a single plot and for each run
// of a family. Series 0 holds the volumes, 1 the pH or potential, 2 the conductivity, and 3
// onwards the species in label order, followed by the precipitates. A curve may hold values that
// are not finite, and both callers leave those points out. An unknown quantity gives no curve.
std::vector<CDosage::Courbe> CDosage::GetCourbes(const CDataAxe& axe, int k, double diviseur) const {
    std::vector<Courbe> courbes;
    const CResultat& r = m_resultat;
    const int n = r.m_nbPoints;
    const int code = axe.m_grandeur;
    const int variante = axe.m_transformation;
    const std::vector<std::string>& elementaires = m_dataPb.m_nomsElementaires;
    const int nbLabels = static_cast<int>(elementaires.size());
    // The general kind is whatever is neither acid-base nor redox. It alone counts precipitates
    // and reads its percentages from a table.
    const bool general = GetTypeDosage() != kDosageAcide && GetTypeDosage() != kDosageRedox;

    std::vector<double> volumes(static_cast<std::size_t>(n));
    for (int p = 0; p < n; ++p)
        volumes[static_cast<std::size_t>(p)] = r.GetValue(0, p);
    const auto serie = [&](int s) {
        std::vector<double> v(static_cast<std::size_t>(n));
        for (int p = 0; p < n; ++p)
            v[static_cast<std::size_t>(p)] = r.GetValue(s, p);
        return v;
    };
    // The reference points into the vector being filled: the next call may move the curves and
    // leave it dangling. Each curve is therefore filled completely before another one is created.
    const auto nouvelle = [&](const std::string& legende, const std::string& label, int couleur) -> Courbe& {
        Courbe c;
        c.legende = legende;
        c.label = label;
        c.couleur = couleur;
        courbes.push_back(std::move(c));
        return courbes.back();
    };
    // Rescales abscissas after the curve is computed, so that a derivative stays taken with
    // respect to V even when the axis shows x. With a divisor of 20, V = 10 is drawn at x = 0.5.
    // The callers keep the divisor from being 0.
    const auto diviser = [diviseur](std::vector<double>& x) {
        for (double& v : x)
            v /= diviseur;
    };
    // Amounts are counted for the general kind's precipitates too.
    std::vector<std::string> labelsQuantites = elementaires;
    if (general)
        labelsQuantites.insert(labelsQuantites.end(), m_dataPb.m_nomsPcpt.begin(), m_dataPb.m_nomsPcpt.end());
    // A student kept from a concentration reads no species' concentration or amount: the others would give
    // it back. The titration's own curve (a pX) stays, as a pH curve does.
    const bool cache = HasConcentrationCacheeEnModeEleve();
    const auto montre = [&](int j) { return !cache || estCourbePrincipale(j); };

    switch (code) {
    case kGrandeurPH: {
        std::vector<double> y = serie(1);
        // In a buffered medium the whole series is replaced before any derivation, so the
        // derivatives are those of a constant pH.
        if (m_milieuTampon > 0)
            for (double& v : y)
                v = m_pHTampon;
        const std::string nom = variante == kDerivee ? "dpH/dV" : variante == kDeriveeSeconde ? "d2pH/dV2" : "pH";
        Courbe& c = nouvelle(nom, nom, 10 * k);
        CCalculateur::DeriveCourbe(variante, "", volumes, y, c.x, c.y);
        diviser(c.x);
        break;
    }
    case kGrandeurPotentiel: {
        const std::string nom = variante == kDerivee ? "dE/dV" : variante == kDeriveeSeconde ? "d2E/dV2" : "E";
        Courbe& c = nouvelle(nom, nom, 10 * k);
        if (variante == kDerivee || variante == kDeriveeSeconde) {
            CCalculateur::DeriveCourbe(variante, "", volumes, serie(1), c.x, c.y);
        } else {
            // Any variant other than the two derivatives draws the potential as it is;
            // TracerGraphe shows the redox zones under the same condition.
            c.x = volumes;
            c.y = serie(1);
        }
        diviser(c.x);
        break;
    }
    case kGrandeurConductivite: {
        const std::vector<double> g = serie(2);
        const auto brute = [&](int couleur) {
            Courbe& c = nouvelle("G", "Sigma", couleur);
            c.x = volumes;
            c.y = g;
            diviser(c.x);
        };
        const auto corrigee = [&](int couleur) {
            Courbe& c = nouvelle("G*(V0+V)/V0", "Sigma corrigée", couleur);
            // The correction undoes the dilution by the added volume, with the factor written in
            // the legend: for V0 = 20 and V = 5, G is multiplied by 25/20 = 1.25. V0 travels as
            // text, the form in which DeriveCourbe takes its parameter.
            CCalculateur::DeriveCourbe(kDilution, FormatNombre(m_v0, 0, 3), volumes, g, c.x, c.y);
            diviser(c.x);
        };
        // Colours go in pairs per axis, 2k for the first curve and 2k + 1 for the second, so the
        // curves of k = 0 use 0 and 1 and those of k = 1 use 2 and 3. A variant outside these
        // cases draws nothing.
        if (estBrute(variante)) {
            brute(2 * k);
        } else if (variante == kDilution) {
            corrigee(2 * k);
        } else if (variante == kDilutionEtBrute) {
            brute(2 * k);
            corrigee(2 * k + 1);
        }
        break;
    }
    case kGrandeurConcentration:
        for (int j = 0; j < nbLabels; ++j) {
            if (!axe.IsInListeCourbes(j) || !montre(j)) continue;
            const std::string& label = elementaires[static_cast<std::size_t>(j)];
            // The colour follows the index of the species, not its rank in the selection, so a
            // species keeps its colour when others are selected or removed.
            Courbe& c = nouvelle(legendeConcentration(variante, label), label, j);
            for (int p = 0; p < n; ++p) {
                double y = r.GetValue(j + 3, p);
                if (variante == kLog || variante == kMoinsLog) {
                    // Written as a negated comparison so that a missing value (NaN) is dropped
                    // along with zero and negative ones, none of which has a logarithm. The linear
                    // variant keeps such points, and the callers drop those that are not finite.
                    if (!(y > 0.0)) continue;
                    y = variante == kLog ? std::log10(y) : -std::log10(y);
                }
                c.x.push_back(volumes[static_cast<std::size_t>(p)] / diviseur);
                c.y.push_back(y);
            }
        }
        break;
    case kGrandeurQuantite:
        // Hidden concentrations stop the loop at once, the followed species included: its amount
        // divided by the known volume would give back its concentration.
        for (int j = 0; j < static_cast<int>(labelsQuantites.size()) && !cache; ++j) {
            if (!axe.IsInListeCourbes(j)) continue;
            const std::string& label = labelsQuantites[static_cast<std::size_t>(j)];
            Courbe& c = nouvelle("n(" + label + ")", label, j);
            for (int p = 0; p < n; ++p) {
                const double v = volumes[static_cast<std::size_t>(p)];
                c.x.push_back(v / diviseur);
                // An amount is the value per volume times the total volume at that point: 0.1 with
                // V0 = 20 and V = 5 gives 0.1 * 25 = 2.5. The volume is the undivided V, even when
                // the abscissa is x. The series of the precipitates are read in the same way.
                c.y.push_back(r.GetValue(j + 3, p) * (m_v0 + v));
            }
        }
        break;
    case kGrandeurPourcentage:
        if (general) {
            // a[m][i]: how many of problem species i label m holds, from the composition texts.
            const int nbEspeces = m_dataPb.m_especes.GetSize();
            const int nbL = static_cast<int>(labelsQuantites.size());
            std::vector<std::vector<double>> a(static_cast<std::size_t>(nbL));
            // Labels with no composition text keep an empty row, whose coefficients all read 0.
            for (int m = 0; m < nbL && m < static_cast<int>(m_dataPb.m_nomsCombines.size()); ++m)
                a[static_cast<std::size_t>(m)] = lireCellules(m_dataPb.m_nomsCombines[static_cast<std::size_t>(m)]);
            // Row i of the table belongs to problem species i. Cell 0 turns the row on, and cell s
            // + 1 selects label s for it. With "1,1,0,1#0,1,1,1", species 0 shares itself between
            // labels 0 and 2, and species 1 draws nothing because its first cell is 0.
            const std::vector<std::vector<double>> table = lireTablePourcentages(axe.GetListeCourbes());
            const auto coef = [&](int m, int i) { return cellule(a, static_cast<std::size_t>(m), static_cast<std::size_t>(i)); };
            // The colour runs on from one problem species to the next, since the same label may be
            // drawn once for each of them.
            int couleur = 0;
            for (int i = 0; i < nbEspeces; ++i) {
                const auto ligne = static_cast<std::size_t>(i);
                if (!(cellule(table, ligne, 0) > 0.0)) continue;
                for (int s = 0; s < nbL; ++s) {
                    if (!(cellule(table, ligne, static_cast<std::size_t>(s) + 1) > 0.0)) continue;
                    const std::string& label = labelsQuantites[static_cast<std::size_t>(s)];
                    Courbe& c = nouvelle("%[" + label + "]", label, couleur++);
                    for (int p = 0; p < n; ++p) {
                        double d = 0.0;
                        // The total covers the selected labels alone, so the curves of one species
                        // add up to 100 at each point drawn, even when other labels contain it
                        // too.
                        for (int m = 0; m < nbL; ++m)
                            if (cellule(table, ligne, static_cast<std::size_t>(m) + 1) > 0.0)
                                d += coef(m, i) * r.GetValue(m + 3, p);
                        // A total that is zero or NaN has no percentage. One missing value among
                        // the selected labels makes the total NaN and so removes the point from
                        // each curve of this species.
                        if (!(d > 0.0)) continue;
                        c.x.push_back(volumes[static_cast<std::size_t>(p)] / diviseur);
                        // With coefficients 2 and 1 and concentrations 0.1 and 0.3, the total is
                        // 0.5: the first label stands at 40 % and the second at 60 %.
                        c.y.push_back(100.0 * coef(s, i) * r.GetValue(s + 3, p) / d);
                    }
                }
            }
        } else {
            // Each member counts the atoms of the element it carries, so that Cr2O7(2-) weighs twice CrO4(2-).
            const std::vector<int>& multiplicites = m_dataPb.m_multiplicites;
            for (int c0 = 0; c0 < static_cast<int>(m_dataPb.m_nomsCombines.size()); ++c0) {
                if (!axe.IsInListeCourbes(c0)) continue;
                std::vector<int> membres;
                m_dataPb.GetIndexesCourbeCombinee(c0, membres);
                // An index outside the multiplicities counts for one atom, which leaves a plain
                // ratio of concentrations when no multiplicity is given.
                const auto coef = [&](int index) {
                    return index >= 0 && index < static_cast<int>(multiplicites.size())
                               ? multiplicites[static_cast<std::size_t>(index)]
                               : 1;
                };
                for (std::size_t m = 0; m < membres.size(); ++m) {
                    const int index = membres[m];
                    const std::string& label = elementaires[static_cast<std::size_t>(index)];
                    // The colour is the rank within the group, so it starts again at 0 for each
                    // combined curve selected.
                    Courbe& c = nouvelle("%[" + label + "]", label, static_cast<int>(m));
                    for (int p = 0; p < n; ++p) {
                        double d = 0.0;
                        for (const int autre : membres)
                            d += coef(autre) * r.GetValue(autre + 3, p);
                        if (!(d > 0.0)) continue;
                        c.x.push_back(volumes[static_cast<std::size_t>(p)] / diviseur);
                        // Cr2O7(2-) at 0.01 and CrO4(2-) at 0.02 each carry 0.02 of chromium, so
                        // both stand at 50 %.
                        c.y.push_back(100.0 * coef(index) * r.GetValue(index + 3, p) / d);
                    }
                }
            }
        }
        break;
    case kGrandeurPersonnelle: {
        const int nbQuantites = static_cast<int>(labelsQuantites.size());
        std::vector<std::string> noms;
        std::vector<bool> cachees;
        colonnesFonction(noms, cachees);
        // A species absent at a point (no value in the results) has there a concentration of 0.
        const auto valeur = [&](int s, int p) {
            const double x = r.GetValue(s, p);
            return std::isnan(x) ? 0.0 : x;
        };
        // One row per point, with the columns in the order colonnesFonction names them: three
        // general ones, the concentrations, then the amounts. The formula finds a column by the
        // rank of its name, so a column added here needs its name at the same place there.
        matrice table(n, 3 + nbLabels + nbQuantites);
        for (int p = 0; p < n; ++p) {
            const double v = volumes[static_cast<std::size_t>(p)];
            table.GetElement(p, 0) = v;
            table.GetElement(p, 1) = r.GetValue(1, p);
            table.GetElement(p, 2) = r.GetValue(2, p);
            // The same series feeds both blocks: as it is for the concentrations, and times the
            // total volume for the amounts. The second loop goes further than the first in a
            // general titration, to take in the precipitates.
            for (int j = 0; j < nbLabels; ++j)
                table.GetElement(p, 3 + j) = valeur(j + 3, p);
            for (int j = 0; j < nbQuantites; ++j)
                table.GetElement(p, 3 + nbLabels + j) = valeur(j + 3, p) * (v + m_v0);
        }
        // A function stored before the study was hidden draws nothing, without a message at every redraw.
        if (GetCalculateur().LitColonneCachee(axe.GetFonction(), noms, cachees, {m_v0}, {"V0"})) break;
        // Without any point the curve is still created, empty, so the graph keeps an entry and a
        // legend for the function; the calculator is not called on an empty table.
        Courbe& c = nouvelle(axe.GetFonction(), axe.GetFonction(), 10 * k + 2);
        if (n > 0)
            GetCalculateur().ComputeCourbeFormule(axe.GetFonction(), c.x, c.y, table, noms, {m_v0}, {"V0"}, cachees);
        break;
    }
    default:
        break;
    }
    return courbes;
}

// Sets the application-wide flag back to a single curve, so that the next plot of a family counts
// as a switch and starts afresh.
void OublierDernierTraceDosage() {
    s_dernierTraceReseau = false;
}

// Draws the study in a graph along one of two paths. When a family exists, its stored curve texts
// are read back, without solving again. Otherwise the curves come from the current results through
// GetCourbes, axis by axis.
int CDosage::TracerGraphe(CDataGraphe& graphe) {
    // A graph whose axes have no owner yet is new: it gets default axes, scales and titles. An
    // existing one keeps the quantities chosen on its axes. The owner is set further down, on the
    // single-curve path.
    const bool neuf = graphe.m_proprietaireAxes < 0;
    const bool reseau = GetReseau().GetEtat() > 0;
    // Only a plot switches between a family and a single curve: the graphs redrawn (a document opened and shown)
    // leave the plotted flag as the document holds it, so that a save writes what was opened.
    if (graphe.m_marqueurTrace == 1) {
        // Done before anything reads GetTrace(): the title, the kept legends and the removal of
        // old curves below all depend on it.
        if (reseau != s_dernierTraceReseau) SetTrace(-1);
        s_dernierTraceReseau = reseau;
    }
    CInfoGraphe& info = graphe.GetInfoGraphe();
    // A graph the plot did not go to keeps what it shows, a family as well as a single curve.
    if (!neuf && !graphe.IsSimulationPending(GetID())) return 0;

    if (reseau) {
        CDataReseau& famille = GetReseau();
        CDataGraphe& source = *famille.GetDataGraphe();
        graphe.PrepareRedraw(false, false, GetID());
        // The family replaces whatever the graph showed, its own empty curves included. Every graph of a plot
        // takes the study's name: the document marks the study plotted after the first graph already.
        if (GetTrace() <= 0 || graphe.m_marqueurTrace == 1) graphe.SetTitre(GetNom());
        graphe.m_courbes.RemoveAll();
        graphe.SetTitreAxeX(0, source.GetAxeX().m_grandeur == kGrandeurVolumeReduit ? "x" : "V (mL)");
        CDataAxe& ySource = source.GetAxeY();
        CDataAxe& y = graphe.GetAxeY();
        y.m_grandeur = ySource.m_grandeur;
        // The drawn axis may carry another code than its source here, so the tests further down
        // that need the family's own variant read ySource.
        y.m_transformation = ySource.m_grandeur == kGrandeurQuantite ? 1001 : ySource.m_transformation;
        // The pH's own range; its derivatives have theirs.
        if (y.m_grandeur == kGrandeurPH && estBrute(y.m_transformation)) {
            // The family's own axis gets the range at every redraw, but the drawn axis only in a
            // new graph, so that a scale changed since then on the shown graph stays.
            imposerEchellePH(ySource.m_echelle);
            if (neuf) imposerEchellePH(y.m_echelle);
        }
        // Read from the source axis: the drawn axis receives the quantity and the transformation,
        // but neither the list of selected species nor the function.
        const std::string titreLog = titreLogConcentrations(ySource, m_dataPb.m_nomsElementaires);
        graphe.SetTitreAxeY(0, !titreLog.empty()
                                   ? titreLog
                                   : GetTitreGrandeur(y.m_grandeur, y.m_transformation, ySource.GetFonction(), "", ""));
        // A family computed before a student opened it may hold what he is kept from.
        const std::vector<bool> caches = GetParametresReseauCaches();
        const bool cache = HasConcentrationCacheeEnModeEleve();
        std::vector<std::string> nomsFonction;
        std::vector<bool> cachees;
        colonnesFonction(nomsFonction, cachees);
        const bool fonctionCachee =
            GetCalculateur().LitColonneCachee(ySource.GetFonction(), nomsFonction, cachees, {m_v0}, {"V0"});
        // Tells whether curve i of the family may be shown when concentrations are hidden. Amounts
        // never are, a personal function is if it reads no hidden column, and a concentration is
        // if it belongs to the followed species. The other quantities are shown.
        const auto montre = [&](int i) {
            if (!cache) return true;
            const int code = ySource.m_grandeur;
            if (code == kGrandeurQuantite) return false;
            if (code == kGrandeurPersonnelle) return !fonctionCachee;
            if (code != kGrandeurConcentration) return true;
            const std::string label = ExtractField(famille.GetCourbe(i), "#", 0);
            const std::vector<std::string>& labels = m_dataPb.m_nomsElementaires;
            // The stored label went through SansDiese when CalculReseau wrote it, so the current
            // names need the same treatment to match. A label found nowhere gives the index
            // labels.size(), which is no species, and its curve stays hidden.
            const auto j = std::find_if(labels.begin(), labels.end(),
                                        [&](const std::string& l) { return SansDiese(l) == label; });
            return estCourbePrincipale(static_cast<int>(j - labels.begin()));
        };
        std::vector<double> xs, ys;
        const std::vector<std::string> noms = LegendesReseauVisibles(famille, caches, "Caché");
        for (int i = 0; i < famille.GetNbCourbesCalculees(); ++i) {
            // Skipped curves still count: identifier, colour and legend follow the index in the
            // family, so hiding one curve does not shift those of the others.
            if (!montre(i)) continue;
            auto courbe = std::make_unique<CDataCourbe>(i);
            courbe->m_proprietaire = GetID();
            CLegende& legende = courbe->GetLegende();
            legende.m_couleurTrait = GetCouleurCourbe(i);
            legende.m_natureTrait = 0;
            legende.SetNom(noms[static_cast<std::size_t>(i)]);
            // A curve text with no abscissa holds no point.
            LireCourbeReseau(famille, i, xs, ys);
            for (std::size_t j = 0; j < xs.size(); ++j)
                if (std::isfinite(ys[j])) courbe->AddPoint(0, xs[j], ys[j]);
            graphe.m_courbes.Add(std::move(courbe));
        }
        graphe.m_zones.RemoveAll();
        // The zones were placed on the family's graph when it was computed. They are copied one by
        // one, because each graph owns its zones and empties its list at the next redraw.
        // Derivatives get none, their axis being no pH or potential scale.
        if ((y.m_grandeur == kGrandeurPH || y.m_grandeur == kGrandeurPotentiel) && estBrute(ySource.m_transformation))
            for (const auto& zone : source.m_zones)
                graphe.m_zones.Add(std::make_unique<CZoneIndicateur>(*zone));
        // The legend is turned off for a single curve in a new graph only, which leaves a later
        // choice of the user alone.
        if (neuf && graphe.m_courbes.GetSize() < 2) info.m_legendesAffichees = 0;
        return 0;
    }

    graphe.PrepareRedraw(false, false, GetID());

    std::vector<std::string> legendes;
    // The legends are saved before the curves are removed, and given back below by rank. A new
    // graph of a study not yet plotted has no style worth keeping, and without user styles the
    // defaults are built again.
    if (!(neuf && GetTrace() <= 0) && graphe.m_stylesUtilisateur > 0)
        for (const auto& courbe : graphe.m_courbes)
            legendes.push_back(FormatLegende(courbe->GetLegende(), "#"));

    CDataAxe& axeX = graphe.GetAxeX();
    if (neuf) {
        graphe.m_proprietaireAxes = 0;
        graphe.SetTitre(GetNom());
        axeX.m_grandeur = kGrandeurVolume;
        axeX.m_transformation = -1;
        axeX.SetFonction("");
        graphe.SetTitreAxeX(0, "V (mL)");
        CDataAxe& y = graphe.GetAxeY();
        // A new graph shows the main quantity of the problem. When that is a concentration, it is
        // drawn as a logarithm and for the followed species alone; its title is then set in the
        // loop over the axes.
        y.m_grandeur = m_dataPb.m_codePrincipal;
        if (y.m_grandeur == kGrandeurConcentration) {
            y.m_transformation = kLog;
            y.SetListeCourbes(FormatEntier(m_dataPb.m_indexPrincipal));
        } else {
            y.m_transformation = -1;
        }
        y.SetFonction("");
        graphe.SetTitreAxeAuto(0, CDataGraphe::kAxeY, "", "");
        info.m_modeYY = 0;
    } else {
        graphe.SetTitreAxeX(1, axeX.m_grandeur == kGrandeurVolumeReduit ? "x" : "V (mL)");
        graphe.SetTitreAxeAuto(1, CDataGraphe::kAxeY, "", "");
        if (info.m_modeYY == 2) graphe.SetTitreAxeAuto(1, CDataGraphe::kAxeYY, "", "");
    }

    graphe.RemoveCourbesSimulation(GetID(), GetTrace() > 0);
    graphe.m_courbes.RemoveAll();
    graphe.m_zones.RemoveAll();

    // The reduced abscissa x is V over a reference volume. A reference of 0 leaves the divisor at
    // 1, which avoids a division by zero and draws plain volumes.
    double diviseur = 1.0;
    if (axeX.m_grandeur == kGrandeurVolumeReduit && axeX.m_volumeReference != 0.0) diviseur = axeX.m_volumeReference;

    // Counts the curves of both vertical axes together: it numbers them and finds their saved
    // legend, so the order of the axes and curves must match the order in which the legends were
    // saved.
    int compteur = 0;
    for (const int a : {int{CDataGraphe::kAxeY}, int{CDataGraphe::kAxeYY}}) {
        // The second vertical axis is drawn in mode 2 only; in the other modes its settings may
        // remain but give no curve.
        if (a == CDataGraphe::kAxeYY && info.m_modeYY != 2) break;
        const int k = a - 1;
        CDataAxe& axe = graphe.GetAxes()[a];
        const int code = axe.m_grandeur;
        const int variante = axe.m_transformation;
        if (code == kGrandeurPH) {
            if (neuf && estBrute(variante)) imposerEchellePH(axe.m_echelle);
            graphe.SetTitreAxe(0, a,
                               variante == kDerivee         ? "dpH/dV"
                               : variante == kDeriveeSeconde ? "d2pH/dV2"
                                                             : "pH");
        } else if (code == kGrandeurPotentiel && (variante == kDerivee || variante == kDeriveeSeconde)) {
            graphe.SetTitreAxe(0, a, variante == kDerivee ? "dE/dV" : "d2E/dV2");
        }
        // Comes after the automatic titles set above, which it replaces for a logarithm of
        // concentrations. Other axes give an empty text here and keep the title they have.
        if (const std::string titre = titreLogConcentrations(axe, m_dataPb.m_nomsElementaires); !titre.empty())
            graphe.SetTitreAxe(neuf ? 0 : 1, a, titre);
        for (Courbe& c : GetCourbes(axe, k, diviseur)) {
            auto courbe = std::make_unique<CDataCourbe>(compteur);
            courbe->m_proprietaire = GetID();
            courbe->m_axeVertical = a;
            CLegende& legende = courbe->GetLegende();
            if (compteur < static_cast<int>(legendes.size())) {
                // A restored legend brings back colour, line and name together. Curves beyond the
                // saved ones, for instance after one more species is selected, fall to the
                // defaults below.
                ParseLegende(legende, legendes[static_cast<std::size_t>(compteur)], "#");
            } else {
                legende.m_couleurTrait = GetCouleurCourbe(c.couleur);
                legende.m_natureTrait = 0;
                legende.m_epaisseurTrait = 1;
                legende.SetNom(c.legende);
            }
            ++compteur;
            // A species absent at a point (the titrant's at 0 mL) has no value there, and the curve no point.
            for (std::size_t p = 0; p < c.x.size() && p < c.y.size(); ++p)
                if (std::isfinite(c.y[p])) courbe->AddPoint(0, c.x[p], c.y[p]);
            graphe.m_courbes.Add(std::move(courbe));
        }
        // An indicator zone is a range of pH or potential, so it makes no sense over a derivative.
        if (code == kGrandeurPH && estBrute(variante)) AjouteZonesIndicateurs(axe, kIndicateurAcidoBasique, graphe);
        if (code == kGrandeurPotentiel && variante != kDerivee && variante != kDeriveeSeconde)
            AjouteZonesIndicateurs(axe, kIndicateurRedox, graphe);
    }

    if (neuf && graphe.m_courbes.GetSize() < 2) info.m_legendesAffichees = 0;
    return 0;
}

// Builds the names a personal function can use. The numbers start at 1, so c1 is species 0, and V0
// must stay last, since colonnesFonction removes the last name. For (false, 2, 3) the list is V,
// pH, G, c1, c2, n1, n2, n3, V0.
std::vector<std::string> NomsFonctionDosage(bool redox, int nbConcentrations, int nbQuantites) {
    std::vector<std::string> noms = {"V", redox ? "E" : "pH", "G"};
    for (int j = 1; j <= nbConcentrations; ++j)
        noms.push_back(FormatTexteEntier(j, "c", ""));
    for (int j = 1; j <= nbQuantites; ++j)
        noms.push_back(FormatTexteEntier(j, "n", ""));
    noms.push_back("V0");
    return noms;
}
