/*
 * Holds reaction lines with a parallel list of constants and moves them between memory, the
 * archive and a one-line text. The two lists are tied by index alone, so the text reader fills
 * them in step, one push to each per line kept. The remaining lists and parameters pass through
 * reset, copy and archive unchanged.
 */
#include "core/studies/thermo/equilibria/Equilibres.h"

#include "core/platform/ArchiveArrays.h"
#include "core/platform/Archive.h"
#include "core/text/NumberFormat.h"

#include <cstdint>

IMPLEMENT_SERIAL(CEquilibres, CSimulation, 1)

CEquilibres::CEquilibres() { CEquilibres::Reset(); }

// The members are copied through the assignment, so the list of fields to copy is kept in one
// place.
CEquilibres::CEquilibres(const CEquilibres& source) : CSimulation(source) { *this = source; }

CEquilibres& CEquilibres::operator=(const CEquilibres& source) {
    if (this == &source) return *this;
    CSimulation::Assign(source);
    m_reactions = source.m_reactions;
    m_constantes = source.m_constantes;
    m_textes2 = source.m_textes2;
    m_entiers = source.m_entiers;
    m_reels3 = source.m_reels3;
    m_reels4 = source.m_reels4;
    m_parametre1 = source.m_parametre1;
    m_parametre2 = source.m_parametre2;
    m_parametre3 = source.m_parametre3;
    m_parametre4 = source.m_parametre4;
    m_parametreEntier = source.m_parametreEntier;
    // Set last, so that the type is this study's own whatever the base assignment copied.
    SetType(kTypeEquilibres);
    return *this;
}

void CEquilibres::Reset() {
    CSimulation::Reset();
    m_reactions.clear();
    m_constantes.clear();
    m_textes2.clear();
    m_entiers.clear();
    m_reels3.clear();
    m_reels4.clear();
    m_parametre1 = 298.0;
    m_parametre2 = 1.0;
    m_parametre3 = 1.0;
    m_parametre4 = 0.0;
    m_parametreEntier = 0;
    SetType(kTypeEquilibres);
}

int CEquilibres::PlotGraphe(CDataGraphe&) { return -1; }

void CEquilibres::Serialize(CArchive& ar) {
    CSimulation::Serialize(ar);
    if (ar.IsStoring()) {
        // The leading 1 is the version. Nothing in the stream names the fields, so their order
        // must match the reads below.
        ar << std::int32_t{1} << m_parametre1 << m_parametre2 << m_parametre3 << m_parametre4
           << std::int32_t{m_parametreEntier};
        ar.WriteStringList(m_reactions);
        WriteDoubleArray(ar, m_constantes);
        ar.WriteStringList(m_textes2);
        WriteIntArray(ar, m_entiers);
        WriteDoubleArray(ar, m_reels3);
        WriteDoubleArray(ar, m_reels4);
        return;
    }
    std::int32_t version = 0;
    double p1 = 0, p2 = 0, p3 = 0, p4 = 0;
    std::int32_t entier = 0;
    ar >> version >> p1 >> p2 >> p3 >> p4 >> entier;
    // Everything is read into locals first: if a read throws, this class's members keep their
    // earlier values.
    auto reactions = ar.ReadStringList();
    auto constantes = ReadDoubleArray(ar);
    auto textes2 = ar.ReadStringList();
    auto entiers = ReadIntArray(ar);
    auto reels3 = ReadDoubleArray(ar);
    auto reels4 = ReadDoubleArray(ar);
    m_parametre1 = p1;
    m_parametre2 = p2;
    m_parametre3 = p3;
    m_parametre4 = p4;
    m_parametreEntier = entier;
    m_reactions = std::move(reactions);
    m_constantes = std::move(constantes);
    m_textes2 = std::move(textes2);
    m_entiers = std::move(entiers);
    m_reels3 = std::move(reels3);
    m_reels4 = std::move(reels4);
}

std::string CEquilibres::GetContenuCollection() const {
    std::string contenu;
    for (std::size_t i = 0; i < m_reactions.size(); ++i) {
        if (i > 0) contenu += "#";
        // The lists may differ in length: a reaction without a constant of its own is written with
        // 0.
        const double k = i < m_constantes.size() ? m_constantes[i] : 0.0;
        contenu += m_reactions[i] + "|" + FormatNombreCollection(k);
    }
    return contenu;
}

void CEquilibres::SetContenuCollection(const std::string& contenu) {
    m_reactions.clear();
    m_constantes.clear();
    std::size_t debut = 0;
    // For "a|2#b|3", debut goes 0, 4, then 8, past the size of 7. The limit counts the lines kept,
    // not those skipped.
    while (debut <= contenu.size() && static_cast<int>(m_reactions.size()) < kMaxLignesContenu) {
        std::size_t fin = contenu.find('#', debut);
        if (fin == std::string::npos) fin = contenu.size();
        const std::string ligne = contenu.substr(debut, fin - debut);
        const std::size_t barre = ligne.find('|');
        // Without a bar, barre is npos and substr takes the whole line as the reaction; k then
        // stays 0.
        const std::string reaction = ligne.substr(0, barre);
        if (!reaction.empty()) {
            double k = 0.0;
            if (barre != std::string::npos && !LireNombreSaisi(ligne.substr(barre + 1), k)) k = 0.0;
            m_reactions.push_back(reaction);
            m_constantes.push_back(k);
        }
        debut = fin + 1;
    }
}
