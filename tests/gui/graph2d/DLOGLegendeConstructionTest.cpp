/*
 * Tests the legend, construction and statistics dialogs, the commands that open them on a
 * document, and the registry of axis dialogs. Tests that need a document share GrapheTest, which
 * owns it and points at its first graph. For legends and constructions, a command loads values
 * from the graph, runs the dialog and writes back only on acceptance, and the document's modified
 * flag shows which happened. The statistics window differs: its buttons act while it stays open,
 * and the command succeeds even if it is then closed with Rejected.
 */
#include "gui/graph2d/dialogs/CommandesDialoguesGraphe.h"
#include "gui/graph2d/dialogs/DLOGLegende.h"
#include "gui/graph2d/dialogs/DLOGProprietesConstruction.h"
#include "gui/graph2d/dialogs/DLOGStatistiques.h"
#include "gui/graph2d/dialogs/DialoguesGraphe.h"

#include "../../core/document/DocumentTestSupport.h"
#include "core/drawing/DrawText.h"
#include "core/graph2d/AxesEtude.h"
#include "core/graph2d/DataCourbe.h"
#include "core/platform/Message.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/ADGrillesSpeciales.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <utility>

namespace {

template <typename T> T* Child(QWidget& w, int id) {
    return w.findChild<T*>(QString::number(id));
}

// The fixed size makes two grabs comparable pixel for pixel, and grab renders the widget even
// though the dialog is not shown.
QImage Apercu(CDLOGLegende& d) {
    QWidget* apercu = d.GetApercu();
    apercu->setFixedSize(160, 50);
    return apercu->grab().toImage();
}

TEST(DLOGLegende, LivePreviewRevenirAndThickness) {
    CDLOGLegende d;
    CLegende l(0, RGB(255, 0, 0), 2, 1, RGB(0, 0, 255), "pH", 0);
    d.SetLegende(l);
    EXPECT_EQ(Child<QComboBox>(d, 1090)->currentIndex(), 1);
    EXPECT_EQ(Child<QLineEdit>(d, 1678)->text(), "pH");
    const QImage avant = Apercu(d);
    Child<QComboBox>(d, 1090)->setCurrentIndex(11); // "Carré plein"
    // GetLegende follows the controls before any accept, and the preview is redrawn to match.
    EXPECT_EQ(d.GetLegende().m_naturePoint, 11);
    EXPECT_NE(Apercu(d), avant);
    Child<QComboBox>(d, 1092)->setCurrentIndex(5);
    EXPECT_EQ(d.GetLegende().m_natureTrait, 5);
    d.OnRevenir();
    EXPECT_EQ(d.GetLegende().m_naturePoint, 1);
    EXPECT_EQ(Child<QComboBox>(d, 1090)->currentIndex(), 1);
    // Comparing whole pictures also covers details of the drawing that the getters above do not
    // report.
    EXPECT_EQ(Apercu(d), avant);

    MessageRecorder messages;
    // Two kinds of refusal with one message each: 11 is a number but too large, and "trois" is not
    // a number.
    Child<QLineEdit>(d, 1276)->setText("11");
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    Child<QLineEdit>(d, 1276)->setText("trois");
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(messages.Messages().size(), 2u);
    Child<QLineEdit>(d, 1276)->setText("3");
    Child<QLineEdit>(d, 1678)->setText("pH#2");
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.GetLegende().m_epaisseurTrait, 3);
    EXPECT_EQ(d.GetLegende().GetNom(), "pH#2");
}

class GrapheTest : public ::testing::Test {
protected:
    GrapheTest() {
        doc.EnsureGraphe();
        graphe = doc.GetDispatchGraphe().GetAt(0);
    }
    // The list takes ownership of the new curve; the reference returned is borrowed from it.
    CDataCourbe& Courbe(COwnedArray<CDataCourbe>& liste, const std::string& nom) {
        auto c = std::make_unique<CDataCourbe>();
        c->GetLegende().SetNom(nom);
        return liste.Add(std::move(c));
    }
    // Declared before doc, so it is set up first and destroyed last.
    doctest::ProfileScope profile;
    CMolvariaDoc doc;
    // Borrowed from the document, which keeps ownership of the graph.
    CDataGraphe* graphe = nullptr;
};

