#pragma once

#include "core/graph2d/Echelle.h"
#include "core/graph2d/Label.h"
#include "core/graph2d/OwnedArray.h"
#include "core/platform/Object.h"

#include <string>

// One axis of a graph: index 0 abscissa, 1 main ordinate, 2 secondary ordinate.
class CDataAxe : public CObject {
    DECLARE_SERIAL(CDataAxe)
public:
    // Title priorities: a study's ordinary title, a title the next ordinary one may replace, the user's.
    enum : int { kPrioriteEtude = 0, kPrioriteProvisoire = 1, kPrioriteUtilisateur = 2 };

    CDataAxe() = default;
    CDataAxe(const CDataAxe&) = default;
    CDataAxe& operator=(const CDataAxe&) = default;
    void Copy(const CDataAxe& other) { *this = other; }

    void Serialize(CArchive& ar) override;

    // The title changes only for a priority at least the stored one; a provisional title is then
    // stored at the ordinary priority, so that the next ordinary title replaces it.
    void SetTitre(int priorite, const std::string& titre);
    std::string GetTitre() const { return m_titre; }
    // The title of the axis's quantity, transformation and function text (the given name replacing the
    // quantity's own label when not empty), set with that priority.
    void SetTitreAuto(int priorite, const std::string& nomDonne, const std::string& variable);

    std::string GetFonction() const { return m_fonction; }
    void SetFonction(const std::string& fonction) { m_fonction = fonction; }
    std::string GetListeCourbes() const { return m_listeCourbes; }
    void SetListeCourbes(const std::string& liste) { m_listeCourbes = liste; }
    std::string GetListeIndicateurs() const { return m_listeIndicateurs; }
    void SetListeIndicateurs(const std::string& liste) { m_listeIndicateurs = liste; }

    // Selections are "tous" (any case), empty (nothing) or integers separated by ",".
    bool IsInListeCourbes(int n) const { return IsInListe(m_listeCourbes, n); }
    bool IsInListeIndicateurs(int n) const { return IsInListe(m_listeIndicateurs, n); }
    static bool IsInListe(const std::string& liste, int n);

    CEchelle m_echelle;
    int m_index = -1;
    int m_grandeur = -1;       // quantity code (2 pH, 5 concentration, 27 time ...)
    int m_item = 0;            // which entry of a quantity that exists once per species
    int m_transformation = -1; // 1000 the quantity itself, 1100 derivative, 1700 user expression ...
    int m_graduation = 1;      // positive: the graduation is drawn
    std::string m_fonction;    // user expression (transformation 1700) or a time interval as text
    int m_prioriteTitre = kPrioriteEtude;
    std::string m_titre;
    std::string m_listeCourbes = "tous";
    std::string m_listeIndicateurs;
    double m_borneMin = 0.0; // natural range of the quantity (0 to 14 for pH)
    double m_borneMax = 0.0;
    COwnedArray<CLabel> m_labels;    // graduation labels
    double m_volumeReference = 10.0; // titration abscissa: the volume for which x = 1
};
