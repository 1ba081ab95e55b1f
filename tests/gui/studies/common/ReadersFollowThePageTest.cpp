// Every reader of a study page reads the page's own study: after a family, the results (on screen, copied, written
// to a text file, transferred to the spreadsheet), the point table, the page's texts and the saved study are those
// a plot of the page's values gives. Each run the document holds keeps its own hiding, and what is typed on a page
// stays with its study when another run is shown.

#include "core/app/TypesEtude.h"
#include "core/app/UserMode.h"
#include "core/document/MolvariaDoc.h"
#include "core/platform/ArchiveBytes.h"
#include "core/simulation/DataReseau.h"
#include "core/spreadsheet/DataTableur.h"
#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/kinetics/Mecanisme.h"
#include "core/studies/solutions/EtudeCinRedox.h"
#include "core/studies/titration/Dosage.h"
#include "gui/app/CommandIds.h"
#include "gui/app/PageTable.h"
#include "gui/studies/common/DLOGReseau.h"
#include "gui/studies/common/FormEtude.h"
#include "gui/studies/common/ReglagesEtudes.h"
#include "gui/studies/common/TextesWidget.h"
#include "gui/studies/kinetics/DLOGCalculMecanisme.h"
#include "gui/studies/kinetics/DLOGCinetiqueCalcul.h"
#include "gui/studies/kinetics/FormCinetique.h"
#include "gui/studies/kinetics/FormMecanisme.h"
#include "gui/studies/titration/DLOGCalculDosage.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/DLOGResultat.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace reglages;

// A family over the first parameter whose name starts so (or the one at that index of the list), by a number of
// curves.
struct Famille {
    const char* parametre;
    int index;
    const char* debut;
    const char* fin;
    int nombre;
};

// One page that offers families: its study in the document, what the user does on the page before plotting, the
// family, and the point the point table is asked for (none where the page has no point table).
struct PageFamille {
    const char* nom;
    int code;
    std::function<void(CMolvariaDoc&)> etude;
    std::function<void(CFormEtude&)> page;
    Famille famille;
    const char* point;
};

// What every reader of the page gives.
struct Lectures {
    std::vector<std::string> ecran, copie, fichier, page, points;
    std::vector<std::uint8_t> transfert, sauvee;
    CDataReseau famille;
};

std::vector<std::string> Lignes(const QString& texte) {
    std::vector<std::string> lignes;
    for (const QString& l : texte.split(QLatin1Char('\n')))
        lignes.push_back(l.toStdString());
    return lignes;
}

// The titration at an imposed current of 0, whose points "Résultats..." shows.
void ModeCourbe(CFormEtude& p) {
    auto* b = qobject_cast<QRadioButton*>(p.Controle(1343));
    ASSERT_NE(b, nullptr);
    b->click();
    Taper(Ctrl<QLineEdit>(p, 1531), "0");
}

// The mechanism of the stored document, its constants retyped by the teacher: k1 13.57, k3 0.0271.
void MecanismeDuDocument(CMolvariaDoc& doc) {
    CMolvariaDoc fichier;
    ASSERT_TRUE(fichier.OnOpenDocument(MOLVARIA_TEST_DATA_DIR "/document/MecanismeReseau3DMemorise.mvr"));
    const auto* actif = fichier.GetStudy<CMecanisme>(KindSimulation::mecanisme);
    ASSERT_NE(actif, nullptr);
    CMecanisme m = *actif;
    ASSERT_EQ(m.GetEtapes().GetNbEtapes(), 3);
    m.GetEtapes().SetConstante(0, 13.57);
    m.GetEtapes().SetConstante(2, 0.0271);
    doc.SetSimulation(KindSimulation::mecanisme, m);
}

