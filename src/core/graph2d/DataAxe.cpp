#include "core/graph2d/DataAxe.h"

#include "core/platform/Archive.h"

#include <cstdint>
#include <cstdlib>

IMPLEMENT_SERIAL(CDataAxe, CObject, 1)

void CDataAxe::SetTitre(int priorite, const std::string& titre) {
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

// The C library's integer conversion: leading blanks, a sign, digits; 0 when there are none.
int leadingInt(const std::string& field) {
    const long v = std::strtol(field.c_str(), nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int>(v);
}
} // namespace

bool CDataAxe::IsInListe(const std::string& liste, int n) {
    if (liste.empty()) return false;
    if (isTous(liste)) return true;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = liste.find(',', start);
        if (leadingInt(liste.substr(start, comma == std::string::npos ? std::string::npos : comma - start)) ==
            n)
            return true;
        if (comma == std::string::npos) return false;
        start = comma + 1;
    }
}

void CDataAxe::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1};
        m_echelle.Serialize(ar);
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
