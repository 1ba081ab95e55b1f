// The crystal's dialogs of the 3D page: neighbours, distance and display options, reached as the page's
// commands reach them.

#include "gui/studies/crystal/DLOGCristalVoisins.h"
#include "gui/studies/crystal/DLOGGrapheCristal.h"
#include "gui/studies/crystal/TableCristal.h"

#include "core/graph3d/ReglagesVue3D.h"
#include "core/platform/Message.h"
#include "core/studies/crystal/PlanEmpilement.h"
#include "core/text/NumberFormat.h"
#include "gui/ui/ColourPicker.h"
#include "gui/ui/DialogRunner.h"

#include <QLineEdit>
#include <QSlider>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The cell count goes to all three directions, and it must be set before ConstruitScene, because
// the tests read the atom rows from the returned crystal straight away.
CCristal modele(int code, int n = 1) {
    CCristal c;
    c.ChoisirModele(code);
    c.SetNbMailles(n, n, n);
    c.ConstruitScene();
    return c;
}

// Scans the atom rows in order and compares columns 0 to 2 with the position wanted. The 1e-9
// margin absorbs rounding in computed coordinates. Returns the first match or -1, so a caller has
// to check the result before using it as a row.
int ligneEn(const CCristal& c, double x, double y, double z) {
    const matrice& a = c.GetAtomes();
    for (int j = 0; j < c.GetNbAtomes(); ++j)
        if (std::abs(a.GetElement(j, 0) - x) < 1e-9 && std::abs(a.GetElement(j, 1) - y) < 1e-9 &&
            std::abs(a.GetElement(j, 2) - z) < 1e-9)
            return j;
    return -1;
}

// Ties the crystal dialogs to a test's scope: the destructor clears them even when an ASSERT
// leaves the test early, so the next test does not inherit them.
struct Installes {
    Installes() { InstallerDialoguesCristal(); }
    ~Installes() { SetDialoguesCristal(nullptr); }
};

} // namespace

TEST(DialoguesCristal, NeighboursComeNearestFirstAndHideOnlyWhenConfirmed) {
    Installes installes;
    CCristal c = modele(101);
    const int na = ligneEn(c, 0.5, 0.5, 0.5);
    ASSERT_GE(na, 0);
    QString titre;
    std::vector<double> distances;
    // Captured by reference by the runner below, so changing it later switches the same runner
    // from confirming to cancelling.
    bool valider = true;
    // Stands in for the user: it reads the dialog, unticks rows and closes it. A dialog of another
    // class is rejected, which leaves titre and distances empty and makes the checks after the
    // command fail.
    ScopedDialogRunner runner([&](QDialog& dialog) {
        auto* d = dynamic_cast<CDLOGCristalVoisins*>(&dialog);
        if (!d) return int(QDialog::Rejected);
        titre = d->windowTitle();
        CTableCristal* t = d->GetTable();
        distances.clear();
        for (int r = 0; r < t->model()->rowCount(); ++r)
            distances.push_back(t->model()->data(t->model()->index(r, 0), Qt::DisplayRole).toString().toDouble());
        // The six nearest (Cl- at a/2) hidden.
        for (int r = 0; r < 6; ++r)
            t->model()->setData(t->model()->index(r, 6), Qt::Unchecked, Qt::CheckStateRole);
        // The rows are already unticked here, so a cancelled run proves that those edits stay out
        // of the crystal, not merely that nothing was edited.
        if (!valider) return int(QDialog::Rejected);
        d->accept();
        return d->result();
    });
    c.CommandeAtome(22, na, 0);
    EXPECT_EQ(titre, QStringLiteral("Voisins de l'ion : Na+ en [1/2, 1/2, 1/2]"));
    // One row for each atom except the chosen one, which is not its own neighbour.
    ASSERT_EQ(distances.size(), static_cast<std::size_t>(c.GetNbAtomes() - 1));
    EXPECT_TRUE(std::is_sorted(distances.begin(), distances.end()));
    // As the list is sorted, rows 0 and 5 both at 278 pm put the whole range between them at that
    // distance, and a larger row 6 closes the first shell at exactly six.
    EXPECT_DOUBLE_EQ(distances[0], 278.0);
    EXPECT_DOUBLE_EQ(distances[5], 278.0);
    EXPECT_GT(distances[6], 278.0);
    // Counts the hidden rows of the whole crystal. Exactly 6 means that the confirmed choice
    // reached the six neighbours and that nothing else, the central ion included, was hidden.
    int caches = 0;
    for (int j = 0; j < c.GetNbAtomes(); ++j)
        caches += c.GetAtomes().GetElement(j, CCristal::kColAffiche) > 0 ? 0 : 1;
    EXPECT_EQ(caches, 6);

    // "Annuler" changes nothing.
    CCristal d = modele(101);
    valider = false;
    // The row found in the first crystal serves here too, since both are built by the same call.
    d.CommandeAtome(22, na, 0);
    for (int j = 0; j < d.GetNbAtomes(); ++j)
        EXPECT_GT(d.GetAtomes().GetElement(j, CCristal::kColAffiche), 0);
}

