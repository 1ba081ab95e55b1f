#pragma once

// The crystal options' sliders (1 … 100) and the 3D page's display values they stand for.
namespace ReglagesVue3D {

inline int CurseurZoom(double zoom) { return static_cast<int>(zoom * 20.0); }
// A slider at 0 (never set) gives a zoom of 1.
inline double ZoomDeCurseur(int curseur) { return curseur == 0 ? 1.0 : curseur * 0.05; }
inline int CurseurAmbiant(double ambiant) { return static_cast<int>(ambiant * 200.0); }
inline double AmbiantDeCurseur(int curseur) { return curseur * 0.005; }
inline int CurseurDiffus(double diffus) { return static_cast<int>(diffus * 100.0); }
inline double DiffusDeCurseur(int curseur) { return curseur * 0.01; }

inline constexpr int kCotesMin = 10;
inline constexpr int kCotesMax = 100;

} // namespace ReglagesVue3D
