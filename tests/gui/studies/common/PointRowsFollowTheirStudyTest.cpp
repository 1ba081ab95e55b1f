// The rows of the point-calculation dialogs belong to the study on the page: after the study is changed (its
// set-up, species, kind, rate constant or mechanism), each row keeps what the user asked (a volume or a time,
// or a value asked for) and its answer is that of the new study, in the dialog and in every file saved, before
// the dialog is opened again and after. A row the program answered, even with "—", is never read back as typed.

#include "core/document/MolvariaDoc.h"
#include "core/platform/Message.h"
#include "core/simulation/PresentateurResultats.h"
#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/kinetics/EditionCinetique.h"
#include "core/studies/kinetics/Mecanisme.h"
#include "core/studies/titration/Dosage.h"
#include "core/studies/titration/PointsDosage.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"
#include "core/text/TexteResultats.h"
#include "gui/studies/common/FormEtude.h"
#include "gui/studies/common/ReglagesEtudes.h"
#include "gui/studies/kinetics/DLOGCalculMecanisme.h"
#include "gui/studies/kinetics/DLOGCaracteristiquesCinetique.h"
#include "gui/studies/kinetics/DLOGCaracteristiquesMecanisme.h"
#include "gui/studies/kinetics/DLOGCinetiqueCalcul.h"
#include "gui/studies/kinetics/FormCinetique.h"
#include "gui/studies/kinetics/FormMecanisme.h"
#include "gui/studies/titration/DLOGCalculDosage.h"
#include "gui/studies/titration/DLOGCaracteristiquesDosage.h"
#include "gui/studies/titration/FormDosage.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/DialogRunner.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace reglages;

// A titration's kind and contents: the beaker's compounds (10 mL) and the burette's (25 mL).
struct Contenu {
    int type;
    std::vector<std::pair<const char*, double>> becher;
    std::pair<const char*, double> burette;
};

// A row as typed: a volume, or a value of the second quantity asked for.
struct Ligne {
    const char* volume;
    const char* valeur;
};

// A value expected in column 1 of a row on the new study; NAN when only the study's own answer is compared.
struct Cas {
    const char* nom;
    Contenu avant, apres;
    std::vector<Ligne> lignes;
    std::vector<double> colonne1;
};

double Lu(const std::string& texte) {
    double x = NAN;
    return LireNombreSaisi(texte, x) ? x : NAN;
}

// The request a typed row makes, as the dialog writes it.
std::string Requete(const Ligne& l) {
    return *l.volume ? FormatNombreCollection(Lu(l.volume)) + "#" : "#" + FormatNombreCollection(Lu(l.valeur));
}

// Two point texts tell the same: the same answer, or the same request left without one.
void Meme(const std::string& vu, const std::string& attendu, const char* ou) {
    SCOPED_TRACE(ou);
    EXPECT_EQ(EstReponseDosage(vu), EstReponseDosage(attendu)) << vu << " / " << attendu;
    if (EstReponseDosage(attendu)) {
        EXPECT_EQ(vu, attendu);
    } else {
        EXPECT_EQ(RequeteDosage(vu), RequeteDosage(attendu));
    }
}

class PointRowsFollowTheirStudyTest : public PagesProgrammeFixture {
protected:
    int Id(const char* nom) {
        const int id = GetSorvekDataBase()->GetComposeListe()->GetIdByNom(nom);
        EXPECT_GE(id, 0) << nom;
        return id;
    }

    CDosage Titrage(const Contenu& c) {
        CDosage d;
        d.SetNom("Titrage");
        d.SetDefini(1);
        d.m_v0 = 10.0;
        d.m_volumeBurette = 25.0;
        d.SetTypeDosage(c.type);
        for (const auto& [nom, concentration] : c.becher)
            d.m_becher.Add(CSelection(Id(nom), 0, concentration, 0, 0));
        d.m_burette.Add(CSelection(Id(c.burette.first), 0, c.burette.second, 0, 0));
        d.m_constantes.SetFromSelections(d.m_becher, d.m_burette, true);
        return d;
    }

