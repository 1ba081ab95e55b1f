#pragma once

// Reading back what a page printed to a PDF file: the sheets' sizes and the shapes painted on them.

#include <QByteArray>
#include <QPolygonF>
#include <QRectF>
#include <QRegularExpression>
#include <QTransform>

#include <array>
#include <cmath>
#include <vector>

// A path painted by a content stream: its box in PDF points (y up from the sheet's bottom left), whether it
// was filled or only stroked, and the fill colour of the moment.
struct CheminPdf {
    QRectF boite;
    bool rempli = false;
    std::array<double, 3> remplissage{-1, -1, -1};
};

// The content streams are inflated and their path and state operators followed, transforms included.
inline std::vector<CheminPdf> cheminsPeints(const QByteArray& pdf) {
    std::vector<CheminPdf> chemins;
    qsizetype debut = 0;
    while ((debut = pdf.indexOf("stream", debut)) >= 0) {
        qsizetype donnees = debut + 6;
        if (pdf.mid(donnees, 1) == "\r") ++donnees;
        if (pdf.mid(donnees, 1) != "\n") {
            debut = donnees;
            continue;
        }
        ++donnees;
        const qsizetype fin = pdf.indexOf("endstream", donnees);
        if (fin < 0) break;
        debut = fin + 9;
        // qUncompress wants the zlib data behind a big-endian size hint; it grows its buffer as needed.
        QByteArray compresse(4, '\0');
        const quint32 indice = 1u << 20;
        for (int i = 0; i < 4; ++i)
            compresse[i] = char((indice >> (24 - 8 * i)) & 0xFF);
        compresse += pdf.mid(donnees, fin - donnees);
        QByteArray contenu = qUncompress(compresse);
        if (contenu.isEmpty()) contenu = pdf.mid(donnees, fin - donnees);

        std::vector<QTransform> pile;
        QTransform ctm;
        std::vector<double> nombres;
        std::array<double, 3> remplissage{-1, -1, -1};
        QPolygonF chemin;
        for (const QByteArray& mot : contenu.simplified().split(' ')) {
            bool ok = false;
            const double v = mot.toDouble(&ok);
            if (ok) {
                nombres.push_back(v);
                continue;
            }
            auto point = [&](std::size_t i) { chemin << ctm.map(QPointF(nombres[i], nombres[i + 1])); };
            if (mot == "q") {
                pile.push_back(ctm);
            } else if (mot == "Q" && !pile.empty()) {
                ctm = pile.back();
                pile.pop_back();
            } else if (mot == "cm" && nombres.size() >= 6) {
                const double* m = &nombres[nombres.size() - 6];
                ctm = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]) * ctm;
            } else if ((mot == "scn" || mot == "rg") && nombres.size() >= 3) {
                remplissage = {nombres[nombres.size() - 3], nombres[nombres.size() - 2], nombres.back()};
            } else if ((mot == "m" || mot == "l") && nombres.size() >= 2) {
                point(nombres.size() - 2);
            } else if (mot == "c" && nombres.size() >= 6) {
                for (std::size_t i = nombres.size() - 6; i < nombres.size(); i += 2)
                    point(i);
            } else if (mot == "re" && nombres.size() >= 4) {
                const double* r = &nombres[nombres.size() - 4];
                chemin << ctm.map(QPointF(r[0], r[1])) << ctm.map(QPointF(r[0] + r[2], r[1] + r[3]));
            } else if (mot == "f" || mot == "f*" || mot == "B" || mot == "B*" || mot == "S" || mot == "s") {
                if (!chemin.isEmpty())
                    chemins.push_back({chemin.boundingRect(), mot != "S" && mot != "s", remplissage});
                chemin.clear();
            } else if (mot == "n") {
                chemin.clear();
            }
            nombres.clear();
        }
    }
    return chemins;
}

// The boxes of the shapes that a PDF file fills with one colour.
inline std::vector<QRectF> surfacesRemplies(const QByteArray& pdf, std::array<double, 3> rgb) {
    std::vector<QRectF> boites;
    for (const CheminPdf& c : cheminsPeints(pdf)) {
        bool couleur = c.rempli;
        for (int i = 0; i < 3; ++i)
            couleur = couleur && std::abs(c.remplissage[i] - rgb[i]) < 0.01;
        if (couleur) boites.push_back(c.boite);
    }
    return boites;
}

// The size of every sheet, in PDF points.
inline std::vector<QSizeF> feuillesPdf(const QByteArray& pdf) {
    std::vector<QSizeF> feuilles;
    static const QRegularExpression boite(
        QStringLiteral(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])"));
    for (auto it = boite.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        feuilles.emplace_back(m.captured(3).toDouble() - m.captured(1).toDouble(),
                              m.captured(4).toDouble() - m.captured(2).toDouble());
    }
    return feuilles;
}