const std::vector<PageFamille>& PagesFamilles() {
    static const std::vector<PageFamille> pages = {
        {"dosage", kTypeDosage,
         [](CMolvariaDoc& doc) {
             const int hcl = GetSorvekDataBase()->GetComposeListe()->GetIdByNom("HCl");
             const int soude = GetSorvekDataBase()->GetComposeListe()->GetIdByNom("NaOH");
             doc.SetDosage(DosageSimple("Dosage de HCl", hcl, 0.0437, soude, 0.1));
         },
         {}, {"[HCl]", -1, "0,02", "0,08", 3}, "5"},
        {"intensité-potentiel", kTypeCinRedox,
         [](CMolvariaDoc& doc) {
             doc.SetCinRedox(EtudeFer({0.1, 0.1}, {0.0125, 0.05}, 2.0, 0.03, 0.0, 1.5, -5.0, 5.0));
         },
         ModeCourbe, {"log j0", -1, "-5", "-3", 3}, nullptr},
        {"cinétique", kTypeCinetique, [](CMolvariaDoc& doc) { doc.SetCinetique(DecompositionN2O5(0.1)); }, {},
         {"k", -1, "0,05", "0,4", 3}, "10"},
        {"mécanisme", kTypeMecanisme, MecanismeDuDocument, {}, {"k3", -1, "0,0271", "0,583", 3}, "0,15"},
        {"équilibre", kTypeEquilibre,
         [](CMolvariaDoc& doc) { doc.SetEquilibre(Dimerisation()); },
         {}, {nullptr, 2, "1", "5", 3}, nullptr},
    };
    return pages;
}

class ReadersFollowThePageTest : public PagesProgrammeFixture {
protected:
    CFormEtude& Preparer(const PageFamille& c) { return PagesProgrammeFixture::Preparer(c.code, c.etude, c.page); }

    void Reseau(CFormEtude& p, const Famille& f) {
        bool choisi = false;
        const auto prend = [&](int i, const QString& nom) {
            return f.parametre ? nom.startsWith(QString::fromUtf8(f.parametre)) : i == f.index;
        };
        ScopedDialogRunner famille(
            [&](QDialog& d) { return RemplirFamille(d, prend, f.debut, f.fin, f.nombre, choisi); });
        p.OnCommand(CFormEtude::kReseau);
        ASSERT_TRUE(choisi) << "no family parameter";
        ASSERT_EQ(p.Simulation().GetReseau().GetNbCourbesCalculees() > 1, true) << "the family was not computed";
    }

    // "Résultats..." read on screen, copied and written to a file, then transferred to the spreadsheet.
    void Resultats(CFormEtude& p, Lectures& l) {
        if (!p.Controle(CFormEtude::kResultats)->isEnabled()) return;
        const QString chemin = QDir(m_dir.path()).filePath(QStringLiteral("résultats.txt"));
        {
            ScopedDialogRunner runner([&](QDialog& d) {
                auto* dlg = dynamic_cast<CDLOGResultat*>(&d);
                if (!dlg) return int(QDialog::Rejected);
                CADTable* t = dlg->GetTable();
                for (int r = 0; r < t->rowCount(); ++r)
                    for (int c = 0; c < t->columnCount(); ++c)
                        l.ecran.push_back(t->item(r, c) ? t->item(r, c)->text().toStdString() : "");
                dlg->findChild<QPushButton*>(QStringLiteral("1168"))->click();
                l.copie = Lignes(QApplication::clipboard()->text());
                EXPECT_TRUE(dlg->EcrireFichierTexte(chemin));
                QFile f(chemin);
                if (f.open(QIODevice::ReadOnly)) l.fichier = Lignes(QString::fromUtf8(f.readAll()));
                return int(QDialog::Rejected);
            });
            p.OnCommand(CFormEtude::kResultats);
        }
        EXPECT_FALSE(l.ecran.empty());
        m_document->GetTableur().Reset(1);
        {
            ScopedDialogRunner runner([&](QDialog& d) {
                auto* dlg = dynamic_cast<CDLOGResultat*>(&d);
                if (!dlg) return int(QDialog::Rejected);
                dlg->findChild<QPushButton*>(QStringLiteral("1166"))->click();
                return d.result();
            });
            p.OnCommand(CFormEtude::kResultats);
        }
        l.transfert = ArchiveBytes(m_document->GetTableur());
    }

