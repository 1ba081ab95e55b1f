/*
 * Converts mouse positions and keys into a scene orientation. MouseDown records the starting point
 * and orientation, each MouseMove composes a small rotation from the previous point to the current
 * one, and MouseUp ends the drag and refreshes the matrix and body axes. A point is first
 * normalised, then projected onto the ball, then optionally held to an axis, and RotationEntre
 * turns the resulting pair into a quaternion. Without a button down, moving the mouse selects the
 * constraint axis the next drag will use.
 */
#include "core/graph3d/BallController.h"

#include <algorithm>
#include <cmath>

CBallController::CBallController(float rayon, const unitquaternion& orientation) {
    // The lower limit keeps m_rayon − 0.05 positive in the arcball projection and the division by
    // the radius in RotationEntre finite.
    m_rayon = std::clamp(rayon, 0.1f, 1.0f);
    m_orientation = orientation;
    m_axeSpin = kVecteurZ;
}

void CBallController::SetColor(COLORREF couleur) {
    m_couleurBoule = vector3(static_cast<float>(GetRValue(couleur) * 0.00392156862745098),
                             static_cast<float>(GetGValue(couleur) * 0.00392156862745098),
                             static_cast<float>(GetBValue(couleur) * 0.00392156862745098));
}

void CBallController::SetWindowSize(float largeur, float hauteur) {
    m_largeur = largeur;
    m_hauteur = hauteur;
}

void CBallController::NormalisePoint(float px, float py, vector3& p) const {
    // A window of no size maps every point to the centre rather than to infinities.
    p.x = m_largeur > 0 ? (2 * px - m_largeur) / m_largeur : 0.0f;
    // Window y grows downwards, so it is flipped: in a window 200 high, py = 50 gives (200 − 100)
    // / 200 = 0.5, above the centre.
    p.y = m_hauteur > 0 ? (m_hauteur - 2 * py) / m_hauteur : 0.0f;
    p.z = 0.0f;
}

void CBallController::ProjetteSurSphere(vector3& p) const {
    const float r2 = m_rayon * m_rayon;
    const float d = p.x * p.x + p.y * p.y;
    if (m_arcball) {
        if (d > r2) {
            // Outside the ball, the point is pulled to a circle slightly inside the rim: with
            // radius 0.6, (1.2, 0) becomes (0.55, 0).
            const float k = (m_rayon - 0.05f) / std::sqrt(d);
            p.x *= k;
            p.y *= k;
            p.z = 0.0f;
        } else {
            p.z = std::sqrt(r2 - d);
        }
    } else if (d < r2 / 2) {
        p.z = std::sqrt(r2 - d);
    } else {
        // The hyperbolic sheet meets the sphere without a step: at d = r²/2 both formulas give z =
        // r/√2. Farther out z shrinks but stays positive, so no square root of a negative number
        // arises.
        p.z = r2 / (2 * std::sqrt(d));
    }
}

vector3 CBallController::ContraintAxe(const vector3& p, const vector3& axe) {
    vector3 q = p - axe * Dot(axe, p);
    const float l = q.Length();
    if (l > 0) {
        if (q.z < 0) q = -q;
        return q * (1.0f / std::sqrt(l));
    }
    // A point on the axis itself leaves nothing after the projection, so some perpendicular is
    // chosen: the axis (0, 1, 0) gives (−1, 0, 0). The z axis has no x or y part to swap and needs
    // its own answer.
    if (axe.z == 1.0f) return kVecteurX;
    return vector3(-axe.y, axe.x, 0.0f).Normalized();
}

const vector3* CBallController::axesContrainte() const {
    return m_constraintSet == kAxesCamera ? m_axesCamera : m_axesObjet;
}

int CBallController::axeLePlusProche(const vector3& p) const {
    float meilleur = -1.0f;
    int index = 0;
    const vector3* axes = axesContrainte();
    for (int i = 0; i < 3; ++i) {
        // The axis whose constrained point agrees best with the original wins; on a tie the lower
        // index stays.
        const float d = Dot(ContraintAxe(p, axes[i]), p);
        if (d > meilleur) {
            meilleur = d;
            index = i;
        }
    }
    return index;
}

unitquaternion CBallController::RotationEntre(const vector3& de, const vector3& vers) const {
    if (m_arcball) {
        // Dot and cross carry the cosine and sine of the full angle between the points, where a
        // quaternion expects the half angle, so the scene turns by twice that angle. Normalising
        // removes the effect of the points' lengths.
        unitquaternion q(Dot(de, vers), Cross(vers, de));
        q.Normalize();
        return q;
    }
    vector3 axe = Cross(vers, de);
    axe.ReplaceIfNull(kVecteurX);
    // The chord between the points gives the angle: a chord of 0.6 on radius 0.6 gives t = 0.5 and
    // 60°. Points on the hyperbolic sheet can be more than a diameter apart, and the clamp then
    // keeps asin in its domain.
    const float t = std::clamp((de - vers).Length() / (2 * m_rayon), -1.0f, 1.0f);
    const float phi = 2 * std::asin(t);
    if (m_spinMode == 2) {
        // The drag supplies the size of the turn, and the z part of its own axis supplies only the
        // sign about the fixed spin axis.
        const float angle = Dot(axe, kVecteurZ) > 0 ? std::fabs(phi) : -std::fabs(phi);
        return RotationAxe(angle, m_axeSpin);
    }
    return RotationAxe(phi, axe);
}

