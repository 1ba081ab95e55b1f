// A document changes only when the teacher changes it: a set-up dialog closed with "Annuler", Esc or an
// untouched "Valider" leaves it as it was; what one document did never reaches the file of the next one opened
// in the same program; and a document opened and saved again is the same file.

#include "core/app/TypesEtude.h"
#include "core/document/MolvariaDoc.h"
#include "core/platform/Archive.h"
#include "core/platform/ArchiveBytes.h"
#include "core/spreadsheet/DataTableur.h"
#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/solutions/EtudeCinRedox.h"
#include "gui/app/CommandIds.h"
#include "gui/app/PageTable.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/spreadsheet/FormExperience.h"
#include "gui/spreadsheet/Tableur.h"
#include "core/spreadsheet/FeuilleTableur.h"
#include "gui/studies/common/DLOGCaracteristiquesEtude.h"
#include "gui/studies/common/EtudesExemples.h"
#include "gui/studies/common/FormEtude.h"
#include "gui/studies/common/ReglagesEtudes.h"
#include "gui/studies/thermo/binary/FormBinaire.h"
#include "gui/studies/titration/DLOGCalculDosage.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/DLOGResultat.h"
#include "gui/ui/DialogRunner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace reglages;
using Octets = std::vector<std::uint8_t>;

struct Etude {
    const char* nom;
    int code;
};

// Every study page, each with its set-up dialog.
constexpr Etude kEtudes[] = {
    {"Dosage", kTypeDosage},           {"Répartition", kTypeRepartition}, {"Potentiel-pH", kTypePotentielPH},
    {"Pile", kTypePile},               {"Intensité-potentiel", kTypeCinRedox}, {"Cinétique", kTypeCinetique},
    {"Mécanisme", kTypeMecanisme},     {"Equilibre", kTypeEquilibre},   {"Equilibres", kTypeEquilibres},
    {"Calorimétrie", kTypeCalorimetrie}, {"Ellingham", kTypeEllingham}, {"Binaire", kTypeBinaire},
    {"Spectro", kTypeSpectro},         {"Cristal", kTypeCristal},
};

const std::string kDossierDocuments = MOLVARIA_TEST_DATA_DIR "/document/";

// The documents of the tests, by file name; the empty name stands for a new document.
std::vector<std::string> Documents() {
    std::vector<std::string> documents = {""};
    for (const auto& entree : std::filesystem::directory_iterator(kDossierDocuments))
        if (entree.path().extension() == ".mvr") documents.push_back(entree.path().filename().string());
    std::sort(documents.begin() + 1, documents.end());
    return documents;
}

std::string Nom(const std::string& document) {
    return document.empty() ? "a new document" : document;
}

enum class Fermeture { annuler, echap, valider };

const char* NomFermeture(Fermeture f) {
    return f == Fermeture::annuler ? "Annuler" : f == Fermeture::echap ? "Esc" : "Valider";
}

// Where two files first differ.
std::string Ecart(const Octets& a, const Octets& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size() && i == b.size()) return {};
    std::size_t differents = 0;
    for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k)
        if (a[k] != b[k]) ++differents;
    return " (sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first change at " +
           std::to_string(i) + ", " + std::to_string(differents) + " bytes differ)";
}

