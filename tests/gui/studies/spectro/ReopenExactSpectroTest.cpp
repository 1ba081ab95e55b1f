// An indicator's mixtures, computed on the pKa tab, saved in a document file or stored in the collection and
// read back: the samples, the mixtures and the log ratios come back, and the page shows them.

#include "core/app/TypesEtude.h"
#include "core/collectionfiles/CollectionFile.h"
#include "core/collections/CollectionSpectro.h"
#include "core/document/MolvariaDoc.h"
#include "core/drawing/DocObserver.h"
#include "core/studies/spectro/Spectro.h"
#include "gui/studies/common/EtudesExemples.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/spectro/FormSpectro.h"
#include "gui/ui/ADExcel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A frame over the shipped database on a new document, its spectrophotometry page made by the frame as the
// program makes it; set up and torn down by hand so that one test can write with one frame and read with
// another.
class CadreSpectro : public PageEtudeBaseDocumentFixture {
public:
    // The qualified calls run the fixture's own set-up and tear-down from the object's lifetime,
    // so a block's closing brace is what takes one frame down before the next is built.
    CadreSpectro() { PageEtudeBaseDocumentFixture::SetUp(); }
    ~CadreSpectro() override { PageEtudeBaseDocumentFixture::TearDown(); }
    // GoogleTest leaves TestBody pure virtual; the empty body lets the class be declared as a
    // plain local object inside a TEST.
    void TestBody() override {}

    CMolvariaDoc& document() { return *m_document; }
    // Showing comes before the cast because the page is taken as the active one. The cast gives
    // null if another kind of page is active, so callers check the pointer first.
    CFormSpectro* page() {
        m_frame->ShowStudyPage(kTypeSpectro);
        return dynamic_cast<CFormSpectro*>(m_frame->GetActivePage());
    }
    std::string chemin(const char* nom) const {
        return QDir(m_dir.path()).filePath(QString::fromUtf8(nom)).toStdString();
    }
};

// The spectrum files in the test's folder while it lives.
class DossierSpectres {
public:
    // The initialiser reads the folder in force before the body replaces it; the other way round,
    // the destructor would put back the test's folder.
    explicit DossierSpectres(const std::string& dossier) : m_precedent(GetDossierSpectres()) {
        SetDossierSpectres(dossier);
    }
    ~DossierSpectres() { SetDossierSpectres(m_precedent); }

private:
    std::string m_precedent;
};

// Everything the page holds and shows of the samples.
struct Echantillons {
    std::vector<std::string> noms, textesPH, tableEchantillons, tableResultats, colonnes;
    // Doubles are held as their 64-bit patterns, so equality means the very same bits: a
    // difference in the last digit counts, and a NaN equals itself, which it would not as a
    // double.
    std::vector<std::uint64_t> x, y, melanges;
    std::uint64_t lambda = 0;
    std::string champLambda;
    // The defaulted comparison takes in each member, so a field added here is compared without
    // further code.
    bool operator==(const Echantillons&) const = default;
};

Echantillons lire(CFormSpectro& page) {
    Echantillons e;
    const CDataSpectro& d = page.GetSpectro().GetDataSpectro();
    e.noms = d.GetNomsMelanges();
    e.textesPH = d.GetTextesPH();
    for (int i = 0; i < d.GetNbValeurs(); ++i) {
        e.x.push_back(std::bit_cast<std::uint64_t>(d.GetX(i)));
        e.y.push_back(std::bit_cast<std::uint64_t>(d.GetY(i)));
    }
    // Spectra 0 and 1 are the acid and basic forms; the mixtures start at 2, so mixture i is
    // spectrum 2 + i.
    for (int i = 2; i < d.GetSize(); ++i)
        for (double a : d.GetAt(i)->GetAbsorbances())
            e.melanges.push_back(std::bit_cast<std::uint64_t>(a));
    e.lambda = std::bit_cast<std::uint64_t>(d.GetLambdaCalcul());
    // Four rows for three samples, so a stray fourth line would show. Cells are stored row by row,
    // two to a row: row r, column c lands at index 2r + c.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 2; ++c) {
            e.tableEchantillons.push_back(page.GetTableEchantillons()->GetCellText(c, r));
            e.tableResultats.push_back(page.GetTableResultats()->GetCellText(c, r));
        }
    }
    // Row -1 is the heading row of the table.
    for (int c = 0; c < page.GetTableSpectres()->GetNumberCols(); ++c)
        e.colonnes.push_back(page.GetTableSpectres()->GetCellText(c, -1));
    // The page's fields carry their numeric id, written in decimal, as Qt object name; that is how
    // they are found here.
    e.champLambda = page.findChild<QLineEdit*>(QString::number(CFormSpectro::kLambda))->text().toStdString();
    return e;
}