TEST(DialoguesCristal, DistanceShowsTheCoresSumsInPm) {
    Installes installes;
    CCristal c = modele(1);
    // The command below is given -1 instead of an atom, so the pair to measure comes from these
    // two selected rows.
    c.GetAtomes().GetElement(0, CCristal::kColSelection) = 1;
    c.GetAtomes().GetElement(1, CCristal::kColSelection) = 1;
    QString textes[7];
    ScopedDialogRunner runner([&](QDialog& dialog) {
        auto* d = dynamic_cast<CDLOGDistanceAtomes*>(&dialog);
        if (!d) return int(QDialog::Rejected);
        // Identifiers 1303 to 1309 land in textes[0] to textes[6]: the distance is at index 2
        // (1305) and the four sums at 3 to 6 (1306 to 1309).
        for (int i = 0; i < 7; ++i)
            textes[i] = d->Texte(1303 + i);
        return int(QDialog::Accepted);
    });
    c.CommandeAtome(20, -1, 0);
    EXPECT_FALSE(textes[0].isEmpty());
    EXPECT_EQ(textes[2], QString::fromStdString(FormatNombre(c.GetDistance(0, 1), 0, 3)));
    // No element table here: no sum at all.
    for (int i = 3; i < 7; ++i)
        EXPECT_EQ(textes[i], QStringLiteral("---"));

    // Fills the dialog directly, without a crystal. Sum i appears in box 1306 + i with one
    // decimal, so 283.26 gives "283.3", while the sum left unset at index 1 gives "---".
    DistanceAtomes d;
    d.sommes[0] = 280;
    d.sommes[2] = 283.26;
    CDLOGDistanceAtomes dlg(d);
    EXPECT_EQ(dlg.Texte(1306), QStringLiteral("280.0"));
    EXPECT_EQ(dlg.Texte(1307), QStringLiteral("---"));
    EXPECT_EQ(dlg.Texte(1308), QStringLiteral("283.3"));
}

