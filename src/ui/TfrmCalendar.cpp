/*
 * A modal date picker that hides the calendar widget's own navigation bar and puts arrow buttons
 * and a bold month title in its place. Every move goes through setDate, which selects the date,
 * shows its month and refreshes the title; the title also follows the widget's selection and page
 * signals. A click or activation on a day, Return, Enter or OK accepts the dialog, after which the
 * caller reads date(). An event filter on the calendar and its inner grid turns the arrow keys
 * into day, week and month steps.
 */
#include "TfrmCalendar.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

TfrmCalendar::TfrmCalendar(const QLocale& locale, QWidget* parent)
    : QDialog(parent)
    , m_locale(locale)
    , m_title(new QLabel(this))
    , m_previous(new QToolButton(this))
    , m_next(new QToolButton(this))
    , m_calendar(new QCalendarWidget(this))
{
    setObjectName(QStringLiteral("frmCalendar"));
    setModal(true);
    m_title->setObjectName(QStringLiteral("lblMonth"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_previous->setObjectName(QStringLiteral("btnPrevMonth"));
    m_next->setObjectName(QStringLiteral("btnNextMonth"));
    m_previous->setArrowType(Qt::LeftArrow);
    m_next->setArrowType(Qt::RightArrow);
    m_previous->setAutoRaise(true);
    m_next->setAutoRaise(true);
    m_previous->setToolTip(tr("Previous month"));
    m_next->setToolTip(tr("Next month"));

    m_calendar->setObjectName(QStringLiteral("calMonth"));
    m_calendar->setLocale(locale);
    // The tool buttons and the title label stand in for the hidden bar, so paging always passes
    // through moveBy and updates the title.
    m_calendar->setNavigationBarVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(true);
    m_calendar->setFirstDayOfWeek(locale.firstDayOfWeek());

    auto* navigation = new QHBoxLayout;
    navigation->addWidget(m_previous);
    navigation->addWidget(m_title, 1);
    navigation->addWidget(m_next);

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_ok->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(navigation);
    layout->addWidget(m_calendar);
    layout->addWidget(buttons);
    // A fixed size constraint pins the dialog to its layout's size hint, so the user cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_previous, &QToolButton::clicked, this, [this] { moveBy(0, -1); });
    connect(m_next, &QToolButton::clicked, this, [this] { moveBy(0, 1); });
    // A single click on a day accepts at once, with that day already selected as the result.
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate) { accept(); });
    connect(m_calendar, &QCalendarWidget::activated, this, [this](QDate) { accept(); });
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, &TfrmCalendar::updateTitle);
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, &TfrmCalendar::updateTitle);

    // The grid's own keys move by a day and a week already; Ctrl turns Left and Right into a
    // month, and the filter keeps every key's meaning fixed whatever the style does.
    if (auto* grid = m_calendar->findChild<QAbstractItemView*>())
        grid->installEventFilter(this);
    m_calendar->installEventFilter(this);
    // Opens on today, so a caller that never sets a date still gets a valid selection.
    setDate(QDate::currentDate());
}

QDate TfrmCalendar::date() const
{
    return m_calendar->selectedDate();
}

void TfrmCalendar::setDate(const QDate& date)
{
    // A null or invalid date falls back to today. The page is set and the title refreshed
    // directly, so the title is right even when the widget emits nothing because the date did not
    // change.
    const QDate shown = date.isValid() ? date : QDate::currentDate();
    m_calendar->setSelectedDate(shown);
    m_calendar->setCurrentPage(shown.year(), shown.month());
    updateTitle();
}

QString TfrmCalendar::monthTitle(const QDate& date, const QLocale& locale)
{
    // The standalone month name is the form used on its own, without a day; in an English locale
    // March 2026 reads "March, 2026".
    return locale.standaloneMonthName(date.month(), QLocale::LongFormat) + u", " +
           QString::number(date.year());
}

QString TfrmCalendar::title() const
{
    return m_title->text();
}

void TfrmCalendar::updateTitle()
{
    // Built from the first day of the page shown, not from the selected date, so it follows the
    // page while the two differ.
    m_title->setText(
        monthTitle(QDate(m_calendar->yearShown(), m_calendar->monthShown(), 1), m_locale));
}

void TfrmCalendar::moveBy(int days, int months)
{
    // Months are added before days; addMonths clamps to the month's end, so moving a month from
    // January 31 lands on the last day of February.
    setDate(date().addMonths(months).addDays(days));
}

bool TfrmCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
        switch (key->key()) {
        case Qt::Key_Left:
            // Plain Left and Right move a day, Ctrl with them a month; returning true consumes the
            // key so the grid does not move a second time.
            ctrl ? moveBy(0, -1) : moveBy(-1, 0);
            return true;
        case Qt::Key_Right:
            ctrl ? moveBy(0, 1) : moveBy(1, 0);
            return true;
        case Qt::Key_Up:
            moveBy(-7, 0);
            return true;
        case Qt::Key_Down:
            moveBy(7, 0);
            return true;
        // The date under the cursor is already the selection, so Enter only needs to accept.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            accept();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace ui
