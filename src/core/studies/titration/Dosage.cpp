/*
 * Keeps a titration's contents, constants, built problem and results together and runs the
 * calculations on them. Calcul stores its arguments, expands the mixtures, builds the problem of
 * the titration's kind in m_dataPb, then hands it to the matching solver, which works on
 * m_resultat. CalculPoints reuses that built problem, so Calcul has to come first. The point
 * answers are kept with a byte print of the study's inputs, and comparing prints tells whether
 * they still hold. The remaining code copies and saves the study, converts its contents to and
 * from text, applies the hiding flags and checks what the user entered.
 */
#include "core/studies/titration/Dosage.h"

#include "core/app/UserMode.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/Message.h"
#include "core/species/DataCompose.h"
#include "core/species/EspecesAbsentes.h"
#include "core/species/SorvekDataBase.h"
#include "core/studies/titration/PbAcide.h"
#include "core/studies/titration/PbCplxPcpt.h"
#include "core/studies/titration/PbRedox.h"
#include "core/studies/titration/PointsDosage.h"
#include "core/text/NumberFormat.h"

#include <algorithm>

IMPLEMENT_SERIAL(CDosage, CSimulation, 1)

CDosage::CDosage() {
    // The call is qualified because a virtual call made in a constructor does not reach a derived
    // class anyway.
    CDosage::Reset();
}

CDosage::CDosage(const CDosage& source) : CSimulation(source) {
    copyOwn(source);
}

CDosage& CDosage::operator=(const CDosage& source) {
    if (this == &source) return *this;
    CSimulation::Assign(source);
    copyOwn(source);
    return *this;
}

// Shared by the copy constructor and the assignment. A member added to the class has to be added
// here too, or Clone silently loses it.
void CDosage::copyOwn(const CDosage& source) {
    m_v0 = source.m_v0;
    m_volumeBurette = source.m_volumeBurette;
    m_typePb = source.m_typePb;
    m_dataPb = source.m_dataPb;
    m_becher = source.m_becher;
    m_burette = source.m_burette;
    m_constantes = source.m_constantes;
    m_resultat = source.m_resultat;
    m_milieuTampon = source.m_milieuTampon;
    m_pHTampon = source.m_pHTampon;
    m_calculsPoints = source.m_calculsPoints;
    m_empreintePoints = source.m_empreintePoints;
    SetType(kTypeDosage);
}

// With the rows and their print both emptied, PointsAJour answers true until points are computed
// again.
void CDosage::Reset() {
    CSimulation::Reset();
    SetType(kTypeDosage);
    m_v0 = 10.0;
    m_volumeBurette = 25.0;
    SetTypeDosage(kDosageGeneral);
    m_typePb = 0;
    m_milieuTampon = 0;
    m_pHTampon = 0.0;
    m_dataPb.Reset();
    m_becher.RemoveAll();
    m_burette.RemoveAll();
    m_constantes.Reset();
    m_calculsPoints.clear();
    m_empreintePoints.clear();
}

// Reading follows the writing order exactly: base, scalars, problem, beaker, burette, constants,
// results, then the point texts. A field moved on one side only would shift everything after it.
void CDosage::Serialize(CArchive& ar) {
    CSimulation::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << m_v0 << m_volumeBurette << std::int32_t{m_typePb} << std::int32_t{m_milieuTampon}
           << m_pHTampon;
    } else {
        // The integers are stored on 32 bits whatever the size of int, so they are read through
        // locals of that width.
        std::int32_t version = 0;
        std::int32_t typePb = 0;
        std::int32_t tampon = 0;
        ar >> version >> m_v0 >> m_volumeBurette >> typePb >> tampon >> m_pHTampon;
        m_typePb = typePb;
        m_milieuTampon = tampon;
    }
    m_dataPb.Serialize(ar);
    m_becher.Serialize(ar);
    m_burette.Serialize(ar);
    m_constantes.Serialize(ar);
    m_resultat.Serialize(ar);
    if (ar.IsStoring()) {
        // Answers computed for another study are not saved as this one's: the rows keep their requests.
        std::vector<std::string> textes = m_calculsPoints;
        // The reduction to requests is done on a copy, so saving leaves the rows in memory with
        // their answers.
        if (!PointsAJour())
            for (std::string& texte : textes)
                if (EstReponseDosage(texte)) texte = RequeteDosage(texte);
        ar.WriteStringList(textes);
    } else {
        m_calculsPoints = ar.ReadStringList();
        // The constants learn which species the contents hold (their dialog shows the half-equations used).
        CSelectionListe becher = m_becher;
        // Decoding is done on copies, which leaves the mixtures whole in the study just loaded.
        CSelectionListe burette = m_burette;
        becher.DecodeTexte(m_v0);
        burette.DecodeTexte(0.0);
        m_constantes.m_especesContenus = CConstantes::IdsEspeces(becher, burette);
        // Taken after everything it depends on has been read, so the loaded answers count as up to
        // date.
        m_empreintePoints = empreinteEtude();
    }
    SetType(kTypeDosage);
}

