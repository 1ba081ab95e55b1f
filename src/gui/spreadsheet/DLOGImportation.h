#pragma once

#include "core/spreadsheet/ImportDonnees.h"
#include "gui/ui/ADDialog.h"

#include <string>
#include <vector>

class CADTable;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

// "Importation d'un fichier de données": a text file (tabs, ";" or ",") or an acquisition .lab file read
// into a preview, whose columns the spreadsheet page takes on "Valider".
class CDLOGImportation : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 400;
    static constexpr int kHelpContext = 60100;

    explicit CDLOGImportation(QWidget* parent = nullptr);
    ~CDLOGImportation() override;

    // The preview's column titles, its columns' texts joined by "#" (AjouteValeurJointe), no kinds.
    void GetDonnees(std::vector<std::string>& titres, std::vector<std::string>& valeurs,
                    std::vector<std::string>& kinds) const;
    // Reads the file into the preview; false (with the message shown) leaves the preview as it was.
    bool LitFichier(const std::string& chemin);

    CADTable* GetApercu() const { return m_apercu; }
    // "Valider": enabled once a file has been read into the preview, so that nothing read replaces nothing.
    QPushButton* GetValider() const { return m_valider; }
    bool HasDonnees() const { return m_lu; }
    QComboBox* GetTypeFichier() const { return m_type; }

    void accept() override;

public slots:
    void OnTypeFichier();
    void OnDonneesEn();
    void OnChoixFichier();

private:
    QComboBox* m_type;
    QWidget* m_reglages;
    QRadioButton* m_colonnes;
    QRadioButton* m_lignes;
    QSpinBox* m_nbColonnes;
    QSpinBox* m_nbLignes;
    QSpinBox* m_nbEntetes;
    QLabel* m_labelColonnes;
    QLabel* m_labelLignes;
    QCheckBox* m_titres;
    CADTable* m_apercu;
    // What the preview's cells show; they read it where it lies.
    ApercuImport m_donnees;
    QPushButton* m_valider;
    bool m_lu = false;
};
