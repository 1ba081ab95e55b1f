/*
 * Carries the state common to studies: identity, families, page texts, information texts, hiding
 * flags and calculation progress. Copying, cloning and assignment share one member-by-member
 * routine, while Reset and the archive code each list the fields again, so a new field has to be
 * considered in all three places. The hiding flags can be changed only in teacher mode and take
 * effect only outside it. Progress runs from InitProgression through steps and passes to
 * EndProgression, and each change in between refreshes the display.
 */
#include "core/simulation/Simulation.h"

#include "core/app/UserMode.h"
#include "core/platform/Archive.h"
#include "core/app/Progress.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>
#include <typeinfo>

IMPLEMENT_SERIAL(CSimulation, CObject, 1)

namespace {

constexpr std::size_t kLargeurColonne = 255;

// The first n characters of a UTF-8 text (one archive character each), never cutting a character in two.
std::string premiersCaracteres(const std::string& texte, std::size_t n) {
    std::size_t caracteres = 0;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const auto octet = static_cast<unsigned char>(texte[i]);
        // Bytes of the form 10xxxxxx continue a character and are not counted. The cut falls
        // before the first byte of character n + 1: "Elève" with n = 3 gives "Elè", which is four
        // bytes.
        if ((octet & 0xC0) != 0x80) {
            if (caracteres == n) return texte.substr(0, i);
            ++caracteres;
        }
    }
    return texte;
}

} // namespace

CSimulation::CSimulation() {
    // Called first because it sets the precision to 5, which the constructor then replaces with 3.
    // It does not touch the collection, the path or the progress counters, so they are set here.
    CSimulation::Reset();
    m_etapesParPasse = 1;
    m_etape = 0;
    m_passes = 1;
    m_passe = 0;
    m_nom.clear();
    m_precision = 3;
    m_idCollection = -1;
    m_chemin = "Exemple";
}

CSimulation::CSimulation(const CSimulation& source) : CObject(source) {
    copyValue(source);
}

CSimulation& CSimulation::operator=(const CSimulation& source) {
    if (this != &source) copyValue(source);
    return *this;
}

// A member missing from this list is lost by Clone and kept at its old value by assignment. The
// four progress counters are not copied, so assigning a study leaves the target's own progress as
// it was.
void CSimulation::copyValue(const CSimulation& source) {
    m_id = source.m_id;
    m_type = source.m_type;
    m_modeEtude = source.m_modeEtude;
    m_etatPage = source.m_etatPage;
    m_cache = source.m_cache;
    m_indexMemoire = source.m_indexMemoire;
    m_dataSim3D = source.m_dataSim3D;
    m_reseau = source.m_reseau;
    m_reseau3D = source.m_reseau3D;
    m_nom = source.m_nom;
    m_precision = source.m_precision;
    m_idCollection = source.m_idCollection;
    m_chemin = source.m_chemin;
    m_auteur = source.m_auteur;
    m_defini = source.m_defini;
    m_informations = source.m_informations;
    m_informationsCachees = source.m_informationsCachees;
    m_informationsVerrouillees = source.m_informationsVerrouillees;
    m_trace = source.m_trace;
    m_messageAlerte = source.m_messageAlerte;
    m_alerteAffichee = source.m_alerteAffichee;
    m_optionEtude = source.m_optionEtude;
    m_textesPage = source.m_textesPage;
}

std::unique_ptr<CSimulation> CSimulation::Clone() const {
    // A derived study without its own Clone would be cut down to its CSimulation part by the copy
    // below; the assertion catches this in debug builds.
    assert(typeid(*this) == typeid(CSimulation) && "a study class must override Clone");
    return std::make_unique<CSimulation>(*this);
}

void CSimulation::Reset() {
    m_id = -1;
    m_type = -1;
    m_modeEtude = -1;
    m_etatPage = -1;
    m_indexMemoire = -1;
    m_cache = 0;
    m_nom.clear();
    m_informations.clear();
    m_informationsCachees.clear();
    m_messageAlerte.clear();
    m_dataSim3D.Reset();
    m_reseau.Reset();
    m_reseau3D.Reset();
    m_precision = 5;
    // Depends on the user mode at the moment of the call, so a later change of mode does not alter
    // the author.
    m_auteur = GetUserMode() == kModeProf ? "Prof" : "Elève";
    m_defini = -1;
    m_trace = -1;
    m_informationsVerrouillees = 1;
    m_alerteAffichee = 1;
    m_optionEtude = 0;
    m_textesPage.clear();
}

