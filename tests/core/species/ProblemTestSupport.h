#pragma once

#include "core/app/Databases.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/SorvekDataBase.h"
#include "core/species/SpeciesTestSupport.h"

#include <array>
#include <memory>
#include <string>

// A small species database installed as the application's one for the life of the object: water ions,
// sodium, chloride, acetic acid, a diacid, chromate and dichromate, iron(II)/iron(III) and cerium(IV)/cerium(III), with the compounds that
// put them into a solution.
class BaseEspecesTest {
public:
    BaseEspecesTest() {
        m_avant = SetSorvekDataBase(&m_base);
        CDataEspece h = Espece(1, {"H+"}, 0, kNatureNeutre, 1.0, 3);
        h.m_masse = 1.0;
        h.m_gamma = {34.98, 0, 0, 0, 0};
        CDataEspece oh = Espece(2, {"HO-"}, 0, kNatureNeutre, -2.0, 3);
        oh.m_masse = 17.0;
        oh.m_gamma = {19.86, 0, 0, 0, 0};
        CDataEspece na = Espece(7, {"Na+"}, 0, kNatureNeutre, 1.0, 4);
        na.m_masse = 23.0;
        na.m_gamma = {5.01, 0, 0, 0, 0};
        CDataEspece cl = Espece(8, {"Cl-"}, 0, kNatureNeutre, -1.0, 5);
        cl.m_masse = 35.5;
        cl.m_gamma = {7.63, 0, 0, 0, 0};
        CDataEspece ac = Espece(17, {"CH3COO-", "CH3COOH"}, 1, kNatureBaseAcide);
        ac.m_masse = 59.0;
        ac.m_pKa = {4.8, 0, 0, 0};
        ac.m_gamma = {4.09, 0, 0, 0, 0};
        CDataEspece ox = Espece(40, {"(C2O4)2-", "(HC2O4)-", "H2C2O4"}, 2, kNatureBaseAcide);
        ox.m_masse = 88.0;
        ox.m_pKa = {1.3, 4.3, 0, 0};
        ox.m_gamma = {7.41, 4.0, 0, 0, 0};
        CDataEspece chromate = Espece(33, {"(CrO4)2-", "(HCrO4)-"}, 1, kNatureBaseAcide, 6.0, 6);
        chromate.m_masse = 116.0;
        chromate.m_pKa = {6.49, 0, 0, 0};
        chromate.m_gamma = {8.5, 0, 0, 0, 0};
        chromate.m_typeProbleme = 2;
        CDataEspece dichromate = Espece(32, {"(Cr2O7)2-"}, 0, kNatureBaseAcide, 6.0, 6);
        dichromate.m_masse = 216.0;
        dichromate.m_pKa = {7.26, 0, 0, 0};
        dichromate.m_gamma = {7.0, 0, 0, 0, 0};
        dichromate.m_typeProbleme = 2;
        dichromate.m_propRedox = 1;
        CDataEspece cr3 = Espece(34, {"Cr3+"}, 0, kNatureAcideLewis, 3.0, 6);
        cr3.m_propRedox = 1;
        CDataEspece fe2 = Espece(12, {"Fe2+"}, 0, kNatureAcideLewis, 2.0, 7);
        fe2.m_masse = 55.8;
        fe2.m_charge = 2;
        CDataEspece fe3 = Espece(13, {"Fe3+"}, 0, kNatureAcideLewis, 3.0, 7);
        fe3.m_masse = 55.8;
        fe3.m_charge = 3;
        fe2.m_propRedox = 1;
        fe3.m_propRedox = 1;
        CDataEspece ce4 = Espece(60, {"Ce4+"}, 0, kNatureAcideLewis, 4.0, 8);
        ce4.m_propRedox = 1;
        ce4.m_masse = 140.1;
        CDataEspece ce3 = Espece(61, {"Ce3+"}, 0, kNatureAcideLewis, 3.0, 8);
        ce3.m_masse = 140.1;
        ce3.m_propRedox = 1;
        for (CDataEspece* e : {&h, &oh, &na, &cl, &ac, &ox, &chromate, &dichromate, &cr3, &fe2, &fe3, &ce4, &ce3}) {
            int id = 0;
            m_base.GetEspeceListe()->Add(*e, id, false);
        }
        Compose(1, "HCl", {1, 8, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, 2, 36.5);
        Compose(2, "NaOH", {2, 7, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, 2, 40.0);
        Compose(3, "CH3COOH", {17, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, 1, 60.0);
        Compose(4, "Na2C2O4", {7, 40, 0, 0}, {0, 0, 0, 0}, {2, 1, 0, 0}, 2, 134.0);
        Compose(5, "NaCl", {7, 8, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, 2, 58.5);
        Compose(6, "H2C2O4", {40, 0, 0, 0}, {2, 0, 0, 0}, {1, 0, 0, 0}, 1, 90.0);
        Compose(7, "K2Cr2O7", {7, 32, 0, 0}, {0, 0, 0, 0}, {2, 1, 0, 0}, 2, 294.2);
        Compose(10, "FeCl3", {13, 8, 0, 0}, {0, 0, 0, 0}, {1, 3, 0, 0}, 2, 162.2);
        Compose(11, "Na2CrO4", {7, 33, 0, 0}, {0, 0, 0, 0}, {2, 1, 0, 0}, 2, 162.0);
        int id = 0;
        m_base.GetSystemeRedoxListe()->AddSysteme(std::make_unique<CSystemeRedox>(7, "Fer", "Fe", 0), id, false);
        m_base.GetSystemeRedoxListe()->AddSysteme(std::make_unique<CSystemeRedox>(8, "Cérium", "Ce", 0), id,
                                                  false);
        m_base.GetSystemeRedoxListe()->AddSysteme(std::make_unique<CSystemeRedox>(6, "Chrome", "Cr", 0), id,
                                                  false);
        Equation(12, 13, 7, 0.77, "Fe3+", "Fe2+");
        Equation(34, 32, 6, 1.33, "(Cr2O7)2-", "Cr3+", 6, 1, 2);
        Equation(61, 60, 8, 1.44, "Ce4+", "Ce3+");
        // Fe3+ with Cl-: two complexes, the second disabled; with oxalate: three; with HO-: one complex and a
        // precipitate.
        Cplx(13, 8, "Fe3+", "Cl-", {1.5, 2.1, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, 0.0, 0, 0, 0);
        Cplx(13, 40, "Fe3+", "(C2O4)2-", {9.4, 16.2, 20.2, 0, 0, 0}, {1, 1, 1, 0, 0, 0}, 0.0, 0, 0, 0);
        Cplx(13, 2, "Fe3+", "HO-", {11.8, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, 38.0, 1, 1, 3);
        Compose(8, "FeCl2", {12, 8, 0, 0}, {0, 0, 0, 0}, {1, 2, 0, 0}, 2, 126.7);
        Compose(9, "Ce(SO4)2", {60, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, 1, 332.2);
    }
    ~BaseEspecesTest() { SetSorvekDataBase(m_avant); }
    BaseEspecesTest(const BaseEspecesTest&) = delete;
    BaseEspecesTest& operator=(const BaseEspecesTest&) = delete;

    void Compose(int id, const char* nom, std::array<int, 4> especes, std::array<int, 4> formes,
                 std::array<int, 4> unites, int nb, double masse) {
        CDataCompose c(id, nom, 0, id, 0, nb, especes, formes, unites, 0, masse, 0, 0);
        int ident = id;
        m_base.GetComposeListe()->AddCompose(c, ident, false);
    }

    void Equation(int idRed, int idOx, int systeme, double e0, const char* ox, const char* red, int electrons = 1,
                  int coeffOx = 1, int coeffRed = 1) {
        auto e = std::make_unique<CDataEquationRedox>();
        e->m_id = idRed * 1000 + idOx;
        e->m_refRedoxId = systeme;
        e->m_E0 = e0;
        e->m_formuleOx = ox;
        e->m_formuleRed = red;
        e->m_nNernst = electrons;
        e->m_coeffOx = coeffOx;
        e->m_coeffRed = coeffRed;
        e->m_fAutoRedox = 1;
        m_base.GetEquationRedoxListe()->Add(std::move(e));
    }

    void Cplx(int cation, int ligand, const char* fc, const char* fl, std::array<double, 6> logBeta,
              std::array<int, 6> autoCplx, double pKs, int autoPcpt, int coeffC, int coeffL) {
        auto c = std::make_unique<CDataCplx>();
        c->m_id = MakeIdCplx(cation, ligand);
        c->m_formuleCation = fc;
        c->m_formuleLigand = fl;
        c->m_logBeta = logBeta;
        c->m_autoCplx = autoCplx;
        c->m_pKs = pKs;
        c->m_autoPcpt = autoPcpt;
        c->m_coeffCationPcpt = coeffC;
        c->m_coeffLigandPcpt = coeffL;
        m_base.GetCplxListe()->Append(std::move(c));
    }

    CSorvekDataBase m_base;

private:
    CSorvekDataBase* m_avant = nullptr;
};

// Atom counts read the element table of the shipped main database.
class TableElements {
public:
    TableElements() : m_avant(GetMainDatabase()) {
        m_db.Open(CheminBaseMolvaria(), true);
        SetMainDatabase(&m_db);
        ResetElementCache();
    }
    ~TableElements() {
        SetMainDatabase(m_avant);
        ResetElementCache();
    }
    TableElements(const TableElements&) = delete;
    TableElements& operator=(const TableElements&) = delete;

private:
    CDaoDatabase m_db;
    CDaoDatabase* m_avant;
};

