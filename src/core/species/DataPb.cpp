/*
 * Turns the contents of a beaker and a burette into the species, equilibrium constants and
 * exponent matrices of a titration problem, in a general, an acid-base or a redox form. A Build
 * method first calls Reset, then adds species; the general and acid-base forms go on to the
 * complexes and precipitates, which refer to species by index and so must come after them. The
 * list order of m_especes fixes the matrix rows, and the name, conductivity and flag lists are
 * filled in step with it. SetQuantitesFromSelections later changes the amounts without rebuilding
 * that structure. The Get methods and PrepareResultat then hand the problem over as vectors,
 * matrices and result series.
 */
#include "core/species/DataPb.h"

#include "core/platform/Archive.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/SelectionListe.h"
#include "core/species/SorvekDataBase.h"
#include "core/species/Constantes.h"
#include "core/species/Resultat.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

IMPLEMENT_SERIAL(CDataPb, CObject, 1)

namespace {

// Ionic product of water, used as the constant of OH- written as H+ to the power -1: with H+ at
// 1e-3 mol/L, OH- is 1e-14 / 1e-3 = 1e-11.
constexpr double kKw = 1e-14;

// The chromium pair is looked up by these texts rather than by id, so they have to match the
// spelling used in the species list.
const char* const kFormuleChromate = "(CrO4)2-";
const char* const kFormuleDichromate = "(Cr2O7)2-";

void ecrireEntiers(CArchive& ar, const std::vector<int>& valeurs) {
    // The count comes first so that lireEntiers can size its vector before reading. The 4 it
    // passes to ReadCount is the size in bytes of one stored value, and the 8 in lireReels that of
    // a double.
    ar.WriteCount(valeurs.size());
    for (int v : valeurs)
        ar << std::int32_t{v};
}

std::vector<int> lireEntiers(CArchive& ar) {
    std::vector<int> valeurs(ar.ReadCount(4));
    for (int& v : valeurs)
        ar >> v;
    return valeurs;
}

void ecrireReels(CArchive& ar, const std::vector<double>& valeurs) {
    ar.WriteCount(valeurs.size());
    // The doubles go out as one block of memory, so lireReels must read them back with the same
    // size and byte layout.
    ar.Write(valeurs.data(), valeurs.size() * sizeof(double));
}

std::vector<double> lireReels(CArchive& ar) {
    std::vector<double> valeurs(ar.ReadCount(8));
    ar.Read(valeurs.data(), valeurs.size() * sizeof(double));
    return valeurs;
}

// A hydroxide ion that is no problem species stands for water less one proton.
bool hydroxyde(const std::vector<int>& drapeaux, int i) {
    // An index outside the flag list counts as not hydroxide, so the matrix methods add no proton
    // term for it.
    return i >= 0 && i < static_cast<int>(drapeaux.size()) && drapeaux[static_cast<std::size_t>(i)] != 0;
}

int protonsCompose(const CDataCompose& compose, int j) {
    // j must lie inside m_forme; parcourir bounds it by the size of m_idEspece.
    return compose.m_forme[static_cast<std::size_t>(j)];
}

// The electrons a redox species carries in a redox problem's balance: its atoms of the system's element
// times their oxidation degree. Atoms are counted on the system's element symbol: its name ("Fer") is no
// element.
double electronsRedox(const CSorvekDataBase& base, const CDataEspece& record) {
    const std::string symbole = base.GetSystemeRedoxListe()->GetSymboleById(record.m_refRedox);
    // Two atoms at oxidation degree 6 count for 2 x 6 = 12 per unit of the species.
    return GetNbAtomesElement(symbole, record.GetFormuleAt(0)) * record.m_degre;
}

} // namespace

// Going through the assignment means m_typeProbleme is not taken from the other problem: the new
// object keeps the value its own initialisation gave.
CDataPb::CDataPb(const CDataPb& other) : CObject(other) {
    *this = other;
}

// Copies member by member, with m_typeProbleme left at the target's own value. A member added to
// the class must be listed here as well, or copies and loaded problems, which Serialize assigns
// through this operator, will lack it.
CDataPb& CDataPb::operator=(const CDataPb& other) {
    if (this == &other) return *this;
    const int type = m_typeProbleme;
    m_especes = other.m_especes;
    m_cplx = other.m_cplx;
    m_cplxOH = other.m_cplxOH;
    m_pcpt = other.m_pcpt;
    m_pcptOH = other.m_pcptOH;
    m_equations = other.m_equations;
    m_eau = other.m_eau;
    m_indexProton = other.m_indexProton;
    m_fCplx = other.m_fCplx;
    m_fPcpt = other.m_fPcpt;
    m_nbCouples = other.m_nbCouples;
    m_compteurVariables = other.m_compteurVariables;
    m_compteurProtons = other.m_compteurProtons;
    m_compteur3 = other.m_compteur3;
    m_dernierCplxEau = other.m_dernierCplxEau;
    m_indexPrincipal = other.m_indexPrincipal;
    m_codePrincipal = other.m_codePrincipal;
    m_idPrincipal = other.m_idPrincipal;
    m_nomsEspeces = other.m_nomsEspeces;
    m_nomsCplx = other.m_nomsCplx;
    m_nomsElementaires = other.m_nomsElementaires;
    m_nomsCombines = other.m_nomsCombines;
    m_coefficientsCombines = other.m_coefficientsCombines;
    m_nomsPcpt = other.m_nomsPcpt;
    m_multiplicites = other.m_multiplicites;
    m_kind = other.m_kind;
    m_conductivitesEspeces = other.m_conductivitesEspeces;
    m_conductivitesCplx = other.m_conductivitesCplx;
    m_texte = other.m_texte;
    m_redoxSansCouple = other.m_redoxSansCouple;
    m_redoxSepares = other.m_redoxSepares;
    m_typeProbleme = type;
    return *this;
}

// Brings the problem back to empty while leaving m_typeProbleme alone; the Build methods set it
// themselves afterwards. Results of calculDrapeaux are cleared too, so the flags have to be
// computed after this call.
void CDataPb::Reset() {
    m_especes.RemoveAll();
    m_cplx.RemoveAll();
    m_pcpt.RemoveAll();
    m_equations.RemoveAll();
    m_cplxOH.clear();
    m_pcptOH.clear();
    m_nomsEspeces.clear();
    m_nomsCplx.clear();
    m_nomsElementaires.clear();
    m_nomsCombines.clear();
    m_coefficientsCombines.clear();
    m_nomsPcpt.clear();
    m_multiplicites.clear();
    m_conductivitesEspeces.clear();
    m_conductivitesCplx.clear();
    m_eau = m_fCplx = m_fPcpt = m_nbCouples = 0;
    // -1 means the problem has no proton entry, and ajouteProtons then drops what it is given.
    m_indexProton = -1;
    m_compteurVariables = m_compteurProtons = m_compteur3 = 0;
    m_dernierCplxEau = 0;
    m_indexPrincipal = 0;
    m_codePrincipal = 2;
    m_idPrincipal = 1;
    m_kind = kGeneral;
    m_texte.clear();
    m_redoxSansCouple.clear();
    m_redoxSepares.clear();
}

// Calls f for the species of the listed compounds with its record, its amount q and the protons
// the compound brings with it. Compounds and species that the database does not know are skipped,
// and without a database f is not called.
template <class F> void CDataPb::parcourir(const CSelectionListe& liste, int ou, double volumeMl, F f) const {
    const CSorvekDataBase* base = GetSorvekDataBase();
    if (!base) return;
    // A burette holds concentrations: its values are taken for one litre.
    const double facteur = ou == 1 ? 1000.0 : volumeMl;
    for (int i = 0; i < liste.GetSize(); ++i) {
        // The selection is taken by copy, so nothing done to it here reaches the caller's list.
        CSelection selection = *liste.GetAt(i);
        const CDataCompose* compose = base->GetComposeListe()->GetById(selection.m_idCompose);
        if (!compose) continue;
        // The stored species count is bounded by the id array, so a larger or negative value in a
        // record cannot lead the loop outside it.
        const int n = std::clamp(compose->m_nbEspeces, 0, static_cast<int>(compose->m_idEspece.size()));
        for (int j = 0; j < n; ++j) {
            const CDataEspece* record = base->GetEspeceById(compose->m_idEspece[static_cast<std::size_t>(j)]);
            if (!record) continue;
            // The 0.001 turns millilitres into litres. For 50 mL of beaker at 0.1 mol/L, q is 0.1
            // x 50 x 0.001 = 0.005 mol; for the burette the factor is 1000 x 0.001 = 1, so q is
            // the concentration itself.
            const double q = selection.GetConcentrationEspece(j, facteur) * facteur * 0.001;
            f(*record, q, protonsCompose(*compose, j));
        }
    }
}

