/*
 * Keeps the selections that make up one solution, together with the solution's volume in mL,
 * against which concentrations are computed. Add stores an entry as it is, while Ajouter converts
 * or merges it and may raise the volume. A mixture stays a single entry until DecodeTexte replaces
 * it by its compounds, scaled to the volume taken. EncodeTexte writes the text form, entries
 * separated by $ and fields by #, that DecodeTexte and AjouterAbsents split again.
 */
#include "core/species/SelectionListe.h"

#include "core/app/UserMode.h"
#include "core/collectionfiles/MelangeRows.h"
#include "core/platform/Archive.h"
#include "core/species/EspecesAbsentes.h"
#include "core/species/GrilleCellules.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/NombreChamp.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CSelectionListe, CObject, 1)

namespace {

// A typed amount with its digits (0.0437 mol/L, not 0.044).
std::string nombre(double x) {
    return FormatNombreChamp(x, 0, 3);
}

} // namespace

CSelectionListe::CSelectionListe(const CSelectionListe& other)
    : CObject(other), m_solution(other.m_solution), m_volume(other.m_volume), m_idMelange(other.m_idMelange),
      m_nom(other.m_nom), m_info(other.m_info), m_volumeReference(other.m_volumeReference),
      m_selections(CopieObjets(other.m_selections)) {}

CSelectionListe& CSelectionListe::operator=(const CSelectionListe& other) {
    // The copy is completed before anything here changes, so an exception while copying leaves
    // this list as it was.
    if (this != &other) {
        CSelectionListe copie(other);
        *this = std::move(copie);
    }
    return *this;
}

void CSelectionListe::RemplirTable(CGrilleCellules& grille, bool toutCacher) const {
    grille.SetNumberRows(GetSize());
    grille.ClearRowKinds();
    const bool eleve = GetUserMode() == kModeEleve;
    for (int i = 0; i < GetSize(); ++i) {
        const CQuantite& q = m_selections[static_cast<std::size_t>(i)]->m_quantite;
        grille.SetRowHeading(i, GetNom(i));
        grille.SetRowKind(i, q.m_type);
        std::string texte;
        // In student mode an entry's own mark hides it whatever its type; in other modes that mark
        // has no effect on the table.
        if (eleve && IsCache(i)) {
            texte = kTexteCache;
        } else if (toutCacher && (q.m_type == 0 || q.m_type == 2 || q.m_type == 3 || q.m_type == 4)) {
            texte = kTexteCache;
        } else {
            switch (q.m_type) {
            case 0:
                texte = nombre(q.m_valeur) + " mol/L";
                break;
            case 2:
                texte = nombre(q.m_valeur) + " mole";
                break;
            case 3:
                // For this type m_valeur2 is the volume and m_valeur the concentration, so they
                // are printed in reverse order of their fields.
                texte = nombre(q.m_valeur2) + " mL à " + nombre(q.m_valeur) + " mol/L";
                break;
            case 4:
                texte = nombre(q.m_valeur) + " g";
                break;
            case 6:
                texte = "volume indiqué prélevé";
                break;
            default:
                texte = GetNom(i);
                break;
            }
        }
        grille.SetCellText(0, i, texte);
    }
}

std::string CSelectionListe::GetNom(int i) const {
    return valide(i) ? m_selections[static_cast<std::size_t>(i)]->GetNom() : std::string();
}

double CSelectionListe::GetConcentrationEspece(int i, int index) {
    return valide(i) ? m_selections[static_cast<std::size_t>(i)]->GetConcentrationEspece(index, m_volume) : 0.0;
}

int CSelectionListe::GetIdCompose(int i) const {
    return valide(i) ? m_selections[static_cast<std::size_t>(i)]->m_idCompose : -1;
}

// With an index outside the list the four outputs are left untouched, so callers initialise them
// first.
void CSelectionListe::GetQuantite(int i, int& type, double& a, double& b, int& cache) const {
    if (valide(i)) m_selections[static_cast<std::size_t>(i)]->GetQuantite(type, a, b, cache);
}

void CSelectionListe::SetQuantite(int i, int type, double a, double b, int cache) {
    if (valide(i)) m_selections[static_cast<std::size_t>(i)]->SetQuantite(type, a, b, cache);
}

