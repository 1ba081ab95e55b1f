#pragma once

#include <QDialog>
#include <QFont>
#include <QWidget>

#include <string>
#include <vector>

class CDrawObj;
class CFormGraphe;
class QPlainTextEdit;
class QTabWidget;

// The property sheet "Properties" in which a drawing object shows its pages.
class CDrawProperty : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kTitre = "Properties";
    explicit CDrawProperty(QWidget* parent = nullptr);
    void AddPage(QWidget* page, const QString& titre);
    QTabWidget* GetTabs() const { return m_tabs; }

private:
    QTabWidget* m_tabs;
};

// The page "Text" of a drawing object's text: one multi-line field and a font button.
class CTextProperty : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 187;
    static constexpr const char* kTitre = "Text";
    explicit CTextProperty(QWidget* parent = nullptr);

    QString GetTexte() const;
    void SetTexte(const QString& texte);
    // The font dialog, started from the page's font; on OK the page takes the chosen font, which also becomes
    // the program's last chosen font.
    void ChoisirPolice();
    const QFont& GetPolice() const { return m_police; }
    static const QFont& GetDernierePolice();

    QPlainTextEdit* m_texte; // 1022

private:
    QFont m_police;
};

// The properties of one object, by its kind: shapes, frames, polylines and text boxes in their dialog with an
// "Editing" undo step made on "Valider" and none on "Annuler"; glassware in its own dialog without undo step;
// an embedded item shows its name and size; the glass and the cell have none. True when the object changed.
bool EditProperties(CDrawObj& objet, CFormGraphe& vue);
// The properties of the selection: those of its object when it holds one; for several, the sheet with the
// line page loaded from the first and one undo step over all of them. True when they changed.
bool EditPropertiesSelection(std::vector<CDrawObj*>& selection, CFormGraphe& vue);
