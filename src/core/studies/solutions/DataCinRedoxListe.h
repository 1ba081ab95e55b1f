#pragma once

#include "core/platform/Object.h"
#include "core/species/ListeObjets.h"
#include "core/studies/solutions/DataCinRedox.h"

#include <string>
#include <vector>

class CDataCourbe;

// The redox systems of one electrode (or of the general study, index 0) with their plotting ranges, the pH
// of their solution, the electrode surface and whether the currents are summed, with or without water.
class CDataCinRedoxListe : public CObject {
    DECLARE_SERIAL(CDataCinRedoxListe)
public:
    static constexpr int kNbPoints = 500; // the potential step is (E max - E min) / 500

    explicit CDataCinRedoxListe(int index = 0);
    CDataCinRedoxListe(const CDataCinRedoxListe& other);
    CDataCinRedoxListe& operator=(const CDataCinRedoxListe& other);
    ~CDataCinRedoxListe() override = default;

    // Version 1: the systems with their class, then the ranges, pH, index, flags and surface.
    void Serialize(CArchive& ar) override;

    virtual void SetParametres(int sansSurface, int somme, int eau, double surface);
    // Deletes the systems; every field but the index takes its default.
    virtual void Reset();
    virtual std::string GetTitre() const;

    // The fields, each followed by "#", then the systems' texts joined by "#".
    std::string GetTexte() const;
    // Appends the systems of the text to those already here; the system count is bounded by the system
    // fields the text holds.
    void SetTexte(const std::string& texte);

    void SetpH(double pH);
    void GetLimites(double& Emin, double& Emax, double& imin, double& imax) const;
    void SetLimites(double Emin, double Emax, double imin, double imax);

    // The current at E in A/cm2 of the list (sum flag: every system plus the chosen water currents) or of
    // one system.
    double GetCourantTotal(double E) const;
    double GetCourantSysteme(int index, double E) const;

    // Points (E, i in mA, or mA/cm2 without surface) for E = E min + k (E max - E min)/500 below E max, those
    // with i outside [i min, i max] or not finite left out; the summed current or that of the system given.
    int RemplirCourbe(CDataCourbe& courbe, int systeme) const;
    // The same points (summed, or the first system) as two ":"-joined texts.
    void GetTextesCourbe(std::string& potentiels, std::string& courants) const;
    // The same points as numbers, at full precision.
    void GetPointsCourbe(std::vector<double>& potentiels, std::vector<double>& courants) const;
    // Along the same points (summed, or the first system), the first two neighbours whose potentials
    // (parPotentiel) or currents enclose valeur: lue is the other quantity of the nearer one, the second on a
    // tie. False when no two neighbours enclose it. Stops there rather than computing the whole curve.
    bool LireValeurEncadree(bool parPotentiel, double valeur, double& lue) const;

    int GetSize() const { return static_cast<int>(m_systemes.size()); }
    CDataCinRedox* GetAt(int i) { return i >= 0 && i < GetSize() ? m_systemes[static_cast<std::size_t>(i)].get() : nullptr; }
    const CDataCinRedox* GetAt(int i) const {
        return i >= 0 && i < GetSize() ? m_systemes[static_cast<std::size_t>(i)].get() : nullptr;
    }
    void Add(const CDataCinRedox& systeme) { m_systemes.push_back(std::make_unique<CDataCinRedox>(systeme)); }
    void RemoveAll() { m_systemes.clear(); }
    int GetIndex() const { return m_index; }

    double m_Emin = -1.0;
    double m_Emax = 2.0;
    double m_imin = -5.0;
    double m_imax = 5.0;
    double m_pH = 7.0;
    int m_sansSurface = 0;
    int m_somme = 0;
    int m_eau = 0; // 1 oxidation of water, 2 reduction, 3 both; read only with the sum flag
    double m_surface = 1.0;

private:
    class Loi;
    // ajouter may answer false to stop.
    template <typename F> void points(int systeme, F&& ajouter) const;

    ListeObjets<CDataCinRedox> m_systemes;
    int m_index = 0;
};
