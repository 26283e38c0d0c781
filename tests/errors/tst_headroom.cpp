// The memory headroom check, run where it matters: in a child process under an
// address-space limit, with less room left than the headroom, and with more.
#include "errors/MemoryReserve.h"

#include <cstdio>
#include <fstream>
#include <new>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The address space the process holds now, in bytes.
rlim_t addressSpaceInUse()
{
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// Whether ensureHeadroom() threw in a child whose address space may grow by `room` more.
bool refusedWithRoom(rlim_t room)
{
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{addressSpaceInUse() + room, RLIM_INFINITY};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(3);
        try {
            errors::ensureHeadroom();
        } catch (const std::bad_alloc&) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        std::fprintf(stderr, "the child ended with status %d\n", status);
        std::_Exit(2);
    }
    return WEXITSTATUS(status) == 1;
}

} // namespace

int main()
{
    int failed = 0;
    const struct {
        const char* what;
        rlim_t room;
        bool refused;
    } cases[] = {
        {"4 MiB of room left: refused", rlim_t{4} << 20, true},
        {"12 MiB of room left: refused", rlim_t{12} << 20, true},
        {"64 MiB of room left: allowed", rlim_t{64} << 20, false},
    };
    for (const auto& c : cases) {
        const bool refused = refusedWithRoom(c.room);
        std::printf("%s: %s\n", refused == c.refused ? "ok" : "FAIL", c.what);
        failed += refused != c.refused;
    }
    return failed == 0 ? 0 : 1;
}