void CDosage::GetNomsCourbes(std::vector<std::string>& elementaires, std::vector<std::string>& combines) const {
    m_dataPb.GetNomsCourbes(elementaires, combines);
}

// An index other than 0 or 1 gives an empty text. The work is done on a copy, so the study keeps
// its mixtures unexpanded.
std::string CDosage::GetContenu(int which) const {
    if (which != 0 && which != 1) return {};
    const double volume = which == 0 ? m_v0 : m_volumeBurette;
    CSelectionListe liste = which == 0 ? m_becher : m_burette;
    // The burette holds concentrations only, so a mixture there keeps its own concentrations.
    liste.DecodeTexte(which == 0 ? m_v0 : 0.0);
    std::string texte;
    for (int i = 0; i < liste.GetSize(); ++i) {
        CSelection* selection = liste.GetAt(i);
        if (!texte.empty()) texte += '#';
        texte += selection->GetNom();
        texte += '#';
        texte += FormatNombreCollection(selection->GetConcentrationCompose(volume));
    }
    return texte;
}

// Splits the text at each "#", then reads the fields two by two as name and concentration. The new
// list is built apart and moved in at the end, so an index other than 0 or 1 changes neither
// solution.
void CDosage::SetContenu(int which, const std::string& texte) {
    // Blanks around "#" are passed over, those inside a name are part of it ("Sel de Mohr").
    const auto sansBlancsAuxBouts = [](const std::string& champ) {
        const std::size_t debut = champ.find_first_not_of(" \t");
        if (debut == std::string::npos) return std::string();
        return champ.substr(debut, champ.find_last_not_of(" \t") - debut + 1);
    };
    std::vector<std::string> champs;
    std::size_t debut = 0;
    for (std::size_t pos = texte.find('#'); pos != std::string::npos; pos = texte.find('#', debut)) {
        champs.push_back(sansBlancsAuxBouts(texte.substr(debut, pos - debut)));
        debut = pos + 1;
    }
    // The loop stops at the last "#", so the field after it is added here. An empty text gives one
    // empty field, hence no pair and an emptied solution.
    champs.push_back(sansBlancsAuxBouts(texte.substr(debut)));

    CSelectionListe liste = which == 1 ? m_burette : m_becher;
    liste.RemoveAll();
    const CSorvekDataBase* base = GetSorvekDataBase();
    const CDataComposeListe* composes = base ? base->GetComposeListe() : nullptr;
    // The test on k + 1 drops an unpaired last field: "HCl#1#X" gives three fields, the pair at k
    // = 0 is read and k = 2 ends the loop. The limit counts the entries in the list, not the pairs
    // skipped.
    for (std::size_t k = 0; k + 1 < champs.size() && liste.GetSize() < kMaxEntreesContenu; k += 2) {
        // Without a database the identifier stays -1, so every pair is skipped and the solution
        // ends up empty.
        const int id = composes ? composes->GetIdByNom(champs[k]) : -1;
        double concentration = 0.0;
        if (id < 0 || !LireNombreSaisi(champs[k + 1], concentration)) continue;
        liste.Add(CSelection(id, 0, concentration, 0.0, 0));
    }
    if (which == 0)
        m_becher = std::move(liste);
    else if (which == 1)
        m_burette = std::move(liste);
}

// The constants are set last because they are chosen from both new solutions. The point rows are
// not recomputed here; their old print is what shows them to be outdated.
void CDosage::SetContenus(const std::string& becher, const std::string& burette) {
    SetContenu(0, becher);
    SetContenu(1, burette);
    m_constantes.SetFromSelections(m_becher, m_burette, true);
}

void CDosage::SetConcentrationsCache(bool cache) {
    // The collections set the code in either user mode, so the refusing setter is not used here.
    LoadCache((TestCache1() ? 1 : 0) + (cache ? 2 : 0));
    if (!cache) return;
    for (int i = 0; i < m_becher.GetSize(); ++i)
        m_becher.SetCache(i, 1);
}

