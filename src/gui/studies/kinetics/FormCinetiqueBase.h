#pragma once

#include "gui/studies/common/FormEtude.h"

#include <memory>
#include <string>
#include <vector>

class CDLOGGraphe3DCinetiqueBase;
class CDLOGReseauCinetiqueBase;

// What the two kinetics pages share: the family, surface, point and precision commands, and the reading of
// the controls that stays silent while the document's hints come in.
class CFormCinetiqueBase : public CFormEtude {
    Q_OBJECT
public:
    // The document's hints read the controls silently: a refused field has said so, or will when left.
    void OnUpdate(int hint, const CObject* hintObject) override;
    void ActiverControles() override;

    void OnOptions() override;
    void OnReseau() override;
    void OnGraphe3D() override;
    void OnCalculPonctuel() override = 0;

protected:
    CFormCinetiqueBase(int pageId, KindSimulation kind, CPageFrame* frame, QWidget* parent);

    // The study's family and surface dialogs, filled with its parameters (names and values).
    virtual std::unique_ptr<CDLOGReseauCinetiqueBase> CreerDialogueReseau(const std::vector<std::string>& noms,
                                                                          const std::vector<double>& valeurs) = 0;
    virtual std::unique_ptr<CDLOGGraphe3DCinetiqueBase>
    CreerDialogueSurface(const std::vector<std::string>& noms, const std::vector<double>& valeurs) = 0;
    virtual void GetParametres(std::vector<std::string>& noms, std::vector<double>& valeurs) const = 0;
    // The study's own computations: curves computed, or values along the surface's second axis.
    virtual int CalculerReseau() = 0;
    virtual int CalculerSurface() = 0;

    // Why the study cannot be computed whatever its settings (no reaction, no step), or empty.
    virtual std::string EtudeIncomplete() const = 0;
    // Says so at once, before a dialog asks for settings the study could not use; true when refused.
    bool RefuserEtudeIncomplete() const;

    // The last reading of the controls gave every value (a refused field keeps its value and stops a plot).
    bool m_controlesLus = true;
    // Set while a hint reads the controls: no message, no focus moved.
    bool m_silencieux = false;

private:
    KindSimulation m_kind;
};
