/*
 * Declares a dialog whose behaviour hangs on one state, m_etat, and on lists read from the file at
 * m_chemin, so that its public handlers act or return at once according to that state.
 */
#pragma once

#include "gui/ui/ADDialog.h"

#include <string>
#include <vector>

class CADTable;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "Constantes intégrées au calculateur": the user constants of a collection file, added, changed and
// deleted there. An entry is checked by the evaluator before it is stored.
class CDLOGConstantesHP : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 462;
    static constexpr int kHelpContext = 70100;
    // A selection becomes kModifiee when edited; a new entry moves between kNouvelle and
    // kNouvelleComplete as its fields are filled or emptied. Validating or cancelling leads back
    // to kRepos.
    enum Etat : int { kRepos = 0, kSelection = 1, kModifiee = 2, kNouvelleComplete = 5, kNouvelle = 6 };

    CDLOGConstantesHP(std::string chemin, QWidget* parent = nullptr);

    void UpdateListe();
    void SetEtat(int etat);
    int GetEtat() const { return m_etat; }
    void OnSelectionTable(int ligne);
    void OnAjouter();
    void OnValider();
    void OnSupprimer();
    void OnAnnuler();

    QLineEdit* GetNom() const { return m_nom; }
    QLineEdit* GetValeur() const { return m_valeur; }
    CADTable* GetGrille() const { return m_grille; }
    QPushButton* GetValidation() const { return m_valider; }
    const std::vector<std::string>& GetNoms() const { return m_noms; }

private:
    void onEdition();

    std::string m_chemin;
    std::vector<std::string> m_noms, m_valeurs;
    // Parallel to m_noms and m_valeurs: one index serves all three.
    std::vector<int> m_ids;
    // The constant last selected, which a change or deletion applies to.
    int m_id = -1;
    int m_etat = kRepos;
    bool m_remplissage = false;
    CADTable* m_grille;
    QLineEdit* m_nom;
    QLineEdit* m_valeur;
    QGroupBox* m_entree;
    QPushButton* m_ajouter;
    QPushButton* m_supprimer;
    QPushButton* m_valider;
    QPushButton* m_annuler;
};
