/*
 * Finds a process's descendants by reading each process's parent from /proc, then sums a
 * smaps_rollup field over them or sends each one SIGKILL. Each call to processTree takes a fresh
 * snapshot of parent links and walks it breadth-first from the root.
 */
#include "ProcessTree.h"

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace obre::bench {

namespace {

// Parent of each running process.
std::multimap<pid_t, pid_t> childrenByParent() {
    std::multimap<pid_t, pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        // Only all-digit entries are processes; other /proc entries are skipped.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // The command name in parentheses may hold spaces; the fields after
        // it are state, then the parent id.
        const auto close = line.rfind(')');
        // Without a closing parenthesis the parent field cannot be located, so the process is left
        // out.
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        std::string state;
        pid_t parent = 0;
        rest >> state >> parent;
        children.emplace(parent, static_cast<pid_t>(std::stol(name)));
    }
    return children;
}

}  // namespace

long rollupKiB(pid_t pid, const std::string& field) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    long value = 0;
    // Reads one key per line; on a match the next token is the value, otherwise the rest of the
    // line is skipped. A missing field or unreadable file yields 0.
    while (rollup >> key) {
        if (key == field + ':') {
            rollup >> value;
            return value;
        }
        std::string rest;
        std::getline(rollup, rest);
    }
    return 0;
}

std::vector<pid_t> processTree(pid_t root) {
    const auto children = childrenByParent();
    std::vector<pid_t> tree{root};
    // Indexes rather than iterating because the vector grows while being walked: root 10 with
    // children 11 and 12, and 13 under 11, gives {10, 11, 12, 13}.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const auto [first, last] = children.equal_range(tree[i]);
        for (auto it = first; it != last; ++it) tree.push_back(it->second);
    }
    return tree;
}

long treeRollupKiB(pid_t root, const std::string& field) {
    long total = 0;
    for (pid_t pid : processTree(root)) total += rollupKiB(pid, field);
    return total;
}

long treePssKiB(pid_t root) { return treeRollupKiB(root, "Pss"); }

void killTree(pid_t root) {
    for (pid_t pid : processTree(root)) ::kill(pid, SIGKILL);
}

}  // namespace obre::bench
