#pragma once
// The getting-started wizard: company, main bank, sales tax, then the finish that writes the
// company and a sample chart of accounts. Nothing is written before Finish.

#include "GettingStarted.h"

#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace store {
class Database;
}
namespace ui {
class Messages;
}

namespace app {

class TfrmGettingStarted : public QDialog {
    Q_OBJECT
public:
    TfrmGettingStarted(store::Database& db, ui::Messages& messages, const QDate& today,
                       QWidget* parent = nullptr);

    int currentPage() const;
    maintenance::GettingStartedEntry entry() const;

private:
    enum Page { CompanyPage, BankPage, TaxPage, FinishPage, PageCount };

    QWidget* makeCompanyPage();
    QWidget* makeBankPage();
    QWidget* makeTaxPage();
    QWidget* makeFinishPage();
    QLineEdit* addField(QWidget* page, const QString& field, const QString& hint = QString());
    void goTo(int page);
    void next();
    void back();
    void finish();
    bool refuse(const std::optional<core::Problem>& problem);
    QString text(const QString& field) const;

    store::Database& m_db;
    ui::Messages& m_messages;
    QStackedWidget* m_pages;
    QPushButton* m_back;
    QPushButton* m_next;
    QHash<QString, QLineEdit*> m_fields;
    QHash<QString, int> m_pageOfField;
};

} // namespace app
