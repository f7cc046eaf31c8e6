/*
 * Drives a tty as a serial port with time-out rules set per call from Timeouts: the descriptor
 * never blocks, and every wait is a poll() against a deadline on the steady clock. Open locks the
 * device and resets the per-open bookkeeping (bytes read, arrivals reported, purge generation,
 * pending transmit, fullness, error and modem baselines). CheckEvents compares that bookkeeping
 * with the current counters and line states to raise each event once. WaitEvent loops over
 * CheckEvents, polling in short ticks when NeedsTicks finds something poll() cannot see, and
 * CancelWait ends it through the eventfd. TakeErrors and CheckEvents keep separate error
 * baselines, so each reports every error once.
 */
#include "SerialPort.h"

#include "TermiosLine.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// While something must be watched that poll() cannot see (modem lines, error
// counters, bytes already reported but not yet read), a wait wakes this often.
constexpr int TickMs = 10;

// Drivers without modem lines or error counters answer these.
bool Unsupported(int error) {
  return error == ENOTTY || error == EINVAL || error == ENOSYS;
}

int RemainingMs(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // The clamp to 0..2^30 makes a passed deadline give 0, so poll() never gets a negative (endless)
  // or overflowing time-out.
  return static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
}

Clock::time_point After(uint64_t ms) {
  return Clock::now() + std::chrono::milliseconds(ms);
}

// Sets or clears one modem control line; drivers without modem lines are fine.
int SetModemLine(int fd, int line, bool on) {
  if (ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line) == 0 || Unsupported(errno)) return 0;
  return errno;
}

} // namespace

// The eventfd lives as long as the object, across Open and Close; if it could not be made, WakeFd
// is -1 and poll() ignores that entry.
SerialPort::SerialPort() : WakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

SerialPort::~SerialPort() {
  Close();
  if (WakeFd >= 0) ::close(WakeFd);
}

SerialResult SerialPort::Open(const std::string& devicePath) {
  Close();
  // O_NONBLOCK makes every read and write return at once, so Read, Write and WaitEvent do all
  // waiting with poll() and their own deadlines; O_NOCTTY keeps the device from becoming a
  // controlling terminal.
  const int fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {errno};
  termios t{};
  int error = 0;
  if (tcgetattr(fd, &t) != 0) error = errno;
  // TIOCEXCL keeps other users out but not root; the lock also covers our own
  // programs running as root.
  else if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    error = errno == EWOULDBLOCK ? EBUSY : errno;
  else if (ioctl(fd, TIOCEXCL) != 0)
    error = errno;
  // Closing the descriptor on failure also drops the flock taken on it.
  if (error != 0) {
    ::close(fd);
    return {error};
  }
  // Bytes left in either queue by earlier users are discarded before this open counts anything.
  tcflush(fd, TCIOFLUSH);
  Fd = fd;
  uint64_t drained;
  // Drains a cancel raised while no wait ran, so the first WaitEvent after Open is not ended by
  // it.
  while (::read(WakeFd, &drained, sizeof drained) > 0) {
  }
  BytesRead = 0;
  ArrivedReported = 0;
  // Taking the current purge generation as seen keeps earlier purges from re-basing
  // ArrivedReported.
  GenerationSeen = PurgeGeneration.load();
  TxPending = false;
  WasFull = false;
  // Both error baselines start at the current counters, so errors from before this open never
  // show; if the driver has no counters they keep their previous values.
  ReadCounters(ErrorBaseline);
  EventBaseline = ErrorBaseline;
  ModemStatus(ModemSeen);
  return {};
}

void SerialPort::Close() {
  if (Fd < 0) return;
  // The exclusive flag belongs to the tty, not to this descriptor: clear it so the
  // next user (another process that shares a pseudo-terminal) can open it.
  ioctl(Fd, TIOCNXCL);
  ::close(Fd);
  Fd = -1;
}

SerialResult SerialPort::SetLine(const SerialLineSettings& s) {
  if (int e = ApplyRawLine(Fd, s); e != 0) return {e};
  if (int e = SetModemLine(Fd, TIOCM_DTR, s.Dtr != SerialDtr::Disable); e != 0) return {e};
  // Handshake raises RTS here just as Enable does.
  const bool rtsOn = s.Rts == SerialRts::Enable || s.Rts == SerialRts::Handshake;
  return {SetModemLine(Fd, TIOCM_RTS, rtsOn)};
}

