/*
 * Decides which title an axis keeps, tests whether a number belongs to a selection text, and
 * stores the axis. An automatic title is built from the axis's current quantity, transformation
 * and function text, so these must be set before SetTitreAuto is called. It then passes the same
 * priority test as a title given directly.
 */
#include "core/graph2d/DataAxe.h"

#include "core/text/TitreGrandeur.h"

#include "core/platform/Archive.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <cstdint>

IMPLEMENT_SERIAL(CDataAxe, CObject, 1)

void CDataAxe::SetTitre(int priorite, const std::string& titre) {
    // Equal priority is enough, so a later study title replaces an earlier one. Once a title is
    // stored at 2, calls with 0 or 1 leave it alone.
    if (priorite >= m_prioriteTitre) {
        m_titre = titre;
        m_prioriteTitre = priorite;
    }
    if (m_prioriteTitre == kPrioriteProvisoire) m_prioriteTitre = kPrioriteEtude;
}

namespace {
bool isTous(const std::string& text) {
    std::string lower = text;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower == "tous";
}
} // namespace

bool CDataAxe::IsInListe(const std::string& liste, int n) {
    if (liste.empty()) return false;
    // Only the whole text counts as the word: "tous,3" goes on to the field loop.
    if (isTous(liste)) return true;
    // Each field is read as the C library reads an integer: a field without digits is 0.
    const int count = CountFields(liste, ",");
    for (int i = 0; i < count; ++i)
        if (ParseEntier(ExtractField(liste, ",", i)) == n) return true;
    return false;
}

void CDataAxe::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1};
        m_echelle.Serialize(ar);
        // The fixed-width values keep the layout independent of the size of int. The reading
        // branch must follow exactly this order.
        ar << std::int32_t{m_index} << std::int32_t{m_grandeur} << std::int32_t{m_item}
           << std::int32_t{m_transformation} << m_fonction << m_titre << std::int32_t{m_prioriteTitre}
           << m_listeCourbes << m_listeIndicateurs << m_borneMin << m_borneMax << std::int32_t{m_graduation}
           << m_volumeReference;
        m_labels.Serialize(ar);
    } else {
        std::int32_t version = 0, index = 0, grandeur = 0, item = 0, transformation = 0, priorite = 0,
                     graduation = 0;
        ar >> version;
        m_echelle.Serialize(ar);
        ar >> index >> grandeur >> item >> transformation >> m_fonction >> m_titre >> priorite >>
            m_listeCourbes >> m_listeIndicateurs >> m_borneMin >> m_borneMax >> graduation >>
            m_volumeReference;
        m_labels.Serialize(ar);
        m_index = index;
        m_grandeur = grandeur;
        m_item = item;
        m_transformation = transformation;
        m_prioriteTitre = priorite;
        m_graduation = graduation;
    }
}

void CDataAxe::SetTitreAuto(int priorite, const std::string& nomDonne, const std::string& variable) {
    SetTitre(priorite, GetTitreGrandeur(m_grandeur, m_transformation, m_fonction, nomDonne, variable));
}
