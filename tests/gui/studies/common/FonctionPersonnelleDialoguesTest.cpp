// Every axis and family dialog that takes a personal function accepts each name its help text or its title
// gives, and refuses once, in French, a formula it cannot read: the dialog stays open and the axes it was
// given are left as they were.

#include "core/app/UserMode.h"
#include "core/calculator/FormulePerso.h"
#include "core/graph2d/AxesEtude.h"
#include "core/graph2d/DataAxe.h"
#include "core/platform/Message.h"
#include "core/simulation/DataReseau.h"
#include "core/simulation/DataReseau3D.h"
#include "gui/studies/kinetics/DLOGGraphe3DCinetique.h"
#include "gui/studies/kinetics/DLOGGrapheCinetiqueAxes.h"
#include "gui/studies/kinetics/DLOGReseauCinetique.h"
#include "gui/studies/thermo/DialoguesEquilibre.h"
#include "gui/studies/titration/DLOGGrapheDosageAxes.h"
#include "gui/studies/titration/DLOGGrapheDosagePanneaux.h"
#include "gui/studies/titration/DLOGReseauDosage.h"
#include "gui/studies/titration/DLOGReseauDosageAutomatique.h"
#include "gui/studies/titration/DialoguesDosage.h"
#include "core/studies/titration/Dosage.h"
#include "gui/ui/DialogRunner.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The names a help text gives: "Notez pH le pH, V le volume", "Notez C1 la concentration en A, C2 celle en B".
std::vector<std::string> nomsDeLAide(const std::string& aide) {
    // Matches come back in the order of the text, with repeats kept. In "Notez pH le pH, V le
    // volume" the first match takes "Notez pH le " and the second ", V le ", which gives {"pH",
    // "V"}. The pattern wants a whitespace character after the article, so callers add a space to
    // a text that may end on one.
    std::vector<std::string> noms;
    static const QRegularExpression nom(QStringLiteral("(?:Notez|,)\\s+(\\w+)\\s+(?:le|la|celle|celui)\\s"));
    auto it = nom.globalMatch(QString::fromStdString(aide));
    while (it.hasNext())
        noms.push_back(it.next().captured(1).toStdString());
    return noms;
}

// Sets the global user mode for one scope and puts the earlier one back on exit, even when an
// ASSERT returns from the test early. It can't be copied, since a second object would restore the
// mode a second time.
class ModeUtilisateur {
public:
    explicit ModeUtilisateur(int mode) : m_precedent(GetUserMode()) { SetUserMode(mode); }
    ~ModeUtilisateur() { SetUserMode(m_precedent); }
    ModeUtilisateur(const ModeUtilisateur&) = delete;
    ModeUtilisateur& operator=(const ModeUtilisateur&) = delete;

private:
    int m_precedent;
};

// One dialog: opens it fresh with a formula typed, presses "Valider" and tells whether it closed.
struct Dialogue {
    std::string nom;
    std::vector<std::string> noms; // what its help and title give
    // Builds a new dialog on each call, so no formula inherits the state left by the one before.
    // It returns true only if the dialog's result is Accepted; a QDialog starts at Rejected, so an
    // accept() that refuses to close reads as false.
    std::function<bool(const std::string& formule)> valide;
};

// Only the quantity code and its variant are set; scale, function and the rest keep the defaults
// of CDataAxe.
CDataAxe axe(int code, int variante) {
    CDataAxe a;
    a.m_grandeur = code;
    a.m_transformation = variante;
    return a;
}

// The order counts: each row of coefficients given to the general dialogs lists its numbers in
// this order, so the third is for (CrO4)2- and the fourth for Ag+.
const std::vector<std::string> kEspeces = {"H+", "Cl-", "(CrO4)2-", "Ag+"};

