#pragma once

#include "core/studies/thermo/binary/Binaire.h"

#include <vector>

// A solid-liquid diagram with three defined compounds and five cooling compositions.
inline CBinaire BinaireComposes() {
    CBinaire b;
    b.m_typeBinaire = CBinaire::kComposesDefinis;
    b.SetConstituant(true, "A", 0, 200, 0, 0);
    b.SetConstituant(false, "B", 0, 150, 0, 0);
    b.SetComposesDefinis(3, "C1;C2;C3", "0,25;0,5;0,75", "170;180;160", "0;0;0", "0,1;0,4;0,6;0,9",
                         "120;130;125;110");
    b.SetCourbesRefroidissement(1, {"0.1", "0.25", "0.3", "0.5", "0.7"});
    return b;
}

// Five binary studies timed by the model's and the page's benchmarks: ideal, deviation and azeotrope
// liquid-vapour diagrams at constant pressure with five cooling compositions, an isothermal ideal one, and a
// solid-liquid diagram with three defined compounds and five cooling compositions.
inline std::vector<CBinaire> EtudesBinaires() {
    auto liquideVapeur = [](int kind, int iso) {
        CBinaire b;
        b.m_typeBinaire = kind;
        b.m_typeIso = iso;
        b.SetConstituant(true, "A", 18, 110, 0.3, 33);
        b.SetConstituant(false, "B", 46, 80, 0.9, 31);
        b.SetAzeotropeIsobare(0.5, 70);
        if (iso == 0) b.SetCourbesRefroidissement(1, {"0", "0.2", "0.5", "0.8", "1"});
        return b;
    };
    std::vector<CBinaire> etudes{liquideVapeur(1, 0), liquideVapeur(2, 0), liquideVapeur(3, 0),
                                 liquideVapeur(1, 1)};
    etudes.push_back(BinaireComposes());
    return etudes;
}
