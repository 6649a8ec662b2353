#pragma once
// The window that edits one row: a top-level, non-modal window created per New or Edit and
// deleted on close. OK runs the owner's checks and its save (one transaction), tells the list
// which row was saved and closes; closing with changes asks "Do you want to save changes?".

#include "WindowContext.h"

#include "Problem.h"
#include "Warning.h"

#include <QHash>
#include <QSize>
#include <QWidget>

#include <optional>
#include <variant>

class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace ui {

class RecordWindow : public QWidget {
    Q_OBJECT
public:
    // The saved row's key, or the first problem of the owner's checks.
    using SaveResult = std::variant<qint64, core::Problem>;

    // kind: "Vendor" for the caption "New Vendor"; key: nullopt for a new row.
    // designClientSize: the client size at 96 dots per inch.
    RecordWindow(const WindowContext& context, const QString& kind, std::optional<qint64> key,
                 QSize designClientSize, QWidget* parent = nullptr);
    // The field with the focus goes quiet: losing the focus as the window is deleted would
    // otherwise call the derived window's handlers, which are already gone.
    ~RecordWindow() override;

    bool isNew() const { return !m_key.has_value(); }
    std::optional<qint64> key() const { return m_key; }
    bool isChanged() const { return m_changed; }

    // OK: checks, save, the list told, closed. False when refused (the window stays open).
    bool runOk();
    // Cancel: discards and closes.
    void cancel();

    // The pages of the window, created on first use; or a plain area for a single page.
    QTabWidget* pages();
    QVBoxLayout* contentLayout() const { return m_content; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QWidget* buttonPanel() const { return m_buttonPanel; }

    // The widget a problem about `field` focuses (its page is shown first).
    void bindField(const QString& field, QWidget* widget);
    QWidget* fieldWidget(const QString& field) const;
    // Shows the problem's page and control, focuses it and tells the user.
    void showProblem(const core::Problem& problem);

    // Adds the "&Help" button for the window's help context (disabled without a help viewer).
    void setHelpContext(int helpContext);
    QPushButton* helpButton() const { return m_help; }
    // The pages' tab width at 96 dots per inch, scaled like the window.
    void setDesignTabWidth(int pixels);
    void updateCaption();
    void restoreDesignSize();
    const WindowContext& context() const { return m_context; }

public slots:
    // The user edited a field (also the caption may have changed).
    void markChanged();

signals:
    void saved(qint64 key);

protected:
    // The caption of a row that has a name; empty while a new row has none.
    virtual QString recordName() const = 0;
    // Window-level checks before the owner's rule runs (a text that is not a number, ...).
    virtual std::optional<core::Problem> validate() { return std::nullopt; }
    // Runs first when the user saves: takes in what is still being typed and asks the
    // questions a save needs, outside the busy cursor (the GL period rule's warning). False
    // stops the save with no further message and the window stays open.
    virtual bool confirmSave() { return true; }
    // A rule's OK/Cancel warning, Cancel the default: OK adds it to `accepted`; Cancel focuses
    // its field. True for OK.
    bool askWarning(const core::Warning& warning, core::AcceptedWarnings& accepted);
    // Turns the widgets into the owner's value and calls its save rule.
    virtual SaveResult save() = 0;
    // Calls a save rule again while it warns and the user answers OK. A warning answered Cancel
    // comes back as the result's problem.
    template <typename Result, typename Save>
    Result saveAskingWarnings(core::AcceptedWarnings& accepted, Save save)
    {
        for (;;) {
            Result result = save();
            if (result.warning && askWarning(*result.warning, accepted))
                continue;
            if (result.warning && !result.problem)
                result.problem = core::Problem{result.warning->message, result.warning->field};
            return result;
        }
    }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool saveRecord();
    bool commitPendingEdits();
    void watchChildren();
    void watchForChanges(QWidget* widget);
    bool isEnterAsTab(QObject* watched, QEvent* event) const;

    WindowContext m_context;
    QString m_kind;
    std::optional<qint64> m_key;
    QSize m_designSize;
    bool m_changed = false;
    bool m_closeAccepted = false;
    bool m_shownOnce = false;
    QHash<QString, QWidget*> m_fields;
    QWidget* m_firstField = nullptr;
    QVBoxLayout* m_content;
    QTabWidget* m_pages = nullptr;
    QWidget* m_buttonPanel;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_help = nullptr;
    int m_helpContext = 0;
};

} // namespace ui
