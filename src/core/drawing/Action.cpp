#include "core/drawing/Action.h"

#include "core/drawing/DrawObj.h"
#include "core/drawing/DrawOleObj.h"
#include "core/drawing/DrawText.h"
#include "core/platform/Archive.h"

#include <utility>

CAction::CAction(UndoTarget cible, bool enregistrer, int texteId)
    : m_pCible(cible), m_bEnregistrer(enregistrer), m_nTexte(texteId), m_strNom(GetNomAction(texteId)) {}

void CAction::Do() {
    m_bFait = true;
}

void CAction::Undo() {
    m_bAnnule = true;
}

void CAction::Redo() {
    m_bAnnule = false;
}

void CAction::Close() {
    m_bFerme = true;
}

std::unique_ptr<CAction> DoAction(std::unique_ptr<CAction> action, CUndoManager* manager) {
    if (!action) return nullptr;
    CAction* const raw = action.get();
    const UndoTarget cible = raw->GetCible();
    if (raw->IsEnregistree() && manager && manager->IsRegistered(cible)) {
        manager->AddAction(cible, std::move(action));
        // Only a callback that emptied the stacks could have deleted it.
        if (manager->GetLastAction(cible) != raw) return nullptr;
    }
    raw->Do();
    return action;
}

std::string GetNomAction(int texteId) {
    struct Nom {
        int id;
        const char* texte;
    };
    static constexpr Nom kNoms[] = {
        {61557, "Add an object"},
        {61498, "Resize"},
        {61499, "Move"},
        {61500, "Editing"},
        {61501, "Move position"},
        {61466, "change left arrow"},
        {61572, "change right arrow"},
        {61573, "chang line color"},
        {61574, "change fill color"},
        {61575, "Change text color"},
        {61487, "Change line style"},
        {61576, "Change line width"},
        {61488, "change font name or size"},
        {61489, "Delete the selections"},
        {61491, "Change properties of multiple objects"},
        {61490, "paste"},
        {61492, "Add a new page"},
        {61493, "Delete page"},
        {61494, "Move a object by arrows"},
    };
    for (const auto& nom : kNoms)
        if (nom.id == texteId) return nom.texte;
    return {};
}

CMAction::CMAction(CActionVue* vue, int texteId)
    : CAction(vue ? vue->GetCibleAnnulation() : nullptr, true, texteId), m_pVue(vue),
      m_nPage(vue ? vue->GetPageCourante() : 0) {}

void CMAction::Undo() {
    CAction::Undo();
    RevenirPage();
}

void CMAction::Redo() {
    CAction::Redo();
    RevenirPage();
}

void CMAction::RevenirPage() {
    if (!m_pVue) return;
    m_pVue->DonnerFocus();
    if (m_pVue->GetPageCourante() != m_nPage) m_pVue->AllerPage(m_nPage);
}

std::vector<std::uint8_t> EcrireObjetsCollage(const std::vector<CDrawObj*>& objets) {
    // The clipboard may reach another document: embedded items travel with their bytes.
    const CDrawCntrItem::OctetsEnLigne enLigne;
    CArchive ar;
    ar.WriteCount(objets.size());
    for (const CDrawObj* objet : objets) {
        // A text box travels as it is shown (a graph's label as a student may read it).
        const auto* boite = dynamic_cast<const CDrawText*>(objet);
        if (!boite || boite->GetTexteAffiche() == boite->m_texte) {
            ar.WriteObject(objet);
            continue;
        }
        const std::unique_ptr<CDrawObj> copie = boite->Clone();
        static_cast<CDrawText&>(*copie).m_texte = boite->GetTexteAffiche();
        ar.WriteUnsharedObject(*copie);
    }
    return ar.TakeBuffer();
}

std::vector<std::unique_ptr<CDrawObj>> LireObjetsCollage(const std::vector<std::uint8_t>& octets) {
    CArchive ar{std::span<const std::uint8_t>(octets)};
    const std::uint32_t n = ar.ReadCount(2); // an object reference takes at least its tag
    std::vector<std::unique_ptr<CDrawObj>> objets;
    objets.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i)
        if (auto objet = ar.ReadObjectAs<CDrawObj>()) objets.push_back(std::move(objet));
    return objets;
}

std::vector<std::unique_ptr<CDrawObj>> CActionVue::PasteNative(const CDonneesCollage& donnees) {
    if (!donnees.natif) return {};
    return LireObjetsCollage(*donnees.natif);
}