// For the beaker the index is tested before the flag, so an entry that does not exist is not
// reported hidden even when flag 2 is set. An unknown solution number gives false.
bool CDosage::IsConcentrationCachee(int solution, int i) const {
    if (solution == 0) return i >= 0 && i < m_becher.GetSize() && (TestCache2() || m_becher.IsCache(i));
    return solution == 1 && m_burette.IsCache(i);
}

bool CDosage::HasConcentrationCachee() const {
    return TestCache2() || m_becher.GetNbCaches() > 0 || m_burette.GetNbCaches() > 0;
}

bool CDosage::HasConcentrationCacheeEnModeEleve() const {
    return GetUserMode() != kModeProf && HasConcentrationCachee();
}

// Hidden constants count only when the family's state is above 0, while a hidden concentration is
// enough by itself.
bool CDosage::MasqueGrapheEleve() const {
    return HasConcentrationCacheeEnModeEleve() || (IsCache1EnModeEleve() && GetReseau().GetEtat() > 0);
}

// Both solutions add to one list, so a single message names everything absent. The last two texts
// are its singular and plural endings. constantes may be null.
std::string MessageAbsentsDosage(const CSelectionListe& becher, const CSelectionListe& burette,
                                 const CConstantes* constantes) {
    std::vector<std::string> absents;
    const CDataEspeceListe* gardees = constantes ? &constantes->m_especes : nullptr;
    becher.AjouterAbsents(absents, gardees);
    burette.AjouterAbsents(absents, gardees);
    return MessageAbsents("Le dosage ne peut pas être calculé", absents,
                          ". Retirez du bécher et de la burette le composé ou le mélange concerné.",
                          ". Retirez du bécher et de la burette les composés ou les mélanges concernés.");
}

bool VerifieDonneesDosage(double v0, double volumeBurette, const CSelectionListe& becher,
                          const CSelectionListe& burette, const CConstantes* constantes) {
    bool ok = true;
    // Written as a negation so that a volume that is not a number is refused too.
    if (!(v0 > 0.0)) {
        ShowMessage("Le volume du bécher doit, quand même, être positif !");
        ok = false;
    }
    if (!(volumeBurette > 0.0)) {
        ShowMessage("Le volume de la burette doit, quant même, être positif !");
        ok = false;
    }
    double preleve = 0.0;
    // The sum of the volumes may equal V0: 10 mL taken for a beaker of 10 mL passes, with no water
    // added.
    if (becher.GetVolumePreleve(preleve) && v0 < preleve) {
        ShowMessage("Le volume du bécher doit être supérieur à la somme des volumes des espèces introduites (le "
                    "complément est de l'eau) !");
        ok = false;
    }
    if (burette.HasNonConcentration()) {
        ShowMessage(kMessageBuretteNonConcentration);
        ok = false;
    }
    if (const std::string absents = MessageAbsentsDosage(becher, burette, constantes); !absents.empty()) {
        ShowMessage(absents, MessageKind::warning);
        ok = false;
    }
    return ok;
}

vecteur CDosage::GetConcentrationsBecher() const {
    vecteur c = m_dataPb.GetVecteurQuantitesBecher();
    // V0 is in mL, hence the 1000: 0.001 mol in 10 mL gives 0.1 mol/L.
    c.MultiplyBy(1000.0 / (m_v0 > 0.0 ? m_v0 : 10.0)); // as the solvers take a V0 that is not positive
    return c;
}

vecteur CDosage::GetConcentrationsBurette() const {
    return m_dataPb.GetVecteurConcentrationsBurette();
}