// The indicator of pKa 7.1 with three samples typed on the pKa tab, at 590 nm.
void calculerMelanges(CMolvariaDoc& doc, CFormSpectro& page) {
    doc.SetSpectro(IndicateurBBT(7.1));
    page.AfficherSimulation(-1);
    auto* lambda = page.findChild<QLineEdit*>(QString::number(CFormSpectro::kLambda));
    lambda->setText(QStringLiteral("590"));
    // QLineEdit::setText emits neither textEdited nor editingFinished, which Qt keeps for the
    // user's typing, so both are emitted by hand for the wavelength to reach the page as if typed.
    emit lambda->textEdited(lambda->text());
    emit lambda->editingFinished();
    page.GetOnglets()->setCurrentIndex(1);
    CADExcel& t = *page.GetTableEchantillons();
    // One pH is typed with a decimal comma on purpose: the text must be kept as typed, "7,1", and
    // still be read as a number.
    const char* echantillons[][2] = {{"M1", "6.1"}, {"M2", "7,1"}, {"M3", "8.1"}};
    for (int r = 0; r < 3; ++r) {
        t.SetCellText(0, r, echantillons[r][0]);
        t.SetCellText(1, r, echantillons[r][1]);
    }
    // The click column and the current cell are set on the last pH typed, row 2 of column 1,
    // before the edit message goes out. The three rows are already filled by then, so one message
    // serves them all.
    t.m_clickCol = 1;
    t.setCurrentCell(2, 1);
    emit t.GridMessage(CADTable::kMsgEdition, 2, 0);
}

} // namespace

TEST(ReopenExactTest, SpectroIndicatorKeepsItsMixtures) {
    // The file goes in a folder owned by the test, not by a frame, because the frame that writes
    // it is destroyed before the reading starts.
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const std::string fichier = QDir(dossier.path()).filePath(QStringLiteral("indicateur.mvr")).toStdString();
    Echantillons avant;
    {
        CadreSpectro ecrit;
        CFormSpectro* page = ecrit.page();
        ASSERT_NE(page, nullptr);
        calculerMelanges(ecrit.document(), *page);
        avant = lire(*page);
        // These checks make sure there is something to compare: without them, two empty readings
        // would pass as equal further down.
        ASSERT_EQ(avant.noms, (std::vector<std::string>{"M1", "M2", "M3"}));
        ASSERT_EQ(avant.textesPH, (std::vector<std::string>{"6.1", "7,1", "8.1"}));
        // Index 1 is row 0, column 1, the ratio of M1: 6.1 - 7.1 = -1.00.
        ASSERT_EQ(avant.tableResultats[1], "-1.00")
            << "log ratio = pH - pKa at a wavelength of one form only";
        // Two forms and three mixtures give five columns.
        ASSERT_EQ(avant.colonnes.size(), 5u);
        ASSERT_TRUE(ecrit.document().OnSaveDocument(fichier));
    }
    // Opened, then the page shown; and the page shown first, then the file opened into it.
    for (bool pageAvant : {false, true}) {
        SCOPED_TRACE(pageAvant ? "page shown, then the file opened" : "file opened, then the page shown");
        // Each pass gets a new frame and document, so nothing read in the first order can help the
        // second.
        CadreSpectro relu;
        if (pageAvant) {
            ASSERT_NE(relu.page(), nullptr);
        }
        ASSERT_TRUE(relu.document().OnOpenDocument(fichier));
        CFormSpectro* page = relu.page();
        ASSERT_NE(page, nullptr);
        page->GetOnglets()->setCurrentIndex(1);
        EXPECT_EQ(lire(*page), avant);
    }
}

