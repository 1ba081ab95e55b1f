#pragma once

#include <string>

// The teacher password is kept as a libsodium Argon2id digest (with its salt and limits, in one text) of
// the entry folded to lower case. No password value is built in, logged or shown.

inline constexpr const char* kMessageMotPasseVide = "Le mot de passe ne peut pas être vide.";
// Profile section and key of the installation's fallback password (a digest; empty when none is set),
// used when the options row cannot be read.
inline constexpr const char* kSectionMotPasseSecours = "util";
inline constexpr const char* kCleMotPasseSecours = "motpasse_secours";

// The UTF-8 text with ASCII letters and the accented capitals of Windows-1252 in lower case.
std::string MotPasseMinuscules(const std::string& texte);

// The digest of a password; the empty text for an empty password (never stored) or when hashing fails.
std::string HashMotPasse(const std::string& motPasse);

bool EstDigestMotPasse(const std::string& valeur);

// Whether a digest's settings ask for no more memory and passes than an interactive digest (what
// HashMotPasse writes), on one lane.
bool DigestDansLesLimites(const std::string& digest);
inline constexpr const char* kLogDigestEndommage =
    "Mot de passe enregistré endommagé : paramètres du condensé hors limites, mot de passe refusé";

// Whether the entry opens the teacher mode for the stored value:
// - an empty stored value means no password was ever configured: every entry is accepted;
// - a digest accepts the entry whose lower-case form it was made from;
// - any other value is a plain password written by an older version, compared without regard to case;
//   when it matches, aMigrer is set so that the caller stores the digest of the entry at once (also set
//   when a digest was made with weaker limits than today's);
// - a digest whose settings exceed today's limits is damaged: every entry is refused, at once, and the
//   log says why.
bool VerifieMotPasse(const std::string& stocke, const std::string& saisie, bool& aMigrer);

// The installation's fallback password value (see kCleMotPasseSecours).
std::string GetMotPasseSecours();
