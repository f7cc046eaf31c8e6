#include "Dac0832.h"

void Dac0832::Reset() {
  Input = Dac = 0;
  History.clear();
}

void Dac0832::Transfer() {
  Dac = Input;
  History.push_back(Dac);
  if (History.size() > TraceLength) History.pop_front();
}
