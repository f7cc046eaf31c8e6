// Sends arbitrary bytes to ice-sim's frame reader as the workbench's side of the
// line, then hangs up: ice-sim must read and answer what it can and end when the
// line is gone. The replies are drained on a thread of their own.
#include "ByteChannel.h"
#include "IceSim.h"
#include "IceSimOptions.h"
#include "TargetRunner.h"

#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return 0;
  fcntl(ends[1], F_SETFL, O_NONBLOCK);
  std::thread workbench([&] {
    size_t done = 0;
    while (done < size) {
      const ssize_t n = write(ends[0], data + done, size - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    shutdown(ends[0], SHUT_WR);
    char reply[4096];
    while (read(ends[0], reply, sizeof reply) > 0) {
    }
  });
  {
    IceSimOptions options;
    TargetRunner target(0);
    ByteChannel line(ends[1]);
    IceSim sim(line, target, options);
    sim.Serve();
  }
  close(ends[1]);
  workbench.join();
  close(ends[0]);
  return 0;
}
