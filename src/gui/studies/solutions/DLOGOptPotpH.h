#pragma once

#include "gui/ui/ADDialog.h"

#include <array>

class QButtonGroup;
class QLineEdit;
class QRadioButton;

// "Options de calcul pour les diagrammes potentiel-pH(pX)": R.T.ln(10)/F and the convention at the
// frontiers, with the shared default row of the options database.
class CDLOGOptPotpH : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 424;
    static constexpr int kHelpContext = 11300;
    enum : int {
        kPente = 1009,
        kAtomique = 1214,
        kMolaire = 1215,
        kActivites = 1216,
        kValeursDefaut = 3031,
        kUtiliserDefaut = 32856,
        kDefinirDefaut = 32857,
        kOrigine = 32858,
    };
    static constexpr const char* kRefusEleve =
        "Les valeurs par défaut sont communes à tous les utilisateurs : seul le professeur peut les modifier.";

    explicit CDLOGOptPotpH(QWidget* parent = nullptr);

    void SetValeurs(double pente, int convention);
    // After "Valider": the values read then.
    void GetValeurs(double& pente, int& convention) const;

    void OnRevenir();
    // One item of the "Valeurs par défaut" menu.
    void OnValeursDefaut(int commande);
    QLineEdit* GetChampPente() const { return m_pente; }

    void accept() override;

private:
    void afficher(double pente, int convention);

    double m_penteInitiale = 0.06;
    int m_conventionInitiale = 0;
    double m_penteLue = 0.06;
    int m_conventionLue = 0;
    QLineEdit* m_pente = nullptr;
    QButtonGroup* m_conventions = nullptr;
    std::array<QRadioButton*, 3> m_radios{};
};
