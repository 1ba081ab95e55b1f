#pragma once

#include "core/app/TypesEtude.h"
#include "core/platform/Object.h"
#include "core/simulation/DataReseau.h"
#include "core/simulation/DataReseau3D.h"
#include "core/simulation/DataSim3D.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CConstruction;
class CDataGraphe;

// Base of every study model: identity and kind, the teacher's texts, the place in a collection, the data
// hidden from students, the precision, a family of curves and a surface built from the study, and the
// progress of long computations.
//
// Each study derives from it, calls CSimulation::Reset first from its own reset, writes the base part first
// when it serialises, overrides PlotGraphe and Clone.
class CSimulation : public CObject {
    DECLARE_SERIAL(CSimulation)
public:
    CSimulation();
    // Copies the value; the copy starts with the progress counters of a new object and empty work arrays.
    CSimulation(const CSimulation& source);
    CSimulation& operator=(const CSimulation& source);
    ~CSimulation() override = default;

    void Assign(const CSimulation& source) { *this = source; }
    // A copy of the study with its own class.
    virtual std::unique_ptr<CSimulation> Clone() const;

    // Leaves the collection id and path, the work arrays and the progress counters as they are.
    virtual void Reset();
    // Adds the study's curves to the graph; returns how many (the base adds none).
    virtual int PlotGraphe(CDataGraphe& graphe);
    // What the document gives a graph when it plots the study: the study mode of the graph (the sub-kind)
    // and the label lists it copies into the graph (at most four; none by default).
    virtual int GetModeEtudeGraphe() const { return m_modeEtude; }
    virtual std::vector<std::vector<std::string>> GetListesLabelsGraphe() const { return {}; }
    // True when, in student mode, the hidden-data code changes what the study's graph shows: a graph plotted
    // before (by a teacher, or in teacher mode) is then shown to a student as the study fills it for one.
    virtual bool MasqueGrapheEleve() const { return false; }
    // A graph title as a student may read it: what the code hides taken out of it.
    virtual std::string TitreGrapheEleve(const std::string& titre) const { return titre; }
    // What a student may read of the constructions of a graph that shows the study (a construction that reads
    // a curve the student is not shown keeps nothing of it).
    virtual void ConstructionEleve(CConstruction& construction) const { (void)construction; }
    // A student is kept from the species' concentrations and amounts that the axis dialogs offer.
    virtual bool HasConcentrationCacheeEnModeEleve() const { return false; }

    // Schema version 3; versions 1 and 2 are read too.
    void Serialize(CArchive& ar) override;
    // What the study's page shows beyond the study's own layout (values typed on it, its samples), as the page's
    // own texts. The document writes them after its end marker, where a reader that does not know them stops, so
    // that earlier versions still read the file; a study without such texts writes nothing there.
    const std::vector<std::string>& GetTextesPage() const { return m_textesPage; }
    void SetTextesPage(std::vector<std::string> textes) { m_textesPage = std::move(textes); }
    void SerializeTextesPage(CArchive& ar);
    // A page text ("key=text") whose key names a row of its page: a name, then the row's number.
    struct LignesPage {
        std::string_view nom;
        int lignes; // the rows the page has, from 0
    };
    // The row that the key names after the name: -1 when the key is not the name followed by digits alone;
    // a number beyond the int range reads as INT_MAX.
    static int LigneTextePage(std::string_view cle, std::string_view nom);
    // Page texts read from a file: a text naming a row its page does not have is left out, so that a page
    // never makes rows a file asks for. False when one was.
    bool BorneTextesPage();
    // The rows its page's texts may name (none by default).
    virtual std::vector<LignesPage> GetLignesPage() const { return {}; }

    const std::string& GetNom() const { return m_nom; }
    void SetNom(const std::string& nom) { m_nom = nom; }
    const std::string& GetChemin() const { return m_chemin; }
    void SetChemin(const std::string& chemin) { m_chemin = chemin; }
    const std::string& GetAuteur() const { return m_auteur; }
    void SetAuteur(const std::string& auteur) { m_auteur = auteur; }

    // The information texts cut to their first 255 characters (the width of the collection columns).
    std::string GetInformations() const;
    std::string GetInformationsCachees() const;
    const std::string& GetInformationsCompletes() const { return m_informations; }
    const std::string& GetInformationsCacheesCompletes() const { return m_informationsCachees; }
    void SetInformations(const std::string& texte) { m_informations = texte; }
    void SetInformationsCachees(const std::string& texte) { m_informationsCachees = texte; }
    bool IsInformationsVerrouillees() const { return m_informationsVerrouillees > 0; }
    void SetInformationsVerrouillees(bool verrou) { m_informationsVerrouillees = verrou ? 1 : 0; }

    const std::string& GetMessageAlerte() const { return m_messageAlerte; }
    // An empty text stops the alert and keeps the message; a new message is stored and shown again; the same
    // message again changes nothing, so an alert the user stopped stays stopped.
    void SetMessageAlerte(const std::string& texte);
    int GetAlerteAffichee() const { return m_alerteAffichee; }
    // After the alert dialog: 0 when the user asked not to see it again, 1 otherwise.
    void SetAlerteAffichee(int affichee) { m_alerteAffichee = affichee; }
    // A page shows the alert when there is a message and it was not stopped.
    bool IsAlerteAAfficher() const { return !m_messageAlerte.empty() && m_alerteAffichee > 0; }

