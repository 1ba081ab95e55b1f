/*
 * Keeps a crystal (cell, motif, added atoms, repeats, options, planes and polyhedra) and moves it
 * to and from an archive or a LigneCristal row. The archive form is versioned and read field by
 * field in the order it was written. The row form holds the motif and the added atoms as delimited
 * text, which SaveToRecord writes and LoadFromRecord parses. LoadFromRecord starts from Reset,
 * runs the model chosen by the structure code, then puts the row's own motif and added atoms in
 * place. The scene is derived data: Reset and archive loading rebuild it with ConstruitScene once
 * the data it depends on is set.
 */
#include "core/studies/crystal/Cristal.h"

#include "core/platform/Archive.h"
#include "core/species/ListeObjets.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <cstdint>
#include <utility>

IMPLEMENT_SERIAL(CCristal, CSimulation, 1)

namespace {
struct EntreePalette {
    const char* motCle;
    COLORREF couleur;
};
// Keywords are matched exactly, case included. The form without a digit has the same colour as the
// one ending in 1.
constexpr EntreePalette kPalette[] = {
    {"m", RGB(0, 0, 255)},   {"m1", RGB(0, 0, 255)}, {"m2", RGB(255, 0, 255)},
    {"a", RGB(255, 0, 0)},   {"a1", RGB(255, 0, 0)}, {"a2", RGB(255, 255, 0)},
    {"c", RGB(0, 255, 0)},   {"c1", RGB(0, 255, 0)}, {"c2", RGB(255, 255, 0)},
};

// Separators of the row texts typed in a label enter as their full-width look-alikes, so that a label can
// never split a section, an atom or a field.
std::string SansSeparateurs(const std::string& texte) {
    // The replacement is one way: LoadFromRecord does not turn the look-alikes back, so a label
    // "a,b" returns with the full-width comma.
    std::string s = SansDiese(texte);
    FindReplace(s, "$", "\xEF\xBC\x84", true);  // U+FF04
    FindReplace(s, ",", "\xEF\xBC\x8C", true);  // U+FF0C
    FindReplace(s, ";", "\xEF\xBC\x9B", true);  // U+FF1B
    return s;
}

// A colour field holds either a palette keyword or a decimal COLORREF. SaveToRecord writes the
// number, with red in the low byte: pure red is 255 and pure blue 16711680.
COLORREF lireCouleur(const std::string& champ) {
    COLORREF couleur = 0;
    if (CCristal::CouleurPalette(champ, couleur)) return couleur;
    return static_cast<COLORREF>(ParseEntier(champ));
}

// The section of index k: the whole text when there is one, else the k-th between "$".
std::string section(const std::string& texte, int nb, int k) {
    // With a single section nothing is split, so a "$" in the text stays part of it.
    return nb == 1 ? texte : ExtractField(texte, "$", k);
}
} // namespace

CCristal::CCristal() {
    m_plan.Initialise();
    // The qualified name says which Reset runs: during construction an override in a derived class
    // would not be reached.
    CCristal::Reset();
}

CCristal::CCristal(const CCristal& source) : CSimulation(source) {
    copieDepuis(source);
}

CCristal& CCristal::operator=(const CCristal& source) {
    if (this != &source) {
        CSimulation::operator=(source);
        copieDepuis(source);
    }
    return *this;
}

