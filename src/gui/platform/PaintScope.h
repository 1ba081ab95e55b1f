#pragma once

// Marks a paint of ours under way. Whatever is asked to show itself meanwhile (the status bar's progress) asks
// for a later paint instead of painting at once: a paint inside another one breaks the window's backing store.
class PaintScope {
public:
    PaintScope() { ++depth(); }
    ~PaintScope() { --depth(); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    static bool Active() { return depth() > 0; }

private:
    static int& depth() {
        static int paints = 0;
        return paints;
    }
};
