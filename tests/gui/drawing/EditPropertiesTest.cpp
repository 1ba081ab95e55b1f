/*
 * Drives the graph page's drawing features through a real document, frame and page, and checks
 * their results against the document's saved bytes, the undo manager and the widgets on screen.
 * The cases cover property dialogs, insertion of an image file, the clipboard, and the format bar
 * with its colour menus. Modal dialogs are answered by callbacks installed beforehand, because the
 * call that opens one returns only when it closes. Edits are judged by comparing archive snapshots
 * taken before and after, so a change to any saved field shows up, not just the one being edited.
 * The tests share no state: the fixture builds a new document, profile and undo manager for each
 * one.
 */
#include "gui/graph2d/drawing/EditProperties.h"

#include "core/document/MolvariaDoc.h"
#include "core/drawing/UndoManager.h"
#include "core/drawing/Action.h"
#include "core/drawing/DrawGlassware.h"
#include "core/drawing/DrawOleObj.h"
#include "core/drawing/DrawText.h"
#include "core/platform/ArchiveBytes.h"
#include "core/platform/Message.h"
#include "core/platform/Profile.h"
#include "core/text/Couleurs.h"
#include "gui/app/CommandIds.h"
#include "gui/app/FrameTestSupport.h"
#include "gui/graph2d/drawing/FormatDrawBar.h"
#include "gui/graph2d/drawing/InsertionObjet.h"
#include "gui/graph2d/drawing/ProprietesObjetDlg.h"
#include "gui/graph2d/drawing/ProprietesVerrerieDlg.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/ui/ColourPicker.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/LineProperty.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QUrl>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace {

// Replaces the process-wide profile and undo manager with members of the fixture, so settings and
// undo steps from one test can't reach another. The previous ones are kept as plain pointers and
// put back in TearDown.
class DrawingPageTest : public FrameFixture {
protected:
    // The order matters: the profile and undo manager are swapped in before the document exists,
    // so it is created and used with the test's own. The page can be looked up only once the frame
    // has its document and the graph module has been opened.
    void SetUp() override {
        FrameFixture::SetUp();
        m_previousProfile = &GetProfile();
        SetProfile(&m_profile);
        m_previousManager = SetUndoManager(&m_manager);
        m_document = std::make_unique<CMolvariaDoc>();
        // Given before OnNewDocument, so the new document already has a recovery path under the
        // fixture's directory when it starts.
        m_document->SetRecoveryPath(path("Temp/Temp.mvr"));
        m_document->OnNewDocument();
        m_frame->SetDocument(m_document.get());
        m_frame->OnModuleGraphe2D();
        m_page = static_cast<CFormGraphe*>(m_frame->FindPage(PAGE_GRAPHE));
    }
    // Undoes SetUp from the outside in. The frame lets go of the document first, since the base
    // class takes the frame down while the document is still alive. The document then goes while
    // the test's undo manager and profile are still installed, and the globals are restored last.
    void TearDown() override {
        m_frame->SetDocument(nullptr);
        FrameFixture::TearDown();
        m_document.reset();
        SetUndoManager(m_previousManager);
        SetProfile(m_previousProfile);
    }
    std::string path(const char* name) const {
        return QDir(m_dir.path()).filePath(QString::fromUtf8(name)).toStdString();
    }
    // Asks whether at least one step can be undone for this document's own undo target.
    bool canUndo() const { return m_manager.CanUndo(m_document->GetUndoTarget(), 1); }

    // Declared before the document, so even without TearDown's reset the document would be
    // destroyed before the profile and manager it works with.
    MemoryProfile m_profile;
    Profile* m_previousProfile = nullptr;
    CUndoManager m_manager;
    CUndoManager* m_previousManager = nullptr;
    std::unique_ptr<CMolvariaDoc> m_document;
    CFormGraphe* m_page = nullptr;
};

} // namespace

