/*
 * Turns a crystal into a flat list of drawing primitives, in the order lights, translucent planes,
 * cell outline, polyhedra, atom spheres. One internal builder serves both public entry points;
 * when given a command budget it reports progress over polyhedra and then atoms, and may stop
 * early, in which case the caller's list is left alone. Outline pairs are chosen on lattice
 * coordinates, then drawn from the Cartesian positions of the same rows. Every position passes
 * through one helper that scales it and swaps two axes, so all primitives share a frame.
 */
#include "core/studies/crystal/SceneCristal.h"

#include "core/calculator/CommandBudget.h"
#include "core/studies/crystal/Cristal.h"
#include "core/text/Couleurs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// The sum of the three coordinate differences of two node rows.
double ecartNoeuds(const matrice& noeuds, int i, int j) {
    double ecart = 0;
    for (int k = 0; k < 3; ++k)
        ecart += std::fabs(noeuds.GetElement(i, k) - noeuds.GetElement(j, k));
    return ecart;
}

// Accepts nodes one lattice step apart and, for the prism, nodes of one layer whose differences
// sum to 2, such as (1, 0, 0) and (0, 1, 0). Those longer candidates are filtered by real length
// when the rods are drawn.
bool paireContour(const matrice& noeuds, int i, int j, bool prisme) {
    double delta[3];
    for (int k = 0; k < 3; ++k)
        delta[k] = std::fabs(noeuds.GetElement(i, k) - noeuds.GetElement(j, k));
    const double ecart = delta[0] + delta[1] + delta[2];
    return ecart == 1.0 || (prisme && delta[2] == 0.0 && ecart == 2.0);
}

} // namespace

// Gives row pairs with the smaller row first, ordered by first and then second row, whichever of
// the two searches below is used.
std::vector<std::pair<int, int>> PairesContour(const CCristal& cristal) {
    const matrice& noeuds = cristal.GetNoeudsScene();
    const int n = cristal.GetNbNoeudsScene();
    const bool prisme = cristal.GetCodeModele() == 27;
    std::vector<std::pair<int, int>> paires;
    using Cle = std::array<double, 3>;
    const auto cle = [&](int i) {
        return Cle{noeuds.GetElement(i, 0), noeuds.GetElement(i, 1), noeuds.GetElement(i, 2)};
    };
    // The neighbour search compares positions for equality, so it needs whole numbers small enough
    // for adding 1 to be exact. A NaN fails the test and leads to the pairwise search.
    bool entiers = !prisme;
    for (int i = 0; i < n && entiers; ++i)
        for (const double x : cle(i))
            entiers = entiers && std::fabs(x) < 1e9 && x == std::floor(x);
    if (!entiers) {
        // The prism's few nodes, or nodes off the integer translations: every pair.
        for (int i = 0; i < n; ++i)
            for (int j = i; j < n; ++j)
                if (paireContour(noeuds, i, j, prisme)) paires.emplace_back(i, j);
        return paires;
    }
    // Integer translations lie at a sum of differences 1 only along one axis: the six neighbours of each
    // node, found among the nodes sorted by position, then put back in row order.
    std::vector<std::pair<Cle, int>> tries;
    tries.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        tries.emplace_back(cle(i), i);
    std::sort(tries.begin(), tries.end());
    std::vector<int> voisins;
    for (int i = 0; i < n; ++i) {
        voisins.clear();
        for (std::size_t axe = 0; axe < 3; ++axe)
            for (const double pas : {-1.0, 1.0}) {
                Cle c = cle(i);
                c[axe] += pas;
                // Row -1 sorts before every real row, so the search lands on the first node at
                // position c and the loop then walks through all nodes sharing it. Keeping only
                // rows above i reports each pair once.
                for (auto it = std::lower_bound(tries.begin(), tries.end(), std::pair<Cle, int>(c, -1));
                     it != tries.end() && it->first == c; ++it)
                    if (it->second > i) voisins.push_back(it->second);
            }
        std::sort(voisins.begin(), voisins.end());
        for (const int j : voisins)
            paires.emplace_back(i, j);
    }
    return paires;
}

