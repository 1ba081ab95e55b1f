// The results table of a titration, the parameters a family of curves can vary, and the family's run.

#include "core/studies/titration/Dosage.h"

#include "core/app/UserMode.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/Message.h"
#include "core/simulation/DataReseau.h"
#include "core/simulation/PresentateurResultats.h"
#include "core/species/DataIndicateur.h"
#include "core/studies/titration/PbAcide.h"
#include "core/studies/titration/PbRedox.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

// The first two are the quantity codes DosageCourbes.cpp uses for the same things. The third marks
// the parameters that are constants (pKa, E°, log B, pKs) rather than concentrations.
constexpr int kCodeConductivite = 3;
constexpr int kCodeConcentration = 5;
constexpr int kCodeConstante = 45;

// The number of acidities of a species, kept below the number of its formulas because an acidity p
// is named from formulas p and p - 1.
int nbAcidites(const CDataEspece& e) {
    return std::clamp(e.m_nbHMax, 0, CDataEspece::kNbFormules - 1);
}

// Volumes 0, 5 and 10 become "0:5:10". The colon keeps the values apart inside a field of the
// curve text, whose fields are cut at "#"; an empty list gives an empty field.
std::string joindre(const std::vector<double>& valeurs) {
    std::string texte;
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        if (i > 0) texte += ':';
        texte += FormatNombre(valeurs[i], 0, 3);
    }
    return texte;
}

// While a family runs, each solver message is shown once at the end rather than once per curve.
class MessagesRegroupes {
public:
    MessagesRegroupes() {
        m_precedent = SetMessageHandler([this](const std::string& texte, MessageKind sorte) {
            // A question cannot wait for the end, since the solver needs the answer: it goes to
            // the previous handler at once, and gets "no" if there is none.
            if (IsQuestion(sorte)) return m_precedent ? m_precedent(texte, sorte) : MessageAnswer::no;
            // Messages are compared by text alone: a repeated one keeps the place and the kind of
            // its first appearance.
            if (std::find_if(m_messages.begin(), m_messages.end(),
                             [&](const auto& m) { return m.first == texte; }) == m_messages.end())
                m_messages.emplace_back(texte, sorte);
            return MessageAnswer::ok;
        });
    }
    ~MessagesRegroupes() {
        // The previous handler comes back before anything is shown. Otherwise ShowMessage would
        // return to the handler above, which would collect the messages again instead of
        // displaying them.
        SetMessageHandler(m_precedent);
        for (const auto& [texte, sorte] : m_messages)
            ShowMessage(texte, sorte);
    }
    // The installed handler holds the address of this object, and the destructor restores the
    // previous one; a copy would restore it and show the messages a second time.
    MessagesRegroupes(const MessagesRegroupes&) = delete;
    MessagesRegroupes& operator=(const MessagesRegroupes&) = delete;

private:
    MessageHandler m_precedent;
    std::vector<std::pair<std::string, MessageKind>> m_messages;
};

} // namespace

double ValeurGrandeurPrincipale(const CDataPb& pb, double serie1, double serie2) {
    // Series 1 holds minus the log10 concentration of the followed species (the pH for H+), or the potential;
    // series 2 the conductivity.
    switch (pb.m_codePrincipal) {
    // The sign is turned to give the log10 itself: a series value of 3 is shown as -3, in keeping
    // with the log axis a new graph uses for the followed species.
    case kCodeConcentration:
        return -serie1;
    case kCodeConductivite:
        return serie2;
    default:
        return serie1;
    }
}

std::string CDosage::GetLibelle(int n) const {
    return n >= 0 && n < GetNbLibelles() ? m_dataPb.m_nomsElementaires[static_cast<std::size_t>(n)] : std::string();
}