// The index returned is the species' row in the vectors and matrices, and the value that complexes
// and precipitates store. The acidity constants are computed before the species enters the list.
int CDataPb::nouvelleEspece(const CDataEspece& record) {
    auto espece = std::make_unique<CEspecePb>(record);
    espece->CalculConstantesAcidite();
    m_especes.Add(std::move(espece));
    return m_especes.GetSize() - 1;
}

// Complexes are added through here so that m_cplx and m_cplxOH stay the same length, as
// GetMatriceCplx reads both with one index. oh is 1 when the ligand is the hydroxide ion; b may
// then be negative, and the proton row takes the exponent instead.
void CDataPb::addCplx(int a, int b, int exposantA, int exposantB, double k, double conductivite, int oh,
                      int variable) {
    CCplxPb c;
    c.m_especeA = a;
    c.m_especeB = b;
    c.m_exposantA = exposantA;
    c.m_exposantB = exposantB;
    c.m_k = k;
    c.m_conductivite = conductivite;
    c.m_indexVariable = variable;
    m_cplx.Add(c);
    m_cplxOH.push_back(oh);
}

int CDataPb::couplesActifs(const CConstantes& constantes) const {
    int n = 0;
    for (const auto& e : constantes.m_equations)
        if (e->m_fAutoRedox > 0) ++n;
    // Below two active half-equations the result is -1, not the count: one gives -1 and three give
    // 3. GetMatriceRedox takes a value below 1 as no redox problem.
    return n >= 2 ? n : -1;
}

// Reads the switches of the constants: water is needed when its ions are asked for or when a
// species has its acid-base reactions on. The complex and precipitate flags need both a positive
// constant and its switch.
void CDataPb::calculDrapeaux(const CConstantes& constantes) {
    m_eau = 0;
    if (constantes.m_ionsEau > 0) {
        m_eau = 1;
    } else {
        for (const auto& e : constantes.m_especes)
            if (e->m_autoAcide > 0) m_eau = 1;
    }
    m_fCplx = 0;
    m_fPcpt = 0;
    for (const auto& c : constantes.m_cplx) {
        for (std::size_t k = 0; k < c->m_logBeta.size(); ++k)
            if (c->m_logBeta[k] > 0.0 && c->m_autoCplx[k] > 0) m_fCplx = 1;
        if (c->m_pKs > 0.0 && c->m_autoPcpt > 0) m_fPcpt = 1;
    }
}

// Adds H+ as a species and OH- as a complex of it. It has to run before the solutions are added,
// because ajouteProtons ignores protons as long as m_indexProton is -1 and the acid forms are
// built on that index.
void CDataPb::partieEau(bool general) {
    const CSorvekDataBase* base = GetSorvekDataBase();
    const CDataEspece* h = base ? base->GetEspeceByFormuleBase("H+", "") : nullptr;
    if (h) {
        m_indexProton = nouvelleEspece(*h);
    } else {
        CEspecePb proton;
        // The stand-alone proton takes id 1, the id by which ajouteIonEau recognises H+ and by
        // which Serialize finds the proton entry again after a load.
        proton.m_id = 1;
        proton.SetFormuleAt(0, "H+");
        m_especes.Add(proton);
        m_indexProton = m_especes.GetSize() - 1;
    }
    m_nomsEspeces.push_back("H+");
    // Without a hydroxide record the ion conducts nothing.
    const CDataEspece* oh =
        base ? (general ? base->GetEspeceByFormuleBase("OH-", "HO-") : base->GetEspeceByFormuleBase("HO-", ""))
             : nullptr;
    const double gammaOH = oh ? oh->m_gamma[0] : 0.0;
    // OH- is written as Kw times H+ to the power -1. Naming the proton as both partners tells
    // GetMatriceCplx to write the single exponent -1 and skip the second partner.
    addCplx(m_indexProton, m_indexProton, -1, 0, kKw, gammaOH, 0, m_compteurProtons);
    m_nomsCplx.push_back("OH-");
    ++m_compteurVariables;
    ++m_compteurProtons;
    // The general form lists only H+ here, because BuildProblemeGeneral appends the names in
    // m_nomsCplx, OH- included, once everything is added. The acid-base form has no such step and
    // names both ions at once.
    if (general) {
        m_conductivitesEspeces.push_back(m_especes.GetAt(m_indexProton)->m_gamma[0]);
        m_conductivitesCplx.push_back(gammaOH);
        m_multiplicites.push_back(1);
        m_nomsElementaires.push_back("H+");
        m_nomsCombines.push_back("H+ / OH-");
        m_coefficientsCombines.push_back("1/1");
    } else {
        m_nomsElementaires.push_back("H+");
        m_nomsElementaires.push_back("OH-");
        m_multiplicites.push_back(1);
        m_multiplicites.push_back(1);
        m_nomsCombines.push_back("H+ / OH-");
    }
}

// True only when both formulas lead to a record and the two records differ. Otherwise addChrome
// and ajouteQuantite leave the species to the ordinary acid-base treatment.
bool CDataPb::idsChrome(int& idChromate, int& idDichromate) {
    const CSorvekDataBase* base = GetSorvekDataBase();
    if (!base) return false;
    int forme = 0;
    idChromate = base->GetEspeceListe()->FindByFormule(kFormuleChromate, forme);
    idDichromate = base->GetEspeceListe()->FindByFormule(kFormuleDichromate, forme);
    return base->GetEspeceById(idChromate) && base->GetEspeceById(idDichromate) && idChromate != idDichromate;
}

// Represents both chromium(VI) species by a single entry, chromate, with dichromate as a complex
// of two chromates and two protons. False means the pair is not in the database and nothing was
// added.
bool CDataPb::addChrome(const CDataEspece& record, int ou, double q, bool general) {
    int idChromate = -1;
    int idDichromate = -1;
    if (!idsChrome(idChromate, idDichromate)) return false;
    const CSorvekDataBase* base = GetSorvekDataBase();
    const CDataEspece* chromate = base->GetEspeceById(idChromate);
    const CDataEspece* dichromate = base->GetEspeceById(idDichromate);
    const bool estDichromate = record.m_id == idDichromate;
    // The entry may exist already through the other member of the pair or the other solution. Then
    // only amounts are added; the 0 for protons has no effect, as the chromium branch of
    // ajouteQuantite works out its own.
    if (m_especes.GetIndexById(idChromate) >= 0) {
        ajouteQuantite(record, ou, q, 0);
        return true;
    }
    const int c = nouvelleEspece(*chromate);
    if (estDichromate) {
        // One dichromate with water gives two chromates and two protons: q = 0.01 enters as 0.02
        // of chromate and 0.02 of H+.
        m_especes.SetValeur(ou, 2.0 * q, c);
        ajouteProtons(ou, 2.0 * q);
    } else {
        m_especes.SetValeur(ou, q, c);
    }
    const std::string fChromate = chromate->GetFormuleAt(0);
    const std::string fDichromate = dichromate->GetFormuleAt(0);
    m_nomsEspeces.push_back(fChromate);
    m_nomsElementaires.push_back(fChromate);
    m_especes.SetIndice2(m_compteurVariables++, c);
    m_especes.SetIndice3(m_compteurProtons, c);
    // Protons are counted from the record that was met first, limited to 0 to 4, the range a
    // species may have.
    m_compteurProtons += std::clamp(record.m_nbHMax, 0, CDataEspece::kNbFormules - 1);
    // 2 H+ + 2 CrO4(2-) = Cr2O7(2-) + H2O
    addCplx(m_indexProton, c, 2, 2, std::pow(10.0, 2.0 * dichromate->m_pKa[0]), dichromate->m_gamma[0], 0, 0);
    m_nomsCplx.push_back(fDichromate);
    m_nomsCombines.push_back("Cr dans " + fChromate + " / " + fDichromate);
    // The general form gets the name of dichromate later from m_nomsCplx. The acid-base form adds
    // it here, with multiplicity 2 because one dichromate holds two chromium atoms.
    if (general) {
        m_coefficientsCombines.push_back("1/2");
        m_conductivitesEspeces.push_back(chromate->m_gamma[0]);
        m_conductivitesCplx.push_back(dichromate->m_gamma[0]);
        m_multiplicites.push_back(1);
    } else {
        m_nomsElementaires.push_back(fDichromate);
        m_multiplicites.push_back(1);
        m_multiplicites.push_back(2);
    }
    return true;
}

