/*
 * Converts a curve style to and from its archive form and a separator-joined text, draws its
 * sample, and merges an edited style into a stored one. The two forms order their fields
 * differently: the archive starts with a version and the point style, the text with the line style
 * and no version. ParseLegende undoes FormatLegende by position, so their field numbers must
 * change together.
 */
#include "core/graph2d/Legende.h"

#include "core/graph2d/Graphe.h"
#include "core/platform/Graphics.h"

#include "core/platform/Archive.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <cstdint>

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

std::string FormatLegende(const CLegende& l, const std::string& sep) {
    const std::string nom = sep.find('#') != std::string::npos ? SansDiese(l.m_nom) : l.m_nom;
    // Colours are written as the signed ints they are in the archive.
    return FormatEntier(static_cast<std::int32_t>(l.m_couleurTrait)) + sep + FormatEntier(l.m_natureTrait) +
           sep + FormatEntier(l.m_epaisseurTrait) + sep +
           FormatEntier(static_cast<std::int32_t>(l.m_couleurPoint)) + sep + FormatEntier(l.m_naturePoint) +
           sep + nom + sep + FormatEntier(l.m_dernier);
}

bool ParseLegende(CLegende& l, const std::string& text, const std::string& sep) {
    auto field = [&](int n) { return ExtractField(text, sep, n); };
    // A caption holding the separator spreads over several fields: the caption is everything between
    // the fifth field and the last one, so that the last int is not taken from it.
    const int count = CountFields(text, sep);
    // With seven fields or fewer the last int is field 6. With ";" as separator,
    // "255;0;1;0;1;a;b;0" has 8 fields: the loop adds field 6 to give the caption "a;b", and the
    // last int is field 7.
    int dernier = 6;
    std::string nom = field(5);
    if (count > 7) {
        for (int i = 6; i < count - 1; ++i)
            nom += sep + field(i);
        dernier = count - 1;
    }
    // The cast turns a colour written as a negative int back into the same unsigned bits.
    l.m_couleurTrait = static_cast<COLORREF>(ParseEntier(field(0)));
    l.m_natureTrait = ParseEntier(field(1));
    l.m_epaisseurTrait = ParseEntier(field(2));
    l.m_couleurPoint = static_cast<COLORREF>(ParseEntier(field(3)));
    l.m_naturePoint = ParseEntier(field(4));
    l.SetNom(nom);
    l.m_dernier = ParseEntier(field(dernier));
    return true;
}

void CLegende::DrawExemple(Graphics& g, const CRect& rect) const {
    // The fill needs a positive width and height, so it uses a normalized copy; the sample itself
    // gets the rectangle in its original orientation.
    CRect r = rect;
    r.NormalizeRect();
    g.FillRectangle(BrushDesc::Solid(MakeARGB(255, 255, 255, 255)),
                    RectF{double(r.left), double(r.top), double(r.Width()), double(r.Height())});
    PenDesc pen;
    DrawLegendeExemple(g, pen, rect, *this);
}

void ReporteLegende(CLegende& stockee, const CLegende& lue, const CLegende& editee) {
    // The caption is chosen before the assignment below overwrites the stored one. If "T = 300" is
    // stored and was shown as "A", an edit that leaves "A" keeps "T = 300", while one that changes
    // it to "B" stores "B".
    const std::string nom = editee.GetNom() == lue.GetNom() ? stockee.GetNom() : editee.GetNom();
    stockee = editee;
    stockee.SetNom(nom);
}