    // The point table asked for one point: what its first row shows.
    void Points(CFormEtude& p, const char* point, Lectures& l) {
        if (!point) return;
        ScopedDialogRunner runner([&](QDialog& d) {
            CADExcel* t = nullptr;
            if (auto* m = dynamic_cast<CDLOGCalculMecanisme*>(&d)) {
                t = m->GetTable();
                t->SetCellText(0, 0, point);
                m->OnCalculer();
            } else if (auto* k = dynamic_cast<CDLOGCinetiqueCalcul*>(&d)) {
                t = k->GetTable();
                t->SetCellText(0, 0, point);
                k->OnCalculer();
            } else if (auto* v = dynamic_cast<CDLOGCalculDosage*>(&d)) {
                t = v->GetTable();
                t->SetCellText(0, 0, point);
                v->OnCalculer();
            }
            if (t)
                for (int c = 0; c < t->GetNumberCols(); ++c)
                    l.points.push_back(t->GetCellText(c, 0));
            return int(QDialog::Rejected);
        });
        p.OnCommand(CFormEtude::kCalculPonctuel);
        EXPECT_FALSE(l.points.empty());
    }

    // The study as the saved document holds it, its family put aside.
    void Sauvee(CFormEtude& p, Lectures& l) {
        const std::string chemin = QDir(m_dir.path()).filePath(QStringLiteral("Etude.mvr")).toStdString();
        ASSERT_TRUE(m_document->OnSaveDocument(chemin));
        CMolvariaDoc relu;
        ASSERT_TRUE(relu.OnOpenDocument(chemin));
        const CSimulation* etude = relu.GetSimulation(p.GetKind());
        ASSERT_NE(etude, nullptr);
        std::unique_ptr<CSimulation> copie = etude->Clone();
        l.famille = copie->GetReseau();
        copie->GetReseau().Assign(CDataReseau());
        copie->SetTrace(-1);
        copie->SetID(-1);
        l.sauvee = ArchiveBytes(*copie);
    }

    Lectures Lire(CFormEtude& p, const char* point) {
        Lectures l;
        TextesDe(p, l.page);
        Sauvee(p, l);
        Resultats(p, l);
        Points(p, point, l);
        return l;
    }
};

void Comparer(const Lectures& famille, const Lectures& trace) {
    EXPECT_EQ(famille.ecran, trace.ecran) << "Résultats...";
    EXPECT_EQ(famille.copie, trace.copie) << "Copier";
    EXPECT_EQ(famille.fichier, trace.fichier) << "Créer un fichier texte";
    EXPECT_EQ(famille.transfert, trace.transfert) << "Transférer dans le tableur";
    EXPECT_EQ(famille.points, trace.points) << "Calcul ponctuel...";
    EXPECT_EQ(famille.page, trace.page) << "the page";
    EXPECT_EQ(famille.sauvee, trace.sauvee) << "the saved study";
}

} // namespace

// After "Réseau...", every reader reads what "Tracer" gives with the page's values: the family's last curve is
// nowhere but on the graphs and in the family.
TEST_F(ReadersFollowThePageTest, ReadersFollowThePageAfterAFamily) {
    for (const int mode : {kModeProf, kModeEleve}) {
        for (const PageFamille& c : PagesFamilles()) {
            SCOPED_TRACE(std::string(c.nom) + (mode == kModeProf ? ", teacher" : ", student"));
            SetUserMode(mode);
            CFormEtude* p = &Preparer(c);
            const Lectures trace = Lire(*p, c.point);
            // The equilibrium shows its results on the page itself.
            EXPECT_EQ(trace.ecran.empty(), c.code == kTypeEquilibre) << "Résultats... not read";
            p = &Preparer(c);
            Reseau(*p, c.famille);
            p = &Page(c.code);
            const Lectures famille = Lire(*p, c.point);
            EXPECT_GT(famille.famille.GetNbCourbesCalculees(), 1) << "the family is saved with the study";
            Comparer(famille, trace);
            m_messages.Clear();
        }
    }
    SetUserMode(kModeProf);
}

