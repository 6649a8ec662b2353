/*
 * Edits one journal voucher: header fields in a grid above a lines editor whose model holds the
 * lines, with a totals line refreshed on every line edit. The voucher is copied into m_voucher and
 * shown by load, and edited() rebuilds it from the widgets when saving; m_original holds the copy
 * as read, or none for a new voucher, for saveJournalVoucher. The RecordWindow base calls the
 * validate, confirmSave and save overrides, and warnings the user has accepted are kept in
 * m_accepted until the period or year is edited. Read-only state comes from the header and is
 * applied again after unposting, which rereads the voucher and emits saved.
 */
#include "TfrmJV.h"

#include "BusyCursor.h"
#include "DateEdit.h"
#include "DocumentPeriod.h"
#include "DocumentWindows.h"
#include "GLMessages.h"
#include "GLPeriodRule.h"
#include "GLWindowTexts.h"
#include "JVLinesEditor.h"
#include "JVLinesModel.h"
#include "JVPosting.h"
#include "JournalVouchers.h"
#include "Messages.h"
#include "MessagesBusyHandler.h"
#include "ReadOnlyLook.h"
#include "StoreError.h"
#include "YearEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace gl {

namespace {

// validate returns this when the JV no. is not a number, keyed "JVNumber", the same name the
// number edit is bound under.
const QString JVNumberRequired = QStringLiteral("Field 'JV no.' must have a value");

} // namespace

// A new voucher passes no key to the base window and keeps no original, so saving treats it as an
// insert.
TfrmJV::TfrmJV(const ui::WindowContext& context, const company::Company& company,
               const JournalVoucher& voucher, bool isNew, QWidget* parent)
    : ui::RecordWindow(context, QStringLiteral("Journal Voucher"),
                       isNew ? std::nullopt : std::optional<qint64>(voucher.header.jvid),
                       QSize(540, 400), parent)
    , m_company(company)
    , m_voucher(voucher)
    , m_original(isNew ? std::nullopt : std::optional<JournalVoucher>(voucher))
    , m_readOnly(gl::isReadOnly(voucher.header))
    , m_number(new QLineEdit)
    , m_description(new QLineEdit)
    , m_date(new ui::DateEdit(context))
    , m_period(new QLineEdit)
    , m_year(new YearEdit(context.messages, company::YearField::DocumentPeriod))
    , m_autoReverse(new QCheckBox(QStringLiteral("Auto-Reverse")))
    , m_posted(new QLabel(QStringLiteral("POSTED")))
    , m_unpost(new QToolButton)
    , m_grid(new JVLinesEditor(context, this))
    , m_lines(m_grid->jvLines())
    , m_totals(new QLabel)
{
    setObjectName(QStringLiteral("frmJV"));
    setHelpContext(320);
    contentLayout()->addWidget(makeHeader());
    // Shift+Tab out of the grid goes back to the description, the field just above it.
    m_grid->setBacktabTarget([this]() -> QWidget* { return m_description; });
    contentLayout()->addWidget(m_grid, 1);
    m_totals->setObjectName(QStringLiteral("lblTotals"));
    contentLayout()->addWidget(m_totals);

    bindField(QStringLiteral("JVNumber"), m_number);
    bindField(QStringLiteral("TransDescription"), m_description);
    bindField(QStringLiteral("TransDate"), m_date);
    bindField(QStringLiteral("GLPeriod"), m_period);
    bindField(QStringLiteral("GLYear"), m_year);
    // Both the amount and the account names map to the grid, so problems with either land in the
    // lines editor.
    bindField(QStringLiteral("GLAmount"), m_grid);
    bindField(QStringLiteral("GLAccount"), m_grid);

    load();
    // The empty first line is appended after load, because load replaces all lines through
    // setLines.
    if (isNew)
        m_lines->appendLine();
    applyReadOnly();
    showTotals();

    // These connections are made after load and the first line, so filling the window cannot reach
    // markChanged or clear accepted warnings.
    connect(m_lines, &JVLinesModel::linesEdited, this, [this] {
        showTotals();
        markChanged();
    });
    // A changed period must be confirmed again.
    connect(m_period, &QLineEdit::textEdited, this, [this] { m_accepted.clear(); });
    connect(m_year, &YearEdit::valueEdited, this, [this] { m_accepted.clear(); });
    connect(m_number, &QLineEdit::textEdited, this, [this] { updateCaption(); });
    connect(m_description, &QLineEdit::textEdited, this, [this] { updateCaption(); });
    connect(m_unpost, &QToolButton::clicked, this, &TfrmJV::unpost);
}

