/*
 * Holds the constant tables for command texts, side-bar pages and the graph tool bar, and gives
 * them out as read-only spans through four functions. The tables are tied together by command
 * numbers alone: a button carries the number of the command it stands for, and the same number
 * finds its row in the text table. Side bars have two levels, pages with a title and the button
 * arrays they name. Nothing here changes at run time, so the functions can be called in any order.
 */
#include "gui/shell/FrameTables.h"

#include "gui/app/CommandIds.h"

namespace {

// One row per command: its number, its label, and a text that usually holds a sentence, a newline
// and a short name. Readers must accept the other forms too: ID_COPIE_PAGE_GRAPHE has no newline,
// and the side-bar commands at the end have an empty text. In a label, "&" marks the mnemonic and
// a tab sets off the shortcut, as in "&Tout sélectionner\tCtrl+A". Rows are not sorted by number
// (31842 comes before 31841), so a binary search would miss some. Two numbers may share the same
// texts, as ID_MODULE_SIMULATION and ID_MODULE_SIMULATION2 do.
const CommandText kCommandTexts[] = {
    {ID_FILE_NEW, "&Nouveau", "Crée un nouveau document\nNouveau"},
    {ID_FILE_OPEN, "&Ouvrir...", "Ouvre un document existant\nOuvrir"},
    {ID_FILE_SAVE, "&Enregistrer", "Enregistre le document actif\nEnregistrer"},
    {ID_FILE_SAVE_AS, "En&registrer sous...",
     "Enregistre le document actif sous un nouveau nom\n"
     "Enregistrer sous"},
    {ID_FILE_RECUPERATION, "&Récupération", "Ouvre la copie de sauvegarde automatique\nRécupération"},
    {ID_CHANGE_MOT_PASSE, "Changement du mot de passe...",
     "Change le mot de passe du professeur\n"
     "Mot de passe"},
    {ID_FILE_PRINT_SETUP, "C&onfiguration de l'impression...",
     "Change les options d'impression\n"
     "Configuration de l'impression"},
    {ID_FILE_PRINT, "&Imprimer...", "Imprime le document actif\nImprimer"},
    {ID_FILE_PRINT_PREVIEW, "Aperç&u avant impression",
     "Affiche des pages entières\nAperçu avant impression"},
    {ID_APP_EXIT, "&Quitter", "Quitte l'application\nQuitter"},
    {ID_EDIT_UNDO, "&Annuler", "Annule la dernière action\nAnnuler"},
    {ID_EDIT_REDO, "&Rétablir", "Rétablit l'action annulée\nRétablir"},
    {ID_EDIT_CUT, "Cou&per", "Coupe la sélection et la place dans le Presse-papiers\nCouper"},
    {ID_EDIT_COPY, "&Copier", "Copie la sélection et la place dans le Presse-papiers\nCopier"},
    {ID_EDIT_PASTE, "C&oller", "Insère le contenu du Presse-papiers\nColler"},
    {ID_EDIT_CLEAR, "&Supprimer", "Supprime la sélection\nSupprimer"},
    {ID_EDIT_SELECT_ALL, "&Tout sélectionner\tCtrl+A",
     "Sélectionne tous les objets de la page\nTout sélectionner"},
    {ID_INSERER_OBJET, "Insérer une &image...", "Place une image (PNG, SVG...) ou un fichier sur la page\nInsérer une image"},
    {ID_APP_ABOUT, "&A propos de Molvaria...", "Affiche le nom et la version du programme\nA propos"},
    {ID_HELP_FINDER, "&Rubriques de l'aide", "Affiche les rubriques de l'aide\nRubriques de l'aide"},
    {ID_CONTEXT_HELP, "Aide &contextuelle", "Affiche l'aide sur l'élément désigné\nAide contextuelle"},
    {ID_BASE_DONNEES, "Base de données", "Edite la base de données des espèces\nBase de données"},
    {ID_ZOOM_IN, "Zoom avant", "Agrandit la page\nZoom avant"},
    {ID_ZOOM_OUT, "Zoom arrière", "Réduit la page\nZoom arrière"},
    {ID_AJOUT_PAGE, "Add Pa&ge", "Ajoute une page de dessin après la page affichée\nAjouter une page"},
    {ID_SUPPRIME_PAGE, "&Delete Page", "Supprime la page de dessin affichée et ses objets\nSupprimer la page"},
    // Its mnemonic leaves "g" to "Add Pa&ge", in the same menu.
    {ID_COPIE_PAGE_GRAPHE, "Copier la page graph&e", "Recopie la page graphe dans le presse papier"},
    {ID_COPIE_GRAPHE_VECTORIEL, "Copier le graphe (vectoriel)",
     "Copier le dessin du graphe dans le presse papier (vectoriel).\nCopier (vectoriel)"},
    {ID_ZOOM_PAGE, "Page dans la fenêtre", "Affiche la page entière dans la fenêtre\nPage entière"},
    {ID_MODULE_SIMULATION, "&Vers simulation", "Passage au module de simulation\nSimulation"},
    {ID_MODULE_SIMULATION2, "&Vers simulation", "Passage au module de simulation\nSimulation"},
    {ID_MODULE_GRAPHE2D, "&Vers graphe 2D", "Passage au module du graphe\nGraphe 2D"},
    {ID_MODULE_GRAPHE, "Passage au module du graphe", "Passage au module du graphe\nGraphe"},
    {ID_MODULE_GRAPHE3D, "&Vers Graphe 3D", "Passage au module du graphe 3D\nGraphe 3D"},
    {ID_GRAPHE3D, "Graphe 3D", "Passage au module du graphe 3D\nGraphe 3D"},
    {ID_MODULE_OUTILS, "&Vers outils", "Passage au module des outils\nOutils"},
    {ID_PAGE_ACCUEIL, "Accueil", "Page d'accueil\nAccueil"},
    {ID_PAGE_DOSAGE, "&Dosage", "Simulation de dosages\nDosage"},
    {ID_PAGE_REPARTITION, "Courbes de &répartition", "Courbes de répartition\nRépartition"},
    {ID_PAGE_POTPH, "&Potentiel-pH", "Diagrammes potentiel-pH\nPotentiel-pH"},
    {ID_PAGE_PILE, "Pile", "Piles électrochimiques\nPile"},
    {ID_PAGE_CINREDOX, "&Intensité-potentiel", "Courbes intensité-potentiel\nIntensité-potentiel"},
    {ID_PAGE_CINETIQUE, "&Etude expérimentale", "Cinétique : étude expérimentale\nCinétique"},
    {ID_PAGE_MECANISME, "Etude de &mécanismes", "Cinétique : étude de mécanismes\nMécanisme"},
    {ID_PAGE_EQUILIBRE, "Etude d'un é&quilibre", "Thermodynamique : étude d'un équilibre\nEquilibre"},
    {ID_PAGE_EQUILIBRES, "Equilibres", "Thermodynamique : équilibres simultanés\nEquilibres"},
    {ID_PAGE_CALORIMETRIE, "&Calorimétrie", "Calorimétrie\nCalorimétrie"},
    {ID_PAGE_ELLINGHAM, "E&llingham", "Diagrammes d'Ellingham\nEllingham"},
    {ID_PAGE_BINAIRE, "&Mélanges binaires", "Mélanges binaires\nBinaires"},
    {ID_PAGE_SPECTRO, "S&pectroscopie", "Spectroscopie\nSpectroscopie"},
    {ID_PAGE_CRISTAL, "C&ristallographie", "Cristallographie\nCristallographie"},
    {ID_PAGE_TABLEUR, "&Vers tableur", "Passage au tableur\nTableur"},
    {ID_PAGE_CALCULATEUR, "&Vers calculateur", "Passage au calculateur\nCalculateur"},
    {ID_CALCULATRICE, "Calculatrice...",
     "Affiche une boite de dialogue présentant une calculatrice.\nCalculatrice"},
    {ID_TRACER_TOUS, "Tous les graphes",
     "Trace les données de cette simulation sur tous les graphes présents\nTous les graphes"},
    {ID_TRACER_GRAPHE1, "Graphe n°1", "Trace les données de cette simulation sur le graphe n°1\nGraphe n°1"},
    {ID_TRACER_GRAPHE2, "Graphe n°2", "Trace les données de cette simulation sur le graphe n°2\nGraphe n°2"},
    {ID_TRACER_GRAPHE3, "Graphe n°3", "Trace les données de cette simulation sur le graphe n°3\nGraphe n°3"},
    {ID_TRACER_GRAPHE4, "Graphe n°4", "Trace les données de cette simulation sur le graphe n°4\nGraphe n°4"},
    {ID_TRACER_CHOISI, "Graphe n°...",
     "Trace les données de cette simulation sur le graphe à déterminer\nGraphe à déterminer"},
    {ID_TABLEUR_EFFACER_TOUT, "Effacer tout", "Efface le contenu du tableur\nEffacer tout"},
    {ID_TABLEUR_TRACER, "Tracer", "Trace le contenu du tableur et passe à la page du graphe\nTracer"},
    {ID_TABLEUR_EFFACER_LIGNE, "Effacer", "Efface la ligne sélectionnée\nEffacer la ligne"},
    {ID_TABLEUR_INSERER_LIGNE, "Insérer une ligne",
     "Insère une ligne avant la ligne sélectionnée\nInsérer une ligne"},
    {ID_TABLEUR_SUPPRIMER_LIGNE, "Supprimer la ligne", "Supprime la ligne sélectionnée\nSupprimer la ligne"},
    {ID_TABLEUR_AJOUTER_LIGNE, "Ajouter une ligne",
     "Ajoute une ligne à la fin du tableur\nAjouter une ligne"},
    {ID_TABLEUR_FORMAT_COLONNE, "&Format de la colonne", "Alignement et format de la colonne\nFormat"},
    {ID_TABLEUR_EFFACER_COLONNE, "Effacer la colonne", "Efface la colonne sélectionnée\nEffacer la colonne"},
    {ID_TABLEUR_INSERER_COLONNE, "Insérer une colonne",
     "Insère une colonne avant la colonne sélectionnée\nInsérer une colonne"},
    {ID_TABLEUR_SUPPRIMER_COLONNE, "Supprimer la colonne",
     "Supprime la colonne sélectionnée\nSupprimer la colonne"},
    {ID_TABLEUR_AJOUTER_COLONNE, "Ajouter une colonne",
     "Ajoute une colonne à droite du tableur\nAjouter une colonne"},
    {ID_TABLEUR_IMPORTER, "Importer...", "Importe un fichier de données dans le tableur\nImporter"},
    {ID_TABLEUR_EXPORTER, "Créer un fichier texte...",
     "Enregistre le tableur dans un fichier texte\nExporter"},
    {ID_PAGE_CLASSIFICATION, "&Vers classification",
     "Affiche une boite de dialogue présentant la classification périodique\nClassification périodique"},
    {ID_VIEW_FORMAT_BAR, "Barre de &dessin", "Affiche ou masque la barre de dessin\nDessin"},
    {ID_VIEW_CUSTOMIZE, "&Personnaliser...", "Personnalise les barres d'outils\nPersonnaliser"},
    {32777, "Premier plan", "Place l'objet sélectionné au premier plan\nPremier plan"},
    {32778, "Arrière plan", "Place l'objet sélectionné à l'arrière plan\nArrière plan"},
    {32779, "Devant", "Place l'objet sélectionné devant\nDevant"},
    {32780, "Derrière", "Place l'objet sélectionné derrière\nDerrière"},
    {31840, "Couleur du texte", "Couleur du texte\nCouleur du texte"},
    {31842, "Couleur du trait", "Couleur du trait\nCouleur du trait"},
    {31841, "Couleur du fond", "Couleur du fond\nCouleur du fond"},
    {ID_FORMAT_LINE_WIDTH, "Epaisseur contour",
     "Choix de l'épaisseur de trait pour le contour\nEpaisseur contour"},
    {ID_FORMAT_LINE_STYLE, "Contour", "Style de trait pour le contour\nContour"},
    {ID_FORMAT_START_ARROW, "Flèche de début",
     "Choix du style de point de flèche en début de trait\nFlèche de début"},
    {ID_FORMAT_END_ARROW, "Flèche de fin",
     "Choix du style de point de flèche en fin de trait\nFlèche de fin"},
    // Side-bar commands of the graph and 3D modules; the graph and 3D pages handle them.
    {ID_MODE_GRAPHIQUE, "Mode graphique", ""},
    {ID_MODE_VECTORIEL, "Mode vectoriel", ""},
    {32926, "Présentation...", ""},
    {32927, "Axe Y...", ""},
    {32928, "Axe YY...", ""},
    {32969, "Echelles...", ""},
    {32936, "Légendes...", ""},
    {32935, "Aucun", ""},
    {32900, "Curseur", ""},
    {33016, "Trait rappel", ""},
    {32899, "Droite", ""},
    {32796, "Tangentes", ""},
    {32945, "Abaques", ""},
    {32949, "Parallèles", ""},
    {32952, "Moments", ""},
    {32857, "Résultats...", ""},
    {32782, "Sélection", ""},
    {32793, "Graphe", ""},
    {32891, "Nb. graphe...", ""},
    {32789, "Texte", ""},
    {32786, "Ligne", ""},
    {32787, "Flèche", ""},
    {33038, "Main levée", ""},
    {32790, "Rectangle", ""},
    {32784, "Rectangle arrondi", ""},
    {32791, "Ellipse", ""},
    {32788, "Polygone", ""},
    {32973, "Courbe", ""},
    {32995, "Courbe fermée", ""},
    {32884, "Bécher", ""},
    {32885, "Burette", ""},
    {32892, "Pont salin", ""},
    {32893, "Appareil", ""},
    {32896, "Electrode", ""},
    {32853, "Options", ""},
};

// The command comes last in each row, and the captions are separate from the labels in
// kCommandTexts: this table says "Outils" where the other says "&Vers outils". Renaming a command
// can therefore mean editing both.
const SideBarButton kModules[] = {
    {359, "Simulation", ID_MODULE_SIMULATION},
    {378, "Graphe 2D", ID_MODULE_GRAPHE2D},
    {361, "Graphe 3D", ID_MODULE_GRAPHE3D},
    {369, "Outils", ID_MODULE_OUTILS},
};
// A page names its button array, so the array must be declared above it. The page list is itself
// an array even with one page, which lets every bar be returned in the same form.
const SideBarPage kModuleBar[] = {{"Affichage", kModules}};

// A page with a single button still uses an array, so code that walks the pages needs no special
// case.
const SideBarButton kAccueil[] = {{279, "Molvaria", ID_PAGE_ACCUEIL}};
// Captions are shortened here: "Courbes répartition" stands for the command labelled "Courbes de
// &répartition" in kCommandTexts. They carry no "&".
const SideBarButton kSolutions[] = {
    {150, "Dosage", ID_PAGE_DOSAGE},      {340, "Courbes répartition", ID_PAGE_REPARTITION},
    {338, "Potentiel-pH", ID_PAGE_POTPH}, {339, "Intensité-potentiel", ID_PAGE_CINREDOX},
    {376, "Pile", ID_PAGE_PILE},
};
// "Etude exp." is the short caption of ID_PAGE_CINETIQUE, whose label in kCommandTexts is "&Etude
// expérimentale".
const SideBarButton kCinetique[] = {
    {278, "Etude exp.", ID_PAGE_CINETIQUE},
    {421, "Mécanisme", ID_PAGE_MECANISME},
};
// The first two captions differ by one letter, and so do their commands: ID_PAGE_EQUILIBRE studies
// one equilibrium, ID_PAGE_EQUILIBRES simultaneous ones. Keep each caption with its own command
// when moving rows.
const SideBarButton kThermo[] = {
    {333, "Equilibre", ID_PAGE_EQUILIBRE},       {332, "Equilibres", ID_PAGE_EQUILIBRES},
    {334, "Calorimétrie", ID_PAGE_CALORIMETRIE}, {335, "Ellingham", ID_PAGE_ELLINGHAM},
    {337, "Binaire", ID_PAGE_BINAIRE},
};
const SideBarButton kSpectro[] = {{365, "Spectre", ID_PAGE_SPECTRO}};
const SideBarButton kCristallo[] = {{336, "Cristal", ID_PAGE_CRISTAL}};
// The row order is the order in which callers receive the pages. With 1, 5, 2, 5, 1 and 1 buttons,
// the six pages hold 15 in all.
const SideBarPage kSimulationBar[] = {
    {"Accueil", kAccueil}, {"Ch.solutions", kSolutions}, {"Cinétique", kCinetique},
    {"Thermo.", kThermo},  {"Spectro", kSpectro},        {"Cristallo", kCristallo},
};

// The commands here are ID_PAGE_ ones, like those of the simulation bar, although the buttons
// belong to a different bar.
const SideBarButton kOutils[] = {
    {363, "Calculateur", ID_PAGE_CALCULATEUR},
    {362, "Tableur", ID_PAGE_TABLEUR},
    {370, "Classification", ID_PAGE_CLASSIFICATION},
};
const SideBarPage kOutilsBar[] = {{"Outils", kOutils}};

// The literal 32853 must stay equal to the number of the "Options" row in kCommandTexts, since no
// shared constant links the two.
const SideBarButton kOptions3D[] = {{401, "Options", 32853}};
const SideBarPage kBar3D[] = {{"Graphe 3D", kOptions3D}};

// Both graph bars use this array, so a change here shows in the two modes alike.
const SideBarButton kModeGraphe[] = {
    {371, "Mode graphique", ID_MODE_GRAPHIQUE},
    {372, "Mode vectoriel", ID_MODE_VECTORIEL},
};
// From here to kVerrerie most commands are plain numbers. Each one also has a row in kCommandTexts
// with the same caption, such as 32926 with "Présentation...", so a number or caption changed in
// one place has to be changed in the other.
const SideBarButton kOptionsGraphe[] = {
    {403, "Présentation...", 32926}, {382, "Axe Y...", 32927},    {379, "Axe YY...", 32928},
    {402, "Echelles...", 32969},     {383, "Légendes...", 32936},
};
// Six of these commands (32900, 33016, 32899, 32796 and 32857 among them, with 32969 from
// kOptionsGraphe) are also in kBoutonsGraphe, paired there with the same second number: 425 goes
// with 32900 in both.
const SideBarButton kOutilsGraphe[] = {
    {426, "Aucun", 32935},      {425, "Curseur", 32900},   {424, "Trait rappel", 33016},
    {423, "Droite", 32899},     {422, "Tangentes", 32796}, {427, "Abaques", 32945},
    {428, "Parallèles", 32949}, {429, "Moments", 32952},   {431, "Résultats...", 32857},
};
// The numbers follow no numeric order; the rows run in the same sequence as the matching ones in
// kCommandTexts, which makes the two easy to compare.
const SideBarButton kOutilsDessin[] = {
    {388, "Sélection", 32782},     {391, "Graphe", 32793},    {414, "Nb. graphe...", 32891},
    {390, "Texte", 32789},         {412, "Ligne", 32786},     {384, "Flèche", 32787},
    {445, "Main levée", 33038},    {385, "Rectangle", 32790}, {386, "Rectangle arrondi", 32784},
    {387, "Ellipse", 32791},       {389, "Polygone", 32788},  {446, "Courbe", 32973},
    {447, "Courbe fermée", 32995},
};
// Used by the drawing bar only; kGrapheBarGraphe has no such page.
const SideBarButton kVerrerie[] = {
    {413, "Bécher", 32884},   {415, "Burette", 32885},   {416, "Pont salin", 32892},
    {417, "Appareil", 32893}, {420, "Electrode", 32896},
};
// A page's position does not mean the same thing in the two graph bars: index 1 is "Options" here
// and "Outils" in kGrapheBarDessin. An index kept across a change of mode would point to another
// page.
const SideBarPage kGrapheBarGraphe[] = {
    {"Mode", kModeGraphe},
    {"Options", kOptionsGraphe},
    {"Outils", kOutilsGraphe},
};
// The title "Outils" is also used in kGrapheBarGraphe, but with other buttons (kOutilsDessin here,
// kOutilsGraphe there), so a title alone does not identify a page.
const SideBarPage kGrapheBarDessin[] = {
    {"Mode", kModeGraphe},
    {"Outils", kOutilsDessin},
    {"Verrerie", kVerrerie},
};

// The fields are in another order than in SideBarButton: the command comes first. Three of the ten
// rows have command 0 and a null text, so a reader must test for them before using the text as a
// string. The texts are longer than the side-bar captions: 32857 is "Statistiques du graphe" here
// and "Résultats..." there. The second number does not identify a command: 403 goes with 32819
// here but with 32926 in kOptionsGraphe.
const BoutonGraphe kBoutonsGraphe[] = {
    {32819, 403, "Options du graphe."},
    {0, 0, nullptr},
    {0, 0, nullptr},
    {32969, 402, "Choix des échelles sur les axes"},
    {0, 0, nullptr},
    {32900, 425, "Coordonnées du curseur"},
    {33016, 424, "Traits de rappel"},
    {32899, 423, "Tracé d'une droite"},
    {32796, 422, "Tracé des tangentes"},
    {32857, 431, "Statistiques du graphe"},
};

} // namespace

