#pragma once

#include "gui/studies/common/FormEtude.h"

#include <memory>
#include <string>
#include <vector>

class CDataReseau;
class CDataReseau3D;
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

    // The study's family and surface dialogs, filled with the family or surface and the parameters (names and
    // values) the user may see.
    virtual std::unique_ptr<CDLOGReseauCinetiqueBase>
    CreerDialogueReseau(const CDataReseau& reseau, const std::vector<std::string>& noms,
                        const std::vector<double>& valeurs) = 0;
    virtual std::unique_ptr<CDLOGGraphe3DCinetiqueBase>
    CreerDialogueSurface(const CDataReseau3D& surface, const std::vector<std::string>& noms,
                         const std::vector<double>& valeurs) = 0;
    // Every parameter of the study, and per parameter whether a student is kept from it.
    virtual void GetParametres(std::vector<std::string>& noms, std::vector<double>& valeurs,
                               std::vector<bool>& caches) const = 0;
    // The study's own computations: curves computed, or values along the surface's second axis.
    virtual int CalculerReseau() = 0;
    virtual int CalculerSurface() = 0;

    // A family or a surface runs the study once per value: on a copy, so that the page's study keeps its own
    // run for the results, the point table and the document.
    template <class Etude> int CalculerReseauSurCopie(Etude& etude) {
        Etude famille = etude;
        const int courbes = famille.CalculerReseau();
        etude.GetReseau().Assign(famille.GetReseau());
        if (courbes > 0) RecalculerEtude();
        return courbes;
    }
    template <class Etude> int CalculerSurfaceSurCopie(Etude& etude) {
        Etude surface = etude;
        const int valeurs = surface.CalculerReseau3D();
        etude.GetReseau3D().Assign(surface.GetReseau3D());
        return valeurs;
    }

    // Why the study cannot be computed whatever its settings (no reaction, no step), or empty.
    virtual std::string EtudeIncomplete() const = 0;
    // Says so at once, before a dialog asks for settings the study could not use; true when refused.
    bool RefuserEtudeIncomplete() const;

    // The last reading of the controls gave every value (a refused field keeps its value and stops a plot).
    bool m_controlesLus = true;
    // Set while a hint reads the controls: no message, no focus moved.
    bool m_silencieux = false;

private:
    // The study's parameters, and those a student may see: the family and surface dialogs edit these, the
    // study keeps every parameter in its place.
    struct Parametres {
        std::vector<std::string> noms;
        std::vector<double> valeurs;
        std::vector<bool> caches;
        std::vector<std::string> nomsVisibles;
        std::vector<double> valeursVisibles;
    };
    Parametres parametres() const;

    KindSimulation m_kind;
};
