/*
 * Reads and writes single fields of a profile row through two templates that own the database
 * work: lireOption for the getters and ecrireOption for the setters. Each public function supplies
 * a lambda that touches its field, and the templates handle the missing row and the exceptions.
 * Reads fall back to a default silently, whereas a write refused by the row or the database is
 * logged and shown. Path and precision codes are first turned into a pointer to member, which is
 * null for an unknown code.
 */
#include "core/app/Options.h"

#include "core/app/LogFile.h"
#include "core/app/Password.h"
#include "core/app/RecordOptionsGenerales9.h"
#include "core/platform/Exceptions.h"
#include "core/platform/Message.h"

#include <exception>
#include <sqlite3.h>

namespace {

constexpr int kPrecisionDefaut = 5;
constexpr double kRTsuFDefaut = 0.06;

// Reads one value of the profile row, or gives the default.
template <class T, class Get> T lireOption(const std::string& profil, T defaut, Get get) {
    CDaoDatabase* database = GetOptionsDatabase();
    if (!database || !database->IsOpen()) return defaut;
    try {
        CRecordOptionsGenerales9 rs(database);
        rs.OpenQuery(CRecordOptionsGenerales9::kQueryByName, {{"name", profil}});
        // A missing row counts as unreadable, so the caller cannot tell it from a database error
        // by the value alone.
        if (rs.IsEOF()) return defaut;
        return get(rs);
    } catch (const std::exception&) {
        return defaut;
    }
}

// Why SQLite refused a write, in the user's words.
std::string raisonEchec(int code) {
    // Extended SQLite codes keep the primary code in their low byte: 517 (a busy snapshot) gives
    // 5, SQLITE_BUSY, and so gets the same words.
    switch (code & 0xFF) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
        return "accès refusé";
    case SQLITE_FULL:
        return "espace disque insuffisant";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "base en cours d'utilisation";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return "base endommagée";
    default:
        return "erreur d'entrée-sortie";
    }
}

// A lost option is logged, and shown to whoever is there to read it.
void signaleEchec(const std::string& profil, const std::string& raison) {
    const std::string texte =
        std::string(kMessageEcritureOptions) + " (profil « " + profil + " ») : " + raison;
    // Logged first, so the trace exists even while the message is still waiting for the user.
    AppLog(texte);
    ShowMessage(texte, MessageKind::warning);
}

// Changes the profile row; false when it has no row or cannot be written, which is reported.
template <class Set> bool ecrireOption(const std::string& profil, Set set) {
    CDaoDatabase* database = GetOptionsDatabase();
    // With no open database the false comes back without a message; the reports below concern an
    // open one.
    if (!database || !database->IsOpen()) return false;
    try {
        CRecordOptionsGenerales9 rs(database);
        rs.OpenQuery(CRecordOptionsGenerales9::kQueryByName, {{"name", profil}});
        // The row is never created here: a setter changes an existing profile only.
        if (rs.IsEOF()) {
            signaleEchec(profil, "profil introuvable");
            return false;
        }
        if (!rs.CanUpdate()) {
            signaleEchec(profil, "base en lecture seule");
            return false;
        }
        // The field must be assigned between Edit and Update, which is why the setters pass a
        // lambda instead of writing the field themselves.
        rs.Edit();
        set(rs);
        rs.Update();
        return true;
    } catch (const CDaoException& e) {
        // This exception has its own handler because it carries the SQLite code from which the
        // reason is worded.
        signaleEchec(profil, raisonEchec(e.m_code));
    } catch (const std::exception&) {
        signaleEchec(profil, "erreur d'entrée-sortie");
    }
    return false;
}

} // namespace

int GetOptionUtilisateur(const std::string& profil) {
    return lireOption<int>(profil, 0, [](const CRecordOptionsGenerales9& rs) { return rs.m_utilisateur; });
}

// The mode is stored as given; its range is left to the caller.
bool SetOptionUtilisateur(std::int16_t mode, const std::string& profil) {
    return ecrireOption(profil, [&](CRecordOptionsGenerales9& rs) { rs.m_utilisateur = mode; });
}

