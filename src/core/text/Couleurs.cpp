#include "core/text/Couleurs.h"

#include <array>

namespace {

struct NamedColour {
    const char* name;
    COLORREF colour;
};

constexpr std::array<NamedColour, kNbCouleurs> kCouleurs{{
    {"Noir", RGB(0, 0, 0)},
    {"Marron", RGB(165, 42, 0)},
    {"Vert olive foncé", RGB(0, 64, 64)},
    {"Vert foncé", RGB(0, 85, 0)},
    {"Dark Teal", RGB(0, 0, 94)},
    {"Bleu foncé", RGB(0, 0, 139)},
    {"Indigo", RGB(75, 0, 130)},
    {"Gris (80%)", RGB(40, 40, 40)},
    {"Rouge foncé", RGB(139, 0, 0)},
    {"Orange", RGB(255, 104, 32)},
    {"Jaune foncé", RGB(139, 139, 0)},
    {"Vert", RGB(0, 147, 0)},
    {"Teal", RGB(56, 142, 142)},
    {"Bleu", RGB(0, 0, 255)},
    {"Bleu gris", RGB(123, 123, 192)},
    {"Gres (50%)", RGB(102, 102, 102)},
    {"Rouge", RGB(255, 0, 0)},
    {"Orange clair", RGB(255, 173, 91)},
    {"Lime", RGB(50, 205, 50)},
    {"Sea Green", RGB(60, 179, 113)},
    {"Aqua", RGB(51, 204, 204)},
    {"Bleu clair", RGB(125, 158, 192)},
    {"Violet", RGB(128, 0, 128)},
    {"Gris (40%)", RGB(127, 127, 127)},
    {"Pink", RGB(255, 192, 203)},
    {"Or", RGB(255, 215, 0)},
    {"Jaune", RGB(255, 255, 0)},
    {"Vert clair", RGB(0, 255, 0)},
    {"Turquoise", RGB(0, 255, 255)},
    {"Bleu clair", RGB(0, 204, 255)},
    {"Plum", RGB(234, 128, 102)},
    {"Gris (25%)", RGB(192, 192, 192)},
    {"Rose", RGB(255, 228, 225)},
    {"Tan", RGB(255, 254, 153)},
    {"Jaune clair", RGB(255, 255, 224)},
    {"Vert clair", RGB(204, 255, 204)},
    {"Light Turquoise", RGB(204, 255, 255)},
    {"Bleu pale", RGB(153, 204, 255)},
    {"Lavande", RGB(204, 153, 255)},
    {"Blanc", RGB(255, 255, 255)},
}};

// Dark and strong colours first so that the first curves of a graph stand apart.
constexpr std::array<int, kNbCouleurs> kSequenceCourbes{0,  16, 6,  13, 17, 8,  15, 23, 11, 10, 7,  20, 1,  18,
                                                        24, 9,  19, 25, 2,  10, 20, 26, 3,  12, 21, 27, 4,  14,
                                                        22, 5,  30, 31, 32, 33, 34, 35, 36, 37, 38, 39};

int Wrap(int index) {
    const int r = index % kNbCouleurs;
    return r < 0 ? r + kNbCouleurs : r;
}

} // namespace

int GetNbCouleurs() {
    return kNbCouleurs;
}

COLORREF GetCouleur(int index) {
    return kCouleurs[static_cast<std::size_t>(Wrap(index))].colour;
}

std::string GetNomCouleur(int index) {
    if (index < 0 || index >= kNbCouleurs) return {};
    return kCouleurs[static_cast<std::size_t>(index)].name;
}

COLORREF GetCouleurCourbe(int n) {
    return GetCouleur(kSequenceCourbes[static_cast<std::size_t>(Wrap(n))]);
}
