#pragma once

#include "core/numeric/Matrice.h"

#include <QAbstractTableModel>
#include <QTableView>

#include <string>
#include <vector>

class CTableCristal;

// The atoms of a scene seen through the grid: texts are made when a cell is drawn, so a block of 68,921 rows
// costs nothing until it is scrolled to.
class CModeleTableCristal : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CModeleTableCristal(CTableCristal* table);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void Recharger() {
        beginResetModel();
        endResetModel();
    }

private:
    CTableCristal* m_table;
};

// The atoms grid of the crystal page (mode 10), of the display options (11, with "Selection") and of the
// neighbours (12, nearest first with the distance). It works on its own copy of the atoms table; the owner
// copies that copy back into the crystal when it hands the crystal on.
class CTableCristal : public QTableView {
    Q_OBJECT
public:
    enum : int { kModePage = 10, kModeOptions = 11, kModeVoisins = 12 };

    CTableCristal(int mode, QWidget* parent = nullptr);
    int GetMode() const { return m_mode; }

    // The labels are kept when garderEtiquettes is set; the atoms table is always copied.
    void SetDonnees(const std::vector<std::string>& etiquettes, const matrice& atomes, bool garderEtiquettes);
    // Orders the atoms by distance from the chosen one (neighbours mode); false when some atom other than the
    // chosen one lies on it or beyond 100000 pm, the grid then left empty.
    bool SetVoisins(const std::vector<std::string>& etiquettes, const matrice& atomes,
                    const std::vector<double>& distances, int choisi);
    const matrice& GetAtomes() const { return m_atomes; }
    int GetNbLignes() const;
    // The atoms-table row shown on a grid row.
    int AtomeDeLigne(int ligne) const;

    // Column indexes of this mode.
    int ColonneCouleur() const { return m_mode == kModeVoisins ? 5 : 4; }
    int ColonneVisible() const { return ColonneCouleur() + 1; }
    int ColonneSelection() const { return m_mode == kModeOptions ? 6 : -1; }

    // What a click on the colour cell does: the colour dialog on the atom's colour.
    void ChoisirCouleur(int ligne);
    void SetVisible(int ligne, bool visible);
    void SetSelection(int ligne, bool selection);
    QStringList Titres() const;

    const std::vector<std::string>& Etiquettes() const { return m_etiquettes; }
    const std::vector<double>& Distances() const { return m_distances; }
    const std::vector<int>& Ordre() const { return m_ordre; }

signals:
    // The atoms table changed through the grid.
    void AtomesModifies();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void remplir();
    void largeurs();

    int m_mode;
    CModeleTableCristal* m_modele;
    std::vector<std::string> m_etiquettes;
    matrice m_atomes{0, 10};
    std::vector<int> m_ordre;
    std::vector<double> m_distances;
    int m_choisi = -1;
    bool m_rempli = false;
};
