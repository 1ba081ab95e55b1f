#pragma once

#include "core/graph2d/Construction.h"
#include "core/graph2d/DataAxe.h"
#include "core/graph2d/DataCourbe.h"
#include "core/graph2d/InfoGraphe.h"
#include "core/graph2d/OwnedArray.h"
#include "core/graph2d/ZoneIndicateur.h"
#include "core/platform/Object.h"

#include <array>
#include <string>
#include <vector>

class CGrapheDocument;

// One 2D graph: the curves of the studies, of the spreadsheet and of the calculator, indicator zones,
// three axes, the appearance, the user's constructions, and the bookkeeping of which simulations are
// plotted in it and which of them still have to redraw their curves.
class CDataGraphe : public CObject {
    DECLARE_SERIAL(CDataGraphe)
public:
    enum : int { kAxeX = 0, kAxeY = 1, kAxeYY = 2 };
    static constexpr const char* kTitreDefaut = "Graphe non défini";

    explicit CDataGraphe(int numero = 0);
    CDataGraphe(const CDataGraphe& other) = default;
    CDataGraphe(CDataGraphe&& other) = default;
    // Everything but the study text, which stays the kinetics study's note on this very graph.
    CDataGraphe& operator=(const CDataGraphe& other);
    CDataGraphe& operator=(CDataGraphe&& other) = default;

    // Resets the chosen parts; they are applied in the order curves, points, axes, ids, spreadsheet
    // curves, calculator curves.
    void Reset(bool ids, bool points, bool axes, bool courbes, bool courbesTableur, bool courbesCalculatrice);
    void ResetAll() { Reset(true, true, true, true, true, true); }
    void Serialize(CArchive& ar) override;

    // Curves owned by the simulation: their points cleared (keep set) or the curves removed.
    void RemoveCourbesSimulation(int id, bool keep);

    // Plot bookkeeping.
    void SetTypeSimulation(int type);
    void SetModeEtude(int mode) { m_modeEtude = mode; }
    void AddSimulation(int id);
    bool HasSimulation(int id) const;
    bool IsSimulationPending(int id) const;
    // With start, every attached simulation is pending again and the points (and the axes with
    // resetAxes) are cleared; without it, the simulation id has drawn itself.
    void PrepareRedraw(bool start, bool resetAxes, int id);
    // The document may be null; it is asked to remove the drawing objects made from point labels
    // when the plot changes.
    void SetModeTrace(int type, bool variante, bool reseau, CGrapheDocument* document);
    void EndPlot();
    void ResetPlotPass();
    void SetPlotMarker(int marqueur) { m_marqueurTrace = marqueur > 0 ? marqueur : 0; }
    void SetLastSimulation(bool set);

    // "Graphe n°" and the number + 1.
    std::string GetNom() const;
    void SetTitre(const std::string& titre) { m_titre = titre; }
    std::string GetTitre() const { return m_titre; }

    // An axis index outside the array is ignored (an empty title is read).
    void SetTitreAxe(int priorite, int axe, const std::string& titre);
    void SetTitreAxeX(int priorite, const std::string& titre) { SetTitreAxe(priorite, kAxeX, titre); }
    void SetTitreAxeY(int priorite, const std::string& titre) { SetTitreAxe(priorite, kAxeY, titre); }
    void SetTitreAxeYY(int priorite, const std::string& titre) { SetTitreAxe(priorite, kAxeYY, titre); }
    std::string GetTitreAxe(int axe) const;
    // CDataAxe::SetTitreAuto on that axis; an index outside the array is ignored.
    void SetTitreAxeAuto(int priorite, int axe, const std::string& nomDonne, const std::string& variable);

    COwnedArray<CDataAxe>& GetAxes() { return m_axes; }
    const COwnedArray<CDataAxe>& GetAxes() const { return m_axes; }
    // A graph always has its three axes (a loaded graph that lacks some gets them).
    CDataAxe& GetAxeX() { return m_axes[kAxeX]; }
    CDataAxe& GetAxeY() { return m_axes[kAxeY]; }
    CDataAxe& GetAxeYY() { return m_axes[kAxeYY]; }
    const CDataAxe& GetAxeX() const { return m_axes[kAxeX]; }
    const CDataAxe& GetAxeY() const { return m_axes[kAxeY]; }
    const CDataAxe& GetAxeYY() const { return m_axes[kAxeYY]; }
    CInfoGraphe& GetInfoGraphe() { return m_infoGraphe; }
    const CInfoGraphe& GetInfoGraphe() const { return m_infoGraphe; }
    CConstruction& GetConstruction() { return m_construction; }
    const CConstruction& GetConstruction() const { return m_construction; }

    // The data ranges for the layout, settled against the scales: an imposed scale gives its bounds,
    // an automatic one receives the data range. With no point, min > max (1e10 and -1e10).
    void GetRange(double& xmin, double& xmax, double& ymin, double& ymax);
    void GetRangeYY(int axe, double& ymin, double& ymax);

    COwnedArray<CDataCourbe> m_courbes; // the studies' curves

    // The plot pass (not stored).
    int m_typeTrace = -1;
    bool m_variante = true;
    bool m_reseauPasse = false;
    int m_marqueurTrace = -1; // 1 during a plot; 2 to 5 after the graph dialogs; -1 idle
    int m_edition = 0;

    int m_stylesUtilisateur = 0; // 1 once the user changed the presentation or the legends
    int m_proprietaireAxes = -1; // -1 nobody since the reset, 0 a study, 1 and 2 the spreadsheet
    int m_reseau = 0;            // the last plotted simulation has a family of curves
    int m_numero = 0;            // from 0; shown as number + 1
    int m_typeSimulation = -1;   // study type code
    int m_modeEtude = -1;        // the study's sub-kind
    int m_derniereSimulation = 1;
    std::vector<int> m_simulations; // attached, each once, in order of attachment
    std::vector<int> m_aTracer;     // still to redraw; a drawn id is overwritten with -1
    CInfoGraphe m_infoGraphe;
    COwnedArray<CDataAxe> m_axes;
    std::string m_titre = kTitreDefaut;
    std::array<std::vector<std::string>, 4> m_listesLabels; // names the studies hand to their axis dialogs
    CConstruction m_construction;
    COwnedArray<CDataCourbe> m_courbesTableur;
    COwnedArray<CDataCourbe> m_courbesCalculatrice;
    COwnedArray<CZoneIndicateur> m_zones;
    std::string m_texteEtude; // stored by the kinetics study for its ordinate dialog

private:
    void resetAxes();
    void ensureAxes();
    void widenRange(const COwnedArray<CDataCourbe>& courbes, int axeVertical, bool& xTrouve, double& xmin,
                    double& xmax, bool& yTrouve, double& ymin, double& ymax) const;
};
