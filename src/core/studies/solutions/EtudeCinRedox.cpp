/*
 * Holds a study of intensity-potential curves: several lists of redox systems, their axis limits
 * and an optional titration of the first list, in which concentrations vary with x. CalculerDosage
 * fills m_x and m_y, which PlotGraphe and AfficherResultats then read; CalculerReseau stores a
 * family of curves as texts in the network, which PlotGraphe draws in preference to the rest. Both
 * calculations write trial values straight into the systems of list 0 and put reference values
 * back before returning. Species and parameters are addressed by position, so the walk order of
 * especesDosage and parametres is a contract with their callers.
 */
#include "core/studies/solutions/EtudeCinRedox.h"

#include "core/calculator/Calculateur.h"
#include "core/calculator/CommandBudget.h"
#include "core/platform/ArchiveArrays.h"
#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/Legende.h"
#include "core/platform/Archive.h"
#include "core/platform/Message.h"
#include "core/simulation/LectureReseau.h"
#include "core/simulation/LegendeReseau.h"
#include "core/simulation/PresentateurResultats.h"
#include "core/species/EspecesAbsentes.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/Couleurs.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"
#include "core/text/ValeurFormule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CEtudeCinRedox, CSimulation, 1)

namespace {

// The limits are imposed, not fitted to the points; the decade is taken from the maximum alone.
void echelle(CEchelle& e, double minimum, double maximum) {
    e.m_mode = CEchelle::kImposee;
    e.m_minimum = minimum;
    e.m_maximum = maximum;
    e.m_decade = CEchelle::Decade(maximum);
}

void axe(CDataAxe& a, const std::string& titre, int grandeur, double minimum, double maximum) {
    a.SetTitre(CDataAxe::kPrioriteEtude, titre);
    a.m_grandeur = grandeur;
    a.m_transformation = -1;
    a.SetFonction({});
    echelle(a.m_echelle, minimum, maximum);
}

// How many times the text holds c.
int compte(const std::string& texte, char c) {
    return static_cast<int>(std::count(texte.begin(), texte.end(), c));
}

// The upper bound a condition gives, empty when it gives none.
std::string borneSuperieure(const std::string& condition) {
    static const std::string a = "à";
    // The separator may take more than one byte, so its own size is skipped: "0à0.5" gives "0.5".
    if (const auto p = condition.find(a); p != std::string::npos) return condition.substr(p + a.size());
    const int inf = compte(condition, '<');
    // "0<x<0.5" gives "0.5", the text after the second sign.
    if (inf == 2) return condition.substr(condition.find('<', condition.find('<') + 1) + 1);
    if (inf == 1) {
        // "x<0.5" gives "0.5", while "0.5<x" sets only a lower bound and gives an empty text.
        const std::string apres = condition.substr(condition.find('<') + 1);
        return apres.find('x') == std::string::npos ? apres : std::string();
    }
    const int sup = compte(condition, '>');
    // With > the larger bound comes first: "1>x>0.5" gives "1". In the single-sign case below,
    // "1>x" gives "1" and "x>0.5" an empty text.
    if (sup == 2) return condition.substr(0, condition.find('>'));
    if (sup == 1) {
        const std::string avant = condition.substr(0, condition.find('>'));
        return avant.find('x') == std::string::npos ? avant : std::string();
    }
    return {};
}

} // namespace

CEtudeCinRedox::CEtudeCinRedox()
    : m_listes{CDataCinRedoxListe(0), CDataCinRedoxListe(1), CDataCinRedoxListe(2), CDataCinRedoxListe(3),
               CDataCinRedoxListe(4), CDataCinRedoxListe(5)} {
    SetType(kTypeCinRedox);
    SetLimites(-1.0, 2.0, -5.0, 5.0);
    SetModeEtude(kModeCourbes);
}

CEtudeCinRedox::CEtudeCinRedox(const CEtudeCinRedox& source)
    : CSimulation(source), m_xmin(source.m_xmin), m_xmax(source.m_xmax), m_valeurImposee(source.m_valeurImposee),
      m_x(source.m_x), m_y(source.m_y), m_listes(source.m_listes) {
    m_Emin = source.m_Emin;
    m_Emax = source.m_Emax;
    m_imin = source.m_imin;
    m_imax = source.m_imax;
    SetType(kTypeCinRedox);
}