// Builds the titles and the table side by side, so each column must be added to both in the same
// order: volume, main quantity, conductivity except in redox, then concentrations and amounts of
// precipitate unless they are hidden.
int CDosage::AfficheResultats(std::vector<std::string>& titres, matrice& table) const {
    const bool redox = GetTypeDosage() == kDosageRedox;
    const bool montre = !HasConcentrationCachee();
    const std::vector<std::string>& labels = m_dataPb.m_nomsElementaires;
    const std::vector<std::string>& precipites = m_dataPb.m_nomsPcpt;
    const int l = static_cast<int>(labels.size());
    const int s = static_cast<int>(precipites.size());
    titres = {"V", m_dataPb.GetTexte()};
    if (!redox) titres.push_back("sigma");
    if (montre) {
        for (const std::string& label : labels)
            titres.push_back("[" + label + "]");
        for (const std::string& label : precipites)
            titres.push_back("n(" + label + ")");
    }
    // The first species column, one earlier in redox, where no conductivity is shown. An acid
    // titration with three species and one precipitate has 3 + 3 + 1 = 7 columns.
    const int base = redox ? 2 : 3;
    const int points = m_resultat.m_nbPoints;
    table = matrice(points, base + (montre ? l + s : 0));
    for (int i = 0; i < points; ++i) {
        const double v = m_resultat.GetValue(0, i);
        table.GetElement(i, 0) = v;
        table.GetElement(i, 1) =
            ValeurGrandeurPrincipale(m_dataPb, m_resultat.GetValue(1, i), m_resultat.GetValue(2, i));
        if (!redox) table.GetElement(i, 2) = m_resultat.GetValue(2, i);
        if (!montre) continue;
        for (int j = 0; j < l; ++j)
            table.GetElement(i, base + j) = m_resultat.GetValue(3 + j, i);
        // The precipitates follow the species in the results and are turned into amounts with the
        // total volume V0 + V of the point.
        for (int k = 0; k < s; ++k)
            table.GetElement(i, base + l + k) = m_resultat.GetValue(3 + l + k, i) * (v + m_v0);
    }
    return PresenterResultats(titres, table) ? 1 : 0;
}

// Lists what a family can vary, in the order that numbers the parameters. Names, units, codes,
// values, hidden flags and SetParametreReseau all go through this list, so a parameter has the
// same number everywhere. It is rebuilt at each call: a change of order or of condition here
// shifts the numbers a stored family refers to.
std::vector<CDosage::RefParametre> CDosage::refsParametres() const {
    using Sorte = RefParametre::Sorte;
    std::vector<RefParametre> refs;
    for (int i = 0; i < m_becher.GetSize(); ++i)
        refs.push_back({Sorte::becher, i, 0});
    for (int i = 0; i < m_burette.GetSize(); ++i)
        refs.push_back({Sorte::burette, i, 0});
    switch (GetTypeDosage()) {
    case kDosageAcide:
        // The proton entry, species 0, has no acidity.
        for (int i = 1; i < m_dataPb.m_especes.GetSize(); ++i)
            for (int p = nbAcidites(*m_dataPb.m_especes.GetAt(i)); p >= 1; --p)
                refs.push_back({Sorte::pKaProbleme, i, p});
        break;
    case kDosageRedox:
        for (int i = 0; i < m_dataPb.m_equations.GetSize(); ++i)
            refs.push_back({Sorte::e0, i, 0});
        break;
    default: {
        const CConstantes& c = m_constantes;
        for (int i = 0; i < c.m_especes.GetSize(); ++i) {
            const CDataEspece& e = *c.m_especes.GetAt(i);
            // Constants that are not enabled in the study are left out, here as for the complexes
            // and precipitates below. A log B or pKs equal to 0 counts as not defined.
            if (e.m_autoAcide <= 0) continue;
            for (int p = nbAcidites(e); p >= 1; --p)
                refs.push_back({Sorte::pKaConstante, i, p});
        }
        for (int i = 0; i < std::min(c.m_nbCplx, c.m_cplx.GetSize()); ++i) {
            const CDataCplx& x = *c.m_cplx.GetAt(i);
            for (int k = 0; k < 6; ++k)
                if (x.m_logBeta[static_cast<std::size_t>(k)] != 0.0 && x.m_autoCplx[static_cast<std::size_t>(k)] > 0)
                    refs.push_back({Sorte::logBeta, i, k});
        }
        for (int i = 0; i < c.m_cplx.GetSize(); ++i) {
            const CDataCplx& x = *c.m_cplx.GetAt(i);
            if (x.m_pKs != 0.0 && x.m_autoPcpt > 0) refs.push_back({Sorte::pKs, i, 0});
        }
        break;
    }
    }
    return refs;
}

