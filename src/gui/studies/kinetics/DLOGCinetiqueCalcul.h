#pragma once

#include "core/studies/kinetics/CinetiqueReaction.h"
#include "gui/ui/ADDialog.h"

#include <string>
#include <utility>
#include <vector>

class CTableVariables;
class QLabel;
class QLineEdit;

// "Etude expérimentale d'une cinétique : calculs ponctuels": a time typed gives the followed quantity then,
// a value typed without a time gives when it is reached. The rows stay with the study, which the page takes
// back however the dialog closes.
class CDLOGCinetiqueCalcul : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 351;
    static constexpr int kHelpContext = 20200;
    static constexpr int kHelpGrille = 20201;

    explicit CDLOGCinetiqueCalcul(QWidget* parent = nullptr);

    void SetSimulation(const CCinetiqueReaction& reaction);
    const CCinetiqueReaction& GetSimulation() const { return m_reaction; }
    CTableVariables* GetTable() const { return m_table; }
    QString GetTexteInitial() const;
    QString GetTexteFinal() const;
    void RemplirTableau();

public slots:
    void OnCalculer();
    void OnEffacer();
    void OnRevenir();

    // The help context of a request from this widget: the grid's own page, the dialog's elsewhere.
    int ContexteAide(const QWidget* source) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Context help mode (Shift+F1, or the title bar's "?"): a click on the grid opens its own page.
    bool event(QEvent* event) override;

private:
    CCinetiqueReaction m_reaction;
    CCinetiqueReaction m_initial;
    CTableVariables* m_table;
    QLineEdit* m_titre;
    QLabel* m_g0;
    QLabel* m_gfin;
    std::vector<std::pair<std::string, std::string>> m_affiches; // what the rows were filled with
};
