#pragma once

#include "core/platform/DaoRecordset.h"

#include <cstdint>
#include <string>

// One profile row of the table [General] of the options database.
class CRecordOptionsGenerales9 : public CDaoRecordset {
public:
    explicit CRecordOptionsGenerales9(CDaoDatabase* database) : CDaoRecordset(database) {}

    static constexpr const char* kTable = "[General]";
    static constexpr const char* kQueryByName = "GetOptionsGeneralesByName"; // parameter "name"

    std::string m_identificateur;
    std::int16_t m_utilisateur = 0;
    std::string m_motPasse;
    std::string m_cheminDosage;
    std::int16_t m_precisionDosage = 0;
    std::string m_cheminRepartition;
    std::string m_cheminMelange;
    std::string m_cheminPotPH;
    std::string m_cheminPile;
    std::string m_cheminCinredox;
    std::string m_cheminCinetique;
    std::int16_t m_precisionCinetique = 0;
    std::string m_cheminMecanisme;
    std::int16_t m_precisionMecanisme = 0;
    std::string m_cheminEquilibre;
    std::int16_t m_precisionEquilibre = 0;
    std::string m_cheminEquilibres;
    std::int16_t m_precisionEquilibres = 0;
    std::string m_cheminCalorimetrie;
    std::string m_cheminEllingham;
    std::string m_cheminBinaire;
    std::string m_cheminSpectro;
    std::string m_cheminCristallo;
    std::string m_cheminFonctions;
    std::string m_cheminConstantes;
    double m_rtSurF = 0.0; // R.T.ln(10)/F in volts
    std::int16_t m_conventionPotPH = 0;

    // The folder member of a study or tool code, or null for a code without one.
    static std::string CRecordOptionsGenerales9::*MembreChemin(int code);
    // The precision member of a study code, or null for a code without one.
    static std::int16_t CRecordOptionsGenerales9::*MembrePrecision(int code);

protected:
    std::string GetDefaultSQL() const override { return kTable; }
    void DoFieldExchange(CDaoFieldExchange& fx) override;
};
