#include "core/graph3d/Selection3D.h"

#include <algorithm>
#include <cmath>
#include <limits>

int ChoisitPrimitive(const ListePrimitives3D& liste, const VueOrthographique& vue, double x, double y) {
    if (!(vue.largeur > 0) || !(vue.hauteur > 0)) return -2;
    // The point in eye coordinates; the line of sight runs along -z there.
    const double ex = vue.gauche + (x / vue.largeur) * (vue.droite - vue.gauche);
    const double ey = vue.haut - (y / vue.hauteur) * (vue.haut - vue.bas);
    // Selection took a region of two pixels around the point.
    const double pixel =
        std::max((vue.droite - vue.gauche) / vue.largeur, (vue.haut - vue.bas) / vue.hauteur);
    const float* m = vue.modeleVue.m;
    int nom = 0;
    double plusProche = -std::numeric_limits<double>::infinity();
    for (const Primitive3D& p : liste) {
        if (p.genre != Primitive3D::Genre::sphere || p.nom <= 0 || p.sommets.empty()) continue;
        const Sommet3D& c = p.sommets[0];
        const double cx = m[0] * c.x + m[4] * c.y + m[8] * c.z + m[12];
        const double cy = m[1] * c.x + m[5] * c.y + m[9] * c.z + m[13];
        const double cz = m[2] * c.x + m[6] * c.y + m[10] * c.z + m[14];
        const double r = std::fabs(static_cast<double>(p.rayon));
        const double d2 = (ex - cx) * (ex - cx) + (ey - cy) * (ey - cy);
        const double portee = r + pixel;
        if (d2 > portee * portee) continue;
        // The front of the sphere along the line of sight; the rim within the pixel counts as its centre
        // depth.
        const double avant = cz + (d2 < r * r ? std::sqrt(r * r - d2) : 0.0);
        if (avant > plusProche) {
            plusProche = avant;
            nom = p.nom;
        }
    }
    return nom > 0 ? nom - 1 : -2;
}
