// The fuzzer's bytes as keys over time, one byte to each cycle of the
// program. Called once per run, after the kit's reset and before the program
// starts.
#pragma once

#include <cstddef>
#include <cstdint>

// Byte i acts at cycle i plus bits 5..6 quarters of a cycle on the keys of bits 0..4
// (Enter, Up, Down, Left, Right). Bit 7 clear: exactly those keys are down
// from then on. Bit 7 set: those keys are tapped (down and up 5 ms later),
// so the press is seen only through the key latch, and held keys stay down.
//
// When the bytes run out the arrows are let go and Enter is held for good:
// every menu ends on Enter and a round with no key hits a wall, so every
// run ends. Returns the number of cycles the bytes cover.
long long scheduleKeys(const std::uint8_t* data, std::size_t size);
