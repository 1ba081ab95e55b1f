/*
 * Binds one options row to its members and lets other code pick a folder or a precision by numeric
 * study code. DoFieldExchange pairs each column with a member; MembreChemin and MembrePrecision
 * return pointers to those same members. Such a pointer belongs to no particular record: the
 * caller applies it to the row it has loaded, to read or to write, after checking that it is not
 * null.
 */
#include "core/app/RecordOptionsGenerales9.h"

// The quoted column name, not the member's name, ties a value to the table. The DFX call must also
// suit the member's type: text for std::string, short for std::int16_t, double for double. A
// member left out here would keep its initial value instead of following the row.
void CRecordOptionsGenerales9::DoFieldExchange(CDaoFieldExchange& fx) {
    DFX_Text(fx, "[Identificateur]", m_identificateur);
    DFX_Short(fx, "[Utilisateur]", m_utilisateur);
    DFX_Text(fx, "[MotPasse]", m_motPasse);
    DFX_Text(fx, "[Chemin_dosage]", m_cheminDosage);
    DFX_Short(fx, "[Precision_dosage]", m_precisionDosage);
    DFX_Text(fx, "[Chemin_repartition]", m_cheminRepartition);
    DFX_Text(fx, "[Chemin_melange]", m_cheminMelange);
    DFX_Text(fx, "[Chemin_potpH]", m_cheminPotPH);
    DFX_Text(fx, "[Chemin_pile]", m_cheminPile);
    DFX_Text(fx, "[Chemin_cinredox]", m_cheminCinredox);
    DFX_Text(fx, "[Chemin_cinetique]", m_cheminCinetique);
    DFX_Short(fx, "[Precision_cinetique]", m_precisionCinetique);
    DFX_Text(fx, "[Chemin_mecanisme]", m_cheminMecanisme);
    DFX_Short(fx, "[Precision_mecanisme]", m_precisionMecanisme);
    DFX_Text(fx, "[Chemin_equilibre]", m_cheminEquilibre);
    DFX_Short(fx, "[Precision_equilibre]", m_precisionEquilibre);
    DFX_Text(fx, "[Chemin_equilibres]", m_cheminEquilibres);
    DFX_Short(fx, "[Precision_equilibres]", m_precisionEquilibres);
    DFX_Text(fx, "[Chemin_calorimetrie]", m_cheminCalorimetrie);
    DFX_Text(fx, "[Chemin_ellingham]", m_cheminEllingham);
    DFX_Text(fx, "[Chemin_binaire]", m_cheminBinaire);
    DFX_Text(fx, "[Chemin_spectro]", m_cheminSpectro);
    DFX_Text(fx, "[Chemin_cristallo]", m_cheminCristallo);
    DFX_Text(fx, "[Chemin_fonctions]", m_cheminFonctions);
    DFX_Text(fx, "[Chemin_constantes]", m_cheminConstantes);
    DFX_Double(fx, "[RTsuF]", m_rtSurF);
    DFX_Short(fx, "[Convention_PotPH]", m_conventionPotPH);
}

// The case values equal the kType codes of TypesEtude.h and must change together with them. With
// code 10, record.*MembreChemin(10) is record.m_cheminDosage; code 0, the home page, falls to the
// default and gives null.
std::string CRecordOptionsGenerales9::*CRecordOptionsGenerales9::MembreChemin(int code) {
    switch (code) {
    case 10:
        return &CRecordOptionsGenerales9::m_cheminDosage;
    case 11:
        return &CRecordOptionsGenerales9::m_cheminPotPH;
    case 12:
        return &CRecordOptionsGenerales9::m_cheminPile;
    case 13:
        return &CRecordOptionsGenerales9::m_cheminCinredox;
    case 14:
        return &CRecordOptionsGenerales9::m_cheminRepartition;
    case 19:
        return &CRecordOptionsGenerales9::m_cheminMelange;
    case 20:
        return &CRecordOptionsGenerales9::m_cheminCinetique;
    case 21:
        return &CRecordOptionsGenerales9::m_cheminMecanisme;
    case 30:
        return &CRecordOptionsGenerales9::m_cheminEquilibre;
    case 31:
        return &CRecordOptionsGenerales9::m_cheminEquilibres;
    // Calorimetry has a folder of its own here although its model is an equilibrium of type 30, so
    // the page code must be passed, not the model's type.
    case 32:
        return &CRecordOptionsGenerales9::m_cheminCalorimetrie;
    case 33:
        return &CRecordOptionsGenerales9::m_cheminEllingham;
    case 34:
        return &CRecordOptionsGenerales9::m_cheminBinaire;
    case 40:
        return &CRecordOptionsGenerales9::m_cheminSpectro;
    case 50:
        return &CRecordOptionsGenerales9::m_cheminCristallo;
    case 60:
        return &CRecordOptionsGenerales9::m_cheminFonctions;
    case 61:
        return &CRecordOptionsGenerales9::m_cheminConstantes;
    default:
        return nullptr;
    }
}

// Only five codes have a precision, fewer than have a folder: code 11 gives a member from
// MembreChemin but null here. A caller that handles both must therefore test each pointer
// separately.
std::int16_t CRecordOptionsGenerales9::*CRecordOptionsGenerales9::MembrePrecision(int code) {
    switch (code) {
    case 10:
        return &CRecordOptionsGenerales9::m_precisionDosage;
    case 20:
        return &CRecordOptionsGenerales9::m_precisionCinetique;
    case 21:
        return &CRecordOptionsGenerales9::m_precisionMecanisme;
    case 30:
        return &CRecordOptionsGenerales9::m_precisionEquilibre;
    case 31:
        return &CRecordOptionsGenerales9::m_precisionEquilibres;
    default:
        return nullptr;
    }
}
