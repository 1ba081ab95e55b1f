#include "core/document/Password.h"

#include "core/platform/Profile.h"
#include "core/text/StringHelpers.h"

#include <sodium.h>

namespace {

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Clears a copy of a password before its memory is released.
struct Wiped {
    std::string text;
    ~Wiped() {
        if (!text.empty()) sodium_memzero(text.data(), text.size());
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
    if (crypto_pwhash_str(digest, folded.text.data(), folded.text.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return digest;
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
        if (crypto_pwhash_str_verify(stocke.c_str(), entry.text.data(), entry.text.size()) != 0) return false;
        aMigrer = crypto_pwhash_str_needs_rehash(stocke.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                 crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
        return true;
    }
    Wiped plain{MotPasseMinuscules(stocke)};
    const bool same = plain.text.size() == entry.text.size() &&
                      sodium_memcmp(plain.text.data(), entry.text.data(), entry.text.size()) == 0;
    aMigrer = same;
    return same;
}

std::string GetMotPasseSecours() {
    return GetProfile().GetString(kSectionMotPasseSecours, kCleMotPasseSecours, "");
}
