/*
 * Keeps the frontier lists of one species form and answers questions about them: the potentials at
 * a given x, the overall extent, and the line nearest to a point. The queries read only the
 * current lower and upper lists. The initial lists have two conditions, owned or shared, and a
 * null pointer means shared; replacing, copying, saving and loading all have to respect that
 * difference. Loading reads the current lists before the initial ones, since an initial list may
 * refer back to them.
 */
#include "core/studies/solutions/EspeceEpH.h"

#include "core/platform/Archive.h"
#include "core/text/NumberFormat.h"

#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CEspeceEpH, CObject, 1)

namespace {

// The accessors dereference these lists without a test, so a null one is refused here.
std::unique_ptr<CFrontiereListe> lireListe(CArchive& ar) {
    auto liste = ar.ReadObjectAs<CFrontiereListe>();
    if (!liste) ar.Fail(CArchiveException::Cause::badIndex, "CEspeceEpH");
    return liste;
}

// The initial list: a list of its own, or a reference to the form's own upper (lower) list (null result).
std::unique_ptr<CFrontiereListe> lireInitiale(CArchive& ar, const CFrontiereListe* propre) {
    const CObject* reference = nullptr;
    // propre must be the list already read from this archive, because a shared initial list is
    // recognised by being that same object. The null result then goes straight into the member,
    // where it means shared.
    auto objet = ar.ReadObjectOrReference(CFrontiereListe::StaticRuntimeClass(), {propre}, reference);
    if (reference) return nullptr;
    if (!objet) ar.Fail(CArchiveException::Cause::badIndex, "CEspeceEpH");
    return std::unique_ptr<CFrontiereListe>(static_cast<CFrontiereListe*>(objet.release()));
}

} // namespace

// All six lists are separate here; the initial ones become shared only through the Partager
// methods or a load.
CEspeceEpH::CEspeceEpH()
    : m_haut(std::make_unique<CFrontiereListe>()), m_bas(std::make_unique<CFrontiereListe>()),
      m_dismHaut(std::make_unique<CFrontiereListe>()), m_dismBas(std::make_unique<CFrontiereListe>()),
      m_initialHaut(std::make_unique<CFrontiereListe>()), m_initialBas(std::make_unique<CFrontiereListe>()) {}

// GetInitialHaut and GetInitialBas resolve a shared list to the current one, so the copy owns its
// initial lists even when the source shares them.
CEspeceEpH::CEspeceEpH(const CEspeceEpH& other)
    : CObject(other), m_code(other.m_code), m_formule(other.m_formule), m_nbAtomes(other.m_nbAtomes),
      m_nbLigands(other.m_nbLigands), m_etat(other.m_etat), m_K(other.m_K), m_xmin(other.m_xmin), m_xmax(other.m_xmax),
      m_haut(std::make_unique<CFrontiereListe>(*other.m_haut)), m_bas(std::make_unique<CFrontiereListe>(*other.m_bas)),
      m_dismHaut(std::make_unique<CFrontiereListe>(*other.m_dismHaut)),
      m_dismBas(std::make_unique<CFrontiereListe>(*other.m_dismBas)),
      m_initialHaut(std::make_unique<CFrontiereListe>(other.GetInitialHaut())),
      m_initialBas(std::make_unique<CFrontiereListe>(other.GetInitialBas())) {}

CEspeceEpH& CEspeceEpH::operator=(const CEspeceEpH& other) {
    if (this != &other) {
        // All allocation happens in the copy; if it throws, this object has not changed yet.
        CEspeceEpH copie(other);
        m_code = copie.m_code;
        m_formule = std::move(copie.m_formule);
        m_nbAtomes = copie.m_nbAtomes;
        m_nbLigands = copie.m_nbLigands;
        m_etat = copie.m_etat;
        m_K = copie.m_K;
        m_xmin = copie.m_xmin;
        m_xmax = copie.m_xmax;
        m_haut = std::move(copie.m_haut);
        m_bas = std::move(copie.m_bas);
        m_dismHaut = std::move(copie.m_dismHaut);
        m_dismBas = std::move(copie.m_dismBas);
        m_initialHaut = std::move(copie.m_initialHaut);
        m_initialBas = std::move(copie.m_initialBas);
    }
    return *this;
}

void CEspeceEpH::PartagerInitiales() {
    m_initialHaut.reset();
    m_initialBas.reset();
}

void CEspeceEpH::RemplacerHaut(CFrontiereListe liste) {
    // Only the first replacement after sharing turns the old upper list into the initial one; a
    // second call destroys the list it replaces and leaves the initial one alone. References taken
    // earlier from GetHaut do not follow the new list.
    if (!m_initialHaut) m_initialHaut = std::move(m_haut);
    m_haut = std::make_unique<CFrontiereListe>(std::move(liste));
}

void CEspeceEpH::RemplacerBas(CFrontiereListe liste) {
    if (!m_initialBas) m_initialBas = std::move(m_bas);
    m_bas = std::make_unique<CFrontiereListe>(std::move(liste));
}

