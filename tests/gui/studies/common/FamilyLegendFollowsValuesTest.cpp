// On every page that offers families, each curve of a family is captioned by the values that drew it, at
// every "Valider": a family validated again with one row of its table changed renames that curve, and a table
// over two parameters gives captions that tell every curve from the others, shortened to fit or not, a value
// hidden from a student or not.

#include "core/app/TypesEtude.h"
#include "core/app/UserMode.h"
#include "core/document/MolvariaDoc.h"
#include "core/document/VuesEleve.h"
#include "core/drawing/RecordingGraphics.h"
#include "core/graph2d/DataGraphe.h"
#include "core/graph2d/DispatchGraphe.h"
#include "core/graph2d/Graphe.h"
#include "core/simulation/DataReseau.h"
#include "core/studies/kinetics/Mecanisme.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "core/studies/titration/Dosage.h"
#include "core/text/NumberFormat.h"
#include "gui/app/PageTable.h"
#include "gui/studies/common/DLOGReseau.h"
#include "gui/studies/common/FormEtude.h"
#include "gui/studies/common/ReglagesEtudes.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/DialogRunner.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace reglages;

// A value of the table as typed in its cell and as a caption writes it.
struct Valeur {
    const char* tapee;
    const char* ecrite;
};

// One page that offers families: its study, and two of its parameters (by the start of their names) with the
// values the families give them. The first family varies A over three rows, then row 3 of A takes another value;
// the second varies A and B together: (a1, b1), (a2, b1), (a1, b2).
struct PageFamille {
    const char* nom;
    int code;
    std::function<void(CMolvariaDoc&)> etude;
    const char* parametreA;
    std::array<Valeur, 3> a;
    const char* a3;                   // typed in row 3 at the second "Valider"
    std::array<const char*, 3> apres; // the values of A then written, in one notation
    const char* parametreB;
    std::array<Valeur, 2> deuxA, deuxB;
};

// The mechanism of a stored document.
void Mecanisme(CMolvariaDoc& doc) {
    CMolvariaDoc fichier;
    ASSERT_TRUE(fichier.OnOpenDocument(MOLVARIA_TEST_DATA_DIR "/document/MecanismeReseau3DMemorise.mvr"));
    const auto* actif = fichier.GetStudy<CMecanisme>(KindSimulation::mecanisme);
    ASSERT_NE(actif, nullptr);
    // Without the family it was saved with: the table starts from the study's own values.
    CMecanisme m = *actif;
    m.GetReseau().Assign(CDataReseau());
    doc.SetSimulation(KindSimulation::mecanisme, m);
}

const std::vector<PageFamille>& Pages() {
    static const std::vector<PageFamille> pages = {
        {"dosage", kTypeDosage,
         [](CMolvariaDoc& doc) {
             const int hcl = GetSorvekDataBase()->GetComposeListe()->GetIdByNom("HCl");
             const int soude = GetSorvekDataBase()->GetComposeListe()->GetIdByNom("NaOH");
             doc.SetDosage(DosageSimple("Dosage de HCl", hcl, 0.0437, soude, 0.1));
         },
         "[HCl]", {{{"0,02", "0.020"}, {"0,05", "0.050"}, {"0,08", "0.080"}}}, "0,1", {"0.020", "0.050", "0.100"},
         "[NaOH]", {{{"0,05", "0.050"}, {"0,08", "0.080"}}}, {{{"0,1", "0.100"}, {"0,2", "0.200"}}}},
        // The iron system with its defaults; [Fe3+] 1 / 0.1 / 0.001, then 0.01 in row 3.
        {"intensité-potentiel", kTypeCinRedox,
         [](CMolvariaDoc& doc) {
             doc.SetCinRedox(EtudeFer({1.0, 1.0}, {0.0125, 0.05}, 2.0, 0.03, -0.2, 1.5, -5.0, 5.0));
         },
         "[Fe3+]", {{{"1", "1.000E+000"}, {"0,1", "1.000E-001"}, {"0,001", "1.000E-003"}}}, "0,01", {"1.000", "0.100", "0.010"},
         "[Fe2+]", {{{"1", "1.000"}, {"0,1", "0.100"}}}, {{{"1", "1.000"}, {"0,1", "0.100"}}}},
        {"cinétique", kTypeCinetique, [](CMolvariaDoc& doc) { doc.SetCinetique(DecompositionN2O5(0.1)); },
         "k", {{{"0,05", "0.050"}, {"0,1", "0.100"}, {"0,2", "0.200"}}}, "0,4", {"0.050", "0.100", "0.400"},
         "[N2O5]", {{{"0,1", "0.100"}, {"0,2", "0.200"}}}, {{{"0,1", "0.100"}, {"0,3", "0.300"}}}},
        {"mécanisme", kTypeMecanisme, Mecanisme,
         "k1", {{{"5", "5.000"}, {"10", "10.000"}, {"20", "20.000"}}}, "40", {"5.000", "10.000", "40.000"},
         "k3", {{{"10", "10.000"}, {"20", "20.000"}}}, {{{"0,03", "0.030"}, {"0,3", "0.300"}}}},
        // N2O4 = 2 NO2 with an inert gas: P 1 / 2 / 1 bar and inert gas 0 / 0 / 1 mol for the second family.
        {"équilibre", kTypeEquilibre,
         [](CMolvariaDoc& doc) {
             CEquilibre e = Dimerisation();
             e.GetReaction().SetFlagInerte(1);
             doc.SetEquilibre(e);
         },
         "Pression", {{{"1", "1.000"}, {"2", "2.000"}, {"5", "5.000"}}}, "3", {"1.000", "2.000", "3.000"},
         "n(Gaz inerte)", {{{"1", "1.000"}, {"2", "2.000"}}}, {{{"0", "0.000"}, {"1", "1.000"}}}},
    };
    return pages;
}

