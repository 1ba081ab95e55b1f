#pragma once

#include "core/graph2d/DiagrammePhases.h"
#include "core/graph2d/StatistiquesGraphe.h"
#include "core/platform/Geometry.h"

#include <optional>
#include <string>
#include <vector>

class CDataGraphe;
class CDrawView;
class CGraphe;
class CMolvariaDoc;

// A segment of a rubber band, in client pixels.
struct SegmentApercu {
    CPoint a;
    CPoint b;
    friend bool operator==(const SegmentApercu&, const SegmentApercu&) = default;
};

// The graph tools of the graph page in graph mode: the tool state machine that mouse presses, moves and
// releases drive, the hit tests that find the construction under the pointer, the rubber bands, the equation
// of a line in the status bar, and the updates that add or move the current graph's constructions when a
// drag ends. Points are client pixels of the view; the view converts them to page units and the renderer of
// the current graph's frame converts those to values. The page shows what comes back (cursor, status text,
// rubber band) and repaints.
//
// Values are read from pixels through the renderer's linear conversion everywhere, so a drag released outside
// the plot area keeps the value under the pointer instead of falling to (0, 0).
class COutilsGraphe {
public:
    // Tool states: the first of each pair places a construction, the second moves the one under the pointer.
    enum Etat : int {
        kAucun = 0,
        kCoordonnees = 1,
        kDroite = 2,
        kDroiteDeplace = 3,
        kTangentes = 4,
        kTangentesDeplace = 5,
        kRappels = 7,
        kRappelsDeplace = 8,
        kAbaque = 9,
        kAbaqueDeplace = 10,
        kParalleles = 11,
        kParallelesDeplace = 12,
        kMoments = 13,
        kMomentsDeplace = 14,
    };
    // Cursor resources of graph mode; kCurseurVue leaves the view's own cursor.
    enum Curseur : int {
        kCurseurVue = 0,
        kCurseurCoordonnees = 171,
        kCurseurLegende = 208,
        kCurseurDeplace = 218,
        kCurseurRappels = 267,
        kCurseurAbaque = 3011,
        kCurseurParalleles = 3012,
        kCurseurMoments = 3013,
        kCurseurDroite = 3014,
    };
    // A chemical moment on a binary diagram hidden from the student: nothing to read, nothing placed.
    static constexpr const char* kMomentIllisible =
        "Le diagramme binaire est caché en mode élève : le moment chimique n'y a rien à lire.";
    static constexpr int kTolerance = 5; // pixels
    static constexpr double kPenteVerticale = 1e100;

    // Without a document every operation does nothing.
    COutilsGraphe(CMolvariaDoc* document, const CDrawView& view);
    void SetDocument(CMolvariaDoc* document) { m_document = document; }

    // The current graph by its number; -1 none.
    void SetGrapheCourant(int numero) { m_nGrapheCourant = numero; }
    int GetGrapheCourant() const { return m_nGrapheCourant; }
    // The current graph and the renderer of its frame; null when the list or the page lacks it.
    CDataGraphe* GetGraphe() const;
    CGraphe* GetRenderer() const;
    // The graph whose frame's plot area holds the client point; -1 when none does.
    int GrapheDuTrace(CPoint p) const;
    // A tool that places a construction or moves one.
    bool EstOutilConstruction() const {
        return m_nOutilGraphe >= kDroite && m_nOutilGraphe <= kMomentsDeplace;
    }

    // No tool: state 0, no drag, no rubber band.
    void AucunOutil();
    // A tool command: its state, or 0 when it was active already. Tools that need a graph do nothing without
    // one; false then.
    bool ChoisitOutil(int etat, bool besoinGraphe);
    // Whether the current graph shows a binary-mixture study that answers the two-phase test.
    const CDiagrammePhases* GetDiagrammePhases() const;
    // That study's lever rule for the construction dialogs; empty without one, or while the user may not read
    // its diagram (a press of the moments tool then says so and places nothing).
    RegleDesMoments GetRegleDesMoments() const;