double CDosage::valeurParametre(const RefParametre& ref) const {
    using Sorte = RefParametre::Sorte;
    switch (ref.sorte) {
    case Sorte::becher:
    case Sorte::burette: {
        const bool becher = ref.sorte == Sorte::becher;
        const CSelection* selection = (becher ? m_becher : m_burette).GetAt(ref.i);
        if (!selection) return 0.0;
        // The value the setter writes back: the compound's concentration, whatever the entry's kind.
        CSelection copie = *selection;
        return copie.GetConcentrationCompose(becher ? m_v0 : m_volumeBurette);
    }
    case Sorte::pKaProbleme: {
        const CDataEspece& e = *m_dataPb.m_especes.GetAt(ref.i);
        // The array starts with the pKa of the most protonated form, while j counts the protons of
        // the acid. With three acidities, j = 3 reads index 0 and j = 1 reads index 2.
        // SetParametreReseau writes through the same index.
        return e.m_pKa[static_cast<std::size_t>(nbAcidites(e) - ref.j)];
    }
    case Sorte::e0:
        return m_dataPb.m_equations.GetAt(ref.i)->m_E0;
    case Sorte::pKaConstante: {
        const CDataEspece& e = *m_constantes.m_especes.GetAt(ref.i);
        return e.m_pKa[static_cast<std::size_t>(nbAcidites(e) - ref.j)];
    }
    case Sorte::logBeta:
        return m_constantes.m_cplx.GetAt(ref.i)->m_logBeta[static_cast<std::size_t>(ref.j)];
    case Sorte::pKs:
        return m_constantes.m_cplx.GetAt(ref.i)->m_pKs;
    }
    return 0.0;
}

std::string CDosage::nomParametre(const RefParametre& ref) const {
    using Sorte = RefParametre::Sorte;
    const auto pKa = [&](const CDataEspece& e) {
        // Acid over base: formula j holds one proton more than formula j - 1, and j is at least 1,
        // so both exist.
        return "pKa(" + e.GetFormuleAt(ref.j) + "/" + e.GetFormuleAt(ref.j - 1) + ")";
    };
    switch (ref.sorte) {
    case Sorte::becher:
        return "[" + m_becher.GetNom(ref.i) + "]0";
    case Sorte::burette:
        return "[" + m_burette.GetNom(ref.i) + "]t";
    case Sorte::pKaProbleme:
        return pKa(*m_dataPb.m_especes.GetAt(ref.i));
    case Sorte::e0: {
        const CDataEquationRedox& e = *m_dataPb.m_equations.GetAt(ref.i);
        return "E°(" + e.m_formuleOx + "/" + e.m_formuleRed + ")";
    }
    case Sorte::pKaConstante:
        return pKa(*m_constantes.m_especes.GetAt(ref.i));
    case Sorte::logBeta:
        return "log B(" + m_constantes.m_cplx.GetAt(ref.i)->GetTexteCplx(ref.j) + ")";
    case Sorte::pKs:
        return "pKs(" + m_constantes.m_cplx.GetAt(ref.i)->GetTextePcpt() + ")";
    }
    return {};
}

// Fills five parallel lists, one entry per parameter. They are emptied first, so nothing of an
// earlier call remains.
void CDosage::GetParametresReseau(std::vector<std::string>& premiere, std::vector<std::string>& noms,
                                  std::vector<std::string>& unites, std::vector<int>& codes,
                                  std::vector<double>& valeurs) const {
    using Sorte = RefParametre::Sorte;
    premiere.clear();
    noms.clear();
    unites.clear();
    codes.clear();
    valeurs.clear();
    for (const RefParametre& ref : refsParametres()) {
        const bool concentration = ref.sorte == Sorte::becher || ref.sorte == Sorte::burette;
        noms.push_back(nomParametre(ref));
        unites.push_back(concentration ? "mol/L" : ref.sorte == Sorte::e0 ? "V" : "");
        codes.push_back(concentration ? kCodeConcentration : kCodeConstante);
        valeurs.push_back(valeurParametre(ref));
    }
}

// One flag per parameter, in the numbering of the other lists. A concentration is hidden entry by
// entry, with 0 for the beaker and 1 for the burette; the constants share a single flag.
std::vector<bool> CDosage::GetParametresReseauCaches() const {
    using Sorte = RefParametre::Sorte;
    std::vector<bool> caches;
    const bool eleve = GetUserMode() != kModeProf;
    for (const RefParametre& ref : refsParametres()) {
        if (ref.sorte == Sorte::becher || ref.sorte == Sorte::burette)
            caches.push_back(eleve && IsConcentrationCachee(ref.sorte == Sorte::becher ? 0 : 1, ref.i));
        else
            caches.push_back(IsCache1EnModeEleve());
    }
    return caches;
}