    // The study's set-up dialog, changed by `changer` on the study it shows, "Valider"; then the plot.
    template <class Dialogue, class Etude>
    void Reglage(CFormEtude& p, const std::function<void(Etude&)>& changer) {
        {
            ScopedDialogRunner runner([&](QDialog& d) {
                if (auto* r = dynamic_cast<Dialogue*>(&d)) {
                    if constexpr (requires { r->GetDosage(); }) {
                        Etude e = r->GetDosage();
                        changer(e);
                        r->SetDosage(e);
                    } else {
                        Etude e = r->GetSimulation();
                        changer(e);
                        r->SetSimulation(e);
                    }
                }
                d.accept();
                return d.result();
            });
            p.OnCommand(CFormEtude::kCaracteristiques);
        }
        p.Tracer(0);
    }

    // "Calcul ponctuel...": `agir` on the dialog, then "Fermer".
    template <class Dialogue> void Points(CFormEtude& p, const std::function<void(Dialogue&)>& agir) {
        bool ouvert = false;
        ScopedDialogRunner runner([&](QDialog& d) {
            if (auto* dlg = dynamic_cast<Dialogue*>(&d)) {
                ouvert = true;
                agir(*dlg);
            }
            d.accept();
            return d.result();
        });
        p.OnCommand(CFormEtude::kCalculPonctuel);
        EXPECT_TRUE(ouvert);
    }

    // The document saved to a real file and opened again.
    void Rouvrir(const char* nom) {
        const std::string fichier = QDir(m_dir.path()).filePath(QString::fromUtf8(nom)).toStdString();
        ASSERT_TRUE(m_document->OnSaveDocument(fichier));
        ASSERT_TRUE(m_document->OnOpenDocument(fichier));
    }

    CFormDosage& PageDosage() { return dynamic_cast<CFormDosage&>(Page(kTypeDosage)); }
};

} // namespace

