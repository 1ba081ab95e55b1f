#pragma once

#include <QColor>
#include <QDialog>

class QAbstractButton;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

// Base of the program's dialogs: a sky-blue face, cream edit fields and lists with red text, and a band
// along the bottom behind the buttons. Read-only and disabled fields take the face colour, as static text
// does; buttons and check boxes keep the system's colours. The help button and F1 open the dialog's help
// context.
class CADDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kBandId = 1111;
    static constexpr int kHelpButtonId = 1086;
    static const QColor kFaceColour;     // palette entry 9 of the default palette
    static const QColor kEditColour;     // palette entry 10 of the default palette
    static const QColor kEditTextColour; // red
    static const QColor kBandColour;

    // Standard tooltips of the buttons.
    static constexpr const char* kTipAide = "Aide sur cette boite de dialogue";
    static constexpr const char* kTipRevenir = "Revenir aux données initiales";
    static constexpr const char* kTipFermer = "Fermer cette boite de dialogue";
    static constexpr const char* kTipAnnuler = "Fermer le dialogue et revenir aux données initiales";

    CADDialog(int templateId, QWidget* parent = nullptr);

    int GetTemplateId() const { return m_templateId; }
    void SetHelpContext(int context) { m_helpContext = context; }
    int GetHelpContext() const { return m_helpContext; }

    // Lays the dialog out as a content area above the band and gives the content's layout; buttons go into
    // the band with the Add...Button functions.
    QVBoxLayout* CreateLayoutWithBand();
    QWidget* GetBand() const { return m_band; }
    QHBoxLayout* GetBandLayout() const;

    // The help button (bitmaps 353/354), at the band's left.
    QPushButton* AddHelpButton();
    // "Valider" (control 1) and "Annuler" (control 2), at the band's right.
    QPushButton* AddOkButton(const QString& text = QStringLiteral("Valider"));
    QPushButton* AddCancelButton(const QString& text = QStringLiteral("Annuler"));

    // The semi-flat look with the hand cursor and a tooltip.
    static void StyleButton(QAbstractButton* button, const QString& tooltip);

public slots:
    void OnHelp();

    // The width the window manager needs to show the whole title: the title in bold and room for the
    // title bar's icon and buttons.
    int LargeurTitre() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ajusterLargeurTitre();

    int m_templateId;
    int m_helpContext = 0;
    QWidget* m_band = nullptr;
};

// The coloured strip along the bottom of a dialog (control 1111).
class CDialogBand : public QWidget {
    Q_OBJECT
public:
    explicit CDialogBand(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
