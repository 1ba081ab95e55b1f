/*
 * Sets a crystal up as one of the predefined models by giving it an identity, a cell and a motif,
 * with atom radii worked out so that near neighbours touch in many of them. ChoisirModele is the
 * entry by code: it resets the crystal, then calls one model function with default sizes. The
 * lattice models share a one-atom motif, while the compounds empty the motif and fill it with ions
 * or whole molecules. No function here calls ConstruitScene, so the scene tables have to be
 * rebuilt separately before they show the new model.
 */
#include "core/studies/crystal/Cristal.h"

#include <cmath>

namespace {
// In the two-ion models green goes to the ion on the lattice nodes and red to the one in the gaps,
// whatever the charge: Cl- is green in NaCl, but so is Ca2+ in CaF2. In the oxides, ices and dry
// ice red is oxygen.
constexpr COLORREF kRouge = RGB(255, 0, 0);
constexpr COLORREF kVert = RGB(0, 255, 0);
constexpr COLORREF kBleu = RGB(0, 0, 255);
constexpr COLORREF kJaune = RGB(255, 255, 0);
constexpr COLORREF kGrisFonce = RGB(80, 80, 80);

} // namespace

// The lattice models: one blue atom "M" on each node.
void CCristal::motifModeleReseau(double rayon) {
    // Initialise has to come first: the two setters address atom 0 of group 0 and add nothing
    // themselves. The colour is not set here either, so it is the one Initialise leaves.
    m_motif.Initialise();
    m_motif.SetRayon(0, 0, rayon);
    m_motif.SetEtiquette(0, 0, "M");
}

// A mass of 0 means "not known yet": GetMasseMolaire then computes it from the formula, so the
// formula must be one it can read when the mass is left at 0, as for Fe3O4.
void CCristal::identite(const std::string& nom, const std::string& formule, double masse, int type, int code) {
    SetNom(nom);
    SetFormule(formule);
    m_masseMolaire = masse;
    m_typeCristal = type;
    m_codeModele = code;
}

void CCristal::ModeleCubique(double a) {
    identite("Modèle cubique", "M", 0.0, kMetallique, 1);
    m_maille.CubiqueP(a);
    motifModeleReseau(a / 2);
}

// Atoms touch along the body diagonal, which holds four radii: a√3 = 4r, so a = 100 gives r =
// 43.3.
void CCristal::ModeleCubiqueCentre(double a) {
    identite("Modèle cubique centré", "M", 0.0, kMetallique, 11);
    m_maille.CubiqueI(a);
    motifModeleReseau(a * std::sqrt(3.0) / 4);
}

// Contact is along the face diagonal, a√2 = 4r: a = 100 gives r = 35.4.
void CCristal::ModeleCubiqueFacesCentrees(double a) {
    identite("Modèle cubique faces centrées", "M", 0.0, kMetallique, 13);
    m_maille.CubiqueF(a);
    motifModeleReseau(a * std::sqrt(2.0) / 4);
}

void CCristal::ModeleHexagonal(double a, double c) {
    identite("Modèle hexagonal", "M", 0.0, kMetallique, 2);
    m_maille.HexagonaleP(a, c);
    motifModeleReseau(a / 2);
}

void CCristal::ModeleHexagonalCompact(bool prisme, double a, double c) {
    if (prisme) {
        identite("Modèle hexagonal compact (base hexagonale)", "M", 0.0, kMetallique, 27);
    } else {
        identite("Modèle hexagonal compact", "M", 0.0, kMetallique, 25);
    }
    m_maille.HexagonaleCompacte(prisme, a, c);
    motifModeleReseau(a / 2);
}

void CCristal::ModeleQuadratique(double a, double c) {
    identite("Modèle quadratique", "M", 0.0, kMetallique, 3);
    m_maille.QuadratiqueP(a, c);
    motifModeleReseau(a / 2);
}

// Contact along a holds only while the central atom is no nearer than a, that is for c >= a√2.
// With a = 100 and c = 150 the centre is 103.1 from a corner, just beyond the 100 of two radii; a
// flatter cell would make the spheres overlap.
void CCristal::ModeleQuadratiqueCentre(double a, double c) {
    identite("Modèle quadratique centré", "M", 0.0, kMetallique, 31);
    m_maille.QuadratiqueI(a, c);
    motifModeleReseau(a / 2);
}

