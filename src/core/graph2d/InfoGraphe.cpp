/*
 * Gives a graph's appearance its defaults, records which per-axis settings have been changed, and
 * archives the whole. The constructor runs Reset, so a record holds usable values before Serialize
 * reads over them. SetFormat and SetEspacement raise their flags by comparing the new value with
 * the stored one, so the comparison has to come before the store. Serialize writes and reads one
 * fixed sequence without field names, so both branches must keep the same order and widths.
 */
#include "core/graph2d/InfoGraphe.h"

#include "core/platform/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CInfoGraphe, CObject, 1)

void CInfoGraphe::Reset() {
    m_titreAffiche = 1;
    m_legendesAffichees = 1;
    m_grille = 1;
    m_modeYY = 0;
    m_axeZero = 0;
    m_couleurFond = RGB(250, 250, 250);
    m_policeTitre = {"Arial", 12, RGB(255, 0, 0), 0};
    m_policeAxes = {"Arial", 10, RGB(255, 0, 0), 0};
    m_policeGraduations = {"Arial", 10, RGB(0, 0, 255), 0};
    m_format.fill("Automatique");
    m_formatImpose.fill(0);
    m_espacementModifie.fill(0);
    m_espacement.fill(1.0);
    m_entierAxe.fill(5);
}

namespace {
bool equalsNoCase(const std::string& a, const std::string& b) {
    // Equal lengths let one index walk both strings; only the letters A to Z are folded, so
    // accented letters must match exactly.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

void storePolice(CArchive& ar, const CPoliceGraphe& police) {
    ar << police.m_nom << std::int32_t{police.m_taille} << std::uint32_t{police.m_couleur}
       << std::int32_t{police.m_reserve};
}

// Reads into fixed-width locals so that the widths taken from the archive match those storePolice
// wrote, whatever the members' own types.
void loadPolice(CArchive& ar, CPoliceGraphe& police) {
    std::int32_t taille = 0, reserve = 0;
    std::uint32_t couleur = 0;
    ar >> police.m_nom >> taille >> couleur >> reserve;
    police.m_taille = taille;
    police.m_couleur = couleur;
    police.m_reserve = reserve;
}

void loadInts(CArchive& ar, std::array<int, 3>& values) {
    for (int& v : values) {
        std::int32_t read = 0;
        ar >> read;
        v = read;
    }
}
} // namespace

void CInfoGraphe::SetFormat(int axe, const std::string& format) {
    if (axe < 0 || axe > 2) return;
    const auto i = static_cast<std::size_t>(axe);
    // The search is case-sensitive. From "Automatique", setting "0.00" raises the flag to 1,
    // setting "0.00" again leaves it at 1, and "Automatique" brings it back to 0.
    if (format.find("Auto") != std::string::npos)
        m_formatImpose[i] = 0;
    else if (!equalsNoCase(format, m_format[i]))
        m_formatImpose[i] = 1;
    m_format[i] = format;
}

void CInfoGraphe::SetEspacement(int axe, double espacement) {
    if (axe < 0 || axe > 2) return;
    const auto i = static_cast<std::size_t>(axe);
    // The comparison is exact and the flag is not cleared here: from 1.0, setting 2.0 raises it,
    // and going back to 1.0 leaves it at 1.
    if (espacement != m_espacement[i]) m_espacementModifie[i] = 1;
    m_espacement[i] = espacement;
}

void CInfoGraphe::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << std::int32_t{m_titreAffiche} << std::int32_t{m_legendesAffichees}
           << std::int32_t{m_grille} << std::int32_t{m_modeYY} << std::int32_t{m_axeZero}
           << std::uint32_t{m_couleurFond};
        storePolice(ar, m_policeTitre);
        storePolice(ar, m_policeAxes);
        storePolice(ar, m_policeGraduations);
        for (const auto& f : m_format)
            ar << f;
        for (int v : m_formatImpose)
            ar << std::int32_t{v};
        for (double v : m_espacement)
            ar << v;
        for (int v : m_entierAxe)
            ar << std::int32_t{v};
        for (int v : m_espacementModifie)
            ar << std::int32_t{v};
    } else {
        std::int32_t version = 0, titre = 0, legendes = 0, grille = 0, modeYY = 0, axeZero = 0;
        std::uint32_t fond = 0;
        ar >> version >> titre >> legendes >> grille >> modeYY >> axeZero >> fond;
        m_titreAffiche = titre;
        m_legendesAffichees = legendes;
        m_grille = grille;
        m_modeYY = modeYY;
        m_axeZero = axeZero;
        m_couleurFond = fond;
        loadPolice(ar, m_policeTitre);
        loadPolice(ar, m_policeAxes);
        loadPolice(ar, m_policeGraduations);
        for (auto& f : m_format)
            ar >> f;
        loadInts(ar, m_formatImpose);
        for (double& v : m_espacement)
            ar >> v;
        // The int arrays come back in the order written: m_entierAxe sits between the spacings and
        // their changed flags.
        loadInts(ar, m_entierAxe);
        loadInts(ar, m_espacementModifie);
    }
}