// Enters the acid family as its base form, then one complex with H+ for each protonated form. The
// record must have 0 to 4 protons, since the loop reads as many pKa values and one conductivity
// more.
void CDataPb::addAcide(const CDataEspece& record, int ou, double q, int protons, const CConstantes& constantes,
                       bool general) {
    const int s = nouvelleEspece(record);
    CEspecePb& espece = *m_especes.GetAt(s);
    const int n = espece.m_nbHMax;
    m_especes.SetValeur(ou, q, s);
    // The species is counted in its base form, so the protons of the form the compound brings go
    // to the proton balance: 0.1 of a form with 2 protons adds 0.2 of H+.
    ajouteProtons(ou, q * protons);
    const std::string f0 = espece.GetFormuleAt(0);
    m_nomsEspeces.push_back(f0);
    m_nomsElementaires.push_back(f0);
    m_multiplicites.push_back(1);
    std::string combine = f0;
    std::string coefficients = "1";
    if (general) m_conductivitesEspeces.push_back(espece.m_gamma[0]);
    const int premiereVariable = m_compteurVariables;
    m_especes.SetIndice2(premiereVariable, s);
    // Reserves one variable for the base form and one for each protonated form; the form with j
    // protons is given premiereVariable + j in the loop below.
    m_compteurVariables += n + 1;
    m_especes.SetIndice3(m_compteurProtons, s);
    m_compteurProtons += n;
    // In the general form, pKa values held by the constants replace those of the record; the
    // acid-base form uses the record's.
    const CDataEspece* copie = general ? constantes.GetEspeceById(record.m_id) : nullptr;
    const std::array<double, 4>& pKa = copie ? copie->m_pKa : record.m_pKa;
    // Fixing j protons on the base uses the last j pKa values, from the weakest acid upwards. With
    // n = 2 and pKa 6.4 and 10.3, j = 1 gives 10^10.3 and j = 2 gives 10^(6.4 + 10.3) = 10^16.7.
    for (int j = 1; j <= n; ++j) {
        double somme = 0.0;
        for (int k = n - j; k < n; ++k)
            somme += pKa[static_cast<std::size_t>(k)];
        const double gamma = espece.m_gamma[static_cast<std::size_t>(j)];
        addCplx(m_indexProton, s, j, 1, std::pow(10.0, somme), gamma, 0, premiereVariable + j);
        const std::string fj = espece.GetFormuleAt(j);
        m_nomsCplx.push_back(fj);
        m_multiplicites.push_back(1);
        combine += " / " + fj;
        if (general) {
            m_conductivitesCplx.push_back(gamma);
            coefficients += "/1";
        } else {
            m_nomsElementaires.push_back(fj);
        }
    }
    m_nomsCombines.push_back(combine);
    if (general) m_coefficientsCombines.push_back(coefficients);
}

// H+ and HO- enter the proton balance, HO- as a negative amount of H+.
bool CDataPb::ajouteIonEau(const CDataEspece& record, int ou, double q) {
    if (record.m_id != 1 && record.m_id != 2) return false;
    // The ion counts as handled even when the problem has no proton entry: the caller gets true
    // and does not go on to create a species for it.
    ajouteProtons(ou, record.m_id == 1 ? q : -q);
    return true;
}

// Does nothing without a proton entry, so a problem that must balance protons needs partieEau
// first.
void CDataPb::ajouteProtons(int ou, double q) {
    if (m_indexProton >= 0 && q != 0.0) m_especes.AddValeur(ou, q, m_indexProton);
}

// Adds an amount to species the problem already holds and ignores the others, without creating an
// entry. That lets SetQuantitesFromSelections use it with new solutions while the matrices keep
// their shape.
void CDataPb::ajouteQuantite(const CDataEspece& record, int ou, double q, int protons) {
    if (ajouteIonEau(record, ou, q)) return;
    switch (record.m_nature) {
    case kNatureNeutre:
    case kNatureBase:
    case kNatureAcideLewis:
        if (const int index = m_especes.GetIndexById(record.m_id); index >= 0)
            m_especes.AddValeur(ou, q, index);
        return;
    case kNatureBaseAcide:
    case kNatureAcideLewisAcide: {
        // Dichromate is held as two chromate ions and two protons.
        int idChromate = -1;
        int idDichromate = -1;
        if (record.m_typeProbleme == 2 && idsChrome(idChromate, idDichromate)) {
            const int chromate = m_especes.GetIndexById(idChromate);
            // The entry is filed under the chromate id whichever member is added. When it is
            // missing, the protons of dichromate are left out along with it.
            if (chromate < 0) return;
            const double n = record.m_id == idDichromate ? 2.0 : 1.0;
            m_especes.AddValeur(ou, n * q, chromate);
            if (record.m_id == idDichromate) ajouteProtons(ou, 2.0 * q);
            return;
        }
        if (const int index = m_especes.GetIndexById(record.m_id); index >= 0) {
            // The protons are added only together with their species, so an absent species leaves
            // the proton balance unchanged.
            m_especes.AddValeur(ou, q, index);
            ajouteProtons(ou, q * protons);
        }
        return;
    }
    default:
        return;
    }
}

// Tells whether the solutions need the water equilibrium although the constants did not ask for
// it: when a compound brings an acid-base species with protons, or when the chromium pair is
// present, whose complex is built on H+. The volume passed is 1.0 because the amounts are not
// looked at.
bool CDataPb::demandeEau(const CSelectionListe& becher, const CSelectionListe& burette) const {
    bool chrome = false;
    bool protons = false;
    for (int ou : {0, 1})
        parcourir(ou == 0 ? becher : burette, ou, 1.0, [&](const CDataEspece& record, double, int n) {
            if (record.m_nature != kNatureBaseAcide && record.m_nature != kNatureAcideLewisAcide) return;
            if (record.m_typeProbleme == 2)
                chrome = true;
            else if (n > 0)
                protons = true;
        });
    int idChromate = -1;
    int idDichromate = -1;
    // Chromium counts only when both records are found, the same condition under which addChrome
    // builds its complex.
    return protons || (chrome && idsChrome(idChromate, idDichromate));
}

// The first time a species is met it gets an entry, and later meetings add to it. As the beaker
// and the burette are passed in turn over the same m_especes, a species present in both has one
// row with two amounts.
void CDataPb::addEspecesGeneral(const CSelectionListe& liste, int ou, const CConstantes& constantes,
                                double volumeMl) {
    parcourir(liste, ou, volumeMl, [&](const CDataEspece& record, double q, int protons) {
        if (ajouteIonEau(record, ou, q)) return;
        const int index = m_especes.GetIndexById(record.m_id);
        switch (record.m_nature) {
        case kNatureNeutre:
        case kNatureBase:
        case kNatureAcideLewis:
            if (index >= 0) {
                m_especes.AddValeur(ou, q, index);
            } else {
                const int s = nouvelleEspece(record);
                m_especes.SetValeur(ou, q, s);
                m_especes.SetIndice2(m_compteurVariables++, s);
                m_nomsEspeces.push_back(record.GetFormuleAt(0));
                m_nomsElementaires.push_back(record.GetFormuleAt(0));
                m_multiplicites.push_back(1);
                m_conductivitesEspeces.push_back(record.m_gamma[0]);
            }
            return;
        case kNatureBaseAcide:
        case kNatureAcideLewisAcide:
            // The chromium pair is tried before the lookup result is used, because dichromate is
            // stored under the chromate id and would look absent. When addChrome declines, the
            // species is handled like the others.
            if (record.m_typeProbleme == 2 && addChrome(record, ou, q, true)) return;
            if (index >= 0) {
                ajouteQuantite(record, ou, q, protons);
            } else if (constantes.GetAutoAcide(record.m_id) <= 0) {
                // Its reactions switched off, the species takes no proton: it stays in its base form and the
                // protons its compound brings are free, as those of a compound made with H+ are.
                const int s = nouvelleEspece(record);
                m_especes.SetValeur(ou, q, s);
                ajouteProtons(ou, q * protons);
                m_especes.SetIndice2(m_compteurVariables++, s);
                m_nomsElementaires.push_back(record.GetFormuleAt(0));
                m_multiplicites.push_back(1);
                m_conductivitesEspeces.push_back(record.m_gamma[0]);
            } else {
                addAcide(record, ou, q, protons, constantes, true);
            }
            return;
        default:
            return;
        }
    });
}

