/*
 * Declares the dialog that collects a new redox system; the caller reads the name, symbol and
 * reference id through the getters once it closes.
 */
#pragma once

#include "core/species/DataEspece.h"
#include "gui/ui/ADDialog.h"

#include <array>

class CADTable;
class QLineEdit;
class QPushButton;
class QTabBar;

// "Nouveau système rédox": name, symbol and reference species of a new redox system.
class CDLOGNouveauSystemeRedox : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 426;
    static constexpr int kHelpContext = 2800;
    explicit CDLOGNouveauSystemeRedox(QWidget* parent = nullptr);

    QString GetNom() const;
    QString GetSymbole() const;
    int GetIdReference() const { return m_idReference; }

public slots:
    void OnClicCellule(int col, int row);
    void OnOnglet(int onglet);
    void OnRevenir();
    void ActualiserOk();

private:
    // Species id of the chosen reference, -1 while none is chosen; OK needs it to be 0 or more.
    int m_idReference = -1;
    int m_onglet = 0;
    // Species of each tab, indexed by m_onglet.
    std::array<CDataEspeceListe, 4> m_listes;
    QLineEdit* m_nom;
    QLineEdit* m_symbole;
    QLineEdit* m_reference;
    QTabBar* m_onglets;
    CADTable* m_grille;
    QPushButton* m_ok;
};
