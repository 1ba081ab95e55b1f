#pragma once

#include "core/graph2d/DataGraphe.h"

#include <string>
#include <vector>

// Every curve of the graph as it reads: caption, then the points of each segment.
inline std::vector<std::string> CourbesLues(const CDataGraphe& g) {
    std::vector<std::string> lignes;
    for (int i = 0; i < g.m_courbes.GetSize(); ++i) {
        const CDataCourbe& c = g.m_courbes[i];
        std::string ligne = c.GetLegende().GetNom();
        for (int s = 0; s < c.m_segments.GetSize(); ++s)
            for (int k = 0; k < c.m_segments[s].GetCount(); ++k)
                ligne += " " + std::to_string(c.m_segments[s].m_points[k].m_x) + ";" +
                         std::to_string(c.m_segments[s].m_points[k].m_y);
        lignes.push_back(ligne);
    }
    return lignes;
}
