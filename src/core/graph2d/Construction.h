#pragma once

#include "core/platform/Object.h"

#include <array>
#include <string>
#include <vector>

// The user's constructions over one graph (straight lines, tangents, recall lines, abaques, parallels,
// moments) and the labelled points that studies hand to the drawing layer, in the units of the axes.
// Each item has its values in the arrays of its kind and one property text of "#"-joined fields.
class CConstruction : public CObject {
    DECLARE_SERIAL(CConstruction)
public:
    CConstruction() = default;
    CConstruction(const CConstruction&) = default;
    CConstruction& operator=(const CConstruction&) = default;

    void Reset();
    void Copy(const CConstruction& other) { *this = other; }
    void Serialize(CArchive& ar) override;

    // One counter per kind, each equal to the number of items of its kind.
    int m_nbTangentes = 0;
    int m_nbDroites = 0;
    int m_nbRappels = 0;
    int m_nbAbaques = 0;
    int m_nbParalleles = 0;
    int m_nbMoments = 0;
    int m_nbLabels = 0;

    std::vector<double> m_droiteX; // x1, x2 of line i at 2i and 2i + 1
    std::vector<double> m_droiteY;
    std::array<std::vector<double>, 2> m_droitePentes;    // against the main, then the secondary ordinate
    std::array<std::vector<double>, 2> m_droiteOrdonnees; // a vertical line: slope 1e100, intercept its x
    std::vector<std::string> m_droiteProprietes;          // colour#width#display#text id#x name#y name
    std::vector<double> m_tangenteX;                      // three points of tangent i at 3i, 3i + 1, 3i + 2
    std::vector<double> m_tangenteY;
    std::array<std::vector<double>, 2> m_tangenteReserve; // always empty; kept for the files
    std::vector<std::string> m_tangenteProprietes;        // colour#width
    std::vector<double> m_rappelX;
    std::vector<double> m_rappelY;
    std::vector<std::string> m_rappelProprietes; // colour#width
    std::vector<double> m_abaqueX;
    std::vector<double> m_abaqueY;
    std::vector<std::string> m_abaqueProprietes; // colour#width#display#text id#x name#slope name
    std::vector<double> m_paralleleDistance;
    std::vector<std::string> m_paralleleProprietes; // colour#width#display#text id#name
    std::vector<double> m_momentX;
    std::vector<double> m_momentY;
    std::array<std::vector<double>, 2> m_momentBornes; // abscissas of the two ends of the horizontal
    std::vector<std::string> m_momentProprietes;       // colour#width#display#text id#x name#slope name
    std::vector<double> m_labelX;
    std::vector<double> m_labelY;
    std::vector<std::string> m_labelTextes; // text#number#code character
};