TEST(ReopenExactTest, SpectroIndicatorMixturesComeBackFromTheCollection) {
    CadreSpectro cadre;
    // Declared after the frame, whose folder it needs, and therefore destroyed before it: the
    // previous spectrum folder is back in force when the frame is torn down.
    const DossierSpectres spectres(cadre.chemin("Spectres"));
    const std::string collection = cadre.chemin("Bases/Collection_spectro.mdb");
    std::string erreur;
    ASSERT_TRUE(CopyCollectionTemplate(kTypeSpectro, MOLVARIA_SHARE_DIR "/Bases/Modèles", collection, erreur))
        << erreur;
    CFormSpectro* page = cadre.page();
    ASSERT_NE(page, nullptr);
    calculerMelanges(cadre.document(), *page);
    const Echantillons avant = lire(*page);
    CSpectro stockee = page->GetSpectro();
    const int id = AddSpectro(collection, stockee);
    ASSERT_GT(id, 0);

    const auto lue = LoadSpectro(collection, id);
    ASSERT_TRUE(lue);
    const CDataSpectro& d = lue->GetDataSpectro();
    EXPECT_EQ(d.GetNomsMelanges(), avant.noms);
    EXPECT_EQ(d.GetTextesPH(), avant.textesPH);
    EXPECT_EQ(d.GetLambdaCalcul(), 590.0);
    ASSERT_EQ(d.GetNbValeurs(), 3);
    ASSERT_EQ(d.GetSize(), 5);
    // The forms come back with 3 decimals, as the file keeps them; the mixtures and ratios follow from them.
    const CDataSpectro& source = stockee.GetDataSpectro();
    // Rounding to 3 decimals moves a form by at most 0.0005, within the 0.001 allowed on the
    // mixtures. The ratios, computed from absorbances, get a wider 0.01; X is expected back
    // exactly.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(avant.noms[std::size_t(i)]);
        EXPECT_EQ(d.GetX(i), source.GetX(i));
        EXPECT_NEAR(d.GetY(i), source.GetY(i), 0.01);
        EXPECT_EQ(d.GetAt(2 + i)->GetNom(), avant.noms[std::size_t(i)]);
        // Equal point counts are required first, since the loop reads both spectra with the same
        // index.
        ASSERT_EQ(d.GetAt(2 + i)->GetNbPoints(), source.GetAt(2 + i)->GetNbPoints());
        for (int p = 0; p < d.GetAt(2 + i)->GetNbPoints(); ++p)
            EXPECT_NEAR(d.GetAt(2 + i)->GetAbsorbancePoint(p), source.GetAt(2 + i)->GetAbsorbancePoint(p),
                        1e-3);
    }

    // The page shows the stored samples again.
    cadre.document().SetSpectro(*lue);
    page->AfficherSimulation(-1);
    page->GetOnglets()->setCurrentIndex(1);
    const Echantillons apres = lire(*page);
    // Only the displayed texts are compared: the whole structures hold exact bits, which the
    // rounding of the forms may change.
    EXPECT_EQ(apres.tableEchantillons, avant.tableEchantillons);
    EXPECT_EQ(apres.tableResultats, avant.tableResultats);
    EXPECT_EQ(apres.colonnes, avant.colonnes);
    EXPECT_EQ(apres.champLambda, "590");
}

