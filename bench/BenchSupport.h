#pragma once
// What the benchmarks that hold a run against plain sqlite3_* code share: their command line,
// runs that alternate which side goes first, the medians, and the verdict on the ratio.

#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

struct Arguments {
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

// `countOption` is the benchmark's own size option ("--rows").
inline Arguments parseArguments(const QStringList& arguments, const QString& countOption, int count,
                                int runs)
{
    Arguments parsed{count, runs, 0, QString(), 0, 0, 0};
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == countOption)
            parsed.count = arguments[i + 1].toInt();
        else if (arguments[i] == u"--runs")
            parsed.runs = arguments[i + 1].toInt();
        else if (arguments[i] == u"--max-ratio")
            parsed.maxRatio = arguments[i + 1].toDouble();
        else if (arguments[i] == u"--dir")
            parsed.directory = arguments[i + 1];
        else if (arguments[i] == u"--min-gain")
            parsed.minGain = arguments[i + 1].toDouble();
        else if (arguments[i] == u"--sample")
            parsed.sample = arguments[i + 1].toInt();
        else if (arguments[i] == u"--max-ms")
            parsed.maxMs = arguments[i + 1].toDouble();
    }
    return parsed;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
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

// Prints both medians and their ratio under `heading`; 1 when `subject` ("the store") took more
// than maxRatio times the plain figure.
inline int reportAgainstPlain(const QString& heading, const char* oursLabel, const char* subject,
                              const Times& times, double maxRatio)
{
    const double oursMedian = median(times.ours);
    const double plainMedian = median(times.plain);
    const double ratio = oursMedian / plainMedian;
    std::printf("%s\n", heading.toLocal8Bit().constData());
    std::printf("  %-13s %9.1f ms\n", oursLabel, oursMedian);
    std::printf("  %-13s %9.1f ms\n", "plain sqlite:", plainMedian);
    std::printf("  %-13s %9.2f\n", "ratio:", ratio);
    if (maxRatio > 0 && ratio > maxRatio) {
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

// Prints each side's median, the first side's ratio to the second (the like-for-like figure)
// and how many times faster the first is than the third (the gain); 1 when the ratio is above
// maxRatio or the gain below minGain (either 0: not judged).
inline int reportSides(const QString& heading, const std::vector<Side>& sides,
                       const std::vector<std::vector<double>>& times, double maxRatio,
                       double minGain)
{
    std::printf("%s\n", heading.toLocal8Bit().constData());
    std::vector<double> medians;
    for (size_t side = 0; side < sides.size(); ++side) {
        medians.push_back(median(times[side]));
        std::printf("  %-30s %10.1f ms\n", sides[side].label, medians.back());
    }
    int verdict = 0;
    if (medians.size() > 1) {
        const double ratio = medians[0] / medians[1];
        std::printf("  %-30s %10.2f\n", "ratio to the second:", ratio);
        if (maxRatio > 0 && ratio > maxRatio) {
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
