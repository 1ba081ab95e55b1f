#pragma once

#include "core/drawing/EffetsRemplissage.h"

#include <QDialog>
#include <QWidget>

#include <functional>

class CColourPicker;
class CEffectDlg;
class CHatchWellWnd;
class CMyTabCtrl;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;

// The preview of a fill page: the page's drawing over the whole button, painted off screen first.
class CSampleButton : public QWidget {
    Q_OBJECT
public:
    using Drawing = std::function<void(Graphics& graphics, const RectF& rect)>;
    CSampleButton(Drawing drawing, QWidget* parent);
    QSize sizeHint() const override { return {160, 110}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Drawing m_drawing;
};

// The page "Gradient": one colour and a grey or two colours, their transparencies and the six styles.
class CFillGradientDlg : public QWidget {
    Q_OBJECT
public:
    explicit CFillGradientDlg(CEffectDlg& dialog);

    // The radio checked, −1 when none is.
    int StyleCoche() const;
    void ChoisirNbCouleurs(int count);
    void ChoisirStyle(int style);
    // A bar moved to its position at the end of a scroll.
    void FinDefilement(QScrollBar* bar, int position);

    QRadioButton* m_uneCouleur;
    QRadioButton* m_deuxCouleurs;
    CColourPicker* m_couleur1;
    CColourPicker* m_couleur2;
    QScrollBar* m_gris;
    QLabel* m_fonce;
    QLabel* m_clair;
    QScrollBar* m_transparenceDe;
    QLineEdit* m_nombreDe;
    QScrollBar* m_transparenceA;
    QLineEdit* m_nombreA;
    QButtonGroup* m_styles;
    CSampleButton* m_apercu;

private:
    void MajDescription();
    void LireNombre(QLineEdit* edit, QScrollBar* bar);
    CEffectDlg& m_dialog;
};

// The page "Pattern": the 53 hatch styles, their colours and the preview.
class CFillPatternDlg : public QWidget {
    Q_OBJECT
public:
    explicit CFillPatternDlg(CEffectDlg& dialog);
    void ChoisirMotif(int style);

    CHatchWellWnd* m_motifs;
    QLabel* m_nom;
    CColourPicker* m_premierPlan;
    CColourPicker* m_arrierePlan;
    CSampleButton* m_apercu;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void NoterPage();
    void CouleurChangee();
    CEffectDlg& m_dialog;
};

// The page "Picture": the file, how it tiles or stretches, and the preview.
class CFillPictureDlg : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kFiltre =
        "JPEG (*.jpg *.jpeg);;Windows Bitmap (*.bmp);;Graphics Interchange Format (*.gif);;"
        "Exchangeable Image File (*.Exif *.exif);;Tag Image File Format (*.tiff *.tif);;"
        "Windows Metafile (*.WMF *.wmf);;Portable Network Graphics (*.PNG *.png);;All Files (*)";
    explicit CFillPictureDlg(CEffectDlg& dialog);
    // "Choix de l'image...": false when nothing was chosen or the picture was refused.
    bool ChoisirImage();
    void ChoisirEntree(int entry);

    QLabel* m_nomFichier;
    QComboBox* m_liste;
    CSampleButton* m_apercu;
    std::string m_chemin;

private:
    CEffectDlg& m_dialog;
};

// The fill-effects dialog: the pages that the mask asks for, each editing the description in place.
class CEffectDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 246;
    static constexpr int kHelpContext = 0x20000 + kTemplateId;

    CEffectDlg(const FillEffectsValues& values, int gradientColourCount, QWidget* parent = nullptr);

    FillEffectsValues m_values;
    int m_gradientColourCount;

    CMyTabCtrl* m_onglets;
    CFillGradientDlg* m_degrade = nullptr;
    CFillPatternDlg* m_motif = nullptr;
    CFillPictureDlg* m_image = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Puts the dialog behind the colour pickers' "Effets..." entry; gives back the opener it replaces.
FillEffectsOpener* InstallEffectDlg();