// Serialize does not call this: the page texts form a separate block with its own version number,
// and reading must take place at the same point of the archive as writing.
void CSimulation::SerializeTextesPage(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1};
        ar.WriteStringList(m_textesPage);
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    m_textesPage = ar.ReadStringList();
}

int CSimulation::LigneTextePage(std::string_view cle, std::string_view nom) {
    // The key must be the name followed by at least one digit: for the name "L", "L12" gives 12,
    // while "L" and "L1a" give -1.
    if (cle.size() <= nom.size() || cle.substr(0, nom.size()) != nom) return -1;
    long long ligne = 0;
    for (const char c : cle.substr(nom.size())) {
        if (c < '0' || c > '9') return -1;
        // The value stops at the largest int, so a long run of digits cannot overflow; one more
        // multiplication by 10 still fits in a long long.
        ligne = std::min<long long>(ligne * 10 + (c - '0'), std::numeric_limits<int>::max());
    }
    return static_cast<int>(ligne);
}

// Removes the "key=value" texts whose line number lies beyond what the page offers, and returns
// true when nothing had to go. No declared limits means no check.
bool CSimulation::BorneTextesPage() {
    const std::vector<LignesPage> limites = GetLignesPage();
    if (limites.empty()) return true;
    const auto horsPage = [&limites](const std::string& texte) {
        const std::size_t egal = texte.find('=');
        // A text without '=' has no key to test and is kept.
        if (egal == std::string::npos) return false;
        const std::string_view cle = std::string_view(texte).substr(0, egal);
        return std::any_of(limites.begin(), limites.end(), [cle](const LignesPage& l) {
            const int ligne = LigneTextePage(cle, l.nom);
            return ligne >= l.lignes;
        });
    };
    const auto fin = std::remove_if(m_textesPage.begin(), m_textesPage.end(), horsPage);
    // Compared before the erase, after which the old end no longer exists.
    const bool bornes = fin == m_textesPage.end();
    m_textesPage.erase(fin, m_textesPage.end());
    return bornes;
}

int CSimulation::PlotGraphe(CDataGraphe&) {
    return 0;
}

std::string CSimulation::GetInformations() const {
    // Only the returned text is shortened; the member and the archive keep it whole.
    return premiersCaracteres(m_informations, kLargeurColonne);
}

std::string CSimulation::GetInformationsCachees() const {
    return premiersCaracteres(m_informationsCachees, kLargeurColonne);
}

void CSimulation::SetMessageAlerte(const std::string& texte) {
    // An empty text clears the flag but keeps the last message. Setting that same message again
    // therefore does not raise the flag; a different one does.
    if (texte.empty()) {
        m_alerteAffichee = 0;
        return;
    }
    if (m_messageAlerte.empty() || texte != m_messageAlerte) {
        m_messageAlerte = texte;
        m_alerteAffichee = 1;
    }
}

bool CSimulation::SetCache(int cache) {
    if (GetUserMode() != kModeProf) return false;
    m_cache = cache;
    return true;
}

bool CSimulation::IsCache(int bits) const {
    return GetUserMode() != kModeProf && (m_cache & bits) != 0;
}

// The code is rebuilt from both flags, so changing one keeps the other; SetCache still refuses
// outside teacher mode.
bool CSimulation::SetCache1(bool cache) { return SetCache((TestCache2() ? 2 : 0) + (cache ? 1 : 0)); }

bool CSimulation::SetCache2(bool cache) { return SetCache((TestCache1() ? 1 : 0) + (cache ? 2 : 0)); }

bool CSimulation::setCache3(int bit, bool cache) {
    // The three flags form a code from 0 to 7: from 5, setting bit 1 gives 7 and clearing bit 0
    // gives 4.
    const int code = (IsCache3Bit0() ? 1 : 0) + (IsCache3Bit1() ? 2 : 0) + (IsCache3Bit2() ? 4 : 0);
    return SetCache(cache ? code | (1 << bit) : code & ~(1 << bit));
}

bool CSimulation::IsCache1EnModeEleve() const { return GetUserMode() != kModeProf && TestCache1(); }