CEtudeCinRedox& CEtudeCinRedox::operator=(const CEtudeCinRedox& source) {
    if (this == &source) return *this;
    CSimulation::operator=(source);
    m_listes = source.m_listes;
    m_Emin = source.m_Emin;
    m_Emax = source.m_Emax;
    m_imin = source.m_imin;
    m_imax = source.m_imax;
    m_xmin = source.m_xmin;
    m_xmax = source.m_xmax;
    m_valeurImposee = source.m_valeurImposee;
    m_x = source.m_x;
    m_y = source.m_y;
    return *this;
}

// Any other stored mode counts as plain curves. GetDosage and GetContenuCollection hand out the
// stored value unchanged instead.
int CEtudeCinRedox::GetMode() const {
    const int mode = GetModeEtude();
    return mode == kModeCourantImpose || mode == kModePotentielImpose ? mode : kModeCourbes;
}

void CEtudeCinRedox::Serialize(CArchive& ar) {
    CSimulation::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{3};
        for (auto& liste : m_listes)
            liste.Serialize(ar);
        ar << m_Emin << m_Emax << m_imin << m_imax << m_xmin << m_xmax << m_valeurImposee;
        WriteDoubleArray(ar, m_x);
        WriteDoubleArray(ar, m_y);
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    // Reading goes into copies and locals, so an exception part-way leaves the lists and values
    // below as they were, although the CSimulation part has already been read.
    std::array<CDataCinRedoxListe, kNbListes> listes = m_listes;
    for (auto& liste : listes)
        liste.Serialize(ar);
    double limites[4] = {};
    for (double& v : limites)
        ar >> v;
    // Values for older archives: version 1 stops after the four limits, version 2 adds the x range
    // and the imposed value, version 3 the titration points.
    double xmin = 0.0;
    double xmax = 2.0;
    double imposee = 0.0;
    std::vector<double> x;
    std::vector<double> y;
    if (version >= 2) ar >> xmin >> xmax >> imposee;
    if (version >= 3) {
        x = ReadDoubleArray(ar);
        y = ReadDoubleArray(ar);
    }
    m_listes = std::move(listes);
    m_Emin = limites[0];
    m_Emax = limites[1];
    m_imin = limites[2];
    m_imax = limites[3];
    m_xmin = xmin;
    m_xmax = xmax;
    m_valeurImposee = imposee;
    m_x = std::move(x);
    m_y = std::move(y);
}

void CEtudeCinRedox::SetParametres(int sansSurface, const std::array<int, kNbListes>& somme,
                                   const std::array<int, kNbListes>& eau, const std::array<double, kNbListes>& surface) {
    for (std::size_t i = 0; i < m_listes.size(); ++i)
        m_listes[i].SetParametres(sansSurface, somme[i], eau[i], surface[i]);
}

void CEtudeCinRedox::Reinitialiser() {
    for (auto& liste : m_listes)
        liste.RemoveAll();
    SetLimites(-1.0, 2.0, -5.0, 5.0);
    CSimulation::Reset();
    // Type and mode are set after the base reset, so they hold whatever it leaves behind.
    SetType(kTypeCinRedox);
    SetModeEtude(kModeCourbes);
    m_xmin = 0.0;
    m_xmax = 2.0;
    m_valeurImposee = 0.0;
    m_x.clear();
    m_y.clear();
}

void CEtudeCinRedox::SetLimites(double Emin, double Emax, double imin, double imax) {
    m_Emin = Emin;
    m_Emax = Emax;
    m_imin = imin;
    m_imax = imax;
    for (auto& liste : m_listes)
        liste.SetLimites(Emin, Emax, imin, imax);
}

