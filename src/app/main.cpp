// The program: opens the company's books and shows the main window. Start-up, the menus and the
// settings files grow here with the program's shell.

#include "DataLocation.h"
#include "Database.h"
#include "StoreError.h"
#include "TableLocks.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMessageBox>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QString title = QStringLiteral("Tamsel Professional");
    QApplication::setApplicationName(title);

    const QStringList arguments = QApplication::arguments();
    const QString dataDirectory = store::resolveDataDirectory(
        QApplication::applicationDirPath(), arguments.size() > 1 ? arguments.at(1) : QString());

    std::unique_ptr<store::Database> db;
    std::unique_ptr<store::TableLocks> locks;
    try {
        db = store::Database::open(store::databasePathIn(dataDirectory));
        locks = std::make_unique<store::TableLocks>(*db);
        if (!locks->tryOpen(QStringLiteral("Company")))
            throw store::StoreError(store::StoreError::Kind::Busy, QString());
    } catch (const store::StoreError&) {
        QMessageBox::critical(nullptr, title,
                              u"Database: '" + QDir::toNativeSeparators(dataDirectory) +
                                  u"' is not available.");
        return 1;
    }

    QMainWindow window;
    window.setObjectName(QStringLiteral("frmTamsel"));
    window.setWindowTitle(title);
    window.resize(360, 80);
    window.show();
    return QApplication::exec();
}
