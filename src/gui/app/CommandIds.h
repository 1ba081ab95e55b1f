#pragma once

// Command ids of the menus, toolbars and side bars. Pages, dialogs and stored settings (the user toolbars)
// refer to commands by these numbers.

// File
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int ID_FILE_MRU_FILE1 = 57616; // to ID_FILE_MRU_FILE1 + 5
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_FILE_RECUPERATION = 32939;
inline constexpr int ID_CHANGE_MOT_PASSE = 32960;

// Edit
inline constexpr int ID_EDIT_CLEAR = 57632;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_SELECT_ALL = 57642;
inline constexpr int ID_INSERER_OBJET = 57856;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_EDIT_REDO = 57644;

// Help
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_HELP_FINDER = 57667;
inline constexpr int ID_CONTEXT_HELP = 57669;
inline constexpr int ID_HELP = 57670;

// Main toolbar
inline constexpr int ID_BASE_DONNEES = 32838;
inline constexpr int ID_ZOOM_IN = 32836;
inline constexpr int ID_ZOOM_OUT = 32840;
inline constexpr int ID_ZOOM_PAGE = 32841;

// Modules
inline constexpr int ID_MODULE_SIMULATION = 32920;
inline constexpr int ID_MODULE_SIMULATION2 = 32774;
inline constexpr int ID_MODULE_GRAPHE2D = 32921;
inline constexpr int ID_MODULE_GRAPHE = 32776;
inline constexpr int ID_MODULE_GRAPHE3D = 32923;
inline constexpr int ID_GRAPHE3D = 32850;
inline constexpr int ID_MODULE_OUTILS = 32922;

// Pages of the simulation module (by study code) and of the tools module
inline constexpr int ID_PAGE_ACCUEIL = 32821;
inline constexpr int ID_PAGE_DOSAGE = 32823;
inline constexpr int ID_PAGE_REPARTITION = 32872;
inline constexpr int ID_PAGE_POTPH = 32824;
inline constexpr int ID_PAGE_PILE = 32825;
inline constexpr int ID_PAGE_CINREDOX = 32826;
inline constexpr int ID_PAGE_CINETIQUE = 32827;
inline constexpr int ID_PAGE_MECANISME = 32828;
inline constexpr int ID_PAGE_EQUILIBRE = 32830;
inline constexpr int ID_PAGE_EQUILIBRES = 32829;
inline constexpr int ID_PAGE_CALORIMETRIE = 32831;
inline constexpr int ID_PAGE_ELLINGHAM = 32837;
inline constexpr int ID_PAGE_BINAIRE = 32832;
inline constexpr int ID_PAGE_SPECTRO = 32833;
inline constexpr int ID_PAGE_CRISTAL = 32834;
inline constexpr int ID_PAGE_TABLEUR = 32910;
inline constexpr int ID_PAGE_CALCULATEUR = 32911;
inline constexpr int ID_PAGE_CLASSIFICATION = 32772;

// Collection commands, disabled on the home page
inline constexpr int ID_COLLECTION_FIRST = 32842;
inline constexpr int ID_COLLECTION_LAST = 32845;

// Bars
inline constexpr int ID_VIEW_FORMAT_BAR = 32792;
inline constexpr int ID_VIEW_CUSTOMIZE = 32770;
inline constexpr int ID_TOOLBAR_MENU = 32771;
inline constexpr int ID_VIEW_USER_TOOLBAR1 = 32793; // to ID_VIEW_USER_TOOLBAR1 + 9
inline constexpr int kUserToolbarCount = 10;

// Format bar drop-downs and the commands of their menus
inline constexpr int ID_FORMAT_LINE_WIDTH = 31843;
inline constexpr int ID_FORMAT_LINE_STYLE = 31844;
inline constexpr int ID_FORMAT_START_ARROW = 31845;
inline constexpr int ID_FORMAT_END_ARROW = 32914;
inline constexpr int ID_LINE_WIDTH_FIRST = 31885;  // to 31893
inline constexpr int ID_LINE_STYLE_FIRST = 31900;  // to 31904
inline constexpr int ID_START_ARROW_FIRST = 31910; // to 31915
inline constexpr int ID_END_ARROW_FIRST = 31920;   // to 31925

