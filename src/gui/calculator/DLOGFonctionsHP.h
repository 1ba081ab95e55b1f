#pragma once

#include "gui/ui/ADDialog.h"

#include <string>
#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeWidget;

// "Fonctions intégrées au calculateur": the user functions of a collection file, by category. A function is
// checked by the evaluator before it is stored; those delivered with the program ("AD") are not edited
// here, and only a teacher deletes them.
class CDLOGFonctionsHP : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 463;
    static constexpr int kHelpContext = 70110;
    enum Etat : int { kRepos = 0, kSelection = 1, kModifiee = 2, kNouvelleComplete = 5, kNouvelle = 6 };

    CDLOGFonctionsHP(std::string chemin, QWidget* parent = nullptr);

    void UpdateArbre();
    void SetEtat(int etat);
    int GetEtat() const { return m_etat; }
    void OnSelchangedArbre();
    void OnAjouter();
    void OnValider();
    void OnSupprimer();
    void OnAnnuler();

    QTreeWidget* GetArbre() const { return m_arbre; }
    QLineEdit* GetCategorie() const { return m_categorie; }
    QLineEdit* GetSyntaxe() const { return m_syntaxe; }
    QTextEdit* GetDefinition() const { return m_definition; }
    QTextEdit* GetDescription() const { return m_description; }

private:
    void onEdition(bool descriptionSeule);

    std::string m_chemin;
    std::vector<int> m_ids, m_actions;
    std::vector<std::string> m_noms, m_types, m_syntaxes, m_descriptions, m_aides, m_appels, m_definitions,
        m_auteurs;
    int m_selection = -1;
    int m_id = -1;
    int m_etat = kRepos;
    bool m_remplissage = false;
    QTreeWidget* m_arbre;
    QLineEdit* m_categorie;
    QLineEdit* m_syntaxe;
    QTextEdit* m_definition;
    QTextEdit* m_description;
    QGroupBox* m_entree;
    QPushButton* m_ajouter;
    QPushButton* m_supprimer;
    QPushButton* m_valider;
    QPushButton* m_annuler;
};
