// The bench build's record of the game's pace: when each delay() began and
// returned. Only snake-bench compiles it in (KIT_DELAY_LOG); there, with
// SNAKE_DELAY_LOG naming a file, the times are written to that file when the
// program ends, by returning or by a close request. In every other build these
// calls are empty and the game reads no variable.
// The SDL backend times each serve with a Scope and calls flush() just
// before a close request ends the process.
#pragma once

namespace kit::delay_log {

#ifdef KIT_DELAY_LOG
void begin();
void end(int ms);
void flush();
#else
inline void begin() {}
inline void end(int) {}
inline void flush() {}
#endif

// Records one delay() call: begun at construction, returned at destruction.
struct Scope {
    explicit Scope(int ms) : ms_(ms) { begin(); }
    ~Scope() { end(ms_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    int ms_;
};

}  // namespace kit::delay_log