TEST_F(GrapheTest, LegendsGridRowOrderAndWriteBack) {
    // The table lists study curves, then spreadsheet curves, then calculator curves. With a and b
    // in rows 0 and 1, "tableur" is row 2 and "calc" row 3.
    Courbe(graphe->m_courbes, "a");
    Courbe(graphe->m_courbes, "b");
    Courbe(graphe->m_courbesTableur, "tableur");
    Courbe(graphe->m_courbesCalculatrice, "calc");
    graphe->GetInfoGraphe().m_legendesAffichees = 1;
    const CDataGraphe avant = *graphe;
    // "Annuler": nothing changes, the legends flag included.
    {
        ScopedDialogRunner runner([](QDialog& dialog) {
            auto& d = dynamic_cast<CDLOGLegendes&>(dialog);
            d.GetTracer()->setChecked(false);
            return static_cast<int>(QDialog::Rejected);
        });
        EXPECT_FALSE(OuvreLegendesGraphe(doc, 0, nullptr));
    }
    EXPECT_EQ(graphe->GetInfoGraphe().m_legendesAffichees, 1);
    // Filling the curve lists directly does not mark the document, so a modified flag here could
    // only come from the command.
    EXPECT_FALSE(doc.IsModified());

    // The third row is the spreadsheet curve; the caption column is not rewritten.
    {
        ScopedDialogRunner runner([](QDialog& dialog) {
            // One runner answers two dialogs. OnClic on the table opens a CDLOGLegende while the
            // table's own lambda is still running, so the lambda is entered again and must tell
            // the two apart by type.
            if (auto* legende = dynamic_cast<CDLOGLegende*>(&dialog)) {
                Child<QComboBox>(*legende, 1090)->setCurrentIndex(7);
                Child<QLineEdit>(*legende, 1678)->setText("nouveau");
                legende->accept();
                return legende->result();
            }
            auto& d = dynamic_cast<CDLOGLegendes&>(dialog);
            CADLegendeTable* t = d.GetTable();
            EXPECT_EQ(t->rowCount(), 4);
            EXPECT_EQ(t->GetCellText(1, 2), "tableur");
            EXPECT_EQ(t->GetCellText(1, 3), "calc");
            // Row 2 less the two study curves gives index 0 of the spreadsheet list, the curve
            // checked after the command.
            d.OnClic(2);
            d.OnClic(7); // outside the rows: nothing
            EXPECT_EQ(t->GetCellText(1, 2), "tableur");
            d.GetTracer()->setChecked(false);
            d.accept();
            return d.result();
        });
        EXPECT_TRUE(OuvreLegendesGraphe(doc, 0, nullptr));
    }
    EXPECT_EQ(graphe->m_courbesTableur[0].GetLegende().m_naturePoint, 7);
    // The new name reaches the curve even though the table still displayed the old one.
    EXPECT_EQ(graphe->m_courbesTableur[0].GetLegende().GetNom(), "nouveau");
    // The neighbouring row was not clicked and must keep its point.
    EXPECT_EQ(graphe->m_courbes[1].GetLegende().m_naturePoint, avant.m_courbes[1].GetLegende().m_naturePoint);
    EXPECT_EQ(graphe->GetInfoGraphe().m_legendesAffichees, 0);
    EXPECT_EQ(graphe->m_marqueurTrace, 3);
    EXPECT_EQ(graphe->m_stylesUtilisateur, 1);
    EXPECT_TRUE(doc.IsModified());

    // A click on a legend entry of the page: study curves only.
    ScopedDialogRunner runner([](QDialog& dialog) {
        Child<QComboBox>(dialog, 1092)->setCurrentIndex(2);
        dialog.accept();
        return dialog.result();
    });
    EXPECT_TRUE(OuvreLegendeCourbe(doc, 0, 0, nullptr));
    EXPECT_EQ(graphe->m_courbes[0].GetLegende().m_natureTrait, 2);
    // Index 2 was a valid row of the table above, but only the two study curves count here, so it
    // is refused.
    EXPECT_FALSE(OuvreLegendeCourbe(doc, 0, 2, nullptr));
}

