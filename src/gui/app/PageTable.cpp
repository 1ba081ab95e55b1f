/*
 * Holds the fixed list of pages and finds an entry by page id, study code or command. Each search
 * walks the table from the top and returns the first match, or null. The table is constant for the
 * whole run, so the pointers and the span handed out stay valid and need no release.
 */
#include "gui/app/PageTable.h"

#include "gui/app/CommandIds.h"

#include <array>

namespace {

// The size is part of the type: a twenty-first entry does not compile, while a missing one would
// leave a zeroed entry with a null name. For the simulation pages the side bar page is the tens of
// the study code plus one: code 34 gives 34 / 10 + 1 = 4, and code 0 gives 1.
constexpr std::array<PageInfo, 20> kPages = {{
    {PAGE_ACCUEIL, 0, "Accueil", Module::simulation, 1, ID_PAGE_ACCUEIL, "CFormAccueil"},
    {341, 10, "Dosage", Module::simulation, 2, ID_PAGE_DOSAGE, "CFormDosage"},
    {278, 11, "Potentiel-pH", Module::simulation, 2, ID_PAGE_POTPH, "CFormPotpH"},
    {376, 12, "Pile", Module::simulation, 2, ID_PAGE_PILE, "CFormPile"},
    {280, 13, "Intensité-potentiel", Module::simulation, 2, ID_PAGE_CINREDOX, "CFormCinRedox"},
    {343, 14, "Répartition", Module::simulation, 2, ID_PAGE_REPARTITION, "CFormRepartition"},
    {277, 20, "Cinétique", Module::simulation, 3, ID_PAGE_CINETIQUE, "CFormCinetique"},
    {315, 21, "Mécanisme", Module::simulation, 3, ID_PAGE_MECANISME, "CFormMecanisme"},
    {307, 30, "Equilibre", Module::simulation, 4, ID_PAGE_EQUILIBRE, "CFormEquilibre"},
    {377, 31, "Equilibres", Module::simulation, 4, ID_PAGE_EQUILIBRES, "CFormEquilibres"},
    {308, 32, "Calorimétrie", Module::simulation, 4, ID_PAGE_CALORIMETRIE, "CFormCalorimetrie"},
    {306, 33, "Ellingham", Module::simulation, 4, ID_PAGE_ELLINGHAM, "CFormEllingham"},
    {319, 34, "Binaires", Module::simulation, 4, ID_PAGE_BINAIRE, "CFormBinaire"},
    {359, 40, "Spectro", Module::simulation, 5, ID_PAGE_SPECTRO, "CFormSpectro"},
    {314, 50, "Cristallo.", Module::simulation, 6, ID_PAGE_CRISTAL, "CFormCristal"},
    {PAGE_GRAPHE, kNoStudyCode, "Page graphe", Module::graphe2D, 0, 0, "CFormGraphe"},
    {PAGE_GRAPHE3D, kNoStudyCode, "Page graphe 3D", Module::graphe3D, 0, 0, "CGLGraphe"},
    {PAGE_TABLEUR, kNoStudyCode, "Tableur", Module::outils, 0, ID_PAGE_TABLEUR, "CFormExperience"},
    {PAGE_CALCULATEUR, kNoStudyCode, "Calculateur", Module::outils, 0, ID_PAGE_CALCULATEUR,
     "CCalculateurView"},
    {PAGE_CLASSIFICATION, kNoStudyCode, "Classification", Module::outils, 0, ID_PAGE_CLASSIFICATION,
     "CFormClassification"},
}};

} // namespace

std::span<const PageInfo> AllPages() {
    return kPages;
}

const PageInfo* FindPageById(int pageId) {
    for (const PageInfo& p : kPages)
        if (p.pageId == pageId) return &p;
    return nullptr;
}

const PageInfo* FindPageByStudyCode(int studyCode) {
    // Five pages share kNoStudyCode, so without this test a search for -1 would return the first
    // of them, "Page graphe".
    if (studyCode == kNoStudyCode) return nullptr;
    for (const PageInfo& p : kPages)
        if (p.studyCode == studyCode) return &p;
    return nullptr;
}

const PageInfo* FindPageByCommand(int command) {
    // Zero marks a page without a command. Both graph pages carry it, and a search for 0 would
    // otherwise return the 2D one.
    if (command == 0) return nullptr;
    for (const PageInfo& p : kPages)
        if (p.command == command) return &p;
    return nullptr;
}