void CEspeceEpH::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << std::int32_t{2} << std::int32_t{m_code} << m_formule << std::int32_t{m_nbAtomes}
           << std::int32_t{m_nbLigands} << std::int32_t{m_etat} << m_K << m_xmin << m_xmax;
        ar.WriteObject(m_haut.get());
        ar.WriteObject(m_bas.get());
        ar.WriteObject(m_dismHaut.get());
        ar.WriteObject(m_dismBas.get());
        // When the list is shared this is the same address as m_haut, already written above, so
        // the order of the writes matters.
        ar.WriteObject(&GetInitialHaut());
        ar.WriteObject(&GetInitialBas());
        return;
    }
    std::int32_t version = 0;
    std::int32_t code = 0;
    std::string formule;
    std::int32_t atomes = 0;
    std::int32_t ligands = 0;
    std::int32_t etat = 0;
    double K = 0.0;
    double xmin = 0.0;
    double xmax = 0.0;
    // Everything is read into locals and assigned at the end, so an exception during reading
    // leaves the form as it was.
    ar >> version >> code >> formule >> atomes >> ligands >> etat >> K >> xmin >> xmax;
    auto haut = lireListe(ar);
    auto bas = lireListe(ar);
    auto dismHaut = lireListe(ar);
    auto dismBas = lireListe(ar);
    std::unique_ptr<CFrontiereListe> initialHaut = std::make_unique<CFrontiereListe>();
    std::unique_ptr<CFrontiereListe> initialBas = std::make_unique<CFrontiereListe>();
    if (version >= 2) {
        initialHaut = lireInitiale(ar, haut.get());
        initialBas = lireInitiale(ar, bas.get());
    }
    m_code = code;
    m_formule = std::move(formule);
    m_nbAtomes = atomes;
    m_nbLigands = ligands;
    m_etat = etat;
    m_K = K;
    m_xmin = xmin;
    m_xmax = xmax;
    m_haut = std::move(haut);
    m_bas = std::move(bas);
    m_dismHaut = std::move(dismHaut);
    m_dismBas = std::move(dismBas);
    m_initialHaut = std::move(initialHaut);
    m_initialBas = std::move(initialBas);
}

bool CEspeceEpH::GetBornesE(double x, double& Ebas, double& Ehaut) const {
    Ebas = -10.0;
    Ehaut = 10.0;
    bool bas = false;
    bool haut = false;
    // Both ends of a segment count as covered: with segments 0..7 and 7..14, x = 7 takes the value
    // of whichever comes later in the list.
    for (const auto& s : *m_bas)
        if (s->m_x1 <= x && x <= s->m_x2) {
            Ebas = s->GetPotentiel(x);
            bas = true;
        }
    for (const auto& s : *m_haut)
        if (s->m_x1 <= x && x <= s->m_x2) {
            Ehaut = s->GetPotentiel(x);
            haut = true;
        }
    return bas && haut;
}

void CEspeceEpH::GetEtendueE(double& Emin, double& Emax) const {
    // Starts from a reversed range so that the first segment end replaces both values.
    Emin = 100.0;
    Emax = -100.0;
    for (const CFrontiereListe* liste : {m_bas.get(), m_haut.get()})
        for (const auto& s : *liste)
            for (const double y : {s->m_y1, s->m_y2}) {
                Emin = std::min(Emin, y);
                Emax = std::max(Emax, y);
            }
}

double CEspeceEpH::GetEquationProche(double x, double E, std::string& texte, int& cote) const {
    double dBas = 1000.0;
    double dHaut = 1000.0;
    const CFrontiere* segBas = nullptr;
    const CFrontiere* segHaut = nullptr;
    for (const auto& s : *m_bas)
        if (s->m_x1 <= x && x <= s->m_x2) {
            dBas = std::fabs(s->GetPotentiel(x) - E);
            segBas = s.get();
        }
    for (const auto& s : *m_haut)
        if (s->m_x1 <= x && x <= s->m_x2) {
            dHaut = std::fabs(s->GetPotentiel(x) - E);
            segHaut = s.get();
        }
    texte.clear();
    // 1000 stands for no covering segment. Past this test the smaller distance is at most 100, so
    // the segment chosen below cannot be null.
    if (dBas > 100.0 && dHaut > 100.0) {
        cote = 0;
        return 100.0;
    }
    // The lower line wins a tie: distances 0.3 below and 0.2 above give side 2, equal ones give
    // side 1.
    const CFrontiere* choisi = dHaut < dBas ? segHaut : segBas;
    cote = dHaut < dBas ? 2 : 1;
    const double distance = dHaut < dBas ? dHaut : dBas;
    double ordonnee = 0.0;
    double pente = 0.0;
    choisi->GetDroite(ordonnee, pente);
    texte = " E = " + FormatNombre(ordonnee, 0, 3);
    // A nearly flat line is written without its pH term; a negative slope brings its own sign.
    if (std::fabs(pente) > 0.001) texte += (pente > 0 ? " + " : "") + FormatNombre(pente, 0, 3) + " pH";
    return distance;
}
