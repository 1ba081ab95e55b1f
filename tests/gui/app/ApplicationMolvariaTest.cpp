#include "gui/app/ApplicationMolvaria.h"

#include "core/numeric/EtatVectoriel.h"

#include <QEvent>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#define MOLVARIA_TEST_XINUSE 1
#endif

namespace {

// Whether the upper parts of the first sixteen vector registers are in use, as the processor tracks them
// (XGETBV with ECX = 1: bit 2 for bits 128-255, bit 6 for bits 256-511); -1 where it cannot tell. Those are
// what the legacy instructions of the C library's maths pay for; the registers 16 to 31, which string
// functions use freely, are not.
int etatVectorielHaut() {
#ifdef MOLVARIA_TEST_XINUSE
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE) || !(c & bit_AVX)) return -1;
    if (!__get_cpuid_count(0xD, 1, &a, &b, &c, &d) || !(a & (1u << 2))) return -1;
    unsigned bas = 0, haut = 0;
    asm volatile("xgetbv" : "=a"(bas), "=d"(haut) : "c"(1));
    return (bas & ((1u << 2) | (1u << 6))) != 0 ? 1 : 0;
#else
    return -1;
#endif
}

// Leaves the upper halves in use, as the toolkit's drawing code may when it returns.
void salirEtatVectoriel() {
#ifdef MOLVARIA_TEST_XINUSE
    if (__builtin_cpu_supports("avx")) asm volatile("vcmpps $15, %%ymm15, %%ymm15, %%ymm15" ::: "xmm15");
#endif
}

class Salissant : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { salirEtatVectoriel(); }
};

class Recepteur : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        salirEtatVectoriel();
        return true;
    }
};

} // namespace

// Every event the application dispatches, a repaint included, returns with the vector state clean, whatever
// its handler left: the models that a later command runs do not pay for the toolkit's drawing.
TEST(ApplicationMolvaria, EveryDispatchedEventLeavesTheVectorStateClean) {
    ASSERT_NE(qobject_cast<CApplicationMolvaria*>(QCoreApplication::instance()), nullptr);

    // The processor's own account, where it gives one: dirtied by the helper, clean after the clearing.
    salirEtatVectoriel();
    const int sale = etatVectorielHaut();
    LibererEtatAvx();
    const bool lisible = sale == 1 && etatVectorielHaut() == 0;

    const unsigned long long avant = CApplicationMolvaria::GetNbEvenements();
    Recepteur recepteur;
    QEvent evenement(QEvent::User);
    QCoreApplication::sendEvent(&recepteur, &evenement);
    const int apresEvenement = etatVectorielHaut();
    EXPECT_GT(CApplicationMolvaria::GetNbEvenements(), avant);

    Salissant page;
    page.resize(40, 30);
    QImage image(page.size(), QImage::Format_ARGB32_Premultiplied);
    const unsigned long long avantRendu = CApplicationMolvaria::GetNbEvenements();
    page.render(&image);
    const int apresRendu = etatVectorielHaut();
    EXPECT_GT(CApplicationMolvaria::GetNbEvenements(), avantRendu);

    if (!lisible) GTEST_SKIP() << "this processor does not report the vector state";
    EXPECT_EQ(apresEvenement, 0);
    EXPECT_EQ(apresRendu, 0);
}
