#include "core/graph3d/BallController.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Reference: Rodrigues' rotation formula R = I + sin θ K + (1 − cos θ) K², K the cross-product matrix of the
// unit axis; row-major R[i][j].
void rodrigues(double angle, double ax, double ay, double az, double R[3][3]) {
    const double n = std::sqrt(ax * ax + ay * ay + az * az);
    ax /= n;
    ay /= n;
    az /= n;
    const double K[3][3] = {{0, -az, ay}, {az, 0, -ax}, {-ay, ax, 0}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double k2 = 0;
            for (int l = 0; l < 3; ++l)
                k2 += K[i][l] * K[l][j];
            R[i][j] = (i == j ? 1.0 : 0.0) + std::sin(angle) * K[i][j] + (1 - std::cos(angle)) * k2;
        }
}

TEST(Quaternion, MatricesAgainstRodrigues) {
    struct Case {
        double angle, x, y, z;
    };
    const Case cases[] = {{0.3, 1, 0, 0}, {1.2, 0, 1, 0}, {-2.0, 0, 0, 1}, {2.5, 1, 2, 3}, {3.1, -1, 0.5, 0.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        const unitquaternion q = RotationAxe(static_cast<float>(c.angle),
                                             vector3(static_cast<float>(c.x), static_cast<float>(c.y),
                                                     static_cast<float>(c.z)));
        double R[3][3];
        rodrigues(c.angle, c.x, c.y, c.z, R);
        const matrix4 m = q.GetMatrix();
        // The layout glMultMatrixf reads: element 4i + j is R[i][j], so OpenGL applies the transpose.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(m[4 * i + j], R[i][j], 1e-5);
        EXPECT_EQ(m[15], 1.0f);
        // The general form with k = 2 / |q|² gives the same matrix for a scaled quaternion.
        const quaternion doublee(q.s * 2, q.v * 2);
        const matrix4 m2 = doublee.GetMatrix();
        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR(m2[k], m[k], 1e-5);
    }
    EXPECT_EQ(quaternion(0, kVecteurNul).GetMatrix()[0], 1.0f); // k = 0
}

TEST(Quaternion, CompositionIsTheProductOfRotations) {
    // Two quarter turns about z make a half turn; x then y quarter turns compose as R_x·R_y.
    const unitquaternion z90 = RotationAxe(static_cast<float>(M_PI / 2), kVecteurZ);
    const quaternion z180 = z90 * z90;
    EXPECT_NEAR(z180.s, 0.0, 1e-6);
    EXPECT_NEAR(z180.v.z, 1.0, 1e-6);
    unitquaternion xy = RotationAxe(static_cast<float>(M_PI / 2), kVecteurX);
    xy *= RotationAxe(static_cast<float>(M_PI / 2), kVecteurY);
    double Rx[3][3], Ry[3][3];
    rodrigues(M_PI / 2, 1, 0, 0, Rx);
    rodrigues(M_PI / 2, 0, 1, 0, Ry);
    const matrix4 m = xy.GetMatrix();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double p = 0;
            for (int k = 0; k < 3; ++k)
                p += Rx[i][k] * Ry[k][j];
            EXPECT_NEAR(m[4 * i + j], p, 1e-5);
        }
}

TEST(BallController, RadiusAndMapping) {
    EXPECT_FLOAT_EQ(CBallController(0.05f, unitquaternion()).GetRadius(), 0.1f);
    EXPECT_FLOAT_EQ(CBallController(2.0f, unitquaternion()).GetRadius(), 1.0f);
    CBallController b(0.8f, unitquaternion());
    b.SetWindowSize(200, 100);
    vector3 p;
    b.NormalisePoint(150, 25, p);
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    // Trackball: d = r²/2 exactly takes the hyperbolic sheet.
    const float r2 = 0.8f * 0.8f;
    vector3 q(std::sqrt(r2 / 2), 0, 0);
    b.ProjetteSurSphere(q);
    EXPECT_NEAR(q.z, r2 / (2 * std::sqrt(r2 / 2)), 1e-6);
    vector3 centre(0, 0, 0);
    b.ProjetteSurSphere(centre);
    EXPECT_FLOAT_EQ(centre.z, 0.8f);
    // Arcball: a point outside is drawn in to r − 0.05 with z = 0.
    b.m_arcball = true;
    vector3 dehors(3, 4, 0);
    b.ProjetteSurSphere(dehors);
    EXPECT_NEAR(std::hypot(dehors.x, dehors.y), 0.75, 1e-6);
    EXPECT_EQ(dehors.z, 0.0f);
}