// Shared by the copy constructor and the assignment, both of which copy the CSimulation part
// first. The built scene is copied with its counts, atoms and nodes, so ConstruitScene need not
// run for the copy.
void CCristal::copieDepuis(const CCristal& s) {
    m_codeModele = s.m_codeModele;
    m_formule = s.m_formule;
    m_maille = s.m_maille;
    m_motif = s.m_motif;
    m_ajouts = s.m_ajouts;
    m_nomCristal = s.m_nomCristal;
    m_typeCristal = s.m_typeCristal;
    m_masseMolaire = s.m_masseMolaire;
    m_nbMaillesX = s.m_nbMaillesX;
    m_nbMaillesY = s.m_nbMaillesY;
    m_nbMaillesZ = s.m_nbMaillesZ;
    m_pourcentageRayons = s.m_pourcentageRayons;
    m_contourMaille = s.m_contourMaille;
    m_optionsSites = s.m_optionsSites;
    m_nbAtomes = s.m_nbAtomes;
    m_nbNoeudsScene = s.m_nbNoeudsScene;
    m_atomes = s.m_atomes;
    m_noeudsScene = s.m_noeudsScene;
    m_positionsAtomes = s.m_positionsAtomes;
    m_positionsNoeuds = s.m_positionsNoeuds;
    m_rayonsAtomes = s.m_rayonsAtomes;
    m_couleursAtomes = s.m_couleursAtomes;
    m_etiquettesAtomes = s.m_etiquettesAtomes;
    m_genresAtomes = s.m_genresAtomes;
    SetType(kTypeCristal);
    for (int i = 0; i < 3; ++i)
        m_direction[i] = s.m_direction[i];
    // The planes are held by unique_ptr, so each crystal needs its own objects and a plain vector
    // assignment would not compile.
    m_plans = CopieObjets(s.m_plans);
    m_optionsPolyedres = s.m_optionsPolyedres;
    m_octaedres = s.m_octaedres;
    m_tetraedres = s.m_tetraedres;
}

void CCristal::Reset() {
    CSimulation::Reset();
    m_formule.clear();
    m_nomCristal.clear();
    m_maille.Initialise();
    m_motif.Initialise();
    m_ajouts.Vide();
    m_masseMolaire = 0.0;
    m_pourcentageRayons = 100.0;
    m_typeCristal = -1;
    m_nbMaillesX = m_nbMaillesY = m_nbMaillesZ = 1;
    m_contourMaille = 1;
    m_optionsSites = 0;
    m_codeModele = 0;
    m_etiquettesAtomes.clear();
    SetType(kTypeCristal);
    // Comes after the cell, the motif, the added atoms and the repeats have been reset, so that
    // the scene is built from the new values and not from those of the former crystal.
    ConstruitScene();
    SetDirection(1.0, 1.0, 1.0);
    m_plans.clear();
    m_optionsPolyedres = 1;
    m_octaedres.clear();
    m_tetraedres.clear();
}

int CCristal::PlotGraphe(CDataGraphe&) {
    return 0;
}

void CCristal::GetDirection(double& x, double& y, double& z) const {
    x = m_direction[0];
    y = m_direction[1];
    z = m_direction[2];
}

void CCristal::SetDirection(double x, double y, double z) {
    m_direction[0] = x;
    m_direction[1] = y;
    m_direction[2] = z;
}