// Besides returning the limits, stores their union over all the lists in the members, which is why
// the method is not const. The lists keep their own limits. If the potential ranges were -1..2 in
// some lists and -0.5..3 in the others, the result would be -1..3.
void CEtudeCinRedox::GetLimites(double& Emin, double& Emax, double& imin, double& imax) {
    Emin = 100.0;
    Emax = -100.0;
    imin = 1e10;
    imax = -1e10;
    for (const auto& liste : m_listes) {
        double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
        liste.GetLimites(a, b, c, d);
        Emin = std::min(Emin, a);
        Emax = std::max(Emax, b);
        imin = std::min(imin, c);
        imax = std::max(imax, d);
    }
    m_Emin = Emin;
    m_Emax = Emax;
    m_imin = imin;
    m_imax = imax;
}

std::vector<std::string> CEtudeCinRedox::GetAbsents() const {
    std::vector<std::string> absents;
    const CSorvekDataBase* base = GetSorvekDataBase();
    // Without a base nothing can be looked up, so no species is reported absent.
    if (!base) return absents;
    for (const CDataCinRedoxListe& liste : m_listes)
        for (int i = 0; i < liste.GetSize(); ++i) {
            const CDataCinRedox& s = *liste.GetAt(i);
            const std::string couple = " du couple " + s.m_formuleOx + "/" + s.m_formuleRed;
            // Whether a species is dissolved, a gas or a solid comes from the base.
            const auto verifie = [&](int id, const std::string& formule) {
                if (!base->GetEspeceById(id))
                    AjouterAbsent(absents, (formule.empty() ? "l'espèce n° " + FormatEntier(id)
                                                            : "l'espèce « " + formule + " »") + couple);
            };
            verifie(s.GetIdOx(), s.m_formuleOx);
            verifie(s.GetIdRed(), s.m_formuleRed);
            if (s.m_idAutre >= 1) verifie(s.m_idAutre, s.m_formuleAutre);
        }
    return absents;
}

std::string CEtudeCinRedox::MessageAbsents() const {
    // The :: is needed: inside the class the plain name finds this member, which hides the free
    // function.
    return ::MessageAbsents("Les courbes intensité-potentiel ne peuvent pas être calculées", GetAbsents(),
                            ". Les courbes déjà tracées restent telles quelles ; retirez le système concerné ou "
                            "choisissez-le de nouveau avec « Simulation étudiée... ».",
                            ". Les courbes déjà tracées restent telles quelles ; retirez les systèmes concernés "
                            "ou choisissez-les de nouveau avec « Simulation étudiée... ».");
}

// Lists the species in solution of list 0, system by system, in the order oxidant, reductant,
// third species. The position in this result is the index used by the vectors of SetDosage and
// GetDosage. A system with a solid reductant and no third species, followed by one with both
// species dissolved, gives {0, 0}, {1, 0}, {1, 1}.
std::vector<CEtudeCinRedox::EspeceDosage> CEtudeCinRedox::especesDosage() const {
    std::vector<EspeceDosage> especes;
    const CDataCinRedoxListe& liste = m_listes[0];
    for (int i = 0; i < liste.GetSize(); ++i) {
        const CDataCinRedox& s = *liste.GetAt(i);
        if (!s.IsOxHorsSolution()) especes.push_back({i, 0});
        if (!s.IsRedHorsSolution()) especes.push_back({i, 1});
        if (s.m_idAutre >= 1 && !s.IsAutreHorsSolution()) especes.push_back({i, 2});
    }
    return especes;
}

// The reference points into the system itself, so writing through it changes the study; use it
// only while that system stays in list 0.
double& CEtudeCinRedox::concentration(const EspeceDosage& e) {
    CDataCinRedox& s = *m_listes[0].GetAt(e.systeme);
    return e.espece == 0 ? s.m_cOx : e.espece == 1 ? s.m_cRed : s.m_cAutre;
}

std::string& CEtudeCinRedox::fonction(const EspeceDosage& e) {
    CDataCinRedox& s = *m_listes[0].GetAt(e.systeme);
    return e.espece == 0 ? s.m_fonctionOx : e.espece == 1 ? s.m_fonctionRed : s.m_fonctionAutre;
}

