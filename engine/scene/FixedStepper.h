#pragma once
// The fixed-step accumulator: a frame's time is banked and spent in whole fixed steps. A frame
// never runs more than a capped number of steps, so one slow frame cannot make the next slower
// (the time beyond the cap is dropped, and game time falls behind real time instead).

namespace banked::engine {

class FixedStepper {
  public:
    explicit FixedStepper(double step = 1.0 / 60.0, int maxStepsPerFrame = 5);

    // Banks dt seconds and returns how many fixed steps to run now (0..maxStepsPerFrame).
    int Advance(double dt);

    double Step() const { return step_; }
    int MaxStepsPerFrame() const { return maxSteps_; }
    void SetMaxStepsPerFrame(int steps) { maxSteps_ = steps < 1 ? 1 : steps; }
    // Time banked but not yet spent, always below one step after Advance.
    double Accumulator() const { return accumulator_; }
    // How far the banked time is into the next step, 0..1 (for interpolating the view).
    double Alpha() const { return accumulator_ / step_; }
    // Steps dropped by the cap since construction.
    long long DroppedSteps() const { return dropped_; }
    void Reset() { accumulator_ = 0; }

  private:
    double step_;
    int maxSteps_;
    double accumulator_ = 0;
    long long dropped_ = 0;
};

}  // namespace banked::engine
