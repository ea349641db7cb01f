#include "game/sim/Simulation.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "engine/Log.h"
#include "game/sim/SimRuntime.h"

namespace game::sim {
namespace {

// Memory the worker processes write into and the parent reads (anonymous and shared).
class SharedBlock {
 public:
  explicit SharedBlock(size_t bytes) : bytes_(std::max<size_t>(bytes, 1)) {
    ptr_ = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (ptr_ == MAP_FAILED)
      throw std::runtime_error("cannot map " + std::to_string(bytes_) + " bytes for the results");
  }
  ~SharedBlock() { munmap(ptr_, bytes_); }
  SharedBlock(const SharedBlock&) = delete;
  SharedBlock& operator=(const SharedBlock&) = delete;
  template <class T>
  T* as() const {
    return static_cast<T*>(ptr_);
  }

 private:
  size_t bytes_;
  void* ptr_;
};

void DrawProgress(int64_t done, int64_t total, double elapsed) {
  constexpr int kWidth = 40;
  const double f = total ? double(done) / double(total) : 1;
  const int fill = int(f * kWidth);
  std::string bar(size_t(fill), '#');
  bar.resize(kWidth, '.');
  const double eta = f > 0 ? elapsed / f - elapsed : 0;
  std::fprintf(stderr, "\r[%s] %3d%%  %lld/%lld players  %.0fs left ", bar.c_str(), int(f * 100),
               (long long)done, (long long)total, eta);
  std::fflush(stderr);
}

// Plays players first, first + step, ... into the shared buffers.
void RunSlice(SimRuntime& rt, const SimOptions& o, const Layout& layout, int first, int step,
              int32_t* samples, float* milestones, int64_t* flows, std::atomic<int64_t>* done) {
  const size_t perSamples = size_t(layout.sampleCount) * layout.metrics();
  for (int i = first; i < o.players; i += step) {
    PlayerOut out{samples + size_t(i) * perSamples, milestones + size_t(i) * layout.milestones(), flows};
    SimPlayer player(rt, layout, o.persona, out);
    player.Play(o.hours, PlayerSeed(o.seed, uint64_t(i)));
    done->fetch_add(1, std::memory_order_relaxed);
  }
}

}  // namespace

uint64_t PlayerSeed(uint64_t runSeed, uint64_t index) {
  // splitmix64 of the pair: neighbouring players get unrelated streams.
  uint64_t z = runSeed * 0x9e3779b97f4a7c15ull + index + 0x632be59bd9b4e019ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

SimResults RunSimulation(const SimOptions& o) {
  const auto start = std::chrono::steady_clock::now();
  engine::Log::SetConsole(false);
  SimRuntime rt(o.tables);
  SimResults r;
  int samples = o.samples > 0 ? o.samples : std::clamp(int(o.hours * 12 + 0.5), 1, 200);
  r.layout = Layout::FromTables(o.hours, samples);
  r.players = o.players;
  const Layout& L = r.layout;
  const size_t nSamples = size_t(o.players) * L.sampleCount * L.metrics();
  const size_t nMilestones = size_t(o.players) * L.milestones();
  const size_t nFlows = size_t(L.items()) * kSources;

  int workers = o.threads > 0 ? o.threads : int(std::max(1u, std::thread::hardware_concurrency()));
  workers = std::max(1, std::min(workers, o.players));
  r.workers = workers;

  SharedBlock sampleMem(nSamples * sizeof(int32_t));
  SharedBlock milestoneMem(nMilestones * sizeof(float));
  SharedBlock flowMem(size_t(workers) * nFlows * sizeof(int64_t));
  SharedBlock doneMem(sizeof(std::atomic<int64_t>));
  auto* done = new (doneMem.as<void>()) std::atomic<int64_t>(0);
  std::memset(flowMem.as<void>(), 0, size_t(workers) * nFlows * sizeof(int64_t));

  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  if (workers == 1) {
    RunSlice(rt, o, L, 0, 1, sampleMem.as<int32_t>(), milestoneMem.as<float>(), flowMem.as<int64_t>(), done);
  } else {
    std::fflush(nullptr);
    std::vector<pid_t> pids;
    for (int w = 0; w < workers; ++w) {
      pid_t pid = fork();
      if (pid < 0)
        throw std::runtime_error(std::string("cannot start a worker process: ") + std::strerror(errno));
      if (pid == 0) {
        int code = 0;
        try {
          RunSlice(rt, o, L, w, workers, sampleMem.as<int32_t>(), milestoneMem.as<float>(),
                   flowMem.as<int64_t>() + size_t(w) * nFlows, done);
        } catch (const std::exception& e) {
          std::fprintf(stderr, "\nsimulation worker %d: %s\n", w, e.what());
          code = 1;
        }
        std::fflush(nullptr);
        _exit(code);  // no destructors: the parent owns the shared state
      }
      pids.push_back(pid);
    }
    size_t running = pids.size();
    bool failed = false;
    while (running > 0) {
      for (pid_t& pid : pids) {
        if (pid <= 0) continue;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
          if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
          pid = 0;
          --running;
        }
      }
      if (o.progress) DrawProgress(done->load(), o.players, elapsed());
      if (running > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (o.progress) std::fprintf(stderr, "\n");
    if (failed) throw std::runtime_error("a simulation worker failed (see above)");
  }

  r.samples.assign(sampleMem.as<int32_t>(), sampleMem.as<int32_t>() + nSamples);
  r.milestones.assign(milestoneMem.as<float>(), milestoneMem.as<float>() + nMilestones);
  r.flows.assign(nFlows, 0);
  for (int w = 0; w < workers; ++w)
    for (size_t k = 0; k < nFlows; ++k) r.flows[k] += flowMem.as<int64_t>()[size_t(w) * nFlows + k];
  r.wallSeconds = elapsed();
  return r;
}

}  // namespace game::sim