// Titrations of every kind answered, then changed to another study, with or without a save in between.
TEST_F(PointRowsFollowTheirStudyTest, PointRowsFollowTheirStudy_Titrations) {
    const Contenu acetique{kDosageAcide, {{"CH3COOH", 0.1}}, {"NaOH", 0.1}};
    const Contenu chlorhydrique{kDosageAcide, {{"HCl", 0.1}}, {"NaOH", 0.1}};
    const Contenu fer{kDosageRedox, {{"Fe2+", 0.1}}, {"Ce4+", 0.1}};
    const Contenu ammonium{kDosageAcide, {{"NH4Cl", 0.1}}, {"NaOH", 0.1}};
    const Contenu mohr{kDosageGeneral, {{"NaCl", 0.1}, {"(CrO4)2-", 0.005}}, {"AgNO3", 0.1}};
    const std::vector<Ligne> lignes = {{"0", ""}, {"5", ""}, {"10", ""}, {"15", ""}, {"", "7"}};
    const Cas cas[] = {
        // HCl 0.1 by NaOH 0.1: pH 1.000, 1.477, 7.000, 12.301; pH 7 at the equivalence.
        {"acid-base to acid-base", acetique, chlorhydrique, lignes, {1.0, 1.477, 7.0, 12.301, 7.0}},
        // pH 7 asked for stays a value asked for: E = 7 V is never reached, the row stays a request.
        {"acid-base to redox", acetique, fer, lignes, {NAN, NAN, NAN, NAN, NAN}},
        {"redox to acid-base", fer, ammonium, {{"5", ""}, {"", "0,77"}, {"20", ""}}, {NAN, NAN, NAN}},
        {"general to acid-base", mohr, chlorhydrique, {{"0", ""}, {"5", ""}, {"", "-5"}, {"15", ""}},
         {1.0, 1.477, NAN, 12.301}},
    };
    for (const Cas& c : cas) {
        for (const bool parFichier : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (parFichier ? ", saved and opened before the dialog" : ""));
            MessageRecorder messages;
            CFormEtude& p0 = Preparer(kTypeDosage, [&](CMolvariaDoc& doc) { doc.SetDosage(Titrage(c.avant)); });
            CFormDosage* p = &dynamic_cast<CFormDosage&>(p0);
            std::vector<std::string> requetes;
            for (const Ligne& l : c.lignes)
                requetes.push_back(Requete(l));
            Points<CDLOGCalculDosage>(*p, [&](CDLOGCalculDosage& dlg) {
                CADExcel& t = *dlg.GetTable();
                t.SetNumberRows(static_cast<int>(c.lignes.size()) + 2);
                for (int i = 0; i < static_cast<int>(c.lignes.size()); ++i) {
                    t.SetCellText(0, i, c.lignes[std::size_t(i)].volume);
                    t.SetCellText(1, i, c.lignes[std::size_t(i)].valeur);
                }
                dlg.OnCalculer();
            });
            const std::vector<std::string> anciennes = p->GetDosage().m_calculsPoints;
            ASSERT_EQ(anciennes.size(), c.lignes.size());

            const CDosage nouveau = Titrage(c.apres);
            Reglage<CDLOGCaracteristiquesDosage, CDosage>(*p, [&](CDosage& d) {
                d.m_becher = nouveau.m_becher;
                d.m_burette = nouveau.m_burette;
                d.m_constantes = nouveau.m_constantes;
                d.SetTypeDosage(nouveau.GetTypeDosage());
            });
            // What the new study's plot says is its own; the rows say nothing.
            messages.Clear();
            // The answers of the new study, computed apart from the page.
            CDosage etude = p->GetDosage();
            etude.Calcul(0, etude.m_v0, etude.m_volumeBurette, etude.m_becher, etude.m_burette, true);
            etude.CalculPoints(requetes);
            const std::vector<std::string> attendues = etude.m_calculsPoints;
            ASSERT_EQ(attendues.size(), requetes.size());

            if (parFichier) {
                // Saved before the dialog was opened again: the file holds the requests, no answer of the
                // other study.
                Rouvrir("avant.mvr");
                p = &PageDosage();
                const std::vector<std::string>& lues = p->GetDosage().m_calculsPoints;
                ASSERT_EQ(lues.size(), requetes.size());
                for (std::size_t i = 0; i < lues.size(); ++i) {
                    for (int champ : {0, 1}) {
                        const std::string lu = ExtractField(RequeteDosage(lues[i]), "#", champ);
                        const std::string demande = ExtractField(requetes[i], "#", champ);
                        EXPECT_EQ(lu.empty(), demande.empty()) << "row " << i + 1;
                        if (!lu.empty() && !demande.empty()) {
                            EXPECT_EQ(Lu(lu), Lu(demande)) << "row " << i + 1;
                        }
                    }
                    if (EstReponseDosage(lues[i])) {
                        Meme(lues[i], attendues[i], "file");
                    }
                }
            }
            Points<CDLOGCalculDosage>(*p, [&](CDLOGCalculDosage& dlg) {
                CADExcel& t = *dlg.GetTable();
                const std::vector<std::string>& vues = dlg.GetDosage().m_calculsPoints;
                ASSERT_EQ(vues.size(), attendues.size());
                for (std::size_t i = 0; i < vues.size(); ++i) {
                    SCOPED_TRACE("row " + std::to_string(i + 1));
                    Meme(vues[i], attendues[i], "dialog");
                    const int r = static_cast<int>(i);
                    const double attendu = c.colonne1[i];
                    if (!std::isnan(attendu)) {
                        EXPECT_NEAR(Lu(t.GetCellText(1, r)), attendu, 0.002);
                    }
                    if (EstReponseDosage(attendues[i])) {
                        EXPECT_EQ(t.GetCellText(0, r), ExtractField(attendues[i], "#", 0));
                        EXPECT_EQ(t.GetCellText(1, r), ExtractField(attendues[i], "#", 1));
                    } else {
                        // Left without an answer, the row keeps what was asked and says why in French.
                        EXPECT_EQ(t.GetCellText(0, r), c.lignes[i].volume[0] ? ExtractField(requetes[i], "#", 0) : "");
                        EXPECT_EQ(Lu(t.GetCellText(1, r)), *c.lignes[i].valeur ? Lu(c.lignes[i].valeur) : NAN)
                            << t.GetCellText(1, r);
                        EXPECT_EQ(t.GetCellText(2, r).rfind("Pas de réponse", 0), 0u) << t.GetCellText(2, r);
                    }
                }
                // Asked again as they stand: the same rows.
                dlg.OnCalculer();
                ASSERT_EQ(dlg.GetDosage().m_calculsPoints.size(), attendues.size());
                for (std::size_t i = 0; i < attendues.size(); ++i)
                    Meme(dlg.GetDosage().m_calculsPoints[i], attendues[i], "computed again");
            });
            // Answered for this study, the rows are saved with their answers.
            Rouvrir("apres.mvr");
            p = &PageDosage();
            const std::vector<std::string>& lues = p->GetDosage().m_calculsPoints;
            ASSERT_EQ(lues.size(), attendues.size());
            for (std::size_t i = 0; i < lues.size(); ++i)
                Meme(lues[i], attendues[i], "file after the dialog");
            // A redox row at 0 mL says once that it is computed at the curve's first volume; nothing else.
            for (const std::string& texte : messages.Texts())
                EXPECT_EQ(texte.rfind("À 0 mL, le potentiel n'est pas défini", 0), 0u) << texte;
        }
    }
}