void CSelectionListe::SetCache(int i, int v) {
    // The mark becomes 1 or -1: passing 0 stores -1, not 0.
    if (valide(i)) m_selections[static_cast<std::size_t>(i)]->m_quantite.m_cache = v > 0 ? 1 : -1;
}

int CSelectionListe::GetNbCaches() const {
    int n = 0;
    for (int i = 0; i < GetSize(); ++i)
        if (IsCache(i)) ++n;
    return n;
}

bool CSelectionListe::IsCache(int i) const {
    return valide(i) && m_selections[static_cast<std::size_t>(i)]->m_quantite.IsCache();
}

// Mixes one more compound into the solution. Amounts in moles and volumes of solution are first
// turned into concentrations (type 0), then added to the entry of the same compound if there is
// one. For example, 50 mL at 0.2 mol/L poured into 100 mL at 0.1 mol/L gives 150 mL, where each
// share is 0.0667 mol/L, hence 0.133 mol/L when the compound is the same.
void CSelectionListe::Ajouter(const CSelection& selection) {
    int k = -1;
    // The search does not stop at the first match, so among duplicates the last entry receives the
    // sum.
    for (int i = 0; i < GetSize(); ++i)
        if (m_selections[static_cast<std::size_t>(i)]->m_idCompose == selection.m_idCompose) k = i;
    int type = 0;
    double a = 0.0;
    double b = 0.0;
    int cache = 0;
    selection.GetQuantite(type, a, b, cache);
    CSelection e(selection.m_idCompose, type, a, b, cache);
    if (type == 2) {
        // The volume is in mL: 0.01 mol in 200 mL gives 0.01 / 0.2 = 0.05 mol/L. Without a
        // positive volume the concentration is 0.
        e.SetQuantite(0, m_volume > 0.0 ? a / (m_volume * 0.001) : 0.0, 0.0, cache);
    } else if (type == 3) {
        // Each compound is diluted by its own concentration; the marks stay as they were.
        const double total = m_volume + a;
        // A mixture entry or a compound the database lacks has no concentration to dilute: it stays.
        const CSorvekDataBase* base = GetSorvekDataBase();
        for (auto& s : m_selections) {
            if (s->m_melange != 0 || !base || !base->GetComposeListe()->GetById(s->m_idCompose)) continue;
            // Needs the volume from before the addition, which is why m_volume is updated only
            // after the loop.
            const double c = total > 0.0 ? s->GetConcentrationCompose(m_volume) * m_volume / total : 0.0;
            s->SetQuantite(0, c, 0.0, s->m_quantite.m_cache);
        }
        e.SetQuantite(0, total > 0.0 ? a * b / total : 0.0, 0.0, cache);
        m_volume = total;
    }
    if (k < 0) {
        m_selections.push_back(std::make_unique<CSelection>(std::move(e)));
        return;
    }
    CSelection& existante = *m_selections[static_cast<std::size_t>(k)];
    // Both terms are read at the current m_volume, already raised when a volume of solution was
    // added.
    const double somme = existante.GetConcentrationCompose(m_volume) + e.GetConcentrationCompose(m_volume);
    // The merged entry becomes a plain concentration and keeps its own hidden mark; the mark of
    // the added selection is dropped.
    existante.SetQuantite(0, somme, 0.0, existante.m_quantite.m_cache);
}

void CSelectionListe::Add(const CSelection& selection) {
    m_selections.push_back(std::make_unique<CSelection>(selection));
}

// Destroys the selection and shifts the following indexes down by one; pointers obtained from
// GetAt for it become invalid.
void CSelectionListe::RemoveAt(int i) {
    if (valide(i)) m_selections.erase(m_selections.begin() + i);
}

// The list keeps ownership of the selection returned.
CSelection* CSelectionListe::GetAt(int i) {
    return valide(i) ? m_selections[static_cast<std::size_t>(i)].get() : nullptr;
}

const CSelection* CSelectionListe::GetAt(int i) const {
    return valide(i) ? m_selections[static_cast<std::size_t>(i)].get() : nullptr;
}