bool CSimulation::IsCache2EnModeEleve() const { return GetUserMode() != kModeProf && TestCache2(); }

int CSimulation::GetNbPoints() const {
    switch (m_precision) {
    case 1:
        return 25;
    case 2:
        return 50;
    case 4:
        return 200;
    case 5:
        return 400;
    // Covers precision 3 and any value outside 1 to 5.
    default:
        return 100;
    }
}

// Comes before SetNbEtapes, since it puts the steps per pass back to 1.
void CSimulation::InitProgression(int passes) {
    m_etapesParPasse = 1;
    m_passes = passes;
    m_passe = 0;
    m_etape = 0;
    UpdateProgression();
}

void CSimulation::NextPasse() {
    ++m_passe;
    m_etape = 0;
    UpdateProgression();
}

// The count applies to all passes, including those already done, so a different count in mid-run
// rescales the whole percentage.
void CSimulation::SetNbEtapes(int etapes) {
    m_etapesParPasse = etapes;
    m_etape = 0;
    UpdateProgression();
}

void CSimulation::NextEtape() {
    NextEtapes(1);
}

void CSimulation::NextEtapes(int etapes) {
    m_etape += etapes;
    UpdateProgression();
}

int CSimulation::UpdateProgression() {
    // Passes done and steps of the current one over the total: with 50 steps, 2 passes, pass 1 and
    // step 25, (50 + 25) * 100 / 100 gives 75. A total of 0 reads as 100. The products use long
    // long so that large step counts do not overflow an int.
    const long long d = static_cast<long long>(m_etapesParPasse) * m_passes;
    const long long pourcentage =
        d <= 0 ? 100 : (static_cast<long long>(m_etapesParPasse) * m_passe + m_etape) * 100 / d;
    const int position = static_cast<int>(pourcentage);
    ShowProgress(position, 100, true);
    return position;
}

void CSimulation::EndProgression() {
    ShowProgress(-1, 100);
}

// Both branches must list the fields in the same order, since nothing in the archive names them. A
// new field goes at the end, under a higher version number and with a default for older archives.
void CSimulation::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{3} << std::int32_t{m_id} << std::int32_t{m_type} << std::int32_t{m_modeEtude}
           << std::int32_t{m_etatPage} << std::int32_t{m_cache} << std::int32_t{m_indexMemoire} << m_nom
           << std::int32_t{m_precision} << std::int32_t{m_idCollection} << m_chemin << m_auteur
           << std::int32_t{m_defini};
        m_dataSim3D.Serialize(ar);
        m_reseau.Serialize(ar);
        m_reseau3D.Serialize(ar);
        ar << m_informations << m_informationsCachees << std::int32_t{m_informationsVerrouillees}
           << std::int32_t{m_trace} << m_messageAlerte << std::int32_t{m_optionEtude};
        return;
    }
    std::int32_t version = 0, id = 0, type = 0, mode = 0, etatPage = 0, cache = 0, indexMemoire = 0,
                 precision = 0, idCollection = 0, defini = 0;
    ar >> version >> id >> type >> mode >> etatPage >> cache >> indexMemoire >> m_nom >> precision >>
        idCollection >> m_chemin >> m_auteur >> defini;
    m_id = id;
    m_type = type;
    m_modeEtude = mode;
    m_etatPage = etatPage;
    m_cache = cache;
    m_indexMemoire = indexMemoire;
    m_precision = precision;
    m_idCollection = idCollection;
    m_defini = defini;
    m_dataSim3D.Serialize(ar);
    m_reseau.Serialize(ar);
    m_reseau3D.Serialize(ar);
    // Archives of version 1 end before these fields, which then take the values that Reset gives.
    if (version >= 2) {
        std::int32_t verrou = 0, trace = 0;
        ar >> m_informations >> m_informationsCachees >> verrou >> trace >> m_messageAlerte;
        m_informationsVerrouillees = verrou;
        m_trace = trace;
    } else {
        m_informations.clear();
        m_informationsCachees.clear();
        m_messageAlerte.clear();
        m_informationsVerrouillees = 1;
        m_trace = -1;
    }
    // Not archived: a study that has been read starts with the flag raised.
    m_alerteAffichee = 1;
    if (version >= 3) {
        std::int32_t option = 0;
        ar >> option;
        m_optionEtude = option;
    } else {
        m_optionEtude = 0;
    }
}
