#include "core/studies/thermo/ellingham/EditionEllingham.h"

#include "core/text/NumberFormat.h"

namespace EditionEllingham {

namespace {

const char* nomCouple(int kind) {
    return kind == 1 ? "métal/chlorure" : "métal/oxyde";
}

std::string texteTemperature(double t, double chaleur, bool chaleurSeule) {
    // A temperature of 0 or beyond 50000 K is never reached: neither it nor its heat means anything.
    if (t == 0.0 || t > 50000.0) return "---";
    if (chaleurSeule) return chaleur == 0.0 ? "---" : FormatNombreFixe1(chaleur * 0.001);
    return FormatNombreFixe0(t);
}

} // namespace

bool IsModeConnu(int mode) {
    return mode == kListe || mode == kConsultation || mode == kModification || mode == kNouveau;
}

EtatMode GetEtatMode(int mode, int kind, bool selectionValide, int indexSysteme) {
    EtatMode e;
    const std::string couple = nomCouple(kind);
    switch (mode) {
    case kConsultation:
        e.ajouterUn = false;
        e.supprimer = selectionValide;
        e.neplusConsulter = true;
        e.legendeSysteme = "Consultation d'un système " + couple;
        break;
    case kModification:
        e.validerEtGrille = false;
        e.ajouterUn = false;
        e.supprimer = selectionValide;
        e.modifier = true;
        e.annulerModification = true;
        e.legendeSysteme = "Modification d'un système " + couple;
        break;
    case kNouveau:
        e.validerEtGrille = false;
        e.ajouterUn = false;
        e.ajouterLe = true;
        e.ajouterLeActif = indexSysteme > 0;
        e.annulerAjout = true;
        e.legendeSysteme = "Nouveau système " + couple;
        break;
    default:
        break;
    }
    return e;
}

Legendes GetLegendes(int kind) {
    const std::string c = nomCouple(kind);
    return {"Nouveau système " + c,        "Système " + c + " :",       "Système(s) " + c + " étudié(s)",
            "Ajouter un système " + c,     "Supprimer le système " + c, "Ajouter le système " + c,
            "Ne plus consulter le système " + c};
}

std::string GetTitreDiagramme(int kind) {
    if (kind == 0) return "Diagramme d'Ellingham des oxydes";
    if (kind == 1) return "Diagramme d'Ellingham des chlorures";
    return "Diagramme d'Ellingham";
}

std::vector<std::array<std::string, kColonnesEspeces>> GetLignesEspeces(const CEllingham& systeme, int kind,
                                                                        const CEllinghamListe& diagramme) {
    std::vector<std::array<std::string, kColonnesEspeces>> lignes;
    for (int i = 0; i < systeme.GetSize(); ++i) {
        const CEspeceEllingham& e = *systeme.GetAt(i);
        lignes.push_back({e.GetFormuleEtat(false), FormatNombreFixe1(e.GetDeltaFH(0, 298.0) * 0.001),
                          FormatNombreFixe1(e.GetS(298.0)), texteTemperature(e.m_tfus, e.m_lfus, false),
                          texteTemperature(e.m_tfus, e.m_lfus, true), texteTemperature(e.m_tvap, e.m_lvap, false),
                          texteTemperature(e.m_tvap, e.m_lvap, true)});
    }
    lignes.push_back({kind == 1 ? "Cl2" : "O2", "0.0",
                      FormatNombreFixe1(kind == 1 ? diagramme.m_sCl2 : diagramme.m_sO2), "---", "---", "---", "---"});
    return lignes;
}

Couple GetCouple(const CEllingham& systeme, int k, bool avant) {
    Couple c;
    const CEspeceEllingham* bas = systeme.GetAt(k - 1);
    if (k < 1 || !bas) return c;
    const auto& ligne = avant ? bas->m_droiteHautAvant : bas->m_droiteHaut;
    if (!ligne) return c;
    c.equation = ligne->GetEquation();
    c.nbSegments = ligne->GetSize();
    for (int r = 0; r < c.nbSegments && r < kLignesSegments; ++r) {
        const CDroiteEllingham& s = *ligne->GetAt(r);
        c.segments.push_back({FormatNombreFixe0(s.m_tmin), FormatNombreFixe0(s.m_tmax), FormatNombreFixe1(s.m_a * 0.001),
                              FormatNombreFixe1(-s.m_b)});
    }
    return c;
}

std::vector<std::string> GetTitresCouples(const CEllingham& systeme) {
    std::vector<std::string> titres;
    for (int i = 1; i < systeme.GetSize(); ++i)
        titres.push_back(systeme.GetAt(i)->GetFormuleEtat(false) + "/" + systeme.GetAt(i - 1)->GetFormuleEtat(false));
    return titres;
}

EffetEdition AppliquerEdition(CEllingham& systeme, CDiagrammeEllingham& diagramme, int r, int c, double valeur,
                              double tmin, double tmax) {
    const int n = systeme.GetSize();
    if (r >= 0 && r < n) {
        CEspeceEllingham& e = *systeme.GetAt(r);
        const int etat = e.GetEtat(298.0);
        switch (c) {
        case 1:
            e.SetDeltaFH0At(etat, valeur * 1000.0, 0);
            break;
        case 2:
            e.SetS0At(etat, valeur);
            break;
        case 3:
            e.m_tfus = valeur;
            break;
        case 4:
            e.m_lfus = valeur * 1000.0;
            break;
        case 5:
            e.m_tvap = valeur;
            break;
        case 6:
            e.m_lvap = valeur * 1000.0;
            break;
        default:
            return EffetEdition::aucun;
        }
        systeme.SetIntervalle(tmin, tmax);
        return EffetEdition::espece;
    }
    if (r != n) return EffetEdition::aucun;
    if (c == 1) return EffetEdition::reactifRemis;
    if (c != 2) return EffetEdition::aucun;
    CEllinghamListe& elements = diagramme.GetElements();
    const bool chlore = elements.m_type == 1;
    (chlore ? elements.m_sCl2 : elements.m_sO2) = valeur;
    for (int i = 0; i < elements.GetSize(); ++i)
        (chlore ? elements.GetAt(i)->m_sCl2 : elements.GetAt(i)->m_sO2) = valeur;
    // The edited system is rebuilt with the others: otherwise its tabs would keep the old entropy's lines.
    (chlore ? systeme.m_sCl2 : systeme.m_sO2) = valeur;
    elements.SetTemperatures(tmin, tmax, true);
    systeme.SetIntervalle(tmin, tmax);
    return EffetEdition::reactif;
}

bool TemperaturesValides(double tmin, double tmax) {
    return tmin > 0.0 && tmin < tmax;
}

} // namespace EditionEllingham
