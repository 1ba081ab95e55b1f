/*
 * Declares a dialog that edits a working copy of one font: SetFonte loads it before the dialog is
 * shown and GetFonte reads it back after acceptance.
 */
#pragma once

#include "core/platform/Geometry.h"
#include "gui/ui/ADDialog.h"

#include <string>

class CBoutonCouleur;
class QComboBox;
class QFontComboBox;
class QGroupBox;

// One font of a graph (face, size in points, colour) with a live preview.
class CDLOGChoixFonte : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 465;
    static constexpr int kHelpContext = 1111;

    explicit CDLOGChoixFonte(QWidget* parent = nullptr);

    void SetFonte(const std::string& nom, int taille, COLORREF couleur);
    // Returns the working copy as it stands, cancelled edits included, so callers should check the
    // dialog's result first.
    void GetFonte(std::string& nom, int& taille, COLORREF& couleur) const;

    QFontComboBox* GetListePolices() const { return m_polices; }
    QComboBox* GetTailles() const { return m_tailles; }
    CBoutonCouleur* GetBoutonCouleur() const { return m_couleur; }

public slots:
    void OnRevenir();
    void accept() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnPolice();
    void OnTaille(const QString& texte);
    void OnCouleur();

    struct Fonte {
        std::string nom;
        int taille = 10;
        COLORREF couleur = 0;
    };
    // Follows the widgets and feeds the preview.
    Fonte m_fonte;
    // Changed only by SetFonte; OnRevenir copies it back over m_fonte.
    Fonte m_initiale;
    QFontComboBox* m_polices;
    QComboBox* m_tailles;
    CBoutonCouleur* m_couleur;
    QGroupBox* m_apercu;
};