void CEtudeCinRedox::SetDosage(int mode, double valeurImposee, double xmin, double xmax,
                               const std::vector<std::string>& references, const std::vector<std::string>& fonctions) {
    SetModeEtude(mode);
    m_valeurImposee = valeurImposee;
    m_xmin = xmin;
    m_xmax = xmax;
    // The systems must already be in list 0, since the positions are worked out from them. Shorter
    // vectors leave the remaining species alone: with three species and two references, the third
    // concentration is kept.
    const auto especes = especesDosage();
    for (std::size_t k = 0; k < especes.size(); ++k) {
        if (k < references.size()) concentration(especes[k]) = ParseNombre(references[k]);
        if (k < fonctions.size()) fonction(especes[k]) = fonctions[k];
    }
}

void CEtudeCinRedox::GetDosage(int& mode, double& valeurImposee, double& xmin, double& xmax,
                               std::vector<std::string>& noms, std::vector<std::string>& references,
                               std::vector<std::string>& fonctions) const {
    mode = GetModeEtude();
    valeurImposee = m_valeurImposee;
    xmin = m_xmin;
    xmax = m_xmax;
    noms.clear();
    references.clear();
    fonctions.clear();
    // The two accessors are not const because they return writable references; here they are only
    // read.
    auto* self = const_cast<CEtudeCinRedox*>(this);
    for (const EspeceDosage& e : especesDosage()) {
        const CDataCinRedox& s = *m_listes[0].GetAt(e.systeme);
        noms.push_back(e.espece == 0 ? s.m_formuleOx : e.espece == 1 ? s.m_formuleRed : s.m_formuleAutre);
        references.push_back(FormatNombre(self->concentration(e), 0, 3));
        fonctions.push_back(self->fonction(e));
    }
}

void CEtudeCinRedox::GetContenuCollection(CContenuCinRedox& contenu) {
    // This call also refreshes the stored limits from the lists, so the method cannot be const.
    GetLimites(contenu.Emin, contenu.Emax, contenu.imin, contenu.imax);
    contenu.mode = GetModeEtude();
    contenu.xmin = m_xmin;
    contenu.xmax = m_xmax;
    contenu.valeurImposee = m_valeurImposee;
    for (std::size_t i = 0; i < m_listes.size(); ++i)
        contenu.listes[i] = m_listes[i].GetTexte();
}

void CEtudeCinRedox::SetContenuCollection(const CContenuCinRedox& contenu) {
    // The common part (name, author, code, messages, collection id) was read before: only the study's own
    // part starts again.
    for (auto& liste : m_listes)
        liste.RemoveAll();
    // The points of the former titration do not belong to the incoming systems; CalculerDosage
    // makes new ones.
    m_x.clear();
    m_y.clear();
    SetModeEtude(contenu.mode);
    m_xmin = contenu.xmin;
    m_xmax = contenu.xmax;
    m_valeurImposee = contenu.valeurImposee;
    SetLimites(contenu.Emin, contenu.Emax, contenu.imin, contenu.imax);
    for (std::size_t i = 0; i < m_listes.size(); ++i)
        m_listes[i].SetTexte(contenu.listes[i]);
}

void CEtudeCinRedox::preparerGraphe(CDataGraphe& graphe, int mode) {
    graphe.PrepareRedraw(false, false, GetID());
    // PlotGraphe takes a negative owner as the sign of a new graph. With this value set, later
    // plots leave the axes and title alone.
    graphe.m_proprietaireAxes = 0;
    graphe.GetInfoGraphe().m_axeZero = 1;
    graphe.SetTitre("Courbes intensité-potentiel");
    if (mode == kModeCourantImpose) {
        axe(graphe.GetAxeX(), "x", 1, m_xmin, m_xmax);
        axe(graphe.GetAxeY(), "i (mA)", 26, m_imin, m_imax);
    } else if (mode == kModePotentielImpose) {
        axe(graphe.GetAxeX(), "x", 1, m_xmin, m_xmax);
        axe(graphe.GetAxeY(), "E (V)", 21, m_Emin, m_Emax);
    } else {
        axe(graphe.GetAxeX(), "E (V)", 21, m_Emin, m_Emax);
        axe(graphe.GetAxeY(), "i (mA)", 26, m_imin, m_imax);
    }
    graphe.GetInfoGraphe().m_modeYY = 0;
}