// Follows the same path as addEspecesGeneral but fills the name lists for acid-base curves: a
// species without acid forms gets a combined curve of its own, and no conductivities or
// coefficients are recorded.
void CDataPb::addEspecesAcideBase(const CSelectionListe& liste, int ou, const CConstantes& constantes,
                                  double volumeMl) {
    parcourir(liste, ou, volumeMl, [&](const CDataEspece& record, double q, int protons) {
        if (ajouteIonEau(record, ou, q)) return;
        const int index = m_especes.GetIndexById(record.m_id);
        switch (record.m_nature) {
        case kNatureNeutre:
        case kNatureBase:
        case kNatureAcideLewis:
            if (index >= 0) {
                m_especes.AddValeur(ou, q, index);
            } else {
                const int s = nouvelleEspece(record);
                m_especes.SetValeur(ou, q, s);
                m_especes.SetIndice2(m_compteurVariables++, s);
                m_nomsEspeces.push_back(record.GetFormuleAt(0));
                m_nomsElementaires.push_back(record.GetFormuleAt(0));
                m_nomsCombines.push_back(record.GetFormuleAt(0));
                m_multiplicites.push_back(1);
            }
            return;
        case kNatureBaseAcide:
        case kNatureAcideLewisAcide:
            if (record.m_typeProbleme == 2 && addChrome(record, ou, q, false)) return;
            if (index >= 0) {
                ajouteQuantite(record, ou, q, protons);
            } else if (constantes.GetAutoAcide(record.m_id) <= 0) {
                // Its reactions switched off, the species takes no proton: one column, its base form, and the
                // protons its compound brings are free, as those of a compound made with H+ are.
                const int s = nouvelleEspece(record);
                // The copy in the problem loses its protons, then its constants are computed
                // again, since nouvelleEspece had computed them with the record's proton count.
                m_especes.GetAt(s)->m_nbHMax = 0;
                m_especes.GetAt(s)->CalculConstantesAcidite();
                m_especes.SetValeur(ou, q, s);
                ajouteProtons(ou, q * protons);
                m_especes.SetIndice2(m_compteurVariables++, s);
                m_nomsEspeces.push_back(record.GetFormuleAt(0));
                m_nomsElementaires.push_back(record.GetFormuleAt(0));
                m_nomsCombines.push_back(record.GetFormuleAt(0));
                m_multiplicites.push_back(1);
            } else {
                addAcide(record, ou, q, protons, constantes, false);
            }
            return;
        default:
            return;
        }
    });
}

// When a redox system is first met, enters its retained half-equations and the species they name;
// after that it adds amounts. retenus is indexed like constantes.m_equations. systemesFaits is
// shared by the beaker and burette calls, so a system found in the first is not entered again by
// the second.
void CDataPb::addEspecesRedox(const CSelectionListe& liste, int ou, const CConstantes& constantes,
                              double volumeMl, const std::vector<bool>& retenus, std::vector<int>& systemesFaits) {
    const CSorvekDataBase* base = GetSorvekDataBase();
    if (!base) return;
    parcourir(liste, ou, volumeMl, [&](const CDataEspece& record, double q, int) {
        if (record.m_propRedox <= 0 || record.m_etat != kEtatSolution) return;
        if (FindInt(systemesFaits, record.m_refRedox) < 0) {
            systemesFaits.push_back(record.m_refRedox);
            const std::string symbole = base->GetSystemeRedoxListe()->GetSymboleById(record.m_refRedox);
            const CSystemeRedox* systeme = base->GetSystemeRedoxListe()->GetById(record.m_refRedox);
            std::string combine = (systeme ? systeme->m_nom : std::string()) + " dans ";
            bool premier = true;
            for (int k = 0; k < constantes.m_equations.GetSize(); ++k) {
                const CDataEquationRedox& equation = *constantes.m_equations.GetAt(k);
                if (!retenus[static_cast<std::size_t>(k)] || equation.m_refRedoxId != record.m_refRedox) continue;
                m_equations.Add(std::make_unique<CDataEquationRedox>(equation));
                const struct {
                    int id;
                    std::string formule;
                } membres[] = {{equation.GetIdOx(), equation.m_formuleOx}, {equation.GetIdRed(), equation.m_formuleRed}};
                for (const auto& membre : membres) {
                    // A species shared by two half-equations of the system gets one entry and
                    // appears once in the combined name.
                    if (m_especes.GetIndexById(membre.id) >= 0) continue;
                    const CDataEspece* espece = base->GetEspeceById(membre.id);
                    if (!espece) continue;
                    const int s = nouvelleEspece(*espece);
                    m_especes.SetIndice2(m_compteurVariables++, s);
                    m_nomsElementaires.push_back(membre.formule);
                    if (!premier) combine += " / ";
                    combine += membre.formule;
                    premier = false;
                    // The multiplicity is the number of atoms of the system's element in the
                    // formula: 2 for a species holding two chromium atoms.
                    m_multiplicites.push_back(GetNbAtomesElement(symbole, membre.formule));
                }
            }
            if (!premier) m_nomsCombines.push_back(combine);
        }
        // A species that no half-equation taken names stays out of the balances.
        const int index = m_especes.GetIndexById(record.m_id);
        // Index 0 is the electron entry and a negative index means absent, so both are left out.
        if (index < 1) return;
        m_especes.AddValeur(ou, q, index);
        // The electron balance follows the amount: 0.01 of a species with one atom at degree 3
        // adds 0.03 to entry 0.
        m_especes.AddValeur(ou, electronsRedox(*base, record) * q, 0);
    });
}

namespace {

// Components of species linked by half-equations.
class Composantes {
public:
    // An id not met yet is its own root. On the way back, visited ids are attached directly to the
    // root, which shortens later searches; this is also why the method cannot be const.
    int Racine(int id) {
        auto it = m_parent.find(id);
        if (it == m_parent.end()) return id;
        if (it->second == id) return id;
        const int r = Racine(it->second);
        m_parent[id] = r;
        return r;
    }
    // False when both were already linked.
    bool Relier(int a, int b) {
        // Joins the roots rather than the ids themselves, so whole groups are merged. Two equal
        // ids share a root and give false.
        const int ra = Racine(a);
        const int rb = Racine(b);
        if (ra == rb) return false;
        m_parent[ra] = rb;
        m_parent.emplace(rb, rb);
        return true;
    }
    bool Relies(int a, int b) { return Racine(a) == Racine(b); }

private:
    std::map<int, int> m_parent;
};

} // namespace

