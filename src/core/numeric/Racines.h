#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// Roots of a real function of one real variable: a search inside a bracket, and a scan of a range for the
// bracket of every root. The function is any callable double(double); a NaN value means it could not be
// computed there.

// A point of the function: the variable and the value there.
struct PointRacine {
    double x = 0.0;
    double f = 0.0;
};

// Two points between which the function changes sign (or one where it is 0, given twice).
struct EncadrementRacine {
    PointRacine a, b;
};

enum class IssueRacine {
    acceptee,    // a point met the caller's test: x is that point
    resserree,   // the bracket became narrower than asked, could not be split or the steps ran out: x is
                 // the false-position point of the last bracket
    interrompue, // the function gave NaN: x is NaN, the last bracket is the one before
};

struct ResultatRacine {
    IssueRacine issue = IssueRacine::interrompue;
    double x = std::numeric_limits<double>::quiet_NaN();
    EncadrementRacine dernier; // a keeps the sign of the a given, b the other sign or 0
};

inline constexpr int kPasRacineMax = 200;

// The root of f between a and b, whose values are given (a.f not 0, b.f of the other sign or 0), by false
// position with the Illinois weighting: an end kept twice in a row has its weight halved, so that a curved
// function does not pin one end for ever. A point that falls outside the open bracket is replaced by the
// middle. A value 0 counts on b's side: where f stays 0 over a stretch, the search closes on the end of the
// stretch nearest a. accepte(x, fx) is asked for every new point, right after f at that point; the search
// also stops when the bracket is no wider than largeur or cannot be split any more.
template <class F, class Accepte>
ResultatRacine ChercheRacine(F&& f, PointRacine a, PointRacine b, double largeur, Accepte&& accepte,
                             int pasMax = kPasRacineMax) {
    ResultatRacine r;
    if (a.f == 0.0) {
        r.issue = IssueRacine::acceptee;
        r.x = a.x;
        r.dernier = {a, a};
        return r;
    }
    const bool positifEnA = a.f > 0.0;
    double poidsA = a.f, poidsB = b.f;
    int garde = 0; // the end the last step moved: 1 a, -1 b
    const auto fausse = [&] {
        const double x = a.x - poidsA * (b.x - a.x) / (poidsB - poidsA);
        const double bas = std::min(a.x, b.x), haut = std::max(a.x, b.x);
        return x >= bas && x <= haut ? x : 0.5 * (a.x + b.x);
    };
    r.issue = IssueRacine::resserree;
    for (int k = 0; k < pasMax && std::fabs(b.x - a.x) > largeur; ++k) {
        const double bas = std::min(a.x, b.x), haut = std::max(a.x, b.x);
        double x = a.x - poidsA * (b.x - a.x) / (poidsB - poidsA);
        if (!(x > bas && x < haut)) x = 0.5 * (bas + haut);
        if (!(x > bas && x < haut)) break;
        const double fx = f(x);
        if (std::isnan(fx)) {
            r.issue = IssueRacine::interrompue;
            r.dernier = {a, b};
            return r;
        }
        if (accepte(x, fx)) {
            r.issue = IssueRacine::acceptee;
            r.x = x;
            r.dernier = {a, b};
            return r;
        }
        if (fx != 0.0 && (fx > 0.0) == positifEnA) {
            a = {x, fx};
            poidsA = fx;
            if (garde == 1) poidsB *= 0.5;
            garde = 1;
        } else {
            b = {x, fx};
            poidsB = fx;
            if (garde == -1) poidsA *= 0.5;
            garde = -1;
        }
    }
    r.x = fausse();
    r.dernier = {a, b};
    return r;
}

// The brackets of every root of f over [debut, fin], debut < fin, in increasing order: the range is cut into
// pas equal steps; a step whose ends have strictly opposite signs is a bracket, and a sample where f is 0 a
// bracket of that point alone. Two roots within one step leave no change of sign between samples but a dip of
// |f| towards 0: where a sample (or an end of the range) holds a smaller |f| than its neighbours, the minimum
// of |f| around it is sought by golden section, and a point of the other sign found there splits it into two
// brackets. Samples where f is NaN end no bracket.
template <class F> std::vector<EncadrementRacine> EncadreRacines(F&& f, double debut, double fin, int pas) {
    std::vector<EncadrementRacine> resultat;
    if (!(pas >= 1) || !(debut < fin)) return resultat;
    std::vector<PointRacine> p(static_cast<std::size_t>(pas) + 1);
    for (int i = 0; i <= pas; ++i) {
        const double x = i == pas ? fin : debut + (fin - debut) * i / pas;
        p[static_cast<std::size_t>(i)] = {x, f(x)};
    }
    const auto signe = [](double v) { return v > 0.0 ? 1 : v < 0.0 ? -1 : 0; };
    const auto nombre = [](const PointRacine& q) { return !std::isnan(q.f); };
    // The golden-section search of the dip between gauche and droite, whose values have the sign s.
    const auto creux = [&](PointRacine gauche, PointRacine droite, int s) {
        constexpr double kOr = 0.6180339887498949;
        double g = gauche.x, d = droite.x;
        double c = d - kOr * (d - g), e = g + kOr * (d - g);
        double fc = f(c), fe = f(e);
        for (int k = 0; k < 200; ++k) {
            for (const auto& [x, v] : {std::pair{c, fc}, std::pair{e, fe}}) {
                if (std::isnan(v)) return;
                if (signe(v) != s) {
                    const PointRacine milieu{x, v};
                    if (v == 0.0) {
                        resultat.push_back({milieu, milieu});
                    } else {
                        resultat.push_back({gauche, milieu});
                        resultat.push_back({milieu, droite});
                    }
                    return;
                }
            }
            // Two roots closer than this are one for any reader.
            if (!(d - g > 1e-9 * (droite.x - gauche.x))) return;
            if (s * fc < s * fe) {
                d = e;
                e = c;
                fe = fc;
                c = d - kOr * (d - g);
                fc = f(c);
            } else {
                g = c;
                c = e;
                fc = fe;
                e = g + kOr * (d - g);
                fe = f(e);
            }
        }
    };
    const auto n = static_cast<std::size_t>(pas);
    for (std::size_t i = 0; i <= n; ++i) {
        const PointRacine& q = p[i];
        if (!nombre(q)) continue;
        if (q.f == 0.0) {
            resultat.push_back({q, q});
            continue;
        }
        const int s = signe(q.f);
        const bool avant = i > 0 && nombre(p[i - 1]) && signe(p[i - 1].f) == s;
        const bool apres = i < n && nombre(p[i + 1]) && signe(p[i + 1].f) == s;
        const bool plusBasAvant = i == 0 || (avant && std::fabs(q.f) < std::fabs(p[i - 1].f));
        const bool plusBasApres = i == n || (apres && std::fabs(q.f) < std::fabs(p[i + 1].f));
        if ((avant || apres) && plusBasAvant && plusBasApres) {
            const std::size_t gauche = avant ? i - 1 : i, droite = apres ? i + 1 : i;
            creux(p[gauche], p[droite], s);
        }
        if (i < n && nombre(p[i + 1]) && signe(p[i + 1].f) == -s) resultat.push_back({q, p[i + 1]});
    }
    return resultat;
}
