#pragma once
// What the benchmarks share: their command line (each knows its options, `--help` lists them, an
// option it does not know is wrong usage), runs that alternate which side goes first, every run's
// time with the median and the spread, and the verdict on the ratio.

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <variant>
#include <vector>

namespace bench {

// One option of a benchmark's command line: `--vouchers N`, written into the variable `target`
// points at. A bool target is a switch without a value; the variable's value before parsing is
// the default --help shows.
struct Option {
    using Target = std::variant<int*, double*, QString*, bool*>;
    QString name;  // "--vouchers"
    QString value; // "N" as the usage shows it; empty for a switch
    QString help;  // one line
    Target target;
};

struct Parsed {
    enum class Outcome { Run, Help, WrongUsage };
    Outcome outcome = Outcome::Run;
    QString message; // why the usage is wrong
};

// Reads `arguments` (the program's name first) into the options' variables; stops at the first
// wrong one.
inline Parsed readOptions(const QStringList& arguments, const std::vector<Option>& options)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        if (word == u"--help" || word == u"-h")
            return {Parsed::Outcome::Help, QString()};
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&](const Option& o) { return o.name == word; });
        if (option == options.end())
            return {Parsed::Outcome::WrongUsage, QStringLiteral("unknown option %1").arg(word)};
        if (bool* const* flag = std::get_if<bool*>(&option->target)) {
            **flag = true;
            continue;
        }
        if (i + 1 >= arguments.size())
            return {Parsed::Outcome::WrongUsage,
                    QStringLiteral("%1 needs a value (%2)").arg(word, option->value)};
        const QString& value = arguments[++i];
        bool ok = true;
        if (int* const* integer = std::get_if<int*>(&option->target))
            **integer = value.toInt(&ok);
        else if (double* const* number = std::get_if<double*>(&option->target))
            **number = value.toDouble(&ok);
        else
            *std::get<QString*>(option->target) = value;
        if (!ok)
            return {Parsed::Outcome::WrongUsage,
                    QStringLiteral("%1 takes a number, not \"%2\"").arg(word, value)};
    }
    return {};
}

// The usage line, the description and one line per option with its default.
inline QString usageText(const QString& program, const QString& description,
                         const std::vector<Option>& options)
{
    QString synopsis = QStringLiteral("usage: %1").arg(program);
    QString lines;
    for (const Option& option : options) {
        const QString form =
            option.value.isEmpty() ? option.name : option.name + u' ' + option.value;
        synopsis += QStringLiteral(" [%1]").arg(form);
        QString fallback;
        if (const int* const* integer = std::get_if<int*>(&option.target); integer && **integer)
            fallback = QString::number(**integer);
        else if (const double* const* number = std::get_if<double*>(&option.target);
                 number && **number != 0)
            fallback = QString::number(**number);
        lines += QStringLiteral("  %1 %2").arg(form, -22).arg(option.help);
        if (!fallback.isEmpty())
            lines += QStringLiteral(" (default %1)").arg(fallback);
        lines += u'\n';
    }
    return synopsis + u'\n' + description + QStringLiteral("\n\noptions:\n") + lines +
           QStringLiteral("  %1 this text\n").arg(QStringLiteral("--help"), -22);
}

// The benchmark's command line: returns when the options are read; --help prints the usage and
// exits 0, wrong usage prints why and the usage line on stderr and exits 2.
inline void parseOptions(const QStringList& arguments, const QString& description,
                         const std::vector<Option>& options)
{
    const QString program =
        arguments.isEmpty() ? QStringLiteral("benchmark") : QFileInfo(arguments.first()).fileName();
    const QString usage = usageText(program, description, options);
    const Parsed parsed = readOptions(arguments, options);
    if (parsed.outcome == Parsed::Outcome::Help) {
        std::fputs(usage.toLocal8Bit().constData(), stdout);
        std::exit(0);
    }
    if (parsed.outcome == Parsed::Outcome::WrongUsage) {
        std::fprintf(stderr, "%s: %s\n%s", program.toLocal8Bit().constData(),
                     parsed.message.toLocal8Bit().constData(),
                     usage.section(u'\n', 0, 0).append(u'\n').toLocal8Bit().constData());
        std::exit(2);
    }
}

