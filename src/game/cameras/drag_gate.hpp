#pragma once
// Decides once per frame whether a camera control may follow a drag of
// pointer button 0: a press that begins on the UI does not also turn the
// scene, and only one gated control at a time follows a drag. The "drag
// taken" flag is process-wide, shared by every control that uses the gate.
struct DragGate {
    // The holder's own flag is `lockInstigator` (true while it holds the drag).
    // True when it may turn this frame.
    static bool pass(bool& lockInstigator);
    // A holder that goes away (disabled, destroyed) gives the drag back, so
    // that the flag cannot stay taken for the rest of the process.
    static void release(bool& lockInstigator);

    static bool dragTaken();
    static void reset();  // back to the start-up value (tests)

private:
    static bool dragTaken_;
};
