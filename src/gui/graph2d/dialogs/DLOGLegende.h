#pragma once

#include "core/graph2d/Legende.h"
#include "gui/ui/ADDialog.h"

#include <functional>
#include <vector>

class CBoutonCouleur;
class CDataGraphe;
class CADLegendeTable;
class QCheckBox;
class QComboBox;
class QLineEdit;

// The drawing style of one curve (caption, line colour, style and thickness, point colour and symbol) with a
// live preview.
class CDLOGLegende : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 160;
    static constexpr int kHelpContext = 1750;
    static constexpr const char* kSymboles[12] = {"Aucun",    " + + + + +", " x x x x x",    " * * * * * ",
                                                  "o o o o o", "Triangle",  "Diamant",       "Carré",
                                                  "Cercle plein", "Triangle plein", "Diamant plein", "Carré plein"};
    static constexpr const char* kTraits[6] = {"Continu", "Pointillé", "Points", "Alterné 1", "Alterné 2", "Aucun"};

    explicit CDLOGLegende(QWidget* parent = nullptr);

    virtual void SetLegende(const CLegende& legende);
    virtual CLegende GetLegende() const { return m_legende; }

    QWidget* Controle(int id) const;
    QWidget* GetApercu() const { return m_apercu; }

public slots:
    void OnRevenir();
    void accept() override;

private:
    void Ecrire();
    void LireCouleurs();

    CLegende m_legende;
    CLegende m_sauvee;
    QComboBox* m_symbole;
    QComboBox* m_trait;
    QLineEdit* m_epaisseur;
    QLineEdit* m_libelle;
    CBoutonCouleur* m_couleurTrait;
    CBoutonCouleur* m_couleurPoint;
    QWidget* m_apercu;
};

// Every curve of a graph with its style and caption; a click on a row edits that curve's style.
class CDLOGLegendes : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 399;
    static constexpr int kHelpContext = 1700;
    static constexpr int kTableId = 1234;

    explicit CDLOGLegendes(QWidget* parent = nullptr);

    // The graph as the page shows it (a student's copy in student mode); it must outlive the dialog.
    void SetGraphe(const CDataGraphe& graphe);
    // Writes the legends the user edited into the graph's curves and the legends flag; marks the graph for a
    // redraw with the user's styles. stockee gives, for a row, the legend of the graph's curve that the row's
    // curve stands for (null: none, the edit of that row is not kept); ReporteLegende keeps a caption the user
    // left as shown.
    void ApplyToGraphe(CDataGraphe& graphe, const std::function<CLegende*(int ligne)>& stockee) const;
    // False while every legend and the box show what the graph held.
    bool Modifiees() const;

    CADLegendeTable* GetTable() const { return m_table; }
    QCheckBox* GetTracer() const { return m_tracer; }

public slots:
    void OnRevenir();
    void OnClic(int ligne);

private:
    const CDataGraphe* m_graphe = nullptr;
    CADLegendeTable* m_table;
    QCheckBox* m_tracer;
    bool m_legendeOuverte = false;
};

// The legends of a graph's curves in the grid's row order: study curves, spreadsheet curves, calculator curves.
std::vector<CLegende*> LegendesGraphe(CDataGraphe& graphe);
std::vector<const CLegende*> LegendesGraphe(const CDataGraphe& graphe);