SerialResult SerialPort::GetLine(SerialLineSettings& s) const {
  if (int e = ReadRawLine(Fd, s); e != 0) return {e};
  int lines = 0;
  if (ioctl(Fd, TIOCMGET, &lines) == 0) {
    s.Dtr = (lines & TIOCM_DTR) ? SerialDtr::Enable : SerialDtr::Disable;
    // Handshake cannot be read from the lines, so it is taken from OutCtsFlow; if TIOCMGET fails,
    // Dtr and Rts keep the caller's values and the call still succeeds.
    s.Rts = s.OutCtsFlow               ? SerialRts::Handshake
            : (lines & TIOCM_RTS) != 0 ? SerialRts::Enable
                                       : SerialRts::Disable;
  }
  return {};
}

// Only the input size is kept; it sets the 80% mark for Rx80Full.
void SerialPort::SetQueueSizes(uint32_t input, uint32_t) {
  InputQueueSize = input;
}

SerialResult SerialPort::Purge(uint32_t flags) {
  const bool in = flags & SerialPurge::Input, out = flags & SerialPurge::Output;
  if (!in && !out) return {};
  if (tcflush(Fd, in && out ? TCIOFLUSH : in ? TCIFLUSH : TCOFLUSH) != 0) return {errno};
  // An input purge bumps the generation so CheckEvents re-bases ArrivedReported on bytes read;
  // otherwise discarded bytes would keep new arrivals unreported until they outnumbered them.
  if (in) ++PurgeGeneration;
  return {};
}

SerialResult SerialPort::Write(const void* data, size_t count, size_t& done) {
  done = 0;
  if (Fd < 0) return {EBADF};
  // The limit is a per-byte multiplier plus a constant, in 64 bits so the product cannot overflow:
  // 10 ms per byte and 100 ms for 50 bytes gives 600 ms; 0 means no limit.
  const uint64_t limit =
      uint64_t{Timeouts.WriteTotalMultiplier} * count + Timeouts.WriteTotalConstant;
  const auto deadline = After(limit);
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (done < count) {
    const ssize_t n = ::write(Fd, bytes + done, count - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      // TxPending lets CheckEvents raise TxEmpty once the output queue drains.
      TxPending = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return {errno};
    // A write that runs out of time ends with fewer bytes, as the classic ports do.
    const int wait = limit == 0 ? -1 : RemainingMs(deadline);
    // Running out of time returns success with done short of count.
    if (wait == 0) return {};
    pollfd p{Fd, POLLOUT, 0};
    if (poll(&p, 1, wait) < 0 && errno != EINTR) return {errno};
    // On an error or hang-up the bytes already written stay counted in done.
    if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) return {EIO};
  }
  return {};
}

