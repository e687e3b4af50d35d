// Scripted keys for the menu tests, answered through the kit's key oracle so
// that every query is logged in order with the virtual time, the picture on
// page 0 at that moment, and the pages selected. Waits are logged too.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "screen_probe.h"

// held: reported at every query in [fromMs, toMs). tap: a press released
// before it is read, reported once, by the first query of the key at or after
// fromMs; like the keyboard, one query uses up all presses made before it.
struct ScriptedKey {
    int key;
    long long fromMs;
    long long toMs;
    bool once;
};
inline ScriptedKey held(int key, long long fromMs, long long toMs = LLONG_MAX) { return {key, fromMs, toMs, false}; }
inline ScriptedKey tap(int key, long long atMs) { return {key, atMs, LLONG_MAX, true}; }

struct LoggedEvent {
    bool isWait;   // a delay() call; otherwise a key query
    int key;       // the key queried
    bool answer;   // what the query answered
    long long atMs;
    Picture picture;  // page 0 at that moment
    int activePage;
    int visualPage;
};

class KeyScript {
public:
    explicit KeyScript(std::vector<ScriptedKey> keys) : keys_(std::move(keys)) {}
    KeyScript(const KeyScript&) = delete;
    KeyScript& operator=(const KeyScript&) = delete;

    // Takes over the kit's key oracle and wait observer; call after the kit's
    // reset. The script must outlive the run.
    void install();

    const std::vector<LoggedEvent>& events() const { return events_; }

    // The log as text: "E+" / "U-" / "D-" for Enter, Up, Down answered
    // yes / no, "|" for a wait, and "[label]" before an event whenever page 0
    // shows a different picture than at the event before.
    std::string trace() const;

private:
    bool answer(int key);
    void log(bool isWait, int key, bool answer);

    std::vector<ScriptedKey> keys_;
    std::vector<bool> used_ = std::vector<bool>(keys_.size(), false);
    std::vector<LoggedEvent> events_;
};