// The arguments replace the study's own volumes and contents, even with problemOnly, and the
// mixtures stay expanded in it afterwards. The point rows are not touched: RecalculerPoints
// answers them again for the new problem.
int CDosage::Calcul(int, double v0, double volumeBurette, const CSelectionListe& becher,
                    const CSelectionListe& burette, bool problemOnly) {
    m_v0 = v0;
    m_volumeBurette = volumeBurette;
    m_becher = becher;
    m_burette = burette;
    m_becher.DecodeTexte(m_v0);
    m_burette.DecodeTexte(0.0);
    // Has to follow the two decodings, so that the species counted are those of the expanded
    // mixtures.
    m_constantes.m_especesContenus = CConstantes::IdsEspeces(m_becher, m_burette);
    switch (GetTypeDosage()) {
    case kDosageAcide:
        m_dataPb.BuildProblemeAcideBase(m_becher, m_burette, m_constantes, m_v0);
        break;
    case kDosageRedox:
        m_dataPb.BuildProblemeRedox(m_becher, m_burette, m_constantes, m_v0);
        break;
    // A kind that is neither acid-base nor redox is treated as general, here and in the solver
    // choice below. Only this problem takes the imposed pH setting.
    default:
        m_dataPb.BuildProblemeGeneral(m_becher, m_burette, m_constantes, m_v0, m_milieuTampon != 0);
        break;
    }
    m_typePb = m_dataPb.m_typeProbleme;
    // Read from m_dataPb, so only valid once the problem has been built.
    const vecteur concentrationsBecher = GetConcentrationsBecher();
    const vecteur concentrationsBurette = GetConcentrationsBurette();
    m_dataPb.PrepareResultat(m_resultat, 0, m_v0);
    // The results are prepared and the composition texts written before the problemOnly return, so
    // a caller that wants only the problem gets them as well.
    if (GetTypeDosage() != kDosageAcide && GetTypeDosage() != kDosageRedox) remplirCompositions();
    if (problemOnly) return 0;

    int resultat = 0;
    if (GetTypeDosage() == kDosageAcide) {
        CPbAcide solveur(m_dataPb.m_especes.GetSize());
        solveur.SetProbleme(m_v0, m_volumeBurette, concentrationsBecher, concentrationsBurette,
                            m_dataPb.m_especes, m_dataPb.m_indexProton);
        resultat = solveur.Calcul(m_resultat, *this);
    } else if (GetTypeDosage() == kDosageRedox) {
        // The species that nothing links say more than the solver's refusal or an empty curve.
        const std::string nonRelies = m_dataPb.GetMessageRedox();
        // Species that cannot be linked stop the calculation before any solver is made, and the
        // results stay as PrepareResultat left them.
        if (m_dataPb.HasEspecesSeparees()) {
            ShowMessage(nonRelies);
            return 0;
        }
        // One couple and two half-equations are the least a redox curve needs; the message about
        // unlinked species is preferred when there is one.
        if (m_dataPb.m_nbCouples == 0 || m_dataPb.m_equations.GetSize() < 2) {
            ShowMessage(nonRelies.empty() ? kMessageRedoxImpossible : nonRelies);
            return 0;
        }
        CPbRedox solveur;
        solveur.SetProbleme(m_v0, m_volumeBurette, m_dataPb.GetMatriceRedox(), *this);
        resultat = solveur.Calcul(m_resultat, *this);
        // Returning here keeps the general "no point" message from being shown after this more
        // precise one.
        if (m_resultat.m_nbPoints == 0 && !nonRelies.empty()) {
            ShowMessage(nonRelies);
            return resultat;
        }
    } else {
        // With neither a complex nor a precipitate there is no equilibrium for this solver to work
        // on.
        if (m_dataPb.m_cplx.GetSize() == 0 && m_dataPb.m_pcpt.GetSize() == 0) {
            ShowMessage(kMessageGeneralImpossible);
            return 0;
        }
        CPbCplxPcpt solveur = solveurGeneral(concentrationsBecher, concentrationsBurette);
        resultat = solveur.Calcul(m_resultat, *this, m_milieuTampon != 0, m_pHTampon);
        // The solver's own reason is the one message.
        if (solveur.HasSignale()) return resultat;
    }
    if (m_resultat.m_nbPoints == 0) ShowMessage(kMessageAucunPoint);
    return resultat;
}

// Used for both the curve and the point requests, so the two work from the same constants and
// matrices. The solver is made afresh from m_dataPb at each call, and therefore follows any change
// made to the problem.
CPbCplxPcpt CDosage::solveurGeneral(const vecteur& becher, const vecteur& burette) const {
    CPbCplxPcpt solveur(m_dataPb.m_especes.GetSize(), m_dataPb.m_cplx.GetSize(), m_dataPb.m_pcpt.GetSize());
    DonneesCplxPcpt donnees;
    donnees.v0 = m_v0;
    donnees.vMax = m_volumeBurette;
    donnees.becher = becher;
    donnees.burette = burette;
    donnees.constantesCplx = m_dataPb.GetVecteurConstantesCplx();
    donnees.matriceCplx = m_dataPb.GetMatriceCplx();
    donnees.constantesPcpt = m_dataPb.GetVecteurConstantesPcpt();
    donnees.matricePcpt = m_dataPb.GetMatricePcpt();
    donnees.indexH = m_dataPb.m_indexPrincipal;
    donnees.indexProton = m_dataPb.m_indexProton;
    // The data are moved into the solver, so every field has to be filled before this call.
    solveur.SetProbleme(std::move(donnees));
    return solveur;
}

