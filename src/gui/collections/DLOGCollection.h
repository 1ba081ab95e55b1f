#pragma once

#include "gui/collections/FichiersCollection.h"
#include "gui/ui/ADDialog.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class CSimulation;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
struct CollectionEtude;

// The collection dialog of one study kind: the current collection file, its simulations as a tree of
// categories and names, and the commands that store, replace, delete and take them. It works on its own
// copy of the caller's simulation; selecting a stored simulation reads it into that copy at once.
// In student mode nothing can be written: deleting, adding, replacing, new files and copies are disabled.
class CDLOGCollection : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 324;
    static constexpr int kHelpContext = 80200;

    // The kind must be registered (CollectionEtudes.h). baseDirectory: the folder holding "Bases"; empty
    // takes the running application's. The remembered file of the kind is opened at once.
    explicit CDLOGCollection(int code, QWidget* parent = nullptr, const std::string& baseDirectory = {});
    ~CDLOGCollection() override;

    // The dialog's copy becomes the simulation; false when it is no model of the dialog's kind.
    bool SetSimulation(const CSimulation& simulation);
    const CSimulation& GetSimulation() const { return *m_courant; }

    // Lists the file into the tree; false when it cannot be listed, the tree, text and path then kept.
    bool OuvrirCollection(const std::string& chemin);
    void ChargerSelection();
    void ActualiserBoutons();

    const std::string& GetChemin() const { return m_chemin; }
    const std::vector<std::string>& GetCategories() const { return m_categories; }
    const std::vector<int>& GetIds() const { return m_ids; }
    int GetIdCharge() const { return m_idCharge; }
    int GetIdSelection() const { return m_idSelection; }
    bool IsCharge() const { return m_charge; }
    QTreeWidget* GetArbre() const { return m_arbre; }

public slots:
    void OnChoisirCollection();
    void OnNouvelleCollection();
    void OnEnregistrerSous();
    void OnAjouter();
    void OnModifier();
    void OnSupprimer();
    void OnSelectionArbre();

private:
    // The row of an ID in the last listing, -1 when the file no longer holds it.
    int ligneDe(int id) const;
    // Said when a row vanished under the dialog (another program changed the file); the file is listed again.
    void rowAbsente();

    int m_code;
    const CollectionEtude* m_etude;
    CFichiersCollection m_fichiers;
    std::unique_ptr<CSimulation> m_courant;
    bool m_charge = false;
    int m_idCharge = -1;
    int m_idAppelant = -1;
    int m_idSelection = -1;
    std::string m_chemin;
    std::vector<std::string> m_categories;
    std::vector<std::string> m_noms;
    std::vector<std::string> m_cheminsLignes;
    std::vector<int> m_ids;

    QLineEdit* m_champChemin;
    QLineEdit* m_champNom;
    QTreeWidget* m_arbre;
    QPushButton* m_supprimer;
    QPushButton* m_choisir;
    QPushButton* m_nouvelle;
    QPushButton* m_enregistrer;
    QPushButton* m_ajouter;
    QPushButton* m_modifier;
    QPushButton* m_utiliser;
};

// "Ajout d'une simulation à une collection": the name and the category under which a simulation is added.
class CDLOGAjoutCollection : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 350;

    explicit CDLOGAjoutCollection(QWidget* parent = nullptr);

    // The categories offered (the list sorts itself), the name and the category shown; a category is
    // selected in the list when an item begins with it, whatever the case, else typed in the edit part.
    void SetDonnees(const std::vector<std::string>& categories, const std::string& nom, const std::string& categorie);
    std::string GetNom() const;
    std::string GetCategorie() const;
    QComboBox* GetCombo() const { return m_categorie; }

private:
    QLineEdit* m_nom;
    QComboBox* m_categorie;
};

inline constexpr const char* kQuestionSupprimerSimulation =
    "Souhaitez-vous vraiment supprimer cette simulation de la collection ?";
inline constexpr const char* kMessageSimulationAbsente =
    "Cette simulation n'est plus dans la collection : la liste est relue.";
// The stored name and category of the row that "Modifier la collection" would replace.
std::string QuestionRemplacerSimulation(const std::string& nom, const std::string& categorie);