// Picks the half-equations of a redox problem in steps: keep the usable ones, take one for each
// species present, add chains until the species of a system are linked, then drop those that
// follow from others. retenus holds indexes into constantes.m_equations in increasing order.
// Species without a half-equation go to sansCouple and those that cannot be linked to separes.
// Without a database the choice is empty.
CDataPb::CouplesRedox CDataPb::ChoisirCouplesRedox(const CConstantes& constantes,
                                                    const std::vector<int>& idsPresents) {
    CouplesRedox choix;
    const CSorvekDataBase* base = GetSorvekDataBase();
    if (!base) return choix;
    const CDataEquationRedoxListe& equations = constantes.m_equations;
    const int n = equations.GetSize();
    std::vector<bool> utilisable(static_cast<std::size_t>(n), false);
    for (int k = 0; k < n; ++k) {
        const CDataEquationRedox& e = *equations.GetAt(k);
        // Usable means switched on, between two different species, both in solution.
        utilisable[static_cast<std::size_t>(k)] = e.m_fAutoRedox > 0 && e.GetIdOx() != e.GetIdRed() &&
                                                  e.GetEtatOx(base) == kEtatSolution &&
                                                  e.GetEtatRed(base) == kEtatSolution;
    }
    auto utilisableDans = [&](int k, int systeme) {
        return utilisable[static_cast<std::size_t>(k)] && equations.GetAt(k)->m_refRedoxId == systeme;
    };
    auto nomme = [&](int k, int id) { return equations.GetAt(k)->GetIdOx() == id || equations.GetAt(k)->GetIdRed() == id; };

    std::vector<const CDataEspece*> presentes;
    for (int id : idsPresents) {
        const CDataEspece* e = base->GetEspeceById(id);
        if (!e || e->m_propRedox <= 0 || e->m_etat != kEtatSolution) continue;
        // An id given twice, for example from the beaker and the burette, counts once.
        if (std::find(presentes.begin(), presentes.end(), e) == presentes.end()) presentes.push_back(e);
    }

    // The teaching half-equation of each species present: the first that names it.
    std::vector<bool> enseignement(static_cast<std::size_t>(n), false);
    std::vector<bool> retenu(static_cast<std::size_t>(n), false);
    std::vector<int> systemes;
    for (const CDataEspece* e : presentes) {
        int premiere = -1;
        for (int k = 0; k < n && premiere < 0; ++k)
            if (utilisableDans(k, e->m_refRedox) && nomme(k, e->m_id)) premiere = k;
        // A species without a usable half-equation is reported and takes no part in the linking
        // below.
        if (premiere < 0) {
            choix.sansCouple.push_back(e->m_id);
            continue;
        }
        enseignement[static_cast<std::size_t>(premiere)] = true;
        retenu[static_cast<std::size_t>(premiere)] = true;
        if (FindInt(systemes, e->m_refRedox) < 0) systemes.push_back(e->m_refRedox);
    }

    // Species present of one system that their half-equations leave apart are linked by the shortest chain.
    for (int systeme : systemes) {
        // This list has at least one element, because a system enters systemes through a species
        // that has a half-equation; membres.front() relies on it.
        std::vector<int> membres;
        for (const CDataEspece* e : presentes)
            if (e->m_refRedox == systeme && FindInt(choix.sansCouple, e->m_id) < 0) membres.push_back(e->m_id);
        for (;;) {
            // The groups are rebuilt on each pass from the half-equations retained so far. A pass
            // that finds a chain joins at least one more group to the first, so the loop ends.
            Composantes liens;
            for (int k = 0; k < n; ++k)
                if (retenu[static_cast<std::size_t>(k)] && equations.GetAt(k)->m_refRedoxId == systeme)
                    liens.Relier(equations.GetAt(k)->GetIdOx(), equations.GetAt(k)->GetIdRed());
            std::vector<int> seuls;
            for (int id : membres)
                if (!liens.Relies(id, membres.front())) seuls.push_back(id);
            if (seuls.empty()) break;
            // Breadth-first from the first species' component, half-equations in their order.
            std::map<int, int> arrivee{{membres.front(), -1}}; // species -> half-equation that reached it
            // The search starts from the whole group of the first species, marked -1, so the chain
            // may leave from whichever member is nearest and not just from the first species.
            std::vector<int> file{membres.front()};
            for (int k = 0; k < n; ++k) {
                if (!utilisableDans(k, systeme)) continue;
                for (int id : {equations.GetAt(k)->GetIdOx(), equations.GetAt(k)->GetIdRed()})
                    if (liens.Relies(id, membres.front()) && arrivee.emplace(id, -1).second) file.push_back(id);
            }
            int but = -1;
            for (std::size_t t = 0; t < file.size() && but < 0; ++t) {
                const int id = file[t];
                for (int k = 0; k < n && but < 0; ++k) {
                    if (!utilisableDans(k, systeme) || !nomme(k, id)) continue;
                    const CDataEquationRedox& e = *equations.GetAt(k);
                    const int autre = e.GetIdOx() == id ? e.GetIdRed() : e.GetIdOx();
                    // A species already reached is not entered again, so the half-equation noted
                    // for it belongs to a shortest path.
                    if (!arrivee.emplace(autre, k).second) continue;
                    file.push_back(autre);
                    // Reaching any member of a lone species' group is enough, as the
                    // half-equations inside that group are already retained.
                    for (int seul : seuls)
                        if (liens.Relies(autre, seul)) but = autre;
                }
            }
            if (but < 0) {
                // Nothing links them: every species present of the system is named.
                for (int id : membres)
                    choix.separes.push_back(id);
                break;
            }
            // Goes back from the goal to the starting group, keeping the half-equations passed.
            // Say 10 and 11 are linked and 13 is alone, with half-equation 4 between 11 and 12 and
            // 5 between 12 and 13: from 13 it keeps 5, moves to 12, keeps 4, moves to 11, whose -1
            // ends the loop.
            for (int id = but; arrivee[id] >= 0;) {
                const int k = arrivee[id];
                retenu[static_cast<std::size_t>(k)] = true;
                const CDataEquationRedox& e = *equations.GetAt(k);
                id = e.GetIdOx() == id ? e.GetIdRed() : e.GetIdOx();
            }
        }
    }

    // An independent set: a half-equation between species already linked is a combination of the others.
    Composantes liens;
    // The half-equations chosen for the species themselves go first, so that a chain link is the
    // one dropped when a loop closes. With 10/11 and 11/12 accepted, 10/12 joins species already
    // linked and is removed.
    for (bool passeEnseignement : {true, false})
        for (int k = 0; k < n; ++k) {
            const std::size_t i = static_cast<std::size_t>(k);
            if (!retenu[i] || enseignement[i] != passeEnseignement) continue;
            if (!liens.Relier(equations.GetAt(k)->GetIdOx(), equations.GetAt(k)->GetIdRed())) retenu[i] = false;
        }
    for (int k = 0; k < n; ++k)
        if (retenu[static_cast<std::size_t>(k)]) choix.retenus.push_back(k);
    return choix;
}

// Gives the reason a redox problem cannot be computed, or an empty text when there is none.
// Separated species come before species without a half-equation, so just one reason is shown when
// both exist. The lambda joins formulas with commas and puts \"et\" before the last.
std::string CDataPb::GetMessageRedox() const {
    auto liste = [](const std::vector<std::string>& formules) {
        std::string texte;
        for (std::size_t i = 0; i < formules.size(); ++i)
            texte += (i == 0 ? "" : (i + 1 == formules.size() ? " et " : ", ")) + formules[i];
        return texte;
    };
    if (!m_redoxSepares.empty())
        return "Ce dosage rédox ne peut pas être calculé : aucune suite de demi-équations prises en compte ne "
               "relie entre elles les espèces " +
               liste(m_redoxSepares) + ", qui appartiennent au même système rédox.";
    if (!m_redoxSansCouple.empty())
        return std::string("Ce dosage rédox ne peut pas être calculé : aucune demi-équation prise en compte, entre "
                           "espèces en solution, ne relie ") +
               (m_redoxSansCouple.size() == 1 ? "l'espèce " : "les espèces ") + liste(m_redoxSansCouple) +
               " à une autre espèce.";
    return {};
}

