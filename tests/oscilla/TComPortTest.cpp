/*
 * Tests TComPort, its flow-control, buffer and time-out settings, and EComPort error text, mostly
 * against a pseudo-terminal. The fixture opens the slave side as a read-only spy before the port
 * takes it, so line speed can be read back through the shared device settings. The port is built
 * with a QueueSync. Its event-thread notifications run when the test thread calls Sync.RunUntil,
 * which lets handlers run on the test's own thread. Tests cover notification order, reading and
 * writing, time-outs, handler failure, closing from within a handler, and the other
 * synchronisation modes.
 */
#include "TComPort.h"
#include "EComPort.h"
#include "PseudoTerminal.h"
#include "QueueSync.h"
#include "TermiosLine.h"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Fields are declared so that Pty exists before Spy opens it and Sync exists before Port takes its
// address. Destruction runs in reverse, so Port goes before Sync.
class TComPortOnPty : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(Pty.SlavePath.empty());
    // Opened before the port takes the device, so it can watch the shared settings.
    Spy = ::open(Pty.SlavePath.c_str(), O_RDONLY | O_NOCTTY);
    Port.SetPort(Pty.SlavePath);
    Port.SetBaudRate(TBaudRate::br115200);
  }
  void TearDown() override {
    Port.Close();
    ::close(Spy);
  }
  // Reads the speed through the spy descriptor, so it reports the device's current setting whoever
  // changed it.
  uint32_t Speed() const {
    SerialLineSettings s;
    ReadRawLine(Spy, s);
    return s.BaudRate;
  }
  // Sizes the string for count bytes, then shrinks it to what was actually read. Asking for 5 with
  // 3 waiting returns "abc".
  std::string ReadText(int count) {
    std::string s(static_cast<size_t>(count), '\0');
    s.resize(static_cast<size_t>(Port.ReadBytes(s.data(), count)));
    return s;
  }

  PseudoTerminal Pty;
  int Spy = -1;
  QueueSync Sync;
  TComPort Port{&Sync};
};

} // namespace

TEST(EComPort, MessagesCarryTheSystemErrorCodeWhenThereIsOne) {
  // A second argument appends the system code and its text. Error 14 given alone has no suffix,
  // and a system code of 0 is still shown.
  EXPECT_STREQ(EComPort(1, 2).what(),
               "Unable to open com port (win error code: 2, No such file or directory)");
  EXPECT_STREQ(EComPort(14).what(), "Cannot set property while connected");
  EXPECT_STREQ(EComPort(23, 0).what(), "Registry error (win error code: 0)");
  EXPECT_STREQ(ComErrorText(3), "ReadFile function failed");
  EXPECT_EQ(EComPort(7, 5).ErrorCode, 7);
  EXPECT_STREQ(EComPort(3, 5).what(),
               "ReadFile function failed (win error code: 5, Input/output error)");
}

TEST(TComPortSettings, DerivedFlowControlAndOddBufferSizes) {
  TComPort port;
  TComFlowControl& f = port.FlowControl();
  // The flow-control mode is derived from the individual settings. Hardware mode turns on RTS
  // handshake and CTS output flow, and software mode turns them off again.
  f.SetControlDTR(TDTRFlowControl::dtrEnable);
  f.SetFlowControl(TFlowControl::fcNone);
  EXPECT_EQ(f.ControlDTR(), TDTRFlowControl::dtrEnable);
  EXPECT_EQ(f.FlowControl(), TFlowControl::fcNone);
  f.SetFlowControl(TFlowControl::fcHardware);
  EXPECT_EQ(f.ControlRTS(), TRTSFlowControl::rtsHandshake);
  EXPECT_TRUE(f.OutCTSFlow());
  EXPECT_EQ(f.FlowControl(), TFlowControl::fcHardware);
  f.SetFlowControl(TFlowControl::fcSoftware);
  EXPECT_EQ(f.ControlRTS(), TRTSFlowControl::rtsDisable);
  EXPECT_FALSE(f.OutCTSFlow());
  EXPECT_EQ(f.FlowControl(), TFlowControl::fcSoftware);
  // Clearing input Xon/Xoff leaves a mix that matches no preset, so it reads back as custom.
  f.SetXonXoffIn(false);
  EXPECT_EQ(f.FlowControl(), TFlowControl::fcCustom);
  f.SetFlowControl(TFlowControl::fcCustom); // keeps everything
  EXPECT_TRUE(f.XonXoffOut());
  f.SetOutDSRFlow(true); // DSR flow does not enter
  f.SetFlowControl(TFlowControl::fcNone);
  EXPECT_EQ(f.FlowControl(), TFlowControl::fcNone);

  // An input size of 4097 is stored as 4096, while an output size of −3 is kept unchanged.
  port.Buffer().SetInputSize(4097);
  EXPECT_EQ(port.Buffer().InputSize(), 4096);
  port.Buffer().SetOutputSize(-3);
  EXPECT_EQ(port.Buffer().OutputSize(), -3);
  // All events map to mask 0x05FF, and that mask maps back to all events.
  EXPECT_EQ(EventsToMask(AllComEvents), 0x05FFu);
  EXPECT_EQ(MaskToEvents(0x05FF), AllComEvents);
  // Only the custom rate uses the second argument; a named rate ignores it.
  EXPECT_EQ(BaudRateValue(TBaudRate::brCustom, 31250), 31250u);
  EXPECT_EQ(BaudRateValue(TBaudRate::br256000, 0), 256000u);
}

