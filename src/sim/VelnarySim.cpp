// velnary-sim: plays many games by the game's own rules for each way of taking the
// second pick, and prints how often each one wins.

#include "Plot.h"
#include "Simulation.h"
#include "Version.h"
#include "rules/RandomSource.h"

#include <QGuiApplication>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include <getopt.h>
#include <unistd.h>

namespace {

constexpr std::int64_t maxGames = 10'000'000'000;
constexpr int maxThreads = 256;

const char* const usage = R"(Usage: velnary-sim [OPTION]...
Plays the three-door game many times by the rules of Velnary, for three ways of taking the
second pick: stay on the first door, switch to the other closed door, or choose between them
at random. The first pick is uniformly random. Prints, for each, the games, the games won, the
win rate, its 95 % confidence interval (Wilson) and the exact probability.

  --games N      games for each way (default 1000000, at most 10000000000)
  --seed S       seed of the run (0 to 18446744073709551615); without it, one from the clock
  --threads T    threads to play on (default: the number of cores, at most 256)
  --csv          the table as CSV
  --plot FILE    also draw the win rates against the games played into FILE, as PNG
  -h, --help     this text
  --version      the version
A value may follow its option as --games N or as --games=N; a long option may be shortened
to any beginning that names it alone (--gam 10).
The same seed and the same N give the same table whatever the number of threads.
)";

struct Options {
    std::int64_t games = 1'000'000;
    std::optional<std::uint64_t> seed;
    int threads = 0;
    bool csv = false;
    std::string plot;
};

[[noreturn]] void refuse(const std::string& message)
{
    std::fprintf(stderr, "velnary-sim: %s\n", message.c_str());
    std::exit(2);
}

// A whole decimal number within [low, high], or a refusal naming the option.
std::uint64_t numberFor(const char* option, const char* text, std::uint64_t low, std::uint64_t high)
{
    const std::string value = text;
    if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos)
        refuse(std::string(option) + " takes a whole number, not '" + value + "'");
    errno = 0;
    char* end = nullptr;
    const unsigned long long number = std::strtoull(text, &end, 10);
    if (errno == ERANGE || number < low || number > high)
        refuse(std::string(option) + " must be from " + std::to_string(low) + " to " + std::to_string(high) +
               ", not " + value);
    return number;
}

// GNU conventions: "--games N" or "--games=N", any unambiguous abbreviation of a long
// option ("--gam 10"), -h for --help. Bad input is refused in one line.
Options parse(int argc, char* argv[])
{
    enum : int { games = 1000, seed, threads, csv, plot, version };
    static const option longOptions[] = {
        {"games", required_argument, nullptr, games}, {"seed", required_argument, nullptr, seed},
        {"threads", required_argument, nullptr, threads}, {"csv", no_argument, nullptr, csv},
        {"plot", required_argument, nullptr, plot}, {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, version}, {nullptr, 0, nullptr, 0}};
    Options options;
    opterr = 0; // the refusals below say what is wrong, in one line
    int found = 0;
    while ((found = getopt_long(argc, argv, ":h", longOptions, nullptr)) != -1) {
        const std::string given = argv[optind - 1];
        switch (found) {
        case 'h':
            std::fputs(usage, stdout);
            std::exit(0);
        case version:
            std::puts("velnary-sim " VELNARY_VERSION);
            std::exit(0);
        case games:
            options.games = static_cast<std::int64_t>(numberFor("--games", optarg, 1, maxGames));
            break;
        case seed:
            options.seed = numberFor("--seed", optarg, 0, UINT64_MAX);
            break;
        case threads:
            options.threads = static_cast<int>(numberFor("--threads", optarg, 1, maxThreads));
            break;
        case csv:
            options.csv = true;
            break;
        case plot:
            options.plot = optarg;
            if (options.plot.empty())
                refuse("--plot needs a file name");
            break;
        case ':':
            refuse(given.substr(0, given.find('=')) + " needs a value");
        default:
            // An option that takes no value was given one, or no option matches (or more than one does).
            if (optopt != 0 && given.starts_with("--") && given.find('=') != std::string::npos)
                refuse(given.substr(0, given.find('=')) + " takes no value");
            // A short option may stand inside a cluster ("-xy"), where the argument in hand is
            // not yet passed: the letter itself is named.
            if (optopt > 0 && optopt < 128 && !given.starts_with("--"))
                refuse(std::string("unknown option '-") + static_cast<char>(optopt) + "' (see --help)");
            refuse("unknown option '" + given + "' (see --help)");
        }
    }
    if (optind < argc)
        refuse("unexpected argument '" + std::string(argv[optind]) + "' (see --help)");
    if (options.threads == 0)
        options.threads = static_cast<int>(std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, maxThreads));
    return options;
}

