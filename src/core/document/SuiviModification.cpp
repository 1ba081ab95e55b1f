#include "core/document/SuiviModification.h"

#include "core/document/MolvariaDoc.h"
#include "core/platform/ArchiveBytes.h"

#include <utility>

std::vector<std::uint8_t> OctetsDocument(CMolvariaDoc& document) {
    return ArchiveBytes(document);
}

CSuiviModification::CSuiviModification(CMolvariaDoc* document) : m_document(document) {
    if (m_document) m_avant = OctetsDocument(*m_document);
}

bool CSuiviModification::Marquer() {
    if (!m_document) return false;
    std::vector<std::uint8_t> apres = OctetsDocument(*m_document);
    if (apres == m_avant) return false;
    m_avant = std::move(apres);
    m_document->SetModifiedFlag(true);
    return true;
}
