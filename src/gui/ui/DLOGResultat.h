#pragma once

#include "core/numeric/Matrice.h"
#include "gui/ui/ADDialog.h"

#include <string>
#include <vector>

class CADTable;
class CTableVariables;
class QPushButton;

// What the two results dialogs share: the buttons, the text file, the copy and the transfer request.
class CDLOGResultatBase : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTableId = 1234;

    // 1 when the dialog ended through "Transférer dans le tableur".
    int GetTransfert() const { return m_transfert; }
    CADTable* GetTable() const { return m_table; }

    // The table as the text file holds it: the heading row first, a tab after every cell, "\n" rows.
    std::string TexteFichier() const;
    // Headings and cells as tab-separated text, as the clipboard receives them.
    QString TexteCopie() const;
    // Writes the text file; false (and a French message naming the path) when it cannot be written.
    bool EcrireFichierTexte(const QString& path);

public slots:
    void OnTransfert();
    void OnFichierTexte();
    void OnCopier();

    // The width each column's texts take, its heading's included, in pixels; a line of one cell running
    // across the row counts in `ligneSeule` (the widest), not in its first column.
    std::vector<int> BesoinsColonnes(int& ligneSeule) const;

protected:
    CDLOGResultatBase(int templateId, int helpContext, CADTable* table, int notificationId, QWidget* parent);
    // Widens the dialog, within the screen, until the table shows columns of that total width unscrolled.
    void ElargirPour(int largeurColonnes);
    QPushButton* m_boutonTransfert;

private:
    int m_transfert = 0;
    CADTable* m_table;
};

// The numeric results of a simulation: one column per title, one row per computed point.
class CDLOGResultat : public CDLOGResultatBase {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 346;
    static constexpr int kHelpContext = 1900;

    explicit CDLOGResultat(QWidget* parent = nullptr);
    void SetResultats(const std::vector<std::string>& titres, const matrice& valeurs);
    CTableVariables* GetTableVariables() const { return m_tableVariables; }

private:
    void Remplir();

    CTableVariables* m_tableVariables;
    std::vector<std::string> m_titres;
    matrice m_valeurs;
};

// Ready-made result lines: cells separated by "#", each optionally followed by "[colour,...]".
class CDLOGResultatGeneral : public CDLOGResultatBase {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 466;
    static constexpr int kHelpContext = 1901;

    explicit CDLOGResultatGeneral(QWidget* parent = nullptr);
    void SetLignes(const std::vector<std::string>& lignes);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Remplir();
    // Sets the widths over the table's width; gives the total width the texts need.
    int AppliquerLargeurs();

    std::vector<std::string> m_lignes;
};