// The span takes its length from the array, so a new row is included without a count to update. It
// views static storage and stays valid until the program ends; the caller owns nothing.
std::span<const CommandText> FrameCommandTexts() {
    return kCommandTexts;
}

// Chooses by the bar's number, not by a command's. The graph bar is not among the cases because
// its pages depend on the mode; GrapheSideBarPages gives those.
std::span<const SideBarPage> SideBarPages(int barId) {
    switch (barId) {
    case ID_OUTLOOK_MODULE:
        return kModuleBar;
    case ID_OUTLOOK_SIMULATION:
        return kSimulationBar;
    case ID_OUTLOOK_OUTILS:
        return kOutilsBar;
    case ID_OUTLOOK_3D:
        return kBar3D;
    // An unknown number gives an empty span, so a caller that loops over the pages simply does
    // nothing.
    default:
        return {};
    }
}

// The pages change as a whole with the mode, so a caller has to ask again and replace the ones it
// holds when the mode changes.
std::span<const SideBarPage> GrapheSideBarPages(bool grapheMode) {
    // With separate returns each array converts to a span on its own, so the two tables may have
    // different lengths; a conditional expression would need both arrays to have the same type,
    // length included.
    if (grapheMode) return kGrapheBarGraphe;
    return kGrapheBarDessin;
}

// The span includes the rows with command 0: its size is 10, although only seven rows carry a
// command.
std::span<const BoutonGraphe> GrapheToolBarButtons() {
    return kBoutonsGraphe;
}
