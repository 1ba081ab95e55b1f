#pragma once

// What the page sweeps share: the ground they stand on, and studies and set-up dialog entries with the values
// each sweep wants.

#include "core/collections/CollectionEtudes.h"
#include "core/species/SorvekDataBase.h"
#include "core/studies/crystal/Cristal.h"
#include "core/studies/kinetics/CinetiqueReaction.h"
#include "core/studies/solutions/DiagrammeEpH.h"
#include "core/studies/solutions/EtudeCinRedox.h"
#include "core/studies/solutions/PotpH.h"
#include "gui/studies/DialoguesEtudes.h"
#include "gui/studies/common/EtudesExemples.h"
#include "gui/studies/common/PageEtudeTestSupport.h"
#include "gui/studies/common/GrilleBaseThermo.h"
#include "gui/studies/kinetics/DLOGCaracteristiquesMecanisme.h"
#include "gui/studies/thermo/DLOGCaracteristiquesEquilibres.h"
#include "gui/studies/thermo/binary/DLOGCaracteristiquesBinaire.h"
#include "gui/studies/thermo/calorimetry/DLOGCaracteristiquesCalorimetrie.h"
#include "gui/studies/thermo/ellingham/DLOGCaracteristiquesEllingham.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/DialogRunner.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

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

} // namespace reglages
