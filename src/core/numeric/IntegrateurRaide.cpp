/*
 * Wraps a CVODE run behind one start call and repeated advance calls. Demarrer frees what an
 * earlier run held, then builds the context, vectors, matrix and solver afresh; Avancer drives
 * that solver and copies its state out. CVODE calls back into static functions, which recover the
 * Solveur from the user-data pointer and pass plain arrays to the caller's functions. Avancer
 * depends on a Demarrer that returned true.
 */
#include "core/numeric/IntegrateurRaide.h"

#include <cvode/cvode.h>
#include <nvector/nvector_serial.h>
#include <sunlinsol/sunlinsol_dense.h>
#include <sunmatrix/sunmatrix_dense.h>

// The SUNDIALS handles are owned here and null means not allocated. A Solveur may be copied only
// while they are null, since the destructor of each copy frees whatever its handles point to.
struct CIntegrateurRaide::Solveur {
    std::size_t n;
    Derivees derivees;
    Jacobien jacobien;
    double toleranceRelative;
    std::vector<double> tolerancesAbsolues;
    SUNContext contexte = nullptr;
    N_Vector y = nullptr;
    N_Vector tolerances = nullptr;
    SUNMatrix matrice = nullptr;
    SUNLinearSolver lineaire = nullptr;
    void* memoire = nullptr;

    ~Solveur() { liberer(); }
    // The solver memory refers to the linear solver, matrix and vectors, so it goes first; the
    // context they were created under goes last. Testing and then nulling the handles lets this
    // run on a half-built solver, or twice.
    void liberer() {
        if (memoire) CVodeFree(&memoire);
        if (lineaire) SUNLinSolFree(lineaire);
        if (matrice) SUNMatDestroy(matrice);
        for (N_Vector* v : {&y, &tolerances})
            if (*v) N_VDestroy(*v);
        if (contexte) SUNContext_Free(&contexte);
        memoire = nullptr;
        lineaire = nullptr;
        matrice = nullptr;
        y = tolerances = nullptr;
    }

    static int vitesses(sunrealtype, N_Vector y, N_Vector derivees, void* donnees) {
        auto* s = static_cast<Solveur*>(donnees);
        // A positive value asks the solver for a shorter step rather than ending the run.
        return s->derivees(N_VGetArrayPointer(y), N_VGetArrayPointer(derivees)) ? 0 : 1;
    }
    static int jacobienne(sunrealtype, N_Vector y, N_Vector, SUNMatrix j, void* donnees, N_Vector, N_Vector,
                          N_Vector) {
        // The dense matrix keeps its columns one after another, so its storage can be handed over
        // directly: with n = 3, row 1 of column 2 is element 2 * 3 + 1 = 7.
        static_cast<Solveur*>(donnees)->jacobien(N_VGetArrayPointer(y), SUNDenseMatrix_Data(j));
        return 0;
    }
    // The caller says why a run failed in its own words: the solver's messages are not printed.
    static void silence(int, const char*, const char*, char*, void*) {}
};

// The temporary Solveur is copied to the heap while its handles are still null, so its destructor
// frees nothing.
CIntegrateurRaide::CIntegrateurRaide(std::size_t n, Derivees derivees, Jacobien jacobien,
                                     double toleranceRelative, const std::vector<double>& tolerancesAbsolues)
    : m_solveur(std::make_unique<Solveur>(
          Solveur{n, std::move(derivees), std::move(jacobien), toleranceRelative, tolerancesAbsolues})) {}

CIntegrateurRaide::~CIntegrateurRaide() = default;

bool CIntegrateurRaide::Demarrer(double t0, const double* y0, double tFin) {
    Solveur& s = *m_solveur;
    s.liberer();
    const auto n = static_cast<sunindextype>(s.n);
    // The earlier run is already gone at this point: a refused size leaves memoire null, and
    // Avancer then answers echec.
    if (n < 1 || s.tolerancesAbsolues.size() != s.n) return false;
    if (SUNContext_Create(nullptr, &s.contexte) != 0) return false;
    s.y = N_VNew_Serial(n, s.contexte);
    s.tolerances = N_VNew_Serial(n, s.contexte);
    s.matrice = SUNDenseMatrix(n, n, s.contexte);
    s.memoire = CVodeCreate(CV_BDF, s.contexte);
    if (!s.y || !s.tolerances || !s.matrice || !s.memoire) return false;
    double* y = N_VGetArrayPointer(s.y);
    double* tolerances = N_VGetArrayPointer(s.tolerances);
    for (std::size_t i = 0; i < s.n; ++i) {
        y[i] = y0[i];
        tolerances[i] = s.tolerancesAbsolues[i];
    }
    s.lineaire = SUNLinSol_Dense(s.y, s.matrice, s.contexte);
    // The chain stops at the first failure. The user data is the address of the Solveur, which
    // stays put on the heap, and the linear solver must be attached before its Jacobian function
    // can be set.
    return s.lineaire && CVodeInit(s.memoire, &Solveur::vitesses, t0, s.y) == CV_SUCCESS &&
           CVodeSVtolerances(s.memoire, s.toleranceRelative, s.tolerances) == CV_SUCCESS &&
           CVodeSetUserData(s.memoire, &s) == CV_SUCCESS &&
           CVodeSetErrHandlerFn(s.memoire, &Solveur::silence, nullptr) == CV_SUCCESS &&
           CVodeSetLinearSolver(s.memoire, s.lineaire, s.matrice) == CV_SUCCESS &&
           CVodeSetJacFn(s.memoire, &Solveur::jacobienne) == CV_SUCCESS &&
           CVodeSetStopTime(s.memoire, tFin) == CV_SUCCESS;
}

CIntegrateurRaide::Etat CIntegrateurRaide::Avancer(double t, double* y, long pasMax) {
    Solveur& s = *m_solveur;
    if (!s.memoire) return Etat::echec;
    CVodeSetMaxNumSteps(s.memoire, pasMax);
    sunrealtype atteint = 0.0;
    // In this mode the solver may step internally beyond t and interpolate back to it, within the
    // stop time set at the start.
    const int retour = CVode(s.memoire, t, s.y, &atteint, CV_NORMAL);
    const double* valeurs = N_VGetArrayPointer(s.y);
    for (std::size_t i = 0; i < s.n; ++i)
        y[i] = valeurs[i];
    // This code is negative like the real failures, so it is tested first. Reaching the stop time
    // gives a positive code and counts as atteint.
    if (retour == CV_TOO_MUCH_WORK) return Etat::enCours;
    return retour >= 0 ? Etat::atteint : Etat::echec;
}
