#pragma once

// Study type codes: the type of a simulation, the document's page codes and the collection files.
enum : int {
    kTypeAccueil = 0,
    kTypeDosage = 10,
    kTypePotentielPH = 11,
    kTypePile = 12,
    kTypeCinRedox = 13,
    kTypeRepartition = 14,
    kTypeMelanges = 19, // collection files only
    kTypeCinetique = 20,
    kTypeMecanisme = 21,
    kTypeEquilibre = 30,
    kTypeEquilibres = 31,
    kTypeCalorimetrie = 32, // page and collection code; the model is an equilibrium of type 30
    kTypeEllingham = 33,
    kTypeBinaire = 34,
    kTypeSpectro = 40,
    kTypeCristal = 50,
    kTypeFonctions = 60,  // collection files only
    kTypeConstantes = 61, // collection files only
};