int CSelectionListe::EncodeTexte(std::string& texte) const {
    texte.clear();
    for (int i = 0; i < GetSize(); ++i) {
        int type = 0;
        double a = 0.0;
        double b = 0.0;
        int cache = 0;
        GetQuantite(i, type, a, b, cache);
        // The separator goes between entries only, so an empty list gives an empty text.
        if (i > 0) texte += "$";
        // Stored in mixture collections: every digit that the value needs survives.
        texte += GetNom(i) + "#" + FormatEntier(type) + "#" + FormatNombreCollection(a) + "#" +
                 FormatNombreCollection(b) + "#" +
                 FormatEntier(cache);
    }
    return GetSize();
}

// Replaces each mixture by the compounds written in its text, for a solution of volumeMl. Parts
// whose name the database does not know are dropped, which means all of them when there is no
// database.
void CSelectionListe::DecodeTexte(double volumeMl) {
    if (!HasType1()) return;
    const CSorvekDataBase* base = GetSorvekDataBase();
    const CDataComposeListe* composes = base ? base->GetComposeListe() : nullptr;
    ListeObjets<CSelection> nouvelles;
    // Parts of a mixture are appended to the list being walked, so they come after every entry that was
    // there before.
    for (std::size_t i = 0; i < m_selections.size(); ++i) {
        // Stays valid while parts are appended below: the list may move its pointers, but not the
        // selections they own.
        const CSelection& s = *m_selections[i];
        if (s.m_melange != 1) {
            nouvelles.push_back(std::make_unique<CSelection>(s));
            continue;
        }
        // Concentrations are diluted from the volume taken into the solution; amounts (mol, volume of a
        // solution, mass) are those of the mixture's reference volume, of which only the volume taken comes.
        const double pris = s.m_quantite.m_valeur2;
        // Taking 20 mL into 100 mL gives a factor of 0.2, so 0.5 mol/L becomes 0.1 mol/L. With a
        // reference of 1000 mL the share below is 0.02, so 2 mol become 0.04 mol. If volumeMl is
        // not positive, both are 1 and the amounts stay as written.
        const double facteur = volumeMl > 0.0 ? pris / volumeMl : 1.0;
        const double reference = s.m_volumeReference > 0.0 ? s.m_volumeReference : kVolumeReferenceDefaut;
        const double part = volumeMl > 0.0 ? pris / reference : 1.0;
        // A mixture hidden as a whole hides each of its parts.
        const bool melangeCache = s.m_quantite.IsCache();
        std::vector<std::string> parties;
        SplitString(s.m_contenu, "$", parties);
        for (const std::string& partie : parties) {
            std::vector<std::string> champs;
            SplitString(partie, "#", champs);
            if (champs.empty()) continue;
            const int id = composes ? composes->GetIdByNom(champs[0]) : -1;
            if (id < 0) continue;
            // A name alone is accepted as a compound at concentration 0.
            if (champs.size() == 1) {
                nouvelles.push_back(std::make_unique<CSelection>(id, 0, 0.0, 0.0, melangeCache ? 1 : 0));
                continue;
            }
            // Fields missing at the end of a part read as empty text rather than past the end of
            // the vector.
            auto champ = [&champs](std::size_t n) { return n < champs.size() ? champs[n] : std::string(); };
            const int type = ParseEntier(champ(1));
            double a = ParseNombre(champ(2));
            const double b = ParseNombre(champ(3));
            const int cache = melangeCache ? 1 : ParseEntier(champ(4));
            // One unusable number discards the whole part, before it could spread into later sums.
            if (!std::isfinite(a) || !std::isfinite(b)) continue;
            // Only a is scaled. For a volume of solution, b is its concentration, which does not
            // change with the volume taken.
            if (type == 0 || type == 1)
                a *= facteur;
            else if (type >= 2 && type <= 5)
                a *= part;
            // Created as a plain compound, so the outer loop merely copies it when it gets there
            // and the walk ends.
            m_selections.push_back(std::make_unique<CSelection>(id, type, a, b, cache));
        }
    }
    m_selections = std::move(nouvelles);
}

bool CSelectionListe::HasType1() const {
    for (const auto& s : m_selections)
        if (s->m_melange == 1) return true;
    return false;
}