// A family plotted straight after a value is typed on the kinetics pages, with no plot between: the results read
// the run of the value typed, as the point table does.
TEST_F(ReadersFollowThePageTest, ReadersFollowThePageTypedThenFamily) {
    struct Saisie {
        std::size_t page;
        int champ;
        const char* valeur;
    };
    for (const Saisie& s : {Saisie{2, CFormCinetique::kPremiereValeur, "0,5"},
                            Saisie{3, CFormMecanisme::kTempsMax, "0,5"}}) {
        const PageFamille& c = PagesFamilles()[s.page];
        SCOPED_TRACE(c.nom);
        const auto taper = [&](CFormEtude& p) {
            auto* champ = Ctrl<QLineEdit>(p, s.champ);
            ASSERT_NE(champ, nullptr);
            Taper(champ, s.valeur);
            emit champ->editingFinished();
        };
        CFormEtude* p = &Preparer(c);
        taper(*p);
        p->OnCommand(CFormEtude::kTracer);
        p = &Page(c.code);
        const Lectures trace = Lire(*p, c.point);
        p = &Preparer(c);
        taper(*p);
        Reseau(*p, c.famille);
        p = &Page(c.code);
        Comparer(Lire(*p, c.point), trace);
        m_messages.Clear();
    }
}

// A document saved by a version that left the family's last run as the study opens with the page's own run,
// computed again from the page's values.
TEST_F(ReadersFollowThePageTest, ReadersFollowThePageInADocumentSavedWithAFamilysRun) {
    for (const std::size_t page : {0u, 2u, 3u}) {
        const PageFamille& c = PagesFamilles()[page];
        SCOPED_TRACE(c.nom);
        CFormEtude* p = &Preparer(c);
        const Lectures trace = Lire(*p, c.point);

        // The family run on the study itself, as it once was.
        Preparer(c);
        Reseau(Page(c.code), c.famille);
        std::unique_ptr<CSimulation> etude = m_document->GetSimulation(Page(c.code).GetKind())->Clone();
        if (auto* m = dynamic_cast<CMecanisme*>(etude.get())) {
            ASSERT_GT(m->CalculerReseau(), 0);
        }
        if (auto* k = dynamic_cast<CCinetiqueReaction*>(etude.get())) {
            ASSERT_GT(k->CalculerReseau(), 0);
        }
        if (auto* d = dynamic_cast<CDosage*>(etude.get())) {
            ASSERT_GT(d->CalculReseau(), 0);
        }
        const std::string chemin = QDir(m_dir.path()).filePath(QStringLiteral("Ancien.mvr")).toStdString();
        {
            CMolvariaDoc ancien;
            ancien.OnNewDocument();
            ancien.SetSimulation(Page(c.code).GetKind(), *etude);
            ASSERT_TRUE(ancien.OnSaveDocument(chemin));
        }
        m_document->OnNewDocument();
        ASSERT_TRUE(m_document->OnOpenDocument(chemin));
        p = &Page(c.code);
        Lectures ouvert;
        Resultats(*p, ouvert);
        Points(*p, c.point, ouvert);
        EXPECT_EQ(ouvert.ecran, trace.ecran);
        EXPECT_EQ(ouvert.points, trace.points);
        m_messages.Clear();
    }
}

namespace {

// A study whose teacher hides what the planted forms write, in every form a reader may write it.
struct CasCache {
    const char* nom;
    int code;
    std::function<void(CMolvariaDoc&)> etude;
    std::function<void(QDialog&)> reglage;
    std::function<void(CSimulation&)> cacher;
    std::vector<std::string> plantes;
    Famille famille;
};

const std::vector<CasCache>& CasCaches() {
    static const std::vector<CasCache> cas = {
        // Constants above any concentration the study reaches, so that no concentration reads as one.
        {"mécanisme, constantes", kTypeMecanisme, {}, [](QDialog& d) { ReglerMecanisme(d, "3,719", "7,3719"); },
         [](CSimulation& s) { s.SetCache2(true); },
         {"3.719", "3,719", "7.3719", "7,3719", "7.372", "7,372", "7.372E+000"},
         {"k1", -1, "3,719", "7,3719", 3}},
        {"cinétique, constantes", kTypeCinetique,
         [](CMolvariaDoc& doc) { doc.SetCinetique(DecompositionN2O5(7.3719)); }, {},
         [](CSimulation& s) { dynamic_cast<CCinetiqueReaction&>(s).SetConstantesVitesseCache(true); },
         {"7.3719", "7,3719", "7.372", "7,372", "7.372E+000"},
         {"k", -1, "7,3719", "8,5", 3}},
    };
    return cas;
}

} // namespace