TEST_F(TComPortOnPty, AFailedOpenRaisesTheOpenErrorAndStaysClosed) {
  Port.SetPort("/dev/no-such-port");
  try {
    Port.SetConnected(true);
    FAIL() << "opened";
  } catch (const EComPort& e) {
    // The second line of the message names the device that failed to open.
    EXPECT_STREQ(e.what(),
                 "Unable to open com port (win error code: 2, No such file or directory)\n"
                 "/dev/no-such-port: No such file or directory");
    EXPECT_EQ(e.SystemErrorCode, ENOENT);
  }
  EXPECT_FALSE(Port.Connected());
}

TEST_F(TComPortOnPty, NotifiesOpenAndCloseInOrderAndMapsCom10) {
  // Set before SetConnected, since the COM10 name is resolved when the port opens.
  setenv("CORVEL_COM10", Pty.SlavePath.c_str(), 1);
  std::vector<std::string> log;
  Port.OnBeforeOpen = [&](TComPort&) { log.push_back("before open"); };
  Port.OnAfterOpen = [&](TComPort&) { log.push_back("after open"); };
  Port.OnBeforeClose = [&](TComPort&) { log.push_back("before close"); };
  Port.OnAfterClose = [&](TComPort&) { log.push_back("after close"); };
  Port.OnCTSChange = [&](TComPort&, bool on) { log.push_back(on ? "CTS on" : "CTS off"); };
  Port.OnDSRChange = [&](TComPort&, bool on) { log.push_back(on ? "DSR on" : "DSR off"); };
  Port.OnRLSDChange = [&](TComPort&, bool on) { log.push_back(on ? "RLSD on" : "RLSD off"); };
  Port.SetPort("COM10");
  Port.SetConnected(true);
  ASSERT_TRUE(Port.Connected());
  Port.Open(); // opening an open port does nothing
  Port.SetConnected(false);
  Port.Close();
  unsetenv("CORVEL_COM10");
  // Opening reports the CTS, DSR and RLSD states, and the same triple is reported again before
  // closing. The second Close adds nothing after "after close".
  const std::vector<std::string> expected = {"before open",  "after open", "CTS off", "DSR off",
                                             "RLSD off",     "CTS off",    "DSR off", "RLSD off",
                                             "before close", "after close"};
  EXPECT_EQ(log, expected);
}

TEST_F(TComPortOnPty, ReadsWritesAndReappliesSettingsWhileOpen) {
  Port.Open();
  EXPECT_EQ(Speed(), 115200u);
  char byte;
  EXPECT_EQ(Port.ReadBytes(&byte, 1), 0); // default time-outs: at once, nothing waiting
  EXPECT_EQ(Port.WriteBytes("\xAA", 1), 1);
  EXPECT_EQ(Pty.Receive(1), "\xAA");
  Pty.Send("abc");
  // Gives the bytes sent on the master side time to arrive before the waiting count is read.
  std::this_thread::sleep_for(30ms);
  EXPECT_EQ(Port.WaitingCount(), 3);
  EXPECT_TRUE(Port.ErrorSet().Empty());
  EXPECT_EQ(ReadText(5), "abc");

  Port.SetBaudRate(TBaudRate::br19200);
  EXPECT_EQ(Speed(), 19200u);
  // Someone else changes the line; a setter given the current value leaves it be.
  SerialLineSettings other;
  other.BaudRate = 9600;
  ApplyRawLine(Spy, other);
  Port.SetBaudRate(TBaudRate::br19200);
  EXPECT_EQ(Speed(), 9600u);
  // Any setter reapplies all settings, so this change restores 19200 over the spy's 9600.
  Port.FlowControl().SetXonXoffIn(true);
  EXPECT_EQ(Speed(), 19200u);

  // A total constant of 150 ms with no interval makes an empty read wait that long. The check
  // allows 10 ms of timer slack.
  Port.Timeouts().SetReadTotalConstant(150);
  Port.Timeouts().SetReadInterval(0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Port.ReadBytes(&byte, 1), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 140ms);

  // The synchronisation method cannot change while the port is open, so error 14 is thrown.
  try {
    Port.SetSyncMethod(TSyncMethod::smNone);
    FAIL() << "changed while open";
  } catch (const EComPort& e) {
    EXPECT_EQ(e.ErrorCode, 14);
  }
  Port.Close();
  // Reading after Close throws the read error, code 3.
  try {
    Port.ReadBytes(&byte, 1);
    FAIL() << "read a closed port";
  } catch (const EComPort& e) {
    EXPECT_EQ(e.ErrorCode, 3);
  }
}

