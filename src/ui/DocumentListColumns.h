#pragma once
// The columns the document lists share: those of the cheque and payment lists (date, the party's
// number and name, cheque number, amount, period, posted and reconciled), those every invoice
// list begins with (date, age, the party's number and name, invoice number, amount and owing),
// and a Yes/No or period column of any list.

#include "DisplayFormats.h"
#include "Money.h"
#include "RowTableModel.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ui {

template <typename Row>
ListColumn<Row> yesNoColumn(const QString& caption, int width,
                            std::function<bool(const Row&)> value)
{
    return {caption, width, [value](const Row& row) {
                return QVariant(value(row) ? QStringLiteral("Yes") : QStringLiteral("No"));
            }};
}

// "<period>/<year>"; `period` gives both.
template <typename Row>
ListColumn<Row> periodColumn(std::function<std::pair<int, int>(const Row&)> period)
{
    return {QStringLiteral("Period"), 55, [period](const Row& row) {
                const auto [glPeriod, glYear] = period(row);
                return QVariant(QString::number(glPeriod) + u'/' + QString::number(glYear));
            }};
}

// The payment list columns in their order; a cheque or payment list window has them as its own
// Column.
struct PaymentListColumns {
    enum Column {
        Date,
        PartyNo,
        PartyName,
        ChequeNo,
        Amount,
        Period,
        Posted,
        Reconciled,
        ColumnCount
    };
};

// One cheque or payment as the payment list columns show it.
struct PaymentListShown {
    QDate date;
    QString partyNo;
    QString partyName;
    QString chequeNo;
    std::optional<core::Money> amount;
    QString period;
    bool posted = false;
    bool reconciled = false;
};

// partyNoCaption and partyNoWidth: the party number's column ("Vendor no.", 72).
template <typename Row>
std::vector<ListColumn<Row>> paymentListColumns(const QString& partyNoCaption, int partyNoWidth,
                                                std::function<PaymentListShown(const Row&)> shown,
                                                const QLocale& locale)
{
    using Shown = PaymentListShown;
    const auto text = [shown](std::function<QVariant(const Shown&)> of) {
        return [shown, of](const Row& row) {
            return of(shown(row));
        };
    };
    const auto flag = [shown](bool Shown::*member) {
        return [shown, member](const Row& row) {
            return shown(row).*member;
        };
    };
    return {{QStringLiteral("Date"), 75,
             text([locale](const Shown& s) { return core::formatDate(s.date, locale); })},
            {partyNoCaption, partyNoWidth, text([](const Shown& s) { return s.partyNo; })},
            {QStringLiteral("Name"), 170, text([](const Shown& s) { return s.partyName; })},
            {QStringLiteral("Cheque no."), 72, text([](const Shown& s) { return s.chequeNo; })},
            {QStringLiteral("Amount"), 85, text([locale](const Shown& s) {
                 return s.amount ? QVariant(s.amount->toDisplayText(locale)) : QVariant();
             }),
             Qt::AlignRight | Qt::AlignVCenter},
            {QStringLiteral("Period"), 55, text([](const Shown& s) { return s.period; })},
            yesNoColumn<Row>(QStringLiteral("Posted"), 50, flag(&Shown::posted)),
            yesNoColumn<Row>(QStringLiteral("Reconciled"), 78, flag(&Shown::reconciled))};
}

// One invoice as the invoice list columns show it.
struct InvoiceListShown {
    QDate invoiceDate;
    QString partyNo;
    QString partyName;
    QString invoiceNo;
    std::optional<core::Money> amount;
    std::optional<core::Money> owing;
};

// The invoice list columns, then `more`: Age counts the days from the invoice date to `today`,
// an amount or owing not known shows as nothing owed.
template <typename Row>
std::vector<ListColumn<Row>> invoiceListColumns(const QString& partyNoCaption, int partyNoWidth,
                                                std::function<InvoiceListShown(const Row&)> shown,
                                                const QLocale& locale, std::function<QDate()> today,
                                                std::vector<ListColumn<Row>> more)
{
    using Shown = InvoiceListShown;
    const auto text = [shown](std::function<QVariant(const Shown&)> of) {
        return [shown, of](const Row& row) {
            return of(shown(row));
        };
    };
    const auto money = [text, locale](std::optional<core::Money> Shown::*member) {
        return text([locale, member](const Shown& s) {
            return QVariant((s.*member).value_or(core::Money()).toDisplayText(locale));
        });
    };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    std::vector<ListColumn<Row>> columns{
        {QStringLiteral("Date"), 75,
         text([locale](const Shown& s) { return core::formatDate(s.invoiceDate, locale); })},
        {QStringLiteral("Age"), 35, text([today](const Shown& s) {
             return s.invoiceDate.isValid() ? QVariant(s.invoiceDate.daysTo(today())) : QVariant();
         }),
         right},
        {partyNoCaption, partyNoWidth, text([](const Shown& s) { return s.partyNo; })},
        {QStringLiteral("Name"), 170, text([](const Shown& s) { return s.partyName; })},
        {QStringLiteral("Invoice no."), 70, text([](const Shown& s) { return s.invoiceNo; })},
        {QStringLiteral("Amount"), 85, money(&Shown::amount), right},
        {QStringLiteral("Owing"), 85, money(&Shown::owing), right}};
    for (ListColumn<Row>& column : more)
        columns.push_back(std::move(column));
    return columns;
}

} // namespace ui
