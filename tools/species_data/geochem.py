"""Reading of the geochemical data files (llnl.dat, minteq.v4.dat, phreeqc.dat).

Each aqueous species is defined by a reaction from master species with a log K at 25 degrees C, each
mineral and gas by its dissolution reaction. From them every species gets a log K of formation from the
master species (and e-), so that the log K of any reaction between species of one file is the sum of
these values weighted by the reaction's coefficients.
"""

import math
import re

SECTIONS = {
    "SOLUTION_MASTER_SPECIES", "SOLUTION_SPECIES", "PHASES", "EXCHANGE_MASTER_SPECIES", "EXCHANGE_SPECIES",
    "SURFACE_MASTER_SPECIES", "SURFACE_SPECIES", "RATES", "END", "NAMED_EXPRESSIONS",
    "LLNL_AQUEOUS_MODEL_PARAMETERS", "SOLID_SOLUTIONS", "MEAN_GAMMAS", "ISOTOPES", "CALCULATE_VALUES",
    "ISOTOPE_RATIOS", "ISOTOPE_ALPHAS", "PITZER", "SIT",
}

# R T ln(10) / F at 298.15 K, in volts (CODATA R, F).
NERNST = 8.314462618 * 298.15 * math.log(10) / 96485.33212
FARADAY = 96485.33212
GAS_RT = 8.314462618 * 298.15


def _side(text):
    terms = []
    for t in text.split(" + "):
        t = t.strip()
        if not t:
            continue
        m = re.match(r"^([0-9.]+)\s+(\S+)$", t)
        terms.append((float(m.group(1)), m.group(2)) if m else (1.0, t))
    return terms


def _number(text):
    return float(text.rstrip(";"))


class Database:
    def __init__(self, path):
        self.path = path
        self.species = {}  # name -> (reaction, log K); reaction: name -> coefficient, products positive
        self.phases = {}  # name -> (reaction of the dissolved products, log K, coefficient of the phase)
        self.dw = {}  # name -> diffusion coefficient at 25 degrees C, m2/s
        self._kf = {}
        self._read()

    def _read(self):
        section = None
        current = None
        phase_name = None
        with open(self.path, encoding="latin-1") as f:
            for raw in f:
                line = raw.split("#")[0].rstrip()
                text = line.strip()
                if not text:
                    continue
                if text in SECTIONS and not raw[0].isspace():
                    section = text
                    current = phase_name = None
                    continue
                lower = text.lower()
                if section == "SOLUTION_SPECIES":
                    if "=" in text and not text.startswith("-") and not lower.startswith("log_k"):
                        left, right = text.split("=")
                        lt, rt = _side(left), _side(right)
                        name = rt[0][1]
                        reaction = {}
                        for c, n in lt:
                            reaction[n] = reaction.get(n, 0) - c
                        for c, n in rt:
                            reaction[n] = reaction.get(n, 0) + c
                        current = [name, reaction, None]
                        self.species[name] = current
                    elif lower.startswith("log_k") and current is not None:
                        current[2] = _number(text.split()[1])
                    elif lower.startswith("-dw") and current is not None:
                        self.dw[current[0]] = _number(text.split()[1])
                elif section == "PHASES":
                    if "=" not in text and not text.startswith("-") and not lower.startswith("log_k") \
                            and not raw[0].isspace():
                        phase_name = text.split()[0]
                        current = None
                    elif "=" in text and not text.startswith("-") and phase_name:
                        left, right = text.split("=")
                        lt, rt = _side(left), _side(right)
                        reaction = {}
                        for c, n in lt[1:]:
                            reaction[n] = reaction.get(n, 0) - c
                        for c, n in rt:
                            reaction[n] = reaction.get(n, 0) + c
                        current = [phase_name, reaction, None, lt[0][0]]
                        self.phases[phase_name] = current
                    elif lower.startswith("log_k") and current is not None:
                        current[2] = _number(text.split()[1])

    def has(self, name):
        return name in self.species or name in self.phases

    def log_kf(self, name):
        if name in self._kf:
            return self._kf[name]
        if name in self.species:
            _, reaction, log_k = self.species[name]
            if len(reaction) == 1:
                value = 0.0
            else:
                others = sum(c * self.log_kf(n) for n, c in reaction.items() if n != name)
                value = (log_k - others) / reaction[name]
        elif name in self.phases:
            _, reaction, log_k, c = self.phases[name]
            value = (sum(k * self.log_kf(n) for n, k in reaction.items()) - log_k) / c
        else:
            raise KeyError("%s: no species %s" % (self.path, name))
        self._kf[name] = value
        return value

    def log_kf_phase(self, name):
        """log K of formation of a mineral or gas, also where an aqueous species bears the same name."""
        if name not in self.phases:
            return self.log_kf(name)
        _, reaction, log_k, c = self.phases[name]
        return (sum(k * self.log_kf(n) for n, k in reaction.items()) - log_k) / c

    def log_k(self, reaction):
        """log K of a reaction given as name -> coefficient, products positive."""
        return sum(c * self.log_kf(n) for n, c in reaction.items() if c)