// A bar on standard error while a long run goes on, only where standard error is a terminal.
class ProgressBar {
public:
    ProgressBar(std::int64_t total) : total_(total), shown_(::isatty(STDERR_FILENO) == 1) {}

    void update(std::int64_t done)
    {
        if (!shown_)
            return;
        const auto now = std::chrono::steady_clock::now();
        std::lock_guard lock(mutex_);
        // Only once the run has taken a second, and then ten times a second.
        if (now - start_ < std::chrono::seconds(1) || now - last_ < std::chrono::milliseconds(100))
            return;
        last_ = now;
        drawn_ = true;
        const int width = 40;
        const int filled = static_cast<int>(static_cast<double>(done) / static_cast<double>(total_) * width);
        std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                     std::string(static_cast<std::size_t>(width - filled), ' ').c_str(),
                     static_cast<int>(100.0 * static_cast<double>(done) / static_cast<double>(total_)));
        std::fflush(stderr);
    }

    // Clears the bar, so that the table takes its place.
    void clear()
    {
        if (drawn_)
            std::fputs("\r\033[K", stderr);
    }

private:
    std::int64_t total_;
    bool shown_;
    bool drawn_ = false;
    std::mutex mutex_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_{};
};

} // namespace

int main(int argc, char* argv[])
{
    const Options options = parse(argc, argv);
    const std::uint64_t seed = options.seed ? *options.seed : rules::clockSeed();

    // The plot is drawn with Qt's painter, offscreen; text needs the application object.
    std::optional<QGuiApplication> application;
    if (!options.plot.empty()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // The program says what went wrong itself, in one line; the toolkit's notes stay out.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        application.emplace(argc, argv);
        // Refused before the run, not after it: a file that cannot be written.
        QSaveFile probe(QString::fromStdString(options.plot));
        if (!probe.open(QIODevice::WriteOnly))
            refuse("cannot write the plot '" + options.plot + "': " + probe.errorString().toStdString());
        probe.cancelWriting();
    }

    sim::Run run;
    run.games = options.games;
    run.seed = seed;
    run.threads = options.threads;
    if (!options.plot.empty())
        run.checkpoints = sim::logCheckpoints(options.games, 400);
    ProgressBar bar(options.games * static_cast<std::int64_t>(sim::strategies.size()));
    std::vector<sim::Result> results;
    try {
        results = sim::simulate(run, [&](std::int64_t done) { bar.update(done); });
    } catch (const std::system_error& error) {
        bar.clear();
        refuse("cannot start " + std::to_string(run.threads) + " threads: " + error.code().message());
    } catch (const std::bad_alloc&) {
        bar.clear();
        refuse("out of memory");
    } catch (const std::exception& error) {
        bar.clear();
        refuse(error.what());
    }
    bar.clear();

    if (options.csv) {
        std::fprintf(stderr, "seed %" PRIu64 "\n", seed);
        std::puts("strategy,games,won,win_rate,ci95_low,ci95_high,exact");
    } else {
        std::printf("%" PRId64 " games for each strategy, seed %" PRIu64 "\n\n", options.games, seed);
        std::printf("%-9s %12s %12s %9s   %-21s %s\n", "strategy", "games", "won", "win rate", "95% interval (Wilson)",
                    "exact");
    }
    for (const sim::Result& result : results) {
        const double rate = static_cast<double>(result.won) / static_cast<double>(result.games);
        const sim::Interval interval = sim::wilson(result.won, result.games);
        const std::string name = sim::nameOf(result.strategy);
        if (options.csv)
            std::printf("%s,%" PRId64 ",%" PRId64 ",%.6f,%.6f,%.6f,%.6f\n", name.c_str(), result.games, result.won, rate,
                        interval.low, interval.high, sim::exactRate(result.strategy));
        else
            std::printf("%-9s %12" PRId64 " %12" PRId64 " %9.6f   [%.6f, %.6f]  %.6f (%s)\n", name.c_str(), result.games,
                        result.won, rate, interval.low, interval.high, sim::exactRate(result.strategy),
                        sim::exactFraction(result.strategy).c_str());
    }
    std::fflush(stdout);

    if (!options.plot.empty()) {
        const QString error = sim::savePlot(sim::plotRates(results, run.checkpoints), QString::fromStdString(options.plot));
        if (!error.isEmpty())
            refuse("cannot write the plot '" + options.plot + "': " + error.toStdString());
    }
    return 0;
}