TEST_F(GrapheTest, LineDialogDisplayModesAndTextBox) {
    CConstruction& c = graphe->GetConstruction();
    // The points (0, 1) and (2, 5) give a slope of (5 - 1) / 2 = 2 and an ordinate of 1 at the
    // origin, matching the coefficients 2.0 and 1.0 added next.
    c.AddDroite(0, 1, 2, 5);
    c.AddCoefficientsDroite(0, 2.0, 1.0);
    c.AddCoefficientsDroite(1, 0.0, 0.0);
    {
        CDLOGProprietesConstructionDroite d;
        d.SetProprietes(ChargeProprietesDroite(c, 0));
        EXPECT_EQ(d.windowTitle(), "Caractéristiques de la droite tracée");
        EXPECT_TRUE(Child<QRadioButton>(d, 1260)->isChecked()); // display 1 as read
        EXPECT_TRUE(d.Controle(3022)->isHidden());
        // This display mode reveals 3022 and 1265; OnRevenir goes back to the mode as read and
        // hides 3022 again.
        Child<QRadioButton>(d, 1262)->click();
        EXPECT_FALSE(d.Controle(3022)->isHidden());
        EXPECT_FALSE(d.Controle(1265)->isHidden());
        d.OnRevenir();
        EXPECT_TRUE(d.Controle(3022)->isHidden());
    }
    ScopedDialogRunner runner([](QDialog& dialog) {
        Child<QRadioButton>(dialog, 1262)->click();
        Child<QLineEdit>(dialog, 1020)->setText("4");
        dialog.accept();
        return dialog.result();
    });
    EXPECT_TRUE(ProprietesDroite(doc, 0, 0, {0, 0}, {100, -50}, nullptr, nullptr));
    // Accepting that display mode adds one text object to the document. An ASSERT, because element
    // 0 is read below.
    ASSERT_EQ(doc.GetObjects().size(), 1u);
    EXPECT_EQ(ChargeProprietesDroite(c, 0).epaisseur, 4);
    // This identifier is the tie between the text box and its line.
    EXPECT_EQ(doc.GetObjects()[0]->m_linkId, c.GetTexteIdDroite(0));
    EXPECT_FALSE(ProprietesDroite(doc, 0, 3, {0, 0}, {1, 1}, nullptr, nullptr)); // stale index
}

TEST_F(GrapheTest, CancelChangesNothingAndThicknessRefused) {
    CConstruction& c = graphe->GetConstruction();
    c.AddRappel(1, 2);
    c.AddTangente(0, 0, 1, 1, 2, 2);
    // A copy, since c refers to the graph's own construction and would change along with it.
    const CConstruction avant = c;
    {
        // The same lambda serves both commands, because 1020 is the thickness field in each
        // dialog.
        ScopedDialogRunner runner([](QDialog& dialog) {
            Child<QLineEdit>(dialog, 1020)->setText("9");
            return static_cast<int>(QDialog::Rejected);
        });
        EXPECT_FALSE(ProprietesRappel(doc, 0, 0, nullptr));
        EXPECT_FALSE(ProprietesTangente(doc, 0, 0, nullptr));
    }
    EXPECT_EQ(c.m_rappelProprietes, avant.m_rappelProprietes);
    EXPECT_EQ(c.m_tangenteProprietes, avant.m_tangenteProprietes);
    EXPECT_FALSE(doc.IsModified());

    MessageRecorder messages;
    // Refusal and correction take place in a single run: the first accept leaves the dialog open
    // with one message, and the second, with 6, goes through.
    ScopedDialogRunner runner([](QDialog& dialog) {
        Child<QLineEdit>(dialog, 1020)->setText("épais");
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        Child<QLineEdit>(dialog, 1020)->setText("6");
        dialog.accept();
        return dialog.result();
    });
    EXPECT_TRUE(ProprietesTangente(doc, 0, 0, nullptr));
    EXPECT_EQ(messages.Messages().size(), 1u);
    COLORREF couleur = 0;
    int epaisseur = 0;
    c.GetProprietesTangente(0, couleur, epaisseur);
    EXPECT_EQ(epaisseur, 6);
    EXPECT_TRUE(doc.IsModified());
}

