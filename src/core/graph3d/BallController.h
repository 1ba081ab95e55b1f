#pragma once

#include "core/graph3d/Vector3.h"
#include "core/platform/Geometry.h"

// Turns mouse drags and keys into the orientation of a 3D scene: window points go onto a virtual sphere
// (a trackball with a hyperbolic sheet, or an arcball), drags may be held to one of three axes (of the camera
// or of the body) or to a fixed spin axis. The host view applies GetMatrix() with glMultMatrixf and draws
// the overlay that OverlayCercles() describes; the controller itself makes no GL call.
// The orientation the 3D page starts from: 45° about y, then −30° about x.
unitquaternion OrientationInitiale3D();

class CBallController {
public:
    enum : int { kSansContrainte = 0, kAxesCamera = 1, kAxesObjet = 2 };
    // Windows virtual-key codes the controller answers.
    enum : int {
        kToucheTab = 9,
        kToucheEchap = 27,
        kTouchePageHaut = 33,
        kToucheDebut = 36,
        kToucheGauche = 37,
        kToucheHaut = 38,
        kToucheDroite = 39,
        kToucheBas = 40,
        kToucheSuppr = 46,
        kTouchePave2 = 98,
        kTouchePave4 = 100,
        kTouchePave5 = 101,
        kTouchePave6 = 102,
        kTouchePave7 = 103,
        kTouchePave8 = 104,
        kTouchePave9 = 105
    };

    // The radius is clamped into [0.1, 1].
    CBallController(float rayon, const unitquaternion& orientation);
    virtual ~CBallController() = default;

    void SetColor(COLORREF couleur);
    void SetWindowSize(float largeur, float hauteur);
    void MouseDown(float px, float py);
    void MouseUp();
    void MouseMove(float px, float py);
    void Key(int codeTouche);
    void SetSpinAxis(double x, double y, double z);
    void SetFreeRotation() { m_spinMode = 0; }
    // 0 free rotation, 2 about the spin axis.
    int GetSpinMode() const { return m_spinMode; }

    matrix4 GetMatrix() const { return m_orientation.GetMatrix(); }
    const unitquaternion& GetOrientation() const { return m_orientation; }
    // Turns the scene to that orientation at once, as a drag ending there would.
    void SetOrientation(const unitquaternion& orientation);
    float GetRadius() const { return m_rayon; }
    bool IsDragging() const { return m_dragging; }
    bool m_arcball = false;
    bool m_drawConstraints = false;
    int m_constraintSet = kSansContrainte;
    int GetConstraintAxis() const { return m_axeContrainte; }
    const vector3& GetBodyAxis(int i) const { return m_axesObjet[i]; }
    const matrix4& GetOrientationMatrix() const { return m_matriceOrientation; }
    const vector3& GetBallColor() const { return m_couleurBoule; }

    // What the overlay shows: nothing, the ball circle, the camera-axis circle and two lines, or three circles
    // in the body frame.
    enum class Overlay { rien, boule, contraintesCamera, contraintesObjet };
    Overlay GetOverlay() const;

    // Public for the tests: the steps of the mapping.
    void NormalisePoint(float px, float py, vector3& p) const;
    void ProjetteSurSphere(vector3& p) const;
    static vector3 ContraintAxe(const vector3& p, const vector3& axe);
    unitquaternion RotationEntre(const vector3& de, const vector3& vers) const;

private:
    const vector3* axesContrainte() const;
    int axeLePlusProche(const vector3& p) const;

    matrix4 m_matriceOrientation;
    int m_pasTouche = 5;
    vector3 m_couleurBoule{0.0f, 0.5f, 1.0f};
    bool m_bouleAffichee = false;
    unitquaternion m_orientation;
    unitquaternion m_orientationDebut;
    float m_rayon = 0.6f;
    float m_largeur = 0.0f, m_hauteur = 0.0f;
    float m_dernierX = 0.0f, m_dernierY = 0.0f;
    bool m_dragging = false;
    int m_axeContrainte = 0;
    vector3 m_axesCamera[3] = {kVecteurX, kVecteurY, kVecteurZ};
    vector3 m_axesObjet[3] = {kVecteurX, kVecteurY, kVecteurZ};
    int m_spinMode = 0;
    vector3 m_axeSpin = kVecteurZ;
};