// Below 60 degrees the short diagonal of a face, 2a·sin(alpha/2), becomes less than a and spheres
// of radius a/2 would overlap. At 60 it equals a, so they touch along it as well.
void CCristal::ModeleRhomboedrique(double a, double alpha) {
    identite("Modèle rhomboédrique", "M", 0.0, kMetallique, 4);
    m_maille.RhomboedriqueP(a, alpha);
    motifModeleReseau(a / 2);
}

void CCristal::ModeleOrthorhombique(double a, double b, double c) {
    identite("Modèle orthorhombique", "M", 0.0, kMetallique, 5);
    m_maille.OrthorhombiqueP(a, b, c);
    motifModeleReseau(a / 2);
}

void CCristal::ModeleOrthorhombiqueCentre(double a, double b, double c) {
    identite("Modèle orthorhombique centré", "M", 0.0, kMetallique, 51);
    m_maille.OrthorhombiqueI(a, b, c);
    motifModeleReseau(a / 2);
}

void CCristal::ModeleOrthorhombiqueBaseCentree(double a, double b, double c) {
    identite("Modèle orthorhombique base centrée", "M", 0.0, kMetallique, 52);
    m_maille.OrthorhombiqueC(a, b, c);
    motifModeleReseau(a / 2);
}

void CCristal::ModeleOrthorhombiqueFacesCentrees(double a, double b, double c) {
    identite("Modèle orthorhombique faces centrées", "M", 0.0, kMetallique, 53);
    m_maille.OrthorhombiqueF(a, b, c);
    motifModeleReseau(a / 2);
}

void CCristal::ModeleMonoclinique(double a, double b, double c, double beta) {
    identite("Modèle monoclinique", "M", 0.0, kMetallique, 6);
    m_maille.MonocliniqueP(a, b, c, beta);
    motifModeleReseau(a / 2);
}

void CCristal::ModeleMonocliniqueBaseCentree(double a, double b, double c, double beta) {
    identite("Modèle monoclinique base centrée", "M", 0.0, kMetallique, 62);
    m_maille.MonocliniqueC(a, b, c, beta);
    motifModeleReseau(a / 2);
}

void CCristal::ModeleTriclinique(double a, double b, double c, double alpha, double beta, double gamma) {
    identite("Modèle triclinique", "M", 0.0, kMetallique, 7);
    m_maille.TricliniqueP(a, b, c, alpha, beta, gamma);
    motifModeleReseau(a / 2);
}

// The motif is a single atom, so the tetrahedral arrangement comes entirely from the nodes of the
// cell. Neighbours are a√3/4 apart and the radius is half of that: a = 357 gives 77.3. The label
// is replaced after motifModeleReseau, which would otherwise put "M" back.
void CCristal::ModeleDiamant(double a) {
    identite("Modèle diamant", "C (dia)", 12.0, kCovalent, 201);
    m_maille.Diamant(a);
    motifModeleReseau(a * std::sqrt(3.0) / 8);
    m_motif.SetEtiquette(0, 0, "C");
}

void CCristal::ModeleGraphite(double a, double c) {
    // The graphite model has always borne the diamond's name; its formula tells them apart.
    identite("Modèle diamant", "C (gr)", 12.0, kCovalent, 200);
    // The radius uses the distance within a sheet, a/√3, and ignores c: a = 246 gives neighbours
    // 142 apart and a radius of 71.
    m_maille.Graphite(a, c);
    motifModeleReseau(a * std::sqrt(3.0) / 6);
    m_motif.SetEtiquette(0, 0, "C");
}

// Cl- ions touch along the edge, and Cs+ fills what is left of the half body diagonal: for a =
// 404, 202 + 147.9 = 349.9 = a√3/2.
void CCristal::ModeleChlorureCesium(double a) {
    identite("Modèle chlorure de césium", "CsCl", 168.4, kIonique, 100);
    m_maille.CubiqueP(a);
    // AjouteElement only adds, so without this the atoms already in the motif would remain among
    // the ions.
    m_motif.Vide();
    m_motif.AjouteElement("Cl-", kVert, a / 2, 0, 0, 0);
    m_motif.AjouteElement("Cs+", kRouge, (std::sqrt(3.0) - 1) * a / 2, 0.5, 0.5, 0.5);
}