// Builds the table that the first test walks through. The entries outlive this function's locals,
// so the lambdas capture by value; a capture by reference would dangle once the table is returned.
std::vector<Dialogue> dialogues() {
    std::vector<Dialogue> d;
    // Titration, acid-base and redox: main and secondary axes.
    for (const bool redox : {false, true}) {
        const std::vector<std::string> especes = redox ? std::vector<std::string>{"Fe3+", "Fe2+", "Ce4+", "Ce3+"}
                                                       : std::vector<std::string>{"H+", "HO-", "Cl-", "Na+"};
        std::vector<std::string> noms;
        {
            // Both probes are built but only the one for this kind is filled. They serve to read
            // the help text and are gone at the end of the block, while the names stay as copies.
            CDLOGGrapheDosageAcideAxeY sonde;
            CDLOGGrapheDosageRedoxAxeY sondeRedox;
            // The cast gives both branches the base class as their type, so the reference binds to
            // the probe itself and not to a sliced copy.
            CDLOGGrapheDosageAxeY& s = redox ? static_cast<CDLOGGrapheDosageAxeY&>(sondeRedox) : sonde;
            s.SetDonnees(axe(0, -1), axe(19, 1000), especes, {"A"}, {});
            // The names come from the label and from the longer help text together. The space
            // after each part lets a name at the very end of either still match.
            noms = nomsDeLAide(s.GetPanneau()->m_aideFonction->text().toStdString() + " " +
                               s.GetPanneau()->m_texteAide + " ");
        }
        d.push_back({redox ? "redox, Axe Y" : "acid-base, Axe Y", noms, [=](const std::string& f) {
                         std::unique_ptr<CDLOGGrapheDosageAxeY> dlg;
                         if (redox)
                             dlg = std::make_unique<CDLOGGrapheDosageRedoxAxeY>();
                         else
                             dlg = std::make_unique<CDLOGGrapheDosageAcideAxeY>();
                         dlg->SetDonnees(axe(0, -1), axe(19, 1000), especes, {"A"}, {});
                         CPanneauGrandeurDosage& p = *dlg->GetPanneau();
                         // The row of the personal function is looked up by its code, because a
                         // fixed row number would break if the panel listed its quantities in
                         // another order.
                         p.SetChoix(p.IndexDe(CPanneauGrandeurDosage::kFonction));
                         p.m_fonction->setText(QString::fromStdString(f));
                         // accept() is called directly, without exec(), so no event loop runs and
                         // the outcome can be read on the next line.
                         dlg->accept();
                         return dlg->result() == QDialog::Accepted;
                     }});
        // Uses the names read from the main axis's help, so it also checks that the secondary axis
        // takes the same ones.
        d.push_back({redox ? "redox, Axe YY" : "acid-base, Axe YY", noms, [=](const std::string& f) {
                         std::unique_ptr<CDLOGGrapheDosageAxeYY> dlg;
                         if (redox)
                             dlg = std::make_unique<CDLOGGrapheDosageRedoxAxeYY>();
                         else
                             dlg = std::make_unique<CDLOGGrapheDosageAcideAxeYY>();
                         dlg->SetDonnees(axe(19, 1000), axe(2, 1000), 2, especes, {"A"});
                         CPanneauGrandeurDosage& p = *dlg->GetPanneau();
                         p.SetChoix(p.IndexDe(CPanneauGrandeurDosage::kFonction));
                         p.m_fonction->setText(QString::fromStdString(f));
                         dlg->accept();
                         return dlg->result() == QDialog::Accepted;
                     }});
    }
    // Titration, general kind (Mohr): the help names C1..C4 and n1..n5, the precipitate's amount among them.
    {
        const std::vector<std::string> c = {"Ag2CrO4(s)"};
        // One row per species that has an amount: four unit rows for the ions, then the
        // precipitate. "0,0,1,2," stands for one (CrO4)2- and two Ag+, that is Ag2CrO4(s), and is
        // the row behind n5. A precipitate added to c needs its own row here.
        const std::vector<std::string> dl = {"1,0,0,0,", "0,1,0,0,", "0,0,1,0,", "0,0,0,1,", "0,0,1,2,"};
        CDLOGGrapheDosageAutomatiqueAxeY sonde;
        sonde.SetDonnees(axe(0, -1), axe(19, 1000), kEspeces, {}, c, dl, {});
        const std::vector<std::string> noms =
            nomsDeLAide(sonde.GetPanneau()->m_aideFonction->text().toStdString() + " " +
                        sonde.GetPanneau()->m_texteAide + " ");
        // The list of quantities runs parallel to GetCodes(), so the position of code 19 is also
        // its row. If 19 were absent, find would return end() and the index would be one past the
        // last code. The formula field is an editable combo box, hence setEditText and not
        // setText.
        const auto choisir = [](CPanneauGrandeurDosageAutomatique& p, const std::string& f) {
            const auto& codes = p.GetCodes();
            p.m_quantite->setCurrentIndex(static_cast<int>(std::find(codes.begin(), codes.end(), 19) - codes.begin()));
            p.m_fonction->setEditText(QString::fromStdString(f));
        };
        d.push_back({"general, Axe Y", noms, [=](const std::string& f) {
                         CDLOGGrapheDosageAutomatiqueAxeY dlg;
                         dlg.SetDonnees(axe(0, -1), axe(19, 1000), kEspeces, {}, c, dl, {});
                         choisir(*dlg.GetPanneau(), f);
                         dlg.accept();
                         return dlg.result() == QDialog::Accepted;
                     }});
        d.push_back({"general, Axe YY", noms, [=](const std::string& f) {
                         CDLOGGrapheDosageAutomatiqueAxeYY dlg;
                         dlg.SetDonnees(axe(19, 1000), axe(2, 1000), 2, kEspeces, {}, c, dl);
                         choisir(*dlg.GetPanneau(), f);
                         dlg.accept();
                         return dlg.result() == QDialog::Accepted;
                     }});
    }
    // Titration family.
    d.push_back({"acid-base, Réseau", {"pH", "V", "V0", "C1", "C2", "C3", "C4"}, [](const std::string& f) {
                     // The names for this entry are written out by hand and not read from the
                     // help, so they must be kept in step with the four species passed below,
                     // which give C1 to C4.
                     CDLOGReseauDosageAcide dlg;
                     CDataReseau reseau;
                     dlg.SetDonnees(reseau, {}, {"[HCl]0"}, {"mol/L"}, {5}, {0.1}, {"H+", "HO-", "Cl-", "Na+"},
                                    {"HCl"}, {});
                     CPanneauGrandeurDosage& p = *dlg.GetPanneau();
                     p.SetChoix(p.IndexDe(CPanneauGrandeurDosage::kFonction));
                     p.m_fonction->setText(QString::fromStdString(f));
                     dlg.accept();
                     return dlg.result() == QDialog::Accepted;
                 }});
    // Experimental kinetics: the help names G, G0 and Gfin, the title "en fonction de t".
    const std::vector<std::string> cinetique = {"G", "G0", "Gfin", "t"};
    d.push_back({"kinetics, Axe Y", cinetique, [](const std::string& f) {
                     CDLOGGrapheCinetiqueAxeY dlg;
                     dlg.SetDonnees(CDataAxe(), 1, "");
                     // Each dialog numbers its own choices: the personal function is 5 in both
                     // kinetics dialogs, 6 for the mechanism's axis, and 4 for its family and its
                     // surface.
                     dlg.SetChoix(5);
                     dlg.GetFonction()->setText(QString::fromStdString(f));
                     dlg.accept();
                     return dlg.result() == QDialog::Accepted;
                 }});
    d.push_back({"kinetics, Réseau", cinetique, [](const std::string& f) {
                     CDLOGReseauCinetique dlg;
                     dlg.SetDonnees(CDataReseau(), {"k1", "[A]"}, {1.0, 1.0}, "C", "s");
                     dlg.SetChoix(5);
                     dlg.GetFonction()->setText(QString::fromStdString(f));
                     dlg.accept();
                     return dlg.result() == QDialog::Accepted;
                 }});
    // Mechanism: t and C1... of its species.
    const std::vector<std::string> mecanisme = {"t", "C1", "C2", "C3"};
    d.push_back({"mechanism, Axe Y", mecanisme, [](const std::string& f) {
                     CDLOGGrapheMecanismeAxeY dlg;
                     // Three species give C1 to C3, the names listed in mecanisme; a fourth here
                     // would need C4 there to be tested.
                     dlg.SetDonnees(axe(27, -1), CDataAxe(), {"A", "B", "C"});
                     dlg.SetChoix(6);
                     // The field is reached by its object name, so that name is part of what this
                     // test relies on: if it changed, findChild would return null.
                     dlg.findChild<QLineEdit*>(QStringLiteral("1905"))->setText(QString::fromStdString(f));
                     dlg.accept();
                     return dlg.result() == QDialog::Accepted;
                 }});
    d.push_back({"mechanism, Réseau", mecanisme, [](const std::string& f) {
                     CDLOGReseauMecanisme dlg;
                     dlg.SetDonnees(CDataReseau(), {"k1", "[A]"}, {1.0, 1.0}, {"A", "B", "C"});
                     dlg.SetChoix(4);
                     dlg.GetFonction()->setText(QString::fromStdString(f));
                     dlg.accept();
                     return dlg.result() == QDialog::Accepted;
                 }});
    d.push_back({"mechanism, surface", mecanisme, [](const std::string& f) {
                     CDLOGGraphe3DMecanisme dlg;
                     dlg.SetDonnees(CDataReseau3D(), {"k1", "[A]", "[B]"}, {1.0, 1.0, 0.0}, {"A", "B", "C"});
                     dlg.GetParametre()->setCurrentIndex(1);
                     // The surface dialog has other fields to fill besides the formula. They get
                     // readable values, with a decimal comma in the first, because the test
                     // expects acceptance without any message and a refusal must come from the
                     // formula alone.
                     dlg.Champ(3049)->setText(QStringLiteral("0,5"));
                     dlg.Champ(3050)->setText(QStringLiteral("2"));
                     dlg.Champ(3055)->setText(QStringLiteral("4"));
                     dlg.SetChoix(4);
                     dlg.findChild<QLineEdit*>(QStringLiteral("1905"))->setText(QString::fromStdString(f));
                     dlg.accept();
                     return dlg.result() == QDialog::Accepted;
                 }});
    // Equilibrium: the ordinate's function knows Y, R and T0; the abscissa range is the graph's.
    d.push_back({"equilibrium, Axe Y", {"Y", "R", "T0"}, [](const std::string& f) {
                     CDataAxe x = axe(40, -1);
                     // These bounds differ from anything the test types, so finding 300 and 500
                     // again after acceptance shows that the ordinate's function did not disturb
                     // the abscissa.
                     x.m_echelle.m_minimum = 300.0;
                     x.m_echelle.m_maximum = 500.0;
                     CDLOGGrapheEquilibreAxeY dlg;
                     dlg.SetDonnees(x, axe(46, 1700), {"N2O4", "NO2"});
                     dlg.GetOrdonnee()->GetRadio(3)->setChecked(true);
                     dlg.GetOrdonnee()->GetFonction()->setText(QString::fromStdString(f));
                     dlg.accept();
                     // The axes are read back only after an acceptance. The checks below are
                     // non-fatal: a wrong bound or a rewritten formula fails the test under the
                     // caller's trace, yet the entry still returns true.
                     if (dlg.result() != QDialog::Accepted) return false;
                     CDataAxe x2, y2;
                     dlg.GetDonnees(x2, y2);
                     EXPECT_EQ(x2.m_echelle.m_minimum, 300.0);
                     EXPECT_EQ(x2.m_echelle.m_maximum, 500.0);
                     EXPECT_EQ(y2.GetFonction(), f);
                     return true;
                 }});
    return d;
}

} // namespace