// Adds the complexes, then the precipitates, of the constants. The species must be in place, since
// the partners are found by their ids. A ligand with id 2, the hydroxide ion, has no entry of its
// own and is flagged so that the matrices express it through H+.
void CDataPb::cplxEtPcpt(const CConstantes& constantes, bool general) {
    int numero = 0;
    for (const auto& entree : constantes.m_cplx) {
        const int idCation = GetIdCation(entree->m_id);
        const int idLigand = GetIdLigand(entree->m_id);
        const int a = m_especes.GetIndexById(idCation);
        const int b = m_especes.GetIndexById(idLigand);
        std::string combine1 = entree->m_formuleCation + " dans : " + entree->m_formuleCation;
        std::string combine2 = entree->m_formuleLigand + " dans : " + entree->m_formuleLigand;
        std::string coefficients1 = "1";
        std::string coefficients2 = "1";
        for (int k = 1; k <= 6; ++k) {
            const double logBeta = entree->m_logBeta[static_cast<std::size_t>(k - 1)];
            // A zero constant means no such complex. For the others k is the number of ligands:
            // log beta 7.2 at k = 2 gives the constant 10^7.2 with exponent 1 for the cation and 2
            // for the ligand.
            if (logBeta == 0.0 || entree->m_autoCplx[static_cast<std::size_t>(k - 1)] <= 0) continue;
            addCplx(a, b, 1, k, std::pow(10.0, logBeta), 0.0, idLigand == 2 ? 1 : 0, m_compteurVariables++);
            if (!general) continue;
            const std::string nom = entree->GetTexteCplx(k - 1);
            combine1 += " / " + nom;
            combine2 += " / " + nom;
            // A complex holds one cation and k ligands, so with the complexes 1 to 3 active the
            // cation coefficients read \"1 / 1 / 1 / 1\" and the ligand ones \"1 / 1 / 2 / 3\".
            coefficients1 += " / " + FormatEntier(1);
            coefficients2 += " / " + FormatEntier(k);
            m_nomsCplx.push_back(nom);
            m_conductivitesCplx.push_back(0.0);
        }
        if (general) {
            m_nomsCombines.push_back(combine1);
            m_coefficientsCombines.push_back(coefficients1);
            m_nomsCombines.push_back(combine2);
            m_coefficientsCombines.push_back(coefficients2);
        }
    }
    // A second loop, so that the variables of the precipitates are counted after those of all the
    // complexes.
    for (const auto& entree : constantes.m_cplx) {
        if (entree->m_pKs == 0.0 || entree->m_autoPcpt <= 0) continue;
        const int idLigand = GetIdLigand(entree->m_id);
        CPcptPb p;
        p.m_ion1 = m_especes.GetIndexById(GetIdCation(entree->m_id));
        p.m_coefficient1 = entree->m_coeffCationPcpt;
        p.m_ion2 = m_especes.GetIndexById(idLigand);
        p.m_coefficient2 = entree->m_coeffLigandPcpt;
        // The solubility product comes from its pKs: 10 gives 1e-10.
        p.m_ks = std::pow(10.0, -entree->m_pKs);
        p.m_numero = numero++;
        ++m_compteurVariables;
        m_pcpt.Add(p);
        // Kept parallel to m_pcpt, since GetMatricePcpt reads both with the same index.
        m_pcptOH.push_back(idLigand == 2 ? 1 : 0);
        if (general) m_nomsPcpt.push_back(entree->GetTextePcpt());
    }
}

void CDataPb::BuildProblemeGeneral(const CSelectionListe& becher, const CSelectionListe& burette,
                                   const CConstantes& constantes, double volumeMl, bool suivi) {
    Reset();
    m_kind = kGeneral;
    calculDrapeaux(constantes);
    // A precipitate decides the type first (2), then an active complex in a followed titration
    // (1); the rest is 0. The flags must have been computed just before.
    m_typeProbleme = m_fPcpt ? 2 : (suivi && m_fCplx ? 1 : 0);
    // The water entry must exist before the species are added, otherwise the protons their
    // compounds bring would be dropped.
    if (!m_eau && demandeEau(becher, burette)) m_eau = 1;
    if (m_eau) partieEau(true);
    addEspecesGeneral(becher, 0, constantes, volumeMl);
    addEspecesGeneral(burette, 1, constantes, volumeMl);
    // Index of the last complex that comes from water, acid forms or chromium. It must be taken
    // before cplxEtPcpt appends the metal-ligand complexes: with OH- and two acid forms it is 2.
    // No complex also gives 0.
    m_dernierCplxEau = std::max(m_cplx.GetSize() - 1, 0);
    cplxEtPcpt(constantes, true);
    for (const std::string& nom : m_nomsCplx)
        m_nomsElementaires.push_back(nom);

    // The main quantity: a species followed when asked, or when the solutions hold neither water ion and
    // at most two acid-base species.
    bool ionEau = false;
    int nbAcides = 0;
    int idSuivi = -1;
    const CSorvekDataBase* base = GetSorvekDataBase();
    // The burette is read first, so the followed species is its first base or Lewis acid, and the
    // beaker serves only when the burette has none.
    for (const CSelectionListe* liste : {&burette, &becher})
        for (int i = 0; base && i < liste->GetSize(); ++i) {
            const CDataCompose* compose = base->GetComposeListe()->GetById(liste->GetIdCompose(i));
            if (!compose) continue;
            const int n = std::clamp(compose->m_nbEspeces, 0, static_cast<int>(compose->m_idEspece.size()));
            for (int j = 0; j < n; ++j) {
                const CDataEspece* e = base->GetEspeceById(compose->m_idEspece[static_cast<std::size_t>(j)]);
                if (!e) continue;
                if (e->m_id == 1 || e->m_id == 2) ionEau = true;
                // Counts occurrences, not distinct species: the same acid in the beaker and the
                // burette counts twice.
                if (e->m_nature == kNatureBaseAcide || e->m_nature == kNatureAcideLewisAcide) ++nbAcides;
                if (idSuivi < 0 && e->m_nature >= kNatureBase && e->m_nature <= kNatureAcideLewisAcide)
                    idSuivi = e->m_id;
            }
        }
    // A problem without the proton has no pH to show.
    if (suivi || (!ionEau && nbAcides <= 2) || m_indexProton < 0) {
        // The species found may have no entry under its id, as with dichromate held as chromate;
        // sigma then becomes the main quantity.
        const int index = idSuivi >= 0 ? m_especes.GetIndexById(idSuivi) : -1;
        if (index >= 0)
            SetGrandeurPrincipale(5, m_especes.GetFormuleBaseAt(index), index, idSuivi);
        else
            SetGrandeurPrincipale(3, "sigma", 0, 0);
    } else {
        SetGrandeurPrincipale(2, "pH", m_indexProton, 0);
    }
}

// Differs from the general form in that water is entered whatever the constants say, so demandeEau
// is not consulted, and pH is the main quantity in every case.
void CDataPb::BuildProblemeAcideBase(const CSelectionListe& becher, const CSelectionListe& burette,
                                     const CConstantes& constantes, double volumeMl) {
    Reset();
    m_kind = kAcideBase;
    calculDrapeaux(constantes);
    m_nbCouples = couplesActifs(constantes);
    m_typeProbleme = m_fPcpt ? 2 : 0;
    // The proton balance is what this kind solves: it holds H+ and HO- even when no acid takes part.
    m_eau = 1;
    partieEau(false);
    addEspecesAcideBase(becher, 0, constantes, volumeMl);
    addEspecesAcideBase(burette, 1, constantes, volumeMl);
    m_dernierCplxEau = std::max(m_cplx.GetSize() - 1, 0);
    cplxEtPcpt(constantes, false);
    SetGrandeurPrincipale(2, "pH", m_indexProton, 1);
}

void CDataPb::BuildProblemeRedox(const CSelectionListe& becher, const CSelectionListe& burette,
                                 const CConstantes& constantes, double volumeMl) {
    Reset();
    m_kind = kRedox;
    m_typeProbleme = 4;
    // The electron must be the first species: addEspecesRedox and SetQuantitesFromSelections add
    // the electron balance to entry 0. No proton is entered, so m_indexProton stays at -1.
    CEspecePb electron;
    electron.SetFormuleAt(0, "e");
    m_especes.Add(electron);
    // The choice looks at the species of both solutions together, since a chain of half-equations
    // may have to link one of the beaker with one of the burette.
    const CouplesRedox choix = ChoisirCouplesRedox(constantes, CConstantes::IdsEspeces(becher, burette));
    const int nbRetenus = static_cast<int>(choix.retenus.size());
    m_nbCouples = nbRetenus >= 2 ? nbRetenus : -1;
    // Turns the list of retained indexes into one flag per half-equation of the constants, the
    // form addEspecesRedox expects.
    std::vector<bool> retenus(static_cast<std::size_t>(constantes.m_equations.GetSize()), false);
    for (int k : choix.retenus)
        retenus[static_cast<std::size_t>(k)] = true;
    std::vector<int> systemesFaits;
    addEspecesRedox(becher, 0, constantes, volumeMl, retenus, systemesFaits);
    addEspecesRedox(burette, 1, constantes, volumeMl, retenus, systemesFaits);
    if (const CSorvekDataBase* base = GetSorvekDataBase()) {
        for (int id : choix.sansCouple)
            m_redoxSansCouple.push_back(base->GetFormuleEspece(id));
        for (int id : choix.separes)
            m_redoxSepares.push_back(base->GetFormuleEspece(id));
    }
    SetGrandeurPrincipale(21, "E (V)", 0, 1);
}

