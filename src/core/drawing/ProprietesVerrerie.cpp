/*
 * Supplies the fixed title, help context, width limits and default colours of the glassware
 * property dialogs, chosen by the sort of dialog.
 */
#include "core/drawing/ProprietesVerrerie.h"

const char* TitreVerrerie(SorteVerrerie sorte, int kind) {
    switch (sorte) {
    case SorteVerrerie::becher:
        // The kind matters for the beaker dialog only; the other two sorts ignore it.
        switch (kind) {
        case 0:
            return "Caractéristiques du bécher dessiné";
        case 1:
            return "Caractéristiques de la burette dessinée";
        case 2:
            return "Caractéristiques du pont salin dessiné";
        default:
            return "Caractéristiques du bécher déssiné";
        }
    case SorteVerrerie::appareil:
        return "Caractéristiques de l'appareil de mesure dessiné";
    case SorteVerrerie::electrode:
        return "Caractéristiques de l'électrode dessinée";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

int AideVerrerie(SorteVerrerie sorte) {
    switch (sorte) {
    case SorteVerrerie::becher:
        return 1050;
    case SorteVerrerie::appareil:
        return 1060;
    case SorteVerrerie::electrode:
        return 1070;
    }
    return 0;
}

int EpaisseurMin(SorteVerrerie sorte) {
    // The electrode's width runs from 0 to 100, that of the other sorts from 1 to 10.
    return sorte == SorteVerrerie::electrode ? 0 : 1;
}

int EpaisseurMax(SorteVerrerie sorte) {
    return sorte == SorteVerrerie::electrode ? 100 : 10;
}

COLORREF CouleurDefautVerrerie(SorteVerrerie sorte, bool trait) {
    // For a beaker, trait true gives black and false dark grey; an electrode gets dark grey either
    // way.
    return trait && sorte != SorteVerrerie::electrode ? RGB(0, 0, 0) : RGB(64, 64, 64);
}
