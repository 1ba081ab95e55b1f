"""Kill test of the spectro collection: a row and its spectrum file change together or not at all.

A writer rewrites row 1 of a spectro collection with two versions in turn; it is killed (SIGKILL) at a
random moment during its writes, and after each kill the row is read back: its absorbances must be its
own version's. Runs until the given number of writes were started (those completed plus those killed).

    python3 tests/tools/spectro_kill_test.py build-test/tests/molvaria_spectro_kill_writer [writes] [seed]

Prints "<writes> writes, <killed> killed, <mixed> mixed, <lost> lost" and exits 1 when a row was mixed or lost.
"""

import os
import random
import signal
import subprocess
import sys
import tempfile
import time


def main(argv):
    writer = os.path.abspath(argv[1])
    total = int(argv[2]) if len(argv) > 2 else 100
    rng = random.Random(int(argv[3]) if len(argv) > 3 else 46)
    with tempfile.TemporaryDirectory() as tmp:
        collection = os.path.join(tmp, "Collection_spectro_kill.mdb")
        spectres = os.path.join(tmp, "Spectres")
        subprocess.run([writer, "init", collection, spectres], check=True)

        # How long one write lasts, so that the kills fall inside writes rather than after them.
        proc = subprocess.Popen([writer, "write", collection, spectres, "1"], stdout=subprocess.PIPE, text=True)
        proc.stdout.readline()
        start = time.monotonic()
        for _ in range(10):
            proc.stdout.readline()
        duration = (time.monotonic() - start) / 10
        proc.kill()
        proc.wait()
        done = 11

        writes = killed = mixed = lost = 0
        while writes < total:
            proc = subprocess.Popen([writer, "write", collection, spectres, str(done)], stdout=subprocess.PIPE,
                                    text=True)
            proc.stdout.readline()
            # Between zero and three writes go through before the kill.
            time.sleep(rng.uniform(0.0, 3.0 * duration))
            proc.send_signal(signal.SIGKILL)
            out, _ = proc.communicate()
            completed = len(out.split())
            if proc.returncode != -signal.SIGKILL:
                print("the writer ended by itself (%s)" % proc.returncode)
                return 1
            done += completed + 1
            writes += completed + 1
            killed += 1
            check = subprocess.run([writer, "check", collection, spectres], stdout=subprocess.PIPE, text=True)
            verdict = check.stdout.strip()
            if verdict.startswith("mixed"):
                mixed += 1
            elif not verdict.startswith("ok"):
                lost += 1
            if check.returncode != 0:
                print("after write %d: %s" % (done - 1, verdict))
        left = [f for f in os.listdir(spectres)]
        print("%d writes, %d killed, %d mixed, %d lost; %d spectrum file(s) left" % (writes, killed, mixed, lost,
                                                                                     len(left)))
        return 1 if mixed or lost else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