int CEtudeCinRedox::PlotGraphe(CDataGraphe& graphe) {
    const bool neuf = graphe.m_proprietaireAxes < 0;
    const bool reseau = GetReseau().GetEtat() > 0;
    // A graph the plot did not go to keeps what it shows, a family as well as a single curve.
    if (!neuf && !graphe.IsSimulationPending(GetID())) return 0;
    const int mode = GetMode();
    // The curves of a network are drawn against potential, so they take the axes of the plain
    // curves even in a titration mode.
    if (neuf) preparerGraphe(graphe, reseau ? kModeCourbes : mode);

    std::vector<std::string> legendes;
    // Legends are saved as text before RemoveAll drops the curves that hold them, and are given
    // back by position.
    for (int i = 0; i < graphe.m_courbes.GetSize(); ++i)
        legendes.push_back(FormatLegende(graphe.m_courbes[i].GetLegende(), "#"));
    graphe.m_courbes.RemoveAll();

    int k = 0; // curves made
    int m = 0; // curves that took no saved legend
    auto nouvelle = [&](const std::string& nom, int couleur) -> CDataCourbe& {
        auto courbe = std::make_unique<CDataCourbe>(0);
        CLegende& legende = courbe->GetLegende();
        // The curve at position k takes the saved legend at the same position, so its style and
        // name survive a redraw. The arguments nom and couleur serve only past the saved ones, and
        // a negative couleur means the colour of rank m.
        if (k < static_cast<int>(legendes.size())) {
            ParseLegende(legende, legendes[static_cast<std::size_t>(k)], "#");
        } else {
            legende.m_couleurTrait = GetCouleurCourbe(couleur < 0 ? m : couleur);
            legende.m_natureTrait = 0;
            legende.m_epaisseurTrait = 1;
            legende.SetNom(nom);
            ++m;
        }
        ++k;
        courbe->m_proprietaire = GetID();
        courbe->GetCourbe(0);
        return graphe.m_courbes.Add(std::move(courbe));
    };

    if (reseau) {
        const CDataReseau& r = GetReseau();
        std::vector<double> xs, ys;
        const std::vector<std::string> noms = LegendesReseau(r);
        for (int i = 0; i < r.GetNbCourbesCalculees(); ++i) {
            auto nouvelleCourbe = std::make_unique<CDataCourbe>(0);
            CLegende& legende = nouvelleCourbe->GetLegende();
            // On false the curve gets the default style for its rank. The names are indexed by
            // curve, so LegendesReseau has to give one for each calculated curve.
            if (!LegendeCourbeReseau(legende, graphe, legendes, i, noms[static_cast<std::size_t>(i)])) {
                legende.m_couleurTrait = GetCouleurCourbe(i);
                legende.m_natureTrait = 0;
                legende.m_epaisseurTrait = 1;
            }
            nouvelleCourbe->m_proprietaire = GetID();
            nouvelleCourbe->GetCourbe(0);
            CDataCourbe& courbe = graphe.m_courbes.Add(std::move(nouvelleCourbe));
            LireCourbeReseau(r, i, xs, ys);
            for (std::size_t j = 0; j < xs.size(); ++j)
                courbe.AddPoint(0, xs[j], ys[j]);
        }
    } else if (mode != kModeCourbes) {
        CDataCourbe& courbe = nouvelle("Dosage", 0);
        for (std::size_t j = 0; j < m_x.size() && j < m_y.size(); ++j)
            courbe.AddPoint(0, m_x[j], m_y[j]);
    } else {
        for (int l = 0; l < kNbListes; ++l) {
            const CDataCinRedoxListe& liste = m_listes[static_cast<std::size_t>(l)];
            if (liste.GetSize() == 0) continue;
            // A positive m_somme gives one curve for the whole list, otherwise there is one per
            // system. Two systems in list 0 without it and three in list 1 with it make three
            // curves, the last named "Electrode 1".
            if (liste.m_somme > 0) {
                CDataCourbe& courbe = nouvelle(l == 0 ? std::string("Etude générale") : "Electrode " + std::to_string(l), -1);
                liste.RemplirCourbe(courbe, 0);
                continue;
            }
            for (int s = 0; s < liste.GetSize(); ++s) {
                const CDataCinRedox& systeme = *liste.GetAt(s);
                CDataCourbe& courbe = nouvelle(systeme.m_formuleOx + "/" + systeme.m_formuleRed, -1);
                liste.RemplirCourbe(courbe, s);
            }
        }
    }
    // A lone curve needs no legend. This is decided only on the first plot, so a later change of
    // the setting is kept.
    if (neuf && graphe.m_courbes.GetSize() < 2) graphe.GetInfoGraphe().m_legendesAffichees = 0;
    return 0;
}

