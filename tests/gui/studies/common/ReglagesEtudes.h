#pragma once

// What the page sweeps share: the ground they stand on, and studies and set-up dialog entries with the values
// each sweep wants.

#include "core/collections/CollectionEtudes.h"
#include "core/numeric/Matrice.h"
#include "core/platform/Message.h"
#include "core/species/DataEspece.h"
#include "core/species/SorvekDataBase.h"
#include "core/studies/crystal/Cristal.h"
#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/solutions/DiagrammeEpH.h"
#include "core/studies/solutions/EtudeCinRedox.h"
#include "core/studies/solutions/PotpH.h"
#include "core/studies/solutions/Repartition.h"
#include "core/studies/thermo/equilibrium/Equilibre.h"
#include "core/text/NumberFormat.h"
#include "gui/app/PageTable.h"
#include "gui/studies/DialoguesEtudes.h"
#include "gui/studies/common/DLOGCaracteristiquesEtude.h"
#include "gui/studies/common/DLOGReseau.h"
#include "gui/studies/common/EtudesExemples.h"
#include "gui/studies/common/FormEtude.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/common/GrilleBaseThermo.h"
#include "gui/studies/kinetics/DLOGCaracteristiquesMecanisme.h"
#include "gui/studies/thermo/DLOGCaracteristiquesEquilibres.h"
#include "gui/studies/thermo/binary/DLOGCaracteristiquesBinaire.h"
#include "gui/studies/thermo/calorimetry/DLOGCaracteristiquesCalorimetrie.h"
#include "gui/studies/thermo/ellingham/DLOGCaracteristiquesEllingham.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The frame shown, with the shipped species database and what the program registers at start-up, taken back
// at the end.
class PagesProgrammeFixture : public PageEtudeBaseDocumentFixture {
public:
    CSorvekDataBase& Base() { return m_base; }
    CMolvariaDoc& Document() { return *m_document; }

protected:
    void SetUp() override {
        PageEtudeBaseDocumentFixture::SetUp();
        ASSERT_TRUE(m_base.FillFromBases(&m_db));
        m_baseAvant = SetSorvekDataBase(&m_base);
        InstallerDialoguesEtudes();
        RegisterCollectionsEtudes();
        m_frame->resize(1200, 850);
        // Shown, so that a repaint goes through the window's backing store as on screen.
        m_frame->show();
    }
    void TearDown() override {
        PageEtudeBaseDocumentFixture::TearDown();
        RetirerDialoguesEtudes();
        SetSorvekDataBase(m_baseAvant);
    }

    // A study's page, shown as the side bar shows it.
    CFormEtude& Page(int code) {
        m_frame->ShowStudyPage(code);
        auto* p = dynamic_cast<CFormEtude*>(m_frame->FindPage(FindPageByStudyCode(code)->pageId));
        EXPECT_NE(p, nullptr);
        return *p;
    }

    // The study that `etude` sets, alone in a new document with one graph: its page shown, its own fields set
    // by `page` when given, and plotted.
    CFormEtude& Preparer(int code, const std::function<void(CMolvariaDoc&)>& etude,
                         const std::function<void(CFormEtude&)>& page = {}) {
        m_document->OnNewDocument();
        m_document->EnsureGraphe();
        etude(*m_document);
        m_document->UpdateAllViews(kHintOuverture);
        CFormEtude& p = Page(code);
        p.AfficherSimulation(-1);
        if (page) page(p);
        p.OnCommand(CFormEtude::kTracer);
        return Page(code);
    }

    CSorvekDataBase m_base;
    CSorvekDataBase* m_baseAvant = nullptr;
};

