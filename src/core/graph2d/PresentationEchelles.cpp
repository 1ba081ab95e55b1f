/*
 * Moves axis scales between a graph and the structure a dialog edits, and converts a page-layout
 * choice to and from its counts across and down. Titles, decimals and the axis count travel
 * outward only: AppliqueEchelles writes back just the mode and the bounds.
 */
#include "core/graph2d/PresentationEchelles.h"

#include "core/graph2d/DataGraphe.h"

CEchellesGraphe ChargeEchelles(const CDataGraphe& graphe, const std::array<int, 3>& decimales) {
    CEchellesGraphe e;
    // A mode of 2 adds the third axis to the count, but the loop below fills all three slots
    // either way, so index 2 holds real values even when nbAxes is 2.
    e.nbAxes = graphe.GetInfoGraphe().m_modeYY == 2 ? 3 : 2;
    for (int axe = 0; axe < 3; ++axe) {
        const auto a = static_cast<std::size_t>(axe);
        const CEchelle& echelle = graphe.GetAxes()[axe].m_echelle;
        e.titres[a] = graphe.GetTitreAxe(axe);
        e.modes[a] = echelle.m_mode;
        e.minimums[a] = echelle.m_minimum;
        e.maximums[a] = echelle.m_maximum;
        e.decimales[a] = decimales[a];
    }
    return e;
}

void AppliqueEchelles(CDataGraphe& graphe, const CEchellesGraphe& echelles) {
    for (int axe = 0; axe < 3; ++axe) {
        const auto a = static_cast<std::size_t>(axe);
        CEchelle& echelle = graphe.GetAxes()[axe].m_echelle;
        echelle.m_mode = echelles.modes[a];
        echelle.m_minimum = echelles.minimums[a];
        echelle.m_maximum = echelles.maximums[a];
    }
    graphe.SetPlotMarker(4);
}

int DispositionDepuisNombres(int nbLargeur, int nbHauteur) {
    const int n = nbLargeur * nbHauteur;
    if (n == 1) return 0;
    if (n == 2) return nbLargeur == 2 ? 1 : 2;
    // The product alone does not decide: 4 × 1 also makes 4 but has no arrangement of its own and
    // gives 4.
    if (n == 4 && nbLargeur == 2 && nbHauteur == 2) return 3;
    return 4;
}

void NombresDepuisDisposition(int disposition, int nbLargeurSaisi, int nbHauteurSaisi, int& nbLargeur,
                              int& nbHauteur) {
    switch (disposition) {
    case 0: nbLargeur = 1; nbHauteur = 1; break;
    case 1: nbLargeur = 2; nbHauteur = 1; break;
    case 2: nbLargeur = 1; nbHauteur = 2; break;
    case 3: nbLargeur = 2; nbHauteur = 2; break;
    default: nbLargeur = nbLargeurSaisi; nbHauteur = nbHauteurSaisi; break;
    }
}