// One column of a table family: the parameter by the start of its name, and the text typed in each row (none
// leaves the row as it is).
struct Colonne {
    const char* parametre;
    std::vector<const char*> lignes;
};

class FamilyLegendFollowsValuesTest : public PagesProgrammeFixture {
protected:
    CFormEtude& Preparer(const PageFamille& c) { return PagesProgrammeFixture::Preparer(c.code, c.etude); }

    // "Réseau...", "Paramètres avancés" with three rows, the columns typed, "Valider". The names of the columns
    // typed, in the order of the table, are those the dialog lists.
    std::vector<std::string> Table(CFormEtude& p, const std::vector<Colonne>& colonnes, std::vector<int>& indices) {
        std::vector<std::string> noms(colonnes.size());
        indices.assign(colonnes.size(), -1);
        ScopedDialogRunner runner([&](QDialog& d) {
            auto* reseau = dynamic_cast<CDLOGReseau*>(&d);
            if (!reseau) return int(QDialog::Rejected);
            if (reseau->GetOnglets()) reseau->GetOnglets()->setCurrentIndex(1);
            auto* choix = static_cast<QComboBox*>(reseau->Controle(CDLOGReseau::kIdChoix));
            choix->setCurrentIndex(choix->count() - 1);
            static_cast<QSpinBox*>(reseau->Controle(CDLOGReseau::kIdLignes))->setValue(3);
            static_cast<QPushButton*>(reseau->Controle(CDLOGReseau::kIdCompleter))->click();
            for (std::size_t k = 0; k < colonnes.size(); ++k) {
                // A hidden parameter named in the list, greyed, has no column in the table.
                const auto* modele = qobject_cast<const QStandardItemModel*>(choix->model());
                for (int i = 1, colonne = 0; i + 1 < choix->count() && indices[k] < 0; ++i) {
                    if (modele && !modele->item(i)->isEnabled()) continue;
                    if (choix->itemText(i).startsWith(QString::fromUtf8(colonnes[k].parametre))) {
                        indices[k] = colonne;
                        noms[k] = choix->itemText(i).toStdString();
                    }
                    ++colonne;
                }
                if (indices[k] < 0) continue;
                for (std::size_t l = 0; l < colonnes[k].lignes.size(); ++l)
                    if (colonnes[k].lignes[l])
                        reseau->GetGrille()->SetCellText(indices[k], static_cast<int>(l), colonnes[k].lignes[l]);
            }
            d.accept();
            return d.result();
        });
        p.OnCommand(CFormEtude::kReseau);
        for (std::size_t k = 0; k < colonnes.size(); ++k)
            EXPECT_GE(indices[k], 0) << "no parameter " << colonnes[k].parametre;
        return noms;
    }

