#pragma once

#include "core/species/SelectionListe.h"
#include "core/studies/titration/Dosage.h"
#include "gui/collections/FichiersCollection.h"
#include "gui/ui/ADDialog.h"

#include <string>
#include <vector>

class CADTable;
class CADTableMelange;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

// "Caractéristiques du mélange étudié": the mixtures of the current mixture collection, created, changed
// and deleted here, and the collection itself chosen, created from the template or copied. The dialog
// keeps the full path of the collection it shows, so the file listed is the file written.
class CDLOGMelange : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 455;
    static constexpr int kHelpContext = 10700;
    static constexpr int kCodeCollection = 19;
    // -1 before opening; 0 browsing; 1 a stored mixture shown; 2 it was changed; 5 a new mixture with
    // contents; 6 a new empty mixture.
    enum Etat : int { kAucun = -1, kConsultation = 0, kAffiche = 1, kModifie = 2, kNouveauRempli = 5, kNouveauVide = 6 };

    // baseDirectory: the folder holding "Bases"; empty takes the running application's.
    explicit CDLOGMelange(QWidget* parent = nullptr, const std::string& baseDirectory = {});

    // Opens the collection of that full path: a file that cannot be listed leaves the list empty and the
    // previous path in place, and gives false.
    bool OuvrirCollection(const std::string& chemin);
    void SetEtat(int etat);
    void SetModeBoutons(int mode);

    int GetEtat() const { return m_etat; }
    int GetModeBoutons() const { return m_modeBoutons; }
    const std::string& GetCheminCollection() const { return m_cheminCollection; }
    const std::vector<std::string>& GetNoms() const { return m_noms; }
    const CSelectionListe& GetContenu() const { return m_contenu; }
    const CDosage& GetModeleCache() const { return m_modeleCache; }
    CADTable* GetTableCollection() const { return m_tableCollection; }
    CADTable* GetTableChoix() const { return m_tableChoix; }
    CADTableMelange* GetGrilleContenu() const { return m_grilleContenu; }

public slots:
    void OnOnglet(int onglet);
    void OnClicChoix(int col, int row);
    void OnClicContenu(int col, int row);
    void OnClicCollection(int row);
    void OnAjouterEspece();
    void OnSupprimerEspece();
    void OnViderEspeces();
    void OnCelluleEditee();
    void OnQuantite(int row);
    void OnLibelle();
    void OnNouveau();
    void OnAnnuler();
    void OnAjouterMelange();
    void OnModifierMelange();
    void OnSupprimerMelange();
    void OnChoisirCollection();
    void OnNouvelleCollection();
    void OnEnregistrerSous();
    void OnCache();
    void OnBaseDeDonnees();
    void accept() override;

private:
    // The path the option of code 19 names (the shipped default collection when it names none).
    std::string cheminOption() const;
    void remplirContenu();
    void marquerModifie();

    std::string m_baseDirectory;
    CFichiersCollection m_fichiers;
    std::string m_cheminCollection;
    int m_idMelange = -1;
    int m_etat = kAucun;
    int m_modeBoutons = 0;
    int m_categorie = 0;
    int m_idCompose = -1;
    int m_colClic = -1;
    int m_ligneClic = -1;
    CDosage m_modeleCache;
    CDosage m_modeleVierge;
    CSelectionListe m_contenu;
    std::vector<std::string> m_noms;
    std::vector<std::string> m_infos;
    std::vector<std::string> m_contenus;
    std::vector<int> m_ids;
    std::vector<double> m_volumes;

    QLineEdit* m_champChemin;
    QPlainTextEdit* m_champLibelle;
    QTabBar* m_onglets;
    CADTable* m_tableChoix;
    CADTable* m_tableCollection;
    CADTableMelange* m_grilleContenu;
    QPushButton* m_nouveau;
    QPushButton* m_ajouterMelange;
    QPushButton* m_modifierMelange;
    QPushButton* m_annulerMelange;
    QPushButton* m_supprimerMelange;
    QPushButton* m_ajouterEspece;
    QPushButton* m_supprimerEspece;
    QPushButton* m_viderEspeces;
    QPushButton* m_fermer;
};

// What the content grids of the titration's dialogs share.
// A quantity typed in a content grid: the number before the first blank ("0,05 mol/L" is 0.05) becomes the
// row's value, its kind, second value and mark kept. False, with a message and nothing changed, when the
// text holds no number.
bool LireQuantiteEditee(CSelectionListe& liste, int row, const std::string& texte);
// "Quantité à introduire" for a row; true when the row took the dialog's quantity.
bool EditeQuantiteLigne(QWidget* parent, CSelectionListe& liste, int row, const std::string& nom,
                        bool toutCache = false);
// A content grid with its notification id, placed in its parent.
CADTableMelange* CreerGrilleContenu(QWidget* parent, int controlId, int notificationId);

inline constexpr const char* kQuestionSupprimerMelange =
    "Voulez-vous vraiment supprimer ce mélange de la collection ?";
