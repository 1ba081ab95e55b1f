#pragma once

#include "core/drawing/ProprietesVerrerie.h"
#include "gui/ui/ADDialog.h"

#include <QSpinBox>

class CColourPicker;
class QCheckBox;
class QLineEdit;
class QRadioButton;

// A whole number typed with the program's reader, kept within a byte; the arrows stop at their own limits.
class CChampEntier : public QSpinBox {
    Q_OBJECT
public:
    CChampEntier(int flecheMin, int flecheMax, QWidget* parent = nullptr);
    void stepBy(int steps) override;
    using QSpinBox::lineEdit;

protected:
    QValidator::State validate(QString& text, int& position) const override;
    int valueFromText(const QString& text) const override;
    StepEnabled stepEnabled() const override;

private:
    int m_flecheMin;
    int m_flecheMax;
};

// The property dialog of a drawn beaker, burette or salt bridge, measuring apparatus or electrode: the
// caller hands over the values, reads them back after "Valider"; "Revenir" goes back to the values given.
class CDLOGProprietesVerrerie : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kRevenirId = 3032;

    CDLOGProprietesVerrerie(SorteVerrerie sorte, QWidget* parent = nullptr);

    void SetValeurs(const ValeursVerrerie& valeurs);
    // The values the controls show.
    ValeursVerrerie GetValeurs() const;
    void Revenir();

    CColourPicker* m_couleur = nullptr;
    QCheckBox* m_transparent = nullptr;
    CColourPicker* m_couleurTrait = nullptr;
    CChampEntier* m_epaisseur = nullptr;
    QLineEdit* m_libelle = nullptr;
    QRadioButton* m_gauche = nullptr;
    QRadioButton* m_droite = nullptr;

private:
    COLORREF Couleur(const CColourPicker* picker, bool trait) const;
    SorteVerrerie m_sorte;
    ValeursVerrerie m_initiales;
};

class CDLOGProprietesBecher : public CDLOGProprietesVerrerie {
    Q_OBJECT
public:
    explicit CDLOGProprietesBecher(QWidget* parent = nullptr) : CDLOGProprietesVerrerie(SorteVerrerie::becher, parent) {}
};

class CDLOGProprietesAppareil : public CDLOGProprietesVerrerie {
    Q_OBJECT
public:
    explicit CDLOGProprietesAppareil(QWidget* parent = nullptr)
        : CDLOGProprietesVerrerie(SorteVerrerie::appareil, parent) {}
};

class CDLOGProprietesElectrode : public CDLOGProprietesVerrerie {
    Q_OBJECT
public:
    explicit CDLOGProprietesElectrode(QWidget* parent = nullptr)
        : CDLOGProprietesVerrerie(SorteVerrerie::electrode, parent) {}
};
