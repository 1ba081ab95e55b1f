#pragma once

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

// Whether a text as a cell shows it keeps its numbers whole: each line is the line itself, or its first words
// followed by "…", a word cut inside only when it holds no digit. So no number reads as another.
inline ::testing::AssertionResult NombresEntiers(const QString& montre, const QString& texte) {
    const QStringList lignesMontrees = montre.split(QLatin1Char('\n'));
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    if (lignesMontrees.size() != lignes.size())
        return ::testing::AssertionFailure() << "lines lost: \"" << montre.toStdString() << "\"";
    const QString points(QChar(0x2026));
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const QString& m = lignesMontrees[i];
        const QString& l = lignes[i];
        if (m == l) continue;
        if (!m.endsWith(points))
            return ::testing::AssertionFailure() << "\"" << m.toStdString() << "\" for \"" << l.toStdString() << "\"";
        QString debut = m.chopped(1);
        if (debut.endsWith(QLatin1Char(' '))) debut.chop(1);
        if (!l.startsWith(debut))
            return ::testing::AssertionFailure() << "\"" << m.toStdString() << "\" for \"" << l.toStdString() << "\"";
        const bool finDeMot = debut.isEmpty() || l.size() == debut.size() || l[debut.size()] == QLatin1Char(' ');
        const QString dernier = debut.mid(debut.lastIndexOf(QLatin1Char(' ')) + 1);
        if (!finDeMot && std::any_of(dernier.begin(), dernier.end(), [](QChar c) { return c.isDigit(); }))
            return ::testing::AssertionFailure() << "a number cut: \"" << m.toStdString() << "\" for \""
                                                 << l.toStdString() << "\"";
    }
    return ::testing::AssertionSuccess();
}
