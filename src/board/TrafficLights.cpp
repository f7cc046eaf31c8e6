/*
 * Lists each road's lit colours in red, yellow, green order, joined by "+", or "dark" when none is
 * lit. For example, port 0x0B gives "N-S red+yellow, E-W red".
 */
#include "TrafficLights.h"

std::string TrafficLights::Text() const {
  static const char* const Roads[] = {"N-S", "E-W"};
  static const char* const Colours[] = {"red", "yellow", "green"};
  std::string text;
  for (int road = 0; road < 2; ++road) {
    if (road) text += ", ";
    text += Roads[road];
    std::string lights;
    for (int colour = 0; colour < 3; ++colour)
      if (Lit(road, colour)) lights += std::string(lights.empty() ? " " : "+") + Colours[colour];
    text += lights.empty() ? " dark" : lights;
  }
  return text;
}
