#pragma once

#include "gui/app/PageView.h"

#include <string>
#include <vector>

class CADTable;
class CAutoRichEditCtrl;
class QLineEdit;
class QTextEdit;
class QTreeWidget;

// The calculator page: a console in which Enter runs the line under the caret through the application's
// evaluator and writes the answer under it, beside the grid of the user constants and the tree of the user
// functions. The console's text and the lines run without error are kept in the document, which replays
// them when it is opened.
class CCalculateurView : public CPageView {
    Q_OBJECT
public:
    static constexpr int kPageId = 357;
    static constexpr int kHelpContext = 70000;
    int GetHelpContext() const override { return kHelpContext; }

    CCalculateurView(CPageFrame* frame, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void OnUpdate(int hint, const CObject* hintObject) override;

    // One console line: its answer. "#" stands for the last value.
    std::string ExecuteLigne(const std::string& ligne);
    // Runs the line of the caret as Enter does.
    void OnEntree();
    void UpdateListes(bool constantes, bool fonctions);
    void PrepareSaisie();
    void OnEffacer();
    void OnInserer();
    void OnSelchangedArbre();
    void OnConstantes();
    void OnFonctions();

    // The collection files; by default those the options name.
    void SetChemins(const std::string& constantes, const std::string& fonctions);

    CAutoRichEditCtrl* GetConsole() const { return m_console; }
    CADTable* GetConstantes() const { return m_constantes; }
    QTreeWidget* GetArbre() const { return m_arbre; }
    QLineEdit* GetSyntaxe() const { return m_syntaxe; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restaure();
    // The console's text to the document, marked as the user's work when a line was kept or it changed since shown.
    void stocke(bool ligneAjoutee);
    void ecritReponse(int bloc, const std::string& reponse);

    CAutoRichEditCtrl* m_console;
    CADTable* m_constantes;
    QTreeWidget* m_arbre;
    QLineEdit* m_syntaxe;
    QTextEdit* m_description;
    std::string m_texteMontre; // the console as last shown or handed over
    bool m_aValeur = false;
    double m_valeur = 0.0;
    int m_fonction = -1;
    std::string m_cheminConstantes;
    std::string m_cheminFonctions;
    std::vector<int> m_ids, m_actions;
    std::vector<std::string> m_noms, m_types, m_syntaxes, m_descriptions, m_aides, m_appels, m_definitions,
        m_auteurs;
};
