#pragma once
// The calendar pop-up of date edits: one modal dialog, reused. The caller sets the caption to
// the field's label and the date to the field's value (or today); a click on a day is OK.

#include <QDate>
#include <QDialog>
#include <QLocale>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QToolButton;

namespace ui {

class TfrmCalendar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCalendar(const QLocale& locale, QWidget* parent = nullptr);

    QDate date() const;
    void setDate(const QDate& date);
    // "March, 2026"
    QString title() const;
    static QString monthTitle(const QDate& date, const QLocale& locale);

    QCalendarWidget* calendar() const { return m_calendar; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QToolButton* previousButton() const { return m_previous; }
    QToolButton* nextButton() const { return m_next; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveBy(int days, int months);
    void updateTitle();

    QLocale m_locale;
    QLabel* m_title;
    QToolButton* m_previous;
    QToolButton* m_next;
    QCalendarWidget* m_calendar;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace ui