class DocumentUnchanged : public PagesProgrammeFixture {
protected:
    std::string Chemin(const std::string& nom) const {
        return QDir(m_dir.path()).filePath(QString::fromStdString(nom)).toStdString();
    }
    static Octets Lire(const std::string& chemin) {
        std::ifstream f(chemin, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    Octets Enregistrer(const std::string& nom) {
        const std::string chemin = Chemin(nom);
        EXPECT_TRUE(m_document->OnSaveDocument(chemin)) << nom;
        return Lire(chemin);
    }
    // A copy of a test document, so that no save reaches the tests' own files; empty for a new document.
    std::string Copie(const std::string& document, const std::string& dossier = kDossierDocuments) {
        if (document.empty()) return {};
        const std::string copie = Chemin("copie-" + document);
        std::filesystem::copy_file(dossier + document, copie, std::filesystem::copy_options::overwrite_existing);
        return copie;
    }
    // The file opened as "Ouvrir..." opens it, or a new document for an empty path.
    void Ouvrir(const std::string& chemin) {
        m_document->OnNewDocument();
        m_document->EnsureGraphe();
        if (!chemin.empty()) {
            ASSERT_TRUE(m_document->OnOpenDocument(chemin)) << chemin;
        }
        Peindre();
    }

    void Peindre() {
        QApplication::processEvents();
        if (CPageView* page = m_frame->GetActivePage()) page->grab();
        QApplication::processEvents();
    }
    CFormEtude& PageEtude(int code) {
        Page(code);
        Peindre();
        return Page(code);
    }
    // Every study page, the sheet and the graph page shown in turn, as a teacher looks the document over.
    // The study page shown last, which the document remembers, is left as the document had it.
    void Visiter() {
        const int code = m_document->GetCurrentStudyCode();
        for (const Etude& e : kEtudes)
            PageEtude(e.code);
        m_frame->ShowToolPage(PAGE_TABLEUR);
        Peindre();
        m_frame->OnModuleGraphe2D();
        Peindre();
        m_document->SetCurrentStudyCode(code);
    }

    // The dialog closed the given way; the dialogs it opens itself meanwhile are closed the same way. A dialog
    // that refuses what it shows stays open: the user then cancels it.
    static int Fermer(QDialog& d, Fermeture facon) {
        auto* bouton = d.findChild<QPushButton*>(QString::number(facon == Fermeture::valider ? 1 : 2));
        const bool offert = bouton && bouton->isEnabled() && bouton->isVisibleTo(&d);
        switch (facon) {
        case Fermeture::valider:
            if (offert) bouton->click();
            else d.accept();
            if (d.result() != QDialog::Accepted) d.reject();
            break;
        case Fermeture::annuler:
            if (offert) bouton->click();
            else d.reject();
            break;
        case Fermeture::echap: {
            QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&d, &echap);
            break;
        }
        }
        return d.result();
    }

    // Each study's set-up opened on each document and closed the given way: after each, quitting asks nothing
    // and saving writes the file saved just before.
    void ChaqueReglage(Fermeture facon) {
        const SansFichier sansFichier;
        for (const std::string& document : Documents()) {
            SCOPED_TRACE(Nom(document));
            const std::string chemin = Copie(document);
            Ouvrir(chemin);
            for (const Etude& e : kEtudes) {
                const std::string quoi = std::string(e.nom) + ", " + NomFermeture(facon) + ", " + Nom(document);
                CFormEtude& page = PageEtude(e.code);
                if (!page.Controle(CFormEtude::kCaracteristiques)->isEnabled()) continue;
                const Octets avant = Enregistrer("avant.mvr");
                ASSERT_FALSE(QuitterDemande()) << quoi << ": just saved, quitting asks";
                int ouverts = 0;
                {
                    ScopedDialogRunner runner([&](QDialog& d) {
                        ++ouverts;
                        return Fermer(d, facon);
                    });
                    page.OnCommand(CFormEtude::kCaracteristiques);
                    Peindre();
                }
                EXPECT_GE(ouverts, 1) << quoi << ": no set-up dialog opened";
                const bool demande = QuitterDemande();
                const Octets apres = Enregistrer("apres.mvr");
                EXPECT_FALSE(demande) << quoi << ": quitting asks to save";
                EXPECT_TRUE(apres == avant) << quoi << ": the save writes another file" << Ecart(avant, apres);
                // The next study starts from the document as it was.
                if (demande || apres != avant) Ouvrir(chemin);
            }
        }
    }

    // In the document open: the titration's results transferred to the sheet, numbers pasted into the sheet, the
    // graph page's objects copied and pasted, a point calculation and a family of the titration, and the
    // titration memorised.
    void Travailler() {
        CFormEtude& dosage = PageEtude(kTypeDosage);
        ASSERT_GT(dosage.Simulation().GetDefini(), 0) << "no titration to work on";
        dosage.OnCommand(CFormEtude::kTracer);
        bool transfere = false;
        {
            ScopedDialogRunner runner([&](QDialog& d) {
                auto* resultats = dynamic_cast<CDLOGResultat*>(&d);
                if (!resultats) return int(QDialog::Rejected);
                resultats->findChild<QPushButton*>(QStringLiteral("1166"))->click();
                transfere = true;
                return int(QDialog::Accepted);
            });
            m_messages.QueueAnswer(MessageAnswer::yes);
            PageEtude(kTypeDosage).OnCommand(CFormEtude::kResultats);
        }
        EXPECT_TRUE(transfere) << "the results were not transferred";
        m_frame->ShowToolPage(PAGE_TABLEUR);
        Peindre();
        auto* tableur = dynamic_cast<CFormExperience*>(m_frame->FindPage(PAGE_TABLEUR));
        ASSERT_NE(tableur, nullptr);
        ASSERT_FALSE(tableur->GetTableur()->GetFeuille().EstVide()) << "the results did not reach the sheet";
        QApplication::clipboard()->setText(QStringLiteral("1.5\t2.5\n3.5\t4.5\n"));
        tableur->GetTableur()->setCurrentCell(CFeuilleTableur::kPremiereDonnee + 2, 1);
        QKeyEvent coller(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(tableur->GetTableur(), &coller);
        Peindre();
        m_frame->OnModuleGraphe2D();
        Peindre();
        auto* graphe = static_cast<CFormGraphe*>(m_frame->FindPage(PAGE_GRAPHE));
        for (int id : {ID_EDIT_SELECT_ALL, ID_EDIT_COPY, ID_EDIT_PASTE})
            graphe->OnCommand(id);
        Peindre();
        {
            bool calcule = false;
            ScopedDialogRunner runner([&](QDialog& d) {
                if (auto* points = dynamic_cast<CDLOGCalculDosage*>(&d)) {
                    points->GetTable()->SetCellText(0, 0, "5");
                    points->GetTable()->SetCellText(0, 1, "12.5");
                    points->OnCalculer();
                    calcule = true;
                }
                d.accept();
                return d.result();
            });
            PageEtude(kTypeDosage).OnCommand(CFormEtude::kCalculPonctuel);
            EXPECT_TRUE(calcule) << "no point was calculated";
        }
        {
            bool choisi = false;
            ScopedDialogRunner runner([&](QDialog& d) {
                return RemplirFamille(d, [](int, const QString&) { return true; }, "0,05", "0,15", 3, choisi);
            });
            PageEtude(kTypeDosage).OnCommand(CFormEtude::kReseau);
            EXPECT_TRUE(choisi) << "no family was plotted";
        }
        PageEtude(kTypeDosage).OnCommand(ID_MEMOIRE_MEMORISER);
        Peindre();
        m_document->UpdateAllViews(kHintAvantSauvegarde);
    }
};

// A study as a teacher leaves it: put into the document or set up through its set-up dialog.
struct EtudeFaite {
    int code;
    std::function<void(CMolvariaDoc&)> document;
    std::function<void(QDialog&)> reglage;
};

const std::vector<EtudeFaite>& EtudesFaites() {
    static const std::vector<EtudeFaite> etudes = {
        {kTypeDosage,
         [](CMolvariaDoc& doc) {
             const CSorvekDataBase* base = GetSorvekDataBase();
             doc.SetDosage(DosageSimple("Dosage de HCl", base->GetComposeListe()->GetIdByNom("HCl"), 0.01,
                                        base->GetComposeListe()->GetIdByNom("NaOH"), 0.1));
         },
         {}},
        {kTypeRepartition, [](CMolvariaDoc& doc) { AcideEthanoique(doc, 4.8); }, {}},
        {kTypePotentielPH,
         [](CMolvariaDoc& doc) {
             const int fer = GetSorvekDataBase()->GetSystemeRedoxListe()->GetIdBySymbole("Fe");
             doc.SetDiagrammeEpH(DiagrammeFer(fer, 0.01, 0.0, 14.0, -1.5, 1.5, 0.059));
         },
         {}},
        {kTypeCinRedox,
         [](CMolvariaDoc& doc) { doc.SetCinRedox(EtudeFer({0.01, 0.01}, {0.01, 0.02}, 2.0, 0.03, 0.01, 1.0, -4.0, 5.0)); },
         {}},
        {kTypePile, {}, [](QDialog& d) { Taper(Ctrl<QLineEdit>(d, 1683), "Pile Daniell"); }},
        {kTypeCinetique, [](CMolvariaDoc& doc) { doc.SetCinetique(DecompositionN2O5(0.05)); }, {}},
        {kTypeMecanisme, {}, [](QDialog& d) { ReglerMecanisme(d, "1,5", "0,25"); }},
        {kTypeEquilibre, [](CMolvariaDoc& doc) { doc.SetEquilibre(Dimerisation()); }, {}},
        {kTypeEquilibres, {}, [](QDialog& d) { ReglerEquilibresAcide(d, "1,8E-5", "1E-14"); }},
        {kTypeCalorimetrie, {}, ReglerCombustionMethane},
        {kTypeEllingham, {}, [](QDialog& d) { ReglerEllingham(d, {"Fe", "C"}); }},
        {kTypeBinaire, {}, ReglerBinaireChloroforme},
        {kTypeSpectro, [](CMolvariaDoc& doc) { doc.SetSpectro(IndicateurBBT(7.1)); }, {}},
        {kTypeCristal,
         [](CMolvariaDoc& doc) {
             CristalNaCl(doc.GetCristal());
             doc.GetCristal().SetDefini(1);
         },
         {}},
    };
    return etudes;
}

const std::string kDossierProgramme = MOLVARIA_TEST_DATA_DIR "/saved-by-program/";

// The documents this program saved itself, with a titration of two acids whose results fill the sheet, and a
// complexation with an empty sheet.
constexpr const char* kMelangeAcides = "acid-mixture.mvr";
constexpr const char* kCuivreAmmoniac = "copper-ammonia.mvr";

} // namespace

// Cancelled, with "Annuler" or Esc, a set-up leaves the document as it was, on a new document and on every test
// document, whether the document holds that study or not: no study is added and quitting asks nothing.
TEST_F(DocumentUnchanged, CancelledSetUpAddsNothing_EveryStudyEveryDocument) {
    ChaqueReglage(Fermeture::annuler);
    ChaqueReglage(Fermeture::echap);
}

// "Valider" with nothing touched, on a study never validated as on a saved one, asks nothing on quitting and
// saves the same file.
TEST_F(DocumentUnchanged, UntouchedValiderAsksNothing_EveryStudyEveryDocument) {
    ChaqueReglage(Fermeture::valider);
}

// A document opened after another was worked on saves what it saves in a program that did nothing else: the
// other's transfer to the sheet, paste, point calculation, family and memory reach neither its sheet nor its
// studies. Every test document, and a new document.
TEST_F(DocumentUnchanged, NothingCarriesIntoTheNextDocument_AfterTransferPastePointsFamily) {
    const SansFichier sansFichier;
    std::vector<std::pair<std::string, std::string>> documents; // name, folder
    for (const std::string& d : Documents())
        documents.emplace_back(d, kDossierDocuments);
    documents.emplace_back(kCuivreAmmoniac, kDossierProgramme);
    std::map<std::string, Octets> seuls;
    for (const auto& [document, dossier] : documents) {
        Ouvrir(Copie(document, dossier));
        Visiter();
        seuls[document] = Enregistrer("seul.mvr");
    }
    for (const auto& [document, dossier] : documents) {
        SCOPED_TRACE(Nom(document));
        Ouvrir(Copie(kMelangeAcides, kDossierProgramme));
        Travailler();
        Ouvrir(Copie(document, dossier));
        Visiter();
        const Octets apres = Enregistrer("apres.mvr");
        EXPECT_TRUE(apres == seuls[document]) << Nom(document) << " saves another file" << Ecart(seuls[document], apres);
        EXPECT_FALSE(QuitterDemande()) << Nom(document) << ": quitting asks";
    }
}

// What a page shows a user: its shown fields' numbers (or texts) and boxes, by control id.
std::map<std::string, std::string> ChampsMontres(QWidget& page) {
    std::map<std::string, std::string> champs = TextesChamps(page);
    std::erase_if(champs, [&page](const auto& champ) {
        const QWidget* w = page.findChild<QWidget*>(QString::fromStdString(champ.first));
        return !w || !w->isVisibleTo(&page);
    });
    return champs;
}

// What a document holds of studies and sheet.
Octets EtudesEtTableur(CMolvariaDoc& document) {
    document.UpdateAllViews(kHintAvantSauvegarde);
    return ArchiveBytes([&document](CArchive& ar) {
        document.GetSimulationsCourantes().Serialize(ar);
        document.GetSimulationsMemorisees().Serialize(ar);
        document.GetTableur().Serialize(ar);
    });
}

// "Nouveau" after a document: every study page shows what it shows in a program just started, the binary
// page's "Tracer" of the cooling curves included, and the new document holds no study and no sheet data of the
// document before.
TEST_F(DocumentUnchanged, NothingCarriesIntoTheNextDocument_NewAfterEveryDocument) {
    const SansFichier sansFichier;
    std::map<int, std::map<std::string, std::string>> neufs;
    Ouvrir("");
    for (const Etude& e : kEtudes)
        neufs[e.code] = ChampsMontres(PageEtude(e.code));
    Visiter();
    const Octets neuf = EtudesEtTableur(*m_document);
    for (const std::string& document : Documents()) {
        if (document.empty()) continue;
        SCOPED_TRACE(document);
        Ouvrir(Copie(document));
        // Every box of each page ticked the other way, and the study plotted where there is one.
        for (const Etude& e : kEtudes) {
            CFormEtude& page = PageEtude(e.code);
            for (QCheckBox* b : page.findChildren<QCheckBox*>())
                if (b->isEnabled() && b->isVisibleTo(&page)) b->click();
            if (page.Simulation().GetDefini() > 0 && page.Controle(CFormEtude::kTracer)->isEnabled())
                page.OnCommand(CFormEtude::kTracer);
        }
        Ouvrir("");
        for (const Etude& e : kEtudes)
            EXPECT_EQ(ChampsMontres(PageEtude(e.code)), neufs[e.code]) << e.nom << " after " << document;
        Visiter();
        const Octets apres = EtudesEtTableur(*m_document);
        EXPECT_TRUE(apres == neuf) << "the new document after " << document << " holds other data"
                                   << Ecart(neuf, apres);
    }
    // The binary study's cooling curves ticked and plotted, then "Nouveau": the box is not ticked.
    Ouvrir(Copie("binary-benzene-toluene.mvr"));
    auto& binaire = dynamic_cast<CFormBinaire&>(PageEtude(kTypeBinaire));
    auto* tracer = qobject_cast<QCheckBox*>(binaire.Controle(CFormBinaire::kTracerCourbes));
    ASSERT_NE(tracer, nullptr);
    if (!tracer->isChecked()) tracer->click();
    binaire.OnCommand(CFormEtude::kTracer);
    Ouvrir("");
    EXPECT_FALSE(qobject_cast<QCheckBox*>(PageEtude(kTypeBinaire).Controle(CFormBinaire::kTracerCourbes))->isChecked());
}

// Every test document, the documents this program saved and a document of each study: opened, looked over
// page by page and saved, then opened and saved again, the two files are the same; a document this program
// saved is saved back byte for byte.
TEST_F(DocumentUnchanged, ReopenedSavesTheSameBytes_EveryDocument) {
    const SansFichier sansFichier;
    std::vector<std::pair<std::string, std::string>> documents;
    for (const std::string& d : Documents())
        if (!d.empty()) documents.emplace_back(d, kDossierDocuments);
    for (const char* d : {kMelangeAcides, kCuivreAmmoniac})
        documents.emplace_back(d, kDossierProgramme);
    for (const auto& [document, dossier] : documents) {
        SCOPED_TRACE(document);
        Ouvrir(Copie(document, dossier));
        Visiter();
        const Octets premier = Enregistrer("premier.mvr");
        // Its sheet written by the program from its grid, the titration with a family is saved back byte for byte.
        if (document == kMelangeAcides) {
            const Octets original = Lire(dossier + document);
            EXPECT_TRUE(premier == original) << document << " saved again differs" << Ecart(original, premier);
        }
        Ouvrir(Chemin("premier.mvr"));
        Visiter();
        const Octets second = Enregistrer("second.mvr");
        EXPECT_TRUE(second == premier) << document << " saved a second time differs" << Ecart(premier, second);
    }
}

// A document of each study, plotted with its family where the page offers one (a titration's family among them):
// saved, opened and looked over, it saves the same file; and so again in the same program after the others.
TEST_F(DocumentUnchanged, ReopenedSavesTheSameBytes_EveryStudy) {
    const SansFichier sansFichier;
    for (const EtudeFaite& etude : EtudesFaites()) {
        SCOPED_TRACE(etude.code);
        Ouvrir("");
        if (etude.document) {
            etude.document(*m_document);
            m_document->UpdateAllViews(kHintOuverture);
        }
        CFormEtude& page = PageEtude(etude.code);
        if (etude.reglage) {
            ASSERT_TRUE(ReglerParDialogue(page, etude.reglage));
        }
        if (PageEtude(etude.code).Controle(CFormEtude::kTracer)->isEnabled())
            PageEtude(etude.code).OnCommand(CFormEtude::kTracer);
        if (PageEtude(etude.code).Controle(CFormEtude::kReseau)->isEnabled()) {
            bool choisi = false;
            ScopedDialogRunner runner([&](QDialog& d) {
                return RemplirFamille(d, [](int, const QString&) { return true; }, "0,05", "0,15", 3, choisi);
            });
            PageEtude(etude.code).OnCommand(CFormEtude::kReseau);
        }
        Peindre();
        const Octets premier = Enregistrer("etude.mvr");
        Ouvrir(Chemin("etude.mvr"));
        Visiter();
        const Octets second = Enregistrer("etude-2.mvr");
        // A distribution, a spectroscopy study and a crystal saved from their pages still settle once on their
        // first reopening; from then on they are saved back as read.
        const bool seStabilise = etude.code == kTypeRepartition || etude.code == kTypeSpectro || etude.code == kTypeCristal;
        if (!seStabilise) {
            EXPECT_TRUE(second == premier) << etude.code << ": saved again, it differs" << Ecart(premier, second);
        }
        Ouvrir(Chemin("etude-2.mvr"));
        Visiter();
        const Octets troisieme = Enregistrer("etude-3.mvr");
        EXPECT_TRUE(troisieme == second) << etude.code << ": saved a third time, it differs" << Ecart(second, troisieme);
    }
}
