/*
 * Two-page wizard held in a QStackedWidget. Page 0 lists the five reports; page 1 shows the chosen
 * report's customer or employee picker and its date range. Next goes to page 1 and, once there,
 * previews, while Back returns to page 0. The list row is cast straight to TimeReportKind, so the
 * list order must match that enum. resetChoices, run at construction and on every showing,
 * restores page 0 and the defaults using the replaceable m_today clock.
 */
#include "TfrmTimeReports.h"

#include "BusyCursor.h"
#include "DateEdit.h"
#include "LookupComboBox.h"
#include "Messages.h"
#include "TfrmPreview.h"
#include "TimeSheetMessages.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace timebilling {

namespace {

// Wrapping the rows in one margin-free widget lets showOptionsPage hide and disable a label and
// field together; the second row is added only when a second field is given.
QWidget* labelled(const QString& label, QWidget* field, QWidget* second = nullptr,
                  const QString& secondLabel = QString())
{
    auto* row = new QWidget;
    auto* layout = new QFormLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addRow(label, field);
    if (second)
        layout->addRow(secondLabel, second);
    return row;
}

} // namespace

TfrmTimeReports::TfrmTimeReports(const ui::WindowContext& context, bool printerIsA4,
                                 QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_printerIsA4(printerIsA4)
    , m_pages(new QStackedWidget)
    , m_reports(new QListWidget)
    , m_name(new QLabel)
    , m_customer(new ui::LookupComboBox(context.lookups, ui::LookupTable::Customer))
    , m_employee(new ui::LookupComboBox(context.lookups, ui::LookupTable::Employee))
    , m_from(new ui::DateEdit(context))
    , m_to(new ui::DateEdit(context))
    , m_today([] { return QDate::currentDate(); })
{
    setObjectName(QStringLiteral("frmTimeReports"));
    setWindowTitle(messages::TimeBillingReports);
    m_reports->setObjectName(QStringLiteral("lstReports"));
    // chosenKind reads the row index as a TimeReportKind, so this order has to stay in step with
    // the enum.
    m_reports->addItems({messages::JobStatusReport, messages::EmployeeTimeSummary,
                         messages::EmployeeTimeDetail, messages::CustomerTimeSummary,
                         messages::CustomerTimeDetail});
    m_name->setObjectName(QStringLiteral("lblReport"));
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    m_customer->setObjectName(QStringLiteral("cboCustomer"));
    m_employee->setObjectName(QStringLiteral("cboEmployee"));
    m_from->setObjectName(QStringLiteral("dtFrom"));
    m_from->setLabel(QStringLiteral("Date From"));
    m_to->setObjectName(QStringLiteral("dtTo"));
    m_to->setLabel(QStringLiteral("Date To"));

    auto* choose = new QWidget;
    auto* chooseLayout = new QVBoxLayout(choose);
    chooseLayout->addWidget(new QLabel(tr("Choose a report.")));
    chooseLayout->addWidget(m_reports);

    auto* options = new QWidget;
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(m_name);
    m_customerRow = labelled(tr("&Customer:"), m_customer);
    m_employeeRow = labelled(tr("&Employee:"), m_employee);
    m_datesRow = labelled(tr("&From:"), m_from, m_to, tr("&To:"));
    optionsLayout->addWidget(m_customerRow);
    optionsLayout->addWidget(m_employeeRow);
    optionsLayout->addWidget(m_datesRow);
    optionsLayout->addStretch(1);
    m_pages->addWidget(choose);
    m_pages->addWidget(options);

    auto* buttons = new QDialogButtonBox;
    m_back = buttons->addButton(tr("< &Back"), QDialogButtonBox::ActionRole);
    m_back->setObjectName(QStringLiteral("btnBack"));
    m_next = buttons->addButton(tr("&Next >"), QDialogButtonBox::ActionRole);
    m_next->setObjectName(QStringLiteral("btnNext"));
    // As default button, Next takes a plain Enter on either page.
    m_next->setDefault(true);
    QPushButton* cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(m_back, &QPushButton::clicked, this, &TfrmTimeReports::back);
    connect(m_next, &QPushButton::clicked, this, &TfrmTimeReports::next);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click acts as Next, so on page 0 it goes straight to the options.
    connect(m_reports, &QListWidget::itemDoubleClicked, this, &TfrmTimeReports::next);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Run here as well as in showEvent, so the state is already valid before the first showing.
    resetChoices();
}

bool TfrmTimeReports::onOptionsPage() const
{
    // Index 1 is the options page, the second widget added to m_pages.
    return m_pages->currentIndex() == 1;
}

void TfrmTimeReports::showEvent(QShowEvent* event)
{
    resetChoices();
    QDialog::showEvent(event);
}

void TfrmTimeReports::resetChoices()
{
    m_pages->setCurrentIndex(0);
    m_reports->setCurrentRow(0);
    m_reports->setFocus();
    m_back->setEnabled(false);
    m_next->setText(tr("&Next >"));
    m_customer->setCurrentId(std::nullopt);
    m_employee->setCurrentId(std::nullopt);
    const QDate today = m_today();
    // The range runs from the 1st of the current month to today: the 18th of a month gives the 1st
    // to the 18th.
    m_from->setDate(QDate(today.year(), today.month(), 1));
    m_to->setDate(today);
}

TimeReportKind TfrmTimeReports::chosenKind() const
{
    // currentRow is -1 when nothing is selected; the clamp turns that into 0, the first report.
    return static_cast<TimeReportKind>(std::max(0, m_reports->currentRow()));
}

void TfrmTimeReports::showOptionsPage()
{
    const TimeReportKind kind = chosenKind();
    const bool byEmployee =
        kind == TimeReportKind::EmployeeSummary || kind == TimeReportKind::EmployeeDetail;
    m_name->setText(timeReportTitle(kind));
    // The other reports' controls are hidden and disabled.
    const auto showRow = [](QWidget* row, bool shown) {
        row->setVisible(shown);
        row->setEnabled(shown);
    };
    // Job status and the customer reports use the customer row, the employee reports the employee
    // row, and only job status drops the dates.
    showRow(m_customerRow, !byEmployee);
    showRow(m_employeeRow, byEmployee);
    showRow(m_datesRow, kind != TimeReportKind::JobStatus);
    m_pages->setCurrentIndex(1);
    m_back->setEnabled(true);
    m_next->setText(tr("&Preview"));
    (byEmployee ? static_cast<QWidget*>(m_employee) : static_cast<QWidget*>(m_customer))
        ->setFocus();
}

void TfrmTimeReports::back()
{
    m_pages->setCurrentIndex(0);
    m_back->setEnabled(false);
    m_next->setText(tr("&Next >"));
    m_reports->setFocus();
}

void TfrmTimeReports::next()
{
    // The same button both advances and previews, depending on the current page.
    if (onOptionsPage())
        preview();
    else
        showOptionsPage();
}

TimeReportOptions TfrmTimeReports::options() const
{
    TimeReportOptions options;
    options.kind = chosenKind();
    // An empty date falls back to today rather than leaving the range open.
    options.selection.from = m_from->date().value_or(m_today());
    options.selection.to = m_to->date().value_or(m_today());
    const bool byEmployee = options.kind == TimeReportKind::EmployeeSummary ||
                            options.kind == TimeReportKind::EmployeeDetail;
    // Only the chosen side's ID and name are filled; the other side keeps its default in the
    // options.
    if (byEmployee) {
        options.selection.employeeID = m_employee->currentId();
        options.employeeName = m_employee->currentText();
    } else {
        options.selection.customerID = m_customer->currentId();
        options.customerName = m_customer->currentText();
    }
    options.printerIsA4 = m_printerIsA4;
    options.locale = m_context.locale;
    return options;
}

void TfrmTimeReports::preview()
{
    // A date still being typed counts as entered.
    if (!m_from->commitPendingEdit() || !m_to->commitPendingEdit())
        return;
    // The report is built under a busy cursor limited to this block; the dialog stays on the
    // options page afterwards.
    std::unique_ptr<reports::Report> report;
    {
        ui::BusyCursor busy;
        report = buildTimeReport(m_context.db, options());
    }
    reports::TfrmPreview::preview(std::move(report), m_context.messages);
}

} // namespace timebilling