// Each run the document holds hides what its own hiding hides from a student, and nothing more: a run memorised
// before the hiding shows its values, a run memorised after it, or hidden on the memory and put back in place of it,
// hides them, and the active run follows its own hiding whatever the memorised one's. On the page, in its set-up,
// family, surface and point dialogs and in the results, after saving and reopening; a file an older version saved
// with the run memorised before the hiding reads so too.
TEST_F(ReadersFollowThePageTest, MemorisedRunKeepsItsHiding_BeforeOrAfterMemory) {
    enum class Ordre { avant, apres, remplacee, ancien };
    const std::string chemin = QDir(m_dir.path()).filePath(QStringLiteral("Cache.mvr")).toStdString();
    for (const CasCache& c : CasCaches())
        for (const Ordre ordre : {Ordre::avant, Ordre::apres, Ordre::remplacee, Ordre::ancien}) {
            SCOPED_TRACE(std::string(c.nom) + (ordre == Ordre::avant       ? ", memorised before hiding"
                                               : ordre == Ordre::apres     ? ", memorised after hiding"
                                               : ordre == Ordre::remplacee ? ", hidden on the memory, replaced"
                                                                           : ", older file"));
            SetUserMode(kModeProf);
            m_document->OnNewDocument();
            m_document->EnsureGraphe();
            if (c.etude) c.etude(*m_document);
            m_document->UpdateAllViews(kHintOuverture);
            CFormEtude* p = &Page(c.code);
            p->AfficherSimulation(-1);
            if (c.reglage) {
                ASSERT_TRUE(ReglerParDialogue(*p, c.reglage));
            }
            Reseau(*p, c.famille);
            p = &Page(c.code);
            const auto cacher = [&] {
                c.cacher(p->Simulation());
                p->Actualiser();
            };
            if (ordre == Ordre::apres) cacher();
            p->OnCommand(ID_MEMOIRE_MEMORISER);
            if (ordre == Ordre::remplacee) {
                p->OnCommand(ID_MEMOIRE_1);
                cacher();
                p->OnCommand(ID_MEMOIRE_REMPLACER);
                p->OnCommand(ID_MEMOIRE_ACTIVE);
            } else if (ordre != Ordre::apres) {
                cacher();
            }
            if (ordre == Ordre::ancien) {
                // As an older version saved it: the active run hidden, the memorised one not.
                m_document->UpdateAllViews(kHintAvantSauvegarde);
                CSimulation* memoire = m_document->GetStoredSimulation(p->GetKind(), 0);
                ASSERT_NE(memoire, nullptr);
                memoire->LoadCache(0);
            }
            ASSERT_TRUE(m_document->OnSaveDocument(chemin));

            SetUserMode(kModeEleve);
            m_document->OnNewDocument();
            ASSERT_TRUE(m_document->OnOpenDocument(chemin));
            // Whether each run hides the values: the memory, then the active run.
            const bool memoireCachee = ordre == Ordre::apres || ordre == Ordre::remplacee;
            const bool activeCachee = ordre != Ordre::remplacee;
            for (const int run : {ID_MEMOIRE_1, ID_MEMOIRE_ACTIVE}) {
                const bool cachee = run == ID_MEMOIRE_1 ? memoireCachee : activeCachee;
                p = &Page(c.code);
                p->OnCommand(run);
                std::vector<std::string> textes;
                TextesDe(*p, textes);
                ScopedDialogRunner lire([&](QDialog& d) {
                    TextesDe(d, textes);
                    return int(QDialog::Rejected);
                });
                for (const int commande : {int(CFormEtude::kCaracteristiques), int(CFormEtude::kReseau),
                                           int(CFormEtude::kGraphe3D), int(CFormEtude::kCalculPonctuel),
                                           int(CFormEtude::kResultats)})
                    if (p->Controle(commande) && p->Controle(commande)->isEnabled()) p->OnCommand(commande);
                bool lu = false;
                for (const std::string& t : textes)
                    for (const std::string& plante : c.plantes) {
                        lu = lu || t.find(plante) != std::string::npos;
                        if (cachee) {
                            EXPECT_EQ(t.find(plante), std::string::npos)
                                << (run == ID_MEMOIRE_1 ? "mémoire 1" : "active") << " shows " << plante << " in " << t;
                        }
                    }
                if (!cachee) {
                    EXPECT_TRUE(lu) << (run == ID_MEMOIRE_1 ? "mémoire 1" : "active") << " hides its values";
                }
            }
            m_messages.Clear();
        }
    SetUserMode(kModeProf);
}