void CCristal::ModeleChlorureSodium(double a) {
    identite("Modèle chlorure de sodium", "NaCl", 58.5, kIonique, 101);
    m_maille.CubiqueF(a);
    m_motif.Vide();
    m_motif.AjouteElement("Cl-", kVert, a * std::sqrt(2.0) / 4, 0, 0, 0);
    m_motif.AjouteElement("Na+", kRouge, 0.146 * a, 0.5, 0, 0);
}

// The two radii add up to the quarter of the body diagonal between the ions: 0.354a + 0.079a is
// about 0.433a = a√3/4.
void CCristal::ModeleBlende(double a) {
    identite("Modèle blende", "ZnS", 97.4, kIonique, 102);
    m_maille.CubiqueF(a);
    m_motif.Vide();
    m_motif.AjouteElement("S2-", kVert, a * std::sqrt(2.0) / 4, 0, 0, 0);
    m_motif.AjouteElement("Zn2+", kRouge, 0.079 * a, 0.25, 0.25, 0.25);
}

// Zn2+ sits 0.375c straight above S2-. The radii, 0.5a + 0.11a, match that distance for the ideal
// ratio c = 1.633a, where 0.375c = 0.612a.
void CCristal::ModeleWurtzite(double a, double c) {
    identite("Modèle würtzite", "ZnS", 97.4, kIonique, 103);
    m_maille.HexagonaleCompacte(false, a, c);
    m_motif.Vide();
    m_motif.AjouteElement("S2-", kVert, a / 2, 0, 0, 0);
    m_motif.AjouteElement("Zn2+", kRouge, 0.11 * a, 0, 0, 0.375);
}

// The two F- positions cannot be reached from each other by an F translation, so both are needed:
// they give the eight quarter sites for four Ca2+, hence CaF2.
void CCristal::ModeleFluorine(double a) {
    identite("Modèle fluorine", "CaF2", 78.1, kIonique, 104);
    m_maille.CubiqueF(a);
    m_motif.Vide();
    m_motif.AjouteElement("Ca2+", kVert, a * std::sqrt(2.0) / 4, 0, 0, 0);
    m_motif.AjouteElement("F-", kRouge, 0.079 * a, 0.25, 0.25, 0.75);
    m_motif.AjouteElement("F-", kRouge, 0.079 * a, 0.25, 0.25, 0.25);
}

// The three O2- stand on one face of each direction; the lattice repeats them on the opposite
// faces. The cell thus holds one Ca, one Ti and three O.
void CCristal::ModelePerovskite() {
    identite("Modèle perovskite", "CaTiO3", 136.0, kIonique, 105);
    m_maille.CubiqueP(765);
    m_motif.Vide();
    m_motif.AjouteElement("Ca2+", kJaune, 114, 0, 0, 0);
    m_motif.AjouteElement("Ti4+", kBleu, 75, 0.5, 0.5, 0.5);
    m_motif.AjouteElement("O2-", kRouge, 150, 0.5, 0.5, 0);
    m_motif.AjouteElement("O2-", kRouge, 150, 0.5, 0, 0.5);
    m_motif.AjouteElement("O2-", kRouge, 150, 0, 0.5, 0.5);
}

void CCristal::ModeleGlaceI() {
    identite("Modèle glace I", "H2O", 18.0, kMoleculaire, 300);
    m_maille.HexagonaleP(452, 739);
    m_motif.Vide();
    // x, y, z place the oxygen in fractions of the cell, while h1 and h2 are offsets from it in
    // pm. The first hydrogen lies 110 up the c axis, the sum of the radii 73 + 37, and points to
    // the oxygen 0.375 × 739 = 277 above.
    struct Molecule {
        double x, y, z;
        double h1[3];
        double h2[3];
    };
    constexpr Molecule kMolecules[] = {
        {0, 0, 0, {0, 0, 110}, {60.5, 60.5, -22.6875}},
        {0.3333, 0.3333, 0.5, {0, 0, 110}, {-60.5, -60.5, -22.6875}},
        {0, 0, 0.375, {60.5, -121, 22.6875}, {-121, 60.5, 22.6875}},
        {0.3333, 0.3333, 0.875, {-60.5, 121, 22.6875}, {121, -60.5, 22.6875}},
    };
    for (const Molecule& m : kMolecules)
        m_motif.AjouteGroupe(m.x, m.y, m.z, 3,
                             {{"O", kRouge, 73, 0, 0, 0},
                              {"H", kGrisFonce, 37, m.h1[0], m.h1[1], m.h1[2]},
                              {"H", kGrisFonce, 37, m.h2[0], m.h2[1], m.h2[2]}});
}