// Evaluates a function of x that may be given in pieces, separated by ";" and each written
// "condition : formula". With x from 0 to 2, "x<1 : 0 ; x>1 : 2*x" becomes "x<1=0;x>1=2*x"; the
// bounds are 0, 1, 2, and x = 1.5 falls in the second piece, giving 3. A text without a condition
// is one piece over the whole range. When succes is false the result is not to be used.
double CEtudeCinRedox::EvaluerFonctionX(double x, const std::string& texte, bool& succes) const {
    succes = false;
    std::string t = texte;
    FindReplace(t, " ", "", true);
    FindReplace(t, "to", "à", true);
    FindReplace(t, "->", "à", true);
    FindReplace(t, ":", "=", true);
    std::vector<std::string> morceaux;
    SplitString(t, ";", morceaux);
    if (morceaux.empty()) morceaux.emplace_back();
    const int m = static_cast<int>(morceaux.size());
    std::vector<double> bornes{m_xmin};
    for (const std::string& morceau : morceaux) {
        const std::string condition = morceau.substr(0, morceau.find('='));
        if (condition.empty()) continue;
        const std::string U = borneSuperieure(condition);
        if (U.empty()) continue;
        const double u = ParseNombre(U);
        // Only bounds that increase and lie strictly inside the range are kept, so a last piece
        // ending exactly at m_xmax does not add that bound twice.
        if (u > bornes.back() && u < m_xmax) bornes.push_back(u);
    }
    bornes.push_back(m_xmax);
    // m pieces need m + 1 bounds. With x from 0 to 2, "x<5 : 1 ; x>5 : 2" yields only 0 and 2 for
    // two pieces, so the evaluation fails.
    if (static_cast<int>(bornes.size()) != m + 1) return 0.0;
    double resultat = 0.0;
    for (int i = 0; i < m && !succes; ++i) {
        const double a = bornes[static_cast<std::size_t>(i)];
        const double b = bornes[static_cast<std::size_t>(i + 1)];
        // Both ends are included, so at a common bound the earlier piece answers; the next one is
        // tried only if that formula fails.
        if (x < std::min(a, b) || x > std::max(a, b)) continue;
        const std::string& morceau = morceaux[static_cast<std::size_t>(i)];
        const auto egal = morceau.find('=');
        const std::string formule = egal == std::string::npos ? morceau : morceau.substr(egal + 1);
        // x enters as a whole identifier at full precision, so that "exp" and "max" survive.
        resultat = GetCalculateur().EvaluateExpression(ReplaceIdentifier(formule, "x", FormatValeurFormule(x)), succes);
    }
    return resultat;
}