TEST(DialoguesCristal, DisplayOptionsScalesAndPlaneOperations) {
    // Slider positions and the page's values, both ways (zoom 0 is 1.0).
    struct Case {
        int curseur;
        double zoom, ambiant, diffus;
    };
    // Above 0, a position p gives a zoom of p/20, an ambient light of p/200 and a diffuse light of
    // p/100: 50 gives 2.5, 0.25 and 0.5.
    const Case cases[] = {{0, 1.0, 0.0, 0.0}, {50, 2.5, 0.25, 0.5}, {100, 5.0, 0.5, 1.0}, {1, 0.05, 0.005, 0.01}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curseur);
        EXPECT_DOUBLE_EQ(ReglagesVue3D::ZoomDeCurseur(c.curseur), c.zoom);
        EXPECT_DOUBLE_EQ(ReglagesVue3D::AmbiantDeCurseur(c.curseur), c.ambiant);
        EXPECT_DOUBLE_EQ(ReglagesVue3D::DiffusDeCurseur(c.curseur), c.diffus);
        // Position 0 is left out of the way back: its zoom of 1.0 is also what p/20 gives for
        // position 20, so the value alone cannot lead back to 0.
        if (c.curseur > 0) {
            EXPECT_EQ(ReglagesVue3D::CurseurZoom(c.zoom), c.curseur);
            EXPECT_EQ(ReglagesVue3D::CurseurAmbiant(c.ambiant), c.curseur);
            EXPECT_EQ(ReglagesVue3D::CurseurDiffus(c.diffus), c.curseur);
        }
    }

    CCristal cr = modele(13);
    CDLOGGrapheCristal dlg;
    dlg.SetCristal(cr);
    // The members are set before Charger, which carries them into the controls; the slider check
    // below relies on this order.
    dlg.m_zoom = 50;
    dlg.m_cotes = 24;
    dlg.Charger();
    // The plane texts come from the crystal's plane (a new one starts on x + y + z = 1).
    EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("1896"))->text(), QStringLiteral("1"));
    EXPECT_EQ(dlg.findChild<QSlider*>(QStringLiteral("1062"))->value(), 50);
    const int n = cr.GetNbAtomes();
    // Counts in the dialog's own table, not in cr, since the plane operations are tested before
    // anything is confirmed.
    const auto visibles = [&] {
        int v = 0;
        for (int j = 0; j < n; ++j)
            v += dlg.GetTable()->GetAtomes().GetElement(j, CCristal::kColAffiche) > 0 ? 1 : 0;
        return v;
    };
    // In one fcc cell: x + y + z = 1 holds 3 corners and 3 face centres; z = 1/2 the 4 side face centres.
    dlg.OperationPlan(1);
    EXPECT_EQ(visibles(), 6);
    // Shows all the atoms again, so that the next count starts from the full cell.
    dlg.OperationPlan(0);
    // The three coefficients and then the right-hand side, in the order of the identifiers below.
    // "0,5" also checks that a decimal comma is read.
    const char* plan[4] = {"0", "0", "1", "0,5"};
    const char* ids[4] = {"153", "154", "155", "1896"};
    for (int i = 0; i < 4; ++i)
        dlg.findChild<QLineEdit*>(QString::fromLatin1(ids[i]))->setText(QString::fromLatin1(plan[i]));
    dlg.OperationPlan(1);
    EXPECT_EQ(visibles(), 4);
    // "Colorier" cancelled in the colour dialog changes nothing; "Revenir" of the plane shows all again.
    SetColourDialogRunner([](COLORREF, QWidget*) { return std::optional<COLORREF>(); });
    const matrice avant = dlg.GetTable()->GetAtomes();
    dlg.OperationPlan(2);
    for (int j = 0; j < n; ++j)
        EXPECT_EQ(dlg.GetTable()->GetAtomes().GetElement(j, CCristal::kColCouleur),
                  avant.GetElement(j, CCristal::kColCouleur));
    // No scope object restores the colour dialog here, so the runner is removed by hand once the
    // cancelled choice has been checked.
    SetColourDialogRunner(nullptr);
    dlg.OperationPlan(0);
    for (int j = 0; j < n; ++j)
        EXPECT_GT(dlg.GetTable()->GetAtomes().GetElement(j, CCristal::kColAffiche), 0);

    // Circle sides outside 10 … 100 keep the dialog open with a message.
    MessageRecorder messages;
    dlg.findChild<QLineEdit*>(QStringLiteral("1065"))->setText(QStringLiteral("5"));
    dlg.accept();
    // A result of 0 is also QDialog::Rejected, so it only says that accept() did not go through;
    // the message count shows that the value was refused.
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_EQ(messages.Messages().size(), 1u);
    dlg.findChild<QLineEdit*>(QStringLiteral("1065"))->setText(QStringLiteral("40"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    // The member held 24 until now: the accepted accept() is what moves the typed value into it.
    EXPECT_EQ(dlg.m_cotes, 40);
}

// The plane chosen on the page opens in the boxes, written as fractions, and "Isoler" reads them; so does
// "Revenir" after another plane was typed.
TEST(DialoguesCristal, PlaneBoxesShowThePagePlaneAndReadTheirFractions) {
    CCristal cr = modele(13);
    // Set before SetCristal and Charger, so the boxes have to show this plane instead of the one a
    // new crystal starts with.
    cr.GetPlan()->SetPlan(0, 0, 1, 0.5);
    CDLOGGrapheCristal dlg;
    dlg.SetCristal(cr);
    dlg.m_cotes = 24;
    dlg.Charger();
    const char* ids[4] = {"153", "154", "155", "1896"};
    const auto textes = [&] {
        std::vector<std::string> t;
        for (const char* id : ids)
            t.push_back(dlg.findChild<QLineEdit*>(QString::fromLatin1(id))->text().toStdString());
        return t;
    };
    const std::vector<std::string> attendus{"0", "0", "1", "1/2"};
    EXPECT_EQ(textes(), attendus);
    const int n = cr.GetNbAtomes();
    const auto visibles = [&] {
        int v = 0;
        for (int j = 0; j < n; ++j)
            v += dlg.GetTable()->GetAtomes().GetElement(j, CCristal::kColAffiche) > 0 ? 1 : 0;
        return v;
    };
    // Records until the end of the test, so each check for no message also covers the operations
    // before it.
    MessageRecorder messages;
    // z = 1/2 holds the 4 side face centres of one fcc cell.
    dlg.OperationPlan(1);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(visibles(), 4);
    dlg.OperationPlan(0);
    // With 3 typed for z, the plane is 3z = 1/3, or z = 1/9, which passes through no atom of the
    // cell. The 4 atoms counted later therefore cannot be left over from it.
    dlg.findChild<QLineEdit*>(QStringLiteral("1896"))->setText(QStringLiteral("1/3"));
    dlg.findChild<QLineEdit*>(QStringLiteral("155"))->setText(QStringLiteral("3"));
    dlg.OperationPlan(1);
    EXPECT_TRUE(messages.Messages().empty());
    // Only the boxes are checked right after this. The next operation then reads them again, and
    // its count of 4 shows that atoms outside the previous plane do not stay hidden.
    dlg.Revenir();
    EXPECT_EQ(textes(), attendus);
    dlg.OperationPlan(1);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(visibles(), 4);
    // Text that is no number must be quoted back in the message, together with examples of the
    // accepted forms.
    dlg.findChild<QLineEdit*>(QStringLiteral("1896"))->setText(QStringLiteral("un demi"));
    dlg.OperationPlan(1);
    EXPECT_TRUE(messages.Contains("« un demi » n'est pas un nombre : tapez les coefficients du plan, par exemple 1, "
                                  "0,5 ou 1/2."));
}