QWidget* TfrmJV::makeHeader()
{
    auto* header = new QWidget;
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    m_number->setObjectName(QStringLiteral("edtJVNumber"));
    // Only whole numbers from 0 to 999999999 can be typed.
    m_number->setValidator(new QIntValidator(0, 999999999, m_number));
    m_description->setObjectName(QStringLiteral("edtTransDescription"));
    m_description->setMaxLength(60);
    m_date->setObjectName(QStringLiteral("dtTransDate"));
    m_date->setLabel(QStringLiteral("Transaction Date"));
    m_period->setObjectName(QStringLiteral("edtGLPeriod"));
    m_period->setMaxLength(2);
    // Any two digits are allowed here; the range is checked by DocumentPeriod in validate and
    // confirmSave.
    m_period->setValidator(new QIntValidator(0, 99, m_period));
    // The width fits three digits plus padding.
    m_period->setFixedWidth(m_period->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    m_year->setObjectName(QStringLiteral("edtGLYear"));
    m_year->setFixedWidth(m_year->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    m_autoReverse->setObjectName(QStringLiteral("chkAutoReverse"));
    m_autoReverse->setToolTip(windowtexts::AutoReverseHint);
    m_posted->setObjectName(QStringLiteral("lblPosted"));
    QFont bold = m_posted->font();
    bold.setBold(true);
    m_posted->setFont(bold);
    m_posted->setStyleSheet(QStringLiteral("color: red;"));
    m_unpost->setObjectName(QStringLiteral("btnUnpost"));
    m_unpost->setText(QStringLiteral("Unpost"));
    m_unpost->setToolTip(windowtexts::UnpostHint);

    auto* period = new QHBoxLayout;
    period->addWidget(m_period);
    period->addWidget(new QLabel(QStringLiteral("/")));
    period->addWidget(m_year);
    period->addStretch(1);

    grid->addWidget(new QLabel(QStringLiteral("JV no.:")), 0, 0);
    grid->addWidget(m_number, 0, 1);
    grid->addWidget(m_posted, 0, 2);
    grid->addWidget(m_unpost, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Description:")), 1, 0);
    grid->addWidget(m_description, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Date:")), 2, 0);
    grid->addWidget(m_date, 2, 1);
    grid->addWidget(m_autoReverse, 2, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Period:")), 3, 0);
    grid->addLayout(period, 3, 1);
    grid->setColumnStretch(1, 1);
    return header;
}

void TfrmJV::load()
{
    const JVHeader& header = m_voucher.header;
    // A zero number or period is shown as an empty field instead of "0".
    m_number->setText(header.jvNumber != 0 ? QString::number(header.jvNumber) : QString());
    // For a voucher from another source, the text shown comes from displayedDescription and the
    // database, not from the stored description.
    m_description->setText(header.source == SourceGL ? header.transDescription
                                                     : displayedDescription(context().db, header));
    // An invalid date is shown as no date.
    m_date->setDate(header.transDate.isValid() ? std::optional<QDate>(header.transDate)
                                               : std::nullopt);
    m_period->setText(header.glPeriod != 0 ? QString::number(header.glPeriod) : QString());
    m_year->setYear(header.glYear);
    m_autoReverse->setChecked(header.autoReverse);
    m_lines->setLines(m_voucher.lines);
}

void TfrmJV::applyReadOnly()
{
    // The cast works because YearEdit is a QLineEdit, so the year gets the same read-only look as
    // the other edits.
    for (QLineEdit* edit : {m_number, m_description, m_period, static_cast<QLineEdit*>(m_year)})
        ui::setReadOnlyLook(edit, m_readOnly);
    m_date->setEnabled(!m_readOnly);
    m_autoReverse->setEnabled(!m_readOnly);
    m_lines->setReadOnly(m_readOnly);
    m_posted->setVisible(m_voucher.header.posted);
    m_unpost->setVisible(m_voucher.header.posted);
    // The button only shows on posted vouchers, and canUnpost decides with the company whether it
    // can be pressed.
    m_unpost->setEnabled(canUnpost(m_voucher.header, m_company));
}

void TfrmJV::showTotals()
{
    const JVTotals totals = m_lines->totals();
    m_totals->setText(windowtexts::totalsLine(totals.debits.toDisplayText(context().locale),
                                              totals.credits.toDisplayText(context().locale)));
}

bool TfrmJV::anyOpen(const ui::WindowContext& context)
{
    // Open windows are found by class name; without a document registry the answer is false.
    return context.documents && context.documents->isOpen("gl::TfrmJV");
}

QString TfrmJV::recordName() const
{
    const QString number = m_number->text().trimmed();
    // No name is given while there is no number, or while a new voucher has no description yet.
    if (number.isEmpty() || (isNew() && m_description->text().trimmed().isEmpty()))
        return QString();
    return u"JV " + number;
}

JournalVoucher TfrmJV::edited() const
{
    JournalVoucher voucher = m_voucher;
    JVHeader& header = voucher.header;
    // An empty number becomes 0 here, but validate refuses it before this point.
    header.jvNumber = m_number->text().trimmed().toLongLong();
    header.transDescription = m_description->text().trimmed();
    header.transDate = m_date->date().value_or(QDate());
    header.glPeriod = m_period->text().trimmed().toInt();
    // A year typed but not yet committed in the edit wins over the year it last accepted.
    header.glYear = m_year->pendingYear().value_or(m_year->year());
    header.autoReverse = m_autoReverse->isChecked();
    // keptLines(), not every row of the model, becomes the saved lines.
    voucher.lines = m_lines->keptLines();
    return voucher;
}

std::optional<core::Problem> TfrmJV::validate()
{
    // A read-only voucher is never saved, so it is not checked.
    if (m_readOnly)
        return std::nullopt;
    bool isNumber = false;
    // Empty text also fails toLongLong, so this catches a missing number as well as a bad one.
    m_number->text().trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return core::Problem{JVNumberRequired, QStringLiteral("JVNumber")};
    return DocumentPeriod(m_period, m_year).problem();
}

bool TfrmJV::confirmSave()
{
    if (m_readOnly)
        return true;
    const std::optional<core::Warning> warning =
        DocumentPeriod(m_period, m_year).warning(m_company, m_accepted);
    // askWarning records the answer in m_accepted, so a warning already accepted is not asked
    // again until the period or year changes.
    return !warning || askWarning(*warning, m_accepted);
}

ui::RecordWindow::SaveResult TfrmJV::save()
{
    if (m_readOnly)
        return m_voucher.header.jvid; // OK on a voucher that cannot change only closes it
    // edited() is called inside the lambda, so each attempt saves the widgets' values at that
    // moment.
    const JVSave result = saveAskingWarnings<JVSave>(m_accepted, [this] {
        return saveJournalVoucher(context().db, m_company, edited(), m_original, context().locale,
                                  m_accepted);
    });
    // The grid turns a line problem in the save result into a problem pointing at the lines
    // editor.
    if (const std::optional<core::Problem> problem = m_grid->problemOf(result))
        return *problem;
    // The saved voucher, with any values the store assigned, becomes the one this window holds.
    m_voucher = result.saved;
    return result.saved.header.jvid;
}

void TfrmJV::unpost()
{
    // The same check enables the button, and it is repeated here because unpost is also public.
    if (!canUnpost(m_voucher.header, m_company))
        return;
    if (!context().messages.confirmYesNo(messages::UnpostQuestion, this))
        return;
    // Store messages during the unposting go through this handler, with this window as their
    // parent.
    ui::MessagesBusyHandler busy(context().messages, this);
    JVUnpostResult result;
    try {
        ui::BusyCursor cursor;
        result = unpostJournalVoucher(context().db, busy, m_voucher.header.jvid, m_company);
    } catch (const store::StoreError& error) {
        context().messages.error(error.message(), this);
        return;
    }
    if (result.problem) {
        context().messages.error(result.problem->message, this);
        return;
    }
    // A cancelled run changes nothing, so the window is left as it is.
    if (result.cancelled)
        return;
    // If the voucher cannot be reread, the window keeps its last copy and only refreshes the view
    // from it.
    if (const std::optional<JournalVoucher> now =
            readJournalVoucher(context().db, m_voucher.header.jvid)) {
        m_voucher = *now;
        m_original = *now;
    }
    // Read-only state is worked out again, because an unposted GL voucher can usually be edited.
    m_readOnly = gl::isReadOnly(m_voucher.header);
    load();
    applyReadOnly();
    showTotals();
    m_period->setFocus();
    // Emitting saved lets list windows refresh the voucher's row.
    emit saved(m_voucher.header.jvid);
}

} // namespace gl
