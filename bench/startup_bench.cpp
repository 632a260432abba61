// Start-up time of one program beside another: each run is a fork, an exec
// with standard input and output on /dev/null, and the wait for its end.
// Rounds alternate between the two; each round runs each program `runs`
// times and takes the mean. Prints both means of every round, their ratio,
// and the minimum, median and maximum of the ratios.
//
// Usage: startup_bench ROUNDS RUNS PROGRAM [ARGS...] -- OTHER [ARGS...]

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One run of `argv` to its end, in seconds.
double RunOnce(const std::vector<char*>& argv) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) == 127) {
    std::fprintf(stderr, "startup_bench: %s did not run\n", argv[0]);
    std::exit(1);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double MeanOf(const std::vector<char*>& argv, int runs) {
  double total = 0;
  for (int run = 0; run < runs; ++run) total += RunOnce(argv);
  return total / runs;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> first;
  std::vector<char*> second;
  bool afterSeparator = false;
  for (int k = 3; k < argc; ++k) {
    if (std::string(argv[k]) == "--") {
      afterSeparator = true;
      continue;
    }
    (afterSeparator ? second : first).push_back(argv[k]);
  }
  if (argc < 6 || first.empty() || second.empty()) {
    std::fprintf(stderr, "usage: startup_bench ROUNDS RUNS PROGRAM [ARGS...] -- OTHER [ARGS...]\n");
    return 2;
  }
  first.push_back(nullptr);
  second.push_back(nullptr);
  const int rounds = std::atoi(argv[1]);
  const int runs = std::atoi(argv[2]);
  std::vector<double> ratios;
  for (int round = 1; round <= rounds; ++round) {
    const double a = MeanOf(first, runs);
    const double b = MeanOf(second, runs);
    ratios.push_back(a / b);
    std::printf("round %d: %s %.3f ms, %s %.3f ms, ratio %.2f\n", round, first[0], a * 1e3,
                second[0], b * 1e3, a / b);
  }
  std::sort(ratios.begin(), ratios.end());
  std::printf("ratio: min %.2f, median %.2f, max %.2f (%d alternated rounds of %d runs each)\n",
              ratios.front(), ratios[ratios.size() / 2], ratios.back(), rounds, runs);
  return 0;
}
