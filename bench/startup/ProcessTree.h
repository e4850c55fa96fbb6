#pragma once
// A process and everything it started (Qt WebEngine's zygote, renderers and
// utility processes), read from /proc.
#include <sys/types.h>

#include <string>
#include <vector>

namespace obre::bench {

// The process and its descendants.
std::vector<pid_t> processTree(pid_t root);
// A field of a process's smaps_rollup in KiB ("Pss", "Rss", "Anonymous"...).
long rollupKiB(pid_t pid, const std::string& field);
// A field summed over the whole tree.
long treeRollupKiB(pid_t root, const std::string& field);
// Proportional set size of the whole tree in KiB.
long treePssKiB(pid_t root);
// SIGKILL to every process of the tree.
void killTree(pid_t root);

}  // namespace obre::bench
