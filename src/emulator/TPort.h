#pragma once

#include "ProgressGauge.h"
#include "SerialPort.h"

#include <bitset>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TCPU;
class TCodeValidMap;
class TLongIntList;
class UserInterface;
struct TOptionBlock;

// The link to the in-circuit emulator on a serial port: its transport and command set. With a
// port open every operation drives the emulator and copies between it and the CPU's images;
// without one they do nothing.
class TPort {
public:
  static constexpr int BlockSize = 128;
  // Transfers of more blocks than this let the window paint between blocks, and reads among
  // them can be cancelled by the user.
  static constexpr int PumpedBlocks = 8;
  static constexpr const char* OpenFailedText = "不能打开通讯端口：";
  static constexpr const char* LostConnectionText = "仿真器没有连接，请确认；以后还要连接吗？";
  // A run or step whose wait for the target ended on a lost or damaged poll.
  static constexpr const char* PollLostText =
      "等待目标停止时仿真器的应答丢失或有误，已发出暂停命令。";
  static constexpr const char* PollLostNotStoppedText =
      "等待目标停止时仿真器的应答丢失或有误，不能让目标暂停，请复位仿真器。";

  TPort(TCPU& cpu, TCodeValidMap& codeValid, const TOptionBlock& option, UserInterface& ui);
  // A link over another line (a stand-in for the emulator), taken as it is:
  // Open is for the serial port of the first form.
  TPort(TCPU& cpu, TCodeValidMap& codeValid, const TOptionBlock& option, UserInterface& ui,
        SerialLine& line);
  ~TPort();
  TPort(const TPort&) = delete;
  TPort& operator=(const TPort&) = delete;

  bool StateStale = false;  // the target has run since its state was last read
  bool FirstConnect = true; // the monitor goes up at the next reset
  // Reads and writes whose reply was lost even when sent a second time, oldest
  // first ("the read of xdata 0000H-007FH"); the images kept their bytes. The
  // caller empties it.
  std::vector<std::string> LostTransfers;
  // The last code or xdata read stopped because the user cancelled it; the image keeps what
  // came before.
  bool TransferCancelled = false;
  // While the target runs, how long to wait between two polls.
  std::chrono::milliseconds PollInterval{10};

  // Transport. Open() opens the port the settings select; Open(name) the
  // port or device named ("COM3", "/dev/ttyUSB0"), which messages then name.
  void Open();
  void Open(const std::string& portName);
  void Close();
  bool IsOpen() const { return Line.IsOpen(); }
  void SendFrame(uint8_t cmd, std::span<const uint8_t> data);
  // 0: the n bytes arrived (or the handshake excused their loss; buffer then
  // unchanged and ReplyLost true); 2: the emulator is gone.
  int ReceiveFrame(uint8_t* buffer, size_t n);
  // As ReceiveFrame, but while the target runs it waits for exactly n bytes
  // with events pumped; 1 when Stop cleared the running flag meanwhile. A
  // reply that stays out for the port's read time-out, or that comes with
  // more bytes than expected, is resynchronised instead of waited on.
  int WaitReply(uint8_t* buffer, size_t n);
  int FindRegister(std::string_view name) const;

  // Memories and registers; results are true unless a reply was lost.
  bool ReadIRam(uint8_t address, int count);
  void WriteIRam(uint8_t address, int count);
  bool ReadCode(uint16_t address, int count);
  void WriteCode(uint16_t address, int count);
  bool ReadXData(uint16_t address, int count);
  bool WriteXData(uint16_t address, int count);
  // Flag n stands for SFR 80H + n.
  bool ReadSfrs(const std::bitset<128>& set);
  void WriteSfr(uint8_t address);
  // Null clears them.
  void SetBreakpoints(const TLongIntList* list);
  void ClearBreakpoints();

  // Running the target.
  std::vector<uint8_t> BuildContext();
  bool SendContext(uint8_t mode);
  bool Go();
  bool WaitStopped();
  bool BreakTarget(uint8_t value);
  bool SetBreakpoint(uint16_t address, uint8_t action);
  void Step();
  // Runs until the target stops.
  void Run();
  // Ends a run in progress: the target is told to stop when it was running.
  void Stop();
  void ReadState();

  // Connection. Resets the emulator, connecting and uploading the monitor at the first
  // reset; true when it was reset (program memory is then to be read anew).
  bool ResetTarget();

private:
  // One command: its frame, then its reply read the way the command needs.
  int Transact(uint8_t cmd, std::span<const uint8_t> payload, uint8_t* reply = nullptr,
               size_t replyLength = 1);
  int Transact(uint8_t cmd, std::initializer_list<uint8_t> payload, uint8_t* reply = nullptr,
               size_t replyLength = 1) {
    return Transact(cmd, std::span(payload.begin(), payload.size()), reply, replyLength);
  }
  // Blocks until input arrives or pending events are due; false when the port hung up.
  bool WaitForInput(uint32_t waiting);
  int SendAndReceive(uint8_t cmd, std::span<const uint8_t> payload, uint8_t* reply,
                     size_t replyLength);
  // After a missing or doubtful reply: 0 with ReplyLost when the handshake
  // excuses it, else the connection question and 2.
  int ReplyMissing();
  bool Resynchronise();
  // WaitStopped for Step and Run: a wait that ends on a lost or damaged poll
  // leaves the target possibly running, so it is stopped and the user told.
  void AwaitStop();
  // Waits between two polls; false when Stop cleared the running flag meanwhile.
  bool PauseWhileRunning();
  // Splits a transfer into 128-byte blocks; transfer(address, count) moves one. A read is
  // cancellable.
  bool TransferBlocks(uint16_t address, int count, bool withGauge, bool cancellable,
                      const std::function<bool(uint16_t, int)>& transfer);
  // Before a block of a long transfer; false when a cancellable one was cancelled.
  bool BetweenBlocks(bool cancellable);
  bool ReadMemory(uint8_t cmd, uint8_t* image, uint16_t address, int count);
  bool WriteMemory(uint8_t cmd, const uint8_t* image, uint16_t address, int count);
  void SendBreakpoints(const TLongIntList& list, uint8_t action);
  bool ConnectAndUpload();
  void UploadMonitor();
  void SendResetSequence();

  TCPU& CPU;
  TCodeValidMap& CodeValid;
  const TOptionBlock& Option;
  UserInterface& UI;
  SerialPort Handle;
  SerialLine& Line; // Handle, or the stand-in
  ProgressGauge Gauge;
  bool ReplyLost = false; // the last reply was lost and excused by the handshake
};
