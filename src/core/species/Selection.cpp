/*
 * Ties a chosen compound or mixture to the species database: looks up its name, supplies the molar
 * mass its amount needs, and writes or reads its record. A species concentration is obtained
 * through the compound's, so both paths refresh the molar mass. Without a database the lookups
 * fall back on the stored name, the default volume or 0.
 */
#include "core/species/Selection.h"

#include "core/collectionfiles/MelangeRows.h"
#include "core/platform/Archive.h"
#include "core/species/SorvekDataBase.h"

#include <cstdint>

IMPLEMENT_SERIAL(CSelection, CObject, 1)

CSelection::CSelection(int idCompose, int type, double a, double b, int cache) : m_idCompose(idCompose) {
    m_quantite.Set(type, a, b, cache);
    // m_melange is still 0 and m_nom empty here, so a compound missing from the database ends up
    // with an empty name.
    m_nom = GetNom();
}

CSelection::CSelection(int idCompose, std::string nom, std::string info, std::string contenu, double volumeMl,
                       int cache, double volumeReference)
    : m_melange(1), m_idCompose(idCompose), m_nom(std::move(nom)), m_contenu(std::move(contenu)),
      m_info(std::move(info)), m_volumeReference(volumeReference) {
    m_quantite.Set(6, volumeMl, 0.0, cache);
    // Written as a negated test so that NaN is replaced too, not only zero and negative volumes.
    if (!(m_volumeReference > 0.0)) {
        const CSorvekDataBase* base = GetSorvekDataBase();
        m_volumeReference = base ? base->GetVolumeMelangeDefaut(idCompose) : kVolumeReferenceDefaut;
    }
}

std::string CSelection::GetNom() const {
    if (m_melange != 0) return m_nom;
    const CSorvekDataBase* base = GetSorvekDataBase();
    const CDataCompose* compose = base ? base->GetComposeListe()->GetById(m_idCompose) : nullptr;
    return compose ? compose->m_nom : m_nom;
}

double CSelection::GetConcentrationCompose(double volumeMl) {
    CSorvekDataBase* base = GetSorvekDataBase();
    const CDataCompose* compose = base ? base->GetComposeById(m_idCompose) : nullptr;
    if (!compose) return 0.0;
    m_quantite.m_masseMolaire = compose->m_masse;
    return m_quantite.GetConcentration(volumeMl);
}

double CSelection::GetConcentrationEspece(int index, double volumeMl) {
    CSorvekDataBase* base = GetSorvekDataBase();
    const CDataCompose* compose = base ? base->GetComposeById(m_idCompose) : nullptr;
    if (!compose || index < 0 || index >= static_cast<int>(compose->m_nbMolecules.size())) return 0.0;
    const int unites = compose->m_nbMolecules[static_cast<std::size_t>(index)];
    return GetConcentrationCompose(volumeMl) * unites;
}

void CSelection::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Records of 1000 mL stay those that every earlier version reads.
        const bool volume = m_melange == 1 && m_volumeReference != kVolumeReferenceDefaut;
        ar << std::int32_t{volume ? 3 : 2} << std::int32_t{m_idCompose};
        m_quantite.Serialize(ar);
        ar << std::int32_t{m_melange} << m_nom << m_info << m_contenu;
        if (volume) ar << m_volumeReference;
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_idCompose;
    m_quantite.Serialize(ar);
    // Set before the version is examined, so that records of versions 1 and 2 do not keep the
    // value the object had before loading.
    m_volumeReference = kVolumeReferenceDefaut;
    if (version >= 2) {
        ar >> m_melange >> m_nom >> m_info >> m_contenu;
        if (version >= 3) ar >> m_volumeReference;
    } else {
        // Must precede GetNom, which returns m_nom unchanged for a mixture; clearing the name as
        // well leaves it empty when the compound is absent.
        m_melange = 0;
        m_nom.clear();
        m_nom = GetNom();
        m_info.clear();
        m_contenu.clear();
    }
}