namespace {

// A study page with memorised runs, its study handed to the document or set up through its dialog.
struct PageMemoire {
    const char* nom;
    int code;
    std::function<void(CMolvariaDoc&)> etude;
    std::function<void(QDialog&)> reglage;
};

int Compose(const char* nom) {
    return GetSorvekDataBase()->GetComposeListe()->GetIdByNom(nom);
}

const std::vector<PageMemoire>& PagesMemoires() {
    static const std::vector<PageMemoire> pages = {
        {"dosage", kTypeDosage,
         [](CMolvariaDoc& doc) { doc.SetDosage(DosageSimple("Dosage de HCl", Compose("HCl"), 0.1, Compose("NaOH"), 0.1)); },
         {}},
        {"répartition", kTypeRepartition,
         [](CMolvariaDoc& doc) { AcideEthanoique(doc, 4.76); },
         {}},
        {"potentiel-pH", kTypePotentielPH,
         [](CMolvariaDoc& doc) {
             const int fer = GetSorvekDataBase()->GetSystemeRedoxListe()->GetIdBySymbole("Fe");
             doc.SetDiagrammeEpH(DiagrammeFer(fer, 0.01, 0.0, 14.0, -1.5, 1.5, 0.06));
         },
         {}},
        {"intensité-potentiel", kTypeCinRedox,
         [](CMolvariaDoc& doc) {
             doc.SetCinRedox(EtudeFer({0.1, 0.1}, {0.0125, 0.05}, 2.0, 0.03, 0.0, 1.5, -5.0, 5.0));
         },
         {}},
        {"pile", kTypePile, {}, [](QDialog& d) { Taper(Ctrl<QLineEdit>(d, 1683), "Pile Daniell"); }},
        {"cinétique", kTypeCinetique, [](CMolvariaDoc& doc) { doc.SetCinetique(DecompositionN2O5(0.1)); }, {}},
        {"mécanisme", kTypeMecanisme, {}, [](QDialog& d) { ReglerMecanisme(d, "1", "0,5"); }},
        {"équilibre", kTypeEquilibre,
         [](CMolvariaDoc& doc) { doc.SetEquilibre(Dimerisation()); },
         {}},
        {"équilibres", kTypeEquilibres, {}, [](QDialog& d) { ReglerEquilibresAcide(d, "1,8E-5", "1E-14"); }},
        {"calorimétrie", kTypeCalorimetrie, {}, ReglerCombustionMethane},
        {"Ellingham", kTypeEllingham, {}, [](QDialog& d) { ReglerEllingham(d, {"Fe", "C", "Zn"}); }},
        {"binaire", kTypeBinaire, {}, ReglerBinaireChloroforme},
        {"spectro", kTypeSpectro, [](CMolvariaDoc& doc) { doc.SetSpectro(IndicateurBBT(7.0)); }, {}},
    };
    return pages;
}

} // namespace

