#pragma once

#include "core/platform/Geometry.h"
#include "core/studies/crystal/Cristal.h"
#include "gui/ui/ADDialog.h"

class CTableCristal;
class QLineEdit;
class QPushButton;
class QSlider;

// "Options d'affichage du cristal": the 3D page's background, zoom, lights and circle sides, and a plane
// typed as a·x + b·y + c·z = d to isolate, cut off or colour on a working copy of the crystal.
class CDLOGGrapheCristal : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 340;
    static constexpr int kHelpContext = 50300;
    enum : int {
        kFond = 3011,
        kZoom = 1062,
        kAmbiant = 1063,
        kDiffus = 1064,
        kCotes = 1065,
        kPlanA = 153,
        kPlanB = 154,
        kPlanC = 155,
        kPlanD = 1896,
        kIsoler = 2226,
        kEteter = 2227,
        kColorier = 2228,
        kRevenirPlan = 2232,
        kRevenir = 3032,
    };

    explicit CDLOGGrapheCristal(QWidget* parent = nullptr);

    void SetCristal(const CCristal& cristal);
    const CCristal& GetCristal() const { return m_cristal; }
    CTableCristal* GetTable() const { return m_table; }

    // What the caller sets before and reads after.
    COLORREF m_fond = 0;
    int m_zoom = 0;
    int m_ambiant = 0;
    int m_diffus = 0;
    int m_cotes = 24;
    QString m_plan[4];

    // The controls from the members, then "Revenir".
    void Charger();
    void Revenir();
    // 1 isolate, 20 cut off, 2 colour (the colour dialog first), 0 undo the plane operations.
    void OperationPlan(int code);
    void accept() override;

private:
    bool lireControles();
    void afficherFond();

    CCristal m_cristal;
    CCristal m_sauve;
    CTableCristal* m_table = nullptr;
    QPushButton* m_boutonFond = nullptr;
    QSlider* m_curseurs[3] = {};
    QLineEdit* m_champCotes = nullptr;
    QLineEdit* m_champsPlan[4] = {};
};