void CCristal::ModeleGlaceDiamant() {
    identite("Modèle glace (diamant)", "H2O", 18.0, kMoleculaire, 303);
    m_maille.Diamant(640);
    m_motif.Vide();
    // Components of a 110 pm bond along a cube diagonal, about 63.5 each. The two hydrogens then
    // make the tetrahedral angle, 109.5 degrees, since their cosine is -1/3.
    const double d = 110 / std::sqrt(3.0);
    m_motif.AjouteGroupe(0, 0, 0, 3,
                         {{"O", kRouge, 73, 0, 0, 0}, {"H", kGrisFonce, 37, d, -d, d}, {"H", kGrisFonce, 37, -d, d, d}});
}

void CCristal::ModeleCarboglace() {
    identite("Modèle carboglace", "CO2", 44.0, kMoleculaire, 301);
    m_maille.CubiqueP(558);
    m_motif.Vide();
    // 106 is the sum of the two radii, 57 + 49. The oxygens take opposite offsets, which keeps the
    // molecule straight and centred on its carbon.
    const double d = 106 / std::sqrt(3.0);
    struct Molecule {
        double x, y, z, sx, sy, sz;
    };
    const Molecule molecules[] = {
        {0, 0, 0, 1, 1, 1}, {0, 0.5, 0.5, 1, -1, 1}, {0.5, 0, 0.5, 1, 1, -1}, {0.5, 0.5, 0, 1, 1, 1}};
    for (const Molecule& m : molecules)
        m_motif.AjouteGroupe(m.x, m.y, m.z, 3,
                             {{"C", kGrisFonce, 57, 0, 0, 0},
                              {"O", kRouge, 49, m.sx * d, m.sy * d, m.sz * d},
                              {"O", kRouge, 49, -m.sx * d, -m.sy * d, -m.sz * d}});
}

void CCristal::ModeleDiiode() {
    identite("Modèle diiode", "I2", 253.8, kMoleculaire, 302);
    m_maille.OrthorhombiqueP(725, 977, 478);
    m_motif.Vide();
    // Each iodine is 135 from the molecule's centre, its own radius, so the two atoms touch. The
    // axis lies in the yz plane at 45 degrees, and sz = -1 tilts it the other way; a single
    // centred group could not give both tilts.
    const double e = 135 / std::sqrt(2.0);
    struct Molecule {
        double x, y, z, sz;
    };
    const Molecule molecules[] = {{0, 0, 0, 1}, {0.5, 0, 0.5, 1}, {0.5, 0.5, 0, -1}, {0, 0.5, 0.5, -1}};
    for (const Molecule& m : molecules)
        m_motif.AjouteGroupe(m.x, m.y, m.z, 2,
                             {{"I", kGrisFonce, 135, 0, e, m.sz * e}, {"I", kGrisFonce, 135, 0, -e, -m.sz * e}});
}

void CCristal::ModeleSpinelle() {
    ModeleTypeSpinelle(106, "Modèle spinelle", "MgAl2O4", 142.3, 792, {"Mg2+", kJaune, 66}, {"Al3+", kBleu, 56},
                       {"Al3+", kBleu, 56}, {"O2-", kRouge, 126});
}

// B1 and B2 share the B sites equally, so the cell holds 8 Fe2+ and, with the A sites, 8 + 8 = 16
// Fe3+ for 32 O2-: eight Fe3O4, with charges in balance (16 + 48 = 64).
void CCristal::ModeleSpinelleInverse() {
    ModeleTypeSpinelle(107, "Modèle spinelle inverse", "Fe3O4", 0.0, 840, {"Fe3+", kJaune, 67},
                       {"Fe2+", kBleu, 83}, {"Fe3+", kJaune, 83}, {"O2-", kRouge, 126});
}