    static bool EstProche(int x, int y, int px, int py, int facteur);
    int TesteDroites(int x, int y);
    int TesteTangentes(int x, int y);
    int TesteRappels(int x, int y);
    int TesteParalleles(int x, int y);
    int TesteMoments(int x, int y);
    int TesteAbaques(int x, int y);

    // The figure of the current state for the pointer at p.
    std::vector<SegmentApercu> Apercu(CPoint p) const;
    // The line through two pixel points: axis 1 the main ordinate, any other the secondary one.
    std::string TexteEquation(CPoint p, CPoint q, int axe) const;

    void MajDroite();
    void MajTangentes();
    void MajRappels();
    void MajAbaque();
    void MajParalleles();
    void MajMoment();

    // The pointer over the view (client pixels); the hovered graph and legend entry are noted. The status
    // text comes back when the position gives one.
    struct Survol {
        int curseur = kCurseurVue;
        std::optional<std::string> statut;
    };
    Survol SurvolPointeur(CPoint p);

    // The mouse in graph mode. A press returns true when the view must hold the pointer for a drag; a
    // construction tool starts only inside the current graph's plot area, whose units it stores. A move
    // returns the status text when the state gives one and renews the rubber band. A release returns true
    // when a construction changed (the view repaints).
    bool OnButtonDown(CPoint p);
    std::optional<std::string> OnMouseMove(CPoint p);
    bool OnButtonUp(CPoint p, std::optional<std::string>& statut);
    // The figure the view shows over the page while a tool works.
    const std::vector<SegmentApercu>& GetApercu() const { return m_apercu; }

    // Erase commands: the construction last found under the pointer, or every one of a kind. The linked text
    // boxes leave the page. True when something was removed.
    bool EffaceDroite();
    bool EffaceDroites();
    bool EffaceTangente();
    bool EffaceTangentes();
    bool EffaceRappel();
    bool EffaceRappels();
    bool EffaceAbaque();
    bool EffaceAbaques();
    bool EffaceParallele();
    bool EffaceParalleles();
    bool EffaceMoment();
    bool EffaceMoments();

    // The context menu of graph mode for the hovered graph: 408 another graph, 405 line, 220 tangents,
    // 233 recall lines, 403 parallels, 404 moment, 406 abaque, 407 the graph; 0 without a hovered graph.
    int MenuContextuel() const;

    int m_nGrapheCourant = 0;
    int m_nGrapheSurvole = -1;
    int m_nLegendeSurvolee = -1;
    int m_nOutilGraphe = kAucun;
    bool m_bGlisse = false;
    CPoint m_ptA;
    CPoint m_ptB;
    CPoint m_ptC;
    CPoint m_ptDernier;
    CPoint m_ptTangenteFin;
    int m_nPoigneeTangente = -1;
    int m_nPoigneeDroite = -1;
    int m_iDroite = -1;
    int m_iRappel = -1;
    int m_iAbaque = -1;
    int m_iTangente = -1;
    int m_iParallele = -1;
    int m_iMoment = -1;
    bool m_bSecondeTangente = false;
    bool m_bPremiereTangente = false;

private:
    // Client pixels to values (x, y, yy) and a value point on the main ordinate to client pixels.
    void valeurs(CPoint p, double& x, double& y, double& yy) const;
    CPoint pixel(double x, double y) const;
    // The abscissas of the two phases at (x, T), or x twice outside a two-phase domain.
    bool phases(double x, double T, double& x1, double& x2) const;
    void rafraichitTexte(int texteId, const std::string& texte);
    void retireTextes(const std::vector<int>& texteIds);
    void modifie();
    std::vector<SegmentApercu> apercuTangentes(CPoint p) const;

    CMolvariaDoc* m_document;
    const CDrawView& m_view;
    std::vector<SegmentApercu> m_apercu;
    CPoint m_dernierMessage{-1000000, -1000000};
};
