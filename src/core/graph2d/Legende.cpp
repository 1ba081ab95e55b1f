#include "core/graph2d/Legende.h"

#include "core/platform/Archive.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

IMPLEMENT_SERIAL(CLegende, CObject, 1)

void CLegende::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << std::int32_t{m_naturePoint} << std::uint32_t{m_couleurPoint}
           << std::int32_t{m_natureTrait} << std::uint32_t{m_couleurTrait} << std::int32_t{m_epaisseurTrait}
           << m_nom << std::int32_t{m_dernier};
    } else {
        std::int32_t version = 0;
        std::int32_t naturePoint = 0, natureTrait = 0, epaisseur = 0, dernier = 0;
        std::uint32_t couleurPoint = 0, couleurTrait = 0;
        ar >> version >> naturePoint >> couleurPoint >> natureTrait >> couleurTrait >> epaisseur >> m_nom >>
            dernier;
        m_naturePoint = naturePoint;
        m_couleurPoint = couleurPoint;
        m_natureTrait = natureTrait;
        m_couleurTrait = couleurTrait;
        m_epaisseurTrait = epaisseur;
        m_dernier = dernier;
    }
}

namespace {
std::vector<std::string> splitFields(const std::string& text, const std::string& sep) {
    std::vector<std::string> fields;
    if (sep.empty()) return {text};
    std::size_t start = 0;
    while (true) {
        const std::size_t p = text.find(sep, start);
        fields.push_back(text.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) return fields;
        start = p + sep.size();
    }
}

// The C library's integer conversion: leading blanks, a sign, digits; 0 when there are none.
int toInt(const std::string& s) {
    const long v = std::strtol(s.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(v, INT32_MIN, INT32_MAX));
}
} // namespace

std::string FormatLegende(const CLegende& l, const std::string& sep) {
    return std::to_string(static_cast<std::int32_t>(l.m_couleurTrait)) + sep +
           std::to_string(l.m_natureTrait) + sep + std::to_string(l.m_epaisseurTrait) + sep +
           std::to_string(static_cast<std::int32_t>(l.m_couleurPoint)) + sep +
           std::to_string(l.m_naturePoint) + sep + l.m_nom + sep + std::to_string(l.m_dernier);
}

bool ParseLegende(CLegende& l, const std::string& text, const std::string& sep) {
    std::vector<std::string> fields = splitFields(text, sep);
    // A caption holding the separator spreads over several fields: the caption is everything
    // between the fifth field and the last one, so that the last int is not taken from it.
    if (fields.size() > 7) {
        std::string nom = fields[5];
        for (std::size_t i = 6; i + 1 < fields.size(); ++i)
            nom += sep + fields[i];
        std::string dernier = fields.back();
        fields.resize(5);
        fields.push_back(std::move(nom));
        fields.push_back(std::move(dernier));
    }
    fields.resize(7);
    l.m_couleurTrait = static_cast<COLORREF>(toInt(fields[0]));
    l.m_natureTrait = toInt(fields[1]);
    l.m_epaisseurTrait = toInt(fields[2]);
    l.m_couleurPoint = static_cast<COLORREF>(toInt(fields[3]));
    l.m_naturePoint = toInt(fields[4]);
    l.SetNom(fields[5]);
    l.m_dernier = toInt(fields[6]);
    return true;
}
