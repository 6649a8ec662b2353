#pragma once
// The main window: a small fixed window with the menus, the tool bar of the chosen system and the
// company name, from which every other window is opened through the window registry.

#include <QHash>
#include <QMainWindow>
#include <QString>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class QWidget;

namespace ui {
class Messages;
}

namespace app {

class HelpPages;
class WindowRegistry;

struct ViewOptions {
    bool toolbar = true;
    bool companyName = true;
    bool confirmExit = false;
    bool summaryAtStart = false;
    QString system = QStringLiteral("Time Billing");

    bool operator==(const ViewOptions&) const = default;
};

// What closing the program does beyond closing windows.
struct ShutdownActions {
    QString dataDirectory;
    // Copies the books into <data>/backup; throws with the reason when it fails.
    std::function<void()> backup;
};

class TfrmTamsel : public QMainWindow {
    Q_OBJECT
public:
    TfrmTamsel(WindowRegistry& registry, HelpPages& help, ui::Messages& messages, ViewOptions view,
               double screenScale, ShutdownActions shutdown, QWidget* parent = nullptr);

    void setCompanyName(const QString& name);
    const ViewOptions& viewOptions() const { return m_view; }
    // The client size that the view options and the screen scale give.
    QSize clientSizeFor(const ViewOptions& view) const;
    // Enables each command whose window is provided; call again after providing more.
    void updateCommands();
    // The command's menu action ("frmVendors" and the like; AR and Time Billing share Customers).
    QList<QAction*> actionsOf(const QString& commandId) const;

signals:
    // A View toggle or the system box changed: the caller stores it in the settings file.
    void viewOptionsChanged(const app::ViewOptions& view);
    // Sent before the main window closes, after the questions were answered.
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildMenus();
    QMenu* addSubMenu(QMenu* parent, const QString& title, const QString& objectName,
                      int helpContext);
    QAction* addCommand(QMenu* menu, const QString& title, const QString& objectName,
                        const QString& commandId, int helpContext);
    void buildToolBar();
    QToolButton* addToolButton(const QString& objectName, const QString& hint, const QString& glyph,
                               const QString& commandId);
    void applySystem(const QString& system);
    void applyView();
    void resizeToView();
    void openCommand(const QString& commandId);
    void openReports();
    bool confirmExit();
    void updateReportsButton(const QString& system);
    void offerBackup();

    WindowRegistry& m_registry;
    HelpPages& m_help;
    ui::Messages& m_messages;
    ViewOptions m_view;
    double m_screenScale;
    ShutdownActions m_shutdown;

    QWidget* m_toolBar = nullptr;
    QComboBox* m_system = nullptr;
    QLabel* m_companyName = nullptr;
    QAction* m_viewToolbar = nullptr;
    QAction* m_viewCompanyName = nullptr;
    QAction* m_viewConfirmExit = nullptr;
    QAction* m_viewSummaryAtStart = nullptr;
    QHash<QString, QToolButton*> m_systemButtons;
    QMultiHash<QString, QAction*> m_commandActions;
    QMultiHash<QString, QToolButton*> m_commandButtons;
    bool m_closeConfirmed = false;
};

} // namespace app