// On every page with memorised runs, what is typed belongs to the study shown before another is shown: "mémoire 1"
// then "Afficher la simulation active" shows the values typed again, and quitting asks to save them.
TEST_F(ReadersFollowThePageTest, MemoryKeepsTypedValues) {
    const std::string chemin = QDir(m_dir.path()).filePath(QStringLiteral("Memoire.mvr")).toStdString();
    std::vector<std::string> verifiees;
    for (const PageMemoire& c : PagesMemoires()) {
        SCOPED_TRACE(c.nom);
        m_document->OnNewDocument();
        if (c.etude) c.etude(*m_document);
        m_document->UpdateAllViews(kHintOuverture);
        CFormEtude* p = &Page(c.code);
        p->AfficherSimulation(-1);
        if (c.reglage) {
            ASSERT_TRUE(ReglerParDialogue(*p, c.reglage));
        }
        p->OnCommand(ID_MEMOIRE_MEMORISER);
        ASSERT_EQ(m_document->CountStoredSimulations(c.code), 1);
        ASSERT_TRUE(m_document->OnSaveDocument(chemin));
        m_messages.Clear();

        p = &Page(c.code);
        const int tapes = TaperChamps(*p);
        if (tapes == 0) continue; // nothing to type on this page
        verifiees.push_back(c.nom);
        const auto tapees = TextesChamps(*p);
        m_messages.Clear();
        p->OnCommand(ID_MEMOIRE_1);
        EXPECT_EQ(p->GetIndexMemoire(), 0);
        p = &Page(c.code);
        p->OnCommand(ID_MEMOIRE_ACTIVE);
        p = &Page(c.code);
        EXPECT_EQ(p->GetIndexMemoire(), -1);
        EXPECT_EQ(TextesChamps(*p), tapees);
        EXPECT_TRUE(m_messages.Texts().empty()) << m_messages.Texts()[0];
        EXPECT_TRUE(QuitterDemande()) << "quitting asks nothing";
        m_messages.Clear();
    }
    // The other pages (cell, equilibria, spectrophotometry) have no number field on the page itself.
    EXPECT_EQ(verifiees, (std::vector<std::string>{"dosage", "répartition", "potentiel-pH", "intensité-potentiel",
                                                   "cinétique", "mécanisme", "équilibre", "calorimétrie",
                                                   "Ellingham", "binaire"}));
}

// The mechanism page of the report: 40 typed as the maximum time, Tab, and an initial concentration of 0.5 typed in
// the grid come back with the active study, after "mémoire 1" was shown, and quitting asks to save them.
TEST_F(ReadersFollowThePageTest, MemoryKeepsTypedValuesOfTheMechanism) {
    m_document->OnNewDocument();
    ASSERT_TRUE(m_document->OnOpenDocument(MOLVARIA_TEST_DATA_DIR "/document/MecanismeReseau3DMemorise.mvr"));
    auto* p = dynamic_cast<CFormMecanisme*>(&Page(kTypeMecanisme));
    ASSERT_NE(p, nullptr);
    p->OnCommand(ID_MEMOIRE_ACTIVE);
    ASSERT_EQ(p->GetIndexMemoire(), -1);
    auto* temps = Ctrl<QLineEdit>(*p, CFormMecanisme::kTempsMax);
    Taper(temps, "40");
    emit temps->editingFinished();
    CTableVariables* grille = p->GetGrilleEspeces();
    grille->SetCellText(0, 0, "0,5");
    emit grille->GridMessage(CADTable::kMsgEdition, 0, 0);
    p->OnCommand(ID_MEMOIRE_1);
    EXPECT_EQ(p->GetIndexMemoire(), 0);
    p->OnCommand(ID_MEMOIRE_ACTIVE);
    EXPECT_DOUBLE_EQ(p->GetMecanisme().GetTMax(), 40.0);
    EXPECT_EQ(temps->text().toStdString().substr(0, 2), "40");
    EXPECT_DOUBLE_EQ(p->GetMecanisme().GetEtapes().GetConcentrationInitiale(0), 0.5);
    EXPECT_EQ(grille->GetCellText(0, 0).substr(0, 3), "0.5");
    EXPECT_TRUE(QuitterDemande());
}
