#pragma once
// "GL Reports": a three-page dialog that starts the general ledger, the trial balance or a
// financial statement for a period: the report, the statement (with New, Edit and Delete), and
// the period and year, and for a statement whether a chart of its totals by period prints above
// it. Preview shows the report and leaves the dialog open for the next one.

#include "FinancialStatements.h"
#include "GLPeriod.h"
#include "WindowContext.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace reports {
class Report;
}

namespace gl {

class TfrmGLReports : public QDialog {
    Q_OBJECT
public:
    enum Page { ReportPage, StatementPage, OptionsPage };
    enum ReportChoice { GeneralLedgerReport, TrialBalanceReport, StatementsReport };

    TfrmGLReports(const ui::WindowContext& context, bool printerIsA4, QWidget* parent = nullptr);

    // Where a finished report goes: the preview; tests keep it.
    using ReportSink = std::function<void(std::unique_ptr<reports::Report>)>;
    void setReportSink(ReportSink sink) { m_sink = std::move(sink); }
    // New and Edit of a statement: the statement window (nullopt: a new statement).
    using StatementOpener = std::function<void(std::optional<qint64> stmtID)>;
    void setStatementOpener(StatementOpener opener) { m_openStatement = std::move(opener); }

    // Back to the report page with the company's default period, as each showing starts.
    void restart();
    void next();
    void back();
    void deleteStatement();
    void readStatements(std::optional<qint64> positionOn = std::nullopt);

    Page page() const;
    core::GLPeriod period() const { return m_period; }
    QListWidget* reportList() const { return m_reports; }
    QListWidget* statementList() const { return m_statements; }
    QLineEdit* periodEdit() const { return m_periodEdit; }
    QLineEdit* yearEdit() const { return m_yearEdit; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* backButton() const { return m_back; }
    QLabel* chosenLabel() const { return m_chosen; }
    QCheckBox* chartBox() const { return m_chart; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeReportPage();
    QWidget* makeStatementPage();
    QWidget* makeOptionsPage();
    void showPage(Page page);
    bool leavePeriod();
    bool leaveYear();
    void preview();
    std::optional<Statement> chosenStatement() const;

    ui::WindowContext m_context;
    bool m_printerIsA4;
    core::GLPeriod m_period;
    QStackedWidget* m_pages = nullptr;
    QListWidget* m_reports = nullptr;
    QListWidget* m_statements = nullptr;
    QLabel* m_chosen = nullptr;
    QLineEdit* m_periodEdit = nullptr;
    QLineEdit* m_yearEdit = nullptr;
    QCheckBox* m_chart = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_cancel = nullptr;
    ReportSink m_sink;
    StatementOpener m_openStatement;
};

} // namespace gl