TEST(BallController, ConstraintToAnAxis) {
    // The projection off the axis, divided by the square root of its length.
    const vector3 c = CBallController::ContraintAxe(vector3(0.5f, 0, -0.25f), kVecteurX);
    EXPECT_NEAR(c.z, 0.25 / std::sqrt(0.25), 1e-6);
    EXPECT_EQ(c.x, 0.0f);
    const vector3 surZ = CBallController::ContraintAxe(vector3(0, 0, 0.7f), kVecteurZ);
    EXPECT_EQ(surZ.x, 1.0f);
    const vector3 surX = CBallController::ContraintAxe(vector3(0.7f, 0, 0), kVecteurX);
    EXPECT_NEAR(surX.y, 1.0, 1e-6);
}

TEST(BallController, DragsKeysAndOverlay) {
    CBallController b(0.8f, RotationAxe(0.4f, kVecteurY));
    b.SetWindowSize(400, 400);
    b.MouseDown(200, 200);
    b.MouseMove(200, 200); // no displacement: the identity
    EXPECT_NEAR(b.GetOrientation().s, std::cos(0.2), 1e-6);
    b.MouseMove(260, 200);
    EXPECT_NE(b.GetOrientation().s, static_cast<float>(std::cos(0.2)));
    b.Key(CBallController::kToucheEchap);
    EXPECT_FALSE(b.IsDragging());
    EXPECT_NEAR(b.GetOrientation().s, std::cos(0.2), 1e-6);
    EXPECT_NEAR(b.GetOrientation().v.y, std::sin(0.2), 1e-6);
    // Body axes are refreshed at mouse up: axis 0 is the first column of the orientation matrix.
    EXPECT_NEAR(b.GetBodyAxis(0).z, b.GetOrientationMatrix()[2], 1e-7);

    const unitquaternion avant = b.GetOrientation();
    b.Key(CBallController::kToucheTab); // not dragging: nothing
    EXPECT_EQ(b.GetConstraintAxis(), 0);
    b.Key(CBallController::kToucheHaut);
    const quaternion attendu = avant * RotationAxe(static_cast<float>(5 * 0.01745329251994), kVecteurX);
    EXPECT_NEAR(b.GetOrientation().s, attendu.s, 1e-6);
    EXPECT_NEAR(b.GetOrientation().v.x, attendu.v.x, 1e-6);
    b.Key(CBallController::kTouchePave5);
    EXPECT_FLOAT_EQ(b.GetOrientation().s, 1.0f);
    b.Key(999);
    EXPECT_FLOAT_EQ(b.GetOrientation().s, 1.0f);

    // Tab while dragging with a constraint set: next axis, back to the drag's start.
    b.m_constraintSet = CBallController::kAxesCamera;
    b.MouseDown(200, 200);
    b.MouseMove(300, 250);
    b.Key(CBallController::kToucheTab);
    EXPECT_EQ(b.GetConstraintAxis(), 1);
    EXPECT_FLOAT_EQ(b.GetOrientation().s, 1.0f);
    EXPECT_EQ(b.GetOverlay(), CBallController::Overlay::rien);
    b.m_drawConstraints = true;
    EXPECT_EQ(b.GetOverlay(), CBallController::Overlay::contraintesCamera);
    b.MouseUp();
    // Hovering with a constraint set picks the nearest axis: a point high on the screen lies near the x
    // axis's circle.
    b.MouseMove(200, 20);
    EXPECT_EQ(b.GetConstraintAxis(), 0);

    b.SetColor(RGB(255, 0, 51));
    EXPECT_NEAR(b.GetBallColor().z, 0.2, 1e-6);
}

TEST(BallController, SpinModeSign) {
    CBallController b(0.8f, unitquaternion());
    b.SetSpinAxis(0, 0, 2);
    // A drag along x alone: the axis to × from has no z component, so the angle is negative.
    const unitquaternion q = b.RotationEntre(vector3(0, 0.1f, 0.79f), vector3(0, 0.3f, 0.73f));
    EXPECT_LT(q.v.z, 0.0f);
    EXPECT_NEAR(q.v.x, 0.0, 1e-7);
}

} // namespace
