#pragma once

#include "gui/ui/ADDialog.h"

class QMenu;
class QSlider;
class QToolButton;

// The calculation precision of a study on a slider from 1 to 10, with the default kept in the options
// database. The kinetics and titration dialogs differ only by their texts, help contexts and study code.
class CDLOGOptPrecision : public CADDialog {
    Q_OBJECT
public:
    enum : int {
        kMenuUtiliserDefaut = 32856,
        kMenuDefinirDefaut = 32857,
        kMenuRevenirOrigine = 32858,
    };
    static constexpr int kSliderId = 1113;
    static constexpr int kPrecisionParDefaut = 5;

    void SetPrecision(int value);
    int GetPrecision() const { return m_precision; }
    // A precision outside the slider's range shows as its nearest end: confirmed there, it is no choice.
    bool IsModifiee() const { return m_precision != m_origine; }
    int GetCodeEtude() const { return m_codeEtude; }
    QMenu* GetMenuDefaut() const { return m_menu; }
    // The items of the "Valeurs par défaut" menu; they write the options database at once.
    void OnMenuDefaut(int item);

public slots:
    void OnRevenir();
    void accept() override;

protected:
    struct Textes {
        int templateId;
        const char* caption;
        const char* label;
        int codeEtude;
        int helpContext;
        int sliderHelpContext;
    };
    CDLOGOptPrecision(const Textes& textes, QWidget* parent);
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ReadControls();
    void ShowMembers();

    int m_precision = 0;
    int m_origine = 0;
    int m_codeEtude;
    int m_helpContext;
    int m_sliderHelpContext;
    QSlider* m_slider;
    QToolButton* m_boutonDefaut;
    QMenu* m_menu;
};

class CDLOGOptCinetique : public CDLOGOptPrecision {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 20300;
    static constexpr int kSliderHelpContext = 20301;
    explicit CDLOGOptCinetique(QWidget* parent = nullptr);
};

class CDLOGOptDosage : public CDLOGOptPrecision {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 10300;
    static constexpr int kSliderHelpContext = 10301;
    explicit CDLOGOptDosage(QWidget* parent = nullptr);
};
