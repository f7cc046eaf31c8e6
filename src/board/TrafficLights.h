#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A crossing's lights on one 8-bit port, lit on 1: bits 0-2 red, yellow and
// green of the north-south road, bits 3-5 those of the east-west road (the
// two approaches of a road show the same lights).
struct TrafficLights {
  explicit TrafficLights(uint8_t port) : Port(port) {}
  bool Lit(int road, int colour) const { return Port & (1u << (road * 3 + colour)); }
  // "N-S green, E-W red"; a road with no light or several shows them all.
  std::string Text() const;

  uint8_t Port;
};
