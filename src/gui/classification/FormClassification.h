#pragma once

#include "gui/app/PageView.h"
#include "gui/ui/ADDialog.h"

class CADTable;
class QLineEdit;
class QPushButton;

// The 103 element buttons of the periodic table, placed in dialog units on a page or a dialog; each calls
// back with its Z.
void CreerBoutonsClassification(QWidget* parent, bool dialogue, const std::function<void(int)>& clic);
// A dialog-unit rectangle in pixels of the widget's font.
QRect RectDialogue(const QWidget* widget, int x, int y, int w, int h);

// "Information sur l'atome": an element's properties from the main database.
class CDLOGElement : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 294;
    static constexpr int kHelpContext = 80100;
    explicit CDLOGElement(int z, QWidget* parent = nullptr);
    CADTable* GetGrille() const { return m_grille; }
    QLineEdit* GetSymbole() const { return m_symbole; }
    QLineEdit* GetMasse() const { return m_masse; }
    int GetZ() const { return m_z; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void ajusterColonnes();

private:
    int m_z;
    CADTable* m_grille = nullptr;
    QLineEdit* m_symbole = nullptr;
    QLineEdit* m_masse = nullptr;
};

// The periodic table as a tools page.
class CFormClassification : public CPageView {
    Q_OBJECT
public:
    static constexpr int kPageId = 375;
    static constexpr int kHelpContext = 80000;
    CFormClassification(CPageFrame* frame, QWidget* parent = nullptr);
    int GetHelpContext() const override { return kHelpContext; }
    virtual void AfficheElement(int z);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The table fills the page: its dialog units grow with the page.
    void resizeEvent(QResizeEvent* event) override;
};

// The periodic table as a dialog ("Classification périodique"), from the tools menu.
class CDLOGClassification : public CADDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 286;
    explicit CDLOGClassification(QWidget* parent = nullptr);
    virtual void AfficheElement(int z);
};