// The same from main's own arguments, before any application object exists.
inline void parseOptions(int argc, char* argv[], const QString& description,
                         const std::vector<Option>& options)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    parseOptions(arguments, description, options);
}

// The options most benchmarks have; each lists the ones it reads (see the options below).
struct Arguments {
    // The defaults of the benchmark's size and runs.
    Arguments(int defaultCount, int defaultRuns)
        : count(defaultCount)
        , runs(defaultRuns)
    {}

    int count = 0; // rows, vouchers or invoices
    int runs = 0;
    double maxRatio = 0; // 0: no limit
    QString directory;   // --dir: where the books go; empty: the system's temporary directory
    double minGain = 0;  // --min-gain: how many times faster than a third side at least; 0: none
    // --sample: a side that commits per document may post only this many and scale its time to
    // the whole count (its cost is one flush per document); 0: all.
    int sample = 0;
    double maxMs = 0; // --max-ms: a limit on the median time itself; 0: none
};

inline Option runsOption(Arguments& arguments)
{
    return {QStringLiteral("--runs"), QStringLiteral("R"),
            QStringLiteral("runs of each side; the median and the spread are printed"),
            &arguments.runs};
}

inline Option maxRatioOption(Arguments& arguments, const QString& help)
{
    return {QStringLiteral("--max-ratio"), QStringLiteral("X"), help, &arguments.maxRatio};
}

inline Option directoryOption(Arguments& arguments)
{
    return {QStringLiteral("--dir"), QStringLiteral("DIR"),
            QStringLiteral("where the books files are made (default: the temporary folder); on a "
                           "RAM disk the figures are the code's, not the disk's flushes"),
            &arguments.directory};
}

// The options of the benchmarks that post documents through a run and through plain code:
// `countName` ("--vouchers") and what it counts ("vouchers to post").
inline std::vector<Option> postingOptions(Arguments& arguments, const QString& countName,
                                          const QString& countHelp)
{
    return {
        {countName, QStringLiteral("N"), countHelp, &arguments.count},
        runsOption(arguments),
        maxRatioOption(arguments, QStringLiteral("exit 1 when the run takes more than X times the "
                                                 "grouped plain figure")),
        {QStringLiteral("--min-gain"), QStringLiteral("G"),
         QStringLiteral("exit 1 when the run is less than G times faster than a commit per "
                        "document"),
         &arguments.minGain},
        {QStringLiteral("--sample"), QStringLiteral("S"),
         QStringLiteral("a commit per document posts only the first S, its time scaled"),
         &arguments.sample},
        directoryOption(arguments)};
}

