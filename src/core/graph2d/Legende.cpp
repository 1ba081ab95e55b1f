#include "core/graph2d/Legende.h"

#include <cstdlib>

#include "core/platform/Archive.h"

IMPLEMENT_SERIAL(CLegende, CObject, 1)

void CLegende::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << std::int32_t{m_naturePoint} << std::uint32_t{m_couleurPoint}
           << std::int32_t{m_natureTrait} << std::uint32_t{m_couleurTrait} << std::int32_t{m_epaisseurTrait} << m_nom
           << std::int32_t{m_dernier};
    } else {
        std::int32_t version = 0;
        std::int32_t naturePoint = 0, natureTrait = 0, epaisseur = 0, dernier = 0;
        std::uint32_t couleurPoint = 0, couleurTrait = 0;
        ar >> version >> naturePoint >> couleurPoint >> natureTrait >> couleurTrait >> epaisseur >> m_nom >> dernier;
        m_naturePoint = naturePoint;
        m_couleurPoint = couleurPoint;
        m_natureTrait = natureTrait;
        m_couleurTrait = couleurTrait;
        m_epaisseurTrait = epaisseur;
        m_dernier = dernier;
    }
}

namespace {
std::string field(const std::string& text, const std::string& sep, int index) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const std::size_t p = text.find(sep, start);
        if (p == std::string::npos) return {};
        start = p + sep.size();
    }
    const std::size_t end = text.find(sep, start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
int toInt(const std::string& s) { return static_cast<int>(std::strtol(s.c_str(), nullptr, 10)); }
}  // namespace

std::string FormatLegende(const CLegende& l, const std::string& sep) {
    return std::to_string(static_cast<int>(l.m_couleurTrait)) + sep + std::to_string(l.m_natureTrait) + sep +
           std::to_string(l.m_epaisseurTrait) + sep + std::to_string(static_cast<int>(l.m_couleurPoint)) + sep +
           std::to_string(l.m_naturePoint) + sep + l.m_nom + sep + std::to_string(l.m_dernier);
}

bool ParseLegende(CLegende& l, const std::string& text, const std::string& sep) {
    l.m_couleurTrait = static_cast<COLORREF>(toInt(field(text, sep, 0)));
    l.m_natureTrait = toInt(field(text, sep, 1));
    l.m_epaisseurTrait = toInt(field(text, sep, 2));
    l.m_couleurPoint = static_cast<COLORREF>(toInt(field(text, sep, 3)));
    l.m_naturePoint = toInt(field(text, sep, 4));
    l.SetNom(field(text, sep, 5));
    l.m_dernier = toInt(field(text, sep, 6));
    return true;
}
