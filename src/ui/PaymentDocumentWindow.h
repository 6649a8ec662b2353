#pragma once
// What the AP cheque and the AR payment windows share: the party paid or paying (vendor or
// customer) chosen by number or by name and shown with its address, the bank, cheque number,
// date and period, the POSTED and Reconciled marks, and the lines' invoice column whose
// drop-down offers the party's open invoices. The concrete window has its own amounts, lines and
// rules; it says how a party is found and taken.

#include "LinesModel.h"
#include "LookupTable.h"
#include "RecordWindow.h"
// moc cannot parse <compare>, which the money type includes.
#ifndef Q_MOC_RUN
#include "PaymentDocuments.h"
#endif

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;

namespace ui {

class DateEdit;
class LookupComboBox;

class PaymentDocumentWindow : public RecordWindow {
    Q_OBJECT
public:
    // How the window names its party and date: "Vendor", "Vendors" (its list and access right),
    // "Cheque" (dtChequeDate, "Cheque Date"); the refusals of a party number not found and of
    // another party while lines are kept.
    struct Names {
        LookupTable partyTable;
        QString party;
        QString partyList;
        QString date;
        std::function<QString(const QString& number)> partyNotFound;
        QString partyCannotChange;
    };
    // The party as the header shows it.
    struct PartyShown {
        qint64 id = 0;
        QString number;
        QString address;
    };

    // year: the period's year edit, made by the concrete window.
    PaymentDocumentWindow(const WindowContext& context, const QString& kind,
                          std::optional<qint64> key, QSize designSize, const Names& names,
                          QLineEdit* year, bool readOnly, QWidget* parent = nullptr);

    bool isReadOnly() const { return m_readOnly; }
    // The party-number edit left with this text: the party of that number, or a refusal.
    bool choosePartyNumber(const QString& number);

    LookupComboBox* bank() const { return m_bank; }
    QLineEdit* chequeNo() const { return m_chequeNo; }
    QLineEdit* period() const { return m_period; }

    // The invoice drop-down's rows: number, date and what is owing.
    std::vector<LineChoice> invoiceChoices(const std::vector<gl::OpenInvoice>& offered) const;
    // The lines' invoice column: typed or picked from `choices`, taken by `set`.
    template <typename Row>
    static LineColumn<Row>
    invoiceColumn(std::function<QString(const Row&)> number,
                  std::function<std::vector<LineChoice>(const Row&)> choices,
                  std::function<std::optional<QString>(Row&, const QString&)> set)
    {
        LineColumn<Row> invoice;
        invoice.caption = QStringLiteral("Invoice no.");
        invoice.designWidth = 80;
        invoice.maxLength = 10;
        invoice.cell = LineCell::Choice;
        invoice.choices = std::move(choices);
        invoice.choiceCaptions = {QStringLiteral("Invoice no."), QStringLiteral("Date"),
                                  QStringLiteral("Owing")};
        invoice.display = [number](const Row& row) {
            return QVariant(number(row));
        };
        invoice.edit = invoice.display;
        invoice.set = [set](Row& row, const std::optional<Row>&, const QVariant& value) {
            return set(row, value.toString());
        };
        return invoice;
    }

protected:
    // The header: the party with POSTED beside it, the address with Reconciled, `belowAddress`
    // (when given), the bank, cheque number and date, then the period with the first of
    // `right` beside it and the others below it, on the right.
    QWidget* makeHeader(QWidget* belowAddress,
                        const std::vector<std::pair<QString, QWidget*>>& right);
    // Read-only look of the header's edits and `more`, the marks shown as the document is.
    void applyHeaderReadOnly(bool posted, bool reconciled, const std::vector<QLineEdit*>& more);
    // The party's number, name and address shown (cleared for none); a window showing more of it
    // adds that.
    virtual void showParty();
    // The party chosen in the name list.
    void partyChosenByName(std::optional<qint64> partyID);
    // Another party (none: no party) while no line is kept; otherwise refused and told.
    bool changeParty(std::optional<qint64> partyID);

    // What the concrete window knows of its party: the one it has, the one of a number.
    virtual std::optional<PartyShown> partyShown() const = 0;
    virtual std::optional<qint64> partyOfNumber(const QString& number) const = 0;
    virtual bool hasKeptLines() const = 0;
    // Takes the party (its row read, the bank chosen for its currency).
    virtual void takeParty(std::optional<qint64> partyID) = 0;

    QLineEdit* m_partyNo;
    LookupComboBox* m_party;
    QLabel* m_address;
    LookupComboBox* m_bank;
    QLineEdit* m_chequeNo;
    DateEdit* m_date;
    QLineEdit* m_period;
    QLineEdit* m_yearField;
    QLabel* m_posted;
    QLabel* m_reconciled;
    bool m_readOnly;

private:
    std::optional<qint64> partyID() const;

    Names m_names;
};

} // namespace ui
