/*
 * Builds the dialog part by part: each add call makes a widget, places it, and appends a Part
 * recording its kind, field and comparison. Lookups and limits go in the form, and choice groups
 * go side by side below it. values() reads the widgets into PartValues in the same order as
 * m_parts, and expression(), isEmpty(), setValues() and reset() depend on that index match. The
 * values are copied on each show so that Cancel can restore them, and OK reports through applied
 * whether any part is set.
 */
#include "FilterDialog.h"

#include "AllSpinBox.h"
#include "LookupComboBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

FilterDialog::FilterDialog(const WindowContext& context, const QString& caption, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_form(new QFormLayout)
    , m_groups(new QHBoxLayout)
{
    setWindowTitle(caption);
    setModal(true);
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    m_reset = buttons->addButton(tr("&Reset"), QDialogButtonBox::ResetRole);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_reset->setObjectName(QStringLiteral("btnReset"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &FilterDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &FilterDialog::reject);
    connect(m_reset, &QPushButton::clicked, this, &FilterDialog::reset);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addLayout(m_groups);
    layout->addStretch(1);
    layout->addWidget(buttons);
    // With a fixed size constraint, the dialog takes its layout's size hint and so grows as parts
    // are added.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

LookupComboBox* FilterDialog::addLookup(const QString& label, LookupTable table,
                                        const QString& field, QWidget* numberEdit)
{
    auto* lookup = new LookupComboBox(m_context.lookups, table, this);
    // The object name is made from the field, so the field "CurrencyID" gives "lcbCurrencyID".
    lookup->setObjectName(u"lcb" + field);
    lookup->setMinimumContentsLength(24);
    if (numberEdit) {
        auto* row = new QHBoxLayout;
        row->addWidget(numberEdit);
        row->addWidget(lookup, 1);
        m_form->addRow(label, row);
    } else {
        m_form->addRow(label, lookup);
    }
    m_parts.push_back({PartKind::Lookup, field, QString(), lookup, nullptr, nullptr});
    return lookup;
}

YesNoAllGroup* FilterDialog::addChoice(const QString& title, const QString& field)
{
    auto* group = new YesNoAllGroup(title, this);
    group->setObjectName(u"rg" + field);
    m_groups->addWidget(group);
    m_parts.push_back({PartKind::Choice, field, QString(), nullptr, group, nullptr});
    return group;
}

AllSpinBox* FilterDialog::addLimit(const QString& label, const QString& field, int minimum,
                                   int maximum, int defaultValue, const QString& op)
{
    auto* limit = new AllSpinBox(minimum, maximum, defaultValue, this);
    limit->setObjectName(u"se" + field);
    m_form->addRow(label, limit);
    m_parts.push_back({PartKind::Limit, field, op, nullptr, nullptr, limit});
    return limit;
}

bool FilterDialog::isEmpty() const
{
    for (const PartValue& value : values()) {
        // A PartValue defaults to no id, "All" and no limit, so the members a part does not use
        // never count as set.
        if (value.id || value.choice != YesNoAll::All || value.limit)
            return false;
    }
    return true;
}

QString FilterDialog::expression() const
{
    QStringList parts;
    const std::vector<PartValue> current = values();
    // values() returns one entry per part in the same order, so i indexes both vectors.
    for (size_t i = 0; i < m_parts.size(); ++i) {
        const Part& part = m_parts.at(i);
        const PartValue& value = current.at(i);
        switch (part.kind) {
        case PartKind::Lookup:
            if (value.id)
                parts << u"(" + part.field + u" = " + QString::number(*value.id) + u")";
            break;
        case PartKind::Choice:
            if (value.choice != YesNoAll::All) {
                // The field "Suspended" with "Yes" gives "(Suspended = true)", and "No" gives
                // false.
                parts << u"(" + part.field + u" = " +
                             (value.choice == YesNoAll::Yes ? u"true" : u"false") + u")";
            }
            break;
        case PartKind::Limit:
            if (value.limit)
                parts << u"(" + part.field + part.op + QString::number(*value.limit) + u")";
            break;
        }
    }
    // When no part is set, the result is an empty string.
    return parts.join(QStringLiteral(" AND "));
}

void FilterDialog::reset()
{
    for (const Part& part : m_parts) {
        if (part.lookup)
            part.lookup->setCurrentId(std::nullopt);
        if (part.choice)
            part.choice->setChoice(YesNoAll::All);
        if (part.limit)
            part.limit->setValue(std::nullopt);
    }
}

std::vector<FilterDialog::PartValue> FilterDialog::values() const
{
    std::vector<PartValue> result;
    result.reserve(m_parts.size());
    for (const Part& part : m_parts) {
        PartValue value;
        if (part.lookup)
            value.id = part.lookup->currentId();
        if (part.choice)
            value.choice = part.choice->choice();
        if (part.limit)
            value.limit = part.limit->value();
        result.push_back(value);
    }
    return result;
}

void FilterDialog::setValues(const std::vector<PartValue>& values)
{
    // Stops at the shorter of the two, so a shorter saved vector leaves the later parts as they
    // are.
    for (size_t i = 0; i < m_parts.size() && i < values.size(); ++i) {
        const Part& part = m_parts.at(i);
        if (part.lookup)
            part.lookup->setCurrentId(values.at(i).id);
        if (part.choice)
            part.choice->setChoice(values.at(i).choice);
        if (part.limit)
            part.limit->setValue(values.at(i).limit);
    }
}

void FilterDialog::showEvent(QShowEvent* event)
{
    // The copy is taken on each show, so Cancel returns to the state of the latest opening, not of
    // construction.
    m_shownValues = values();
    QDialog::showEvent(event);
}

void FilterDialog::accept()
{
    // The set state is read before the dialog closes; applied is emitted after the close.
    const bool filterOn = !isEmpty();
    QDialog::accept();
    emit applied(filterOn);
}

void FilterDialog::reject()
{
    // Restoring before closing means the next opening shows what the last one showed.
    setValues(m_shownValues);
    QDialog::reject();
}

} // namespace ui