SerialResult SerialPort::Read(void* buffer, size_t count, size_t& done) {
  done = 0;
  if (Fd < 0) return {EBADF};
  if (count == 0) return {};
  const SerialTimeouts& to = Timeouts;
  const uint32_t forever = SerialTimeouts::Forever;
  // Interval Forever with both totals 0 returns at once with whatever is already queued.
  const bool immediate =
      to.ReadInterval == forever && to.ReadTotalMultiplier == 0 && to.ReadTotalConstant == 0;
  // Interval and multiplier Forever with a constant strictly between 0 and Forever: wait up to the
  // constant for the first byte, then return what arrived with it.
  const bool firstByte = to.ReadInterval == forever && to.ReadTotalMultiplier == forever &&
                         to.ReadTotalConstant > 0 && to.ReadTotalConstant < forever;
  // Example: multiplier 2, constant 50 and count 100 give 250 ms; a total of 0 means no overall
  // limit.
  const uint64_t total = firstByte
                             ? to.ReadTotalConstant
                             : uint64_t{to.ReadTotalMultiplier} * count + to.ReadTotalConstant;
  const auto deadline = After(total);
  // An interval other than 0 or Forever ends the read when that many milliseconds pass after the
  // last byte, counted only once a byte has arrived.
  const bool interval = to.ReadInterval != 0 && to.ReadInterval != forever;
  auto lastByte = Clock::now();
  auto* bytes = static_cast<unsigned char*>(buffer);
  bool hungUp = false;
  for (;;) {
    const ssize_t n = ::read(Fd, bytes + done, count - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      BytesRead += static_cast<uint64_t>(n);
      lastByte = Clock::now();
      // In first-byte mode any successful read ends the call, however little it returned.
      if (done == count || firstByte) return {};
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return {errno};
    // After poll() reported a hang-up, an empty read ends with EIO instead of looping on a
    // descriptor that always polls readable.
    if (hungUp) return {EIO};
    if (immediate) return {};
    int wait = total == 0 ? -1 : RemainingMs(deadline);
    if (done > 0 && interval) {
      // Example: an interval of 20 ms with 30 ms left overall waits at most 20 ms past the last
      // byte.
      const int gap = RemainingMs(lastByte + std::chrono::milliseconds(to.ReadInterval));
      wait = wait < 0 ? gap : std::min(wait, gap);
    }
    // Reaching either the total or the interval deadline returns success with the bytes read so
    // far.
    if (wait == 0) return {};
    pollfd p{Fd, POLLIN, 0};
    if (poll(&p, 1, wait) < 0 && errno != EINTR) return {errno};
    // A hung-up tty polls readable for ever; one more read tells data from the end.
    hungUp = (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
  }
}

SerialResult SerialPort::BytesWaiting(uint32_t& count) const {
  int n = 0;
  if (ioctl(Fd, FIONREAD, &n) != 0) return {errno};
  count = static_cast<uint32_t>(n);
  return {};
}

bool SerialPort::ReadCounters(LineCounters& c) const {
  serial_icounter_struct ic{};
  if (ioctl(Fd, TIOCGICOUNT, &ic) != 0) return false;
  // The kernel's buf_overrun counter fills BufOverrun, which ErrorFlags reports as RxOver.
  c = {ic.frame, ic.overrun, ic.parity, ic.brk, ic.buf_overrun};
  return true;
}

namespace {
// A counter that changed since the baseline sets its flag once, however much it rose.
uint32_t ErrorFlags(const auto& now, const auto& before) {
  uint32_t flags = 0;
  if (now.Frame != before.Frame) flags |= SerialError::Frame;
  if (now.Overrun != before.Overrun) flags |= SerialError::Overrun;
  if (now.Parity != before.Parity) flags |= SerialError::Parity;
  if (now.Break != before.Break) flags |= SerialError::Break;
  if (now.BufOverrun != before.BufOverrun) flags |= SerialError::RxOver;
  return flags;
}
} // namespace

SerialResult SerialPort::TakeErrors(uint32_t& errors, uint32_t& waiting) {
  errors = 0;
  if (Fd < 0) return {EBADF};
  LineCounters now;
  if (ReadCounters(now)) {
    errors = ErrorFlags(now, ErrorBaseline);
    // The baseline moves only when the counters could be read, so errors are not lost on a failed
    // read.
    ErrorBaseline = now;
  }
  return BytesWaiting(waiting);
}

bool SerialPort::WaitReadable(int timeoutMs) {
  pollfd p{Fd, POLLIN, 0};
  // A time-out or an interrupted poll leaves revents at 0, which counts as not hung up; only
  // error, hang-up or an invalid descriptor give false.
  poll(&p, 1, timeoutMs);
  return (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
}

SerialResult SerialPort::ModemStatus(uint32_t& lines) const {
  lines = 0;
  int bits = 0;
  // A driver without modem lines reports none and succeeds.
  if (ioctl(Fd, TIOCMGET, &bits) != 0) return {Unsupported(errno) ? 0 : errno};
  if (bits & TIOCM_CTS) lines |= SerialModem::Cts;
  if (bits & TIOCM_DSR) lines |= SerialModem::Dsr;
  if (bits & TIOCM_RI) lines |= SerialModem::Ring;
  if (bits & TIOCM_CD) lines |= SerialModem::Rlsd;
  return {};
}

uint32_t SerialPort::CheckEvents(uint32_t mask) {
  uint32_t events = 0;
  // Bytes read are counted before the queue is asked, so a read racing with this
  // check can only make arrivals look smaller, never hide new ones for good.
  const uint64_t read = BytesRead;
  uint32_t waiting = 0;
  BytesWaiting(waiting);
  // After a purge, arrivals are counted afresh from the bytes read so far, since the discarded
  // bytes can never be read.
  if (const uint32_t generation = PurgeGeneration; generation != GenerationSeen) {
    GenerationSeen = generation;
    ArrivedReported = read;
  }
  // Example: 10 read and 5 waiting against 12 reported raises RxChar and moves the mark to 15;
  // with 10 read and 2 waiting nothing is raised.
  if ((mask & SerialEvent::RxChar) && read + waiting > ArrivedReported) {
    events |= SerialEvent::RxChar;
    ArrivedReported = read + waiting;
  }
  // With an input size of 1000 the mark is 800 waiting bytes; the event fires only when crossing
  // it upward, and WasFull is tracked even when the mask leaves Rx80Full out.
  const bool full = waiting >= uint64_t{InputQueueSize} * 8 / 10;
  if ((mask & SerialEvent::Rx80Full) && full && !WasFull) events |= SerialEvent::Rx80Full;
  WasFull = full;
  int outq = 0;
  // TxEmpty fires once after a write, when the output queue is empty or its size cannot be read.
  if ((mask & SerialEvent::TxEmpty) && TxPending &&
      (ioctl(Fd, TIOCOUTQ, &outq) != 0 || outq == 0)) {
    TxPending = false;
    events |= SerialEvent::TxEmpty;
  }
  uint32_t lines = 0;
  ModemStatus(lines);
  const uint32_t changed = lines ^ ModemSeen;
  ModemSeen = lines;
  if (changed & SerialModem::Cts) events |= mask & SerialEvent::Cts;
  if (changed & SerialModem::Dsr) events |= mask & SerialEvent::Dsr;
  if (changed & SerialModem::Rlsd) events |= mask & SerialEvent::Rlsd;
  // Ring is reported only when the line comes on, not when it goes off.
  if (changed & lines & SerialModem::Ring) events |= mask & SerialEvent::Ring;
  LineCounters now;
  if (ReadCounters(now)) {
    const uint32_t errors = ErrorFlags(now, EventBaseline);
    EventBaseline = now;
    if (errors & SerialError::Break) events |= mask & SerialEvent::Break;
    // Any error flag other than Break raises Error.
    if (errors & ~SerialError::Break) events |= mask & SerialEvent::Error;
  }
  return events;
}

bool SerialPort::NeedsTicks(uint32_t mask) const {
  uint32_t waiting = 0;
  BytesWaiting(waiting);
  // Queued bytes keep the descriptor readable, so WaitEvent drops POLLIN on the port and ticks
  // instead of spinning in poll().
  if (waiting > 0 && (mask & (SerialEvent::RxChar | SerialEvent::Rx80Full))) return true;
  if ((mask & SerialEvent::TxEmpty) && TxPending) return true;
  int bits = 0;
  const uint32_t modem =
      SerialEvent::Cts | SerialEvent::Dsr | SerialEvent::Rlsd | SerialEvent::Ring;
  // Modem events need ticks only when the driver answers TIOCMGET; otherwise the wait can block
  // fully in poll().
  if ((mask & modem) && ioctl(Fd, TIOCMGET, &bits) == 0) return true;
  LineCounters c;
  return (mask & (SerialEvent::Error | SerialEvent::Break)) && ReadCounters(c);
}

SerialResult SerialPort::WaitEvent(uint32_t mask, int timeoutMs, uint32_t& events) {
  events = 0;
  if (Fd < 0) return {EBADF};
  // A negative timeout means no limit; the deadline built from 0 is then never used.
  const auto deadline = After(timeoutMs < 0 ? 0 : static_cast<uint64_t>(timeoutMs));
  for (;;) {
    events = CheckEvents(mask);
    if (events != 0) return {};
    int wait = timeoutMs < 0 ? -1 : RemainingMs(deadline);
    if (wait == 0) return {};
    const bool ticks = NeedsTicks(mask);
    // With ticks a 25 ms timeout wakes at 10, 20 and 25 ms; with no timeout each wake is 10 ms.
    if (ticks) wait = wait < 0 ? TickMs : std::min(wait, TickMs);
    // The port is always watched for a hang-up; for data only while none waits.
    pollfd p[2] = {{WakeFd, POLLIN, 0}, {Fd, static_cast<short>(ticks ? 0 : POLLIN), 0}};
    if (poll(p, 2, wait) < 0 && errno != EINTR) return {errno};
    if (p[0].revents & POLLIN) {
      uint64_t drained;
      while (::read(WakeFd, &drained, sizeof drained) > 0) {
      }
      // A cancel ends the wait with success and no events, and the counter is drained so the next
      // wait is not ended too.
      return {};
    }
    // Arrivals were reported above; a hang-up would keep poll() from ever blocking.
    if (p[1].revents & (POLLERR | POLLHUP | POLLNVAL)) return {EIO};
  }
}

void SerialPort::CancelWait() {
  const uint64_t one = 1;
  // The eventfd adds up its writes, so several cancels end at most one wait, since WaitEvent
  // drains them all.
  [[maybe_unused]] const ssize_t n = ::write(WakeFd, &one, sizeof one);
}