// The options of every field of Arguments, for a benchmark that has not listed its own.
inline Arguments parseArguments(const QStringList& arguments, const QString& countOption, int count,
                                int runs)
{
    Arguments parsed(count, runs);
    parseOptions(
        arguments, QStringLiteral("A benchmark; exit 1 when a figure is beyond its limit."),
        {{countOption, QStringLiteral("N"), QStringLiteral("size of the books"), &parsed.count},
         runsOption(parsed),
         maxRatioOption(parsed, QStringLiteral("exit 1 above X times the baseline")),
         directoryOption(parsed),
         {QStringLiteral("--min-gain"), QStringLiteral("G"),
          QStringLiteral("exit 1 when less than G times faster than the third side"),
          &parsed.minGain},
         {QStringLiteral("--sample"), QStringLiteral("S"),
          QStringLiteral("a side committing per document posts only S and is scaled"),
          &parsed.sample},
         {QStringLiteral("--max-ms"), QStringLiteral("M"),
          QStringLiteral("exit 1 when the median takes longer than M ms"), &parsed.maxMs}});
    return parsed;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// "  label   median 123.4 ms  spread 120.1-130.2  runs 120.1 123.4 130.2": every run in the
// order it ran, so a noisy machine shows as a wide spread rather than hiding in the median.
inline void printRuns(const char* label, const std::vector<double>& times, int width = 24)
{
    if (times.empty()) {
        std::printf("  %-*s no runs\n", width, label);
        return;
    }
    const auto [least, most] = std::minmax_element(times.begin(), times.end());
    std::printf("  %-*s %10.1f ms  spread %.1f-%.1f  runs", width, label, median(times), *least,
                *most);
    for (const double time : times)
        std::printf(" %.1f", time);
    std::printf("\n");
}

struct Times {
    std::vector<double> ours;
    std::vector<double> plain;
};

// Each run times both sides, each on a file `prepare` made for it ("ours" or "plain"), and
// removes the files. The order alternates so neither side always meets a warmer cache.
inline Times timeAgainstPlain(int runs, const std::function<QString(int, const char*)>& prepare,
                              const std::function<double(const QString&)>& ours,
                              const std::function<double(const QString&)>& plain)
{
    Times times;
    for (int run = 0; run < runs; ++run) {
        const QString oursFile = prepare(run, "ours");
        const QString plainFile = prepare(run, "plain");
        if (run % 2 == 0) {
            times.ours.push_back(ours(oursFile));
            times.plain.push_back(plain(plainFile));
        } else {
            times.plain.push_back(plain(plainFile));
            times.ours.push_back(ours(oursFile));
        }
        QFile::remove(oursFile);
        QFile::remove(plainFile);
    }
    return times;
}

// Prints every run of both sides, their medians and spreads, and the ratio of the medians under
// `heading`; 1 when `subject` ("the store") took more than maxRatio times the plain figure.
inline int reportAgainstPlain(const QString& heading, const char* oursLabel, const char* subject,
                              const Times& times, double maxRatio)
{
    const double ratio = median(times.ours) / median(times.plain);
    std::printf("%s\n", heading.toLocal8Bit().constData());
    printRuns(oursLabel, times.ours, 13);
    printRuns("plain sqlite:", times.plain, 13);
    std::printf("  %-13s %10.2f\n", "ratio:", ratio);
    if (maxRatio > 0 && !(ratio <= maxRatio)) {
        std::printf("%s is slower than %.2f times the plain figure\n", subject, maxRatio);
        return 1;
    }
    return 0;
}

// More than two sides: the program, plain code doing the same work, plain code in another form.
struct Side {
    const char* label; // "posting run:"
    std::function<double(const QString&)> run;
};

// Each run times every side, each on a file `prepare` made for it (named after the side's
// place), and removes the files; the order rotates so no side always meets a warmer cache.
inline std::vector<std::vector<double>>
timeSides(int runs, const std::function<QString(int, const char*)>& prepare,
          const std::vector<Side>& sides)
{
    static const char* const names[] = {"first", "second", "third", "fourth"};
    std::vector<std::vector<double>> times(sides.size());
    for (int run = 0; run < runs; ++run) {
        std::vector<QString> files;
        for (size_t side = 0; side < sides.size(); ++side)
            files.push_back(prepare(run, names[side % 4]));
        for (size_t step = 0; step < sides.size(); ++step) {
            const size_t side = (step + static_cast<size_t>(run)) % sides.size();
            times[side].push_back(sides[side].run(files[side]));
        }
        for (const QString& file : files)
            QFile::remove(file);
    }
    return times;
}

// Prints every run of each side with its median and spread, the first side's ratio to the
// second (the like-for-like figure) and how many times faster the first is than the third (the
// gain); 1 when the ratio is above maxRatio or the gain below minGain (either 0: not judged).
inline int reportSides(const QString& heading, const std::vector<Side>& sides,
                       const std::vector<std::vector<double>>& times, double maxRatio,
                       double minGain)
{
    std::printf("%s\n", heading.toLocal8Bit().constData());
    std::vector<double> medians;
    for (size_t side = 0; side < sides.size(); ++side) {
        medians.push_back(median(times[side]));
        printRuns(sides[side].label, times[side], 30);
    }
    int verdict = 0;
    if (medians.size() > 1) {
        const double ratio = medians[0] / medians[1];
        std::printf("  %-30s %10.2f\n", "ratio to the second:", ratio);
        if (maxRatio > 0 && !(ratio <= maxRatio)) {
            std::printf("%s is slower than %.2f times the second figure\n", sides[0].label,
                        maxRatio);
            verdict = 1;
        }
    }
    if (medians.size() > 2) {
        const double gain = medians[2] / medians[0];
        std::printf("  %-30s %10.2f\n", "times faster than the third:", gain);
        if (minGain > 0 && gain < minGain) {
            std::printf("%s is less than %.2f times faster than the third figure\n", sides[0].label,
                        minGain);
            verdict = 1;
        }
    }
    return verdict;
}

} // namespace bench
