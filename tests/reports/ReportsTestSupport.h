#pragma once

// Readable failure messages for Qt texts, and money from a decimal literal.

#include "Money.h"
#include "QtPrinters.h"

#include <QString>
#include <QStringList>

inline core::Money cents(qint64 amount)
{
    return core::Money::fromTenThousandths(amount * 100);
}

#include "PageStore.h"
#include "Report.h"
#include "ReportRun.h"

#include <map>
#include <memory>

// The text runs of a page line by line (runs sharing a top), joined left to right by " | ".
inline QStringList pageLines(const reports::ReportPage& page)
{
    std::map<qreal, std::multimap<qreal, QString>> lines;
    for (const reports::PageItem& item : page.items()) {
        if (item.kind == reports::PageItem::Kind::Text && !item.text.isEmpty())
            lines[item.rect.top()].emplace(item.rect.left(), item.text);
    }
    QStringList result;
    for (const auto& [top, runs] : lines) {
        QStringList texts;
        for (const auto& [left, text] : runs)
            texts << text;
        result << texts.join(QStringLiteral(" | "));
    }
    return result;
}

inline QStringList allLines(const reports::PageStore& store)
{
    QStringList result;
    for (int number = 1; number <= store.pageCount(); ++number)
        result << pageLines(store.page(number));
    return result;
}

inline std::unique_ptr<reports::PageStore> layOut(reports::Report& report)
{
    auto store = std::make_unique<reports::PageStore>();
    reports::ReportRun run(report, *store);
    run.runToEnd();
    return store;
}