namespace reglages {

template <class T = QWidget> T* Ctrl(QWidget& w, int id) { return w.findChild<T*>(QString::number(id)); }

// As the user types it: the field is marked edited.
inline void Taper(QLineEdit* e, const char* texte) {
    ASSERT_NE(e, nullptr);
    e->setText(QString::fromUtf8(texte));
    e->setModified(true);
    emit e->textEdited(e->text());
}

// The iron diagram of the shipped database (fer: its id), at c mol/L, with the water lines, over the ranges given.
inline CDiagrammeEpH DiagrammeFer(int fer, double c, double pHmin, double pHmax, double eMin, double eMax,
                                  double pente) {
    CDiagrammeEpH d;
    d.SetNom("Fer");
    d.SetDefini(1);
    d.GetListe().m_eau = 1;
    d.GetListe().SetBornes(pHmin, pHmax, eMin, eMax);
    d.GetListe().m_options.m_pente = pente;
    d.GetListe().Add(CPotpH(2, fer, c, {1, 1, 0, 1, 0}, pente, 0));
    return d;
}

// A pH diagram of one system with the water lines, pH 0 to 14 and -1.5 to 1.5 V; the diagram counts the
// system's dismutations.
inline CDiagrammeEpH DiagrammeDe(const char* nom, const CPotpH& systeme) {
    CDiagrammeEpH d;
    d.SetNom(nom);
    d.SetDefini(1);
    d.GetListe().m_eau = 1;
    d.GetListe().SetBornes(0.0, 14.0, -1.5, 1.5);
    d.GetListe().m_options.m_pente = 0.06;
    d.GetListe().Add(systeme);
    d.AjouterDismutations(systeme.m_nbDismutations);
    return d;
}

// Fe3+/Fe2+ on both electrodes; the second at the pH and surface given.
inline CEtudeCinRedox EtudeFer(std::pair<double, double> electrode1, std::pair<double, double> electrode2,
                               double pH, double surface, double eMin, double eMax, double iMin, double iMax) {
    CEtudeCinRedox e;
    e.SetNom("Fer");
    e.SetDefini(1);
    e.GetListe(0).Add(SystemeFer(electrode1.first, electrode1.second));
    e.GetListe(1).m_pH = pH;
    e.GetListe(1).m_surface = surface;
    e.GetListe(1).Add(SystemeFer(electrode2.first, electrode2.second));
    e.SetLimites(eMin, eMax, iMin, iMax);
    return e;
}

// N2O5 -> 2 NO2 + 1/2 O2 at the first order, [N2O5] followed.
inline CCinetiqueReaction DecompositionN2O5(double k) {
    CCinetiqueReaction r;
    r.SetNom("Décomposition de N2O5");
    EXPECT_EQ(r.SetEquation("N2O5 -> 2 NO2 + 1/2 O2"), 0);
    EXPECT_EQ(r.SetLoiVitesse("k[N2O5]"), 0);
    r.SetConstanteVitesse(0, k);
    r.m_grandeur = CCinetiqueReaction::kConcentration;
    r.SetEspeceSuivie(0);
    r.SetPrecision(3);
    r.SetDefini(1);
    return r;
}

// The distribution of ethanoic acid 0.1 mol/L with the pKa given, over pH 0 to 14.
inline void AcideEthanoique(CMolvariaDoc& doc, double pKa) {
    const CDataEspece* acide = nullptr;
    for (const auto& e : *GetSorvekDataBase()->GetEspeceListe())
        if (e->GetFormule() == "CH3COOH") acide = e.get();
    ASSERT_NE(acide, nullptr);
    matrice m(1, 5);
    m.GetElement(0, 0) = 0.1;
    m.GetElement(0, 1) = pKa;
    CRepartition r;
    r.SetNom("Acide éthanoïque");
    r.SetDefini(1);
    r.SetDonnees(10, 1, 4, {acide->m_id}, m, true);
    r.SetBornes(0.0, 14.0);
    doc.SetRepartition(r);
}

// N2O4 = 2 NO2 from the thermodynamic tables.
inline CEquilibre Dimerisation() {
    CEquilibre e;
    e.SetNom("Dimérisation");
    e.SetReaction("N2O4 = 2 NO2");
    e.GetReaction().InitThermo();
    e.SetDefini(1);
    return e;
}

// The family dialog set to the first parameter of its list (past its first entry) that `prend` takes by its
// index and name, by a number of curves from `debut` to `fin`, and confirmed; `choisi` tells whether one was
// taken. Any other dialog is rejected.
inline int RemplirFamille(QDialog& d, const std::function<bool(int, const QString&)>& prend,
                          const char* debut, const char* fin, int nombre, bool& choisi) {
    auto* reseau = dynamic_cast<CDLOGReseau*>(&d);
    if (!reseau) return int(QDialog::Rejected);
    if (reseau->GetOnglets()) reseau->GetOnglets()->setCurrentIndex(1);
    auto* choix = static_cast<QComboBox*>(reseau->Controle(CDLOGReseau::kIdChoix));
    for (int i = 1; i < choix->count() && !choisi; ++i)
        if (prend(i, choix->itemText(i))) {
            choix->setCurrentIndex(i);
            choisi = true;
        }
    static_cast<QRadioButton*>(reseau->Controle(CDLOGReseau::kIdModeNombre))->setChecked(true);
    static_cast<QLineEdit*>(reseau->Controle(CDLOGReseau::kIdDebut))->setText(debut);
    static_cast<QLineEdit*>(reseau->Controle(CDLOGReseau::kIdFin))->setText(fin);
    static_cast<QSpinBox*>(reseau->Controle(CDLOGReseau::kIdNombre))->setValue(nombre);
    d.accept();
    return d.result();
}

// A -> B -> C with the rate constants typed as given.
inline void ReglerMecanisme(QDialog& d, const char* k1, const char* k2) {
    auto& dlg = dynamic_cast<CDLOGCaracteristiquesMecanisme&>(d);
    Taper(Ctrl<QLineEdit>(d, 1683), "Consécutives");
    CTableVariables* g = dlg.GetGrille();
    if (g->GetNumberRows() < 3) g->SetNumberRows(3);
    g->SetCellText(0, 0, "A -> B");
    g->SetCellText(1, 0, k1);
    g->SetCellText(0, 1, "B -> C");
    g->SetCellText(1, 1, k2);
}

// The combustion of methane, chosen on the formula tab.
inline void ReglerCombustionMethane(QDialog& d) {
    auto& dlg = dynamic_cast<CDLOGCaracteristiquesCalorimetrie&>(d);
    dlg.GetGrilleBase()->SetOnglet(3);
    dlg.OnFormuleChoisie(QStringLiteral("CH4"));
    dlg.OnCombustion();
}

// The oxides of the elements given, added one by one.
// The file dialogs answered with no file, for walks whose commands would open one.
struct SansFichier {
    ScopedOpenFileNameRunner ouvrir{[](QWidget*, const QString&, const QString&, const QString&) { return QString(); }};
    ScopedSaveFileNameRunner enregistrer{
        [](QWidget*, const QString&, const QString&, const QString&) { return QString(); }};
};

// Acetic acid and water's autoprotolysis, with the constants given as typed.
inline void ReglerEquilibresAcide(QDialog& d, const char* ka, const char* ke) {
    using Dlg = CDLOGCaracteristiquesEquilibres;
    auto& dlg = dynamic_cast<Dlg&>(d);
    Taper(Ctrl<QLineEdit>(d, Dlg::kNom), "Acide et base conjuguée");
    CTableVariables* g = dlg.GetGrille();
    g->SetCellText(0, 0, "CH3COOH = CH3COO- + H+");
    g->SetCellText(1, 0, ka);
    dlg.OnAjouterLigne();
    g->SetCellText(0, 1, "H2O = H+ + OH-");
    g->SetCellText(1, 1, ke);
}

inline void ReglerEllingham(QDialog& d, std::initializer_list<const char*> symboles) {
    auto& dlg = dynamic_cast<CDLOGCaracteristiquesEllingham&>(d);
    Taper(Ctrl<QLineEdit>(d, CDLOGCaracteristiquesEllingham::kNom), "Réductions");
    for (const char* symbole : symboles) {
        dlg.OnAjouterUn();
        const auto& s = dlg.GetSymboles();
        const auto it = std::find(s.begin(), s.end(), symbole);
        ASSERT_NE(it, s.end()) << symbole;
        const int index = 1 + static_cast<int>(it - s.begin());
        Ctrl<QComboBox>(d, CDLOGCaracteristiquesEllingham::kListeSystemes)->setCurrentIndex(index);
        dlg.OnSystemeChoisi(index);
        dlg.OnAjouterLe();
    }
}

// Chloroform and carbon tetrachloride, ideal, each formula looked up as when the user leaves its field.
inline void ReglerBinaireChloroforme(QDialog& d) {
    using Dlg = CDLOGCaracteristiquesBinaire;
    auto& dlg = dynamic_cast<Dlg&>(d);
    Taper(dlg.Champ(Dlg::kNom), "Chloroforme-tétrachlorure");
    for (auto [id, formule] : {std::pair{int(Dlg::kFormuleA), "CHCl3"}, std::pair{int(Dlg::kFormuleB), "CCl4"}}) {
        Taper(dlg.Champ(id), formule);
        emit dlg.Champ(id)->editingFinished();
    }
    dlg.Radio(Dlg::kIdeal)->click();
}

// The NaCl model of the crystal.
inline void CristalNaCl(CCristal& cristal) {
    cristal.ChoisirModele(101);
    cristal.SetTypeCristal(1);
}

// The page's study set up through its "Caractéristiques" dialog, filled in by reglage and accepted; any other
// dialog that shows meanwhile is refused. False when no study came of it.
inline bool ReglerParDialogue(CFormEtude& page, const std::function<void(QDialog&)>& reglage) {
    ScopedDialogRunner runner([&](QDialog& d) {
        if (!dynamic_cast<CDLOGCaracteristiquesEtude*>(&d)) return int(QDialog::Rejected);
        reglage(d);
        d.accept();
        return d.result();
    });
    page.OnCommand(CFormEtude::kCaracteristiques);
    return page.Simulation().GetDefini() > 0;
}

// A study's French name as a test name: its letters and digits, unaccented.
inline std::string NomDeTest(const char* nom) {
    std::string r;
    for (const QChar c : QString::fromUtf8(nom).normalized(QString::NormalizationForm_D))
        if (c.unicode() < 128 && c.isLetterOrNumber()) r += char(c.unicode());
    return r;
}

// The edit fields of a page a user can type in now: shown, enabled, not read-only, named by their control id,
// neither part of a list, a spin box nor a grid.
inline std::vector<QLineEdit*> ChampsSaisis(QWidget& page) {
    std::vector<QLineEdit*> champs;
    for (QLineEdit* e : page.findChildren<QLineEdit*>()) {
        bool id = false;
        e->objectName().toInt(&id);
        if (!id || e->isReadOnly() || !e->isEnabled() || !e->isVisibleTo(&page)) continue;
        bool dansAutre = false;
        for (QWidget* w = e->parentWidget(); w && w != &page; w = w->parentWidget())
            if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w))
                dansAutre = true;
        if (!dansAutre) champs.push_back(e);
    }
    return champs;
}

