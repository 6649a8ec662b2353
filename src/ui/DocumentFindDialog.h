#pragma once
// The find dialog of a document list: the party (its number or its name, kept in step) and the
// document's number; OK positions the list on the first matching row among those it shows, or
// says why not and stays open.

#include "DocumentFind.h"
#include "FindDialog.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace ui {

class DocumentFindDialog : public FindDialog {
    Q_OBJECT
public:
    // Where the first match is (its key) or why there is none, among the rows the list shows.
    struct Found {
        std::optional<qint64> key;
        std::optional<QString> problem;
    };
    using Finder = std::function<Found(std::optional<qint64> partyID, const QString& partyName,
                                       const QString& number)>;
    using Positioner = std::function<bool(qint64 key)>;

    // partyNumberLabel "Vendor no.", partyLabel "Vendor", numberLabel "Invoice no.:".
    DocumentFindDialog(const WindowContext& context, const QString& caption,
                       const QString& partyNumberLabel, const QString& partyLabel,
                       LookupTable table, const QString& numberLabel, Finder finder,
                       Positioner positioner, QWidget* parent = nullptr);

    QLineEdit* documentNoEdit() const { return m_documentNo; }

    // Turns a search among list rows into the dialog's answer: the key of the row found.
    template <class Row, class KeyOf>
    static Found answer(const std::vector<Row>& rows, const core::DocumentFind& found, KeyOf keyOf)
    {
        Found answer;
        if (found.row)
            answer.key = keyOf(rows.at(*found.row));
        if (found.problem)
            answer.problem = found.problem->message;
        return answer;
    }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void accept() override;

    WindowContext m_context;
    Finder m_finder;
    Positioner m_positioner;
    QLineEdit* m_documentNo;
};

} // namespace ui