    // Bits of data hidden from students, each study giving their meaning.
    int GetCache() const { return m_cache; }
    // Teacher-only: refused (false, nothing changed) in student mode.
    bool SetCache(int cache);
    // The code stored with a simulation read from a collection, taken in either mode.
    void LoadCache(int cache) { m_cache = cache; }
    // True in student mode when any of the bits is hidden; never in teacher mode.
    bool IsCache(int bits) const;

    // Two-flag codes (0 to 3): flag 1 and flag 2, whatever the user mode. A code outside 0..3 sets neither.
    bool TestCache1() const { return m_cache == 1 || m_cache == 3; }
    bool TestCache2() const { return m_cache == 2 || m_cache == 3; }
    // Rebuild the code from the other flag and the new value; refused in student mode like SetCache.
    bool SetCache1(bool cache);
    bool SetCache2(bool cache);
    // The flag is hidden and the user is a student.
    bool IsCache1EnModeEleve() const;
    bool IsCache2EnModeEleve() const;
    // Three-flag codes (0 to 7): the bits of value 1, 2 and 4; a code outside 0..7 sets none.
    bool IsCache3Bit0() const { return m_cache >= 0 && m_cache <= 7 && (m_cache & 1) != 0; }
    bool IsCache3Bit1() const { return m_cache >= 0 && m_cache <= 7 && (m_cache & 2) != 0; }
    bool IsCache3Bit2() const { return m_cache >= 0 && m_cache <= 7 && (m_cache & 4) != 0; }
    // Rebuild the three-flag code with one flag changed; refused in student mode like SetCache.
    bool SetCache3Bit0(bool cache) { return setCache3(0, cache); }
    bool SetCache3Bit1(bool cache) { return setCache3(1, cache); }
    bool SetCache3Bit2(bool cache) { return setCache3(2, cache); }

    // 25, 50, 100, 200 or 400 points for precision levels 1, 2, 3, 4, 5; 100 for any other level.
    int GetNbPoints() const;

    // Progress of a computation of several passes of several steps, shown through the progress sink.
    void InitProgression(int passes);
    void NextPasse();
    void SetNbEtapes(int etapes);
    void NextEtape();
    // Several steps at once, shown once.
    void NextEtapes(int etapes);
    // Shows (steps per pass x pass + step) x 100 / (steps per pass x passes), truncated; 100 when the divisor
    // is 0 or less. Returns the percentage shown.
    int UpdateProgression();
    void EndProgression();

    int GetID() const { return m_id; }
    void SetID(int id) { m_id = id; }
    int GetIDCollection() const { return m_idCollection; }
    void SetIDCollection(int id) { m_idCollection = id; }
    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    int GetModeEtude() const { return m_modeEtude; }
    void SetModeEtude(int mode) { m_modeEtude = mode; }
    int GetEtatPage() const { return m_etatPage; }
    void SetEtatPage(int etat) { m_etatPage = etat; }
    int GetIndexMemoire() const { return m_indexMemoire; }
    void SetIndexMemoire(int index) { m_indexMemoire = index; }
    int GetPrecision() const { return m_precision; }
    void SetPrecision(int precision) { m_precision = precision; }
    int GetDefini() const { return m_defini; }
    void SetDefini(int defini) { m_defini = defini; }
    int GetTrace() const { return m_trace; }
    void SetTrace(int trace) { m_trace = trace; }
    int GetOptionEtude() const { return m_optionEtude; }
    void SetOptionEtude(int option) { m_optionEtude = option; }

    CDataReseau& GetReseau() { return m_reseau; }
    const CDataReseau& GetReseau() const { return m_reseau; }
    CDataReseau3D& GetReseau3D() { return m_reseau3D; }
    const CDataReseau3D& GetReseau3D() const { return m_reseau3D; }
    CDataSim3D& GetDataSim3D() { return m_dataSim3D; }
    const CDataSim3D& GetDataSim3D() const { return m_dataSim3D; }

    int GetEtapesParPasse() const { return m_etapesParPasse; }
    int GetEtape() const { return m_etape; }
    int GetPasses() const { return m_passes; }
    int GetPasse() const { return m_passe; }

protected:
    // Values a study keeps while it computes; never copied, never saved.
    std::vector<double> m_travail1;
    std::vector<double> m_travail2;

private:
    void copyValue(const CSimulation& source);
    bool setCache3(int bit, bool cache);

    std::string m_informations;
    int m_informationsVerrouillees = 1; // "Informations non modifiables en mode élève"
    std::string m_informationsCachees;  // not shown in student mode
    CDataSim3D m_dataSim3D;
    CDataReseau m_reseau;
    CDataReseau3D m_reseau3D;
    std::string m_nom;
    int m_id = -1; // given by the document's current-simulation array
    int m_idCollection = -1;
    std::string m_chemin = "Exemple"; // place in the tree of its collection
    int m_type = -1;
    int m_modeEtude = -1; // the study's sub-kind
    int m_etatPage = -1;  // copied by the titration and distribution pages
    int m_cache = 0;
    int m_indexMemoire = -1; // -1 for the active simulation of a page, else the memorised one it stands for
    int m_precision = 3;
    std::string m_auteur;
    int m_defini = -1; // above 0 once the study's data are defined
    int m_etapesParPasse = 1;
    int m_etape = 0;
    int m_passes = 1;
    int m_passe = 0;
    int m_trace = -1; // 1 once the simulation has filled a graph
    std::string m_messageAlerte;
    int m_alerteAffichee = 1;
    int m_optionEtude = 0;
    std::vector<std::string> m_textesPage;
};