bool CEtudeCinRedox::CalculerDosage() {
    const int mode = GetMode();
    if (mode == kModeCourbes) return true;
    // Written as a negation so that a NaN bound is refused too.
    if (!(m_xmin < m_xmax)) {
        ShowMessage("Les bornes de variation de x pour le dosage ne sont pas compatibles !");
        return false;
    }
    const auto especes = especesDosage();
    // Each step overwrites the concentrations in the systems themselves. These copies serve both
    // as the base of the factors and to restore the systems, which each way out below must do.
    std::vector<double> references;
    for (const EspeceDosage& e : especes)
        references.push_back(concentration(e));
    // The functions of x are user formulas: one budget for the whole titration, stopped by Esc too.
    CCommandBudget budget(kNbPasDosage + 1);
    const CCalculateur::CommandeEnCours commande(GetCalculateur(), budget);
    std::vector<double> anciensX;
    std::vector<double> anciensY;
    anciensX.swap(m_x);
    anciensY.swap(m_y);
    const double dx = (m_xmax - m_xmin) / kNbPasDosage;
    for (int p = 0; p <= kNbPasDosage; ++p) {
        // The last step uses m_xmax itself: the sum could end a rounding error above it, and
        // EvaluerFonctionX rejects an x beyond the bounds.
        const double x = p == kNbPasDosage ? m_xmax : m_xmin + p * dx;
        // The budget is not asked before the first point, so p is at least 1 when the message
        // counts the points done.
        if (p > 0 && !budget.Continue(p)) {
            // A stopped titration keeps the points of the previous one.
            for (std::size_t k = 0; k < especes.size(); ++k)
                concentration(especes[k]) = references[k];
            m_x.swap(anciensX);
            m_y.swap(anciensY);
            ShowMessage(budget.Message(CompteFait(p, "point calculé", "points calculés")), MessageKind::warning);
            return false;
        }
        bool tousEvalues = true;
        for (std::size_t k = 0; k < especes.size(); ++k) {
            bool succes = false;
            const double f = EvaluerFonctionX(x, fonction(especes[k]), succes);
            tousEvalues = tousEvalues && succes;
            // The factor applies to the reference, not to the previous value, so factors do not
            // build up: from 0.1, factors 0.5 and then 0.2 give 0.05 and then 0.02.
            concentration(especes[k]) = f * references[k];
        }
        // A point with a failed function, or with no value read from the list, is left out without
        // ending the titration. m_x and m_y therefore stay the same length but may hold fewer than
        // kNbPasDosage + 1 points.
        if (!tousEvalues) continue;
        double lu = 0.0;
        if (!m_listes[0].LireValeurEncadree(mode == kModeCourantImpose, m_valeurImposee, lu)) continue;
        m_x.push_back(x);
        m_y.push_back(lu);
    }
    for (std::size_t k = 0; k < especes.size(); ++k)
        concentration(especes[k]) = references[k];
    return true;
}

// Gives the addresses of the adjustable values of list 0, with their names on request. The
// position is the parameter number used by the network, so changing the order redirects existing
// numbers. One system with both species dissolved and no third one takes 0 to 4: j0, the two
// limits, then the two concentrations; the next system starts at 5. The pointers hold only while
// the list is unchanged.
std::vector<double*> CEtudeCinRedox::parametres(std::vector<std::string>* noms) {
    std::vector<double*> valeurs;
    auto ajouter = [&](const std::string& nom, double& v) {
        if (noms) noms->push_back(nom);
        valeurs.push_back(&v);
    };
    CDataCinRedoxListe& liste = m_listes[0];
    for (int i = 0; i < liste.GetSize(); ++i) {
        CDataCinRedox& s = *liste.GetAt(i);
        const bool ox = !s.IsOxHorsSolution();
        const bool red = !s.IsRedHorsSolution();
        const bool autre = s.m_idAutre >= 1 && !s.IsAutreHorsSolution();
        ajouter("log j0(" + s.m_formuleOx + "/" + s.m_formuleRed + ")", s.m_j0);
        // The limit labelled with the oxidant is stored in m_diffusionRed, since its diffusion
        // bounds the reduction; the next line crosses the other way.
        if (ox) ajouter("jlimite [" + s.m_formuleOx + "]", s.m_diffusionRed);
        if (red) ajouter("jlimite [" + s.m_formuleRed + "]", s.m_diffusionOx);
        if (autre) ajouter("jlimite [" + s.m_formuleAutre + "]", s.m_diffusionAutre);
        if (ox) ajouter("[" + s.m_formuleOx + "]", s.m_cOx);
        if (red) ajouter("[" + s.m_formuleRed + "]", s.m_cRed);
        if (autre) ajouter("[" + s.m_formuleAutre + "]", s.m_cAutre);
    }
    return valeurs;
}