TEST_F(TComPortOnPty, DeliversReceivedBytesOnTheOwnersThread) {
  std::string got;
  std::vector<std::thread::id> threads;
  Port.OnRxChar = [&](TComPort& sender, int count) {
    threads.push_back(std::this_thread::get_id());
    got += ReadText(count);
    EXPECT_EQ(&sender, &Port);
  };
  Port.Open();
  Pty.Send("12345");
  // RunUntil runs queued notifications on this thread, and the two batches must join in order.
  ASSERT_TRUE(Sync.RunUntil([&] { return got.size() == 5; }, 2s));
  Pty.Send("678");
  ASSERT_TRUE(Sync.RunUntil([&] { return got.size() == 8; }, 2s));
  EXPECT_EQ(got, "12345678");
  for (auto id : threads)
    EXPECT_EQ(id, std::this_thread::get_id());
}

// After a handler throws, no further bytes are delivered even though the port stays connected.
// Reopening the port restores delivery.
TEST_F(TComPortOnPty, AFailingHandlerEndsDeliveryUntilThePortReopens) {
  int calls = 0;
  Port.OnRxChar = [&](TComPort&, int count) {
    ++calls;
    std::string drop(static_cast<size_t>(count), '\0');
    Port.ReadBytes(drop.data(), count);
    throw EComPort(2, 5);
  };
  Port.Open();
  Pty.Send("a");
  ASSERT_TRUE(Sync.RunUntil([&] { return calls == 1; }, 2s));
  Pty.Send("b");
  // 200 ms is long enough for "b" to have been reported if delivery were still running.
  EXPECT_FALSE(Sync.RunUntil([&] { return calls == 2; }, 200ms));
  EXPECT_TRUE(Port.Connected());
  Port.Close();
  Port.Open();
  Pty.Send("c");
  EXPECT_TRUE(Sync.RunUntil([&] { return calls == 2; }, 2s));
}

TEST_F(TComPortOnPty, AHandlerMayCloseItsOwnPort) {
  bool closed = false;
  // Closing the port from inside its own receive handler must return cleanly and leave the port
  // closed.
  Port.OnRxChar = [&](TComPort& sender, int) {
    sender.Close();
    closed = true;
  };
  Port.Open();
  Pty.Send("x");
  ASSERT_TRUE(Sync.RunUntil([&] { return closed; }, 2s));
  EXPECT_FALSE(Port.Connected());
}

TEST_F(TComPortOnPty, WithoutEventsOrWithoutSyncThePortStillWorks) {
  int calls = 0;
  Port.OnRxChar = [&](TComPort&, int) { ++calls; };
  // With no events selected there are no notifications, yet the byte can still be read directly.
  Port.SetEvents({});
  Port.Open();
  Pty.Send("q");
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(Sync.RunUntil([&] { return calls > 0; }, 100ms));
  EXPECT_EQ(ReadText(1), "q");
  Port.Close();

  // Without synchronisation the event thread runs the handlers itself.
  std::atomic<bool> onOtherThread = false;
  const auto testThread = std::this_thread::get_id();
  Port.OnRxChar = [&](TComPort& sender, int count) {
    std::string drop(static_cast<size_t>(count), '\0');
    sender.ReadBytes(drop.data(), count);
    onOtherThread = std::this_thread::get_id() != testThread;
  };
  Port.SetEvents(AllComEvents);
  Port.SetSyncMethod(TSyncMethod::smNone);
  Port.Open();
  Pty.Send("r");
  // Polls for up to 200 × 10 ms, that is 2 s, for the handler to run on the event thread.
  for (int i = 0; i < 200 && !onOtherThread; ++i)
    std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(onOtherThread);
}

TEST_F(TComPortOnPty, WindowSyncShowsHandlerErrorsAndGoesOn) {
  int calls = 0;
  Port.OnRxChar = [&](TComPort& sender, int count) {
    ++calls;
    std::string drop(static_cast<size_t>(count), '\0');
    sender.ReadBytes(drop.data(), count);
    throw EComPort(3, 5);
  };
  // In window sync mode, handler exceptions are collected in Sync.Errors and delivery goes on,
  // unlike the default mode tested above.
  Port.SetSyncMethod(TSyncMethod::smWindowSync);
  Port.Open();
  Pty.Send("a");
  ASSERT_TRUE(Sync.RunUntil([&] { return calls == 1; }, 2s));
  Pty.Send("b");
  ASSERT_TRUE(Sync.RunUntil([&] { return calls == 2; }, 2s));
  EXPECT_EQ(Sync.Errors,
            std::vector<std::string>(
                2, "ReadFile function failed (win error code: 5, Input/output error)"));
}
