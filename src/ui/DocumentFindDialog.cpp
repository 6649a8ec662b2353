/*
 * Find dialog that adds a document-number row to FindDialog's party form. On OK it hands the party
 * and the number to the caller's Finder. A Found with a problem shows the message and keeps the
 * dialog open; a key goes to the Positioner before the dialog closes. Hiding the dialog clears the
 * number.
 */
#include "DocumentFindDialog.h"

#include "FocusAndSelect.h"
#include "LookupComboBox.h"
#include "LookupRows.h"
#include "Messages.h"

#include <QFormLayout>
#include <QLayout>
#include <QLineEdit>

#include <utility>

namespace ui {

DocumentFindDialog::DocumentFindDialog(const WindowContext& context, const QString& caption,
                                       const QString& partyNumberLabel, const QString& partyLabel,
                                       LookupTable table, const QString& numberLabel, Finder finder,
                                       Positioner positioner, QWidget* parent)
    : FindDialog(context, caption, partyNumberLabel, partyLabel, table, parent)
    , m_context(context)
    , m_finder(std::move(finder))
    , m_positioner(std::move(positioner))
    , m_documentNo(new QLineEdit(this))
{
    m_documentNo->setMaxLength(10);
    // The base lays out the party's two rows in the form at the top of the dialog.
    if (QLayoutItem* top = layout() ? layout()->itemAt(0) : nullptr) {
        if (auto* form = qobject_cast<QFormLayout*>(top->layout()))
            form->addRow(numberLabel, m_documentNo);
    }
}

void DocumentFindDialog::accept()
{
    nameLookup()->hidePopup();
    if (!checkNumber())
        return;
    const std::optional<qint64> partyID = nameLookup()->currentId();
    QString partyName;
    if (partyID) {
        // The party name is read from the lookup's rows by id; an unknown id leaves it empty.
        if (const LookupRow* row = nameLookup()->lookupRows().byId(*partyID))
            partyName = row->name;
    }
    const QString number = m_documentNo->text().trimmed();
    // Without a Finder an empty Found is used: no problem and no key, so the dialog simply closes.
    const Found found = m_finder ? m_finder(partyID, partyName, number) : Found{};
    if (found.problem) {
        m_context.messages.error(*found.problem, this);
        // The focus goes to the base's number edit when no document number was typed, otherwise to
        // the document number.
        focusAndSelect(number.isEmpty() ? numberEdit() : m_documentNo);
        return;
    }
    // The Positioner's result is not checked; the dialog closes either way.
    if (found.key && m_positioner)
        m_positioner(*found.key);
    QDialog::accept();
}

void DocumentFindDialog::hideEvent(QHideEvent* event)
{
    FindDialog::hideEvent(event);
    m_documentNo->clear();
}

} // namespace ui
