#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/falloc.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool Fail(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return false;
}

bool FailErrno(std::string* why) {
  return Fail(why, std::strerror(errno));
}

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The file a chain of symbolic links ends at (the path itself when it is none).
bool FollowLinks(fs::path& path, std::string* why) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(path, ec)) return true;
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) return Fail(why, ec.message());
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return Fail(why, std::strerror(ELOOP));
}

bool SyncFolder(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Writes bytes to a new temporary file beside path and syncs it; an existing
// file's mode and, where the process may, owner are kept. The temporary is gone
// again when this fails.
bool WriteTemporary(const fs::path& path, const struct stat* old, std::string_view bytes,
                    std::string& temp, std::string* why) {
  const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  temp = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) return FailErrno(why);
  bool ok = WriteAll(fd, bytes) && fchmod(fd, old ? (old->st_mode & 07777) : 0644) == 0;
  if (ok && old && (old->st_uid != geteuid() || old->st_gid != getegid()) &&
      fchown(fd, old->st_uid, old->st_gid) != 0 && errno != EPERM)
    ok = false;
  ok = ok && fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok) return true;
  ::unlink(temp.c_str());
  errno = error;
  return FailErrno(why);
}

// Other names see the file only if its own inode is rewritten. The room for
// the new contents is reserved first, so a full disk refuses before a byte of
// the old contents is overwritten; false then, and nothing has changed.
bool RewriteInPlace(const fs::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const auto size = static_cast<off_t>(bytes.size());
  bool ok = size == 0 || fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0;
  ok = ok && WriteAll(fd, bytes) && ftruncate(fd, size) == 0 && fsync(fd) == 0;
  return close(fd) == 0 && ok;
}

} // namespace

bool WriteFileAtomically(const fs::path& name, std::string_view bytes, std::string* why) {
  fs::path path = name;
  if (!FollowLinks(path, why)) return false;
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return FailErrno(why);
  if (exists && !S_ISREG(st.st_mode)) return Fail(why, "not a regular file");

  // The new contents are whole on disk before anything of the old is touched.
  std::string temp;
  if (!WriteTemporary(path, exists ? &st : nullptr, bytes, temp, why)) return false;
  if (exists && st.st_nlink > 1 && RewriteInPlace(path, bytes)) {
    ::unlink(temp.c_str());
    return true;
  }
  // Where the hard links cannot be kept, this name gets the new file and the
  // other names keep the old one.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    return FailErrno(why);
  }
  // The rename itself lasts only once the folder is on disk.
  SyncFolder(path.has_parent_path() ? path.parent_path() : fs::path("."));
  return true;
}

bool ReadWholeFile(const fs::path& path, std::string& bytes) {
  // Opened without blocking, so a FIFO or a device in the file's place is
  // refused instead of waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  std::string data;
  if (ok) data.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  while (ok) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    data.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  if (ok) bytes = std::move(data);
  return ok;
}
