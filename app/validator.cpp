/*
 * Plays missions in child processes and judges the results. RunValidate first builds the whole
 * list of jobs from the mission catalog, then worker threads take jobs by index and call Play,
 * which starts this same executable on the autopilot and parses the report from its standard
 * output. The table is printed after all workers have joined, so its rows follow the order of the
 * list, not the order in which plays end.
 */
#include "app/validator.hpp"

#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game_app.hpp"
#include "app/mission_catalog.hpp"

extern char** environ;

namespace firecrew {

namespace {

// The defaults are what the table shows for a play that never reported: outcome "error", and a
// negative secondsLeft that prints as "-".
struct Job {
  std::string world;
  int mission = 0;  // counted from 1
  bool helicopter = false;
  // From the play's report line.
  std::string outcome = "error";
  int secondsLeft = -1;
  int stars = 0;
  double wall = 0.0;
  double game = 0.0;
  std::string reason;
};

// The path of this executable, so that the plays run the same build.
std::string SelfPath(const std::string& fallback) {
  // readlink writes no terminator, so one byte of the buffer is held back for it.
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return fallback;
  path[n] = '\0';
  return path;
}

int CoresAllowed() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // The affinity mask counts the cores this process may use: pinned to 2 of 8, it gives 2. The
  // fallback may answer 0 when the count is unknown, hence the floor of 1.
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

// Runs one play as a child process (no shell in between) and reads its report line.
void Play(const std::string& self, const CommandLine& commandLine, Job& job) {
  std::vector<std::string> args{self,      "--autopilot", "--report",  "--headless",
                                "--world", job.world,     "--mission", std::to_string(job.mission)};
  if (job.helicopter) args.push_back("--helicopter");
  if (!commandLine.assetsDir.empty()) args.insert(args.end(), {"--assets", commandLine.assetsDir});
  if (commandLine.seed) args.insert(args.end(), {"--seed", std::to_string(*commandLine.seed)});
  // The pointers are taken only once args is complete, since a later insertion could move the
  // strings they point to. The list must end with a null.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    job.reason = "no pipe for the play";
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end has to go before the read loop; while it is open, read
  // never reports the end of the output.
  close(pipeFds[1]);
  std::string output;
  if (spawned == 0) {
    // The output is drained before waitpid. A child that fills the pipe blocks until someone
    // reads, so waiting first could hang both processes.
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
      output.append(buffer, static_cast<size_t>(n));
  }
  close(pipeFds[0]);
  if (spawned != 0) {
    job.reason = "the play could not be started";
    return;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    // Other output is passed over, and the first RESULT line with at least nine fields wins. Field
    // 0 is the word RESULT itself, so the outcome is field 4.
    if (line.rfind("RESULT\t", 0) != 0) continue;
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
    if (f.size() < 9) continue;
    job.outcome = f[4];
    job.secondsLeft = std::atoi(f[5].c_str());
    job.stars = std::atoi(f[6].c_str());
    job.wall = std::atof(f[7].c_str());
    job.game = std::atof(f[8].c_str());
    // getline yields no field after a trailing tab, so a report with an empty reason has nine
    // fields, not ten.
    job.reason = f.size() > 9 ? f[9] : "";
    return;
  }
  job.reason = WIFSIGNALED(status)
                   ? "the play crashed (signal " + std::to_string(WTERMSIG(status)) + ")"
                   : "the play reported nothing (exit " + std::to_string(WEXITSTATUS(status)) + ")";
}

std::string TimeText(int seconds) {
  // 125 seconds become "2:05".
  if (seconds < 0) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

}  // namespace

int RunValidate(const CommandLine& commandLine) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point began = Clock::now();
  const std::string assets = AssetsDir(commandLine);
  std::vector<Job> jobs;
  for (const std::string& name : MissionCatalog::WorldNames()) {
    if (commandLine.worldGiven && name != commandLine.world) continue;
    const WorldMissions world = MissionCatalog::Read(assets, name);
    if (!world.exists) {
      std::printf("%s: no such world in this build yet, skipped\n", name.c_str());
      continue;
    }
    if (!world.error.empty()) {
      std::printf("%s: %s\n", name.c_str(), world.error.c_str());
      return 2;
    }
    std::vector<int> missions;
    if (commandLine.sample) {
      missions = MissionCatalog::Sample(world);
    } else {
      for (int m = 0; m < static_cast<int>(world.missions.size()); ++m) missions.push_back(m);
    }
    for (int m : missions) {
      // commandLine.mission counts from 0 here and a negative value means every mission, while the
      // job carries m + 1, the number the child is given.
      if (commandLine.mission >= 0 && m != commandLine.mission) continue;
      for (bool helicopter : {false, true}) {
        if (helicopter && !world.helicopter) continue;
        // Only the fire engine's plays decide the check, so the quick one flies the helicopter just
        // on the world's first and last missions.
        if (helicopter && commandLine.sample && m != missions.front() && m != missions.back()) continue;
        Job job;
        job.world = name;
        job.mission = m + 1;
        job.helicopter = helicopter;
        jobs.push_back(job);
      }
    }
  }
  const int parallel = commandLine.jobs > 0 ? commandLine.jobs : CoresAllowed();
  std::printf("Validating %zu plays, %d at a time\n", jobs.size(), parallel);
  std::fflush(stdout);

  const std::string self = SelfPath(commandLine.program);
  std::mutex lock;
  // Guarded by lock, unlike the jobs themselves: the vector no longer grows once workers run, and
  // each index goes to one worker, which alone writes that job.
  size_t next = 0;
  std::vector<std::thread> workers;
  for (int w = 0; w < parallel; ++w)
    workers.emplace_back([&] {
      for (;;) {
        size_t index;
        {
          std::lock_guard<std::mutex> guard(lock);
          if (next >= jobs.size()) return;
          index = next++;
        }
        Play(self, commandLine, jobs[index]);
      }
    });
  for (std::thread& t : workers) t.join();

  int unfinished = 0;
  double playWall = 0.0;
  std::printf("\n%-7s %-10s %-12s %-8s %-6s %-5s %7s  %s\n", "mission", "world", "vehicle", "outcome", "left",
              "stars", "wall s", "first thing in the way");
  for (const Job& job : jobs) {
    // A fire engine play that is done with two stars still counts as unfinished; a helicopter play
    // never does.
    const bool threeStars = job.outcome == "done" && job.stars >= 3;
    if (!job.helicopter && !threeStars) ++unfinished;
    playWall += job.wall;
    std::printf("%-7d %-10s %-12s %-8s %-6s %-5d %7.2f  %s\n", job.mission, job.world.c_str(),
                job.helicopter ? "helicopter" : "fire engine", job.outcome.c_str(),
                TimeText(job.secondsLeft).c_str(), job.stars, job.wall, job.reason.c_str());
  }
  // Elapsed time, while playWall adds up the plays' own times: four plays of 10 s side by side
  // give 40 s of plays in little more than 10.
  const double total = std::chrono::duration<double>(Clock::now() - began).count();
  std::printf(
      "\n%zu plays in %.1f s (%.1f s of plays, %d at a time); %d mission%s the fire engine cannot finish "
      "with three stars\n",
      jobs.size(), total, playWall, parallel, unfinished, unfinished == 1 ? "" : "s");
  return unfinished == 0 ? 0 : 1;
}

}  // namespace firecrew
