#pragma once

#include "gui/ui/ADDialog.h"

class QCheckBox;
class QLineEdit;

// "Nouvelle espèce gazeuse": formula, molar mass and acid character of a new gas.
class CDLOGNouveauGaz : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 274;
    static constexpr int kHelpContext = 2700;
    explicit CDLOGNouveauGaz(QWidget* parent = nullptr);

    QString GetFormule() const;
    QString GetMasse() const;
    bool IsAcide() const;
    QLineEdit* GetChampFormule() const { return m_formule; }

public slots:
    void OnCalculMasse();

private:
    QLineEdit* m_formule;
    QLineEdit* m_masse;
    QCheckBox* m_acide;
};