void CCristal::Serialize(CArchive& ar) {
    CSimulation::Serialize(ar);
    if (ar.IsStoring()) {
        // The reading branch takes the fields in exactly this order. A field added here needs a
        // higher version number and a matching test there, or older archives would be read out of
        // step.
        ar << std::int32_t{2} << m_formule << m_nomCristal << m_masseMolaire << std::int32_t{m_typeCristal}
           << std::int32_t{m_codeModele} << std::int32_t{m_nbMaillesX} << std::int32_t{m_nbMaillesY}
           << std::int32_t{m_nbMaillesZ} << m_pourcentageRayons << std::int32_t{m_optionsSites}
           << std::int32_t{m_contourMaille};
        m_maille.Serialize(ar);
        m_motif.Serialize(ar);
        m_ajouts.Serialize(ar);
        WriteObjets(ar, m_plans);
        ar << std::int32_t{m_optionsPolyedres};
        ar.WriteStringList(m_octaedres);
        ar.WriteStringList(m_tetraedres);
        return;
    }
    std::int32_t version = 0, type = 0, code = 0, nx = 0, ny = 0, nz = 0, sites = 0, contour = 0;
    std::string formule, nom;
    double masse = 0.0, pourcentage = 100.0;
    ar >> version >> formule >> nom >> masse >> type >> code >> nx >> ny >> nz;
    // Before version 2 the percentage was a 32-bit integer; since then it is a double. Reading the
    // wrong width would shift every field that follows.
    if (version < 2) {
        std::int32_t p = 0;
        ar >> p;
        pourcentage = p;
    } else {
        ar >> pourcentage;
    }
    ar >> sites >> contour;
    // Zero cells along an axis is accepted; a negative number or one above kMaxMaillesParAxe fails
    // the load.
    const auto horsBloc = [](std::int32_t n) { return n < 0 || n > kMaxMaillesParAxe; };
    if (horsBloc(nx) || horsBloc(ny) || horsBloc(nz)) ar.Fail(CArchiveException::Cause::badLength);
    // Read into locals, so that an exception from a later read leaves this class's members as they
    // were. The CSimulation part has already been read by then.
    CMaille maille;
    CMotif motif;
    CAjoutListe ajouts;
    maille.Serialize(ar);
    motif.Serialize(ar);
    ajouts.Serialize(ar);
    std::vector<std::unique_ptr<CPlanEmpilement>> plans;
    // An archive before version 2 has no planes or polyhedra: it gets empty lists and the option
    // value 1, the same state as after Reset.
    std::int32_t polyedres = 1;
    std::vector<std::string> octaedres, tetraedres;
    if (version >= 2) {
        plans = ReadObjets<CPlanEmpilement>(ar, 10000);
        ar >> polyedres;
        octaedres = ar.ReadStringList();
        tetraedres = ar.ReadStringList();
    }
    m_formule = std::move(formule);
    m_nomCristal = std::move(nom);
    m_masseMolaire = masse;
    m_typeCristal = type;
    m_codeModele = code;
    m_nbMaillesX = nx;
    m_nbMaillesY = ny;
    m_nbMaillesZ = nz;
    m_pourcentageRayons = pourcentage;
    m_optionsSites = sites;
    m_contourMaille = contour;
    m_maille = std::move(maille);
    m_motif = std::move(motif);
    m_ajouts = std::move(ajouts);
    SetType(kTypeCristal);
    // The scene is not saved: a loaded crystal is drawn from its own rows, never from those of before. The
    // rebuild drops kept planes, so they are taken after it.
    ConstruitScene();
    m_plans = std::move(plans);
    m_optionsPolyedres = polyedres;
    m_octaedres = std::move(octaedres);
    m_tetraedres = std::move(tetraedres);
    // Runs last, when the rebuilt scene and the polyhedron lists read from the archive are both in
    // place.
    recalePolyedresLus();
}

// On a miss couleur is left untouched and false is returned, which is how lireCouleur knows to
// read the field as a number.
bool CCristal::CouleurPalette(const std::string& motCle, COLORREF& couleur) {
    for (const auto& e : kPalette) {
        if (motCle == e.motCle) {
            couleur = e.couleur;
            return true;
        }
    }
    return false;
}

