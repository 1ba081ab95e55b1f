#pragma once

#include "gui/app/PageView.h"

#include <string>
#include <vector>

class CTableur;
class QPrinter;
class QToolButton;
class QWidget;

// The spreadsheet page ("Tableur"): the grid of the document's workbook, the band of its commands, a
// hidden white grid for printing. The document's workbook is brought up to date from the grid before every
// save, plot and column format; the grid is refilled when a document is opened or created.
class CFormExperience : public CPageView {
    Q_OBJECT
public:
    static constexpr int kPageId = 327;
    static constexpr int kHelpContext = 60000;
    int GetHelpContext() const override { return kHelpContext; }

    CFormExperience(CPageFrame* frame, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void OnUpdate(int hint, const CObject* hintObject) override;
    bool OnCommand(int id) override;
    bool OnUpdateCommand(CCmdUI& cmdUI) override;
    static constexpr const char* kQuestionRemplacer =
        "Le tableur contient des données.\nLes remplacer par ce tableau ?";
    static constexpr const char* kQuestionImporter =
        "Le tableur contient des données.\nLes remplacer par celles du fichier ?";
    static constexpr const char* kQuestionEffacer = "Le tableur contient des données.\nLes effacer ?";
    // A results table: its kinds ("X", "Y", "YY") give the roles. Over a sheet that holds anything the user is
    // asked first; false, with nothing changed, when the answer is not "Oui".
    bool ImportResultats(const std::vector<std::string>& titles, const matrice& values,
                         const std::vector<std::string>& kinds) override;
    // A file's columns, asked first as a results table is.
    bool ImportDonnees(const std::vector<std::string>& titres, const std::vector<std::string>& valeurs,
                       const std::vector<std::string>& kinds);
    // The sheet written to a text file; false (with a message naming the path) when it cannot be written.
    bool ExporteTexte(const std::string& chemin);
    // The column format dialog for a column, -1 for the selected one.
    void OnFormatColonne(int colonne = -1);
    // The used part of the sheet printed on as many pages as it needs; the page count.
    int Imprime(QPrinter& printer);

    CTableur* GetTableur() const { return m_tableur; }
    CTableur* GetTableurImpression() const { return m_impression; }
    QWidget* GetBande() const { return m_bande; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void tracer();
    void importer();
    void exporter();
    void remplir();
    void stocke();
    void marqueModifie();
    void effaceTout();
    // Whether the sheet may be replaced: it holds nothing the user made, or the user answered "Oui".
    bool remplacementAccepte(const char* question) const;

    CTableur* m_tableur;
    CTableur* m_impression;
    QWidget* m_bande;
    bool m_initialise = false;
};