TEST(FonctionPersonnelle, PersonalFunctionNamesItsHelpInEveryDialog) {
    // The table is rebuilt inside the loop, once the mode is set, so that the help texts are read
    // in the same mode as the one in which the formulas are tried.
    for (const int mode : {kModeProf, kModeEleve}) {
        ModeUtilisateur utilisateur(mode);
        for (const Dialogue& d : dialogues()) {
            SCOPED_TRACE(d.nom + (mode == kModeProf ? ", teacher" : ", student"));
            // With no names the loop below would pass without testing anything, and front() and
            // back() would be undefined on an empty vector.
            ASSERT_FALSE(d.noms.empty());
            std::string tous;
            for (const std::string& nom : d.noms) {
                SCOPED_TRACE(nom);
                // A new recorder for each formula keeps the messages of one attempt out of the
                // next one's check.
                MessageRecorder messages;
                EXPECT_TRUE(d.valide(nom));
                EXPECT_TRUE(messages.Texts().empty());
                // Builds one sum of all the names, such as "pH+V+V0+C1+C2+C3+C4" for the acid-base
                // family, to check that they can also be read together.
                tous += (tous.empty() ? "" : "+") + nom;
            }
            {
                MessageRecorder messages;
                EXPECT_TRUE(d.valide(tous)) << tous;
                EXPECT_TRUE(messages.Texts().empty());
            }
            // The unknown name comes once after a valid one and once before, for example "pH+Zq"
            // and "foo*C4", so a reader that stops at the first name it knows is caught too.
            for (const std::string& illisible : {d.noms.front() + "+Zq", std::string("foo*") + d.noms.back()}) {
                SCOPED_TRACE(illisible);
                MessageRecorder messages;
                EXPECT_FALSE(d.valide(illisible));
                // Comparing the whole list checks three things at once: there is a single message,
                // it has this exact wording, and it quotes the formula as typed.
                EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Erreur dans l'interprétation de la formule : " +
                                                                      illisible + " !"}));
            }
        }
    }
}

