#include "platform/runtime/CrashReport.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/runtime/BuildInfo.h"

namespace bc::CrashReport {
namespace {

// Everything the handler reads is prepared beforehand in fixed storage: a crashed heap cannot be
// trusted to hand out memory.
struct CrashState {
  char path[1024] = {};
  char running[256] = "starting";
  char build[128] = {};
  std::atomic<std::int64_t> frame{0};
  std::uint64_t (*stateHash)() = nullptr;
  std::atomic<bool> installed{false};
  std::atomic<bool> written{false};
  std::terminate_handler previousTerminate = nullptr;
};
CrashState gState;

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

void put(int fd, const char* text) {
  if (::write(fd, text, std::strlen(text)) < 0) return;
}

void putNumber(int fd, std::uint64_t value, int base) {
  char digits[32];
  int n = 0;
  do {
    digits[n++] = "0123456789abcdef"[value % static_cast<std::uint64_t>(base)];
    value /= static_cast<std::uint64_t>(base);
  } while (value > 0 && n < 32);
  char out[32];
  for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
  if (::write(fd, out, static_cast<std::size_t>(n)) < 0) return;
}

const char* signalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGABRT: return "SIGABRT (aborted)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGBUS: return "SIGBUS (bus error)";
    default: return "a fatal signal";
  }
}

// Writes the report once; a second fault while writing it ends the process by the default action.
void writeReport(const char* cause, const char* detail) {
  if (gState.written.exchange(true)) return;
  int fd = ::open(gState.path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  put(fd, gState.build);
  put(fd, "\nCrashed: ");
  put(fd, cause);
  if (detail && *detail) {
    put(fd, ": ");
    put(fd, detail);
  }
  put(fd, "\nRunning: ");
  put(fd, gState.running);
  put(fd, ", frame ");
  putNumber(fd, static_cast<std::uint64_t>(gState.frame.load()), 10);
  put(fd, "\nLast log lines:\n");
  Log::writeRecent(fd);
  if (gState.stateHash) {
    // The hash walks the objects and the store and may allocate: should that hang on a broken
    // heap, the alarm still ends the process. Everything above is on disk by then.
    ::alarm(3);
    put(fd, "State hash: ");
    putNumber(fd, gState.stateHash(), 16);
    put(fd, "\n");
  }
  ::close(fd);
  ::alarm(0);
}

void onSignal(int sig) {
  writeReport(signalName(sig), nullptr);
  // The handler was installed with SA_RESETHAND: raising again ends the process as the signal
  // would have, core dump and exit status included.
  ::raise(sig);
}

void onTerminate() {
  const char* what = "no exception";
  std::string message;
  if (std::exception_ptr e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      message = ex.what();
      what = message.c_str();
    } catch (...) {
      what = "an exception of unknown type";
    }
  }
  writeReport("uncaught exception", what);
  std::abort();
}

void copyInto(char* out, std::size_t size, std::string_view text) {
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

}  // namespace

void install(const std::filesystem::path& folder, std::uint64_t (*stateHash)()) {
  copyInto(gState.path, sizeof gState.path, (folder / kFileName).string());
  copyInto(gState.build, sizeof gState.build, buildLine());
  gState.stateHash = stateHash;
  gState.written = false;
  if (gState.installed.exchange(true)) return;
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int sig : kSignals) sigaction(sig, &action, nullptr);
  gState.previousTerminate = std::set_terminate(onTerminate);
}

void uninstall() {
  if (!gState.installed.exchange(false)) return;
  for (int sig : kSignals) signal(sig, SIG_DFL);
  std::set_terminate(gState.previousTerminate);
  gState.stateHash = nullptr;
}

void setRunning(std::string_view what) { copyInto(gState.running, sizeof gState.running, what); }
void setFrame(std::int64_t frame) { gState.frame = frame; }

std::optional<std::filesystem::path> keepEarlierReport(const std::filesystem::path& folder) {
  std::error_code ec;
  const std::filesystem::path report = folder / kFileName;
  if (!std::filesystem::is_regular_file(report, ec)) return std::nullopt;
  const auto written = std::filesystem::last_write_time(report, ec);
  std::time_t t = ec ? std::time(nullptr)
                     : std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path kept = folder / (std::string("crash-") + stamp + ".txt");
  for (int n = 2; std::filesystem::exists(kept, ec); ++n) kept = folder / (std::string("crash-") + stamp + "-" + std::to_string(n) + ".txt");
  std::filesystem::rename(report, kept, ec);
  if (ec) return report;  // cannot be moved: still tell the player where it is
  return kept;
}

}  // namespace bc::CrashReport
