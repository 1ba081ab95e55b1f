// The periodic table's page and dialog open the sheet of the element of each button.

#include "gui/classification/FormClassification.h"

#include "core/app/Databases.h"
#include "core/platform/DaoDatabase.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/DialogRunner.h"

#include <QLabel>
#include <QLineEdit>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace {

// The shipped main database, holding the 103 elements.
class ClassificationTest : public ::testing::Test {
protected:
    // Works on a copy because one test deletes a row. QFile::copy carries the permissions over, so
    // write access is granted in case the shipped file is read-only. The base is then made global,
    // which is where the sheets find it, as they are given only an atomic number.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        const QString chemin = m_dir.filePath(QStringLiteral("Base Molvaria"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(MOLVARIA_SHARE_DIR "/Bases/Base Molvaria"), chemin));
        QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner);
        m_db.Open(chemin.toStdString());
        SetMainDatabase(&m_db);
    }
    // The global pointer is cleared first, so that nothing can reach a closed base through it.
    void TearDown() override {
        SetMainDatabase(nullptr);
        m_db.Close();
    }

    // What was read from a sheet, copied out because the dialog may not outlive the click. A z of
    // 0 means that no element sheet was opened.
    struct Fiche {
        int z = 0;
        QString titre;
        QString symbole;
        int lignes = 0;
        std::vector<std::string> valeurs;
    };
    // The sheet that pressing the button opens.
    Fiche presser(QWidget& parent, int id) {
        Fiche f;
        ScopedDialogRunner runner([&](QDialog& dialog) {
            auto* e = dynamic_cast<CDLOGElement*>(&dialog);
            if (!e) return int(QDialog::Rejected);
            f.z = e->GetZ();
            f.titre = e->windowTitle();
            f.symbole = e->GetSymbole()->text();
            f.lignes = e->GetGrille()->GetNumberRows();
            for (int r = 0; r < f.lignes; ++r)
                f.valeurs.push_back(e->GetGrille()->GetCellText(1, r));
            return int(QDialog::Accepted);
        });
        auto* b = parent.findChild<QPushButton*>(QString::number(id));
        EXPECT_NE(b, nullptr) << id;
        if (b) b->click();
        return f;
    }

    // Declared before the base, so it is destroyed after it and the folder is removed once the
    // file is no longer in use.
    QTemporaryDir m_dir;
    CDaoDatabase m_db;
};

} // namespace

// "Lanthanides :" and "Actinides :" hold their whole text and end before Ce and Th, on the page at any size
// and in the dialog.
TEST_F(ClassificationTest, RowCaptionsStayLeftOfTheirFirstElement) {
    CFormClassification page(nullptr);
    page.resize(900, 600);
    // Showing the page makes its layout take effect; the positions compared below mean nothing
    // before that.
    page.show();
    CDLOGClassification dialogue;
    dialogue.show();
    for (QWidget* w : {static_cast<QWidget*>(&page), static_cast<QWidget*>(&dialogue)}) {
        // A button's number is 1712 plus the atomic number: 1770 is cerium, 58, and 1802 is
        // thorium, 90.
        for (const auto& [texte, id] : {std::pair{"Lanthanides :", 1770}, std::pair{"Actinides :", 1802}}) {
            SCOPED_TRACE(texte);
            QLabel* libelle = nullptr;
            for (QLabel* l : w->findChildren<QLabel*>())
                if (l->text() == QString::fromUtf8(texte)) libelle = l;
            ASSERT_NE(libelle, nullptr);
            auto* premier = w->findChild<QPushButton*>(QString::number(id));
            ASSERT_NE(premier, nullptr);
            const int largeurTexte = libelle->fontMetrics().horizontalAdvance(libelle->text());
            EXPECT_LE(libelle->geometry().right(), premier->geometry().left());
            // Ending before the button is not enough, since a label that is too narrow would cut
            // its text.
            EXPECT_GE(libelle->contentsRect().width(), largeurTexte);
        }
    }
}

TEST_F(ClassificationTest, ButtonsOpenTheSheetOfTheirElement) {
    CFormClassification page(nullptr);
    CDLOGClassification dialogue;
    struct Case {
        int id;
        int z;
        const char* texte;
        const char* nom;
        const char* symbole;
    };
    // The first and last elements and the two that head the separate rows. La and Ac carry an
    // asterisk on their buttons but not in the sheet's symbol.
    const Case cases[] = {{1713, 1, "H", "Hydrogène", "H"},
                          {1769, 57, "La*", "Lanthane", "La"},
                          {1801, 89, "Ac*", "Actinium", "Ac"},
                          {1815, 103, "Lr", "Lawrencium", "Lr"}};
    for (QWidget* w : {static_cast<QWidget*>(&page), static_cast<QWidget*>(&dialogue)}) {
        // The pattern covers 1700 to 1899, which takes in the elements' numbers, 1713 to 1815, and
        // leaves out buttons numbered otherwise.
        EXPECT_EQ(w->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^1[78][0-9][0-9]$"))).size(), 103);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.z);
            EXPECT_EQ(w->findChild<QPushButton*>(QString::number(c.id))->text(), QString::fromUtf8(c.texte));
            const Fiche f = presser(*w, c.id);
            EXPECT_EQ(f.z, c.z);
            EXPECT_EQ(f.titre, QStringLiteral("Informations sur l'élément ") + QString::fromUtf8(c.nom));
            EXPECT_EQ(f.symbole, QString::fromUtf8(c.symbole));
            EXPECT_EQ(f.lignes, 21);
        }
    }
    // Lanthanum: radius 0.195 nm shown in pm, its electron affinity as stored.
    const Fiche la = presser(page, 1769);
    EXPECT_EQ(la.valeurs[10], "195");
    EXPECT_EQ(la.valeurs[5], "45.3");
}

TEST_F(ClassificationTest, AnElementMissingFromTheBaseLeavesTheSheetEmpty) {
    // Iron is removed before the sheet is built, since the sheet reads the base in its
    // constructor. The title then stays general and the grid has no rows instead of 21.
    m_db.Execute("DELETE FROM [Classification] WHERE [Z] = 26");
    CDLOGElement fiche(26);
    EXPECT_EQ(fiche.windowTitle(), QStringLiteral("Information sur l'atome"));
    EXPECT_EQ(fiche.GetGrille()->GetNumberRows(), 0);
    EXPECT_TRUE(fiche.GetSymbole()->text().isEmpty());
}