void CCristal::SaveToRecord(LigneCristal& ligne) {
    ligne.nom = GetNom();
    ligne.formule = GetFormule();
    ligne.masse = GetMasseMolaire();
    ligne.type = m_typeCristal;
    ligne.typeStructure = m_codeModele;
    m_maille.GetLongueurs(ligne.a, ligne.b, ligne.c);
    m_maille.GetAngles(ligne.alpha, ligne.beta, ligne.gamma);
    ligne.nbMotif = m_motif.GetNbElements();
    ligne.nbAjout = m_ajouts.GetSize();

    const auto nombre = [](double x) { return FormatNombreCollection(x); };
    // Groups are separated by "$". Within a group "#" separates the head "x,y,z,n" from n atoms
    // "label,colour,radius,dx,dy,dz". A group at the origin with one red atom A of radius 100
    // reads like "0,0,0,1#A,255,100,0,0,0".
    std::string motif;
    for (int k = 0; k < m_motif.GetNbElements(); ++k) {
        if (k > 0) motif += "$";
        double x = 0, y = 0, z = 0;
        m_motif.GetOrigine(k, x, y, z);
        const int n = m_motif.GetNombreAtomes(k);
        motif += nombre(x) + "," + nombre(y) + "," + nombre(z) + "," + FormatEntier(n);
        for (int i = 0; i < n; ++i) {
            double dx = 0, dy = 0, dz = 0;
            m_motif.GetPosition(k, i, dx, dy, dz);
            motif += "#" + SansSeparateurs(m_motif.GetEtiquette(k, i)) + "," +
                     std::to_string(m_motif.GetCouleur(k, i)) + "," + nombre(m_motif.GetRayon(k, i)) + "," +
                     nombre(dx) + "," + nombre(dy) + "," + nombre(dz);
        }
    }
    ligne.motif = std::move(motif);

    // Here the head carries the label, colour, radius and count, and each "#" part is one
    // position. A blue B of radius 50 at two places reads like
    // "B,16711680,50,2#0,0,0#0.5,0.5,0.5".
    std::string ajout;
    for (int k = 0; k < m_ajouts.GetSize(); ++k) {
        if (k > 0) ajout += "$";
        const int n = m_ajouts.GetNbPositions(k);
        ajout += SansSeparateurs(m_ajouts.GetEtiquette(k)) + "," + std::to_string(m_ajouts.GetCouleur(k)) + "," +
                 nombre(m_ajouts.GetRayon(k)) + "," + FormatEntier(n);
        for (int i = 0; i < n; ++i) {
            double x = 0, y = 0, z = 0;
            m_ajouts.GetPosition(k, i, x, y, z);
            ajout += "#" + nombre(x) + "," + nombre(y) + "," + nombre(z);
        }
    }
    ligne.ajout = std::move(ajout);
}

