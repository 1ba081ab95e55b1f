#include "core/graphpage/DispositionGraphes.h"

#include "core/document/MolvariaDoc.h"
#include "core/drawing/DrawObj.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

// The quarter layouts: a left column 330 units wide, a right one 300, 10 units between columns and rows.
constexpr CRect kPleinePage{-380, 550, 260, 80};
constexpr std::array<CRect, 4> kQuarts{CRect{-380, 550, -50, 320}, CRect{-40, 550, 260, 320},
                                       CRect{-380, 310, -50, 80}, CRect{-40, 310, 260, 80}};

std::vector<CRect> rectangles(DispositionGraphes d) {
    const int n = d.across * d.down;
    if (n == 1) return {kPleinePage};
    if (n == 2 && d.across == 2) return {kQuarts[0], kQuarts[1]};
    if (n == 2 && d.across == 1) return {kQuarts[0], kQuarts[2]};
    if (n == 4 && d.across == d.down) return {kQuarts.begin(), kQuarts.end()};
    return {};
}

void ajouteCadre(CMolvariaDoc& document, const CRect& rect, int numero) {
    // Two frames never show one graph: a number already on the page gives way to a new one.
    if (document.FindGraphe(numero)) {
        numero = std::max(numero, document.GetMaxGrapheNumber() + 1);
        while (document.FindGraphe(numero))
            ++numero;
    }
    document.AddObject(std::make_unique<CDrawGraphe>(rect, numero));
    if (document.GetDispatchGraphe().FindGrapheIndex(numero) < 0) document.AddGraphe(numero);
}

} // namespace

DispositionGraphes DispositionCourante(int nbCadres) {
    switch (nbCadres) {
    case 1:
        return {1, 1};
    case 2:
        return {2, 1};
    case 4:
        return {2, 2};
    default:
        return {1, nbCadres};
    }
}

bool AppliqueDisposition(CMolvariaDoc& document, DispositionGraphes disposition) {
    const int c = document.CountGrapheFrames();
    if (disposition == DispositionCourante(c) || disposition.across < 1 || disposition.down < 1) return false;
    const int n = disposition.across * disposition.down;
    if (n < c) document.TruncateGrapheFrames(n);
    const std::vector<CRect> places = rectangles(disposition);
    for (int k = 0; k < static_cast<int>(places.size()); ++k) {
        if (k < c)
            document.MoveGrapheFrame(k, places[static_cast<std::size_t>(k)]);
        else
            ajouteCadre(document, places[static_cast<std::size_t>(k)], k);
    }
    return true;
}

bool AssureCadreInitial(CMolvariaDoc& document) {
    if (document.CountGrapheFrames() > 0) return false;
    document.AddObject(std::make_unique<CDrawGraphe>(kCadreInitial, 0));
    if (document.GetMaxGrapheNumber() < 0) document.AddGraphe(0);
    return true;
}