// What the page's fields hold, by control id: the number behind an edit field (its text when it holds none) and
// the boxes' states. A number shown rounded counts for the value the page keeps behind it.
inline std::map<std::string, std::string> TextesChamps(QWidget& page) {
    std::map<std::string, std::string> textes;
    for (QLineEdit* e : page.findChildren<QLineEdit*>())
        if (bool id = false; (e->objectName().toInt(&id), id)) {
            double x = 0.0;
            textes[e->objectName().toStdString()] =
                LireNombreChamp(e, x) ? "= " + QString::number(x, 'g', 17).toStdString() : e->text().toStdString();
        }
    for (QCheckBox* b : page.findChildren<QCheckBox*>())
        if (bool id = false; (b->objectName().toInt(&id), id)) textes[b->objectName().toStdString()] = b->isChecked() ? "[x]" : "[ ]";
    return textes;
}

// Every box the user can tick is ticked the other way, and every number field the user can type in gets a value
// of its own, typed with a decimal comma and many digits: 1.2345 % below the one it shows, 0,0123457 for a zero;
// a field that refuses decimals gets its whole number less one. Returns how many fields were changed.
inline int TaperChamps(QWidget& page) {
    int tapes = 0;
    // Every box the user can tick, the other way round.
    for (QCheckBox* b : page.findChildren<QCheckBox*>()) {
        bool id = false;
        b->objectName().toInt(&id);
        if (!id || !b->isEnabled() || !b->isVisibleTo(&page)) continue;
        b->click();
        ++tapes;
    }
    for (QLineEdit* e : ChampsSaisis(page)) {
        if (!e->isEnabled() || !e->isVisibleTo(&page)) continue; // an earlier field's value may hide it
        double x = 0.0;
        if (!LireNombreSaisi(e->text().toStdString(), x)) continue;
        const double decimal = x == 0.0 ? 0.0123457 : x * (1.0 - 0.012345);
        for (const double v : {decimal, x - 1.0}) {
            QString texte = QString::number(v, 'g', 9);
            texte.replace(QLatin1Char('.'), QLatin1Char(','));
            double tape = 0.0;
            LireNombreSaisi(texte.toStdString(), tape);
            bool garde = false;
            std::vector<std::pair<std::string, MessageKind>> messages;
            {
                // A value the field refuses is the sweep's probe: the page rightly says why, to no one.
                const MessageRecorder essai;
                e->setFocus();
                Taper(e, texte.toUtf8().constData());
                emit e->editingFinished();
                double lu = 0.0;
                garde = LireNombreSaisi(e->text().toStdString(), lu) && lu == tape;
                messages = essai.Messages();
            }
            if (garde) {
                for (const auto& [message, genre] : messages)
                    ShowMessage(message, genre);
                ++tapes;
                break;
            }
        }
    }
    return tapes;
}

} // namespace reglages
