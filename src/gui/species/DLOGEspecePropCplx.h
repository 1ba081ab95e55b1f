#pragma once

#include "core/species/DataEspece.h"
#include "gui/ui/ADDialog.h"

#include <array>

class CADTable;
class CDataCplx;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Réactions de complexation/précipitation du composé": the complexes and precipitate of a species with each
// of its partners; every confirmed pair is stored in the database at once.
class CDLOGEspecePropCplx : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 272;
    static constexpr int kHelpContext = 2500;
    explicit CDLOGEspecePropCplx(QWidget* parent = nullptr);

    void SetEspece(const CDataEspece& espece, int nouvelle);
    void GetEspece(CDataEspece& espece) const { espece = m_espece; }
    int GetModeAffichage() const { return m_mode; }
    CADTable* GetGrille() const { return m_grille; }
    const CDataEspeceListe& GetPartenaires() const { return m_partenaires; }

public slots:
    void OnClicCellule(int col, int row);
    void OnValiderModification();
    void SetModeAffichage(int mode);

private:
    void RemplirGrille();
    // Cation and ligand ids of the pair with partner row; false outside the list.
    bool Paire(int row, int& idCation, int& idLigand) const;
    const CDataCplx* Existant(int idCation, int idLigand) const;

    CDataEspece m_espece;
    int m_nouvelle = 0;
    CDataEspeceListe m_partenaires;
    int m_cote = 0; // 1: the species is the cation of its pairs
    int m_mode = 0;
    int m_ligne = -1;
    CADTable* m_grille;
    std::array<QCheckBox*, 6> m_flagsBeta;
    std::array<QLineEdit*, 6> m_beta;
    QCheckBox* m_flagPKs;
    QLineEdit* m_pKs;
    QLabel* m_libelleCplx;
    QLabel* m_libellePcpt;
    QPushButton* m_validerModif;
    QPushButton* m_annulerModif;
    QPushButton* m_ok;
};