void CEtudeCinRedox::GetParametresVariables(std::vector<std::string>& noms, std::vector<double>& valeurs) const {
    noms.clear();
    valeurs.clear();
    for (const double* v : const_cast<CEtudeCinRedox*>(this)->parametres(&noms))
        valeurs.push_back(*v);
}

void CEtudeCinRedox::SetValeurParametre(int k, double valeur) {
    const auto valeurs = parametres(nullptr);
    // Numbers out of range are ignored, which matters because the network may carry more values
    // than the present systems have parameters.
    if (k >= 0 && k < static_cast<int>(valeurs.size())) *valeurs[static_cast<std::size_t>(k)] = valeur;
}

int CEtudeCinRedox::CalculerReseau() {
    CDataReseau& r = GetReseau();
    // A damaged document may hold any count: refuse before computing anything.
    if (r.GetNbCourbes() > kMaxCourbesReseau) {
        ShowMessage(kMessageReseauCinRedoxTropGrand, MessageKind::warning);
        return 0;
    }
    const int n = std::max(r.GetNbCourbes(), 0);
    const int P = r.GetNbValeurs();
    // The network's own values become the base state first. When a single parameter varies, the
    // loop below resets nothing else, so the others must already be in place.
    for (int p = 0; p < P; ++p)
        SetValeurParametre(p, r.GetValeurAt(p));
    // Taken before the curves are removed, so that a stopped run can bring back the whole network.
    const CDataReseau avant = r;
    r.RemoveAllCourbes();
    CCommandBudget budget(n);
    for (int i = 0; i < n; ++i) {
        if (i > 0 && !budget.Continue(i)) {
            // A stopped family keeps the curves of the previous one.
            r = avant;
            for (int p = 0; p < P; ++p)
                SetValeurParametre(p, r.GetValeurAt(p));
            ShowMessage(budget.Message(CompteFait(i, "courbe calculée", "courbes calculées")), MessageKind::warning);
            return 0;
        }
        double valeur = 0.0;
        if (r.GetMode() == CDataReseau::kModeTableau) {
            // In table mode row i sets all P values, so nothing remains from the row before.
            for (int p = 0; p < P; ++p)
                SetValeurParametre(p, r.GetValeurTableau(i, p));
        } else {
            // Even steps with both ends included: from 1 to 3 with n = 5, i = 1 gives 1.5. A
            // single curve takes the start value, which avoids dividing by zero.
            valeur = n == 1 ? r.GetDebut() : r.GetDebut() + i * (r.GetFin() - r.GetDebut()) / (n - 1);
            SetValeurParametre(r.GetIdParametre(), valeur);
        }
        std::string potentiels;
        std::string courants;
        m_listes[0].GetTextesCourbe(potentiels, courants);
        // Each curve is stored as "#value#potentials#currents". Table mode writes 0 as the value,
        // because no single number describes a row.
        std::string texte = "#" + (r.GetMode() == CDataReseau::kModeTableau ? std::string("0") : FormatNombre(valeur, 0, 3)) +
                            "#" + potentiels + "#" + courants;
        // Drops a ":" left just before a "#", so that a field does not end with a separator.
        FindReplace(texte, ":#", "#", true);
        r.AddCourbe(texte);
    }
    // Leaves the systems at the network's base values rather than at those of the last curve.
    for (int p = 0; p < P; ++p)
        SetValeurParametre(p, r.GetValeurAt(p));
    return n;
}

bool CEtudeCinRedox::AfficherResultats(std::vector<std::string>& titres, matrice& valeurs) const {
    // The titles are filled in even when there are no points and the result is false.
    titres = {"x", GetMode() == kModePotentielImpose ? "E (V)" : "i (mA)"};
    const int n = static_cast<int>(std::min(m_x.size(), m_y.size()));
    if (n == 0) return false;
    valeurs = matrice(n, 2);
    for (int j = 0; j < n; ++j) {
        valeurs.GetElement(j, 0) = m_x[static_cast<std::size_t>(j)];
        valeurs.GetElement(j, 1) = m_y[static_cast<std::size_t>(j)];
    }
    return PresenterResultats(titres, valeurs);
}
