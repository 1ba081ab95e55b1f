#pragma once

#include "core/app/Databases.h"
#include "core/platform/DaoDatabase.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/SorvekDataBase.h"
#include "core/studies/solutions/PotpH.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The boundary convention of a system under test, with its total concentration.
struct ConventionEpH {
    double C = 1.0;
    int convention = 2;
};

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

    // Copper: Cu(s), Cu+ and Cu2+ with the potentials of their two couples (coeffH the H+ of the first).
    static Listes Cuivre(double E0CuI, double E0CuII, int coeffH = 0) {
        Listes l;
        l.Add(Espece(19, "Cu", 0, 4, 1));
        l.Add(Espece(20, "Cu+", 1, 4));
        l.Add(Espece(21, "Cu2+", 2, 4));
        l.Add(Equation(20, 19, "Cu+", "Cu", E0CuI, 1, 1, 1, coeffH, 0, 4));
        l.Add(Equation(21, 20, "Cu2+", "Cu+", E0CuII, 1, 1, 1, 0, 0, 4));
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

    // The potential of a degree's upper (lower) frontier at x, whichever form holds it; the lists after
    // dismutation, or before it (initiales). NaN where no segment covers x.
    static double FrontiereEn(const CDataDegre& D, bool haut, double x, bool initiales = false) {
        for (int j = 0; j < D.GetSize(); ++j) {
            const CEspeceEpH& e = D[j];
            const CFrontiereListe& liste =
                initiales ? (haut ? e.GetInitialHaut() : e.GetInitialBas()) : (haut ? e.GetHaut() : e.GetBas());
            for (const auto& s : liste)
                if (s->m_x1 <= x && x <= s->m_x2) return s->GetPotentiel(x);
        }
        return std::nan("");
    }

    // The degrees (by index) whose domains a vertical line at x crosses after dismutation: those with a
    // frontier over x, above them or below them; a lone degree fills the plane.
    static std::vector<int> DegresTraverses(const CPotpH& p, double x) {
        if (p.GetSize() == 1) return {0};
        std::vector<int> degres;
        for (int i = 0; i < p.GetSize(); ++i)
            if (!std::isnan(FrontiereEn(p[i], true, x)) || !std::isnan(FrontiereEn(p[i], false, x)))
                degres.push_back(i);
        return degres;
    }

    // The boundary convention's term slope / n . log10(Ox^a / Red^b) of the couple of two forms of degrees
    // dRed < dOx, per atom of the element: slope / (dOx - dRed) . (log10 [Ox] / Ao - log10 [Red] / Ar), a
    // solid form at activity 1, a dissolved one at C / (2 A) beside a dissolved partner, else C / A
    // (convention 0; C / 2 and C for convention 1; every activity 1 for convention 2).
    static double TermeConvention(const CEspeceEpH& red, double dRed, const CEspeceEpH& ox, double dOx,
                                  double C, int convention, double pente = 0.06) {
        // A generic species (Ox1, Red1) does not name its element: one atom of it.
        auto atomes = [](const CEspeceEpH& f) { return std::max(1.0, static_cast<double>(f.m_nbAtomes)); };
        auto logActivite = [&](const CEspeceEpH& f, bool partenaireDissous) {
            if (f.m_etat != 0 || convention == 2) return 0.0;
            const double A = convention == 0 ? atomes(f) : 1.0;
            return std::log10(C / (partenaireDissous ? 2.0 * A : A));
        };
        return pente / (dOx - dRed) *
               (logActivite(ox, red.m_etat == 0) / atomes(ox) -
                logActivite(red, ox.m_etat == 0) / atomes(red));
    }

    static const CEspeceEpH* FormeNommee(const CDataDegre& D, const std::string& formule) {
        for (int j = 0; j < D.GetSize(); ++j)
            if (D[j].m_formule == formule) return &D[j];
        return nullptr;
    }
    // The segment over x of the redox line between degrees i and i + 1, before dismutation.
    static const CFrontiere* SegmentInitial(const CPotpH& p, int i, double x) {
        for (int j = 0; j < p[i].GetSize(); ++j)
            for (const auto& s : p[i][j].GetInitialHaut())
                if (s->m_x1 <= x && x <= s->m_x2) return s.get();
        return nullptr;
    }

    // At x, the stable degrees are the vertices of the lower convex hull of the points (degree, n.E), n.E
    // summed from the lowest degree along the redox lines (ligne(k, x): the line between degrees k and k +
    // 1). The diagram after dismutation must cross exactly those degrees, each frontier between two of them
    // lying on the line of their couple: with every activity 1, the hull's edge; under another convention,
    // the edge of the same hull drawn with the standard lines (each redox line without its convention's term)
    // plus the term of the two forms that remain. False, with nothing checked, where a point lies on the hull
    // within rounding, or within what the conventions' terms may move it (a few millivolts).
    static bool VerifierEnveloppe(const CPotpH& p, double x, const std::function<double(int, double)>& ligne,
                                  const ConventionEpH& convention = {}) {
        const bool termes = convention.convention != 2;
        const int n = p.GetSize();
        std::vector<double> d;
        std::vector<const CEspeceEpH*> formes; // the form of each degree at x, named by the redox lines
        for (int i = 0; i < n; ++i) {
            d.push_back(p[i].m_degre);
            const CFrontiere* s = n > 1 ? SegmentInitial(p, i + 1 < n ? i : i - 1, x) : nullptr;
            formes.push_back(s ? FormeNommee(p[i], i + 1 < n ? s->m_nomReduit : s->m_nomOxyde) : nullptr);
            if (termes && !formes.back()) return false;
        }
        auto terme = [&](int a, int b) {
            return termes ? TermeConvention(*formes[a], d[a], *formes[b], d[b], convention.C,
                                            convention.convention)
                          : 0.0;
        };
        std::vector<double> G;
        std::vector<double> Gs; // without the conventions' terms
        for (int i = 0; i < n; ++i) {
            G.push_back(i == 0 ? 0.0 : G.back() + (d[i] - d[i - 1]) * ligne(i - 1, x));
            Gs.push_back(i == 0 ? 0.0 : Gs.back() + (d[i] - d[i - 1]) * (ligne(i - 1, x) - terme(i - 1, i)));
        }
        // Above the chord of its neighbours in the hull, a point is no vertex.
        auto ecart = [&](int a, int b, int c) {
            return G[b] - (G[a] + (G[c] - G[a]) * (d[b] - d[a]) / (d[c] - d[a]));
        };
        std::vector<int> h;
        for (int i = 0; i < n; ++i) {
            while (h.size() >= 2 && ecart(h[h.size() - 2], h.back(), i) >= 0)
                h.pop_back();
            h.push_back(i);
        }
        const double arrondi = termes ? 0.02 : 1e-6;
        for (std::size_t k = 0; k + 1 < h.size(); ++k)
            for (int i = h[k] + 1; i < h[k + 1]; ++i)
                if (ecart(h[k], i, h[k + 1]) < arrondi) return false;
        for (std::size_t k = 1; k + 1 < h.size(); ++k)
            if (-ecart(h[k - 1], h[k], h[k + 1]) < arrondi) return false;
        EXPECT_EQ(DegresTraverses(p, x), h) << "x = " << x;
        for (std::size_t k = 0; k + 1 < h.size(); ++k) {
            const int a = h[k], b = h[k + 1];
            const double couple = (Gs[b] - Gs[a]) / (d[b] - d[a]) + terme(a, b);
            EXPECT_NEAR(FrontiereEn(p[a], true, x), couple, 1e-6) << "x = " << x;
            EXPECT_NEAR(FrontiereEn(p[b], false, x), couple, 1e-6) << "x = " << x;
        }
        return true;
    }

    static inline CDaoDatabase* s_db = nullptr;
    CDaoDatabase* m_precedenteDb = nullptr;
    CSorvekDataBase m_base;
    CSorvekDataBase* m_precedente = nullptr;
};