std::vector<std::array<double, 3>> SommetsPlan(const CCristal& cristal, const CPlanEmpilement& plan) {
    int nx = 0, ny = 0, nz = 0;
    cristal.GetNbMailles(nx, ny, nz);
    double a = 0, b = 0, c = 0, d = 0;
    plan.GetPlan(a, b, c, d);
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(d)) return {};
    // The polygon reaches one cell beyond the block on every side, and every corner lies on the plane.
    const double x0 = -1, x1 = nx + 1, y0 = -1, y1 = ny + 1, z0 = -1, z1 = nz + 1;
    // Each corner fixes two coordinates at -1 and solves for the third. For x + y + z = 1 the
    // first corner is (3, -1, -1), and 3 - 1 - 1 = 1.
    if (a != 0 && b != 0 && c != 0)
        return {{(d + b + c) / a, -1, -1}, {-1, (d + a + c) / b, -1}, {-1, -1, (d + a + b) / c}};
    // The plane is parallel to the z axis: x is solved at both ends of y while z spans its full
    // range. With x + y = 1 and ny = 1, y runs from -1 to 2 and x from 2 to -1. The corners go
    // round the outline, so the polygon does not cross itself.
    if (a != 0 && b != 0) {
        const auto x = [&](double y) { return (d - b * y) / a; };
        return {{x(y0), y0, z0}, {x(y0), y0, z1}, {x(y1), y1, z1}, {x(y1), y1, z0}};
    }
    if (a != 0 && c != 0) {
        const auto z = [&](double x) { return (d - a * x) / c; };
        return {{x0, y0, z(x0)}, {x0, y1, z(x0)}, {x1, y1, z(x1)}, {x1, y0, z(x1)}};
    }
    if (b != 0 && c != 0) {
        const auto z = [&](double y) { return (d - b * y) / c; };
        return {{x0, y0, z(y0)}, {x1, y0, z(y0)}, {x1, y1, z(y1)}, {x0, y1, z(y1)}};
    }
    if (a != 0) return {{d / a, y0, z0}, {d / a, y1, z0}, {d / a, y1, z1}, {d / a, y0, z1}};
    if (b != 0) return {{x0, d / b, z0}, {x0, d / b, z1}, {x1, d / b, z1}, {x1, d / b, z0}};
    if (c != 0) return {{x0, y0, d / c}, {x0, y1, d / c}, {x1, y1, d / c}, {x1, y0, d / c}};
    // A zero normal, as three aligned points produce, defines no plane; the empty result makes the
    // scene skip it.
    return {};
}

// Describes a rod as a cylinder that starts at p along +z and is then turned towards q. The axis
// is z x (q - p), normalised, and the angle comes from the cosine dz / l. From the origin to (1,
// 0, 0) this is about 90 degrees around (0, 1, 0).
Primitive3D Baton(const float p[3], const float q[3], float rayon, const float couleur[3]) {
    Primitive3D baton;
    baton.genre = Primitive3D::Genre::cylindre;
    baton.sommets.push_back({p[0], p[1], p[2], couleur[0], couleur[1], couleur[2], 1.0f});
    baton.rayon = rayon;
    const double dx = q[0] - p[0], dy = q[1] - p[1], dz = q[2] - p[2];
    const double rho = std::sqrt(dx * dx + dy * dy), l = std::sqrt(dx * dx + dy * dy + dz * dz);
    baton.longueur = static_cast<float>(l);
    // A positive rho implies a positive l, so neither division is by zero. A rod pointing straight
    // up, or one whose ends coincide, takes neither branch and keeps the primitive's default
    // rotation.
    if (rho > 0) {
        baton.angle = static_cast<float>(std::acos(dz / l) * 57.29579143313326);
        baton.axe[0] = static_cast<float>(-dy / rho);
        baton.axe[1] = static_cast<float>(dx / rho);
        baton.axe[2] = 0.0f;
    } else if (dz < 0) {
        // Straight down: a half turn, else the rod would grow upwards from p.
        baton.angle = 180.0f;
        baton.axe[0] = 1.0f;
        baton.axe[1] = baton.axe[2] = 0.0f;
    }
    return baton;
}