bool CCristal::LoadFromRecord(const LigneCristal& l) {
    // The former crystal is given up here: after a return of false the object is in its reset
    // state, not in the state it had before the call.
    Reset();
    // Only the upper limits are tested; a negative count simply makes the loops below run zero
    // times.
    if (l.nbMotif > kMaxElementsMotif || l.nbAjout > kMaxAjouts) return false;
    m_codeModele = l.typeStructure;
    // Each model receives only the parameters its lattice leaves free, for example a alone for a
    // cube, or a, b, c and beta for a monoclinic cell. The models called without arguments use
    // none of the row's lengths. A code with no case builds no model but stays in m_codeModele.
    switch (l.typeStructure) {
    case 1: ModeleCubique(l.a); break;
    case 2: ModeleHexagonal(l.a, l.c); break;
    case 3: ModeleQuadratique(l.a, l.c); break;
    case 4: ModeleRhomboedrique(l.a, l.alpha); break;
    case 5: ModeleOrthorhombique(l.a, l.b, l.c); break;
    case 6: ModeleMonoclinique(l.a, l.b, l.c, l.beta); break;
    case 62: ModeleMonocliniqueBaseCentree(l.a, l.b, l.c, l.beta); break;
    case 7: ModeleTriclinique(l.a, l.b, l.c, l.alpha, l.beta, l.gamma); break;
    case 11: ModeleCubiqueCentre(l.a); break;
    case 13: ModeleCubiqueFacesCentrees(l.a); break;
    case 25: ModeleHexagonalCompact(false, l.a, l.c); break;
    case 27: ModeleHexagonalCompact(true, l.a, l.c); break;
    case 31: ModeleQuadratiqueCentre(l.a, l.c); break;
    case 51: ModeleOrthorhombiqueCentre(l.a, l.b, l.c); break;
    case 52: ModeleOrthorhombiqueBaseCentree(l.a, l.b, l.c); break;
    case 53: ModeleOrthorhombiqueFacesCentrees(l.a, l.b, l.c); break;
    case 100: ModeleChlorureCesium(l.a); break;
    case 101: ModeleChlorureSodium(l.a); break;
    case 102: ModeleBlende(l.a); break;
    case 103: ModeleWurtzite(l.a, l.c); break;
    case 104: ModeleFluorine(l.a); break;
    case 105: ModelePerovskite(); break;
    case 106: ModeleSpinelle(); break;
    case 107: ModeleSpinelleInverse(); break;
    case 200: ModeleGraphite(l.a, l.c); break;
    case 201: ModeleDiamant(l.a); break;
    case 300: ModeleGlaceI(); break;
    case 301: ModeleCarboglace(); break;
    case 302: ModeleDiiode(); break;
    case 303: ModeleGlaceDiamant(); break;
    default: break;
    }
    // Set after the model call, so that the row's name, formula, mass and type stand whatever the
    // model has put there.
    SetNom(l.nom);
    SetFormule(l.formule);
    m_masseMolaire = l.masse;
    m_typeCristal = l.type;

    // Everything is read first, so that a refused row leaves nothing half-built.
    CMotif motif;
    motif.Vide();
    for (int k = 0; k < l.nbMotif; ++k) {
        const std::string s = section(l.motif, l.nbMotif, k);
        const std::string tete = ExtractField(s, "#", 0);
        const double x = ParseNombre(ExtractField(tete, ",", 0));
        const double y = ParseNombre(ExtractField(tete, ",", 1));
        const double z = ParseNombre(ExtractField(tete, ",", 2));
        int n = ParseEntier(ExtractField(tete, ",", 3));
        // A count that reads as 0 is taken as one atom.
        if (n == 0) n = 1;
        // Must come before the vector is sized, because a negative n converted to size_t would ask
        // for an enormous allocation.
        if (n < 0 || n > kMaxAtomesParGroupe) {
            Reset();
            return false;
        }
        std::vector<AtomeMotif> atomes(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            // Field 0 is the head of the group, so atom i is in field i + 1.
            const std::string champ = ExtractField(s, "#", i + 1);
            const int nbChamps = CountFields(champ, ",");
            AtomeMotif& a = atomes[static_cast<std::size_t>(i)];
            a.etiquette = ExtractField(champ, ",", 0);
            a.couleur = lireCouleur(ExtractField(champ, ",", 1));
            a.rayon = ParseNombre(ExtractField(champ, ",", 2));
            // The offsets are optional: "A,255,100" has 3 fields and puts the atom on the origin
            // of its group, while a fourth field gives dx alone.
            a.dx = nbChamps >= 4 ? ParseNombre(ExtractField(champ, ",", 3)) : 0.0;
            a.dy = nbChamps >= 5 ? ParseNombre(ExtractField(champ, ",", 4)) : 0.0;
            a.dz = nbChamps >= 6 ? ParseNombre(ExtractField(champ, ",", 5)) : 0.0;
        }
        motif.AjouteGroupe(x, y, z, n, atomes);
    }

    CAjoutListe ajouts;
    for (int k = 0; k < l.nbAjout; ++k) {
        const std::string s = section(l.ajout, l.nbAjout, k);
        const std::string tete = ExtractField(s, "#", 0);
        auto ajout = std::make_unique<CAjout>();
        ajout->SetEtiquette(ExtractField(tete, ",", 0));
        ajout->SetCouleur(lireCouleur(ExtractField(tete, ",", 1)));
        ajout->SetRayon(ParseNombre(ExtractField(tete, ",", 2)));
        int n = ParseEntier(ExtractField(tete, ",", 3));
        if (n == 0) n = 1;
        if (n < 0 || n > kMaxPositionsAjout) {
            Reset();
            return false;
        }
        // Has to precede the loop, since SetPosition ignores an index at or beyond the current
        // count.
        ajout->SetNbPositions(n);
        for (int i = 0; i < n; ++i) {
            const std::string champ = ExtractField(s, "#", i + 1);
            ajout->SetPosition(i, ParseNombre(ExtractField(champ, ",", 0)), ParseNombre(ExtractField(champ, ",", 1)),
                               ParseNombre(ExtractField(champ, ",", 2)));
        }
        ajouts.Add(std::move(ajout));
    }
    // Reached only when every section has been accepted. The row's lists replace those in place
    // even when they are empty, so a count of 0 leaves no group or no added atom.
    m_motif = std::move(motif);
    m_ajouts = std::move(ajouts);
    return true;
}