// Mohr's titration answers V = 0 with "—" for log[Ag+]: that row and a second one typed below are computed at
// every "Calculer"; a value never reached stays a request with its reason, and the other rows are computed.
TEST_F(PointRowsFollowTheirStudyTest, UnansweredRowNeverBlocks) {
    const Contenu mohr{kDosageGeneral, {{"NaCl", 0.1}, {"(CrO4)2-", 0.005}}, {"AgNO3", 0.1}};
    MessageRecorder messages;
    CFormEtude& p0 = Preparer(kTypeDosage, [&](CMolvariaDoc& doc) { doc.SetDosage(Titrage(mohr)); });
    Points<CDLOGCalculDosage>(p0, [&](CDLOGCalculDosage& dlg) {
        CADExcel& t = *dlg.GetTable();
        t.SetCellText(0, 0, "0");
        dlg.OnCalculer();
        ASSERT_EQ(t.GetCellText(1, 0), kTexteAbsent);
        const std::string premiere = dlg.GetDosage().m_calculsPoints.at(0);
        // A second row, then a value no titration reaches, then a row after it.
        t.SetNumberRows(6);
        t.SetCellText(0, 1, "5");
        t.SetCellText(1, 2, "40");
        t.SetCellText(0, 3, "12");
        for (int fois = 0; fois < 2; ++fois) {
            dlg.OnCalculer();
            EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
            const std::vector<std::string>& r = dlg.GetDosage().m_calculsPoints;
            ASSERT_EQ(r.size(), 4u);
            EXPECT_EQ(r[0], premiere);
            EXPECT_TRUE(EstReponseDosage(r[1]));
            EXPECT_EQ(ExtractField(r[1], "#", 0), "5.00");
            EXPECT_FALSE(EstReponseDosage(r[2]));
            EXPECT_EQ(RequeteDosage(r[2]), "#" + FormatNombreCollection(40.0));
            EXPECT_EQ(Lu(t.GetCellText(1, 2)), 40.0);
            EXPECT_EQ(t.GetCellText(2, 2),
                      "Pas de réponse : valeur non atteinte entre 0 et " + FormatNombreCollection(25.0) + " mL");
            EXPECT_TRUE(EstReponseDosage(r[3]));
            EXPECT_EQ(ExtractField(r[3], "#", 0), "12.00");
        }
        // A cell the user types is still read: text that is no number is refused, with its row.
        t.SetCellText(0, 1, "abc");
        dlg.OnCalculer();
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_NE(messages.Texts().front().find("« abc » n'est pas un nombre (ligne 2)"), std::string::npos);
    });
}