// Writes a value straight into the study's own data, with no way back: CalculReseau saves that
// data beforehand and restores it afterwards. A number outside the list changes nothing.
void CDosage::SetParametreReseau(int n, double valeur) {
    using Sorte = RefParametre::Sorte;
    const std::vector<RefParametre> refs = refsParametres();
    if (n < 0 || n >= static_cast<int>(refs.size())) return;
    const RefParametre& ref = refs[static_cast<std::size_t>(n)];
    switch (ref.sorte) {
    case Sorte::becher:
    case Sorte::burette: {
        CSelectionListe& liste = ref.sorte == Sorte::becher ? m_becher : m_burette;
        int type = 0, cache = 0;
        double a = 0.0, b = 0.0;
        // Read for the hidden flag, which the new entry must keep. The kind and the two quantities
        // are dropped, because the entry becomes a plain concentration.
        liste.GetQuantite(ref.i, type, a, b, cache);
        liste.SetQuantite(ref.i, 0, valeur, 0.0, cache);
        break;
    }
    case Sorte::pKaProbleme: {
        CDataEspece& e = *m_dataPb.m_especes.GetAt(ref.i);
        e.m_pKa[static_cast<std::size_t>(nbAcidites(e) - ref.j)] = valeur;
        break;
    }
    case Sorte::e0:
        m_dataPb.m_equations.GetAt(ref.i)->m_E0 = valeur;
        break;
    case Sorte::pKaConstante: {
        CDataEspece& e = *m_constantes.m_especes.GetAt(ref.i);
        e.m_pKa[static_cast<std::size_t>(nbAcidites(e) - ref.j)] = valeur;
        break;
    }
    case Sorte::logBeta:
        m_constantes.m_cplx.GetAt(ref.i)->m_logBeta[static_cast<std::size_t>(ref.j)] = valeur;
        break;
    case Sorte::pKs:
        m_constantes.m_cplx.GetAt(ref.i)->m_pKs = valeur;
        break;
    }
}

// Solves the titration once with the parameters as they stand and leaves the outcome in
// m_resultat, where GetCourbes reads it. In the first branch the problem already prepared is
// reused, because the varied pKa and E° values live in m_dataPb; only the quantities are refreshed
// from the selections.
void CDosage::calculCourbeReseau() {
    const int type = GetTypeDosage();
    if (type == kDosageAcide ||
        (type == kDosageRedox && m_dataPb.m_nbCouples > 0 && !m_dataPb.HasEspecesSeparees())) {
        m_dataPb.SetQuantitesFromSelections(m_becher, m_burette, m_v0);
        const vecteur becher = GetConcentrationsBecher();
        const vecteur burette = GetConcentrationsBurette();
        m_dataPb.PrepareResultat(m_resultat, 0, m_v0);
        if (type == kDosageAcide) {
            CPbAcide solveur(m_dataPb.m_especes.GetSize());
            solveur.SetProbleme(m_v0, m_volumeBurette, becher, burette, m_dataPb.m_especes,
                                m_dataPb.m_indexProton);
            solveur.Calcul(m_resultat, *this);
        } else {
            CPbRedox solveur;
            // The redox solver may refuse the problem, and is then not run.
            if (solveur.SetProbleme(m_v0, m_volumeBurette, m_dataPb.GetMatriceRedox(), *this))
                solveur.Calcul(m_resultat, *this);
        }
    } else if (type != kDosageRedox) {
        // The general kind varies values of m_constantes, so it goes through the full calculation.
        // It is given copies of the lists, so its arguments stay apart from the members of the
        // same study.
        Calcul(0, m_v0, m_volumeBurette, CSelectionListe(m_becher), CSelectionListe(m_burette), false);
    }
}

