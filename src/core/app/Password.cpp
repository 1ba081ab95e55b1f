#include "core/app/Password.h"

#include "core/app/LogFile.h"
#include "core/platform/Message.h"
#include "core/platform/Profile.h"
#include "core/platform/SharedLibrary.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <charconv>
#include <sodium.h>
#include <string_view>
#include <vector>

// Not linked: the header gives the types and constants, the functions come from the library opened the
// first time a password is checked or set, which most starts never do.
#ifndef MOLVARIA_SODIUM_SONAME
#error "MOLVARIA_SODIUM_SONAME names the runtime file of libsodium (set by the build)"
#endif

namespace {

// The members are named after the functions they hold.
struct Sodium {
#define MOLVARIA_SODIUM_FUNCTIONS(X)                                                                         \
    X(sodium_init)                                                                                           \
    X(sodium_memzero)                                                                                        \
    X(sodium_memcmp)                                                                                         \
    X(crypto_pwhash_str)                                                                                     \
    X(crypto_pwhash_str_verify)                                                                              \
    X(crypto_pwhash_str_needs_rehash)
#define MOLVARIA_SODIUM_MEMBER(name) decltype(&::name) name = nullptr;
    MOLVARIA_SODIUM_FUNCTIONS(MOLVARIA_SODIUM_MEMBER)
#undef MOLVARIA_SODIUM_MEMBER
};

Sodium gSodium;

// Whether the library is loaded and initialised. When it is not, every password operation fails: the
// message says why each time, rather than leaving the user to believe the password was wrong.
bool sodiumReady() {
#define MOLVARIA_SODIUM_BIND(name) SharedLibrary::Bind(#name, gSodium.name),
    static SharedLibrary library(MOLVARIA_SODIUM_SONAME,
                                 "le mot de passe du professeur ne peut être ni vérifié ni enregistré",
                                 {MOLVARIA_SODIUM_FUNCTIONS(MOLVARIA_SODIUM_BIND)});
#undef MOLVARIA_SODIUM_BIND
    static const bool ready = library.Load() && gSodium.sodium_init() >= 0;
    if (!ready) {
        const std::string reason = library.Load()
                                       ? "L'initialisation de la bibliothèque « " + library.SoName() +
                                             " » a échoué : le mot de passe du professeur ne peut être "
                                             "ni vérifié ni enregistré."
                                       : library.Error();
        AppLog(reason);
        ShowMessage(reason, MessageKind::error);
    }
    return ready;
}

// Clears a copy of a password before its memory is released.
struct Wiped {
    std::string text;
    ~Wiped() {
        if (!text.empty()) gSodium.sodium_memzero(text.data(), text.size());
    }
};

} // namespace

std::string MotPasseMinuscules(const std::string& texte) {
    return TexteMinuscules(texte);
}

std::string HashMotPasse(const std::string& motPasse) {
    if (motPasse.empty() || !sodiumReady()) return {};
    Wiped folded{MotPasseMinuscules(motPasse)};
    char digest[crypto_pwhash_STRBYTES];
    if (gSodium.crypto_pwhash_str(digest, folded.text.data(), folded.text.size(),
                                  crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                  crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return digest;
}

namespace {

// The number after "name=" in the digest's settings field, or -1 when it is missing or not a number.
long long parametreDigest(std::string_view parametres, std::string_view nom) {
    for (std::size_t debut = 0; debut <= parametres.size();) {
        const std::size_t fin = std::min(parametres.find(',', debut), parametres.size());
        const std::string_view champ = parametres.substr(debut, fin - debut);
        if (champ.size() > nom.size() && champ.substr(0, nom.size()) == nom && champ[nom.size()] == '=') {
            const std::string_view chiffres = champ.substr(nom.size() + 1);
            long long valeur = 0;
            const auto [ptr, ec] =
                std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), valeur);
            if (ec != std::errc() || ptr != chiffres.data() + chiffres.size() || valeur < 0) return -1;
            return valeur;
        }
        debut = fin + 1;
    }
    return -1;
}

} // namespace

bool DigestDansLesLimites(const std::string& digest) {
    // "$argon2id$v=19$m=<KiB>,t=<passes>,p=<lanes>$<salt>$<hash>"
    std::vector<std::string_view> champs;
    const std::string_view texte(digest);
    for (std::size_t debut = 0; debut <= texte.size();) {
        const std::size_t fin = std::min(texte.find('$', debut), texte.size());
        champs.push_back(texte.substr(debut, fin - debut));
        debut = fin + 1;
    }
    if (champs.size() != 6 || !champs[0].empty()) return false;
    const std::string_view parametres = champs[3];
    const long long memoireKiB = parametreDigest(parametres, "m");
    const long long passes = parametreDigest(parametres, "t");
    const long long voies = parametreDigest(parametres, "p");
    // The interactive limits of either variant that a digest may name.
    constexpr long long kMemoireMaxKiB = std::max<long long>(crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE,
                                                             crypto_pwhash_argon2i_MEMLIMIT_INTERACTIVE) /
                                         1024;
    constexpr long long kPassesMax = std::max<long long>(crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
                                                         crypto_pwhash_argon2i_OPSLIMIT_INTERACTIVE);
    return memoireKiB >= 0 && memoireKiB <= kMemoireMaxKiB && passes >= 1 && passes <= kPassesMax &&
           voies == 1;
}

bool EstDigestMotPasse(const std::string& valeur) {
    return valeur.rfind("$argon2id$", 0) == 0 || valeur.rfind("$argon2i$", 0) == 0;
}

bool VerifieMotPasse(const std::string& stocke, const std::string& saisie, bool& aMigrer) {
    aMigrer = false;
    if (stocke.empty()) return true;
    if (!sodiumReady()) return false;
    Wiped entry{MotPasseMinuscules(saisie)};
    if (EstDigestMotPasse(stocke)) {
        if (stocke.size() >= crypto_pwhash_STRBYTES) return false;
        // A digest asking for more work than this program ever asks would keep the check busy for minutes
        // or take gigabytes: it was not written here, and is refused before any verification.
        if (!DigestDansLesLimites(stocke)) {
            AppLog(kLogDigestEndommage);
            return false;
        }
        if (gSodium.crypto_pwhash_str_verify(stocke.c_str(), entry.text.data(), entry.text.size()) != 0)
            return false;
        aMigrer = gSodium.crypto_pwhash_str_needs_rehash(stocke.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                         crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
        return true;
    }
    Wiped plain{MotPasseMinuscules(stocke)};
    const bool same = plain.text.size() == entry.text.size() &&
                      gSodium.sodium_memcmp(plain.text.data(), entry.text.data(), entry.text.size()) == 0;
    aMigrer = same;
    return same;
}

std::string GetMotPasseSecours() {
    return GetProfile().GetString(kSectionMotPasseSecours, kCleMotPasseSecours, "");
}
