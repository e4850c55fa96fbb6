#pragma once
// A process and everything it started (Qt WebEngine's zygote, renderers and
// utility processes), read from /proc.
#include <sys/types.h>

#include <vector>

namespace obre::bench {

// The process and its descendants.
std::vector<pid_t> processTree(pid_t root);
// Proportional set size of the whole tree in KiB, from smaps_rollup.
long treePssKiB(pid_t root);
// SIGKILL to every process of the tree.
void killTree(pid_t root);

}  // namespace obre::bench