// Pages and picture copies of the graph page (menu Edition)
inline constexpr int ID_AJOUT_PAGE = 33100;
inline constexpr int ID_SUPPRIME_PAGE = 33101;
inline constexpr int ID_COPIE_PAGE_GRAPHE = 32941;
inline constexpr int ID_COPIE_GRAPHE_VECTORIEL = 32970;

// Graph side bar
inline constexpr int ID_MODE_GRAPHIQUE = 32924;
inline constexpr int ID_MODE_VECTORIEL = 32925;

// Graph toolbar: the graph-choice box
inline constexpr int ID_CHOIX_GRAPHE = 32817;

// Status bar panes
inline constexpr int ID_INDICATOR_PROGRESS = 61455;
inline constexpr int ID_INDICATOR_NAME = 61460;
inline constexpr int ID_INDICATOR_MODE = 61461;
inline constexpr int ID_INDICATOR_CAPS = 59137;
inline constexpr int ID_INDICATOR_NUM = 59138;
inline constexpr int ID_INDICATOR_SCRL = 59139;

// Bars and side bars
inline constexpr int AFX_IDW_TOOLBAR = 59392;
inline constexpr int AFX_IDW_STATUS_BAR = 59393;
inline constexpr int ID_MENU_BAR = 59398;
inline constexpr int ID_USER_TOOLBAR_FIRST = 59432; // to 59441
inline constexpr int ID_OUTLOOK_MODULE = 59442;
inline constexpr int ID_OUTLOOK_SIMULATION = 59443;
inline constexpr int ID_OUTLOOK_GRAPHE = 59444;
inline constexpr int ID_OUTLOOK_OUTILS = 59445;
inline constexpr int ID_OUTLOOK_3D = 59446;

// The spreadsheet's commands ("Outils" > "Tableur" and the page's menu buttons).
inline constexpr int ID_TABLEUR_EFFACER_TOUT = 32804;
inline constexpr int ID_TABLEUR_INSERER_LIGNE = 32805;
inline constexpr int ID_TABLEUR_SUPPRIMER_LIGNE = 32806;
inline constexpr int ID_TABLEUR_INSERER_COLONNE = 32807;
inline constexpr int ID_TABLEUR_SUPPRIMER_COLONNE = 32808;
inline constexpr int ID_TABLEUR_AJOUTER_LIGNE = 32809;
inline constexpr int ID_TABLEUR_AJOUTER_COLONNE = 32810;
inline constexpr int ID_TABLEUR_EFFACER_LIGNE = 32811;
inline constexpr int ID_TABLEUR_EFFACER_COLONNE = 32812;
inline constexpr int ID_TABLEUR_TRACER = 32813;
inline constexpr int ID_TABLEUR_IMPORTER = 32937;
inline constexpr int ID_TABLEUR_EXPORTER = 32938;
inline constexpr int ID_TABLEUR_FORMAT_COLONNE = 32942;
// The formula calculator.
inline constexpr int ID_CALCULATRICE = 32773;

// The study pages' graph menu ("Graphe particulier"; the first two also in the main menu "&Tracer").
inline constexpr int ID_TRACER_TOUS = 32847;
inline constexpr int ID_TRACER_GRAPHE1 = 32848;
inline constexpr int ID_TRACER_GRAPHE2 = 32849;
inline constexpr int ID_TRACER_GRAPHE3 = 32866;
inline constexpr int ID_TRACER_GRAPHE4 = 32867;
inline constexpr int ID_TRACER_CHOISI = 32868;
// The study pages' memory menu ("Mémorisation").
inline constexpr int ID_MEMOIRE_MEMORISER = 32874;
inline constexpr int ID_MEMOIRE_ACTIVE = 32875;
inline constexpr int ID_MEMOIRE_1 = 32876;
inline constexpr int ID_MEMOIRE_2 = 32878;
inline constexpr int ID_MEMOIRE_3 = 32879;
inline constexpr int ID_MEMOIRE_4 = 32881;
inline constexpr int ID_MEMOIRE_EFFACER = 32882;
inline constexpr int ID_MEMOIRE_REMPLACER = 32883;
