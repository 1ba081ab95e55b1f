#pragma once

#include "gui/ui/ADDialog.h"

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// How many graph frames the graph page holds and how they are arranged.
class CDLOGPageGraphe : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 436;
    static constexpr int kHelpContext = 1000;

    explicit CDLOGPageGraphe(QWidget* parent = nullptr);

    void SetDisposition(int orientation, int nbLargeur, int nbHauteur);
    void GetDisposition(int& orientation, int& nbLargeur, int& nbHauteur) const;
    int GetArrangement() const { return m_disposition; }

    QWidget* Controle(int id) const;

public slots:
    void OnRevenir();
    void accept() override;

private:
    void OnRadio();

    int m_disposition = -1;
    int m_nbLargeur = 0;
    int m_nbHauteur = 0;
    int m_orientation = 0;
    int m_orientationDonnee = 0;
    int m_nbLargeurDonne = 0;
    int m_nbHauteurDonne = 0;
    std::array<QRadioButton*, 5> m_radios{};
    QLineEdit* m_editHauteur;
    QLineEdit* m_editLargeur;
    QLabel* m_parLigne;
    QLabel* m_parColonne;
    QRadioButton* m_portrait;
    QRadioButton* m_paysage;
};

// The graph on which a study plots its simulation, chosen among the document's graphs.
class CDLOGChoixNumeroGraphePourSimulation : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 336;

    explicit CDLOGChoixNumeroGraphePourSimulation(QWidget* parent = nullptr);

    // Positions first to last (from 1) of the document's graph list, and the names of its graphs in list
    // order: entry i is labelled with the name of the graph at list position first + i - 1.
    void SetPlage(int premier, int dernier, const std::vector<std::string>& noms = {});
    // The 0-based position in the graph list of the graph chosen.
    int GetNumeroGraphe() const { return m_premier + m_index - 1; }
    QComboBox* GetListe() const { return m_liste; }

public slots:
    void accept() override;

private:
    int m_premier = 1;
    int m_dernier = 1;
    int m_index = -1;
    QComboBox* m_liste;
};