std::string GetOptionMotPasse(const std::string& profil) {
    // Read outside the database call so that the fallback is taken only when the row cannot be read.
    bool lu = false;
    std::string valeur =
        lireOption<std::string>(profil, std::string(), [&](const CRecordOptionsGenerales9& rs) {
            // Reaching this point proves that the row was read. An empty stored value is then a
            // real answer, no password configured, and must not be replaced by the fallback.
            lu = true;
            return rs.m_motPasse;
        });
    return lu ? valeur : GetMotPasseSecours();
}

bool SetOptionMotPasse(const std::string& digest, const std::string& profil) {
    // Refused before the database is touched, and without a message. The test looks only at the
    // Argon2 prefix, not at the rest of the digest.
    if (!EstDigestMotPasse(digest)) return false;
    return ecrireOption(profil, [&](CRecordOptionsGenerales9& rs) { rs.m_motPasse = digest; });
}

std::string GetOptionChemin(int code, const std::string& profil) {
    const auto membre = CRecordOptionsGenerales9::MembreChemin(code);
    return lireOption<std::string>(profil, std::string(), [&](const CRecordOptionsGenerales9& rs) {
        return membre ? rs.*membre : std::string();
    });
}

bool SetOptionChemin(int code, const std::string& chemin, const std::string& profil) {
    const auto membre = CRecordOptionsGenerales9::MembreChemin(code);
    return ecrireOption(profil, [&](CRecordOptionsGenerales9& rs) {
        // The null test sits inside the write, so an unknown code still needs an existing,
        // writable row to give true.
        if (membre) rs.*membre = chemin;
    });
}

int GetOptionPrecision(int code, const std::string& profil) {
    const auto membre = CRecordOptionsGenerales9::MembrePrecision(code);
    return lireOption<int>(profil, kPrecisionDefaut, [&](const CRecordOptionsGenerales9& rs) {
        // The default is reached in two ways: here for an unknown code, and inside lireOption when
        // the row cannot be read.
        return membre ? static_cast<int>(rs.*membre) : kPrecisionDefaut;
    });
}

bool SetOptionPrecision(int code, std::int16_t precision, const std::string& profil) {
    const auto membre = CRecordOptionsGenerales9::MembrePrecision(code);
    return ecrireOption(profil, [&](CRecordOptionsGenerales9& rs) {
        if (membre) rs.*membre = precision;
    });
}

double GetOptionRTsuF(const std::string& profil) {
    // The default replaces an unreadable row only; a stored 0 is returned as 0.
    return lireOption<double>(profil, kRTsuFDefaut,
                              [](const CRecordOptionsGenerales9& rs) { return rs.m_rtSurF; });
}

bool SetOptionRTsuF(double valeur, const std::string& profil) {
    return ecrireOption(profil, [&](CRecordOptionsGenerales9& rs) { rs.m_rtSurF = valeur; });
}

int GetOptionConventionPotPH(const std::string& profil) {
    return lireOption<int>(profil, 0,
                           [](const CRecordOptionsGenerales9& rs) { return rs.m_conventionPotPH; });
}

bool SetOptionConventionPotPH(std::int16_t valeur, const std::string& profil) {
    return ecrireOption(profil, [&](CRecordOptionsGenerales9& rs) { rs.m_conventionPotPH = valeur; });
}

OptionsDemarrage GetOptionsDemarrage(const std::vector<int>& codes, const std::string& profil) {
    // Sized in advance so that chemins[i] answers codes[i] even when nothing can be read.
    // lireOption receives its own copy as the default, so an exception while the lambda fills lues
    // gives back mode 0 and empty paths, not a half-filled result.
    OptionsDemarrage lues{0, std::vector<std::string>(codes.size())};
    return lireOption<OptionsDemarrage>(profil, lues, [&](const CRecordOptionsGenerales9& rs) {
        lues.utilisateur = rs.m_utilisateur;
        // An unknown code leaves its place empty instead of shifting the others: with codes 10,
        // 99, 20, chemins[1] stays empty and chemins[2] is the folder of 20.
        for (std::size_t i = 0; i < codes.size(); ++i)
            if (const auto membre = CRecordOptionsGenerales9::MembreChemin(codes[i])) lues.chemins[i] = rs.*membre;
        return lues;
    });
}
