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

// Every report goes through here: position of range to the sink, when there is one; -1 ends the display. A
// study's own report (held) keeps the display until the next end: a command run inside the study (the budget of
// a run) then leaves the bar to it rather than moving it by units of its own.
void ShowProgress(int position, int range, bool held = false);
bool ProgressHeld();
