/*
 * Moves a line's or an abaque's drawing properties between the construction and the dialog's plain
 * structure, and keeps the text box on the page in step with the display mode. The Charge
 * functions read; the Applique functions compare with what is stored, write the new values, add or
 * remove the box and mark the document modified. The construction's text id is the tie to its box,
 * so it is stored again when a new box is made. PhasesMoment stands apart and evaluates the lever
 * rule at a moment's point.
 */
#include "core/graphpage/ProprietesConstruction.h"

#include "core/document/MolvariaDoc.h"
#include "core/drawing/DrawText.h"
#include "core/graph2d/Construction.h"

#include <memory>

namespace {

bool estBoite(int mode) {
    return mode == kAffichageEquationBoite || mode == kAffichagePO2Boite;
}

// A text box of the construction's text: grey, borderless, sized to its text.
int ajouteBoite(CMolvariaDoc& doc, const CRect& rect, int grapheNumero, const std::string& texte,
                CDrawView* view) {
    // The same number serves as the box's link id and as the return value. The callers store it as
    // the construction's text id and later pass that id to RemoveObjectsOfOwner. The text is set
    // before FitToTexte, which needs it.
    auto boite = std::make_unique<CDrawText>(rect, grapheNumero);
    boite->m_texte = texte;
    boite->m_borderKind = CDrawText::borderNone;
    boite->m_shapeKind = CDrawText::borderNone;
    boite->FitToTexte(view);
    boite->m_fillColour = 0xFFCDCDCD;
    const int id = doc.NewObjectID();
    boite->m_linkId = id;
    doc.AddObject(std::move(boite));
    return id;
}

} // namespace

// The text id is read and dropped: the dialog's copy has no room for it, and
// AppliqueProprietesDroite reads it again.
CProprietesTrace ChargeProprietesDroite(const CConstruction& construction, int i) {
    CProprietesTrace p;
    int texteId = -1;
    construction.GetProprietesDroite(i, p.couleur, p.epaisseur, p.affichage, texteId, p.nomX, p.nomY);
    return p;
}

CProprietesTrace ChargeProprietesAbaque(const CConstruction& construction, int i) {
    CProprietesTrace p;
    int texteId = -1;
    construction.GetProprietesAbaque(i, p.couleur, p.epaisseur, p.affichage, texteId, p.nomX, p.nomY);
    return p;
}

void AppliqueProprietesDroite(CMolvariaDoc& doc, CConstruction& construction, int i, const CProprietesTrace& p,
                              int grapheNumero, CPoint ptA, CPoint ptB, CDrawView* view) {
    CProprietesTrace ancienne;
    int texteId = -1;
    if (!construction.GetProprietesDroite(i, ancienne.couleur, ancienne.epaisseur, ancienne.affichage, texteId,
                                          ancienne.nomX, ancienne.nomY) ||
        p == ancienne)
        return;
    // Stored first with the old text id, so that the construction already holds the new properties
    // when its equation is asked for below.
    construction.SetProprietesDroite(i, p.couleur, p.epaisseur, p.affichage, texteId, p.nomX, p.nomY);
    if (p.affichage != kAffichageEquationBoite && ancienne.affichage == kAffichageEquationBoite)
        doc.RemoveObjectsOfOwner(texteId);
    if (p.affichage == kAffichageEquationBoite && ancienne.affichage != kAffichageEquationBoite) {
        const int id = ajouteBoite(doc, CRect(ptA.x, ptA.y, ptB.x, ptB.y), grapheNumero,
                                   construction.GetEquationDroite(i), view);
        construction.SetProprietesDroite(i, p.couleur, p.epaisseur, p.affichage, id, p.nomX, p.nomY);
    }
    doc.SetModifiedFlag(true);
}

void AppliqueProprietesAbaque(CMolvariaDoc& doc, CConstruction& construction, int i, const CProprietesTrace& p,
                              int grapheNumero, CPoint ptA, CDrawView* view) {
    CProprietesTrace ancienne;
    int texteId = -1;
    if (!construction.GetProprietesAbaque(i, ancienne.couleur, ancienne.epaisseur, ancienne.affichage, texteId,
                                          ancienne.nomX, ancienne.nomY) ||
        p == ancienne)
        return;
    construction.SetProprietesAbaque(i, p.couleur, p.epaisseur, p.affichage, texteId, p.nomX, p.nomY);
    // Going from mode 3 to 5 runs both blocks: the new box is added and its id stored, while the
    // local texteId still names the old box for the removal. From 0 to 3 just the first runs, from
    // 5 to 4 just the second.
    if (estBoite(p.affichage) && p.affichage != ancienne.affichage) {
        // Page units, y up: the box's top is above its bottom.
        const int id = ajouteBoite(doc, CRect(ptA.x, ptA.y + 2, ptA.x + 10, ptA.y - 2), grapheNumero,
                                   construction.GetTexteAbaque(i), view);
        construction.SetProprietesAbaque(i, p.couleur, p.epaisseur, p.affichage, id, p.nomX, p.nomY);
    }
    if (estBoite(ancienne.affichage) && ancienne.affichage != p.affichage)
        doc.RemoveObjectsOfOwner(texteId);
    doc.SetModifiedFlag(true);
}

CPhasesBinaire PhasesMoment(const CConstruction& construction, int i, const RegleDesMoments& regle) {
    double x = 0.0;
    double t = 0.0;
    construction.GetPointMoment(i, x, t);
    CPhasesBinaire phases;
    if (!regle || !regle(x, t, 100.0, phases)) {
        // Every field is overwritten, since a rule that fails may have filled some of them.
        phases.x1 = 0.0;
        phases.x2 = 1.0;
        phases.n1 = 0.0;
        phases.n2 = 0.0;
        phases.phase1 = "?";
        phases.phase2 = "?";
    }
    return phases;
}