TEST(DLOGProprietesConstructionMoment, LabelsAmountsAndFallback) {
    CDLOGProprietesConstructionMoment d;
    CPhasesBinaire p;
    // For a composition of 0.4 between 0.2 and 0.8, the lever rule gives phase 1 a share of (0.8 -
    // 0.4) / (0.8 - 0.2), or 66.67 out of 100, and phase 2 the remaining 33.33. n1 and n2 hold
    // these amounts.
    p.x1 = 0.2;
    p.x2 = 0.8;
    p.n1 = 66.666;
    p.n2 = 33.334;
    p.molaire = false;
    p.composant2 = "B";
    p.phase1 = "liquide";
    p.phase2 = "solide";
    d.SetMoment(0.4, p);
    // 1264 and 1266 exclude each other: with molaire false the second is shown, and the last
    // SetMoment below swaps them.
    EXPECT_TRUE(d.Controle(1264)->isHidden());
    EXPECT_FALSE(d.Controle(1266)->isHidden());
    EXPECT_FALSE(d.Controle(1279)->isHidden());
    EXPECT_EQ(d.findChild<QGroupBox*>("1023")->title(),
              "Application du théorème des moments chimiques (fraction massique en B)");
    EXPECT_EQ(Child<QLineEdit>(d, 1267)->text(), "66.67");
    EXPECT_EQ(Child<QLineEdit>(d, 2155)->text(), "0.20");
    EXPECT_EQ(Child<QLineEdit>(d, 1265)->text(), "0.40");
    Child<QLineEdit>(d, 157)->setText("50");
    // setText does not emit textEdited, so the signal is sent by hand to imitate typing. The
    // amounts are then recomputed for a total of 50: two thirds give 33.33 and one third 16.67.
    emit Child<QLineEdit>(d, 157)->textEdited("50");
    EXPECT_EQ(Child<QLineEdit>(d, 1267)->text(), "33.33");
    EXPECT_EQ(Child<QLineEdit>(d, 1274)->text(), "16.67");
    d.OnRevenir();
    // 100 is the total the dialog opens with.
    EXPECT_EQ(Child<QLineEdit>(d, 157)->text(), "100");
    EXPECT_EQ(Child<QLineEdit>(d, 1267)->text(), "66.67");

    MessageRecorder messages;
    Child<QLineEdit>(d, 157)->setText("cent");
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(messages.Messages().size(), 1u);

    p.molaire = true;
    // An empty construction supplies no phases, so the bounds fall back to 0 and 1 and 1270 shows
    // a question mark. The last amount stays at 0.00, not the 40 that the lever rule would give
    // between those bounds.
    d.SetMoment(0.4, PhasesMoment(CConstruction{}, 0, {}));
    EXPECT_FALSE(d.Controle(1264)->isHidden());
    EXPECT_TRUE(d.Controle(1266)->isHidden());
    EXPECT_EQ(Child<QLineEdit>(d, 2155)->text(), "0.00");
    EXPECT_EQ(Child<QLineEdit>(d, 2156)->text(), "1.00");
    EXPECT_EQ(Child<QLineEdit>(d, 1270)->text(), "?");
    EXPECT_EQ(Child<QLineEdit>(d, 1274)->text(), "0.00");
}

TEST_F(GrapheTest, StatisticsTabsTransferAndFile) {
    CConstruction& c = graphe->GetConstruction();
    c.AddRappel(3.5, 7.25);
    c.AddRappel(-1, 0.001);
    std::vector<std::string> titres;
    int transferts = 0;
    // Receives the table in place of a spreadsheet, keeping the column titles and counting the
    // calls. It captures the test's locals by reference.
    TransfertTableur transfert = [&](const std::vector<std::string>& t, const matrice&) {
        titres = t;
        ++transferts;
    };
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("rappels.txt");
    {
        // Answers the request for a file name, so no save dialog appears.
        ScopedSaveFileNameRunner nom([&](QWidget*, const QString&, const QString&, const QString&) { return chemin; });
        ScopedDialogRunner runner([&](QDialog& dialog) {
            auto& d = dynamic_cast<CDLOGStatistiques&>(dialog);
            EXPECT_EQ(d.GetOnglets()->count(), 1);
            EXPECT_EQ(d.GetOnglets()->tabText(0), "Traits de rappel");
            // 1167 writes the file and 1166 asks for the transfer to the spreadsheet; neither
            // closes the window.
            Child<QPushButton>(d, 1167)->click();
            Child<QPushButton>(d, 1166)->click();
            EXPECT_NE(d.result(), QDialog::Accepted); // still open
            return static_cast<int>(QDialog::Rejected); // the window's close box
        });
        EXPECT_TRUE(OuvreStatistiques(doc, 0, {}, transfert, nullptr));
    }
    // The transfer takes place once, although the window ended with Rejected.
    EXPECT_EQ(transferts, 1);
    EXPECT_EQ(titres, (std::vector<std::string>{"abscisse", "ordonnée"}));
    QFile f(chemin);
    // Opened without QIODevice::Text, so line ends are compared byte for byte.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Built by hand: every cell followed by a tab, each row by a line feed, UTF-8.
    const std::string attendu = std::string("abscisse\tordonnée\t\n") + TexteCelluleStatistique(3.5) + "\t" +
                                TexteCelluleStatistique(7.25) + "\t\n" + TexteCelluleStatistique(-1) + "\t" +
                                TexteCelluleStatistique(0.001) + "\t\n";
    EXPECT_EQ(f.readAll().toStdString(), attendu);
    // Hidden files are listed too, so a temporary file left beside the result would be noticed.
    EXPECT_TRUE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden).size() == 1u);
}

