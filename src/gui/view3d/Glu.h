#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

// GLU draws the quadrics (spheres, cylinders, disks) of the 3D views. It is opened the first time a 3D view
// needs it, not at start-up; the members are named after the functions they hold.
struct GluFunctions {
#define MOLVARIA_GLU_FUNCTIONS(X)                                                                            \
    X(gluNewQuadric)                                                                                         \
    X(gluDeleteQuadric)                                                                                      \
    X(gluQuadricCallback)                                                                                    \
    X(gluQuadricNormals)                                                                                     \
    X(gluQuadricTexture)                                                                                     \
    X(gluQuadricDrawStyle)                                                                                   \
    X(gluQuadricOrientation)                                                                                 \
    X(gluSphere)                                                                                             \
    X(gluCylinder)                                                                                           \
    X(gluDisk)                                                                                               \
    X(gluErrorString)
#define MOLVARIA_GLU_MEMBER(name) decltype(&::name) name = nullptr;
    MOLVARIA_GLU_FUNCTIONS(MOLVARIA_GLU_MEMBER)
#undef MOLVARIA_GLU_MEMBER
};

// The functions, or nullptr when the library cannot be loaded: the views are then drawn without their
// quadrics, and the first call said why.
const GluFunctions* Glu();
