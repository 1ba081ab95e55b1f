#pragma once

class CDrawObj;
class CObject;

// The hints the document sends to its views; every view reacts to those it knows.
enum : int {
    kHintPage = 0,               // the current drawing page changed
    kHintObjet = 1,              // a drawing object must be repainted (the object comes with the hint)
    kHintEtude = 2024,           // the study code changed
    kHintAvantSauvegarde = 2025, // before saving and before every automatic save copy
    kHintOuverture = 2026,       // a document was opened
    kHintNouveau = 2027,         // a new document was made
    kHintEffacement = 2028,      // the document was cleared
    kHintModeUtilisateur = 2029, // the user mode changed
    kHintGrapheAjoute = 3024,
    kHintGrapheSupprime = 3025,
    kHintSimulation3D = 3124, // the 3D-page simulation was replaced
    kHintCristal3D = 3134,    // the crystal was sent to the 3D page
};

// A view of the document. The views register with CMolvariaDoc::AddObserver and must unregister before they
// die. Before saving (hint 2025) a view copies its controls into the document's objects.
class CDocObserver {
public:
    virtual ~CDocObserver() = default;
    virtual void OnUpdate(int hint, const CObject* hintObject) = 0;
    // For graph-page views: the object leaves the document, so it leaves the view's selection (no repaint).
    virtual void RemoveFromSelection(const CDrawObj& /*object*/) {}
    // For graph-page views: the drawing page size changed (1/100 inch).
    virtual void SetTaillePage(int /*width*/, int /*height*/) {}

protected:
    CDocObserver() = default;
    CDocObserver(const CDocObserver&) = default;
    CDocObserver& operator=(const CDocObserver&) = default;
};

// The main frame as the document sees it.
class CDocFrame {
public:
    virtual ~CDocFrame() = default;
    // After a document was read outside start-up: the study page of the code it was saved with.
    virtual void ShowStudyPage(int code) = 0;
    // The warning beep of a page turn that cannot be made.
    virtual void WarningBeep() = 0;
    // The document's file changed: the window's title names it.
    virtual void UpdateFrameTitle() {}

protected:
    CDocFrame() = default;
    CDocFrame(const CDocFrame&) = default;
    CDocFrame& operator=(const CDocFrame&) = default;
};