    // The captions of the curves of every graph, graph after graph.
    std::vector<std::vector<std::string>> Legendes() {
        std::vector<std::vector<std::string>> legendes;
        CDispatchGraphe& graphes = m_document->GetDispatchGraphe();
        for (int g = 0; g < graphes.GetSize(); ++g) {
            legendes.emplace_back();
            for (int c = 0; c < graphes.GetAt(g)->m_courbes.GetSize(); ++c)
                legendes.back().push_back(graphes.GetAt(g)->m_courbes[c].GetLegende().GetNom());
        }
        return legendes;
    }

    // Every graph captions curve i as attendues[i], and the family drew curve i with the values of row i.
    void Verifier(CFormEtude& p, const std::vector<int>& colonnes, const std::vector<std::vector<double>>& valeurs,
                  const std::vector<std::string>& attendues) {
        const CDataReseau& famille = p.Simulation().GetReseau();
        ASSERT_EQ(famille.GetNbCourbesCalculees(), 3);
        for (std::size_t k = 0; k < colonnes.size(); ++k)
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(famille.GetValeurTableau(i, colonnes[k]), valeurs[k][std::size_t(i)])
                    << "row " << i + 1 << ", column " << colonnes[k];
        const auto legendes = Legendes();
        ASSERT_FALSE(legendes.empty());
        for (const auto& graphe : legendes)
            EXPECT_EQ(graphe, attendues);
    }
};

double Lue(const Valeur& v) {
    double x = 0.0;
    LireNombreSaisi(v.tapee, x);
    return x;
}

TEST_F(FamilyLegendFollowsValuesTest, EveryPageCaptionsEachCurveByTheValuesThatDrewIt) {
    for (const PageFamille& c : Pages()) {
        SCOPED_TRACE(c.nom);
        CFormEtude& p = Preparer(c);

        // One parameter over three rows: each caption names its row's value.
        std::vector<int> colonnes;
        const std::vector<std::string> noms =
            Table(p, {{c.parametreA, {c.a[0].tapee, c.a[1].tapee, c.a[2].tapee}}}, colonnes);
        if (colonnes[0] < 0) continue;
        std::vector<std::string> attendues;
        for (const Valeur& v : c.a)
            attendues.push_back(noms[0] + " = " + v.ecrite);
        Verifier(p, colonnes, {{Lue(c.a[0]), Lue(c.a[1]), Lue(c.a[2])}}, attendues);

        // "Réseau..." again, only row 3 changed, "Valider": the third curve is named by its new value, and the
        // notation of the three is that of the new values.
        Table(p, {{c.parametreA, {nullptr, nullptr, c.a3}}}, colonnes);
        attendues.clear();
        for (const char* ecrite : c.apres)
            attendues.push_back(noms[0] + " = " + ecrite);
        const std::vector<double> rangees = {Lue(c.a[0]), Lue(c.a[1]), Lue({c.a3, ""})};
        Verifier(p, colonnes, {rangees}, attendues);
    }
}

