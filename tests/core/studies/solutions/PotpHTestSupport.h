#pragma once

#include "core/app/Databases.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/SorvekDataBase.h"
#include "core/studies/solutions/PotpH.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Element systems written in the tests: the balancers read element data from the shipped main database, and
// the systems' names and symbols come from the built-in redox systems (3 Fer "Fe", 4 Cuivre "Cu", 2 Argent
// "Ag", 9 Chrome "Cr", 28 Phosphore "P").
class PotpHFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = new CDaoDatabase;
        s_db->Open(std::string(MOLVARIA_SHARE_DIR) + "/Bases/Base Molvaria", true);
    }
    static void TearDownTestSuite() {
        delete s_db;
        s_db = nullptr;
    }
    void SetUp() override {
        m_precedenteDb = GetMainDatabase();
        SetMainDatabase(s_db);
        ResetElementCache();
        m_base.GetSystemeRedoxListe()->FillDefault();
        m_precedente = SetSorvekDataBase(&m_base);
        CDataEspece ammoniac = Espece(150, "NH3", 0.0, -1);
        int id = 0;
        m_base.GetEspeceListe()->Add(ammoniac, id, false);
    }
    void TearDown() override {
        SetSorvekDataBase(m_precedente);
        SetMainDatabase(m_precedenteDb);
        ResetElementCache();
    }

    static CDataEspece Espece(int id, const std::string& formule, double degre, int systeme, int etat = 0) {
        CDataEspece e;
        e.m_id = id;
        e.m_formules = {formule, "", "", "", ""};
        e.m_degre = degre;
        e.m_refRedox = systeme;
        e.m_etat = etat;
        return e;
    }
    static CDataEquationRedox Equation(int idOx, int idRed, const std::string& ox, const std::string& red, double E0,
                                       int n, int coeffOx, int coeffRed, int coeffH, int coeffH2O, int systeme) {
        CDataEquationRedox q;
        q.m_id = idRed * 1000 + idOx;
        q.m_refRedoxId = systeme;
        q.m_formuleOx = ox;
        q.m_formuleRed = red;
        q.m_E0 = E0;
        q.m_nNernst = n;
        q.m_coeffOx = coeffOx;
        q.m_coeffRed = coeffRed;
        q.m_coeffH = coeffH;
        q.m_coeffH2O = coeffH2O;
        return q;
    }
    static CDataCplx Complexe(int cation, int ligand, const std::string& fc, const std::string& fl, int a, int b,
                              double pKs, std::vector<double> logBeta = {}) {
        CDataCplx c;
        c.m_id = MakeIdCplx(cation, ligand);
        c.m_formuleCation = fc;
        c.m_formuleLigand = fl;
        c.m_coeffCationPcpt = a;
        c.m_coeffLigandPcpt = b;
        c.m_pKs = pKs;
        for (std::size_t i = 0; i < logBeta.size() && i < 6; ++i)
            c.m_logBeta[i] = logBeta[i];
        return c;
    }

    struct Listes {
        CDataEspeceListe especes;
        CDataEquationRedoxListe equations;
        CDataCplxListe complexes;
        void Add(CDataEspece e) {
            int id = 0;
            especes.Add(e, id, false);
        }
        void Add(const CDataEquationRedox& q) { equations.Add(std::make_unique<CDataEquationRedox>(q)); }
        void Add(const CDataCplx& c) { complexes.Append(std::make_unique<CDataCplx>(c)); }
    };

    // Iron: Fe(s), Fe2+ and Fe3+ with their hydroxides (no hydroxo complex).
    static Listes Fer() {
        Listes l;
        l.Add(Espece(11, "Fe", 0, 3, 1));
        l.Add(Espece(12, "Fe2+", 2, 3));
        l.Add(Espece(13, "Fe3+", 3, 3));
        l.Add(Equation(13, 12, "Fe3+", "Fe2+", 0.77, 1, 1, 1, 0, 0, 3));
        l.Add(Equation(12, 11, "Fe2+", "Fe", -0.44, 2, 1, 1, 0, 0, 3));
        l.Add(Complexe(12, 2, "Fe2+", "HO-", 1, 2, 16.31));
        l.Add(Complexe(13, 2, "Fe3+", "HO-", 1, 3, 38.55));
        return l;
    }

    static bool Calculer(CPotpH& p, const Listes& l, double C, int systeme, int abscisse = 2,
                         std::vector<int> masque = {}, int convention = 0) {
        int nb = 0;
        return p.Calculer(l.especes, l.complexes, l.equations, masque, C, convention, 0.06, systeme, abscisse, nb);
    }

    // The potential of a list's polyline at x, from the segment covering x.
    static double PotentielEn(const CFrontiereListe& liste, double x) {
        for (const auto& s : liste)
            if (s->m_x1 <= x && x <= s->m_x2) return s->GetPotentiel(x);
        ADD_FAILURE() << "no segment at " << x;
        return 0.0;
    }

    static inline CDaoDatabase* s_db = nullptr;
    CDaoDatabase* m_precedenteDb = nullptr;
    CSorvekDataBase m_base;
    CSorvekDataBase* m_precedente = nullptr;
};
