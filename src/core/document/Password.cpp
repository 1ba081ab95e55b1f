/*
 * Folds passwords to lower case, hashes them with libsodium and checks entries against a stored
 * value. Hashing and checking both go through MotPasseMinuscules, so case is ignored on either
 * side. A stored value may be a digest or plain text, and the check reports through aMigrer when
 * it should be stored again in the current form.
 */
#include "core/document/Password.h"

#include "core/platform/Profile.h"

#include <cstdint>
#include <sodium.h>

namespace {

bool sodiumReady() {
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure; the static keeps that first result for the whole run.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Upper-case letters of Windows-1252 beyond ASCII, as Unicode code points, with their lower-case forms.
char32_t lowerCodePoint(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    // É (0xC9) becomes é (0xE9); 0xD7 is the multiplication sign, which has no case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    switch (c) {
    case 0x152:
        return 0x153; // Œ
    case 0x160:
        return 0x161; // Š
    case 0x17D:
        return 0x17E; // Ž
    case 0x178:
        return 0xFF; // Ÿ
    default:
        return c;
    }
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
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
    std::string out;
    out.reserve(texte.size());
    std::size_t i = 0;
    while (i < texte.size()) {
        const auto b = static_cast<unsigned char>(texte[i]);
        // Only the two- and three-byte forms can hold a letter that folds; everything else is copied.
        if ((b & 0xE0) == 0xC0 && i + 1 < texte.size() &&
            (static_cast<unsigned char>(texte[i + 1]) & 0xC0) == 0x80) {
            const char32_t c =
                (static_cast<char32_t>(b & 0x1F) << 6) | (static_cast<unsigned char>(texte[i + 1]) & 0x3F);
            // A smaller value is an overlong form, such as C1 81 for 0x41: its bytes are copied
            // unchanged instead of being folded.
            if (c >= 0x80) {
                appendUtf8(out, lowerCodePoint(c));
                i += 2;
                continue;
            }
        } else if (b < 0x80) {
            out += static_cast<char>(lowerCodePoint(b));
            ++i;
            continue;
        }
        out += texte[i];
        ++i;
    }
    return out;
}

std::string HashMotPasse(const std::string& motPasse) {
    if (motPasse.empty() || !sodiumReady()) return {};
    // Digests depend on the folding rules: changing them would make existing digests refuse
    // passwords holding the affected letters.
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
    // With no stored password, whatever is entered is accepted and nothing is to migrate.
    if (stocke.empty()) return true;
    if (!sodiumReady()) return false;
    Wiped entry{MotPasseMinuscules(saisie)};
    if (EstDigestMotPasse(stocke)) {
        // The constant counts the terminating zero, so a valid digest is always shorter.
        if (stocke.size() >= crypto_pwhash_STRBYTES) return false;
        if (crypto_pwhash_str_verify(stocke.c_str(), entry.text.data(), entry.text.size()) != 0) return false;
        aMigrer = crypto_pwhash_str_needs_rehash(stocke.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                 crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
        return true;
    }
    Wiped plain{MotPasseMinuscules(stocke)};
    // Sizes are compared first because sodium_memcmp reads the same length from both buffers.
    const bool same = plain.text.size() == entry.text.size() &&
                      sodium_memcmp(plain.text.data(), entry.text.data(), entry.text.size()) == 0;
    // A match against plain text asks the caller to replace it with a digest.
    aMigrer = same;
    return same;
}

std::string GetMotPasseSecours() {
    return GetProfile().GetString(kSectionMotPasseSecours, kCleMotPasseSecours, "");
}
