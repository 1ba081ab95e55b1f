#include "core/drawing/Action.h"

#include "core/drawing/DrawDocument.h"
#include "core/drawing/DrawObj.h"
#include "core/drawing/DrawOleObj.h"
#include "core/drawing/DrawText.h"
#include "core/graph2d/DispatchGraphe.h"
#include "core/platform/Archive.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <random>
#include <utility>

namespace {

// Follows the objects of the private format: "MVGR".
constexpr std::uint32_t kMarqueGraphes = 0x5247564D;
constexpr std::uint32_t kVersionGraphes = 1;

std::map<const CDrawDocument*, std::string>& identites() {
    static std::map<const CDrawDocument*, std::string> table;
    return table;
}

std::string nouvelleIdentite() {
    // The program's own draw, then a count: another running program draws another.
    static const std::uint64_t programme = [] {
        std::random_device source;
        return (std::uint64_t{source()} << 32) ^ source();
    }();
    static std::atomic<std::uint64_t> suivante{1};
    char texte[48];
    std::snprintf(texte, sizeof texte, "%016llx-%llu", static_cast<unsigned long long>(programme),
                  static_cast<unsigned long long>(suivante++));
    return texte;
}

} // namespace

const std::string& IdentiteCollage(const CDrawDocument& document) {
    std::string& identite = identites()[&document];
    if (identite.empty()) identite = nouvelleIdentite();
    return identite;
}

void RenouvelleIdentiteCollage(const CDrawDocument& document) {
    identites()[&document] = nouvelleIdentite();
}

void OublieIdentiteCollage(const CDrawDocument& document) {
    identites().erase(&document);
}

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
        {61495, "Change the graph layout"},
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

CObjetsCollage::CObjetsCollage() = default;
CObjetsCollage::CObjetsCollage(CObjetsCollage&&) noexcept = default;
CObjetsCollage& CObjetsCollage::operator=(CObjetsCollage&&) noexcept = default;
CObjetsCollage::~CObjetsCollage() = default;

std::vector<std::uint8_t> EcrireObjetsCollage(const std::vector<CDrawObj*>& objets) {
    // The clipboard may reach another document: embedded items travel with their bytes, frames with their
    // graphs.
    const CDrawCntrItem::OctetsEnLigne enLigne;
    CArchive ar;
    ar.WriteCount(objets.size());
    CDrawDocument* document = nullptr;
    std::vector<CDataGraphe*> graphes;
    std::vector<int> numeros;
    for (const CDrawObj* objet : objets) {
        if (!document) document = objet->m_document;
        if (const auto* cadre = dynamic_cast<const CDrawGraphe*>(objet); cadre && cadre->m_document) {
            const int index = cadre->m_document->GetDispatchGraphe().FindGrapheIndex(cadre->m_grapheNumber);
            // As it is drawn: a student takes what he is shown.
            CDataGraphe* graphe = index >= 0 ? cadre->m_document->GetGrapheAffiche(index) : nullptr;
            if (graphe && std::find(graphes.begin(), graphes.end(), graphe) == graphes.end()) {
                graphes.push_back(graphe);
                numeros.push_back(cadre->m_grapheNumber);
            }
        }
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
    ar << kMarqueGraphes << kVersionGraphes << (document ? IdentiteCollage(*document) : std::string());
    ar.WriteCount(graphes.size());
    for (std::size_t i = 0; i < graphes.size(); ++i) {
        if (graphes[i]->m_numero == numeros[i]) {
            ar.WriteUnsharedObject(*graphes[i]);
            continue;
        }
        // The number is the frame's, whatever the copy shown carries.
        CDataGraphe copie = *graphes[i];
        copie.m_numero = numeros[i];
        ar.WriteUnsharedObject(copie);
    }
    return ar.TakeBuffer();
}

CObjetsCollage LireCollage(const std::vector<std::uint8_t>& octets) {
    CArchive ar{std::span<const std::uint8_t>(octets)};
    CObjetsCollage lu;
    const std::uint32_t n = ar.ReadCount(2); // an object reference takes at least its tag
    lu.objets.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i)
        if (auto objet = ar.ReadObjectAs<CDrawObj>()) lu.objets.push_back(std::move(objet));
    // Anything else after the objects is left as the readers before the graphs left it.
    std::uint32_t marque = 0;
    if (ar.BytesLeft() < sizeof marque) return lu;
    ar >> marque;
    if (marque != kMarqueGraphes) return lu;
    std::uint32_t version = 0;
    ar >> version >> lu.source;
    if (version != kVersionGraphes) ar.Fail(CArchiveException::Cause::generic, "graphes du presse-papiers");
    const std::uint32_t nbGraphes = ar.ReadCount(2);
    for (std::uint32_t i = 0; i < nbGraphes; ++i)
        if (auto graphe = ar.ReadObjectAs<CDataGraphe>()) lu.graphes.push_back(std::move(graphe));
    lu.avecGraphes = true;
    return lu;
}

std::vector<std::unique_ptr<CDrawObj>> LireObjetsCollage(const std::vector<std::uint8_t>& octets) {
    return LireCollage(octets).objets;
}

CObjetsCollage CActionVue::PasteNative(const CDonneesCollage& donnees) {
    if (!donnees.natif) return {};
    return LireCollage(*donnees.natif);
}