void CBallController::MouseDown(float px, float py) {
    vector3 p;
    NormalisePoint(px, py, p);
    m_dernierX = p.x;
    m_dernierY = p.y;
    m_orientationDebut = m_orientation;
    m_dragging = true;
    m_bouleAffichee = m_arcball;
}

void CBallController::SetOrientation(const unitquaternion& orientation) {
    m_orientation = orientation;
    // Escape goes back to this saved orientation, so it must follow the new one.
    m_orientationDebut = orientation;
    MouseUp();
}

void CBallController::MouseUp() {
    m_dragging = false;
    m_dernierX = m_dernierY = 0.0f;
    m_bouleAffichee = false;
    m_matriceOrientation = m_orientation.GetMatrix();
    // The body axes are taken from the matrix here and not in MouseMove, so a constraint axis
    // stays still throughout a drag.
    for (int i = 0; i < 3; ++i)
        m_axesObjet[i] = vector3(m_matriceOrientation[4 * i], m_matriceOrientation[4 * i + 1],
                                 m_matriceOrientation[4 * i + 2]);
}

void CBallController::MouseMove(float px, float py) {
    vector3 cur;
    NormalisePoint(px, py, cur);
    if (m_dragging) {
        // The last point is kept flat and projected again on each move, before any constraint is
        // applied to the pair.
        vector3 de(m_dernierX, m_dernierY, 0.0f);
        vector3 vers = cur;
        ProjetteSurSphere(de);
        ProjetteSurSphere(vers);
        if (m_constraintSet != kSansContrainte) {
            const vector3& axe = axesContrainte()[m_axeContrainte];
            de = ContraintAxe(de, axe);
            vers = ContraintAxe(vers, axe);
        }
        m_orientation *= RotationEntre(de, vers);
        m_dernierX = cur.x;
        m_dernierY = cur.y;
    } else if (m_constraintSet != kSansContrainte) {
        ProjetteSurSphere(cur);
        m_axeContrainte = axeLePlusProche(cur);
    }
}

void CBallController::Key(int code) {
    const float pas = static_cast<float>(m_pasTouche * 0.01745329251994);
    const auto tourne = [&](float angle, const vector3& axe) { m_orientation *= RotationAxe(angle, axe); };
    switch (code) {
    case kToucheHaut:
    case kTouchePave8: tourne(pas, kVecteurX); break;
    case kToucheBas:
    case kTouchePave2: tourne(-pas, kVecteurX); break;
    case kToucheDroite:
    case kTouchePave6: tourne(pas, kVecteurY); break;
    case kToucheGauche:
    case kTouchePave4: tourne(-pas, kVecteurY); break;
    case kTouchePageHaut:
    case kTouchePave9: tourne(pas, kVecteurZ); break;
    case kToucheDebut:
    case kTouchePave7: tourne(-pas, kVecteurZ); break;
    case kToucheSuppr:
    case kTouchePave5: m_orientation = RotationAxe(0.0f, kVecteurX); break;
    case kToucheEchap:
        // Gives up the turn made since the last MouseDown or SetOrientation; MouseUp then ends the
        // drag and refreshes the axes.
        m_orientation = m_orientationDebut;
        MouseUp();
        break;
    case kToucheTab:
        if (m_dragging && m_constraintSet != kSansContrainte) {
            // Cycles 0, 1, 2, 0 during a constrained drag and drops the turn already made about
            // the previous axis.
            m_axeContrainte = (m_axeContrainte + 1) % 3;
            m_orientation = m_orientationDebut;
        }
        break;
    default: break;
    }
}

void CBallController::SetSpinAxis(double x, double y, double z) {
    m_axeSpin = vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    m_spinMode = 2;
}

CBallController::Overlay CBallController::GetOverlay() const {
    if (m_drawConstraints && m_constraintSet == kAxesCamera) return Overlay::contraintesCamera;
    if (m_drawConstraints && m_constraintSet == kAxesObjet) return Overlay::contraintesObjet;
    // The ball circle shows during an arcball drag, unless a drawn constraint set has taken
    // precedence above.
    return m_bouleAffichee ? Overlay::boule : Overlay::rien;
}

unitquaternion OrientationInitiale3D() {
    // Quaternions take half angles: π/8 for the 45° turn about y, and −π/12 for the −30° turn
    // about x.
    const quaternion qy(static_cast<float>(std::cos(0.39269908169865)),
                        vector3(0, static_cast<float>(std::sin(0.39269908169865)), 0));
    const quaternion qx(static_cast<float>(std::cos(-0.2617993877991)),
                        vector3(static_cast<float>(std::sin(-0.2617993877991)), 0, 0));
    unitquaternion q(qy * qx);
    q.Normalize();
    return q;
}