void CDataPb::BuildProblemeSolution(const CSelectionListe& liste, const CConstantes& constantes,
                                    double volumeMl) {
    // A single solution is a general problem with an empty burette, not followed, so its type is 2
    // with a precipitate and 0 otherwise.
    BuildProblemeGeneral(liste, CSelectionListe(), constantes, volumeMl, false);
}

// Gives an already built problem the amounts of other solutions. Entries, constants and matrices
// stay as they are, and a species the problem does not hold is ignored.
void CDataPb::SetQuantitesFromSelections(const CSelectionListe& becher, const CSelectionListe& burette,
                                         double volumeMl) {
    // The amounts are cleared first, proton or electron entry included, because the step below
    // adds to them.
    for (int i = 0; i < m_especes.GetSize(); ++i) {
        m_especes.SetQuantiteBecher(0.0, i);
        m_especes.SetConcentrationBurette(0.0, i);
    }
    const CSorvekDataBase* base = GetSorvekDataBase();
    for (int ou : {0, 1})
        parcourir(ou == 0 ? becher : burette, ou, volumeMl, [&](const CDataEspece& record, double q, int protons) {
            // A redox problem balances electrons in entry 0, as its assembly does; an acid-base problem keeps
            // its proton balance even when redox couples exist.
            if (m_kind == kRedox) {
                const int index = m_especes.GetIndexById(record.m_id);
                if (record.m_propRedox < 1 || record.m_etat != kEtatSolution || index < 0) return;
                m_especes.AddValeur(ou, q, index);
                m_especes.AddValeur(ou, electronsRedox(*base, record) * q, 0);
                return;
            }
            ajouteQuantite(record, ou, q, protons);
        });
}

void CDataPb::GetNomsCourbes(std::vector<std::string>& elementaires, std::vector<std::string>& combines) const {
    elementaires = m_nomsElementaires;
    combines = m_nomsCombines;
}

// Finds the elementary curves of a combined one by taking its name apart, so the wording made
// during the build matters here. \"H+ / OH-\" is split as it stands; a name with \"dans\" is cut
// after that word. A part without a matching curve is skipped, so fewer indexes than parts may
// come back.
int CDataPb::GetIndexesCourbeCombinee(int i, std::vector<int>& indexes) const {
    indexes.clear();
    if (i < 0 || i >= static_cast<int>(m_nomsCombines.size())) return 0;
    std::string texte = m_nomsCombines[static_cast<std::size_t>(i)];
    // The form with a colon is looked for first; cutting after the bare word would leave the colon
    // attached to the first formula.
    std::size_t p = texte.find("dans : ");
    if (p != std::string::npos) texte = texte.substr(p + 7);
    p = texte.find("dans");
    if (p != std::string::npos) texte = texte.substr(p + 4);
    std::vector<std::string> parties;
    SplitString(texte, "/", parties);
    for (std::string partie : parties) {
        // Spaces around the slashes would keep a part from matching its elementary name.
        partie.erase(std::remove(partie.begin(), partie.end(), ' '), partie.end());
        const int index = FindString(m_nomsElementaires, partie, true);
        if (index >= 0) indexes.push_back(index);
    }
    return static_cast<int>(indexes.size());
}

vecteur CDataPb::GetVecteurQuantitesBecher() const {
    vecteur v(m_especes.GetSize());
    for (int i = 0; i < m_especes.GetSize(); ++i)
        v.GetElement(i) = m_especes.GetAt(i)->m_quantiteBecher;
    return v;
}

vecteur CDataPb::GetVecteurConcentrationsBurette() const {
    vecteur v(m_especes.GetSize());
    for (int i = 0; i < m_especes.GetSize(); ++i)
        v.GetElement(i) = m_especes.GetAt(i)->m_concentrationBurette;
    return v;
}

vecteur CDataPb::GetVecteurConstantesCplx() const {
    // Without complexes one neutral value 1.0 stands in, in line with the 1 x 1 matrix that
    // GetMatriceCplx returns in that case.
    if (m_cplx.GetSize() == 0) {
        vecteur un(1);
        un.GetElement(0) = 1.0;
        return un;
    }
    vecteur v(m_cplx.GetSize());
    for (int i = 0; i < m_cplx.GetSize(); ++i)
        v.GetElement(i) = m_cplx.GetAt(i)->m_k;
    return v;
}

// One row per species and one column per complex; a cell is the power of the species in that
// complex's equilibrium. An acid form with 2 protons has 2 in the H+ row and 1 in the row of its
// base.
matrice CDataPb::GetMatriceCplx() const {
    const int ns = m_especes.GetSize();
    const int nc = m_cplx.GetSize();
    if (ns == 0 || nc == 0) {
        matrice un(1, 1);
        un.GetElement(0, 0) = 1.0;
        return un;
    }
    matrice m(ns, nc);
    auto poser = [&m, ns](int ligne, int colonne, double valeur) {
        // A partner that is not in the problem has a negative index, and its exponent is then not
        // written.
        if (ligne >= 0 && ligne < ns) m.GetElement(ligne, colonne) = valeur;
    };
    for (int i = 0; i < nc; ++i) {
        const CCplxPb& c = *m_cplx.GetAt(i);
        poser(c.m_especeA, i, c.m_exposantA);
        if (c.m_especeB == c.m_especeA) continue; // the hydroxide ion of water: H+ alone
        // A hydroxide ligand counts as protons removed: two OH- become -2 in the H+ row.
        if (c.m_especeB >= 0)
            poser(c.m_especeB, i, c.m_exposantB);
        else if (hydroxyde(m_cplxOH, i))
            poser(m_indexProton, i, -c.m_exposantB);
    }
    return m;
}

// One row per half-equation for the redox computation. Fewer than two give a 1 x 1 matrix holding
// 1.0, in agreement with the -1 in m_nbCouples.
matrice CDataPb::GetMatriceRedox() const {
    if (m_nbCouples < 1 || m_equations.GetSize() < 2) {
        matrice un(1, 1);
        un.GetElement(0, 0) = 1.0;
        return un;
    }
    const CSorvekDataBase* base = GetSorvekDataBase();
    matrice m(m_equations.GetSize(), 11);
    for (int i = 0; i < m_equations.GetSize(); ++i) {
        const CDataEquationRedox& e = *m_equations.GetAt(i);
        const std::string symbole = base ? base->GetSystemeRedoxListe()->GetSymboleById(e.m_refRedoxId) : "";
        auto espece = [&](int id) -> const CDataEspece* {
            // The problem's own copy of a species is preferred; the database serves for those
            // without an entry.
            const int index = m_especes.GetIndexById(id);
            if (index >= 0) return m_especes.GetAt(index);
            return base ? base->GetEspeceById(id) : nullptr;
        };
        const CDataEspece* ox = espece(e.GetIdOx());
        const CDataEspece* red = espece(e.GetIdRed());
        // The column order is fixed for whoever reads the matrix: five values for the
        // half-equation, then coefficient, atoms of the element and oxidation degree for the
        // oxidant, and the same three for the reductant. An unknown species leaves its atoms and
        // degree at 0.
        const double valeurs[11] = {
            static_cast<double>(e.m_refRedoxId),
            static_cast<double>(e.GetIdOx()),
            static_cast<double>(e.GetIdRed()),
            e.m_E0,
            static_cast<double>(e.m_nNernst),
            static_cast<double>(e.m_coeffOx),
            ox ? static_cast<double>(GetNbAtomesElement(symbole, ox->GetFormuleAt(0))) : 0.0,
            ox ? ox->m_degre : 0.0,
            static_cast<double>(e.m_coeffRed),
            red ? static_cast<double>(GetNbAtomesElement(symbole, red->GetFormuleAt(0))) : 0.0,
            red ? red->m_degre : 0.0,
        };
        for (int j = 0; j < 11; ++j)
            m.GetElement(i, j) = valeurs[j];
    }
    return m;
}

