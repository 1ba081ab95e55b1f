#pragma once

// Shows the progress of a long computation; the main frame's status bar implements it.
class CProgressSink {
public:
    virtual ~CProgressSink() = default;
    // position of range (the studies pass 100); a position of -1 ends the display.
    virtual void SetProgress(int position, int range) = 0;

protected:
    CProgressSink() = default;
    CProgressSink(const CProgressSink&) = default;
    CProgressSink& operator=(const CProgressSink&) = default;
};

// The sink the studies report to, or null (progress is then not shown). It is not owned here.
CProgressSink* GetProgressSink();
// Returns the sink it replaces.
CProgressSink* SetProgressSink(CProgressSink* sink);
