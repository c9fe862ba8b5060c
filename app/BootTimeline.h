// The boot's stages in the order they came, each with its wall-clock time, the process's CPU time and the
// frames it took, and the table `keel run` prints at the end:
//   boot timeline                  wall       CPU  frames
//     host set-up               0.012 s   0.010 s       0
//     start-up configuration    0.020 s   0.015 s       2
//     total                     0.032 s   0.025 s       2
#pragma once

#include <string>
#include <vector>

namespace app {

struct BootClocks {
  double wallSeconds = 0;
  double cpuSeconds = 0;
  int frame = 0;
};

class BootTimeline {
 public:
  struct Stage {
    std::string name;
    BootClocks start;
    BootClocks end;
  };

  // The stage before ends where this one starts. A stage entered again gets a line of its own.
  void Enter(std::string name, const BootClocks& now);
  // Ends the last stage; later calls do nothing until the next Enter.
  void Close(const BootClocks& now);

  const std::vector<Stage>& Stages() const { return stages_; }
  std::string Table() const;

 private:
  std::vector<Stage> stages_;
  bool open_ = false;
};

}  // namespace app
