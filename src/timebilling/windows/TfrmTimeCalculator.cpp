/*
 * Dialog over a TimeCalculator. Each row's start and stop edits are read into the calculator in
 * three cases: focus leaves them, Enter is pressed in them, or OK is chosen while one has focus.
 * After each accepted value the elapsed, total and decimal fields are redrawn from the calculator,
 * and a refused time keeps focus in its field. setResult seeds the calculator before showing,
 * showEvent clears the rows but keeps that value, and result() reads it after OK.
 */
#include "TfrmTimeCalculator.h"

#include "Messages.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace timebilling {

namespace {

const QString EmptyTime = QStringLiteral("  :  ");

QLineEdit* timeEdit(const QString& name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    // The mask admits only digits in an hh:mm shape; whether the text is a real time is decided by
    // the calculator's setStart or setStop.
    edit->setInputMask(QStringLiteral("99:99"));
    edit->setMaximumWidth(60);
    return edit;
}

QLineEdit* shownOnly(const QString& name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setReadOnly(true);
    // Without focus, the shown-only fields are skipped by focusNextChild, so Enter walks start and
    // stop fields alone.
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setMaximumWidth(70);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

} // namespace

TfrmTimeCalculator::TfrmTimeCalculator(const ui::WindowContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_total(shownOnly(QStringLiteral("edtTotal")))
    , m_decimal(shownOnly(QStringLiteral("edtDecimal")))
{
    setObjectName(QStringLiteral("frmTimeCalculator"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Start")), 0, 0);
    grid->addWidget(new QLabel(tr("Stop")), 0, 1);
    grid->addWidget(new QLabel(tr("Elapsed")), 0, 2);
    for (int row = 0; row < CalculatorRows; ++row) {
        const auto at = static_cast<size_t>(row);
        const QString number = QString::number(row + 1);
        m_start[at] = timeEdit(u"edtStart" + number);
        m_stop[at] = timeEdit(u"edtStop" + number);
        m_elapsed[at] = shownOnly(u"edtElapsed" + number);
        for (QLineEdit* edit : {m_start[at], m_stop[at]})
            edit->installEventFilter(this);
        grid->addWidget(m_start[at], row + 1, 0);
        grid->addWidget(m_stop[at], row + 1, 1);
        grid->addWidget(m_elapsed[at], row + 1, 2);
    }
    // The totals are only shown: no Alt key can go to them.
    auto* totalLabel = new QLabel(tr("Total:"));
    auto* decimalLabel = new QLabel(tr("Decimal:"));
    grid->addWidget(totalLabel, CalculatorRows + 1, 1, Qt::AlignRight);
    grid->addWidget(m_total, CalculatorRows + 1, 2);
    grid->addWidget(decimalLabel, CalculatorRows + 2, 1, Qt::AlignRight);
    grid->addWidget(m_decimal, CalculatorRows + 2, 2);

    auto* buttons = new QDialogButtonBox;
    m_ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    // Enter walks the fields; only Ctrl+Enter (or a click) closes.
    m_ok->setAutoDefault(false);
    QPushButton* cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // OK reached by Ctrl+Enter leaves focus in the field, so its text has not been read yet; a
        // refused text keeps the dialog open instead of accepting.
        if (auto* field = qobject_cast<QLineEdit*>(focusWidget());
            field && rowOf(field, nullptr) >= 0) {
            if (!takeField(field))
                return;
        }
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmTimeCalculator::setResult(double hours)
{
    // Replaces the whole calculator, so any row times are dropped and only these hours remain.
    m_calculator = TimeCalculator(hours);
}

void TfrmTimeCalculator::showEvent(QShowEvent* event)
{
    const double shown = m_calculator.result();
    // Rebuilding from its own result drops a previous showing's row times but keeps the seeded
    // hours, which the decimal field shows while the total stays blank.
    m_calculator = TimeCalculator(shown);
    for (int row = 0; row < CalculatorRows; ++row) {
        start(row)->clear();
        stop(row)->clear();
        elapsed(row)->clear();
    }
    m_total->clear();
    m_decimal->setText(m_calculator.decimalText());
    QDialog::showEvent(event);
    m_start[0]->setFocus();
}

int TfrmTimeCalculator::rowOf(QLineEdit* field, bool* isStart) const
{
    // Linear search over the rows; -1 for any other field, such as an elapsed one. isStart may be
    // null when only the row is wanted.
    for (int row = 0; row < CalculatorRows; ++row) {
        if (start(row) == field || stop(row) == field) {
            if (isStart)
                *isStart = start(row) == field;
            return row;
        }
    }
    return -1;
}

bool TfrmTimeCalculator::takeField(QLineEdit* field)
{
    bool isStart = false;
    const int row = rowOf(field, &isStart);
    // Fields outside the rows are accepted without reading anything.
    if (row < 0)
        return true;
    const QString text = field->text();
    const bool taken = isStart ? m_calculator.setStart(row, text) : m_calculator.setStop(row, text);
    if (!taken) {
        m_context.messages.error(u"'" + text + u"' is not a valid time", this);
        return false;
    }
    // Every row is redrawn, not only the changed one, because the total and decimal depend on all
    // rows.
    showTotals();
    return true;
}

void TfrmTimeCalculator::showTotals()
{
    for (int row = 0; row < CalculatorRows; ++row)
        elapsed(row)->setText(hoursMinutesText(m_calculator.elapsed(row)));
    m_total->setText(m_calculator.totalText());
    m_decimal->setText(m_calculator.decimalText());
}

bool TfrmTimeCalculator::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    // m_refusing stops a second field's FocusOut from being read while focus is sent back to the
    // refused one, which would otherwise bounce between two bad fields. Hidden dialogs skip
    // reading, so closing never raises an error.
    if (field && event->type() == QEvent::FocusOut && !m_refusing && isVisible()) {
        if (!takeField(field)) {
            // The focus stays with the refused text.
            m_refusing = true;
            // A zero-delay call refocuses after the current focus change has finished; using field
            // as the context object drops the call if the field is destroyed.
            QTimer::singleShot(0, field, [this, field] {
                field->setFocus();
                m_refusing = false;
            });
        }
    }
    if (field && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ControlModifier) {
                // The OK click reads the focused field itself through the accepted handler.
                m_ok->click();
            } else if (takeField(field)) {
                // Plain Enter moves on only when the field's text was taken.
                focusNextChild();
            }
            // Enter is consumed in every case, so it never reaches the dialog's own default-button
            // handling.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace timebilling