TEST_F(FamilyLegendFollowsValuesTest, TableOverTwoParametersTellsEveryCurveApartCutOrNot) {
    for (const PageFamille& c : Pages()) {
        SCOPED_TRACE(c.nom);
        CFormEtude& p = Preparer(c);
        std::vector<int> colonnes;
        const std::vector<std::string> noms =
            Table(p,
                  {{c.parametreA, {c.deuxA[0].tapee, c.deuxA[1].tapee, c.deuxA[0].tapee}},
                   {c.parametreB, {c.deuxB[0].tapee, c.deuxB[0].tapee, c.deuxB[1].tapee}}},
                  colonnes);
        if (colonnes[0] < 0 || colonnes[1] < 0) continue;
        ASSERT_LT(colonnes[0], colonnes[1]) << "A comes first in the table";
        const std::array<std::array<Valeur, 2>, 3> lignes = {
            {{c.deuxA[0], c.deuxB[0]}, {c.deuxA[1], c.deuxB[0]}, {c.deuxA[0], c.deuxB[1]}}};
        std::vector<std::string> attendues;
        std::vector<double> a, b;
        for (const auto& l : lignes) {
            attendues.push_back(noms[0] + " = " + l[0].ecrite + ", " + noms[1] + " = " + l[1].ecrite);
            a.push_back(Lue(l[0]));
            b.push_back(Lue(l[1]));
        }
        Verifier(p, colonnes, {a, b}, attendues);

        // Shortened to any width down to that of its values alone, a caption keeps both values, in order, and
        // the three stay apart.
        RecordingGraphics g;
        FontDesc police;
        police.face = "Arial";
        police.size = 10 * 100.0 / 72.0;
        const double entiere = g.MeasureText(attendues[0], police, 0).width;
        double valeursSeules = 0.0;
        for (const auto& l : lignes)
            valeursSeules = std::max(
                valeursSeules, g.MeasureText(std::string(l[0].ecrite) + ", " + l[1].ecrite, police, 0).width);
        for (double largeur = entiere; largeur >= valeursSeules; largeur -= 4.0) {
            std::set<std::string> vues;
            for (std::size_t i = 0; i < lignes.size(); ++i) {
                const std::string courte = EcourteLegende(g, attendues[i], police, largeur);
                EXPECT_LE(g.MeasureText(courte, police, 0).width, largeur) << courte;
                const std::size_t premiere = courte.find(lignes[i][0].ecrite);
                EXPECT_NE(premiere, std::string::npos) << courte << " at " << largeur;
                EXPECT_NE(courte.find(lignes[i][1].ecrite, premiere + 1), std::string::npos)
                    << courte << " at " << largeur;
                vues.insert(courte);
            }
            EXPECT_EQ(vues.size(), lignes.size()) << "at " << largeur;
        }
    }
}

// A page with a family over two parameters: A, typed alike in the three rows and then changed in row 2 alone,
// and H, which tells the rows apart but which a student does not read: hidden from him by the study's
// hidden-data code when the study hides family parameters, else typed with values that read alike at the
// digits shown.
struct PageCachee {
    const char* nom;
    int code;
    std::function<void(CMolvariaDoc&)> etude; // with H hidden to a student, when the study hides it
    bool cache;
    const char* parametreA;
    const char* a;  // in the three rows
    const char* a2; // then in row 2
    const char* parametreH;
    std::array<const char*, 3> h;
    std::vector<std::string> lus; // what would show a value of H
};

const std::vector<PageCachee>& PagesCachees() {
    static const std::vector<PageCachee> pages = {
        {"dosage",
         kTypeDosage,
         [](CMolvariaDoc& doc) {
             const int hcl = GetSorvekDataBase()->GetComposeListe()->GetIdByNom("HCl");
             const int soude = GetSorvekDataBase()->GetComposeListe()->GetIdByNom("NaOH");
             CDosage d = DosageSimple("Dosage de HCl", hcl, 0.0437, soude, 0.1);
             d.m_becher.SetCache(0, 1);
             doc.SetDosage(d);
         },
         true,
         "[NaOH]",
         "0,1",
         "0,2",
         "[HCl]",
         {"0,0437", "0,0537", "0,0637"},
         {"0.044", "0.054", "0.064", "4.370E", "5.370E", "6.370E"}},
        {"intensité-potentiel",
         kTypeCinRedox,
         [](CMolvariaDoc& doc) {
             doc.SetCinRedox(EtudeFer({1.0, 1.0}, {0.0125, 0.05}, 2.0, 0.03, -0.2, 1.5, -5.0, 5.0));
         },
         false,
         "[Fe3+]",
         "1",
         "0,1",
         "[Fe2+]",
         {"1", "1,0001", "1,0002"},
         {}},
        {"cinétique",
         kTypeCinetique,
         [](CMolvariaDoc& doc) {
             CCinetiqueReaction r = DecompositionN2O5(0.1);
             r.SetConstantesVitesseCache(true);
             doc.SetCinetique(r);
         },
         true,
         "[N2O5]",
         "0,1",
         "0,3",
         "k",
         {"0,0271", "0,0542", "0,0813"},
         {"0.027", "0.054", "0.081", "2.710E", "5.420E", "8.130E"}},
        {"mécanisme",
         kTypeMecanisme,
         [](CMolvariaDoc& doc) {
             Mecanisme(doc);
             CMecanisme m = *doc.GetStudy<CMecanisme>(KindSimulation::mecanisme);
             m.SetCache2(true);
             doc.SetSimulation(KindSimulation::mecanisme, m);
         },
         true,
         "[",
         "0,1",
         "0,3",
         "k1",
         {"5", "10", "20"},
         {"5.000", "10.000", "20.000", "5.000E", "1.000E", "2.000E"}},
        {"équilibre",
         kTypeEquilibre,
         [](CMolvariaDoc& doc) {
             CEquilibre e = Dimerisation();
             e.GetReaction().SetFlagInerte(1);
             doc.SetEquilibre(e);
         },
         false,
         "n(Gaz inerte)",
         "0",
         "1",
         "Pression",
         {"1", "1,0001", "1,0002"},
         {}},
    };
    return pages;
}