// The general titration of the issue's Mohr set-up names four species in its help: every one of them is read,
// the precipitate's amount too.
TEST(FonctionPersonnelle, PersonalFunctionNamesItsHelpForEverySpeciesOfAGeneralTitration) {
    CDLOGGrapheDosageAutomatiqueAxeY dlg;
    dlg.SetDonnees(axe(0, -1), axe(19, 1000), kEspeces, {}, {"Ag2CrO4(s)"},
                   {"1,0,0,0,", "0,1,0,0,", "0,0,1,0,", "0,0,0,1,", "0,0,1,2,"}, {});
    // Only the longer help text is read here, and the comparison covers order and repeats: four
    // concentrations for the four species, then five amounts for the five rows.
    const std::vector<std::string> noms = nomsDeLAide(dlg.GetPanneau()->m_texteAide + " ");
    EXPECT_EQ(noms, (std::vector<std::string>{"C1", "C2", "C3", "C4", "n1", "n2", "n3", "n4", "n5"}));
}

namespace {

// The formula typed into whichever titration panel the dialog holds, as the personal function, then "Valider".
int valideFonction(QDialog& dialog, const std::string& f) {
    // The panel is found by its type among the dialog's children, so one helper serves the main
    // axis, the secondary axis and the family.
    if (auto* p = dialog.findChild<CPanneauGrandeurDosage*>()) {
        p->SetChoix(p->IndexDe(CPanneauGrandeurDosage::kFonction));
        p->m_fonction->setText(QString::fromStdString(f));
    } else if (auto* a = dialog.findChild<CPanneauGrandeurDosageAutomatique*>()) {
        const auto& codes = a->GetCodes();
        a->m_quantite->setCurrentIndex(static_cast<int>(std::find(codes.begin(), codes.end(), 19) - codes.begin()));
        a->m_fonction->setEditText(QString::fromStdString(f));
    } else {
        // ADD_FAILURE does not return, so accept() is still called and the caller still gets a
        // result.
        ADD_FAILURE() << "no titration panel in " << dialog.metaObject()->className();
    }
    dialog.accept();
    return dialog.result();
}

} // namespace

