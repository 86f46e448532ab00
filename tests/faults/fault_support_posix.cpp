// What the fault tests need of POSIX: another process holding a table with
// flock or a record lock, and runs in a child process under a file-size
// limit or as another user.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "faults/fault_support.h"
#include "formats/error.h"

namespace velmora::testing::faults {

namespace fs = std::filesystem;

namespace {

bool Bloquear(int fd, LockKind cerrojo) {
  // A negative descriptor means the open failed; that is reported as a lock that could not be
  // taken.
  if (fd < 0) return false;
  if (cerrojo == LockKind::DbaseRange) {
    struct flock rango {};
    rango.l_type = F_WRLCK;
    rango.l_whence = SEEK_SET;
    rango.l_start = 0xEFFFFFFE;
    rango.l_len = 1;
    // F_SETLK does not wait: a range already locked by another process makes this false.
    return ::fcntl(fd, F_SETLK, &rango) == 0;
  }
  // LOCK_NB makes a conflicting lock fail at once instead of blocking the child.
  return ::flock(fd, (cerrojo == LockKind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
}

}  // namespace

OtherProgram::OtherProgram(const fs::path& file, LockKind cerrojo) {
  int listo[2], liberar[2];
  // listo carries the child's one-byte report; liberar is never written, only closed.
  if (::pipe(listo) != 0 || ::pipe(liberar) != 0) throw std::runtime_error("pipe");
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(listo[0]);
    ::close(liberar[1]);
    const int fd = ::open(file.c_str(), O_RDWR);
    const char ok = Bloquear(fd, cerrojo) ? '1' : '0';
    (void)!::write(listo[1], &ok, 1);
    char c;
    // Blocks until the parent closes its write end; read then returns 0, and _exit drops the lock
    // along with the descriptor.
    while (::read(liberar[0], &c, 1) > 0) {
    }
    ::_exit(0);
  }
  ::close(listo[1]);
  ::close(liberar[0]);
  liberar_ = liberar[1];
  char ok = '0';
  (void)!::read(listo[0], &ok, 1);
  ::close(listo[0]);
  if (ok != '1') ADD_FAILURE() << "el otro programa no pudo abrir " << file;
}

OtherProgram::~OtherProgram() {
  ::close(liberar_);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

ChildEnd InChild(const std::function<void()>& preparar, const std::function<void()>& correr) {
  int tubo[2];
  if (::pipe(tubo) != 0) throw std::runtime_error("pipe");
  const int pid = ::fork();
  if (pid == 0) {
    ::close(tubo[0]);
    // The first character tags the outcome: "+" finished, "-" a velmora::Error, "!" any other
    // std::exception.
    std::string mensaje = "+";
    try {
      preparar();
      correr();
    } catch (const Error& e) {
      mensaje = std::string("-") + e.what();
    } catch (const std::exception& e) {
      mensaje = std::string("!error inesperado: ") + e.what();
    }
    const char* p = mensaje.data();
    std::size_t n = mensaje.size();
    // Loops because a long message may be written in several pieces.
    while (n > 0) {
      const ssize_t w = ::write(tubo[1], p, n);
      if (w <= 0) break;
      p += w;
      n -= static_cast<std::size_t>(w);
    }
    ::_exit(0);
  }
  ::close(tubo[1]);
  std::string mensaje;
  char buf[4096];
  ssize_t r;
  // Reads until end of file, which comes when the child exits and its write end closes.
  while ((r = ::read(tubo[0], buf, sizeof buf)) > 0)
    mensaje.append(buf, static_cast<std::size_t>(r));
  ::close(tubo[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ChildEnd final;
  final.terminado =
      WIFEXITED(status) && WEXITSTATUS(status) == 0 && !mensaje.empty() && mensaje.front() != '!';
  // Strips the tag: "-EFBIG en A.DBF" becomes error "EFBIG en A.DBF".
  if (!mensaje.empty() && mensaje.front() != '+') final.error = mensaje.substr(1);
  return final;
}

void DieNow() {
  ::kill(::getpid(), SIGKILL);
  ::_exit(1);
}

bool DiesInAnotherProcess(const char* variable, const std::string& valor) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv(variable, valor.c_str(), 1);
    ::execl("/proc/self/exe", "velmora_fault_tests", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Any normal exit, 127 included when exec fails, gives false.
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

void LimitFileSize(long bytes) {
  ::signal(SIGXFSZ, SIG_IGN);
  // Soft and hard limits are equal, so the child cannot raise its limit back.
  const struct rlimit limite { static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes) };
  if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) throw std::runtime_error("setrlimit");
}

namespace {

constexpr uid_t kNadie = 65534;

bool ComoNadie() {
  // Groups and gid change first: once the uid is no longer root, the later calls would be refused.
  if (::setgroups(0, nullptr) != 0) return false;
  if (::setresgid(kNadie, kNadie, kNadie) != 0) return false;
  return ::setresuid(kNadie, kNadie, kNadie) == 0;
}

void PasarANadie() {
  if (!ComoNadie()) throw std::runtime_error("no se puede pasar al usuario nobody");
}

}  // namespace

std::optional<std::function<void()>> WithoutWriteAccessTo(const fs::path& carpeta) {
  if (::geteuid() == 0) {
    // A trial child shows whether the switch is allowed here, without changing this process.
    const ChildEnd prueba = InChild(PasarANadie, [] {});
    if (!prueba.terminado || prueba.error) return std::nullopt;
    return std::function<void()>(PasarANadie);
  }
  // Unlike the root case, this changes the folder in this process; School's destructor gives its
  // working folder the owner's permissions back.
  fs::permissions(carpeta,
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  return std::function<void()>([] {});
}

}  // namespace velmora::testing::faults
