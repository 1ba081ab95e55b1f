/*
 * Holds the numbers by which the graph page registers, dispatches and enables its commands, names
 * its undo steps and finds its drawing tools. The page's tables and switches use the command ids,
 * the undo ids travel with the actions, and a row of kOutils ties a command to the shape id of a
 * tool. The values are fixed and follow no single range, so a new one has to be checked against
 * the whole list and not just put after its neighbour.
 */
#pragma once

// The graph page's own commands, the text ids of its undo actions and its drawing tools: its graph mode and
// its vector mode both use them.
namespace commandes_graphe {

// Commands of the page: mode, tools, construction erasers and properties, graph dialogs, copies, view.
enum : int {
    ID_ECHAP = 32768,
    ID_GRILLE = 32769,
    ID_MODE_VECTEUR = 32794,
    ID_MODE_GRAPHE = 32795,
    ID_OUTIL_TANGENTES = 32796,
    ID_EFFACE_DROITES = 32798,
    ID_EFFACE_TANGENTES = 32800,
    ID_SELECTION_GRAPHE = 32814,
    ID_AUCUN_GRAPHE = 32815,
    ID_OPTIONS_SURVOLE = 32816,
    ID_OPTIONS_COURANT = 32819,
    ID_EFFACE_DROITE = 32871,
    ID_EFFACE_TANGENTE = 32872,
    ID_DISPOSITION = 32891,
    ID_OUTIL_DROITE = 32899,
    ID_OUTIL_COORDONNEES = 32900,
    ID_PRESENTATION = 32926,
    ID_AXE_Y = 32927,
    ID_AXE_YY = 32928,
    // The four graph commands must stay consecutive: graphs 2 and 3 have no name here and are
    // written ID_GRAPHE_1 + 1 and + 2, that is 32931 and 32932. OnCommand subtracts ID_GRAPHE_1 to
    // get a graph number from 0 to 3.
    ID_GRAPHE_1 = 32930,
    ID_GRAPHE_4 = 32933,
    ID_GRAPHE_CHOIX = 32934,
    ID_OUTIL_AUCUN = 32935,
    ID_LEGENDES = 32936,
    ID_COPIE_GRAPHE = 32940,
    ID_COPIE_PAGE = 32941,
    ID_PROPRIETES_DROITE = 32944,
    ID_OUTIL_ABAQUE = 32945,
    ID_EFFACE_ABAQUE = 32947,
    ID_PROPRIETES_ABAQUE = 32948,
    ID_OUTIL_PARALLELES = 32949,
    ID_EFFACE_PARALLELE = 32950,
    ID_PROPRIETES_PARALLELES = 32951,
    ID_OUTIL_MOMENTS = 32952,
    ID_EFFACE_MOMENT = 32953,
    ID_PROPRIETES_MOMENT = 32954,
    ID_EFFACE_PARALLELES = 32956,
    ID_EFFACE_MOMENTS = 32957,
    ID_PROPRIETES_TANGENTES = 32958,
    ID_PROPRIETES_RAPPELS = 32959,
    ID_ECHELLES = 32969,
    ID_COPIE_VECTORIELLE = 32970,
    ID_EFFACE_GRAPHE = 32997,
    ID_EFFACE_ABAQUES = 33003,
    ID_OUTIL_RAPPELS = 33016,
    ID_EFFACE_RAPPELS = 33017,
    ID_EFFACE_RAPPEL = 33018,
    ID_STATISTIQUES = 32857,
    // Drawing layer
    ID_PREMIER_PLAN = 32777,
    ID_ARRIERE_PLAN = 32778,
    ID_DEVANT = 32779,
    ID_DERRIERE = 32780,
    // The object menu of the page writes this value as the plain number 32785, so the two have to
    // change together.
    ID_PROPRIETES = 32785,
    ID_COULEUR_TEXTE = 31840,
    ID_COULEUR_FOND = 31841,
    ID_COULEUR_TRAIT = 31842,
    ID_FILL_COLOR = 31830,
    ID_LINE_COLOR = 31831,
    ID_BORDURE_OBJETS = 32996,
    ID_POLICE = 167,
    ID_TAILLE_POLICE = 168,
};

// Text ids of the undo actions.
enum : int {
    kActionDeplacePosition = 61501,
    kActionFlecheGauche = 61466,
    kActionFlecheDroite = 61572,
    kActionCouleurTrait = 61573,
    kActionCouleurFond = 61574,
    kActionCouleurTexte = 61575,
    kActionStyleTrait = 61487,
    kActionEpaisseur = 61576,
    kActionPolice = 61488,
    kActionSuppression = 61489,
    kActionCollage = 61490,
    kActionAjoutPage = 61492,
    kActionSuppressionPage = 61493,
    // OnLButtonDown looks for this id to close a run of arrow-key moves, so other actions should
    // not share it.
    kActionFleches = 61494,
    kActionDisposition = 61495,
    kActionEdition = 61500,
};

// The drawing tools' commands; a toggle chosen again returns to the selection.
struct CommandeOutil {
    // The shape id that CDrawTool::FindTool looks up; it has to equal the one the tool was
    // constructed with.
    int forme;
    int commande;
    bool bascule;
    const char* texte;
};

// Shape 11 has no row because it is the zoom tool, which is started by the zoom commands instead.
// The page registers a row's command if the frame lacks it and makes it checkable.
inline constexpr CommandeOutil kOutils[] = {
    {0, 32782, false, "&Sélection d'un objet"},
    {1, 32786, false, "Dessin d'une &ligne"},
    {2, 32790, false, "Dessin d'un &rectangle"},
    {3, 32784, false, "Dessin d'un rectangle \"arrondi\""},
    {4, 32791, false, "Dessin d'une &ellipse"},
    {5, 32788, false, "Dessin d'un &polygone"},
    {6, 32787, false, "Dessin d'une &flèche"},
    {7, 32789, false, "Dessin d'une zone de &texte"},
    {8, 33038, false, "Dessin à main levée"},
    {9, 32973, false, "Dessin d'une courbe"},
    {10, 32995, false, "Dessin d'une courbe fermée"},
    {12, 32793, false, "Dessin d'une zone de &graphe"},
    {13, 32884, true, "&bécher"},
    {14, 32885, true, "b&urette"},
    {15, 32892, true, "&pont salin"},
    {16, 32893, true, "&appareil de mesure"},
    {17, 32894, true, "Electrode de verre"},
    {18, 32895, true, "Cellule de conductimétrie."},
    {19, 32896, true, "&électrode"},
};

} // namespace commandes_graphe