vecteur CDataPb::GetVecteurConstantesPcpt() const {
    if (m_pcpt.GetSize() == 0) {
        vecteur un(1);
        un.GetElement(0) = 1.0;
        return un;
    }
    vecteur v(m_pcpt.GetSize());
    for (int i = 0; i < m_pcpt.GetSize(); ++i)
        v.GetElement(i) = m_pcpt.GetAt(i)->m_ks;
    return v;
}

// Laid out like GetMatriceCplx, with stoichiometric coefficients for exponents. A solid of one
// cation and three hydroxides has 1 in the cation row and -3 in the H+ row, as the hydroxide has
// no row of its own.
matrice CDataPb::GetMatricePcpt() const {
    const int ns = m_especes.GetSize();
    const int np = m_pcpt.GetSize();
    if (ns == 0 || np == 0) {
        matrice un(1, 1);
        un.GetElement(0, 0) = 1.0;
        return un;
    }
    matrice m(ns, np);
    for (int i = 0; i < np; ++i) {
        const CPcptPb& p = *m_pcpt.GetAt(i);
        if (p.m_ion1 >= 0 && p.m_ion1 < ns) m.GetElement(p.m_ion1, i) = p.m_coefficient1;
        if (p.m_ion2 >= 0 && p.m_ion2 < ns)
            m.GetElement(p.m_ion2, i) = p.m_coefficient2;
        else if (p.m_ion2 < 0 && hydroxyde(m_pcptOH, i) && m_indexProton >= 0 && m_indexProton < ns)
            m.GetElement(m_indexProton, i) = -p.m_coefficient2;
    }
    return m;
}

void CDataPb::SetGrandeurPrincipale(int code, const std::string& texte, int index, int id) {
    m_codePrincipal = code;
    m_indexPrincipal = index;
    m_idPrincipal = id;
    // Code 5 is the logarithm of a species, so its formula is wrapped: a text \"Ag+\" is stored as
    // \"log[Ag+]\". Other codes keep their text unchanged.
    m_texte = code == 5 ? "log[" + texte + "]" : texte;
}

// Lays out the result series: species start at series 3, followed by the complexes, then the
// solids. With 2 species, 3 complexes and 1 solid they are 3 and 4, 5 to 7, and 8. The unnamed int
// is not used.
void CDataPb::PrepareResultat(CResultat& resultat, int, double v) const {
    const int s = m_especes.GetSize();
    const int c = m_cplx.GetSize();
    const int p = m_pcpt.GetSize();
    const int w = m_dernierCplxEau;
    resultat.Init(0, s + c + p, s, w, c - w, p, v);
    for (int k = 0; k < s; ++k) {
        const CEspecePb& e = *m_especes.GetAt(k);
        const int serie = 3 + k;
        resultat.SetCoefficient(serie, 0, e.m_gamma[0]);
        ProprietesSerie prop = resultat.GetProprietesSerie(serie);
        prop.reserve = e.m_indice1;
        prop.nom = e.GetFormuleAt(0);
        prop.idA = e.m_id;
        prop.facteurA = 1;
        prop.idB = 0;
        prop.facteurB = 0;
        resultat.SetProprietesSerie(serie, prop);
    }
    for (int i = 0; i < c; ++i) {
        const int serie = 3 + s + i;
        resultat.SetCoefficient(serie, 0, m_cplx.GetAt(i)->m_conductivite);
        ProprietesSerie prop = resultat.GetProprietesSerie(serie);
        prop.reserve = 1;
        // The name list can be shorter than the complex list, since cplxEtPcpt records no names
        // for an acid-base problem; the remaining series keep the name they had.
        if (i < static_cast<int>(m_nomsCplx.size())) prop.nom = m_nomsCplx[static_cast<std::size_t>(i)];
        resultat.SetProprietesSerie(serie, prop);
    }
    for (int i = 0; i < p; ++i) {
        const int serie = 3 + s + c + i;
        resultat.SetSolide(serie, 1);
        ProprietesSerie prop = resultat.GetProprietesSerie(serie);
        prop.reserve = 1;
        resultat.SetProprietesSerie(serie, prop);
    }
    if (m_indexProton >= 0 && m_indexProton < s) resultat.SetPremiere(3 + m_indexProton, 1);
    // Nine columns are allotted and the first four filled here: id, rank counted from 1, number of
    // protons and m_indice3.
    matrice table(s, 9);
    for (int k = 0; k < s; ++k) {
        const CEspecePb& e = *m_especes.GetAt(k);
        table.GetElement(k, 0) = e.m_id;
        table.GetElement(k, 1) = k + 1;
        table.GetElement(k, 2) = e.m_nbHMax;
        table.GetElement(k, 3) = e.m_indice3;
    }
    resultat.m_especes = table;
}

// The order of the fields is the file format and must be the same in both branches. The problem
// kind, the flags, the couple count, the multiplicities and the redox species lists are not saved;
// after a load they have the values of a new object.
void CDataPb::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{2} << std::int32_t{m_compteurVariables} << std::int32_t{m_compteurProtons}
           << std::int32_t{m_compteur3} << std::int32_t{m_dernierCplxEau} << std::int32_t{m_indexPrincipal}
           << std::int32_t{m_codePrincipal} << std::int32_t{m_idPrincipal};
        m_especes.Serialize(ar);
        m_cplx.Serialize(ar);
        m_pcpt.Serialize(ar);
        m_equations.Serialize(ar);
        ar.WriteStringList(m_nomsEspeces);
        ar.WriteStringList(m_nomsCplx);
        ar.WriteStringList(m_nomsPcpt);
        ar.WriteStringList(m_nomsElementaires);
        ar.WriteStringList(m_nomsCombines);
        ar.WriteStringList(m_coefficientsCombines);
        ecrireEntiers(ar, m_cplxOH);
        ecrireEntiers(ar, m_pcptOH);
        ecrireReels(ar, m_conductivitesEspeces);
        ecrireReels(ar, m_conductivitesCplx);
        ar << m_texte;
        return;
    }
    // Read whole before anything changes: a damaged archive leaves the problem as it was.
    CDataPb lu;
    std::int32_t version = 0;
    ar >> version >> lu.m_compteurVariables >> lu.m_compteurProtons >> lu.m_compteur3 >> lu.m_dernierCplxEau >>
        lu.m_indexPrincipal >> lu.m_codePrincipal >> lu.m_idPrincipal;
    lu.m_especes.Serialize(ar);
    lu.m_cplx.Serialize(ar);
    lu.m_pcpt.Serialize(ar);
    lu.m_equations.Serialize(ar);
    lu.m_nomsEspeces = ar.ReadStringList();
    lu.m_nomsCplx = ar.ReadStringList();
    lu.m_nomsPcpt = ar.ReadStringList();
    lu.m_nomsElementaires = ar.ReadStringList();
    lu.m_nomsCombines = ar.ReadStringList();
    lu.m_coefficientsCombines = ar.ReadStringList();
    lu.m_cplxOH = lireEntiers(ar);
    lu.m_pcptOH = lireEntiers(ar);
    lu.m_conductivitesEspeces = lireReels(ar);
    lu.m_conductivitesCplx = lireReels(ar);
    // The text was not part of version 1, so an archive of that version ends before it and the
    // default text stays.
    if (version >= 2) ar >> lu.m_texte;
    // The proton's index is not stored; it is found again through id 1.
    lu.m_indexProton = lu.m_especes.GetIndexById(1);
    const int type = m_typeProbleme;
    *this = lu;
    // The type belongs to the object being loaded into, not to the archive, so its former value is
    // kept.
    m_typeProbleme = type;
}