// The output is written in either case; the return value tells a sum of 0 from the absence of any
// type 3 entry. Volumes taken from mixtures, of type 6, are not counted.
bool CSelectionListe::GetVolumePreleve(double& volumeMl) const {
    bool trouve = false;
    double somme = 0.0;
    for (const auto& s : m_selections)
        if (s->m_quantite.m_type == 3) {
            somme += s->m_quantite.m_valeur2;
            trouve = true;
        }
    volumeMl = somme;
    return trouve;
}

// An unexpanded mixture counts too, since its amount is of type 6.
bool CSelectionListe::HasNonConcentration() const {
    for (const auto& s : m_selections)
        if (s->m_quantite.m_type != 0) return true;
    return false;
}

// Adds a French description of each compound or species that the selections, including the parts
// of mixtures, refer to and the database lacks. Without a database nothing is added. The optional
// gardees list serves only to name a missing species by its formula instead of its number.
void CSelectionListe::AjouterAbsents(std::vector<std::string>& absents, const CDataEspeceListe* gardees) const {
    const CSorvekDataBase* base = GetSorvekDataBase();
    if (!base) return;
    const auto ajouter = [&absents](std::string texte) { AjouterAbsent(absents, std::move(texte)); };
    const auto compose = [&](int id, const std::string& nom) {
        const CDataCompose* c = base->GetComposeListe()->GetById(id);
        const std::string nomCompose = "« " + (c ? c->m_nom : nom) + " »";
        if (!c) {
            ajouter(nom.empty() ? "le composé n° " + FormatEntier(id) : "le composé " + nomCompose);
            return;
        }
        // Limits the declared count to the identifiers actually held, so the loop cannot run past
        // the vector; a negative count gives no species.
        const int n = std::clamp(c->m_nbEspeces, 0, static_cast<int>(c->m_idEspece.size()));
        for (int j = 0; j < n; ++j) {
            const int idEspece = c->m_idEspece[static_cast<std::size_t>(j)];
            if (base->GetEspeceById(idEspece)) continue;
            // Identifiers of 0 or less are not looked up; they are reported as an undefined
            // species.
            const CDataEspece* copie = gardees && idEspece > 0 ? gardees->GetById(idEspece) : nullptr;
            const std::string espece = copie                ? "l'espèce « " + copie->GetFormule() + " »"
                                       : idEspece > 0 ? "l'espèce n° " + FormatEntier(idEspece)
                                                      : std::string("une espèce non définie");
            ajouter(espece + " du composé " + nomCompose);
        }
    };
    for (const auto& s : m_selections) {
        if (s->m_melange != 1) {
            compose(s->m_idCompose, s->m_nom);
            continue;
        }
        std::vector<std::string> parties;
        SplitString(s->m_contenu, "$", parties);
        for (const std::string& partie : parties) {
            std::vector<std::string> champs;
            SplitString(partie, "#", champs);
            if (champs.empty() || champs[0].empty()) continue;
            // Parts are found by name, as in DecodeTexte, so what is reported here is what the
            // expansion would drop.
            const int id = base->GetComposeListe()->GetIdByNom(champs[0]);
            if (id < 0)
                ajouter("le composé « " + champs[0] + " » du mélange « " + s->m_nom + " »");
            else
                compose(id, champs[0]);
        }
    }
}

// The selections come before the version number in the record, so they have to be read first,
// whatever the version.
void CSelectionListe::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        WriteObjets(ar, m_selections);
        ar << std::int32_t{2} << std::int32_t{m_solution} << m_volume << std::int32_t{m_idMelange} << m_nom
           << m_info << m_volumeReference;
        return;
    }
    ListeObjets<CSelection> lues = ReadObjets<CSelection>(ar, kMaxElementsListe);
    std::int32_t version = 0;
    ar >> version >> m_solution >> m_volume;
    if (version >= 2) {
        ar >> m_idMelange >> m_nom >> m_info >> m_volumeReference;
    } else {
        m_idMelange = -1;
        m_nom.clear();
        m_info.clear();
        m_volumeReference = 1000.0;
    }
    // Replaced last, so a read that throws leaves the former selections in place.
    m_selections = std::move(lues);
}