// One text per species, complex and precipitate: how many of each problem species it holds, each number
// followed by ",". The percentage curves read them.
void CDosage::remplirCompositions() {
    std::vector<std::string>& textes = m_dataPb.m_nomsCombines;
    // Emptied first, since the problem may be built many times and the texts would pile up.
    textes.clear();
    const int n = m_dataPb.m_especes.GetSize();
    // A species is made of itself alone: with three species, the second one gives "0,1,0,".
    for (int i = 0; i < n; ++i) {
        std::string texte;
        for (int j = 0; j < n; ++j)
            texte += i == j ? "1," : "0,";
        textes.push_back(texte);
    }
    // Column k of the matrix describes one complex or precipitate and row j one species, so
    // coefficients 1 and 2 give "1,2,". The conversion to int drops any fractional part.
    auto colonnes = [&](const matrice& m, int nb) {
        for (int k = 0; k < nb; ++k) {
            std::string texte;
            for (int j = 0; j < n; ++j)
                texte += std::to_string(static_cast<int>(m.GetElement(j, k))) + ",";
            textes.push_back(texte);
        }
    };
    // Species, then complexes, then precipitates: a reader that finds a text by its position
    // depends on this order.
    colonnes(m_dataPb.GetMatriceCplx(), m_dataPb.m_cplx.GetSize());
    colonnes(m_dataPb.GetMatricePcpt(), m_dataPb.m_pcpt.GetSize());
}

// Works on a copy of the requests, so the caller may even pass m_calculsPoints itself.
int CDosage::CalculPoints(const std::vector<std::string>& requetes) {
    std::vector<std::string> textes = requetes;
    int resultat = 0;
    if (GetTypeDosage() == kDosageRedox) {
        // When no redox problem can be set, the requests are kept unanswered and the result is 0.
        if (m_dataPb.m_nbCouples > 0 && !m_dataPb.HasEspecesSeparees()) {
            CPbRedox solveur;
            if (solveur.SetProbleme(m_v0, m_volumeBurette, m_dataPb.GetMatriceRedox(), *this))
                resultat = solveur.CalculRequetes(textes, *this);
        }
    } else if (GetTypeDosage() == kDosageAcide) {
        // The curve's own solver: the answer's columns are the results table's, in its order.
        CPbAcide solveur(m_dataPb.m_especes.GetSize());
        solveur.SetProbleme(m_v0, m_volumeBurette, GetConcentrationsBecher(), GetConcentrationsBurette(),
                            m_dataPb.m_especes, m_dataPb.m_indexProton);
        resultat = solveur.CalculRequetes(textes);
    } else {
        CPbCplxPcpt solveur = solveurGeneral(GetConcentrationsBecher(), GetConcentrationsBurette());
        resultat = solveur.CalculRequetes(textes, *this, m_milieuTampon != 0, m_pHTampon);
    }
    m_calculsPoints = textes;
    // The print is taken together with the answers, even when no solver ran, so that the two
    // describe the same study.
    m_empreintePoints = empreinteEtude();
    return resultat;
}

// Each row is cut back to its request before being answered again; a row that yields no request is
// dropped, so there may be fewer rows afterwards.
int CDosage::RecalculerPoints() {
    if (m_calculsPoints.empty()) return 0;
    std::vector<std::string> requetes;
    for (const std::string& texte : m_calculsPoints)
        if (std::string requete = RequeteDosage(texte); !requete.empty()) requetes.push_back(std::move(requete));
    return CalculPoints(requetes);
}

// The answers travel with their print. Copied alone, they would be judged against a study they
// were not computed for.
void CDosage::ReprendrePoints(const CDosage& source) {
    m_calculsPoints = source.m_calculsPoints;
    m_empreintePoints = source.m_empreintePoints;
}

// An empty print means that nothing is known about the answers, and they are then accepted as they
// stand.
bool CDosage::PointsAJour() const {
    return m_empreintePoints.empty() || m_empreintePoints == empreinteEtude();
}

// Any input that can change an answer has to be written here, or outdated answers would pass as
// current. The bytes are compared in memory and not saved, so adding a field leaves the file
// format alone.
std::vector<std::uint8_t> CDosage::empreinteEtude() const {
    return ArchiveBytes([this](CArchive& ar) {
        ar << std::int32_t{GetTypeDosage()} << std::int32_t{GetPrecision()} << m_v0 << m_volumeBurette
           << std::int32_t{m_milieuTampon} << m_pHTampon;
        CSelectionListe becher = m_becher;
        CSelectionListe burette = m_burette;
        CConstantes constantes = m_constantes;
        // The page holds its mixtures whole, the problem built from them their parts: the same contents.
        becher.DecodeTexte(m_v0);
        burette.DecodeTexte(0.0);
        becher.Serialize(ar);
        burette.Serialize(ar);
        constantes.Serialize(ar);
    });
}