TEST(DLOGStatistiques, TabsEmptyAndSwitching) {
    CDLOGStatistiques vide;
    EXPECT_FALSE(vide.GetOnglets()->isEnabled());
    EXPECT_EQ(vide.GetOnglets()->count(), 0);
    // With no table to designate, the button leaves the choice at -1.
    Child<QPushButton>(vide, 1166)->click();
    EXPECT_EQ(vide.GetTableTableur(), -1);

    // One line and one moment: a tab appears for each kind of construction present, hence two.
    CConstruction c;
    c.AddDroite(0, 1, 2, 5);
    c.AddCoefficientsDroite(0, 2.0, 1.0);
    c.AddCoefficientsDroite(1, 0.0, 0.0);
    c.AddMoment(0.4, 80, 0.1, 0.9);
    CDLOGStatistiques d;
    d.SetTables(CalculeStatistiques(c, {}));
    ASSERT_EQ(d.GetOnglets()->count(), 2);
    EXPECT_EQ(d.GetOnglets()->tabText(1), "Moments chimiques");
    EXPECT_EQ(d.GetTable()->columnCount(), 2);
    Child<QPushButton>(d, 1166)->click();
    EXPECT_EQ(d.GetTableTableur(), kTableDroites);
    // Changing tab refills the same table, from 2 columns to 6, and changes which table button
    // 1166 designates.
    d.GetOnglets()->setCurrentIndex(1);
    EXPECT_EQ(d.GetTable()->columnCount(), 6);
    // The first column is the temperature, 80, passed as AddMoment's second argument.
    EXPECT_EQ(d.GetTable()->GetCellText(0, 0), TexteCelluleStatistique(80));
    Child<QPushButton>(d, 1166)->click();
    EXPECT_EQ(d.GetTableTableur(), kTableMoments);
    Child<QPushButton>(d, 1168)->click();
    // The copied text starts with the header row, its cells separated by tabs as in the file.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("T (°C)\t"));
}

TEST(DLOGStatistiques, UnwritableFileNamed) {
    CConstruction c;
    c.AddRappel(1, 2);
    CDLOGStatistiques d;
    d.SetTables(CalculeStatistiques(c, {}));
    MessageRecorder messages;
    // The parent folder does not exist, so the file cannot be created.
    const QString chemin = QStringLiteral("/nonexistent-folder-molvaria/x.txt");
    EXPECT_FALSE(d.EcrireFichierTexte(chemin));
    ASSERT_EQ(messages.Messages().size(), 1u);
    // The message has to contain the path, so the user knows which file failed.
    EXPECT_NE(messages.Messages()[0].first.find(chemin.toStdString()), std::string::npos);
}

// The test's own axis dialogs in place of whatever an earlier start-up left registered, put back after it.
class RegistreAxesDuTest {
public:
    // The exchange installs an empty registry and keeps the former one in a single step; the
    // destructor puts it back even if the test returns early.
    RegistreAxesDuTest() : m_avant(std::exchange(GetDialoguesAxes(), CDialoguesAxes())) {}
    ~RegistreAxesDuTest() { GetDialoguesAxes() = m_avant; }
    // A copy would restore the registry a second time, at another moment.
    RegistreAxesDuTest(const RegistreAxesDuTest&) = delete;
    RegistreAxesDuTest& operator=(const RegistreAxesDuTest&) = delete;

private:
    CDialoguesAxes m_avant;
};

TEST_F(GrapheTest, AxisCommandsThroughTheStudiesRegistry) {
    // It needs a name: an unnamed temporary would restore the registry at the end of this
    // statement.
    const RegistreAxesDuTest registre;
    graphe->SetTypeSimulation(20);
    int ouverts = 0;
    // With simulation type 20, OuvreAxeY looks up this entry. The function edits the data it is
    // given and returns true to accept, after which the 27 is written to the graph's axis.
    GetDialoguesAxes().Register(DialogueAxe::CinetiqueAxeY, [&ouverts](CDonneesAxes& d) {
        ++ouverts;
        d.ordonnee.m_grandeur = 27;
        return true;
    });
    EXPECT_TRUE(AxesEtudeDisponibles(doc, 0));
    EXPECT_TRUE(OuvreAxeY(doc, 0));
    EXPECT_EQ(graphe->GetAxeY().m_grandeur, 27);
    EXPECT_FALSE(OuvreAxeYY(doc, 0)); // no secondary-axis dialog registered: nothing shown
    graphe->m_reseau = 1; // a family of curves
    EXPECT_FALSE(AxesEtudeDisponibles(doc, 0));
    // Refused although the dialog is still registered, and ouverts staying at 1 confirms that it
    // was not called again.
    EXPECT_FALSE(OuvreAxeY(doc, 0));
    EXPECT_EQ(ouverts, 1);
    EXPECT_FALSE(AxesEtudeDisponibles(doc, 5));
}

} // namespace