// Kinetics, first order: rows answered with k = 0.3 are answered for k = 0.6 after the set-up changed it; the
// value asked for keeps being asked (its time halves); in the dialog, and in the files saved before and after.
TEST_F(PointRowsFollowTheirStudyTest, PointRowsFollowTheirStudy_KineticsRateConstantChanged) {
    for (const bool parFichier : {false, true}) {
        SCOPED_TRACE(parFichier ? "saved and opened before the dialog" : "dialog at once");
        MessageRecorder messages;
        CFormEtude& p0 = Preparer(kTypeCinetique, [](CMolvariaDoc& doc) { doc.SetCinetique(DecompositionN2O5(0.3)); });
        auto* p = &dynamic_cast<CFormCinetique&>(p0);
        CCinetiqueReaction copie = p->GetReaction();
        const double g0 = copie.GetGrandeurInitiale();
        ASSERT_GT(g0, 0.0);
        // G = G0 exp(-k t): the value asked for is G0 / 2, reached at ln 2 / k.
        const std::string moitie = FormatNombreCollection(g0 / 2.0);
        Points<CDLOGCinetiqueCalcul>(*p, [&](CDLOGCinetiqueCalcul& dlg) {
            CADExcel& t = *dlg.GetTable();
            t.SetCellText(0, 0, "2");
            t.SetCellText(0, 1, "5");
            t.SetCellText(1, 2, moitie);
            dlg.OnCalculer();
        });
        ASSERT_EQ(p->GetReaction().GetNbPointsTable(), 3);
        EXPECT_NEAR(p->GetReaction().GetTempsPoint(2), std::log(2.0) / 0.3, 1e-3);

        Reglage<CDLOGCaracteristiquesCinetique, CCinetiqueReaction>(
            *p, [](CCinetiqueReaction& r) { r.SetConstanteVitesse(0, 0.6); });
        ASSERT_EQ(p->GetReaction().GetConstanteVitesse(0), 0.6);
        const auto verifier = [&](const CCinetiqueReaction& r, const char* ou) {
            SCOPED_TRACE(ou);
            ASSERT_EQ(r.GetNbPointsTable(), 3);
            EXPECT_EQ(r.GetTempsPoint(0), 2.0);
            EXPECT_NEAR(r.GetValeurPoint(0), g0 * std::exp(-1.2), 1e-4 * g0);
            EXPECT_EQ(r.GetTempsPoint(1), 5.0);
            EXPECT_NEAR(r.GetValeurPoint(1), g0 * std::exp(-3.0), 1e-4 * g0);
            EXPECT_TRUE(r.EstPointParValeur(2));
            EXPECT_EQ(r.GetValeurPoint(2), Lu(moitie));
            EXPECT_NEAR(r.GetTempsPoint(2), std::log(2.0) / 0.6, 1e-3);
        };
        if (parFichier) {
            Rouvrir("cinetique-avant.mvr");
            p = &dynamic_cast<CFormCinetique&>(Page(kTypeCinetique));
            // No answer of k = 0.3 in the file; each row still asks what it asked.
            const CCinetiqueReaction& lue = p->GetReaction();
            ASSERT_EQ(lue.GetNbPointsTable(), 3);
            EXPECT_EQ(lue.GetTempsPoint(0), 2.0);
            EXPECT_TRUE(std::isnan(lue.GetValeurPoint(0)));
            EXPECT_TRUE(lue.EstPointParValeur(2));
            EXPECT_EQ(lue.GetValeurPoint(2), Lu(moitie));
            EXPECT_LT(lue.GetTempsPoint(2), 0.0);
            // "Résultats..." of the document read back shows its run at once.
            int lignes = -1;
            const PresentateurResultats avant =
                SetPresentateurResultats([&](const std::vector<std::string>&, const matrice& table) {
                    lignes = table.GetNbLignes();
                    return false;
                });
            p->OnCommand(CFormEtude::kResultats);
            SetPresentateurResultats(avant);
            EXPECT_GT(lignes, 10);
        }
        Points<CDLOGCinetiqueCalcul>(*p, [&](CDLOGCinetiqueCalcul& dlg) {
            verifier(dlg.GetSimulation(), "dialog");
            CADExcel& t = *dlg.GetTable();
            EXPECT_EQ(t.GetCellText(0, 2), "1.155");
            // "Calculer" with the rows as shown: the same rows, the value still asked for.
            dlg.OnCalculer();
            verifier(dlg.GetSimulation(), "computed again");
        });
        Rouvrir("cinetique-apres.mvr");
        p = &dynamic_cast<CFormCinetique&>(Page(kTypeCinetique));
        verifier(p->GetReaction(), "file after the dialog");
        EXPECT_TRUE(messages.Texts().empty());
    }
}

