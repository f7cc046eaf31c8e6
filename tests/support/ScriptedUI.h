#pragma once

#include "UserInterface.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Records what the core shows and tells, answers its questions from the test's script and
// runs the test's hook when events are pumped.
class ScriptedUI : public SilentUserInterface {
public:
  void Message(std::string_view text) override { Messages.emplace_back(text); }
  // Yes/No questions take the scripted answers in turn, then Yes.
  bool AskYesNo(std::string_view text) override {
    Questions.emplace_back(text);
    if (Answers.empty()) return true;
    const bool answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
  std::optional<uint16_t> AskAddress(uint16_t preset, bool withLabels) override {
    Asked.push_back({preset, withLabels});
    return Address;
  }
  void Progress(int maximum, int position) override { Gauge.push_back({maximum, position}); }
  void RunningChanged(bool running) override { RunningChanges.push_back(running); }
  void AutoSteppingChanged(bool autoStepping) override {
    AutoSteppingChanges.push_back(autoStepping);
  }
  void PumpEvents() override {
    ++Pumps;
    if (OnPump) OnPump();
  }

  bool PumpDuringTransfer() override {
    ++TransferPumps;
    return CancelAfterPumps > 0 && TransferPumps >= CancelAfterPumps;
  }

  std::vector<std::string> Messages;
  std::vector<std::string> Questions;
  std::deque<bool> Answers;
  // The address questions asked (preset, with labels) and the answer to each; none cancels.
  std::vector<std::pair<uint16_t, bool>> Asked;
  std::optional<uint16_t> Address;
  std::vector<std::pair<int, int>> Gauge;
  std::vector<bool> RunningChanges;
  std::vector<bool> AutoSteppingChanges;
  std::function<void()> OnPump;
  int Pumps = 0;
  int TransferPumps = 0;
  int CancelAfterPumps = 0; // the user presses Esc at this pump of a transfer; 0: never
};
