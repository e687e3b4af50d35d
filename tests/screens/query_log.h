// The menu tests' view of the keyboard: every key query the screens make is
// answered from a key script as the kit's key latch answers it, and logged in
// order with the virtual time, the picture on page 0 at that moment, and the
// pages selected. Waits are logged too.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "key_latch.h"
#include "screen_probe.h"
#include "support/play/key_script.h"

struct LoggedEvent {
    bool isWait;  // a delay() call; otherwise a key query
    int key;      // the key queried
    bool answer;  // what the query answered
    long long atMs;
    Picture picture;  // page 0 at that moment
    int activePage;
    int visualPage;
};

class QueryLog {
public:
    // Thrown by the first key query at or after `stopAtMs`, to end screens
    // that would wait for keys forever.
    struct Stopped {};

    explicit QueryLog(const KeyScript& keys, long long stopAtMs = -1);
    QueryLog(const QueryLog&) = delete;
    QueryLog& operator=(const QueryLog&) = delete;

    // Takes over the kit's key oracle and wait observer; call after the kit's
    // reset. The log must outlive the run.
    void install();

    const std::vector<LoggedEvent>& events() const { return events_; }

    // The log as text: "E+" / "U-" / "D-" for Enter, Up, Down answered
    // yes / no, "|" for a wait, and "[label]" before an event whenever page 0
    // shows a different picture than at the event before.
    std::string trace() const;

private:
    struct KeyEvent {
        long long atMs;
        int key;
        bool down;
    };

    bool answer(int key);
    void log(bool isWait, int key, bool answer);

    long long stopAtMs_;
    std::vector<KeyEvent> keyEvents_;  // the script's downs and ups in time order
    std::size_t applied_ = 0;
    kit::KeyLatch latch_;
    std::vector<LoggedEvent> events_;
};
