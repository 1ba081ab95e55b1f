/*
 * Gathers the texts with which the script code reports a refused operation or a stopped run,
 * passed for example to raise. They are UTF-8, while ScriptValue prints Windows-1252 bytes, so the
 * two can't be joined as they stand.
 */
#pragma once

// Messages of the script language (UTF-8), in French as everything a user reads; the syntax errors say
// "Élément manquant : …" and "Élément inattendu : …".
inline constexpr const char* kMsgPasUnNombre = "Le paramètre n'est pas un nombre";
// AsInteger raises it for a Real even when its value is whole, such as 2.0.
inline constexpr const char* kMsgPasUnEntier = "Le paramètre n'est pas un entier";
inline constexpr const char* kMsgPasUneChaine = "Le paramètre n'est pas une chaîne de caractères";
inline constexpr const char* kMsgPasUnPointeur = "Le paramètre n'est pas un pointeur";
inline constexpr const char* kMsgPasUnVecteur = "Le paramètre n'est pas un vecteur";
inline constexpr const char* kMsgNiVecteurNiChaine =
    "Le paramètre n'est ni un vecteur ni une chaîne de caractères";
inline constexpr const char* kMsgPasUneStructure = "Ce n'est pas une structure";
inline constexpr const char* kMsgPasUneInstance = "Ce n'est pas une instance";
inline constexpr const char* kMsgPasUnChamp = "Ce n'est pas un champ";
inline constexpr const char* kMsgPasUneFonction = "Ce n'est pas une fonction";
// Dereference raises it for a value that is no reference, and Index for one that is no Pointer,
// even without an equal sign in the script.
inline constexpr const char* kMsgPasAGauche = "Expression ne pouvant apparaître à gauche du signe égal";
// For kinds an operator has no meaning for, such as adding to a vector, ordering two structures or
// testing one as a condition.
inline constexpr const char* kMsgOperationNonDefinie = "Opération non définie";
inline constexpr const char* kMsgIndiceNonDefini = "Opération sur un indice non définie";
// Covers a CharRef whose text has become shorter since it was made, besides an index that is out
// of range at once.
inline constexpr const char* kMsgHorsLimites = "L'indice est hors limites";
// DivideBy raises it for Real divisors as well, instead of yielding an infinity.
inline constexpr const char* kMsgDivisionParZero = "Division par zéro";
inline constexpr const char* kMsgHorsDomaine = "Argument hors du domaine de validité";
inline constexpr const char* kMsgFonctionNonDefinie = "Fonction non définie";
inline constexpr const char* kMsgNombreArguments = "Nombre d'arguments incorrect";
inline constexpr const char* kMsgNoLoopActive = "Aucune boucle en cours";
inline constexpr const char* kMsgParserStackOverflow = "Dépassement de la pile de l'analyseur";

// Limits that keep every run finite and its memory bounded.
inline constexpr const char* kMsgTropDEtapes = "Calcul interrompu : nombre maximal d'étapes atteint";
// A whole command (Plot, Solve, curve formulas) stopped before its end.
inline constexpr const char* kMsgDureeDepassee = "Calcul interrompu : durée maximale atteinte";
inline constexpr const char* kMsgArretUtilisateur = "Calcul interrompu par l'utilisateur";
inline constexpr const char* kMsgTropDAppels = "Calcul interrompu : trop d'appels de fonction imbriqués";
inline constexpr const char* kMsgChaineTropLongue = "Chaîne de caractères trop longue";
inline constexpr const char* kMsgTailleTableau = "Taille de tableau incorrecte";
// Assign raises it before it writes, counting the value's own depth plus the steps to its place.
inline constexpr const char* kMsgImbricationTropProfonde = "Imbrication de valeurs trop profonde";

// Refusals of the expression mode.
inline constexpr const char* kMsgAffectationInterdite = "Affectation interdite dans une expression";
inline constexpr const char* kMsgAffichageInterdit = "Affichage interdit dans une expression";