// A mechanism A -> B replaced by X -> Y: the rows keep their times and show the new species' concentrations, under
// their names, in the dialog and in the files saved before and after.
TEST_F(PointRowsFollowTheirStudyTest, PointRowsFollowTheirStudy_MechanismReplaced) {
    for (const bool parFichier : {false, true}) {
        SCOPED_TRACE(parFichier ? "saved and opened before the dialog" : "dialog at once");
        MessageRecorder messages;
        CFormEtude& p0 = Preparer(kTypeMecanisme, [](CMolvariaDoc& doc) { doc.SetMecanisme(MecanismePremierOrdre()); });
        auto* p = &dynamic_cast<CFormMecanisme&>(p0);
        Points<CDLOGCalculMecanisme>(*p, [&](CDLOGCalculMecanisme& dlg) {
            dlg.GetTable()->SetCellText(0, 0, "1");
            dlg.GetTable()->SetCellText(0, 1, "2,5");
            dlg.OnCalculer();
        });
        ASSERT_EQ(p->GetMecanisme().GetNbPoints(), 2);
        EXPECT_NEAR(p->GetMecanisme().GetConcentrationPoint(0, 0), std::exp(-1.0), 1e-4);

        Reglage<CDLOGCaracteristiquesMecanisme, CMecanisme>(*p, [](CMecanisme& m) {
            LireEtapesMecanisme(m, {{"X -> Y", "3"}}, false, false);
            for (int j = 0; j < m.GetEtapes().GetNbEspeces(); ++j)
                m.GetEtapes().SetConcentrationInitiale(j, m.GetEtapes().GetNomEspece(j) == "X" ? 1.0 : 0.0, false);
        });
        ASSERT_EQ(p->GetMecanisme().GetEtapes().GetNbEspeces(), 2);
        const auto verifier = [&](const CMecanisme& m, const char* ou) {
            SCOPED_TRACE(ou);
            ASSERT_EQ(m.GetNbPoints(), 2);
            EXPECT_EQ(m.GetTempsPoint(0), 1.0);
            EXPECT_EQ(m.GetTempsPoint(1), 2.5);
            const CCinetiqueFormelleListe& e = m.GetEtapes();
            for (int i = 0; i < 2; ++i) {
                const double x = std::exp(-3.0 * m.GetTempsPoint(i));
                for (int j = 0; j < e.GetNbEspeces(); ++j) {
                    const double attendu = e.GetNomEspece(j) == "X" ? x : 1.0 - x;
                    EXPECT_NEAR(m.GetConcentrationPoint(i, j), attendu, 1e-3 * std::max(attendu, 1e-3))
                        << e.GetNomEspece(j) << " at " << m.GetTempsPoint(i);
                }
            }
        };
        if (parFichier) {
            Rouvrir("mecanisme-avant.mvr");
            p = &dynamic_cast<CFormMecanisme&>(Page(kTypeMecanisme));
            const CMecanisme& lu = p->GetMecanisme();
            ASSERT_EQ(lu.GetNbPoints(), 2);
            EXPECT_EQ(lu.GetTempsPoint(1), 2.5);
            for (int j = 0; j < lu.GetEtapes().GetNbEspeces(); ++j)
                EXPECT_TRUE(std::isnan(lu.GetConcentrationPoint(0, j))) << "no concentration of A -> B";
        }
        Points<CDLOGCalculMecanisme>(*p, [&](CDLOGCalculMecanisme& dlg) {
            verifier(dlg.GetSimulation(), "dialog");
            CADExcel& t = *dlg.GetTable();
            EXPECT_EQ(t.HeadingText(Qt::Horizontal, 1), "[X]");
            EXPECT_NEAR(Lu(t.GetCellText(1, 0)), std::exp(-3.0), 1e-4);
            dlg.OnCalculer();
            verifier(dlg.GetSimulation(), "computed again");
        });
        Rouvrir("mecanisme-apres.mvr");
        p = &dynamic_cast<CFormMecanisme&>(Page(kTypeMecanisme));
        verifier(p->GetMecanisme(), "file after the dialog");
        EXPECT_TRUE(messages.Texts().empty());
    }
}