// The Beer-Lambert tab of a species: five standards typed, "Etalonnage" ticked, a wavelength chosen and the
// measured solution's absorbance. Quitting asks about them; a saved document shows them again, computed as before.
TEST(ReopenExactTest, SpectroBeerLambertTypedBeforeDefinedComesBack) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const std::string fichier = QDir(dossier.path()).filePath(QStringLiteral("beer-lambert.mvr")).toStdString();
    const char* const standards[] = {"0,1", "0.2", "0.4", "0.6", "0,8"};
    struct Vu {
        std::vector<std::string> table;
        std::string lambda, c0, absorbance, resultat;
        bool etalonnage = false;
    };
    const auto voir = [](CFormSpectro& page) {
        Vu v;
        // Three cells to a row, so row r, column c is at index 3r + c.
        for (int r = 0; r < CFormSpectro::kLignesEchantillons; ++r)
            for (int c = 0; c < 3; ++c)
                v.table.push_back(page.GetTableEchantillons()->GetCellText(c, r));
        const auto champ = [&](int id) {
            return page.findChild<QLineEdit*>(QString::number(id))->text().toStdString();
        };
        v.lambda = champ(CFormSpectro::kLambda);
        v.c0 = champ(CFormSpectro::kC0);
        v.absorbance = champ(CFormSpectro::kAbsorbance);
        v.resultat = champ(CFormSpectro::kResultat);
        v.etalonnage = page.findChild<QCheckBox*>(QString::number(CFormSpectro::kEtalonnage))->isChecked();
        return v;
    };
    const auto taper = [](CFormSpectro& page, int id, const char* texte) {
        auto* e = page.findChild<QLineEdit*>(QString::number(id));
        e->setText(QString::fromUtf8(texte));
        // setText clears the field's modified flag, so the flag must be set after it, and before
        // the signals that a page may answer by looking at it.
        e->setModified(true);
        emit e->textEdited(e->text());
        emit e->editingFinished();
    };
    Vu avant;
    {
        CadreSpectro ecrit;
        CFormSpectro* page = ecrit.page();
        ASSERT_NE(page, nullptr);
        ecrit.document().SetSpectro(EspeceBeerLambert(0.5, 0));
        page->AfficherSimulation(-1);
        // Saving first gives a clean starting point: the question asked on quitting later can then
        // come only from what is typed below.
        ASSERT_TRUE(ecrit.document().OnSaveDocument(fichier));
        ASSERT_FALSE(ecrit.QuitterDemande()) << "a page only looked at asks nothing";
        page->GetOnglets()->setCurrentIndex(1);
        taper(*page, CFormSpectro::kLambda, "450");
        CADExcel& t = *page->GetTableEchantillons();
        // Here the edit message is sent after each standard, with the current cell on the row just
        // filled.
        for (int r = 0; r < 5; ++r) {
            t.SetCellText(0, r, standards[r]);
            t.m_clickCol = 0;
            t.setCurrentCell(r, 0);
            emit t.GridMessage(CADTable::kMsgEdition, 2, 0);
        }
        page->findChild<QCheckBox*>(QString::number(CFormSpectro::kEtalonnage))->setChecked(true);
        taper(*page, CFormSpectro::kAbsorbance, "1,2");
        avant = voir(*page);
        // Index 2 is row 0, column 2. Absorbance is proportional to concentration, so "0,1" gives
        // 0.1 x 0.5 / 0.5 = 0.100.
        ASSERT_EQ(avant.table[2], "0.100") << "at 450 nm, A = 0.5 for C0 = 0.5 mol/L";
        ASSERT_NE(avant.resultat, "?");
        EXPECT_TRUE(ecrit.QuitterDemande());
        // This overwrites the first save, so the file reopened below is the one with the
        // standards.
        ASSERT_TRUE(ecrit.document().OnSaveDocument(fichier));
    }
    CadreSpectro relu;
    ASSERT_TRUE(relu.document().OnOpenDocument(fichier));
    CFormSpectro* page = relu.page();
    ASSERT_NE(page, nullptr);
    page->GetOnglets()->setCurrentIndex(1);
    const Vu apres = voir(*page);
    EXPECT_EQ(apres.table, avant.table);
    EXPECT_EQ(apres.lambda, avant.lambda);
    EXPECT_EQ(apres.c0, avant.c0);
    EXPECT_EQ(apres.absorbance, avant.absorbance);
    EXPECT_EQ(apres.resultat, avant.resultat);
    EXPECT_EQ(apres.etalonnage, avant.etalonnage);
    // Asked last, so that showing the page, changing tab and reading the fields are all covered.
    EXPECT_FALSE(relu.QuitterDemande()) << "reopened and looked at, it asks to be saved";
}
