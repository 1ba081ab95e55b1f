#pragma once

#include "core/graph2d/PresentationGraphe.h"
#include "gui/ui/ADDialog.h"

#include <array>

class CBoutonCouleur;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class QWidget;

// The general presentation of a graph: title, axes titles, graduation spacings and formats, zero axis,
// background, grid, legends and the three fonts. The caller sets the initial values (and the zero axis and
// the yy flag) before the run and reads the working values after "Valider".
class CDLOGGraphePresentation : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 391;
    static constexpr int kHelpContext = 1100;
    static constexpr const char* kGrilles[6] = {"Aucune", "Continue", "Tirets", "Pointillés", "-.-.-.-.-.-.-.",
                                                "-..-..-..-..-.."};
    static constexpr const char* kFormats[6] = {"Automatique", "0", "0.0", "0.00", "0.###", "Scient"};

    explicit CDLOGGraphePresentation(QWidget* parent = nullptr);

    // The initial values, the zero axis and the yy flag; the controls show them.
    void SetPresentation(const CPresentationGraphe& presentation);
    // The working values (after "Valider": what the user chose).
    const CPresentationGraphe& GetPresentation() const { return m_valeurs; }

    QWidget* Controle(int id) const;

public slots:
    void OnRevenir();
    void OnTitre();
    void OnPolice(int quelle);
    void accept() override;

private:
    void Ecrire();
    bool Lire(bool verifier);

    CPresentationGraphe m_valeurs;
    CPresentationGraphe m_initiales;
    QComboBox* m_grille;
    QCheckBox* m_legendes;
    QCheckBox* m_titreAffiche;
    QTextEdit* m_titre;
    std::array<QLineEdit*, 3> m_espacements{};
    std::array<QComboBox*, 3> m_formats{};
    std::array<QLineEdit*, 3> m_titresAxes{};
    QCheckBox* m_axeZero;
    CBoutonCouleur* m_fond;
    std::array<QLabel*, 3> m_libellesYY{};
};
