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
};

// `countOption` is the benchmark's own size option ("--rows").
inline Arguments parseArguments(const QStringList& arguments, const QString& countOption, int count,
                                int runs)
{
    Arguments parsed{count, runs, 0, QString()};
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == countOption)
            parsed.count = arguments[i + 1].toInt();
        else if (arguments[i] == u"--runs")
            parsed.runs = arguments[i + 1].toInt();
        else if (arguments[i] == u"--max-ratio")
            parsed.maxRatio = arguments[i + 1].toDouble();
        else if (arguments[i] == u"--dir")
            parsed.directory = arguments[i + 1];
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

} // namespace bench
