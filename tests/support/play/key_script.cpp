/*
 * Queues a script's holds on the headless backend, in script order.
 */
#include "key_script.h"

#include "headless.h"

void schedule(const KeyScript& script) {
    for (const KeyHold& hold : script) kit::headless::hold(hold.key, hold.fromMs, hold.toMs);
}
