/*
 * Translates a graph's appearance into the values dialog controls hold, and back.
 * ChargePresentation takes the snapshot; the caller keeps it unchanged, lets the user edit a copy,
 * and hands both to AppliquePresentation, which compares their titles to learn what was really
 * edited. Most other settings are written whether or not they changed, followed by the redraw
 * request and the flags on the graph and its list.
 */
#include "core/graph2d/PresentationGraphe.h"

#include "core/graph2d/DataAxe.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/DispatchGraphe.h"

CPresentationGraphe ChargePresentation(const CDataGraphe& graphe) {
    const CInfoGraphe& info = graphe.GetInfoGraphe();
    CPresentationGraphe p;
    p.couleurFond = info.m_couleurFond;
    // The tests differ: the title counts as shown for exactly 1, the legends for any positive
    // value, so a stored 2 reads as 0 here and as 1 for the legends.
    p.titreAffiche = info.m_titreAffiche == 1 ? 1 : 0;
    p.titre = graphe.GetTitre();
    p.legendes = info.m_legendesAffichees > 0 ? 1 : 0;
    p.indexGrille = info.m_grille + 1;
    for (int axe = 0; axe < 3; ++axe) {
        const auto a = static_cast<std::size_t>(axe);
        p.espacements[a] = info.m_espacement[a];
        // The imposed flag and the format text fold into one string: a flag below 1 hides whatever
        // text is stored and shows the automatic entry instead.
        p.formats[a] = info.m_formatImpose[a] < 1 ? std::string(CPresentationGraphe::kAutomatique) : info.m_format[a];
        p.titresAxes[a] = graphe.GetTitreAxe(axe);
    }
    p.yyAffiche = info.m_modeYY != 0;
    p.axeZero = info.m_axeZero > 0 ? 1 : 0;
    info.GetPoliceTitre(p.polices[0].nom, p.polices[0].taille, p.polices[0].couleur);
    info.GetPoliceAxes(p.polices[1].nom, p.polices[1].taille, p.polices[1].couleur);
    info.GetPoliceGraduations(p.polices[2].nom, p.polices[2].taille, p.polices[2].couleur);
    return p;
}

namespace {

// Any text containing "Auto" becomes the exact kAutomatique string, so a shortened or extended
// wording still means automatic; other text passes through unchanged.
std::string formatEcrit(const std::string& texte) {
    return texte.find("Auto") != std::string::npos ? std::string(CPresentationGraphe::kAutomatique) : texte;
}

} // namespace

void AppliquePresentation(CDataGraphe& graphe, CDispatchGraphe& liste, const CPresentationGraphe& chargee,
                          const CPresentationGraphe& choisie, bool courbesGardees) {
    CInfoGraphe& info = graphe.GetInfoGraphe();
    info.m_couleurFond = choisie.couleurFond;
    info.m_titreAffiche = choisie.titreAffiche ? 1 : 0;
    // A student is shown the title without what the study hides: the stored one stays unless he typed another.
    if (choisie.titre != chargee.titre) graphe.SetTitre(choisie.titre);
    const auto& polices = choisie.polices;
    info.SetPoliceTitre(polices[0].nom, polices[0].taille, polices[0].couleur);
    info.SetPoliceAxes(polices[1].nom, polices[1].taille, polices[1].couleur);
    info.SetPoliceGraduations(polices[2].nom, polices[2].taille, polices[2].couleur);
    info.m_legendesAffichees = choisie.legendes ? 1 : 0;
    graphe.SetLastSimulation(true);
    graphe.m_stylesUtilisateur = 1;
    // Undoes the shift made on loading: list index 0 is stored as −1, index 3 as 2.
    info.m_grille = choisie.indexGrille - 1;
    info.SetEspacementX(choisie.espacements[0]);
    info.SetEspacementY(choisie.espacements[1]);
    info.SetFormatX(formatEcrit(choisie.formats[0]));
    info.SetFormatY(formatEcrit(choisie.formats[1]));
    // The dialog may hold yy values for a graph that has no secondary ordinate: they are not its own.
    if (info.m_modeYY != 0) {
        info.SetEspacementYY(choisie.espacements[2]);
        info.SetFormatYY(formatEcrit(choisie.formats[2]));
    }
    // Writing an unedited title would give it the user's priority although the user never chose
    // it, hence the comparison with the loaded values, axis by axis.
    if (choisie.titresAxes[0] != chargee.titresAxes[0])
        graphe.SetTitreAxeX(CDataAxe::kPrioriteUtilisateur, choisie.titresAxes[0]);
    if (choisie.titresAxes[1] != chargee.titresAxes[1])
        graphe.SetTitreAxeY(CDataAxe::kPrioriteUtilisateur, choisie.titresAxes[1]);
    if (choisie.titresAxes[2] != chargee.titresAxes[2])
        graphe.SetTitreAxeYY(CDataAxe::kPrioriteUtilisateur, choisie.titresAxes[2]);
    info.m_axeZero = choisie.axeZero ? 1 : 0;
    graphe.m_edition = 1;
    // Comes after the settings above are stored, so the redraw is prepared from the new values.
    if (!courbesGardees) graphe.PrepareRedraw(true, false, -1);
    graphe.SetPlotMarker(2);
    liste.m_modifie = 1;
}