namespace {

// The scene built into liste; with a budget, false as soon as the budget stops it.
bool construit(const CCristal& cristal, const ReglagesSceneCristal& reglages, ListePrimitives3D& liste,
               CCommandBudget* budget, int& fait) {
    fait = 0;
    // Asked every few polyhedra or atoms: a check for each would cost more than drawing it.
    const auto continuer = [&](int unite) {
        // The budget is asked at units 0, 64, 128 and so on. As unite is the index about to start,
        // it is also the number of units already done, which fait passes on for the message.
        if (!budget || unite % 64 != 0) return true;
        fait = unite;
        return budget->Continue(unite);
    };
    // A large block's list is reserved once rather than grown.
    const int nbPolyedres = cristal.GetNbPolyedres();
    // Spheres and their halos, three outline edges a node, the lights and the planes.
    std::size_t prevus = 2 * static_cast<std::size_t>(cristal.GetNbAtomes()) +
                         3 * static_cast<std::size_t>(cristal.GetNbNoeudsScene()) + cristal.GetPlans().size() + 1;
    prevus += static_cast<std::size_t>(nbPolyedres);
    liste.reserve(prevus);
    const double s = reglages.zoom / cristal.GetEtendue();
    const double f = cristal.GetPourcentageRayons() * 0.01;
    // The first two coordinates change places: with s = 0.5, (1, 2, 3) becomes (1, 0.5, 1.5). The
    // swap mirrors the model, so a position that bypassed this helper would not line up with the
    // others.
    const auto place = [s](double p0, double p1, double p2, float out[3]) {
        out[0] = static_cast<float>(s * p1);
        out[1] = static_cast<float>(s * p0);
        out[2] = static_cast<float>(s * p2);
    };

    Primitive3D lumieres;
    lumieres.genre = Primitive3D::Genre::lumieres;
    lumieres.actif = true;
    // The lights reuse a vertex as a carrier: its colour holds the diffuse level and its fourth
    // colour component the ambient one.
    lumieres.sommets.push_back({0, 0, 0, static_cast<float>(reglages.diffus), static_cast<float>(reglages.diffus),
                                static_cast<float>(reglages.diffus), static_cast<float>(reglages.ambiant)});
    liste.push_back(lumieres);

    for (const auto& plan : cristal.GetPlans()) {
        Primitive3D poly;
        poly.genre = Primitive3D::Genre::polygone;
        poly.translucide = true;
        for (const auto& t : SommetsPlan(cristal, *plan)) {
            double x = 0, y = 0, z = 0;
            cristal.Cartesien(t[0], t[1], t[2], 0, 0, 0, x, y, z);
            float v[3];
            place(x, y, z, v);
            poly.sommets.push_back({v[0], v[1], v[2], kCouleurPlan[0], kCouleurPlan[1], kCouleurPlan[2], 1.0f});
        }
        if (!poly.sommets.empty()) liste.push_back(std::move(poly));
    }

    const int n = cristal.GetNbAtomes();
    // Rods take 5 % of the first atom's scaled radius, or a fixed value when there is no atom. The
    // percentage f is left out, so rods keep their thickness when the spheres shrink.
    const float r = n > 0 ? static_cast<float>(0.05 * s * cristal.GetRayonsAtomes().GetElement(0)) : 0.02f;

    if (cristal.GetContourMaille() > 0) {
        const matrice& pos = cristal.GetPositionsNoeuds();
        double m = 1e100;
        // The pairs are row numbers of the scene nodes, and they index the Cartesian table here,
        // so both tables must keep the same row order.
        for (const auto& [i, j] : PairesContour(cristal)) {
            float p[3], q[3];
            place(pos.GetElement(i, 0), pos.GetElement(i, 1), pos.GetElement(i, 2), p);
            place(pos.GetElement(j, 0), pos.GetElement(j, 1), pos.GetElement(j, 2), q);
            const double longueur = std::hypot(q[0] - p[0], q[1] - p[1], q[2] - p[2]);
            if (ecartNoeuds(cristal.GetNoeudsScene(), i, j) == 1.0) {
                m = std::min(m, longueur);
                liste.push_back(Baton(p, q, r, kCouleurContour));
            } else if (longueur < 1.5 * m) {
                liste.push_back(Baton(p, q, r, kCouleurContour));
            }
        }
    }

    // One primitive a polyhedron, its rods then its faces on vertices stored once per colour: a large block has
    // tens of thousands of polyhedra, and writing each vertex out where it is used would fill memory.
    std::vector<Sommet3D> sommets;
    for (int p = 0; p < nbPolyedres; ++p) {
        if (!continuer(p)) return false;
        const CCristal::PolyedreLu poly = cristal.LitPolyedre(p);
        const int nbLiaisons = cristal.GetNbLiaisons(poly), nbAretes = cristal.GetNbAretes(poly),
                  nbFaces = cristal.GetNbFaces(poly);
        if (nbLiaisons + nbAretes + nbFaces == 0) continue;
        Primitive3D solide;
        solide.genre = Primitive3D::Genre::polyedre;
        solide.rayon = r / 2;
        // Marks where the rods' indices end, two per rod; the rest are face corners in threes.
        // With 6 bonds, 12 edges and 8 faces, 36 rod indices are followed by 24 for the faces.
        solide.nbIndicesBatons = static_cast<std::uint16_t>(2 * (nbLiaisons + nbAretes));
        solide.indices.reserve(solide.nbIndicesBatons + 3 * static_cast<std::size_t>(nbFaces));
        sommets.clear();
        std::size_t debutCouleur = 0;
        // Vertices of one colour are looked for only among those of that colour, a handful: their positions tell
        // them apart.
        const auto indice = [&](double x, double y, double z, const float couleur[3]) {
            float v[3];
            place(x, y, z, v);
            std::size_t i = debutCouleur;
            // Equality is tested on the final floats. A corner that comes out slightly different
            // is just stored again, which stays within the index range because there are at most
            // 60 uses.
            while (i < sommets.size() && !(sommets[i].x == v[0] && sommets[i].y == v[1] && sommets[i].z == v[2]))
                ++i;
            if (i == sommets.size()) sommets.push_back({v[0], v[1], v[2], couleur[0], couleur[1], couleur[2], 1.0f});
            // At most 6 bonds, 12 edges and 8 faces: 60 vertex uses, so an index fits a byte.
            solide.indices.push_back(static_cast<std::uint8_t>(i));
        };
        // Bonds, then edges: the two ends of each rod in the rod's colour.
        const auto batons = [&](int nb, const float couleur[3], const auto& extremites) {
            // Moving the start of the search opens a new colour group, so a corner shared by a
            // bond and an edge is stored once for each colour.
            debutCouleur = sommets.size();
            for (int k = 0; k < nb; ++k) {
                double v[6] = {};
                extremites(k, v);
                indice(v[0], v[1], v[2], couleur);
                indice(v[3], v[4], v[5], couleur);
            }
        };
        batons(nbLiaisons, kCouleurLiaison,
               [&](int k, double* v) { cristal.GetLiaison(poly, k, v[0], v[1], v[2], v[3], v[4], v[5]); });
        batons(nbAretes, kCouleurArete,
               [&](int k, double* v) { cristal.GetArete(poly, k, v[0], v[1], v[2], v[3], v[4], v[5]); });
        // Faces come after all rods, as nbIndicesBatons requires, and open a colour group of their
        // own.
        debutCouleur = sommets.size();
        for (int k = 0; k < nbFaces; ++k) {
            double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
            cristal.GetFace(poly, k, x0, y0, z0, x1, y1, z1, x2, y2, z2);
            indice(x0, y0, z0, kCouleurPlan);
            indice(x1, y1, z1, kCouleurPlan);
            indice(x2, y2, z2, kCouleurPlan);
        }
        // The scratch vector is reused from one polyhedron to the next; the primitive receives a
        // copy of just the vertices in use.
        solide.sommets.assign(sommets.begin(), sommets.end());
        liste.push_back(std::move(solide));
    }

    // At 0 % no sphere is drawn, and no atom is counted against the budget.
    if (f > 0) {
        const matrice& atomes = cristal.GetAtomes();
        for (int j = 0; j < n; ++j) {
            // Atoms continue the numbering of the polyhedra, so progress runs on a single scale:
            // after 100 polyhedra, atom 28 is unit 128 and asks the budget.
            if (!continuer(nbPolyedres + j)) return false;
            if (!(atomes.GetElement(j, CCristal::kColAffiche) > 0)) continue;
            const double couleur = atomes.GetElement(j, CCristal::kColCouleur);
            // The same guard as in CElementMotif::GetCouleur: a stored value outside the COLORREF
            // range is drawn black instead of being converted.
            const auto ref = couleur >= 0 && couleur <= 4294967295.0 ? static_cast<COLORREF>(couleur) : 0u;
            Primitive3D sphere;
            sphere.genre = Primitive3D::Genre::sphere;
            // Names are the atom's row plus one, so a name must be lowered by one to index the
            // atom table, and 0 never denotes an atom.
            sphere.nom = j + 1;
            float p[3];
            const matrice& pos = cristal.GetPositionsAtomes();
            place(pos.GetElement(j, 0), pos.GetElement(j, 1), pos.GetElement(j, 2), p);
            sphere.sommets.push_back({p[0], p[1], p[2], static_cast<float>(GetCouleurRGL(ref)),
                                      static_cast<float>(GetCouleurGGL(ref)), static_cast<float>(GetCouleurBGL(ref)),
                                      1.0f});
            sphere.rayon = static_cast<float>(f * cristal.GetRayonsAtomes().GetElement(j) * s);
            if (!(atomes.GetElement(j, CCristal::kColSelection) > 0)) {
                liste.push_back(std::move(sphere));
                continue;
            }
            // The copy has to be made before the sphere is moved into the list, since a moved-from
            // vertex list can no longer be relied on. The halo keeps the sphere's name and centre.
            Primitive3D halo = sphere;
            halo.translucide = true;
            halo.rayon *= 1.1f;
            auto& v = halo.sommets[0];
            v.r = v.g = v.b = 0.7f;
            liste.push_back(std::move(sphere));
            liste.push_back(std::move(halo));
        }
    }
    return true;
}

} // namespace

ListePrimitives3D ConstruitSceneCristal(const CCristal& cristal, const ReglagesSceneCristal& reglages) {
    ListePrimitives3D liste;
    int fait = 0;
    // With no budget the builder cannot stop early, so its result carries no information here.
    construit(cristal, reglages, liste, nullptr, fait);
    return liste;
}

bool ConstruitSceneCristal(const CCristal& cristal, const ReglagesSceneCristal& reglages, ListePrimitives3D& liste,
                           std::string& message) {
    // The total counts polyhedra plus atoms, the same units the builder reports.
    CCommandBudget budget(cristal.GetNbPolyedres() + cristal.GetNbAtomes());
    ListePrimitives3D nouvelle;
    int fait = 0;
    // The scene is built aside, so a stop leaves the caller's list untouched and only sets the
    // message; the partial list is dropped.
    if (!construit(cristal, reglages, nouvelle, &budget, fait)) {
        message = budget.Message(CompteFait(fait, "polyèdre ou atome placé", "polyèdres ou atomes placés"));
        return false;
    }
    liste = std::move(nouvelle);
    message.clear();
    return true;
}