// Runs each kind of object through a cancelled edit and then an accepted one. Both callbacks type
// the same width, so the only difference between them is the returned code.
TEST_F(DrawingPageTest, PropertyDialogsMakeOneUndoStepOnValiderAndNoneOnAnnuler) {
    auto* rect = m_document->AddObject(std::make_unique<CDrawRect>(CRect(0, 100, 100, 0), -1));
    auto ligne = std::make_unique<CDrawRect>(CRect(0, 0, 200, 50), -1);
    // The arrow is a CDrawRect too, so the dialogue must be chosen by shape kind and not by C++
    // class alone.
    ligne->m_shapeKind = CDrawRect::arrow;
    auto* fleche = m_document->AddObject(std::move(ligne));
    auto* texte = m_document->AddObject(std::make_unique<CDrawText>(CRect(0, 300, 200, 200), -1));
    struct Case {
        const char* name;
        CDrawObj* objet;
        const char* dialogue;
    };
    const Case cases[] = {{"rectangle", rect, "CDLOGProprietesRectangle"},
                          {"arrow", fleche, "CDLOGProprietesFleche"},
                          {"text box", texte, "CDLOGProprietesTexte"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, because the redo at the end of the previous case leaves that
        // object's width at 9.
        const auto avant = ArchiveBytes(*m_document);
        QString vu;
        {
            // The inner block ends this runner's life before the accepting one is installed. The
            // class name is copied to a string here because the dialog belongs to the call under
            // test and is not reachable afterwards.
            ScopedDialogRunner runner([&](QDialog& dlg) {
                vu = QString::fromLatin1(dlg.metaObject()->className());
                auto& d = static_cast<CDLOGProprietesObjet&>(dlg);
                // The width is changed even though the dialog is then cancelled; without it, an
                // unchanged document would prove nothing about discarding edits.
                d.m_epaisseur->setValue(9);
                return int(QDialog::Rejected);
            });
            EXPECT_FALSE(EditProperties(*c.objet, *m_page));
        }
        EXPECT_EQ(vu, QString::fromLatin1(c.dialogue));
        EXPECT_EQ(ArchiveBytes(*m_document), avant) << "Annuler changes nothing";
        EXPECT_FALSE(canUndo());

        {
            ScopedDialogRunner runner([&](QDialog& dlg) {
                static_cast<CDLOGProprietesObjet&>(dlg).m_epaisseur->setValue(9);
                return int(QDialog::Accepted);
            });
            EXPECT_TRUE(EditProperties(*c.objet, *m_page));
        }
        EXPECT_EQ(c.objet->m_lineWidth, 9);
        const auto apres = ArchiveBytes(*m_document);
        // Stops the test here if there is no step, since the next line dereferences the last
        // action.
        ASSERT_TRUE(canUndo());
        EXPECT_EQ(m_manager.GetLastAction(m_document->GetUndoTarget())->GetTexteId(), 61500);
        m_manager.Undo(m_document->GetUndoTarget(), 1);
        EXPECT_EQ(ArchiveBytes(*m_document), avant);
        m_manager.Redo(m_document->GetUndoTarget(), 1);
        EXPECT_EQ(ArchiveBytes(*m_document), apres);
        // After the redo there is again a step to undo, which would make the next case's check
        // that cancelling leaves none fail.
        m_manager.ClearActions(m_document->GetUndoTarget());
    }
}

// Glassware takes another route through EditProperties: accepting writes the width to the object
// and returns true, yet no undo step is recorded. A caller can't read a true result as a promise
// that the edit can be undone.
TEST_F(DrawingPageTest, GlasswareUsesItsDialogWithoutUndoStep) {
    auto* burette = static_cast<CDrawBurette*>(
        m_document->AddObject(std::make_unique<CDrawBurette>(CRect(0, 300, 60, 0), -1)));
    QString titre;
    ScopedDialogRunner runner([&](QDialog& dlg) {
        titre = dlg.windowTitle();
        auto& d = static_cast<CDLOGProprietesVerrerie&>(dlg);
        d.m_epaisseur->setValue(4);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(EditProperties(*burette, *m_page));
    EXPECT_EQ(titre, QStringLiteral("Caractéristiques de la burette dessinée"));
    EXPECT_EQ(burette->m_glassWidth, 4);
    EXPECT_FALSE(canUndo());
}

// A selection is edited through one dialog that loads its values from the first object and writes
// them to both. A single Undo must then bring back both widths, which the byte comparison
// confirms.
TEST_F(DrawingPageTest, SeveralObjectsShareOneLinePageAndOneUndoStep) {
    std::vector<CDrawObj*> selection{
        m_document->AddObject(std::make_unique<CDrawRect>(CRect(0, 100, 100, 0), -1)),
        m_document->AddObject(std::make_unique<CDrawRect>(CRect(200, 100, 300, 0), -1))};
    // Gives the first object a width of its own, so that finding 3 in the dialog shows which
    // object it was loaded from. It is set before the snapshot, so undo has to return to 3 and not
    // to the default.
    selection[0]->m_lineWidth = 3;
    const auto avant = ArchiveBytes(*m_document);
    QStringList pages;
    ScopedDialogRunner runner([&](QDialog& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Properties"));
        auto* tabs = static_cast<CDrawProperty&>(dlg).GetTabs();
        for (int i = 0; i < tabs->count(); ++i)
            pages << tabs->tabText(i);
        auto* ligne = static_cast<CLineProperty*>(tabs->widget(0));
        EXPECT_EQ(ligne->m_widthEdit->value(), 3) << "loaded from the first";
        ligne->m_widthEdit->setValue(7);
        // Passing true follows the MFC direction, from the controls to the page's fields, so the 7
        // is taken over before the dialog is accepted.
        ligne->UpdateData(true);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(EditPropertiesSelection(selection, *m_page));
    // Compares the whole list, so an extra tab for two plain rectangles would fail as well as a
    // missing one.
    EXPECT_EQ(pages, QStringList{QStringLiteral("Line / Border")});
    EXPECT_EQ(selection[0]->m_lineWidth, 7);
    EXPECT_EQ(selection[1]->m_lineWidth, 7);
    ASSERT_TRUE(canUndo());
    EXPECT_EQ(m_manager.GetLastAction(m_document->GetUndoTarget())->GetTexteId(), 61491);
    m_manager.Undo(m_document->GetUndoTarget(), 1);
    EXPECT_EQ(ArchiveBytes(*m_document), avant);
}

TEST_F(DrawingPageTest, InsertedFileBecomesAnEmbeddedItemAndAFailureChangesNothing) {
    InstallerImagesIncorporees();
    QImage image(96, 48, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The resolution is set explicitly because the expected size is derived from it; otherwise the
    // result would depend on the image's default.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    const QString png = QString::fromStdString(path("rouge.png"));
    ASSERT_TRUE(image.save(png));

    const auto avant = ArchiveBytes(*m_document);
    {
        // Captures the message raised by the failed insertion so that it can be checked. The size
        // is asserted before element 0 is read.
        MessageRecorder messages;
        EXPECT_EQ(InsererFichier(*m_page, QString::fromStdString(path("absent.png")), std::nullopt), nullptr);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].first, kMessageEchecObjet);
    }
    EXPECT_EQ(ArchiveBytes(*m_document), avant);
    EXPECT_FALSE(canUndo());

    CDrawOleObj* objet = InsererFichier(*m_page, png, std::nullopt);
    ASSERT_NE(objet, nullptr);
    EXPECT_TRUE(objet->IsImage());
    // Reference: 3780 dots per metre is 96.012 dpi; HIMETRIC = px / dpi × 2540 truncated (2539 and 1269),
    // page units = HIMETRIC × 10 / 254 truncated: 99 × 49, hanging down from the paste corner.
    // Made smaller, with its proportions, when the page's part in view of this small window is smaller.
    EXPECT_EQ(objet->m_extent, CSize(2539, 1269));
    const CRect zone = m_page->GetZoneNouvelObjet();
    const int largeur = objet->m_position.right - objet->m_position.left;
    // Page coordinates grow upwards, so the top is the larger value and the height is top minus
    // bottom.
    const int hauteur = objet->m_position.top - objet->m_position.bottom;
    if (zone.right - zone.left >= 99 && zone.top - zone.bottom >= 49) {
        EXPECT_EQ(largeur, 99);
        EXPECT_EQ(hauteur, 49);
    } else {
        // Both sides are whole page units after the reduction, so the ratio can't be exact. 99 /
        // 49 is about 2.02, and anything from roughly 1.77 to 2.27 passes.
        EXPECT_NEAR(double(largeur) / hauteur, 99.0 / 49, 0.25);
    }
    // With no position passed to InsererFichier, the item's top left corner is the page's paste
    // offset.
    EXPECT_EQ(objet->m_position.TopLeft(), m_page->GetDecalageCollage());
    EXPECT_EQ(objet->m_ownerGraphId, -1);
    ASSERT_EQ(m_document->GetEmbeddedItems().size(), 1u);
    ASSERT_TRUE(canUndo());
    EXPECT_EQ(m_manager.GetLastAction(m_document->GetUndoTarget())->GetTexteId(), kTexteAjoutObjet);

    // Its properties are its name and size; nothing else happens.
    QString nom;
    {
        ScopedDialogRunner runner([&](QDialog& dlg) {
            nom = dlg.findChild<QLabel*>(QStringLiteral("nom"))->text();
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(EditProperties(*objet, *m_page));
    }
    EXPECT_EQ(nom, QStringLiteral("rouge.png"));
}

TEST_F(DrawingPageTest, FormatBarFollowsTheSelectionAndLeavesATypedBoxAlone) {
    CFormatDrawBar* bar = m_frame->GetFormatDrawBar();
    ASSERT_NE(bar, nullptr);
    auto texte = std::make_unique<CDrawText>(CRect(0, 300, 200, 200), -1);
    texte->m_fontFace = "Times New Roman";
    texte->m_fontSize = 14;
    // Two colour layouts meet here: the text colour is given as a COLORREF, while the fill is a
    // 32-bit value with alpha in the top byte, then red, green and blue. The bar reports both as
    // COLORREF, so 0xFF00FF00 is read back as RGB(0, 255, 0).
    texte->SetTextColour(RGB(0, 0, 255), false);
    texte->m_fillColour = 0xFF00FF00;
    CDrawObj* boite = m_document->AddObject(std::move(texte));

    // Reading an empty selection must equal a default-constructed state, which the bar shows as
    // Arial 12 with a white fill and a black line.
    const EtatSelectionFormat vide = LireEtatSelection({});
    EXPECT_EQ(vide, EtatSelectionFormat{});
    bar->Afficher(vide);
    EXPECT_EQ(bar->GetTexteTaille(), QStringLiteral("12"));
    EXPECT_EQ(bar->GetPolice(), QStringLiteral("Arial"));
    EXPECT_EQ(bar->GetBoutonCouleur(CFormatDrawBar::kCouleurFond)->GetCouleur(), RGB(255, 255, 255));
    EXPECT_EQ(bar->GetBoutonCouleur(CFormatDrawBar::kCouleurTrait)->GetCouleur(), RGB(0, 0, 0));

    const EtatSelectionFormat etat = LireEtatSelection({boite});
    bar->Afficher(etat);
    EXPECT_EQ(bar->GetTexteTaille(), QStringLiteral("14"));
    EXPECT_EQ(bar->GetPolice(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(bar->GetBoutonCouleur(CFormatDrawBar::kCouleurTexte)->GetCouleur(), RGB(0, 0, 255));
    EXPECT_EQ(bar->GetBoutonCouleur(CFormatDrawBar::kCouleurFond)->GetCouleur(), RGB(0, 255, 0));

    // A box being typed in keeps its text.
    m_frame->show();
    m_frame->ShowFormatBar(true);
    bar->GetBoiteTaille()->setFocus();
    QApplication::processEvents();
    // Some platforms don't give focus to a test window, so the check runs only if the box, or a
    // child of it such as its line edit, really has it.
    if (bar->GetBoiteTaille()->hasFocus() || bar->GetBoiteTaille()->isAncestorOf(QApplication::focusWidget())) {
        bar->GetBoiteTaille()->setEditText(QStringLiteral("2"));
        // The empty state would normally set the size to 12. The font box, which has no focus,
        // does go from Times New Roman to Arial, proving that the refresh ran and spared only the
        // box in use.
        bar->Afficher(vide);
        EXPECT_EQ(bar->GetTexteTaille(), QStringLiteral("2"));
        EXPECT_EQ(bar->GetPolice(), QStringLiteral("Arial"));
    }
}

// The bar is built only when first shown; it then shows the page's selection, as one built at start would.
TEST_F(DrawingPageTest, FormatBarBuiltWhenShownShowsTheSelection) {
    CFormatDrawBar* bar = m_frame->GetFormatDrawBar();
    ASSERT_NE(bar, nullptr);
    // Looks at the actions directly, because GetBoutonCouleur returns a button even on a bar that
    // was never shown, as the next test relies on, and so can't tell whether the bar was already
    // built.
    EXPECT_TRUE(bar->actions().isEmpty());
    auto texte = std::make_unique<CDrawText>(CRect(0, 300, 200, 200), -1);
    texte->m_fontFace = "Times New Roman";
    texte->m_fontSize = 16;
    texte->m_fillColour = 0xFF00FF00;
    CDrawObj* boite = m_document->AddObject(std::move(texte));
    // Selecting must not build the bar by itself; the selection has to be picked up later, when
    // the bar is shown.
    m_page->SelectObjet(boite, false);
    EXPECT_TRUE(bar->actions().isEmpty());

    m_frame->ShowFormatBar(true);
    EXPECT_FALSE(bar->actions().isEmpty());
    const int boutons = static_cast<int>(bar->actions().size());
    EXPECT_EQ(bar->findChild<QComboBox*>(QStringLiteral("taille%1").arg(CFormatDrawBar::kCommandeTaille))->currentText(),
              QStringLiteral("16"));
    EXPECT_EQ(bar->GetPolice(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(bar->GetBoutonCouleur(CFormatDrawBar::kCouleurFond)->GetCouleur(), RGB(0, 255, 0));
    // Built again by the reset: the same buttons.
    bar->OnReset();
    EXPECT_EQ(static_cast<int>(bar->actions().size()), boutons);
}

TEST_F(DrawingPageTest, FormatBarColourMenusAndReset) {
    CFormatDrawBar* bar = m_frame->GetFormatDrawBar();
    CColorMenuButton* fond = bar->GetBoutonCouleur(CFormatDrawBar::kCouleurFond);
    ASSERT_NE(fond, nullptr);
    // The palette waits for the menu's first opening, and the opened menu shows it whole.
    QMenu* menu = bar->GetBoutonCouleur(CFormatDrawBar::kCouleurTrait)->GetMenu();
    EXPECT_TRUE(menu->isEmpty());
    bool visible = false;
    int hauteur = 0;
    // Queued before exec, which blocks in its own event loop. The timer fires once that loop runs,
    // measures the open menu and closes it; without the close, exec would not return.
    QTimer::singleShot(0, menu, [&] {
        visible = menu->isVisible();
        hauteur = menu->height();
        menu->close();
    });
    menu->exec(QPoint(0, 0));
    EXPECT_TRUE(visible);
    EXPECT_GT(hauteur, 5 * 14); // five rows of colours at least
    // The font list is read when the list first opens; the face shown stays.
    CBoitePolice* police = bar->GetBoitePolice();
    bar->Afficher(EtatSelectionFormat{});
    EXPECT_FALSE(police->EstRemplie());
    police->showPopup();
    EXPECT_TRUE(police->EstRemplie());
    // An exact count shows that filling the list neither drops a family nor adds a second entry
    // for the face already displayed.
    EXPECT_EQ(police->count(), QFontDatabase::families().size());
    EXPECT_EQ(bar->GetPolice(), QStringLiteral("Arial"));
    police->hidePopup();
    // 40 named colours in rows of 8.
    ASSERT_NE(fond->GetCase(39), nullptr);
    EXPECT_EQ(fond->GetCase(40), nullptr);
    EXPECT_EQ(fond->GetCase(0)->toolTip(), QStringLiteral("Noir"));
    EXPECT_EQ(fond->GetCase(39)->toolTip(), QStringLiteral("Blanc"));
    EXPECT_EQ(fond->GetCase(15)->toolTip(), QStringLiteral("Gres (50%)"));
    auto* grille = fond->GetCase(8)->parentWidget();
    // Cell 7 ends the first row and cell 8 starts the second, so it must lie lower. Positions are
    // compared only when the grid is visible.
    EXPECT_EQ(fond->GetCase(8)->geometry().top() > fond->GetCase(7)->geometry().top() || !grille->isVisible(), true);

    // The order of the bar: z-order, colours, font name, size, line popups.
    auto ordre = [&] {
        QStringList noms;
        for (QAction* a : bar->actions()) {
            if (a->isSeparator()) continue;
            QWidget* w = bar->widgetForAction(a);
            noms << (a->data().isValid() ? QString::number(a->data().toInt()) : w ? w->objectName() : QString());
        }
        return noms;
    };
    const QStringList attendu{"32777",       "32778",    "32779",    "32780",    "couleur31840",
                              "couleur31842", "couleur31841", "police167", "taille168", "31843",
                              "31844",       "31845",    "32914"};
    EXPECT_EQ(ordre(), attendu);
    // Typed so that the reset has something to discard: afterwards the size must be back at 12,
    // the value for an empty selection.
    bar->GetBoiteTaille()->setEditText(QStringLiteral("33"));
    m_frame->ResetBars();
    EXPECT_EQ(ordre(), attendu);
    EXPECT_EQ(bar->GetTexteTaille(), QStringLiteral("12"));
}

TEST_F(DrawingPageTest, PasteOfACopiedFileAndCopyOfOneItemGoThroughTheClipboard) {
    InstallerImagesIncorporees();
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString png = QString::fromStdString(path("bleu.png"));
    ASSERT_TRUE(image.save(png));
    QClipboard* clipboard = QApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);

    // A file copied in a file manager: the paste makes it an embedded item, as a drop does.
    auto* fichiers = new QMimeData;
    fichiers->setUrls({QUrl::fromLocalFile(png)});
    clipboard->setMimeData(fichiers);
    ASSERT_TRUE(m_page->OnCommand(ID_EDIT_PASTE));
    ASSERT_EQ(m_document->GetEmbeddedItems().size(), 1u);
    ASSERT_TRUE(canUndo());
    EXPECT_EQ(m_manager.GetLastAction(m_document->GetUndoTarget())->GetTexteId(), kTexteAjoutObjet);

    // Copying that single item puts its picture beside the private format.
    m_page->OnCommand(ID_EDIT_SELECT_ALL);
    const std::vector<CDrawObj*> tout = m_page->GetSelection();
    // The item was created by the paste, so the test has no pointer to it and finds it by type
    // among the selected objects.
    const auto item = std::find_if(tout.begin(), tout.end(),
                                   [](CDrawObj* o) { return dynamic_cast<CDrawOleObj*>(o) != nullptr; });
    ASSERT_NE(item, tout.end());
    m_page->ViderSelection();
    m_page->SelectObjet(*item, false);
    // The picture is expected for a copy of a single item, so the selection must hold just that
    // one before the copy.
    ASSERT_EQ(m_page->GetSelection().size(), 1u);
    ASSERT_TRUE(m_page->OnCommand(ID_EDIT_COPY));
    const QMimeData* copie = clipboard->mimeData();
    ASSERT_NE(copie, nullptr);
    EXPECT_TRUE(copie->hasImage());
    // The size is that of the source file in pixels, not the item's size in page units.
    EXPECT_EQ(qvariant_cast<QImage>(copie->imageData()).size(), QSize(40, 20));
}

TEST_F(DrawingPageTest, ColourMenusOfferTheDocumentsColours) {
    auto texte = std::make_unique<CDrawText>(CRect(0, 300, 200, 200), -1);
    texte->SetTextColour(RGB(0, 0, 255), false);
    texte->m_fillColour = 0xFF00FF00;
    texte->m_lineColour = 0xFF000000;
    CDrawObj* boite = m_document->AddObject(std::move(texte));
    auto rectangle = std::make_unique<CDrawRect>(CRect(300, 300, 400, 200), -1);
    rectangle->m_fillColour = 0xFF00FF00; // the same green: shown once
    rectangle->m_lineColour = 0xFFFF0000;
    m_document->AddObject(std::move(rectangle));

    m_page->SelectObjet(boite, false);
    m_frame->UpdateCommandUI();
    CFormatDrawBar* bar = m_frame->GetFormatDrawBar();
    CColorMenuButton* trait = bar->GetBoutonCouleur(CFormatDrawBar::kCouleurTrait);
    // Stands in for opening the menu: the document's colours are gathered on this signal, and
    // nothing has to appear on screen or block.
    emit trait->GetMenu()->aboutToShow();
    std::vector<COLORREF> montrees;
    // Samples the middle of each 14 by 14 icon, away from its edges, and masks off alpha. The
    // result is in 0xRRGGBB order despite the COLORREF type, so the expected colours are converted
    // the same way below: RGB(255, 0, 0) becomes 0xFF0000.
    for (QToolButton* c : trait->GetCasesDocument())
        montrees.push_back(c->icon().pixmap(14, 14).toImage().pixelColor(7, 7).rgb() & 0xFFFFFF);
    // Reference: the graph frame's own colours come first, then green, black, blue and red, each once.
    const std::vector<COLORREF> attendues = [&] {
        std::vector<CDrawObj*> objets;
        for (const auto& o : m_document->GetObjects())
            objets.push_back(o.get());
        return LireCouleursObjets(objets);
    }();
    ASSERT_EQ(montrees.size(), attendues.size());
    for (COLORREF c : {RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 0, 0)})
        EXPECT_EQ(std::count(attendues.begin(), attendues.end(), c), 1);
    for (std::size_t i = 0; i < montrees.size(); ++i) {
        const COLORREF c = attendues[i];
        EXPECT_EQ(montrees[i], QColor(GetCouleurR(c), GetCouleurG(c), GetCouleurB(c)).rgb() & 0xFFFFFF);
    }

    // Choosing one applies it to the selection: the text box's black line turns red.
    const auto index = std::find(attendues.begin(), attendues.end(), RGB(255, 0, 0)) - attendues.begin();
    trait->GetCasesDocument()[static_cast<std::size_t>(index)]->click();
    // The colour is stored with full alpha, and it goes to the line because the menu used is that
    // of the line button.
    EXPECT_EQ(boite->m_lineColour, 0xFFFF0000u);
}