// Runs the titration n times with varied parameters and stores the curves as text in the family,
// for TracerGraphe to draw. The return value counts the runs, not the curves: with two species
// selected, three runs store six curves.
int CDosage::CalculReseau() {
    CDataReseau& reseau = GetReseau();
    const int n = reseau.GetNbCourbes();
    if (n > kMaxCourbesReseau) {
        reseau.RemoveAllCourbes();
        ShowMessage(kMessageReseauTropGrand, MessageKind::warning);
        return 0;
    }
    // Everything a curve may change, put back whole afterwards: an entry given in grams or in mL taken
    // comes back as it was, not as the concentration the family gave it.
    const CSelectionListe becher = m_becher;
    const CSelectionListe burette = m_burette;
    const CConstantes constantes = m_constantes;
    const CDataPb dataPb = m_dataPb;

    CDataGraphe& graphe = *reseau.GetDataGraphe();
    const CDataAxe& axeX = graphe.GetAxeX();
    double diviseur = 1.0;
    if (axeX.m_grandeur == 1 && axeX.m_volumeReference != 0.0) diviseur = axeX.m_volumeReference;
    const CDataAxe axeY = graphe.GetAxeY();
    const int code = axeY.m_grandeur;
    const int variante = axeY.m_transformation;

    // The fixed values go in first, for every parameter; each run then overwrites the one that
    // varies, or the whole set in table mode.
    for (int k = 0; k < reseau.GetNbValeurs(); ++k)
        SetParametreReseau(k, reseau.GetValeurAt(k));
    reseau.RemoveAllCourbes();
    {
        // The block ends the life of this object after the progress display is closed, so the
        // grouped messages appear then, before the data is restored.
        MessagesRegroupes messages;
        if (n > 0) InitProgression(n);
        for (int i = 0; i < n; ++i) {
            double valeur = 0.0;
            if (reseau.GetMode() == CDataReseau::kModeTableau) {
                for (int k = 0; k < reseau.GetNbValeurs(); ++k)
                    SetParametreReseau(k, reseau.GetValeurTableau(i, k));
            } else {
                // Evenly spaced, both ends included: from 0 to 1 in five curves gives 0, 0.25,
                // 0.5, 0.75 and 1. A single curve takes the start value, since n - 1 would be a
                // zero divisor.
                valeur = n == 1 ? reseau.GetDebut()
                                : reseau.GetDebut() + i * (reseau.GetFin() - reseau.GetDebut()) / (n - 1);
                SetParametreReseau(reseau.GetIdParametre(), valeur);
            }
            calculCourbeReseau();
            NextPasse();
            // In table mode several parameters change at once and no single value describes the
            // curve, so the field holds "0".
            const std::string parametre =
                reseau.GetMode() == CDataReseau::kModeTableau ? std::string("0") : FormatNombre(valeur, 0, 3);
            for (const Courbe& c : GetCourbes(axeY, 0, diviseur)) {
                // A species absent at a point (the titrant's at 0 mL) gives the curve no point there.
                std::vector<double> xs, ys;
                for (std::size_t p = 0; p < c.x.size() && p < c.y.size(); ++p)
                    if (std::isfinite(c.y[p])) {
                        xs.push_back(c.x[p]);
                        ys.push_back(c.y[p]);
                    }
                // Four fields, as in "A#0.1#0:5:10#3:4:6": label, parameter value, abscissas,
                // ordinates. A "#" inside the label would shift the fields, hence SansDiese. The
                // two lists are filtered together, so they keep the same length.
                reseau.AddCourbe(SansDiese(c.label) + "#" + parametre + "#" + joindre(xs) + "#" + joindre(ys));
            }
        }
        EndProgression();
    }
    // The zones are placed on the family's graph, from which TracerGraphe copies them. Other
    // quantities leave old zones in place, and TracerGraphe does not copy them.
    if (n > 0 && code == 2 && (variante == -1 || variante == 1000)) {
        graphe.m_zones.RemoveAll();
        AjouteZonesIndicateurs(axeY, kIndicateurAcidoBasique, graphe);
    } else if (n > 0 && code == 21 && (variante == -1 || variante == 1000)) {
        graphe.m_zones.RemoveAll();
        AjouteZonesIndicateurs(axeY, kIndicateurRedox, graphe);
    }

    // Done after the last curve is read, since GetCourbes uses the names and the problem data held
    // in these members.
    m_becher = becher;
    m_burette = burette;
    m_constantes = constantes;
    m_dataPb = dataPb;
    return n;
}
