#include "core/studies/crystal/DialoguesCristal.h"

namespace {
CDialoguesCristal g_defaut;
CDialoguesCristal* g_dialogues = nullptr;
} // namespace

void CDialoguesCristal::AfficheDistance(const DistanceAtomes&) {}

bool CDialoguesCristal::AfficheVoisins(const CCristal&, const std::string&, int, matrice&) {
    return false;
}

void SetDialoguesCristal(CDialoguesCristal* dialogues) {
    g_dialogues = dialogues;
}

CDialoguesCristal& GetDialoguesCristal() {
    return g_dialogues ? *g_dialogues : g_defaut;
}