// A student kept from a titration's concentrations (by the flag or by one species' own mark) is refused, once and
// in French, every personal function that reads a concentration or an amount, whatever its spelling: a name,
// the column's index between "#", an expression or a derivative of them; in every dialog that takes one (the
// axes of each kind, main and secondary, and the family). What reads only V, V0, pH (or E) and G is taken; with
// only the constants hidden, or for a teacher, everything is taken.
TEST(FonctionPersonnelle, HiddenQuantityUnreachable_EveryTitrationFormulaDialog) {
    // The axis dialogs are run through GetDialoguesAxes() by their DialogueAxe value, so they have
    // to be registered before the first Execute.
    RegisterDialoguesAxesDosage();
    // y is the name that the ordinate takes in a formula. The two DialogueAxe values cover the
    // axes only; the family dialog is opened from the titration itself.
    struct Sorte {
        const char* nom;
        int type;
        const char* y;
        std::vector<std::string> precipites;
        DialogueAxe axeY, axeYY;
    };
    const Sorte sortes[] = {
        {"acid-base", kDosageAcide, "pH", {}, DialogueAxe::DosageAcideAxeY, DialogueAxe::DosageAcideAxeYY},
        {"redox", kDosageRedox, "E", {}, DialogueAxe::DosageRedoxAxeY, DialogueAxe::DosageRedoxAxeYY},
        {"general", kDosageGeneral, "pH", {"AgCl(s)"}, DialogueAxe::DosageAutomatiqueAxeY,
         DialogueAxe::DosageAutomatiqueAxeYY},
    };
    // code goes to LoadCache, where 3 combines 1 (constants) and 2 (concentrations). marque is the
    // mark on the first species of the beaker, and cache is what the titration should then answer
    // in this mode.
    struct Cache {
        const char* nom;
        int code;
        bool marque;
        int mode;
        bool cache;
    };
    const Cache caches[] = {
        {"nothing hidden, student", 0, false, kModeEleve, false}, {"constants, student", 1, false, kModeEleve, false},
        {"concentrations, student", 2, false, kModeEleve, true},  {"both, student", 3, false, kModeEleve, true},
        {"own mark, student", 0, true, kModeEleve, true},         {"both and mark, teacher", 3, true, kModeProf, false},
    };
    // lit tells whether the formula reads a concentration or an amount, under any spelling:
    // "c2*1000" in lower case and "# 3 #" with spaces count as well.
    struct Formule {
        std::string texte;
        bool lit;
    };
    for (const Sorte& s : sortes) {
        CDosage dosage;
        dosage.SetTypeDosage(s.type);
        dosage.m_becher.Add(CSelection(1, 0, 0.0437, 0, 0));
        dosage.m_burette.Add(CSelection(2, 0, 0.1, 0, 0));
        // Four names place the concentrations in columns 3 to 6, after V (0), the ordinate (1) and
        // G (2), so "#7#" is n1. Another number of names here would shift that column and make the
        // table below wrong.
        dosage.m_dataPb.m_nomsElementaires = {"A+", "B-", "C+", "D-"};
        dosage.m_dataPb.m_nomsPcpt = s.precipites;
        dosage.m_dataPb.m_nomsCombines = {"AB", "CD"};
        // The first amount's column follows V, the ordinate, G and the four concentrations.
        const std::vector<Formule> formules = {
            {"C1", true},        {"c2*1000", true},         {"#3#*1000", true},  {"#3#*1000*(V+V0)/V0", true},
            {"n1", true},        {"#7#", true},             {"#3#+#4#", true},   {"sqrt(#4#)+V", true},
            {"Derive(#3#)", true}, {"Derive(V,#5#)", true}, {"# 3 #", true},     {"V+V0", false},
            {std::string(s.y) + "*2", false},               {"G", false},        {"#0#*#1#", false},
            {"Derive(#1#)", false},
        };
        for (const Cache& c : caches) {
            ModeUtilisateur utilisateur(c.mode);
            dosage.LoadCache(c.code);
            // The same titration serves every row of the table, so the mark is written each time,
            // 0 included; otherwise it would carry over from one row to the next. Index 0 exists
            // because the beaker received a species above.
            dosage.m_becher.SetCache(0, c.marque ? 1 : 0);
            // Checks the premise first: if the titration misjudged what is hidden, every
            // expectation below would rest on a wrong basis.
            ASSERT_EQ(dosage.HasConcentrationCacheeEnModeEleve(), c.cache);
            for (const Formule& f : formules) {
                // Both conditions are needed: "V+V0" is taken even with the concentrations hidden,
                // and "C1" is taken when only the constants are.
                const bool refusee = c.cache && f.lit;
                const std::vector<std::string> attendu =
                    refusee ? std::vector<std::string>{MessageFormuleCachee(f.texte)} : std::vector<std::string>{};
                for (const int chemin : {0, 1, 2}) {
                    SCOPED_TRACE(std::string(s.nom) + ", " + c.nom + ", " + f.texte +
                                 (chemin == 0 ? ", Axe Y" : chemin == 1 ? ", Axe YY" : ", Réseau"));
                    MessageRecorder messages;
                    // -1 is neither Rejected (0) nor Accepted (1), so a path that never opens its
                    // dialog fails the check on the result.
                    int resultat = -1;
                    // The runner answers for the user when the code under test opens its dialog.
                    // It must be in place before Execute or EditeReseauDosage is called, and it
                    // keeps the result in resultat as well as returning it.
                    ScopedDialogRunner runner([&](QDialog& dialog) {
                        resultat = valideFonction(dialog, f.texte);
                        return resultat;
                    });
                    CDonneesAxes d;
                    d.listes = {dosage.m_dataPb.m_nomsElementaires, {}, s.precipites, dosage.m_dataPb.m_nomsCombines};
                    // The axis dialogs learn from this flag that concentrations are hidden; the
                    // family call below receives the titration instead.
                    d.concentrationsCachees = dosage.HasConcentrationCacheeEnModeEleve();
                    if (chemin == 0) {
                        d.abscisse = axe(0, -1);
                        d.ordonnee = axe(19, 1000);
                        GetDialoguesAxes().Execute(s.axeY, d);
                    } else if (chemin == 1) {
                        // Code 19 goes to the axis being edited, here the secondary one, while the
                        // main axis holds another quantity.
                        d.ordonnee = axe(2, 1000);
                        d.ordonneeSecondaire = axe(19, 1000);
                        d.modeYY = 2;
                        GetDialoguesAxes().Execute(s.axeYY, d);
                    } else {
                        EditeReseauDosage(nullptr, dosage);
                    }
                    EXPECT_EQ(resultat, refusee ? QDialog::Rejected : QDialog::Accepted);
                    EXPECT_EQ(messages.Texts(), attendu);
                }
            }
        }
    }
}
