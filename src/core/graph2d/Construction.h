#pragma once

#include "core/platform/Geometry.h"
#include "core/platform/Object.h"

#include <array>
#include <string>
#include <vector>

// The user's constructions over one graph (straight lines, tangents, recall lines, abaques, parallels,
// moments) and the labelled points that studies hand to the drawing layer, in the units of the axes.
// Each item has its values in the arrays of its kind and one property text of "#"-joined fields.
class CConstruction : public CObject {
    DECLARE_SERIAL(CConstruction)
public:
    CConstruction() = default;
    CConstruction(const CConstruction&) = default;
    CConstruction& operator=(const CConstruction&) = default;

    void Reset();
    void Copy(const CConstruction& other) { *this = other; }
    void Serialize(CArchive& ar) override;

    // Straight lines. Indexes outside a kind's range: reads return false, changes do nothing, removals
    // return -1.
    void AddDroite(double x1, double y1, double x2, double y2);
    void AddCoefficientsDroite(int ligne, double pente, double ordonnee);
    void SetPointsDroite(int i, double x1, double y1, double x2, double y2);
    void SetCoefficientsDroite(int i, int ligne, double pente, double ordonnee);
    bool GetCoefficientsDroite(int i, int ligne, double& pente, double& ordonnee) const;
    bool GetDroite(int i, double& x1, double& y1, double& x2, double& y2) const;
    void SetProprietesDroite(int i, COLORREF couleur, int epaisseur, int affichage, int texteId,
                             const std::string& nomX, const std::string& nomY);
    bool GetProprietesDroite(int i, COLORREF& couleur, int& epaisseur, int& affichage, int& texteId,
                             std::string& nomX, std::string& nomY) const;
    void SetAffichageDroite(int i, int affichage, int texteId, const std::string& nomX, const std::string& nomY);
    int GetTexteIdDroite(int i) const;
    std::string GetEquationDroite(int i) const;
    int RemoveDroite(int i);
    void ClearDroites(std::vector<int>& texteIds);

    void AddTangente(double x1, double y1, double x2, double y2, double x3, double y3);
    void SetTangente(int i, double x1, double y1, double x2, double y2, double x3, double y3);
    bool GetTangente(int i, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3) const;
    void RemoveTangente(int i);
    void ClearTangentes();
    void SetProprietesTangente(int i, COLORREF couleur, int epaisseur);
    bool GetProprietesTangente(int i, COLORREF& couleur, int& epaisseur) const;

    void AddRappel(double x, double y);
    void SetRappel(int i, double x, double y);
    bool GetRappel(int i, double& x, double& y) const;
    void RemoveRappel(int i);
    void ClearRappels();
    void SetProprietesRappel(int i, COLORREF couleur, int epaisseur);
    bool GetProprietesRappel(int i, COLORREF& couleur, int& epaisseur) const;

    void AddAbaque(double x, double y);
    void SetAbaque(int i, double x, double y);
    bool GetAbaque(int i, double& x, double& y) const;
    void SetProprietesAbaque(int i, COLORREF couleur, int epaisseur, int affichage, int texteId,
                             const std::string& nomX, const std::string& nomPente);
    bool GetProprietesAbaque(int i, COLORREF& couleur, int& epaisseur, int& affichage, int& texteId,
                             std::string& nomX, std::string& nomPente) const;
    int GetTexteIdAbaque(int i) const;
    std::string GetTexteAbaque(int i) const;
    int RemoveAbaque(int i);
    void ClearAbaques(std::vector<int>& texteIds);

    void AddParallele(double distance);
    void SetParallele(int i, double distance);
    bool GetParallele(int i, double& distance) const;
    void SetProprietesParallele(int i, COLORREF couleur, int epaisseur, int affichage, int texteId,
                                const std::string& nom);
    bool GetProprietesParallele(int i, COLORREF& couleur, int& epaisseur, int& affichage, int& texteId,
                                std::string& nom) const;
    int GetTexteIdParallele(int i) const;
    std::string GetTexteParallele(int i) const;
    int RemoveParallele(int i);
    void ClearParalleles(std::vector<int>& texteIds);

    void AddMoment(double x, double y, double x1, double x2);
    void SetMoment(int i, double x, double y, double x1, double x2);
    bool GetPointMoment(int i, double& x, double& y) const;
    bool GetMoment(int i, double& x, double& y, double& x1, double& x2) const;
    void SetProprietesMoment(int i, COLORREF couleur, int epaisseur, int affichage, int texteId,
                             const std::string& nomX, const std::string& nomPente);
    bool GetProprietesMoment(int i, COLORREF& couleur, int& epaisseur, int& affichage, int& texteId,
                             std::string& nomX, std::string& nomPente) const;
    int GetTexteIdMoment(int i) const;
    std::string GetTexteMoment(int i) const;
    int RemoveMoment(int i);
    void ClearMoments(std::vector<int>& texteIds);

    // Labels handed by the studies to the drawing layer. Without keepSeparate, a label of the same text is
    // moved to the midpoint instead of a new one being added.
    void AddLabel(double x, double y, const std::string& texte, bool keepSeparate, int numero, char code);
    void SetLabel(int i, double x, double y, const std::string& texte, int numero, char code);
    bool GetLabel(int i, double& x, double& y, std::string& texte, int& numero, int& code) const;
    void SetLabelText(int i, const std::string& texte);
    void RemoveLabels(int code);
    // 1 letters (A..Z, AA..YZ, then A again), 2 numbers from 1, 3 empty texts; other styles change nothing.
    void NumberLabels(int style);
    void ClearLabels();
    // True when each counter matches the arrays of its kind.
    bool CompteursCoherents() const;

    // One counter per kind, each equal to the number of items of its kind.
    int m_nbTangentes = 0;
    int m_nbDroites = 0;
    int m_nbRappels = 0;
    int m_nbAbaques = 0;
    int m_nbParalleles = 0;
    int m_nbMoments = 0;
    int m_nbLabels = 0;

    std::vector<double> m_droiteX; // x1, x2 of line i at 2i and 2i + 1
    std::vector<double> m_droiteY;
    std::array<std::vector<double>, 2> m_droitePentes;    // against the main, then the secondary ordinate
    std::array<std::vector<double>, 2> m_droiteOrdonnees; // a vertical line: slope 1e100, intercept its x
    std::vector<std::string> m_droiteProprietes;          // colour#width#display#text id#x name#y name
    std::vector<double> m_tangenteX;                      // three points of tangent i at 3i, 3i + 1, 3i + 2
    std::vector<double> m_tangenteY;
    std::array<std::vector<double>, 2> m_tangenteReserve; // always empty; kept for the files
    std::vector<std::string> m_tangenteProprietes;        // colour#width
    std::vector<double> m_rappelX;
    std::vector<double> m_rappelY;
    std::vector<std::string> m_rappelProprietes; // colour#width
    std::vector<double> m_abaqueX;
    std::vector<double> m_abaqueY;
    std::vector<std::string> m_abaqueProprietes; // colour#width#display#text id#x name#slope name
    std::vector<double> m_paralleleDistance;
    std::vector<std::string> m_paralleleProprietes; // colour#width#display#text id#name
    std::vector<double> m_momentX;
    std::vector<double> m_momentY;
    std::array<std::vector<double>, 2> m_momentBornes; // abscissas of the two ends of the horizontal
    std::vector<std::string> m_momentProprietes;       // colour#width#display#text id#x name#slope name
    std::vector<double> m_labelX;
    std::vector<double> m_labelY;
    std::vector<std::string> m_labelTextes; // text#number#code character
};