// Under the F lattice each origin stands for its four translations, so one representative per orbit is
// enough: 8 A, 16 B and 32 X per cell, Z = 8, and no two ions on one place.
void CCristal::ModeleTypeSpinelle(int code, const std::string& nom, const std::string& formule, double masse,
                                  double a, const Ion& A, const Ion& B1, const Ion& B2, const Ion& X) {
    identite(nom, formule, masse, kIonique, code);
    m_maille.CubiqueF(a);
    m_motif.Vide();
    // Group centres are fractions but the offsets inside a group are lengths, so an eighth of the
    // edge must be given in pm: 99 for a = 792.
    const double t = a / 8;
    m_motif.AjouteElement(A.etiquette, A.couleur, A.rayon, 0, 0, 0);
    m_motif.AjouteElement(A.etiquette, A.couleur, A.rayon, 0.25, 0.25, 0.25);
    const auto atome = [](const Ion& ion, double dx, double dy, double dz) {
        return AtomeMotif{ion.etiquette, ion.couleur, ion.rayon, dx, dy, dz};
    };
    m_motif.AjouteGroupe(0.25, 0.25, 0.75, 4,
                         {atome(B1, t, t, t), atome(B2, -t, -t, t), atome(B1, -t, t, -t), atome(B2, t, -t, -t)});
    // The signs of the X offsets have a negative product and those of B a positive one. Around
    // (0.25, 0.25, 0.75) the two groups therefore take alternate corners of one small cube and
    // never meet; changing a single sign would put two ions on one place.
    for (const double z : {0.25, 0.75})
        m_motif.AjouteGroupe(0.25, 0.25, z, 4,
                             {atome(X, t, t, -t), atome(X, -t, -t, -t), atome(X, -t, t, t), atome(X, t, -t, t)});
}

bool CCristal::ModeleElement(const std::string& symbole, int code) {
    // The element table carries no lattice code (-1 for every symbol), so the build below never happens;
    // the operation is kept for the set-up dialog, which calls it on every formula.
    (void)symbole;
    (void)code;
    return false;
}

void CCristal::ChoisirModele(int code) {
    // The models replace only the identity, cell and motif, so added atoms or kept planes of the
    // previous crystal would survive without this.
    Reset();
    // Stored before the switch for the sake of unknown codes. For a known one, identite writes it
    // again, so a case label and the code its model passes must stay equal.
    m_codeModele = code;
    switch (code) {
    case 1: ModeleCubique(100); break;
    case 11: ModeleCubiqueCentre(100); break;
    case 13: ModeleCubiqueFacesCentrees(100); break;
    case 2: ModeleHexagonal(100, 200); break;
    // c is passed on as 0 and reaches HexagonaleCompacte unchanged, so the height of this cell
    // rests on how that method takes a 0; the same goes for codes 27 and 103.
    case 25: ModeleHexagonalCompact(false, 100, 0); break;
    case 27: ModeleHexagonalCompact(true, 100, 0); break;
    case 3: ModeleQuadratique(100, 150); break;
    case 31: ModeleQuadratiqueCentre(100, 150); break;
    case 4: ModeleRhomboedrique(100, 60); break;
    case 5: ModeleOrthorhombique(100, 150, 200); break;
    case 51: ModeleOrthorhombiqueCentre(100, 150, 200); break;
    case 52: ModeleOrthorhombiqueBaseCentree(100, 150, 200); break;
    case 53: ModeleOrthorhombiqueFacesCentrees(100, 150, 200); break;
    case 6: ModeleMonoclinique(100, 150, 200, 60); break;
    case 62: ModeleMonocliniqueBaseCentree(100, 150, 200, 60); break;
    // alpha = 60, beta = 120, gamma = 60 would be a flat cell (volume 0): beta = 100 gives a real one.
    case 7: ModeleTriclinique(100, 150, 200, 60, 100, 60); break;
    case 100: ModeleChlorureCesium(404); break;
    case 101: ModeleChlorureSodium(556); break;
    case 102: ModeleBlende(596); break;
    case 103: ModeleWurtzite(100, 0); break;
    case 104: ModeleFluorine(543); break;
    case 105: ModelePerovskite(); break;
    case 106: ModeleSpinelle(); break;
    case 107: ModeleSpinelleInverse(); break;
    case 200: ModeleGraphite(246, 770); break;
    case 201: ModeleDiamant(357); break;
    case 300: ModeleGlaceI(); break;
    case 301: ModeleCarboglace(); break;
    case 302: ModeleDiiode(); break;
    case 303: ModeleGlaceDiamant(); break;
    default: break;
    }
}
