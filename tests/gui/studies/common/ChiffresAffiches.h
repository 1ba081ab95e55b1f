#pragma once

// The numbers a window shows that carry a double's binary noise: a field written with every digit of a value a
// computation gave ("83.600000000000002") instead of with its own format.

#include "core/text/NumberFormat.h"
#include "gui/studies/common/TextesWidget.h"

#include <QRegularExpression>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

namespace chiffres {

// The digits from the first to the last that is not 0: the zeros of a fixed format ("400.000") and of a large
// whole number make no digit of the value.
inline int Significatifs(const QString& nombre) {
    QString mantisse = nombre.section(QRegularExpression(QStringLiteral("[eE]")), 0, 0);
    mantisse.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    const qsizetype debut = mantisse.indexOf(QRegularExpression(QStringLiteral("[1-9]")));
    const qsizetype fin = mantisse.lastIndexOf(QRegularExpression(QStringLiteral("[1-9]")));
    return debut < 0 ? 0 : int(fin - debut + 1);
}

// Noise: more than 15 significant digits, or more than 12 whose last ones only move a value of at most 11 digits
// by a few units of the last place ("83.6000000000001"); a value a computation gave with 15 true digits (1/3) is
// no noise.
inline bool Bruite(const QString& nombre) {
    const int n = Significatifs(nombre);
    if (n > 15) return true;
    if (n <= 12) return false;
    const double x = ParseNombre(nombre.toStdString());
    return Significatifs(QString::fromStdString(FormatNombreGeneral(x, 12))) < 12;
}

// Each number of each text the window shows (captions, fields, spin boxes, lists, grids) that is noise, with the
// text it stands in.
inline std::vector<std::string> NombresBruites(const QWidget& fenetre) {
    std::vector<std::string> textes;
    TextesDe(fenetre, textes);
    static const QRegularExpression nombre(QStringLiteral("\\d+(?:[.,]\\d+)?(?:[eE][-+]?\\d+)?"));
    std::vector<std::string> bruites;
    for (const std::string& t : textes) {
        auto it = nombre.globalMatch(QString::fromStdString(t));
        while (it.hasNext()) {
            const QString n = it.next().captured(0);
            if (Bruite(n)) bruites.push_back(n.toStdString() + " in « " + t + " »");
        }
    }
    return bruites;
}

} // namespace chiffres