TEST_F(FamilyLegendFollowsValuesTest, HiddenFamilyCaptionsApart) {
    RecordingGraphics g;
    FontDesc police;
    police.face = "Arial";
    police.size = 10 * 100.0 / 72.0;
    const auto largeur = [&](const std::string& t) { return g.MeasureText(t, police, 0).width; };
    for (const PageCachee& c : PagesCachees()) {
        for (const int mode : {kModeProf, kModeEleve}) {
            SCOPED_TRACE(std::string(c.nom) + (mode == kModeEleve ? ", a student" : ", the teacher"));
            // The teacher sets the family up.
            SetUserMode(kModeProf);
            m_frame->SendHint(kHintModeUtilisateur);
            CFormEtude& p = PagesProgrammeFixture::Preparer(c.code, c.etude);
            std::vector<int> colonnes;
            Table(p, {{c.parametreA, {c.a, c.a, c.a}}, {c.parametreH, {c.h[0], c.h[1], c.h[2]}}}, colonnes);
            if (colonnes[0] < 0 || colonnes[1] < 0) continue;

            // Row 2 changed, "Valider".
            SetUserMode(mode);
            m_frame->SendHint(kHintModeUtilisateur);
            std::vector<int> a;
            Table(p, {{c.parametreA, {nullptr, c.a2, nullptr}}}, a);
            ASSERT_EQ(p.Simulation().GetReseau().GetNbCourbesCalculees(), 3);

            // Curves 1 and 3 read alike but for what the user does not read: their numbers tell them apart.
            const bool lisible = c.cache && mode == kModeProf;
            std::vector<std::vector<std::string>> graphes = Legendes();
            ASSERT_FALSE(graphes.empty());
            CMolvariaDoc& doc = *m_document;
            for (int n = 0; n < doc.GetDispatchGraphe().GetSize(); ++n)
                if (const CDataGraphe* lu =
                        doc.GetVuesEleve().GrapheLu(doc, doc.GetDispatchGraphe().GetAt(n)->m_numero)) {
                    graphes.emplace_back();
                    for (int k = 0; k < lu->m_courbes.GetSize(); ++k)
                        graphes.back().push_back(lu->m_courbes[k].GetLegende().GetNom());
                }
            for (const std::vector<std::string>& legendes : graphes) {
                ASSERT_EQ(legendes.size(), 3u);
                for (std::size_t i = 0; i < 3; ++i) {
                    const std::string numero = " (courbe " + std::to_string(i + 1) + ")";
                    const bool numerote =
                        legendes[i].size() > numero.size() &&
                        legendes[i].compare(legendes[i].size() - numero.size(), numero.size(), numero) == 0;
                    EXPECT_EQ(numerote, !lisible && i != 1) << legendes[i];
                    if (mode == kModeEleve && c.cache) {
                        for (const std::string& valeur : c.lus)
                            EXPECT_EQ(legendes[i].find(valeur), std::string::npos) << legendes[i];
                    }
                }
                // Apart as written, and as shortened to any width that leaves room for a number.
                double entiere = 0.0;
                for (const std::string& l : legendes)
                    entiere = std::max(entiere, largeur(l));
                for (double place = entiere; place >= largeur("(courbe 1)"); place -= 4.0) {
                    const std::vector<std::string> courtes = EcourteLegendes(g, legendes, police, place);
                    EXPECT_EQ(std::set<std::string>(courtes.begin(), courtes.end()).size(), 3u)
                        << "at " << place;
                }
            }
        }
    }
    SetUserMode(kModeProf);
    m_frame->SendHint(kHintModeUtilisateur);
}

} // namespace
